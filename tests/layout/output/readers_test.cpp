// The drill and DXF files read back by real readers: gerbv takes the drill program and writes
// it out again as its own drill file, from which the holes of each tool are counted; ezdxf
// (run with the system's Python) opens and audits the DXF file and counts the entities of each
// layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/output/drill.h"
#include "layout/output/dxf.h"
#include "platform/recording_canvas.h"
#include "tests/layout/output/gerber_fixture.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One folder for the whole test program, its own: parallel runs must not share the files.
fs::path Folder() {
  static const vqtest::TempFolder folder;
  return folder.Path();
}

struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

ToolRun Shell(const std::string& command, const fs::path& base) {
  ToolRun r;
  const fs::path out = base.string() + ".out", err = base.string() + ".err";
  r.exitCode = std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

bool Available(const char* probe) { return std::system(probe) == 0; }

// Holes per tool line of a drill file ("T10" ... until the next tool or the end).
std::vector<int> HolesPerTool(const std::string& text) {
  std::vector<int> counts;
  std::istringstream in(text);
  std::string line;
  bool body = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "%") body = true;
    if (!body || line.empty()) continue;
    if (line[0] == 'T' && line != "T00") counts.push_back(0);
    else if ((line[0] == 'X' || line[0] == 'Y') && !counts.empty()) ++counts.back();
  }
  return counts;
}

// The drill program of the board as the export writes it: tools numbered 1.. in order, holes in
// drilling order.
void WriteDrill(const Board& board, const TDrillOptions& o, const fs::path& file) {
  TDrillExport d;
  CollectDrillUnits(d, board, o);
  CollectDrillTools(d);
  AutoNumberTools(d);
  OrderDrillUnits(d);
  WriteDrillFile(d, board, o, file);
}

// The DXF file of the board with every layer selected, as the export writes it; x keeps the
// layers as written.
void WriteDxf(TDxfExport& x, const Board& board, TDxfOptions o, const fs::path& file,
              const TMessageLookup& messages = testing::Messages) {
  o.RasterCanvas = [](int w, int h) { return std::make_unique<platform::RecordingCanvas>(w, h); };
  BuildDxfLayers(x, board, messages);
  o.Selected.assign(x.DxfLayers.size(), true);
  ComputeDxfExtents(x, board, o);
  BuildDxfPrimitives(x, board, o);
  ConvertDxfUnits(x);
  WriteDxfFile(x, o, file);
}

struct DrillCase {
  const char* name;
  int metric;
  bool mirror;
};

TEST(Gerbv, ReadsTheDrillFileWithEveryHoleUnderItsTool) {
  if (!Available("command -v gerbv >/dev/null 2>&1")) GTEST_SKIP() << "gerbv is not installed";
  const DrillCase cases[] = {{"mm.drl", 1, false}, {"inch.drl", 0, false}, {"mirror.drl", 1, true}};
  for (const DrillCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDrillOptions o;
    o.RG_Metric = c.metric;
    o.CB_Mirror = c.mirror;
    const fs::path file = Folder() / c.name, back = Folder() / (std::string(c.name) + ".gerbv");
    WriteDrill(testing::FixtureBoard(), o, file);
    const ToolRun r = Shell("gerbv -x drill -o '" + back.string() + "' '" + file.string() + "'", file);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err.find("rror"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("CRITICAL"), std::string::npos) << r.err;
    // Pads and the via of one diameter, the polygon pads, the mounting hole.
    EXPECT_EQ(HolesPerTool(ReadText(back)), (std::vector<int>{9, 2, 1}));
    EXPECT_EQ(HolesPerTool(ReadText(file)), (std::vector<int>{9, 2, 1}));
  }
}

constexpr const char* kAudit = R"(import sys, collections, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
for e in auditor.errors:
    print("error", e.message)
counts = collections.Counter(e.dxf.layer for e in doc.modelspace())
for name, n in sorted(counts.items()):
    print("layer", n, name)
)";

