// A part placed on the bottom side, or turned over on the board, draws each pad's copper as the
// mirror image of the same part on the top side, at every rotation, whatever the pad's shape and
// orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "layout/board/components.h"
#include "net_builders.h"
#include "one_pad_pattern.h"
#include "platform/recording_canvas.h"

namespace layout {
namespace {

using Point = std::array<int, 2>;
constexpr double kScale = 4.0;  // every length below is a multiple of 1/4: whole pixels
constexpr int kCentre = 500;    // the part's reference point, in pixels on both axes

// What the pads' copper of the one part on the board looks like: each drawn figure as its
// corners, sorted (a mirror reverses the order in which a polygon goes round).
std::vector<std::vector<Point>> DrawnPads(TComponent& c) {
  platform::RecordingCanvas canvas;
  TViewOptions options;
  TView view(&canvas, 2 * kCentre, 2 * kCentre, &options);
  view.Scale = kScale;
  TComponentDrawOptions draw;
  draw.N_Holes = false;
  draw.N_Components = false;
  DrawComponent(c, view, draw);
  std::vector<std::vector<Point>> figures;
  for (const platform::CanvasCall& call : canvas.calls) {
    if (call.op == "Line" || call.op == "Polyline" || call.op == "TextOut") continue;
    std::vector<Point> corners;
    for (std::size_t i = 0; i + 1 < call.args.size(); i += 2)
      corners.push_back({call.args[i], call.args[i + 1]});
    if (call.op != "Polygon" && corners.size() == 2) {
      // A box by two corners: the box itself, whichever corners name it.
      const auto [x1, y1] = corners[0];
      const auto [x2, y2] = corners[1];
      corners = {{std::min(x1, x2), std::min(y1, y2)}, {std::max(x1, x2), std::max(y1, y2)}};
    }
    figures.push_back(corners);
  }
  return figures;
}

// The figures mirrored across the part's own y axis as it lies on the board: upright or turned
// twice that axis is vertical, turned once or three times it is horizontal. Boxes are kept as
// their normalized corners.
std::vector<std::vector<Point>> MirrorImage(std::vector<std::vector<Point>> figures, int rotation) {
  const int axis = (rotation & 1) ? 1 : 0;
  for (auto& f : figures) {
    for (Point& p : f) p[axis] = 2 * kCentre - p[axis];
    if (f.size() == 2) {
      f = {{std::min(f[0][0], f[1][0]), std::min(f[0][1], f[1][1])},
           {std::max(f[0][0], f[1][0]), std::max(f[0][1], f[1][1])}};
    }
  }
  return figures;
}

std::vector<std::vector<Point>> Sorted(std::vector<std::vector<Point>> figures) {
  for (auto& f : figures) std::sort(f.begin(), f.end());
  std::sort(figures.begin(), figures.end());
  return figures;
}

TEST(FlipPads, APartOnTheBottomDrawsTheMirrorImageOfEveryPad) {
  struct Case {
    const char* what;
    std::int32_t shape;
    std::vector<TDPoint> polygon;
  };
  const Case cases[] = {
      {"D-shaped polygon", common::psPolygon, testing::kDShape},
      {"arrow polygon", common::psPolygon,
       {{-2.0, -0.5}, {1.0, -0.5}, {1.0, -1.5}, {2.5, 0.25}, {-2.0, 0.5}}},
      {"rectangle off the centre", common::psRectangle, {}},
      {"obround", common::psObround, {}},
      {"ellipse", common::psEllipse, {}},
  };
  for (const Case& c : cases)
    for (bool orientation : {false, true})
      for (int rotation = 0; rotation < 4; ++rotation) {
        const std::string what = std::string(c.what) + (orientation ? ", turned pad" : "") +
                                 ", rotation " + std::to_string(rotation);
        const common::TComRecord pattern = testing::OnePadPattern(c.shape, orientation, c.polygon);
        Board b = testing::MakeBoard(2, {}, {});
        TPlaceOptions top;
        top.PlaceRotation = rotation;
        TPlaceOptions bottom = top;
        bottom.PlaceOnBottom = true;
        CreateComponentFromPattern(b, 0, 0.0, 0.0, pattern, top);
        CreateComponentFromPattern(b, 1, 0.0, 0.0, pattern, bottom);
        const auto image = Sorted(MirrorImage(DrawnPads(b.BoardComponents[0]), rotation));
        ASSERT_FALSE(image.empty()) << what;
        EXPECT_EQ(Sorted(DrawnPads(b.BoardComponents[1])), image) << "placed on the bottom, " << what;
        // Turned over on the board ("Изменить сторону"), and back.
        TComponent turned = b.BoardComponents[0];
        FlipComponent(turned);
        EXPECT_EQ(Sorted(DrawnPads(turned)), image) << "turned over, " << what;
        FlipComponent(turned);
        EXPECT_EQ(turned.pads, b.BoardComponents[0].pads) << what;
      }
}

}  // namespace
}  // namespace layout
