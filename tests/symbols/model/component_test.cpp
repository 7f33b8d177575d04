/*
 * Tests the operations that build, edit, measure and hit-test schematic symbol parts, together
 * with the pads and text linked to them. Each test makes its own part, either through InitPart,
 * NewLayer, AddPin and AddShape or by hand with the helpers below, then runs an operation and
 * compares fields, so no state passes between tests. Pins and shapes stay in their slots when
 * deleted and are only marked unused, because layers refer to them by index. Many cases therefore
 * mix live and dead entries, or delete, prune and add in a fixed order. Coordinates grow to the
 * right and downward.
 */
#include "symbols/model/component.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace symbols {
namespace {

// A pattern whose pad slots 1..n are live pads with the given number texts.
TComRecord PatternWithPads(const std::vector<std::string>& texts) {
  TComRecord p;
  // One extra slot at each end: two texts give four slots, with pads in 1 and 2 and the number -1
  // in slots 0 and 3. A pin's padIndex is thus the pad's position counted from 1.
  p.pads.resize(texts.size() + 2);
  p.pads[0].number = -1;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    p.pads[i + 1].number = static_cast<std::int32_t>(i + 1);
    p.pads[i + 1].numberText = texts[i];
  }
  p.pads.back().number = -1;
  return p;
}

// Fields not passed in keep the defaults of TECont, so number and padIndex must be set by any test
// that depends on them.
TECont LivePin(double x, double y, std::int32_t orientation = 0, double length = 10.0) {
  TECont pin;
  pin.used = true;
  pin.x = x;
  pin.y = y;
  pin.orientation = orientation;
  pin.length = length;
  return pin;
}

TPShape LiveShape(std::int32_t kind, std::vector<TDPoint> points) {
  TPShape s;
  s.used = true;
  s.kind = kind;
  s.points = std::move(points);
  return s;
}

TEST(NewUntitledELibrary, OneFreePart) {
  ComponentDocument doc;
  // Three components are put in first, so the size check below shows that old content is replaced
  // and not added to.
  doc.library.components.resize(3);
  NewUntitledELibrary(doc);
  const TELibrary& lib = doc.library;
  // ASSERT stops the test here on a wrong size, before the indexing below could read past the end.
  ASSERT_EQ(lib.components.size(), 1u);
  ASSERT_EQ(lib.components[0].size(), 1u);
  const TERecord& part = lib.components[0][0];
  EXPECT_TRUE(part.present);
  EXPECT_EQ(part.symbolKind, kKindFree);
  EXPECT_EQ(part.componentName, "Untitled");
  EXPECT_TRUE(part.pins.empty());
  EXPECT_TRUE(part.shapes.empty());
  EXPECT_TRUE(part.layers.empty());
  EXPECT_EQ(lib.currentComponent, 0);
  EXPECT_EQ(lib.name, "Untitled");
  EXPECT_EQ(lib.description, "Untitled Library");
}

// One parameter set: the kind of symbol to build and the vertical pin spacing given to the
// document defaults.
struct KindCase {
  std::int32_t kind;
  double pitch;
};

class InitPartKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(InitPartKinds, SixteenPinsDownTheLeftAndUpTheRight) {
  const KindCase c = GetParam();
  ComponentDocument doc;
  doc.defaults.spacingY = c.pitch;
  TERecord part;
  InitPart(doc, part, c.kind, PinNumberMenu::General);
  EXPECT_EQ(part.width, 32.0);
  // Eight rows span seven pitches, and the height adds three quarters of a pitch at each end. At
  // pitch 5.0 the height is 42.5, and the chip body runs from -21.25 to 21.25.
  EXPECT_DOUBLE_EQ(part.height, 8.5 * c.pitch);
  ASSERT_EQ(part.pins.size(), 16u);
  for (int k = 1; k <= 8; ++k) {
    const TECont& pin = part.pins[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(pin.x, -16.0);
    // Rows are centred on zero: at pitch 7.62 the first pin lies at -26.67 and the eighth at
    // 26.67.
    EXPECT_DOUBLE_EQ(pin.y, -4.5 * c.pitch + k * c.pitch);
    EXPECT_EQ(pin.orientation, 0);
  }
  for (int i = 8; i < 16; ++i) {
    const TECont& pin = part.pins[static_cast<std::size_t>(i)];
    EXPECT_EQ(pin.x, 16.0);
    // Pin 9 sits level with pin 8 and pin 16 level with pin 1, so the numbers run around the body.
    EXPECT_DOUBLE_EQ(pin.y, 3.5 * c.pitch - (i - 8) * c.pitch) << "from the bottom up";
    EXPECT_EQ(pin.orientation, 2);
  }
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(part.pins[i].pinType, 0);
    EXPECT_EQ(part.pins[i].number, std::to_string(i + 1));
    EXPECT_EQ(part.pins[i].padIndex, static_cast<std::int32_t>(i + 1));
  }
  ASSERT_EQ(part.layers.size(), 1u);
  EXPECT_EQ(part.layers[0].pinIndexes.size(), 16u);
  if (c.kind == kKindChip) {
    ASSERT_EQ(part.shapes.size(), 1u);
    const TPShape& body = part.shapes[0];
    EXPECT_EQ(body.kind, kShapeRectOutline);
    EXPECT_EQ(body.points[0], (TDPoint{-16.0, -4.25 * c.pitch}));
    EXPECT_EQ(body.points[1], (TDPoint{16.0, 4.25 * c.pitch}));
    EXPECT_EQ(part.layers[0].shapeIndexes, (std::vector<std::int32_t>{0}));
  } else {
    EXPECT_TRUE(part.shapes.empty());
  }
}

// The chip runs at two pitches to show that pin rows and body both follow spacingY, not a fixed
// size.
INSTANTIATE_TEST_SUITE_P(Kinds, InitPartKinds,
                         ::testing::Values(KindCase{kKindRectangle, 7.62},
                                           KindCase{kKindChip, 7.62}, KindCase{kKindChip, 5.0}));

TEST(InitPart, PinNumberModeFollowsTheMenu) {
  ComponentDocument doc;
  TERecord part;
  InitPart(doc, part, kKindFree, PinNumberMenu::Show);
  EXPECT_EQ(part.pinNumberMode, 1);
  InitPart(doc, part, kKindFree, PinNumberMenu::Hide);
  EXPECT_EQ(part.pinNumberMode, 2);
  // General comes last, on a part whose mode is already 2, so the 0 must be written by InitPart
  // and can't be a leftover default.
  InitPart(doc, part, kKindFree, PinNumberMenu::General);
  EXPECT_EQ(part.pinNumberMode, 0);
}

TEST(BuildKindPins, FreeKindEmptiesPinsShapesAndLayers) {
  ComponentDocument doc;
  TERecord part;
  InitPart(doc, part, kKindChip, PinNumberMenu::General);
  part.symbolKind = kKindFree;
  BuildKindPins(doc, part);
  EXPECT_TRUE(part.pins.empty());
  EXPECT_TRUE(part.shapes.empty());
  ASSERT_EQ(part.layers.size(), 1u);
  // Only the flag is cleared. The layer keeps its slot in the vector, which is why the size is
  // still 1.
  EXPECT_FALSE(part.layers[0].flag) << "the layer left empty is deleted";
}

TEST(BuildKindPins, ExistingPinsKeepTheirOtherFields) {
  ComponentDocument doc;
  TERecord part;
  InitPart(doc, part, kKindRectangle, PinNumberMenu::General);
  part.pins[3].name = "CLK";
  part.pins[3].number = "A7";
  part.pinsLeft = 4;
  part.pinsRight = 2;
  // Sixteen pins shrink to 4 + 2 = 6. Index 4 was the fifth pin on the left and is now the first
  // on the right, so its position and orientation are recomputed while name and number survive.
  ResetPartLayers(doc, part);
  ASSERT_EQ(part.pins.size(), 6u);
  EXPECT_EQ(part.pins[3].name, "CLK");
  EXPECT_EQ(part.pins[3].number, "A7");
  EXPECT_EQ(part.pins[4].orientation, 2);
  EXPECT_EQ(part.pins[4].x, 16.0);
  ASSERT_EQ(part.layers.size(), 1u);
  EXPECT_EQ(part.layers[0].pinIndexes.size(), 6u) << "the one layer holds the whole symbol";
}

