// The main window's commands: one row per menu item and command button, with its language
// record, key, handler and when it applies; the menus are trees of their ids. The ids are unique
// over the whole program, so the context menus can list the same rows.
#include "layout/shell/main_window_commands.h"

#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/board/container.h"
#include "layout/board/undo.h"
#include "layout/editor/selection.h"
#include "layout/editor/tools.h"
#include "layout/shell/drc_dialog.h"
#include "layout/shell/main_window.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/property_dialogs.h"
#include "layout/shell/route_dialogs.h"
#include "layout/shell/sheet_host.h"
#include "layout/shell/texts.h"
#include "layout/view/repaint.h"
#include "layout/view/zoom.h"

namespace layout {
namespace {

using commonui::kCmdCheck;
using commonui::kCmdHidden;
using commonui::kCmdKeyWidget;
using commonui::TCommand;
using commonui::TCommandText;
using commonui::TMenuNode;

// A caption that repeats a tool button's tip.
TCommandText TipRec(int record) { return {0, record, common::LangTarget::Text, true}; }
// A command button's tip.
TCommandText HintRec(int record) { return {0, record, common::LangTarget::Hint}; }

// An item and its record: the picture switches, in menu order.
struct TextRow {
  // The id is handed on to ShowSwitchClick and ShowSwitchOn as well, so a new row here needs both
  // of them to know its name.
  const char* id;
  int record;
};
// ViewMenu puts the first eight rows, N_Invert to N_Components, above the marking submenu and the
// other six below it. A row added or taken out among the first eight moves that split unless the
// two loops there change too.
constexpr TextRow kShowRows[] = {
    {"N_Invert", 84},  {"N_PlaceComp", 85}, {"N_Pads", 86},    {"N_Vias", 87},
    {"N_Holes", 88},   {"N_Nets", 89},      {"N_Traces", 90},  {"N_Components", 91},
    {"N_Shapes", 110}, {"N_Tables", 111},   {"N_Groups", 112}, {"N_Board", 113},
    {"N_Stamp", 114},  {"N_PageBorder", 115},
};

// The marking captions: the modes' (records 94 to 97), the alignments' (99 to 104, then 105
// for the main marking's last and 107 for the extra one's).
int MarkRecord(MarkGroup group, int item) {
  // Both mode groups share their records, so item 3 of either gives 97.
  if (group == MarkGroup::MainMode || group == MarkGroup::ExtraMode) return 94 + item;
  // Items 0 to 5 of both alignment groups share records as well, for example item 2 gives 101;
  // only the seventh item, index 6, falls through to the line below.
  if (item < 6) return 99 + item;
  return group == MarkGroup::MainAlign ? 105 : 107;
}

// The tools of the panels: each button's tip, and the menu item that arms the tool with the
// item's own record (the figures' items repeat their buttons' tips). The pour's tip is its menu
// item's caption, which came later.
struct ToolRow {
  // This is the command id of the button and also the name that ToolButtonClick and ToolPressed
  // look the tool up by.
  const char* button;
  TCommandText tip;
  const char* item;  // nullptr: the tool has no menu item
  // It is read only when item is set, so a tool without a menu item leaves it empty.
  TCommandText lang;
};
// AddToolPanelCommands turns each line into a button row and, where a menu item is named, an item
// row. SBSize and N_Size for instance both use record 17, once as the button's hint and once as
// the item's caption.
const ToolRow kToolRows[] = {
    {"SBHandTrace", HintRec(13), "N_HandTrace", MenuRec(145)},
    {"SBAutoTrace", HintRec(14), nullptr, {}},
    {"SBEditLine", HintRec(15), "N_EditLine", MenuRec(146)},
    {"SBEditPoint", HintRec(16), "N_EditPoint", MenuRec(147)},
    {"SBSize", HintRec(17), "N_Size", TipRec(17)},
    {"SBRouteRegion", HintRec(18), "N_Border", MenuRec(149)},
    {"SBLine", HintRec(24), "NF_Line", TipRec(24)},
    {"SBArc", HintRec(25), "NF_Arc", TipRec(25)},
    {"SBRect", HintRec(26), "NF_Rect", TipRec(26)},
    {"SBFillRect", HintRec(27), "NF_FillRect", TipRec(27)},
    {"SBEllipse", HintRec(28), "NF_Ellipse", TipRec(28)},
    {"SBFillEllipse", HintRec(29), "NF_FillEllipse", TipRec(29)},
    {"SBText", HintRec(30), "N_Text", MenuRec(131)},
    {"SBImage", HintRec(31), "N_Image", MenuRec(129)},
    {"SBPolyline", HintRec(32), "NF_Polyline", TipRec(32)},
    {"SBPolygon", HintRec(33), "NF_Polygon", TipRec(33)},
    {"SBPad", HintRec(39), "N_PlacePad", MenuRec(125)},
    {"SBHole", HintRec(40), "N_PlaceHole", MenuRec(126)},
    {"SBTable", HintRec(41), "N_Table", MenuRec(128)},
    {"SBPlane", {0, 216, common::LangTarget::TextAsHint}, "N_Plane", MenuRec(216)},
};
// Only the number of entries is compared here. The names must agree as well, because
// ToolPanelButtons takes the ids it lists from kToolButtons while the command rows come from
// kToolRows.
static_assert(std::size(kToolRows) == kToolButtons.size());

struct UnitRow {
  const char* id;
  const char* text;
  // A pointer to the settings member that holds the check mark, so one lambda can serve all three
  // units.
  bool LayoutSettings::*check;
};
// The position is the argument of UnitClick: 0 for mm, 1 for mil, 2 for inch. Reordering the rows
// changes which unit a click selects.
constexpr UnitRow kUnitRows[] = {{"NM_mm", "mm", &LayoutSettings::NM_mm},
                                 {"NM_Mil", "mil", &LayoutSettings::NM_Mil},
                                 {"NM_Inch", "inch", &LayoutSettings::NM_Inch}};

struct ProgramRow {
  const char* id;
  int record;
  const char* program;
};
// The rows must carry the same ids as the NPrograms branch of MainMenuTree; the program constant
// is what StartSibling is given when the item is clicked.
constexpr ProgramRow kProgramRows[] = {
    {"N_Rozararez", 170, kSchematicProgram},
    {"N_PatternEditor", 171, kPatternEditorProgram},
    {"N_ComponentEditor", 172, kComponentEditorProgram},
};

// Makes one leaf node per id, in the given order, for submenus whose ids already stand in a table
// of names.
std::vector<TMenuNode> Items(std::span<const char* const> ids) {
  std::vector<TMenuNode> out;
  for (const char* id : ids) out.push_back({id});
  return out;
}

// Keeps the order of MarkGroupItems, the same order AddViewCommands numbers the items in, so menu
// position and item index agree.
std::vector<TMenuNode> MarkItems(MarkGroup group) {
  std::vector<TMenuNode> out;
  for (const MarkItem& item : MarkGroupItems(group)) out.push_back({item.name});
  return out;
}

// The tree holds only ids and nesting; captions, keys and handlers are in the command rows of the
// same ids. It is put together in code because several of its submenus come from tables that the
// rows are made from too.
std::vector<TMenuNode> ViewMenu() {
  std::vector<TMenuNode> view = {{"N_Controls"}, {"N_Trace"}, {"N_Library"}, {"N_Elements"},
                                 {"N_Comp"},     {"N_Drawing"}, {"-"}};
  // The marking submenu sits among the picture switches, after the marking switch itself.
  for (std::size_t i = 0; i < 8; ++i) view.push_back({kShowRows[i].id});
  // The alignment submenu is appended after the modes, so each of the two marking submenus lists
  // its modes first and its alignments last.
  std::vector<TMenuNode> main = MarkItems(MarkGroup::MainMode);
  main.push_back({"NF_Align", MarkItems(MarkGroup::MainAlign)});
  std::vector<TMenuNode> extra = MarkItems(MarkGroup::ExtraMode);
  extra.push_back({"NFA_Align", MarkItems(MarkGroup::ExtraAlign)});
  view.push_back({"N_CompText",
                  {{"N_MainText", main},
                   {"N_ExtraText", extra},
                   {"NF_ChangePosition"},
                   {"N_MarkFont", Items(kMarkFontItems)},
                   {"N_TextFont"}}});
  // Continues where the loop above stopped, at index 8 (N_Shapes), so that every switch appears
  // exactly once.
  for (std::size_t i = 8; i < std::size(kShowRows); ++i) view.push_back({kShowRows[i].id});
  view.push_back({"-"});
  // Only the first eight names are preset zooms, matching the values 0 to 7 of ScalePreset. The
  // item for any other zoom, N33, is added by hand after the separator.
  std::vector<TMenuNode> scale = Items(std::span(kScaleNames).first(8));
  scale.insert(scale.end(), {{"-"}, {"N30"}, {"N31"}, {"N33"}});
  view.push_back({"N_Scale", scale});
  view.push_back({"N_LineWidth"});
  view.push_back({"N_Units", {{"NM_mm"}, {"NM_Mil"}, {"NM_Inch"}}});
  view.push_back({"N_Grid"});
  // The standard steps come first and NG_Other last, as GridStepItem numbers them: 0 to 7 and then
  // 8.
  std::vector<TMenuNode> grid = Items(kGridStepItems);
  grid.push_back({"NG_Other"});
  view.push_back({"N_GridStep", grid});
  view.push_back({"N_GridStand"});
  return view;
}

}  // namespace

// The tree is built on the first call and never changed afterwards, so the returned span stays
// valid for later callers. A node with the id "-" is a separator; every other id needs a row of
// the same name from CommandTable.
std::span<const TMenuNode> MainMenuTree() {
  static const std::vector<TMenuNode> tree = {
      {"NFile",
       {{"N_New"}, {"N_Open"}, {"N_Save"}, {"N_SaveAs"}, {"-"},
        {"N59", {{"N_Dxf"}, {"GerberRS274X1"}, {"NCDrill1"}}},
        {"N_Page"}, {"N_Preview"}, {"N_Print"}, {"-"},
        {"N_Reopen", {{"NR_1"}, {"NR_2"}, {"NR_3"}, {"NR_4"}, {"NR_5"}}},
        {"N_Recovery"}, {"N_Export"}, {"N_Import"}, {"-"}, {"N_Exit"}}},
      {"NEdit",
       {{"N_Undo"}, {"N_Redo"}, {"N_Cut"}, {"N_Copy"}, {"N_Paste"}, {"N_Delete"}, {"N_Select"},
        {"N_CreateMat"}, {"N_RotateSelect"},
        {"N_MirrorSelect", {{"NM_Vertical"}, {"NM_Horizontal"}}},
        {"N_Rotate"}, {"N_Properties"}, {"N_Group"}, {"N_UnGroup"}}},
      {"NView", ViewMenu()},
      {"NObjects",
       {{"N_InsertEl"}, {"N_PlacePad"}, {"N_PlaceHole"}, {"N_Plane"}, {"N_PlaceParam"},
        {"N_Table"}, {"N_Image"},
        {"N_Figures",
         {{"NF_Line"}, {"NF_Arc"}, {"NF_Rect"}, {"NF_FillRect"}, {"NF_Ellipse"},
          {"NF_FillEllipse"}, {"NF_Polyline"}, {"NF_Polygon"}}},
        {"N_Text"},
        {"N_DrawSettings", {{"N_LineColor"}, {"N_FillColor"}, {"N_FontSize"}}}}},
      {"NLibrary", {{"N_Addlib"}, {"N_Searchlib"}, {"N_EditEx"}, {"N_Interlib"}}},
      {"NTrace",
       {{"N_RunTrace"}, {"N_Param"},
        {"N_Tools", {{"N_HandTrace"}, {"N_EditLine"}, {"N_EditPoint"}, {"N_Size"}}},
        {"N_AutoRouteProp"}, {"-"}, {"N_Border"}, {"NBoardXY"}, {"N_DeleteBoard"}, {"-"},
        {"N_Unroute"}, {"N_UnrouteAll"}, {"-"}, {"N_DRC"}, {"N_DRCProp"}, {"N_HideDRC"},
        {"N_Schem"}, {"-"}, {"N_TraceTable"}, {"N_Standarts"}}},
      {"NLayer",
       {{"AddLayer"}, {"DeleteLayer"}, {"LayerProp"},
        {"N_ShowLayers", Items(kLayerShowItems)}, {"LayAutoColor"}, {"N42"}}},
      {"NPrograms", {{"N_Rozararez"}, {"N_PatternEditor"}, {"N_ComponentEditor"}}},
      {"NHelp", {{"N_Help"}, {"N_HomePage"}, {"N_ProductPage"}, {"-"}, {"N_About"}}},
  };
  return tree;
}

// The File menu.
void TForm1::AddFileCommands(std::vector<TCommand>& t) {
  // The lambdas below capture p by reference, which reaches the member program_ itself and not
  // this local name. They can therefore run long after this function has returned, and they read
  // the program's state as it is at that moment.
  LayoutProgram& p = program_;
  // N_Export and N_Import keep their rows although they are hidden, since the menu tree names both
  // ids.
  t.insert(t.end(), {
      {.id = "NFile", .lang = MenuRec(43)},
      {.id = "N_New", .lang = MenuRec(44), .key = "Ctrl+N", .run = [this] { N_NewClick(); }},
      {.id = "N_Open", .lang = MenuRec(45), .key = "Ctrl+O", .run = [this] { N_OpenClick(); }},
      {.id = "N_Save", .lang = MenuRec(46), .key = "Ctrl+S",
       .run = [this] { N_SaveClick(); }, .enabled = [&p] { return p.BoardModified(); }},
      {.id = "N_SaveAs", .lang = MenuRec(47), .key = "Ctrl+Alt+S",
       .run = [this] { N_SaveAsClick(); }},
      {.id = "N59", .lang = MenuRec(48)},
      {.id = "N_Dxf", .lang = MenuRec(49), .run = [this] { N_DxfClick(); }},
      {.id = "GerberRS274X1", .lang = MenuRec(50), .run = [this] { GerberRS274X1Click(); }},
      {.id = "NCDrill1", .lang = MenuRec(51), .run = [this] { NCDrill1Click(); }},
      {.id = "N_Page", .lang = MenuRec(52), .run = [this] { if (sheets_) sheets_->N_PageClick(); }},
      {.id = "N_Preview", .lang = MenuRec(53),
       .key = "Ctrl+Alt+P", .run = [this] { N_PreviewClick(); }},
      {.id = "N_Print", .lang = MenuRec(54), .key = "Ctrl+P", .run = [this] { N_PrintClick(); }},
      {.id = "N_Reopen", .lang = MenuRec(55)},
      {.id = "N_Recovery", .lang = MenuRec(56), .run = [this] { N_RecoveryClick(); }},
      {.id = "N_Export", .lang = MenuRec(57), .flags = kCmdHidden},
      {.id = "N_Import", .lang = MenuRec(58), .flags = kCmdHidden},
      {.id = "N_Exit", .lang = MenuRec(59), .run = [this] { N_ExitClick(); }},
  });
  // The recent files: shown once they name a file (UpdateRecentMenu gives them their texts).
  for (int k = 1; k <= 5; ++k)
    t.push_back({.id = "NR_" + std::to_string(k), .text = std::to_string(k),
                 .run = [this, k] { NR_Click(k); }});
}

// The command number is used directly as an index, so it must be one of the values from kSelRotate
// to kSelUngroup. The enabled condition is left unset; a caller that wants one puts it on the
// returned row, as AddEditCommands does.
TCommand TForm1::SelectionCommand(int command, const char* id) {
  struct Selection {
    int record;
    const char* key;
    void (TForm1::*run)();
  };
  // The order must follow the TSelectionCommand values: rotate, cut, copy, delete, group, ungroup.
  // It must also match the ids and enabled arrays in AddEditCommands, which are read with the same
  // index.
  static constexpr Selection kSelection[] = {
      {73, "Ctrl+R", &TForm1::N_RotateClick}, {63, "Ctrl+X", &TForm1::N_CutClick},
      {64, "Ctrl+C", &TForm1::N_CopyClick},   {66, "Del", &TForm1::N_DeleteClick},
      {75, "Ctrl+G", &TForm1::N_GroupClick},  {76, "Ctrl+Alt+G", &TForm1::N_UnGroupClick}};
  const Selection& c = kSelection[command];
  return {.id = id, .lang = MenuRec(c.record), .key = c.key,
          .run = [this, run = c.run] { (this->*run)(); }};
}

// The Edit menu.
void TForm1::AddEditCommands(std::vector<TCommand>& t) {
  LayoutProgram& p = program_;
  // The selection is looked at each time the condition is called, not when the table is built, so
  // the items follow the board without the rows being made again.
  const auto selected = [this] { return HasSelection(program_.Model); };
  // This runs parallel to ids below. The first four commands need just a selection, while grouping
  // and ungrouping ask their own tests of the model.
  const std::function<bool()> enabled[] = {
      selected, selected, selected, selected, [&p] { return CanGroupSelection(p.Model); },
      [&p] { return CanUngroupSelection(p.Model); }};
  const char* const ids[] = {"N_Rotate", "N_Cut", "N_Copy", "N_Delete", "N_Group", "N_UnGroup"};
  // These six rows go through SelectionCommand so that other menus can repeat the record, key and
  // handler under ids of their own, for ids may not occur twice.
  for (int k = kSelRotate; k <= kSelUngroup; ++k) {
    t.push_back(SelectionCommand(k, ids[k]));
    t.back().enabled = enabled[k];
    // Delete is an editor key: it acts only while the drawing area has the focus, never while
    // a box of the tool bar takes the key (the drawing area takes the action when it is made).
    if (k == kSelDelete) t.back().flags = kCmdKeyWidget;
  }
  // N_MirrorSelect has no handler because it only opens a submenu, yet it carries the same
  // condition as its two items, so the whole submenu is unavailable without a selection. N_Paste
  // depends on the program's own clipboard board and not on the selection.
  t.insert(t.end(), {
      {.id = "NEdit", .lang = MenuRec(60)},
      {.id = "N_Undo", .lang = MenuRec(61), .key = "Ctrl+Z", .run = [this] { N_UndoClick(); },
       .enabled = [&p] { return CanUndo(p.Undo); }},
      {.id = "N_Redo", .lang = MenuRec(62), .key = "Ctrl+Y", .run = [this] { N_RedoClick(); },
       .enabled = [&p] { return CanRedo(p.Undo); }},
      {.id = "N_Paste", .lang = MenuRec(65), .key = "Ctrl+V", .run = [this] { N_PasteClick(); },
       .enabled = [&p] { return BoardHasContent(p.ClipboardBoard); }},
      {.id = "N_Select", .lang = MenuRec(67), .key = "Ctrl+A", .run = [this] { N_SelectClick(); },
       .enabled = [&p] { return BoardHasObjects(p.Model); }},
      {.id = "N_CreateMat", .lang = MenuRec(68), .key = "Ctrl+M",
       .run = [this] { N_CreateMatClick(); }, .enabled = selected},
      {.id = "N_RotateSelect", .lang = MenuRec(69), .run = [this] { N_RotateSelectClick(); },
       .enabled = selected},
      {.id = "N_MirrorSelect", .lang = MenuRec(70), .enabled = selected},
      {.id = "NM_Vertical", .lang = MenuRec(71), .run = [this] { NM_VerticalClick(); },
       .enabled = selected},
      {.id = "NM_Horizontal", .lang = MenuRec(72), .run = [this] { NM_HorizontalClick(); },
       .enabled = selected},
      {.id = "N_Properties", .lang = MenuRec(74), .run = [this] { N_PropertiesClick(); },
       .enabled = selected},
  });
}

// The View menu's panels, picture switches and marking.
void TForm1::AddViewCommands(std::vector<TCommand>& t) {
  LayoutProgram& p = program_;
  // A reference is needed here, not a copy: the check marks below read the settings through it
  // whenever they are shown.
  LayoutSettings& s = p.Settings;
  t.push_back({.id = "NView", .lang = MenuRec(77)});
  AddPanelCommands(t);
  // Each lambda copies the id pointer, which points to a string literal and so outlives the loop.
  // Handler and check mark both work by that name, which lets one pair of functions serve all the
  // switches.
  for (const TextRow& r : kShowRows)
    t.push_back({.id = r.id, .lang = MenuRec(r.record), .flags = kCmdCheck,
                 .run = [this, id = r.id] { ShowSwitchClick(id); },
                 .checked = [this, id = r.id] { return ShowSwitchOn(id); }});
  // The group and the index within it identify a marking item. Item 2 of MainAlign takes record
  // 101 and runs MarkItemClick with MainAlign and 2, while item 6 of ExtraAlign takes record 107.
  for (MarkGroup g :
       {MarkGroup::MainMode, MarkGroup::MainAlign, MarkGroup::ExtraMode, MarkGroup::ExtraAlign}) {
    const std::vector<MarkItem> items = MarkGroupItems(g);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      // The item is copied because the vector it comes from ends with this pass of the loop, while
      // the check lambda goes on using the item's member pointer.
      const MarkItem item = items[static_cast<std::size_t>(i)];
      t.push_back({.id = item.name, .lang = MenuRec(MarkRecord(g, i)), .flags = kCmdCheck,
                   .run = [this, g, i] { MarkItemClick(g, i); },
                   .checked = [&s, item] { return s.*(item.check); }});
    }
  }
  // NF_Align and NFA_Align share record 98 and so the same caption, but need separate ids as the
  // submenus of two different parents. The check mark of NF_ChangePosition asks the editor for its
  // tool, so editor_ must be built before that state is read.
  t.insert(t.end(), {
      {.id = "N_CompText", .lang = MenuRec(92)},
      {.id = "N_MainText", .lang = MenuRec(93)},
      {.id = "NF_Align", .lang = MenuRec(98)},
      {.id = "N_ExtraText", .lang = MenuRec(106)},
      {.id = "NFA_Align", .lang = MenuRec(98)},
      {.id = "NF_ChangePosition", .lang = MenuRec(108), .key = "F10",
       .flags = kCmdCheck, .run = [this] { NF_ChangePositionClick(); },
       .checked = [this] { return editor_->Tool() == ctPositionText; }},
      {.id = "N_MarkFont", .lang = MenuRec(109)},
      // Its caption is the font's name (ShowMarkFontName).
      {.id = "N_TextFont", .text = "font", .run = [this] { N_TextFontClick(); }},
  });
  // kMarkFontItems and kMarkFontSizes are parallel, so an added id needs its size at the same
  // index. A size of 10, for example, would give the caption "10 pt", and the item is checked
  // while the setting equals that size.
  for (std::size_t i = 0; i < kMarkFontItems.size(); ++i) {
    const int size = kMarkFontSizes[i];
    t.push_back({.id = kMarkFontItems[i], .text = std::to_string(size) + " pt",
                 .flags = kCmdCheck, .run = [this, size] { MarkFontClick(size); },
                 .checked = [&s, size] { return s.MarkFontSize == size; }});
  }
}

