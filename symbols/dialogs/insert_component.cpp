/*
 * Fills libraries from files for browsing and searching, and replaces the edited component with a
 * chosen one; all file reading is left to the common search code.
 */
#include "symbols/dialogs/insert_component.h"

#include "common/componentsearch.h"
#include "symbols/model/editing.h"

namespace symbols {

bool BrowseLibrary(TELibrary& browsed, const std::string& path) {
  common::LibraryRead read = common::LibraryRead::Ok;
  return common::BrowseComponentLibrary(browsed, path, read) && read == common::LibraryRead::Ok;
}

void SearchLibraries(TELibrary& found, const std::vector<std::string>& paths, std::string_view key,
                     std::vector<std::string>* unreadable) {
  common::TComponentSearch search;
  common::TComponentQuery q;
  q.name = std::string(key);
  common::SearchComponentLibraries(search, paths, q);
  found = std::move(search.found);
  if (unreadable) *unreadable = std::move(search.unreadable);
}

bool InsertComponentCopy(ComponentDocument& doc, const TRecAr& component) {
  if (component.empty()) return false;
  common::CopyRecAr(doc.current, component);
  // Part 0 exists because an empty component was refused above; the old index could lie past the
  // end of the new parts.
  doc.currentPart = 0;
  PushItemSnapshot(doc);
  return true;
}

}  // namespace symbols
