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

constexpr libedit::TDrawingTool kFigureTools[] = {
    {"SBLine", "N_Line", "Линия", "Линия", tkLine},
    {"SBArc", "N_Arc", "Дуга", "Дуга", tkArc},
    {"SBArrow", "N_Arrow", "Стрелка", "Стрелка", tkArrow},
    {"SBRect", "N_Rectangle", "Прямоугольник", "Прямоугольник", tkRect},
    {"SBFillRect", "N_FillRect", "Залитый прямоугольник", "Залитый прямоугольник", tkFillRect},
    {"SBEllipse", "N_Ellipse", "Эллипс", "Эллипс", tkEllipse},
    {"SBFillEllipse", "N_FillEllipse", "Залитый эллипс", "Залитый эллипс", tkFillEllipse},
    {"SBPolyline", "N_Polyline", "Полилиния", "Полилиния", tkPolyline},
    {"SBPolygon", "N_Polygon", "Залитый Многоугольник", "Полигон", tkPolygon},
    {"SBText", nullptr, "Текст", "Текст", tkText},
};
constexpr libedit::TDrawingTool kPinTools[] = {
    {"SBCOne", "N_COne", "Вывод", "Одиночный", tkPin},
    {"SBCLine", "N_CLine", "Линия выводов", "Линия", tkPinLine},
    {"SBCRect", "N_CRect", "Прямоугольник выводов", "Прямоугольник", tkPinRect},
    {"SBCircle", "N_Circle", "Окружность выводов", "Окружность", tkPinCircle},
};

// The pin-number font sizes of the View menu, 2 to 8 pt.
constexpr const char* kFontItems[] = {"NP_2pt", "NP_3pt", "NP_4pt", "NP_5pt",
                                      "NP_6pt", "NP_7pt", "NP_8pt"};

const TMenuNode kItemMenu[] = {
    {"N_PasteLib"},   {"N_Search"},     {"-"},          {"N_AddPart"},
    {"N_PartGroup"},  {"N_InsertPart"}, {"N_DeletePart"}, {"-"},
    {"N_ComProp"},    {"N_ElToCom"},
    {"NE_PinNumbers", {{"NPE_Show"}, {"NPE_Hide"}, {"NPE_General"}}},
};

const TMenuNode kViewMenu[] = {
    {"N_PinNumbers",
     {{"NP_Show"},
      {"NP_Hide"},
      {"NP_Font",
       {{"NP_2pt"}, {"NP_3pt"}, {"NP_4pt"}, {"NP_5pt"}, {"NP_6pt"}, {"NP_7pt"}, {"NP_8pt"}}}}},
    {"N_MoveText"},
};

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

const TMenuNode kDrawingBar[] = {
    {"SBLine"},    {"SBArc"},     {"SBArrow"},    {"SBRect"},  {"SBFillRect"},
    {"SBEllipse"}, {"SBFillEllipse"}, {"SBPolyline"}, {"SBPolygon"}, {"SBText"},
    {"-"},         {"SBCOne"},    {"SBCLine"},    {"SBCRect"}, {"SBCircle"},
};

const TMenuNode kPinPopup[] = {{"NC_Name"}, {"NC_Rotate"}, {"NC_Cut"}, {"NC_Copy"},
                               {"NC_Delete"}, {"-"}, {"NC_ContProp"}, {"NC_Properties"}};
const TMenuNode kTextPopup[] = {
    {"NT_Name"},
    {"NT_Show", {{"NT_Show1"}, {"NT_Show2"}, {"NT_Show3"}, {"NT_Show4"}, {"NT_Show5"}}},
    {"NT_Rotate"}, {"NT_Cut"}, {"NT_Copy"}, {"NT_Delete"}, {"NT_Font"}};
const TMenuNode kShapePopup[] = {{"NS_Rotate"}, {"NS_Cut"},       {"NS_Copy"},
                                 {"NS_Delete"}, {"NS_LineWidth"}, {"NS_Points"}};
const TMenuNode kPartPopup[] = {{"NPAdd"}, {"NPInsert"}, {"NPDelete"}};

}  // namespace

