#pragma once
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/ui/dialog_frame.h"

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
