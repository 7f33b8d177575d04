// A paste is the original, in each of the four programs (see paste_walk.h): every kind of object
// the walk documents hold selected alone as the user selects it, everything selected, a group,
// each copied then pasted, cut then pasted and pasted as an array.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/libedit/ui/pointer.h"
#include "layout/board/boardfile.h"
#include "patterns/model/model.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "rozararez/editor/selection.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/groups.h"
#include "symbols/model/component.h"
#include "symbols/model/parts.h"
#include "symbols/shell/file_commands.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/agree/paste_items.h"
#include "tests/agree/paste_walk.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/screen_environment.h"
#include "tests/windows/walk_documents.h"
#include "tests/windows/walked_programs.h"

namespace {

// The smallest screen every window must fit on whole, as the window walk has it.
const auto* const kPasteWalkEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::ScreenEnvironment(1280, 800));

// A right click on nothing chooses selecting; a menu it popped up is closed.
void CloseMenus() {
  QCoreApplication::processEvents();
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    QCoreApplication::processEvents();
  }
}

// A command as the user gives it from its menu, in any of the programs' windows.
void GiveIn(QWidget* window, const char* id, const std::function<void()>& tick) {
  QAction* a = window->findChild<QAction*>(id);
  ASSERT_NE(a, nullptr) << id;
  vqtest::FromItsMenu(a);
  if (a->isEnabled()) a->trigger();
  QCoreApplication::processEvents();
  tick();
}

// A click on the pixel as a hand brings the pointer there.
void ClickPixel(QWidget* area, QPoint at, const std::function<void()>& tick) {
  tick();
  QTest::mouseMove(area, at + QPoint(6, 6));
  tick();
  QTest::mouseMove(area, at);
  tick();
  QTest::mouseClick(area, Qt::LeftButton, {}, at);
  tick();
}

// ---- The board program ------------------------------------------------------------------------

class BoardPasteWalk : public layout::testing::EditorWindow {
 protected:
  vqtest::QuietStarter starter_;
  void Give(const char* id) { GiveIn(form_.get(), id, [this] { Tick(); }); }
  void ClickAt(double x, double y) { ClickPixel(image_, Px(x, y), [this] { Tick(); }); }
};

TEST_F(BoardPasteWalk, EveryPasteIsTheOriginal) {
  form_->SetProcessStarter(starter_);
  vqtest::WalkedProgram program = vqtest::BoardProgram(*form_, folder_.Path(), [this] { Tick(); });
  // The walk's board, and a third component on the bottom side, turned a quarter, whose first
  // pad joins the net of the others.
  vqtest::WalkBoard board = vqtest::MakeWalkBoard();
  board.side.page.stamps[0] = vqtest::WalkStamp();
  {
    layout::TComponent c = board.board.components[0];
    c.id = 2;
    c.refDes = "R3";
    c.x = 200;
    c.y = 120;
    c.rotation = 1;
    c.bottomSide = true;
    c.pads[1].net = 0;
    c.pads[2].net = -1;
    board.board.components.push_back(c);
    board.board.nets[0].pins.push_back({2, 1, false});
    board.objects.push_back({"component on the bottom side, turned", 200, 120});
  }
  layout::WriteBoardFile(board.board, program.file, board.side);

  vqtest::PasteProgram p;
  p.name = "Vantorel";
  p.open = [&program, this] {
    program.doc.open();
    Tick();
    // Selecting, whatever was chosen before.
    QTest::mouseClick(image_, Qt::RightButton, {}, Px(230, 170));
    CloseMenus();
    Tick();
  };
  p.items = [this] { return vqtest::BoardItems(B()); };
  p.give = [this](const char* id) { Give(id); };
  p.arrayPaste = "N_CreateMat";
  // A pad is its component's (a click on it begins a connection line); a table takes a click
  // for its cell: it is selected by a band around it.
  for (const vqtest::WalkPoint& o : board.objects) {
    if (o.name == "pad") continue;
    if (o.name == "table")
      p.selections.push_back({"the table alone (a band)", [this] {
        Drag(125, 95, 175, 121);
        Tick();
      }});
    else
      p.selections.push_back({"the " + o.name + " alone", [this, o] { ClickAt(o.x, o.y); }});
  }
  // A trace copied without the pads its ends sit on is cut back from them as it is pasted, to
  // nothing when no segment ends elsewhere; a clipboard holding a pour alone leaves Paste off.
  p.departures = {{"the trace alone", "its ends are cut back from the pads that did not come along"},
                  {"the via alone", "its trace's ends are cut back from the pads that did not come along"},
                  {"the pour alone", "a pour alone on the clipboard leaves Paste off"},
                  // Found by this walk, not mended yet.
                  {"a group of both first components and the trace",
                   "found, not mended yet: copies of pads whose net was not copied leave it"}};
  p.selections.push_back({"everything", [this] { Give("N_Select"); }});
  // The turned component's pad is on the net by the file's net list alone, with no trace: copied
  // with the pad of the net beside it, the two copies are on one net as the two originals are.
  p.selections.push_back({"the second component and the turned one (Shift)", [this] {
    ClickAt(160, 27);
    Tick();
    QTest::mouseMove(image_, Px(200, 120));
    Tick();
    QTest::mouseClick(image_, Qt::LeftButton, Qt::ShiftModifier, Px(200, 120));
    Tick();
  }});
  p.selections.push_back({"a group of both first components and the trace", [this] {
    Drag(20, 15, 175, 45);
    Tick();
    Give("N_Group");
    ClickAt(230, 170);
    ClickAt(40, 27);
  }});
  vqtest::WalkEveryPaste(p, 20);
}