TEST(Ezdxf, AuditsTheDxfFileWithEveryEntityOnItsLayer) {
  if (!Available("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1"))
    GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path script = Folder() / "audit.py";
  std::ofstream(script) << kAudit;
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "plain");
    TDxfExport x;
    TDxfOptions o;
    o.CB_Mirror = mirror;
    const fs::path file = Folder() / (mirror ? "mirror.dxf" : "plain.dxf");
    // Names as the language gives them, with blanks, full stops and Cyrillic letters.
    WriteDxf(x, testing::FixtureBoard(), o, file, [](int n) {
      return n == 36 ? std::string("Верхняя п. маска") : "m" + std::to_string(n);
    });
    const ToolRun r = Shell("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'", file);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, int> want;
    for (const TDLayer& l : x.DxfLayers)
      if (!l.Primitives.empty()) want[l.Name] = static_cast<int>(l.Primitives.size());
    ASSERT_TRUE(want.count("Верхняя_п__маска"));
    std::map<std::string, int> got;
    std::istringstream in(r.out);
    std::string word;
    int errors = -1;
    while (in >> word) {
      if (word == "errors") in >> errors;
      if (word == "layer") {
        int n = 0;
        std::string name;
        in >> n;
        std::getline(in >> std::ws, name);
        got[name] = n;
      }
    }
    EXPECT_EQ(errors, 0) << r.out;
    EXPECT_EQ(got, want);
  }
}

// --- positions read back ---

// A hole as the board has it: where the screen draws its pad, mounting hole or via, its drill
// and the copper layers it passes.
struct BoardHole {
  double x, y, diameter;
  std::set<int> layers;
};

// Every hole of the board holding every kind of object, from the board's own records.
std::vector<BoardHole> HolesOfTheBoard(const Board& b) {
  std::vector<BoardHole> holes;
  const std::set<int> all = {0, 1, 2, 3};
  for (const TComponent& c : b.BoardComponents) {
    if (!c.alive) continue;
    for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
      const common::TContact& pad = c.pads[static_cast<std::size_t>(i)];
      if (pad.number == i && !pad.surface && pad.hole > 0) holes.push_back({PadX(c, i), PadY(c, i), pad.hole, all});
    }
    for (int i = 1; i + 1 < static_cast<int>(c.holes.size()); ++i)
      if (c.holes[static_cast<std::size_t>(i)].live)
        holes.push_back({MountHoleX(c, i), MountHoleY(c, i),
                         c.holes[static_cast<std::size_t>(i)].holeDiameter, all});
  }
  // The vias stand at their own points, as the board draws them (sizes 5/1, 4/1, 4/1).
  holes.push_back({60, 30, 3, {0, 1}});
  holes.push_back({100, 40, 2, {1, 2}});
  holes.push_back({20, 120, 2, all});
  return holes;
}

// (x, y, diameter) in hundredths, for comparing as sets.
using HoleKey = std::tuple<long, long, long>;
HoleKey KeyOf(double x, double y, double d) {
  return {std::lround(x * 100), std::lround(y * 100), std::lround(d * 100)};
}

// Each hole of one list paired with one of the other, positions within posTolerance and
// diameters within diaTolerance of the keys' units.
template <class Set>
bool Matches(const Set& a, const Set& b, long posTolerance, long diaTolerance) {
  if (a.size() != b.size()) return false;
  std::vector<HoleKey> left(b.begin(), b.end());
  for (const HoleKey& k : a) {
    const auto it = std::find_if(left.begin(), left.end(), [&](const HoleKey& q) {
      return std::abs(std::get<0>(q) - std::get<0>(k)) <= posTolerance &&
             std::abs(std::get<1>(q) - std::get<1>(k)) <= posTolerance &&
             std::abs(std::get<2>(q) - std::get<2>(k)) <= diaTolerance;
    });
    if (it == left.end()) return false;
    left.erase(it);
  }
  return true;
}

