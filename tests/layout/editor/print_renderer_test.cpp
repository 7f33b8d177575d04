#include "layout/editor/print_renderer.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "sheets/page_settings.h"
#include "tests/layout/editor/painter_log.h"
#include "tests/layout/editor/print_fixture.h"
#include "tests/support/sample_board.h"
#include "layout/board/container.h"

namespace layout {
namespace {

// What one routine saw when it was called: its name and the view's scale, origin and flags.
struct Seen {
  std::string name;
  double scale = 0.0;
  int originX = 0;
  bool factorActive = false;
};

// The routines' calls in order.
struct Log {
  std::vector<Seen> calls;
  int Index(const std::string& name) const {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].name == name) return static_cast<int>(i);
    return -1;
  }
  const Seen& Of(const std::string& name) const { return calls.at(static_cast<std::size_t>(Index(name))); }

  TBoardPainters Painters() {
    return testing::NamedPainters([this](TView& v, std::string name) {
      calls.push_back({std::move(name), v.Scale, static_cast<int>(v.OriginX),
                       v.Options != nullptr && v.Options->PrintFactorActive});
    });
  }
};

// A top-side component 0 with a through pad, a bottom-side component 1, a near-side table 0, a
// ratsnest connection, a group and a net.
Board OrderBoard() {
  Board b;
  b.BoardLayers.resize(2);
  b.BoardLayers[0] = {true, "Верх", common::clBlack, 0};
  b.BoardLayers[1] = {true, "Низ", common::clBlack, 1};
  for (bool bottom : {false, true}) {
    TComponent c;
    c.alive = true;
    c.x = 50;
    c.y = 20;
    c.bodyWidth = c.bodyHeight = 10;
    c.bottomSide = bottom;
    c.pads.resize(3);
    c.pads[1].number = 1;
    b.BoardComponents.push_back(c);
  }
  TPTable t;
  t.alive = true;
  t.x1 = 45;
  t.y1 = 15;
  t.x2 = 55;
  t.y2 = 25;
  b.BoardTables.push_back(t);
  TConnection conn;
  conn.alive = true;
  conn.x1 = 0;
  conn.x2 = 50;
  b.BoardConnections.push_back(conn);
  b.BoardGroups.push_back({true, false, false, 0, 0, 0});
  TNet n;
  n.alive = true;
  b.BoardNets.push_back(n);
  return b;
}

class PrintBoardOrder : public ::testing::Test {
 protected:
  PrintBoardOrder() : canvas_(1000, 800) {
    ViewInit(view_, &canvas_, 1000, 800);
    view_.Scale = 2.0;
    view_.Options = &options_;
    state_.Layers.LayerShowMode = 1;
    state_.Show.N_Stamp = true;
    state_.Show.N_PageBorder = true;
  }
  void Print(const TPrintLayout& layout = {}) {
    PrintBoard(board_, view_, state_, log_.Painters(), layout);
  }

  Board board_ = OrderBoard();
  platform::RecordingCanvas canvas_;
  TViewOptions options_;
  TView view_;
  TBoardPaintState state_;
  Log log_;
};

TEST_F(PrintBoardOrder, LeavesOutEditingAndPutsTheRatsnestUnderTheNearSide) {
  state_.Editor.TraceDragOn = true;
  state_.Editor.HoverNet = 0;
  state_.Editor.PlacingPattern = true;
  Print();
  for (const char* absent : {"Group 0", "NetHighlight 0", "Drc", "Vias 0", "Page border stamp"})
    EXPECT_EQ(log_.Index(absent), -1) << absent;
  for (const Seen& call : log_.calls) EXPECT_NE(call.name.rfind("Ghost", 0), 0u);
  EXPECT_EQ(log_.Index("Outline"), 0);
  EXPECT_LT(log_.Index("Component 1"), log_.Index("Copper 0"));  // the far side first
  EXPECT_LT(log_.Index("Copper 0"), log_.Index("Connection 0"));
  EXPECT_LT(log_.Index("Connection 0"), log_.Index("Labels 0"));
  EXPECT_LT(log_.Index("Connection 0"), log_.Index("Pad 1.1"));
  EXPECT_LT(log_.Index("Pad 1.1"), log_.Index("Component 0"));
  EXPECT_LT(log_.Index("Component 0"), log_.Index("Table 0"));
  EXPECT_EQ(log_.calls.back().name, "Page stamp");  // the frame without the sheet outline
}

TEST_F(PrintBoardOrder, NearSideMarkingShowsEvenWhileAConnectionIsDragged) {
  state_.Editor.PinDragComponent = 0;
  Print();
  EXPECT_EQ(log_.Index("Outline"), -1);
  EXPECT_NE(log_.Index("Labels 0"), -1);
  EXPECT_EQ(log_.Index("Labels 1"), -1);  // far-side marking keeps the screen's condition
}

