/*
 * Checks the DXF export stage by stage, from primitives put into layers to the text of the
 * finished file. The first tests call single steps on hand-made data; one fixture feeds ready
 * primitives straight to the text writer, and another takes a whole board through layer building,
 * extents and primitives. The export object is the state these steps share: layers must exist
 * before primitives go in, and unit conversion comes last because it rewrites points and extents
 * in place. File text is read back as pairs of code line and value line, so many expected lists
 * start with the header's own values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "layout/output/dxf.h"
#include "platform/recording_canvas.h"
#include "tests/layout/output/gerber_fixture.h"
#include "tests/layout/output/output_golden.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

using testing::P;
using testing::Pad;


// The value lines following each code line "  <code>" of the text, in order.
std::vector<std::string> Values(const std::string& text, int code) {
  const auto lines = testing::CrLfLines(text);
  std::vector<std::string> out;
  const std::string c = "  " + std::to_string(code);
  // Codes sit at even indexes and values at odd ones, so stepping by two keeps a value that looks
  // like a code from being matched. The i + 1 bound ignores a last line that has no partner.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
    if (lines[i] == c) out.push_back(lines[i + 1]);
  return out;
}

// Texts measured by the recording canvas: width = characters x size, height = 2 x size.
TDxfOptions Options() {
  TDxfOptions o;
  // With this canvas text sizes follow from arithmetic instead of from installed fonts: three
  // characters at size 25 measure 75 by 50.
  o.RasterCanvas = [](int w, int h) { return std::make_unique<platform::RecordingCanvas>(w, h); };
  return o;
}

// Reduces a layer to the order of its primitive kinds, so that one comparison catches a missing,
// extra or misplaced primitive.
std::vector<int> Kinds(const TDLayer& l) {
  std::vector<int> k;
  for (const TPrimitive& p : l.Primitives) k.push_back(p.Kind);
  return k;
}

TEST(DxfLayers, FixedOrderAroundTheBoardLayers) {
  TDxfExport x;
  BuildDxfLayers(x, testing::MakeBoard(2, {}, {}), testing::Messages);
  // Four layers above the copper, two copper, two holes layers and five after them make 13. The
  // holes layers come in a block after the copper, not interleaved with it.
  ASSERT_EQ(x.DxfLayers.size(), 13u);
  const std::vector<std::pair<int, std::string>> want = {
      {2, "m33"}, {3, "m34"}, {4, "m35"}, {5, "m36"}, {0, "L1"}, {0, "L2"}, {1, "m128_L1"},
      {1, "m128_L2"}, {6, "m38"}, {7, "m37"}, {8, "m121"}, {9, "m120"}, {10, "m127"}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(x.DxfLayers[i].Kind, want[i].first) << i;
    EXPECT_EQ(x.DxfLayers[i].Name, want[i].second) << i;
  }
  EXPECT_EQ(x.DxfLayers[5].LayerIndex, 1);
  EXPECT_EQ(x.DxfLayers[7].LayerIndex, 1);
  // A layer that belongs to no single copper layer carries -1 as its index.
  EXPECT_EQ(x.DxfLayers[12].LayerIndex, -1);
  // The same export object is used again on purpose: 11 layers, not 24, shows that building
  // replaces the old list. One copper layer less also takes one holes layer away.
  BuildDxfLayers(x, testing::MakeBoard(1, {}, {}), testing::Messages);
  EXPECT_EQ(x.DxfLayers.size(), 11u);
}

TEST(AddDxfPrimitive, InsertionRules) {
  TDLayer l;
  // Narrow rectangles are dropped and get no round ends.
  AddDxfPrimitive(l, dpRectangle, 1, {{0, 0}, {10, 0.005}});
  // The last argument asks for round ends. They must not outlive the dropped rectangle, or stray
  // discs would be left in the layer.
  AddDxfPrimitive(l, dpFilledRectangle, 1, {{0, 0}, {0.005, 10}}, {}, true);
  EXPECT_TRUE(l.Primitives.empty());
  // A round pad: two equal discs and a rectangle of no height end as one disc.
  AddDxfPrimitive(l, dpDisc, 0, {{5, 5}, {4, 5}});
  AddDxfPrimitive(l, dpDisc, 0, {{5, 5}, {4, 5}});
  AddDxfPrimitive(l, dpFilledRectangle, 0, {{4, 5}, {6, 5}});
  EXPECT_EQ(Kinds(l), (std::vector<int>{dpDisc}));
  // Same centre and radius, other second point: both stay; so do equal discs kept apart.
  AddDxfPrimitive(l, dpDisc, 0, {{5, 5}, {6, 5}});
  AddDxfPrimitive(l, dpLine, 1, {{0, 0}, {1, 1}});
  AddDxfPrimitive(l, dpDisc, 0, {{5, 5}, {6, 5}});
  // The four are the disc through (4, 5), the disc through (6, 5), the line, and the disc through
  // (6, 5) again. The line between the two equal discs is what keeps the second one.
  EXPECT_EQ(l.Primitives.size(), 4u);
  // A line whose ends coincide, with round ends: the line and one disc.
  l.Primitives.clear();
  AddDxfPrimitive(l, dpLine, 2, {{3, 3}, {3, 3}}, {}, true);
  EXPECT_EQ(Kinds(l), (std::vector<int>{dpLine, dpDisc}));
  // The end disc has half the line width as its radius, 2 / 2 = 1, and its second point lies on
  // the rim: 3 + 1 = 4.
  EXPECT_EQ(l.Primitives[1].Points[1].x, 4);
  // Round ends of a polyline sit at its first and last point.
  l.Primitives.clear();
  AddDxfPrimitive(l, dpPolyline, 2, {{0, 0}, {5, 0}, {5, 5}}, {}, true);
  ASSERT_EQ(Kinds(l), (std::vector<int>{dpPolyline, dpDisc, dpDisc}));
  EXPECT_EQ(l.Primitives[2].Points[0].y, 5);
  // A round ellipse without width is a circle.
  l.Primitives.clear();
  // The points are the centre and the ends of the two half axes, both 3 long here. Only the stroke
  // width differs between the two calls, and with 0.5 the primitive stays an ellipse.
  AddDxfPrimitive(l, dpEllipse, 0, {{0, 0}, {3, 0}, {0, 3}});
  AddDxfPrimitive(l, dpEllipse, 0.5, {{0, 0}, {3, 0}, {0, 3}});
  EXPECT_EQ(Kinds(l), (std::vector<int>{dpCircle, dpEllipse}));
  // Too few points for the kind: nothing the writer would read past.
  l.Primitives.clear();
  AddDxfPrimitive(l, dpArc, 1, {{0, 0}, {1, 1}});
  AddDxfPrimitive(l, dpText, 0, {{0, 0}});
  // Round ends are requested here too, so the test also shows that no disc is made from the one
  // point there is.
  AddDxfPrimitive(l, dpLine, 1, {{0, 0}}, {}, true);
  EXPECT_TRUE(l.Primitives.empty());
}

// Half the absolute cross product of two sides, so the order of the corners does not matter and
// corners in line give 0.
double TriangleArea(const TDPoint& a, const TDPoint& b, const TDPoint& c) {
  return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// Whether p lies inside the polygon (even-odd).
bool Inside(const std::vector<TDPoint>& poly, const TDPoint& p) {
  bool in = false;
  // j trails i by one and starts at the last vertex, which closes the polygon. The test on the two
  // y values comes first and also keeps the division from being by zero, as a horizontal edge
  // never passes it. With no points the loop does not run.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

// The area is worked out by hand: the L is a 20 by 20 square less a 10 by 10 corner, 300, and the
// U is 30 by 30 less a 10 by 10 notch, 800.
struct PolygonCase {
  const char* name;
  std::vector<TDPoint> points;
  double area;
};

// Two checks work together. The summed area alone would let a triangle across a notch make up for
// a gap elsewhere, so each triangle's centroid must lie inside the outline as well.
TEST(AddDxfPrimitive, FilledPolygonCoversOnlyItself) {
  const PolygonCase cases[] = {
      {"triangle", {{0, 0}, {10, 0}, {0, 10}}, 50},
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
      {"L shape, clockwise", {{0, 0}, {0, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 0}}, 300},
      {"U shape starting at a reflex corner",
       {{10, 10}, {10, 0}, {0, 0}, {0, 30}, {30, 30}, {30, 0}, {20, 0}, {20, 10}}, 800},
      {"repeated and in-line points", {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDLayer l;
    AddDxfPrimitive(l, dpFilledPolygon, 0, c.points);
    double area = 0;
    for (const TPrimitive& p : l.Primitives) {
      ASSERT_EQ(p.Kind, dpQuad);
      ASSERT_EQ(p.Points.size(), 4u);
      EXPECT_EQ(p.Points[2].x, p.Points[3].x);  // a triangle: the last two corners agree
      EXPECT_EQ(p.Points[2].y, p.Points[3].y);
      area += TriangleArea(p.Points[0], p.Points[1], p.Points[2]);
      const TDPoint centroid{(p.Points[0].x + p.Points[1].x + p.Points[2].x) / 3,
                             (p.Points[0].y + p.Points[1].y + p.Points[2].y) / 3};
      EXPECT_TRUE(Inside(c.points, centroid)) << centroid.x << "," << centroid.y;
    }
    EXPECT_NEAR(area, c.area, 1e-9);
  }
  TDLayer l;
  // Two points, or three in one line, enclose no area, so no quads may come out.
  AddDxfPrimitive(l, dpFilledPolygon, 0, {{0, 0}, {10, 0}});
  AddDxfPrimitive(l, dpFilledPolygon, 0, {{0, 0}, {5, 0}, {10, 0}});
  EXPECT_TRUE(l.Primitives.empty());
}

TEST(DxfNames, ForbiddenCharactersAndControlCharacters) {
  // Each forbidden character is replaced on its own, so the dot and the space after it give two
  // underscores. The result is still UTF-8; the change to code page 1251 shows only in the names
  // written to the file.
  EXPECT_EQ(DxfLayerName("Верхняя п. маска"), "Верхняя_п__маска");
  EXPECT_EQ(DxfLayerName("a<b>c/d\\e\"f:g;h?i*j|k=l`m,n"), "a_b_c_d_e_f_g_h_i_j_k_l_m_n");
  EXPECT_EQ(DxfLayerName("tab\there"), "tab_here");
  EXPECT_EQ(DxfLayerName(""), "_");
  // Text values lose their control characters, while layer names get an underscore in their place.
  // The escape ends before the exclamation mark, since that is not a hex digit.
  EXPECT_EQ(DxfTextValue("two\r\nlines\x01!"), "twolines!");
}

TEST(DxfExtents, SeedsConversionAndOffsets) {
  TDxfExport x;
  Board empty = testing::MakeBoard(2, {}, {});
  ComputeDxfExtents(x, empty, {});
  // The starting minimum lies above the starting maximum, so the first real point replaces both. A
  // board without content keeps these inverted values.
  EXPECT_EQ(x.DxfMinX, 10000);
  EXPECT_EQ(x.DxfMaxY, -10000);
  Board b = testing::MakeBoard(2, {}, {});
  b.BoardOutline.present = true;
  // The outline spans 76.2 units each way, which is one inch, so the expected results can be read
  // as fractions of the board.
  b.BoardOutline.vertices = {{30, 60}, {106.2, 60}, {106.2, 136.2}};
  TDxfOptions o;
  o.OffsetX = 30;  // 10 mm
  ComputeDxfExtents(x, b, o);
  BuildDxfLayers(x, b, testing::Messages);
  // Y is turned over and measured from the board's largest Y: 136.2 becomes 0 and 60 becomes
  // (136.2 - 60) / 76.2 = 1. X is measured from the left edge plus the offset: 30 becomes 30 /
  // 76.2.
  AddDxfPrimitive(x.DxfLayers[0], dpLine, 7.62, {{30, 136.2}, {106.2, 60}});
  AddDxfPrimitive(x.DxfLayers[0], dpText, 0, {{30, 60}, {7.62, 90}, {1, 1}}, "T");
  ConvertDxfUnits(x);
  const TPrimitive& line = x.DxfLayers[0].Primitives[0];
  EXPECT_NEAR(line.Points[0].x, 30 / 76.2, 1e-12);
  EXPECT_NEAR(line.Points[0].y, 0, 1e-12);
  EXPECT_NEAR(line.Points[1].y, 1, 1e-12);
  EXPECT_NEAR(line.Width, 0.1, 1e-12);
  const TPrimitive& text = x.DxfLayers[0].Primitives[1];
  // The second point of a text is no position: x is its height, 7.62 / 76.2 = 0.1 inch and then
  // divided by 1.8, and y is its angle, which conversion must leave alone.
  EXPECT_NEAR(text.Points[1].x, 0.1 / 1.8, 1e-12);
  EXPECT_EQ(text.Points[1].y, 90);
  EXPECT_NEAR(x.DxfMinY, 0, 1e-12);
  EXPECT_NEAR(x.DxfMaxY, 1, 1e-12);
  EXPECT_NEAR(x.DxfMaxX, 30 / 76.2 + 1, 1e-12);
}

// A component reaches half its extent from its position, and a route barrier counts: with no
// offsets the design's left edge lands on X = 0 and its lowest edge on Y = 0 of the file.
TEST(DxfExtents, ComponentsReachHalfTheirExtentAndBarriersCount) {
  TComponent c;
  c.alive = true;
  c.x = c.y = 100;
  c.bodyWidth = 40;
  c.bodyHeight = 20;
  TPShape barrier;
  barrier.alive = true;
  barrier.type = stLine;
  barrier.layerKind = lkRouteBarrier;
  // The barrier's y of 100 lies within the component's 90 to 110, so only the left limit may move,
  // from 80 to -500.
  barrier.points = {{-500, 100}, {100, 100}};
  struct Case {
    const char* name;
    bool withBarrier;
    double minX, maxX, minY, maxY;
  };
  for (const Case& k : {Case{"one component", false, 80, 120, 90, 110},
                        Case{"a barrier beyond it", true, -500, 120, 90, 110}}) {
    SCOPED_TRACE(k.name);
    Board b = testing::MakeBoard(2, {c}, {});
    if (k.withBarrier) b.BoardShapes.push_back(barrier);
    TDxfExport x;
    ComputeDxfExtents(x, b, {});
    EXPECT_EQ(x.DxfMinX, k.minX);
    EXPECT_EQ(x.DxfMaxX, k.maxX);
    EXPECT_EQ(x.DxfMinY, k.minY);
    EXPECT_EQ(x.DxfMaxY, k.maxY);
    BuildDxfLayers(x, b, testing::Messages);
    // Added after the extents are computed, so this line cannot influence them; it only serves to
    // show where the left edge lands.
    AddDxfPrimitive(x.DxfLayers[0], dpLine, 0, {{k.minX, 90}, {k.minX, 110}});  // the left edge
    ConvertDxfUnits(x);
    const TPrimitive& edge = x.DxfLayers[0].Primitives[0];
    EXPECT_NEAR(edge.Points[0].x, 0, 1e-12);
    // The end at y = 110 has the largest Y on the board, and the flip turns it into the lowest
    // edge of the file.
    EXPECT_NEAR(edge.Points[1].y, 0, 1e-12);  // the lowest edge
  }
}

// The outline is drawn with the border width about its vertices, so the header's extents reach
// half that width past them; the origin stays at the vertices.
TEST(DxfExtents, HeaderTakesInTheOutlinesHalfWidth) {
  TDxfExport x;
  Board b = testing::MakeBoard(2, {}, {});
  b.BoardOutline.present = true;
  b.BoardOutline.vertices = {{0, 0}, {76.2, 0}, {76.2, 76.2}, {0, 76.2}};
  TDxfOptions o;
  o.BorderWidth = 7.62;  // 0.1 inch
  ComputeDxfExtents(x, b, o);
  BuildDxfLayers(x, b, testing::Messages);
  ConvertDxfUnits(x);
  EXPECT_NEAR(x.DxfMinX, 0, 1e-12);
  EXPECT_NEAR(x.DxfMaxY, 1, 1e-12);
  EXPECT_NEAR(x.HeadMinX, -0.05, 1e-12);
  EXPECT_NEAR(x.HeadMinY, -0.05, 1e-12);
  EXPECT_NEAR(x.HeadMaxX, 1.05, 1e-12);
  EXPECT_NEAR(x.HeadMaxY, 1.05, 1e-12);
  const std::string t = DxfFileText(x, o);
  // No primitives were added, so codes 10 and 20 occur only in the header, as $EXTMIN and then
  // $EXTMAX.
  EXPECT_EQ(Values(t, 10), (std::vector<std::string>{"-0.05", "1.05"}));
  EXPECT_EQ(Values(t, 20), (std::vector<std::string>{"-0.05", "1.05"}));
}

// Names that clean up to the same text, or differ only in case, are told apart in the file.
TEST(DxfNames, EveryLayerNameIsUniqueInTheFile) {
  std::vector<TDLayer> layers(5);
  layers[0].Name = "Top 1";
  layers[1].Name = "Top.1";
  layers[2].Name = "top_1";
  layers[3].Name = "Слой";
  layers[4].Name = "СЛОЙ";
  // The first three all clean up to the same name when case is ignored. The third gets 3 because
  // the second already took 2, and it keeps its own lower case. The last pair shows that case is
  // ignored for Cyrillic letters too.
  const std::vector<std::string> want = {"Top_1", "Top_1_2", "top_1_3",
                                         common::Utf8ToCp1251("Слой"),
                                         common::Utf8ToCp1251("СЛОЙ_2")};
  EXPECT_EQ(DxfFileLayerNames(layers), want);
  TDxfExport x;
  x.DxfLayers = layers;
  TDxfOptions o;
  o.Selected.assign(layers.size(), true);
  for (TDLayer& l : x.DxfLayers) l.Primitives.push_back({dpLine, 0.1, {}, {{0, 0}, {1, 1}}});
  // Code 2 yields HEADER, TABLES, LAYER, the five layer names and then ENTITIES, which puts the
  // names at indexes 3 to 7.
  const std::vector<std::string> table = Values(DxfFileText(x, o), 2);
  // SECTION names, TABLE name, then one entry per layer
  const std::set<std::string> distinct(table.begin() + 3, table.begin() + 8);
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_EQ(Values(DxfFileText(x, o), 8).size(), 5u * 3u);  // header and two vertices, per line
}

// A converted export of one layer holding the given primitives (inches), the layer selected.
struct Written {
  TDxfExport x;
  TDxfOptions o;
  // Extents are not computed here, so the header keeps the starting values 10000 and -10000. They
  // lead the lists expected for codes 10 and 20 in the tests below. Text() writes the whole file
  // anew, so a test may change x or o between calls.
  Written() {
    BuildDxfLayers(x, testing::MakeBoard(2, {}, {}), testing::Messages);
    o.Selected.assign(x.DxfLayers.size(), false);
    o.Selected[0] = true;
  }
  std::string Text() { return DxfFileText(x, o); }
};

TEST(DxfWriter, EmptySelectionAndLayerTable) {
  Written w;
  w.o.Selected.assign(13, false);
  const auto lines = testing::CrLfLines(w.Text());
  // The layer table announces 13, the number of layers in the export, though none is selected and
  // no entry follows.
  const std::vector<std::string> want = {
      "  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  9", "$DWGCODEPAGE", "  3", "ANSI_1251", "  9", "$ANGDIR",
      "  70", "0", "  9", "$CECOLOR", "  62", "256", "  9", "$CELTYPE", "  6", "BYLAYER", "  9",
      "$EXTMIN", "  10", "10000.0", "  20", "10000.0", "  9", "$EXTMAX", "  10", "-10000.0",
      "  20", "-10000.0", "  9", "$FILLMODE", "  70", "1", "  9", "$MIRRTEXT", "  70", "0", "  0",
      "ENDSEC", "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", "  70", "13",
      "  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC",
      "  0", "EOF"};
  EXPECT_EQ(lines, want);
  w.o.Selected[6] = true;  // the first holes layer
  const std::string t = w.Text();
  // A selected layer gets its table entry even when it holds no primitives. The 256 is the
  // header's $CECOLOR, the 7 the colour of that entry.
  EXPECT_EQ(Values(t, 62), (std::vector<std::string>{"256", "7"}));
  // The values of code 70 before this one are $ANGDIR, $FILLMODE and $MIRRTEXT, so index 3 is the
  // table's count.
  EXPECT_EQ(Values(t, 70)[3], "13");
}

TEST(DxfWriter, NumbersLinesDiscsAndTexts) {
  Written w;
  TDLayer& l = w.x.DxfLayers[0];
  // Coordinates chosen for the number format: four decimals at most, trailing zeros cut, but one
  // digit kept after the point. So 0.00004 becomes 0.0, 0.12344 becomes 0.1234 and 2 becomes 2.0.
  l.Primitives.push_back({dpLine, 0.25, {}, {{2, 0.00004}, {-0.5, 0.12344}}});
  const std::string line = w.Text();
  EXPECT_EQ(Values(line, 40), (std::vector<std::string>{"0.25"}));
  EXPECT_EQ(Values(line, 41), (std::vector<std::string>{"0.25"}));
  EXPECT_EQ(Values(line, 10), (std::vector<std::string>{"10000.0", "-10000.0", "2.0", "-0.5"}));
  EXPECT_EQ(Values(line, 20), (std::vector<std::string>{"10000.0", "-10000.0", "0.0", "0.1234"}));
  EXPECT_EQ(Values(line, 42), (std::vector<std::string>{"0", "0"}));
  // A disc of radius 0.1 is written as a ring of radius 0.05 drawn 0.1 wide, which fills it to the
  // centre. Its three vertices lie half a radius either side of the centre and return to the
  // start, and a bulge of 1 makes each step a half circle. The second disc's rim point is on the
  // other side, so it starts at 1.05.
  l.Primitives = {{dpDisc, 0, {}, {{1, 1}, {1.1, 1}}}, {dpDisc, 0, {}, {{1, 1}, {0.9, 1}}}};
  const std::string disc = w.Text();
  EXPECT_EQ(Values(disc, 40), (std::vector<std::string>{"0.1", "0.1"}));
  EXPECT_EQ(Values(disc, 10), (std::vector<std::string>{"10000.0", "-10000.0", "0.95", "1.05", "0.95",
                                                         "1.05", "0.95", "1.05"}));
  EXPECT_EQ(Values(disc, 42), (std::vector<std::string>(6, "1")));
  // The third point of a text holds its horizontal and vertical alignment: 2 goes to code 72
  // unchanged, while 1 goes to code 73 as 2.
  l.Primitives = {{dpText, 0, "R1\r\nx", {{1, 2}, {0.05, 90}, {2, 1}}}};
  std::string text = w.Text();
  EXPECT_EQ(Values(text, 72), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Values(text, 73), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Values(text, 1), (std::vector<std::string>{"AC1009", "R1x"}));
  EXPECT_EQ(Values(text, 71), (std::vector<std::string>{"0"}));
  w.o.CB_FlipText = true;
  text = w.Text();
  // Flipping sets both the text's own generation flag, where 2 means mirrored in X, and the
  // header's $MIRRTEXT.
  EXPECT_EQ(Values(text, 71), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Values(text, 70)[2], "1");  // $MIRRTEXT
}

TEST(DxfWriter, SolidsNamesAndEncoding) {
  Written w;
  w.x.DxfLayers[0].Name = "Верх: слой";
  w.x.DxfLayers[0].Primitives = {{dpQuad, 0, {}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                                 {dpFilledRectangle, 0, {}, {{0, 0}, {2, 3}}}};
  const std::string t = w.Text();
  const std::string name = common::Utf8ToCp1251("Верх__слой");
  EXPECT_EQ(Values(t, 8), (std::vector<std::string>{name, name}));
  EXPECT_EQ(Values(t, 2)[2], "LAYER");
  EXPECT_EQ(Values(t, 2)[3], name);
  // A DXF solid takes its third and fourth corners crosswise, so the quad's last point goes to
  // code 12 and its third to code 13. In perimeter order the shape would be drawn as a bow tie.
  // The rectangle from (0, 0) to (2, 3) likewise gives (0, 3) and then (2, 3).
  EXPECT_EQ(Values(t, 12), (std::vector<std::string>{"0.0", "0.0"}));  // p3 of the quad
  EXPECT_EQ(Values(t, 22), (std::vector<std::string>{"1.0", "3.0"}));
  EXPECT_EQ(Values(t, 13), (std::vector<std::string>{"1.0", "2.0"}));
  EXPECT_EQ(Values(t, 21), (std::vector<std::string>{"0.0", "0.0"}));
}

TEST(DxfWriter, ArcVertices) {
  // A half circle of radius 1 from (1, 0) over (0, 1) to (-1, 0).
  auto v = DxfArcVertices({1, 0}, {0, 1}, {-1, 0});
  ASSERT_EQ(v.size(), 21u);
  for (const TDPoint& p : v) EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-6);
  // 21 points make 20 equal steps, so index 10 is the middle of the arc.
  EXPECT_NEAR(v[10].y, 1, 1e-6);
  // Nearly in line and short: the far centre is moved onto the first point.
  v = DxfArcVertices({0, 0}, {1, 1e-7}, {2, 0});
  EXPECT_NEAR(v[0].y, v[20].y, 1e-3);
}

// Arcs laid out by angle, turned a quarter at a time and mirrored: the exported path runs from
// one end through the middle point to the other, whatever rounding puts the start and the middle
// point one above the other.
TEST(DxfWriter, ArcVerticesFollowTheMiddlePointAtEveryTurn) {
  // Thirds have no exact binary form, so points that should share an x or y may differ in the last
  // bits. Starting at 135 degrees with a sweep of 180, for example, the middle point is at 225,
  // directly below the start.
  const double pi = std::acos(-1.0), r = 7.0 / 3.0;
  for (const double start : {135.0, 45.0, 0.0, 100.0 / 3.0}) {
    for (const double sweep : {90.0, 180.0, -90.0, 270.0}) {
      for (int turn = 0; turn < 4; ++turn) {
        for (const bool mirror : {false, true}) {
          const auto at = [&](double a) {
            TDPoint p{r * std::cos(a * pi / 180.0) + 10.0 / 3.0,
                      r * std::sin(a * pi / 180.0) - 5.0 / 3.0};
            // Turns by exchanging coordinates instead of by sine and cosine, so a quarter turn
            // adds no rounding of its own.
            for (int k = 0; k < turn; ++k) p = {p.y, -p.x};
            if (mirror) p.x = -p.x;
            return p;
          };
          const TDPoint a = at(start), m = at(start + sweep / 2), c = at(start + sweep);
          const auto v = DxfArcVertices(a, m, c);
          ASSERT_EQ(v.size(), 21u);
          const std::string where = std::to_string(start) + " " + std::to_string(sweep) + " " +
                                    std::to_string(turn) + (mirror ? " mirrored" : "");
          // The centre carries the 1e-9 of its divisors: a few millionths off at most.
          EXPECT_NEAR(std::hypot(v[10].x - m.x, v[10].y - m.y), 0.0, 1e-4) << where;
          // The path may begin at either end of the arc, so the far end is chosen by where the
          // first vertex lies.
          const bool fromStart = std::hypot(v[0].x - a.x, v[0].y - a.y) < 1e-4;
          const TDPoint last = fromStart ? c : a;
          EXPECT_NEAR(std::hypot(v[20].x - last.x, v[20].y - last.y), 0.0, 1e-4) << where;
        }
      }
    }
  }
}

TEST(DxfWriter, SavesThroughATemporaryFile) {
  Written w;
  vqtest::TempFolder scratch;
  const auto dir = scratch.Path();
  WriteDxfFile(w.x, w.o, dir / "b.dxf");
  EXPECT_TRUE(std::filesystem::exists(dir / "b.dxf"));
  // The parent folder does not exist; the writer must report that and not create it.
  EXPECT_THROW(WriteDxfFile(w.x, w.o, dir / "missing" / "b.dxf"), common::FileIoError);
}

// --- board conversion ---

struct Converted {
  Board board;
  TDxfExport x;
  TDxfOptions o = Options();
  explicit Converted(Board b) : board(std::move(b)) {}
  // Layers come first because primitives are sorted into them, and extents before primitives
  // because mirroring needs the board's left and right limits. Options must be set before this
  // call. Coordinates stay in board units, as no conversion is done here.
  Converted& Run() {
    BuildDxfLayers(x, board, testing::Messages);
    ComputeDxfExtents(x, board, o);
    BuildDxfPrimitives(x, board, o);
    return *this;
  }
  // Without an index the first layer of the kind is returned. A missing layer throws, so the test
  // fails with a message instead of reading a wrong layer. The reference points into x and must
  // not be kept across another Run().
  const TDLayer& Layer(int kind, int index = -1) const {
    for (const TDLayer& l : x.DxfLayers)
      if (l.Kind == kind && (index < 0 || l.LayerIndex == index)) return l;
    throw std::runtime_error("no layer");
  }
};

TComponent OnePad(const common::TContact& pad, bool bottom = false, int rotation = 0) {
  TComponent c;
  c.alive = true;
  c.x = 50;
  c.y = 50;
  c.bottomSide = bottom;
  c.rotation = rotation;
  // The pad goes to index 1; the entries at 0 and 2 stay at their defaults and must draw nothing,
  // which the exact lists of kinds below rely on.
  c.pads.resize(3);
  c.pads[1] = pad;
  return c;
}

TEST(DxfBoard, RoundThroughPad) {
  Converted c(testing::MakeBoard(2, {OnePad(Pad(1, 0, 0, common::psEllipse, 1.5, 1.5, 0.8))}, {}));
  c.o.Swell = 0.5;
  c.o.PasteMargin = 0.25;
  c.Run();
  for (int s : {0, 1}) {
    const TDLayer& cu = c.Layer(dlCopper, s);
    ASSERT_EQ(Kinds(cu), (std::vector<int>{dpDisc}));
    // Radii from the pad's 1.5 and the hole's 0.8: copper 0.75, hole 0.4, mask 0.75 + 0.5 swell =
    // 1.25, paste 0.75 - 0.25 margin = 0.5.
    EXPECT_NEAR(cu.Primitives[0].Points[0].x - cu.Primitives[0].Points[1].x, 0.75, 1e-9);
    const TDLayer& holes = c.Layer(dlHoles, s);
    ASSERT_EQ(Kinds(holes), (std::vector<int>{dpCircle}));
    EXPECT_NEAR(holes.Primitives[0].Points[1].x - 50, 0.4, 1e-9);
  }
  for (int kind : {dlTopMask, dlBottomMask}) {
    const TDLayer& m = c.Layer(kind);
    ASSERT_EQ(Kinds(m), (std::vector<int>{dpDisc, dpDisc}));
    EXPECT_NEAR(m.Primitives[1].Points[1].x - 50, 1.25, 1e-9);
  }
  for (int kind : {dlTopPaste, dlBottomPaste}) {
    const TDLayer& p = c.Layer(kind);
    ASSERT_EQ(Kinds(p), (std::vector<int>{dpDisc}));
    EXPECT_NEAR(p.Primitives[0].Points[1].x - 50, 0.5, 1e-9);
  }
}

TEST(DxfBoard, SurfacePadOnTheBottomAndATurnedRectangle) {
  Converted c(testing::MakeBoard(
      2, {OnePad(Pad(1, 0, 0, common::psRectangle, 2, 1, 0, true), true, 1)}, {}));
  c.Run();
  EXPECT_TRUE(c.Layer(dlCopper, 0).Primitives.empty());
  EXPECT_TRUE(c.Layer(dlTopMask).Primitives.empty());
  EXPECT_TRUE(c.Layer(dlTopPaste).Primitives.empty());
  EXPECT_TRUE(c.Layer(dlHoles, 1).Primitives.empty());
  const TDLayer& cu = c.Layer(dlCopper, 1);
  ASSERT_EQ(Kinds(cu), (std::vector<int>{dpFilledRectangle}));
  // The 2 by 1 pad on a part turned once lies across, so its extents are exchanged to 1 by 2.
  EXPECT_NEAR(cu.Primitives[0].Points[1].x - cu.Primitives[0].Points[0].x, 1, 1e-9);  // sx
  EXPECT_NEAR(cu.Primitives[0].Points[1].y - cu.Primitives[0].Points[0].y, 2, 1e-9);  // sy
  EXPECT_EQ(c.Layer(dlBottomMask).Primitives.size(), 1u);
  EXPECT_EQ(c.Layer(dlBottomPaste).Primitives.size(), 1u);
}

TEST(DxfBoard, TracesViasAndHoleFilter) {
  TComponent comp = OnePad(Pad(1, 0, 0, common::psEllipse, 2, 2, 1));
  comp.holes.resize(3);
  comp.holes[1] = {true, false, 8, 4, 20, 0};
  TTracePoint via = P(10, 0, 0, 1);
  via.viaDiameter = 4;
  via.viaRing = 1;
  // The chain runs from (0, 0) to the via at (10, 0) on the top layer and on to (10, 10) on the
  // bottom one, so each copper layer gets one segment.
  Board b = testing::MakeBoard(2, {comp}, {testing::PadChain(0, 1, 0, 1, {P(0, 0, 0), via, P(10, 10, 1)})});
  struct Case {
    int rg;
    std::size_t holes;  // circles on each holes layer: pad, via, mounting hole
  } cases[] = {{0, 3}, {1, 2}, {2, 2}};
  for (const Case& k : cases) {
    Converted c(b);
    c.o.RG_Holes = k.rg;
    c.Run();
    EXPECT_EQ(c.Layer(dlHoles, 0).Primitives.size(), k.holes) << k.rg;
  }
  Converted c(b);
  c.Run();
  // Top: pad disc, the first segment with its end discs, then the via disc (the same as the
  // segment's end disc at the via? no: a different radius) .
  const TDLayer& top = c.Layer(dlCopper, 0);
  ASSERT_EQ(Kinds(top), (std::vector<int>{dpDisc, dpLine, dpDisc, dpDisc, dpDisc}));
  // The via's disc has half of viaDiameter as its radius, 4 / 2 = 2.
  EXPECT_NEAR(top.Primitives[4].Points[1].x - top.Primitives[4].Points[0].x, 2, 1e-9);
  const TDLayer& bottom = c.Layer(dlCopper, 1);
  EXPECT_EQ(Kinds(bottom), (std::vector<int>{dpDisc, dpLine, dpDisc, dpDisc, dpDisc}));
}

TEST(DxfBoard, ConductorOnEveryCopperLayer) {
  Board b = testing::MakeBoard(3, {}, {});
  TPShape s;
  s.alive = true;
  s.type = stFilledRect;
  s.layerKind = lkConductor;
  s.allLayers = true;
  s.points = {{0, 0}, {10, 10}};
  b.BoardShapes.push_back(s);
  Converted c(b);
  c.Run();
  std::size_t total = 0;
  for (const TDLayer& l : c.x.DxfLayers) {
    total += l.Primitives.size();
    if (l.Kind == dlCopper) {
      EXPECT_EQ(l.Primitives.size(), 1u);
    }
  }
  // The sum over all layers equals the three copper layers, so the shape has left nothing on the
  // mask, paste or holes layers.
  EXPECT_EQ(total, 3u);
}

TEST(DxfBoard, TableCellLines) {
  struct Case {
    const char* text;
    // A line feed at the end adds no empty line, but an empty line in the middle stays and takes
    // up its height. A carriage return is kept at this stage; the file writer drops it with the
    // other control characters.
    std::vector<std::string> lines;
  } cases[] = {{"a\nb\n", {"a", "b"}},
               {"one\n", {"one"}},
               {"a\n\nb", {"a", "", "b"}},
               {"cr\r\nx", {"cr\r", "x"}}};
  for (const Case& k : cases) {
    Board b = testing::MakeBoard(2, {}, {});
    TPTable t;
    t.alive = true;
    t.layer = 1;
    t.cells.resize(1);
    t.cells[0].resize(1);
    sheets::TSField& cell = t.cells[0][0];
    cell.left = 0;
    cell.top = 0;
    cell.right = 30;
    cell.bottom = 12;
    cell.fontSize = 6;
    cell.alignment = 2;
    cell.text = k.text;
    b.BoardTables.push_back(t);
    Converted c(b);
    c.Run();
    const TDLayer& l = c.Layer(dlTopMarking);
    ASSERT_GE(l.Primitives.size(), 1u);
    EXPECT_EQ(l.Primitives[0].Kind, dpRectangle);
    std::vector<std::string> got;
    for (std::size_t i = 1; i < l.Primitives.size(); ++i) got.push_back(l.Primitives[i].Text);
    EXPECT_EQ(got, k.lines) << k.text;
    // Right aligned, the first line above the middle by half the lines; height 2 x 30 / 6.
    const TPrimitive& first = l.Primitives[1];
    EXPECT_EQ(first.Points[0].x, 27);
    EXPECT_EQ(first.Points[1].x, 10);
    EXPECT_EQ(first.Points[2].x, 2);
    EXPECT_EQ(first.Points[2].y, 0);
    // The cell's middle is 12 / 2 = 6 and a line is 10 high: one line starts at 6 - 5 = 1, two at
    // 6 - 10 = -4, three at 6 - 15 = -9.
    EXPECT_NEAR(first.Points[0].y, 6 - k.lines.size() / 2.0 * 10, 1e-9);
  }
}

TEST(DxfBoard, MirrorAndFlippedText) {
  Board b = testing::MakeBoard(2, {}, {});
  b.BoardOutline.present = true;
  b.BoardOutline.vertices = {{0, 0}, {100, 0}, {100, 50}};
  TPShape t;
  t.alive = true;
  t.type = stText;
  t.layerKind = lkTopGraphics;
  t.text = "T";
  t.fontSize = 10;
  t.points = {{10, 10}, {20, 20}};
  b.BoardShapes.push_back(t);
  Converted c(b);
  c.o.CB_Mirror = true;
  c.Run();
  const TDLayer& outline = c.Layer(dlOutline);
  ASSERT_EQ(outline.Primitives.size(), 1u);
  EXPECT_EQ(outline.Primitives[0].Points[0].x, 100);  // X = DxfMinX moves to DxfMaxX
  // Three vertices give four points, since the outline is closed by repeating its first one.
  EXPECT_EQ(outline.Primitives[0].Points.size(), 4u);
  const TPrimitive& text = c.Layer(dlTopGraphics).Primitives.at(0);
  // The text's box runs from 10 to 20, so its centre is 15, and mirroring between 0 and 100 puts
  // it at 0 + 100 - 15 = 85.
  EXPECT_EQ(text.Points[0].x, 85);
  EXPECT_NEAR(text.Points[1].x, 20 / 1.2, 1e-9);
  Converted f(b);
  f.o.CB_FlipText = true;
  f.board.BoardShapes[0].rotation = 1;
  f.Run();
  const TPrimitive& turned = f.Layer(dlTopGraphics).Primitives.at(0);
  EXPECT_EQ(turned.Points[1].y, 90);
  EXPECT_EQ(turned.Points[2].x, 1);  // a centred text stays centred
}

TEST(DxfBoard, LabelsBySizeOppositeEachOther) {
  TComponent comp;
  comp.alive = true;
  comp.x = 100;
  comp.y = 100;
  comp.bodyWidth = 10;
  comp.bodyHeight = 40;
  comp.refDes = "R1234567";  // 8 characters of 25 pixels, / 6: wider than the body
  comp.value = "10k";
  comp.mainLabelContent = 3;
  comp.mainLabelPlacement = 7;
  comp.addLabelContent = 4;
  comp.addLabelPlacement = 7;
  Converted c(testing::MakeBoard(2, {comp}, {}));
  c.Run();
  const TDLayer& l = c.Layer(dlTopMarking);
  ASSERT_EQ(l.Primitives.size(), 2u);
  const TPrimitive& main = l.Primitives[0];
  EXPECT_EQ(main.Text, "R1234567");
  // The two labels share one placement and so take opposite sides of the 10 wide body: 100 + 5
  // here and 100 - 5 for the second. Their vertical alignments, 0 and 2, are opposite as well.
  EXPECT_EQ(main.Points[0].x, 105);
  EXPECT_EQ(main.Points[1].y, 90);
  EXPECT_EQ(main.Points[2].y, 0);
  EXPECT_NEAR(main.Points[1].x, 50 / 6.0, 1e-9);  // "ABC" at size 25: 50 pixels high, / 6
  const TPrimitive& addl = l.Primitives[1];
  EXPECT_EQ(addl.Text, "10k");
  EXPECT_EQ(addl.Points[0].x, 95);
  // At 3 x 25 / 6 = 12.5 even the short text is wider than the body's 10, and it comes out turned
  // like the long one.
  EXPECT_EQ(addl.Points[1].y, 90);
  EXPECT_EQ(addl.Points[2].y, 2);
}

TEST(DxfGolden, FixtureBoard) {
  Converted c(testing::FixtureBoard());
  c.o.Selected.assign(13, true);
  c.Run();
  // The golden text is in inches, so conversion must follow Run(), once the primitives are in
  // place. The recording canvas from Options() measures the fixture's texts, which keeps the
  // result independent of the fonts on the machine.
  ConvertDxfUnits(c.x);
  testing::ExpectGolden(DxfFileText(c.x, c.o), "fixture.dxf");
}

}  // namespace
}  // namespace layout
