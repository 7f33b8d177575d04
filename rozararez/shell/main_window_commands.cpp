// The schematic program's commands as one table: every main-menu item with its language record,
// key, handler and the state it shows, and the main menu as a tree of their ids.
#include "rozararez/shell/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/ui/commands.h"
#include "rozararez/editor/edit_commands.h"
#include "rozararez/editor/editor.h"
#include "rozararez/editor/tools.h"
#include "rozararez/editor/view_commands.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/editor/zoom.h"
#include "rozararez/shell/component_search.h"
#include "rozararez/shell/component_windows.h"
#include "rozararez/shell/hand_over.h"
#include "rozararez/shell/library_wizard.h"
#include "rozararez/shell/settings.h"
#include "rozararez/shell/texts.h"

namespace rozararez {
namespace {

using commonui::kCmdCheck;
using commonui::kCmdBarsMenu;
using commonui::TCommand;
using commonui::TMenuNode;

// The main window's record `record`; `hint`: its tool tip, which the item repeats.
commonui::TCommandText Rec(int record, bool hint = false) {
  // `hint` stays false for ordinary items. N_Scale, N_Component and the items that repeat a tool
  // button pass true, because their record is the one whose tip a control of the window already
  // shows.
  return {kLangMainWindow, record, common::LangTarget::Text, hint};
}

// The main window's record `record` as a tool button's tip.
commonui::TCommandText Tip(int record) {
  // Reads the tip side of the same language table that Rec reads for captions. Button and menu
  // item can therefore share a number: SBComponent uses Tip(28) and N_Component uses Rec(28,
  // true).
  return {kLangMainWindow, record, common::LangTarget::Hint, false};
}

// The records of the label content and position items, in the order of their groups' codes.
constexpr std::array<int, 5> kContentRecords = {66, 69, 67, 68, 70};
// LabelCommands indexes this by label code, in step with kPositionItems, so both must keep the
// same order and length. The numbers are not ascending because they follow the codes: code 3 takes
// record 78, code 4 takes record 75.
constexpr std::array<int, 7> kPositionRecords = {72, 73, 76, 78, 75, 74, 77};
// Differs from kPositionRecords only at code 3, which takes record 80 instead of 78. The other six
// captions are shared by the basic and the additional labels.
constexpr std::array<int, 7> kExtraPositionRecords = {72, 73, 76, 80, 75, 74, 77};
// Shared by the bus label and pin number font menus, so it must be at least as long as
// kBusFontItems and kPinFontItems. The sizes run without a gap: index i is i + 2 points, so index
// 3 is 5 pt.
constexpr std::array<const char*, 7> kSmallFontTexts = {"2 pt", "3 pt", "4 pt", "5 pt",
                                                        "6 pt", "7 pt", "8 pt"};
// Goes in step with kLabelFontItems. The sizes skip 7, 9 and 11, so index and size part after
// index 4: index 5 is 8 pt and index 7 is 12 pt. LabelFontItem therefore has to turn a size into
// an index before the two are compared.
constexpr std::array<const char*, 8> kLabelFontTexts = {"2 pt", "3 pt", "4 pt",  "5 pt",
                                                        "6 pt", "8 pt", "10 pt", "12 pt"};

// The returned span views the constant id table itself and copies nothing. An id's position in it
// is the label code that LabelItemClick and LabelItemChecked receive.
std::span<const char* const> LabelItemIds(LabelGroup g) {
  // There is no default case, so a compiler that checks enumerations can point here when
  // LabelGroup gains a value.
  switch (g) {
    case LabelGroup::Content: return kContentItems;
    case LabelGroup::Position: return kPositionItems;
    case LabelGroup::ExtraContent: return kExtraContentItems;
    case LabelGroup::ExtraPosition: return kExtraPositionItems;
  }
  // Reached only with a value outside the four groups. The empty span makes the loop in
  // LabelCommands add no rows for it.
  return {};
}

// The label font's item shows the font's name; before the settings are read, the default's.
std::string MarkFontCaption(const RozararezSettings& s) {
  // PanelCommands calls this while it builds the N_TextFont row and the row keeps the returned
  // string, so a font chosen later does not reach the caption through this function.
  if (!s.MarkFontName.empty()) return s.MarkFontName;
  // Scratch objects: SetDefaultSettings fills settings and sheet pages together, and just the font
  // name is taken from the result. The program's own settings stay untouched.
  RozararezSettings defaults;
  sheets::SheetPages pages;
  SetDefaultSettings(defaults, pages);
  return defaults.MarkFontName;
}

// The tool tip record of each Objects tool button, which its menu item repeats.
int ToolHintRecord(std::string_view button) {
  // Records 14 to 27 and 29 belong to the drawing tools. Record 28 is left out because it is
  // SBComponent's, whose rows name it directly.
  static const std::pair<std::string_view, int> records[] = {
      {"SBLine", 14},     {"SBArc", 15},      {"SBRect", 16},     {"SBFillRect", 17},
      {"SBText", 18},     {"SBImage", 19},    {"SBFillEllipse", 20}, {"SBEllipse", 21},
      {"SBPolygon", 22},  {"SBPolyline", 23}, {"SBWire", 24},     {"SBBus", 25},
      {"SBEditMode", 26}, {"SBPageConnect", 27}, {"SBTable", 29}};
  for (const auto& [name, record] : records)
    if (name == button) return record;
  // No record for this button. ObjectCommands and ButtonCommands pass the result on as a record
  // number without testing it, so each entry of kToolButtons needs its pair in the table above.
  return -1;
}

// Rows that only caption a menu of the main menu.
std::vector<TCommand> MenuCaptions() {
  // These ids are the parent nodes of MainMenuTree, and their rows carry a caption but no handler.
  // Some menus share a record: 82 captions the three font menus NF_Font, N37 and NPFont, and 71
  // captions both position menus, NF_Merge and NFA_Merge.
  static const std::pair<const char*, int> menus[] = {
      {"N_File", 32},   {"N_OpenEx", 40},  {"N_Edit", 44},         {"N_View", 58},
      {"N_CText", 64},  {"NF_Basic", 65},  {"NF_Merge", 71},       {"NFA_Merge", 71},
      {"NF_Additional", 79}, {"NF_Font", 82}, {"N_BusConnect", 83}, {"N37", 82},
      {"N_PinNumber", 85}, {"NPFont", 82}, {"N51", 95},            {"N_GSize", 97},
      {"N_Objects", 100}, {"N_Rozararez", 101}, {"N_Shapes", 103}, {"N_DrawSettings", 104},
      {"N_Library", 108}, {"N84", 113},    {"N85", 116}};
  std::vector<TCommand> rows;
  for (const auto& [id, record] : menus) rows.push_back({.id = id, .lang = Rec(record)});
  rows.push_back({.id = "N_Scale", .lang = Rec(12, true)});  // repeats the scale box's tip
  return rows;
}

// The View menu's texts of the parts' labels: the deepest branch of the main menu.
TMenuNode LabelTextMenu() {
  // The basic and additional branches mirror each other, each with five content items and a nested
  // menu of seven positions. The order here is the order on screen; the code a click sends comes
  // from the id tables LabelCommands walks, so items can be moved here without changing what they
  // do.
  return {"N_CText",
          {{"NF_Basic",
            {{"NF_NoText"}, {"NF_Labels"}, {"NF_Values"}, {"NF_Names"}, {"NF_NamesOnly"},
             {"NF_Merge",
              {{"NF_Center"}, {"NF_Top"}, {"NF_Bottom"}, {"NF_Left"}, {"NF_Right"},
               {"NF_Corner"}, {"NF_Size"}}}}},
           {"NF_Additional",
            {{"NFA_NoText"}, {"NFA_Labels"}, {"NFA_Values"}, {"NFA_Names"}, {"NFA_NamesOnly"},
             {"NFA_Merge",
              {{"NFA_Center"}, {"NFA_Top"}, {"NFA_Bottom"}, {"NFA_Left"}, {"NFA_Right"},
               {"NFA_Corner"}, {"NFA_Size"}}}}},
           {"NF_ChangePosition"},
           {"NF_Font",
            {{"N2pt1"}, {"N3pt1"}, {"N4pt1"}, {"N5pt1"}, {"N6pt1"}, {"N8pt1"}, {"N10pt1"},
             {"N12pt1"}}},
           {"N_TextFont"}}};
}

}  // namespace

// The tree settles nesting and order, while captions, keys and handlers come from the row with the
// same id in CommandTable. A new item therefore needs an entry in both. "-" stands for a
// separator.
const std::vector<TMenuNode>& MainMenuTree() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const std::vector<TMenuNode> tree = {
      {"N_File",
       {{"N_New"}, {"N_Open"}, {"N_Save"}, {"N_SaveAs"}, {"-"}, {"N_Page"}, {"N_Preview"},
        {"N_Print"}, {"-"},
        {"N_OpenEx", {{"NR_1"}, {"NR_2"}, {"NR_3"}, {"NR_4"}, {"NR_5"}}},
        {"N_Recovery"}, {"-"}, {"N_Export"}, {"-"}, {"N_Exit"}}},
      {"N_Edit",
       {{"N_Undo"}, {"N_Redo"}, {"-"}, {"N_Cut"}, {"N_Copy"}, {"N_Paste"}, {"N_Delete"},
        {"N_SelectAll"}, {"-"}, {"N_InsertPage"}, {"N_Matrix"}, {"-"}, {"N_Rotate"},
        {"N_Properties"}, {"-"}, {"N_Group"}, {"N_UnGroup"}}},
      {"N_View",
       {{"N_Controls"}, {"N_Traces"}, {"N_Libraries"}, {"N_Components"}, {"-"},
        {"N_PlaceComp"}, {"N_GroupParts"},
        LabelTextMenu(),
        {"N_BusConnect",
         {{"NB_NetName"}, {"NB_NetNumber"},
          {"N37",
           {{"NB2pt"}, {"NB3pt"}, {"NB4pt"}, {"NB5pt"}, {"NB6pt"}, {"NB7pt"}, {"NB8pt"}}}}},
        {"N_PinNumber",
         {{"NP_Show"}, {"NP_Hide"},
          {"NPFont",
           {{"NP2pt"}, {"NP3pt"}, {"NP4pt"}, {"NP5pt"}, {"NP6pt"}, {"NP7pt"}, {"NP8pt"}}}}},
        {"N_PowerGnd"}, {"-"}, {"N_Stamp"}, {"N_PageBorder"}, {"-"},
        {"N_Scale",
         {{"NS_25"}, {"NS_50"}, {"NS_75"}, {"NS_100"}, {"NS_150"}, {"NS_200"}, {"NS_300"},
          {"NS_400"}, {"-"}, {"NS_ZoomIn"}, {"NS_ZoomOut"}, {"NS_Other"}}},
        {"N_LineWidth"},
        {"N51", {{"NM_mm"}, {"NM_mil"}, {"NM_inch"}}},
        {"N_Grid"},
        {"N_GSize",
         {{"NG_1"}, {"NG_2"}, {"NG_3"}, {"NG_4"}, {"NG_5"}, {"NG_6"}, {"NG_7"}, {"NG_8"},
          {"NG_Other"}, {"-"}, {"N_ChangeGrid"}}}}},
      {"N_Objects",
       {{"N_Component"}, {"N_Wire"}, {"N_Bus"}, {"N_PageConnect"}, {"N_WireEdit"}, {"N_Table"},
        {"N_Image"}, {"N_Text"},
        {"N_Shapes",
         {{"NS_Line"}, {"NS_Arc"}, {"NS_Rectangle"}, {"NS_Ellipse"}, {"NS_Polyline"},
          {"NS_FillRect"}, {"NS_FillEllipse"}, {"NS_Polygon"}}},
        {"N_DrawSettings", {{"ND_LineColor"}, {"ND_FillColor"}, {"ND_Font"}}}}},
      {"N_Rozararez", {{"N_NetTable"}, {"N_BomList"}}},
      {"N_Library", {{"N_CLibraries"}, {"N_SearchComponent"}, {"N_LibExport"}, {"N_Update"}}},
      {"N84", {{"N_RunVantorel"}, {"N_RunSymbrant"}, {"N_RunPadrenn"}}},
      {"N85", {{"N_Help"}, {"N_MakerPage"}, {"N_ProductPage"}, {"-"}, {"N_About"}}},
  };
  return tree;
}

