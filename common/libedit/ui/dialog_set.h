#pragma once
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/ui/dialog_frame.h"
#include "platform/window_rules.h"

namespace libedit {

// The dialog windows a library editor makes once at start-up, kept as one set: found by the
// names of their language tables (their object names) and given the unit labels together. The
// windows belong to their Qt parents; the set only points at them.
class TDialogSet {
 public:
  template <class W>
  W* Add(W* w) {
    if constexpr (std::is_base_of_v<commonui::TDialogFrame, W>) frames_.push_back(w);
    windows_.push_back(w);
    return w;
  }

  // The window of a language table; nullptr when the set has none of that name.
  QWidget* Window(std::string_view name) const {
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (QWidget* w : windows_)
      if (w->objectName() == wanted) return w;
    return nullptr;
  }

  void ApplyUnitLabels(const std::string& unitLabel) const {
    for (commonui::TDialogFrame* f : frames_) f->ApplyUnitLabels(unitLabel);
  }

  // A window shown without waiting: filled from the document, then shown and brought up.
  template <class W>
  static void ShowFilled(W* w) {
    w->FormShow();
    w->show();
    w->raise();
  }

 private:
  std::vector<QWidget*> windows_;
  std::vector<commonui::TDialogFrame*> frames_;
};

// A window that edits the item on show, kept from hiding it: the windows are centred on the
// screen, where the middle of the drawing area and so the item usually are. Where the window
// would stand at its showing (centred the first time, else where it was left), covering that
// middle, it goes to the drawing area's top left corner instead.
inline void PlaceClearOfDrawing(QWidget* window, const QWidget* drawing) {
  if (window == nullptr || drawing == nullptr || window->isVisible()) return;
  constexpr const char* kShown = "vqPlacedClearOfDrawing";
  const bool before = window->property(kShown).toBool();
  window->setProperty(kShown, true);
  const QPoint left = window->frameGeometry().topLeft();
  platform::PlaceOnScreen(window, [drawing = QPointer<const QWidget>(drawing), before, left](
                                      const QRect& free, const QSize& frame) {
    const QPoint centred(free.x() + (free.width() - frame.width()) / 2,
                         free.y() + (free.height() - frame.height()) / 2);
    const QPoint at = before ? left : centred;
    if (drawing == nullptr || !drawing->isVisible()) return at;
    const QPoint middle = drawing->mapToGlobal(drawing->rect().center());
    if (!QRect(at, frame).contains(middle)) return at;
    return drawing->mapToGlobal(QPoint(8, 8));
  });
}

// A set whose windows are made over the program and the main window's hooks, as the editors'
// dialog windows are; the unit labels are the program's.
template <class Program, class Hooks>
struct TProgramDialogSet : TDialogSet {
  TProgramDialogSet(Program& program, Hooks h) : p(program), hooks(std::move(h)) {}

  // A new window of the set: W(program, hooks, args...).
  template <class W, class... Args>
  W* Make(Args&&... args) {
    return Add(new W(p, hooks, std::forward<Args>(args)...));
  }
  void ApplyUnitLabels() const { TDialogSet::ApplyUnitLabels(p.Settings.UnitLabel); }

  Program& p;
  Hooks hooks;
};

}  // namespace libedit