// The View menu's zoom, units and grid.
void TForm1::AddZoomGridCommands(std::vector<TCommand>& t) {
  LayoutSettings& s = program_.Settings;
  // N33 and NG_Other share the caption of record 118. Each is checked on the value 8, which stands
  // for a zoom or a grid step that is none of the eight listed ones.
  t.insert(t.end(), {
      {.id = "N_Scale", .lang = TipRec(11)},
      {.id = "N30", .lang = MenuRec(116), .key = "Ctrl+F2", .run = [this] { N30Click(); }},
      {.id = "N31", .lang = MenuRec(117), .key = "Ctrl+F1", .run = [this] { N31Click(); }},
      {.id = "N33", .lang = MenuRec(118), .flags = kCmdCheck,
       .run = [this] { N33Click(); }, .checked = [this] { return ScalePreset() == 8; }},
      // The line widths window comes with the dialogs of the board's objects.
      {.id = "N_LineWidth", .lang = MenuRec(119),
       .run = [this] {
         // The repaint is asked for only when the window returns true, and through the view's flag
         // instead of being drawn here.
         if (ShowLineWidths(program_, this)) program_.View.Flags.RedrawNeeded = true;
       }},
      {.id = "N_Units", .lang = MenuRec(120)},
      {.id = "N_Grid", .lang = MenuRec(121), .key = "F11", .flags = kCmdCheck,
       .run = [this] { N_GridClick(); }, .checked = [&s] { return s.N_Grid; }},
      {.id = "N_GridStep", .lang = TipRec(12)},
      {.id = "NG_Other", .lang = MenuRec(118), .flags = kCmdCheck,
       .run = [this] { NG_OtherClick(); }, .checked = [this] { return GridStepItem() == 8; }},
      {.id = "N_GridStand", .lang = MenuRec(122), .run = [this] { N_GridStandClick(); }},
  });
  // One index ties together the name, the text, the handler's argument and the check mark.
  // ScalePreset gives a single number, so at most one zoom item is checked: 3 marks the fourth
  // preset, 8 marks N33 alone.
  for (int i = 0; i < 8; ++i)
    t.push_back({.id = kScaleNames[static_cast<std::size_t>(i)],
                 .text = kScaleTexts[static_cast<std::size_t>(i)], .flags = kCmdCheck,
                 .run = [this, i] { CBScaleChange(i); },
                 .checked = [this, i] { return ScalePreset() == i; }});
  // The member pointer is copied into the lambda and applied to the live settings, so the mark
  // follows the unit however it was changed.
  for (int i = 0; i < 3; ++i)
    t.push_back({.id = kUnitRows[i].id, .text = kUnitRows[i].text, .flags = kCmdCheck,
                 .run = [this, i] { UnitClick(i); },
                 .checked = [&s, check = kUnitRows[i].check] { return s.*check; }});
  // The caption is worked out once from the standard step as it is now. The check mark is asked
  // for afresh, but a later change to GridStandards does not by itself alter the text stored in
  // the row.
  for (int i = 0; i < 8; ++i)
    t.push_back({.id = kGridStepItems[static_cast<std::size_t>(i)],
                 .text = GridStepText(s.GridStandards[static_cast<std::size_t>(i)]),
                 .flags = kCmdCheck, .run = [this, i] { CBGridChange(i); },
                 .checked = [this, i] { return GridStepItem() == i; }});
}

