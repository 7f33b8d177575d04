/*
 * Finds patterns in library files by kind, counts, spacings, flags and part of the name. Typed
 * text becomes range lists in BuildPatternFilters, CollectSearchLibraries picks the paths, and
 * SearchPatternLibraries reads one file after another into a scratch library and moves the matches
 * into the results. Each match also adds an entry to the sources, which ties it to its file and
 * slot. An empty range list means no restriction throughout.
 */
#include "common/patternsearch.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "common/numformat.h"

namespace common {

bool InRanges(const TFilter& filter, double value, double tolerance) {
  if (filter.empty()) return true;
  for (const TRange& r : filter)
    if (r.low - tolerance <= value && value <= r.high + tolerance) return true;
  return false;
}

// Reads entries split by ';', each a number or a low-high pair: "1-3;5" gives {1, 3} and {5, 5}. A
// dash stores the low end at once with a provisional high of 0, and the next ';' or the end of the
// text fills in the high end. On false the ranges stored so far stay in the filter.
bool ParseRangeList(TFilter& filter, std::string_view text, char decimalSeparator) {
  filter.clear();
  std::string number;
  bool inRange = false;
  const auto value = [&] { return ParseReal(number, decimalSeparator); };
  for (const char ch : text) {
    if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',') {
      number.push_back(ch);
      continue;
    }
    // Other characters are skipped without ending the number, so "1 0" reads as 10.
    if (ch != ';' && ch != '-') continue;
    if (!inRange) {
      if (ch == ';') {
        if (!number.empty()) filter.push_back({value(), value()});
      } else {
        // A dash right after a ';' reopens the last range: "2;-5" first stores {2, 2}, then raises
        // its high end to 5.
        if (!number.empty()) {
          filter.push_back({value(), 0.0});
        } else if (filter.empty()) {
          // Nothing to close onto: a high end would have no range to go to.
          return false;
        }
        inRange = true;
      }
      number.clear();
      continue;
    }
    // Rejects a second dash, as in "1-2-3", and a missing high end, as in "1-;".
    if (ch == '-' || number.empty()) return false;
    filter.back().high = value();
    number.clear();
    inRange = false;
  }
  if (inRange) {
    if (number.empty()) return false;
    filter.back().high = value();
  } else if (!number.empty()) {
    filter.push_back({value(), value()});
  }
  return true;
}

void ScaleRanges(TFilter& filter, double factor) {
  for (TRange& r : filter) {
    r.low *= factor;
    r.high *= factor;
  }
}

// Joins neighbouring kinds into one range: 1, 2, 3 and 5 checked give {1, 3} and {5, 5}. With
// nothing checked the list is empty, which InRanges takes as every kind; AnyKindChecked tells that
// case apart.
TFilter KindRanges(const std::array<bool, 8>& checked) {
  TFilter ranges;
  // Must not be -1: kind 0 would then count as a neighbour and reach back() on an empty list.
  int previous = -2;
  for (int kind = 0; kind < 8; ++kind) {
    if (!checked[static_cast<std::size_t>(kind)]) continue;
    if (kind == previous + 1)
      ranges.back().high = kind;
    else
      ranges.push_back({static_cast<double>(kind), static_cast<double>(kind)});
    previous = kind;
  }
  return ranges;
}

bool AnyKindChecked(const std::array<bool, 8>& checked) {
  for (const bool c : checked)
    if (c) return true;
  return false;
}

bool NameContains(std::string_view key, std::string_view name) {
  return LowerCaseCp1251(name).find(LowerCaseCp1251(key)) != std::string::npos;
}

