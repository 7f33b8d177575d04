// Every window of the four programs, reached the way a user reaches it (the menus, the context
// menus, the "..." buttons of the windows, and the objects of a document: a right click on each
// and a double click), checked against the rules every window keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/libedit/ui/editor_settings.h"
#include "layout/board/container.h"
#include "layout/shell/settings.h"
#include "patterns/model/editing.h"
#include "patterns/model/model.h"
#include "patterns/shell/main_window.h"
#include "common/libedit/ui/library_grid.h"
#include "platform/registry.h"
#include "symbols/model/parts.h"
#include "patterns/shell/startup.h"
#include "platform/drawing_area.h"
#include "rozararez/files/document.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/files/undo.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/shell/settings.h"
#include "symbols/model/component.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/window_walk.h"
#include "tests/windows/library_objects.h"
#include "tests/windows/walk_documents.h"

namespace {

using ::testing::IsEmpty;

// Entries that say they open a window ("...") and legitimately open none on the walk's
// documents, each with why; every other such entry that opens no window fails the walk.
const std::vector<std::pair<std::string, std::string>> kOpensNothing = {
    // The file is chosen through the programs' file hooks (FileUi), which the test fixtures
    // answer themselves, without a file window.
    {"Открыть...", "the fixture chooses the file to open"},
    {"Сохранить как...", "the fixture chooses the file to save to"},
    // The page window's printer setup is the system's page setup window, shown only for a
    // printer the system has; with none (the test machines) the program says so instead.
    {"Настройки печати...", "no printer on the machine: the program's message says so"},
};

// Findings in windows other work mends, each with why it is left here: listed, not walked past.
const std::vector<std::pair<std::string, std::string>> kLeftToTheirWindows = {
    // Symbrant's shape window with its kind list left by the walk with no item chosen (a fixed
    // list the user can only move between its items; it opens on "Линия"): its OK then has no
    // kind to make and says nothing. A list that re-chose its kind would take the walk's typed
    // character for a choice, which the rule of fixed lists forbids.
    {"TForm6 \"Установка фигуры\": OK with -1", "no kind chosen: a state the walk alone makes"},
    // Padrenn's pad parameters: another pattern chosen takes what was typed into the pattern left,
    // as its OK would, a marked edit of that pattern (the stay-open walk holds it to that); its
    // "Отмена" then gives up only what was typed since, and takes nothing back from the pattern
    // left, whatever library is open by then.
    {"TForm3 \"Параметры выводов\": typed into, then cancelled after another item was chosen",
     "what was typed is the pattern left's edit once another is chosen"},
};

// Ending the program is the one command the walk leaves alone.
const std::vector<QString> kKeep = {QString::fromUtf8("Выход")};

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the walk compares around a cancelled window: the document's saved bytes with its undo
// history, and the settings file.
struct ProgramState {
  std::function<std::string()> document;
  std::function<std::string()> history;
  std::function<std::string()> settings;
  std::function<void()> chooseAnother{};
};

// The walk over one program's main window; it must have come across `least` windows. `objects`
// walks the objects of a document the program opened.
void WalkEveryWindow(const char* program, QWidget* main, std::size_t least,
                     const std::function<void(vqtest::WindowWalker&)>& objects = {},
                     const ProgramState& state = {}) {
  vqtest::WindowWalker walk(main, kKeep);
  walk.Document = state.document;
  walk.History = state.history;
  walk.Settings = state.settings;
  walk.ChooseAnother = state.chooseAnother;
  // The objects first, while the program is in the state it starts in (its select tool): a
  // menu command may leave another tool chosen.
  if (objects) objects(walk);
  walk.WalkMenus();
  std::string seen;
  for (const std::string& s : walk.Seen) seen += "\n  " + s;
  SCOPED_TRACE("windows walked:" + seen);
  // VQ_WALK_LIST=1 lists the windows the walk came across, each with what opened it.
  if (std::getenv("VQ_WALK_LIST") != nullptr) std::cout << "windows walked:" << seen << "\n";
  if (std::getenv("VQ_WALK_LIST") != nullptr) {
    for (const auto& [window, vias] : walk.OpenedBy)
      for (const std::string& via : vias) std::cout << "OPENED " << program << " | " << window << " | " << via << "\n";
    for (const std::string& f : walk.Findings) std::cout << "FINDING " << f << "\n";
  }
  for (const std::string& f : walk.Unsavable) std::cout << "UNSAVABLE " << f << "\n";
  std::vector<std::string> found;
  for (const std::string& f : walk.Findings) {
    bool told = false;
    for (const auto& [entry, why] : kOpensNothing)
      told = told || f.find("\"" + entry + "\": opens no window") != std::string::npos;
    for (const auto& [window, why] : kLeftToTheirWindows)
      told = told || f.rfind(window, 0) == 0;
    if (!told) found.push_back(f);
  }
  EXPECT_THAT(found, IsEmpty());
  // A value past a box's limit taken where the file cannot hold it: the document no longer saves.
  EXPECT_THAT(walk.Unbounded, IsEmpty());
  // A command after which the document no longer saves.
  EXPECT_THAT(walk.Unsavable, IsEmpty());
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
  WalkEveryWindow("Vantorel", form_.get(), 40, [&](vqtest::WindowWalker& walk) {
    open();
    std::vector<vqtest::WindowWalker::Object> objects;
    for (const vqtest::WalkPoint& o : board.objects) objects.push_back({o.name, Px(o.x, o.y)});
    walk.WalkObjects(image_, objects, [this] { Tick(); }, open);
    // The windows a tool's press opens: the new table where the table tool is pressed, the new
    // pour where the pour tool's outline is closed. Clear of every object, on the board.
    walk.WalkGesture("the table tool's press", [this] {
      Button("SBTable");
      Click(200, 150);
    });
    open();
    walk.WalkGesture("the pour tool's outline closed", [this] {
      Button("SBPlane");
      Click(120, 130);
      Click(160, 130);
      Click(160, 170);
      Click(121, 131);
    });
    open();
  }, {[this] {
        layout::TBoard b;
        layout::InitBoard(b);
        layout::SnapshotBoard(b, P().Model);
        const std::filesystem::path file = folder_ / "state.tvq";
        try {
          layout::WriteBoardFile(b, file, P().Side);
        } catch (const std::exception& e) {
          return vqtest::WindowWalker::kCannotSave + std::string(e.what());
        }
        return FileBytes(file);
      },
      [this] { return vqtest::HistoryText(P().Undo); },
      [this] { return vqtest::BoardSettingsBytes(P(), folder_ / "state.reg"); }});
}

class SchematicWalk : public rozararez::PointerWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicWalk, EveryWindowKeepsTheWindowRules) {
  form_->Starter = &starter_;
  form_->PopupMenuHook = nullptr;  // the menus pop up as for the user
  WalkEveryWindow("Rozararez", form_.get(), 25, [&](vqtest::WindowWalker& walk) {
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
  }, {[this] {
        const std::filesystem::path file = folder_ / "state.sxq";
        try {
          rozararez::WriteSchemFile(rozararez::UndoSnapshot(M()), rozararez::DocumentFileSide(Doc()), file);
        } catch (const std::exception& e) {
          return vqtest::WindowWalker::kCannotSave + std::string(e.what());
        }
        return FileBytes(file);
      },
      [this] { return vqtest::HistoryText(Doc().UndoBuffer); },
      [this] { return vqtest::SchematicSettingsBytes(program_->Settings, Doc(), folder_ / "state.reg"); }});
}

