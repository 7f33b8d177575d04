#pragma once
#include <QWidget>

#include <functional>
#include <string>

#include "common/numformat.h"
#include "common/libedit/ui/dialog_window.h"
#include "common/ui/dialog_frame.h"
#include "platform/dialogs.h"
#include "patterns/dialogs/object_dialogs.h"
#include "patterns/dialogs/pad_dialogs.h"
#include "patterns/shell/program_state.h"

namespace patterns {

// What the dialog windows ask of the main window after they changed the pattern or the library.
struct TDialogHooks {
  std::function<void()> changed;  // layers panel, pattern list, properties panel, undo, redraw
  std::function<void()> repaint;  // the drawing area at once
  std::function<QWidget*()> drawingArea;  // Image1: a window editing the pattern keeps clear of it
};

// "Отверстие должно быть не больше внешнего диаметра".
inline constexpr int kMsgHoleWiderThanRing = 46;

// The frame of the pattern editor's dialog windows, with the program and the main window's hooks.
class TDialogWindow : public libedit::TEditorDialogWindow<PadrennProgram, TDialogHooks, TDialogUnit> {
 public:
  using TEditorDialogWindow::TEditorDialogWindow;

 protected:
  TPatternEdit Edit() { return {p_.Doc, p_.Undo, p_.UndoHooks}; }
  static std::vector<std::string> Items(const auto& list) {
    return std::vector<std::string>(list.begin(), list.end());
  }
  // "Координаты вершин": its text is wider than the boxes it stands under, so it is laid over
  // their unit column too (column 1 and 2 of a Row grid) and keeps room on both sides of it.
  QPushButton* VertexButton(const char* name, std::function<void()> f) {
    QPushButton* b = Button(name, "Координаты вершин", std::move(f));
    b->setMinimumWidth(b->sizeHint().width() + 2 * b->fontMetrics().averageCharWidth());
    return b;
  }
  // Whether the two diameter boxes of a mounting hole ask for no hole: a ring of no size or a
  // drill below none, or a drill wider than its ring.
  bool NoHole(const QLineEdit* outer, const QLineEdit* hole) const {
    const std::string o = S(outer->text()), h = S(hole->text());
    return HoleDiameterOfNoSize(o, h, Unit()) != 0 || DrillWiderThanRing(o, h, Unit());
  }
  // The two diameter boxes asking for no hole: said (the range message for a size of none,
  // message 46 for a drill wider than its ring), the box at fault chosen for typing again. True
  // when they were refused.
  bool RefuseNoHole(QLineEdit* outer, QLineEdit* hole) {
    const std::string o = S(outer->text()), h = S(hole->text());
    QLineEdit* box = nullptr;
    if (const int none = HoleDiameterOfNoSize(o, h, Unit()); none != 0) {
      box = none == 1 ? outer : hole;
      platform::ShowMessage(common::OutOfReachText(S(box->text().trimmed())));
    } else if (DrillWiderThanRing(o, h, Unit())) {
      box = hole;
      platform::ShowMessage(p_.Message(kMsgHoleWiderThanRing));
    } else {
      return false;
    }
    box->setFocus();
    box->selectAll();
    return true;
  }
  void Changed() {
    p_.View.RedrawNeeded = true;
    if (hooks_.changed) hooks_.changed();
    if (hooks_.repaint) hooks_.repaint();
  }
};

}  // namespace patterns
