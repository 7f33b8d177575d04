/*
 * Runs each pointer event through the wire or bus being drawn, then decides whether the chosen
 * tool gets it too. Press, Move and Release call the derived line's PressStep, Step and
 * ReleaseStep. A step may close the line, so Handed reads open_ afterwards to tell staying from
 * leaving.
 */
#include "rozararez/editor/wire_tools.h"

#include "rozararez/editor/press.h"

namespace rozararez {

TToolAnswer TLineEntry::Press(TMouseButton button, TDPoint, edit::TModifiers) {
  const TToolAnswer own = OwnPress(button);
  if (!open_ || LeavesPress(button)) return Handed(own);
  // The press is the line's alone; it forgets what every press forgets.
  TPointerContext c = e_.Context();
  ForgetPressTargets(c);
  c.Ed.State.PopupTable = -1;
  return own;
}

TToolAnswer TLineEntry::OwnPress(TMouseButton button) {
  TPointerContext ctx = e_.Context();
  if (button != TMouseButton::Left || StampFieldPressed(ctx.Ed.State)) return TToolAnswer::None;
  PressStep(ctx);
  return TToolAnswer::None;
}

bool TLineEntry::LeavesPress(TMouseButton button) const {
  return button != TMouseButton::Left || !OverChosen() || StampFieldPressed(e_.State()) ||
         e_.Gestures().HoldsSegment();
}

TToolAnswer TLineEntry::Handed(TToolAnswer own) {
  // An open line with nothing to record answers Pass, so the event goes on down; a Commit or
  // Revert is returned as it is.
  if (open_) return own == TToolAnswer::None ? TToolAnswer::Pass : own;
  // Closed: it leaves with its part recorded.
  Cancel();
  // The closing step's Commit or Revert is folded into the leaving answer, so one return value
  // carries both.
  if (own == TToolAnswer::Commit) return TToolAnswer::CommitEndPass;
  if (own == TToolAnswer::Revert) return TToolAnswer::RevertEndPass;
  return TToolAnswer::EndPass;
}

TToolAnswer TLineEntry::Move(TDPoint at) {
  TPointerContext c = e_.Context();
  // When TrackPointer returns false the line takes no step.
  if (TrackPointer(c, at.x, at.y)) Step(c, at.x, at.y);
  return TToolAnswer::None;
}

TToolAnswer TLineEntry::Release(TMouseButton button, TDPoint at) {
  TToolAnswer own = TToolAnswer::None;
  if (button == TMouseButton::Left) {
    TPointerContext ctx = e_.Context();
    own = ReleaseStep(ctx, at.x, at.y);
  }
  const TToolAnswer answer = Handed(own);
  // A right release opens the chosen tool's menu; any other is the line's alone.
  return button == TMouseButton::Right ? answer : edit::OwnPart(answer);
}

TToolAnswer TLineEntry::Cancel() {
  // Handed calls this as well and drops the returned End.
  open_ = false;
  return TToolAnswer::End;
}

edit::TGestureKind TLineEntry::Gesture() const {
  return open_ ? edit::TGestureKind::Entry : edit::TGestureKind::None;
}

TLineEntry* LineEntry(const TSheetToolHost& e) { return e.Gestures().LineEntered(); }

void EndWireEntry(TSheetToolHost& e) { e.Gestures().DropLines(); }

}  // namespace rozararez
