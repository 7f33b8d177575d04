// The drill and DXF files read back by real readers: gerbv takes the drill program and writes
// it out again as its own drill file, from which the holes of each tool are counted; ezdxf
// (run with the system's Python) opens and audits the DXF file and counts the entities of each
// layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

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
    Board board = testing::FixtureBoard();
    TDrillExport d;
    TDrillOptions o;
    o.RG_Metric = c.metric;
    o.CB_Mirror = c.mirror;
    CollectDrillUnits(d, board, o);
    CollectDrillTools(d);
    AutoNumberTools(d);
    OrderDrillUnits(d);
    const fs::path file = Folder() / c.name, back = Folder() / (std::string(c.name) + ".gerbv");
    WriteDrillFile(d, board, o, file);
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
    Board board = testing::FixtureBoard();
    TDxfExport x;
    TDxfOptions o;
    o.CB_Mirror = mirror;
    o.RasterCanvas = [](int w, int h) { return std::make_unique<platform::RecordingCanvas>(w, h); };
    // Names as the language gives them, with blanks, full stops and Cyrillic letters.
    BuildDxfLayers(x, board, [](int n) {
      return n == 36 ? std::string("Верхняя п. маска") : "m" + std::to_string(n);
    });
    o.Selected.assign(x.DxfLayers.size(), true);
    ComputeDxfExtents(x, board, o);
    BuildDxfPrimitives(x, board, o);
    ConvertDxfUnits(x);
    const fs::path file = Folder() / (mirror ? "mirror.dxf" : "plain.dxf");
    WriteDxfFile(x, o, file);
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

}  // namespace
}  // namespace layout