// Objects and Library.
void TForm1::AddObjectCommands(std::vector<TCommand>& t) {
  t.insert(t.end(), {
      {.id = "NObjects", .lang = MenuRec(123)},
      {.id = "N_InsertEl", .lang = MenuRec(124), .run = [this] { N_InsertElClick(); }},
      {.id = "N_PlaceParam", .lang = MenuRec(127),
       .run = [this] { ShowPlacementParameters(program_, this); }},
      {.id = "N_Figures", .lang = MenuRec(130)},
      {.id = "N_DrawSettings", .lang = MenuRec(132)},
      {.id = "N_LineColor", .lang = MenuRec(133),
       .run = [this] { ChooseDrawingColour(&LayoutSettings::LineColor); }},
      {.id = "N_FillColor", .lang = MenuRec(134),
       .run = [this] { ChooseDrawingColour(&LayoutSettings::FillColor); }},
      {.id = "N_FontSize", .lang = MenuRec(135), .run = [this] {
         LayoutSettings& s = program_.Settings;
         // The three values are passed by reference, so the function works on the settings
         // themselves and nothing has to be copied back here.
         ChooseTextFont(s.TextFontName, s.TextFontSize, s.TextColor);
       }},
      {.id = "NLibrary", .lang = MenuRec(136)},
      {.id = "N_Addlib", .lang = MenuRec(137), .run = [this] { N_AddlibClick(); }},
      {.id = "N_Searchlib", .lang = MenuRec(138), .run = [this] { N_SearchlibClick(); }},
      {.id = "N_EditEx", .lang = MenuRec(139), .run = [this] { N_EditExClick(); }},
      {.id = "N_Interlib", .lang = MenuRec(140),
       .run = [this] { ShowStartFailure(OpenPage(*starter_, kLibrariesPage)); }},
  });
}

