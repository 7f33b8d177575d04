#include "rozararez/editor/wire_tools.h"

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

void EndWireEntry(TEditorState& s) {
  TNoRecordHost none;
  while (TWireTool* wire = s.Tools.Find<TWireTool>()) s.Tools.Drop(none, *wire);
  while (TBusTool* bus = s.Tools.Find<TBusTool>()) s.Tools.Drop(none, *bus);
}

}  // namespace rozararez
