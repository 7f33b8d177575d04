#pragma once
// The walk over every field of a file format. The format's own writer, given a probe,
// names each bounded value it puts with the field's bound (the reader's table of bounds); the
// walk then writes the sample document once per bounded value with that value just beyond its
// bound, opens each file the way the program opens it, and tells every value the program took
// as read: a file that opened although its field refuses such a value, or a value that reached
// the document beyond its bound. A number a field list puts without naming a bound is a fault of
// its own: every field of every record has one, so a field added later is walked as it is added.
// Header-only and free of GoogleTest.
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/fieldio.h"
#include "common/filebuffer.h"

namespace vqtest {

inline std::string ValueText(double v) {
  std::ostringstream s;
  s.precision(12);
  s << v;
  return s.str();
}

struct BoundedValue {
  const common::FieldBound* bound = nullptr;
  double value = 0.0;
  bool integral = false;
};

// Records each bounded value a writer puts; the one at `target` is replaced by `replacement`.
// A number a field list puts without a bound is recorded by where it stands: after which bounded
// field, and how many numbers without a bound came between.
class BoundRecorder : public common::BoundProbe {
 public:
  std::vector<BoundedValue> seen;
  std::vector<std::string> unbounded;
  std::optional<std::size_t> target;
  double replacement = 0.0;

  double Written(const common::FieldBound& b, double v, bool integral) override {
    const bool replaced = target && *target == seen.size();
    seen.push_back({&b, v, integral});
    sinceBound_ = 0;
    return replaced ? replacement : v;
  }
  void Unbounded(double v, bool integral) override {
    const std::string after = seen.empty() ? "the file's start" : seen.back().bound->name;
    unbounded.push_back(std::string(integral ? "an integer" : "a real") + " (" + ValueText(v) +
                        ") " + std::to_string(++sinceBound_) + " after " + after);
  }

 private:
  std::size_t sinceBound_ = 0;
};

// Lets a reader take any value: for the tests that give every stored field a value of its own to
// see that each comes back in its own member.
class AnyValueProbe : public common::BoundProbe {
 public:
  double Written(const common::FieldBound&, double v, bool) override { return v; }
  bool LetsThrough(const common::FieldBound&) const override { return true; }
};

inline bool WithinItsBound(const BoundedValue& v) {
  return v.value >= v.bound->lo && v.value <= v.bound->hi;
}

// The values just beyond each end of the bound that the file's codec can hold (an int, or a real
// in thousandths).
inline std::vector<double> JustBeyond(const common::FieldBound& b, bool integral) {
  const double step = integral ? 1.0 : 0.001;
  const double min = integral ? common::kIntMin : common::kRealMin;
  const double max = integral ? common::kIntMax : common::kRealMax;
  std::vector<double> out;
  const double below = std::round((b.lo - step) / step) * step;
  const double above = std::round((b.hi + step) / step) * step;
  if (below >= min) out.push_back(below);
  if (above <= max) out.push_back(above);
  return out;
}

struct BoundWalkFormat {
  // Writes the sample document into the buffer (whose probe the walk has set).
  std::function<void(common::TFileBuffer&)> write;
  // Opens the file as the program does. False when it is refused as damaged; otherwise writes
  // the document as opened into the buffer (whose probe the walk has set), so that the walk sees
  // the values the program now holds.
  std::function<bool(const std::filesystem::path&, common::TFileBuffer&)> open;
};

struct BoundWalkResult {
  std::vector<BoundedValue> fields;   // the sample's bounded values, in file order
  std::vector<std::string> faults;    // one line per value taken as read (or mishandled)
  std::set<std::string> walked;       // the bounds walked, by name
};

// Walks every bounded value of the sample; `file` is where each damaged copy is written.
inline BoundWalkResult WalkBounds(const BoundWalkFormat& format, const std::filesystem::path& file) {
  BoundWalkResult result;
  BoundRecorder sample;
  {
    common::TFileBuffer buf;
    common::CreateFileBuffer(buf);
    buf.probe = &sample;
    format.write(buf);
  }
  result.fields = sample.seen;
  std::set<std::string> told;
  auto fault = [&](const std::string& line) {
    if (told.insert(line).second) result.faults.push_back(line);
  };
  for (const BoundedValue& v : sample.seen) {
    if (!WithinItsBound(v))
      fault(std::string(v.bound->name) + ": the sample itself holds " + ValueText(v.value));
  }
  // Every number of every record names its bound: one that names none is a field whose damaged
  // values no reader checks, whatever record it was added to.
  for (const std::string& field : sample.unbounded) fault("no bound: " + field);
  for (std::size_t i = 0; i < sample.seen.size(); ++i) {
    const BoundedValue& field = sample.seen[i];
    result.walked.insert(field.bound->name);
    for (double beyond : JustBeyond(*field.bound, field.integral)) {
      BoundRecorder damage;
      damage.target = i;
      damage.replacement = beyond;
      common::TFileBuffer buf;
      common::CreateFileBuffer(buf);
      buf.probe = &damage;
      format.write(buf);
      buf.probe = nullptr;
      common::SaveFileBuffer(buf, file);

      BoundRecorder opened;
      common::TFileBuffer back;
      common::CreateFileBuffer(back);
      back.probe = &opened;
      const std::string what = std::string(field.bound->name) + " " + ValueText(beyond) + ": ";
      const bool keep = field.bound->beyond == common::BeyondBound::Keep;
      if (!format.open(file, back)) {
        if (keep) fault(what + "refused, though its bound brings it within");
        continue;
      }
      if (!keep) fault(what + "opened");
      for (const BoundedValue& v : opened.seen) {
        if (!WithinItsBound(v))
          fault(what + "kept as read (" + v.bound->name + " " + ValueText(v.value) + ")");
      }
    }
  }
  return result;
}

}  // namespace vqtest
