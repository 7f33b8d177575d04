/*
 * Keeps the board's selection and acts on it: taking objects with a rubber band, grouping,
 * copying, cutting and deleting, and working out what each context menu offers. The state is
 * spread over the board itself, as a selected flag and a group index on each object, plus a
 * selected flag on each group and on the outline. Commands that change the board check first that
 * they apply, edit the records, prune the groups and push one undo step last, so that the step
 * sees the finished board. The menu functions read the same flags through the grouping tests and
 * look up the object under the popup by index.
 */
#include "layout/editor/selection.h"

#include <algorithm>

#include "common/numformat.h"
#include "common/refdes.h"
#include "layout/board/chains.h"
#include "layout/board/container.h"
#include "layout/board/edit_leftovers.h"
#include "layout/board/groups.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/pour.h"
#include "layout/board/tables.h"
#include "layout/view/helpers.h"

namespace layout {
namespace {

// Turns an index into a pointer, with null for a negative or too large one, so callers can pass -1
// for no object. It does not look at the alive flag; a caller that cares tests that itself.
template <class T>
const T* Slot(const std::vector<T>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)]
                                                          : nullptr;
}

// Both flags are needed because a deleted record stays in its vector as a dead slot.
template <class T>
bool AnyLiveSelected(const std::vector<T>& v) {
  return std::any_of(v.begin(), v.end(), [](const T& r) { return r.alive && r.selected; });
}

template <class T>
bool AnyLive(const std::vector<T>& v) {
  return std::any_of(v.begin(), v.end(), [](const T& r) { return r.alive; });
}

// Dead slots are cleared as well, so a slot holds no stale selection.
template <class T>
void ClearSelected(std::vector<T>& v) {
  for (T& r : v) r.selected = false;
}

// Calls fn(group) for every live selected component, net, shape, table and pour, in that order;
// nets only when they carry a chain if `netsWithChains`. Stops when fn returns true.
template <class Fn>
bool ForEachSelectedGroup(const Board& b, bool netsWithChains, Fn fn) {
  for (const TComponent& c : b.BoardComponents)
    if (c.alive && c.selected && fn(c.group)) return true;
  // With netsWithChains set, a selected net that has no trace is passed over, so it cannot count
  // towards a group.
  for (const TNet& n : b.BoardNets)
    if (n.alive && n.selected && (!netsWithChains || !n.chains.empty()) && fn(n.group))
      return true;
  for (const TPShape& s : b.BoardShapes)
    if (s.alive && s.selected && fn(s.group)) return true;
  for (const TPTable& t : b.BoardTables)
    if (t.alive && t.selected && fn(t.group)) return true;
  for (const TPlane& p : b.BoardPlanes)
    if (p.alive && p.selected && fn(p.group)) return true;
  // Reached when no call of fn returned true, which includes an empty selection.
  return false;
}

// The band's toggling: a lone object flips, a group flips once per band with all its members.
class BandTaker {
 public:
  // The marks are sized to the groups present now, so the taker must be built after any change to
  // the group list and used before the next one.
  explicit BandTaker(Board& b) : board_(b), visited_(b.BoardGroups.size(), 0) {}
  // Flips one object or its whole group. An index that is negative, out of range or names a dead
  // group makes the object count as a lone one.
  void Take(bool& selected, std::int32_t group) {
    if (group >= 0 && static_cast<std::size_t>(group) < board_.BoardGroups.size() &&
        board_.BoardGroups[static_cast<std::size_t>(group)].alive) {
      auto& seen = visited_[static_cast<std::size_t>(group)];
      // With three members of one group in the band, the first flips the group and the other two
      // stop here. Without the mark the second would flip it back.
      if (seen) return;
      seen = 1;
      TGroup& g = board_.BoardGroups[static_cast<std::size_t>(group)];
      g.selected = !g.selected;
      // The group's flag is set before this call, which brings the members into line with it.
      SelectGroup(board_, g);
      return;
    }
    selected = !selected;
  }

 private:
  Board& board_;
  std::vector<std::uint8_t> visited_;
};