// A flat list whose rows come from ButtonCommands. Moving an entry here moves the button; the
// order of the rows there does not matter.
const std::vector<TMenuNode>& ControlsBarTree() {
  static const std::vector<TMenuNode> tree = {
      {"SBNew"}, {"SBOpen"}, {"SBSave"},  {"SBPrint"}, {"SBPreview"}, {"SBCut"},      {"SBCopy"},
      {"SBPaste"}, {"SBUndo"}, {"SBRedo"}, {"SBPage"}, {"SBZoomArea"}, {"SBZoomUndo"}};
  return tree;
}

// SBComponent has its own row in ButtonCommands, since it opens a window and is no drawing tool.
// The other buttons get their rows from kToolButtons, so a new tool needs an entry there as well
// as here.
const std::vector<TMenuNode>& ObjectsBarTree() {
  static const std::vector<TMenuNode> tree = {
      {"SBComponent"}, {"SBWire"},   {"SBBus"},      {"SBPageConnect"}, {"SBEditMode"},
      {"SBTable"},     {"SBLine"},   {"SBArc"},      {"SBRect"},        {"SBFillRect"},
      {"SBEllipse"},   {"SBFillEllipse"}, {"SBPolyline"}, {"SBPolygon"}, {"SBText"}, {"SBImage"}};
  return tree;
}

