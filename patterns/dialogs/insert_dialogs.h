#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/liblist.h"
#include "common/save_failure.h"
#include "patterns/dialogs/pad_dialogs.h"

// "Вставка корпуса" (TForm13) and "Вставка компонента" (TForm14): browsing and searching other
// pattern or component libraries and putting a copy of the chosen pattern in place of the one
// being edited, as plain functions. Each dialog keeps its state from one opening to the next.
namespace patterns {

std::filesystem::path PatternLibraryListPath(const std::filesystem::path& programFolder);
std::filesystem::path ComponentLibraryListPath(const std::filesystem::path& programFolder);

enum class BrowseResult {
  None,     // no row, or its file no longer exists
  Read,
  Refused,  // not a library of its kind, damaged or unreadable: the caller shows message 3
};

// ---- TForm13 ----------------------------------------------------------------------------------

struct TPatternInsertState {
  common::TLibraryList list;  // Data/celist.dat
  TLibrary lib;               // the library last clicked, or the last search's finds
  std::int32_t chosen = -1;   // the pattern chosen in ListBox2
  TPatternInsertState();
};
// ListBox1 clicked: a new untitled library, then the row's file read into it. A refused file
// leaves the one untitled pattern.
BrowseResult BrowsePatternLibrary(TPatternInsertState& s, int row);
std::vector<std::string> PatternNames(const TPatternInsertState& s);
// ListBox2 clicked: the pattern chosen; its name, or nothing for a row naming no pattern.
const TComRecord* ChoosePattern(TPatternInsertState& s, int row);
// Every listed existing library in list order, each read whole; deep copies of its patterns whose
// names hold the key in any letter case replace the dialog's library. A refused library runs
// `refused` with its path and adds nothing.
void SearchPatterns(TPatternInsertState& s, const std::string& key,
                    const std::function<void(const std::string& path)>& refused);
// OK: with a pattern chosen the current pattern becomes a copy of it, the library is modified
// and one snapshot pushed. False with nothing chosen.
bool InsertChosenPattern(const TPatternEdit& e, const TPatternInsertState& s);

// ---- TForm14 ----------------------------------------------------------------------------------

struct TComponentInsertState {
  common::TLibraryList list;  // Data/telist.dat
  common::TELibrary lib;      // the library last clicked, or the last search's finds
  std::int32_t chosen = -1;
  TComponentInsertState();
};
// ListBox1 clicked: the row's component library read; a refused one lists nothing.
BrowseResult BrowseComponentLibrary(TComponentInsertState& s, int row);
// The names of the components' first parts.
std::vector<std::string> ComponentNames(const TComponentInsertState& s);
// ListBox2 clicked: the component chosen; the pattern of its first part for the preview.
const TComRecord* ChooseComponent(TComponentInsertState& s, int row);
// As SearchPatterns, judged by each component's first part's component name; whole components
// are copied.
void SearchComponents(TComponentInsertState& s, const std::string& key,
                      const std::function<void(const std::string& path)>& refused);
// OK: the current pattern becomes a copy of the chosen component's first part's pattern, its
// changeable marks cleared, named after the component, the pads bound to pins commented with the
// component's name; the library modified, one snapshot. False with nothing chosen.
bool InsertChosenComponent(const TPatternEdit& e, const TComponentInsertState& s);

// The list files: read when the dialog shows (a missing or foreign file gives an empty list),
// written when it hides; a failed write is returned as its text for the user, and so is a file
// that did not read, kept beside itself before it was written over (`keptAs` and the copy's
// path). The answer is the reader's.
common::ListRead LoadInsertList(common::TLibraryList& list, const std::filesystem::path& file,
                                common::LibraryProbe probe);
// Written, the list takes in first what another copy of the program added to the file since
// it was read.
std::string SaveInsertList(common::TLibraryList& list, const std::filesystem::path& file,
                           const common::SaveFailureTextFn& failed, const std::string& keptAs,
                           common::LibraryProbe probe = common::LibraryProbe::ByExtension);

}  // namespace patterns