// A count raised after a pin was deleted: the new place gets a slot of its own index, and the
// deleted pin stays deleted in its own place.
TEST(BuildKindPins, ARaisedCountLeavesADeletedPinDeleted) {
  ComponentDocument doc;
  TERecord part;
  InitPart(doc, part, kKindRectangle, PinNumberMenu::General);
  DeletePin(part.pins[3]);
  part.pinsLeft = 9;
  ResetPartLayers(doc, part);
  ASSERT_EQ(part.pins.size(), 17u);
  EXPECT_FALSE(part.pins[3].used) << "the deleted pin stays deleted";
  EXPECT_DOUBLE_EQ(part.pins[3].x, -16.0);
  // With 9 places on the left and 8 on the right, index 16 is the last one on the right, which is
  // the top: 3.5 x 7.62 - 7 x 7.62 = -26.67.
  const TECont& added = part.pins[16];
  EXPECT_TRUE(added.used);
  EXPECT_DOUBLE_EQ(added.x, 16.0);
  EXPECT_NEAR(added.y, -26.67, 0.01);
  EXPECT_EQ(added.orientation, 2);
  int live = 0;
  for (const TECont& pin : part.pins) live += pin.used ? 1 : 0;
  EXPECT_EQ(live, 16);
}

TEST(RotatePart, FourTurnsRestoreEverything) {
  TERecord part;
  part.pins = {LivePin(3.5, -7.25, 0), LivePin(-11.0, 2.0, 3)};
  TPShape text = LiveShape(kShapeText, {{1.0, 2.0}, {9.0, 5.0}});
  part.shapes = {LiveShape(1, {{0, 0}, {4.5, -2}}), text,
                 LiveShape(kShapePolygon, {{1, 1}, {2, 5}, {-3, 4}})};
  const TERecord before = part;
  // A turn maps (x, y) to (-y, x), so (3.5, -7.25) becomes (7.25, 3.5). The text corners (1, 2)
  // and (9, 5) map to (-2, 1) and (-5, 9) and are then reordered to (-5, 1) and (-2, 9).
  RotatePart(part);
  EXPECT_EQ(part.pins[0].orientation, 1);
  EXPECT_EQ(part.pins[0].x, 7.25);
  EXPECT_EQ(part.pins[0].y, 3.5);
  EXPECT_EQ(part.pins[1].orientation, 0) << "3 wraps to 0";
  EXPECT_EQ(part.shapes[1].rotation, 1) << "the text runs vertically";
  EXPECT_LT(part.shapes[1].points[0].x, part.shapes[1].points[1].x) << "corners kept in order";
  for (int i = 0; i < 3; ++i) RotatePart(part);
  // Exact comparison works because a turn only swaps and negates coordinates, which adds no
  // rounding error.
  EXPECT_EQ(part, before);
}

TEST(CenterPart, Cases) {
  TERecord empty;
  CenterPart(empty);
  EXPECT_TRUE(empty.pins.empty());

  TERecord one;
  one.pins = {LivePin(30.0, -12.0)};
  CenterPart(one);
  // The pin is 10 long, yet its own point lands on zero: the connection end plays no part in
  // centring.
  EXPECT_EQ(one.pins[0].x, 0.0);
  EXPECT_EQ(one.pins[0].y, 0.0);

  // Objects lying wholly beyond 1000 units are centred too.
  TERecord far;
  far.pins = {LivePin(1500.0, 2000.0), LivePin(1700.0, 2100.0)};
  TECont dead = LivePin(5000.0, 5000.0);
  dead.used = false;
  far.pins.push_back(dead);
  CenterPart(far);
  // The live pins span 1500 to 1700 and 2000 to 2100, so the centre is (1600, 2050). Counting the
  // dead pin at 5000 would shift it.
  EXPECT_EQ(far.pins[0].x, -100.0);
  EXPECT_EQ(far.pins[1].y, 50.0);
  EXPECT_EQ(far.pins[2].x, 5000.0) << "dead pins neither count nor move";
}

