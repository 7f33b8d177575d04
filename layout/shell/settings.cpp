#include "layout/shell/settings.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <system_error>
#include <variant>

#include "common/units.h"
#include "platform/registry.h"

namespace layout {
namespace {

using S = LayoutSettings;
using platform::RegStatus;
using platform::Registry;

// A list count above this is no list the program ever stored; it would only make the load
// crawl through millions of missing values.
constexpr int kMaxListCount = 32767;

const std::string_view kTraces = "Traces";
const std::string_view kDefault = "Default";
const std::string_view kLibs = "Libs";
const std::string_view kFiles = "Files";

std::string KeyPath(std::string_view key) {
  if (key == kTraces) return kTracesKey;
  if (key == kDefault) return kDefaultKey;
  if (key == kLibs) return kLibsKey;
  return kFilesKey;
}

// Collects the values that could not be used.
struct ReadLog {
  std::string_view key;
  std::vector<std::string>& failed;
  void Fail(std::string_view name) { failed.push_back(std::string(key) + "/" + std::string(name)); }
};

// Values that are more than one registry value: lists and the grid steps. `read` returns false
// when some stored value cannot be used, having given the part concerned its factory default
// (or left it as it was): the whole value when its count or a number is unusable, a single
// entry of a text list.
struct Compound {
  bool (*read)(S&, const Registry&, const std::string& key);
  void (*write)(const S&, Registry&, const std::string& key);
  void (*setDefault)(S&);  // the factory default, where there is one
};

struct Text {
  const char* s;
};
// A folder below the program folder ("\Examples").
struct Folder {
  const char* sub;
};

using Member = std::variant<int S::*, double S::*, bool S::*, std::string S::*, common::TColor S::*,
                            const Compound*>;
using Value = std::variant<std::monostate, int, double, bool, Text, common::TColor, Folder>;

enum class Missing {
  Error,      // required: reading fails
  Default,    // the factory default is used
  Use,        // `ifMissing` is used
  Unchanged,  // the value keeps its state
  NotRead,    // written only
};

struct Setting {
  std::string_view key;
  const char* name;
  Member member;
  Value def;  // monostate: no factory default (designed window state, or 0 until stored)
  Missing missing;
  Value ifMissing = {};
  bool onlyWithBoardLayers = false;  // written only while the board has two layers or more
};

// ---- Compound values -------------------------------------------------------------------------

std::string Indexed(const char* name, std::size_t i) { return name + std::to_string(i); }

bool ReadCount(const Registry& reg, const std::string& key, const char* name, int& out) {
  const auto r = reg.ReadInteger(key, name);
  if (!r.ok()) return false;
  out = r.value;
  return true;
}

// Text entries of a list: a missing one reads as the empty text, and so does one stored with
// another type, which alone makes the result false.
bool ReadTexts(const Registry& reg, const std::string& key, const char* name, std::size_t first,
               std::vector<std::string>& out) {
  bool ok = true;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::string value = Indexed(name, first + i);
    out[i].clear();
    if (!reg.ValueExists(key, value)) continue;
    const auto r = reg.ReadString(key, value);
    if (r.ok())
      out[i] = r.value;
    else
      ok = false;
  }
  return ok;
}

const Compound kPadPolygon{
    [](S& s, const Registry& reg, const std::string& key) {
      int n = 0;
      s.PlacePadPolygon.clear();  // a polygon with a vertex missing is no polygon
      if (!ReadCount(reg, key, "kpcpoint", n) || n < 0 || n > kMaxListCount) return false;
      std::vector<common::TDPoint> pts(static_cast<std::size_t>(n));
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto x = reg.ReadReal(key, Indexed("pcpointx", i));
        const auto y = reg.ReadReal(key, Indexed("pcpointy", i));
        if (!x.ok() || !y.ok()) return false;
        pts[i] = {x.value, y.value};
      }
      s.PlacePadPolygon = std::move(pts);
      return true;
    },
    [](const S& s, Registry& reg, const std::string& key) {
      reg.WriteInteger(key, "kpcpoint", static_cast<int>(s.PlacePadPolygon.size()));
      for (std::size_t i = 0; i < s.PlacePadPolygon.size(); ++i) {
        reg.WriteReal(key, Indexed("pcpointx", i), s.PlacePadPolygon[i].x);
        reg.WriteReal(key, Indexed("pcpointy", i), s.PlacePadPolygon[i].y);
      }
    },
    [](S& s) { s.PlacePadPolygon.clear(); },
};