// The board is scaled by the print factor about the page centre with the offset point on it;
// tables follow only while C_TableMs is checked; the page keeps its own scale.
TEST_F(PrintBoardOrder, BoardTransformAndWhatFollowsIt) {
  struct Case {
    double factor;
    std::int32_t offsetX;
    bool tablesScaled;
    double componentScale;
    int componentOrigin;
    double tableScale;
  };
  const Case cases[] = {
      {1.0, 0, true, 2.0, 0, 2.0},
      {2.0, 0, true, 4.0, 0, 4.0},
      {2.0, 0, false, 4.0, 0, 2.0},
      {1.0, 100, true, 2.0, 100, 2.0},
      {0.5, 100, false, 1.0, 100, 2.0},
      {0.0, 0, true, 2.0, 0, 2.0},   // a factor that cannot be used prints at 1:1
      {-2.0, 0, true, 2.0, 0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "factor " << c.factor << " offset " << c.offsetX
                                    << " tables " << c.tablesScaled);
    log_.calls.clear();
    view_.OriginX = 0;
    Print({c.factor, c.offsetX, 0, c.tablesScaled});
    const Seen& component = log_.Of("Component 0");
    EXPECT_DOUBLE_EQ(component.scale, c.componentScale);
    EXPECT_EQ(component.originX, c.componentOrigin);
    EXPECT_TRUE(component.factorActive);
    EXPECT_DOUBLE_EQ(log_.Of("Table 0").scale, c.tableScale);
    EXPECT_EQ(log_.Of("Table 0").factorActive, c.tablesScaled);
    EXPECT_DOUBLE_EQ(log_.Of("Page stamp").scale, 2.0);
    EXPECT_FALSE(log_.Of("Page stamp").factorActive);
    EXPECT_DOUBLE_EQ(view_.Scale, 2.0);
    EXPECT_EQ(view_.OriginX, 0);
    EXPECT_FALSE(options_.PrintFactorActive);
  }
}

TEST(PrintBoardPoint, FactorTwoPutsABoardPointAtTwiceItsPagePoint) {
  // A component at (50, 20) printed at 200 % lands where the page point (100, 40) would.
  platform::RecordingCanvas canvas(1000, 800);
  TViewOptions options;
  TView page;
  ViewInit(page, &canvas, 1000, 800);
  page.Scale = 3.0;
  page.Options = &options;
  int x = 0, y = 0, offsetPageX = 0;
  TBoardPainters p;
  p.DrawComponent = [&](TView& v, int) {
    x = ViewPixelX(v, 50);
    y = ViewPixelY(v, 20);
    offsetPageX = ViewPixelX(v, 100);
  };
  Board board = OrderBoard();
  TBoardPaintState state;
  PrintBoard(board, page, state, p, {2.0, 0, 0, true});
  EXPECT_EQ(x, ViewPixelX(page, 100));
  EXPECT_EQ(y, ViewPixelY(page, 40));
  EXPECT_EQ(x, 800);
  PrintBoard(board, page, state, p, {1.0, 100, 0, true});
  EXPECT_EQ(offsetPageX, 500);  // the offset point sits on the page centre
}

// A top-side component whose main label is its RefDes above a square body `body` wide, printed
// at `factor` on a page at scale 4 with the marking size `points`; its TextOut calls are kept.
struct PrintedLabel {
  PrintedLabel(const std::string& refDes, double body, int points, double factor) {
    options.IsPrinting = true;
    ViewInit(page, &canvas, 4000, 4000);
    page.Scale = 4.0;
    page.Options = &options;
    Board board;
    board.BoardLayers.resize(2);
    board.BoardLayers[1].number = 1;
    TComponent c;
    c.alive = true;
    c.refDes = refDes;
    c.mainLabelContent = 3;    // RefDes
    c.mainLabelPlacement = 2;  // above the body
    c.bodyWidth = c.bodyHeight = body;
    board.BoardComponents.push_back(c);
    TBoardPaintState state;
    state.Labels.MarkFontSize = points;
    TBoardPaintContext context;
    PrintBoard(board, page, state, BoardPainters(board, state, context), {factor, 0, 0, true});
    texts = canvas.CallsOf("TextOut");
  }
  platform::RecordingCanvas canvas{4000, 4000};
  TViewOptions options;
  TView page;
  std::vector<platform::CanvasCall> texts;
};

// On paper a label is sized in points: the marking size times the print factor, rounded half
// to even (5 x 0.5 = 2.5 gives 2).
TEST(PrintBoardMarking, LabelPointsFollowThePrintFactor) {
  for (const auto& [factor, points] : {std::pair{0.5, 2}, {1.0, 5}, {1.5, 8}, {3.0, 15}}) {
    const PrintedLabel printed("R1", 10, 5, factor);
    ASSERT_EQ(printed.texts.size(), 1u) << factor;
    EXPECT_EQ(printed.texts[0].text, "R1");
    EXPECT_EQ(printed.texts[0].font.size, points) << factor;
  }
}

