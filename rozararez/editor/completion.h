#pragma once
#include "rozararez/editor/pointer_common.h"

// The release of a mouse button on the drawing area finishes what the press and the pointer
// tracking started: the zoom area, the selection band, label drags, moves and segment drags
// (wires tidied after them), shapes (the arc's two phases, polyline and polygon vertices), and
// after a right click the context menu of the object under the pointer. Every edit it completes
// is one undo step.
namespace rozararez {

// The window's event, which the editor hands to its tools (editor.cpp), in pixels: the release
// at the world point with its pixel point; the hand ends.
void ImageMouseUp(TPointerContext& ctx, TMouseButton button, int x, int y);
// The release at a world point, handed to the editor's tools. A failure inside it puts the
// schematic back to the last undo snapshot, tells the user (message 101) and drops the gesture
// under way, so the document is never left half tidied (TEditor::Release).
void HandleMouseUp(TPointerContext& ctx, TMouseButton button, double x, double y);


// What a right click opens for the hover left by the last move: the targets of the menu set,
// the object selected with its group; None when nothing is hovered.
PopupMenuKind PrepareContextMenu(TPointerContext& ctx, double x, double y);

// Within this distance of its first vertex a polyline or polygon is finished.
inline constexpr double kFigureCloseDistance = 4.0;
// A shape released nearer its start than this (in x and in y) is not made yet.
inline constexpr double kShapeMinSize = 2.0;
// A zoom rectangle must be larger than this in x or in y.
inline constexpr double kZoomAreaMinSize = 10.0;
// The hand's moves that only count before the view follows it.
inline constexpr int kHandIdleMoves = 11;

}  // namespace rozararez