// Shared body of the three Release functions below. It raises the redraw flag and leaves the
// painting to whoever reads it.
void ResetToolEntry(TEditorState& e, TRepaintFlags& flags) {
  e.ScrollDirection = -1;
  flags.RedrawNeeded = true;
}

// Cuts away the segment that touches component c at one end of every chain of the net, then
// tidies the net the way the trace editor leaves it.
void CutChainsAtComponent(Board& board, TNet& net, std::int32_t c, bool atStart,
                          const TEditContext& ctx, TTraceEditState& edit) {
  const int lastLayer = static_cast<int>(board.BoardLayers.size()) - 1;
  // Runs from the last chain down, because deleting a chain moves the ones after it to lower
  // indices.
  for (int k = static_cast<int>(net.chains.size()) - 1; k >= 0; --k) {
    // The bounds are tested again each time round, since the cut and the tidying below can drop
    // several chains at once or clear the net.
    if (!net.alive || static_cast<std::size_t>(k) >= net.chains.size()) continue;
    TNLine& chain = net.chains[static_cast<std::size_t>(k)];
    // An owner is compared with the component index only on an end that is not joined.
    const bool attached = atStart ? (!chain.startJoined && chain.startOwner == c)
                                  : (!chain.endJoined && chain.endOwner == c);
    if (!attached) continue;
    if (chain.points.size() < 2) {
      // A chain without a segment has nothing to cut; it only named the pad.
      DeleteTraceChain(net, k);
    } else {
      const std::size_t at = atStart ? 0 : chain.points.size() - 1;
      net.selectedChain = k;
      // The segment is named by its later point. In a chain of four points the start cut selects
      // 1, the segment from 0 to 1, and passes the position of point 0; the end cut selects 3, the
      // segment from 2 to 3, and passes point 3.
      net.selectedPoint = atStart ? 1 : static_cast<std::int32_t>(chain.points.size() - 1);
      const double x = chain.points[at].x, y = chain.points[at].y;
      DeleteTraceSegment(net, false, x, y, lastLayer, edit);
    }
    CollectNetPins(net);
    // A net left without chains is cleared and leaves its group; the tidying below needs at least
    // one chain.
    if (net.chains.empty()) {
      ClearNet(net);
      net.group = -1;
      continue;
    }
    CleanNetTraces(board, net);
    RepairSegmentDirections(net);
    // Cleaning may have removed chains, so the sizes are tested again before point 1 of chain 0 is
    // read.
    if (net.chains.empty() || net.chains[0].points.size() < 2) continue;
    net.selectedChain = 0;
    net.selectedPoint = 1;
    // A copy, so the target does not depend on the point vector that the drag may change. The
    // target is the point's present position, so the drag is asked for no move.
    const TTracePoint p = net.chains[0].points[1];
    DragTraceSegment(board, net, ctx.ViewScale, p.x, p.y, edit);
  }
}

}  // namespace

void HighlightNetPins(Board& board, TView& view, std::int32_t net,
                      const TComponentDrawOptions& options) {
  for (TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    // The first and last entries of the pad list are passed over here and in the other pad loops.
    // Writing the bound as i + 1 < size keeps an empty list from wrapping the unsigned
    // subtraction.
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i)
      if (common::IsLivePad(c.pads, i) && c.pads[i].net == net)
        DrawComponentPad(c, view, static_cast<int>(i), options);
  }
}