// A click on another row of the library's list and one back on the row that was chosen: what a
// window beside the editor holds meets another item being shown, and the user's own item again.
// The library's list (a class without meta-object of its own, found by its C++ type).
inline libedit::TLibraryGrid* LibraryGrid(QWidget& form) {
  for (QAbstractScrollArea* area : form.findChildren<QAbstractScrollArea*>())
    if (auto* grid = dynamic_cast<libedit::TLibraryGrid*>(area)) return grid;
  return nullptr;
}

template <class Form>
void ChooseAnotherLibraryRow(Form& form, int chosen) {
  libedit::TLibraryGrid* grid = LibraryGrid(form);
  if (grid == nullptr || grid->RowCount() < 2 || chosen < 0) return;
  const auto click = [grid](int row) {
    int y = grid->RowHeight(row) / 2;
    for (int r = 0; r < row; ++r) y += grid->RowHeight(r);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, y));
    QCoreApplication::processEvents();
  };
  click(chosen == 0 ? 1 : 0);
  click(chosen);
}

using SymbolsWalk = libedit::testing::LibraryEditorWindow<symbols::TForm1, vqtest::QuietStarter>;

// Placement defaults a rounded text does not give back in either unit (2.5 mm shows as 0.098 in),
// so that a window writing back what its boxes show is seen doing it.
template <class Defaults>
void NonRoundPlacement(Defaults& d) {
  d.spacingX = 7.5;
  d.spacingY = 7.5;
}

