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

// The record of the main window's table (position 0) a command takes its caption from.
TCommandText Rec(int record) { return {0, record}; }
// A caption that repeats a tool button's tip.
TCommandText TipRec(int record) { return {0, record, common::LangTarget::Text, true}; }
// A command button's tip.
TCommandText HintRec(int record) { return {0, record, common::LangTarget::Hint}; }

// The tool-bar panels and the item that shows each.
struct PanelRow {
  const char* id;
  const char* text;
  int record;
  const char* key;
};
constexpr PanelRow kPanelRows[] = {
    {"N_Controls", "Стандартная", 78, "F2"}, {"N_Trace", "Трассировка", 79, "F3"},
    {"N_Library", "Библиотеки", 80, "F4"},   {"N_Elements", "Элементы", 81, "F5"},
    {"N_Comp", "Корпуса", 82, "F6"},         {"N_Drawing", "Рисование", 83, "F7"},
};

struct TextRow {
  const char* id;
  const char* text;
  int record;
};
// The picture switches, in menu order.
constexpr TextRow kShowRows[] = {
    {"N_Invert", "Зеркальное отражение", 84}, {"N_PlaceComp", "Корпус при установке", 85},
    {"N_Pads", "Выводы", 86},                 {"N_Vias", "Переходы", 87},
    {"N_Holes", "Отверстия", 88},             {"N_Nets", "Проводники", 89},
    {"N_Traces", "Связи", 90},                {"N_Components", "Маркировка", 91},
    {"N_Shapes", "Графика", 110},             {"N_Tables", "Таблицы", 111},
    {"N_Groups", "Группы", 112},              {"N_Board", "Плата", 113},
    {"N_Stamp", "Рамка и штамп", 114},        {"N_PageBorder", "Границы листа", 115},
};
// The marking captions: the modes' (records 94 to 97), the alignments' (99 to 104, then 105
// for the main marking's last and 107 for the extra one's).
constexpr TextRow kModeRows[] = {
    {"", "Нет", 94}, {"", "Метки", 95}, {"", "Значения", 96}, {"", "Тип", 97}};
constexpr TextRow kAlignRows[] = {{"", "По центру", 99}, {"", "Сверху", 100},
                                  {"", "Снизу", 101},    {"", "Слева", 102},
                                  {"", "Справа", 103},   {"", "По углу", 104}};

// Menu items that arm a tool of the panels, and the tool button shown pressed.
struct ToolRow {
  const char* id;
  const char* text;
  TCommandText lang;
  const char* button;
};
const ToolRow kToolRows[] = {
    {"N_PlacePad", "Контактная площадка", Rec(125), "SBPad"},
    {"N_PlaceHole", "Технологическое отверстие", Rec(126), "SBHole"},
    {"N_Plane", "Заливка пустых областей", Rec(216), "SBPlane"},
    {"N_Table", "Таблица", Rec(128), "SBTable"},
    {"N_Image", "Изображение", Rec(129), "SBImage"},
    {"NF_Line", "Линия", TipRec(24), "SBLine"},
    {"NF_Arc", "Дуга", TipRec(25), "SBArc"},
    {"NF_Rect", "Прямоугольник", TipRec(26), "SBRect"},
    {"NF_FillRect", "Залитый прямоугольник", TipRec(27), "SBFillRect"},
    {"NF_Ellipse", "Эллипс", TipRec(28), "SBEllipse"},
    {"NF_FillEllipse", "Залитый эллипс", TipRec(29), "SBFillEllipse"},
    {"NF_Polyline", "Полилиния", TipRec(32), "SBPolyline"},
    {"NF_Polygon", "Залитый многоугольник", TipRec(33), "SBPolygon"},
    {"N_Text", "Текст", Rec(131), "SBText"},
    {"N_HandTrace", "Установка трассы", Rec(145), "SBHandTrace"},
    {"N_EditLine", "Редактирование трассы", Rec(146), "SBEditLine"},
    {"N_EditPoint", "Свободное редактирование", Rec(147), "SBEditPoint"},
    {"N_Size", "Измеритель расстояний", TipRec(17), "SBSize"},
    {"N_Border", "Границы платы", Rec(149), "SBRouteRegion"},
};