constexpr std::array<double, kGridStandardCount> kGridStandardDefaults{0.507, 0.954, 1.905, 3.81,
                                                                       7.62,  11.43, 15.24, 22.86};

const Compound kGridStandards{
    [](S& s, const Registry& reg, const std::string& key) {
      if (!reg.ValueExists(key, "gridstand0")) {
        s.GridStandards = kGridStandardDefaults;
        return true;
      }
      std::array<double, kGridStandardCount> steps{};
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto r = reg.ReadReal(key, Indexed("gridstand", i));
        if (!r.ok()) {
          s.GridStandards = kGridStandardDefaults;
          return false;
        }
        steps[i] = r.value;
      }
      s.GridStandards = steps;
      return true;
    },
    [](const S& s, Registry& reg, const std::string& key) {
      for (std::size_t i = 0; i < s.GridStandards.size(); ++i)
        reg.WriteReal(key, Indexed("gridstand", i), s.GridStandards[i]);
    },
    [](S& s) { s.GridStandards = kGridStandardDefaults; },
};

const Compound kConnectedLibraries{
    [](S& s, const Registry& reg, const std::string& key) {
      int n = 10;
      if (reg.ValueExists(key, "clibcount") && !ReadCount(reg, key, "clibcount", n)) return false;
      if (n < 0 || n > kMaxListCount) return false;  // no default: the list keeps what it held
      s.ConnectedLibraries.resize(static_cast<std::size_t>(n));
      return ReadTexts(reg, key, "clib", 1, s.ConnectedLibraries);
    },
    [](const S& s, Registry& reg, const std::string& key) {
      reg.WriteInteger(key, "clibcount", static_cast<int>(s.ConnectedLibraries.size()));
      for (std::size_t i = 0; i < s.ConnectedLibraries.size(); ++i)
        reg.WriteString(key, Indexed("clib", i + 1), s.ConnectedLibraries[i]);
    },
    [](S&) {},  // no factory default: the list keeps what it held
};

const Compound kKnownLibraries{
    [](S& s, const Registry& reg, const std::string& key) {
      int last = -1;
      if (!ReadCount(reg, key, "allcount", last) || last < -1 || last >= kMaxListCount) {
        s.KnownLibraries.clear();
        return false;
      }
      s.KnownLibraries.resize(static_cast<std::size_t>(last + 1));
      return ReadTexts(reg, key, "allib", 0, s.KnownLibraries);
    },
    [](const S& s, Registry& reg, const std::string& key) {
      reg.WriteInteger(key, "allcount", static_cast<int>(s.KnownLibraries.size()) - 1);
      for (std::size_t i = 0; i < s.KnownLibraries.size(); ++i)
        reg.WriteString(key, Indexed("allib", i), s.KnownLibraries[i]);
    },
    [](S& s) { s.KnownLibraries.clear(); },
};

const Compound kRecentFiles{
    [](S& s, const Registry& reg, const std::string& key) {
      std::vector<std::string> files(kRecentFileCount);
      const bool ok = ReadTexts(reg, key, "file", 0, files);
      std::copy(files.begin(), files.end(), s.RecentFiles.begin());
      return ok;
    },
    [](const S& s, Registry& reg, const std::string& key) {
      for (std::size_t i = 0; i < s.RecentFiles.size(); ++i)
        reg.WriteString(key, Indexed("file", i), s.RecentFiles[i]);
    },
    [](S&) {},  // the recent files have no defaults
};

// ---- The table -------------------------------------------------------------------------------
// Every stored value in reading order, key by key; writing follows the same order.

constexpr auto E = Missing::Error;
constexpr auto D = Missing::Default;
constexpr auto U = Missing::Unchanged;
constexpr auto N = Missing::NotRead;
constexpr std::monostate kNone{};

