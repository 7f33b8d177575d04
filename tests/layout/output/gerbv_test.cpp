// The written files read back by a real Gerber reader: gerbv renders every layer of the fixture
// board to a picture, which must come out without complaints, with copper where the fixture has
// it and none elsewhere.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <regex>
#include <sstream>

#include "layout/board/extents.h"
#include "layout/board/shapes.h"
#include "layout/output/gerber.h"
#include "layout/output/gerber_writer.h"
#include "platform/image_canvas.h"
#include "tests/layout/output/gerber_fixture.h"
#include "tests/support/temp_folder.h"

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
Rendered RenderWithGerbv(const fs::path& file, double widthInch, double heightInch, int dpi = kDpi) {
  Rendered r;
  const fs::path png = file.string() + ".png";
  const fs::path err = file.string() + ".err";
  std::ostringstream cmd;
  cmd << "gerbv -x png -B 0 -D " << dpi << " -O 0x0 -W " << widthInch << "x" << heightInch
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
  vqtest::TempFolder folder;  // parallel runs of the tests must not share the pictures
  fs::path dir = folder.Path();

  explicit Export(int metric, Board b = testing::FixtureBoard()) : board(std::move(b)) {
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

// The file rendered over the whole design area of its export, in inches.
Rendered RenderWholeDesign(const TExportView& v, const fs::path& file) {
  return RenderWithGerbv(file, (v.MaxX - v.MinX) / 76.2, (v.MaxY - v.MinY) / 76.2);
}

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
       {{120, 120}, {15, 30}, {25, 30}, {60, 60}}},  // the holes of a round and an oval pad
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
  const Rendered r = RenderWholeDesign(v, file);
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
  const Rendered r = RenderWholeDesign(v, file);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.errors.find("rror"), std::string::npos) << r.errors;
  ASSERT_FALSE(r.image.isNull());
  EXPECT_TRUE(e.DarkAt(r.image, 15, 30));  // the centre of the first pad's symbol
  EXPECT_FALSE(e.DarkAt(r.image, 120, 120));
}

// Every aperture definition of the file has a size, and its hole fits inside it: a flash of no
// size or with a hole wider than itself is something each reader draws its own way.
void ExpectSoundApertures(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  const std::regex def(R"(%ADD\d+[CRO],([-0-9.]+)(?:X([-0-9.]+))?(?:X([-0-9.]+))?\*%)");
  std::smatch m;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("%AD", 0) != 0) continue;
    // A stretched ellipse is a macro of its own outline, whose sizes the writer's tests check.
    if (std::regex_match(line, std::regex(R"(%ADD(\d+)ELL\1\*%)"))) continue;
    ASSERT_TRUE(std::regex_match(line, m, def)) << line;
    const double w = std::stod(m[1]);
    const double h = m[2].matched ? std::stod(m[2]) : w;
    const bool round = line.find("C,") != std::string::npos;
    const double hole = round ? (m[2].matched ? std::stod(m[2]) : 0.0) : (m[3].matched ? std::stod(m[3]) : 0.0);
    EXPECT_GT(w, 0.0) << line;
    EXPECT_GT(round ? w : h, 0.0) << line;
    EXPECT_LT(hole, std::min(w, round ? w : h)) << line;
  }
}

// A board with one copper layer: a component on the bottom side with a surface pad.
Board OneLayerBoard() {
  Board b = testing::MakeBoard(1, {}, {});
  TComponent c = testing::MakeComponent(30, 30, 1, -1, true);
  c.bottomSide = true;
  c.pads[1] = testing::Pad(1, 0, 0, common::psRectangle, 6, 4, 0, true);
  b.BoardComponents.push_back(c);
  return b;
}

