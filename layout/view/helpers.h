#pragma once
#include <string>
#include <string_view>

#include "common/key_filters.h"
#include "common/pattern.h"
#include "common/refdes.h"
#include "common/geom/gaps.h"
#include "common/view/hittest.h"
#include "layout/view/view.h"

namespace layout {

// The status bar and the image hint of the main window, as the status hint drives them.
class TStatusHintTarget {
 public:
  virtual ~TStatusHintTarget() = default;
  virtual void SetStatusPanelText(const std::string& text) = 0;  // panel 0 of StatusBar1
  virtual void SetImageHint(const std::string& text) = 0;        // hint of Image1
  virtual void ProcessMessages() = 0;  // may run a pointer move inside the call
  virtual void CancelHint() = 0;
};

// The text last shown; pointer tracking calls ShowStatusHint on every move, and an unchanged
// text must cost nothing and must not flicker.
struct TStatusHint {
  std::string LastHint;
};

void ShowStatusHint(TStatusHint& hint, TStatusHintTarget& target, const std::string& text);

using common::FilterDigitKey;
using common::FilterFloatKey;
using common::FilterFloatListKey;
using common::FilterIntListKey;

// The hit geometry of the board, shared with the schematic: a box widened by 1 + 2 / the main
// view's scale (two pixels on the screen) and the distance from a line.
using view::PointLineDistance;
using view::PointNearSegmentBox;
// Never 0: coinciding points give 0.000001, so callers may divide by it.
inline double PointDistance(double x1, double y1, double x2, double y2) {
  return common::DistanceNonZero({x1, y1}, {x2, y2});
}
using common::RemoveSpaces;

// The rubber-line points of the editor: the routing preview runs from the end point to the
// start point (the names are the editor's, kept as they are).
struct TRubberPoints {
  double RubberStartX = 0.0;
  double RubberStartY = 0.0;
  double RubberEndX = 0.0;
  double RubberEndY = 0.0;
};

// Snaps the pointer (x1, y1) to 0, 45 or 90 degrees around (x0, y0) into RubberStartX/Y.
void SnapAngle45(TRubberPoints& rubber, double x0, double y0, double x1, double y1);
// (lastX, lastY) is the last entered point of the chain being routed; (tx, ty) the target.
void SetRoutePreview(TRubberPoints& rubber, double lastX, double lastY, double tx, double ty);
// A straight leg and a 45-degree leg with the current pen; drawn twice in the inverting pen
// mode it erases itself.
void DrawRoutePreview(TView& view, const TRubberPoints& rubber);

}  // namespace layout
