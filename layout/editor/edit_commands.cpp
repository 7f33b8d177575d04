#include "layout/editor/edit_commands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/rounding.h"
#include "layout/board/chains.h"
#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/board/groups.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/pour.h"
#include "layout/board/shapes.h"
#include "layout/board/tables.h"

namespace layout {
namespace {

bool OutlineSelected(const Board& b) { return b.BoardOutline.present && b.BoardOutline.selected; }

// The vertices changed: the box and the inside mask must follow.
void OutlineMoved(TBoardMatrix& o) {
  o.maskValid = false;
  o.mask.clear();
  UpdateOutlineBounds(o);
}

// Horizontal and vertical trade places, as do the two diagonals.
void TurnMode(std::int32_t& mode) {
  if (mode == smHorizontal || mode == smVertical) mode = 3 - mode;
  else if (mode == smDiagonal || mode == smAntiDiagonal) mode = 7 - mode;
}

// A mirror keeps horizontal and vertical segments and exchanges the diagonals.
void MirrorMode(std::int32_t& mode) {
  if (mode == smDiagonal || mode == smAntiDiagonal) mode = 7 - mode;
}

// Chain ends back onto their pads and joins, connections onto their pads, directions repaired.
void FollowMovedObjects(Board& board) {
  for (TConnection& k : board.BoardConnections)
    if (k.alive) UpdateConnectionEnds(board, k);
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (TNLine& chain : net.chains) UpdateTraceChainEnds(board, chain);
    RepairSegmentDirections(net);
  }
}

// Negates one own-frame coordinate of the live pads (and their polygons), the graphic items
// and the live mounting holes: the mirror of the component's own frame along that axis.
void MirrorOwnFrameY(TComponent& c) {
  for (std::size_t i = 1; i + 1 < c.pads.size(); ++i)
    if (common::IsLivePad(c.pads, i)) common::MirrorPadY(c.pads[i]);
  for (std::size_t i = 1; i + 1 < c.shapes.size(); ++i) {
    common::TComShape& s = c.shapes[i];
    if (s.kind <= 0) continue;
    s.y1 = -s.y1;
    s.y2 = -s.y2;
    s.y3 = -s.y3;
  }
  for (std::size_t i = 1; i + 1 < c.holes.size(); ++i)
    if (c.holes[i].live) c.holes[i].y = -c.holes[i].y;
}

// Mirrors the component about the world axis: a turned component's own x lies along the
// world's y, so which own coordinate is negated depends on the rotation.
void MirrorComponentFrame(TComponent& c, TMirrorAxis axis) {
  const bool odd = (c.rotation & 1) != 0;
  const bool ownX = (axis == TMirrorAxis::X) != odd;
  if (ownX)
    FlipComponent(c);  // negates the own x of pads, polygons, items and holes
  else
    MirrorOwnFrameY(c);
}

void TurnAbout(double& x, double& y, double cx, double cy) {
  const double nx = cx + (y - cy);
  const double ny = cy - (x - cx);
  x = nx;
  y = ny;
}

// A text that keeps its direction while the selection turns: the corner it is drawn from goes
// where the turn puts it, and its box, the size of the text as it runs, is laid from there.
// Turning both corners would give the box of a text turned across, with the text drawn outside
// it, where no click finds it.
template <class Turn>
void TurnTextStart(TPShape& s, Turn turn) {
  const int r = ((s.rotation % 4) + 4) % 4;
  TDPoint& a = s.points[0];
  TDPoint& b = s.points[1];
  const double w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
  // The drawing starts the text at the box's left for 0 and 1 quarter turns, at its top for 0
  // and 3.
  const bool fromLeft = r == 0 || r == 1, fromTop = r == 0 || r == 3;
  double x = fromLeft ? std::min(a.x, b.x) : std::max(a.x, b.x);
  double y = fromTop ? std::min(a.y, b.y) : std::max(a.y, b.y);
  turn(x, y);
  a.x = fromLeft ? x : x - w;
  b.x = a.x + w;
  a.y = fromTop ? y : y - h;
  b.y = a.y + h;
}

bool HasGroup(const Board& b, std::int32_t g) {
  return g >= 0 && static_cast<std::size_t>(g) < b.BoardGroups.size() &&
         b.BoardGroups[static_cast<std::size_t>(g)].alive;
}

// The connections' ends and the traces of the turned components and groups follow them.
void FollowTurnedParts(Board& board, const std::vector<std::uint8_t>& groupTurned, double scale) {
  for (TConnection& k : board.BoardConnections)
    if (k.alive) UpdateConnectionEnds(board, k);
  // Only the traces of turned components and groups can have moved; the others are left as
  // they are, which also keeps the command fast on a large board.
  auto componentTurned = [&](std::int32_t c) {
    if (c < 0 || static_cast<std::size_t>(c) >= board.BoardComponents.size()) return false;
    const TComponent& comp = board.BoardComponents[static_cast<std::size_t>(c)];
    return comp.alive && (comp.selected || (comp.group >= 0 &&
                                            static_cast<std::size_t>(comp.group) < groupTurned.size() &&
                                            groupTurned[static_cast<std::size_t>(comp.group)]));
  };
  auto netMoved = [&](const TNet& net) {
    if (net.group >= 0 && static_cast<std::size_t>(net.group) < groupTurned.size() &&
        groupTurned[static_cast<std::size_t>(net.group)])
      return true;
    return std::any_of(net.chains.begin(), net.chains.end(), [&](const TNLine& c) {
      return (!c.startJoined && componentTurned(c.startOwner)) ||
             (!c.endJoined && componentTurned(c.endOwner));
    });
  };
  TTraceEditState edit;
  for (TNet& net : board.BoardNets) {
    if (!net.alive || !netMoved(net)) continue;
    for (std::size_t k = 0; k < net.chains.size(); ++k) {
      UpdateTraceChainEnds(board, net.chains[k]);
      RepairSegmentDirections(net);
      if (net.chains[k].points.size() < 2) continue;
      net.selectedChain = static_cast<std::int32_t>(k);
      net.selectedPoint = 1;
      const TTracePoint p = net.chains[k].points[1];
      DragTraceSegment(board, net, scale, p.x, p.y, edit);
    }
  }
}

}  // namespace

