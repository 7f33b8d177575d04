// The files the export windows write, over the settings the windows allow, read back and
// checked against the board's own records: the drill program parsed (and read by gerbv), hole
// by hole, in both units, plain and mirrored, with every hole filter and layer choice.
#include <gtest/gtest.h>

#include <QTest>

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
#include "layout/shell/drill_export.h"
#include "layout/shell/dxf_export.h"
#include "layout/shell/gerber_export.h"
#include "layout/shell/settings.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/layout/output/gerber_fixture.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const auto* const kExportFilesEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Available(const char* probe) { return std::system(probe) == 0; }

// A hole as the board's records give it: where it is, its drill, what makes it (the dialog's
// source boxes: 0 pads, 1 vias, 2 mounting holes) and which copper layers it passes (empty:
// every one).
struct RecordHole {
  double x, y, diameter;
  int source;
  std::set<int> layers;
  bool Plated() const { return source != 2; }
};

// The holes of the board with every kind of object (four layers), read from its records.
std::vector<RecordHole> HolesOfTheRecords(const layout::Board& b) {
  std::vector<RecordHole> holes;
  for (const layout::TComponent& c : b.BoardComponents) {
    for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
      const common::TContact& pad = c.pads[static_cast<std::size_t>(i)];
      if (pad.number == i && !pad.surface && pad.hole > 0)
        holes.push_back({layout::PadX(c, i), layout::PadY(c, i), pad.hole, 0, {}});
    }
    for (int i = 1; i + 1 < static_cast<int>(c.holes.size()); ++i) {
      const common::TComHole& h = c.holes[static_cast<std::size_t>(i)];
      if (h.live) holes.push_back({layout::MountHoleX(c, i), layout::MountHoleY(c, i), h.holeDiameter, 2, {}});
    }
  }
  // The vias (diameter less twice the ring): top to layer 1, layer 1 to 2, top to bottom.
  holes.push_back({60, 30, 3, 1, {0, 1}});
  holes.push_back({100, 40, 2, 1, {1, 2}});
  holes.push_back({20, 120, 2, 1, {}});
  return holes;
}

// A hit of a drill program: position and drill in the file's units, rounded to its last digit.
using Hit = std::tuple<long, long, long>;

struct DrillProgram {
  bool metric = false;
  std::map<int, double> tools;  // number -> diameter
  std::multiset<Hit> hits;
  std::string error;
};

// Reads the program as a drilling machine would: the unit line, the tools, then modal X and Y
// words under the tool last selected.
DrillProgram ParseDrill(const std::string& text) {
  DrillProgram p;
  std::istringstream in(text);
  std::string line;
  const std::regex def(R"(T(\d+)C([0-9.]+))"), select(R"(T(\d+))"),
      hit(R"((?:X([+-]\d+))?(?:Y([+-]\d+))?)");
  std::smatch m;
  bool body = false;
  int tool = -1;
  long x = 0, y = 0;
  bool haveX = false, haveY = false;
  while (std::getline(in, line)) {
    if (line.empty() || line.back() != '\r') {
      if (!line.empty()) p.error = "line without CR LF: " + line;
      continue;
    }
    line.pop_back();
    if (!body) {
      if (line == "METRIC,0000.00") p.metric = true;
      else if (std::regex_match(line, m, def)) p.tools[std::stoi(m[1])] = std::stod(m[2]);
      else if (line == "%") body = true;
      continue;
    }
    if (line == "T00" || line == "M30") continue;
    if (std::regex_match(line, m, select)) {
      tool = std::stoi(m[1]);
      if (!p.tools.count(tool)) p.error = "tool not defined: " + line;
      continue;
    }
    if (!std::regex_match(line, m, hit)) {
      p.error = "not a hit: " + line;
      continue;
    }
    if (m[1].matched) x = std::stol(m[1]), haveX = true;
    if (m[2].matched) y = std::stol(m[2]), haveY = true;
    if (tool < 0 || !haveX || !haveY) p.error = "hit before its tool or its first coordinates";
    const double unit = p.metric ? 1000.0 : 10000.0;
    p.hits.insert({x, y, std::lround(p.tools[tool] * unit)});
  }
  return p;
}