std::vector<TCommand> TForm1::ProgramCommands() {
  std::vector<TCommand> rows = ComponentCommands();
  for (auto part : {&TForm1::ObjectCommands, &TForm1::PopupCommands})
    for (TCommand& row : (this->*part)()) rows.push_back(std::move(row));
  return rows;
}

// The component menu's items and the View menu's pin numbers.
std::vector<TCommand> TForm1::ComponentCommands() {
  using commonui::kCmdCheck;
  auto partMode = [this](int mode) {
    return [this, mode] {
      const TERecord* part = CurrentPart(program_.Doc);
      return (part ? part->pinNumberMode : 0) == mode;
    };
  };
  std::vector<TCommand> rows = {
      {.id = "N_PasteLib", .text = "Вставить из библиотеки...", .run = [this] { insertWindow_->Show(); }},
      {.id = "N_Search", .text = "Поиск в библиотеках...", .run = [this] { N_SearchClick(); }},
      {.id = "N_AddPart", .text = "Добавить новую секцию", .run = [this] { N_AddPartClick(); }},
      {.id = "N_PartGroup", .text = "Создать группу однородных", .run = [this] { N_PartGroupClick(); }},
      {.id = "N_InsertPart", .text = "Вставить новую секцию", .run = [this] { N_InsertPartClick(); }},
      {.id = "N_DeletePart", .text = "Удалить текущую секцию", .run = [this] { N_DeletePartClick(); }},
      {.id = "N_ComProp", .text = "Таблица выводов...", .run = [this] { pinWindows_->ShowPinTable(); }},
      {.id = "N_ElToCom", .text = "Привязка к корпусу...", .run = [this] { attachWindow_->Show(); }},
      {.id = "NE_PinNumbers", .text = "Номера выводов"},
      {.id = "NPE_Show", .text = "Показать", .flags = kCmdCheck,
       .run = [this] { PartPinNumbersClick(1); }, .checked = partMode(1)},
      {.id = "NPE_Hide", .text = "Скрыть", .flags = kCmdCheck,
       .run = [this] { PartPinNumbersClick(2); }, .checked = partMode(2)},
      {.id = "NPE_General", .text = "Общие установки", .flags = kCmdCheck,
       .run = [this] { PartPinNumbersClick(0); }, .checked = partMode(0)},
      {.id = "N_PinNumbers", .text = "Номера выводов"},
      {.id = "NP_Show", .text = "Показать", .flags = kCmdCheck, .run = [this] { PinNumbersClick(true); },
       .checked = [this] { return program_.Settings.NP_Show; }},
      {.id = "NP_Hide", .text = "Скрыть", .flags = kCmdCheck, .run = [this] { PinNumbersClick(false); },
       .checked = [this] { return program_.Settings.NP_Hide; }},
      {.id = "NP_Font", .text = "Шрифт"},
      {.id = "N_MoveText", .text = "Позиционирование", .key = "F10", .flags = kCmdCheck,
       .run = [this] { N_MoveTextClick(); }, .checked = [this] { return moveTextOn_; }},
  };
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
      {.id = "N_PlaceProp", .text = "Параметры установки выводов...",
       .run = [this] { pinWindows_->ShowPlacementDefaults(); }},
      {.id = "N19", .text = "Установка фигуры"},
      {.id = "N20", .text = "Установка выводов"},
      {.id = "N_Shape", .text = "Фигура по координатам...", .key = "Ctrl+F",
       .run = [this] { shapeWindows_->ShowShapeByCoordinates(); }},
      {.id = "N_IO", .text = "Выводы по координатам...", .key = "Ctrl+P",
       .run = [this] { pinWindows_->ShowPinPlacement(); }},
      {.id = "N_LayCoord", .text = "Координаты объектов...", .run = [this] { shapeWindows_->ShowLayerObjects(); }},
      {.id = "N_Repos", .text = "Позиционировать текущий", .run = [this] { N_ReposClick(); }},
      {.id = "N_LayerUp", .text = "Переместить вверх", .run = [this] { SBLayerUpClick(); }},
      {.id = "N_LayerDown", .text = "Переместить вниз", .run = [this] { SBLayerDownClick(); }},
      {.id = "N_Group", .text = "Объединить слои", .run = [this] { SBGroupLayersClick(); }},
      {.id = "N_LDelete", .text = "Удалить слои", .key = "Shift+Del", .run = [this] { N_LDeleteClick(); }},
  };
  AddToolCommands(rows, kFigureTools);
  AddToolCommands(rows, kPinTools);
  return rows;
}

