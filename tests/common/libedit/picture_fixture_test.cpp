// Every primitive of the library editors' views drawn on a few views, compared call for call
// with the saved picture in data/picture.txt; the hit geometry's answers on a raster of points
// are saved with it.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/libedit/grid.h"
#include "common/libedit/hittest.h"
#include "common/libedit/view.h"
#include "platform/recording_canvas.h"
#include "tests/support/picture_record.h"
#include "tests/support/view_figures.h"

namespace libedit {
namespace {

using platform::RecordingCanvas;

// The centre is in canvas pixels and goes to ViewCreate; the scale and origin are set on the view
// afterwards.
struct ViewCase {
  const char* name;
  int centreX, centreY;
  double scale;
  double originX, originY;
};

// Pen, colour and font set in one step stay on the canvas for the next, so moving a step can
// change the calls recorded after it as well as their order.
void DrawEverything(std::ostream& out, RecordingCanvas& c, TView& v) {
  auto step = [&](const char* what) { vqtest::Step(out, c, what); };
  out << " pixels";
  // The values near zero and at 0.5 show how small and half pixels round on either side of the
  // centre.
  for (double x : {-10.5, -0.2, 0.0, 0.2, 0.5, 1.0, 3.3, 10.2, 100.5})
    out << ' ' << ViewX(v, x) << ',' << ViewY(v, x);
  out << '\n';
  out << " fontsize";
  // Negative, zero and very small heights are included, so the saved picture also holds the sizes
  // given for those.
  for (double s : {-3.0, 0.0, 0.2, 1.0, 3.5, 10.0}) out << ' ' << ViewFontSize(v, s);
  out << '\n';

  // 300 and -4 lie outside a colour channel's 0 to 255, so the picture records what becomes of
  // them.
  ViewSetRGB(v, 300, -4, 77);
  step("setrgb");
  ViewScaledPenWidth(v);
  step("scaledpen");
  ViewThinPenWidth(v);
  step("thinpen");
  ViewSetColor(v, common::RGB(200, 0, 0));
  // The thin pen was set last, so the scaled width is set again before the figures.
  ViewScaledPenWidth(v);
  vqtest::DrawLines(out, c, v);
  vqtest::DrawBoxesArcsAndLists(out, c, v);
  vqtest::DrawArrows(out, c, v);
  vqtest::DrawObrounds(out, c, v);
  c.font.color = common::RGB(1, 2, 3);
  for (int angle : {0, 90}) {
    ViewText(v, angle, "R12", 10.5, 20.5, 3.5, "Arial");
    ViewText(v, angle, "Ж", -40.25, 7.75, 0.2, "Courier");
  }
  step("text");
  for (int angle : {0, 90}) {
    ViewOverbarText(v, angle, "~RST~ EN ~Ж~", 10.5, 20.5, 3.5, "Arial");
    // This text has a single ~ with no partner, and the next a pair with nothing between.
    ViewOverbarText(v, angle, "A~B", -4.5, 2.5, 2, "Courier");
    ViewOverbarText(v, angle, "~~", 1, 1, 2, "Arial");
  }
  step("overbar");
  ViewSetFontAngle(v, 90);
  step("fontangle");
  DrawEditorAxes(v, common::RGB(0, 0, 255));
  step("axes");
}

// The step is a copy because the drawing may replace it. The line written after the drawing and
// both snaps use the value it left.
void DrawGrid(std::ostream& out, const ViewCase& vc, double step, bool centring) {
  RecordingCanvas c(60, 40);  // a small canvas keeps the dots few
  TView v;
  ViewCreate(v, c, 30, 21);
  v.Scale = vc.scale;
  v.OriginX = vc.originX;
  v.OriginY = vc.originY;
  DrawEditorGrid(v, step, centring);
  out << " grid " << step << ' ' << centring << '\n';
  vqtest::TakeCalls(out, c);
  // The second position, -9.525 at a step of 3.81, lies halfway between two grid lines, so it
  // fixes the rounding of negative halves.
  out << " snap " << SnapToGrid(10.4, step, centring) << ' '
      << SnapToGrid(-3.81 * 2.5, step, centring) << '\n';
}

void HitRaster(std::ostream& out, double scale) {
  // Points around a slanted segment and an arc, a raster a quarter unit apart.
  const TDPoint a{0, 0}, b{20, 7};
  // The three points lie on a half circle of radius 10 about (10, 0).
  const TDPoint p1{0, 0}, p2{10, 10}, p3{20, 0};
  out << " hits " << scale << ' ' << HitTolerance(scale) << '\n';
  // Points are half a unit apart, 33 rows of 53. Halves are exact in binary, so the loops reach 13
  // and 23 without drift.
  for (double y = -3; y <= 13; y += 0.5) {
    out << "  ";
    for (double x = -3; x <= 23; x += 0.5) {
      const TDPoint t{x, y};
      // Three characters a point: the box, the segment and the arc, with a dot for a miss, so a
      // changed answer shows at its place in the raster.
      out << (InToleranceBox(a, b, t, scale) ? 'b' : '.')
          << (NearSegment(a, b, t, scale) ? 's' : '.') << (NearArc(p1, p2, p3, t, scale) ? 'a' : '.');
    }
    out << '\n';
  }
  out << " distance " << PointDistance({1, 2}, {4, 6}) << '\n';
}

TEST(LibraryViewPicture, EveryPrimitiveDrawsAsSaved) {
  const ViewCase cases[] = {
      {"plain", 100, 50, 1.0, 0, 0},
      {"odd centre zoomed", 401, 301, 2.5, 0.25, -3.5},
      {"zoomed out", 320, 240, 0.37, -100, 250},
      {"far", 501, 351, 12.0, 20.5, 20},
      {"thumbnail", 20, 15, 0.5, 3, 4},
  };
  std::ostringstream out;
  for (const ViewCase& vc : cases) {
    out << vc.name << '\n';
    RecordingCanvas c(1000, 700);
    TView v;
    ViewCreate(v, c, vc.centreX, vc.centreY);
    out << " create\n";
    // Calls made by ViewCreate are written under their own heading, ahead of the changed scale and
    // origin.
    vqtest::TakeCalls(out, c);
    v.Scale = vc.scale;
    v.OriginX = vc.originX;
    v.OriginY = vc.originY;
    DrawEverything(out, c, v);
    ViewClear(v);
    out << " clear\n";
    vqtest::TakeCalls(out, c);
    DrawGrid(out, vc, 3.81, false);
    DrawGrid(out, vc, 3.81, true);
    DrawGrid(out, vc, 0.5, true);
    // A negative step is no usable grid, and the picture holds what is drawn for it.
    DrawGrid(out, vc, -1, false);
  }
  // Hit geometry depends on the scale and not on a view, so it runs once a scale, outside the loop
  // over the views.
  for (double scale : {0.5, 1.0, 4.0}) HitRaster(out, scale);
  EXPECT_TRUE(vqtest::SameAsFixture(
      out.str(), std::string(VQ_SOURCE_DIR) + "/tests/common/libedit/data/picture.txt"));
}

}  // namespace
}  // namespace libedit