TSelectionBox SelectionBox(const Board& board) {
  TSelectionBox box;
  auto add = [&](double x, double y) {
    box.empty = false;
    box.minX = std::min(box.minX, x);
    box.maxX = std::max(box.maxX, x);
    box.minY = std::min(box.minY, y);
    box.maxY = std::max(box.maxY, y);
  };
  for (const TComponent& c : board.BoardComponents)
    if (c.alive && c.selected) {
      // The larger of the pads' extent and the body, as the component is seen on the board.
      const double hx = ComponentExtentX(c) / 2.0, hy = ComponentExtentY(c) / 2.0;
      add(c.x - hx, c.y - hy);
      add(c.x + hx, c.y + hy);
    }
  for (const TNet& n : board.BoardNets)
    if (n.alive && n.selected)
      for (const TNLine& chain : n.chains)
        for (const TTracePoint& p : chain.points) add(p.x, p.y);
  for (const TPShape& s : board.BoardShapes)
    if (s.alive && s.selected)
      for (const TDPoint& p : s.points) add(p.x, p.y);
  for (const TPTable& t : board.BoardTables)
    if (t.alive && t.selected) {
      add(t.x1, t.y1);
      add(t.x2, t.y2);
    }
  for (const TPlane& p : board.BoardPlanes)
    if (p.alive && p.selected)
      for (const TDPoint& v : p.outline) add(v.x, v.y);
  if (OutlineSelected(board))
    for (const TDPoint& v : board.BoardOutline.vertices) add(v.x, v.y);
  return box;
}

