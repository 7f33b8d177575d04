#pragma once
// What the dialog suites share: a library of one empty pattern being edited, with undo.
#include "common/patternops.h"
#include "patterns/dialogs/pad_dialogs.h"
#include "patterns/model/editing.h"
#include "patterns/model/parametric.h"

namespace patterns::testing {

struct DialogBench {
  PatternDocument doc;
  PatternUndo undo;
  PatternUndoHooks hooks;
  TDialogUnit mm{3.0, '.'};

  DialogBench() {
    NewUntitledLibrary(doc);
    SelectPattern(doc, undo, 0, true);
    doc.saved = true;
  }
  TPatternEdit Edit() { return {doc, undo, hooks}; }
  TComRecord& P() { return doc.current; }
  std::size_t Snapshots() const { return undo.snapshots.size(); }
  // A through pad at (x, y) world units, 3 x 3 with hole 1, not following the defaults.
  std::int32_t Pad(double x, double y, bool selected = false) {
    const std::int32_t i = PlaceSinglePad(doc, x, y);
    TContact& c = P().pads[static_cast<std::size_t>(i)];
    c.followsDefaults = false;
    c.width = c.height = 3.0;
    c.hole = 1.0;
    c.shape = common::psEllipse;
    c.mark = selected;
    return i;
  }
};

}  // namespace patterns::testing