std::string Show(const std::multiset<Hit>& s) {
  std::ostringstream out;
  for (const Hit& h : s) out << "(" << std::get<0>(h) << "," << std::get<1>(h) << "," << std::get<2>(h) << ") ";
  return out.str();
}

// Each hit of one list paired with one of the other within tol of the last digit.
bool SameHits(const std::multiset<Hit>& a, const std::multiset<Hit>& b, long tol) {
  if (a.size() != b.size()) return false;
  std::vector<Hit> left(b.begin(), b.end());
  for (const Hit& k : a) {
    const auto it = std::find_if(left.begin(), left.end(), [&](const Hit& q) {
      return std::abs(std::get<0>(q) - std::get<0>(k)) <= tol &&
             std::abs(std::get<1>(q) - std::get<1>(k)) <= tol &&
             std::abs(std::get<2>(q) - std::get<2>(k)) <= tol;
    });
    if (it == left.end()) return false;
    left.erase(it);
  }
  return true;
}

class ExportFiles : public ::testing::Test {
 protected:
  ExportFiles() {
    settings_.UnitFactor = 3.0;
    settings_.UnitLabel = "mm";
    settings_.drilldx = settings_.drilldy = 30;
    settings_.boutlinewidth = 0.75;
    settings_.MarkFontName = "DejaVu Sans";
    settings_.MarkFontSize = 5;
    settings_.MarkLineWidth = 0.75;
    settings_.TableLineWidth = 0.75;
  }
  layout::TGerberContext Context() {
    return {&board_, &settings_, &common::BuiltInLanguage(layout::LanguageProgram()), &labels_};
  }
  // Every question answered Yes, every message taken, the texts kept.
  platform::ScopedDialogHook AnswerYes() {
    return platform::ScopedDialogHook([this](const platform::DialogRequest& r) {
      asked_.push_back(r.text);
      return platform::DialogAnswer{r.kind == platform::DialogRequest::Kind::Message
                                        ? platform::MsgResult::Ok
                                        : platform::MsgResult::Yes,
                                    {}};
    });
  }

  vqtest::TempFolder folder_;
  layout::Board board_ = layout::testing::AllKindsBoard();
  layout::LayoutSettings settings_;
  layout::LabelMenuChecks labels_;
  std::vector<std::string> asked_;
};