// Rec is local to this source file; this member lets the context-menu commands caption their items
// from the same language table, with the hint flag off.
commonui::TCommandText TForm1::MenuRecord(int record) { return Rec(record); }

// The handlers capture the window and run long after this function has returned. N_Save asks
// RecentMenu for its state at each query, as the SBSave button does, so menu and button agree
// without a stored flag.
std::vector<TCommand> TForm1::FileCommands() {
  std::vector<TCommand> rows = {
      {.id = "N_New", .lang = Rec(33), .key = "Ctrl+N", .run = [this] { N_NewClick(); }},
      {.id = "N_Open", .lang = Rec(34), .key = "Ctrl+O", .run = [this] { N_OpenClick(); }},
      {.id = "N_Save", .lang = Rec(35), .key = "Ctrl+S", .run = [this] { N_SaveClick(); },
       .enabled = [this] { return RecentMenu(*program_).saveEnabled; }},
      {.id = "N_SaveAs", .lang = Rec(36), .key = "Ctrl+Alt+S", .run = [this] { N_SaveAsClick(); }},
      {.id = "N_Page", .lang = Rec(37), .run = [this] { N_PageClick(); }},
      {.id = "N_Preview", .lang = Rec(38), .key = "Ctrl+Alt+P", .run = [this] { N_PreviewClick(); }},
      {.id = "N_Print", .lang = Rec(39), .key = "Ctrl+P", .run = [this] { N_PrintClick(); }},
      {.id = "N_Recovery", .lang = Rec(41), .run = [this] { N_RecoveryClick(); }},
      {.id = "N_Export", .lang = Rec(42), .key = "Ctrl+B", .run = [this] { N_ExportClick(); }},
      {.id = "N_Exit", .lang = Rec(43), .run = [this] { N_ExitClick(); }},
  };
  // The recent files: captioned and shown once the list has them.
  for (int k = 1; k <= kRecentMenuItems; ++k)
    rows.push_back({.id = "NR_" + std::to_string(k), .text = std::to_string(k),
                    .run = [this, k] { NR_Click(k); }});
  // The NR_ rows are built from kRecentMenuItems while MainMenuTree lists NR_1 to NR_5 by hand, so
  // a change of the constant has to be made in the tree too. The number is a first caption;
  // BuildMainMenu hides the items at the start.
  return rows;
}

