// The written files read back by a real Gerber reader: gerbv renders every layer of the fixture
// board to a picture, which must come out without complaints, with copper where the fixture has
// it and none elsewhere.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "layout/output/gerber.h"
#include "layout/output/gerber_writer.h"
#include "tests/layout/output/gerber_fixture.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 200;

struct Rendered {
  int exitCode = -1;
  std::string errors;
  QImage image;
};

// Renders the file with the output origin at the picture's lower-left corner.
Rendered RenderWithGerbv(const fs::path& file, double widthInch, double heightInch) {
  Rendered r;
  const fs::path png = file.string() + ".png";
  const fs::path err = file.string() + ".err";
  std::ostringstream cmd;
  cmd << "gerbv -x png -B 0 -D " << kDpi << " -O 0x0 -W " << widthInch << "x" << heightInch
      << " -b '#FFFFFF' -f '#000000FF' -o '" << png.string() << "' '" << file.string() << "' 2>'"
      << err.string() << "' >/dev/null";
  r.exitCode = std::system(cmd.str().c_str());
  std::ifstream e(err);
  std::stringstream ss;
  ss << e.rdbuf();
  r.errors = ss.str();
  r.image.load(QString::fromStdString(png.string()));
  return r;
}

bool GerbvAvailable() { return std::system("command -v gerbv >/dev/null 2>&1") == 0; }

struct Export {
  Board board = testing::FixtureBoard();
  TGerberExport g;
  TGerberOptions o;
  fs::path dir = fs::temp_directory_path() / "vq_gerbv_test";

  explicit Export(int metric) {
    testing::EnsureGuiApplication();
    fs::create_directories(dir);
    BuildGerberLayers(g, board, testing::Messages);
    o = testing::FixtureOptions(g, -1);
    o.RG_Metric = metric;
  }
  fs::path Write(const std::vector<int>& entries, const std::string& name) {
    o.Selected.assign(g.GerberLayers.size(), false);
    for (int e : entries) o.Selected[static_cast<std::size_t>(e)] = true;
    CollectBoardApertures(g, board, o);
    SelectLayerApertures(g, o);
    AssignApertureCodes(g.Apertures);
    CollectDrillHoles(g, board, o);
    CollectHoleDiameters(g);
    BuildGerberCommands(g, board, o);
    EXPECT_EQ(g.RefusedObjects, 0) << name;
    const fs::path p = dir / name;
    WriteGerberFile(g, o, p);
    return p;
  }
  // Whether the picture is dark at a board point (within a pixel or two).
  bool DarkAt(const QImage& img, double bx, double by) {
    const TDPoint p = GerberTransform(g, bx, by);
    const double inch = o.RG_Metric == 1 ? 1.0 / 25.4 : 1.0;
    const int px = static_cast<int>(p.x * inch * kDpi);
    const int py = img.height() - 1 - static_cast<int>(p.y * inch * kDpi);
    int dark = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (img.valid(px + dx, py + dy) && qRed(img.pixel(px + dx, py + dy)) < 128) ++dark;
    return dark >= 5;
  }
};

struct LayerCase {
  const char* name;
  std::vector<int> entries;                 // export list entries of a two-layer board
  std::vector<std::pair<double, double>> copper;  // board points that must be dark
  std::vector<std::pair<double, double>> bare;    // board points that must stay light
};