void RotateSelection(Board& board, const TEditContext& context) {
  const TSelectionBox box = SelectionBox(board);
  const double cx = box.CentreX(), cy = box.CentreY();
  auto turn = [&](double& x, double& y) { TurnAbout(x, y, cx, cy); };

  bool changed = ForEachSelected(board.BoardComponents, [&](TComponent& c) {
    turn(c.x, c.y);
    c.rotation = (c.rotation + 1) % 4;
    std::swap(c.bodyWidth, c.bodyHeight);
    std::swap(c.extentX, c.extentY);
  });
  changed |= ForEachSelected(board.BoardNets, [&](TNet& n) {
    for (TNLine& chain : n.chains)
      for (TTracePoint& p : chain.points) {
        turn(p.x, p.y);
        TurnMode(p.mode);
      }
  });
  // A text keeps its direction here; only the quarter turn in place turns it.
  changed |= ForEachSelected(board.BoardShapes, [&](TPShape& s) {
    if (s.type == stText && s.points.size() >= 2)
      TurnTextStart(s, turn);
    else
      for (TDPoint& p : s.points) turn(p.x, p.y);
  });
  changed |= ForEachSelected(board.BoardTables, [&](TPTable& t) {
    turn(t.x1, t.y1);
    turn(t.x2, t.y2);
    t.rotation = (t.rotation + 1) % 4;
  });
  changed |= ForEachSelected(board.BoardPlanes, [&](TPlane& p) {
    for (TDPoint& v : p.outline) turn(v.x, v.y);
    UnpourPlane(p);
  });
  if (OutlineSelected(board)) {
    for (TDPoint& v : board.BoardOutline.vertices) turn(v.x, v.y);
    OutlineMoved(board.BoardOutline);
    changed = true;
  }
  if (!changed) return;
  FollowMovedObjects(board);
  PushUndoStep(context);
}

void MirrorSelection(Board& board, TMirrorAxis axis, const TEditContext& context) {
  const TSelectionBox box = SelectionBox(board);
  const bool inX = axis == TMirrorAxis::X;
  const double e = box.empty ? 0.0 : (inX ? box.minX + box.maxX : box.minY + box.maxY);
  auto mirror = [&](double& x, double& y) {
    if (inX)
      x = e - x;
    else
      y = e - y;
  };

  bool changed = ForEachSelected(board.BoardComponents, [&](TComponent& c) {
    mirror(c.x, c.y);
    MirrorComponentFrame(c, axis);
  });
  changed |= ForEachSelected(board.BoardNets, [&](TNet& n) {
    for (TNLine& chain : n.chains)
      for (TTracePoint& p : chain.points) {
        mirror(p.x, p.y);
        MirrorMode(p.mode);
      }
  });
  changed |= ForEachSelected(board.BoardShapes, [&](TPShape& s) {
    for (TDPoint& p : s.points) mirror(p.x, p.y);
    NormalizeShape(s);
  });
  changed |= ForEachSelected(board.BoardTables, [&](TPTable& t) {
    mirror(t.x1, t.y1);
    mirror(t.x2, t.y2);
    if (inX && t.x1 > t.x2) std::swap(t.x1, t.x2);
    if (!inX && t.y1 > t.y2) std::swap(t.y1, t.y2);
    // The texts stay readable, so a text's place in its cell is mirrored through its alignment:
    // left and right trade places (centred stays) when the mirror reverses the axis the texts run
    // along, X in a table as laid and Y in a turned one. The other mirror leaves them in place.
    if (inX == (t.rotation % 2 == 0))
      for (auto& column : t.cells)
        for (sheets::TSField& cell : column)
          if (cell.alignment == 0 || cell.alignment == 2) cell.alignment = 2 - cell.alignment;
  });
  changed |= ForEachSelected(board.BoardPlanes, [&](TPlane& p) {
    for (TDPoint& v : p.outline) mirror(v.x, v.y);
    UnpourPlane(p);
  });
  if (OutlineSelected(board)) {
    for (TDPoint& v : board.BoardOutline.vertices) mirror(v.x, v.y);
    OutlineMoved(board.BoardOutline);
    changed = true;
  }
  if (!changed) return;
  FollowMovedObjects(board);
  PushUndoStep(context);
}