// Each row names its handler and the field of TEditMenuState that switches it on, both as member
// pointers. One factory can thus build all rows, and the list below reads as a table.
std::vector<TCommand> TForm1::EditCommands() {
  using E = TEditMenuState;
  // The Edit menu follows the document: its selection, clipboard and undo steps.
  auto item = [this](const char* id, int record, const char* key, void (TForm1::*click)(),
                     bool E::*on) {
    // A null `on` leaves this function empty, which means the item has no condition of its own.
    // N_InsertPage is the one row that uses it.
    std::function<bool()> enabled;
    // The state is worked out afresh from the document at each query and one field is picked from
    // it. Nothing is cached, so an edit, a copy or an undo needs no notice to this item.
    if (on != nullptr) enabled = [this, on] { return EditMenuStateOf(document_).*on; };
    // `click` is captured by value because the factory's parameters are gone by the time the
    // command runs.
    return TCommand{.id = id, .lang = Rec(record), .key = key,
                    .run = [this, click] { (this->*click)(); }, .enabled = enabled};
  };
  return {
      item("N_Undo", 45, "Ctrl+Z", &TForm1::N_UndoClick, &E::undo),
      item("N_Redo", 46, "Ctrl+Y", &TForm1::N_RedoClick, &E::redo),
      item("N_Cut", 47, "Ctrl+X", &TForm1::N_CutClick, &E::selection),
      item("N_Copy", 48, "Ctrl+C", &TForm1::N_CopyClick, &E::selection),
      item("N_Paste", 49, "Ctrl+V", &TForm1::N_PasteClick, &E::paste),
      item("N_Delete", 50, "Del", &TForm1::N_DeleteClick, &E::selection),
      item("N_SelectAll", 51, "Ctrl+A", &TForm1::N_SelectAllClick, &E::selectAll),
      item("N_InsertPage", 52, "Ctrl+L", &TForm1::N_InsertPageClick, nullptr),
      item("N_Matrix", 53, "Ctrl+M", &TForm1::N_MatrixClick, &E::selection),
      item("N_Rotate", 54, "Ctrl+R", &TForm1::N_RotateClick, &E::selection),
      item("N_Properties", 55, "", &TForm1::N_PropertiesClick, &E::properties),
      item("N_Group", 56, "Ctrl+G", &TForm1::N_GroupClick, &E::group),
      item("N_UnGroup", 57, "Ctrl+Alt+G", &TForm1::N_UnGroupClick, &E::ungroup),
  };
}

