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
  // The bus tool's press leaves the next leg to the release.
  if (button != TMouseButton::Left || StampFieldPressed(ctx.Ed.State) || e_.Tool() == ctBus)
    return TToolAnswer::None;
  Line().endKind = ekFree;
  if (e_.Tool() == ctWire) PressStep(ctx);
  return TToolAnswer::None;
}

bool TLineEntry::LeavesPress(TMouseButton button) const {
  return button != TMouseButton::Left || e_.Tool() != OwnTool() || StampFieldPressed(e_.State()) ||
         e_.Held().HoldsSegment();
}

TToolAnswer TLineEntry::OwnRelease(TMouseButton button, TDPoint at) {
  if (button != TMouseButton::Left) return TToolAnswer::None;
  TPointerContext ctx = e_.Context();
  return ReleaseStep(ctx, at.x, at.y);
}

TLineEntry* LineEntry(const TEditor& e) { return e.Stack().Find<TLineEntry>(); }

void EndWireEntry(TEditor& e) {
  TNoRecordHost none;
  while (TLineEntry* entry = LineEntry(e)) e.Tools().Drop(none, *entry);
}

}  // namespace rozararez
