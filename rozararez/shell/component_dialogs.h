#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/liblist.h"
#include "common/section_chooser.h"
#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/files/document.h"

// What the insert and replace windows do, without widgets: their own list of component
// libraries, the library browsed (or the search's finds), the chosen component and section,
// and handing the choice to the placing tool.
namespace rozararez {

class TEditor;

// "Data/selist.dat" of the program folder: the list both windows keep (and the component
// editor's insert window too).
std::filesystem::path ComponentListFile(const std::filesystem::path& programFolder);

struct TComponentBrowser {
  common::TLibraryList List;  // the window's libraries: paths, and names ("N/A" when missing)
  common::TELibrary Lib;      // browsed or found; its current component is the chosen one
  int Section = 0;            // the chosen part of the chosen component
  TComponentBrowser();
};

// ListBox1: the library of list row `row` read for browsing. False when the row is none or its
// file is missing: nothing changes. Otherwise `read` tells how reading went (a library that
// does not read leaves the list empty); the first component is the chosen one, section 0.
bool BrowseListedLibrary(TComponentBrowser& b, int row, common::LibraryRead& read);

// Button5: every listed library that exists searched for components whose name contains the
// key in any letter case, in list order. The first find is the chosen one, section 0. Returns
// the listed files that are no readable component library (skipped).
std::vector<std::string> SearchListedLibraries(TComponentBrowser& b, const std::string& key);

// The chosen component: only an index within the list and a component with parts count.
const common::TRecAr* ChosenComponent(const TComponentBrowser& b);
// ListBox2: row `row` becomes the chosen component; nothing for a row outside the list.
const common::TRecAr* ChooseBrowsedComponent(TComponentBrowser& b, int row);
// The section chooser of the chosen component (section 0); no rows without one.
common::TSectionRows FillBrowserSections(TComponentBrowser& b, bool grouped);
// A chooser row picked (text with grouping, index without).
void ChooseBrowserSection(TComponentBrowser& b, bool grouped, const std::string& text, int row);
// The chosen part, the section index clamped to the component's parts; nullptr without a
// chosen component.
const common::TERecord* ChosenSection(const TComponentBrowser& b);
int ChosenSectionIndex(const TComponentBrowser& b);

// Arms tool 1 with part `section` of component `component` of `library` (made the placing
// tool's library): the part and, with `allSections`, every part copied, marked as coming from a
// dialog, the turn reset. Returns whether a ghost of an earlier part was on the sheet (the
// caller repaints at once). False, nothing changed, for a component or part that is none.
bool ArmDialogPlacement(common::TELibrary library, int component, int section, bool allSections,
                        TEditor& editor, bool& ghostWasShown);

// "Установить": the chosen component alone becomes the placing library.
bool PlaceChosenComponent(const TComponentBrowser& b, bool allSections, TEditor& editor,
                          bool& ghostWasShown);

// "OK" of the replace window: element `element` takes part `section` of `component` (and its
// pattern with `replacePattern`) as one undo step; a part of another component brings that
// component's name and label with it. When the used pins differ in number, `confirm` is asked
// first and No changes nothing. False when nothing was replaced.
// `relay` lays anew the wires the new section's pins left crossing its body (a pin that came
// back to the other side when a mirrored part is replaced by the library's), before the step
// is recorded.
bool ReplaceDocumentElement(SchemDocument& d, SchemDocumentUi& ui, int element,
                            const common::TRecAr& component, int section, bool replacePattern,
                            const std::function<bool()>& confirm,
                            const std::function<void(Schematic&, int)>& relay = {});

}  // namespace rozararez