// The drill program over what "Экспорт N/C Drill" offers: both units of the file, the offsets
// typed in either display unit, plain and mirrored, each hole kind, each source box off in
// turn, and no, some or every layer chosen. Each hit stands where the board has a hole that
// the settings take, under a tool of that hole's drill; gerbv reads the same holes.
TEST_F(ExportFiles, DrillProgramHoldsTheHolesTheSettingsTake) {
  const bool gerbv = Available("command -v gerbv >/dev/null 2>&1");
  struct Display {
    double unitFactor;
    const char* label;
    const char* dx;
    const char* dy;
  };
  const Display displays[] = {{3.0, "mm", "10", "5"}, {76.2, "in", "0.4", "0.25"}};
  const std::vector<std::set<int>> layerChoices = {{}, {0, 1}, {1, 2}, {0, 1, 2, 3}};
  const std::vector<RecordHole> records = HolesOfTheRecords(board_);
  const layout::TDesignExtents e = layout::DesignExtents(board_);
  int files = 0;
  for (const Display& display : displays) {
    settings_.UnitFactor = display.unitFactor;
    settings_.UnitLabel = display.label;
    for (int metric : {0, 1})
      for (bool mirror : {false, true})
        for (int kind : {0, 1, 2})
          for (int off : {-1, 0, 1, 2})  // the source box left off: none, pads, vias, holes
            for (const std::set<int>& chosen : layerChoices) {
              if (off >= 0 && (kind != 0 || chosen.size() != 4 || mirror)) continue;
              layout::TDrillForm form(nullptr, Context());
              form.FormShow();
              auto hook = AnswerYes();
              form.Edit3->setText(display.dx);
              form.Edit4->setText(display.dy);
              form.RG_Metric->SetItemIndex(metric);
              form.RG_HoleTypes->SetItemIndex(kind);
              if (mirror) form.CB_Mirror->click();
              QCheckBox* boxes[] = {form.CB_Pads, form.CB_Vias, form.CB_MtHoles};
              if (off >= 0) boxes[off]->click();
              for (int l : chosen) form.ListBox1->item(l)->setSelected(true);
              const fs::path file = folder_.Path() / ("drill" + std::to_string(files++) + ".drl");
              form.SaveDialog1 = [file] { return QString::fromStdString(file.string()); };
              form.Button4->click();
              const std::string how = std::string(display.label) + " display, " +
                                      (metric ? "mm" : "inch") + " file" + (mirror ? ", mirrored" : "") +
                                      ", kind " + std::to_string(kind) + ", off " + std::to_string(off) +
                                      ", " + std::to_string(chosen.size()) + " layers";
              SCOPED_TRACE(how);
              ASSERT_TRUE(fs::exists(file));
              const DrillProgram p = ParseDrill(ReadText(file));
              EXPECT_EQ(p.error, "");
              EXPECT_EQ(p.metric, metric == 1);
              const double ox = std::atof(display.dx) * display.unitFactor;
              const double oy = std::atof(display.dy) * display.unitFactor;
              const double unit = metric == 1 ? 3.0 : 76.2, scale = metric == 1 ? 100.0 : 10000.0;
              const double toolScale = metric == 1 ? 1000.0 : 10000.0;
              std::multiset<Hit> want;
              std::set<long> drills;
              for (const RecordHole& h : records) {
                if (h.source == off) continue;
                if ((kind == 1 && !h.Plated()) || (kind == 2 && h.Plated())) continue;
                if (!std::includes(chosen.begin(), chosen.end(), h.layers.begin(), h.layers.end())) continue;
                const double X = mirror ? e.MaxX + ox - h.x : h.x - (e.MinX - ox);
                const double Y = e.MaxY + oy - h.y;
                want.insert({std::lround(X / unit * scale), std::lround(Y / unit * scale),
                             std::lround(h.diameter / unit * toolScale)});
              }
              EXPECT_TRUE(SameHits(p.hits, want, 1)) << "file: " << Show(p.hits) << "\nboard: " << Show(want);
              if (gerbv && off < 0 && kind == 0 && chosen.size() == 2) {
                // gerbv writes the program out again in its own inches.
                const fs::path back = file.string() + ".gerbv";
                const std::string cmd = "gerbv -x drill -o '" + back.string() + "' '" + file.string() +
                                        "' >/dev/null 2>&1";
                ASSERT_EQ(std::system(cmd.c_str()), 0);
                std::multiset<Hit> read;
                std::map<std::string, double> tools;
                std::istringstream in(ReadText(back));
                std::string line, tool;
                const std::regex def(R"(T(\d+)C([0-9.]+))"), select(R"(T(\d+))"), hit(R"(X(-?\d+)Y(-?\d+))");
                std::smatch m;
                while (std::getline(in, line)) {
                  if (!line.empty() && line.back() == '\r') line.pop_back();
                  if (std::regex_match(line, m, def)) tools[m[1]] = std::stod(m[2]);
                  else if (std::regex_match(line, m, select)) tool = m[1];
                  else if (std::regex_match(line, m, hit))
                    read.insert({std::stol(m[1]), std::stol(m[2]), std::lround(tools[tool] * 1000)});
                }
                std::multiset<Hit> wantInch;
                for (const Hit& h : want) {
                  const double f = metric == 1 ? 1.0 / 25.4 / scale : 1.0 / scale;
                  const double df = metric == 1 ? 1.0 / 25.4 / toolScale : 1.0 / toolScale;
                  wantInch.insert({std::lround(std::get<0>(h) * f * 10000), std::lround(std::get<1>(h) * f * 10000),
                                   std::lround(std::get<2>(h) * df * 1000)});
                }
                EXPECT_TRUE(SameHits(read, wantInch, 3)) << "gerbv: " << Show(read) << "\nboard: " << Show(wantInch);
              }
            }
  }
}

