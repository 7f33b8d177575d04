#pragma once
// What the dialog suites share: a document of one empty free part, and components to list.
#include <string>
#include <vector>

#include "symbols/dialogs/pin_dialogs.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"

namespace symbols::testing {

struct DialogBench {
  ComponentDocument doc;
  TDialogUnit mm{1.0, '.'};

  DialogBench() {
    NewUntitledELibrary(doc);
    doc.library.currentComponent = -1;
    SelectComponent(doc, 0, true);
  }
  TERecord& Part() { return *CurrentPart(doc); }
  std::size_t Snapshots() const { return doc.undo.snapshots.size(); }
};

// A component of `parts` live parts named `name`.
inline TRecAr NamedComponent(const std::string& name, std::size_t parts) {
  TRecAr c(parts);
  for (TERecord& p : c) {
    p.present = true;
    p.componentName = name;
    p.partName = "A";
  }
  return c;
}

}  // namespace symbols::testing