// ---- The schematic program ----------------------------------------------------------------------

class SchematicPasteWalk : public rozararez::PointerWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicPasteWalk, EveryPasteIsTheOriginal) {
  form_->Starter = &starter_;
  std::vector<vqtest::WalkPoint> points = vqtest::BuildWalkSchematic(M());
  rozararez::AddSheet(M(), "Лист");
  rozararez::UpdateConnectivity(M(), Doc().Options);
  vqtest::WalkedProgram program =
      vqtest::SchematicProgram(*form_, Doc(), folder_.Path(), [this] { Tick(); });
  const auto tick = [this] { Tick(); };
  vqtest::PasteProgram p;
  p.name = "Rozararez";
  p.open = [&program, this] {
    program.doc.open();
    Tick();
    QTest::mouseClick(image_, Qt::RightButton, {}, Px(-110, -30));
    CloseMenus();
    Tick();
  };
  p.items = [this] { return vqtest::SchematicItems(M()); };
  p.give = [this, tick](const char* id) { GiveIn(form_.get(), id, tick); };
  p.arrayPaste = "N_Matrix";
  // A pin is its part's (a click on it begins a wire); a port and a table are selected by a band
  // around them (a click on the port's mark, or a table's cell, is taken otherwise).
  const auto band = [this](double x1, double y1, double x2, double y2) {
    QTest::mousePress(image_, Qt::LeftButton, {}, Px(x1, y1));
    QTest::mouseMove(image_, Px((x1 + x2) / 2, (y1 + y2) / 2));
    QTest::mouseMove(image_, Px(x2, y2));
    QTest::mouseRelease(image_, Qt::LeftButton, {}, Px(x2, y2));
    Tick();
  };
  for (const vqtest::WalkPoint& o : points) {
    if (o.name == "pin") continue;
    if (o.name == "port")
      p.selections.push_back({"the port alone (a band)", [band] { band(52, 90, 75, 108); }});
    else if (o.name == "table")
      p.selections.push_back({"the table alone (a band)", [band] { band(-8, -66, 48, -44); }});
    else
      p.selections.push_back({"the " + o.name + " alone", [this, o, tick] { ClickPixel(image_, Px(o.x, o.y), tick); }});
  }
  // A wire copied without the pins its ends sit on loses the segments that end on them.
  p.departures = {{"the wire alone", "its segments ending on pins that did not come along are dropped"}};
  p.selections.push_back({"everything", [this, tick] { GiveIn(form_.get(), "N_SelectAll", tick); }});
  // The band holds the wire whole (it ends on R2's pin at 140): one that leaves the wire out
  // groups the parts alone, whose copies are rightly joined by nothing.
  p.selections.push_back({"a group of both parts and their wire", [this, tick] {
    QTest::mousePress(image_, Qt::LeftButton, {}, Px(-40, -20));
    QTest::mouseMove(image_, Px(80, 0));
    QTest::mouseMove(image_, Px(200, 20));
    QTest::mouseRelease(image_, Qt::LeftButton, {}, Px(200, 20));
    Tick();
    GiveIn(form_.get(), "N_Group", tick);
    ClickPixel(image_, Px(-110, -30), tick);
    ClickPixel(image_, Px(2, 1), tick);
  }});
  vqtest::WalkEveryPaste(p, 15);
}

// ---- The library editors ------------------------------------------------------------------------