// Mask and paste openings as the dialog's swell and margin leave them: a margin wider than a
// pad, or a swell below zero that takes it, opens nothing where the pad is (no flash of no size
// or turned inside out); an opening its hole would take whole is left out too; and the one
// copper layer of a one-layer board is opened in its mask and paste for the components of
// either side, as its copper carries their pads.
TEST(Gerbv, OpeningsWhereTheSwellAndMarginLeaveThem) {
  if (!GerbvAvailable()) GTEST_SKIP() << "gerbv is not installed";
  struct OpeningCase {
    const char* name;
    Board board;
    int entry;
    double swell, margin;
    std::vector<std::pair<double, double>> dark, light;
  };
  const std::vector<std::pair<double, double>> pads = {
      {15, 30}, {25, 30}, {35, 30}, {45, 30}, {30, 40}, {55, 30}, {60, 30}};
  const OpeningCase cases[] = {
      {"paste_margin_wider_than_the_pads", testing::FixtureBoard(), 3, 0.3, 3.5, {}, pads},
      {"mask_swell_taking_the_pads", testing::FixtureBoard(), 2, -3.5, 0.3, {{5, 15}}, pads},
      {"paste_opening_its_hole_takes", testing::FixtureBoard(), 3, 0.3, 1.6, {}, {{15, 30}, {45, 30}}},
      {"one_layer_mask", OneLayerBoard(), 2, 0.3, 0.3, {{30, 30}, {32, 31}}, {{40, 40}}},
      {"one_layer_paste", OneLayerBoard(), 3, 0.3, 0.3, {{30, 30}, {32, 31}}, {{40, 40}}},
  };
  for (int metric : {0, 1}) {
    for (const OpeningCase& c : cases) {
      Export e(metric, c.board);
      e.o.Swell = c.swell;
      e.o.PasteMargin = c.margin;
      const fs::path file = e.Write({c.entry}, std::string(c.name) + "_" + std::to_string(metric) + ".gbr");
      SCOPED_TRACE(file.string());
      ExpectSoundApertures(file);
      const TExportView& v = e.g.GerberView;
      const Rendered r = RenderWholeDesign(v, file);
      EXPECT_EQ(r.errors.find("rror"), std::string::npos) << r.errors;
      ASSERT_FALSE(r.image.isNull());
      for (auto [x, y] : c.dark) EXPECT_TRUE(e.DarkAt(r.image, x, y)) << x << "," << y;
      for (auto [x, y] : c.light) EXPECT_FALSE(e.DarkAt(r.image, x, y)) << x << "," << y;
    }
  }
}

// --- the board's own drawing against gerbv's, pixel by pixel ---

// Dark pixels of a picture (red, the origin mark of the board's drawing, is not dark), with
// counts over any box read from a summed table.
struct DarkMap {
  int w = 0, h = 0;
  std::vector<std::uint8_t> dark;
  std::vector<int> sum;  // (w + 1) x (h + 1)
  template <class Pixel>
  DarkMap(int width, int height, Pixel pixel) : w(width), h(height) {
    dark.assign(static_cast<std::size_t>(w) * h, 0);
    sum.assign(static_cast<std::size_t>(w + 1) * (h + 1), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const QRgb c = pixel(x, y);
        const bool d = qRed(c) < 128 && qGreen(c) < 128;
        dark[static_cast<std::size_t>(y) * w + x] = d ? 1 : 0;
        sum[static_cast<std::size_t>(y + 1) * (w + 1) + x + 1] =
            (d ? 1 : 0) + At(x, y + 1) + At(x + 1, y) - At(x, y);
      }
  }
  int At(int x, int y) const { return sum[static_cast<std::size_t>(y) * (w + 1) + x]; }
  bool Dark(int x, int y) const { return dark[static_cast<std::size_t>(y) * w + x] != 0; }
  // Dark pixels in the box of radius r around (x, y), and the box's size.
  std::pair<int, int> Around(int x, int y, int r) const {
    const int x1 = std::max(0, x - r), y1 = std::max(0, y - r);
    const int x2 = std::min(w, x + r + 1), y2 = std::min(h, y + r + 1);
    return {At(x2, y2) - At(x1, y2) - At(x2, y1) + At(x1, y1), (x2 - x1) * (y2 - y1)};
  }
  int DarkCount() const { return At(w, h); }
};

DarkMap DarkOf(const QImage& image) {
  return DarkMap(image.width(), image.height(), [&](int x, int y) { return image.pixel(x, y); });
}