// Dereferences program_, so the table can be built only for a window made with the program's
// constructor.
std::vector<TCommand> TForm1::PanelCommands() {
  RozararezSettings& s = program_->Settings;
  const SchOptions& o = document_.Options;
  // `s` is itself a reference, so capturing it by reference binds to the program's settings and
  // not to a local of this function. The check stays valid after the return and shows the current
  // value; the captures of `o` work the same way.
  auto panel = [this, &s](const char* id, int record, const char* key,
                          bool RozararezSettings::*value) {
    // The four panel rows carry kCmdBarsMenu besides the check flag; the other check rows of this
    // function do not.
    return TCommand{.id = id, .lang = Rec(record), .key = key, .flags = kCmdCheck | kCmdBarsMenu,
                    .run = [this, value] { PanelSwitchClick(value); },
                    .checked = [&s, value] { return s.*value; }};
  };
  // For checks whose value is not a plain bool of the settings: the caller supplies the query,
  // which may read the document's options, the paint state or a negated flag.
  auto check = [](const char* id, int record, std::function<void()> run,
                  std::function<bool()> checked) {
    return TCommand{.id = id, .lang = Rec(record), .flags = kCmdCheck, .run = std::move(run),
                    .checked = std::move(checked)};
  };
  // NP_Show and NP_Hide read one flag, plain and negated, so exactly one of them is checked.
  // NB_NetName and NB_NetNumber read two separate flags. NF_ChangePosition asks the editor for its
  // tool, so its mark goes away when another tool is taken, whichever way that happened.
  std::vector<TCommand> rows = {
      panel("N_Controls", 151, "F2", &RozararezSettings::N_Controls),
      panel("N_Traces", 59, "F3", &RozararezSettings::N_Traces),
      panel("N_Libraries", 60, "F4", &RozararezSettings::N_Libraries),
      panel("N_Components", 61, "F5", &RozararezSettings::N_Components),
      check("N_PlaceComp", 62, [this] { N_PlaceCompClick(); }, [&o] { return o.N_PlaceComp; }),
      check("N_GroupParts", 63, [this] { N_GroupPartsClick(); }, [&o] { return o.N_GroupParts; }),
      {.id = "NF_ChangePosition", .lang = Rec(81), .key = "F10", .flags = kCmdCheck,
       .run = [this] { NF_ChangePositionClick(); },
       .checked = [this] { return Editor().Tool() == ctLabels; }},
      {.id = "N_TextFont", .text = MarkFontCaption(s),
       .run = [this] { N_TextFontClick(); }},
      check("NB_NetName", 152, [this] { NetLabelClick(true); }, [&o] { return o.NB_NetName; }),
      check("NB_NetNumber", 84, [this] { NetLabelClick(false); }, [&o] { return o.NB_NetNumber; }),
      check("NP_Show", 86, [this] { PinNumbersClick(true); }, [&o] { return o.NP_Show; }),
      check("NP_Hide", 87, [this] { PinNumbersClick(false); }, [&o] { return !o.NP_Show; }),
      // The document's own setting: a file saved with hiding on shows the mark when opened.
      check("N_PowerGnd", 88, [this] { N_PowerGndClick(); }, [&o] { return o.N_PowerGnd; }),
      check("N_Stamp", 89, [this] { N_StampClick(); }, [this] { return paint_.N_Stamp; }),
      check("N_PageBorder", 90, [this] { N_PageBorderClick(); },
            [this] { return paint_.N_PageBorder; }),
  };
  return rows;
}

std::vector<TCommand> TForm1::LabelCommands() {
  std::vector<TCommand> rows;
  // Both content groups use the same records and so show the same captions; what differs is the
  // ids and the group handed to the handler.
  const std::pair<LabelGroup, std::span<const int>> groups[] = {
      {LabelGroup::Content, kContentRecords},
      {LabelGroup::Position, kPositionRecords},
      {LabelGroup::ExtraContent, kContentRecords},
      {LabelGroup::ExtraPosition, kExtraPositionRecords}};
  for (const auto& [group, records] : groups) {
    // The number of ids drives the loop and records[code] is not range-checked, so a group's
    // record array must be at least as long as its id table.
    const std::span<const char* const> ids = LabelItemIds(group);
    // `g = group` stores a copy in each handler, as the loop's binding ends before any click.
    // Example: code 3 of Position pairs kPositionItems[3] with record 78, while the same code of
    // ExtraPosition pairs with record 80.
    for (std::size_t code = 0; code < ids.size(); ++code)
      rows.push_back({.id = ids[code], .lang = Rec(records[code]), .flags = kCmdCheck,
                      .run = [this, g = group, code] { LabelItemClick(g, static_cast<int>(code)); },
                      .checked = [this, g = group, code] { return LabelItemChecked(g, code); }});
  }
  // Refers to the options inside the document, so the font checks below follow the values it holds
  // at the time of the query.
  const SchOptions& o = document_.Options;
  // An item is checked when LabelFontItem turns the current size into its own index. An index that
  // belongs to no item leaves the whole menu without a mark.
  for (std::size_t i = 0; i < kLabelFontItems.size(); ++i)
    rows.push_back({.id = kLabelFontItems[i], .text = kLabelFontTexts[i], .flags = kCmdCheck,
                    .run = [this, i] { LabelFontClick(i); },
                    .checked = [&o, i] { return static_cast<int>(i) == LabelFontItem(o.LabelFontSize); }});
  // Bus labels and pin numbers share SmallFontItem and the small size texts but have separate
  // options, so the two menus are checked independently.
  for (std::size_t i = 0; i < kBusFontItems.size(); ++i)
    rows.push_back({.id = kBusFontItems[i], .text = kSmallFontTexts[i], .flags = kCmdCheck,
                    .run = [this, i] { BusFontClick(i); },
                    .checked = [&o, i] { return static_cast<int>(i) == SmallFontItem(o.BusLabelFontSize); }});
  for (std::size_t i = 0; i < kPinFontItems.size(); ++i)
    rows.push_back({.id = kPinFontItems[i], .text = kSmallFontTexts[i], .flags = kCmdCheck,
                    .run = [this, i] { PinFontClick(i); },
                    .checked = [&o, i] { return static_cast<int>(i) == SmallFontItem(o.PinNumberFontSize); }});
  return rows;
}