void TurnSelectionInPlace(Board& board, const TEditContext& context) {
  // Each group turns once per command, about the centre of its members as they are now (the
  // centre stored by the last drawing of the frames may be stale or missing).
  for (TGroup& g : board.BoardGroups) {
    g.visited = false;
    UpdateGroupCentre(board, g);
  }
  std::vector<std::uint8_t> groupTurned(board.BoardGroups.size(), 0);
  auto turnGroup = [&](std::int32_t g) {
    RotateGroup(board, board.BoardGroups[static_cast<std::size_t>(g)]);
    groupTurned[static_cast<std::size_t>(g)] = 1;
  };

  bool turned = ForEachSelected(board.BoardComponents, [&](TComponent& c) {
    c.rotation = (c.rotation + 1) % 4;
    std::swap(c.bodyWidth, c.bodyHeight);
    std::swap(c.extentX, c.extentY);
    if (HasGroup(board, c.group)) turnGroup(c.group);
  });
  turned |= ForEachSelected(board.BoardShapes, [&](TPShape& s) {
    if (HasGroup(board, s.group))
      turnGroup(s.group);
    else
      RotateShapeInPlace(s);
  });
  turned |= ForEachSelected(board.BoardTables, [&](TPTable& t) {
    t.rotation = (t.rotation + 1) % 4;
    if (HasGroup(board, t.group)) {
      turnGroup(t.group);
    } else {
      const double mx = (t.x1 + t.x2) / 2.0, my = (t.y1 + t.y2) / 2.0;
      const double hw = (t.x2 - t.x1) / 2.0, hh = (t.y2 - t.y1) / 2.0;
      t.x1 = mx - hh;
      t.y1 = my - hw;
      t.x2 = mx + hh;
      t.y2 = my + hw;
    }
    UpdateTableFrame(t);
  });
  turned |= ForEachSelected(board.BoardPlanes, [&](TPlane& p) {
    if (HasGroup(board, p.group))
      turnGroup(p.group);
    else
      RotatePlane(p);
  });
  if (!turned) return;
  FollowTurnedParts(board, groupTurned, context.ViewScale);
  PushUndoStep(context);
}

namespace {

// Whether a bundle holds nothing a paste would make.
bool BoardIsEmpty(const TBoard& b) {
  return b.components.empty() && b.nets.empty() && b.shapes.empty() && b.tables.empty() &&
         b.planes.empty();
}

}  // namespace

double PasteOffset(bool gridOn, double gridStep) {
  if (!gridOn || !(gridStep > 0.0)) return 10.0;
  // Never less than one step: a step above 16 units would otherwise give no offset at all.
  const double steps = std::max(1.0, common::RoundHalfEvenReal(8.0 / gridStep));
  return gridStep * steps;
}

void PasteClipboard(Board& board, const TBoard& clipboard, double offset,
                    const MergeContext& merge, const TEditContext& context) {
  if (BoardIsEmpty(clipboard)) return;
  DeselectAll(board);
  // The merge rewrites the bundle it is given; the clipboard stays as copied.
  TBoard copy = clipboard;
  MergeBoard(board, copy, false, offset, offset, merge);
  if (context.RebuildConnectivity) context.RebuildConnectivity();
  PushUndoStep(context);
}

void PasteArray(Board& board, TBoard& clipboard, const std::vector<TDPoint>& offsets,
                const MergeContext& merge, const TEditContext& context) {
  // A selection of nothing copyable (the board outline alone) makes no copy either: the
  // clipboard keeps what was copied before, and no step is left that Undo would seem to ignore.
  TBoard selection;
  CopySelection(board, selection);
  if (BoardIsEmpty(selection)) return;
  clipboard = std::move(selection);
  // One column and one row make no copy: the selection still goes to the clipboard, but no step
  // is left that Undo would seem to ignore. One run for all copies: each copy then costs what it
  // holds, whatever the copies before it made.
  if (offsets.empty()) return;
  BoardMergeRun run(board, merge);
  for (const TDPoint& d : offsets) {
    TBoard copy = clipboard;
    run.Merge(copy, false, d.x, d.y);
  }
  if (context.RebuildConnectivity) context.RebuildConnectivity();
  PushUndoStep(context);
}

TPropertiesTarget FirstSelectedObject(const Board& board) {
  auto first = [](const auto& v) -> std::int32_t {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i].alive && v[i].selected) return static_cast<std::int32_t>(i);
    return -1;
  };
  std::int32_t i = first(board.BoardComponents);
  if (i >= 0) return {TPropertiesKind::Component, i};
  if ((i = first(board.BoardNets)) >= 0) return {TPropertiesKind::Net, i};
  if ((i = first(board.BoardShapes)) >= 0) return {TPropertiesKind::Shape, i};
  if ((i = first(board.BoardTables)) >= 0) return {TPropertiesKind::Table, i};
  if ((i = first(board.BoardPlanes)) >= 0) return {TPropertiesKind::Pour, i};
  return {};
}

}  // namespace layout
