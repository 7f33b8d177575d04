// Placing with tools 1 and 9 on a small sheet: the ghost shown and moved at the drawing ticks,
// the turn while it shows, one undo step per press, and the placement given up or failed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rozararez/editor/bom_place.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/repaint.h"
#include "sheets/bom.h"
#include "tests/rozararez/editor/part_library.h"
#include "tests/rozararez/editor/pointer_fixture.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

// Placement is driven here through pointer moves, presses, keys and drawing ticks, and judged by
// the elements, undo steps, tool and ghost left behind. BeginPlacement puts the chosen part or
// sections into the editor; after a tick, a move may show or shift the ghost, and a press adds the
// elements to the sheet. The drawing hook only counts redraws, so a test can tell when a tick did
// one. Tables of the bill of materials use the same placement state, but show no ghost and are
// done after one press.
struct CountedDraws : TRepaintHooks {
  int draws = 0;
  void DrawSchematic() override { ++draws; }
};

class PlaceTools : public Pointer {
 protected:
  void Reset() {
    FreshSheet();
    views_.Flags = TRepaintFlags{};
    views_.Flags.StartingUp = false;
    host_ = EditorHost{};
    hooks_.draws = 0;
    // The panel library is a pointer to the fixture's member, so a test that changes or empties
    // lib_ changes what a press will find.
    settings_.PanelLibrary = &lib_;
  }
  // A placement as the panel begins it: the first part, or every part.
  void Begin(bool allSections) {
    TPlacementState what;
    what.PlacePart = lib_.components[0][0];
    // An empty PlaceSections means that just PlacePart is placed.
    if (allSections) what.PlaceSections = lib_.components[0];
    BeginPlacement(editor_, what);
  }
  // The drawing tick: a repaint is due, and a pending redraw (or a ghost left behind) is done.
  void Tick() { DrawTimerTick(views_, editor_, hooks_); }
  // Only used entries count, as the list may also hold elements that are not in use.
  int Elements() const {
    int n = 0;
    for (const TElement& e : doc_.SchElements) n += e.used ? 1 : 0;
    return n;
  }

  // The two heights differ so that a test can tell which part is held.
  common::TELibrary lib_ = fixtures::PartsLibrary({20, 30});
  CountedDraws hooks_;
};

