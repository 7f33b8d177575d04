// The dialog windows of TForm1: made once with the main window, reached through the items and
// buttons that were built disabled for them.
#include <QAction>
#include <QToolButton>

#include "common/libedit/ui/layer_grid.h"

#include "patterns/model/editing.h"
#include "patterns/shell/dialog_window.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/insert_windows.h"
#include "patterns/shell/object_windows.h"
#include "patterns/shell/pad_windows.h"
#include "platform/handler_guard.h"

namespace patterns {

void TForm1::BuildDialogWindows() {
  TDialogHooks hooks;
  hooks.changed = [this] {
    RefreshLayerList();
    AfterListCommand();
    UpdateEditMenu();
  };
  hooks.repaint = [this] { RepaintNow(); };
  padWindows_ = std::make_unique<TPadWindows>(program_, hooks, this);
  objectWindows_ = std::make_unique<TObjectWindows>(program_, hooks, this);
  insertWindows_ = std::make_unique<TInsertWindows>(
      program_, hooks,
      [this](const std::string& filter, const std::filesystem::path& folder) {
        std::string start = folder.string();
        return frame_->ChooseOpenFile(filter, start);
      },
      [this] { return padWindows_->PolygonStyle(); }, this);

  auto wire = [this](const char* name, std::function<void()> f) {
    QAction* a = Action(name);
    if (a == nullptr) return;
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, platform::Guarded([f](auto&&...) { f(); }));
  };
  wire("N35", [this] {
    const int pad = editor_.PopupPad;
    padWindows_->ShowPadProperties(pad);
    TEditor e = Ed();
    PopupDone(e);
  });
  wire("N_ContParam", [this] { padWindows_->ShowPadParameters(); });
  wire("N42", [this] { padWindows_->ShowPlacementDefaults(); });
  wire("N43", [this] { padWindows_->ShowPadPlacement(); });
  wire("N75", [this] {
    const int hole = editor_.PopupHole;
    objectWindows_->ShowHoleProperties(hole);
    TEditor e = Ed();
    PopupDone(e);
  });
  wire("N85", [this] {
    const int shape = editor_.PopupShape;
    objectWindows_->ShowShapePoints(shape);
    TEditor e = Ed();
    PopupDone(e);
  });
  wire("N17", [this] { insertWindows_->ShowInsertPattern(); });
  wire("N19", [this] { insertWindows_->ShowInsertComponent(); });
  wire("N57", [this] { objectWindows_->ShowHolePlacement(); });
  wire("N28", [this] { objectWindows_->ShowShapeByCoordinates(); });
  wire("N3", [this] { objectWindows_->ShowLayerObjects(); });
  wire("N_LibProp", [this] { objectWindows_->ShowLibraryNames(); });
  DrawGrid2->OnDoubleClick = platform::Guarded([this] { objectWindows_->ShowLayerObjects(); });
  if (auto* b = findChild<QToolButton*>("SBConts")) {
    b->setEnabled(true);
    connect(b, &QToolButton::clicked, this,
            platform::Guarded([this](auto&&...) { padWindows_->ShowPadParameters(); }));
  }
}

QWidget* TForm1::DialogWindow(std::string_view name) const {
  if (padWindows_)
    if (QWidget* w = padWindows_->Window(name)) return w;
  if (objectWindows_)
    if (QWidget* w = objectWindows_->Window(name)) return w;
  if (insertWindows_)
    if (QWidget* w = insertWindows_->Window(name)) return w;
  return nullptr;
}

void TForm1::ApplyDialogUnitLabels() {
  if (padWindows_) padWindows_->ApplyUnitLabels();
  if (objectWindows_) objectWindows_->ApplyUnitLabels();
}

}  // namespace patterns
