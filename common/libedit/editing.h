#pragma once
#include <span>
#include <string>

#include "common/edit/tool.h"
#include "common/libedit/view.h"
#include "common/pointer.h"

// What the two library editors' editing machines share beside the hit geometry: the pointer's
// buttons and cursors, the keys the machines read, the window services they ask for, the status
// bar's coordinates and the inverted rectangles of the rubber band and the zoom area.
namespace libedit {

using common::TCursor;
using common::TMouseButton;
using edit::TKey;

// What the window does for an editing machine. Every member does nothing by default.
class TEditingHost {
 public:
  virtual ~TEditingHost() = default;
  // Gate opened, view cleared and redrawn at once.
  virtual void RepaintNow() {}
  virtual void RefreshLayerList() {}
  virtual void UpdateEditMenu() {}
  // SBUp pressed (no figure tool stays down), the text positioning item unchecked.
  virtual void ReleaseFigureTools() {}
  // SBUp1 pressed (SBMove released), the text positioning item unchecked.
  virtual void ReleaseLayerTool() {}
  // SBZoomDown pressed (SBZoomArea released).
  virtual void ReleaseZoomArea() {}
  virtual void SetStatusXY(const std::string& /*x*/, const std::string& /*y*/) {}
  virtual void SetHint(const std::string& /*hint*/) {}
  virtual void SetCursor(TCursor /*cursor*/) {}
  virtual void StartCaret() {}
  virtual void StopCaret() {}
};

// The menu checks and settings both editors read, as plain values.
struct TPointerOptions {
  bool gridOn = false;
  double gridStep = 1.27;
  bool gridCentre = false;  // snap to the centres of the cells
  double unitFactor = 1.0;
  std::string unitLabel;
  char decimalSeparator = '.';
};

// What both editors keep between the window's events besides the tools.
struct TPointerState {
  bool Modifier = false;  // Ctrl or Shift held
  bool MoveGuard = false;
  TCursor Cursor = TCursor::crDefault;
  std::string Hint;
};

// A world coordinate as the status bar and the hints show it: in the display unit, to 0.01.
std::string StatusCoordinate(double v, double unitFactor, char decimalSeparator);
// A release that ends a gesture lies more than `d` from its start in X or in Y.
bool MovedBeyond(TDPoint start, double x, double y, double d);
// A figure typed by its coordinates is seen and can be picked only when its points do not all
// coincide: a line from a point to itself is drawn as nothing.
bool FigureHasExtent(std::span<const TDPoint> points);
// The library view as the editing tools map world points to its pixels.
class TViewPixels : public edit::TViewMapping {
 public:
  explicit TViewPixels(const TView& v) : v_(v) {}
  int PixelX(double x) const override;
  int PixelY(double y) const override;
  double Scale() const override;

 private:
  const TView& v_;
};

// The rubber band or zoom rectangle (edit::DrawInvertedFrame) on the view's canvas, if any.
void DrawInvertedFrame(TView& v, TDPoint a, TDPoint b);

}  // namespace libedit