// The Trace menu.
void TForm1::AddTraceCommands(std::vector<TCommand>& t) {
  LayoutProgram& p = program_;
  // The two unroute items differ in the selectedOnly argument of NetsRouted: N_Unroute asks about
  // the selected nets, N_UnrouteAll about all of them. With routed nets but none of them selected,
  // only N_UnrouteAll is enabled.
  t.insert(t.end(), {
      {.id = "NTrace", .lang = MenuRec(141)},
      {.id = "N_RunTrace", .lang = MenuRec(142), .key = "F9",
       .run = [this] {
         RunAutoRouteCommand(program_, this);
         // The editor is told after the router command has returned, and not at all while no
         // editor has been built.
         if (editor_) editor_->RouteFollowsItsStart();
       }},
      {.id = "N_Param", .lang = MenuRec(143), .run = [this] { ShowTraceSettings(program_, this); }},
      {.id = "N_Tools", .lang = MenuRec(144)},
      {.id = "N_AutoRouteProp", .lang = MenuRec(148),
       .run = [this] { ShowRouterSettings(program_, this); }},
      {.id = "NBoardXY", .lang = MenuRec(150),
       .run = [this] { ShowOutlineEditor(program_, this); }},
      {.id = "N_DeleteBoard", .lang = MenuRec(151), .run = [this] { N_DeleteBoardClick(); }},
      {.id = "N_Unroute", .lang = MenuRec(152),
       .run = [this] { N_UnrouteClick(); }, .enabled = [this] { return NetsRouted(true); }},
      {.id = "N_UnrouteAll", .lang = MenuRec(153),
       .run = [this] { N_UnrouteAllClick(); }, .enabled = [this] { return NetsRouted(false); }},
      {.id = "N_DRC", .lang = MenuRec(154), .run = [&p] { RunDesignRuleCheck(p); }},
      {.id = "N_DRCProp", .lang = MenuRec(231),
       .run = [this] { ShowDrcRulesWindow(program_, this); }},
      {.id = "N_HideDRC", .lang = MenuRec(155), .run = [&p] { HideDesignRuleErrors(p); }},
      {.id = "N_Schem", .lang = MenuRec(156), .run = [this] { N_SchemClick(); }},
      {.id = "N_TraceTable", .lang = MenuRec(157), .run = [this] { N_TraceTableClick(); }},
      {.id = "N_Standarts", .lang = MenuRec(158), .run = [this] { N_StandartsClick(); }},
  });
}