// The tips of the panels' tools (the pour's is its menu item's caption, which came later).
struct ToolTip {
  const char* id;
  TCommandText lang;
};
const ToolTip kToolTips[] = {
    {"SBHandTrace", HintRec(13)},   {"SBAutoTrace", HintRec(14)},   {"SBEditLine", HintRec(15)},
    {"SBEditPoint", HintRec(16)},   {"SBSize", HintRec(17)},        {"SBRouteRegion", HintRec(18)},
    {"SBLine", HintRec(24)},        {"SBArc", HintRec(25)},         {"SBRect", HintRec(26)},
    {"SBFillRect", HintRec(27)},    {"SBEllipse", HintRec(28)},     {"SBFillEllipse", HintRec(29)},
    {"SBText", HintRec(30)},        {"SBImage", HintRec(31)},       {"SBPolyline", HintRec(32)},
    {"SBPolygon", HintRec(33)},     {"SBPad", HintRec(39)},         {"SBHole", HintRec(40)},
    {"SBTable", HintRec(41)},
    {"SBPlane", {0, 216, common::LangTarget::TextAsHint}},
};
static_assert(std::size(kToolTips) == kToolButtons.size());

struct UnitRow {
  const char* id;
  const char* text;
  bool LayoutSettings::*check;
};
constexpr UnitRow kUnitRows[] = {{"NM_mm", "mm", &LayoutSettings::NM_mm},
                                 {"NM_Mil", "mil", &LayoutSettings::NM_Mil},
                                 {"NM_Inch", "inch", &LayoutSettings::NM_Inch}};

struct ProgramRow {
  const char* id;
  const char* text;
  int record;
  const char* program;
};
constexpr ProgramRow kProgramRows[] = {
    {"N_Rozararez", "Схемотехника", 170, kSchematicProgram},
    {"N_PatternEditor", "Редактор корпусов", 171, kPatternEditorProgram},
    {"N_ComponentEditor", "Редактор компонентов", 172, kComponentEditorProgram},
};

std::vector<TMenuNode> Items(std::span<const char* const> ids) {
  std::vector<TMenuNode> out;
  for (const char* id : ids) out.push_back({id});
  return out;
}

std::vector<TMenuNode> MarkItems(MarkGroup group) {
  std::vector<TMenuNode> out;
  for (const MarkItem& item : MarkGroupItems(group)) out.push_back({item.name});
  return out;
}