const Setting kSettings[] = {
    // "Traces"
    {kTraces, "kcorrect", &S::kcorrect, 20, E},
    {kTraces, "ktype", &S::ktype, 2, E},
    {kTraces, "tracer", &S::tracer, Text{"Grid Router"}, Missing::Use, Text{""}},
    {kTraces, "tracesize", &S::DefaultTraceWidth, 0.99, E},
    {kTraces, "spacesize", &S::DefaultClearance, 0.99, E},
    {kTraces, "pcont", &S::pcont, 0.99, E},
    {kTraces, "laycount", &S::laycount, 2, E},
    {kTraces, "rectang", &S::rectang, false, E},
    {kTraces, "tredraw", &S::tredraw, true, E},
    {kTraces, "useposition", &S::useposition, false, E},
    {kTraces, "uselayers", &S::uselayers, true, E},
    {kTraces, "anglecorrect", &S::anglecorrect, true, E},
    {kTraces, "anlayer", &S::AttachToOtherLayer, false, E},
    {kTraces, "checkauto", &S::checkauto, true, D},
    {kTraces, "pboard", &S::pboard, 3.048, D},
    {kTraces, "dviak", &S::dviak, 228.6, E},
    {kTraces, "dcontk", &S::dcontk, 6.0, E},
    {kTraces, "dcontl", &S::dcontl, 0.6, E},
    {kTraces, "dusel", &S::dusel, false, E},
    {kTraces, "ptrace1", &S::ptrace1, 2.0, E},
    {kTraces, "ptrace2", &S::ptrace2, 4.0, E},
    {kTraces, "kretrace", &S::kretrace, 5, E},
    {kTraces, "kpcorrect", &S::kpcorrect, 3, E},
    {kTraces, "retracetype", &S::retracetype, 0, E},
    {kTraces, "dretracek", &S::dretracek, 30.0, E},
    {kTraces, "kstep", &S::kstep, kNone, E},  // derived in SetTracesDefaults
    {kTraces, "kpstep", &S::kpstep, kNone, E},
    {kTraces, "kptype", &S::kptype, 1, E},
    {kTraces, "doubletrace", &S::doubletrace, true, E},
    {kTraces, "kselect", &S::kselect, 1, D},
    {kTraces, "koptimize", &S::koptimize, 2, D},
    {kTraces, "doublematrix", &S::doublematrix, false, D},
    {kTraces, "matrixchange", &S::matrixchange, false, D},
    {kTraces, "blockvias", &S::blockvias, false, D},
    {kTraces, "allowwires", &S::allowwires, false, D},
    {kTraces, "portsize", &S::DefaultViaDiameter, 3.048, E},
    {kTraces, "portwidth", &S::DefaultViaRing, 0.7955, E},
    {kTraces, "porttype", &S::DefaultViaThrough, true, E},
    {kTraces, "portapply", &S::ViaApplyScope, 1, E},
    {kTraces, "pctype", &S::PlacePadShape, 0, E},
    {kTraces, "pccont", &S::PlacePadSurface, false, E},
    {kTraces, "pcwidth", &S::PlacePadWidth, 4.5, E},
    {kTraces, "pcheight", &S::PlacePadHeight, 4.5, E},
    {kTraces, "pcct", &S::PlacePadHole, 2.7, E},
    {kTraces, "kpcpoint", &kPadPolygon, kNone, E},
    {kTraces, "houtdiam", &S::PlaceHoleOuter, 6.0, E},
    {kTraces, "holediam", &S::PlaceHoleInner, 3.0, E},
    {kTraces, "pmask", &S::pmask, 0.3, D},
    {kTraces, "ppaste", &S::ppaste, 0.3, D},
    {kTraces, "recognizestep", &S::recognizestep, 0.3, D},
    {kTraces, "gerberdx", &S::gerberdx, 30.0, D},
    {kTraces, "gerberdy", &S::gerberdy, 30.0, D},
    {kTraces, "boutlinewidth", &S::boutlinewidth, 0.75, D},
    {kTraces, "drilldx", &S::drilldx, 30.0, D},
    {kTraces, "drilldy", &S::drilldy, 30.0, D},
    {kTraces, "tracktotrack", &S::tracktotrack, 0.457, D},
    {kTraces, "tracktopad", &S::tracktopad, 0.457, D},
    {kTraces, "tracktovia", &S::tracktovia, 0.457, D},
    {kTraces, "padtopad", &S::padtopad, 0.457, D},
    {kTraces, "padtovia", &S::padtovia, 0.457, D},
    {kTraces, "viatovia", &S::viatovia, 0.457, D},
    {kTraces, "boardgap", &S::boardgap, 3.048, D},
    {kTraces, "mintrack", &S::mintrack, 0.609, D},
    {kTraces, "mindrill", &S::mindrill, 0.914, D},

    // "Default"
    {kDefault, "gsize", &S::GridStep, 3.81, E},
    {kDefault, "genable", &S::N_Grid, true, E},
    {kDefault, "fontsize", &S::TextFontSize, 10, E},
    {kDefault, "fontcolor", &S::TextColor, common::TColor{0}, E},
    {kDefault, "fontname", &S::TextFontName, Text{"Arial"}, Missing::Use, Text{""}},
    {kDefault, "linecolor", &S::LineColor, common::TColor{8421504}, E},
    {kDefault, "brushcolor", &S::FillColor, common::TColor{12632256}, E},
    {kDefault, "comfsize", &S::MarkFontSize, 5, E},
    {kDefault, "mtextname", &S::MarkFontName, Text{"Arial Black"}, D},
    {kDefault, "n_controls", &S::N_Controls, true, E},
    {kDefault, "n_trace", &S::N_Trace, true, E},
    {kDefault, "n_library", &S::N_Library, true, E},
    {kDefault, "n_comp", &S::N_Comp, true, E},
    {kDefault, "n_drawing", &S::N_Drawing, true, E},
    {kDefault, "n_elements", &S::N_Elements, true, E},
    {kDefault, "layautocolor", &S::LayAutoColor, kNone, E},
    {kDefault, "n_notext", &S::N_NoText, kNone, E},
    {kDefault, "n_labeltext", &S::N_LabelText, kNone, E},
    {kDefault, "n_valuetext", &S::N_ValueText, kNone, E},
    {kDefault, "n_nametext", &S::N_NameText, kNone, E},
    {kDefault, "nf_center", &S::NF_Center, kNone, E},
    {kDefault, "nf_top", &S::NF_Top, kNone, E},
    {kDefault, "nf_left", &S::NF_Left, kNone, U},
    {kDefault, "nf_right", &S::NF_Right, kNone, U},
    {kDefault, "nf_bottom", &S::NF_Bottom, kNone, U},
    {kDefault, "nf_corner", &S::NF_Corner, kNone, U},
    {kDefault, "nf_size", &S::NF_Size, kNone, E},
    {kDefault, "na_notext", &S::NA_NoText, kNone, U},
    {kDefault, "na_labeltext", &S::NA_LabelText, kNone, U},
    {kDefault, "na_valuetext", &S::NA_ValueText, kNone, U},
    {kDefault, "na_nametext", &S::NA_NameText, kNone, U},
    {kDefault, "nfa_center", &S::NFA_Center, kNone, U},
    {kDefault, "nfa_top", &S::NFA_Top, kNone, U},
    {kDefault, "nfa_left", &S::NFA_Left, kNone, U},
    {kDefault, "nfa_right", &S::NFA_Right, kNone, U},
    {kDefault, "nfa_bottom", &S::NFA_Bottom, kNone, U},
    {kDefault, "nfa_corner", &S::NFA_Corner, kNone, U},
    {kDefault, "nfa_size", &S::NFA_Size, kNone, U},
    {kDefault, "n_placecomp", &S::N_PlaceComp, kNone, U},
    {kDefault, "n_stamp", &S::N_Stamp, kNone, E},
    {kDefault, "n_pageborder", &S::N_PageBorder, kNone, E},
    {kDefault, "n_pads", &S::N_Pads, kNone, N},
    {kDefault, "n_vias", &S::N_Vias, kNone, N},
    {kDefault, "n_board", &S::N_Board, kNone, N},
    {kDefault, "CPLeft", &S::CPLeft, kNone, U},
    {kDefault, "CPTop", &S::CPTop, kNone, U},
    {kDefault, "TPLeft", &S::TPLeft, kNone, U},
    {kDefault, "TPTop", &S::TPTop, kNone, U},
    {kDefault, "DPLeft", &S::DPLeft, kNone, U},
    {kDefault, "DPTop", &S::DPTop, kNone, U},
    {kDefault, "EPLeft", &S::EPLeft, kNone, U},
    {kDefault, "EPTop", &S::EPTop, kNone, U},
    {kDefault, "LPLeft", &S::LPLeft, kNone, U},
    {kDefault, "LPTop", &S::LPTop, kNone, U},
    {kDefault, "slmode", &S::LayerShowMode, 2, E},
    {kDefault, "fleft", &S::fleft, 60.0, E},
    {kDefault, "fright", &S::fright, 15.0, E},
    {kDefault, "ftop", &S::ftop, 15.0, E},
    {kDefault, "fbottom", &S::fbottom, 15.0, E},
    {kDefault, "stamprb", &S::stamprb, Text{""}, D},
    {kDefault, "stamplb", &S::stamplb, Text{""}, D},
    {kDefault, "stamprt", &S::stamprt, Text{""}, D},
    {kDefault, "stamplt", &S::stamplt, Text{""}, D},
    {kDefault, "stampelt", &S::stampelt, Text{""}, U},
    {kDefault, "stampelb", &S::stampelb, Text{""}, U},
    {kDefault, "pnumenabled", &S::pnumenabled, false, D},
    {kDefault, "pwidthnum", &S::pwidthnum, 4, D},
    {kDefault, "pheightnum", &S::pheightnum, 4, D},
    {kDefault, "pnumstand", &S::pnumstand, 0, D},
    {kDefault, "pnumfname", &S::pnumfname, Text{"Arial"}, D},
    {kDefault, "pnumfsize", &S::pnumfsize, 10, D},
    {kDefault, "pborder", &S::pborder, false, D},
    {kDefault, "pborderwidth", &S::pborderwidth, 15.0, D},
    {kDefault, "pborderheight", &S::pborderheight, 15.0, D},
    {kDefault, "ipwidth", &S::ipwidth, 891.0, D},
    {kDefault, "ipheight", &S::ipheight, 630.0, D},
    {kDefault, "iporient", &S::iporient, true, D},
    {kDefault, "silkwidth", &S::MarkLineWidth, 0.75, D},
    {kDefault, "tablewidth", &S::TableLineWidth, 0.75, D},
    {kDefault, "stampwidth", &S::StampLineWidth, 0.75, D},
    {kDefault, "copperwidth", &S::PourLineWidth, 0.381, D},
    {kDefault, "opendir", &S::OpenDir, Folder{"Examples"}, D},
    {kDefault, "savedir", &S::SaveDir, Folder{"Examples"}, D},
    {kDefault, "autodir", &S::LibraryFolder, Folder{"Lib"}, D},
    {kDefault, "gridstand", &kGridStandards, kNone, E},
    {kDefault, "nm_mm", &S::NM_mm, kNone, U},
    {kDefault, "nm_mil", &S::NM_Mil, kNone, U},
    {kDefault, "nm_inch", &S::NM_Inch, kNone, U},
    {kDefault, "topcolor", &S::TopLayerColor, kNone, U, {}, true},
    {kDefault, "bottomcolor", &S::BottomLayerColor, kNone, U, {}, true},
    {kDefault, "dontscroll", &S::AutoScrollOff, false, D},

    // "Libs"
    {kLibs, "clibcount", &kConnectedLibraries, kNone, E},
    {kLibs, "libmode", &S::ManualLibraryList, false, E},
    {kLibs, "allcount", &kKnownLibraries, kNone, E},

    // "Files"
    {kFiles, "file", &kRecentFiles, kNone, E},
};