// The context menus of a pin, a text, another shape and the part tabs.
std::vector<TCommand> TForm1::PopupCommands() {
  std::vector<TCommand> rows = {
      {.id = "NC_Name", .text = "Имя вывода...", .run = [this] { NC_NameClick(); }},
      {.id = "NC_ContProp", .text = "Таблица выводов...", .run = [this] { NC_ContPropClick(); }},
      {.id = "NC_Properties", .text = "Свойства вывода...", .run = [this] { NC_PropertiesClick(); }},
      {.id = "NT_Name", .text = "Текст...", .run = [this] { NT_NameClick(); }},
      {.id = "NT_Show", .text = "Показывать"},
      {.id = "NT_Font", .text = "Шрифт...", .run = [this] { NT_FontClick(); }},
      {.id = "NS_LineWidth", .text = "Ширина линий...", .run = [this] { NS_LineWidthClick(); }},
      {.id = "NS_Points", .text = "Координаты точек...", .run = [this] { NS_PointsClick(); }},
      {.id = "NPAdd", .text = "Добавить", .run = [this] { N_AddPartClick(); }},
      {.id = "NPInsert", .text = "Вставить", .run = [this] { N_InsertPartClick(); }},
      {.id = "NPDelete", .text = "Удалить", .run = [this] { N_DeletePartClick(); }},
  };
  const char* fields[] = {"Пользовательский", "Название", "Метка", "Значение", "Имя секции"};
  for (int i = 0; i < 5; ++i)
    rows.push_back({.id = "NT_Show" + std::to_string(i + 1), .text = fields[i],
                    .flags = commonui::kCmdCheck, .run = [this, i] { NT_ShowClick(i); },
                    .checked = [this, i] { return PopupTextSource() == i; }});
  // The Edit items of the three drawing-area menus: the command, then the menu's gesture ends.
  // The pin's and the shape's menus show the Edit menu's keys beside them; the text's shows none.
  struct PopupEdit {
    const char* suffix;
    const char* text;
    const char* key;
    void (TForm1::*command)();
  };
  const PopupEdit edits[] = {{"Rotate", "Вращение", "Ctrl+R", &TForm1::N_RotateSelectClick},
                             {"Cut", "Вырезать", "Ctrl+X", &TForm1::N_CutClick},
                             {"Copy", "Копировать", "Ctrl+C", &TForm1::N_CopyClick},
                             {"Delete", "Удалить", "Del", &TForm1::N_DeleteClick}};
  for (const char* prefix : {"NC_", "NT_", "NS_"}) {
    const bool keysShown = std::string_view(prefix) != "NT_";
    for (const PopupEdit& e : edits)
      rows.push_back({.id = prefix + std::string(e.suffix), .text = e.text,
                      .key = keysShown ? e.key : "", .flags = commonui::kCmdKeyShown,
                      .run = [this, command = e.command] { PopupEditCommand(command); }});
  }
  return rows;
}

libedit::TLibraryEditorWindow::TProgramMenus TForm1::ProgramMenus() const {
  return {kItemMenu, kViewMenu, kObjectsMenu, kLayersMenu};
}

std::span<const TMenuNode> TForm1::DrawingBar() const { return kDrawingBar; }

void TForm1::BuildPopups() {
  ContPopup = BuildPopup("ContPopup", kPinPopup);
  TextPopup = BuildPopup("TextPopup", kTextPopup);
  ShapePopUp = BuildPopup("ShapePopUp", kShapePopup);
  PartPopup = BuildPopup("PartPopup", kPartPopup);
}

}  // namespace symbols
