// Every window of the four programs, reached the way a user reaches it (the menus, the context
// menus, the "..." buttons of the windows, and the objects of a document: a right click on each
// and a double click), checked against the rules every window keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/drawing_area.h"
#include "rozararez/model/connectivity.h"
#include "symbols/model/component.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/window_walk.h"
#include "tests/windows/walk_documents.h"

namespace {

using ::testing::IsEmpty;

// Ending the program is the one command the walk leaves alone.
const std::vector<QString> kKeep = {QString::fromUtf8("Выход")};

// The walk over one program's main window; it must have come across `least` windows. `objects`
// walks the objects of a document the program opened.
void WalkEveryWindow(QWidget* main, std::size_t least,
                     const std::function<void(vqtest::WindowWalker&)>& objects = {}) {
  vqtest::WindowWalker walk(main, kKeep);
  // The objects first, while the program is in the state it starts in (its select tool): a
  // menu command may leave another tool chosen.
  if (objects) objects(walk);
  walk.WalkMenus();
  std::string seen;
  for (const std::string& s : walk.Seen) seen += "\n  " + s;
  SCOPED_TRACE("windows walked:" + seen);
  // VQ_WALK_LIST=1 lists the windows the walk came across.
  if (std::getenv("VQ_WALK_LIST") != nullptr) std::cout << "windows walked:" << seen << "\n";
  EXPECT_THAT(walk.Findings, IsEmpty());
  EXPECT_GE(walk.Seen.size(), least) << seen;
}

class LayoutWalk : public layout::testing::EditorWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(LayoutWalk, EveryWindowKeepsTheWindowRules) {
  form_->SetProcessStarter(starter_);
  vqtest::WalkBoard board = vqtest::MakeWalkBoard();
  const std::filesystem::path file = folder_ / "walk.tvq";
  layout::WriteBoardFile(board.board, file, board.side);
  form_->FileUi().chooseOpenFile = [file](const std::string&) {
    return std::optional<std::filesystem::path>(file);
  };
  // The board as the user opens it, the changes a command made given up.
  const auto open = [this] {
    P().SetBoardModified(false);
    form_->findChild<QAction*>("N_Open")->trigger();
    Tick();
    QCoreApplication::processEvents();
  };
  WalkEveryWindow(form_.get(), 40, [&](vqtest::WindowWalker& walk) {
    open();
    std::vector<vqtest::WindowWalker::Object> objects;
    for (const vqtest::WalkPoint& o : board.objects) objects.push_back({o.name, Px(o.x, o.y)});
    walk.WalkObjects(image_, objects, [this] { Tick(); }, open);
  });
}

class SchematicWalk : public rozararez::PointerWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicWalk, EveryWindowKeepsTheWindowRules) {
  form_->Starter = &starter_;
  form_->PopupMenuHook = nullptr;  // the menus pop up as for the user
  WalkEveryWindow(form_.get(), 25, [&](vqtest::WindowWalker& walk) {
    const std::vector<vqtest::WalkPoint> points = vqtest::BuildWalkSchematic(M());
    rozararez::UpdateConnectivity(M(), Doc().Options);
    Settle();
    const rozararez::Schematic built = M();
    const auto restore = [&] {
      M() = built;
      form_->RequestRedraw();
      Tick();
      QCoreApplication::processEvents();
    };
    std::vector<vqtest::WindowWalker::Object> objects;
    for (const vqtest::WalkPoint& o : points) objects.push_back({o.name, Px(o.x, o.y)});
    walk.WalkObjects(image_, objects, [this] { Tick(); }, restore);
  });
}

// The objects of a library editor's open part or pattern, `record`, built by `build`.
template <class Form, class Record, class Build>
void WalkLibraryObjects(Form& form, vqtest::WindowWalker& walk, Record& record, Build build) {
  const std::vector<vqtest::WalkPoint> points = build(record);
  const Record built = record;
  auto* image = form.template findChild<platform::DrawingArea*>("Image1");
  const auto tick = [&form] { form.Frame().DrawTimerTimer(); };
  const auto restore = [&] {
    record = built;
    tick();
    QCoreApplication::processEvents();
  };
  restore();
  std::vector<vqtest::WindowWalker::Object> objects;
  for (const vqtest::WalkPoint& o : points)
    objects.push_back({o.name, libedit::testing::LibraryPixel(form.Program(), o.x, o.y)});
  walk.WalkObjects(image, objects, tick, restore);
}

using SymbolsWalk = libedit::testing::LibraryEditorWindow<symbols::TForm1, vqtest::QuietStarter>;

TEST_F(SymbolsWalk, EveryWindowKeepsTheWindowRules) {
  Start();
  WalkEveryWindow(form_.get(), 17, [&](vqtest::WindowWalker& walk) {
    WalkLibraryObjects(*form_, walk, *symbols::CurrentPart(P().Doc), vqtest::BuildWalkSymbol);
  });
}

using PatternsWalk = libedit::testing::LibraryEditorWindow<patterns::TForm1, vqtest::QuietStarter>;

TEST_F(PatternsWalk, EveryWindowKeepsTheWindowRules) {
  Start();
  WalkEveryWindow(form_.get(), 16, [&](vqtest::WindowWalker& walk) {
    WalkLibraryObjects(*form_, walk, P().Doc.current, vqtest::BuildWalkPattern);
  });
}

}  // namespace