// The scale and the grid menus each share one small cache among their checks. The lambdas hold it
// by shared pointer, so every copy stored in a row sees the same cache, and it lives as long as
// the rows do.
std::vector<TCommand> TForm1::ScaleGridCommands() {
  std::vector<TCommand> rows;
  // The scale and grid checks are asked once per item at every update: their captions are made
  // again only when what they show changed.
  auto scaleItem = [this, last = std::make_shared<std::pair<double, int>>(-1.0, -1)] {
    // An exact comparison is right here, since the question is whether the scale changed at all
    // and not whether it is close. The starting key of -1 matches no real scale, so the first
    // query computes the item.
    if (last->first != views_.MainView.Scale)
      *last = {views_.MainView.Scale, ScaleControlsOf(views_.MainView.Scale).checkedItem};
    return last->second;
  };
  // kScaleItems and kScaleTexts go in step, and the index is also what ScaleClick receives.
  for (std::size_t i = 0; i < kScaleItems.size(); ++i)
    rows.push_back({.id = kScaleItems[i], .text = kScaleTexts[i], .flags = kCmdCheck,
                    .run = [this, i] { ScaleClick(static_cast<int>(i)); },
                    .checked = [scaleItem, i] { return scaleItem() == static_cast<int>(i); }});
  RozararezSettings& s = program_->Settings;
  rows.push_back({.id = "NS_ZoomIn", .lang = Rec(91), .key = "Ctrl+F2", .run = [this] { NS_ZoomInClick(); }});
  rows.push_back({.id = "NS_ZoomOut", .lang = Rec(92), .key = "Ctrl+F1", .run = [this] { NS_ZoomOutClick(); }});
  // A negative index means that the scale is none of the presets, so the mark moves from the
  // preset items to this one.
  rows.push_back({.id = "NS_Other", .lang = Rec(93), .flags = kCmdCheck, .run = [this] { NS_OtherClick(); },
                  .checked = [scaleItem] { return scaleItem() < 0; }});
  rows.push_back({.id = "N_LineWidth", .lang = Rec(94), .run = [this] { N_LineWidthClick(); }});
  using S = RozararezSettings;
  // The index in this list is the unit number passed to UnitClick, 0 for mm, 1 for mil and 2 for
  // inch, so the order is part of the contract. Each check reads its own flag, and nothing here
  // makes the three exclude one another; that rests with the code that sets them.
  const std::tuple<const char*, const char*, bool S::*> units[] = {
      {"NM_mm", "mm", &S::NM_mm}, {"NM_mil", "mil", &S::NM_mil}, {"NM_inch", "inch", &S::NM_inch}};
  for (int u = 0; u < 3; ++u)
    rows.push_back({.id = std::get<0>(units[u]), .text = std::get<1>(units[u]), .flags = kCmdCheck,
                    .run = [this, u] { UnitClick(u); },
                    .checked = [&s, on = std::get<2>(units[u])] { return s.*on; }});
  rows.push_back({.id = "N_Grid", .lang = Rec(96), .key = "F11", .flags = kCmdCheck,
                  .run = [this] { N_GridClick(); }, .checked = [&s] { return s.N_Grid; }});
  // The first four fields are the inputs the captions were made from and serve as the cache key;
  // the last is the result. The assignment in `preset` fills them by position, so a field added or
  // moved here has to be matched there.
  struct GridShown {
    std::array<double, 8> standards{};
    // No usable grid step is negative, so the first call finds a difference and computes the
    // captions.
    double step = -1;
    std::string unit;
    double factor = 0;
    TGridCaptions captions;
  };
  // The written return type hands out a reference into the cache instead of copying all captions
  // for each item. The reference holds the old contents until a later call recomputes them.
  auto preset = [&s, last = std::make_shared<GridShown>()]() -> const TGridCaptions& {
    // A change of any one input remakes the captions: with the same step, going from mm to inch
    // changes the unit label and that is enough.
    if (last->standards != s.GridStandards || last->step != s.GridStep ||
        last->unit != s.UnitLabel || last->factor != s.UnitFactor)
      *last = {s.GridStandards, s.GridStep, s.UnitLabel, s.UnitFactor,
               GridCaptionsOf(s.GridStandards, s.GridStep, s.UnitLabel, s.UnitFactor)};
    return last->captions;
  };
  // Ids count from 1, but the handler and checkedPreset count from 0: k = 4 makes NG_5, runs
  // GridStepClick(4) and is checked when checkedPreset is 4. The caption is copied while the row
  // is built; the check is asked again at each update.
  for (int k = 0; k < kGridStandardCount; ++k)
    rows.push_back({.id = "NG_" + std::to_string(k + 1),
                    .text = preset().presets[static_cast<std::size_t>(k)], .flags = kCmdCheck,
                    .run = [this, k] { GridStepClick(k); },
                    .checked = [preset, k] { return preset().checkedPreset == k; }});
  // Checked when the current step matches none of the presets, by the same rule as NS_Other for
  // the scale.
  rows.push_back({.id = "NG_Other", .lang = Rec(98), .flags = kCmdCheck, .run = [this] { NG_OtherClick(); },
                  .checked = [preset] { return preset().checkedPreset < 0; }});
  rows.push_back({.id = "N_ChangeGrid", .lang = Rec(99), .run = [this] { N_ChangeGridClick(); }});
  return rows;
}

