#pragma once
#include "common/edit/tool.h"

// Placing: while the tool is chosen, a ghost of what is to be placed follows the pointer, the
// rotate key turns it a quarter, and each left press places one (one undo step each). The tool
// stays chosen for the next one.
namespace edit {

// The document's side: what is placed and how its ghost looks.
class TPlaceTarget {
 public:
  virtual ~TPlaceTarget() = default;
  // Places one at the point, turned `turns` quarter turns (0..3) from how it came. False when
  // nothing could be placed (its library gone): the document is unchanged and the tool ends.
  virtual bool Place(TDPoint at, int turns) = 0;
  // The ghost at the point, turned: drawn inverted, so that drawing it twice takes it away.
  virtual void DrawGhost(platform::Canvas& /*canvas*/, const TViewMapping& /*view*/,
                         TDPoint /*at*/, int /*turns*/) {}
  // The rotate key turned what is placed a quarter; `turns` is the new count (0..3). A target
  // that keeps a turned copy of the record for its ghost turns it here.
  virtual void Turned(int /*turns*/) {}
};

struct TPlaceRules {
  // The ghost is shown (the "body while placing" option); without it the rotate key turns
  // nothing, as no one could see the turn.
  bool ghost = true;
  // A press moves the ghost to its point (and shows it). An editor that moves the ghost only at
  // its own drawing pace leaves it where it stands, shown or not.
  bool pressMovesGhost = true;
};

class TPlaceTool : public TTool {
 public:
  TPlaceTool(TToolHost& host, TPlaceTarget& target, TPlaceRules rules = {})
      : host_(host), target_(target), rules_(rules) {}

  // A left press places one at its point: Commit, or End when nothing could be placed.
  TToolAnswer Press(TMouseButton button, TDPoint at, TModifiers keys) override;
  // The ghost follows the pointer.
  TToolAnswer Move(TDPoint at) override;
  // Rotate turns the ghost a quarter once it is shown.
  TToolAnswer Key(TKey key, std::string_view text) override;
  bool TakesKey(TKey key, std::string_view /*text*/) const override {
    return key == TKey::Rotate && GhostShown();
  }
  void DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) override;

  // The ghost is on screen: the pointer has been over the view since the tool was chosen.
  bool GhostShown() const { return rules_.ghost && pointerKnown_; }
  int Turns() const { return turns_; }
  // Where the ghost stands (the pointer's last point).
  TDPoint At() const { return at_; }
  // The view was drawn afresh without the ghost: it shows again at the pointer's next move (an
  // editor that moves the ghost only at its drawing pace). A caller outside the runner's calls
  // hides the overlay around it.
  void HideGhost() { pointerKnown_ = false; }

 private:
  TToolHost& host_;
  TPlaceTarget& target_;
  TPlaceRules rules_;
  bool pointerKnown_ = false;
  TDPoint at_;
  int turns_ = 0;
};

}  // namespace edit
