#pragma once
#include <functional>

class QScrollBar;

namespace platform {
class DrawingArea;
}

namespace commonui {

// The mouse wheel over a main window's drawing area, the same in the four programs: a notch moves
// the bar one position (the window's handler of the bar moves the view), the horizontal bar with
// Shift; with Ctrl `zoom` gets the notches (positive: in) and the pointer's pixel in the area.
void ConnectWheel(platform::DrawingArea* area, QScrollBar* horizontal, QScrollBar* vertical,
                  std::function<void(int notches, int x, int y)> zoom);

}  // namespace commonui
