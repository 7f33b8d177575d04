#pragma once
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/filebuffer.h"

// A record's file layout is written once, as a field list over an IO adaptor:
//
//   template <class IO> void LayerFields(IO& io, common::FieldRef<IO, TLayer> l) {
//     io.Bool(l.alive);
//     io.Int(l.number);
//     ...
//   }
//
// Run with a FieldReader it fills the record from the buffer; with a FieldWriter it appends the
// record. Both go through the same lines, so the order read and the order written cannot drift
// apart. Version switches are ordinary ifs on a version the writer passes as its own; what only
// one side does (a fix-up of old values, a refusal before writing) sits under
// `if constexpr (IO::kReading)`.
namespace common {

// The reach of every position the programs draw, search and route in (a point, a corner, a
// centre), in world units. The file's reals go a little further (to 11777.215); in a document
// (TFileBuffer::boundedCoords) a coordinate between the two is a damaged file's, and the writer
// refuses one too, so that no file is written that its reader would refuse.
inline constexpr double kCoordLimit = 10000.0;
// Whether a position lies within that reach; a box that takes positions refuses one beyond it.
inline bool InReach(double v) { return std::fabs(v) <= kCoordLimit; }
// What such a box tells the user of the typed text it refused: the text between the running
// program's words for it (built in: "Число \"" and "\" вне допустимого диапазона").
std::string OutOfReachText(std::string_view typed);
// The running program's words around a refused text, two records of its message table, taken as
// its language is loaded (LoadLanguage), so that its language file may change them too.
void UseOutOfReachWords(std::string before, std::string after);

// v itself; CodecError when the buffer bounds its coordinates and v lies beyond kCoordLimit.
double CheckedCoord(const TFileBuffer& buf, double v);

// --- bounded fields ----------------------------------------------------------------------------
// A field whose values the program keeps within a range (a rotation, a kind, a zoom, a page's
// zone count) names its bound where its record's field list reads and writes it. Each format
// states its bounds once, in one table beside its field lists; the reader checks against it and
// the tests walk every bound it names, so a field given a bound is checked and walked alike.

// What a reader does with a value beyond its field's bound.
enum class BeyondBound {
  Refuse,  // no program writes it: a damaged file's, refused with the damaged-file message
  Keep,    // brought to the nearer end: a view or a page better opens within its limits than
           // costs the user the whole document
};

struct FieldBound {
  const char* name;
  double lo;
  double hi;
  BeyondBound beyond = BeyondBound::Refuse;
};

inline bool Within(const FieldBound& b, double v) { return v >= b.lo && v <= b.hi; }

// The bounds of a value a window's box takes, for a field without a bound of its own: a length
// (a width, a size, a pitch, a diameter) goes into a file's real, a position in a document within
// the drawing's reach. A value past them would leave a document its file cannot hold.
inline constexpr FieldBound kLengthBound{"length", kRealMin, kRealMax};

// Every number of a record names its bound, so that a field added later is walked as it is added.
// A field every value of the codec suits (an id or number the program hands out, a slot
// reference checked once the whole file is read, a signed offset) says so:
constexpr FieldBound AnyInt(const char* name) { return {name, kIntMin, kIntMax}; }
constexpr FieldBound AnyReal(const char* name) { return {name, kRealMin, kRealMax}; }
// A width, a clearance or a via size of copper has nothing below zero. A file holding less (an
// earlier program's window took it) opens with zero rather than being lost.
constexpr FieldBound NonNegativeReal(const char* name) {
  return {name, 0, kRealMax, BeyondBound::Keep};
}
inline constexpr FieldBound kPositionBound{"position", -kCoordLimit, kCoordLimit};

// Looks at every bounded value a writer puts, and may put another in its place (the tests' walk
// writes a value just beyond the bound into a file that is otherwise whole).
class BoundProbe {
 public:
  virtual ~BoundProbe() = default;
  virtual double Written(const FieldBound& bound, double value, bool integral) = 0;
  // Whether a reader takes a value beyond the bound as it is (a test of where each field is
  // stored gives every field a value of its own, in no bound).
  virtual bool LetsThrough(const FieldBound& /*bound*/) const { return false; }
  // A number a field list puts without a bound: the walk tells each, for a field that names no
  // bound is one whose damaged values no reader checks.
  virtual void Unbounded(double /*value*/, bool /*integral*/) {}
};

// The value v read for a field of that bound: v itself, brought within it, or CodecError.
double WithinBound(const TFileBuffer& buf, const FieldBound& bound, double v);
// The value to put for v (the probe's, when the buffer has one); CodecError for a value beyond a
// bound its reader refuses.
double ProbedBound(TFileBuffer& buf, const FieldBound& bound, double v, bool integral);

template <class T> void GetBounded(TFileBuffer& buf, const FieldBound& bound, T& v) {
  if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    v = static_cast<T>(WithinBound(buf, bound, GetInt(buf)));
  } else {
    v = WithinBound(buf, bound, GetReal(buf));
  }
}

