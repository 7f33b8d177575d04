/*
 * Keeps the state of the component library panel as plain values and turns the user's choices into
 * a part ready for placing. Libraries are connected or read into the panel first; a selected row
 * then supplies the parts, the current one is copied into the prepared placement and the chooser's
 * texts are rebuilt. Changes to the prepared part are made to a placement under way as well, so
 * the two stay in step. The current part index is held by both the panel and its library, and
 * choosing a row or a section brings the two together.
 */
#include "rozararez/shell/library_panel_model.h"

#include <algorithm>

#include "rozararez/editor/editor.h"

namespace rozararez {

namespace {

// Null stands both for a row outside the library and for a component without parts. Callers that
// get a pointer may therefore index the first part and use size() - 1 without a further check.
const common::TRecAr* SelectedParts(const TComponentPanel& panel) {
  const int row = panel.SelectedComponentRow;
  if (row < 0 || row >= static_cast<int>(panel.PanelLibrary.components.size())) return nullptr;
  const common::TRecAr& parts = panel.PanelLibrary.components[static_cast<std::size_t>(row)];
  return parts.empty() ? nullptr : &parts;
}

std::string WithCount(const std::string& name, int n) {
  return name + " (" + std::to_string(n) + ")";
}

// A part's label with grouping: the first of a group carries the group's size.
std::string GroupedLabel(const common::TERecord& p) {
  // With a group of 4 named "DD1", position 1 gives "DD1 (4)"; a part at any other position keeps
  // its bare name.
  return p.groupPosition == 1 ? WithCount(p.partName, p.groupSize) : p.partName;
}

// A change of the prepared part, made to the panel's and, while tool 1 places, to the placement.
template <class Change>
void ChangePrepared(TComponentPanel& panel, TEditor& editor, Change change) {
  // While placing, the change runs twice, on two separate states, so it must give the same result
  // each time and must not move anything out of its captures.
  change(panel.Prepared);
  if (Placing(editor)) change(Placement(editor)->Place);
}

// PlacementPart: a copy of the current part; the outline at the cursor starts anew.
void PreparePart(TComponentPanel& panel, const common::TRecAr& parts, TEditor& editor) {
  // The clamp needs at least one part, which SelectedParts guarantees. An index left over from a
  // larger component, say 5 with 3 parts, becomes 2.
  const int part = std::clamp(panel.CurrentPartIndex, 0, static_cast<int>(parts.size()) - 1);
  ChangePrepared(panel, editor, [&](TPlacementState& place) {
    place.PlaceFromDialog = false;
    place.PlacePartIndex = part;
    common::CopyERecord(place.PlacePart, parts[static_cast<std::size_t>(part)]);
  });
  // Placing goes on with the new part, unturned, its ghost at the next move.
  if (Placing(editor)) BeginPlacement(editor, Placement(editor)->Place);
}

}  // namespace

int SetLibraryGridRows(const TComponentPanel& panel) {
  return std::max(1, static_cast<int>(panel.PanelLibrary.components.size()));
}

void ConnectComponentLibraries(TComponentPanel& panel, std::vector<std::string>& connected,
                               std::vector<std::string>& known,
                               const std::filesystem::path& folder, bool manual) {
  // The shown library is emptied only when ConnectLibraries reports true; otherwise it stays as it
  // was.
  if (common::ConnectLibraries(panel, connected, known, folder, manual, kComponentKind))
    common::InitELibrary(panel.PanelLibrary);
}

common::LibraryRead ReloadFirstComponentLibrary(TComponentPanel& panel,
                                                std::vector<std::string>& connected,
                                                std::vector<std::string>& known) {
  common::InitELibrary(panel.PanelLibrary);
  // The old row number refers to the library just emptied, so it is dropped before another one is
  // read.
  panel.SelectedComponentRow = -1;
  common::LibraryRead read = common::LibraryRead::Ok;
  // With nothing connected or the first file missing, the panel stays empty and the result is
  // still Ok. The tabs and the known list are brought up to date in every case, a failed read
  // included.
  if (!connected.empty() && common::LibraryFileExists(connected.front())) {
    read = common::ReadComponentLibrary(panel.PanelLibrary, connected.front());
    panel.CurrentLibraryIndex = 0;
  }
  common::ResetLibraryTabs(panel, static_cast<int>(connected.size()));
  common::AddConnectedToKnown(connected, known);
  return read;
}

common::LibraryRead L_ButtonSelect(TComponentPanel& panel,
                                   const std::vector<std::string>& connected, int k) {
  const int index = common::LibraryTabIndex(panel, connected, k);
  if (index < 0) return common::LibraryRead::NotALibrary;
  const std::string& path = connected[static_cast<std::size_t>(index)];
  // A missing file also returns Ok, so Ok alone does not tell the caller that another library is
  // now shown.
  if (!common::LibraryFileExists(path)) return common::LibraryRead::Ok;
  // The reader leaves the library as it was on any failure, so a bad file keeps the shown one.
  const common::LibraryRead read = common::ReadComponentLibrary(panel.PanelLibrary, path);
  // The index moves only after a successful read, so it keeps naming the library whose components
  // are in the panel. The selected row is not reset here; SelectedParts checks it against the new
  // list.
  if (read == common::LibraryRead::Ok) panel.CurrentLibraryIndex = index;
  return read;
}

int GroupedPartOfText(const common::TRecAr& parts, const std::string& text) {
  // Later members of a group are skipped because the grouped chooser has no item for them. Of
  // several equal labels the first part wins.
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].groupPosition <= 1 && GroupedLabel(parts[i]) == text) return static_cast<int>(i);
  return -1;
}

