#include "layout/editor/board_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "tests/layout/editor/painter_log.h"
#include "tests/support/call_trace.h"
#include "sheets/page_settings.h"

namespace layout {
namespace {

using platform::CanvasCall;

// Every routine of the table records its name and slot, and the colour and width of the pen and
// the font colour it was called with.
struct Recorder {
  std::vector<std::string> log;
  std::vector<TColor> penColours;
  std::vector<int> penWidths;
  std::vector<TColor> fontColours;

  void Add(const TView& v, std::string entry) {
    log.push_back(std::move(entry));
    penColours.push_back(v.Canvas->pen.color);
    penWidths.push_back(v.Canvas->pen.width);
    fontColours.push_back(v.Canvas->font.color);
  }
  // Index of an entry in the log, -1 when it is not there.
  int At(const std::string& entry) const {
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i] == entry) return static_cast<int>(i);
    return -1;
  }

  TBoardPainters Painters() {
    return testing::NamedPainters([this](TView& v, std::string entry) { Add(v, std::move(entry)); });
  }
};

TComponent Component(double x, double y, bool bottom) {
  TComponent c;
  c.alive = true;
  c.x = x;
  c.y = y;
  c.bodyWidth = 10;
  c.bodyHeight = 10;
  c.bottomSide = bottom;
  c.pads.resize(4);  // slots 1 and 2: a through pad and a surface pad
  c.pads[1].number = 1;
  c.pads[2].number = 2;
  c.pads[2].surface = true;
  return c;
}

TPShape Shape(std::int32_t kind, std::int32_t signalLayer = 0) {
  TPShape s;
  s.alive = true;
  s.type = stLine;
  s.layerKind = kind;
  s.signalLayer = signalLayer;
  return s;
}

// A board with something of every kind: component 0 on the top side, 1 on the bottom side,
// 2 on the bottom side far outside the view; net 0 in the view, net 1 outside it; connection 0
// in the view, 1 crossing it, 2 outside it; pour 2 on layer 1 outside it; shapes 0..5 of each layer class (barrier and
// conductor on layer 0), 6 and 7 a barrier and a conductor on layer 1; table 0 on the top side,
// 1 on the bottom; pours on layers 0 and 1.
class Renderer : public ::testing::Test {
 protected:
  Renderer() : view(&canvas, 1000, 1000, &options) {
    board.BoardComponents = {Component(0, 0, false), Component(50, 0, true),
                             Component(5000, 0, true)};
    for (std::int32_t k = 0; k <= 5; ++k) board.BoardShapes.push_back(Shape(k));
    board.BoardShapes.push_back(Shape(lkRouteBarrier, 1));
    board.BoardShapes.push_back(Shape(lkConductor, 1));
    board.BoardShapes.push_back(TPShape{});  // dead
    board.BoardTables.resize(2);
    board.BoardTables[0].alive = true;
    board.BoardTables[1].alive = true;
    board.BoardTables[1].layer = 3;
    board.BoardNets.resize(2);
    for (int n = 0; n < 2; ++n) {
      board.BoardNets[n].alive = true;
      board.BoardNets[n].chains.resize(1);
      board.BoardNets[n].chains[0].points.resize(2);
      board.BoardNets[n].chains[0].points[1].x = 10;
    }
    for (TTracePoint& p : board.BoardNets[1].chains[0].points) p.x += 5000;  // far away
    board.BoardPlanes.resize(2);
    board.BoardPlanes.resize(3);
    for (TPlane& plane : board.BoardPlanes) {
      plane.alive = true;
      plane.layer = 1;
      plane.outline = {{0, 0}, {20, 0}, {20, 20}};
    }
    board.BoardPlanes[0].layer = 0;
    board.BoardPlanes[2].outline = {{5000, 0}, {5020, 0}, {5020, 20}};  // outside the view
    board.BoardConnections.resize(3);
    for (TConnection& c : board.BoardConnections) c.alive = true;
    board.BoardConnections[1].x1 = -5000;  // crosses the view
    board.BoardConnections[1].x2 = 5000;
    board.BoardConnections[2].x1 = board.BoardConnections[2].x2 = 5000;  // outside it
    board.BoardGroups.resize(1);
    board.BoardGroups[0].alive = true;
    state.Layers = {0, false, 1};
    state.Show.N_PageBorder = true;
    state.Show.N_Stamp = true;
  }