// A label above the body, printed at any print scale: the text stands on the body's top edge,
// centred over it, as the preview shows it; it is placed for the size it is printed at.
TEST(PrintBoardMarking, ALabelAboveTheBodyStaysAboveItAtEveryPrintScale) {
  for (const double factor : {0.5, 1.0, 2.0, 4.0}) {
    SCOPED_TRACE(factor);
    const PrintedLabel printed("U1", 40, 8, factor);
    ASSERT_EQ(printed.texts.size(), 1u);
    const int size = printed.texts[0].font.size;
    const int left = printed.texts[0].args[0], top = printed.texts[0].args[1];
    // A board point at print scale f lands where the page point f times it would.
    const int bodyTop = ViewPixelY(printed.page, -20.0 * factor);
    const int centre = ViewPixelX(printed.page, 0.0);
    EXPECT_NEAR(top + 2 * size, bodyTop, 1.0) << "the text's foot on the body's top edge";
    EXPECT_NEAR(left + size, centre, 1.0) << "two characters centred over the body";
  }
}

TEST(PrinterPageView, PageFillsThePaperAndTheOriginMovesByThePrintableOffset) {
  platform::PrinterFacts f;
  f.horzSizeMm = 287;
  f.horzRes = 3389;
  f.physicalWidth = 3508;
  f.vertSizeMm = 200;
  f.vertRes = 2362;
  f.physicalHeight = 2480;
  f.physicalOffsetX = 59;
  f.physicalOffsetY = 59;
  double w = 0.0, h = 0.0;
  ASSERT_TRUE(sheets::PrinterSheetSize(f, w, h));
  EXPECT_NEAR(w, 891.23, 0.005);
  const auto page = PrinterPageView(f, w);
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->Width, 3508);
  EXPECT_EQ(page->Height, 2480);
  EXPECT_NEAR(page->Scale, 3508 / w, 1e-12);
  EXPECT_EQ(page->OriginX, 15);  // 59 / 3.936 = 14.99
  EXPECT_EQ(page->OriginY, 15);
  // The world origin lands at the paper's centre, up to the whole-unit origin.
  platform::RecordingCanvas canvas(page->Width, page->Height);
  TView v;
  ViewInit(v, &canvas, page->Width, page->Height);
  v.Scale = page->Scale;
  v.OriginX = page->OriginX;
  EXPECT_NEAR(ViewPixelX(v, 0) + f.physicalOffsetX, page->Width / 2, page->Scale / 2 + 1);

  EXPECT_FALSE(PrinterPageView(f, 0.0).has_value());
  f.physicalWidth = 0;
  EXPECT_FALSE(PrinterPageView(f, w).has_value());
}

TEST(PreviewPageScale, WholePageFitsTheImage) {
  EXPECT_NEAR(PreviewPageScale(600, 400, 891, 630), 400.0 / 630, 1e-12);
  EXPECT_NEAR(PreviewPageScale(600, 400, 891, 630), 0.6349, 1e-4);
  EXPECT_NEAR(PreviewPageScale(600, 900, 630, 891), 600.0 / 630, 1e-12);
  EXPECT_EQ(PreviewPageScale(600, 400, 0, 630), 0.0);
}