TEST(PartSize, SizeAndExtent) {
  TERecord part;
  part.pins = {LivePin(-10.0, 3.0, 0, 11.43)};
  part.shapes = {LiveShape(4, {{-4, -6}, {8, 2}})};
  UpdatePartSize(part);
  // The size is twice the largest distance from the origin, not the bounding box: x reaches -10,
  // giving 20, and y reaches -6, giving 12. The plain box would be 18 by 9.
  EXPECT_EQ(part.width, 20.0);
  EXPECT_EQ(part.height, 12.0);
  UpdatePartExtent(part);
  // Orientation 0 points left, so the pin ends at -10 - 11.43 = -21.43.
  EXPECT_DOUBLE_EQ(part.measuredWidth, 2 * 21.43) << "the connection end counts";
  EXPECT_EQ(part.measuredHeight, 12.0);
  TERecord none;
  UpdatePartSize(none);
  EXPECT_EQ(none.width, 0.0);
}

TEST(FillPinPadNumbers, NumbersFromPadsOrPositions) {
  TELibrary lib;
  TERecord part;
  part.pattern = PatternWithPads({"A1", "B2"});
  part.pattern.pads[2].number = -1;  // slot 2 no longer holds a pad
  part.pins.resize(5);
  part.pins[0].padIndex = 1;       // bound to live pad A1
  part.pins[1].number = "K";       // numbered already
  part.pins[1].padIndex = 1;
  part.pins[2].padIndex = 0;       // unbound, position 3
  part.pins[3].padIndex = 2;       // bound to a dead slot
  part.pins[4].padIndex = 3;       // the end mark
  TERecord second = part;
  second.pattern = PatternWithPads({"X"});  // only the first part's pattern counts
  lib.components.push_back({part, second});
  FillPinPadNumbers(lib);
  // Both parts must give the same numbers. The second part's own pattern would have given "X" for
  // pin 0.
  for (const TERecord& r : lib.components[0]) {
    EXPECT_EQ(r.pins[0].number, "A1");
    EXPECT_EQ(r.pins[1].number, "K");
    EXPECT_EQ(r.pins[2].number, "3");
    EXPECT_EQ(r.pins[3].number, "4");
    EXPECT_EQ(r.pins[4].number, "5");
  }
}

TEST(LinkPinsToPadsByName, BindsByNumberTextOnlyToLivePads) {
  TComRecord pattern = PatternWithPads({"7", "12", "3", "9"});
  pattern.pads[3].number = -1;  // pad "3" deleted
  TERecord part;
  part.pins.resize(5, LivePin(0, 0));
  // Matches pad "12" in slot 2, since spaces in the number are ignored.
  part.pins[0].number = "1 2";
  part.pins[0].padIndex = 0;
  part.pins[1].number = "99";
  part.pins[1].padIndex = 4;  // bound to a live pad: stays
  part.pins[2].number = "3";
  part.pins[2].padIndex = 0;  // only a dead pad matches
  part.pins[3].number = "7";
  part.pins[3].padIndex = 3;  // bound to the dead slot: rebound by its number
  part.pins[4].number = "";
  part.pins[4].padIndex = 3;  // bound to the dead slot, no number: unbound
  LinkPinsToPadsByName(part, pattern);
  EXPECT_EQ(part.pins[0].padIndex, 2);
  EXPECT_EQ(part.pins[1].padIndex, 4);
  EXPECT_EQ(part.pins[2].padIndex, 0);
  EXPECT_EQ(part.pins[3].padIndex, 1);
  EXPECT_EQ(part.pins[4].padIndex, -1);
}

