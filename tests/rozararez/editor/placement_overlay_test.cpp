// Placing on a small sheet as the window does it: the drawing tick's repaint draws the sheet and
// then the tools' overlays, so the picture shows what the inverting pen left of the ghost. Each
// placement is one undo step; placing given up records none and leaves no ghost behind.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "rozararez/editor/place_tools.h"
#include "rozararez/model/pins.h"
#include "tests/rozararez/editor/inverted_left.h"
#include "tests/rozararez/editor/part_library.h"
#include "tests/rozararez/editor/pointer_fixture.h"

namespace rozararez {
namespace {

class PlacingOnASheet : public Pointer {
 protected:
  void Reset() {
    FreshSheet();
    canvas_.Clear();
    views_.Flags = TRepaintFlags{};
    views_.Flags.StartingUp = false;
    lib_ = fixtures::PartsLibrary({20});
    settings_.PanelLibrary = &lib_;
    sheet_.Repaint();
  }
  void BeginPart() {
    TPlacementState what;
    what.PlacePart = lib_.components[0][0];
    BeginPlacement(editor_, what);
  }
  // The drawing tick: a pending redraw done, or else the ghost may move once more.
  void Tick() { DrawTimerTick(views_, editor_, sheet_); }
  // The picture of the part's ghost alone at `at`, turned `turns` quarters.
  std::multiset<std::string> GhostAlone(TDPoint at, int turns) {
    common::TERecord part = lib_.components[0][0];
    for (int t = 0; t < turns; ++t) RotatePart(part);
    platform::RecordingCanvas alone;
    TView v = views_.MainView;
    v.Canvas = &alone;
    DrawPartGhost(part, v, views_.SchGrid, at.x, at.y, opt_.NetLineWidth);
    return InvertedLeft(alone);
  }

  common::TELibrary lib_;
  TSheetRepaint sheet_{doc_, views_, editor_, opt_};
};

TEST_F(PlacingOnASheet, OneStepAPlacementNoneGivenUpAndTheGhostOnlyWhereItStands) {
  struct Ghost {
    TDPoint at;
    int turns;
  };
  struct Case {
    const char* name;
    std::function<void()> steps;
    int parts, undoSteps;
    TChosenTool toolAfter;
    std::optional<Ghost> ghost;  // on the picture at the end; none: the picture shows no ghost
  };
  const Case cases[] = {
      {"a move after a tick shows the ghost there",
       [this] {
         Tick();
         Move(100, 100);
       },
       0, 0, ctPlaceComponent, Ghost{{100, 100}, 0}},
      {"two presses place two, one undo step each; the ghost goes with the repaint and comes "
       "back at the first move a tick lets through",
       [this] {
         Tick();
         Move(100, 100);
         Click(100, 100);
         Tick();
         Move(200, 100);
         Tick();
         Move(200, 100);
         Click(200, 100);
       },
       2, 2, ctPlaceComponent, Ghost{{200, 100}, 0}},
      {"R turns the ghost where it stands and the press places it turned",
       [this] {
         Tick();
         Move(100, 100);
         Key(vkR);
         Press(100, 100);
         Release(100, 100);
       },
       1, 1, ctPlaceComponent, Ghost{{100, 100}, 1}},
      {"a redraw pending holds the ghost back until the tick has drawn the sheet",
       [this] {
         Tick();
         Move(100, 100);
         views_.Flags.RedrawFlag = true;
         Move(140, 100);
         Tick();
         Move(140, 100);
         Tick();
         Move(140, 100);
       },
       0, 0, ctPlaceComponent, Ghost{{140, 100}, 0}},
      {"a right press gives placing up with no step, and the tick takes the ghost away",
       [this] {
         Tick();
         Move(100, 100);
         Press(100, 100, TMouseButton::Right);
         Release(100, 100, TMouseButton::Right);
         Tick();
         Move(120, 100);
         EXPECT_EQ(Placement(editor_), nullptr);
       },
       0, 0, ctSelect, std::nullopt},
      {"Esc gives placing up with no step, and the tick takes the ghost away",
       [this] {
         Tick();
         Move(100, 100);
         Key(vkEscape);
         Tick();
         Move(120, 100);
         EXPECT_EQ(Placement(editor_), nullptr);
       },
       0, 0, ctSelect, std::nullopt},
      {"placing begun again takes the old ghost off; the next move shows the new one alone",
       [this] {
         Tick();
         Move(100, 100);
         BeginPart();
         Tick();
         Move(150, 100);
       },
       0, 0, ctPlaceComponent, Ghost{{150, 100}, 0}},
      {"nothing left to place: back to the select tool with no step",
       [this] {
         Tick();
         Move(100, 100);
         lib_.components.clear();
         Click(100, 100);
         Tick();
         Move(120, 100);
       },
       0, 0, ctSelect, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    BeginPart();
    c.steps();
    EXPECT_EQ(LiveElements(), c.parts);
    EXPECT_EQ(host_.undoSteps, c.undoSteps);
    EXPECT_EQ(editor_.Tool(), c.toolAfter);
    const std::multiset<std::string> none;
    EXPECT_EQ(InvertedLeft(canvas_), c.ghost ? GhostAlone(c.ghost->at, c.ghost->turns) : none);
  }
}

}  // namespace
}  // namespace rozararez