template <class T> void PutBounded(TFileBuffer& buf, const FieldBound& bound, const T& v) {
  if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    PutBoundInt(buf, std::llround(ProbedBound(buf, bound, static_cast<double>(v), true)));
  } else {
    PutBoundReal(buf, ProbedBound(buf, bound, v, false));
  }
}

class FieldReader {
 public:
  static constexpr bool kReading = true;
  explicit FieldReader(TFileBuffer& buf) : buf_(buf) {}
  TFileBuffer& buf() { return buf_; }

  // The fields come in the order given (a fold over the comma operator runs left to right).
  template <class... T> void Int(T&... v) { ((v = static_cast<T>(GetInt(buf_))), ...); }
  template <class... T> void Real(T&... v) { ((v = GetReal(buf_)), ...); }
  // Reals that are positions: refused beyond kCoordLimit.
  template <class... T> void Coord(T&... v) { ((v = CheckedCoord(buf_, GetReal(buf_))), ...); }
  template <class... T> void Bool(T&... v) { ((v = GetBool(buf_)), ...); }
  template <class... T> void Color(T&... v) { ((v = GetColor(buf_)), ...); }
  template <class... T> void String(T&... v) { ((v = GetString(buf_)), ...); }
  // Fields of one bound, each checked against it.
  template <class... T> void Bounded(const FieldBound& b, T&... v) {
    (GetBounded(buf_, b, v), ...);
  }

  // A count, refused before anything is allocated when the bytes left cannot hold that many
  // entries of minBytesEach, then each entry.
  template <class T, class Fn> void List(std::vector<T>& v, std::size_t minBytesEach, Fn&& each) {
    v.resize(GetCount(buf_, minBytesEach));
    for (T& e : v) each(*this, e);
  }

 private:
  TFileBuffer& buf_;
};

class FieldWriter {
 public:
  static constexpr bool kReading = false;
  explicit FieldWriter(TFileBuffer& buf) : buf_(buf) {}
  TFileBuffer& buf() { return buf_; }

  // A number without a bound; the buffer's probe hears of it (filebuffer.h).
  template <class... T> void Int(const T&... v) { (PutInt(buf_, static_cast<long long>(v)), ...); }
  template <class... T> void Real(const T&... v) { (PutReal(buf_, static_cast<double>(v)), ...); }
  template <class... T> void Coord(const T&... v) {
    (PutBoundReal(buf_, CheckedCoord(buf_, v)), ...);
  }
  template <class... T> void Bool(const T&... v) { (PutBool(buf_, v), ...); }
  template <class... T> void Color(const T&... v) { (PutColor(buf_, v), ...); }
  template <class... T> void String(const T&... v) { (PutString(buf_, v), ...); }
  template <class... T> void Bounded(const FieldBound& b, const T&... v) {
    (PutBounded(buf_, b, v), ...);
  }

  template <class T, class Fn>
  void List(const std::vector<T>& v, std::size_t /*minBytesEach*/, Fn&& each) {
    PutCount(buf_, v.size());
    for (const T& e : v) each(*this, e);
  }

 private:
  TFileBuffer& buf_;
};

// The record as a field list takes it: writable for the reader, read-only for the writer.
template <class IO, class T>
using FieldRef = std::conditional_t<IO::kReading, T&, const T&>;

// Appends one record with its field list.
template <class T, class Fields> void WriteRecord(TFileBuffer& buf, const T& r, Fields&& fields) {
  FieldWriter io(buf);
  fields(io, r);
}

// Reads a counted list of records with their field list into v.
template <class T, class Fields>
void ReadList(TFileBuffer& buf, std::vector<T>& v, std::size_t minBytesEach, Fields&& fields) {
  FieldReader io(buf);
  io.List(v, minBytesEach, fields);
}

}  // namespace common
