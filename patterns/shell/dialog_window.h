#pragma once
#include <functional>
#include <string>

#include "common/numformat.h"
#include "common/ui/dialog_frame.h"
#include "patterns/dialogs/pad_dialogs.h"
#include "patterns/shell/program_state.h"

namespace patterns {

// What the dialog windows ask of the main window after they changed the pattern or the library.
struct TDialogHooks {
  std::function<void()> changed;  // layers panel, pattern list, properties panel, undo, redraw
  std::function<void()> repaint;  // the drawing area at once
};

// The frame of the pattern editor's dialog windows, with the program and the main window's hooks.
class TDialogWindow : public commonui::TDialogFrame {
 public:
  TDialogWindow(PadrennProgram& p, const TDialogHooks& hooks, const char* name,
                const char* caption, QWidget* parent)
      : commonui::TDialogFrame(name, caption, parent), p_(p), hooks_(hooks) {}
  void ApplyUnitLabels() { commonui::TDialogFrame::ApplyUnitLabels(p_.Settings.UnitLabel); }

 protected:
  TDialogUnit Unit() const { return {p_.Settings.UnitFactor, common::LocaleDecimalSeparator()}; }
  TPatternEdit Edit() { return {p_.Doc, p_.Undo, p_.UndoHooks}; }
  static std::vector<std::string> Items(const auto& list) {
    return std::vector<std::string>(list.begin(), list.end());
  }
  void Changed() {
    p_.View.RedrawNeeded = true;
    if (hooks_.changed) hooks_.changed();
    if (hooks_.repaint) hooks_.repaint();
  }

  PadrennProgram& p_;
  const TDialogHooks& hooks_;
};

}  // namespace patterns
