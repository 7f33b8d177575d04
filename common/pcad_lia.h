#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/filebuffer.h"
#include "common/pattern.h"

// The P-CAD ASCII library reader (*.lia, read only): the scanner of the nested parenthesised
// lists, the numbers with their units, and the pattern half that both library editors share (pad
// styles, patterns, pads, graphic items, polygon pads). The component editor adds symbols and
// components on top of it, the pattern editor names pads from the component definitions.
namespace common {

// Larger files are refused before a byte is read: no real library comes near it.
inline constexpr std::uintmax_t kLiaFileSizeMax = 64u * 1024u * 1024u;
// Lists nest far less in real files; the limit keeps a hostile file from growing the stack.
inline constexpr std::size_t kLiaDepthMax = 64;

// The refusals of a file that was read whole but holds nothing the program imports.
inline constexpr const char* kLiaNoPatterns = "в файле нет ни одного корпуса";
inline constexpr const char* kLiaNoComponents = "в файле нет ни одного компонента";
// What a file gave that a library file cannot hold (a name longer than its strings, a value past
// its reals): taken, the library could never be saved again.
inline constexpr const char* kLiaDoesNotFit = "данные не помещаются в формат файла";

// The start value of the readers' registers: a point, radius or angle the file has not given.
inline constexpr double kLiaUnset = -10000.0;

// A file refused while it is read: the line (from 1; 0 when the whole file is refused) and the
// fault. what() is the message the programs show.
class LiaError : public std::runtime_error {
 public:
  LiaError(int line, const std::string& fault);
  int Line() const { return line_; }
  const std::string& Fault() const { return fault_; }

 private:
  int line_;
  std::string fault_;
};

// A fault found by an action, without its line: the scanner adds the line and throws LiaError.
class LiaFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One open list: its tokens, token 0 being the keyword, and the keyword lower-cased.
struct LiaList {
  std::vector<std::string> tokens;
  std::string keyword;
  int line = 0;  // where it opens
  const std::string& Token(std::size_t i) const;  // empty when missing
  const std::string& Last() const;                // the last token, empty when none
};
using LiaStack = std::vector<LiaList>;

// The keyword of the list `up` levels above the innermost one (0: the innermost), empty when
// there is none.
const std::string& LiaKeyword(const LiaStack& stack, std::size_t up);

struct LiaEvents {
  // The innermost list gets its first (or a further) child. `mayAct` is true while no action
  // that runs once per list ran at this depth; returning true marks such an action as run.
  std::function<bool(const LiaStack& stack, bool mayAct)> open;
  // The innermost list closes; it is popped afterwards.
  std::function<void(const LiaStack& stack)> close;
  // Every 100 lines, with the number of lines read.
  std::function<void(int lines)> progress;
};

// The whole file's bytes. A file above kLiaFileSizeMax throws LiaError (line 0) before it is
// read; one that cannot be opened or read throws FileIoError.
std::string LoadLiaFile(const std::filesystem::path& path);

// Scans the text and calls the events. Throws LiaError for a stray ")", a list or a quote left
// open at the end, nesting deeper than kLiaDepthMax, and for every LiaFault an event throws.
void ScanLia(std::string_view text, const LiaEvents& events);

// A number as the file writes it: '.' as the decimal separator whatever the locale. Throws
// LiaFault for a token that is no number (a unit glued to it included) or is not finite.
double ParseLiaNumber(std::string_view token);

// The units a length may be written in, any case: "mm", "mil" or "mils", "in". A bare number is
// in the file's unit ("fileUnits" of the header), mils when the header names none.
enum class LiaUnit { Mil, Mm, Inch };
// The unit a token names, if it names one.
std::optional<LiaUnit> LiaUnitOf(std::string_view token);
// A length token in internal units (1/3 mm): a number with its unit glued to it ("0.762mm",
// "30MIL") or without one, then in `unit`. Anything else, or a value outside the codec's real
// range, throws LiaFault.
double LiaLengthToken(std::string_view token, LiaUnit unit);
// A value list's length: its last token, or, when that is a unit ("0.8 mm", "100 mils"), the
// number before it in that unit; a bare number is in `bare`.
double LiaLength(const LiaList& list, LiaUnit bare);
// A point list "pt": X from token 1 (its unit glued or in token 2), Y from the end as a value
// list's length; neither negated. A comma after X ("(pt 100, 200)") separates, as a blank does.
TDPoint LiaPoint(const LiaList& list, LiaUnit bare);
// The last token as a plain number (degrees, counts), within the codec's real range.
double LiaPlain(const LiaList& list);
// The last token rounded to an integer within the codec's integer range.
std::int32_t LiaInteger(const LiaList& list);
// Token i rounded to an integer within the codec's integer range.
std::int32_t LiaIntegerToken(const LiaList& list, std::size_t i);

// The two readers differ in a few pattern rules.
enum class LiaReaderKind { Components, Patterns };

// The pattern half of both readers. Patterns are built with body size 1.0, so their graphic
// items hold lengths until the editor centres them.
class LiaPatternReader {
 public:
  explicit LiaPatternReader(LiaReaderKind kind) : kind_(kind) {}