TEST(Slots, AddReusesTheFirstDeadSlotAndJoinsTheLayer) {
  ComponentDocument doc;
  TERecord part;
  NewLayer(doc, part);
  AddPin(doc, part, 0, 0, 0, 0);
  AddPin(doc, part, 0, 0, 5, 0);
  DeletePin(part.pins[0]);
  EXPECT_EQ(part.pins[0].padIndex, -1);
  // Pruning drops the deleted pin's index from the layer first, so that when AddPin reuses slot 0
  // the index is appended once, after 1.
  PruneLayers(part);
  EXPECT_EQ(part.layers[0].pinIndexes, (std::vector<std::int32_t>{1}));
  const std::int32_t slot = AddPin(doc, part, 4, 2, 9, 9);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(part.pins[0].pinType, 4);
  EXPECT_EQ(part.pins[0].number, "1");
  EXPECT_EQ(part.pins[0].length, 11.43);
  EXPECT_EQ(part.layers[0].pinIndexes, (std::vector<std::int32_t>{1, 0}));

  const std::int32_t s = AddShape(doc, part, kShapeText, 0, 0, 4, 4, 0, 0);
  EXPECT_EQ(doc.lastAddedShape, s);
  EXPECT_EQ(part.shapes[0].fontName, "Arial");
  EXPECT_EQ(part.shapes[0].fontSize, 6);
  EXPECT_EQ(part.shapes[0].textColor, 0x800000u);
}

TEST(Layers, RemoveDeleteAndMove) {
  ComponentDocument doc;
  TERecord part;
  const std::int32_t l = NewLayer(doc, part);
  AddPin(doc, part, 0, 0, 1, 1);
  AddShape(doc, part, 1, 0, 0, 2, 2, 0, 0);
  // This reference points into part.layers and would dangle if the vector reallocated. NewLayer is
  // next called only after the last use of it.
  TELayer& layer = part.layers[static_cast<std::size_t>(l)];
  MoveLayer(part, layer, 3, -1);
  EXPECT_EQ(part.pins[0].x, 4.0);
  EXPECT_EQ(part.shapes[0].points[1], (TDPoint{5, 1}));
  RemoveLayerPin(part, layer, 0);
  EXPECT_FALSE(part.pins[0].used);
  EXPECT_TRUE(layer.pinIndexes.empty());
  RemoveLayerShape(part, layer, 7);  // no such shape: nothing deleted
  EXPECT_TRUE(part.shapes[0].used);
  DeleteLayerObjects(part, layer);
  EXPECT_FALSE(part.shapes[0].used);
  EXPECT_FALSE(layer.flag);
  EXPECT_EQ(layer.number, -1);
  EXPECT_EQ(NewLayer(doc, part), 0) << "the dead layer slot is reused";
}

TEST(HitTests, ShapesHandlesAndPins) {
  const double scale = 2.0;  // tolerance 1.6
  const TPShape line = LiveShape(1, {{0, 0}, {20, 0}});
  EXPECT_TRUE(ShapeHitTest(line, 10, 1.5, scale));
  EXPECT_FALSE(ShapeHitTest(line, 10, 2.0, scale));
  const TPShape box = LiveShape(4, {{0, 0}, {10, 6}});
  EXPECT_TRUE(ShapeHitTest(box, 5, 3, scale)) << "the whole box counts";
  const TPShape poly = LiveShape(kShapePolygon, {{0, 0}, {10, 0}, {10, 10}});
  EXPECT_TRUE(ShapeHitTest(poly, 5, 5, scale)) << "the closing side";
  TPShape polyline = poly;
  polyline.kind = kShapePolyline;
  EXPECT_FALSE(ShapeHitTest(polyline, 5, 5, scale));

  // Corner handles are numbered 1, 3, 5, 7 clockwise from the top left.
  EXPECT_EQ(ShapeHandleHitTest(box, 0, 6, scale), 7);
  EXPECT_EQ(ShapeHandleHitTest(box, 10, 6, scale), 5);
  EXPECT_EQ(ShapeHandleHitTest(box, 10, 0, scale), 3);
  EXPECT_EQ(ShapeHandleHitTest(box, 0, 0, scale), 1);
  EXPECT_EQ(ShapeHandleHitTest(box, 5, 3, scale), -1);
  // Polygon points have handle numbers of their own: the point at index 2 answers 11.
  EXPECT_EQ(ShapeHandleHitTest(poly, 10.5, 9.5, scale), 11);
  // A corner shared by two handles: the first in priority order wins.
  const TPShape flat = LiveShape(4, {{0, 0}, {0.5, 0.5}});
  EXPECT_EQ(ShapeHandleHitTest(flat, 0.2, 0.3, scale), 7);

  const TECont pin = LivePin(0, 0, 1, 10);  // up to (0, -10)
  EXPECT_TRUE(PinHitTest(pin, 0.5, -9, scale));
  EXPECT_FALSE(PinHitTest(pin, 0.5, 5, scale));
  TECont odd = pin;
  odd.orientation = 4;
  // Orientations run from 0 to 3; any other value gives no hit, even at the pin's own point.
  EXPECT_FALSE(PinHitTest(odd, 0, 0, scale));
  EXPECT_EQ(PinEnd(pin), (TDPoint{0, -10}));
}