template <class Set>
std::string Show(const Set& s) {
  std::ostringstream out;
  for (const HoleKey& k : s)
    out << "(" << std::get<0>(k) << "," << std::get<1>(k) << "," << std::get<2>(k) << ") ";
  return out.str();
}

// The drill program written in millimetres, plain and mirrored, read by gerbv and written out
// as its own drill file: every hole of the board at its place, under a tool of its own
// diameter, blind and through vias included.
TEST(Gerbv, DrillHolesWhereTheBoardHasThem) {
  if (!Available("command -v gerbv >/dev/null 2>&1")) GTEST_SKIP() << "gerbv is not installed";
  const Board board = testing::AllKindsBoard();
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "plain");
    TDrillOptions o;
    o.RG_Metric = 1;
    o.CB_Mirror = mirror;
    o.SelectedLayers.assign(board.BoardLayers.size(), true);
    const fs::path file = Folder() / (mirror ? "all_mirror.drl" : "all.drl");
    const fs::path back = file.string() + ".gerbv";
    WriteDrill(board, o, file);
    const ToolRun r = Shell("gerbv -x drill -o '" + back.string() + "' '" + file.string() + "'", file);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // gerbv's own file: inches, trailing zeros kept, four decimals.
    std::map<std::string, double> tools;
    std::multiset<HoleKey> read;
    std::istringstream in(ReadText(back));
    std::string line, tool;
    const std::regex def(R"(T(\d+)C([0-9.]+))"), hit(R"(X(-?\d+)Y(-?\d+))"), select(R"(T(\d+))");
    std::smatch m;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (std::regex_match(line, m, def)) tools[m[1]] = std::stod(m[2]) * 25.4 * 3;
      else if (std::regex_match(line, m, select)) tool = m[1];
      else if (std::regex_match(line, m, hit))
        read.insert({std::stol(m[1]), std::stol(m[2]), std::lround(tools[tool] * 100)});
    }
    const TDesignExtents e = DesignExtents(board);
    std::multiset<HoleKey> want;
    for (const BoardHole& h : HolesOfTheBoard(board)) {
      const double X = mirror ? e.MaxX + o.OriginX - h.x : h.x - (e.MinX - o.OriginX);
      const double Y = e.MaxY + o.OriginY - h.y;
      // In gerbv's units, and the drill to gerbv's three decimals of an inch.
      const double inch = 3 * 25.4;
      want.insert({std::lround(X / inch * 10000), std::lround(Y / inch * 10000),
                   std::lround(std::round(h.diameter / inch * 1000) / 1000 * inch * 100)});
    }
    // Positions to within the file's own step (0.01 mm, about 4 of gerbv's last digit) halved,
    // and gerbv's rounding.
    EXPECT_TRUE(Matches(read, want, 3, 0)) << Show(read) << "\n" << Show(want);
  }
}

constexpr const char* kCircles = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("CIRCLE"):
    print("circle", repr(e.dxf.center.x), repr(e.dxf.center.y), repr(e.dxf.radius), e.dxf.layer)
)";