TEST_F(SymbolsWalk, EveryWindowKeepsTheWindowRules) {
  Start();
  NonRoundPlacement(P().Doc.defaults);
  P().Doc.defaults.pinLength = 7.5;
  WalkEveryWindow("Symbrant", form_.get(), 17, [&](vqtest::WindowWalker& walk) {
    vqtest::WalkLibraryObjects(*form_, walk, *symbols::CurrentPart(P().Doc), vqtest::BuildWalkSymbol);
    // A second component to choose while a window stays open.
    symbols::ComponentDocument& d = P().Doc;
    symbols::CommitCurrentComponent(d);
    d.library.components.push_back(d.library.components.at(static_cast<std::size_t>(d.library.currentComponent)));
    LibraryGrid(*form_)->SyncLibraryGridRows();
  }, {[this] {
        symbols::ComponentDocument doc = P().Doc;
        doc.undoHooks = {};
        symbols::CommitCurrentComponent(doc);
        const std::filesystem::path file = folder_ / "state.lib";
        try {
          symbols::WriteLibraryFile(doc.library, file);
        } catch (const std::exception& e) {
          return vqtest::WindowWalker::kCannotSave + std::string(e.what());
        }
        return FileBytes(file);
      },
      [this] { return vqtest::HistoryText(P().Doc.undo); },
      [this] { return vqtest::LibrarySettingsBytes(P(), folder_ / "state.reg"); },
      [this] { ChooseAnotherLibraryRow(*form_, P().Doc.library.currentComponent); }});
}

using PatternsWalk = libedit::testing::LibraryEditorWindow<patterns::TForm1, vqtest::QuietStarter>;

TEST_F(PatternsWalk, EveryWindowKeepsTheWindowRules) {
  Start();
  NonRoundPlacement(P().Doc.defaults);
  // A second pad standard, added as the user adds one ("+" of the standards window), so that
  // the standards window has a row to choose.
  QWidget* standards = form_->DialogWindow("TForm7");
  ASSERT_NE(standards, nullptr);
  standards->findChild<QPushButton*>("BitBtn1")->click();
  ASSERT_GE(P().PadStandards.lib.patterns.size(), 2u);
  WalkEveryWindow("Padrenn", form_.get(), 16, [&](vqtest::WindowWalker& walk) {
    vqtest::WalkLibraryObjects(*form_, walk, P().Doc.current, vqtest::BuildWalkPattern);
    // A second pattern to choose while a window stays open.
    patterns::PatternDocument& d = P().Doc;
    patterns::CommitCurrentPattern(d);
    d.library.patterns.push_back(d.library.patterns.at(static_cast<std::size_t>(d.library.selected)));
    ++d.library.count;
    LibraryGrid(*form_)->SyncLibraryGridRows();
  }, {[this] {
        patterns::PatternDocument doc = P().Doc;
        doc.savedChanged = nullptr;
        patterns::CommitCurrentPattern(doc);
        const std::filesystem::path file = folder_ / "state.lib";
        try {
          patterns::SaveLibrary(doc.library, file);
        } catch (const std::exception& e) {
          return vqtest::WindowWalker::kCannotSave + std::string(e.what());
        }
        return FileBytes(file);
      },
      [this] { return vqtest::HistoryText(P().Undo); },
      [this] { return vqtest::LibrarySettingsBytes(P(), folder_ / "state.reg"); },
      [this] { ChooseAnotherLibraryRow(*form_, P().Doc.library.selected); }});
}

}  // namespace