// Layer, Programs and Help.
void TForm1::AddLayerHelpCommands(std::vector<TCommand>& t) {
  LayoutProgram& p = program_;
  // Each lambda keeps its own copy of the row, so it does not depend on the loop variable.
  for (const ProgramRow& r : kProgramRows)
    t.push_back({.id = r.id, .lang = MenuRec(r.record), .run = [this, r] {
                   // starter_ is followed when the item is clicked, not when the table is built,
                   // so a starter put in later through SetProcessStarter is the one used. The
                   // optional result goes straight to ShowStartFailure, which gets it whether or
                   // not it holds a message.
                   ShowStartFailure(StartSibling(*starter_, program_.ProgramFolder, r.program));
                 }});
  t.insert(t.end(), {
      {.id = "NLayer", .lang = MenuRec(159)},
      {.id = "AddLayer", .lang = MenuRec(160), .run = [this] { AddLayerClick(); }},
      {.id = "DeleteLayer", .lang = MenuRec(161), .run = [this] { DeleteLayerClick(); }},
      {.id = "LayerProp", .lang = MenuRec(162), .run = [this] {
         // EditDone follows once the window call has returned, whatever was done there, because no
         // result is looked at. The via defaults below work the same way.
         ShowLayerProperties(program_, this);
         EditDone();
       }},
      {.id = "N_ShowLayers", .lang = MenuRec(163)},
      {.id = "LayAutoColor", .lang = MenuRec(167), .flags = kCmdCheck,
       .run = [this] { LayAutoColorClick(); }, .checked = [&p] { return p.Settings.LayAutoColor; }},
      {.id = "N42", .lang = MenuRec(168), .run = [this] {
         ShowViaDefaults(program_, this);
         EditDone();
       }},
      {.id = "NPrograms", .lang = MenuRec(169)},
      {.id = "NHelp", .lang = MenuRec(173)},
      {.id = "N_Help", .lang = MenuRec(174), .key = "F1", .run = [this] { N_HelpClick(); }},
      {.id = "N_HomePage", .lang = MenuRec(175),
       .run = [this] { ShowStartFailure(OpenPage(*starter_, kMakerHomePage)); }},
      {.id = "N_ProductPage", .lang = MenuRec(176),
       .run = [this] { ShowStartFailure(OpenPage(*starter_, kProductPage)); }},
      {.id = "N_About", .lang = MenuRec(177), .run = [this] { N_AboutClick(); }},
  });
  // The index is the value of LayerShowMode itself, so exactly the item of the current mode is
  // checked. The captions are records 164 to 166.
  for (int i = 0; i < 3; ++i)
    t.push_back({.id = kLayerShowItems[static_cast<std::size_t>(i)], .lang = MenuRec(164 + i),
                 .flags = kCmdCheck, .run = [this, i] { LayerShowClick(i); },
                 .checked = [&p, i] { return p.Settings.LayerShowMode == i; }});
}