TEST_F(PlaceTools, GhostTurnPressAndTheEndOfPlacing) {
  struct Case {
    const char* name;
    bool allSections;
    std::function<void()> steps;
    int elements, undoSteps;
    TChosenTool toolAfter;
    bool placementAfter, ghostAfter;
    int turnsAfter;
  };
  const Case cases[] = {
      {"a move after a tick shows the ghost there", false,
       [this] {
         Tick();
         Move(100, 100);
         EXPECT_DOUBLE_EQ(Placement(editor_)->At().x, 100);
       },
       0, 0, ctPlaceComponent, true, true, 0},
      {"a move with no tick since the last one leaves the ghost where it is", false,
       [this] {
         Tick();
         Move(100, 100);
         // One tick allows one move of the ghost: this second move is ignored and the ghost stays
         // at 100 until the next tick.
         Move(140, 100);
         EXPECT_DOUBLE_EQ(Placement(editor_)->At().x, 100);
         Tick();
         Move(140, 100);
         EXPECT_DOUBLE_EQ(Placement(editor_)->At().x, 140);
       },
       0, 0, ctPlaceComponent, true, true, 0},
      {"a redraw pending hides the ghost until it is done", false,
       [this] {
         Tick();
         Move(100, 100);
         views_.Flags.RedrawFlag = true;
         Tick();
         EXPECT_EQ(hooks_.draws, 1);
         // The tick that redraws also takes the ghost off; it stays hidden here since no move
         // follows.
         EXPECT_FALSE(GhostShown(editor_));
       },
       0, 0, ctPlaceComponent, true, false, 0},
      {"R before the ghost shows turns nothing", false,
       [this] { Key(vkR); }, 0, 0, ctPlaceComponent, true, false, 0},
      {"R while the ghost shows turns it, and the press places it turned", false,
       [this] {
         Tick();
         Move(100, 100);
         Key(vkR);
         Press(100, 100);
         Release(100, 100);
         // The turn reaches the placed pins, and the expected count of 1 afterwards shows that it
         // is kept for the next press.
         EXPECT_NE(doc_.SchElements[0].pins[0].orientation, 0);
       },
       1, 1, ctPlaceComponent, true, true, 1},
      {"each press places one, one undo step each", false,
       [this] {
         Click(100, 100);
         Click(200, 100);
       },
       2, 2, ctPlaceComponent, true, false, 0},
      {"every section at once is one undo step", true,
       [this] { Click(100, 100); }, 2, 1, ctPlaceComponent, true, false, 0},
      {"Esc ends placing with no step", false,
       [this] {
         Key(vkEscape);
         // The move checks that no ghost returns after placing has ended.
         Move(100, 100);
       },
       0, 0, ctSelect, false, false, 0},
      {"another tool chosen under a shown ghost: the tick takes the ghost away, then the tool",
       false,
       [this] {
         Tick();
         Move(100, 100);
         Tool("SBWire");
         Move(110, 100);
         EXPECT_NE(Placement(editor_), nullptr) << "the ghost is still on the screen";
         // Taken just before the tick, so that exactly one redraw is owed to removing the ghost.
         const int draws = hooks_.draws;
         Tick();
         EXPECT_EQ(hooks_.draws, draws + 1);
         Move(120, 100);
       },
       0, 0, ctWire, false, false, 0},
      {"a component gone from the library ends placing with no step", false,
       [this] {
         // The library is emptied after placing began, so the press finds the component gone, adds
         // nothing and falls back to the select tool.
         lib_.components.clear();
         Click(100, 100);
       },
       0, 0, ctSelect, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilt for each case before Begin, which reads components[0][0]; a case may have emptied
    // the library.
    lib_ = fixtures::PartsLibrary({20, 30});
    Reset();
    Begin(c.allSections);
    c.steps();
    EXPECT_EQ(Elements(), c.elements);
    EXPECT_EQ(host_.undoSteps, c.undoSteps);
    EXPECT_EQ(editor_.Tool(), c.toolAfter);
    EXPECT_EQ(Placement(editor_) != nullptr, c.placementAfter);
    EXPECT_EQ(GhostShown(editor_), c.ghostAfter);
    EXPECT_EQ(PlaceRotation(editor_), c.turnsAfter);
  }
}

TEST_F(PlaceTools, AFailedPlacementKeepsWhatIsPlacedAndTheToolChosen) {
  Reset();
  Begin(false);
  Tick();
  Move(100, 100);
  Key(vkR);
  // The failure is switched on for this press alone, after the part was turned, so there is a turn
  // to lose.
  host_.failUndo = true;
  Press(100, 100);
  EXPECT_EQ(pointer_.failures.size(), 1u);
  host_.failUndo = false;
  EXPECT_EQ(editor_.Tool(), ctPlaceComponent);
  ASSERT_NE(Placement(editor_), nullptr);
  EXPECT_EQ(PlaceRotation(editor_), 1) << "still the turned part";
  EXPECT_EQ(PlacementOf(editor_).PlacePart.height, 20);
  // Ends the failed press, so that the click below is a new one.
  Release(100, 100);
  Click(150, 100);
  // Only the later click counts as a step; the failed press left none.
  EXPECT_EQ(host_.undoSteps, 1);
}

TEST_F(PlaceTools, BillOfMaterialsTablesOneOrOnePerSheet) {
  for (const std::int32_t mode : {kBomPlaceOne, kBomPlacePerSheet}) {
    SCOPED_TRACE(mode);
    Reset();
    doc_.SheetNames = {"Лист 1", "Лист 2"};
    doc_.Pages.Pages.resize(2);
    // One element on each sheet gives the per-sheet mode two tables to build, against one in the
    // other mode.
    fixtures::AddElement(doc_, 0, 0, {{}}, "R1", 0);
    fixtures::AddElement(doc_, 0, 0, {{}}, "R2", 1);
    sheets::BomRequest request;
    request.columns = {{sheets::bkLabel, 0, 60.0}};
    request.kindTexts = {"L", "", "", "", "", "", ""};
    if (mode == kBomPlacePerSheet) request.target = sheets::btBySheet;
    TPointerContext c = Ctx();
    StartBomPlacement(c.Ed, sheets::BuildPreparedBomTables(request, BomPartsOf(doc_), 3), mode);
    ASSERT_EQ(editor_.Tool(), ctBomTables);
    ASSERT_NE(Placement(editor_), nullptr);
    Move(40, 40);
    EXPECT_FALSE(GhostShown(editor_)) << "tables show no ghost";
    Click(40, 40);
    int tables = 0;
    for (const TPTable& t : doc_.SchTables) tables += t.used ? 1 : 0;
    EXPECT_EQ(tables, mode == kBomPlacePerSheet ? 2 : 1);
    // Both tables of the per-sheet mode go down in a single press and are undone together.
    EXPECT_EQ(host_.undoSteps, 1);
    EXPECT_EQ(editor_.Tool(), ctSelect);
    Move(50, 50);
    EXPECT_EQ(Placement(editor_), nullptr) << "placing is over";
    Click(60, 60);
    EXPECT_EQ(host_.undoSteps, 1) << "a second press places nothing";
  }
}

}  // namespace
}  // namespace rozararez