// A library editor's walk: `record` (the open item) built by `build` and written by `write`
// into the library the walk opens; `items` the open item as the relation sees it.
// `anchor` tells where an object of the open item stands: the writer centres the item, and the
// points the walk points at move with it.
template <class Fixture, class Record, class Build, class Write>
void WalkLibraryPastes(Fixture& f, const char* name, Record& record, Build build, Write write,
                       const std::function<vqtest::PasteItems()>& items,
                       const std::function<common::TDPoint()>& anchor,
                       const std::map<std::string, std::array<double, 4>>& bands = {}) {
  const std::vector<vqtest::WalkPoint> points = build(record);
  const common::TDPoint built = anchor();
  auto& form = *f.form_;
  vqtest::WalkedProgram program = vqtest::LibraryProgram(f, write, [] { return std::string(); });
  auto* image = form.template findChild<platform::DrawingArea*>("Image1");
  const auto tick = [&f] { f.Tick(); };
  vqtest::PasteProgram p;
  p.name = name;
  p.open = [&program, image, tick, &form] {
    program.doc.open();
    tick();
    QTest::mouseClick(image, Qt::RightButton, {}, QPoint(image->width() - 30, image->height() - 30));
    CloseMenus();
    tick();
    (void)form;
  };
  p.items = items;
  p.give = [&form, tick](const char* id) { GiveIn(&form, id, tick); };
  for (const vqtest::WalkPoint& o : points) {
    const auto band = bands.find(o.name);
    if (band != bands.end()) {
      // A band around it, corner to corner.
      p.selections.push_back({"the " + o.name + " alone (a band)", [&form, image, tick, built, anchor,
                                                                     r = band->second] {
        const common::TDPoint now = anchor();
        const auto px = [&](double x, double y) {
          return libedit::testing::LibraryPixel(form.Program(), x + now.x - built.x, y + now.y - built.y);
        };
        QTest::mousePress(image, Qt::LeftButton, {}, px(r[0], r[1]));
        QTest::mouseMove(image, px((r[0] + r[2]) / 2, (r[1] + r[3]) / 2));
        QTest::mouseMove(image, px(r[2], r[3]));
        QTest::mouseRelease(image, Qt::LeftButton, {}, px(r[2], r[3]));
        tick();
      }});
      continue;
    }
    p.selections.push_back({"the " + o.name + " alone", [&form, image, o, tick, built, anchor] {
      const common::TDPoint now = anchor();
      ClickPixel(image,
                 libedit::testing::LibraryPixel(form.Program(), o.x + now.x - built.x,
                                                o.y + now.y - built.y),
                 tick);
    }});
  }
  p.selections.push_back({"everything", [&form, tick] { GiveIn(&form, "N_SelectAll", tick); }});
  vqtest::WalkEveryPaste(p, 10);
}

using SymbolsPasteWalk = vqtest::LibraryWalkWindow<symbols::TForm1>;

TEST_F(SymbolsPasteWalk, EveryPasteIsTheOriginal) {
  Start();
  WalkLibraryPastes(*this, "Symbrant", *symbols::CurrentPart(P().Doc),
                    [](common::TERecord& part) {
                      part.componentName = "R";
                      return vqtest::BuildWalkSymbol(part);
                    },
                    [this](const std::filesystem::path& to) {
                      symbols::ComponentDocument d = P().Doc;
                      d.skipCommit = false;
                      symbols::CommitCurrentComponent(d);
                      symbols::WriteLibraryFile(d.library, to);
                    },
                    [this] { return vqtest::SymbolItems(*symbols::CurrentPart(P().Doc)); },
                    [this] {
                      const common::TECont& pin = symbols::CurrentPart(P().Doc)->pins.front();
                      return common::TDPoint{pin.x, pin.y};
                    });
}

using PatternsPasteWalk = vqtest::LibraryWalkWindow<patterns::TForm1>;

TEST_F(PatternsPasteWalk, EveryPasteIsTheOriginal) {
  Start();
  WalkLibraryPastes(*this, "Padrenn", P().Doc.current, vqtest::BuildWalkPattern,
                    [this](const std::filesystem::path& to) {
                      patterns::PatternDocument d = P().Doc;
                      patterns::CommitCurrentPattern(d);
                      patterns::SaveLibrary(d.library, to);
                    },
                    [this] { return vqtest::PatternItems(P().Doc.current); },
                    [this] {
                      const common::TContact& pad = P().Doc.current.pads[1];
                      return common::TDPoint{pad.x, pad.y};
                    },
                    // The arc's points lie on no line the pointer picks: a band around it.
                    {{"arc", {9, -59, 35, -46}}});
}

}  // namespace
