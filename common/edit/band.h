#pragma once
#include "common/edit/tool.h"

// Band selection: a press on nothing fixes one corner, the other follows the pointer, and the
// release hands the rectangle to the document, which selects what it holds. Selecting is no
// edit: the band never records an undo step.
namespace edit {

// The document's side of the band: the hit set of the rectangle (and the panels that follow).
class TBandTarget {
 public:
  virtual ~TBandTarget() = default;
  virtual void SelectInRect(TDPoint fixed, TDPoint moving) = 0;
  // The moving corner followed the pointer here (an editor that shows the pointer's position
  // while the band is drawn).
  virtual void BandMoved(TDPoint /*at*/) {}
};

struct TBandRules {
  // Every press is the tool below's, which starts the band again where it pleases (Begin): the
  // band itself neither starts nor goes on from a press.
  bool passPresses = false;
};

class TBandTool : public TTool {
 public:
  TBandTool(TToolHost& host, TBandTarget& target, TBandRules rules = {})
      : host_(host), target_(target), rules_(rules) {}

  // A left press starts the band at the point; any other press leaves it as it is (passed on,
  // every press, by the rules that say so).
  TToolAnswer Press(TMouseButton button, TDPoint at, TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  // Any button's release selects and ends the band.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  void DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) override;
  bool Busy() const override { return active_; }
  TGestureKind Gesture() const override { return active_ ? TGestureKind::Drag : TGestureKind::None; }

  // The band started at the point by a press the tool below heard (again, when it was drawn).
  void Begin(TDPoint at);

 private:
  TToolHost& host_;
  TBandTarget& target_;
  TBandRules rules_;
  bool active_ = false;
  TDPoint fixed_, moving_;
};

}  // namespace edit