// The command buttons of the tool bars; the tools of the panels are the editor's. A button that
// repeats a menu item runs its handler while the item would be enabled, with a tip of its own.
void TForm1::AddButtonCommands(std::vector<TCommand>& t) {
  struct Repeat {
    const char* button;
    // The number of the tip's language record, separate from the record of the menu item's
    // caption.
    int tip;
    const char* item;
  };
  // Every item named here must already have a row from the File, Edit, Objects or Trace commands
  // when AddButtonCommands runs, since its handler and condition are copied from there.
  static constexpr Repeat kRepeats[] = {
      {"SBNew", 0, "N_New"},           {"SBOpen", 1, "N_Open"},
      {"SBSave", 2, "N_Save"},         {"SBPrint", 3, "N_Print"},
      {"SBPreview", 4, "N_Preview"},   {"SBCut", 5, "N_Cut"},
      {"SBCopy", 6, "N_Copy"},         {"SBPaste", 7, "N_Paste"},
      {"SBUndo", 8, "N_Undo"},         {"SBRedo", 9, "N_Redo"},
      {"SBPage", 10, "N_Page"},        {"SBTraceProp", 19, "N_Param"},
      {"SBRouteProp", 20, "N_AutoRouteProp"}, {"SBAutoRoute", 21, "N_RunTrace"},
      {"SBCheck", 22, "N_DRC"},        {"SBDrcProp", 230, "N_DRCProp"},
      {"SBElement", 38, "N_InsertEl"}};
  for (const Repeat& r : kRepeats) {
    // The search result is dereferenced without a test for the end of the table, so an id in
    // kRepeats that has no earlier row breaks this function's precondition.
    const TCommand& item =
        *std::find_if(t.begin(), t.end(), [&r](const TCommand& c) { return c.id == r.item; });
    // The button is completed before it is appended, because item refers into the same vector and
    // push_back may move the rows. The key is left out, so the shortcut belongs to the menu item's
    // row alone.
    TCommand button{
        .id = r.button, .lang = HintRec(r.tip), .run = item.run, .enabled = item.enabled};
    t.push_back(std::move(button));
  }
  // This button repeats no menu item and so gets its own handler and condition, the view's
  // ZoomUndoEnabled flag.
  t.push_back({.id = "SBZoomUndo", .lang = HintRec(222),
               .run = [this] {
                 // The earlier view has to be restored first, so that the redraw after it shows
                 // that view.
                 PopZoomHistory(program_.View);
                 RedrawAll(program_.View, *this);
               },
               .enabled = [this] { return program_.View.ZoomUndoEnabled; }});
}