  void Draw() { DrawBoard(board, view, state, rec.Painters()); }

  platform::RecordingCanvas canvas;
  TViewOptions options;
  TView view;
  Board board;
  TBoardPaintState state;
  Recorder rec;
};

TEST_F(Renderer, PaintsFarSideOtherLayersCurrentLayerNearSideThenPageAndMarkers) {
  Draw();
  const std::vector<std::string> expected = {
      "Outline", "Group 0", "FarSidePads 0", "FarSidePads 1",
      "Labels 1",                                  // far-side marking
      "Component 1",                               // far-side components in the view
      "Shape 5", "Shape 4", "Table 1",             // far-side graphics, marking, tables
      "Net 0", "Plane 1",                          // other layers
      "Shape 6", "Shape 7", "Shape 2", "Shape 3",  // barriers and conductors: others, current
      "Copper 0",                                  // the current layer
      "Shape 0", "Shape 1", "Labels 0",            // near-side graphics, marking
      "Pad 1.1",                                   // far-side through pads above the copper
      "Component 0", "Vias 0", "Table 0", "Connection 0", "Connection 1",
      "Page border stamp", "Drc"};
  EXPECT_EQ(rec.log, expected);
  EXPECT_EQ(rec.penColours[rec.At("Group 0")], common::RGB(250, 210, 210));
  EXPECT_EQ(rec.penColours[rec.At("Component 1")], common::clBlack);
  EXPECT_EQ(rec.penWidths[rec.At("Drc")], 2);
}

TEST_F(Renderer, NothingWhollyOutsideTheViewIsHandedOver) {
  board.BoardComponents[2].refDes = "FAR";
  Draw();
  for (const char* gone : {"Component 2", "FarSidePads 2", "Pad 2.1", "Labels 2", "Net 1",
                           "Connection 2", "Plane 2"})
    EXPECT_EQ(rec.At(gone), -1) << gone;
  // A component just outside the view whose label reaches into it keeps its marking.
  board.BoardComponents[2].x = 510;  // body from 505, the view ends at 500
  board.BoardComponents[2].mainLabelContent = 3;
  board.BoardComponents[2].mainLabelPlacement = 4;  // left of the body
  rec = Recorder{};
  Draw();
  EXPECT_EQ(rec.At("Component 2"), -1);
  EXPECT_NE(rec.At("Labels 2"), -1);
}

TEST_F(Renderer, FromTheBottomLayerTheTopSideIsFar) {
  state.Layers = {1, true, 1};
  state.Show = TBoardShowOptions{};
  Draw();
  const std::vector<std::string> expected = {
      "Outline", "Group 0", "FarSidePads 0", "FarSidePads 1", "Labels 0", "Component 0",
      "Shape 0", "Shape 1", "Table 0", "Net 0", "Plane 0", "Shape 2", "Shape 3", "Shape 6",
      "Shape 7", "Copper 1", "Shape 5", "Shape 4", "Labels 1", "Pad 0.1", "Component 1",
      "Vias 1", "Table 1", "Connection 0", "Connection 1", "Drc"};
  EXPECT_EQ(rec.log, expected);
}

TEST_F(Renderer, ShowModeZeroSkipsNetsOtherPoursAndFarSideMarkingOnly) {
  state.Layers.LayerShowMode = 0;
  Draw();
  for (const char* gone : {"Net 0", "Plane 1", "Labels 1"}) EXPECT_EQ(rec.At(gone), -1) << gone;
  EXPECT_EQ(rec.At("Plane 0"), -1);  // the current layer's pour comes with its copper
  // The routines of far-side objects decide themselves what they show in this mode.
  for (const char* kept : {"Component 1", "Shape 5", "Shape 4", "Table 1", "Labels 0"})
    EXPECT_NE(rec.At(kept), -1) << kept;
}

TEST_F(Renderer, ShowSwitchesLeaveOutTheirObjects) {
  state.Show = {false, false, false, false, false, false, false, false, false, false};
  Draw();
  const std::vector<std::string> expected = {"FarSidePads 0", "FarSidePads 1", "Component 1",
                                             "Net 0",         "Plane 1",       "Copper 0",
                                             "Pad 1.1",       "Component 0",   "Vias 0",
                                             "Drc"};
  EXPECT_EQ(rec.log, expected);
}