// The DXF file, plain and mirrored, read by ezdxf: the circles of each board layer's holes
// layer are the holes of the board that pass that layer, at their places.
TEST(Ezdxf, HoleCirclesWhereTheBoardHasThem) {
  if (!Available("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1"))
    GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path script = Folder() / "circles.py";
  std::ofstream(script) << kCircles;
  const Board board = testing::AllKindsBoard();
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "plain");
    TDxfExport x;
    TDxfOptions o;
    o.CB_Mirror = mirror;
    o.OffsetX = 30;
    o.OffsetY = 15;
    const fs::path file = Folder() / (mirror ? "holes_mirror.dxf" : "holes.dxf");
    WriteDxf(x, board, o, file);
    std::map<std::string, int> holesLayer;  // file layer name -> board layer slot
    for (const TDLayer& l : x.DxfLayers)
      if (l.Kind == dlHoles) holesLayer[l.Name] = l.LayerIndex;
    const ToolRun r = Shell("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'", file);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The file's origin and its mirror line follow the DXF extents.
    const TDesignExtents d = DesignExtents(board, kDxfExtentsRule);
    std::map<int, std::set<HoleKey>> want, got;
    for (const BoardHole& h : HolesOfTheBoard(board)) {
      const double bx = mirror ? d.MaxX + d.MinX - h.x : h.x;
      for (int l : h.layers)
        want[l].insert(KeyOf((bx - (d.MinX - o.OffsetX)) / 76.2 * 1000,
                             (d.MaxY + o.OffsetY - h.y) / 76.2 * 1000, h.diameter / 76.2 * 1000));
    }
    std::istringstream in(r.out);
    std::string word;
    while (in >> word) {
      if (word != "circle") continue;
      double cx = 0, cy = 0, radius = 0;
      std::string layer;
      in >> cx >> cy >> radius;
      std::getline(in >> std::ws, layer);
      ASSERT_TRUE(holesLayer.count(layer)) << "circle on " << layer;
      got[holesLayer[layer]].insert(KeyOf(cx * 1000, cy * 1000, 2 * radius * 1000));
    }
    // ezdxf gives what the file holds, four decimals of an inch.
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [layer, holes] : want) {
      SCOPED_TRACE("holes of layer " + std::to_string(layer));
      EXPECT_TRUE(Matches(got[layer], holes, 6, 20)) << Show(got[layer]) << "\n" << Show(holes);
    }
  }
}

// A through pad whose drill is 0 and a via whose ring takes half its diameter have no hole: the
// drill program read by gerbv holds no tool of no diameter and no hit for them, the drill
// drawing gives them no symbol, and the DXF file no circle on a holes layer.
TEST(Readers, HoleWithoutADrillIsInNoOutput) {
  if (!Available("command -v gerbv >/dev/null 2>&1")) GTEST_SKIP() << "gerbv is not installed";
  if (!Available("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1"))
    GTEST_SKIP() << "python3-ezdxf is not installed";
  Board board = testing::FixtureBoard();
  board.BoardComponents[0].pads[1].hole = 0;      // a through pad without a drill
  board.BoardNets[0].chains[0].points[1].viaRing = 2.5;  // the via of diameter 5: no hole
  TDrillOptions o;
  o.RG_Metric = 1;
  const fs::path file = Folder() / "no_drill.drl", back = Folder() / "no_drill.drl.gerbv";
  WriteDrill(board, o, file);
  const ToolRun r = Shell("gerbv -x drill -o '" + back.string() + "' '" + file.string() + "'", file);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::regex def(R"(T(\d+)C([0-9.]+))");
  std::smatch m;
  std::istringstream in(ReadText(back));
  std::string line;
  int tools = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!std::regex_match(line, m, def)) continue;
    ++tools;
    EXPECT_GT(std::stod(m[2]), 0.0) << line;
  }
  EXPECT_EQ(tools, 3);
  // The other seven pads of 1 mm, the two polygon pads, the mounting hole.
  EXPECT_EQ(HolesPerTool(ReadText(file)), (std::vector<int>{7, 2, 1}));

  TGerberExport g;
  BuildGerberLayers(g, board, testing::Messages);
  CollectDrillHoles(g, board, testing::FixtureOptions(g, 4));
  CollectHoleDiameters(g);
  EXPECT_EQ(g.DrillHoles.size(), 10u);
  for (const THoleSymbol& h : g.HoleSymbols) EXPECT_GT(h.diameter, 0.0);

  const fs::path script = Folder() / "no_drill_circles.py";
  std::ofstream(script) << kCircles;
  TDxfExport x;
  const fs::path dxf = Folder() / "no_drill.dxf";
  WriteDxf(x, board, TDxfOptions{}, dxf);
  const ToolRun c = Shell("/usr/bin/python3 '" + script.string() + "' '" + dxf.string() + "'", dxf);
  ASSERT_EQ(c.exitCode, 0) << c.err;
  std::istringstream circles(c.out);
  int count = 0;
  while (std::getline(circles, line)) {
    std::istringstream words(line);
    std::string word, layer;
    double cx = 0, cy = 0, radius = 0;
    words >> word >> cx >> cy >> radius >> layer;
    ++count;
    EXPECT_GT(radius, 0.0) << line;
  }
  // Ten holes on each of the two holes layers.
  EXPECT_EQ(count, 20);
}

