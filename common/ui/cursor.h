#pragma once
#include <Qt>

#include "common/pointer.h"

// The pointer between Qt and the editors' machines, the same in the four programs.
namespace commonui {

// The shape a machine's cursor shows; crDefault is the arrow.
Qt::CursorShape QtCursor(common::TCursor c);
// A press's button as the machines number it; any button but left and right is the middle one.
common::TMouseButton MouseButtonOf(Qt::MouseButton b);

}  // namespace commonui