// The copper of the fixture's trace on a 300 dpi page image: its run of pixels across and along
// the trace, compared with where the page point lands, within a pixel.
TEST(PrintBoardPixels, TraceCopperLandsWhereThePagePutsIt) {
  const platform::PrinterFacts f = vqtest::A4LandscapeAt300Dpi();
  double pageWidth = 0.0, pageHeight = 0.0;
  ASSERT_TRUE(sheets::PrinterSheetSize(f, pageWidth, pageHeight));
  const auto paper = PrinterPageView(f, pageWidth);
  ASSERT_TRUE(paper.has_value());
  const double s = paper->Scale;  // 3508 / 891: 300 dpi at 3 units to the millimetre

  struct Case {
    double factor;
    std::int32_t offsetX, offsetY;
    bool mirror;
  };
  const Case cases[] = {{1.0, 0, 0, false}, {2.0, 0, 0, false}, {1.0, 40, 20, false},
                        {0.5, 100, -10, false}, {1.0, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "factor " << c.factor << " offset " << c.offsetX << ","
                                    << c.offsetY << (c.mirror ? " mirrored" : ""));
    QImage image(paper->Width, paper->Height, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);  // 300 dpi
    image.setDotsPerMeterY(11811);
    Board board = vqtest::PrintFixtureBoard();
    {
      platform::QtCanvas canvas(static_cast<QPaintDevice&>(image));
      TViewOptions options;
      options.IsPrinting = true;
      options.Mirror = c.mirror;
      TView v;
      ViewCreate(v, &canvas, paper->Width, paper->Height);
      v.Options = &options;
      v.Scale = s;
      v.OriginX = paper->OriginX;
      v.OriginY = paper->OriginY;
      TBoardPaintState state;
      TBoardPaintContext context;
      PrintBoard(board, v, state, BoardPainters(board, state, context),
                 {c.factor, c.offsetX, c.offsetY, true});
      canvas.End();
    }
    // The page point of the trace's middle and its width on paper, in pixels.
    const double midX = c.factor * ((vqtest::kPrintTraceX1 + vqtest::kPrintTraceX2) / 2 - c.offsetX);
    const double pageX = c.mirror ? -midX : midX;
    const double pageY = c.factor * (vqtest::kPrintTraceY - c.offsetY);
    const double cx = pageX * s + paper->Width / 2.0;
    const double cy = pageY * s + paper->Height / 2.0;
    const double width = vqtest::kPrintTraceWidth * c.factor * s;
    const double length = (vqtest::kPrintTraceX2 - vqtest::kPrintTraceX1) * c.factor * s;
    const QRgb copper = platform::ToQColor(vqtest::kPrintTraceColour).rgb();
    auto isCopper = [&](int x, int y) { return image.pixel(x, y) == copper; };

    const int column = static_cast<int>(cx);
    int top = static_cast<int>(cy);
    ASSERT_TRUE(isCopper(column, top));
    while (isCopper(column, top - 1)) --top;
    int bottom = static_cast<int>(cy);
    while (isCopper(column, bottom + 1)) ++bottom;
    EXPECT_NEAR((top + bottom + 1) / 2.0, cy, 1.0);
    EXPECT_NEAR(bottom + 1 - top, width, 1.0);

    const int row = static_cast<int>(cy);
    int left = column, right = column;
    while (isCopper(left - 1, row)) --left;
    while (isCopper(right + 1, row)) ++right;
    EXPECT_NEAR((left + right + 1) / 2.0, cx, 1.0);
    // The round ends of the wide pen reach half the width beyond the points.
    EXPECT_NEAR(right + 1 - left, length + width, 1.5);
  }
}

// At the print factor 1 and no offset the paper shows what the screen shows, call for call,
// once the editing-only pieces (group frames, the grid, the ratsnest) are switched off: every
// record kind of the sample board, either layer current, every layer display, mirrored or not.
TEST(PrintBoardAgainstScreen, SameCallsAsTheScreenAtFactorOne) {
  for (const bool mirror : {false, true}) {
    for (const bool bottom : {false, true}) {
      for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(::testing::Message() << (mirror ? "mirrored " : "") << (bottom ? "bottom " : "top ")
                                        << "mode " << mode);
        Board board;
        TBoard file = vqtest::RichBoard();
        MergeContext merge;
        LoadBoardIntoModel(board, file, merge);
        TBoardPaintState state;
        state.Show.N_Groups = false;
        state.Show.N_Traces = false;
        state.Layers.CurrentLayer = bottom ? 1 : 0;
        state.Layers.CurrentLayerIsBottom = bottom;
        state.Layers.LayerShowMode = mode;
        const auto record = [&](bool print) {
          platform::RecordingCanvas canvas(1000, 800);
          TViewOptions options;
          options.Mirror = mirror;
          TView v;
          ViewInit(v, &canvas, 1000, 800);
          v.Scale = 2.0;
          v.OriginX = -100;
          v.OriginY = -50;
          v.Options = &options;
          TBoardPaintContext context;
          const TBoardPainters p = BoardPainters(board, state, context);
          if (print)
            PrintBoard(board, v, state, p, {1.0, 0, 0, true});
          else
            DrawBoard(board, v, state, p);
          return canvas.calls;
        };
        const auto screen = record(false), paper = record(true);
        ASSERT_FALSE(screen.empty());
        ASSERT_EQ(paper.size(), screen.size());
        for (std::size_t i = 0; i < screen.size(); ++i) {
          SCOPED_TRACE(::testing::Message() << "call " << i << " " << screen[i].op);
          EXPECT_EQ(paper[i].op, screen[i].op);
          EXPECT_EQ(paper[i].args, screen[i].args);
          EXPECT_EQ(paper[i].text, screen[i].text);
          EXPECT_EQ(paper[i].pen.color, screen[i].pen.color);
          EXPECT_EQ(paper[i].pen.width, screen[i].pen.width);
          EXPECT_EQ(paper[i].brush.color, screen[i].brush.color);
        }
      }
    }
  }
}

}  // namespace
}  // namespace layout