// N_Component and the SBComponent button both call ShowInsertComponent directly. The tool items at
// the end go through ToolButtonClick with the button's name, so menu and button take one path.
std::vector<TCommand> TForm1::ObjectCommands() {
  std::vector<TCommand> rows = {
      {.id = "N_Component", .lang = Rec(28, true), .run = [this] { ShowInsertComponent(*this); }},
      {.id = "ND_LineColor", .lang = Rec(105), .run = [this] { ND_LineColorClick(); }},
      {.id = "ND_FillColor", .lang = Rec(106), .run = [this] { ND_FillColorClick(); }},
      {.id = "ND_Font", .lang = Rec(107), .run = [this] { ND_FontClick(); }},
      {.id = "N_NetTable", .lang = Rec(127), .run = [this] { N_NetTableClick(); }},
      {.id = "N_BomList", .lang = Rec(102), .run = [this] { N_BomListClick(); }},
      {.id = "N_CLibraries", .lang = Rec(109), .run = [this] { ShowLibraryWizard(*this); }},
      {.id = "N_SearchComponent", .lang = Rec(110), .run = [this] { ShowComponentSearch(*this); }},
      {.id = "N_LibExport", .lang = Rec(111), .run = [this] { N_LibExportClick(); }},
      {.id = "N_Update", .lang = Rec(112)},
      {.id = "N_RunVantorel", .text = "Vantorel", .run = [this] { StartProgramClick(kLayoutProgram); }},
      {.id = "N_RunSymbrant", .lang = Rec(114),
       .run = [this] { StartProgramClick(kComponentEditorProgram); }},
      {.id = "N_RunPadrenn", .lang = Rec(115),
       .run = [this] { StartProgramClick(kPatternEditorProgram); }},
      {.id = "N_Help", .lang = Rec(117), .key = "F1", .run = [this] { N_HelpClick(); }},
      // There is no address of ours for the makers' pages: the items stay hidden.
      {.id = "N_MakerPage", .lang = Rec(119)},
      {.id = "N_ProductPage", .lang = Rec(120)},
      {.id = "N_About", .lang = Rec(121), .run = [this] { N_AboutClick(); }},
  };
  // The object items run the tool buttons they repeat.
  for (const TToolButton& t : kToolButtons)
    rows.push_back({.id = t.MenuItem, .lang = Rec(ToolHintRecord(t.Name), true),
                    .run = [this, name = t.Name] { ToolButtonClick(name); }});
  // A new drawing tool gets its row here from kToolButtons by itself, but it also needs its tip in
  // ToolHintRecord and its menu id in MainMenuTree.
  return rows;
}

