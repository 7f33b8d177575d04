// A part placed on the bottom side is written to the copper layer as the mirror image of the same
// part on the top side: a polygon pad's region included, turned or not, at every rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "layout/board/components.h"
#include "layout/output/gerber.h"
#include "tests/layout/board/one_pad_pattern.h"
#include "tests/layout/output/gerber_fixture.h"

namespace layout {
namespace {

// The corners of the copper regions written for the top copper layer, in the order of the parts,
// each as offsets from its part's reference point.
std::vector<std::vector<TDPoint>> Regions(const Board& b) {
  TGerberExport g;
  BuildGerberLayers(g, b, testing::Messages);
  TGerberOptions o = testing::FixtureOptions(g, 4);  // top copper
  o.CB_Text = false;
  CollectBoardApertures(g, b, o);
  SelectLayerApertures(g, o);
  BuildGerberCommands(g, b, o);
  EXPECT_EQ(g.RefusedObjects, 0);
  std::vector<std::vector<TDPoint>> regions;
  for (const TGCommand& k : g.GerberCommands) {
    if (k.Kind != gcRegion) continue;
    const TComponent& c = b.BoardComponents[regions.size()];
    const TDPoint at = GerberTransform(g, c.x, c.y);
    std::vector<TDPoint> r;
    for (const TDPoint& p : k.Points) r.push_back({p.x - at.x, p.y - at.y});
    regions.push_back(r);
  }
  return regions;
}

std::vector<TDPoint> Sorted(std::vector<TDPoint> v, double sx, double sy) {
  for (TDPoint& p : v) {
    p.x = std::round(p.x * sx * 1e6) / 1e6 + 0.0;
    p.y = std::round(p.y * sy * 1e6) / 1e6 + 0.0;
  }
  v.erase(std::unique(v.begin(), v.end()), v.end());
  if (v.size() > 1 && v.front() == v.back()) v.pop_back();  // a region closes on its start
  std::sort(v.begin(), v.end(), [](TDPoint a, TDPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return v;
}

TEST(FlipGerber, ABottomPartsPolygonPadIsWrittenAsTheMirrorImage) {
  for (bool orientation : {false, true})
    for (int rotation = 0; rotation < 4; ++rotation) {
      const std::string what =
          std::string(orientation ? "turned pad" : "pad") + ", rotation " + std::to_string(rotation);
      const common::TComRecord pattern =
          testing::OnePadPattern(common::psPolygon, orientation, testing::kDShape);
      Board b = testing::MakeBoard(2, {}, {});
      TPlaceOptions top;
      top.PlaceRotation = rotation;
      TPlaceOptions bottom = top;
      bottom.PlaceOnBottom = true;
      CreateComponentFromPattern(b, 0, 20.0, 20.0, pattern, top);
      CreateComponentFromPattern(b, 1, 60.0, 20.0, pattern, bottom);
      const auto regions = Regions(b);
      ASSERT_EQ(regions.size(), 2u) << what;
      // The part's own y axis lies along the board's y unturned or turned twice, along its x
      // turned once or three times.
      const bool odd = (rotation & 1) != 0;
      EXPECT_EQ(Sorted(regions[1], 1.0, 1.0), Sorted(regions[0], odd ? 1.0 : -1.0, odd ? -1.0 : 1.0))
          << what;
    }
}

}  // namespace
}  // namespace layout
