#pragma once
// The programs' registry settings as one table each: every stored value with its key, name,
// member, factory default and what a missing value means. Reading, writing and the defaults are
// driven by the table, so that a value is named once. A value that cannot be used falls back to
// its own default (or keeps its state when it has none) and is logged; it never resets the
// others.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/color.h"
#include "common/fieldio.h"
#include "platform/registry.h"

namespace platform::settings {

// A list count above this is no list a program ever stored; it would only make the load crawl
// through millions of missing values.
inline constexpr int kMaxListCount = 32767;

// Values that are more than one registry value: lists and the grid presets. `read` returns false
// when some stored value cannot be used, having given the part concerned its factory default (or
// left it as it was).
template <class S>
struct Compound {
  bool (*read)(S&, const Registry&, const std::string& key);
  void (*write)(const S&, Registry&, const std::string& key);
  void (*setDefault)(S&);  // the factory default, where there is one
};

struct Text {
  const char* s;
};
// A folder below the program folder ("Lib").
struct Folder {
  const char* sub;
};

template <class S>
using Member = std::variant<int S::*, double S::*, bool S::*, std::string S::*,
                            common::TColor S::*, const Compound<S>*>;
using Value = std::variant<std::monostate, int, double, bool, Text, common::TColor, Folder>;

// The numbers a setting may hold, whole or real; a stored one outside them is none of the
// program's windows could give and cannot be used (a trace a metre wide, a pad of negative size, a
// grid step past the drawing, a pad shape no list offers, a router count its window refuses).
// Every real is a number whatever its range.
struct Range {
  double lo = std::numeric_limits<double>::lowest();
  double hi = std::numeric_limits<double>::max();
  // A number past the limits is brought within them, as the window does with what is typed,
  // rather than refused (the page's sizes, margins and zones, which a page read from a file is
  // brought within too).
  bool bringWithin = false;
  bool Holds(double v) const { return v >= lo && v <= hi; }
};
// A size of something drawn: from nothing to the drawing's reach.
inline constexpr Range kSizes{0.0, common::kCoordLimit};
// A distance either way (a pitch, an offset): within the drawing's reach.
inline constexpr Range kReach{-common::kCoordLimit, common::kCoordLimit};
// A grid step: from the least the grid windows take to the drawing's reach.
inline constexpr Range kGridSteps{0.01, common::kCoordLimit};
// A colour the colour window gives: red, green and blue, nothing above.
inline constexpr Range kColors{0.0, 0xFFFFFF};
// A tool bar's place in the bar: a point of the screen.
inline constexpr Range kBarPlaces{-32768.0, 32767.0};
// A font size the font window gives.
inline constexpr Range kFontSizes{1.0, 512.0};
// An item of a list of `count` items.
constexpr Range Items(std::size_t count) { return {0.0, static_cast<double>(count) - 1.0}; }

enum class Missing {
  Error,      // required: logged, then the factory default (or the state it had)
  Default,    // the factory default is used
  Use,        // `ifMissing` is used
  Unchanged,  // the value keeps its state
  NotRead,    // written only
};

template <class S>
struct Setting {
  std::string_view key;  // the program's sub-key ("Default")
  const char* name;
  Member<S> member;
  Value def;  // monostate: no factory default (designed window state, or 0 until stored)
  Missing missing;
  Range range = {};  // numbers only (whole, real and colours)
  Value ifMissing = {};
  bool conditional = false;  // written only when the writer is told to
};

// One table from parts, in order: a program's table with rows it shares with another program.
template <class S>
std::vector<Setting<S>> JoinTables(std::initializer_list<std::span<const Setting<S>>> parts) {
  std::vector<Setting<S>> table;
  for (std::span<const Setting<S>> part : parts) table.insert(table.end(), part.begin(), part.end());
  return table;
}

// ---- List values shared by the programs ------------------------------------------------------

inline std::string Indexed(const char* name, std::size_t i) { return name + std::to_string(i); }

inline bool ReadCount(const Registry& reg, const std::string& key, const char* name, int& out) {
  const auto r = reg.ReadInteger(key, name);
  if (!r.ok()) return false;
  out = r.value;
  return true;
}

// One text value: a missing one reads as the empty text, and so does one stored with another
// type, which alone gives false.
inline bool ReadText(const Registry& reg, const std::string& key, const std::string& name,
                     std::string& out) {
  out.clear();
  if (!reg.ValueExists(key, name)) return true;
  const auto r = reg.ReadString(key, name);
  if (!r.ok()) return false;
  out = r.value;
  return true;
}

// Text entries of a list, name + first, name + first + 1, ..., each as ReadText reads it.
inline bool ReadTexts(const Registry& reg, const std::string& key, const char* name,
                      std::size_t first, std::span<std::string> out) {
  bool ok = true;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (!ReadText(reg, key, Indexed(name, first + i), out[i])) ok = false;
  return ok;
}

// A stored real that is no number or an infinity is no length, width or step any window can give
// and nothing drawn with it shows: it cannot be used, like a value of another type.
inline RegRead<double> ReadNumber(const Registry& reg, const std::string& key,
                                  const std::string& name) {
  RegRead<double> r = reg.ReadReal(key, name);
  if (r.ok() && !std::isfinite(r.value)) r = {RegStatus::WrongType, 0.0};
  return r;
}

inline constexpr std::array<double, 8> kGridStandardDefaults{0.507, 0.954, 1.905, 3.81,
                                                             7.62,  11.43, 15.24, 22.86};

// "gridstand" + 0..7: all eight when "gridstand0" exists, else the defaults.
template <class S, std::array<double, 8> S::*M>
inline const Compound<S> kGridStandards{
    [](S& s, const Registry& reg, const std::string& key) {
      if (!reg.ValueExists(key, "gridstand0")) {
        s.*M = kGridStandardDefaults;
        return true;
      }
      std::array<double, 8> steps{};
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto r = ReadNumber(reg, key, Indexed("gridstand", i));
        if (!r.ok() || !kGridSteps.Holds(r.value)) {
          s.*M = kGridStandardDefaults;
          return false;
        }
        steps[i] = r.value;
      }
      s.*M = steps;
      return true;
    },
    [](const S& s, Registry& reg, const std::string& key) {
      for (std::size_t i = 0; i < (s.*M).size(); ++i)
        reg.WriteReal(key, Indexed("gridstand", i), (s.*M)[i]);
    },
    [](S& s) { s.*M = kGridStandardDefaults; },
};