struct PixelDiff {
  int missing = 0;  // dark in one picture with nothing dark near it in the other
  int extra = 0;    // light in one picture with nothing light near it in the other
  std::string where;
};

// Pixels of each picture that the other does not have within r pixels, either way: edges may
// differ by the rounding of pen widths, nothing else. Pixels for which skip is true are not
// compared.
template <class Skip>
PixelDiff Compare(const DarkMap& a, const DarkMap& b, int r, Skip skip) {
  PixelDiff d;
  auto note = [&](int x, int y, const char* what) {
    if (d.where.size() < 200) d.where += std::string(what) + "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  };
  for (int y = 0; y < a.h && y < b.h; ++y)
    for (int x = 0; x < a.w && x < b.w; ++x) {
      if (skip(x, y)) continue;
      const auto [inB, areaB] = b.Around(x, y, r);
      const auto [inA, areaA] = a.Around(x, y, r);
      if (a.Dark(x, y) && inB == 0) { ++d.missing; note(x, y, "gerbv-only"); }
      if (b.Dark(x, y) && inA == 0) { ++d.missing; note(x, y, "board-only"); }
      if (!a.Dark(x, y) && inB == areaB) { ++d.extra; note(x, y, "gerbv-open"); }
      if (!b.Dark(x, y) && inA == areaA) { ++d.extra; note(x, y, "board-open"); }
    }
  return d;
}

// The board's own drawing of the picked layers (the export preview, which draws pads through the
// board's pad drawing) at the scale and place where gerbv put the file's picture.
// A drawing on the export view of the file, at the scale and place where gerbv put the file's
// picture.
DarkMap DrawnAtGerbvsPlace(Export& e, int w, int h, const std::function<void(TExportView&)>& draw) {
  auto canvas = platform::MakeImageCanvas(w, h);
  canvas->brush.color = common::clWhite;
  canvas->brush.style = platform::BrushStyle::Solid;
  canvas->FillRect(0, 0, w, h);
  TExportView view;
  ExportViewCreate(view, TView(canvas.get(), w, h), e.o.CB_Mirror, e.o.OriginX, e.o.OriginY,
                   DesignExtents(e.board));
  const double s = kDpi / 76.2;  // pixels per internal unit
  view.View.Scale = s;
  // Mirrored, the view negates X: the design's right edge comes to the picture's left.
  view.View.OriginX = (view.Mirror ? -view.MaxX : view.MinX) + w / (2.0 * s);
  view.View.OriginY = view.MinY + h / (2.0 * s);
  draw(view);
  return DarkMap(w, h, [&](int x, int y) {
    const common::TColor c = canvas->GetPixel(x, y);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  });
}

DarkMap DrawnByTheBoard(Export& e, int w, int h) {
  return DrawnAtGerbvsPlace(e, w, h, [&](TExportView& view) { DrawGerberPreview(e.g, e.board, e.o, view); });
}

// Every entry of the export list of a board holding every kind of object, with holes, texts and
// tables on: what gerbv shows of the file is what the board draws, to within two pixels at
// 200 dpi (a quarter of a millimetre), in both units, plain and mirrored. A polygon pad whose vertices were taken
// as multiples of the pad's size, a hole left filled or a layer's object in the wrong place all
// show as whole areas of difference.
TEST(GerbvPixels, EveryLayerAsTheBoardDrawsIt) {
  if (!GerbvAvailable()) GTEST_SKIP() << "gerbv is not installed";
  for (int run : {0, 1, 2, 3}) {  // inches, millimetres, then both mirrored
    for (int entry = 0; entry < 14; ++entry) {
      const int metric = run & 1;
      Export e(metric, testing::AllKindsBoard());
      e.o.CB_Mirror = run >= 2;
      ASSERT_EQ(e.g.GerberLayers.size(), 14u);
      const fs::path file =
          e.Write({entry}, "pixels_" + std::to_string(run) + "_" + std::to_string(entry) + ".gbr");
      SCOPED_TRACE(file.string());
      const TExportView& v = e.g.GerberView;
      const Rendered r = RenderWholeDesign(v, file);
      ASSERT_FALSE(r.image.isNull());
      const DarkMap gerbv = DarkOf(r.image);
      const DarkMap board = DrawnByTheBoard(e, r.image.width(), r.image.height());
      // Inside a drilled hole the two differ by rule: the board opens the hole through whatever
      // lies under it, a trace ending on the pad included, while the hole of a Gerber flash
      // leaves only the flash itself open (the drill program makes the hole).
      const double s = kDpi / 76.2;
      auto inHole = [&](int x, int y) {
        const double bx = v.Mirror ? v.MaxX - (x + 0.5) / s : v.MinX + (x + 0.5) / s;
        const double by = v.MinY + (y + 0.5) / s;
        for (const TDrillHole& h : e.g.DrillHoles)
          if (std::hypot(bx - h.x, by - h.y) <= h.diameter / 2 + 1.5 / s) return true;
        return false;
      };
      const PixelDiff d = Compare(gerbv, board, 2, inHole);
      // A sharp corner of a polygon may come out a pixel thinner in one of the two renderers.
      EXPECT_LE(d.missing, 2) << d.where;
      EXPECT_LE(d.extra, 2) << d.where;
      if (entry != 0 && entry != 10 && entry != 11) {
        EXPECT_GT(board.DarkCount(), 100);
      }
    }
  }
}

// Drawing shapes as a user may draw them, each alone on the top graphics: a filled circle
// dragged from right to left or upwards, a filled ellipse stretched either way (the file's oval
// template would give it the corners of an obround), a picture whose box was dragged each of the four ways (the board
// shows it mirrored along the way it was dragged back), and an arc whose three clicks fell on
// one line (the board draws its two chords). What gerbv shows of the file is what the board's
// own drawing of the shape shows (the rows of a picture's runs meeting in inches as in
// millimetres), every aperture has a size and every coordinate word fits the number format.
TEST(GerbvPixels, ShapesAsTheBoardDrawsThem) {
  if (!GerbvAvailable()) GTEST_SKIP() << "gerbv is not installed";
  auto shape = [](std::int32_t type, std::vector<TDPoint> points) {
    TPShape s;
    s.alive = true;
    s.type = type;
    s.layerKind = lkTopGraphics;
    s.lineWidth = 0.6;
    s.picture = 0;
    s.points = std::move(points);
    return s;
  };
  struct ShapeCase {
    const char* name;
    TPShape shape;
  };
  const ShapeCase cases[] = {
      {"filled_circle_right_to_left", shape(stFilledEllipse, {{70, 60}, {40, 30}})},
      {"filled_circle_upwards", shape(stFilledEllipse, {{40, 60}, {70, 30}})},
      {"filled_ellipse_long", shape(stFilledEllipse, {{20, 44}, {100, 56}})},
      {"filled_ellipse_tall", shape(stFilledEllipse, {{50, 20}, {62, 90}})},
      {"picture", shape(stPicture, {{40, 40}, {70, 65}})},
      {"picture_right_to_left", shape(stPicture, {{70, 40}, {40, 65}})},
      {"picture_upwards", shape(stPicture, {{40, 65}, {70, 40}})},
      {"picture_both_ways", shape(stPicture, {{70, 65}, {40, 40}})},
      {"arc_in_a_line", shape(stArc3, {{30, 50}, {55, 50}, {80, 50}})},
      {"arc_in_a_slanted_line", shape(stArc3, {{30, 40}, {50, 50}, {70, 60}})},
  };
  // An L of dark pixels: mirrored either way it is another picture.
  auto bitmap = std::make_shared<platform::Bitmap>();
  bitmap->width = 8;
  bitmap->height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bitmap->pixels.push_back(x < 3 || y >= 5 ? common::clBlack : common::clWhite);
  for (int metric : {0, 1}) {
    for (const ShapeCase& c : cases) {
      Board b = testing::FixtureBoard();
      b.BoardPictures.resize(1);
      b.BoardPictures[0].bitmap = bitmap;
      b.BoardShapes = {c.shape};
      Export e(metric, b);
      const fs::path file = e.Write({0}, std::string(c.name) + "_" + std::to_string(metric) + ".gbr");
      SCOPED_TRACE(file.string());
      std::ifstream in(file);
      std::string line;
      const std::regex word(R"([XYIJ]-?(\d+))");
      while (std::getline(in, line)) {
        if (line.rfind("%AD", 0) == 0) {
          EXPECT_EQ(line.find('-'), std::string::npos) << line;
          continue;
        }
        for (auto it = std::sregex_iterator(line.begin(), line.end(), word); it != std::sregex_iterator(); ++it)
          EXPECT_LE((*it)[1].length(), 8) << line;
      }
      const TExportView& v = e.g.GerberView;
      const Rendered r = RenderWholeDesign(v, file);
      EXPECT_EQ(r.errors.find("rror"), std::string::npos) << r.errors;
      ASSERT_FALSE(r.image.isNull());
      const DarkMap gerbv = DarkOf(r.image);
      // The board's own drawing of the shape, as the main window draws it.
      const DarkMap board = DrawnAtGerbvsPlace(e, r.image.width(), r.image.height(), [&](TExportView& view) {
        ShapeDrawContext context;
        context.BoardLayers = b.BoardLayers;
        context.BoardPictures = b.BoardPictures;
        DrawShape(c.shape, view.View, context);
      });
      ASSERT_GT(board.DarkCount(), 100);
      const PixelDiff d = Compare(gerbv, board, 2, [](int, int) { return false; });
      EXPECT_LE(d.missing, 2) << d.where;
      EXPECT_LE(d.extra, 2) << d.where;
    }
  }
}

// The drill drawing, plain and mirrored, in both units: what gerbv shows of the file's symbols
// is what the preview draws of them (a mirrored "Clock" points left in both).
TEST(GerbvPixels, DrillSymbolsAsThePreviewDrawsThem) {
  if (!GerbvAvailable()) GTEST_SKIP() << "gerbv is not installed";
  for (int run : {0, 1, 2, 3}) {
    Export e(run & 1, testing::AllKindsBoard());
    e.o.CB_Drills = true;
    e.o.CB_Mirror = run >= 2;
    e.o.SymbolSize = 6;
    e.o.SymbolLineWidth = 0.6;
    const fs::path file = e.Write({4, 5, 6, 7}, "drill_" + std::to_string(run) + ".gbr");
    SCOPED_TRACE(file.string());
    const TExportView& v = e.g.GerberView;
    const Rendered r = RenderWholeDesign(v, file);
    ASSERT_FALSE(r.image.isNull());
    const DarkMap gerbv = DarkOf(r.image);
    const DarkMap board = DrawnByTheBoard(e, r.image.width(), r.image.height());
    ASSERT_GT(board.DarkCount(), 100);
    const PixelDiff d = Compare(gerbv, board, 2, [](int, int) { return false; });
    EXPECT_LE(d.missing, 2) << d.where;
    EXPECT_LE(d.extra, 2) << d.where;
  }
}

// --- pads read back against their records ---

// Parts at each quarter turn on either side, each with a pad of every shape, turned in the
// pattern or not (testing::PadsBoard). Exported layer by layer, in both units,
// plain and mirrored, with a swell and a margin: what gerbv shows at every point around every
// pad is what the pad's record gives there (points closer than a pixel to an edge left out).
TEST(GerbvPads, EveryPadShapeTurnedAndOnEitherSideAsItsRecordsGiveIt) {
  if (!GerbvAvailable()) GTEST_SKIP() << "gerbv is not installed";
  const Board b = testing::PadsBoard();
  const double swell = 0.6, margin = 0.45;
  // list entry, the side whose surface pads it carries, the swell (or less the margin), holes
  struct LayerCase {
    int entry;
    bool bottom;
    double grow;
    bool holes;
  };
  const LayerCase layers[] = {{4, false, 0, true},      {5, true, 0, true},
                              {2, false, swell, false}, {7, true, swell, false},
                              {3, false, -margin, true}, {6, true, -margin, true}};
  // Fine enough that the smallest hole left in a paste opening shows as more than a pixel.
  constexpr int dpi = 400;
  const double s = dpi / 76.2;
  for (int run = 0; run < 4; ++run) {
    const int metric = run & 1;
    const bool mirror = run >= 2;
    for (const LayerCase& l : layers) {
      Export e(metric, b);
      e.o.CB_Mirror = mirror;
      e.o.Swell = swell;
      e.o.PasteMargin = margin;
      ASSERT_EQ(e.g.GerberLayers.size(), 12u);
      const fs::path file = e.Write({l.entry}, "pads_" + std::to_string(run) + "_" + std::to_string(l.entry) + ".gbr");
      SCOPED_TRACE(file.string());
      const TDesignExtents d = DesignExtents(b);
      const Rendered r = RenderWithGerbv(file, (d.MaxX - d.MinX + 2 * e.o.OriginX) / 76.2,
                                         (d.MaxY - d.MinY + 2 * e.o.OriginY) / 76.2, dpi);
      ASSERT_FALSE(r.image.isNull());
      EXPECT_EQ(r.errors.find("rror"), std::string::npos) << r.errors;
      // The output origin lies at the design's lower left (lower right mirrored) less the offsets.
      auto pixelDark = [&](double bx, double by) {
        const double X = mirror ? d.MaxX + e.o.OriginX - bx : bx - (d.MinX - e.o.OriginX);
        const double Y = d.MaxY + e.o.OriginY - by;
        const int px = static_cast<int>(X * s), py = r.image.height() - 1 - static_cast<int>(Y * s);
        return r.image.valid(px, py) && qRed(r.image.pixel(px, py)) < 128;
      };
      std::vector<testing::LiteralPad> pads;
      for (const TComponent& c : b.BoardComponents)
        for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
          const common::TContact& p = c.pads[static_cast<std::size_t>(i)];
          if (p.surface && c.bottomSide != l.bottom) continue;
          pads.emplace_back(c, p, l.grow, l.holes);
        }
      int wrong = 0, checked = 0;
      std::string where;
      const double edge = 1.5 / s;  // a pixel and a half
      for (const testing::LiteralPad& p : pads) {
        // The pads whose copper may reach this one's surroundings.
        std::vector<const testing::LiteralPad*> near;
        for (const testing::LiteralPad& q : pads)
          if (std::hypot(q.cx - p.cx, q.cy - p.cy) < p.Reach() + q.Reach() + edge) near.push_back(&q);
        auto covered = [&](double x, double y) {
          return std::any_of(near.begin(), near.end(), [&](const testing::LiteralPad* q) { return q->Covers(x, y); });
        };
        for (double y = p.cy - p.Reach(); y <= p.cy + p.Reach(); y += 0.5)
          for (double x = p.cx - p.Reach(); x <= p.cx + p.Reach(); x += 0.5) {
            const bool want = covered(x, y);
            bool atEdge = false;
            for (int k = 0; k < 8 && !atEdge; ++k)
              atEdge = covered(x + edge * std::cos(k * M_PI / 4), y + edge * std::sin(k * M_PI / 4)) != want;
            if (atEdge) continue;
            ++checked;
            if (pixelDark(x, y) != want) {
              ++wrong;
              if (where.size() < 300)
                where += "(" + std::to_string(x) + "," + std::to_string(y) + (want ? " copper) " : " bare) ");
            }
          }
      }
      EXPECT_GT(checked, 1000);
      EXPECT_EQ(wrong, 0) << where;
    }
  }
}