// ---- Typed access ----------------------------------------------------------------------------

platform::RegRead<int> ReadTyped(const Registry& r, const std::string& k, const char* n, int*) {
  return r.ReadInteger(k, n);
}
platform::RegRead<double> ReadTyped(const Registry& r, const std::string& k, const char* n, double*) {
  return r.ReadReal(k, n);
}
platform::RegRead<bool> ReadTyped(const Registry& r, const std::string& k, const char* n, bool*) {
  return r.ReadBool(k, n);
}
platform::RegRead<std::string> ReadTyped(const Registry& r, const std::string& k, const char* n,
                                         std::string*) {
  return r.ReadString(k, n);
}
platform::RegRead<common::TColor> ReadTyped(const Registry& r, const std::string& k, const char* n,
                                            common::TColor*) {
  const auto i = r.ReadInteger(k, n);
  return {i.status, static_cast<common::TColor>(i.value)};
}

void WriteTyped(Registry& r, const std::string& k, const char* n, int v) { r.WriteInteger(k, n, v); }
void WriteTyped(Registry& r, const std::string& k, const char* n, double v) { r.WriteReal(k, n, v); }
void WriteTyped(Registry& r, const std::string& k, const char* n, bool v) { r.WriteBool(k, n, v); }
void WriteTyped(Registry& r, const std::string& k, const char* n, const std::string& v) {
  r.WriteString(k, n, v);
}
void WriteTyped(Registry& r, const std::string& k, const char* n, common::TColor v) {
  r.WriteInteger(k, n, static_cast<int>(v));
}

