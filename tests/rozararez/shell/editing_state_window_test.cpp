// What the schematic window remembers between events (what lies under the pointer, the sheet
// shown, the selection, the groups) after an Undo, a Redo, a zoom, a sheet inserted or deleted:
// the next press meets the drawing as it is now, and the file written holds what the user sees.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "rozararez/files/document.h"
#include "rozararez/model/ports.h"
#include "sheets/page_settings.h"
#include "rozararez/shell/main_window.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"

namespace rozararez {
namespace {

using EditingStateWindow = PointerWindow;

class SheetsWindow : public PointerWindow {
 protected:
  SheetsWindow() {
    form_->PagePopupHook = [this](QMenu* menu) { menu_ = menu; };
    tabs_ = form_->findChild<QTabBar*>("TabSet1");
  }
  // A command of the sheet tabs' menu, opened on tab `tab`.
  void SheetCommand(int tab, const char* item) {
    menu_ = nullptr;
    QTest::mousePress(tabs_, Qt::RightButton, {}, tabs_->tabRect(tab).center());
    ASSERT_NE(menu_, nullptr);
    menu_->findChild<QAction*>(item)->trigger();
  }
  void ShowSheet(int tab) { QTest::mouseClick(tabs_, Qt::LeftButton, {}, tabs_->tabRect(tab).center()); }
  std::vector<int> Selected() {
    std::vector<int> s;
    for (int i = 0; i < static_cast<int>(M().SchElements.size()); ++i)
      if (M().SchElements[i].used && M().SchElements[i].selected) s.push_back(i);
    return s;
  }
  QMenu* menu_ = nullptr;
  QTabBar* tabs_ = nullptr;
};

// An Undo, a Redo or a zoom by keys changes what lies under a pointer that does not move; a drag
// started there without a move first is a selection frame over an empty place, which leaves R1
// where it is, not a move of the part found under the pointer before.
TEST_F(EditingStateWindow, APressMeetsWhatIsUnderThePointerNowNotWhatWasThereAtItsLastMove) {
  struct Case {
    const char* name;
    // Leaves the pointer resting over R1 at `rest`, then changes the sheet or the view so that
    // R1 is no longer there; R1 is then at stayX.
    std::function<void()> change;
    double restX, stayX;
  };
  const auto keys = [this](Qt::Key key) { QTest::keyClick(KeyTarget(), key, Qt::ControlModifier); };
  const Case cases[] = {
      {"undo of a move",
       [&] {
         Drag(0, 0, 100, 0);
         Move(100, 0);
         keys(Qt::Key_Z);
       },
       100, 0},
      {"redo of a move",
       [&] {
         Drag(0, 0, 100, 0);
         keys(Qt::Key_Z);
         Move(0, 0);
         keys(Qt::Key_Y);
       },
       0, 100},
      {"zoom out",
       [&] {
         Drag(0, 0, 150, 0);
         Move(150, 0);
         form_->MenuItem("NS_ZoomOut")->trigger();
       },
       150, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M().SchElements.clear();
    const int r1 = Element(0, 0, "R1");
    Settle();
    const QPoint rest = Px(c.restX, 0);
    c.change();
    ASSERT_EQ(Px(c.restX, 0) == rest, std::string(c.name) != "zoom out");
    ASSERT_DOUBLE_EQ(M().SchElements[r1].x, c.stayX);
    NewUndoSteps();
    QTest::mousePress(image_, Qt::LeftButton, {}, rest);
    QTest::mouseMove(image_, rest + QPoint(0, 60));
    QTest::mouseRelease(image_, Qt::LeftButton, {}, rest + QPoint(0, 60));
    EXPECT_DOUBLE_EQ(M().SchElements[r1].x, c.stayX);
    EXPECT_DOUBLE_EQ(M().SchElements[r1].y, 0.0);
    EXPECT_EQ(NewUndoSteps(), 0);
    Click(400, 300);  // nothing selected for the next case
  }
}

// A group made on the second sheet is one group wherever that sheet goes: a frame over the same
// place on another sheet leaves it alone, a sheet inserted before it carries it along, the
// saved file holds it, and deleting its sheet then Undo gives it back whole.
TEST_F(SheetsWindow, AGroupStaysWithItsSheetThroughInsertDeleteUndoAndTheFile) {
  M().SheetNames = {"Лист 1", "Лист 2"};
  sheets::SetSheetCount(M().Pages, 2);
  Settle();
  form_->SyncSheetTabs();
  ShowSheet(1);
  ASSERT_EQ(M().CurSheet, 1);
  const int r1 = Element(0, 0, "R1"), r2 = Element(60, 0, "R2");
  M().SchElements[r1].sheet = M().SchElements[r2].sheet = 1;
  const int r3 = Element(0, 0, "R3");  // on the first sheet, under R1
  M().SchElements[r3].sheet = 0;
  Settle();
  Drag(-40, -40, 100, 40);
  ASSERT_EQ(Selected(), (std::vector<int>{r1, r2}));
  QTest::keyClick(KeyTarget(), Qt::Key_G, Qt::ControlModifier);
  const std::int32_t g = M().SchElements[r1].group;
  ASSERT_GE(g, 0);
  ASSERT_EQ(M().SchElements[r2].group, g);
  EXPECT_EQ(M().SchElements[r3].group, -1);
  EXPECT_EQ(NewUndoSteps(), 1);

  // The same frame on the first sheet: R3 alone.
  ShowSheet(0);
  Click(300, 200);
  Drag(-40, -40, 100, 40);
  EXPECT_EQ(Selected(), (std::vector<int>{r3}));
  Click(300, 200);

  // A sheet inserted before the first: the group's sheet is now the third.
  SheetCommand(0, "NP_Add");
  ASSERT_EQ(M().SchElements[r1].sheet, 2);
  ShowSheet(2);
  Click(0, 0);
  EXPECT_EQ(Selected(), (std::vector<int>{r1, r2}));

  const std::filesystem::path file = folder_.Path() / "grouped.sxq";
  ASSERT_TRUE(SaveDocument(Doc(), file, *form_));
  SchemDocument reopened;
  reopened.ProgramFolder = folder_.Path();
  ASSERT_TRUE(OpenDocument(reopened, file, *form_));
  const Schematic& back = reopened.Model;
  ASSERT_EQ(back.SchElements.size(), M().SchElements.size());
  EXPECT_EQ(back.SchElements[r1].sheet, 2);
  EXPECT_GE(back.SchElements[r1].group, 0);
  EXPECT_EQ(back.SchElements[r1].group, back.SchElements[r2].group);
  EXPECT_EQ(back.SchElements[r3].group, -1);

  // Its sheet deleted: no group is left behind, selected, for "Разгруппировать" to act on.
  NewUndoSteps();
  {
    const platform::ScopedDialogHook yes{[](const platform::DialogRequest&) {
      return platform::DialogAnswer{platform::MsgResult::Yes, {}};
    }};
    SheetCommand(2, "NP_Delete");
  }
  ASSERT_EQ(M().SheetNames.size(), 2u);
  EXPECT_FALSE(M().SchElements[r1].used);
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_FALSE(form_->MenuItem("N_UnGroup")->isEnabled());
  form_->MenuItem("N_UnGroup")->trigger();
  EXPECT_EQ(NewUndoSteps(), 0);
  QTest::keyClick(KeyTarget(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(M().SchElements[r1].used);
  EXPECT_EQ(M().SchElements[r1].sheet, 2);
  EXPECT_GE(M().SchElements[r1].group, 0);
  EXPECT_EQ(M().SchElements[r1].group, M().SchElements[r2].group);
}

// Where each end of every wire lies, against the sheets the document has: a wire on a sheet that
// is gone, or starting on a pin, port or wire of another sheet, is what the user never drew.
std::vector<std::string> WiresOffTheirSheets(const Schematic& m) {
  std::vector<std::string> off;
  const int sheets = static_cast<int>(m.SheetNames.size());
  // A bus end of the pin kind names nothing.
  auto objectSheet = [&m](std::int32_t kind, std::int32_t ref, const std::vector<TNLine>& own,
                          bool bus) {
    if (kind == ekPin && !bus && ref >= 0 && ref < static_cast<int>(m.SchElements.size()))
      return m.SchElements[ref].sheet;
    if (kind == ekPort && ref >= 0 && ref < static_cast<int>(m.SchPorts.size()))
      return m.SchPorts[ref].sheet;
    if ((kind == ekNetWire || kind == ekBusWire) && ref >= 0 && ref < static_cast<int>(own.size()))
      return own[ref].sheet;
    return std::int32_t{-2};
  };
  auto check = [&](const std::vector<TNLine>& wires, const std::string& owner, bool bus) {
    for (const TNLine& w : wires) {
      const std::string name = owner + " wire " + std::to_string(w.index);
      if (w.sheet < 0 || w.sheet >= sheets) off.push_back(name + " on sheet " + std::to_string(w.sheet));
      for (const auto& [kind, ref] : {std::pair{w.startKind, w.startRef}, std::pair{w.endKind, w.endRef}}) {
        const std::int32_t s = objectSheet(kind, ref, wires, bus);
        if (s != -2 && s != w.sheet) off.push_back(name + " ends on sheet " + std::to_string(s));
        if ((kind == ekNetWire || kind == ekBusWire) && ref == w.index)
          off.push_back(name + " ends on itself");
      }
    }
  };
  for (const TNet& n : m.SchNets)
    if (n.used) check(n.wires, "net " + n.name, false);
  for (const TBus& b : m.SchBuses)
    if (b.used) check(b.wires, "bus " + b.name, true);
  return off;
}

// The sheet tabs' menu on the tab shown changes no tab, yet its commands move or remove the sheet
// a wire or bus is being drawn on: the line under way ends first, as a tab change ends it. After
// the command the user's next clicks start afresh, nothing lies on a sheet that is gone or
// reaches across sheets, and the file saves and reads back.
TEST_F(SheetsWindow, ATabMenuCommandEndsTheWireOrBusUnderWay) {
  struct Case {
    const char* name;
    const char* tool;
    const char* item;
  };
  const Case cases[] = {
      {"a bus begun on the second sheet, that sheet deleted", "SBBus", "NP_Delete"},
      {"a bus begun on a port, a sheet inserted before its sheet", "SBBus", "NP_Add"},
      {"a wire branch begun on a net, its sheet deleted", "SBWire", "NP_Delete"},
      {"a wire branch begun on a net, a sheet inserted before its sheet", "SBWire", "NP_Add"},
  };
  const platform::ScopedDialogHook yes{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Yes, {}};
  }};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button("SBEditMode");
    NewDocument(Doc(), "Лист 1", *form_);
    M().SheetNames = {"Лист 1", "Лист 2"};
    sheets::SetSheetCount(M().Pages, 2);
    // On the first sheet a part whose pin the lines end on after the command.
    const int r0 = Element(0, 100, "R0");
    M().SchElements[r0].sheet = 0;
    // On the second: two parts on a net, and a port with a bus to it.
    const int r1 = Element(0, 0, "R1"), r2 = Element(100, 0, "R2");
    M().SchElements[r1].sheet = M().SchElements[r2].sheet = 1;
    fixtures::AddNet(M(), {{r1, 1}, {r2, 0}}, "A", 1);
    const int port = NewPort(M(), 1, 0, -80);
    M().SchPorts[port].name = "D";
    Settle();
    form_->SyncSheetTabs();
    ShowSheet(1);
    ASSERT_EQ(M().CurSheet, 1);
    Button(c.tool);
    if (std::string(c.tool) == "SBBus") {
      Click(0, -80);  // on the port
      Click(0, -40);
    } else {
      Click(50, 0);  // on the net's wire
      Click(50, 60);
    }
    ASSERT_TRUE(E().Drawing());
    SheetCommand(1, c.item);
    EXPECT_FALSE(E().Drawing()) << "the line under way outlived the command";
    // The user goes on where the pin of R0 now shows (the sheet shown after the command).
    Click(-20, 100);
    Click(-20, 140);
    Click(-20, 140, Qt::RightButton);
    Button("SBEditMode");
    EXPECT_EQ(WiresOffTheirSheets(M()), std::vector<std::string>{});
    const std::filesystem::path file = folder_.Path() / ("tab" + std::to_string(round++) + ".sxq");
    ASSERT_TRUE(SaveDocument(Doc(), file, *form_));
    SchemDocument reopened;
    reopened.ProgramFolder = folder_.Path();
    ASSERT_TRUE(OpenDocument(reopened, file, *form_));
    EXPECT_EQ(WiresOffTheirSheets(reopened.Model), std::vector<std::string>{});
  }
}

// Two parts grouped, then copied or cut and pasted: the copies belong to no group they were not
// pasted with. After a copy a click on a copy selects the copies alone and Del leaves the
// originals; after a cut the pasted parts stay out of the next group the user makes of others.
TEST_F(EditingStateWindow, PastedPartsJoinNoGroupTheyWereNotPastedWith) {
  for (const Qt::Key take : {Qt::Key_C, Qt::Key_X}) {
    SCOPED_TRACE(take == Qt::Key_C ? "copied" : "cut");
    NewDocument(Doc(), "Лист 1", *form_);
    const int r1 = Element(0, 0, "R1"), r2 = Element(60, 0, "R2");
    const int r3 = Element(0, 200, "R3");
    Element(60, 200, "R4");
    Settle();
    Drag(-40, -40, 100, 40);
    QTest::keyClick(KeyTarget(), Qt::Key_G, Qt::ControlModifier);
    const std::int32_t g = M().SchElements[r1].group;
    ASSERT_GE(g, 0);
    QTest::keyClick(KeyTarget(), take, Qt::ControlModifier);
    std::vector<bool> before;
    for (const TElement& e : M().SchElements) before.push_back(e.used);
    QTest::keyClick(KeyTarget(), Qt::Key_V, Qt::ControlModifier);
    std::vector<int> pasted;
    for (int i = 0; i < static_cast<int>(M().SchElements.size()); ++i)
      if (M().SchElements[i].used && (i >= static_cast<int>(before.size()) || !before[i]))
        pasted.push_back(i);
    ASSERT_EQ(pasted.size(), 2u);
    for (const int p : pasted)
      if (take == Qt::Key_C) EXPECT_NE(M().SchElements[p].group, g) << M().SchElements[p].label;
    if (take == Qt::Key_C) {
      // The copies moved away from the originals, then one of them clicked and deleted.
      Drag(M().SchElements[pasted[0]].x, M().SchElements[pasted[0]].y, 0, 100);
      Click(300, 300);
      Click(M().SchElements[pasted[0]].x, M().SchElements[pasted[0]].y);
      EXPECT_FALSE(M().SchElements[r1].selected);
      EXPECT_FALSE(M().SchElements[r2].selected);
      QTest::keyClick(KeyTarget(), Qt::Key_Delete);
      EXPECT_TRUE(M().SchElements[r1].used);
      EXPECT_TRUE(M().SchElements[r2].used);
    } else {
      Click(300, 300);
      Drag(-40, 160, 100, 240);  // R3 and R4
      QTest::keyClick(KeyTarget(), Qt::Key_G, Qt::ControlModifier);
      const std::int32_t other = M().SchElements[r3].group;
      ASSERT_GE(other, 0);
      for (const int p : pasted) EXPECT_NE(M().SchElements[p].group, other) << M().SchElements[p].label;
    }
  }
}

// A group's reference point, the centre of its frame about which it turns, is what the file
// holds for it: grouped, saved and opened again, the group keeps the centre of its parts.
TEST_F(EditingStateWindow, AGroupsReferencePointIsSavedAsTheCentreOfItsFrame) {
  const int r1 = Element(0, 0, "R1"), r2 = Element(60, 40, "R2");
  Settle();
  Drag(-40, -40, 100, 80);
  QTest::keyClick(KeyTarget(), Qt::Key_G, Qt::ControlModifier);
  const std::int32_t g = M().SchElements[r1].group;
  ASSERT_GE(g, 0);
  ASSERT_EQ(M().SchElements[r2].group, g);
  const TElement& a = M().SchElements[r1];
  const TElement& b = M().SchElements[r2];
  // The parts' boxes, grown alike on every side: the centre of the one is that of the other.
  const double cx = (std::min(a.x - a.width / 2, b.x - b.width / 2) +
                     std::max(a.x + a.width / 2, b.x + b.width / 2)) / 2;
  const double cy = (std::min(a.y - a.height / 2, b.y - b.height / 2) +
                     std::max(a.y + a.height / 2, b.y + b.height / 2)) / 2;
  ASSERT_GT(std::abs(cx) + std::abs(cy), 1.0);

  const std::filesystem::path file = folder_.Path() / "group.sxq";
  form_->FileUi().chooseSaveFile = [&](const std::string&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(file);
  };
  form_->MenuItem("N_SaveAs")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  SchemDocument reopened;
  reopened.ProgramFolder = folder_.Path();
  ASSERT_TRUE(OpenDocument(reopened, file, *form_));
  const Schematic& back = reopened.Model;
  ASSERT_EQ(back.SchGroups.size(), 1u);
  EXPECT_NEAR(back.SchGroups[0].x, cx, 0.01);
  EXPECT_NEAR(back.SchGroups[0].y, cy, 0.01);
}

}  // namespace
}  // namespace rozararez