struct MarkingCase {
  int showMode;
  bool currentIsBottom;
  TColor farColour;   // of the far-side component's marking
  TColor nearColour;
};

class MarkingColours : public Renderer, public ::testing::WithParamInterface<MarkingCase> {};

TEST_P(MarkingColours, FarSideMarkingFadesOnlyInContrastMode) {
  const MarkingCase& m = GetParam();
  state.Layers = {m.currentIsBottom ? 1 : 0, m.currentIsBottom, m.showMode};
  Draw();
  const int farComponent = m.currentIsBottom ? 0 : 1;
  const int far = rec.At("Labels " + std::to_string(farComponent));
  const int near = rec.At("Labels " + std::to_string(1 - farComponent));
  if (m.showMode == 0) {
    EXPECT_EQ(far, -1);
  } else {
    ASSERT_NE(far, -1);
    EXPECT_EQ(rec.fontColours[far], m.farColour);
  }
  ASSERT_NE(near, -1);
  EXPECT_EQ(rec.fontColours[near], m.nearColour);
}

constexpr TColor kGreen = common::RGB(0, 150, 0);
constexpr TColor kBlue = common::RGB(0, 0, 150);
INSTANTIATE_TEST_SUITE_P(
    Modes, MarkingColours,
    ::testing::Values(MarkingCase{1, true, kGreen, kBlue},
                      MarkingCase{2, true, common::RGB(213, 238, 213), kBlue},
                      MarkingCase{1, false, kBlue, kGreen},
                      MarkingCase{2, false, common::RGB(213, 213, 238), kGreen},
                      MarkingCase{0, false, 0, kGreen}));

TEST_F(Renderer, DraggingFromAPadHidesOutlineGridAndMarkingUntilTheViewScrolls) {
  TSnapGrid grid;
  grid.Enabled = true;
  grid.Step = 100;
  state.BoardGrid = &grid;
  state.Editor.PinDragComponent = 0;
  state.Editor.PinDragPad = 1;
  Draw();
  EXPECT_EQ(rec.At("Outline"), -1);
  EXPECT_EQ(rec.At("Labels 0"), -1);
  EXPECT_EQ(rec.At("Labels 1"), -1);
  EXPECT_TRUE(canvas.CallsOf("SetPixel").empty());
  EXPECT_TRUE(canvas.CallsOf("Line").empty());

  rec = Recorder{};
  canvas.Clear();
  state.Editor.ScrollDirection = 2;
  state.Editor.Rubber.RubberStartX = 100;
  state.Editor.Rubber.RubberStartY = 50;
  Draw();
  EXPECT_NE(rec.At("Outline"), -1);
  EXPECT_FALSE(canvas.CallsOf("SetPixel").empty());
  EXPECT_EQ(rec.At("Labels 0"), -1);  // the marking waits for the drag to end
  // The line from the pad is the editor's to draw again over the fresh picture.
  EXPECT_TRUE(canvas.CallsOf("Line").empty());
}

TEST_F(Renderer, AutoScrollRedrawsTheEnteredTraceBand) {
  view.Scale = 2;
  TNLine entry;
  entry.points.resize(2);
  entry.points[1].x = 10;
  entry.points[1].y = 20;
  state.Editor.EntryChain = &entry;
  state.Editor.ScrollDirection = 0;
  state.Editor.RouteRubberDrawn = true;
  state.Editor.DefaultTraceWidth = 1.75;
  state.Editor.Rubber = {30, 40, -5, -5};
  Draw();
  // While the route preview is up with a point entered, the outline is not drawn.
  EXPECT_EQ(rec.At("Outline"), -1);
  const std::vector<CanvasCall> lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pen.width, 4);  // round(2 x 1.75) halves to even
  EXPECT_EQ(lines[0].args, (std::vector<int>{520, 540, 560, 580}));
  EXPECT_EQ(lines[0].pen.mode, platform::PenMode::Not);
}

