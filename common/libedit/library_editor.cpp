#include "common/libedit/library_editor.h"

#include "common/edit/zoom_area.h"

namespace libedit {

void DropGesture(edit::TToolRunner& tools, edit::TToolHost& host) {
  // A zoom area is armed by its button over whatever else goes on, and nothing starts over it: it
  // is the top when armed, and it stays.
  const edit::TTool* zoom = tools.Find<edit::TZoomAreaTool>();
  while (tools.Top() != nullptr && tools.Top() != tools.Current() && tools.Top() != zoom)
    tools.Drop(host);
  edit::TTool* chosen = tools.Current();
  if (chosen == nullptr || chosen == zoom) return;
  if (chosen->Busy()) edit::Apply(chosen->Key(edit::TKey::Escape, {}), host);
  edit::Apply(chosen->Cancel(), host);
}

bool DragUnderWay(const edit::TToolRunner& tools) {
  const edit::TTool* top = tools.Top();
  return top != nullptr && top != tools.Current() && top != tools.Find<edit::TZoomAreaTool>();
}

bool GestureUnderWay(const edit::TToolRunner& tools) {
  if (DragUnderWay(tools)) return true;
  const edit::TTool* chosen = tools.Current();
  return chosen != nullptr && chosen != tools.Find<edit::TZoomAreaTool>() && chosen->Busy();
}

bool GiveUpGesture(edit::TToolRunner& tools, edit::TToolHost& host) {
  if (!GestureUnderWay(tools)) return false;
  DropGesture(tools, host);
  return true;
}

}  // namespace libedit