constexpr const char* kLayerEntities = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxftype() == "POLYLINE":
        print(e.dxf.layer, "POLYLINE", " ".join("%.4f,%.4f" % (v.dxf.location.x, v.dxf.location.y) for v in e.vertices))
    else:
        print(e.dxf.layer, e.dxftype())
)";

// What ezdxf reads of two boards: with a paste margin wider than the pads and a swell below zero
// that takes them, the paste and mask layers hold nothing (no opening turned inside out to the
// pad's size again); an arc whose three points lie in a line is the line, as the board draws
// it, not the half circle of its pulled-in centre.
TEST(Ezdxf, OpeningsAndArcsInALineAsTheBoardHasThem) {
  if (!Available("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1"))
    GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path script = Folder() / "layer_entities.py";
  std::ofstream(script) << kLayerEntities;
  Board board = testing::FixtureBoard();
  TPShape arc;
  arc.alive = true;
  arc.type = stArc3;
  arc.layerKind = lkTopGraphics;
  arc.lineWidth = 1.0;
  arc.points = {{20, 65}, {40, 65}, {60, 65}};
  board.BoardShapes.push_back(arc);
  arc.points = {{20, 75}, {23, 75}, {26, 75}};  // short: the board too draws it as an arc
  board.BoardShapes.push_back(arc);
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "plain");
    TDxfExport x;
    TDxfOptions o;
    o.CB_Mirror = mirror;
    o.Swell = -3.5;
    o.PasteMargin = 3.5;
    const fs::path file = Folder() / (mirror ? "openings_mirror.dxf" : "openings.dxf");
    WriteDxf(x, board, o, file);
    const ToolRun r = Shell("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'", file);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream in(r.out);
    std::string line;
    int graphics = 0;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string layer, type;
      words >> layer >> type;
      for (const char* opening : {"m35", "m36", "m37", "m38"}) EXPECT_NE(layer, opening) << line;
      if (layer != "m33" || type != "POLYLINE") continue;
      ++graphics;
      // Every vertex of the long arc lies on its line, 65 units down from the top.
      std::vector<double> ys;
      for (std::string v; words >> v;) ys.push_back(std::stod(v.substr(v.find(',') + 1)));
      const double line65 = (x.DxfOriginY * 76.2 - 65) / 76.2;
      if (std::fabs(ys.front() - line65) < 0.001) {
        EXPECT_EQ(ys.size(), 3u) << line;
        for (double y : ys) EXPECT_NEAR(y, line65, 0.0002) << line;
      } else {
        EXPECT_EQ(ys.size(), 21u) << line;  // the short one stays an arc
      }
    }
    EXPECT_EQ(graphics, 2);
  }
}

// Prints, for every point (x, y) given after the file and the layer (or listed in the file named
// after an "@"), 1 when a filled entity of
// that layer covers it (a SOLID, or a wide POLYLINE within half its width, a bulged segment as
// its circle), else 0; a CIRCLE or a thin polyline covers the points on it.
constexpr const char* kCovered = R"(import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
layer = sys.argv[2]
args = open(sys.argv[3][1:]).read().split() if sys.argv[3].startswith("@") else sys.argv[3:]
pts = [tuple(map(float, a.split(","))) for a in args]
def seg(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    l = dx * dx + dy * dy
    t = 0 if l == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)
def inside(p, poly):
    s = 0
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        c = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
        if abs(c) < 1e-12: continue
        if s == 0: s = 1 if c > 0 else -1
        elif (c > 0) != (s > 0): return False
    return True
