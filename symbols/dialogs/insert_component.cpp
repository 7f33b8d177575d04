#include "symbols/dialogs/insert_component.h"

#include <system_error>

#include "common/componentsearch.h"
#include "symbols/model/editing.h"

namespace symbols {

std::string ComponentListRow(const TRecAr& component) {
  if (component.empty()) return {};
  std::string row = component.front().componentName;
  if (component.size() > 1) row += " (" + std::to_string(component.size()) + ")";
  return row;
}

std::vector<std::string> ComponentListRows(const TELibrary& lib) {
  std::vector<std::string> rows;
  for (const TRecAr& c : lib.components) rows.push_back(ComponentListRow(c));
  return rows;
}

bool BrowseLibrary(TELibrary& browsed, const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), ec)) return false;
  common::ClearELibrary(browsed);
  return common::ReadComponentLibrary(browsed, std::filesystem::u8path(path)) ==
         common::LibraryRead::Ok;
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
  doc.currentPart = 0;
  PushItemSnapshot(doc);
  return true;
}

}  // namespace symbols