void FillSectionChooser(TComponentPanel& panel, bool grouped) {
  const common::TRecAr* parts = SelectedParts(panel);
  if (parts == nullptr) return;
  panel.SectionItems.clear();
  int& current = panel.CurrentPartIndex;
  // Both the group lookup and the text below index the parts with this value, so it is brought
  // into range first.
  current = std::clamp(current, 0, static_cast<int>(parts->size()) - 1);
  if (grouped) {
    for (const common::TERecord& p : *parts)
      if (p.groupPosition == -1 || p.groupPosition == 1) panel.SectionItems.push_back(GroupedLabel(p));
    const common::TERecord& cur = (*parts)[static_cast<std::size_t>(current)];
    // Steps back to the first of the group: part 5 at position 3 gives 5 - 3 + 1 = 3. The max
    // keeps the index from going negative if the positions do not fit the list.
    if (cur.groupPosition > 1) current = std::max(0, current - cur.groupPosition + 1);
    panel.SectionText = GroupedLabel((*parts)[static_cast<std::size_t>(current)]);
  } else {
    // Without grouping there is one item per part, so an item's index is the part's index. The
    // number in brackets is here the position in the group, not its size.
    for (const common::TERecord& p : *parts)
      panel.SectionItems.push_back(p.groupPosition < 1 ? p.partName
                                                       : WithCount(p.partName, p.groupPosition));
    panel.SectionText = panel.SectionItems[static_cast<std::size_t>(current)];
  }
  panel.PanelLibrary.currentPart = current;
}

bool DrawGrid1SelectCell(TComponentPanel& panel, TEditor& editor, const SchOptions& o,
                         int row) {
  // This comes before the row check, so a refused row clears the flag too.
  ChangePrepared(panel, editor, [](TPlacementState& place) { place.PlaceFromDialog = false; });
  if (row < 0 || row >= static_cast<int>(panel.PanelLibrary.components.size())) return false;
  panel.SelectedComponentRow = row;
  panel.PanelLibrary.currentComponent = row;
  const common::TRecAr* parts = SelectedParts(panel);
  if (parts == nullptr) return false;
  // An index beyond the new component's parts starts again at the first part instead of being
  // clamped to the last.
  if (panel.CurrentPartIndex > static_cast<int>(parts->size()) - 1) {
    panel.CurrentPartIndex = 0;
    panel.PanelLibrary.currentPart = 0;
  }
  PreparePart(panel, *parts, editor);
  ChangePrepared(panel, editor, [&](TPlacementState& place) {
    // Cleared first, so that sections of the component chosen before do not remain when the option
    // is off.
    place.PlaceSections.clear();
    if (o.PlaceAllSections) common::CopyRecAr(place.PlaceSections, *parts);
  });
  FillSectionChooser(panel, o.N_GroupParts);
  panel.AutoPowerEnabled = std::any_of(parts->begin(), parts->end(),
                                       [](const common::TERecord& p) { return p.partType == 1; });
  panel.AllSectionsEnabled = parts->size() >= 2;
  return true;
}

bool DrawGrid1Click(const TComponentPanel& panel, TEditor& editor) {
  if (panel.PanelLibrary.components.empty()) return false;
  // Already placing, the placement goes on as it is (turned, its ghost shown).
  if (!Placing(editor)) BeginPlacement(editor, panel.Prepared);
  return true;
}

void ComboBox1Change(TComponentPanel& panel, TEditor& editor, bool grouped,
                     const std::string& text, int index) {
  const common::TRecAr* parts = SelectedParts(panel);
  if (parts == nullptr) return;
  // Grouped items are fewer than the parts, so the item index cannot serve and the text is looked
  // up instead. A text or index that matches no part keeps the library's current part, which is
  // then prepared again.
  if (grouped) {
    const int part = GroupedPartOfText(*parts, text);
    if (part >= 0) panel.PanelLibrary.currentPart = part;
  } else if (index >= 0 && index < static_cast<int>(parts->size())) {
    panel.PanelLibrary.currentPart = index;
  }
  panel.CurrentPartIndex = panel.PanelLibrary.currentPart;
  PreparePart(panel, *parts, editor);
}

void AllSectionsChanged(TComponentPanel& panel, TEditor& editor, bool allSections) {
  // Outside a placement nothing needs changing: the next row selection fills the sections from the
  // options.
  if (!Placing(editor)) return;
  const common::TRecAr* parts = SelectedParts(panel);
  ChangePrepared(panel, editor, [&](TPlacementState& place) {
    place.PlaceSections.clear();
    if (allSections && parts != nullptr) common::CopyRecAr(place.PlaceSections, *parts);
  });
}

}  // namespace rozararez
