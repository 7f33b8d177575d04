#pragma once
#include "common/numformat.h"
#include "common/ui/dialog_frame.h"

class QWidget;

namespace libedit {

// The frame of a library editor's dialog windows: a caption, named controls with their key
// filters, unit labels beside the length boxes, the program's state and the main window's hooks
// (what the window refreshes after a dialog changed the library). `UnitOf` is the program's dialog
// unit: its display factor and decimal separator.
template <class Program, class Hooks, class UnitOf>
class TEditorDialogWindow : public commonui::TDialogFrame {
 public:
  TEditorDialogWindow(Program& p, const Hooks& hooks, const char* name, const char* caption,
                      QWidget* parent)
      : commonui::TDialogFrame(name, caption, parent), p_(p), hooks_(hooks) {}
  void ApplyUnitLabels() { commonui::TDialogFrame::ApplyUnitLabels(p_.Settings.UnitLabel); }

 protected:
  UnitOf Unit() const { return {p_.Settings.UnitFactor, common::LocaleDecimalSeparator()}; }

  Program& p_;
  const Hooks& hooks_;
};

}  // namespace libedit
