/*
 * Carries out the Edit menu's commands on a whole schematic document and answers which of them are
 * enabled. A command first asks a query whether it has anything to act on, then changes d.Model,
 * and pushes the undo snapshot last so that it holds the finished state. Adding a sheet needs no
 * such query, and the power and ground switch replaces the current snapshot instead of pushing
 * one. Objects live in vectors whose slots can be unused, so loops test used before anything else.
 */
#include "rozararez/editor/edit_commands.h"

#include "rozararez/editor/selection.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"
#include "rozararez/model/wires.h"

namespace rozararez {

namespace {

// The reference point of the object's group, when it belongs to a live one.
const TSchGroup* GroupOf(const Schematic& doc, std::int32_t group) {
  // A negative index, one past the end and a slot no longer used all count as no group, so callers
  // may pass an object's group field unchecked. The pointer goes into doc.SchGroups and lasts only
  // while that vector is not resized.
  if (group < 0 || group >= static_cast<std::int32_t>(doc.SchGroups.size())) return nullptr;
  const TSchGroup& g = doc.SchGroups[static_cast<std::size_t>(group)];
  return g.used ? &g : nullptr;
}

template <class T>
bool AnyOnSheet(const std::vector<T>& items, std::int32_t sheet) {
  for (const T& o : items)
    if (o.used && o.selected && o.sheet == sheet) return true;
  return false;
}

// A net is not tested by a sheet field of its own as elements are; its wires each carry one, so
// NetOnCurrentSheet decides.
bool SelectedNetOnSheet(const Schematic& doc) {
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n)
    if (doc.SchNets[n].used && doc.SchNets[n].selected && NetOnCurrentSheet(doc, n)) return true;
  return false;
}

bool SelectedBusOnSheet(const Schematic& doc) {
  for (int b = 0; b < static_cast<int>(doc.SchBuses.size()); ++b)
    if (doc.SchBuses[b].used && doc.SchBuses[b].selected && BusOnCurrentSheet(doc, b)) return true;
  return false;
}

}  // namespace

void CutDocumentSelection(SchemDocument& d, TSheetToolHost* editor, SchemDocumentUi& ui) {
  if (!AnySelectedOnSheet(d.Model)) return;
  // The copy has to come before the deletion, which removes what it reads. The undo step is the
  // one the deletion pushes.
  CopyDocumentSelection(d);
  DeleteDocumentSelection(d, editor, ui);
}

void DeleteDocumentSelection(SchemDocument& d, TSheetToolHost* editor, SchemDocumentUi& ui) {
  if (!AnySelectedOnSheet(d.Model)) return;
  DeleteSelection(d.Model, editor, d.Options);
  // Runs between the deletion and the snapshot, so that undo and redo bring back connectivity that
  // matches the remaining objects.
  UpdateConnectivity(d.Model, d.Options);
  PushUndoAndRedraw(d, ui);
}

void ArrayPasteDocumentSelection(SchemDocument& d, const std::vector<TDPoint>& offsets,
                                 SchemDocumentUi& ui) {
  if (offsets.empty() || !AnySelectedOnSheet(d.Model)) return;
  ArrayPasteDocument(d, offsets, ui);
}

void SelectAllObjects(Schematic& doc) {
  auto all = [](auto& items) {
    for (auto& o : items)
      if (o.used) o.selected = true;
  };
  all(doc.SchElements);
  all(doc.SchPorts);
  all(doc.SchShapes);
  all(doc.SchTables);
  all(doc.SchNets);
  all(doc.SchBuses);
  all(doc.SchGroups);
}

void AddDocumentSheet(SchemDocument& d, const std::string& sheetWord, SchemDocumentUi& ui) {
  AddSheet(d.Model, sheetWord);
  PushUndoAndRedraw(d, ui);
}

void GroupDocumentSelection(SchemDocument& d, SchemDocumentUi& ui) {
  // The same query enables the menu item in EditMenuStateOf, so item and command agree.
  if (!CanGroupSelection(d.Model)) return;
  GroupSelection(d.Model);
  PushUndoAndRedraw(d, ui);
}

void UngroupDocumentSelection(SchemDocument& d, SchemDocumentUi& ui) {
  if (!AnyGroupSelected(d.Model)) return;
  UngroupSelection(d.Model);
  PushUndoAndRedraw(d, ui);
}

// The centre maps to itself and four turns give the identity. About (10, 10), the point (15, 10)
// goes to (10, 5), and that one to (5, 10).
TDPoint QuarterTurn(double cx, double cy, double x, double y) {
  return {cx - cy + y, cx + cy - x};
}