// Puts `v` into a member of type T; the table pairs each member with a value of its type (a
// mismatch, say 0 for a double, would silently assign nothing, hence the assertion).
template <class T>
void Assign(S& s, T S::*m, const Value& v) {
  bool assigned = false;
  if constexpr (std::is_same_v<T, std::string>) {
    if (const auto* t = std::get_if<Text>(&v)) {
      s.*m = t->s;
      assigned = true;
    } else if (const auto* f = std::get_if<Folder>(&v)) {
      s.*m = (s.ProgramFolder / f->sub).string();
      assigned = true;
    }
  } else if (const auto* x = std::get_if<T>(&v)) {
    s.*m = *x;
    assigned = true;
  }
  assert(assigned || std::holds_alternative<std::monostate>(v));
  (void)assigned;
}

// Applies the factory default of one setting; false when it has none.
bool ApplyDefault(S& s, const Setting& e) {
  if (const auto* c = std::get_if<const Compound*>(&e.member)) {
    (*c)->setDefault(s);
    return true;
  }
  if (std::holds_alternative<std::monostate>(e.def)) return false;
  std::visit(
      [&](auto m) {
        if constexpr (!std::is_same_v<decltype(m), const Compound*>) Assign(s, m, e.def);
      },
      e.member);
  return true;
}