def covers(e, p):
    t = e.dxftype()
    if t == "SOLID":
        v = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx3, e.dxf.vtx2]
        return inside(p, [(q[0], q[1]) for q in v])
    if t == "CIRCLE":
        c = e.dxf.center
        return abs(math.hypot(p[0] - c[0], p[1] - c[1]) - e.dxf.radius) < 0.002
    if t == "POLYLINE":
        half = max(e.dxf.default_start_width / 2, 0.002)
        vs = list(e.vertices)
        for i in range(len(vs) - 1):
            a, b = vs[i].dxf.location, vs[i + 1].dxf.location
            if vs[i].dxf.bulge:
                c = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
                r = math.hypot(b[0] - a[0], b[1] - a[1]) / 2
                if abs(math.hypot(p[0] - c[0], p[1] - c[1]) - r) <= half: return True
            elif seg(p, a, b) <= half: return True
    return False
def box(e):
    t = e.dxftype()
    if t == "SOLID":
        q = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
        xs, ys, m = [v[0] for v in q], [v[1] for v in q], 0.002
    elif t == "CIRCLE":
        c, r = e.dxf.center, e.dxf.radius
        xs, ys, m = [c[0] - r, c[0] + r], [c[1] - r, c[1] + r], 0.002
    else:
        vs = [v.dxf.location for v in e.vertices]
        xs, ys = [v[0] for v in vs], [v[1] for v in vs]
        m = max(e.dxf.default_start_width / 2, 0.002) + (max(xs) - min(xs) + max(ys) - min(ys))
    return (min(xs) - m, min(ys) - m, max(xs) + m, max(ys) + m)
ents = [(e, box(e)) for e in doc.modelspace() if e.dxf.layer == layer]
def any_covers(p):
    return any(b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3] and covers(e, p) for e, b in ents)
print(" ".join("1" if any_covers(p) else "0" for p in pts))
)";

