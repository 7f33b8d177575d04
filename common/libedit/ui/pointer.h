#pragma once
#include <Qt>

#include "common/libedit/editing.h"
#include "common/libedit/editor_view.h"

class QWidget;

// The drawing area's pointer as both library editors' machines take it.
namespace libedit {

TMouseButton MouseButtonOf(Qt::MouseButton b);
// Ctrl or Shift held.
bool ModifierHeld(Qt::KeyboardModifiers m);
// A pixel of the drawing area as a world point of the main view.
TDPoint ImageToWorld(const TEditorViewState& v, int x, int y);
void ApplyCursor(QWidget& w, TCursor c);

}  // namespace libedit