std::vector<TMenuNode> ViewMenu() {
  std::vector<TMenuNode> view;
  for (const PanelRow& r : kPanelRows) view.push_back({r.id});
  view.push_back({"-"});
  // The marking submenu sits among the picture switches, after the marking switch itself.
  for (std::size_t i = 0; i < 8; ++i) view.push_back({kShowRows[i].id});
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
  for (std::size_t i = 8; i < std::size(kShowRows); ++i) view.push_back({kShowRows[i].id});
  view.push_back({"-"});
  std::vector<TMenuNode> scale = Items(std::span(kScaleNames).first(8));
  scale.insert(scale.end(), {{"-"}, {"N30"}, {"N31"}, {"N33"}});
  view.push_back({"N_Scale", scale});
  view.push_back({"N_LineWidth"});
  view.push_back({"N_Units", {{"NM_mm"}, {"NM_Mil"}, {"NM_Inch"}}});
  view.push_back({"N_Grid"});
  std::vector<TMenuNode> grid = Items(kGridStepItems);
  grid.push_back({"NG_Other"});
  view.push_back({"N_GridStep", grid});
  view.push_back({"N_GridStand"});
  return view;
}

}  // namespace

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
  LayoutProgram& p = program_;
  t.insert(t.end(), {
      {.id = "NFile", .text = "Файл", .lang = Rec(43)},
      {.id = "N_New", .text = "Новый", .lang = Rec(44), .key = "Ctrl+N",
       .run = [this] { N_NewClick(); }},
      {.id = "N_Open", .text = "Открыть...", .lang = Rec(45), .key = "Ctrl+O",
       .run = [this] { N_OpenClick(); }},
      {.id = "N_Save", .text = "Сохранить", .lang = Rec(46), .key = "Ctrl+S",
       .run = [this] { N_SaveClick(); }, .enabled = [&p] { return p.BoardModified(); }},
      {.id = "N_SaveAs", .text = "Соханить как...", .lang = Rec(47), .key = "Ctrl+Alt+S",
       .run = [this] { N_SaveAsClick(); }},
      {.id = "N59", .text = "Экспорт", .lang = Rec(48)},
      {.id = "N_Dxf", .text = "DXF...", .lang = Rec(49), .run = [this] { N_DxfClick(); }},
      {.id = "GerberRS274X1", .text = "Gerber...", .lang = Rec(50),
       .run = [this] { GerberRS274X1Click(); }},
      {.id = "NCDrill1", .text = "N/C Drill...", .lang = Rec(51),
       .run = [this] { NCDrill1Click(); }},
      {.id = "N_Page", .text = "Параметры страницы...", .lang = Rec(52),
       .run = [this] { if (sheets_) sheets_->N_PageClick(); }},
      {.id = "N_Preview", .text = "Предварительный просмотр...", .lang = Rec(53),
       .key = "Ctrl+Alt+P", .run = [this] { N_PreviewClick(); }},
      {.id = "N_Print", .text = "Печать...", .lang = Rec(54), .key = "Ctrl+P",
       .run = [this] { N_PrintClick(); }},
      {.id = "N_Reopen", .text = "Открыть известный", .lang = Rec(55)},
      {.id = "N_Recovery", .text = "Восстановить последний", .lang = Rec(56),
       .run = [this] { N_RecoveryClick(); }},
      {.id = "N_Export", .text = "Экспорт...", .lang = Rec(57), .flags = kCmdHidden},
      {.id = "N_Import", .text = "Импорт...", .lang = Rec(58), .flags = kCmdHidden},
      {.id = "N_Exit", .text = "Выход", .lang = Rec(59), .run = [this] { N_ExitClick(); }},
  });
  // The recent files: shown once they name a file (UpdateRecentMenu gives them their texts).
  for (int k = 1; k <= 5; ++k)
    t.push_back({.id = "NR_" + std::to_string(k), .text = std::to_string(k),
                 .run = [this, k] { NR_Click(k); }});
}

// The Edit menu.
void TForm1::AddEditCommands(std::vector<TCommand>& t) {
  LayoutProgram& p = program_;
  const auto selected = [this] { return HasSelection(program_.Model); };
  t.insert(t.end(), {
      {.id = "NEdit", .text = "Правка", .lang = Rec(60)},
      {.id = "N_Undo", .text = "Шаг назад", .lang = Rec(61), .key = "Ctrl+Z",
       .run = [this] { N_UndoClick(); }, .enabled = [&p] { return CanUndo(p.Undo); }},
      {.id = "N_Redo", .text = "Шаг вперед", .lang = Rec(62), .key = "Ctrl+Y",
       .run = [this] { N_RedoClick(); }, .enabled = [&p] { return CanRedo(p.Undo); }},
      {.id = "N_Cut", .text = "Вырезать", .lang = Rec(63), .key = "Ctrl+X",
       .run = [this] { N_CutClick(); }, .enabled = selected},
      {.id = "N_Copy", .text = "Копировать", .lang = Rec(64), .key = "Ctrl+C",
       .run = [this] { N_CopyClick(); }, .enabled = selected},
      {.id = "N_Paste", .text = "Вставить", .lang = Rec(65), .key = "Ctrl+V",
       .run = [this] { N_PasteClick(); },
       .enabled = [&p] { return BoardHasContent(p.ClipboardBoard); }},
      // Delete is an editor key: it acts only while the drawing area has the focus, never while
      // a box of the tool bar takes the key (the drawing area takes the action when it is made).
      {.id = "N_Delete", .text = "Удалить", .lang = Rec(66), .key = "Del",
       .flags = kCmdKeyWidget, .run = [this] { N_DeleteClick(); }, .enabled = selected},
      {.id = "N_Select", .text = "Выделить все", .lang = Rec(67), .key = "Ctrl+A",
       .run = [this] { N_SelectClick(); }, .enabled = [&p] { return BoardHasObjects(p.Model); }},
      {.id = "N_CreateMat", .text = "Создать матрицу...", .lang = Rec(68), .key = "Ctrl+M",
       .run = [this] { N_CreateMatClick(); }, .enabled = selected},
      {.id = "N_RotateSelect", .text = "Вращать выделенные", .lang = Rec(69),
       .run = [this] { N_RotateSelectClick(); }, .enabled = selected},
      {.id = "N_MirrorSelect", .text = "Отразить выделенные", .lang = Rec(70),
       .enabled = selected},
      {.id = "NM_Vertical", .text = "Вертикально", .lang = Rec(71),
       .run = [this] { NM_VerticalClick(); }, .enabled = selected},
      {.id = "NM_Horizontal", .text = "Горизонтально", .lang = Rec(72),
       .run = [this] { NM_HorizontalClick(); }, .enabled = selected},
      {.id = "N_Rotate", .text = "Вращение", .lang = Rec(73), .key = "Ctrl+R",
       .run = [this] { N_RotateClick(); }, .enabled = selected},
      {.id = "N_Properties", .text = "Свойства...", .lang = Rec(74),
       .run = [this] { N_PropertiesClick(); }, .enabled = selected},
      {.id = "N_Group", .text = "Объединить в группу", .lang = Rec(75), .key = "Ctrl+G",
       .run = [this] { N_GroupClick(); }, .enabled = [&p] { return CanGroupSelection(p.Model); }},
      {.id = "N_UnGroup", .text = "Разбить группу", .lang = Rec(76), .key = "Ctrl+Alt+G",
       .run = [this] { N_UnGroupClick(); },
       .enabled = [&p] { return CanUngroupSelection(p.Model); }},
  });
}

