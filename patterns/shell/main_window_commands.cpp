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

constexpr libedit::TDrawingTool kTools[] = {
    {"SBLine", "N_Line", "Линия", "Линия", tsLine},
    {"SBRect", "N_Rectangle", "Прямоугольник", "Прямоугольник", tsRect},
    {"SBEllipse", "N_Ellipse", "Эллипс", "Эллипс", tsEllipse},
    {"SBFillRect", "N_FillRect", "Залитый прямоугольник", "Залитый прямоугольник", tsFillRect},
    {"SBFillEllipse", "N_FillEllipse", "Залитый эллипс", "Залитый эллипс", tsFillEllipse},
    {"SBArc", "N_Arc", "Дуга", "Дуга", tsArc},
    {"SBCOne", "N66", "Вывод", "Одиночный", tsPad},
    {"SBCLine", "N68", "Линия выводов", "Линия", tsPadLine},
    {"SBCRect", "N69", "Прямоугольник выводов", "Прямоугольник", tsPadRect},
    {"SBCircle", "N70", "Окружность выводов", "Окружность", tsPadCircle},
    {"SBHEllipse", "N_Hole", "Технологическое отверстие", "Установка отверстия", tsHole},
};

const TMenuNode kItemMenu[] = {{"-"}, {"N17"}, {"N19"}, {"N16"}, {"N_ContParam"}};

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

const TMenuNode kLayersMenu[] = {{"N3"}, {"N6"}, {"N62"}, {"N79"}, {"N8"}, {"N9"}};

const TMenuNode kDrawingBar[] = {
    {"SBLine"}, {"SBRect"},  {"SBEllipse"}, {"SBFillRect"}, {"SBFillEllipse"}, {"SBArc"},
    {"SBCOne"}, {"SBCLine"}, {"SBCRect"},   {"SBCircle"},   {"SBHEllipse"},
};

const TMenuNode kPadPopup[] = {{"N31"}, {"N77"}, {"N61"}, {"N63"}, {"N33"}, {"N35"}};
const TMenuNode kShapePopup[] = {{"N80"}, {"N82"}, {"N83"}, {"N71"}, {"N85"}};
const TMenuNode kHolePopup[] = {{"N86"}, {"N88"}, {"N89"}, {"N73"}, {"N75"}};

}  // namespace

// The pattern menu's windows, the Objects and Layer menus, the Drawing bar, the panel's buttons.
std::vector<TCommand> TForm1::ProgramCommands() {
  std::vector<TCommand> rows = {
      {.id = "N17", .text = "Вставить из библиотеки...", .run = [this] { insertWindows_->ShowInsertPattern(); }},
      {.id = "N19", .text = "Вставить компонент...", .run = [this] { insertWindows_->ShowInsertComponent(); }},
      {.id = "N16", .text = "Поиск в библиотеках...", .run = [this] { SearchClick(); }},
      {.id = "N_ContParam", .text = "Параметры выводов...", .run = [this] { padWindows_->ShowPadParameters(); }},
      {.id = "N26", .text = "Установка фигуры"},
      {.id = "N30", .text = "Устанока выводов"},
      {.id = "N42", .text = "Параметры установки...", .run = [this] { padWindows_->ShowPlacementDefaults(); }},
      {.id = "N28", .text = "Фигура по координатам...", .key = "Ctrl+F",
       .run = [this] { objectWindows_->ShowShapeByCoordinates(); }},
      {.id = "N43", .text = "Выводы по координатам...", .key = "Ctrl+P",
       .run = [this] { padWindows_->ShowPadPlacement(); }},
      {.id = "N57", .text = "Отверстие по координатам...", .key = "Ctrl+H",
       .run = [this] { objectWindows_->ShowHolePlacement(); }},
      {.id = "N3", .text = "Координаты объектов...", .run = [this] { objectWindows_->ShowLayerObjects(); }},
      {.id = "N6", .text = "Позиционировать текущий", .run = [this] { SBMoveClick(); }},
      {.id = "N62", .text = "Переместить вверх", .run = [this] { EditCommand(LayerUpCommand); }},
      {.id = "N79", .text = "Переместить вниз", .run = [this] { EditCommand(LayerDownCommand); }},
      {.id = "N8", .text = "Объединить слои", .run = [this] { N8Click(); }},
      {.id = "N9", .text = "Удалить слои", .key = "Shift+Del", .run = [this] { N9Click(); }},
      // The properties panel's buttons.
      {.id = "SBCenter", .text = "⊕", .hint = "Центрировать корпус",
       .run = [this] { PatternCommand(CenterPatternOnOrigin); }},
      {.id = "SBRotate", .text = "⟳", .hint = "Вращать корпус",
       .run = [this] { PatternCommand(RotatePatternQuarter); }},
      {.id = "SBVertical", .text = "⇅", .hint = "Отразить вертикально",
       .run = [this] { PatternCommand(MirrorPatternY); }},
      {.id = "SBHorizontal", .text = "⇆", .hint = "Отразить горизонтально",
       .run = [this] { PatternCommand(MirrorPatternX); }},
      {.id = "SBConts", .text = "◎", .hint = "Параметры выводов",
       .run = [this] { padWindows_->ShowPadParameters(); }},
      {.id = "SBGrid", .text = "#", .hint = "Сетка", .run = [this] { frame_->N_GridClick(); }},
  };
  AddToolCommands(rows, kTools);
  for (TCommand& row : PopupCommands()) rows.push_back(std::move(row));
  return rows;
}

