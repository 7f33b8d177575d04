/*
 * Holds the state behind choosing a component and one of its parts, and carries that choice into a
 * placement or into an element of the document. A load or a search fills the browser's library and
 * puts the choice back to its start; row picks then move the component index and the section. The
 * readers of the choice go through one bounds check, so an empty library or a stale index comes
 * out as a null pointer. Placing works on copies and leaves the browser as it was.
 */
#include "rozararez/shell/component_dialogs.h"

#include <algorithm>

#include "common/componentsearch.h"
#include "rozararez/editor/editor.h"
#include "rozararez/model/replace_component.h"

namespace rozararez {

namespace {

// After a load or a search: the first component (when there is one) and its first part, so
// that nothing chosen for another library is copied from this one.
void ResetChoice(TComponentBrowser& b) {
  // An empty library, such as a search without finds, gets -1, which ChosenComponent turns into
  // nullptr.
  b.Lib.currentComponent = b.Lib.components.empty() ? -1 : 0;
  b.Section = 0;
}

}  // namespace

std::filesystem::path ComponentListFile(const std::filesystem::path& programFolder) {
  return programFolder / "Data" / "selist.dat";
}

TComponentBrowser::TComponentBrowser() {
  // The -1 has to follow the initialising call, so that nothing counts as chosen before the first
  // load or search.
  common::InitELibrary(Lib);
  Lib.currentComponent = -1;
}

bool BrowseListedLibrary(TComponentBrowser& b, int row, common::LibraryRead& read) {
  if (row < 0 || row >= static_cast<int>(b.List.paths.size())) return false;
  if (!common::BrowseComponentLibrary(b.Lib, b.List.paths[static_cast<std::size_t>(row)], read))
    return false;
  ResetChoice(b);
  return true;
}

std::vector<std::string> SearchListedLibraries(TComponentBrowser& b, const std::string& key) {
  common::TComponentSearch search;
  common::TComponentQuery q;
  q.name = key;
  common::SearchComponentLibraries(search, b.List.paths, q);
  // The library browsed before goes first; then the finds are moved in, not copied. The list of
  // unreadable files is a separate member of the search, so it is still whole when returned.
  common::ClearELibrary(b.Lib);
  b.Lib.components = std::move(search.found.components);
  ResetChoice(b);
  return search.unreadable;
}

// A component without parts counts as none. ChosenSectionIndex relies on this: with zero parts its
// upper bound would be -1, below the lower one.
const common::TRecAr* ChosenComponent(const TComponentBrowser& b) {
  const int c = b.Lib.currentComponent;
  if (c < 0 || c >= static_cast<int>(b.Lib.components.size())) return nullptr;
  const common::TRecAr& parts = b.Lib.components[static_cast<std::size_t>(c)];
  return parts.empty() ? nullptr : &parts;
}

// Section is left alone here and goes back to 0 only in FillBrowserSections. Until then the clamp
// covers it: section 3 kept from an earlier component reads as 1 in a component of two parts.
const common::TRecAr* ChooseBrowsedComponent(TComponentBrowser& b, int row) {
  if (row < 0 || row >= static_cast<int>(b.Lib.components.size())) return nullptr;
  b.Lib.currentComponent = row;
  return ChosenComponent(b);
}

common::TSectionRows FillBrowserSections(TComponentBrowser& b, bool grouped) {
  b.Section = 0;
  const common::TRecAr* parts = ChosenComponent(b);
  return parts ? common::SectionChooserRows(*parts, grouped) : common::TSectionRows{};
}

void ChooseBrowserSection(TComponentBrowser& b, bool grouped, const std::string& text, int row) {
  if (const common::TRecAr* parts = ChosenComponent(b))
    b.Section = common::SectionOfChooserRow(*parts, grouped, text, row, b.Section);
}

int ChosenSectionIndex(const TComponentBrowser& b) {
  const common::TRecAr* parts = ChosenComponent(b);
  if (!parts) return 0;
  return std::clamp(b.Section, 0, static_cast<int>(parts->size()) - 1);
}

// The pointer leads into the browser's own library, so it must not be kept across the next load or
// search.
const common::TERecord* ChosenSection(const TComponentBrowser& b) {
  const common::TRecAr* parts = ChosenComponent(b);
  return parts ? &(*parts)[static_cast<std::size_t>(ChosenSectionIndex(b))] : nullptr;
}

// The library comes by value: a caller may move its own in or pass a copy and keep the original.
bool ArmDialogPlacement(common::TELibrary library, int component, int section, bool allSections,
                        TEditor& editor, bool& ghostWasShown) {
  ghostWasShown = false;
  if (component < 0 || component >= static_cast<int>(library.components.size())) return false;
  const common::TRecAr& parts = library.components[static_cast<std::size_t>(component)];
  if (section < 0 || section >= static_cast<int>(parts.size())) return false;
  TPlacementState place;
  // `parts` refers into `library`, so both copies are made before the library is moved into the
  // placement.
  common::CopyERecord(place.PlacePart, parts[static_cast<std::size_t>(section)]);
  if (allSections) common::CopyRecAr(place.PlaceSections, parts);
  library.currentComponent = component;
  place.PlaceLibrary = std::move(library);
  place.PlaceFromDialog = true;
  place.PlacePartIndex = section;
  // Asked before BeginPlacement, so that the answer concerns the earlier placement and not the one
  // being armed.
  ghostWasShown = GhostShown(editor);
  BeginPlacement(editor, std::move(place));
  return true;
}

bool PlaceChosenComponent(const TComponentBrowser& b, bool allSections, TEditor& editor,
                          bool& ghostWasShown) {
  ghostWasShown = false;
  const common::TRecAr* parts = ChosenComponent(b);
  if (!parts) return false;
  common::TELibrary one;
  common::InitELibrary(one);
  // The new library holds this one component, so its index is 0 whatever row it had: row 5 with
  // section 2 is armed as component 0, section 2.
  common::CopyRecAr(one.components.emplace_back(), *parts);
  return ArmDialogPlacement(std::move(one), 0, ChosenSectionIndex(b), allSections, editor,
                            ghostWasShown);
}

bool ReplaceDocumentElement(SchemDocument& d, SchemDocumentUi& ui, int element,
                            const common::TRecAr& component, int section, bool replacePattern,
                            const std::function<bool()>& confirm,
                            const std::function<void(Schematic&, int)>& relay) {
  const std::vector<TElement>& elements = d.Model.SchElements;
  if (element < 0 || element >= static_cast<int>(elements.size()) ||
      !elements[static_cast<std::size_t>(element)].used || section < 0 ||
      section >= static_cast<int>(component.size()))
    return false;
  const common::TERecord& part = component[static_cast<std::size_t>(section)];
  // The question comes before the first change to the model. An empty `confirm` counts as No, so
  // without one a part with 14 used pins cannot replace an element with 16.
  if (UsedPinCount(part.pins) != UsedPinCount(elements[static_cast<std::size_t>(element)].pins) &&
      !(confirm && confirm()))
    return false;
  // The label first, so that the connectivity pass of the replacement sees it.
  TakeComponentOf(d.Model, element, component, section);
  if (!ReplaceElementSection(d.Model, element, part, replacePattern, d.Options)) return false;
  if (relay) relay(d.Model, element);
  PushDocumentUndo(d, ui);
  ui.RequestRedraw();
  return true;
}

}  // namespace rozararez