TEST(Gerbv, EveryLayerRendersWithCopperWhereTheBoardHasIt) {
  if (!GerbvAvailable()) GTEST_SKIP() << "gerbv is not installed";
  const LayerCase cases[] = {
      {"top_copper.gbr", {4},
       {{17.5, 30}, {22, 30}, {43, 30}, {50, 30}, {62, 30}, {30, 40}, {57, 32}},
       {{120, 120}, {15, 30}, {60, 60}}},
      {"bottom_copper.gbr", {5}, {{60, 45}, {70, 60}, {95, 105}, {17.5, 30}}, {{120, 120}, {30, 40}}},
      {"top_mask.gbr", {2}, {{15, 30}, {30, 40}, {5, 15}}, {{120, 120}}},
      // the polygon pad's opening at (55, 30) keeps its hole open
      {"top_paste.gbr", {3}, {{30, 40}, {47, 30}, {57.2, 30}}, {{120, 120}, {55, 30}}},
      {"top_marking.gbr", {1}, {{10, 24}, {90, 30}}, {{120, 120}, {15, 30}}},
      {"border.gbr", {10}, {{0, 65}, {130, 65}}, {{65, 65}}},
      {"board.gbr", {11}, {{65, 65}, {5, 5}}, {{-5, 65}}},
  };
  for (int metric : {0, 1}) {
    for (const LayerCase& c : cases) {
      Export e(metric);
      const fs::path file = e.Write(c.entries, std::to_string(metric) + c.name);
      const TExportView& v = e.g.GerberView;
      const double inch = metric == 1 ? 3.0 * 25.4 : 3.0 * 25.4;
      const Rendered r = RenderWithGerbv(file, (v.MaxX - v.MinX) / inch, (v.MaxY - v.MinY) / inch);
      SCOPED_TRACE(file.string());
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(r.errors.find("rror"), std::string::npos) << r.errors;
      EXPECT_EQ(r.errors.find("CRITICAL"), std::string::npos) << r.errors;
      ASSERT_FALSE(r.image.isNull());
      for (auto [x, y] : c.copper) EXPECT_TRUE(e.DarkAt(r.image, x, y)) << x << "," << y;
      for (auto [x, y] : c.bare) EXPECT_FALSE(e.DarkAt(r.image, x, y)) << x << "," << y;
    }
  }
}

TEST(Gerbv, HoleOfAThroughPadIsOpenInCopper) {
  if (!GerbvAvailable()) GTEST_SKIP() << "gerbv is not installed";
  Export e(1);
  const fs::path file = e.Write({4}, "holes.gbr");
  const TExportView& v = e.g.GerberView;
  const Rendered r = RenderWithGerbv(file, (v.MaxX - v.MinX) / 76.2, (v.MaxY - v.MinY) / 76.2);
  ASSERT_FALSE(r.image.isNull());
  EXPECT_FALSE(e.DarkAt(r.image, 15, 30));      // the hole of the round pad
  EXPECT_TRUE(e.DarkAt(r.image, 15 + 2.5, 30));  // its ring
}

TEST(Gerbv, DrillDrawingRenders) {
  if (!GerbvAvailable()) GTEST_SKIP() << "gerbv is not installed";
  Export e(1);
  e.o.CB_Drills = true;
  const fs::path file = e.Write({4, 5}, "drill.gbr");
  const TExportView& v = e.g.GerberView;
  const Rendered r = RenderWithGerbv(file, (v.MaxX - v.MinX) / 76.2, (v.MaxY - v.MinY) / 76.2);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.errors.find("rror"), std::string::npos) << r.errors;
  ASSERT_FALSE(r.image.isNull());
  EXPECT_TRUE(e.DarkAt(r.image, 15, 30));  // the centre of the first pad's symbol
  EXPECT_FALSE(e.DarkAt(r.image, 120, 120));
}

// The whole fixture in one millimetre file, texts left out (their strokes follow the fonts of
// the machine). A change of the output shows as a change of this file in review.
TEST(GerberGolden, FixtureBoardAllLayers) {
  Export e(1);
  e.o.CB_Text = false;
  std::vector<int> all;
  for (int i = 0; i < static_cast<int>(e.g.GerberLayers.size()); ++i) all.push_back(i);
  const fs::path file = e.Write(all, "fixture_all.gbr");
  std::ifstream in(file, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  const fs::path golden = fs::path(VQ_SOURCE_DIR) / "tests/layout/output/golden/fixture_all.gbr";
  if (std::getenv("VQ_UPDATE_GOLDEN") != nullptr) {
    fs::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << got.str();
  }
  std::ifstream want(golden, std::ios::binary);
  ASSERT_TRUE(want.good()) << "run with VQ_UPDATE_GOLDEN=1 to create " << golden;
  std::stringstream w;
  w << want.rdbuf();
  EXPECT_EQ(got.str(), w.str());
}

}  // namespace
}  // namespace layout