// A stretched ellipse as the board draws it, in every place the DXF file takes one: an
// "Эллипс" pad on copper and, swollen, on the mask (the component turned each quarter), a
// filled ellipse drawn on the graphics, and a component's outlined and filled ellipses on its
// marking. Points just inside the ellipse are covered and points outside it, inside the
// obround of the same box, are not; the outlined ellipse passes through its box's top side.
TEST(Ezdxf, StretchedEllipsesAsTheBoardDrawsThem) {
  if (!Available("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1"))
    GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path script = Folder() / "covered.py";
  std::ofstream(script) << kCovered;
  for (int rotation = 0; rotation < 4; ++rotation) {
    SCOPED_TRACE("rotation " + std::to_string(rotation));
    Board board = testing::MakeBoard(2, {}, {});
    TComponent c;
    c.alive = true;
    c.x = 60;
    c.y = 40;
    c.rotation = rotation;
    c.bodyWidth = (rotation & 1) ? 8 : 40;
    c.bodyHeight = (rotation & 1) ? 40 : 8;
    c.refDes = "U1";
    c.pads.resize(3);
    c.pads[1] = testing::Pad(1, 0, 0, common::psEllipse, 18, 6, 3);
    c.shapes.resize(4);
    c.shapes[1] = {common::skFrameEllipse, false, -0.5, -0.5, 0.5, 0.5, 0, 0};
    c.shapes[2] = {common::skFillEllipse, false, 0.0, -0.25, 0.5, 0.25, 0, 0};
    board.BoardComponents.push_back(c);
    TPShape filled;
    filled.alive = true;
    filled.type = stFilledEllipse;
    filled.layerKind = lkTopGraphics;
    filled.lineWidth = 0.5;
    filled.points = {{80, 72}, {40, 60}};  // dragged from right to left
    board.BoardShapes.push_back(filled);

    TDxfExport x;
    TDxfOptions o;
    o.Swell = 0.6;
    o.CB_Text = false;
    const fs::path file = Folder() / ("ellipses_" + std::to_string(rotation) + ".dxf");
    WriteDxf(x, board, o, file);
    auto layerOf = [&](int kind, int index) {
      for (const TDLayer& l : x.DxfLayers)
        if (l.Kind == kind && (kind != dlCopper || l.LayerIndex == index)) return DxfLayerName(l.Name);
      return std::string();
    };
    // Points of the ellipse of centre (cx, cy) and half axes (rx, ry) at (u, v) of the half
    // axes: inside when u² + v² < 1.
    struct Probe {
      std::string layer;
      double cx, cy, rx, ry;
      std::vector<std::tuple<double, double, bool>> at;  // u, v, covered
    };
    const bool turned = (rotation & 1) != 0;
    const double prx = turned ? 3 : 9, pry = turned ? 9 : 3;
    // Inside the ellipse near its ends, and outside it where the obround's corners are.
    const std::vector<std::tuple<double, double, bool>> solid = {
        {0.0, 0.0, true},   {0.9, 0.3, true},    {-0.3, 0.9, true},   {0.0, -0.95, true},
        {0.78, 0.9, false}, {-0.78, -0.9, false}, {0.9, -0.78, false}, {-0.9, 0.78, false}};
    const TDPoint a = ComponentItemPoint(c, 0.0, -0.25), b = ComponentItemPoint(c, 0.5, 0.25);
    const std::vector<Probe> probes = {
        {layerOf(dlCopper, 0), 60, 40, prx, pry, solid},
        {layerOf(dlTopMask, 0), 60, 40, prx + 0.6, pry + 0.6, solid},
        {layerOf(dlTopGraphics, 0), 60, 66, 20, 6, solid},
        {layerOf(dlTopMarking, 0), (a.x + b.x) / 2, (a.y + b.y) / 2, std::fabs(b.x - a.x) / 2,
         std::fabs(b.y - a.y) / 2, {{0.0, 0.0, true}, {0.5, 0.5, true}, {-0.45, -0.4, true}}},
        // The outline: on its top and bottom, not on the circle of its box's width.
        {layerOf(dlTopMarking, 0), 60, 40, c.bodyWidth / 2, c.bodyHeight / 2,
         {{0.0, 1.0, true}, {0.0, -1.0, true}, {std::sqrt(0.5), std::sqrt(0.5), true}}},
    };
    for (const Probe& pr : probes) {
      ASSERT_FALSE(pr.layer.empty());
      std::string args;
      for (const auto& [u, v, _] : pr.at) {
        const double bx = pr.cx + u * pr.rx, by = pr.cy + v * pr.ry;
        args += " " + std::to_string(bx / 76.2 - x.DxfOriginX) + "," +
                std::to_string(x.DxfOriginY - by / 76.2);
      }
      const ToolRun r = Shell("/usr/bin/python3 '" + script.string() + "' '" + file.string() +
                                  "' '" + pr.layer + "'" + args,
                              file);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      std::istringstream in(r.out);
      for (const auto& [u, v, covered] : pr.at) {
        int got = -1;
        in >> got;
        EXPECT_EQ(got, covered ? 1 : 0) << pr.layer << " at (" << u << ", " << v << ") of the ellipse at ("
                                        << pr.cx << ", " << pr.cy << ")";
      }
    }
  }
}