// The context menus of a pad, a graphic item and a mounting hole.
std::vector<TCommand> TForm1::PopupCommands() {
  using libedit::TEditItem;
  auto item = [this](TEditItem i) { return [this, i] { EditItemClick(i); }; };
  auto popupWindow = [this](void (TForm1::*show)()) { return [this, show] { PopupWindowClick(show); }; };
  return {
      {.id = "N31", .text = "Номер...", .run = [this] { N31Click(); }},
      {.id = "N77", .text = "Вращение", .key = "Ctrl+R", .flags = commonui::kCmdKeyShown,
       .run = item(TEditItem::RotateSelect)},
      {.id = "N61", .text = "Вырезать", .run = item(TEditItem::Cut)},
      {.id = "N63", .text = "Копировать", .run = item(TEditItem::Copy)},
      {.id = "N33", .text = "Удалить", .run = item(TEditItem::Delete)},
      {.id = "N35", .text = "Свойства...", .run = popupWindow(&TForm1::ShowPopupPad)},
      {.id = "N80", .text = "Вращение", .run = item(TEditItem::RotateSelect)},
      {.id = "N82", .text = "Вырезать", .run = item(TEditItem::Cut)},
      {.id = "N83", .text = "Копировать", .run = item(TEditItem::Copy)},
      {.id = "N71", .text = "Удалить", .run = item(TEditItem::Delete)},
      {.id = "N85", .text = "Координаты точек...", .run = popupWindow(&TForm1::ShowPopupShape)},
      {.id = "N86", .text = "Вращение", .run = item(TEditItem::RotateSelect)},
      {.id = "N88", .text = "Вырезать", .run = item(TEditItem::Cut)},
      {.id = "N89", .text = "Копировать", .run = item(TEditItem::Copy)},
      {.id = "N73", .text = "Удалить", .run = item(TEditItem::Delete)},
      {.id = "N75", .text = "Свойства...", .run = popupWindow(&TForm1::ShowPopupHole)},
  };
}

libedit::TLibraryEditorWindow::TProgramMenus TForm1::ProgramMenus() const {
  return {kItemMenu, {}, kObjectsMenu, kLayersMenu};
}

std::span<const TMenuNode> TForm1::DrawingBar() const { return kDrawingBar; }

void TForm1::BuildPopups() {
  ContPopup = BuildPopup("ContPopup", kPadPopup);
  ShapePopUp = BuildPopup("ShapePopUp", kShapePopup);
  HolePopup = BuildPopup("HolePopup", kHolePopup);
}

}  // namespace patterns
