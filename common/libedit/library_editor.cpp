#include "common/libedit/library_editor.h"

#include "common/edit/zoom_area.h"

namespace libedit {

void DropGesture(edit::TToolRunner& tools, edit::TToolHost& host) {
  // A zoom area is armed by its button over whatever else goes on, and nothing starts over it: it
  // is the top when armed, and it stays.
  const edit::TTool* zoom = tools.Find<edit::TZoomAreaTool>();
  while (tools.Top() != nullptr && tools.Top() != tools.Current() && tools.Top() != zoom)
    tools.Drop(host);
  if (edit::TTool* chosen = tools.Current(); chosen != nullptr && chosen != zoom)
    edit::Apply(chosen->Cancel(), host);
}

}  // namespace libedit
