// The commands of TForm1 beyond the shared library editor's: the pattern menu's windows, the
// Objects and Layer menus, the Drawing bar, the properties panel's buttons and the context menus
// of pads, graphic items and mounting holes.
#include <QMenu>

#include "common/libedit/ui/editor_frame.h"
#include "common/libedit/ui/layer_grid.h"
#include "patterns/model/parametric.h"
#include "patterns/shell/insert_windows.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/object_windows.h"
#include "patterns/shell/pad_windows.h"

namespace patterns {
namespace {

using commonui::TCommand;
using commonui::TMenuNode;

// Each row ties a Drawing bar button and an Objects menu item to one tool state, so both ways of
// picking a tool lead to the same place. A new tool needs its row here and also its two ids in
// kDrawingBar and kObjectsMenu.
constexpr libedit::TDrawingTool kTools[] = {
    {"SBLine", "N_Line", tsLine},
    {"SBRect", "N_Rectangle", tsRect},
    {"SBEllipse", "N_Ellipse", tsEllipse},
    {"SBFillRect", "N_FillRect", tsFillRect},
    {"SBFillEllipse", "N_FillEllipse", tsFillEllipse},
    {"SBArc", "N_Arc", tsArc},
    {"SBCOne", "N66", tsPad},
    {"SBCLine", "N68", tsPadLine},
    {"SBCRect", "N69", tsPadRect},
    {"SBCircle", "N70", tsPadCircle},
    {"SBHEllipse", "N_Hole", tsHole},
};

const TMenuNode kItemMenu[] = {{"-"}, {"N17"}, {"N19"}, {"N16"}, {"N_ContParam"}};

// N26 and N30 are submenus, so their rows in ProgramCommands carry no action. The drawing ids
// inside them, and N_Hole, get their commands from kTools instead.
const TMenuNode kObjectsMenu[] = {
    {"N26",
     {{"N_Line"}, {"N_Rectangle"}, {"N_Ellipse"}, {"N_FillRect"}, {"N_FillEllipse"}, {"N_Arc"}}},
    {"N30", {{"N66"}, {"N68"}, {"N69"}, {"N70"}}},
    {"N_Hole"},
    {"N42"},
    {"N28"},
    {"N43"},
    {"N57"},
};

// N62, N79 and N8 are also triggered by id from the layer panel's buttons (PanelSources), so
// renaming one here means renaming it there too.
const TMenuNode kLayersMenu[] = {{"N3"}, {"N6"}, {"N62"}, {"N79"}, {"N8"}, {"N9"}};

// Same buttons in the same order as kTools.
const TMenuNode kDrawingBar[] = {
    {"SBLine"}, {"SBRect"},  {"SBEllipse"}, {"SBFillRect"}, {"SBFillEllipse"}, {"SBArc"},
    {"SBCOne"}, {"SBCLine"}, {"SBCRect"},   {"SBCircle"},   {"SBHEllipse"},
};

// The ids between N31 and N35 are the shared edit commands; PopupCommands registers them in this
// same order.
const TMenuNode kPadPopup[] = {{"N31"}, {"N77"}, {"N61"}, {"N63"}, {"N33"}, {"N35"}};
const TMenuNode kShapePopup[] = {{"N80"}, {"N82"}, {"N83"}, {"N71"}, {"N85"}};
const TMenuNode kHolePopup[] = {{"N86"}, {"N88"}, {"N89"}, {"N73"}, {"N75"}};

}  // namespace

// The pattern menu's windows, the Objects and Layer menus, the Drawing bar, the panel's buttons.
std::vector<TCommand> TForm1::ProgramCommands() {
  // The actions reach the dialog windows through this when they run, not when the table is built,
  // so the table itself does not need those windows to exist yet.
  std::vector<TCommand> rows = {
      {.id = "N17", .run = [this] { insertWindows_->ShowInsertPattern(); }},
      {.id = "N19", .run = [this] { insertWindows_->ShowInsertComponent(); }},
      {.id = "N16", .run = [this] { SearchClick(); }},
      {.id = "N_ContParam", .run = [this] { padWindows_->ShowPadParameters(); }},
      {.id = "N26"},
      {.id = "N30"},
      {.id = "N42", .run = [this] { padWindows_->ShowPlacementDefaults(); }},
      {.id = "N28", .key = "Ctrl+F", .run = [this] { objectWindows_->ShowShapeByCoordinates(); }},
      {.id = "N43", .key = "Ctrl+P", .run = [this] { padWindows_->ShowPadPlacement(); }},
      {.id = "N57", .key = "Ctrl+H", .run = [this] { objectWindows_->ShowHolePlacement(); }},
      {.id = "N3", .run = [this] { objectWindows_->ShowLayerObjects(); }},
      {.id = "N6", .run = [this] { SBMoveClick(); }},
      {.id = "N62", .run = [this] { EditCommand(LayerUpCommand); }},
      {.id = "N79", .run = [this] { EditCommand(LayerDownCommand); }},
      {.id = "N8", .run = [this] { N8Click(); }},
      {.id = "N9", .key = "Shift+Del", .run = [this] { N9Click(); }},
      // The properties panel's buttons.
      {.id = "SBCenter", .text = "⊕", .run = [this] { PatternCommand(CenterPatternOnOrigin); }},
      {.id = "SBRotate", .text = "⟳", .run = [this] { PatternCommand(RotatePatternQuarter); }},
      {.id = "SBVertical", .text = "⇅", .run = [this] { PatternCommand(MirrorPatternY); }},
      {.id = "SBHorizontal", .text = "⇆", .run = [this] { PatternCommand(MirrorPatternX); }},
      {.id = "SBConts", .text = "◎", .run = [this] { padWindows_->ShowPadParameters(); }},
      {.id = "SBGrid", .text = "#", .run = [this] { frame_->N_GridClick(); }},
  };
  // Supplies the drawing ids that the menus and the bar name but the table above lacks.
  AddToolCommands(rows, kTools);
  // The returned vector lives until the loop ends, so its rows can be moved out rather than
  // copied.
  for (TCommand& row : PopupCommands()) rows.push_back(std::move(row));
  return rows;
}

// The context menus of a pad, a graphic item and a mounting hole.
std::vector<TCommand> TForm1::PopupCommands() {
  // Makes an action from a member function: the inner lambda keeps its own copy of the pointer, so
  // it stays valid after this function returns. PopupWindowClick then opens the window and ends
  // the menu's gesture.
  auto popupWindow = [this](void (TForm1::*show)()) { return [this, show] { PopupWindowClick(show); }; };
  std::vector<TCommand> rows = {
      {.id = "N31", .run = [this] { N31Click(); }},
      {.id = "N35", .run = popupWindow(&TForm1::ShowPopupPad)},
      {.id = "N85", .run = popupWindow(&TForm1::ShowPopupShape)},
      {.id = "N75", .run = popupWindow(&TForm1::ShowPopupHole)},
  };
  // Only the pad's menu shows a key, its rotation's.
  AddPopupEditCommands(rows, {"N77", "N61", "N63", "N33"}, 1);
  // The ids go by position: N80 here and N86 below stand where the pad's list has N77, so the
  // order must not change.
  AddPopupEditCommands(rows, {"N80", "N82", "N83", "N71"}, 0);
  AddPopupEditCommands(rows, {"N86", "N88", "N89", "N73"}, 0);
  return rows;
}

// The second group stays empty because this program adds nothing to it.
libedit::TLibraryEditorWindow::TProgramMenus TForm1::ProgramMenus() const {
  return {kItemMenu, {}, kObjectsMenu, kLayersMenu};
}

// The span refers to a constant table that lives as long as the program, so the caller may keep
// it.
std::span<const TMenuNode> TForm1::DrawingBar() const { return kDrawingBar; }

// The popups are put together from ids alone; their actions come from the rows of PopupCommands,
// so an id added to one of these tables needs a row there.
void TForm1::BuildPopups() {
  ContPopup = BuildPopup("ContPopup", kPadPopup);
  ShapePopUp = BuildPopup("ShapePopUp", kShapePopup);
  HolePopup = BuildPopup("HolePopup", kHolePopup);
}

}  // namespace patterns
