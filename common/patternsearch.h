#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/patternlib.h"

namespace common {

// The pattern search shared by the board program's search window and the pattern editor's:
// filters, the range lists typed by the user, and the loop over library files.

// One allowed interval of a parameter, both ends included.
struct TRange {
  double low = 0.0;
  double high = 0.0;
  friend bool operator==(const TRange&, const TRange&) = default;
};

// A list of allowed intervals; an empty list lets every value pass.
using TFilter = std::vector<TRange>;

// Spacings are stored to a thousandth of a world unit, and a typed millimetre value times the
// unit factor seldom lands exactly on a stored one: half that grain either side of a range
// still belongs to it.
inline constexpr double kSizeTolerance = 0.0005;

// Whether the value lies in some range (or the list is empty), `tolerance` either side.
bool InRanges(const TFilter& filter, double value, double tolerance = 0.0);

// Reads a range edit's text ("8-16;20", "1.27-2.54;5") into `filter` (emptied first). Digits, "."
// and "," build a number, ";" ends a value or a range, "-" makes a range; other characters are
// ignored. A malformed text ("5-", "1--2", "1-;", and a "-" with no number and no range before
// it) gives false: the ranges read so far stay, an unfinished range keeping 0 as its high end.
// A "-" with no number before it closes onto the last range read ("1;-5" is 1-5). Numbers are
// read with ParseReal and the given separator, so one that does not convert raises
// ConversionError.
bool ParseRangeList(TFilter& filter, std::string_view text, char decimalSeparator);

// Both ends of every range times `factor` (a size typed in the display unit into world units).
void ScaleRanges(TFilter& filter, double factor);

// The ranges of the checked kinds 0..7: neighbouring kinds share one range (0, 1, 2, 5 give 0-2
// and 5-5). No kind checked gives an empty list, which would pass every kind: callers test
// AnyKindChecked first.
TFilter KindRanges(const std::array<bool, 8>& checked);
bool AnyKindChecked(const std::array<bool, 8>& checked);

// Whether the folded name holds the folded key (an empty key matches every name).
bool NameContains(std::string_view key, std::string_view name);

// Everything a pattern is judged by.
struct TSearchFilters {
  std::string key;  // the typed name part, as typed
  TFilter kinds;
  TFilter count1;
  TFilter count2;
  TFilter size1;  // world units
  TFilter size2;
  // Asks for a fixed count 1, count 2, spacing 1, spacing 2: a pattern whose flag says the
  // parameter may change is dropped.
  std::array<bool, 4> fixed{};
};

bool PatternPasses(const TComRecord& pattern, const TSearchFilters& filters);

// What the search window's controls hold.
struct TSearchInput {
  std::string name;
  std::array<bool, 8> kinds{};  // the type boxes, kinds 0..7
  std::string count1;
  std::string count2;
  std::string size1;  // in the display unit
  std::string size2;
  std::array<bool, 4> fixed{};
};

// The filters of one search. A malformed range text calls `malformed` (once for that edit) and
// keeps the ranges read before the fault; sizes are scaled by `unitFactor` into world units. A
// number that does not convert raises ConversionError, and no search should run.
TSearchFilters BuildPatternFilters(const TSearchInput& input, double unitFactor,
                                   char decimalSeparator, const std::function<void()>& malformed);

// Where each result came from: the library file and the name its header gives.
struct TSearchSource {
  std::string path;
  std::string name;
  std::int32_t index = -1;  // the pattern's place in its library
};

// Why a listed library added nothing.
enum class SearchSkip {
  NotALibrary,  // another signature
  Damaged,      // truncated or impossible counts
  Unreadable,   // the file could not be opened or read
};

struct TSearchHooks {
  // After every pattern: lets the window system run. False asks the search to stop; it stops
  // after the library under way and the results are emptied.
  std::function<bool()> yield;
  // A library that was skipped; the search goes on with the next one.
  std::function<void(const std::string& path, SearchSkip why)> skipped;
  // After every find, with the number found so far.
  std::function<void(int found)> found;
};

enum class SearchEnd { Done, Stopped };

// Searches the library files in order (paths naming no file are passed over): every passing
// pattern is appended to `results` as a copy, in file order, with its source. `results` is
// initialised first (count 0, selected 0, empty name and comment) and `sources` emptied.
SearchEnd SearchPatternLibraries(const std::vector<std::string>& paths,
                                 const TSearchFilters& filters, TLibrary& results,
                                 std::vector<TSearchSource>& sources, const TSearchHooks& hooks);

// The search scopes of the search window, in the order of its radio group.
enum class SearchScope { Connected, Selected, All };

// The libraries one search visits: the non-empty connected ones, the rows chosen from the known
// ones (rows out of range ignored), or every known one.
std::vector<std::string> CollectSearchLibraries(SearchScope scope,
                                                const std::vector<std::string>& connected,
                                                const std::vector<std::string>& known,
                                                const std::vector<int>& selectedRows);

// One row of the search window's library list for a library file: its name, " (", its comment
// and ")", read from its header; a file the header probe does not recognise gives " ()".
// Nothing for a path that names no file.
bool SearchLibraryRow(const std::string& path, std::string& row);

// The search of the binding windows: copies of the patterns whose name holds the key in any
// letter case, from every listed library that exists, in list order. Files that are no
// readable pattern library are skipped and named in `unreadable` (when given).
void SearchPatternNames(const std::vector<std::string>& paths, std::string_view key,
                        TLibrary& results, std::vector<std::string>* unreadable);

}  // namespace common