std::vector<TCommand> TForm1::CommandTable() {
  // The groups append to one table, and the built-in texts are filled in last so that the rows of
  // all groups are there to receive them.
  std::vector<TCommand> table;
  AddFileCommands(table);
  AddEditCommands(table);
  AddViewCommands(table);
  AddZoomGridCommands(table);
  AddObjectCommands(table);
  AddTraceCommands(table);
  AddLayerHelpCommands(table);
  // This must stay after the File, Edit, Objects and Trace groups, whose rows it searches for the
  // handlers it copies.
  AddButtonCommands(table);
  AddToolPanelCommands(table);
  AddPopupCommands(table);
  AddRoutingCommands(table);
  // The rows that name only their records show the built-in language's texts.
  commonui::TakeBuiltInTexts(table, common::BuiltInLanguage(LanguageProgram()));
  return table;
}

// The tools of the three panels and the zoom area: pressed while the editor's tool is theirs;
// and the menu items that arm the panels' tools.
void TForm1::AddToolPanelCommands(std::vector<TCommand>& t) {
  // The menu item passes the button's id to ToolButtonClick, so both ways of arming a tool take
  // the same path. Only the button shows the pressed state. SBAutoTrace names no item and gets a
  // button row alone.
  for (const ToolRow& r : kToolRows) {
    t.push_back({.id = r.button, .lang = r.tip, .flags = kCmdCheck,
                 .run = [this, id = r.button] { ToolButtonClick(id); },
                 .checked = [this, id = r.button] { return ToolPressed(id); }});
    if (r.item != nullptr)
      t.push_back({.id = r.item, .lang = r.lang,
                   .run = [this, id = r.button] { ToolButtonClick(id); }});
  }
  // The zoom area is not in kToolRows and has a handler of its own, but ToolPressed answers for it
  // like for the panels' tools.
  t.push_back({.id = "SBZoomArea", .lang = HintRec(221), .flags = kCmdCheck,
               .run = [this] { SBZoomAreaClick(); },
               .checked = [this] { return ToolPressed("SBZoomArea"); }});
}

