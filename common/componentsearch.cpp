/*
 * Searches library files for components and keeps what it finds. Each listed file is read into a
 * temporary library, its components are tested one by one, and a match is stored twice in step:
 * its data in `found`, its origin in `hits`. Rows for a list are built from the same first part
 * that the matching looks at.
 */
#include "common/componentsearch.h"

#include <system_error>

#include "common/patternsearch.h"

namespace common {

bool ComponentMatches(const TRecAr& component, const TComponentQuery& q) {
  // front() needs at least one part, so a component without parts matches nothing, not even a
  // query whose fields are all empty.
  if (component.empty()) return false;
  const TERecord& first = component.front();
  return NameContains(q.name, first.componentName) && NameContains(q.prefix, first.prefix) &&
         NameContains(q.value, first.value) && NameContains(q.pattern, first.pattern.name);
}

void SearchComponentLibraries(TComponentSearch& out, const std::vector<std::string>& paths,
                              const TComponentQuery& q, const std::function<void()>& progress) {
  ClearELibrary(out.found);
  out.hits.clear();
  out.unreadable.clear();
  for (const std::string& path : paths) {
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code ec;
    // With an error_code the test answers false instead of throwing, so a path that cannot be
    // examined is passed over like a missing one and is not listed in `unreadable`.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    TELibrary lib;
    ClearELibrary(lib);
    if (ReadComponentLibrary(lib, file) != LibraryRead::Ok) {
      out.unreadable.push_back(path);
      continue;
    }
    for (std::size_t i = 0; i < lib.components.size(); ++i) {
      if (ComponentMatches(lib.components[i], q)) {
        // Both lists must grow together, since entry k of one describes entry k of the other. The
        // index counts within the library file: a match on its third component stores 2.
        CopyRecAr(out.found.components.emplace_back(), lib.components[i]);
        out.hits.push_back({path, lib.name, static_cast<int>(i)});
      }
      if (progress) progress();
    }
  }
}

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

bool BrowseComponentLibrary(TELibrary& browsed, const std::string& path, LibraryRead& read) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), ec)) return false;
  ClearELibrary(browsed);
  read = ReadComponentLibrary(browsed, std::filesystem::u8path(path));
  return true;
}

}  // namespace common