// The View menu's panels, picture switches and marking.
void TForm1::AddViewCommands(std::vector<TCommand>& t) {
  LayoutProgram& p = program_;
  LayoutSettings& s = p.Settings;
  t.push_back({.id = "NView", .text = "Вид", .lang = Rec(77)});
  for (const PanelRow& r : kPanelRows)
    t.push_back({.id = r.id, .text = r.text, .lang = Rec(r.record), .key = r.key,
                 .flags = kCmdCheck, .run = [this, id = r.id] { PanelItemClick(id); },
                 .checked = [this, id = r.id] { return PanelShown(id); }});
  for (const TextRow& r : kShowRows)
    t.push_back({.id = r.id, .text = r.text, .lang = Rec(r.record), .flags = kCmdCheck,
                 .run = [this, id = r.id] { ShowSwitchClick(id); },
                 .checked = [this, id = r.id] { return ShowSwitchOn(id); }});
  for (MarkGroup g :
       {MarkGroup::MainMode, MarkGroup::MainAlign, MarkGroup::ExtraMode, MarkGroup::ExtraAlign}) {
    const std::vector<MarkItem> items = MarkGroupItems(g);
    const bool mode = g == MarkGroup::MainMode || g == MarkGroup::ExtraMode;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const TextRow r = mode    ? kModeRows[i]
                        : i < 6 ? kAlignRows[i]
                        : g == MarkGroup::MainAlign ? TextRow{"", "По размерам", 105}
                                                    : TextRow{"", "По основной", 107};
      const MarkItem item = items[static_cast<std::size_t>(i)];
      t.push_back({.id = item.name, .text = r.text, .lang = Rec(r.record), .flags = kCmdCheck,
                   .run = [this, g, i] { MarkItemClick(g, i); },
                   .checked = [&s, item] { return s.*(item.check); }});
    }
  }
  t.insert(t.end(), {
      {.id = "N_CompText", .text = "Надписи корпусов", .lang = Rec(92)},
      {.id = "N_MainText", .text = "Основная", .lang = Rec(93)},
      {.id = "NF_Align", .text = "Выравнивание", .lang = Rec(98)},
      {.id = "N_ExtraText", .text = "Дополнительная", .lang = Rec(106)},
      {.id = "NFA_Align", .text = "Выравнивание", .lang = Rec(98)},
      {.id = "NF_ChangePosition", .text = "Позиционирование", .lang = Rec(108), .key = "F10",
       .flags = kCmdCheck, .run = [this] { NF_ChangePositionClick(); },
       .checked = [this] { return editor_->State().ToolState == tsPositionText; }},
      {.id = "N_MarkFont", .text = "Шрифт", .lang = Rec(109)},
      // Its caption is the font's name (ShowMarkFontName).
      {.id = "N_TextFont", .text = "font", .run = [this] { N_TextFontClick(); }},
  });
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
  t.insert(t.end(), {
      {.id = "N_Scale", .text = "Масштаб", .lang = TipRec(11)},
      {.id = "N30", .text = "Увеличить", .lang = Rec(116), .key = "Ctrl+F2",
       .run = [this] { N30Click(); }},
      {.id = "N31", .text = "Уменьшить", .lang = Rec(117), .key = "Ctrl+F1",
       .run = [this] { N31Click(); }},
      {.id = "N33", .text = "Другой...", .lang = Rec(118), .flags = kCmdCheck,
       .run = [this] { N33Click(); }, .checked = [this] { return ScalePreset() == 8; }},
      // The line widths window comes with the dialogs of the board's objects.
      {.id = "N_LineWidth", .text = "Ширина линий...", .lang = Rec(119),
       .run = [this] {
         if (ShowLineWidths(program_, this)) program_.View.Flags.RedrawNeeded = true;
       }},
      {.id = "N_Units", .text = "Единицы измерения", .lang = Rec(120)},
      {.id = "N_Grid", .text = "Сетка", .lang = Rec(121), .key = "F11", .flags = kCmdCheck,
       .run = [this] { N_GridClick(); }, .checked = [&s] { return s.N_Grid; }},
      {.id = "N_GridStep", .text = "Шаг сетки", .lang = TipRec(12)},
      {.id = "NG_Other", .text = "Другой...", .lang = Rec(118), .flags = kCmdCheck,
       .run = [this] { NG_OtherClick(); }, .checked = [this] { return GridStepItem() == 8; }},
      {.id = "N_GridStand", .text = "Изменение стандартных...", .lang = Rec(122),
       .run = [this] { N_GridStandClick(); }},
  });
  for (int i = 0; i < 8; ++i)
    t.push_back({.id = kScaleNames[static_cast<std::size_t>(i)],
                 .text = kScaleTexts[static_cast<std::size_t>(i)], .flags = kCmdCheck,
                 .run = [this, i] { CBScaleChange(i); },
                 .checked = [this, i] { return ScalePreset() == i; }});
  for (int i = 0; i < 3; ++i)
    t.push_back({.id = kUnitRows[i].id, .text = kUnitRows[i].text, .flags = kCmdCheck,
                 .run = [this, i] { UnitClick(i); },
                 .checked = [&s, check = kUnitRows[i].check] { return s.*check; }});
  for (int i = 0; i < 8; ++i)
    t.push_back({.id = kGridStepItems[static_cast<std::size_t>(i)],
                 .text = GridStepText(s.GridStandards[static_cast<std::size_t>(i)]),
                 .flags = kCmdCheck, .run = [this, i] { CBGridChange(i); },
                 .checked = [this, i] { return GridStepItem() == i; }});
}