// Turns the objects kind by kind and re-attaches wire ends only when all have turned. Group points
// are read but not moved here, so every member of a group turns about the same point.
bool RotateSelection(Schematic& doc) {
  if (!SheetHasSelection(doc)) return false;
  const std::int32_t sheet = doc.CurSheet;
  for (TElement& e : doc.SchElements) {
    if (!e.used || !e.selected || e.sheet != sheet) continue;
    if (const TSchGroup* g = GroupOf(doc, e.group)) {
      RotateElement(e, g->x, g->y);
    } else {
      RotateElement(e, e.x, e.y);
    }
  }
  for (TVia& p : doc.SchPorts) {
    if (!p.used || !p.selected || p.sheet != sheet) continue;
    if (const TSchGroup* g = GroupOf(doc, p.group)) RotatePort(p, g->x, g->y);
  }
  for (TPShape& s : doc.SchShapes) {
    if (!s.used || !s.selected || s.sheet != sheet) continue;
    if (const TSchGroup* g = GroupOf(doc, s.group)) {
      RotateShape(s, g->x, g->y);
    } else {
      RotateShape(s, ShapeCenterX(s), ShapeCenterY(s));
    }
  }
  for (TPTable& t : doc.SchTables) {
    if (!t.used || !t.selected || t.sheet != sheet) continue;
    t.rotation = (t.rotation + 1) % 4;
    // The middle is taken before the corners are overwritten. A table from (0, 0) to (40, 20)
    // turns about (20, 10) to corners (10, 30) and (30, -10): 40 by 20 becomes 20 by 40, and the
    // first corner now has the larger y.
    double cx = (t.x1 + t.x2) / 2.0, cy = (t.y1 + t.y2) / 2.0;
    if (const TSchGroup* g = GroupOf(doc, t.group)) {
      cx = g->x;
      cy = g->y;
    }
    const TDPoint a = QuarterTurn(cx, cy, t.x1, t.y1);
    const TDPoint b = QuarterTurn(cx, cy, t.x2, t.y2);
    t.x1 = a.x;
    t.y1 = a.y;
    t.x2 = b.x;
    t.y2 = b.y;
    UpdateTableFrame(t);
  }
  for (TNet& n : doc.SchNets) {
    const TSchGroup* g = GroupOf(doc, n.group);
    if (!n.used || !n.selected || g == nullptr) continue;
    // A net can have wires on several sheets; those elsewhere keep their place.
    for (TNLine& w : n.wires)
      if (w.sheet == sheet) RotateWire(w, g->x, g->y);
  }
  for (TBus& b : doc.SchBuses) {
    const TSchGroup* g = GroupOf(doc, b.group);
    if (!b.used || !b.selected || g == nullptr) continue;
    for (TNLine& w : b.wires)
      if (w.sheet == sheet) RotateWire(w, g->x, g->y);
  }
  // Goes over every used net, selected or not, because a wire that was not turned may still end at
  // a pin that was.
  for (TNet& n : doc.SchNets)
    if (n.used)
      for (TNLine& w : n.wires) UpdateNetWireEnds(doc, w);
  for (TBus& b : doc.SchBuses)
    if (b.used)
      for (TNLine& w : b.wires) UpdateBusWireEnds(doc, w);
  return true;
}

void RotateDocumentSelection(SchemDocument& d, SchemDocumentUi& ui, TView& frames,
                             double gridStep) {
  // A group turns about the centre of its frame as it stands now, drawn or not.
  for (std::size_t g = 0; g < d.Model.SchGroups.size(); ++g)
    if (d.Model.SchGroups[g].used) UpdateGroupPoint(d.Model, static_cast<int>(g), frames);
  if (!RotateSelection(d.Model)) return;
  // One flag for each element slot, unused ones included, so that a flag's index is the element's
  // index.
  std::vector<bool> turned;
  for (const TElement& e : d.Model.SchElements)
    turned.push_back(e.used && e.selected && e.sheet == d.Model.CurSheet);
  RelayDisplacedWires(d.Model, turned, gridStep, &frames, &d.Options);
  PushUndoAndRedraw(d, ui);
}

void TogglePowerGndHidden(SchemDocument& d, SchemDocumentUi& ui) {
  d.Options.N_PowerGnd = !d.Options.N_PowerGnd;
  // The setting is held in both Options and Labels, and the two must change together.
  d.Labels.N_PowerGnd = d.Options.N_PowerGnd;
  SetPowerGndHidden(d.Model, d.Options.N_PowerGnd);
  // The current snapshot takes the switch's marks and sheets, so that an undo and a redo come
  // back to this very document.
  ReplaceDocumentUndo(d);
  ui.RequestRedraw();
}

// Ports and buses are left out, so a selection of those alone enables cutting or rotating but not
// the properties item.
bool SheetHasSelectedProperties(const Schematic& doc) {
  const std::int32_t s = doc.CurSheet;
  return AnyOnSheet(doc.SchElements, s) || AnyOnSheet(doc.SchShapes, s) ||
         AnyOnSheet(doc.SchTables, s) || SelectedNetOnSheet(doc);
}

bool SheetHasSelection(const Schematic& doc) {
  return SheetHasSelectedProperties(doc) || AnyOnSheet(doc.SchPorts, doc.CurSheet) ||
         SelectedBusOnSheet(doc);
}

TEditMenuState EditMenuStateOf(const SchemDocument& d) {
  TEditMenuState s;
  s.selectAll = SheetHasObjects(d.Model, d.Model.CurSheet);
  s.selection = SheetHasSelection(d.Model);
  s.group = CanGroupSelection(d.Model);
  s.ungroup = AnyGroupSelected(d.Model);
  s.paste = SchemHasObjects(d.ClipSchem);
  s.undo = CanUndo(d.UndoBuffer);
  s.redo = CanRedo(d.UndoBuffer);
  s.properties = SheetHasSelectedProperties(d.Model);
  return s;
}

}  // namespace rozararez