TEST_F(Renderer, TraceDragHighlightsTheNetAndDefersTheVias) {
  state.Editor.TraceDragOn = true;
  state.Editor.HoverNet = 0;
  Draw();
  const int highlight = rec.At("NetHighlight 0");
  ASSERT_NE(highlight, -1);
  EXPECT_EQ(rec.penColours[highlight], common::RGB(0, 200, 255));
  EXPECT_LT(rec.At("Labels 0"), highlight);
  EXPECT_LT(highlight, rec.At("Pad 1.1"));
  EXPECT_EQ(rec.penColours[rec.At("Pad 1.1")], common::clBlack);
  EXPECT_EQ(rec.At("Vias 0"), -1);
}

// Marking labels on the recording canvas: a character is font-size pixels wide, a line twice
// that high; scale 1 and a 1000 x 1000 canvas put world (x, y) at pixel (x + 500, y + 500).
struct LabelCase {
  int markFontSize;  // 12: 10-pixel characters; 10: 8-pixel ones
  std::vector<int> mainAt;  // x, y, escapement
  std::vector<int> addAt;
};

class LabelsBySize : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelsBySize, ByBodySizeTheMainLabelTurnsAndTheAdditionalGoesOpposite) {
  const LabelCase& lc = GetParam();
  platform::RecordingCanvas canvas;
  TView view(&canvas, 1000, 1000);
  TComponent c = Component(100, 200, false);
  c.bodyWidth = 10;
  c.bodyHeight = 30;
  c.refDes = "ABCD";
  c.value = "WXYZ";
  if (lc.markFontSize == 10) {
    c.refDes = "A";
    c.value = "W";
  }
  c.mainLabelContent = 3;
  c.mainLabelPlacement = 7;
  c.addLabelContent = 4;
  c.addLabelPlacement = 7;
  TLabelOptions o;
  o.MarkFontSize = lc.markFontSize;
  DrawComponentLabels(c, view, o);
  const std::vector<CanvasCall> texts = canvas.CallsOf("TextOut");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, c.refDes);
  EXPECT_EQ((std::vector<int>{texts[0].args[0], texts[0].args[1], texts[0].font.escapement}),
            lc.mainAt);
  EXPECT_EQ(texts[1].text, c.value);
  EXPECT_EQ((std::vector<int>{texts[1].args[0], texts[1].args[1], texts[1].font.escapement}),
            lc.addAt);
}

INSTANTIATE_TEST_SUITE_P(
    Alignment7, LabelsBySize,
    ::testing::Values(
        // 40 units wide, 20 high: turned, right of the body (x = 100 + 5), reading upwards from
        // y = 200 + 20; the additional one left of it (x = 100 - 5 - 20).
        LabelCase{12, {605, 720, 900}, {575, 720, 900}},
        // 8 units wide, 16 high: above the body (y = 200 - 15 - 16), additional below (y = 215).
        LabelCase{10, {596, 669, 0}, {596, 715, 0}}));

// A sheet host for the page: a 300 x 200 sheet with 10-unit margins and no title blocks.
class PageHost : public sheets::SheetHost {
 public:
  PageHost() {
    page.sheetWidth = 300;
    page.sheetHeight = 200;
    page.left = page.right = page.top = page.bottom = 10;
  }
  sheets::TPageRec page;
  sheets::TPageRec& CurrentPage() override { return page; }
  double FrameLineWidth() const override { return 1.0; }
  std::string Text(sheets::SheetText) const override { return {}; }
  std::string DocumentFileName() const override { return {}; }
};

TEST_F(Renderer, ThePageFrameIsNeverMirroredAndTheMirrorComesBack) {
  board = Board{};
  PageHost host;
  TBoardPaintContext context;
  context.Page = &host;
  options.Mirror = true;
  view.Scale = 2;
  DrawBoard(board, view, state, BoardPainters(board, state, context));
  EXPECT_TRUE(options.Mirror);
  std::vector<CanvasCall> lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 8u);  // the sheet outline, then the frame
  EXPECT_EQ(lines[0].pen.color, common::RGB(192, 192, 192));
  // The frame's first corner (-150 + 10, -100 + 10) unmirrored: pixel (500 - 280, 500 - 180).
  EXPECT_EQ(lines[4].args[0], 220);
  EXPECT_EQ(lines[4].args[1], 320);
  EXPECT_EQ(lines[4].pen.color, common::clBlack);
  EXPECT_EQ(lines[4].pen.width, 2);
}