// Applies a band given by any two opposite corners. Objects inside are flipped rather than set:
// without Shift everything is deselected first, so a flip selects, and with Shift a flip toggles
// what was there.
void SelectInRect(Board& board, const TEditorState& editor, const LayerShowState& layers,
                  double viewScale, double x1, double y1, double x2, double y2) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Must come before the flips below. It clears the group flags too, so a group starts from
  // unselected like its members.
  if (!editor.ShiftDown) DeselectAll(board);
  BandTaker take(board);
  const bool otherSides = layers.LayerShowMode > 0;
  auto strictlyInside = [&](double x, double y) {
    // A point exactly on the band's edge is outside.
    return left < x && x < right && top < y && y < bottom;
  };

  for (TComponent& c : board.BoardComponents) {
    if (!c.alive || !strictlyInside(c.x, c.y)) continue;
    // A component is judged by its position point alone, and by its side unless the layer mode
    // shows the other sides too.
    if (c.bottomSide == layers.CurrentLayerIsBottom || otherSides) take.Take(c.selected, c.group);
  }

  // One pass over the pads marks the nets that have a pad outside the band.
  std::vector<std::uint8_t> padOutside(board.BoardNets.size(), 0);
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
      const std::int32_t n = c.pads[i].net;
      // Once a net is marked its other pads need no geometry test. The range test guards the index
      // into the marks.
      if (!common::IsLivePad(c.pads, i) || n < 0 ||
          static_cast<std::size_t>(n) >= padOutside.size() || padOutside[static_cast<std::size_t>(n)])
        continue;
      const int pad = static_cast<int>(i);
      if (!PointNearSegmentBox({PadX(c, pad), PadY(c, pad)}, {left, top}, {right, bottom},
                               viewScale))
        padOutside[static_cast<std::size_t>(n)] = 1;
    }
  }
  // A single pad outside the band is enough to keep the net out, however many of its pads are
  // inside.
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    TNet& net = board.BoardNets[n];
    if (net.alive && !padOutside[n]) take.Take(net.selected, net.group);
  }

  for (TPShape& s : board.BoardShapes)
    if (s.alive && ShapeInRect(s, left, top, right, bottom, viewScale, layers))
      take.Take(s.selected, s.group);

  for (TPTable& t : board.BoardTables) {
    if (!t.alive) continue;
    // Layer numbers from 2 up count as the bottom side here. Both corners of the table must then
    // lie inside.
    const bool bottomSide = t.layer >= 2;
    if ((bottomSide == layers.CurrentLayerIsBottom || otherSides) &&
        strictlyInside(t.x1, t.y1) && strictlyInside(t.x2, t.y2))
      take.Take(t.selected, t.group);
  }

  for (TPlane& p : board.BoardPlanes) {
    if (!p.alive) continue;
    const bool inside = std::all_of(p.outline.begin(), p.outline.end(), [&](const TDPoint& v) {
      return PointNearSegmentBox(v, {left, top}, {right, bottom}, viewScale);
    });
    if (inside) take.Take(p.selected, p.group);
  }

  // The outline has no group and is set rather than flipped, so a Shift band over a selected
  // outline leaves it selected.
  if (board.BoardOutline.present &&
      OutlineInRect(board.BoardOutline, left, top, right, bottom, viewScale))
    board.BoardOutline.selected = true;
}

void DeselectAll(Board& board) {
  ClearSelected(board.BoardComponents);
  ClearSelected(board.BoardNets);
  ClearSelected(board.BoardShapes);
  ClearSelected(board.BoardTables);
  ClearSelected(board.BoardPlanes);
  ClearSelected(board.BoardGroups);
  board.BoardOutline.selected = false;
}

// Returns whether any flag changed: a second call straight after the first returns false. Groups
// are set along with their members, so that a later Shift band toggles them off.
bool SelectAll(Board& board) {
  bool changed = false;
  auto all = [&](auto& v) {
    for (auto& r : v)
      if (r.alive && !r.selected) r.selected = changed = true;
  };
  all(board.BoardComponents);
  all(board.BoardNets);
  all(board.BoardGroups);
  all(board.BoardShapes);
  all(board.BoardTables);
  all(board.BoardPlanes);
  if (board.BoardOutline.present && !board.BoardOutline.selected)
    board.BoardOutline.selected = changed = true;
  return changed;
}

// With the delete window shown, a non-empty component list is enough even when nothing is
// selected.
bool HasSelection(const Board& b, bool deleteWindowShown) {
  if (AnyLiveSelected(b.BoardComponents) || AnyLiveSelected(b.BoardNets) ||
      AnyLiveSelected(b.BoardShapes) || AnyLiveSelected(b.BoardTables) ||
      AnyLiveSelected(b.BoardPlanes) || (b.BoardOutline.present && b.BoardOutline.selected))
    return true;
  return deleteWindowShown && !b.BoardComponents.empty();
}

