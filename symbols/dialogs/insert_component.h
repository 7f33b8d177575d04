#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/componentsearch.h"
#include "symbols/model/component.h"

// "Вставка компонента" (TForm14): browsing and searching other component libraries and putting
// a copy of a found component in place of the one being edited, as plain functions.
namespace symbols {

// A row of the component list: the name, with " (n)" for a component of n > 1 parts.
using common::ComponentListRow;
using common::ComponentListRows;

// Browsing one listed library: the library read anew; false (and `browsed` left empty) when the
// file is missing or is no component library.
bool BrowseLibrary(TELibrary& browsed, const std::string& path);

// Searching every listed library, in list order, for components whose name contains the key in
// any case: copies of the whole components go to `found`. Missing files are skipped; a file that
// does not read is named in `unreadable` and skipped.
void SearchLibraries(TELibrary& found, const std::vector<std::string>& paths, std::string_view key,
                     std::vector<std::string>* unreadable = nullptr);

// OK: the component being edited becomes a copy of `component`, part 0 current, one undo step.
// False, and nothing changes, for a component without parts.
bool InsertComponentCopy(ComponentDocument& doc, const TRecAr& component);

}  // namespace symbols
