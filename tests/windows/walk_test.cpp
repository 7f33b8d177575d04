// Every window of the four programs, reached the way a user reaches it (the menus, the context
// menus, the "..." buttons of the windows), checked against the rules every window keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/window_walk.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"

namespace {

using ::testing::IsEmpty;

// Ending the program is the one command the walk leaves alone.
const std::vector<QString> kKeep = {QString::fromUtf8("Выход")};

// The walk over one program's main window; it must have come across `least` windows.
void WalkEveryWindow(QWidget* main, std::size_t least) {
  vqtest::WindowWalker walk(main, kKeep);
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
  WalkEveryWindow(form_.get(), 24);
}

class SchematicWalk : public rozararez::PointerWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicWalk, EveryWindowKeepsTheWindowRules) {
  form_->Starter = &starter_;
  WalkEveryWindow(form_.get(), 17);
}

using SymbolsWalk = libedit::testing::LibraryEditorWindow<symbols::TForm1, vqtest::QuietStarter>;

TEST_F(SymbolsWalk, EveryWindowKeepsTheWindowRules) {
  Start();
  WalkEveryWindow(form_.get(), 12);
}

using PatternsWalk = libedit::testing::LibraryEditorWindow<patterns::TForm1, vqtest::QuietStarter>;

TEST_F(PatternsWalk, EveryWindowKeepsTheWindowRules) {
  Start();
  WalkEveryWindow(form_.get(), 13);
}

}  // namespace