// The board outline is not counted, so a board holding just an outline has no objects.
bool BoardHasObjects(const Board& b) {
  return AnyLive(b.BoardComponents) || AnyLive(b.BoardNets) || AnyLive(b.BoardShapes) ||
         AnyLive(b.BoardTables) || AnyLive(b.BoardPlanes);
}

// True when grouping would change something: at least two selected objects that do not already
// share one group. Groups 3 and 3 give false, 3 and -1 give true, and so do -1 and -1, since two
// lone objects share no group.
bool CanGroupSelection(const Board& board) {
  bool first = true;
  std::int32_t g = -1;
  return ForEachSelectedGroup(board, true, [&](std::int32_t group) {
    if (first) {
      first = false;
      g = group;
      // Returning false goes on to the next object; the first one just supplies the group to
      // compare with.
      return false;
    }
    return group != g || g == -1;
  });
}

// One selected object in a group is enough, and the walk stops at it.
bool CanUngroupSelection(const Board& board) {
  return ForEachSelectedGroup(board, false, [](std::int32_t group) { return group >= 0; });
}

void GroupSelection(Board& board, const TEditContext& context) {
  if (!CanGroupSelection(board)) return;
  const std::int32_t g = NewGroup(board);
  // Overwriting the index takes an object out of its former group, which may leave that group
  // short of members; the pruning below deals with that.
  auto join = [g](auto& r) { r.group = g; };
  ForEachSelected(board.BoardComponents, join);
  ForEachSelected(board.BoardNets, join);
  ForEachSelected(board.BoardShapes, join);
  ForEachSelected(board.BoardTables, join);
  ForEachSelected(board.BoardPlanes, join);
  // Its members are all selected, so the group is; a Shift band then toggles it off.
  board.BoardGroups[static_cast<std::size_t>(g)].selected = true;
  PruneGroups(board);
  PushUndoStep(context);
}

void UngroupSelection(Board& board, const TEditContext& context) {
  if (!CanUngroupSelection(board)) return;
  // Members of the same group that are not selected keep their index.
  auto leave = [](auto& r) { r.group = -1; };
  ForEachSelected(board.BoardComponents, leave);
  ForEachSelected(board.BoardNets, leave);
  ForEachSelected(board.BoardShapes, leave);
  ForEachSelected(board.BoardTables, leave);
  ForEachSelected(board.BoardPlanes, leave);
  PruneGroups(board);
  PushUndoStep(context);
}

// The clipboard is initialised first, so nothing of an earlier copy mixes with the new one.
void CopySelection(const Board& board, TBoard& clipboard) {
  InitBoard(clipboard);
  CopySelectionToBoard(clipboard, board);
}