// The settings a window shows and the user leaves untouched reach the file as they are, in
// whichever display unit they are shown: the Gerber file (mask swell, paste margin, border,
// origin), the drill program (origin) and the DXF file (mask swell, paste margin, border)
// written with the display unit in inches are those written with it in millimetres, byte for
// byte, and the settings keep their values. Shown to three decimals of an inch, 0.1 mm would
// otherwise become 0.1016 mm.
TEST_F(ExportFiles, UntouchedSettingsReachTheFileWhateverTheDisplayUnit) {
  settings_.pmask = 0.3;
  settings_.ppaste = 0.3;
  settings_.boutlinewidth = 0.75;
  settings_.recognizestep = 0.3;
  settings_.gerberdx = settings_.gerberdy = 30;
  settings_.drilldx = settings_.drilldy = 30;
  const layout::LayoutSettings before = settings_;
  struct Window {
    const char* name;
    std::function<void(const fs::path&)> write;
  };
  const Window windows[] = {
      {"gerber.gbr",
       [&](const fs::path& file) {
         layout::TExpForm form(nullptr, Context());
         form.FormShow();
         form.RG_Mm->click();
         for (int entry : {2, 3, 12}) form.ListBox2->item(entry)->setSelected(true);
         form.SaveDialog1 = [file] { return QString::fromStdString(file.string()); };
         form.Button4->click();
         form.close();
       }},
      {"drill.drl",
       [&](const fs::path& file) {
         layout::TDrillForm form(nullptr, Context());
         form.FormShow();
         form.RG_Metric->SetItemIndex(1);
         form.SaveDialog1 = [file] { return QString::fromStdString(file.string()); };
         form.Button4->click();
         form.close();
       }},
      {"board.dxf",
       [&](const fs::path& file) {
         layout::TDxfForm form(nullptr, Context());
         form.FormShow();
         form.Button3->click();
         form.SaveDialog1 = [file] { return QString::fromStdString(file.string()); };
         form.Button1->click();
       }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    std::string texts[2];
    for (int inch : {0, 1}) {
      settings_.UnitFactor = inch ? 76.2 : 3.0;
      settings_.UnitLabel = inch ? "in" : "mm";
      auto hook = AnswerYes();
      const fs::path dir = folder_.Path() / (inch ? "in" : "mm");
      fs::create_directories(dir);
      w.write(dir / w.name);
      ASSERT_TRUE(fs::exists(dir / w.name));
      texts[inch] = ReadText(dir / w.name);
      EXPECT_EQ(settings_.pmask, before.pmask);
      EXPECT_EQ(settings_.ppaste, before.ppaste);
      EXPECT_EQ(settings_.boutlinewidth, before.boutlinewidth);
      EXPECT_EQ(settings_.gerberdx, before.gerberdx);
      EXPECT_EQ(settings_.drilldx, before.drilldx);
    }
    if (texts[1] == texts[0]) continue;
    // The first line that differs says which value went astray.
    std::istringstream mm(texts[0]), in(texts[1]);
    std::string a, b;
    for (int line = 1; std::getline(mm, a) && std::getline(in, b); ++line)
      if (a != b) {
        ADD_FAILURE() << "line " << line << " in millimetres: " << a << "\nin inches: " << b;
        break;
      }
    ADD_FAILURE() << "the files differ";
  }
}

}  // namespace