// --- a second Gerber reader ---

// The npm package gerber-parser, installed into the build folder on first use; empty (with the
// reason) when that cannot be done.
std::string SecondReader(std::string& why) {
  const fs::path dir = VQ_NPM_DIR;
  const fs::path package = dir / "node_modules" / "gerber-parser";
  if (std::system("command -v node >/dev/null 2>&1") != 0) {
    why = "node is not installed";
    return {};
  }
  if (!fs::exists(package)) {
    if (std::system("command -v npm >/dev/null 2>&1") != 0) {
      why = "npm is not installed";
      return {};
    }
    fs::create_directories(dir);
    const std::string install = "timeout 300 npm install --silent --no-audit --no-fund --prefix '" +
                                dir.string() + "' gerber-parser@4 >/dev/null 2>&1";
    if (std::system(install.c_str()) != 0 || !fs::exists(package)) {
      why = "npm could not install gerber-parser";
      return {};
    }
  }
  // Prints "W file message" for every block the reader did not recognise and "P file value"
  // for every polarity it took.
  const fs::path script = dir / "read_gerber.js";
  std::ofstream(script) << R"(const fs = require('fs');
const gerberParser = require('gerber-parser');
let pending = process.argv.length - 2;
for (const file of process.argv.slice(2)) {
  const parser = gerberParser();
  parser.on('warning', (w) => {
    if (/not recognized/.test(w.message)) console.log('W ' + file + ' ' + w.message);
  });
  parser.on('error', (e) => console.log('E ' + file + ' ' + e.message));
  parser.on('data', (d) => {
    if (d.type === 'level' && d.level === 'polarity') console.log('P ' + file + ' ' + d.value);
  });
  parser.on('end', () => { if (--pending === 0) process.exit(0); });
  fs.createReadStream(file).pipe(parser);
}
)";
  return "NODE_PATH='" + (dir / "node_modules").string() + "' node '" + script.string() + "'";
}