// "clibcount" (10 when missing) and "clib" + 1..count.
template <class S, std::vector<std::string> S::*M>
inline const Compound<S> kConnectedLibraries{
    [](S& s, const Registry& reg, const std::string& key) {
      int n = 10;
      if (reg.ValueExists(key, "clibcount") && !ReadCount(reg, key, "clibcount", n)) return false;
      if (n < 0 || n > kMaxListCount) return false;  // no default: the list keeps what it held
      (s.*M).resize(static_cast<std::size_t>(n));
      return ReadTexts(reg, key, "clib", 1, s.*M);
    },
    [](const S& s, Registry& reg, const std::string& key) {
      reg.WriteInteger(key, "clibcount", static_cast<int>((s.*M).size()));
      for (std::size_t i = 0; i < (s.*M).size(); ++i)
        reg.WriteString(key, Indexed("clib", i + 1), (s.*M)[i]);
    },
    [](S&) {},  // no factory default: the list keeps what it held
};

// "allcount" (the last index, -1 for none) and "allib" + 0..allcount.
template <class S, std::vector<std::string> S::*M>
inline const Compound<S> kKnownLibraries{
    [](S& s, const Registry& reg, const std::string& key) {
      int last = -1;
      if (!ReadCount(reg, key, "allcount", last) || last < -1 || last >= kMaxListCount) {
        (s.*M).clear();
        return false;
      }
      (s.*M).resize(static_cast<std::size_t>(last + 1));
      return ReadTexts(reg, key, "allib", 0, s.*M);
    },
    [](const S& s, Registry& reg, const std::string& key) {
      reg.WriteInteger(key, "allcount", static_cast<int>((s.*M).size()) - 1);
      for (std::size_t i = 0; i < (s.*M).size(); ++i)
        reg.WriteString(key, Indexed("allib", i), (s.*M)[i]);
    },
    [](S& s) { (s.*M).clear(); },
};

// "file" + 0..N-1, newest first.
template <class S, std::size_t N, std::array<std::string, N> S::*M>
inline const Compound<S> kRecentFiles{
    [](S& s, const Registry& reg, const std::string& key) {
      return ReadTexts(reg, key, "file", 0, s.*M);
    },
    [](const S& s, Registry& reg, const std::string& key) {
      for (std::size_t i = 0; i < (s.*M).size(); ++i)
        reg.WriteString(key, Indexed("file", i), (s.*M)[i]);
    },
    [](S&) {},  // the recent files have no defaults
};

// ---- Typed access ----------------------------------------------------------------------------

inline RegRead<int> ReadTyped(const Registry& r, const std::string& k, const char* n, int*) {
  return r.ReadInteger(k, n);
}
inline RegRead<double> ReadTyped(const Registry& r, const std::string& k, const char* n, double*) {
  return ReadNumber(r, k, n);
}
inline RegRead<bool> ReadTyped(const Registry& r, const std::string& k, const char* n, bool*) {
  return r.ReadBool(k, n);
}
inline RegRead<std::string> ReadTyped(const Registry& r, const std::string& k, const char* n,
                                      std::string*) {
  return r.ReadString(k, n);
}
inline RegRead<common::TColor> ReadTyped(const Registry& r, const std::string& k, const char* n,
                                         common::TColor*) {
  const auto i = r.ReadInteger(k, n);
  return {i.status, static_cast<common::TColor>(i.value)};
}

