// The commands of TForm1 beyond the shared library editor's: the component menu's parts and pin
// numbers, the View items of the pin numbers, the Objects and Layer menus, the Drawing bar and
// the context menus of the drawing area and the part tabs.
#include <QMenu>

#include "symbols/model/editing.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/menu_commands.h"

namespace symbols {
namespace {

using commonui::TCommand;
using commonui::TMenuNode;

// The polygon's built-in tip and caption are not its records' (which the language puts in).
constexpr libedit::TDrawingTool kFigureTools[] = {
    {"SBLine", "N_Line", tkLine},
    {"SBArc", "N_Arc", tkArc},
    {"SBArrow", "N_Arrow", tkArrow},
    {"SBRect", "N_Rectangle", tkRect},
    {"SBFillRect", "N_FillRect", tkFillRect},
    {"SBEllipse", "N_Ellipse", tkEllipse},
    {"SBFillEllipse", "N_FillEllipse", tkFillEllipse},
    {"SBPolyline", "N_Polyline", tkPolyline},
    {"SBPolygon", "N_Polygon", tkPolygon, "Залитый Многоугольник", "Полигон"},
    {"SBText", nullptr, tkText},
};
// The first id of a row is the one kDrawingBar lists, the second the one kObjectsMenu lists under
// N20. A new pin tool therefore needs its ids in those two tables as well as a row here.
constexpr libedit::TDrawingTool kPinTools[] = {
    {"SBCOne", "N_COne", tkPin},
    {"SBCLine", "N_CLine", tkPinLine},
    {"SBCRect", "N_CRect", tkPinRect},
    {"SBCircle", "N_Circle", tkPinCircle},
};

// The pin-number font sizes of the View menu, 2 to 8 pt.
constexpr const char* kFontItems[] = {"NP_2pt", "NP_3pt", "NP_4pt", "NP_5pt",
                                      "NP_6pt", "NP_7pt", "NP_8pt"};

// The menu trees hold ids alone, and "-" is a separator. What an item does, its key and its check
// mark come from the command row with the same id, here from ComponentCommands, so an id renamed
// on one side has to be renamed on the other.
const TMenuNode kItemMenu[] = {
    {"N_PasteLib"},   {"N_Search"},     {"-"},          {"N_AddPart"},
    {"N_PartGroup"},  {"N_InsertPart"}, {"N_DeletePart"}, {"-"},
    {"N_ComProp"},    {"N_ElToCom"},
    {"NE_PinNumbers", {{"NPE_Show"}, {"NPE_Hide"}, {"NPE_General"}}},
};

// The ids under NP_Font are the same strings as in kFontItems, from which ComponentCommands builds
// their rows. The two lists have to be kept in step.
const TMenuNode kViewMenu[] = {
    {"N_PinNumbers",
     {{"NP_Show"},
      {"NP_Hide"},
      {"NP_Font",
       {{"NP_2pt"}, {"NP_3pt"}, {"NP_4pt"}, {"NP_5pt"}, {"NP_6pt"}, {"NP_7pt"}, {"NP_8pt"}}}}},
    {"N_MoveText"},
};

// N19 and N20 only open submenus, so their rows in ObjectCommands have no run. The ids inside them
// are the menu ids of kFigureTools and kPinTools.
const TMenuNode kObjectsMenu[] = {
    {"N_PlaceProp"},
    {"N19",
     {{"N_Line"}, {"N_Arc"}, {"N_Arrow"}, {"N_Rectangle"}, {"N_FillRect"}, {"N_Ellipse"},
      {"N_FillEllipse"}, {"N_Polyline"}, {"N_Polygon"}}},
    {"N20", {{"N_COne"}, {"N_CLine"}, {"N_CRect"}, {"N_Circle"}}},
    {"N_Shape"},
    {"N_IO"},
};

const TMenuNode kLayersMenu[] = {{"N_LayCoord"}, {"N_Repos"}, {"N_LayerUp"},
                                 {"N_LayerDown"}, {"N_Group"}, {"N_LDelete"}};

// SBText is the one tool here with no item in the Objects menu: its row in kFigureTools has
// nullptr for the menu id.
const TMenuNode kDrawingBar[] = {
    {"SBLine"},    {"SBArc"},     {"SBArrow"},    {"SBRect"},  {"SBFillRect"},
    {"SBEllipse"}, {"SBFillEllipse"}, {"SBPolyline"}, {"SBPolygon"}, {"SBText"},
    {"-"},         {"SBCOne"},    {"SBCLine"},    {"SBCRect"}, {"SBCircle"},
};

const TMenuNode kPinPopup[] = {{"NC_Name"}, {"NC_Rotate"}, {"NC_Cut"}, {"NC_Copy"},
                               {"NC_Delete"}, {"-"}, {"NC_ContProp"}, {"NC_Properties"}};
// NT_Show1 to NT_Show5 stand for the text sources 0 to 4; PopupCommands makes their rows in a loop
// and not in its table.
const TMenuNode kTextPopup[] = {
    {"NT_Name"},
    {"NT_Show", {{"NT_Show1"}, {"NT_Show2"}, {"NT_Show3"}, {"NT_Show4"}, {"NT_Show5"}}},
    {"NT_Rotate"}, {"NT_Cut"}, {"NT_Copy"}, {"NT_Delete"}, {"NT_Font"}};
const TMenuNode kShapePopup[] = {{"NS_Rotate"}, {"NS_Cut"},       {"NS_Copy"},
                                 {"NS_Delete"}, {"NS_LineWidth"}, {"NS_Points"}};
// These items have ids of their own but run the same handlers as N_AddPart, N_InsertPart and
// N_DeletePart of the component menu.
const TMenuNode kPartPopup[] = {{"NPAdd"}, {"NPInsert"}, {"NPDelete"}};

}  // namespace

// Joins the rows of the three builders into one list: component and View items first, then objects
// and tools, then the context menus.
std::vector<TCommand> TForm1::ProgramCommands() {
  std::vector<TCommand> rows = ComponentCommands();
  // The two builders are called through member pointers. Each returns a fresh vector that lives
  // until its inner loop ends, so its rows can be moved out instead of copied.
  for (auto part : {&TForm1::ObjectCommands, &TForm1::PopupCommands})
    for (TCommand& row : (this->*part)()) rows.push_back(std::move(row));
  return rows;
}

// The component menu's items and the View menu's pin numbers.
std::vector<TCommand> TForm1::ComponentCommands() {
  using commonui::kCmdCheck;
  // Makes the check test for one pin-number mode of the current part. The mode is captured by
  // value because the test outlives this call, and the part is looked up anew each time, so the
  // mark follows the part shown.
  auto partMode = [this](int mode) {
    return [this, mode] {
      // With no current part the mode counts as 0, so NPE_General is the item checked then.
      const TERecord* part = CurrentPart(program_.Doc);
      return (part ? part->pinNumberMode : 0) == mode;
    };
  };
  // The handlers capture this, not the windows, so insertWindow_, pinWindows_ and attachWindow_
  // are read when a command runs and not while the table is built.
  std::vector<TCommand> rows = {
      {.id = "N_PasteLib", .run = [this] { insertWindow_->Show(); }},
      {.id = "N_Search", .run = [this] { N_SearchClick(); }},
      {.id = "N_AddPart", .run = [this] { N_AddPartClick(); }},
      {.id = "N_PartGroup", .run = [this] { N_PartGroupClick(); }},
      {.id = "N_InsertPart", .run = [this] { N_InsertPartClick(); }},
      {.id = "N_DeletePart", .run = [this] { N_DeletePartClick(); }},
      {.id = "N_ComProp", .run = [this] { pinWindows_->ShowPinTable(); }},
      {.id = "N_ElToCom", .run = [this] { attachWindow_->Show(); }},
      {.id = "NE_PinNumbers"},
      libedit::CheckCommand("NPE_Show", [this] { PartPinNumbersClick(1); }, partMode(1)),
      libedit::CheckCommand("NPE_Hide", [this] { PartPinNumbersClick(2); }, partMode(2)),
      libedit::CheckCommand("NPE_General", [this] { PartPinNumbersClick(0); }, partMode(0)),
      {.id = "N_PinNumbers"},
      libedit::CheckCommand("NP_Show", [this] { PinNumbersClick(true); },
                            [this] { return program_.Settings.NP_Show; }),
      libedit::CheckCommand("NP_Hide", [this] { PinNumbersClick(false); },
                            [this] { return program_.Settings.NP_Hide; }),
      {.id = "NP_Font"},
      libedit::CheckCommand("N_MoveText", [this] { N_MoveTextClick(); },
                            [this] { return moveTextOn_; }, "F10"),
  };
  // The position in kFontItems gives the size: i = 0 is NP_2pt with 2 pt, i = 6 is NP_8pt with 8
  // pt. The check compares positions again: a stored size of 5 gives item 3, which equals 5 - 2
  // for NP_5pt alone. A size outside 2 to 8 gives -1, which matches no item, so none is checked.
  for (std::size_t i = 0; i < std::size(kFontItems); ++i) {
    const int size = static_cast<int>(i) + 2;
    rows.push_back({.id = kFontItems[i], .text = std::to_string(size) + " pt", .flags = kCmdCheck,
                    .run = [this, size] { PinNumberFontClick(size); }, .checked = [this, size] {
                      return PinNumberFontItem(program_.Settings.numfsize) == size - 2;
                    }});
  }
  return rows;
}

// The Objects and Layer menus and the Drawing bar.
std::vector<TCommand> TForm1::ObjectCommands() {
  std::vector<TCommand> rows = {
      {.id = "N_PlaceProp", .run = [this] { pinWindows_->ShowPlacementDefaults(); }},
      {.id = "N19"},
      {.id = "N20"},
      {.id = "N_Shape", .key = "Ctrl+F",
       .run = [this] { shapeWindows_->ShowShapeByCoordinates(); }},
      {.id = "N_IO", .key = "Ctrl+P", .run = [this] { pinWindows_->ShowPinPlacement(); }},
      {.id = "N_LayCoord", .run = [this] { shapeWindows_->ShowLayerObjects(); }},
      {.id = "N_Repos", .run = [this] { N_ReposClick(); }},
      {.id = "N_LayerUp", .run = [this] { SBLayerUpClick(); }},
      {.id = "N_LayerDown", .run = [this] { SBLayerDownClick(); }},
      {.id = "N_Group", .run = [this] { SBGroupLayersClick(); }},
      {.id = "N_LDelete", .key = "Shift+Del", .run = [this] { N_LDeleteClick(); }},
  };
  // The tools' rows come from the same tables that name their buttons and menu items, so they are
  // not repeated in the list above.
  AddToolCommands(rows, kFigureTools);
  AddToolCommands(rows, kPinTools);
  return rows;
}

// The context menus of a pin, a text, another shape and the part tabs.
std::vector<TCommand> TForm1::PopupCommands() {
  std::vector<TCommand> rows = {
      {.id = "NC_Name", .run = [this] { NC_NameClick(); }},
      {.id = "NC_ContProp", .run = [this] { NC_ContPropClick(); }},
      {.id = "NC_Properties", .run = [this] { NC_PropertiesClick(); }},
      {.id = "NT_Name", .run = [this] { NT_NameClick(); }},
      {.id = "NT_Show"},
      {.id = "NT_Font", .run = [this] { NT_FontClick(); }},
      {.id = "NS_LineWidth", .run = [this] { NS_LineWidthClick(); }},
      {.id = "NS_Points", .run = [this] { NS_PointsClick(); }},
      {.id = "NPAdd", .run = [this] { N_AddPartClick(); }},
      {.id = "NPInsert", .run = [this] { N_InsertPartClick(); }},
      {.id = "NPDelete", .run = [this] { N_DeletePartClick(); }},
  };
  // The loop variable is captured by value, so each item keeps its own field: NT_Show1 passes 0,
  // NT_Show5 passes 4. PopupTextSource returns -1 when no shape is the menu's target, and then
  // none of the five is checked.
  for (int i = 0; i < 5; ++i)
    rows.push_back({.id = "NT_Show" + std::to_string(i + 1),
                    .flags = commonui::kCmdCheck, .run = [this, i] { NT_ShowClick(i); },
                    .checked = [this, i] { return PopupTextSource() == i; }});
  // The Edit items of the three drawing-area menus: the command, then the menu's gesture ends
  // (PopupEditDone). The pin's and the shape's menus show the Edit menu's keys beside them; the
  // text's shows none.
  AddPopupEditCommands(rows, {"NC_Rotate", "NC_Cut", "NC_Copy", "NC_Delete"}, 4);
  AddPopupEditCommands(rows, {"NT_Rotate", "NT_Cut", "NT_Copy", "NT_Delete"}, 0);
  AddPopupEditCommands(rows, {"NS_Rotate", "NS_Cut", "NS_Copy", "NS_Delete"}, 4);
  return rows;
}

// The four tables are given by place: component menu, View, Objects, Layer. Swapping two of them
// would put the items under the wrong menu.
libedit::TLibraryEditorWindow::TProgramMenus TForm1::ProgramMenus() const {
  return {kItemMenu, kViewMenu, kObjectsMenu, kLayersMenu};
}

// The span points at a constant of this file that lives as long as the program, so it stays valid
// after the return.
std::span<const TMenuNode> TForm1::DrawingBar() const { return kDrawingBar; }

// Fills the menu pointers. It has to run before the first OpenContextMenu, which calls exec on
// ContPopup, TextPopup or ShapePopUp without testing it for null.
void TForm1::BuildPopups() {
  ContPopup = BuildPopup("ContPopup", kPinPopup);
  TextPopup = BuildPopup("TextPopup", kTextPopup);
  ShapePopUp = BuildPopup("ShapePopUp", kShapePopup);
  PartPopup = BuildPopup("PartPopup", kPartPopup);
}

}  // namespace symbols
