// Every primitive of the schematic views drawn on a few views, compared call for call with the
// saved picture in data/picture.txt.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "rozararez/view/grid.h"
#include "rozararez/view/hittest.h"
#include "rozararez/view/view.h"
#include "tests/support/picture_record.h"
#include "tests/support/view_figures.h"

namespace rozararez {
namespace {

using platform::RecordingCanvas;

// One view the primitives are drawn through. Centre, scale and scroll end up in the TView; the two
// flags go into its options and matter for text sizes, not for coordinates passed here.
struct ViewCase {
  const char* name;
  int centreX, centreY;
  double scale;
  int scrollX, scrollY;
  bool printing;
  bool scaledPrint;
};

void DrawEverything(std::ostream& out, RecordingCanvas& c, TView& v) {
  auto step = [&](const char* what) { vqtest::Step(out, c, what); };
  out << " pixels";
  // Each x serves twice: as a world coordinate for the pixel functions and, cut by int(x), as a
  // pixel for the inverse. The cut goes toward zero, so -10.5 becomes -10 while -0.2, 0.2 and 0.5
  // all become pixel 0.
  for (double x : {-10.5, -0.2, 0.0, 0.2, 0.5, 1.0, 3.3, 10.2, 100.5})
    out << ' ' << ViewPixelX(v, x) << ',' << ViewPixelY(v, x) << '/' << ViewWorldX(v, int(x))
        << ',' << ViewWorldY(v, int(x));
  out << '\n';
  out << " spans";
  // Positions on both sides of the visible edge. In the "plain" view world -500 to 500 is visible,
  // so with a half-width of 20 the spans at -300, 0 and 250 count and the one at 700, starting at
  // 680, does not.
  for (double x : {-2000.0, -300.0, 0.0, 250.0, 700.0, 2400.0})
    out << ' ' << ViewSpanVisibleX(v, x, 20.0) << ViewSpanVisibleY(v, x, 20.0);
  out << '\n';
  out << " textsize";
  for (double s : {-3.0, 0.0, 0.2, 1.0, 3.5, 10.0}) out << ' ' << ViewTextSize(v, s);
  out << '\n';

  // 300 and -4 lie outside a colour channel and are clamped, leaving pen and brush at (255, 0,
  // 77).
  ViewSetRGB(v, 300, -4, 77);
  step("setrgb");
  ViewScaledPenWidth(v);
  step("scaledpen");
  ViewThinPenWidth(v);
  step("thinpen");
  ViewWidePenWidth(v);
  step("widepen");
  ViewSetColor(v, common::RGB(200, 0, 0));
  // The wide width is still on the pen here, so the scaled one is set again before the shapes are
  // drawn.
  ViewScaledPenWidth(v);
  vqtest::DrawLines(out, c, v);
  vqtest::DrawBoxesArcsAndLists(out, c, v);
  vqtest::DrawArrows(out, c, v);
  vqtest::DrawObrounds(out, c, v);
  // Unlike the red pen, so the record tells apart what is drawn in the font's colour, such as the
  // overbars.
  c.font.color = common::RGB(1, 2, 3);
  for (int angle : {0, 90, 180, 270}) {
    ViewText(v, angle, "R12", 10.5, 20.5, 3.5);
    ViewText(v, angle, "Ж", -40.25, 7.75, 0.2);
  }
  step("text");
  for (int angle : {0, 90}) {
    // A tilde switches the bar on or off: here RST and Ж are barred and EN is not. The next text
    // leaves its bar open to the end, and "~~" has no character to show.
    ViewOverbarText(v, angle, "~RST~ EN ~Ж~", 10.5, 20.5, 3.5);
    ViewOverbarText(v, angle, "A~B", -4.5, 2.5, 2);
    ViewOverbarText(v, angle, "~~", 1, 1, 2);
  }
  step("overbar");
  ViewSetFontAngle(v, 90);
  step("fontangle");
}

// Records two batches of calls, one after GridCreate and one after hiding and redrawing. The
// canvas is its own, so the caller's record stays undisturbed; only scale and scroll come from the
// case.
void DrawGrid(std::ostream& out, const ViewCase& vc, double step) {
  RecordingCanvas c(60, 40);  // a small canvas keeps the dots few
  TView v;
  v.Canvas = &c;
  v.Scale = vc.scale;
  v.CentreX = 30;
  v.CentreY = 21;
  v.OriginX = vc.scrollX;
  v.OriginY = vc.scrollY;
  TSnapGrid grid;
  GridCreate(grid, v, step);
  out << " grid " << step << '\n';
  vqtest::TakeCalls(out, c);
  // -3.81 * 2.5 is -9.525, halfway between two lines of the 3.81 grid, so the saved value pins
  // down how a tie is settled.
  out << " snap " << GridSnap(grid, 10.4) << ' ' << GridSnap(grid, -3.81 * 2.5) << '\n';
  GridHide(grid);
  GridDraw(grid, v);
  vqtest::TakeCalls(out, c);
}

void HitRaster(std::ostream& out, double scale) {
  // Points around a slanted segment and an arc, a raster half a unit apart.
  out << " hits " << scale << '\n';
  // Steps of 0.5 are exact in binary, so both end values are reached: 33 rows of 53 points, three
  // characters a point.
  for (double y = -3; y <= 13; y += 0.5) {
    out << "  ";
    for (double x = -3; x <= 23; x += 0.5) {
      out << (PointNearSegmentBox({x, y}, {0, 0}, {20, 7}, scale) ? 'b' : '.')
          << (PointNearSegment({x, y}, {0, 0}, {20, 7}, 1.5, scale) ? 's' : '.')
          << (PointOnArc3({x, y}, {0, 0}, {10, 10}, {20, 0}, scale) ? 'a' : '.');
    }
    out << '\n';
  }
  double v = 5;
  ClampToSpan(v, 10, 2, 1);
  out << " distance " << PointDistance(1, 2, 4, 6) << " clamp " << v << '\n';
}

TEST(SchematicViewPicture, EveryPrimitiveDrawsAsSaved) {
  const ViewCase cases[] = {
      {"plain", 500, 500, 1.0, 0, 0, false, false},
      {"odd centre zoomed", 401, 301, 2.5, 13, -7, false, false},
      {"zoomed out", 320, 240, 0.37, -100, 250, false, false},
      {"far", 501, 351, 12.0, 20, 20, false, false},
      {"printing", 500, 500, 3.0, 5, 5, true, false},
      {"printing scaled", 500, 500, 3.0, 5, 5, true, true},
  };
  std::ostringstream out;
  for (const ViewCase& vc : cases) {
    out << vc.name << '\n';
    RecordingCanvas c(1000, 700);
    TViewOptions options;
    options.IsPrinting = vc.printing;
    options.PrintFactorActive = vc.scaledPrint;
    options.PrintFactor = 1.5;
    options.TextFontName = "Courier";
    options.ImageWidth = 640;
    options.ImageHeight = 480;
    TView v = ViewCreate(&c, vc.centreX, vc.centreY, &options);
    out << " create\n";
    vqtest::TakeCalls(out, c);
    // ViewCreate starts at scale 1 with no scroll, so the case's values can only be set after it.
    v.Scale = vc.scale;
    v.OriginX = vc.scrollX;
    v.OriginY = vc.scrollY;
    DrawEverything(out, c, v);
    ViewClear(v);
    out << " clear\n";
    vqtest::TakeCalls(out, c);
    DrawGrid(out, vc, 3.81);
    DrawGrid(out, vc, 0.5);
  }
  // A view without options: "Arial" pin names, cleared over its own canvas.
  {
    out << "no options\n";
    RecordingCanvas c(300, 200);
    TView v = ViewCreate(&c, 150, 100);
    out << " create\n";
    vqtest::TakeCalls(out, c);
    v.Scale = 1.7;
    DrawEverything(out, c, v);
    ViewClear(v);
    vqtest::TakeCalls(out, c);
  }
  for (double scale : {0.5, 1.0, 4.0}) HitRaster(out, scale);
  // Everything goes into one text compared at the end, so reordering cases or steps changes the
  // picture as much as a changed primitive does.
  EXPECT_TRUE(vqtest::SameAsFixture(
      out.str(), std::string(VQ_SOURCE_DIR) + "/tests/rozararez/view/data/picture.txt"));
}

}  // namespace
}  // namespace rozararez