// Deletes what is selected, components first because the traces ending on them have to be cut.
// Records are cleared in place rather than erased, so the indices held by other objects still name
// the same slots.
void DeleteSelection(Board& board, TEditorState& editor, const TEditContext& context) {
  THoverState& h = editor.Hover;
  // The hover indices may name records about to be cleared.
  h.HoverPad = h.HoverComponent = h.HoverNet = h.HoverChain = -1;

  bool deleted = false;
  TTraceEditState edit;
  for (std::size_t ci = 0; ci < board.BoardComponents.size(); ++ci) {
    if (!board.BoardComponents[ci].alive || !board.BoardComponents[ci].selected) continue;
    const auto c = static_cast<std::int32_t>(ci);
    // Starts are cut on all nets before ends. A chain with both ends on this component is met in
    // both passes, and the alive test is repeated because the first pass may have cleared the net.
    for (TNet& net : board.BoardNets)
      if (net.alive) CutChainsAtComponent(board, net, c, true, context, edit);
    for (TNet& net : board.BoardNets)
      if (net.alive) CutChainsAtComponent(board, net, c, false, context, edit);
    // Connections name components by index, so those on either side of this one go with it.
    for (TConnection& k : board.BoardConnections)
      if (k.alive && (k.componentA == c || k.componentB == c)) ClearConnection(k);
    TComponent& comp = board.BoardComponents[ci];
    ClearComponent(comp);
    // A deleted object leaves its group, so that the group goes once too few are left.
    comp.group = -1;
    deleted = true;
  }
  ForEachSelected(board.BoardNets, [&](TNet& n) {
    ClearNet(n);
    n.group = -1;
    deleted = true;
  });
  ForEachSelected(board.BoardShapes, [&](TPShape& s) {
    InitShape(s);
    s.group = -1;
    deleted = true;
  });
  ForEachSelected(board.BoardTables, [&](TPTable& t) {
    InitTable(t);
    t.group = -1;
    deleted = true;
  });
  ForEachSelected(board.BoardPlanes, [&](TPlane& p) {
    ClearPlane(p);
    p.group = -1;
    deleted = true;
  });
  if (board.BoardOutline.present && board.BoardOutline.selected) {
    ClearBoardOutline(board.BoardOutline);
    InitBoardOutline(board.BoardOutline);
    // The empty outline left in its place is nothing to select: held selected, it would keep
    // Delete on, and a second Delete would make an undo step that changes nothing.
    board.BoardOutline.selected = false;
    deleted = true;
  }
  // With nothing deleted, no undo step is made.
  if (!deleted) return;
  // A trace cut short of a deleted component keeps no end on it.
  TrimEndsOffLiveComponents(board);
  // Runs after every deleted object has left its group, so the groups are judged by the members
  // that remain.
  PruneGroups(board);
  // The callback is optional. It runs before the undo step, which then follows the rebuilt
  // connectivity.
  if (context.RebuildConnectivity) context.RebuildConnectivity();
  PushUndoStep(context);
}

void CutSelection(Board& board, TEditorState& editor, TBoard& clipboard,
                  const TEditContext& context) {
  // The copy has to come first, because the deletion clears the records it reads.
  CopySelection(board, clipboard);
  DeleteSelection(board, editor, context);
}

void ReleaseTraceTools(TEditorState& editor, TRepaintFlags& flags) {
  ResetToolEntry(editor, flags);
}

void ReleaseDrawingTools(TEditorState& editor, TRepaintFlags& flags) {
  ResetToolEntry(editor, flags);
}

void ReleaseObjectTools(TEditorState& editor, TRepaintFlags& flags) {
  ResetToolEntry(editor, flags);
}

// ---------------------------------------------------------------------------------------------
// Context menus

TComponentMenuState PrepareComponentMenu(const Board& board, const TPopupTargets& popup,
                                         std::string_view forLabelWord) {
  TComponentMenuState m;
  m.PGroup = CanGroupSelection(board);
  m.PUngroup = CanUngroupSelection(board);
  m.N34 = m.PGroup || m.PUngroup;
  // When the popup names no component, the fields set here keep their defaults.
  if (const TComponent* c = Slot(board.BoardComponents, popup.PopupComponent)) {
    m.PContParameters = c->kind != ckMountHole;
    m.PLCurrentLab = std::string(forLabelWord) + " \"" + common::RefDesPrefix(c->refDes) + "\"";
  }
  return m;
}

TPadMenuState PreparePadMenu(const Board& board, const TPopupTargets& popup) {
  TPadMenuState m;
  // Adding depends on the whole board rather than on the pad clicked: one live pad with a net
  // anywhere is enough, and both loops stop at it.
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    for (std::size_t i = 1; i + 1 < c.pads.size() && !m.PCAdd; ++i)
      m.PCAdd = common::IsLivePad(c.pads, i) && c.pads[i].net >= 0;
    if (m.PCAdd) break;
  }
  if (const TComponent* c = Slot(board.BoardComponents, popup.PopupComponent)) {
    const TContact* pad = Slot(c->pads, popup.PopupPad);
    // These three need the clicked pad itself to exist and to belong to a net.
    m.PCDel = m.PCNetName = m.PCNetProp = pad != nullptr && pad->net >= 0;
  }
  return m;
}

