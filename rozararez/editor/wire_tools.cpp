#include "rozararez/editor/wire_tools.h"

#include "rozararez/editor/press.h"

namespace rozararez {
namespace {

// Dropping a wire or bus records nothing: its tool answers End to the cancel, so no snapshot is
// taken or restored, and this host is never asked for one.
class TNoRecordHost : public edit::TToolHost {
 public:
  void PushSnapshot() override {}
  void RestoreSnapshot() override {}
};

}  // namespace

TToolAnswer TLineEntry::OwnPress(TMouseButton button, TDPoint, edit::TModifiers) {
  TPointerContext ctx = e_.Context();
  if (button != TMouseButton::Left || StampFieldPressed(ctx.Ed.State)) return TToolAnswer::None;
  PressStep(ctx);
  return TToolAnswer::None;
}

bool TLineEntry::LeavesPress(TMouseButton button) const {
  return button != TMouseButton::Left || !OverChosen() || StampFieldPressed(e_.State()) ||
         e_.HoldsSegment();
}

TToolAnswer TLineEntry::OwnRelease(TMouseButton button, TDPoint at) {
  if (button != TMouseButton::Left) return TToolAnswer::None;
  TPointerContext ctx = e_.Context();
  return ReleaseStep(ctx, at.x, at.y);
}

TLineEntry* LineEntry(const TEditor& e) { return e.LineEntered(); }

void EndWireEntry(TEditor& e) {
  TNoRecordHost none;
  while (TLineEntry* entry = LineEntry(e)) e.Tools().Drop(none, *entry);
}

}  // namespace rozararez
