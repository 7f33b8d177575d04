#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/libconnect.h"
#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/model/options.h"

// The component library panel of the schematic program as plain values: the ten library
// buttons over the connected component libraries, the component list with its selected row,
// the section chooser and the part prepared for placing. The panel widget mirrors it.
namespace rozararez {

class TEditor;

inline constexpr common::LibraryKind kComponentKind = common::LibraryKind::Component;

// DrawGrid1: rows of 24 pixels, the selected one 90; one column 110 pixels wide.
inline constexpr int kComponentRowHeight = 24;
inline constexpr int kSelectedComponentRowHeight = 90;
inline constexpr int kComponentColumnWidth = 110;

struct TComponentPanel : common::TLibraryTabs {
  common::TELibrary PanelLibrary;
  int SelectedComponentRow = -1;
  int CurrentPartIndex = 0;
  bool AutoPowerEnabled = false;   // CheckBox1 "Авт. VCC и GND"
  bool AllSectionsEnabled = false;  // CheckBox2 "Все секции"
  std::vector<std::string> SectionItems;  // ComboBox1
  std::string SectionText;
  // The part prepared for placing: what a click on the list places.
  TPlacementState Prepared;

  TComponentPanel() { common::InitELibrary(PanelLibrary); }
};

// The list's row count: the number of components, at least 1.
int SetLibraryGridRows(const TComponentPanel& panel);

// ConnectLibraries with the component kind; a rebuilt panel has an empty library.
void ConnectComponentLibraries(TComponentPanel& panel, std::vector<std::string>& connected,
                               std::vector<std::string>& known,
                               const std::filesystem::path& folder, bool manual);
// Start-up and the wizard's close: the first connected library read (when its file exists),
// the buttons updated, L_Button1 down, the known list completed. Reading failures are returned
// for the caller's message.
common::LibraryRead ReloadFirstComponentLibrary(TComponentPanel& panel,
                                                std::vector<std::string>& connected,
                                                std::vector<std::string>& known);
// L_Button k (1 .. 10): the library read into the panel; a missing or unreadable file, or a
// button beyond the list, leaves the shown library as it is (NotALibrary for a button beyond).
common::LibraryRead L_ButtonSelect(TComponentPanel& panel,
                                   const std::vector<std::string>& connected, int k);

// The section chooser's items and text for the parts (FillSectionChooser); with grouping the
// current part moves back to the first of its group.
void FillSectionChooser(TComponentPanel& panel, bool grouped);
// The part a chooser text names with grouping (-1: none).
int GroupedPartOfText(const common::TRecAr& parts, const std::string& text);

// DrawGrid1SelectCell: the component of row r prepared for placing (the part, and every part
// with all sections), the chooser refilled and the check boxes enabled for it. A row that is no
// component changes nothing but the caller's row heights; false then.
bool DrawGrid1SelectCell(TComponentPanel& panel, TEditor& editor, const SchOptions& o,
                         int row);
// DrawGrid1Click: placing starts (tool 1) when the library has components; false otherwise.
bool DrawGrid1Click(const TComponentPanel& panel, TEditor& editor);
// ComboBox1Change: the chosen part becomes the one to place.
void ComboBox1Change(TComponentPanel& panel, TEditor& editor, bool grouped,
                     const std::string& text, int index);
// CheckBox2 while placing: every part of the component, or none.
void AllSectionsChanged(TComponentPanel& panel, TEditor& editor, bool allSections);

}  // namespace rozararez