std::vector<TCommand> TForm1::ButtonCommands() {
  // The undo and redo buttons ask the undo buffer directly, where the menu items go through
  // EditMenuStateOf.
  auto undo = [this] { return CanUndo(document_.UndoBuffer); };
  auto redo = [this] { return CanRedo(document_.UndoBuffer); };
  // pointerEditor_ is read when SBZoomArea is pressed and not while the row is made, so building
  // the table does not need the editor to exist yet.
  std::vector<TCommand> rows = {
      {.id = "SBNew", .lang = Tip(1), .run = [this] { N_NewClick(); }},
      {.id = "SBOpen", .lang = Tip(2), .run = [this] { N_OpenClick(); }},
      {.id = "SBSave", .lang = Tip(3), .run = [this] { N_SaveClick(); },
       .enabled = [this] { return RecentMenu(*program_).saveEnabled; }},
      {.id = "SBPrint", .lang = Tip(4), .run = [this] { N_PrintClick(); }},
      {.id = "SBPreview", .lang = Tip(5), .run = [this] { N_PreviewClick(); }},
      // The buttons stay on whatever is selected; the Edit menu's items follow the selection.
      {.id = "SBCut", .lang = Tip(6), .run = [this] { N_CutClick(); }},
      {.id = "SBCopy", .lang = Tip(7), .run = [this] { N_CopyClick(); }},
      {.id = "SBPaste", .lang = Tip(8), .run = [this] { N_PasteClick(); }},
      {.id = "SBUndo", .lang = Tip(9), .run = [this] { N_UndoClick(); }, .enabled = undo},
      {.id = "SBRedo", .lang = Tip(10), .run = [this] { N_RedoClick(); }, .enabled = redo},
      {.id = "SBPage", .lang = Tip(11), .run = [this] { N_PageClick(); }},
      {.id = "SBZoomArea", .lang = Tip(153), .run = [this] { pointerEditor_->ArmZoomArea(); }},
      {.id = "SBZoomUndo", .lang = Tip(154), .run = [this] { SBZoomUndoClick(); },
       .enabled = [this] { return view::ZoomHistoryHasSteps(program_->Flags.ZoomHistory); }},
      {.id = "SBComponent", .lang = Tip(28), .run = [this] { ShowInsertComponent(*this); }},
  };
  // The drawing tools: the chosen tool's button is down.
  for (const TToolButton& t : kToolButtons)
    rows.push_back({.id = t.Name, .lang = Tip(ToolHintRecord(t.Name)), .flags = kCmdCheck,
                    .run = [this, name = t.Name] { ToolButtonClick(name); },
                    .checked = [this, &t] { return ToolButtonDown(Editor(), t); }});
  // A button's icon goes by the button's id. This runs after the tool rows are added so that they
  // get theirs too; a row pushed later would be left without one.
  for (TCommand& row : rows) row.icon = row.id;
  return rows;
}

std::vector<TCommand> TForm1::CommandTable() {
  // Order within the table has no effect on the menus, since the trees pick rows by id.
  std::vector<TCommand> table = MenuCaptions();
  // The listed functions share one signature, so a loop over member pointers can join them. Each
  // returns a temporary vector that lives for its inner loop, which lets the rows be moved out
  // instead of copied. A new group of commands has to be added to this list to reach the menus.
  for (auto part : {&TForm1::FileCommands, &TForm1::EditCommands, &TForm1::PanelCommands,
                    &TForm1::LabelCommands, &TForm1::ScaleGridCommands, &TForm1::ObjectCommands,
                    &TForm1::ButtonCommands, &TForm1::NetPopupCommands,
                    &TForm1::PinPopupCommands, &TForm1::PartPopupCommands,
                    &TForm1::TablePopupCommands, &TForm1::SheetTabCommands})
    for (TCommand& row : (this->*part)()) table.push_back(std::move(row));
  // The built-in captions are the built-in language's.
  commonui::TakeBuiltInTexts(table, common::BuiltInLanguage(LanguageProgram()));
  // The built-in texts are put in once over the joined table, so rows have to be added before that
  // step.
  return table;
}

void TForm1::BuildMainMenu() {
  // The whole table is built in this call, so program_ and the document must be in place before
  // it. The handlers and checks run later and read their state then.
  commands_ = new commonui::TCommandSet(this, CommandTable());
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  // This has to come before the naming and hiding below, which work on the menus and items it
  // creates. findChildren searches recursively by default, so nested menus such as NF_Merge are
  // named as well as the top ones.
  commands_->BuildMenuBar(bar, MainMenuTree());
  // Each menu under its item's name, as the tests and the window walk find them.
  for (QMenu* m : bar->findChildren<QMenu*>()) m->setObjectName(m->menuAction()->objectName());
  // The recent items start hidden because the list is not filled in yet. MenuItem's result is used
  // without a test, so each NR_ number up to kRecentMenuItems must be present in MainMenuTree.
  for (int k = 1; k <= kRecentMenuItems; ++k)
    MenuItem(("NR_" + std::to_string(k)).c_str())->setVisible(false);
  // These two rows have no handler, so hiding them keeps items that would do nothing out of the
  // Help menu.
  for (const char* web : {"N_MakerPage", "N_ProductPage"}) MenuItem(web)->setVisible(false);
}

}  // namespace rozararez
