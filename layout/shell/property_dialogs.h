#pragma once
// The property windows of the board: what opens them. Each function shows its window (created
// once per parent and reused, its texts from the language tables), and an OK that changes the
// board pushes exactly one undo snapshot (which marks the board modified) and asks for a
// redraw; Cancel, or closing the window, changes nothing. The main window's menus and the
// context menus call these; they work on the slots given, never on hover state.
#include <vector>

#include "common/pattern.h"

class QWidget;

namespace layout {

struct LayoutProgram;

// "Свойства слоев" (TLayerForm) for the current layer; true when the board changed.
bool ShowLayerProperties(LayoutProgram& p, QWidget* parent);
// "Слой" (TForm5): the picked layer's slot, -1 when cancelled.
int PickLayer(LayoutProgram& p, QWidget* parent);
// "Ширина линий" (TForm41): true when a width changed (a setting: no undo snapshot).
bool ShowLineWidths(LayoutProgram& p, QWidget* parent);
// "Границы платы" (TForm17), shown without waiting.
void ShowOutlineEditor(LayoutProgram& p, QWidget* parent);
// The display unit changed: an outline window open over `parent` follows it.
void OutlineEditorUnitChanged(QWidget* parent);
// "Свойства компонента" (TForm3); a free pad or a mounting hole gets the hole window instead.
bool ShowComponentProperties(LayoutProgram& p, int component, QWidget* parent);
// "Параметры выводов" (TForm19) of a component.
bool ShowPadParameters(LayoutProgram& p, int component, QWidget* parent);
// One pad's properties (TForm25).
bool ShowPadProperties(LayoutProgram& p, int component, int pad, QWidget* parent);
// "Параметры установки" (TForm32): true when a setting changed (no undo snapshot).
bool ShowPlacementParameters(LayoutProgram& p, QWidget* parent);
// "Свойства отверстия" / "Свойства вывода" (TForm33) of a free pad or mounting hole.
bool ShowHoleProperties(LayoutProgram& p, int component, QWidget* parent);
// The vias of a net at its selected point (TForm18).
bool ShowNetVias(LayoutProgram& p, int net, QWidget* parent);
// "Межслойные переходы" (TForm8): the via defaults; true when the board changed.
bool ShowViaDefaults(LayoutProgram& p, QWidget* parent);

// "Свойства сети" (TForm13) of a net and the selected nets.
bool ShowNetProperties(LayoutProgram& p, int net, QWidget* parent);
// "Таблица связей" (TForm10) starting at a net (NetTableNet; -1: none shown). Each removal,
// addition and new net is one undo step; closing rebuilds connectivity. True when it changed
// the board.
bool ShowNetTable(LayoutProgram& p, int net, QWidget* parent);
// "Сеть" (TForm9): the picked net's slot, -1 when cancelled or there is none.
int PickNet(LayoutProgram& p, QWidget* parent);
// "Выбор ширины" (TForm12): the routing width when given (the routing menu's), else the net's
// selected segment, else the net and the selected nets. It pushes its own undo snapshot when the
// board changed: callers push none.
bool ShowWidthPick(LayoutProgram& p, int net, QWidget* parent, double* routeWidth = nullptr);
// "Создание таблицы" (TForm36) at a board point; true (and one undo step) when made.
bool ShowCreateTable(LayoutProgram& p, double x, double y, QWidget* parent);
// "Свойства ячейки" (TForm37) of the table's selected cell.
bool ShowCellProperties(LayoutProgram& p, int table, QWidget* parent);
// "Свойства таблицы" (TForm39).
bool ShowTableProperties(LayoutProgram& p, int table, QWidget* parent);
// "Свойства фигуры" (TForm14) of a shape and the selected shapes.
bool ShowShapeProperties(LayoutProgram& p, int shape, QWidget* parent);
// "Создание заливки" (TForm40) on the current layer from the entered outline. It pushes its own
// undo snapshot when the pour was made: callers push none.
bool ShowNewPour(LayoutProgram& p, const std::vector<common::TDPoint>& outline, QWidget* parent);
// "Свойства заливки" (TForm47).
bool ShowPourProperties(LayoutProgram& p, int plane, QWidget* parent);

}  // namespace layout