TEST(TextShapes, MeasuredOnTheCanvas) {
  // The recording canvas: a character is font.size pixels wide, a line 2 x font.size high.
  platform::RecordingCanvas canvas;
  canvas.font.name = "Courier";
  TPShape text = LiveShape(kShapeText, {{1, 2}, {1, 2}});
  text.text = "AB";
  text.fontSize = 6;
  text.fontName = "Arial";
  FitTextShapeBox(text, canvas, 2.0);  // drawn at round(6 x 2 / 1.2) = 10
  // "AB" at size 10 is 20 pixels wide and 20 high. Divided by the scale of 2, that is 10 x 10
  // units from the corner (1, 2).
  EXPECT_EQ(text.points[1], (TDPoint{11, 12}));
  EXPECT_EQ(canvas.font.name, "Courier") << "the canvas font is left as found";

  text.rotation = 1;
  text.points = {{0, 0}, {0, 30}};
  FitTextShapeBox(text, canvas, 2.0);
  // Vertical text keeps its bottom left corner, here (0, 30), and grows up and to the right from
  // it.
  EXPECT_EQ(text.points[0], (TDPoint{0, 20}));
  EXPECT_EQ(text.points[1], (TDPoint{10, 30}));

  // Dragging a corner refits the font size to the box.
  TPShape drag = LiveShape(kShapeText, {{0, 0}, {10, 10}});
  drag.text = "AB";
  drag.fontSize = 6;
  MoveShapeHandle(drag, 5, 40, 40, canvas, 2.0);
  // Size 24 is drawn at 24 x 2 / 1.2 = 40 pixels, so "AB" measures 80 x 80 pixels, or 40 x 40
  // units, and just fills the box.
  EXPECT_EQ(drag.fontSize, 24);
  MoveShapeHandle(drag, 5, 20, 10, canvas, 2.0);
  EXPECT_GE(drag.fontSize, 1);
  drag.fontSize = 0;
  MoveShapeHandle(drag, 1, 30, 20, canvas, 2.0);
  // The top left handle is dragged past the opposite corner (20, 10), so the two points must swap.
  EXPECT_EQ(drag.points[0], (TDPoint{20, 10})) << "corners put back in order";
  EXPECT_EQ(drag.points[1], (TDPoint{30, 20}));

  TRecAr component(2);
  component[0].componentName = "K155LA3";
  component[0].prefix = "DD";
  component[1].value = "10k";
  component[1].partName = "B";
  TPShape bound = LiveShape(kShapeText, {{0, 0}, {1, 1}});
  for (auto [source, expected] : {std::pair{1, "K155LA3"}, std::pair{2, "DD"},
                                  std::pair{3, "10k"}, std::pair{4, "B"}}) {
    bound.textSource = source;
    // The part passed in is the second one, yet sources 1 and 2 read name and prefix from the
    // first; sources 3 and 4 read the passed part.
    UpdateTextShape(bound, component, component[1], canvas, 2.0);
    EXPECT_EQ(bound.text, expected);
  }
}

}  // namespace
}  // namespace symbols