  // Both return true when they handled the list.
  bool Open(const LiaStack& stack, bool mayAct, bool& acted);
  bool Close(const LiaStack& stack);

  // The unit of bare numbers, from the header's "fileUnits".
  LiaUnit Units() const { return units_; }
  // The name a pattern was derived from ("originalName"), empty when the file gives none.
  const std::string& OriginalName(std::size_t pattern) const;

  std::string libraryName;
  bool libraryNamed = false;
  std::vector<TContact> padStyles;  // the style's name in numberText
  std::vector<TComRecord> patterns;

 private:
  TComRecord* LastPattern();
  TContact* NewPad();          // the last pattern's pad before the spare entry
  TComShape* NewShape();       // likewise its last graphic item
  TComShape* AddShape();       // a further graphic item before the spare entry
  const TContact* FindPadStyle(const std::string& name) const;
  void ResetRegisters();
  void AddLine(TDPoint a, TDPoint b);
  // A polygon pad takes its rotation into its vertices (see the definition).
  static void TurnPolygonPad(TContact& pad, double degrees);
  // Inside a further "patternGraphicsDef" of the last pattern: an alternative to its first
  // graphics, whose pads and lines would stand beside the first ones.
  bool InAlternativeGraphics(const LiaStack& stack) const;

  // The entries of one "padShape", kept until it closes: which layer it is for may be written
  // after them.
  struct ShapeEntry {
    enum What { Type, Width, Height, Diameter, Point } what;
    std::int32_t shape = 0;
    double value = 0.0;
    TDPoint point;
  };
  void ApplyShapeEntry(TContact& style, const ShapeEntry& e);

  LiaReaderKind kind_;
  LiaUnit units_ = LiaUnit::Mil;
  bool topLayer_ = false;                 // the open "padShape" is the one of layer 1
  std::vector<ShapeEntry> shapeEntries_;  // of the open "padShape"
  std::vector<std::string> originalNames_;
  double x1_ = -10000, y1_ = -10000, x2_ = -10000, y2_ = -10000;
  double radius_ = -10000, start_ = -10000;
  std::vector<TDPoint> points_;
  double padTurn_ = 0.0;  // the open pad's "rotation", in degrees
  int graphics_ = 0;  // the "patternGraphicsDef" lists of the last pattern opened so far
};

// The arc registers' three points, or a full circle's box (kind 3 for patterns) for a sweep of a
// whole turn or of 0. An arc whose centre or radius the file has not given (still kLiaUnset)
// throws LiaFault: drawn about the start value, it would lie where no file can hold it.
struct LiaArc {
  bool fullCircle = false;
  TDPoint p1, p2, p3;
};
LiaArc LiaArcPoints(double cx, double cy, double r, double start, double sweep);

// Whether the library writer `put` (given a buffer) takes what the import read: a name longer
// than the file's strings or a value past its reals throws CodecError, and such a library, once
// taken, could never be saved.
template <class Put>
bool LiaWriterTakes(Put put) {
  try {
    TFileBuffer buf;
    put(buf);
    return true;
  } catch (const CodecError&) {
    return false;
  }
}

// Whether the name begins with the three letters (a shorter name never does).
bool LiaNameBeginsWith(std::string_view name, std::string_view three);

// Whether the import turns a pad into a mounting hole: one of the mounting-hole shape type, or
// one whose hole fills it. A pad with no hole is never one, whatever its size: without a shape on
// layer 1 its width is 0 too, and it would vanish as a hole of nothing.
bool LiaPadIsMountingHole(const TContact& pad);
// The pad shape a "MtHole" pad style reads as: no pad of the library files has it, so the import
// makes every such pad a mounting hole.
inline constexpr std::int32_t kLiaMountingHoleShape = 10;
// A pad the import made a mounting hole is dropped from its pattern. Neither the dropped pad nor
// the pattern's default pad, which pad 1 gave its style, keeps the mounting-hole shape: the
// library files hold none, and the library would be refused whole.
void LiaDropMountingHolePad(TComRecord& pattern, TContact& pad);

// A found name: the first item whose name equals `name`, else the first whose name begins with
// it; -1 when none does.
template <class T, class NameOf>
std::int64_t LiaFindByName(const std::vector<T>& items, const std::string& name, NameOf nameOf) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (nameOf(items[i]) == name) return static_cast<std::int64_t>(i);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (std::string_view(nameOf(items[i])).starts_with(name)) return static_cast<std::int64_t>(i);
  return -1;
}

}  // namespace common