// Besides filling the menu this clears the hovered net and chain, which is why the editor state is
// not const.
TNetMenuState PrepareNetMenu(const Board& board, TEditorState& editor,
                             const common::TraceStandardList& standards, double unitFactor,
                             std::string_view unitLabel, char decimalSeparator) {
  TNetMenuState m;
  const std::int32_t n = editor.Popup.PopupNet;
  const TNet* net = Slot(board.BoardNets, n);
  if (net != nullptr) m.PNName = net->name;
  // At most ten standards are listed, each as its name followed by the width and unit in brackets.
  for (std::size_t k = 0; k < standards.size() && k < 10; ++k)
    m.WidthItems.push_back(standards[k].name + " (" +
                           common::FormatLength(standards[k].width, unitFactor, decimalSeparator) +
                           " " + std::string(unitLabel) + ")");
  if (net != nullptr) {
    auto first = FirstLayerChoice(board, *net);
    auto second = SecondLayerChoice(board, *net);
    if (first && !first->empty()) m.Lay1 = *first;
    // The second choice is offered only when it differs from the first, so one layer does not
    // appear twice.
    if (second && !second->empty() && second != first) m.Lay2 = *second;
    m.N41 = m.Lay1.has_value() || (second && !second->empty());
    // Looks for a live connection whose A side is a pad of this net; the first one found settles
    // it.
    for (const TConnection& k : board.BoardConnections) {
      if (!k.alive) continue;
      const TComponent* c = Slot(board.BoardComponents, k.componentA);
      const TContact* pad = c != nullptr && c->alive ? Slot(c->pads, k.padA) : nullptr;
      if (pad != nullptr && pad->net == n) {
        m.N_CropTraces = true;
        break;
      }
    }
  }
  m.PNGroup = CanGroupSelection(board);
  m.PNUngroup = CanUngroupSelection(board);
  m.N45 = m.PNGroup || m.PNUngroup;
  editor.Hover.HoverNet = editor.Hover.HoverChain = -1;
  return m;
}

// Lists up to six layers other than the current one. With eight layers and one of them current,
// seven are left: six are listed and CNLaySelect is set. With seven layers all six others fit and
// it stays false.
TRoutingMenuState PrepareRoutingMenu(const Board& board, std::int32_t currentLayer,
                                     const common::TraceStandardList& standards) {
  TRoutingMenuState m;
  int others = 0;
  for (std::size_t i = 0; i < board.BoardLayers.size(); ++i) {
    if (static_cast<std::int32_t>(i) == currentLayer) continue;
    ++others;
    if (m.Layers.size() < 6) m.Layers.push_back(board.BoardLayers[i].name);
  }
  m.CNLaySelect = others > 6;
  for (std::size_t k = 0; k < standards.size() && k < 10; ++k)
    m.Standards.push_back(standards[k].name);
  return m;
}

TShapeMenuState PrepareShapeMenu(const Board& board, const TPopupTargets& popup) {
  TShapeMenuState m;
  if (const TPShape* s = Slot(board.BoardShapes, popup.PopupShape)) {
    m.PSName = s->text;
    // The font entry applies to text shapes alone.
    m.PSFont = s->type == stText;
  }
  m.PSGroup = CanGroupSelection(board);
  m.PSUngroup = CanUngroupSelection(board);
  return m;
}

TTableMenuState PrepareTableMenu(const Board& board, const TPopupTargets& popup) {
  TTableMenuState m;
  if (const TPTable* t = Slot(board.BoardTables, popup.PopupTable)) {
    m.PTName = t->name;
    // No column selected means that the table as a whole is meant.
    m.OnFrame = t->selectedColumn < 0;
  }
  m.PTGroup = CanGroupSelection(board);
  m.PTUnGroup = CanUngroupSelection(board);
  return m;
}

// An index that names no pour leaves PPSPoured at its default, while the group entries still
// follow the selection.
TPourMenuState PreparePourMenu(const Board& board, const TPopupTargets& popup) {
  TPourMenuState m;
  if (const TPlane* p = Slot(board.BoardPlanes, popup.PopupPlane)) m.PPSPoured = p->poured;
  m.PPGroup = CanGroupSelection(board);
  m.PPUngroup = CanUngroupSelection(board);
  return m;
}

}  // namespace layout
