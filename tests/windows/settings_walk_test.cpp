// Every value of the four programs' settings file, stored the ways a settings file ends up holding
// it (left out, of another type, below and above what the window that edits it takes, at the
// largest its type holds, at the window's own limits), met as the user meets it: the program
// started on that file. The program starts and tells a value it cannot use with its read-error
// message (and a value it can, or an optional one left out, without a word); what it then uses,
// as it writes it back when it closes, is within what the value's window takes; the program's
// main commands still run on the document opened in it (their windows answered as a user who
// takes what they offer), and the document is then still saved, read back and opened again.
//
// The limits are those of the windows and menus that edit each value, written out here, not
// taken from the programs' own tables. The walk is long: a run walks a sample of each program's
// cases drawn by a seed (VQ_WALK_SEED to give one, VQ_WALK_FULL=1 for every case), and prints
// the cases it walks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/patternlib.h"
#include "layout/board/boardfile.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/files/document.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/support/command_walk.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/seeded_sample.h"
#include "tests/support/temp_folder.h"
#include "tests/windows/started_programs.h"
#include "tests/windows/walk_documents.h"
#include "tests/windows/walked_programs.h"

namespace fs = std::filesystem;

// Named apart: the window tests are built together in one unit.
namespace settings_walk {
namespace {

constexpr double kAny = std::numeric_limits<double>::max();
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();

// What a stored value is read as.
enum class Kind {
  Whole,   // a 32-bit number
  Colour,  // a 32-bit number, a colour the colour window gives (0 .. 0xFFFFFF)
  Real,    // 8 bytes of a double
  Check,   // a 32-bit number, 0 or 1
  Text,
  Count,   // a 32-bit number that says how many values follow it, each read as empty when missing
  Vertices,  // a count of the vertices that follow it, each of them required
};

// When the value is left out of its key.
enum class Missing {
  Told,      // the read fails: the read-error message
  Quiet,     // its default, without a word
  NotRead,   // written, never read back
};

// One value: its key below "Software\Quorsen\Vantorel", its name, and the limits of the window,
// menu or list that gives it (for numbers).
struct Value {
  const char* key;
  const char* name;
  Kind kind;
  Missing missing;
  double lo = -kAny;
  double hi = kAny;
  // Written back as stored when it is within its limits (a tool bar's place is written back
  // where the bar went).
  bool asStored = true;
  // A number past its limits is brought within them without a word, as the window does with
  // what is typed (the page's values, as a page read from a file is).
  bool broughtWithin = false;
};

constexpr auto W = Kind::Whole;
constexpr auto C = Kind::Colour;
constexpr auto R = Kind::Real;
constexpr auto B = Kind::Check;
constexpr auto T = Kind::Text;
constexpr auto N = Kind::Count;
constexpr auto V = Kind::Vertices;
constexpr auto Told = Missing::Told;
constexpr auto Quiet = Missing::Quiet;

// Limits shared by the windows of several programs.
constexpr double kColourMost = 0xFFFFFF;
constexpr double kFontLeast = 1, kFontMost = 512;  // the font window's sizes
constexpr double kSizeMost = 10000;                // a size drawn: the drawing's reach
constexpr double kGridLeast = 0.01;                // the grid step windows
constexpr double kPageMost = 11700;                // the page window: 3900 mm
constexpr double kBarPlace = 32767;                // a tool bar's place: a point of the screen
constexpr double kListMost = 32767;                // the longest list a program stores

std::vector<Value> GridSteps(const char* key) {
  std::vector<Value> v{{key, "gridstand0", R, Quiet, kGridLeast, kSizeMost}};
  static const char* const kNames[] = {"gridstand1", "gridstand2", "gridstand3", "gridstand4",
                                       "gridstand5", "gridstand6", "gridstand7"};
  for (const char* n : kNames) v.push_back({key, n, R, Told, kGridLeast, kSizeMost});
  return v;
}

std::vector<Value> Checks(const char* key, Missing m, std::initializer_list<const char*> names) {
  std::vector<Value> v;
  for (const char* n : names) v.push_back({key, n, B, m});
  return v;
}

std::vector<Value> Join(std::initializer_list<std::vector<Value>> parts) {
  std::vector<Value> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The sheet's page values, stored alike by the board and the schematic program: the page
// window's margins, zones and sheet sizes, the font window's sizes. Both programs write back the
// page of the document open as they close (the schematic's first sheet).
std::vector<Value> PageValues(const char* key) {
  std::vector<Value> v{
      {key, "fleft", R, Told, 0, kPageMost},       {key, "fright", R, Told, 0, kPageMost},
      {key, "ftop", R, Told, 0, kPageMost},        {key, "fbottom", R, Told, 0, kPageMost},
      {key, "stamprb", T, Quiet},                  {key, "stamplb", T, Quiet},
      {key, "stamprt", T, Quiet},                  {key, "stamplt", T, Quiet},
      {key, "stampelt", T, Quiet},                 {key, "stampelb", T, Quiet},
      {key, "pnumenabled", B, Quiet},              {key, "pwidthnum", W, Quiet, 2, 50},
      {key, "pheightnum", W, Quiet, 2, 50},        {key, "pnumstand", W, Quiet, 0, 1},
      {key, "pnumfname", T, Quiet},                {key, "pnumfsize", W, Quiet, kFontLeast, kFontMost},
      {key, "pborder", B, Quiet},                  {key, "pborderwidth", R, Quiet, 0, kPageMost},
      {key, "pborderheight", R, Quiet, 0, kPageMost}, {key, "ipwidth", R, Quiet, 10, kPageMost},
      {key, "ipheight", R, Quiet, 10, kPageMost},
  };
  for (Value& x : v) {
    x.broughtWithin = x.kind != Kind::Text && x.kind != Kind::Check;
    x.asStored = false;
  }
  return v;
}

std::vector<Value> RecentFiles(const char* key) {
  std::vector<Value> v;
  static const char* const kNames[] = {"file0", "file1", "file2", "file3", "file4", "file5"};
  for (const char* n : kNames) v.push_back({key, n, T, Quiet});
  return v;
}

std::vector<Value> LibraryLists(const char* key) {
  return {{key, "clibcount", N, Quiet, 0, kListMost},
          {key, "libmode", B, Told},
          {key, "allcount", N, Told, -1, kListMost - 1}};
}

// The board program: "Параметры трассировки" keeps its four lengths within 0.03 to 3000;
// "Настройки Grid Router" takes 1 to 32 layers, 1 to 100 variants and up to 100 rip-ups,
// correction cycles and optimisations, digits only; the placement window's four pad shapes, the
// via window's three scopes, the correction's six step modes; the export windows' lengths either
// way as far as their boxes go (5000 units), the outline width from 0.03 and the text precision
// from 0.15; the design-rule window's lengths from 0; the marking font menu's 2 to 12 pt; the
// three layer display modes.
std::vector<Value> BoardValues() {
  const char* t = "Tvq/Traces";
  const char* d = "Tvq/Default";
  const double exportMost = 5000;
  const double ruleMost = 11777.215;
  std::vector<Value> traces{
      {t, "kcorrect", W, Told, 0, 1e9},
      {t, "ktype", W, Told, 0, 5},
      {t, "tracer", T, Quiet},
      {t, "tracesize", R, Told, 0.03, 3000},
      {t, "spacesize", R, Told, 0.03, 3000},
      {t, "pcont", R, Told, 0.03, 3000},
      {t, "laycount", W, Told, 1, 32},
      {t, "rectang", B, Told},
      {t, "tredraw", B, Told},
      {t, "useposition", B, Told},
      {t, "uselayers", B, Told},
      {t, "anglecorrect", B, Told},
      {t, "anlayer", B, Told},
      {t, "checkauto", B, Quiet},
      {t, "pboard", R, Quiet, 0.03, 3000},
      {t, "dviak", R, Told},
      {t, "dcontk", R, Told},
      {t, "dcontl", R, Told},
      {t, "dusel", B, Told},
      {t, "ptrace1", R, Told},
      {t, "ptrace2", R, Told},
      {t, "kretrace", W, Told, 0, 100},
      {t, "kpcorrect", W, Told, 0, 100},
      {t, "retracetype", W, Told, 0, 1},
      {t, "dretracek", R, Told},
      {t, "kstep", R, Told},
      {t, "kpstep", R, Told},
      {t, "kptype", W, Told, kIntMin, kIntMax},
      {t, "doubletrace", B, Told},
      {t, "kselect", W, Quiet, 1, 100},
      {t, "koptimize", W, Quiet, 0, 100},
      {t, "doublematrix", B, Quiet},
      {t, "matrixchange", B, Quiet},
      {t, "blockvias", B, Quiet},
      {t, "allowwires", B, Quiet},
      {t, "portsize", R, Told, 0, kSizeMost},
      {t, "portwidth", R, Told, 0, kSizeMost},
      {t, "porttype", B, Told},
      {t, "portapply", W, Told, 0, 2},
      {t, "pctype", W, Told, 0, 3},
      {t, "pccont", B, Told},
      {t, "pcwidth", R, Told, 0, kSizeMost},
      {t, "pcheight", R, Told, 0, kSizeMost},
      {t, "pcct", R, Told, 0, kSizeMost},
      {t, "kpcpoint", V, Told, 0, kListMost},
      {t, "houtdiam", R, Told, 0, kSizeMost},
      {t, "holediam", R, Told, 0, kSizeMost},
      {t, "pmask", R, Quiet, -exportMost, exportMost},
      {t, "ppaste", R, Quiet, -exportMost, exportMost},
      {t, "recognizestep", R, Quiet, 0.15, exportMost},
      {t, "gerberdx", R, Quiet, -exportMost, exportMost},
      {t, "gerberdy", R, Quiet, -exportMost, exportMost},
      {t, "boutlinewidth", R, Quiet, 0.03, exportMost},
      {t, "drilldx", R, Quiet, -exportMost, exportMost},
      {t, "drilldy", R, Quiet, -exportMost, exportMost},
      {t, "tracktotrack", R, Quiet, 0, ruleMost},
      {t, "tracktopad", R, Quiet, 0, ruleMost},
      {t, "tracktovia", R, Quiet, 0, ruleMost},
      {t, "padtopad", R, Quiet, 0, ruleMost},
      {t, "padtovia", R, Quiet, 0, ruleMost},
      {t, "viatovia", R, Quiet, 0, ruleMost},
      {t, "boardgap", R, Quiet, 0, ruleMost},
      {t, "mintrack", R, Quiet, 0, ruleMost},
      {t, "mindrill", R, Quiet, 0, ruleMost},
  };
  std::vector<Value> view{
      {d, "gsize", R, Told, kGridLeast, kSizeMost},
      {d, "genable", B, Told},
      {d, "fontsize", W, Told, kFontLeast, kFontMost},
      {d, "fontcolor", C, Told, 0, kColourMost},
      {d, "fontname", T, Quiet},
      {d, "linecolor", C, Told, 0, kColourMost},
      {d, "brushcolor", C, Told, 0, kColourMost},
      {d, "comfsize", W, Told, 2, 12},
      {d, "mtextname", T, Quiet},
      {d, "slmode", W, Told, 0, 2},
      {d, "iporient", B, Quiet},
      {d, "silkwidth", R, Quiet, 0, kSizeMost},
      {d, "tablewidth", R, Quiet, 0, kSizeMost},
      {d, "stampwidth", R, Quiet, 0, kSizeMost},
      // "Ширина линий:" of the new-pour window holds it within 0.1 to 1.5.
      {d, "copperwidth", R, Quiet, 0.1, 1.5},
      {d, "opendir", T, Quiet},
      {d, "savedir", T, Quiet},
      {d, "autodir", T, Quiet},
      // Written back from the first and the last layer of the board open as it closes.
      {d, "topcolor", C, Quiet, 0, kColourMost, false},
      {d, "bottomcolor", C, Quiet, 0, kColourMost, false},
      {d, "dontscroll", B, Quiet},
  };
  for (const char* bar : {"CPLeft", "CPTop", "TPLeft", "TPTop", "DPLeft", "DPTop", "EPLeft",
                          "EPTop", "LPLeft", "LPTop"})
    view.push_back({d, bar, W, Quiet, -kBarPlace - 1, kBarPlace, false});
  return Join({traces, view,
               Checks(d, Told, {"n_controls", "n_trace", "n_library", "n_comp", "n_drawing",
                                "n_elements", "layautocolor", "n_notext", "n_labeltext",
                                "n_valuetext", "n_nametext", "nf_center", "nf_top", "nf_size",
                                "n_stamp", "n_pageborder"}),
               Checks(d, Quiet, {"nf_left", "nf_right", "nf_bottom", "nf_corner", "na_notext",
                                 "na_labeltext", "na_valuetext", "na_nametext", "nfa_center",
                                 "nfa_top", "nfa_left", "nfa_right", "nfa_bottom", "nfa_corner",
                                 "nfa_size", "n_placecomp", "nm_mm", "nm_mil", "nm_inch"}),
               Checks(d, Missing::NotRead, {"n_pads", "n_vias", "n_board"}), PageValues(d),
               GridSteps(d), LibraryLists("Tvq/Libs"), RecentFiles("Tvq/Files")});
}

// The schematic program: the font window's sizes, the label font menu's 2 to 12 pt, the bus
// and pin number font menus' 2 to 8 pt, the line width windows' sizes.
std::vector<Value> SchematicValues() {
  const char* d = "Rozararez/Default";
  std::vector<Value> view{
      {d, "fontsize", W, Told, kFontLeast, kFontMost},
      {d, "fontname", T, Quiet},
      {d, "fontcolor", C, Told, 0, kColourMost},
      {d, "linecolor", C, Told, 0, kColourMost},
      {d, "brushcolor", C, Told, 0, kColourMost},
      {d, "gsize", R, Told, kGridLeast, kSizeMost},
      {d, "mtextname", T, Quiet},
      {d, "comfsize", W, Told, 2, 12},
      {d, "busfsize", W, Quiet, 2, 8},
      {d, "pinfsize", W, Quiet, 2, 8},
      {d, "buswidth", R, Quiet, 0, kSizeMost},
      {d, "netwidth", R, Quiet, 0, kSizeMost},
      {d, "tablewidth", R, Quiet, 0, kSizeMost},
      {d, "stampwidth", R, Quiet, 0, kSizeMost},
      {d, "cntsize", R, Quiet, 0, kSizeMost},
      {d, "opendir", T, Quiet},
      {d, "savedir", T, Quiet},
      {d, "autodir", T, Quiet},
  };
  for (const char* bar : {"CPLeft", "CPTop", "COLeft", "COTop", "CLLeft", "CLTop"})
    view.push_back({d, bar, W, Quiet, -kBarPlace - 1, kBarPlace, false});
  return Join({view,
               Checks(d, Told, {"N_Controls", "N_Traces", "N_Libraries", "N_Components",
                                "N_Grid", "N_Stamp", "N_PageBorder", "NF_NoText", "NF_Names",
                                "NF_Labels", "NF_Values", "NF_Center", "NF_Top", "NF_Size",
                                "NF_Corner", "NB_NetName", "NB_NetNumber"}),
               Checks(d, Quiet, {"NF_NamesOnly", "NF_Left", "NF_Right", "NF_Bottom",
                                 "NFA_NoText", "NFA_Names", "NFA_Labels", "NFA_Values",
                                 "NFA_NamesOnly", "NFA_Center", "NFA_Top", "NFA_Size", "NFA_Left",
                                 "NFA_Right", "NFA_Bottom", "NFA_Corner", "NP_Show", "NP_Hide",
                                 "N_PlaceComp", "N_GroupParts", "autopower", "allparts",
                                 "iporient", "NM_mm", "NM_mil", "NM_inch"}),
               PageValues(d), GridSteps(d), RecentFiles("Rozararez/Files"),
               LibraryLists("Rozararez/Libs")});
}

// The component editor: "Расстояния по X:" and "по Y:" either way within the drawing, the pin
// window's fifteen types, the font window's sizes, the pin number font menu's 2 to 8 pt.
std::vector<Value> ComponentEditorValues() {
  const char* k = "Symbrant";
  return Join({{{k, "gridsize", R, Told, kGridLeast, kSizeMost},
                {k, "contdx", R, Told, -kSizeMost, kSizeMost},
                {k, "contdy", R, Told, -kSizeMost, kSizeMost},
                {k, "conttp", W, Told, 0, 14},
                {k, "contname", B, Quiet},
                {k, "coordcolor", C, Told, 0, kColourMost},
                {k, "fontcolor", C, Told, 0, kColourMost},
                {k, "fontsize", W, Told, kFontLeast, kFontMost},
                {k, "pinlength", R, Quiet, 0, kSizeMost},
                {k, "contalign", B, Quiet},
                {k, "numfsize", W, Quiet, 2, 8},
                {k, "opendir", T, Quiet},
                {k, "savedir", T, Quiet}},
               Checks(k, Told, {"N_Coord", "N_Grid", "N_GSovm", "N_GCenter"}),
               Checks(k, Quiet, {"NP_Show", "NP_Hide", "NM_mm", "NM_mil", "NM_inch"}),
               GridSteps(k)});
}

// The pattern editor: the pad window's four shapes, its sizes, the pad spacing either way.
std::vector<Value> PatternEditorValues() {
  const char* k = "Padrenn";
  return Join({{{k, "gsize", R, Told, kGridLeast, kSizeMost},
                {k, "ccolor", C, Told, 0, kColourMost},
                {k, "cctype", W, Told, 0, 3},
                {k, "ccwidth", R, Told, 0, kSizeMost},
                {k, "ccheight", R, Told, 0, kSizeMost},
                {k, "houtdiam", R, Told, 0, kSizeMost},
                {k, "holediam", R, Told, 0, kSizeMost},
                {k, "kcpoint", V, Told, 0, kListMost},
                {k, "cct", R, Told, 0, kSizeMost},
                {k, "crx", R, Told, -kSizeMost, kSizeMost},
                {k, "cry", R, Told, -kSizeMost, kSizeMost},
                {k, "opendir", T, Quiet},
                {k, "savedir", T, Quiet}},
               Checks(k, Told, {"encoord", "engrid", "gorient", "cccont"}),
               Checks(k, Quiet, {"nm_mm", "nm_mil", "nm_inch"}), GridSteps(k)});
}

// ---- The cases ---------------------------------------------------------------------------------

// One way a value is stored: `store` puts it into the settings file (nullopt: left out);
// `told` whether the program's read-error message is to follow; `kept` the number, when the
// program is to use exactly it.
struct Store {
  std::string name;
  std::function<void(platform::Registry&, const Value&)> store;
  bool told = false;
  std::optional<double> kept;
};

void PutNumber(platform::Registry& reg, const Value& v, double x) {
  if (v.kind == Kind::Real)
    reg.WriteReal(v.key, v.name, x);
  else
    reg.WriteInteger(v.key, v.name, static_cast<int>(x));
}

bool Whole(Kind k) { return k != Kind::Real && k != Kind::Check && k != Kind::Text; }

// The ways of storing one value, as its kind and limits give them.
std::vector<Store> Stores(const Value& v) {
  std::vector<Store> out;
  out.push_back({"left out",
                 [](platform::Registry& reg, const Value& x) { reg.DeleteValue(x.key, x.name); },
                 v.missing == Missing::Told, std::nullopt});
  if (v.kind == Kind::Text) {
    out.push_back({"a number in place of a text",
                   [](platform::Registry& reg, const Value& x) { reg.WriteInteger(x.key, x.name, 7); },
                   true, std::nullopt});
    return out;
  }
  const bool read = v.missing != Missing::NotRead;
  out.push_back({"a text in place of a number",
                 [](platform::Registry& reg, const Value& x) { reg.WriteString(x.key, x.name, "12"); },
                 read, std::nullopt});
  if (v.kind == Kind::Check) return out;
  if (v.kind == Kind::Real)
    out.push_back({"no number (NaN)",
                   [](platform::Registry& reg, const Value& x) {
                     reg.WriteReal(x.key, x.name, std::numeric_limits<double>::quiet_NaN());
                   },
                   read, std::nullopt});
  const bool whole = Whole(v.kind);
  const double most = whole ? kIntMax : std::numeric_limits<double>::max();
  const double least = whole ? kIntMin : std::numeric_limits<double>::lowest();
  const auto at = [&](const std::string& name, double x) {
    const bool within = x >= v.lo && x <= v.hi;
    // A count is followed by its entries, which the file does not hold: required vertices that
    // are missing are told too, and the list is not as it was stored.
    const bool entries = (v.kind == Kind::Count || v.kind == Kind::Vertices) && x > 0;
    std::ostringstream shown;
    shown << std::setprecision(10) << x;
    out.push_back({name + " (" + shown.str() + ")",
                   [x](platform::Registry& reg, const Value& y) { PutNumber(reg, y, x); },
                   read && ((!within && !v.broughtWithin) || (entries && v.kind == Kind::Vertices)),
                   within && !entries && v.asStored ? std::optional<double>(x) : std::nullopt});
  };
  if (v.lo > least) {
    at("at its window's least", v.lo);
    at("below its window's least", whole ? v.lo - 1 : v.lo - std::max(0.01, std::abs(v.lo) / 2));
  }
  if (v.hi < most) {
    at("at its window's most", v.hi);
    at("above its window's most", whole ? v.hi + 1 : v.hi * 2 + 1);
  }
  at("the largest its type holds", most);
  if (whole) at("the least its type holds", least);
  return out;
}

struct Case {
  Value value;
  Store store;
  std::string Name() const { return std::string(value.key) + "/" + value.name + ": " + store.name; }
};

std::vector<Case> Cases(const std::vector<Value>& values) {
  std::vector<Case> out;
  for (const Value& v : values)
    for (Store& s : Stores(v)) out.push_back({v, std::move(s)});
  return out;
}

// ---- The programs -------------------------------------------------------------------------------

// Every box the program shows, each answered as the user who takes a message and keeps what is
// on the disk.
using Boxes = vqtest::AnsweredBoxes;

// The read-error message of the four programs begins so.
const std::string kReadError = "Ошибка чтения из реестра!";

// One program on a program folder of its own and a settings file.
class Program {
 public:
  virtual ~Program() = default;
  // Started as the user starts it, on `reg`.
  virtual void Start(const fs::path& folder, platform::Registry& reg) = 0;
  virtual QWidget* Main() = 0;
  virtual void Refresh() {}
  // The program's document written to `file` as its own writer writes it; whether `file` reads
  // back as one.
  virtual void WriteDocument(const fs::path& folder, const fs::path& file) = 0;
  virtual bool ReadsBack(const fs::path& folder, const fs::path& file) = 0;
  virtual const char* Extension() = 0;
  // The command "Сохранить как..." of its File menu.
  virtual const char* SaveAsCommand() { return "N_SaveAs"; }
  // The main commands of its menus, given on the document after the start.
  virtual std::vector<const char*> MainCommands() = 0;
  // File > Open and File > Save As, the file dialogs answered with `open` and `save`.
  virtual void AnswerFiles(const fs::path& open, const fs::path& save) = 0;
  // Closed as the user closes the window (the settings are written then).
  void Close() {
    if (QWidget* w = Main()) w->close();
    QCoreApplication::processEvents();
  }
  bool Give(const char* id) {
    auto* a = Main()->findChild<QAction*>(id);
    if (a == nullptr) return false;
    Refresh();
    vqtest::FromItsMenu(a);
    if (!a->isEnabled()) return false;
    a->trigger();
    QCoreApplication::processEvents();
    return true;
  }

 protected:
  vqtest::QuietStarter starter_;
};

template <class Ui>
void Answer(Ui& ui, const fs::path& open, const fs::path& save) {
  ui.chooseOpenFile = [open](const std::string&) { return std::optional(open); };
  ui.chooseSaveFile = [save](const std::string&, const fs::path&) { return std::optional(save); };
}

class Board : public Program {
 public:
  void Start(const fs::path& folder, platform::Registry& reg) override {
    form_ = vqtest::StartBoardProgram(folder, reg, starter_);
  }
  QWidget* Main() override { return form_.get(); }
  void WriteDocument(const fs::path&, const fs::path& file) override {
    vqtest::WalkBoard board = vqtest::MakeWalkBoard();
    layout::WriteBoardFile(board.board, file, board.side);
  }
  bool ReadsBack(const fs::path&, const fs::path& file) override {
    layout::TBoard b;
    layout::BoardFileSide side;
    return layout::ReadBoardFile(b, side, file, {}).status == layout::BoardReadStatus::Ok;
  }
  const char* Extension() override { return ".tvq"; }
  // Selecting, turning, undoing and redoing, the unit and the grid, the routers and the rule
  // check, the print preview: the commands whose numbers the settings file gives.
  std::vector<const char*> MainCommands() override {
    return {"N_Select", "N_RotateSelect", "N_Undo", "N_Redo", "N_Units", "N_Grid",
            "N_RunTrace", "N_DRC", "N_Preview"};
  }
  void AnswerFiles(const fs::path& open, const fs::path& save) override {
    Answer(form_->FileUi(), open, save);
  }

 private:
  std::unique_ptr<layout::TForm1> form_;
};

class Schematic : public Program {
 public:
  void Start(const fs::path& folder, platform::Registry& reg) override {
    started_ = vqtest::StartSchematicProgram(folder, reg, starter_);
  }
  QWidget* Main() override { return started_.form.get(); }
  void WriteDocument(const fs::path& folder, const fs::path& file) override {
    rozararez::SchemDocument d;
    d.ProgramFolder = folder;
    rozararez::FakeUi ui;
    rozararez::NewDocument(d, "Лист 1", ui);
    vqtest::BuildWalkSchematic(d.Model);
    rozararez::SaveDocument(d, file, ui);
  }
  bool ReadsBack(const fs::path& folder, const fs::path& file) override {
    rozararez::SchemDocument d;
    d.ProgramFolder = folder;
    rozararez::FakeUi ui;
    return rozararez::OpenDocument(d, file, ui);
  }
  const char* Extension() override { return ".sxq"; }
  std::vector<const char*> MainCommands() override {
    return {"NS_ZoomIn", "NS_ZoomOut", "N_Grid", "N_SelectAll", "N_Copy", "N_Paste", "N_Undo",
            "N_Redo", "N_Page", "N_Preview", "N_NetTable", "N_BomList"};
  }
  void AnswerFiles(const fs::path& open, const fs::path& save) override {
    Answer(started_.form->FileUi(), open, save);
  }

 private:
  vqtest::StartedSchematic started_;
};

template <class Form>
class LibraryEditor : public Program {
 public:
  void Start(const fs::path& folder, platform::Registry& reg) override {
    form_ = vqtest::StartLibraryEditor<Form>(folder, reg, starter_);
  }
  QWidget* Main() override { return form_.get(); }
  void Refresh() override { form_->Commands().Update(); }
  void AnswerFiles(const fs::path& open, const fs::path& save) override {
    Answer(form_->FileUi(), open, save);
  }

 protected:
  std::unique_ptr<Form> form_;
};

class ComponentEditor : public LibraryEditor<symbols::TForm1> {
 public:
  void WriteDocument(const fs::path&, const fs::path& file) override {
    common::TELibrary lib;
    common::InitELibrary(lib);
    lib.name = "Элементы";
    common::TERecord part;
    vqtest::BuildWalkSymbol(part);
    part.componentName = "R1";
    lib.components.push_back({part});
    common::WriteComponentLibrary(lib, file);
  }
  bool ReadsBack(const fs::path&, const fs::path& file) override {
    common::TELibrary lib;
    return common::ReadComponentLibrary(lib, file) == common::LibraryRead::Ok;
  }
  const char* Extension() override { return ".eli"; }
  std::vector<const char*> MainCommands() override {
    return {"N_SelectAll", "N_Copy", "N_Paste", "N_Undo", "N_Redo", "N_ComProp", "N_PinNumbers",
            "N_AddPart"};
  }
};

class PatternEditor : public LibraryEditor<patterns::TForm1> {
 public:
  void WriteDocument(const fs::path&, const fs::path& file) override {
    common::TLibrary lib;
    common::InitPatternLibrary(lib);
    lib.name = "Корпуса";
    common::TComRecord p;
    vqtest::BuildWalkPattern(p);
    p.name = "DIP8";
    lib.patterns.push_back(p);
    lib.count = 1;
    common::WritePatternLibrary(lib, file);
  }
  bool ReadsBack(const fs::path&, const fs::path& file) override {
    common::TLibrary lib;
    return common::ReadPatternLibrary(lib, file) == common::LibraryRead::Ok;
  }
  const char* Extension() override { return ".lib"; }
  const char* SaveAsCommand() override { return "SaveAs"; }
  std::vector<const char*> MainCommands() override {
    return {"N_SelectAll", "N_Copy", "N_Paste", "N_Undo", "N_Redo", "N_ContParam", "N42",
            "SBCenter", "SBRotate"};
  }
};

// ---- The walk ------------------------------------------------------------------------------------

// What the program uses of `v` as it wrote it back: a finding, or empty.
std::string Held(const platform::Registry& reg, const Value& v, const Store& s) {
  switch (v.kind) {
    case Kind::Text:
      return reg.ReadString(v.key, v.name).ok() ? "" : "written back as no text";
    case Kind::Check:
      return reg.ReadBool(v.key, v.name).ok() ? "" : "written back as no check";
    case Kind::Real: {
      const auto r = reg.ReadReal(v.key, v.name);
      if (!r.ok() || !std::isfinite(r.value)) return "written back as no number";
      if (r.value < v.lo || r.value > v.hi)
        return "in use as " + std::to_string(r.value) + ", past what its window takes";
      if (s.kept && *s.kept != r.value)
        return "in use as " + std::to_string(r.value) + ", not as stored";
      return "";
    }
    default: {
      const auto r = reg.ReadInteger(v.key, v.name);
      if (!r.ok()) return "written back as no number";
      if (r.value < v.lo || r.value > v.hi)
        return "in use as " + std::to_string(r.value) + ", past what its window takes";
      if (s.kept && *s.kept != r.value)
        return "in use as " + std::to_string(r.value) + ", not as stored";
      return "";
    }
  }
}

// The settings file a first start of the program writes.
std::string FirstStartSettings(const std::function<std::unique_ptr<Program>()>& make) {
  vqtest::TempFolder folder;
  {
    Boxes boxes;
    platform::Registry reg(folder.Path() / "settings.ini");
    std::unique_ptr<Program> p = make();
    p->Start(folder.Path(), reg);
    p->Close();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
    reg.Flush();
  }
  return vqtest::ReadString(folder.Path() / "settings.ini");
}

void Walk(const char* program, const std::function<std::unique_ptr<Program>()>& make,
          const std::vector<Value>& values, std::size_t sample) {
  const std::string firstStart = FirstStartSettings(make);
  for (const Case& c : vqtest::SeededSample(std::string("settings walk, ") + program, Cases(values),
                                            sample, [](const Case& x) { return x.Name(); })) {
    SCOPED_TRACE(std::string(program) + ", " + c.Name());
    vqtest::TempFolder folder;
    const fs::path settings = folder.Path() / "settings.ini";
    {
      std::ofstream(settings, std::ios::binary) << firstStart;
    }
    platform::Registry reg(settings);
    ASSERT_TRUE(reg.KeyExists(c.value.key)) << "the first start wrote no key " << c.value.key;
    c.store.store(reg, c.value);
    reg.Flush();
    const std::string stored = vqtest::ReadString(settings);

    std::unique_ptr<Program> p = make();
    Boxes boxes;
    p->Start(folder.Path(), reg);
    // The start says the read error once where the value cannot be used, and nothing else.
    std::string told;
    for (const std::string& t : boxes.shown)
      told += t.rfind(kReadError, 0) == 0 ? std::string("the read error; ") : "\"" + t + "\"; ";
    const std::string expected = c.store.told ? "the read error; " : "";
    if (told != expected)
      ADD_FAILURE() << c.Name() << ": the start told " << (told.empty() ? "nothing" : told)
                    << ", not " << (expected.empty() ? "nothing" : expected);

    // The document opened in it is still saved, and reads back.
    const fs::path document = folder.Path() / (std::string("walk") + p->Extension());
    const fs::path saved = folder.Path() / (std::string("saved") + p->Extension());
    p->WriteDocument(folder.Path(), document);
    p->AnswerFiles(document, saved);
    boxes.shown.clear();
    EXPECT_TRUE(p->Give("N_Open")) << c.Name() << ": File > Open disabled";
    EXPECT_TRUE(p->Give(p->SaveAsCommand())) << c.Name() << ": File > Save As disabled";
    EXPECT_TRUE(boxes.shown.empty()) << c.Name() << ": " << boxes.shown.front();
    EXPECT_TRUE(fs::exists(saved) && p->ReadsBack(folder.Path(), saved))
        << c.Name() << ": the document is not saved as one that reads back";

    boxes.shown.clear();
    p->Close();
    EXPECT_TRUE(boxes.shown.empty()) << c.Name() << ": " << boxes.shown.front();
    if (const std::string held = Held(reg, c.value, c.store); !held.empty())
      ADD_FAILURE() << c.Name() << ": " << held;

    // Started again on the value as stored, the program's main commands still run on the
    // document (what their windows say is theirs to say; what their OK changes of the settings
    // is the user's), which is then still saved, read back and opened again.
    const fs::path settingsAgain = folder.Path() / "again.ini";
    {
      std::ofstream(settingsAgain, std::ios::binary) << stored;
    }
    platform::Registry regAgain(settingsAgain);
    p = make();
    p->Start(folder.Path(), regAgain);
    const fs::path savedAgain = folder.Path() / (std::string("again") + p->Extension());
    p->AnswerFiles(document, savedAgain);
    boxes.shown.clear();
    EXPECT_TRUE(p->Give("N_Open")) << c.Name() << ": File > Open disabled";
    EXPECT_TRUE(boxes.shown.empty()) << c.Name() << ": " << boxes.shown.front();
    {
      vqtest::AnsweringDriver driver(p->Main());
      for (const char* id : p->MainCommands()) {
        auto* a = p->Main()->findChild<QAction*>(id);
        if (a == nullptr) {
          // A command of the tool bar alone.
          auto* b = p->Main()->findChild<QAbstractButton*>(id);
          if (b == nullptr) ADD_FAILURE() << c.Name() << ": no command " << id;
          else if (b->isEnabled()) driver.Run([b] { b->click(); });
          continue;
        }
        p->Refresh();
        vqtest::FromItsMenu(a);
        if (a->isEnabled()) driver.Run([a] { a->trigger(); });
      }
    }
    boxes.shown.clear();
    EXPECT_TRUE(p->Give(p->SaveAsCommand())) << c.Name() << ": File > Save As disabled";
    EXPECT_TRUE(boxes.shown.empty()) << c.Name() << ": " << boxes.shown.front();
    EXPECT_TRUE(fs::exists(savedAgain) && p->ReadsBack(folder.Path(), savedAgain))
        << c.Name() << ": after the commands the document is not saved as one that reads back";
    // And opened again as the user opens it.
    p->AnswerFiles(savedAgain, savedAgain);
    EXPECT_TRUE(p->Give("N_Open")) << c.Name() << ": File > Open disabled after the commands";
    EXPECT_TRUE(boxes.shown.empty()) << c.Name() << ": reopening told " << boxes.shown.front();
    p->Close();
    p.reset();  // before the settings it was started on
  }
}

// Each program's sample: about two minutes of the two cores of CI for the four (a case is two
// starts, two opens, the main commands, two saves and a reopening: 1 to 4 s).
constexpr std::size_t kSample = 25;

TEST(SettingsWalk, BoardProgram) {
  Walk("Vantorel", [] { return std::make_unique<Board>(); }, BoardValues(), kSample);
}

TEST(SettingsWalk, SchematicProgram) {
  Walk("Rozararez", [] { return std::make_unique<Schematic>(); }, SchematicValues(), kSample);
}

TEST(SettingsWalk, ComponentEditor) {
  Walk("Symbrant", [] { return std::make_unique<ComponentEditor>(); }, ComponentEditorValues(),
       kSample);
}

TEST(SettingsWalk, PatternEditor) {
  Walk("Padrenn", [] { return std::make_unique<PatternEditor>(); }, PatternEditorValues(), kSample);
}

}  // namespace
}  // namespace settings_walk
