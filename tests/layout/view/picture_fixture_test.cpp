// Every primitive of the board views drawn on a few views, compared call for call with the
// saved picture in data/picture.txt.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/view/grid.h"
#include "layout/view/view.h"
#include "platform/recording_canvas.h"
#include "tests/support/picture_record.h"
#include "tests/support/view_figures.h"

namespace layout {
namespace {

using platform::RecordingCanvas;

// One view setup. The name heads its part of the saved picture, so a difference can be traced to
// its case.
struct ViewCase {
  const char* name;
  int width, height;
  double scale;
  int originX, originY;
  bool mirror;
  bool printing;
};

// Writes computed values first, then the canvas calls, step by step. Colour and font set on the
// view carry over into later steps, so moving a step changes the picture as well as its order.
void DrawEverything(std::ostream& out, RecordingCanvas& c, TView& v) {
  auto step = [&](const char* what) { vqtest::Step(out, c, what); };
  out << " pixels";
  // The values close to zero, on both sides, show how fractions are rounded to pixels.
  for (double x : {-10.5, -0.2, 0.0, 0.2, 0.5, 1.0, 3.3, 10.2, 100.5})
    out << ' ' << ViewPixelX(v, x) << ',' << ViewPixelY(v, x);
  out << '\n';
  out << " spans";
  for (double x : {-2000.0, -300.0, 0.0, 250.0, 700.0, 2400.0})
    out << ' ' << ViewSpanVisibleX(v, x, 20.0) << ViewSpanVisibleY(v, x, 20.0);
  out << '\n';

  // Two components lie outside 0 to 255, to fix what happens to them.
  ViewSetRGB(v, 300, -4, 77);
  step("setrgb");
  // Fading takes no colour of its own; it works from the one set here.
  ViewSetColor(v, common::RGB(10, 20, 30));
  ViewFadeColor(v);
  step("fade");
  ViewScaledPenWidth(v);
  step("scaledpen");
  ViewSetColor(v, common::RGB(200, 0, 0));
  vqtest::DrawLines(out, c, v);
  // The first two ends lie just either side of the exact diagonal, while the third is far from it,
  // 80 across and 20 down.
  ViewLine45(v, 1, 0, 0, 51, 49);
  ViewLine45(v, 2, 0, 0, 49, 51);
  ViewLine45(v, 1, 10, 10, 90, 30);
  step("line45");
  vqtest::DrawBoxesArcsAndLists(out, c, v);
  vqtest::DrawObrounds(out, c, v);
  v.Canvas->font.color = common::RGB(1, 2, 3);
  // 45 is the one angle here that is not a quarter turn.
  for (int angle : {0, 90, 180, 270, 45}) {
    ViewText(v, angle, "R12", 10.5, 20.5, 3.5);
    ViewText(v, angle, "Ж", -40.25, 7.75, 0.2);
  }
  step("text");
  ViewFontAngle(v, 90);
  step("fontangle");
}

// The view takes only scale and origin from the case and gets no options, so the mirrored case
// draws the same grid as the unmirrored one with equal numbers.
void DrawGrid(std::ostream& out, const ViewCase& vc, double step) {
  // A small canvas keeps the dots few.
  RecordingCanvas c(60, 40);
  TView v(&c, 60, 40);
  v.Scale = vc.scale;
  v.OriginX = vc.originX;
  v.OriginY = vc.originY;
  TSnapGrid grid;
  GridCreate(grid, v, step);
  out << " grid " << step << '\n';
  vqtest::TakeCalls(out, c);
  // With step 3.81, 10.4 snaps to 11.43, and the second value, -9.525, lies halfway between -7.62
  // and -11.43. With step 0.5, 10.4 gives 10.5.
  out << " snap " << GridSnap(grid, 10.4) << ' ' << GridSnap(grid, -3.81 * 2.5) << '\n';
  GridHide(grid);
  // A hidden grid draws nothing, so this records that no dots follow.
  GridDraw(grid, v);
  vqtest::TakeCalls(out, c);
}

// The mirror argument is separate from the view's own Mirror option, and the caller passes both
// values for each case. The extents are filled before the export view is created from them, and
// the origin and bounds it worked out are written down ahead of the drawing.
void DrawExports(std::ostream& out, RecordingCanvas& c, const TView& v, bool mirror) {
  TExportView e;
  TDesignExtents extents;
  extents.MinX = -50.5;
  extents.MaxX = 120.5;
  extents.MinY = 10;
  extents.MaxY = 87;
  ExportViewCreate(e, v, mirror, 30, 15.5, extents);
  out << " export " << mirror << ' ' << e.View.OriginX << ',' << e.View.OriginY << ' ' << e.MinX
      << ',' << e.MaxX << ',' << e.MinY << ',' << e.MaxY << '\n';
  ExportViewPenWidth(e, 2.5);
  ExportViewLine(e, 0.5, 1.5, 100.25, -33.5);
  ExportViewMoveTo(e, 3.5, 7.5);
  // Starts where the move above left off, so the two calls belong together.
  ExportViewLineTo(e, 40.5, 7.5);
  ExportViewArc3(e, {0, 0}, {10, 10}, {20, 0});
  // Three points in a line have no circle through them, unlike the arc above, whose points lie on
  // a circle of radius 10 around (10, 0).
  ExportViewArc3(e, {0, 0}, {50, 0}, {100, 0});
  ExportViewFrameRect(e, -20.5, -10.5, 30.5, 40.5);
  ExportViewRect(e, -20.5, -10.5, 30.5, 40.5);
  ExportViewEllipseFrame(e, 2.5, 3.5, 12.5, 9.5);
  ExportViewEllipse(e, -5.5, -5.5, 5.5, 7.5);
  ExportViewObround(e, 0, 0, 30.5, 10.5);
  const std::vector<TDPoint> pts{{0, 0}, {10.5, 2.5}, {20.25, -7.5}};
  ExportViewPolyline(e, pts, 2);
  ExportViewPolygon(e, pts, 1);
  vqtest::TakeCalls(out, c);
}

// The output of all the cases gathers in one stream and is compared once at the end, so the order
// of cases and calls is part of the saved picture.
TEST(BoardViewPicture, EveryPrimitiveDrawsAsSaved) {
  const ViewCase cases[] = {
      {"plain", 1000, 1000, 1.0, 0, 0, false, false},
      {"odd size zoomed", 801, 601, 2.5, 13, -7, false, false},
      {"zoomed out", 640, 480, 0.37, -100, 250, false, false},
      {"mirrored", 801, 601, 2.5, 13, -7, true, false},
      {"mirrored far", 1000, 700, 12.0, 20, 20, true, false},
      {"printing", 1000, 1000, 3.0, 5, 5, false, true},
  };
  std::ostringstream out;
  for (const ViewCase& vc : cases) {
    out << vc.name << '\n';
    RecordingCanvas c(vc.width, vc.height);
    TViewOptions options;
    options.Mirror = vc.mirror;
    options.IsPrinting = vc.printing;
    options.PrintFactorActive = vc.printing;
    options.PrintFactor = 1.5;
    // Texts over the board get a grey background on screen.
    options.IsInsideBoard = [](double x, double y) { return x > 0 && y > 0 && x < 30; };
    TView v;
    ViewCreate(v, &c, vc.width, vc.height);
    // The view holds only a pointer; options is declared before the view and so outlives it.
    v.Options = &options;
    out << " create\n";
    // Takes the calls made by creation on their own, before scale and origin are set.
    vqtest::TakeCalls(out, c);
    v.Scale = vc.scale;
    v.OriginX = vc.originX;
    v.OriginY = vc.originY;
    DrawEverything(out, c, v);
    DrawExports(out, c, v, false);
    DrawExports(out, c, v, true);
    ViewClear(v);
    out << " clear\n";
    vqtest::TakeCalls(out, c);
    // Over the cases the two steps give spacings from 0.185 pixels (0.5 at 0.37) to 45.72 (3.81 at
    // 12), so both widened and unwidened grids are recorded.
    DrawGrid(out, vc, 3.81);
    DrawGrid(out, vc, 0.5);
  }
  // A view without options: no mirror, no board, screen texts.
  {
    out << "no options\n";
    RecordingCanvas c(300, 200);
    TView v(&c, 300, 200);
    v.Scale = 1.7;
    DrawEverything(out, c, v);
  }
  EXPECT_TRUE(vqtest::SameAsFixture(
      out.str(), std::string(VQ_SOURCE_DIR) + "/tests/layout/view/data/picture.txt"));
}

}  // namespace
}  // namespace layout