// Objects and Library.
void TForm1::AddObjectCommands(std::vector<TCommand>& t) {
  for (const ToolRow& r : kToolRows)
    t.push_back({.id = r.id, .text = r.text, .lang = r.lang,
                 .run = [this, b = r.button] { ToolButtonClick(b); }});
  t.insert(t.end(), {
      {.id = "NObjects", .text = "Объекты", .lang = Rec(123)},
      {.id = "N_InsertEl", .text = "Вставить компонент...", .lang = Rec(124),
       .run = [this] { N_InsertElClick(); }},
      {.id = "N_PlaceParam", .text = "Параметры установки...", .lang = Rec(127),
       .run = [this] { ShowPlacementParameters(program_, this); }},
      {.id = "N_Figures", .text = "Автофигуры", .lang = Rec(130)},
      {.id = "N_DrawSettings", .text = "Установки рисования", .lang = Rec(132)},
      {.id = "N_LineColor", .text = "Цвет линий...", .lang = Rec(133),
       .run = [this] { ChooseDrawingColour(&LayoutSettings::LineColor); }},
      {.id = "N_FillColor", .text = "Цвет заливки...", .lang = Rec(134),
       .run = [this] { ChooseDrawingColour(&LayoutSettings::FillColor); }},
      {.id = "N_FontSize", .text = "Шрифт...", .lang = Rec(135), .run = [this] {
         LayoutSettings& s = program_.Settings;
         ChooseTextFont(s.TextFontName, s.TextFontSize, s.TextColor);
       }},
      {.id = "NLibrary", .text = "Библиотека", .lang = Rec(136)},
      {.id = "N_Addlib", .text = "Подключение библиотек...", .lang = Rec(137),
       .run = [this] { N_AddlibClick(); }},
      {.id = "N_Searchlib", .text = "Поиск корпусов...", .lang = Rec(138),
       .run = [this] { N_SearchlibClick(); }},
      {.id = "N_EditEx", .text = "Экспорт в редактор", .lang = Rec(139),
       .run = [this] { N_EditExClick(); }},
      {.id = "N_Interlib", .text = "Обновление через Интернет", .lang = Rec(140),
       .run = [this] { ShowStartFailure(OpenPage(*starter_, kLibrariesPage)); }},
  });
}