// Every file of every layer, and the drill drawing, read by the second reader: the only blocks
// it passes over are the old single parameters that change nothing (image name, scale 1,
// offset 0, layer name), and it takes every polarity change the file makes, so the holes that
// clear polarity opens stay open there too.
TEST(GerberSecondReader, EveryFileWithoutAnUnrecognisedBlock) {
  std::string why;
  const std::string reader = SecondReader(why);
  if (reader.empty()) GTEST_SKIP() << "second Gerber reader left out: " << why;
  std::vector<fs::path> files;
  std::list<Export> exports;  // each keeps its folder, and the files in it, while it lives
  int clearBlocks = 0;
  for (int metric : {0, 1}) {
    for (int entry = 0; entry < 14; ++entry) {
      Export& e = exports.emplace_back(metric, testing::AllKindsBoard());
      files.push_back(e.Write({entry}, "second_" + std::to_string(metric) + "_" +
                                           std::to_string(entry) + ".gbr"));
    }
    Export& d = exports.emplace_back(metric, testing::AllKindsBoard());
    d.o.CB_Drills = true;
    files.push_back(d.Write({4, 5, 6, 7}, "second_drill_" + std::to_string(metric) + ".gbr"));
  }
  for (const fs::path& f : files) {
    std::ifstream in(f);
    std::string line;
    while (std::getline(in, line)) clearBlocks += line.rfind("%LPC*%", 0) == 0 ? 1 : 0;
  }
  ASSERT_GT(clearBlocks, 0);
  std::string command = reader;
  for (const fs::path& f : files) command += " '" + f.string() + "'";
  const fs::path out = files.front().parent_path() / "second_reader.out";
  ASSERT_EQ(std::system((command + " >'" + out.string() + "' 2>&1").c_str()), 0);
  std::ifstream in(out);
  std::string line;
  int clearTaken = 0;
  while (std::getline(in, line)) {
    if (line.rfind("P ", 0) == 0) {
      clearTaken += line.back() == 'C' ? 1 : 0;
      continue;
    }
    ASSERT_EQ(line.rfind("W ", 0), 0u) << line;
    const std::size_t quote = line.find('"');
    ASSERT_NE(quote, std::string::npos) << line;
    const std::string block = line.substr(quote + 1, line.find('"', quote + 1) - quote - 1);
    const bool harmless = block.find('*') == std::string::npos &&
                          (block.rfind("%IN", 0) == 0 || block == "%SFA1B1" ||
                           block == "%OFA0B0" || block.rfind("%LNDraw", 0) == 0);
    EXPECT_TRUE(harmless) << line;
  }
  EXPECT_EQ(clearTaken, clearBlocks);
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