namespace {

// The key folded once per search rather than once per pattern.
bool PassesFolded(const TComRecord& p, const std::string& foldedKey,
                  const TSearchFilters& f) {
  if (!InRanges(f.kinds, p.kind) || !InRanges(f.count1, p.count1) ||
      !InRanges(f.count2, p.count2) || !InRanges(f.size1, p.spacing1, kSizeTolerance) ||
      !InRanges(f.size2, p.spacing2, kSizeTolerance))
    return false;
  // A set entry demands that the pattern's flag be clear; an unset one accepts either state.
  for (std::size_t i = 0; i < 4; ++i)
    if (f.fixed[i] && p.flags[i]) return false;
  return foldedKey.empty() || LowerCaseCp1251(p.name).find(foldedKey) != std::string::npos;
}

// A malformed text is reported but does not end the building of the filters, so the callback can
// run once for each of the four texts.
void ParseOrTell(TFilter& filter, const std::string& text, char separator,
                 const std::function<void()>& malformed) {
  if (!ParseRangeList(filter, text, separator) && malformed) malformed();
}

bool FileExists(const std::string& path) {
  // With an error code the check gives false on a file system error instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

bool PatternPasses(const TComRecord& pattern, const TSearchFilters& filters) {
  return PassesFolded(pattern, LowerCaseCp1251(filters.key), filters);
}

TSearchFilters BuildPatternFilters(const TSearchInput& input, double unitFactor,
                                   char decimalSeparator, const std::function<void()>& malformed) {
  TSearchFilters f;
  f.key = input.name;
  f.kinds = KindRanges(input.kinds);
  ParseOrTell(f.count1, input.count1, decimalSeparator, malformed);
  ParseOrTell(f.count2, input.count2, decimalSeparator, malformed);
  ParseOrTell(f.size1, input.size1, decimalSeparator, malformed);
  ParseOrTell(f.size2, input.size2, decimalSeparator, malformed);
  // Only the sizes are scaled, not the counts. kSizeTolerance is added later, in the comparison,
  // so the factor does not change it.
  ScaleRanges(f.size1, unitFactor);
  ScaleRanges(f.size2, unitFactor);
  f.fixed = input.fixed;
  return f;
}

SearchEnd SearchPatternLibraries(const std::vector<std::string>& paths,
                                 const TSearchFilters& filters, TLibrary& results,
                                 std::vector<TSearchSource>& sources, const TSearchHooks& hooks) {
  InitPatternLibrary(results);
  sources.clear();
  const std::string key = LowerCaseCp1251(filters.key);
  bool stop = false;
  TLibrary scratch;
  for (const std::string& path : paths) {
    // A path that is no regular file is passed over without a call to the skipped hook.
    if (!FileExists(path)) continue;
    InitPatternLibrary(scratch);
    LibraryRead read = LibraryRead::Damaged;
    try {
      read = ReadPatternLibrary(scratch, path);
    } catch (const FileIoError&) {
      // One unreadable file costs its own results, not the whole search.
      if (hooks.skipped) hooks.skipped(path, SearchSkip::Unreadable);
      continue;
    }
    if (read != LibraryRead::Ok) {
      if (hooks.skipped)
        hooks.skipped(path, read == LibraryRead::NotALibrary ? SearchSkip::NotALibrary
                                                             : SearchSkip::Damaged);
      continue;
    }
    // The stored count may disagree with the list, so the smaller of the two bounds the walk, and
    // a negative count gives none.
    const std::size_t count = std::min<std::size_t>(
        scratch.patterns.size(), static_cast<std::size_t>(std::max(scratch.count, 0)));
    for (std::size_t i = 0; i < count; ++i) {
      TComRecord& p = scratch.patterns[i];
      // A negative kind marks an empty library slot.
      if (p.kind >= 0 && PassesFolded(p, key, filters)) {
        // The scratch library is read anew for every file, so its patterns can be moved out.
        results.patterns.push_back(std::move(p));
        results.count = static_cast<std::int32_t>(results.patterns.size());
        sources.push_back({path, scratch.name, static_cast<std::int32_t>(i)});
        if (hooks.found) hooks.found(results.count);
      }
      // Asked after every slot, matching or not. A refusal only sets the mark: the rest of this
      // library is still walked before the search ends.
      if (hooks.yield && !hooks.yield()) stop = true;
    }
    if (stop) {
      // A stopped search hands back no partial results; matches already announced through the
      // found hook are dropped too.
      InitPatternLibrary(results);
      sources.clear();
      return SearchEnd::Stopped;
    }
  }
  return SearchEnd::Done;
}

std::vector<std::string> CollectSearchLibraries(SearchScope scope,
                                                const std::vector<std::string>& connected,
                                                const std::vector<std::string>& known,
                                                const std::vector<int>& selectedRows) {
  std::vector<std::string> paths;
  switch (scope) {
    case SearchScope::Connected:
      for (const std::string& p : connected)
        if (!p.empty()) paths.push_back(p);
      break;
    case SearchScope::Selected:
      // Rows outside the known list are ignored; the order of the selection is kept, and a row
      // given twice is searched twice.
      for (const int row : selectedRows)
        if (row >= 0 && row < static_cast<int>(known.size()))
          paths.push_back(known[static_cast<std::size_t>(row)]);
      break;
    case SearchScope::All:
      paths = known;
      break;
  }
  return paths;
}

// False only when the path is no regular file; a file whose header cannot be read still gets a
// row.
bool SearchLibraryRow(const std::string& path, std::string& row) {
  if (!FileExists(path)) return false;
  TLibrary header;
  InitPatternLibrary(header);
  try {
    ReadPatternLibraryHeader(header, path);
  } catch (const FileIoError&) {
    // Listed with an empty name, as a file the probe does not recognise.
  }
  row = header.name + " (" + header.comment + ")";
  return true;
}

void SearchPatternNames(const std::vector<std::string>& paths, std::string_view key,
                        TLibrary& results, std::vector<std::string>* unreadable) {
  TSearchFilters filters;
  filters.key = std::string(key);
  std::vector<TSearchSource> sources;
  TSearchHooks hooks;
  // Collects the path for every skip reason, so files that are damaged or no library are listed
  // along with the unreadable ones. Without a yield hook the search cannot be stopped.
  hooks.skipped = [unreadable](const std::string& path, SearchSkip) {
    if (unreadable) unreadable->push_back(path);
  };
  SearchPatternLibraries(paths, filters, results, sources, hooks);
}

}  // namespace common