std::span<const TMenuNode> ToolPanelButtons() {
  // The list is filled once, in the order of kToolButtons with the zoom area last. Being static,
  // it stays alive behind the span that is returned.
  static const std::vector<TMenuNode> ids = [] {
    std::vector<TMenuNode> out;
    for (const TToolButton& b : kToolButtons) out.push_back({b.Name});
    out.push_back({"SBZoomArea"});
    return out;
  }();
  return ids;
}

// Buttons are appended in the order of the ids, so the list alone decides the layout of the bar.
// An id for which the set returns no button is passed over without leaving a gap or stopping the
// rest.
void AddCommandButtons(commonui::TCommandSet& set, QToolBar* bar,
                       std::span<const TMenuNode> ids) {
  for (const TMenuNode& node : ids) {
    if (node.id == "-") {
      bar->addSeparator();
    } else if (QToolButton* b = set.Button(node.id, bar)) {
      // Auto-raise keeps the button flat until the pointer is over it, as Qt does for the buttons
      // of its own tool bar actions.
      b->setAutoRaise(true);
      bar->addWidget(b);
    }
  }
}

// The separator at the end divides these buttons from whatever is added to the same bar after
// them.
std::span<const TMenuNode> FileButtons() {
  static const std::vector<TMenuNode> ids = {
      {"SBNew"}, {"SBOpen"}, {"SBSave"}, {"SBPrint"}, {"SBPreview"}, {"-"}, {"SBCut"},
      {"SBCopy"}, {"SBPaste"}, {"SBUndo"}, {"SBRedo"}, {"SBPage"}, {"-"}};
  return ids;
}

// All five ids are rows that AddButtonCommands copies from Trace menu items, so each button is
// enabled under the same condition as its item.
std::span<const TMenuNode> RoutingButtons() {
  static const std::vector<TMenuNode> ids = {
      {"SBTraceProp"}, {"SBRouteProp"}, {"SBAutoRoute"}, {"SBCheck"}, {"SBDrcProp"}};
  return ids;
}

}  // namespace layout
