#pragma once
#include <Qt>

#include "common/libedit/editing.h"
#include "common/libedit/editor_view.h"
#include "common/ui/cursor.h"

class QObject;
class QWidget;

// The drawing area's pointer as both library editors' machines take it.
namespace libedit {

using commonui::MouseButtonOf;
// Ctrl or Shift held.
bool ModifierHeld(Qt::KeyboardModifiers m);
// A pixel of the drawing area as a world point of the main view.
TDPoint ImageToWorld(const TEditorViewState& v, int x, int y);
// The default cursor is the one the area inherits; every other shape through the one mapping.
void ApplyCursor(QWidget& w, TCursor c);

// KeyPreview: with an application-wide event filter the form sees every key of its own controls
// first. Only the focused control's delivery counts (a key a child leaves goes on to its parents,
// which would hand it to the form again).
bool IsKeyPreviewDelivery(const QWidget& form, QObject* watched);
// Controls that take typed keys themselves (a combo box selects its items by them): they keep
// their typing, so Ctrl and "+" typed into the scale box zoom nothing.
bool IsEditBox(const QWidget* w);

}  // namespace libedit
