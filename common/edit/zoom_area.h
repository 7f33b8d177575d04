#pragma once
#include "common/edit/tool.h"

// The zoom area: armed by its button, a press places the first corner, the rectangle follows the
// pointer, and a release far enough away zooms to it. It sits over the tool in use, which goes on
// once the zoom is done.
namespace edit {

// What the zoom area asks of the view.
class TZoomTarget {
 public:
  virtual ~TZoomTarget() = default;
  virtual void ZoomToRect(TDPoint a, TDPoint b) = 0;
};

struct TZoomAreaRules {
  // A release no further than this from the first corner in X and in Y neither zooms nor ends
  // the gesture: the rectangle goes on.
  double minSize = 10.0;
  // The middle button's release zooms as the left one does; otherwise it gives the zoom up.
  bool middleZooms = false;
};

class TZoomAreaTool : public TTool {
 public:
  enum TStage { Done = 0, Armed = 1, Dragging = 2 };

  TZoomAreaTool(TToolHost& host, TZoomTarget& target, TZoomAreaRules rules = {})
      : host_(host), target_(target), rules_(rules) {}

  // A left press places the first corner; a right press gives the zoom up (End).
  TToolAnswer Press(TMouseButton button, TDPoint at, TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  // Zooms and ends, or goes on while the rectangle is too small; another button gives it up.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  void DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) override;
  bool Busy() const override { return stage_ != Done; }
  TGestureKind Gesture() const override {
    return Busy() ? TGestureKind::ViewArea : TGestureKind::None;
  }

  // The button pressed again: back to waiting for the first corner.
  void Arm() { stage_ = Armed; }
  TStage Stage() const { return stage_; }

 private:
  TToolHost& host_;
  TZoomTarget& target_;
  TZoomAreaRules rules_;
  TStage stage_ = Armed;
  TDPoint corner_, end_;
};

}  // namespace edit
