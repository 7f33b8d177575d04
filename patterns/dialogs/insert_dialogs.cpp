/*
 * Reads pattern and component libraries into the state of an insert dialog and copies the chosen
 * pattern into the document being edited. Browsing or searching replaces the state's library and
 * resets `chosen` to -1, because the old index would point into another list; choosing a row sets
 * it, and inserting uses it. Files are read into a local library first, so a refused one leaves no
 * half-read data in the state. A successful insert replaces the current pattern, commits it, marks
 * the library modified and takes a snapshot, in that order.
 */
#include "patterns/dialogs/insert_dialogs.h"

#include <system_error>

#include "common/component_pattern.h"
#include "common/componentsearch.h"
#include "common/cp1251.h"
#include "common/patternlib.h"
#include "common/save_failure.h"
#include "patterns/dialogs/pad_standards.h"
#include "patterns/model/editing.h"

namespace patterns {
namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  // The error_code form makes a failed query count as a missing file instead of throwing. A folder
  // is not a regular file and counts as missing too.
  return std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

// The library a refused file leaves in the dialog: one untitled pattern.
TLibrary UntitledLibrary() {
  // NewUntitledLibrary works on a whole document, so a temporary one is made and just its library
  // is kept.
  PatternDocument scratch;
  NewUntitledLibrary(scratch);
  return scratch.library;
}

common::LibraryRead ReadPatterns(TLibrary& lib, const std::string& path) {
  try {
    return common::ReadPatternLibrary(lib, std::filesystem::u8path(path));
  } catch (const std::exception&) {
    // An exception from the reader becomes an ordinary refusal, so callers need a single test
    // against Ok, and a search can go on to the next file.
    return common::LibraryRead::Damaged;
  }
}

template <class List>
bool InRange(const List& list, std::int32_t i) {
  // Indexes count from 0 here. The -1 that `chosen` holds when nothing is picked fails the first
  // test, before the cast could turn it into a huge number.
  return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

}  // namespace

std::filesystem::path PatternLibraryListPath(const std::filesystem::path& programFolder) {
  return programFolder / "Data" / "celist.dat";
}

std::filesystem::path ComponentLibraryListPath(const std::filesystem::path& programFolder) {
  return programFolder / "Data" / "telist.dat";
}

// ---- TForm13 ----------------------------------------------------------------------------------

TPatternInsertState::TPatternInsertState() {
  common::InitPatternLibrary(lib);
}

BrowseResult BrowsePatternLibrary(TPatternInsertState& s, int row) {
  // A row without a file returns before anything is reset, so the library shown and the choice
  // stay as they were.
  if (!InRange(s.list.paths, row) || !Exists(s.list.paths[static_cast<std::size_t>(row)]))
    return BrowseResult::None;
  s.lib = UntitledLibrary();
  s.chosen = -1;
  // The reader gets a copy of the untitled library; s.lib takes the result on success and
  // otherwise keeps its one untitled pattern.
  TLibrary read = s.lib;
  if (ReadPatterns(read, s.list.paths[static_cast<std::size_t>(row)]) != common::LibraryRead::Ok)
    return BrowseResult::Refused;
  s.lib = std::move(read);
  return BrowseResult::Read;
}

std::vector<std::string> PatternNames(const TPatternInsertState& s) {
  std::vector<std::string> names;
  for (const TComRecord& p : s.lib.patterns) names.push_back(p.name);
  return names;
}

const TComRecord* ChoosePattern(TPatternInsertState& s, int row) {
  // A bad row keeps the earlier choice. The pointer returned leads into s.lib and must not be used
  // after the next browse or search.
  if (!InRange(s.lib.patterns, row)) return nullptr;
  s.chosen = row;
  return &s.lib.patterns[static_cast<std::size_t>(row)];
}

void SearchPatterns(TPatternInsertState& s, const std::string& key,
                    const std::function<void(const std::string& path)>& refused) {
  // The key and the names are folded alike, so "so" finds "SOIC". An empty key is found in every
  // name and lists all patterns.
  const std::string folded = common::LowerCaseCp1251(key);
  common::InitPatternLibrary(s.lib);
  s.chosen = -1;
  for (const std::string& path : s.list.paths) {
    // A listed file that is gone is passed over without calling `refused`, which is for files that
    // exist but do not read.
    if (!Exists(path)) continue;
    TLibrary read;
    common::InitPatternLibrary(read);
    if (ReadPatterns(read, path) != common::LibraryRead::Ok) {
      if (refused) refused(path);
      continue;
    }
    for (const TComRecord& p : read.patterns) {
      if (common::LowerCaseCp1251(p.name).find(folded) == std::string::npos) continue;
      // `read` ends with this turn of the loop, so the find is copied into a record of its own in
      // s.lib.
      s.lib.patterns.emplace_back();
      common::CopyComRecord(s.lib.patterns.back(), p, common::LayerCopy::Copy);
    }
  }
  // The patterns were added straight to the vector, so the separate count has to be brought in
  // line.
  s.lib.count = static_cast<std::int32_t>(s.lib.patterns.size());
}

bool InsertChosenPattern(const TPatternEdit& e, const TPatternInsertState& s) {
  if (!InRange(s.lib.patterns, s.chosen)) return false;
  // The source stays in the dialog's library, so the same pattern can be inserted again.
  common::CopyComRecord(e.doc.current, s.lib.patterns[static_cast<std::size_t>(s.chosen)],
                        common::LayerCopy::CopyWithLayer0);
  CommitCurrentPattern(e.doc);
  MarkLibraryModified(e.doc);
  e.Snapshot();
  return true;
}

// ---- TForm14 ----------------------------------------------------------------------------------

TComponentInsertState::TComponentInsertState() { common::ClearELibrary(lib); }

BrowseResult BrowseComponentLibrary(TComponentInsertState& s, int row) {
  if (!InRange(s.list.paths, row) || !Exists(s.list.paths[static_cast<std::size_t>(row)]))
    return BrowseResult::None;
  // Cleared before the read: after a refusal the list is empty, where the pattern dialog would
  // show an untitled pattern.
  common::ClearELibrary(s.lib);
  s.chosen = -1;
  common::TELibrary read;
  common::InitELibrary(read);
  try {
    if (common::ReadComponentLibrary(read, std::filesystem::u8path(
                                               s.list.paths[static_cast<std::size_t>(row)])) !=
        common::LibraryRead::Ok)
      return BrowseResult::Refused;
  } catch (const std::exception&) {
    return BrowseResult::Refused;
  }
  s.lib = std::move(read);
  return BrowseResult::Read;
}

std::vector<std::string> ComponentNames(const TComponentInsertState& s) {
  std::vector<std::string> names;
  for (const common::TRecAr& c : s.lib.components)
    names.push_back(c.empty() ? std::string() : c.front().componentName);
  return names;
}

const TComRecord* ChooseComponent(TComponentInsertState& s, int row) {
  // A component without parts has no pattern to preview and cannot be chosen; the earlier choice
  // then stays.
  if (!InRange(s.lib.components, row) || s.lib.components[static_cast<std::size_t>(row)].empty())
    return nullptr;
  s.chosen = row;
  return &s.lib.components[static_cast<std::size_t>(row)].front().pattern;
}

void SearchComponents(TComponentInsertState& s, const std::string& key,
                      const std::function<void(const std::string& path)>& refused) {
  common::TComponentSearch search;
  common::TComponentQuery q;
  q.name = key;
  // The shared search goes through all paths before anything in the dialog changes; refused files
  // are reported together afterwards, not one by one as in SearchPatterns.
  common::SearchComponentLibraries(search, s.list.paths, q);
  common::ClearELibrary(s.lib);
  s.lib.components = std::move(search.found.components);
  s.chosen = -1;
  if (refused)
    for (const std::string& path : search.unreadable) refused(path);
}

bool InsertChosenComponent(const TPatternEdit& e, const TComponentInsertState& s) {
  if (!InRange(s.lib.components, s.chosen)) return false;
  std::optional<TComRecord> p =
      common::ComponentPattern(s.lib.components[static_cast<std::size_t>(s.chosen)],
                               common::BoundPadComment::ComponentName,
                               common::LayerCopy::CopyWithLayer0);
  // A component that yields no pattern ends here, with the document still unchanged.
  if (!p) return false;
  p->flags = {};
  e.doc.current = std::move(*p);
  CommitCurrentPattern(e.doc);
  MarkLibraryModified(e.doc);
  e.Snapshot();
  return true;
}

common::ListRead LoadInsertList(common::TLibraryList& list, const std::filesystem::path& file,
                                common::LibraryProbe probe) {
  const common::ListRead read = common::LoadLibraryList(list, file, probe);
  if (read != common::ListRead::Ok) {
    // Empty, but a file there that did not read stays kept (keepFile) until the list changes.
    list.paths.clear();
    list.names.clear();
  }
  return read;
}

std::string SaveInsertList(common::TLibraryList& list, const std::filesystem::path& file,
                           const common::SaveFailureTextFn& failed, const std::string& keptAs,
                           common::LibraryProbe probe) {
  try {
    // An empty answer means there is nothing to tell the user. A returned path or a caught
    // exception becomes text, so the caller has no save error to catch.
    const std::filesystem::path aside = common::SaveLibraryList(list, file, probe);
    if (!aside.empty()) return keptAs + " " + aside.string();
  } catch (const std::exception& e) {
    return failed(file, e);
  }
  return {};
}

}  // namespace patterns
