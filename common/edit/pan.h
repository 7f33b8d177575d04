#pragma once
#include "common/edit/tool.h"

// The hand: the right button held over an empty place drags the view. It works in pixels of the
// drawing area (the runner's pointer events with a pixel point): the world point under the
// pointer moves with the view, so it cannot say how far the hand went. The first moves only
// count, so that a right click with a little jitter still opens the menu; after them each move
// shifts the view by the whole world units the hand went since the last shift. An idle move is
// the tool's below as well (the pointer's tracking goes on); a move that pans is the hand's only.
namespace edit {

// The view's side.
class TPanTarget {
 public:
  virtual ~TPanTarget() = default;
  // The whole world units that many pixels make at the view's scale, rounded the view's way.
  virtual int PanUnits(int pixels) const = 0;
  // The view's centre moves by (dx, dy) world units (either may be 0); the view is redrawn.
  virtual void PanBy(int dx, int dy) = 0;
  // The hand let go; `panned` is false when it never moved the view, and `released` false when
  // it was given up rather than let go by a release (a release that never panned is a click:
  // the editor's menu may open).
  virtual void PanEnded(bool /*panned*/, bool /*released*/) {}
};

struct TPanRules {
  // Moves that only count before the view starts to follow.
  int idleMoves = 11;
  // The buttons are the tool below's as well: a press (another button while the hand is held)
  // counts the idle moves again and is passed on, and a release ends the hand before it is
  // passed on, so that the tool below can ask the target whether the hand panned.
  bool passButtons = false;
};

class TPanTool : public TTool {
 public:
  // `press` is the pixel point of the press that armed the hand.
  TPanTool(TPanTarget& target, TPixelPoint press, TPanRules rules = {})
      : target_(target), anchor_(press), pixel_(press), rules_(rules) {}

  void PointerPixel(TPixelPoint pixel) override { pixel_ = pixel; }
  // A press is the tool's below only by the rules (passButtons).
  TToolAnswer Press(TMouseButton button, TDPoint at, TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  // Any button's release ends the hand.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  TToolAnswer Cancel() override;
  bool Busy() const override { return true; }
  TGestureKind Gesture() const override { return TGestureKind::Drag; }

  // The view follows the hand (the idle moves are over).
  bool Panning() const { return moves_ >= rules_.idleMoves; }
  // The idle moves count again from none (another press while the hand is held).
  void CountAgain() { moves_ = 0; }

 private:
  TPanTarget& target_;
  TPixelPoint anchor_;  // where the hand was at the last shift, per axis
  TPixelPoint pixel_;
  TPanRules rules_;
  int moves_ = 0;
};

}  // namespace edit
