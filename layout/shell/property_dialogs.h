#pragma once
// The property windows of the board: what opens them. Each function shows its window (created
// once per parent and reused, its texts from the language tables), and an OK that changes the
// board pushes exactly one undo snapshot (which marks the board modified) and asks for a
// redraw; Cancel, or closing the window, changes nothing. The main window's menus and the
// context menus call these; they work on the slots given, never on hover state.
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

}  // namespace layout