inline void WriteTyped(Registry& r, const std::string& k, const char* n, int v) {
  r.WriteInteger(k, n, v);
}
inline void WriteTyped(Registry& r, const std::string& k, const char* n, double v) {
  r.WriteReal(k, n, v);
}
inline void WriteTyped(Registry& r, const std::string& k, const char* n, bool v) {
  r.WriteBool(k, n, v);
}
inline void WriteTyped(Registry& r, const std::string& k, const char* n, const std::string& v) {
  r.WriteString(k, n, v);
}
inline void WriteTyped(Registry& r, const std::string& k, const char* n, common::TColor v) {
  r.WriteInteger(k, n, static_cast<int>(v));
}

// Puts `v` into a member of type T; the table pairs each member with a value of its type (a
// mismatch, say 0 for a double, would silently assign nothing, hence the assertion).
template <class S, class T>
void Assign(S& s, T S::*m, const Value& v, const std::filesystem::path& programFolder) {
  bool assigned = false;
  if constexpr (std::is_same_v<T, std::string>) {
    if (const auto* t = std::get_if<Text>(&v)) {
      s.*m = t->s;
      assigned = true;
    } else if (const auto* f = std::get_if<Folder>(&v)) {
      s.*m = (programFolder / f->sub).string();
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
template <class S>
bool ApplyDefault(S& s, const Setting<S>& e, const std::filesystem::path& programFolder) {
  if (const auto* c = std::get_if<const Compound<S>*>(&e.member)) {
    (*c)->setDefault(s);
    return true;
  }
  if (std::holds_alternative<std::monostate>(e.def)) return false;
  std::visit(
      [&](auto m) {
        if constexpr (!std::is_same_v<decltype(m), const Compound<S>*>)
          Assign(s, m, e.def, programFolder);
      },
      e.member);
  return true;
}

template <class S>
void SetKeyDefaults(S& s, std::span<const Setting<S>> table, std::string_view key,
                    const std::filesystem::path& programFolder) {
  for (const Setting<S>& e : table)
    if (e.key == key) ApplyDefault(s, e, programFolder);
}

// Reads one setting into `s`; "key/name" goes to `failed` when the stored value cannot be used.
template <class S>
void ReadSetting(S& s, const Registry& reg, const std::string& path, const Setting<S>& e,
                 const std::filesystem::path& programFolder, std::vector<std::string>& failed) {
  if (e.missing == Missing::NotRead) return;
  const auto fail = [&] { failed.push_back(std::string(e.key) + "/" + e.name); };
  if (const auto* c = std::get_if<const Compound<S>*>(&e.member)) {
    if (!(*c)->read(s, reg, path)) fail();
    return;
  }
  std::visit(
      [&](auto m) {
        if constexpr (!std::is_same_v<decltype(m), const Compound<S>*>) {
          using T = std::remove_reference_t<decltype(s.*m)>;
          auto r = ReadTyped(reg, path, e.name, static_cast<T*>(nullptr));
          if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            const double v = static_cast<double>(r.value);
            if (r.ok() && !e.range.Holds(v)) {
              if (e.range.bringWithin)
                r.value = static_cast<T>(std::clamp(v, e.range.lo, e.range.hi));
              else
                r.status = RegStatus::WrongType;
            }
          }
          if (r.status == RegStatus::Ok) {
            s.*m = r.value;
            return;
          }
          if (r.status == RegStatus::Missing) {
            switch (e.missing) {
              case Missing::Default: ApplyDefault(s, e, programFolder); return;
              case Missing::Use: Assign(s, m, e.ifMissing, programFolder); return;
              case Missing::Unchanged: return;
              case Missing::Error:
              case Missing::NotRead: break;
            }
          }
          ApplyDefault(s, e, programFolder);
          fail();
        }
      },
      e.member);
}

// Reads every setting of `key` from the registry key `path`, in table order.
template <class S>
void ReadKey(S& s, const Registry& reg, std::span<const Setting<S>> table, std::string_view key,
             const std::string& path, const std::filesystem::path& programFolder,
             std::vector<std::string>& failed) {
  for (const Setting<S>& e : table)
    if (e.key == key) ReadSetting(s, reg, path, e, programFolder, failed);
}

// Writes every setting of `key` to the registry key `path`, in table order; conditional ones
// only when `writeConditional`.
template <class S>
void WriteKey(const S& s, Registry& reg, std::span<const Setting<S>> table, std::string_view key,
              const std::string& path, bool writeConditional = false) {
  for (const Setting<S>& e : table) {
    if (e.key != key || (e.conditional && !writeConditional)) continue;
    std::visit(
        [&](auto m) {
          if constexpr (std::is_same_v<decltype(m), const Compound<S>*>)
            m->write(s, reg, path);
          else
            WriteTyped(reg, path, e.name, s.*m);
        },
        e.member);
  }
}

}  // namespace platform::settings