TEST_F(Renderer, TheBoardsOwnRoutinesDrawWhatLiesInTheView) {
  board.BoardComponents[0].refDes = "R1";
  board.BoardComponents[0].pads[1].width = board.BoardComponents[0].pads[1].height = 2;
  board.BoardComponents[2].refDes = "FAR";
  board.BoardComponents[2].pads[1].width = board.BoardComponents[2].pads[1].height = 2;
  state.Labels.Menu.N_LabelText = true;
  state.Labels.Menu.NF_Top = true;
  state.Layers.LayerShowMode = 2;
  TBoardPaintContext context;
  DrawBoard(board, view, state, BoardPainters(board, state, context));
  std::vector<std::string> texts;
  for (const CanvasCall& t : canvas.CallsOf("TextOut")) {
    texts.push_back(t.text);
    if (t.text == "R1") {
      EXPECT_EQ(t.font.color, kGreen);
    }
  }
  // Labels are drawn for every component; they are small and the view clips them.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "R1"), texts.end());
  const std::vector<CanvasCall> pads = canvas.CallsOf("Ellipse");
  ASSERT_FALSE(pads.empty());  // the near component's pad
  for (const CanvasCall& e : pads) EXPECT_LT(e.args[0], 1000);  // none of the far-away one
}

TEST_F(Renderer, ADraggedVertexShowsEveryHandleWithTheHoveredOneFilled) {
  board.BoardOutline.present = true;
  board.BoardOutline.vertices = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
  view.Scale = 1.0;
  TBoardPaintContext context;
  context.Outline.DragOutlineVertex = 1;
  context.Outline.HoverOutlineVertex = 2;
  platform::RecordingCanvas own;
  TView d(&own, 1000, 1000, &options);
  d.Scale = 1.0;
  DrawBoardOutline(board.BoardOutline, d);  // the outline alone knows nothing of the drag
  EXPECT_TRUE(own.CallsOf("Rectangle").empty());
  BoardPainters(board, state, context).DrawBoardOutline(view);
  const auto filled = canvas.CallsOf("Rectangle");
  ASSERT_EQ(filled.size(), 1u);
  // Half side 2 / 1 + 0.6 = 2.6 around (300, 300): pixels 797.4 .. 802.6.
  EXPECT_EQ(filled[0].args, (std::vector<int>{797, 797, 803, 803}));
  EXPECT_EQ(canvas.CallsOf("Line").size(), 12u);  // three hollow squares
}

// While a vertex is dragged the outline's painter shows every handle, the hovered one filled,
// on the view it paints; otherwise none.
TEST_F(Renderer, ADraggedOutlineVertexShowsTheHandlesOnTheViewPainted) {
  board.BoardOutline.present = true;
  board.BoardOutline.vertices = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
  view.Scale = 1.0;
  TBoardPaintContext context;
  context.Outline.HoverOutlineVertex = 2;
  const TBoardPainters painters = BoardPainters(board, state, context);
  canvas.pen.color = common::clBlack;
  painters.DrawBoardOutline(view);
  EXPECT_TRUE(canvas.CallsOf("Rectangle").empty());

  canvas.Clear();
  canvas.pen.color = common::clBlack;
  context.Outline.DragOutlineVertex = 1;
  painters.DrawBoardOutline(view);
  // Half side 2 / 1 + 0.6 = 2.6 around each vertex: three hollow squares and the filled one.
  const std::string handle = " pen 16711680/2/0 brush 16711680";
  EXPECT_EQ(vqtest::CallTrace(canvas),
            (std::vector<std::string>{
                "Polygon 600 600 800 600 800 800 600 800 pen 15790320/1/0 brush 15790320",
                "Polyline 600 600 800 600 800 800 600 800 600 600 pen 6579300/1/0 brush 6579300",
                "Line 597 597 603 597" + handle, "Line 603 597 603 603" + handle,
                "Line 603 603 597 603" + handle, "Line 597 603 597 597" + handle,
                "Line 797 597 803 597" + handle, "Line 803 597 803 603" + handle,
                "Line 803 603 797 603" + handle, "Line 797 603 797 597" + handle,
                "Rectangle 797 797 803 803" + handle,
                "Line 597 797 603 797" + handle, "Line 603 797 603 803" + handle,
                "Line 603 803 597 803" + handle, "Line 597 803 597 797" + handle}));
}

}  // namespace
}  // namespace layout