void SetKeyDefaults(S& s, std::string_view key) {
  for (const Setting& e : kSettings)
    if (e.key == key) ApplyDefault(s, e);
}

// Reads one setting. A value that cannot be used falls back to its default (or keeps its state)
// and is logged; the others are untouched by it.
void ReadSetting(S& s, const Registry& reg, const std::string& key, const Setting& e, ReadLog& log) {
  if (e.missing == Missing::NotRead) return;
  if (const auto* c = std::get_if<const Compound*>(&e.member)) {
    if (!(*c)->read(s, reg, key)) log.Fail(e.name);
    return;
  }
  std::visit(
      [&](auto m) {
        if constexpr (!std::is_same_v<decltype(m), const Compound*>) {
          using T = std::remove_reference_t<decltype(s.*m)>;
          const auto r = ReadTyped(reg, key, e.name, static_cast<T*>(nullptr));
          if (r.status == RegStatus::Ok) {
            s.*m = r.value;
            return;
          }
          if (r.status == RegStatus::Missing) {
            switch (e.missing) {
              case Missing::Default: ApplyDefault(s, e); return;
              case Missing::Use: Assign(s, m, e.ifMissing); return;
              case Missing::Unchanged: return;
              case Missing::Error:
              case Missing::NotRead: break;
            }
          }
          ApplyDefault(s, e);
          log.Fail(e.name);
        }
      },
      e.member);
}

void ReadKey(S& s, const Registry& reg, std::string_view key, std::vector<std::string>& failed) {
  const std::string path = KeyPath(key);
  ReadLog log{key, failed};
  for (const Setting& e : kSettings)
    if (e.key == key) ReadSetting(s, reg, path, e, log);
}

