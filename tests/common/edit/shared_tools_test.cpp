/*
 * Runs the move, handle, place, click and pan tools through tables of scripted events. Each case
 * builds a SheetHost and a TToolRunner, installs one tool and lets PlaySteps feed the events to
 * the runner; the tool answers by calling back into the host, which changes its Sheet, its view or
 * its counters. The final state is then compared with the row of the table. The tool has to be
 * started or pushed before the script plays, because the runner passes events to the tools it
 * holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/edit/click.h"
#include "common/edit/handle_drag.h"
#include "common/edit/move.h"
#include "common/edit/pan.h"
#include "common/edit/place.h"
#include "common/edit/tool.h"
#include "platform/recording_canvas.h"

// The shared gestures on a small fake document: items that can be selected, moved and placed,
// an outline whose vertices are dragged, a view that pans. The host's undo stack holds whole
// copies of it, so "one snapshot per commit" and "back to the last snapshot" are plain to see.
namespace edit::shared_tools_test {
namespace {

// Compared field by field, so a wrong turn count or a lost selection fails a case just as a wrong
// position does.
struct Item {
  TDPoint at;
  bool selected = false;
  int turns = 0;
  friend bool operator==(const Item&, const Item&) = default;
};

// The tidied count is part of the document on purpose: a tidying that throws is rolled back with
// the rest, so after a failure the count reads as if the tidying had not happened.
struct Sheet {
  std::vector<Item> items;
  std::vector<TDPoint> outline;
  int tidied = 0;  // moves and drags ended with their tidying
  friend bool operator==(const Sheet&, const Sheet&) = default;
};

// Plays the host and the target of the move, place and pan tools at once, which is why the tests
// pass h twice to some constructors. The flags below steer its answers for one case; the counters
// and lists record what the tools called.
struct SheetHost : TToolHost, TMoveTarget, TPlaceTarget, TPanTarget {
  Sheet sheet;
  std::vector<Sheet> undo;
  std::string throwOn;       // the document call that throws, after it changed the document
  bool nothingToPlace = false;
  bool anyMoveCounts = false;  // the move's target takes a zero step as a move
  bool refuseGrab = false;     // a chosen move's press finds nothing to drag
  bool holds = true;           // what a chosen move grabbed is still there
  // Kept outside Sheet, so RestoreSnapshot does not bring it back: a pan that throws after
  // shifting the view by 5, 5 leaves it at 5, 5.
  TDPoint view;              // the pan's view centre
  std::vector<std::pair<bool, bool>> panEnds;  // panned, released
  std::vector<int> turnedTo;
  std::vector<std::string> failures;
  int repaints = 0, ghosts = 0;

  // The undo stack starts with a copy of the starting document. The copy is taken from the member
  // sheet, which is declared before undo and so is already filled when undo is built.
  explicit SheetHost(Sheet start) : sheet(std::move(start)), undo{sheet} {}
  // The first entry is the starting state, not a commit, hence the minus one.
  int Commits() const { return static_cast<int>(undo.size()) - 1; }
  // Called by the document operations after they have made their change. When the name is the one
  // the case chose, it adds a stray item at -1, -1 and throws, so a tool that reported the failure
  // without restoring the snapshot would leave a visible trace.
  void Call(const std::string& what) {
    if (what != throwOn) return;
    sheet.items.push_back({{-1, -1}});  // half an edit
    throw std::runtime_error("document broke: " + what);
  }

  void PushSnapshot() override { undo.push_back(sheet); }
  void RestoreSnapshot() override { sheet = undo.back(); }
  void Repaint() override { ++repaints; }
  void ToolFailed(const std::exception& e) override { failures.emplace_back(e.what()); }

  // Shifts the selected items first and may throw afterwards, so the failure leaves a half-done
  // move. The answer tells the tool whether this counts as a move: a zero step does not, unless
  // the case sets anyMoveCounts.
  bool MoveSelectionBy(TDPoint step) override {
    for (Item& i : sheet.items)
      if (i.selected) i.at += step;
    Call("move");
    return anyMoveCounts || step != TDPoint{};
  }
  void EndMove() override {
    ++sheet.tidied;
    Call("end move");
  }
  bool Grab(TMouseButton, TDPoint) override { return !refuseGrab; }
  bool Holds() const override { return holds; }

  bool Place(TDPoint at, int turns) override {
    // Answers false before touching the document, so the tool's end in that case needs neither a
    // snapshot nor a restore.
    if (nothingToPlace) return false;
    sheet.items.push_back({at, false, turns});
    Call("place");
    return true;
  }
  void DrawGhost(platform::Canvas& c, const TViewMapping&, TDPoint, int) override {
    ++ghosts;
    // Spoils the pen deliberately; the place test sets width 2 before drawing and expects 2 again
    // afterwards.
    c.pen.width = 9;  // the tool gives the canvas back as it found it
  }
  void Turned(int turns) override { turnedTo.push_back(turns); }

  int PanUnits(int pixels) const override {
    // Two pixels a unit, halves to even.
    const double u = pixels / 2.0;
    // In the default rounding mode nearbyint takes halves to the even neighbour: 1 pixel is 0.5
    // and gives 0, 3 pixels are 1.5 and give 2. The pan cases rely on the single pixel giving no
    // unit.
    const double r = std::nearbyint(u);
    return static_cast<int>(r);
  }
  void PanBy(int dx, int dy) override {
    view += TDPoint{static_cast<double>(dx), static_cast<double>(dy)};
    Call("pan");
  }
  void PanEnded(bool panned, bool released) override { panEnds.emplace_back(panned, released); }
};

// One event of a script; every pointer event carries its pixel point.
struct Step {
  // Most of these become calls on the runner. LetGo and HideGhost do not: they change the host or
  // the place tool directly, between two pointer events. The fields after op have defaults, so a
  // script names just what matters to it.
  enum Op { Press, Move, Release, Cancel, Drop, Rotate, Escape, LetGo, HideGhost } op;
  TDPoint at{};
  TMouseButton button = TMouseButton::Left;
  TPixelPoint pixel{};
  TModifiers keys{};
};
constexpr auto kRight = TMouseButton::Right;

// Plays the script to its end even when the tool leaves half way. Cases use this to show that
// events after a failure do nothing more and add no second failure.
void PlaySteps(SheetHost& h, TToolRunner& r, const std::vector<Step>& script) {
  for (const Step& s : script) {
    switch (s.op) {
      case Step::Press: r.Press(h, s.button, s.at, s.keys, s.pixel); break;
      case Step::Move: r.Move(h, s.at, s.pixel); break;
      case Step::Release: r.Release(h, s.button, s.at, s.pixel); break;
      case Step::Cancel: r.Cancel(h); break;
      case Step::Drop: r.Drop(h); break;
      case Step::Rotate: r.Key(h, TKey::Rotate, "r"); break;
      case Step::Escape: r.Key(h, TKey::Escape, ""); break;
      case Step::LetGo: h.holds = false; break;
      case Step::HideGhost:
        // The place tool may already have left the stack, so the result of the search is tested
        // before use.
        if (auto* place = r.Find<TPlaceTool>()) place->HideGhost();
        break;
    }
  }
}

// Two pixels to a world unit, needed because DrawOverlay asks for a mapping; the fake ghost
// ignores it.
struct TwoPixels : TViewMapping {
  int PixelX(double x) const override { return static_cast<int>(x * 2); }
  int PixelY(double y) const override { return static_cast<int>(y * 2); }
  double Scale() const override { return 2.0; }
};

// The tool the editor has chosen, under the gestures pushed over it.
struct Chosen : TTool {};

// One selected item at 0, 0 and one unselected at 10, 0. With the first starting at the origin,
// its final position equals the sum of the steps applied to it.
Sheet TwoItems() { return Sheet{{{{0, 0}, true}, {{10, 0}, false}}, {}, 0}; }

// What every case checks besides its own: the snapshots, the failures, and whether the tool
// under test is still there.
struct Outcome {
  // Snapshots pushed by the script, not counting the starting one.
  int commits;
  int failures;
  bool toolStays;
};

// Holds the rule shared by the tools: whether a gesture was recorded, given up or broken by an
// exception, no unrecorded change may remain. The comparison covers the whole Sheet, so the stray
// item that Call adds is caught here too.
void ExpectOutcome(const SheetHost& h, const TToolRunner& r, const TTool* tool, Outcome o) {
  EXPECT_EQ(h.Commits(), o.commits);
  EXPECT_EQ(static_cast<int>(h.failures.size()), o.failures);
  EXPECT_EQ(h.sheet, h.undo.back()) << "after every script the document is its last snapshot";
  // The stacks here are the tool alone or the tool over the chosen one.
  EXPECT_EQ(r.Top() == tool || r.Current() == tool, o.toolStays);
}

// ---- Moving the selection ---------------------------------------------------------------------

TEST(MoveTool, TheSelectionFollowsAndOneSnapshotEndsItOrTheDocumentGoesBack) {
  struct Case {
    const char* name;
    // Besides the names of document calls, "any" and "refuse" are used as switches for the host's
    // flags. No call bears these names, so they throw nothing.
    std::string throwOn;
    std::vector<Step> script;
    TDPoint selectedAt;  // where the selected item ends
    int tidied;
    Outcome outcome;
    bool chosen = false;  // the move is the chosen tool (TMoveRules::chosen), not pushed
  };
  // Pressed at the same point the pushed tool is given as its grab point, so both kinds of case
  // count their steps from 1, 1.
  const Step grab{Step::Press, {1, 1}};
  // Steps run from the grab point to the last move, and the release point adds nothing. In the
  // first case 1, 1 to 3, 1 to 5, 4 sums to 4, 3, although the button is let go at 9, 9. Where a
  // second press comes during a drag, the count goes on from there: 2 from the first part and 1
  // from 5, 5 to 6, 5 make 3, in one snapshot.
  const Case cases[] = {
      {"moves then the release: one snapshot, tidied once",
       "",
       {{Step::Move, {3, 1}}, {Step::Move, {5, 4}}, {Step::Release, {9, 9}}},
       {4, 3},
       1,
       {1, 0, false}},
      {"any button's release ends it", "",
       {{Step::Move, {3, 1}}, {Step::Release, {3, 1}, kRight}}, {2, 0}, 1, {1, 0, false}},
      {"a release without a move records nothing", "", {{Step::Release, {1, 1}}}, {0, 0}, 0,
       {0, 0, false}},
      {"a move to the grab point moves nothing", "", {{Step::Move, {1, 1}}, {Step::Release, {1, 1}}},
       {0, 0}, 0, {0, 0, false}},
      {"unless the document takes any move as one", "any",
       {{Step::Move, {1, 1}}, {Step::Release, {1, 1}}}, {0, 0}, 1, {1, 0, false}},
      {"given up half way: back where it was, no snapshot", "",
       {{Step::Move, {5, 5}}, {Step::Cancel}}, {0, 0}, 0, {0, 0, false}},
      {"dropped for another tool: the same", "", {{Step::Move, {5, 5}}, {Step::Drop}}, {0, 0}, 0,
       {0, 0, false}},
      {"the document throws while moving: back to the last snapshot", "move",
       {{Step::Move, {3, 1}}, {Step::Move, {5, 5}}, {Step::Release, {5, 5}}}, {0, 0}, 0,
       {0, 1, false}},
      {"or while tidying", "end move", {{Step::Move, {5, 5}}, {Step::Release, {5, 5}}}, {0, 0}, 0,
       {0, 1, false}},
      {"chosen: a press grabs, the release records one snapshot and the tool stays", "",
       {grab, {Step::Move, {3, 1}}, {Step::Move, {5, 4}}, {Step::Release, {9, 9}}}, {4, 3}, 1,
       {1, 0, true}, true},
      {"chosen: each drag is a step of its own", "",
       {grab, {Step::Move, {2, 1}}, {Step::Release, {2, 1}, kRight}, {Step::Press, {5, 5}},
        {Step::Move, {6, 5}}, {Step::Release, {6, 5}}},
       {2, 0}, 2, {2, 0, true}, true},
      {"chosen: another press during a drag grabs again there, one drag still", "",
       {grab, {Step::Move, {3, 1}}, {Step::Press, {5, 5}}, {Step::Move, {6, 5}},
        {Step::Release, {6, 5}}},
       {3, 0}, 1, {1, 0, true}, true},
      {"chosen: a click records nothing", "", {grab, {Step::Release, {1, 1}}}, {0, 0}, 0,
       {0, 0, true}, true},
      {"chosen: the pointer moved before any press moves nothing", "",
       {{Step::Move, {5, 5}}, {Step::Release, {5, 5}}}, {0, 0}, 0, {0, 0, true}, true},
      {"chosen: a press the document finds nothing to drag at grabs nothing", "refuse",
       {grab, {Step::Move, {5, 5}}, {Step::Release, {5, 5}}}, {0, 0}, 0, {0, 0, true}, true},
      {"chosen: once what it grabbed is gone, the pointer moves nothing more", "",
       {grab, {Step::Move, {3, 1}}, {Step::LetGo}, {Step::Move, {5, 5}},
        {Step::Release, {5, 5}}},
       {2, 0}, 1, {1, 0, true}, true},
      {"chosen, given up half way: back where it was, and the tool stays", "",
       {grab, {Step::Move, {5, 5}}, {Step::Cancel}, {Step::Move, {7, 7}}}, {0, 0}, 0,
       {0, 0, true}, true},
      {"chosen, the document throws while moving: back to the last snapshot, the tool leaves",
       "move", {grab, {Step::Move, {3, 1}}}, {0, 0}, 0, {0, 1, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetHost h(TwoItems());
    h.throwOn = c.throwOn;
    h.anyMoveCounts = c.throwOn == "any";
    h.refuseGrab = c.throwOn == "refuse";
    TToolRunner r;
    TTool* chosen = nullptr;
    TTool* tool = nullptr;
    // The chosen move is started as the bottom tool and waits for a press to grab. It is its own
    // chosen tool, so both pointers name it.
    if (c.chosen) {
      auto move = std::make_unique<TMoveTool>(h, h, TMoveRules{true});
      chosen = tool = move.get();
      r.Start(h, std::move(move));
    } else {
      r.Start(h, std::make_unique<Chosen>());
      chosen = r.Top();
      // The pushed move takes its grab point in the constructor and is dragging from the start;
      // its scripts therefore need no press.
      auto move = std::make_unique<TMoveTool>(h, h, TDPoint{1, 1});
      tool = move.get();
      r.Push(std::move(move));
    }
    PlaySteps(h, r, c.script);
    ExpectOutcome(h, r, tool, c.outcome);
    // A pushed move must uncover the tool below it however it ended. A chosen move that failed has
    // left the stack itself, so there is nothing to compare then.
    if (c.outcome.toolStays || !c.chosen) EXPECT_EQ(r.Top(), chosen) << "the chosen tool goes on";
    // The tool is looked into only when it is expected to have stayed, since the runner owns it
    // and a tool that left may be gone.
    if (c.chosen && c.outcome.toolStays) EXPECT_FALSE(tool->Busy()) << "no drag goes on";
    EXPECT_EQ(h.sheet.items[0].at, c.selectedAt);
    EXPECT_EQ(h.sheet.items[1].at, (TDPoint{10, 0})) << "what is not selected stays";
    // Giving up does not tidy, and a tidying that threw was restored away, so both read 0.
    EXPECT_EQ(h.sheet.tidied, c.tidied);
  }
}

// ---- Dragging a handle ------------------------------------------------------------------------

TEST(HandleDragTool, TheHandleFollowsAndOneSnapshotEndsItOrTheDocumentGoesBack) {
  struct Case {
    const char* name;
    bool insertVertex;  // the grab put a vertex into the first edge to drag it
    std::string throwOn;
    std::vector<Step> script;
    std::vector<TDPoint> outline;
    Outcome outcome;
  };
  // Three corners; the middle one, at 10, 0, is the one dragged unless the case inserts another.
  const std::vector<TDPoint> square{{0, 0}, {10, 0}, {10, 10}};
  // The last move decides, not the release: the vertex goes to 12, 2, then 14, 3, and a release at
  // 20, 20 leaves it there. Unlike the move tool, a drag that comes back to its start is still
  // recorded, as the handle has been set.
  const Case cases[] = {
      {"moves then the release: the vertex where the last move put it",
       false,
       "",
       {{Step::Move, {12, 2}}, {Step::Move, {14, 3}}, {Step::Release, {20, 20}}},
       {{0, 0}, {14, 3}, {10, 10}},
       {1, 0, false}},
      {"a release without a move records nothing", false, "", {{Step::Release, {10, 0}}}, square,
       {0, 0, false}},
      {"a move back onto its start is still a drag", false, "",
       {{Step::Move, {10, 0}}, {Step::Release, {10, 0}}}, square, {1, 0, false}},
      {"unless the grab made the vertex", true, "", {{Step::Release, {5, 0}}},
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, {1, 0, false}},
      {"given up, the vertex it made goes too", true, "", {{Step::Cancel}}, square,
       {0, 0, false}},
      {"given up after moves", false, "", {{Step::Move, {12, 2}}, {Step::Cancel}}, square,
       {0, 0, false}},
      {"the document throws while the handle moves", false, "handle",
       {{Step::Move, {12, 2}}, {Step::Release, {12, 2}}}, square, {0, 1, false}},
      {"or while tidying", false, "finish", {{Step::Move, {12, 2}}, {Step::Release, {12, 2}}},
       square, {0, 1, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet start;
    start.outline = square;
    SheetHost h(start);
    h.throwOn = c.throwOn;
    TToolRunner r;
    r.Start(h, std::make_unique<Chosen>());
    // Index 1 fits both kinds of case: the corner at 10, 0 as it stands, or the new vertex at 5,
    // 0, which pushes that corner on to index 2.
    std::size_t vertex = 1;
    // Inserted after the host has taken its first snapshot, so the snapshot lacks the vertex. That
    // is what lets a cancel remove it again and makes a release without a move worth recording.
    if (c.insertVertex) h.sheet.outline.insert(h.sheet.outline.begin() + 1, TDPoint{5, 0});
    THandleDrag drag;
    // Sets the vertex before Call may throw, so the failing case has a moved vertex to bring back.
    // The index is captured by value, the host by reference, since the change must reach the
    // document under test.
    drag.moveTo = [&h, vertex](TDPoint to) {
      h.sheet.outline[vertex] = to;
      h.Call("handle");
    };
    drag.finish = [&h] {
      ++h.sheet.tidied;
      h.Call("finish");
    };
    // Tells the tool that the document already differs from its last snapshot, so the release
    // records even if the handle never moved.
    drag.grabEdited = c.insertVertex;
    auto tool = std::make_unique<THandleDragTool>(h, std::move(drag));
    TTool* t = tool.get();
    r.Push(std::move(tool));
    PlaySteps(h, r, c.script);
    ExpectOutcome(h, r, t, c.outcome);
    EXPECT_EQ(h.sheet.outline, c.outline);
    // Holds for the failing finish as well: its increment is undone with the rest of the sheet,
    // leaving 0 tidied and 0 commits.
    EXPECT_EQ(h.sheet.tidied, c.outcome.commits) << "tidied once for each recorded drag";
  }
}

// ---- Placing ----------------------------------------------------------------------------------

TEST(PlaceTool, EachPressPlacesOneTurnedAsItsGhostAndTheToolStays) {
  struct Case {
    const char* name;
    // An empty pair of braces in a case means the default rules, under which the ghost shows once
    // the pointer has moved.
    TPlaceRules rules;
    bool nothingToPlace;
    std::string throwOn;
    std::vector<Step> script;
    std::vector<Item> placed;
    std::vector<int> turnedTo;
    // Whether the ghost is drawn in the overlay after the whole script, not at some moment during
    // it.
    bool ghostDrawn;
    Outcome outcome;
  };
  // With the first rule off there is no ghost, and the turn key has nothing to turn: the item is
  // placed at turn 0.
  const TPlaceRules noGhost{false};
  // With the second rule off a press alone does not show the ghost, so a turn right after the
  // press is ignored; a move still shows it.
  const TPlaceRules ownPace{true, false};
  // Turns are counted in quarters of a round and wrap: four presses of the key report 1, 2, 3, 0,
  // and the item is placed unturned. In the last case the first press breaks the document and ends
  // the tool, so the second press places nothing and one failure is counted, not two.
  const Case cases[] = {
      {"two presses, two items, two snapshots",
       {},
       false,
       "",
       {{Step::Move, {1, 1}}, {Step::Press, {1, 1}}, {Step::Press, {5, 5}}},
       {{{1, 1}}, {{5, 5}}},
       {},
       true,
       {2, 0, true}},
      {"the turn key turns the ghost, and what is placed with it",
       {},
       false,
       "",
       {{Step::Move, {1, 1}}, {Step::Rotate}, {Step::Rotate}, {Step::Press, {2, 2}}},
       {{{2, 2}, false, 2}},
       {1, 2},
       true,
       {1, 0, true}},
      {"four turns come round", {}, false, "",
       {{Step::Move, {1, 1}}, {Step::Rotate}, {Step::Rotate}, {Step::Rotate}, {Step::Rotate},
        {Step::Press, {2, 2}}},
       {{{2, 2}}}, {1, 2, 3, 0}, true, {1, 0, true}},
      {"before the pointer came over the view no ghost shows and nothing turns", {}, false, "",
       {{Step::Rotate}}, {}, {}, false, {0, 0, true}},
      {"without the ghost nothing turns", noGhost, false, "",
       {{Step::Move, {1, 1}}, {Step::Rotate}, {Step::Press, {2, 2}}}, {{{2, 2}}}, {}, false,
       {1, 0, true}},
      {"a right press places nothing", {}, false, "", {{Step::Press, {1, 1}, kRight}}, {}, {},
       false, {0, 0, true}},
      {"a ghost hidden by a fresh picture turns nothing until the pointer moves", {}, false, "",
       {{Step::Move, {1, 1}}, {Step::HideGhost}, {Step::Rotate}}, {}, {}, false, {0, 0, true}},
      {"at its own pace the ghost does not come to a press", ownPace, false, "",
       {{Step::Press, {1, 1}}, {Step::Rotate}}, {{{1, 1}}}, {}, false, {1, 0, true}},
      {"at its own pace the ghost, once shown, turns and places as before", ownPace, false, "",
       {{Step::Move, {1, 1}}, {Step::Rotate}, {Step::Press, {2, 2}}}, {{{2, 2}, false, 1}}, {1},
       true, {1, 0, true}},
      {"the next move shows it again, turnable", {}, false, "",
       {{Step::Move, {1, 1}}, {Step::HideGhost}, {Step::Move, {3, 3}}, {Step::Rotate},
        {Step::Press, {3, 3}}},
       {{{3, 3}, false, 1}}, {1}, true, {1, 0, true}},
      {"Escape is the editor's", {}, false, "", {{Step::Move, {1, 1}}, {Step::Escape}}, {}, {},
       true, {0, 0, true}},
      {"nothing left to place: the tool ends", {}, true, "", {{Step::Press, {1, 1}}}, {}, {},
       false, {0, 0, false}},
      {"the document throws while placing: back to the last snapshot", {}, false, "place",
       {{Step::Press, {1, 1}}, {Step::Press, {2, 2}}}, {}, {}, false, {0, 1, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetHost h(Sheet{});
    h.nothingToPlace = c.nothingToPlace;
    h.throwOn = c.throwOn;
    TToolRunner r;
    auto tool = std::make_unique<TPlaceTool>(h, h, c.rules);
    TTool* t = tool.get();
    // Started with nothing beneath it, so when it ends the stack is empty and the remaining events
    // find no tool.
    r.Start(h, std::move(tool));
    PlaySteps(h, r, c.script);
    ExpectOutcome(h, r, t, c.outcome);
    EXPECT_EQ(h.sheet.items, c.placed);
    EXPECT_EQ(h.turnedTo, c.turnedTo);
    platform::RecordingCanvas canvas;
    canvas.pen.width = 2;
    // Drawn once the script is over and also when the tool has ended, in which case no ghost may
    // appear.
    r.DrawOverlay(canvas, TwoPixels{});
    EXPECT_EQ(h.ghosts > 0, c.ghostDrawn);
    EXPECT_EQ(canvas.pen.width, 2) << "the ghost leaves the canvas as it found it";
  }
}

// ---- One click, one edit ----------------------------------------------------------------------

TEST(ClickTool, EachClickOfItsButtonIsOneEditAndTheToolStays) {
  struct Case {
    const char* name;
    TMouseButton button;  // the tool's
    std::string throwOn;
    bool changes;         // the edit changes the document
    std::vector<Step> script;
    std::vector<Item> made;
    Outcome outcome;
  };
  // The first field is shift; the edit stores it as the item's selected flag, which is how the
  // case sees that the keys arrived.
  const TModifiers shift{true, false};
  // Releases and moves between two presses make no edit. In the throwing case the press at 1, 1
  // ends the tool, so the press at 3, 4 makes neither an item nor a second failure.
  const Case cases[] = {
      {"two clicks, two items, two snapshots", TMouseButton::Left, "", true,
       {{Step::Press, {3, 4}}, {Step::Release, {3, 4}}, {Step::Move, {5, 5}}, {Step::Press, {5, 5}}},
       {{{3, 4}}, {{5, 5}}}, {2, 0, true}},
      {"the keys held reach the edit", TMouseButton::Left, "", true,
       {{Step::Press, {3, 4}, TMouseButton::Left, {}, shift}}, {{{3, 4}, true}}, {1, 0, true}},
      {"another button does nothing", TMouseButton::Left, "", true,
       {{Step::Press, {3, 4}, kRight}}, {}, {0, 0, true}},
      {"or is the tool's", TMouseButton::Right, "", true, {{Step::Press, {3, 4}, kRight}},
       {{{3, 4}}}, {1, 0, true}},
      {"an edit that changed nothing records nothing", TMouseButton::Left, "", false,
       {{Step::Press, {3, 4}}}, {}, {0, 0, true}},
      {"cancelled, it stays chosen", TMouseButton::Left, "", true,
       {{Step::Cancel}, {Step::Press, {3, 4}}}, {{{3, 4}}}, {1, 0, true}},
      {"the document throws: back to the last snapshot", TMouseButton::Left, "click", true,
       {{Step::Press, {1, 1}}, {Step::Press, {3, 4}}}, {}, {0, 1, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetHost h(Sheet{});
    h.throwOn = c.throwOn;
    TToolRunner r;
    const bool changes = c.changes;
    // The edit's answer decides about the snapshot: true records one, false records none. It
    // therefore answers false before it touches the document, or the sheet would no longer equal
    // the last snapshot.
    auto tool = std::make_unique<TClickTool>(
        [&h, changes](TDPoint at, TModifiers keys) {
          if (!changes) return false;
          h.sheet.items.push_back({at, keys.shift});
          // Comes after the item is added, so a failure leaves two items to roll back: the clicked
          // one and the stray one from Call.
          h.Call("click");
          return true;
        },
        c.button);
    TTool* t = tool.get();
    r.Start(h, std::move(tool));
    PlaySteps(h, r, c.script);
    ExpectOutcome(h, r, t, c.outcome);
    EXPECT_EQ(h.sheet.items, c.made);
  }
}

// ---- The hand ---------------------------------------------------------------------------------

TEST(PanTool, TheViewFollowsTheHandInPixelsAfterTheIdleMoves) {
  struct Case {
    const char* name;
    std::string throwOn;
    std::vector<Step> script;
    TDPoint view;
    std::vector<std::pair<bool, bool>> ends;  // PanEnded's answers: panned, released
    Outcome outcome;
    TPanRules rules{};
    // Stays 0 where the hand keeps the buttons to itself.
    int heard = 0;  // presses and releases the tool below heard
  };
  // The chosen tool under the hand, counting the buttons passed on to it; the hand has left by
  // the time a release reaches it.
  struct HeardBelow : TTool {
    TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override {
      ++heard;
      return TToolAnswer::None;
    }
    TToolAnswer Release(TMouseButton, TDPoint) override {
      ++heard;
      // While the hand is still on top, Top is not this tool, so a release passed on too early is
      // noted here and checked after the script.
      if (runner->Top() != this) releasedUnderHand = true;
      return TToolAnswer::None;
    }
    const TToolRunner* runner = nullptr;
    int heard = 0;
    bool releasedUnderHand = false;
  };
  // Eleven moves that only count (the press was at pixel 100, 100).
  std::vector<Step> idle(11, Step{Step::Move, {}, TMouseButton::Right, {100, 100}});
  // Puts the eleven idle moves in front of the given steps, so the first step given is the first
  // that can pan.
  auto then = [&idle](std::vector<Step> more) {
    std::vector<Step> s = idle;
    s.insert(s.end(), more.begin(), more.end());
    return s;
  };
  auto px = [](int x, int y) {
    // The world point is left at 0, 0: the hand reads only pixels.
    return Step{Step::Move, {}, TMouseButton::Right, {x, y}};
  };
  // Its pixel is 0, 0, far from the hand. Were the release to pan, the views expected below would
  // be far larger.
  const Step release{Step::Release, {}, kRight, {}};
  const Step press{Step::Press, {}, TMouseButton::Left, {100, 100}};
  // Eleven idle moves as before, but presses and releases go on to the tool below.
  const TPanRules passing{11, true};
  // The view goes against the hand: from pixel 100 to 90 is ten pixels to the left and shifts it
  // by 5. The panned flag says that the idle moves were used up, not that the view shifted: one
  // further move at 100, 100 gives true with the view still at 0, 0. A pan that throws ends
  // without PanEnded, so its list is empty.
  const Case cases[] = {
      {"after the idle moves each move shifts the view by the whole units the hand went",
       "",
       then({px(90, 96), px(89, 96), px(88, 96), release}),
       // 10 and 4 pixels: 5 and 2 units; then 1 pixel is half a unit (to even: none), so the
       // anchor stays and the next pixel makes the unit.
       {6, 2},
       {{true, true}},
       {0, 0, false}},
      {"released within the idle moves it never panned: a click", "",
       {px(90, 90), px(80, 80), release}, {0, 0}, {{false, true}}, {0, 0, false}},
      {"the idle moves take the hand's way along, the view does not", "",
       then({px(100, 100), release}), {0, 0}, {{true, true}}, {0, 0, false}},
      {"cancelled, it ends too, and no click is made of it", "", {px(90, 90), {Step::Cancel}},
       {0, 0}, {{false, false}}, {0, 0, false}},
      {"cancelled after it panned", "", then({px(90, 90), {Step::Cancel}}), {5, 5},
       {{true, false}}, {0, 0, false}},
      {"a view that throws is a failure like any other", "pan", then({px(90, 90)}), {5, 5},
       {}, {0, 1, false}},
      {"the buttons its own: a press does not count the idle moves again", "",
       then({press, px(90, 90), release}), {5, 5}, {{true, true}}, {0, 0, false}},
      {"the buttons passed on: the release ends it, then the tool below hears it", "",
       then({px(90, 90), release}), {5, 5}, {{true, true}}, {0, 0, false}, passing, 1},
      {"the buttons passed on: a press counts the idle moves again", "",
       then({press, px(90, 90), release}), {0, 0}, {{false, true}}, {0, 0, false}, passing, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetHost h(Sheet{});
    h.throwOn = c.throwOn;
    TToolRunner r;
    auto below = std::make_unique<HeardBelow>();
    HeardBelow* heard = below.get();
    // Set before the script plays, since Release reads the runner.
    heard->runner = &r;
    r.Start(h, std::move(below));
    auto tool = std::make_unique<TPanTool>(h, TPixelPoint{100, 100}, c.rules);
    TTool* t = tool.get();
    r.Push(std::move(tool));
    PlaySteps(h, r, c.script);
    ExpectOutcome(h, r, t, c.outcome);
    EXPECT_EQ(h.view, c.view);
    EXPECT_EQ(h.panEnds, c.ends);
    EXPECT_EQ(heard->heard, c.heard);
    EXPECT_FALSE(heard->releasedUnderHand) << "the hand leaves before the release is passed on";
    // A failure repaints once; pans, cancels and releases ask the host for no repaint.
    EXPECT_EQ(h.repaints, c.outcome.failures) << "panning is no edit: the view redraws itself";
  }
}

// While the hand only counts its idle moves, the tool below tracks the pointer; once the view
// follows the hand, the moves are the hand's alone. Counted again from none, the hand idles anew.
TEST(PanTool, IdleMovesAreTheToolBelowsToo) {
  // Counts the moves that get past the hand lying over it.
  struct Tracking : TTool {
    TToolAnswer Move(TDPoint /*at*/) override {
      ++moves;
      return TToolAnswer::None;
    }
    int moves = 0;
  };
  struct Case {
    const char* name;
    int before, after;  // moves before and after the count starts again (-1: it does not)
    int tracked;
    TDPoint view;
  };
  // Each move goes 2 pixels, one unit. Of 14 moves the first 11 are idle and reach the tool below,
  // and 3 pan. In the last case 13 moves give 11 idle and 2 panning; after the new count 3 more
  // are idle, so 14 are tracked and the view stays at 2.
  const Case cases[] = {
      {"the idle moves only", 11, -1, 11, {0, 0}},
      {"the moves that pan are not passed on", 14, -1, 11, {3, 0}},
      {"counted again, the hand idles anew", 13, 3, 14, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetHost h(Sheet{});
    TToolRunner r;
    auto below = std::make_unique<Tracking>();
    Tracking* tracking = below.get();
    r.Start(h, std::move(below));
    auto tool = std::make_unique<TPanTool>(h, TPixelPoint{100, 100});
    TPanTool* pan = tool.get();
    r.Push(std::move(tool));
    int x = 100;
    // The anchor follows the hand through the idle moves: the twelfth goes from 78 to 76 and pans
    // one unit. Measured from the press at 100 it would jump by twelve.
    for (int i = 0; i < c.before; ++i) r.Move(h, {}, TPixelPoint{x -= 2, 100});
    if (c.after >= 0) {
      pan->CountAgain();
      // Goes on from the x already reached, so the hand makes no leap when the count starts again.
      for (int i = 0; i < c.after; ++i) r.Move(h, {}, TPixelPoint{x -= 2, 100});
    }
    EXPECT_EQ(tracking->moves, c.tracked);
    EXPECT_EQ(h.view, c.view);
  }
}

}  // namespace
}  // namespace edit::shared_tools_test