// The Trace menu.
void TForm1::AddTraceCommands(std::vector<TCommand>& t) {
  LayoutProgram& p = program_;
  t.insert(t.end(), {
      {.id = "NTrace", .text = "Трассировка", .lang = Rec(141)},
      {.id = "N_RunTrace", .text = "Запуск", .lang = Rec(142), .key = "F9",
       .run = [this] { RunAutoRouteCommand(program_, this); }},
      {.id = "N_Param", .text = "Параметры трассировки...", .lang = Rec(143),
       .run = [this] { ShowTraceSettings(program_, this); }},
      {.id = "N_Tools", .text = "Инструменты", .lang = Rec(144)},
      {.id = "N_AutoRouteProp", .text = "Параметры автотрассировки...", .lang = Rec(148),
       .run = [this] { ShowRouterSettings(program_, this); }},
      {.id = "NBoardXY", .text = "Координаты вершин...", .lang = Rec(150),
       .run = [this] { ShowOutlineEditor(program_, this); }},
      {.id = "N_DeleteBoard", .text = "Удалить границы платы", .lang = Rec(151),
       .run = [this] { N_DeleteBoardClick(); }},
      {.id = "N_Unroute", .text = "Детрассировать выделенные", .lang = Rec(152),
       .run = [this] { N_UnrouteClick(); }, .enabled = [this] { return NetsRouted(true); }},
      {.id = "N_UnrouteAll", .text = "Детрассировать все", .lang = Rec(153),
       .run = [this] { N_UnrouteAllClick(); }, .enabled = [this] { return NetsRouted(false); }},
      {.id = "N_DRC", .text = "Показать ошибки трассировки", .lang = Rec(154),
       .run = [&p] { RunDesignRuleCheck(p); }},
      {.id = "N_DRCProp", .text = "Параметры проверки ошибок...", .lang = Rec(231),
       .run = [this] { ShowDrcRulesWindow(program_, this); }},
      {.id = "N_HideDRC", .text = "Скрыть ошибки трассировки", .lang = Rec(155),
       .run = [&p] { HideDesignRuleErrors(p); }},
      {.id = "N_Schem", .text = "Сравнение со схемой", .lang = Rec(156),
       .run = [this] { N_SchemClick(); }},
      {.id = "N_TraceTable", .text = "Таблица связей...", .lang = Rec(157),
       .run = [this] { N_TraceTableClick(); }},
      {.id = "N_Standarts", .text = "Стандарты дорожек...", .lang = Rec(158),
       .run = [this] { N_StandartsClick(); }},
  });
}

