#include "rozararez/editor/view_tools.h"

namespace rozararez {
namespace {

// Giving up a view gesture records nothing: its cancel answers End, so this host is never asked
// for a snapshot.
class TNoSnapshotHost : public edit::TToolHost {
 public:
  void PushSnapshot() override {}
  void RestoreSnapshot() override {}
};

}  // namespace

bool Banding(const TEditor& e) { return e.Stack().Find<edit::TBandTool>() != nullptr; }

bool Panning(const TEditor& e) { return e.Hand() != nullptr; }

void EndGesture(TEditor& e, edit::TTool* gesture) {
  if (gesture == nullptr) return;
  TNoSnapshotHost none;
  e.Tools().Drop(none, *gesture);
}

}  // namespace rozararez
