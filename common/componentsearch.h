#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/complib.h"

namespace common {

// The component search shared by the schematic program's search window and the component
// editor's: which components match, and the loop over the library files.

// The typed fields; an empty field matches every component.
struct TComponentQuery {
  std::string name;     // in the component name
  std::string prefix;   // in the RefDes prefix
  std::string value;    // in the value
  std::string pattern;  // in the pattern's name
};

// Judged by the component's first part, each field in any letter case.
bool ComponentMatches(const TRecAr& component, const TComponentQuery& q);

// One found component: its library file, that library's name and its index there.
struct TComponentHit {
  std::string libraryPath;
  std::string libraryName;
  int index = -1;
};

struct TComponentSearch {
  TELibrary found;                   // copies of the whole found components, in the order found
  std::vector<TComponentHit> hits;   // in step with found.components
  std::vector<std::string> unreadable;  // listed files that are no component library
};

// Every existing file of `paths`, in list order, its components in order. Missing files are
// skipped; a file that does not read is named in `unreadable` and skipped, so one damaged
// library never ends the search. `found` starts empty. `progress`, when given, runs after each
// component (the window processes its events there).
void SearchComponentLibraries(TComponentSearch& out, const std::vector<std::string>& paths,
                              const TComponentQuery& q,
                              const std::function<void()>& progress = {});

// A row of a component list: the name (its first part's), with " (n)" for n > 1 parts.
std::string ComponentListRow(const TRecAr& component);
std::vector<std::string> ComponentListRows(const TELibrary& lib);

// Browsing one listed library: false, and nothing changed, when no file exists at the path;
// otherwise `browsed` is emptied, the file read into it and `read` tells how that went (a file
// that does not read leaves `browsed` empty).
bool BrowseComponentLibrary(TELibrary& browsed, const std::string& path, LibraryRead& read);

}  // namespace common