// Layer, Programs and Help.
void TForm1::AddLayerHelpCommands(std::vector<TCommand>& t) {
  LayoutProgram& p = program_;
  for (const ProgramRow& r : kProgramRows)
    t.push_back({.id = r.id, .text = r.text, .lang = Rec(r.record), .run = [this, r] {
                   ShowStartFailure(StartSibling(*starter_, program_.ProgramFolder, r.program));
                 }});
  t.insert(t.end(), {
      {.id = "NLayer", .text = "Слой", .lang = Rec(159)},
      {.id = "AddLayer", .text = "Добавить слой...", .lang = Rec(160),
       .run = [this] { AddLayerClick(); }},
      {.id = "DeleteLayer", .text = "Удалить пустые", .lang = Rec(161),
       .run = [this] { DeleteLayerClick(); }},
      {.id = "LayerProp", .text = "Свойства слоев...", .lang = Rec(162), .run = [this] {
         ShowLayerProperties(program_, this);
         EditDone();
       }},
      {.id = "N_ShowLayers", .text = "Показать", .lang = Rec(163)},
      {.id = "LayAutoColor", .text = "Цвет автоматически", .lang = Rec(167), .flags = kCmdCheck,
       .run = [this] { LayAutoColorClick(); }, .checked = [&p] { return p.Settings.LayAutoColor; }},
      {.id = "N42", .text = "Параметры переходов...", .lang = Rec(168), .run = [this] {
         ShowViaDefaults(program_, this);
         EditDone();
       }},
      {.id = "NPrograms", .text = "Программы", .lang = Rec(169)},
      {.id = "NHelp", .text = "Справка", .lang = Rec(173)},
      {.id = "N_Help", .text = "Справка по Vantorel", .lang = Rec(174), .key = "F1",
       .run = [this] { N_HelpClick(); }},
      {.id = "N_HomePage", .text = "www.quorsen.example", .lang = Rec(175),
       .run = [this] { ShowStartFailure(OpenPage(*starter_, kMakerHomePage)); }},
      {.id = "N_ProductPage", .text = "www.quorsen.example/vantorel", .lang = Rec(176),
       .run = [this] { ShowStartFailure(OpenPage(*starter_, kProductPage)); }},
      {.id = "N_About", .text = "О программе...", .lang = Rec(177),
       .run = [this] { N_AboutClick(); }},
  });
  constexpr const char* kLayerShowTexts[] = {"Активный", "Все слои", "Контраст"};
  for (int i = 0; i < 3; ++i)
    t.push_back({.id = kLayerShowItems[static_cast<std::size_t>(i)], .text = kLayerShowTexts[i],
                 .lang = Rec(164 + i), .flags = kCmdCheck, .run = [this, i] { LayerShowClick(i); },
                 .checked = [&p, i] { return p.Settings.LayerShowMode == i; }});
}

// The command buttons of the tool bars; the tools of the panels are the editor's.
void TForm1::AddButtonCommands(std::vector<TCommand>& t) {
  LayoutProgram& p = program_;
  const auto selected = [&p] { return HasSelection(p.Model); };
  t.insert(t.end(), {
      {.id = "SBNew", .lang = HintRec(0), .hint = "Новый", .run = [this] { N_NewClick(); }},
      {.id = "SBOpen", .lang = HintRec(1), .hint = "Открыть", .run = [this] { N_OpenClick(); }},
      {.id = "SBSave", .lang = HintRec(2), .hint = "Сохранить", .run = [this] { N_SaveClick(); },
       .enabled = [&p] { return p.BoardModified(); }},
      {.id = "SBPrint", .lang = HintRec(3), .hint = "Печать", .run = [this] { N_PrintClick(); }},
      {.id = "SBPreview", .lang = HintRec(4), .hint = "Предварительный просмотр",
       .run = [this] { N_PreviewClick(); }},
      {.id = "SBCut", .lang = HintRec(5), .hint = "Вырезать", .run = [this] { N_CutClick(); },
       .enabled = selected},
      {.id = "SBCopy", .lang = HintRec(6), .hint = "Копировать",
       .run = [this] { N_CopyClick(); }, .enabled = selected},
      {.id = "SBPaste", .lang = HintRec(7), .hint = "Вставить", .run = [this] { N_PasteClick(); },
       .enabled = [&p] { return BoardHasContent(p.ClipboardBoard); }},
      {.id = "SBUndo", .lang = HintRec(8), .hint = "Отменить", .run = [this] { N_UndoClick(); },
       .enabled = [&p] { return CanUndo(p.Undo); }},
      {.id = "SBRedo", .lang = HintRec(9), .hint = "Повторить", .run = [this] { N_RedoClick(); },
       .enabled = [&p] { return CanRedo(p.Undo); }},
      {.id = "SBPage", .lang = HintRec(10), .hint = "Параметры страницы",
       .run = [this] { if (sheets_) sheets_->N_PageClick(); }},
      {.id = "SBZoomUndo", .lang = HintRec(222), .hint = "Предыдущий масштаб и позиция",
       .run = [this] {
         PopZoomHistory(program_.View);
         RedrawAll(program_.View, *this);
       },
       .enabled = [&p] { return p.View.ZoomUndoEnabled; }},
      {.id = "SBTraceProp", .lang = HintRec(19), .hint = "Параметры трассировки",
       .run = [this] { ShowTraceSettings(program_, this); }},
      {.id = "SBRouteProp", .lang = HintRec(20), .hint = "Настройки автотрассировки",
       .run = [this] { ShowRouterSettings(program_, this); }},
      {.id = "SBAutoRoute", .lang = HintRec(21), .hint = "Запуск автотрассировки",
       .run = [this] { RunAutoRouteCommand(program_, this); }},
      {.id = "SBCheck", .lang = HintRec(22), .hint = "Показать ошибки трассировки",
       .run = [&p] { RunDesignRuleCheck(p); }},
      {.id = "SBDrcProp", .lang = HintRec(230), .hint = "Параметры проверки ошибок",
       .run = [this] { ShowDrcRulesWindow(program_, this); }},
      {.id = "SBElement", .lang = HintRec(38), .hint = "Вставить компонент",
       .run = [this] { N_InsertElClick(); }},
  });
}

