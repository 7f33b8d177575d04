#pragma once
#include <QFontMetrics>
#include <QShowEvent>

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

  // The room a title bar needs: the caption and the window's buttons beside it.
  static constexpr int kTitleButtonsWidth = 120;
  int TitleWidth() const {
    return QFontMetrics(font()).horizontalAdvance(windowTitle()) + kTitleButtonsWidth;
  }

 protected:
  // A window narrower than its caption cuts it (a caption may also come from the language
  // file): it is widened as it shows, and centred again.
  void showEvent(QShowEvent* e) override {
    if (width() < TitleWidth()) {
      resize(TitleWidth(), height());
      commonui::CenterOnScreen(this);
    }
    commonui::TDialogFrame::showEvent(e);
  }

  UnitOf Unit() const { return {p_.Settings.UnitFactor, common::LocaleDecimalSeparator()}; }

  Program& p_;
  const Hooks& hooks_;
};

}  // namespace libedit