void WriteKey(const S& s, Registry& reg, std::string_view key, int boardLayerCount) {
  const std::string path = KeyPath(key);
  for (const Setting& e : kSettings) {
    if (e.key != key) continue;
    if (e.onlyWithBoardLayers && boardLayerCount < 2) continue;
    std::visit(
        [&](auto m) {
          if constexpr (std::is_same_v<decltype(m), const Compound*>)
            m->write(s, reg, path);
          else
            WriteTyped(reg, path, e.name, s.*m);
        },
        e.member);
  }
}

}  // namespace

void SetTracesDefaults(LayoutSettings& s, double smallestBoardSize) {
  SetKeyDefaults(s, kTraces);
  // The correction step of step mode 2: half the smallest of the default trace width, the via
  // diameter and the board's own sizes. The diameter is taken after its default is set, so that a
  // first run does not start from a step of 0.
  const double m = std::min({s.DefaultTraceWidth, s.DefaultViaDiameter, smallestBoardSize});
  s.kstep = m / 2.0;
}

void SetViewDefaults(LayoutSettings& s) { SetKeyDefaults(s, kDefault); }

void SetLibsDefaults(LayoutSettings& s) { SetKeyDefaults(s, kLibs); }

void EnsureLabelAlignment(LayoutSettings& s) {
  if (!(s.NF_Center || s.NF_Top || s.NF_Bottom || s.NF_Left || s.NF_Right || s.NF_Corner || s.NF_Size))
    s.NF_Size = true;
  if (!(s.NFA_Center || s.NFA_Top || s.NFA_Bottom || s.NFA_Left || s.NFA_Right || s.NFA_Corner ||
        s.NFA_Size))
    s.NFA_Size = true;
}

void SetUnitFactor(LayoutSettings& s) {
  if (!s.NM_mm && !s.NM_Mil && !s.NM_Inch) s.NM_Inch = true;  // the window's designed unit
  common::DisplayUnit unit = common::DisplayUnit::In;
  if (s.NM_mm) unit = common::DisplayUnit::Mm;
  if (s.NM_Mil) unit = common::DisplayUnit::Mil;
  if (s.NM_Inch) unit = common::DisplayUnit::In;
  s.UnitLabel = std::string(common::UnitName(unit));
  s.UnitFactor = common::UnitFactorOf(unit);
}

bool RegistrySettingsKeyExists(const platform::Registry& reg) { return reg.KeyExists(kSettingsKey); }

SettingsLoadReport LoadSettings(LayoutSettings& s, platform::Registry& reg, double smallestBoardSize) {
  SettingsLoadReport report;
  SetTracesDefaults(s, smallestBoardSize);
  SetViewDefaults(s);
  SetLibsDefaults(s);

  if (!RegistrySettingsKeyExists(reg)) {
    report.firstRun = true;
    SaveSettings(s, reg);
    report.savedBack = true;
  } else {
    // "Traces" and "Default" are skipped when absent; "Libs" and "Files" are always read.
    for (std::string_view key : {kTraces, kDefault, kLibs, kFiles}) {
      if ((key == kTraces || key == kDefault) && !reg.KeyExists(KeyPath(key))) continue;
      ReadKey(s, reg, key, report.failedValues);
    }
    // A router name of an older version.
    if (s.tracer == "Simple Router") {
      s.tracer = "Grid Router";
      s.kcorrect = 20;
      s.ktype = 3;
    }
    if (!report.failedValues.empty()) {
      report.messages.push_back(kMsgRegistryReadError);
      SaveSettings(s, reg);
      report.savedBack = true;
    }
  }

  EnsureLabelAlignment(s);
  SetUnitFactor(s);
  if (!s.ProgramFolder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(s.ProgramFolder / "Projects", ec);  // a failure is ignored
  }
  return report;
}

void SaveSettings(const LayoutSettings& s, platform::Registry& reg, int boardLayerCount) {
  for (std::string_view key : {kTraces, kDefault, kLibs, kFiles}) WriteKey(s, reg, key, boardLayerCount);
  reg.Flush();
}

}  // namespace layout