std::vector<TCommand> TForm1::CommandTable() {
  std::vector<TCommand> table;
  AddFileCommands(table);
  AddEditCommands(table);
  AddViewCommands(table);
  AddZoomGridCommands(table);
  AddObjectCommands(table);
  AddTraceCommands(table);
  AddLayerHelpCommands(table);
  AddButtonCommands(table);
  AddToolPanelCommands(table);
  AddPopupCommands(table);
  AddRoutingCommands(table);
  return table;
}

// The tools of the three panels and the zoom area: pressed while the editor's tool is theirs.
void TForm1::AddToolPanelCommands(std::vector<TCommand>& t) {
  for (const TToolButton& b : kToolButtons) {
    const std::string_view name = b.Name;
    const auto row = std::find_if(std::begin(kToolTips), std::end(kToolTips),
                                  [name](const ToolTip& tip) { return name == tip.id; });
    t.push_back({.id = b.Name, .lang = row->lang, .hint = b.Hint, .flags = kCmdCheck,
                 .run = [this, id = b.Name] { ToolButtonClick(id); },
                 .checked = [this, id = b.Name] { return ToolPressed(id); }});
  }
  t.push_back({.id = "SBZoomArea", .lang = HintRec(221), .hint = "Увеличить область",
               .flags = kCmdCheck, .run = [this] { SBZoomAreaClick(); },
               .checked = [this] { return ToolPressed("SBZoomArea"); }});
}

std::span<const TMenuNode> ToolPanelButtons() {
  static const std::vector<TMenuNode> ids = [] {
    std::vector<TMenuNode> out;
    for (const TToolButton& b : kToolButtons) out.push_back({b.Name});
    out.push_back({"SBZoomArea"});
    return out;
  }();
  return ids;
}

void AddCommandButtons(commonui::TCommandSet& set, QToolBar* bar,
                       std::span<const TMenuNode> ids) {
  for (const TMenuNode& node : ids) {
    if (node.id == "-") {
      bar->addSeparator();
    } else if (QToolButton* b = set.Button(node.id, bar)) {
      b->setAutoRaise(true);
      bar->addWidget(b);
    }
  }
}

std::span<const TMenuNode> FileButtons() {
  static const std::vector<TMenuNode> ids = {
      {"SBNew"}, {"SBOpen"}, {"SBSave"}, {"SBPrint"}, {"SBPreview"}, {"-"}, {"SBCut"},
      {"SBCopy"}, {"SBPaste"}, {"SBUndo"}, {"SBRedo"}, {"SBPage"}, {"-"}};
  return ids;
}

std::span<const TMenuNode> RoutingButtons() {
  static const std::vector<TMenuNode> ids = {
      {"SBTraceProp"}, {"SBRouteProp"}, {"SBAutoRoute"}, {"SBCheck"}, {"SBDrcProp"}};
  return ids;
}

}  // namespace layout
