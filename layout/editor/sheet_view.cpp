/*
 * Passes the sheet code's drawing calls on to the view's own functions.
 */
#include "layout/editor/sheet_view.h"

namespace layout {

bool LayoutSheetView::SetMirror(bool on) {
  // Returns the previous mirror state so that a caller can put it back; a view without options
  // changes nothing and reports false.
  if (view_.Options == nullptr) return false;
  const bool was = view_.Options->Mirror;
  view_.Options->Mirror = on;
  return was;
}

void LayoutSheetView::Line(double x1, double y1, double x2, double y2) {
  ViewLine(view_, x1, y1, x2, y2);
}

void LayoutSheetView::FrameRect(double x1, double y1, double x2, double y2) {
  ViewFrameRect(view_, x1, y1, x2, y2);
}

void LayoutSheetView::Text(int angle, std::string_view text, double x, double y, double size) {
  ViewText(view_, angle, text, x, y, size);
}

}  // namespace layout