// Every pad shape, turned in its pattern or not, on parts at each quarter turn on either side
// (testing::PadsBoard), read by ezdxf from the copper, mask and paste layers, plain and
// mirrored: around every pad, each point is covered exactly where the pad's record, grown by the
// swell or shrunk by the margin, puts copper or an opening (points near an edge left out).
TEST(Ezdxf, EveryPadShapeTurnedAndOnEitherSideAsItsRecordsGiveIt) {
  if (!Available("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1"))
    GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path script = Folder() / "covered_pads.py";
  std::ofstream(script) << kCovered;
  const Board board = testing::PadsBoard();
  const double swell = 0.6, margin = 0.45;
  struct LayerCase {
    int kind, slot;  // the DXF layer
    bool bottom;     // the side whose surface pads it carries
    double grow;
  };
  const LayerCase layers[] = {{dlCopper, 0, false, 0},       {dlCopper, 1, true, 0},
                              {dlTopMask, -1, false, swell}, {dlBottomMask, -1, true, swell},
                              {dlTopPaste, -1, false, -margin}, {dlBottomPaste, -1, true, -margin}};
  for (bool mirror : {false, true}) {
    TDxfExport x;
    TDxfOptions o;
    o.CB_Mirror = mirror;
    o.Swell = swell;
    o.PasteMargin = margin;
    o.CB_Text = false;
    o.OffsetX = 12;
    o.OffsetY = 6;
    const fs::path file = Folder() / (mirror ? "pads_mirror.dxf" : "pads.dxf");
    WriteDxf(x, board, o, file);
    const TDesignExtents d = DesignExtents(board, kDxfExtentsRule);
    for (const LayerCase& l : layers) {
      std::string layer;
      for (const TDLayer& dl : x.DxfLayers)
        if (dl.Kind == l.kind && (l.slot < 0 || dl.LayerIndex == l.slot)) layer = DxfLayerName(dl.Name);
      SCOPED_TRACE(layer + (mirror ? " mirrored" : ""));
      ASSERT_FALSE(layer.empty());
      std::vector<testing::LiteralPad> pads;
      for (const TComponent& c : board.BoardComponents)
        for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
          const common::TContact& p = c.pads[static_cast<std::size_t>(i)];
          if (!p.surface || c.bottomSide == l.bottom) pads.emplace_back(c, p, l.grow, false);
        }
      auto covered = [&](double px, double py) {
        return std::any_of(pads.begin(), pads.end(), [&](const testing::LiteralPad& p) { return p.Covers(px, py); });
      };
      // Points at fractions of each pad's half extents, inside, on the way out and beyond. Not
      // its very centre: a disc is written as a ring whose inner edge closes there, to within
      // the file's last digit.
      const double f[] = {-1.3, -1.05, -0.9, -0.6, -0.25, 0.04, 0.3, 0.65, 0.92, 1.08, 1.3};
      std::vector<std::pair<TDPoint, bool>> probes;
      for (const testing::LiteralPad& p : pads)
        for (double u : f)
          for (double v : f) {
            const double bx = p.cx + u * p.hx, by = p.cy + v * p.hy;
            const bool want = covered(bx, by);
            bool atEdge = false;
            for (int k = 0; k < 8 && !atEdge; ++k)
              atEdge = covered(bx + 0.12 * std::cos(k * M_PI / 4), by + 0.12 * std::sin(k * M_PI / 4)) != want;
            if (!atEdge) probes.push_back({{bx, by}, want});
          }
      ASSERT_GT(probes.size(), 2000u);
      const fs::path points = Folder() / "pad_points.txt";
      {
        std::ofstream out(points);
        for (const auto& [b, want] : probes) {
          const double bx = mirror ? d.MaxX + d.MinX - b.x : b.x;
          out << (bx - (d.MinX - o.OffsetX)) / 76.2 << "," << (d.MaxY + o.OffsetY - b.y) / 76.2 << "\n";
        }
      }
      const ToolRun r = Shell("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' '" +
                                  layer + "' '@" + points.string() + "'",
                              file);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      std::istringstream in(r.out);
      int wrong = 0;
      std::string where;
      for (const auto& [b, want] : probes) {
        int got = -1;
        in >> got;
        if (got == (want ? 1 : 0)) continue;
        ++wrong;
        if (where.size() < 300)
          where += "(" + std::to_string(b.x) + "," + std::to_string(b.y) + (want ? " covered) " : " open) ");
      }
      EXPECT_EQ(wrong, 0) << where;
    }
  }
}

}  // namespace
}  // namespace layout
