#include "layout/board/container.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/rounding.h"
#include "layout/board/chains.h"
#include "layout/board/edit_leftovers.h"
#include "layout/board/groups.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/pour.h"
#include "layout/board/tables.h"

namespace layout {

// ---------------------------------------------------------------------------------------------
// Deep copies

void CopyComponent(TComponent& dst, const TComponent& src) {
  const bool groupRemapped = dst.groupRemapped;
  const bool mergedInCall = dst.mergedInCall;
  dst = src;
  dst.groupRemapped = groupRemapped;
  dst.mergedInCall = mergedInCall;
}

void CopyConnection(TConnection& dst, const TConnection& src) {
  const bool a = dst.aRemapped, b = dst.bRemapped;
  const std::int32_t label = dst.label;
  dst = src;
  dst.aRemapped = a;
  dst.bRemapped = b;
  dst.label = label;
}

void CopyTraceChain(TNLine& dst, const TNLine& src) {
  dst.startJoined = src.startJoined;
  dst.endJoined = src.endJoined;
  dst.startDangling = src.startDangling;
  dst.endDangling = src.endDangling;
  dst.fixed = src.fixed;
  dst.startOwner = src.startOwner;
  dst.startPad = src.startPad;
  dst.startPoint = src.startPoint;
  dst.endOwner = src.endOwner;
  dst.endPad = src.endPad;
  dst.endPoint = src.endPoint;
  dst.points.resize(src.points.size());
  for (std::size_t i = 0; i < src.points.size(); ++i) CopyTracePoint(dst.points[i], src.points[i]);
}

void CopyNet(TNet& dst, const TNet& src) {
  dst.alive = src.alive;
  dst.selected = src.selected;
  dst.throughVias = src.throughVias;
  dst.number = src.number;
  dst.name = src.name;
  dst.group = src.group;
  dst.width = src.width;
  dst.clearance = src.clearance;
  dst.viaDiameter = src.viaDiameter;
  dst.viaRing = src.viaRing;
  dst.routingMode = src.routingMode;
  dst.pins = src.pins;
  for (TNetPin& pin : dst.pins) pin.remapped = false;
  // Fresh chains: the destination's old chains must not lend their scratch to the copies.
  dst.chains.assign(src.chains.size(), TNLine{});
  for (std::size_t i = 0; i < src.chains.size(); ++i) CopyTraceChain(dst.chains[i], src.chains[i]);
}

void CopyShape(TPShape& dst, const TPShape& src) {
  const bool mark = dst.groupRemapped;
  dst = src;
  dst.groupRemapped = mark;
}

void CopyGroup(TGroup& dst, const TGroup& src) {
  const bool visited = dst.visited;
  dst = src;
  dst.visited = visited;
}

void CopyTable(TPTable& dst, const TPTable& src) {
  const bool selected = dst.selected, mark = dst.groupRemapped;
  const std::int32_t column = dst.selectedColumn, row = dst.selectedRow;
  dst = src;
  dst.selected = selected;
  dst.groupRemapped = mark;
  dst.selectedColumn = column;
  dst.selectedRow = row;
}

void CopyPlane(TPlane& dst, const TPlane& src) {
  const bool group = dst.groupRemapped, net = dst.netRemapped;
  dst = src;
  dst.groupRemapped = group;
  dst.netRemapped = net;
}

void CopyBoardOutline(TBoardMatrix& dst, const TBoardMatrix& src) {
  dst.present = src.present;
  dst.minX = src.minX;
  dst.minY = src.minY;
  dst.maxX = src.maxX;
  dst.maxY = src.maxY;
  dst.vertices = src.vertices;
  dst.maskValid = false;
}

// ---------------------------------------------------------------------------------------------
// Filling a bundle

void InitBoard(TBoard& board) {
  board.components.clear();
  board.connections.clear();
  board.nets.clear();
  board.shapes.clear();
  board.groups.clear();
  board.layers.clear();
  board.tables.clear();
  board.planes.clear();
  board.netTies.clear();
  board.pictures.clear();
  board.outsideNets.clear();
  board.sourceLayers = 0;
  board.outline = TBoardMatrix{};
}

namespace {

template <class Record, class Copy>
void AppendCopy(std::vector<Record>& to, const std::vector<Record>& from, int i, Copy copy) {
  to.emplace_back();
  copy(to.back(), from.at(static_cast<std::size_t>(i)));
}

}  // namespace

void AppendComponentToBoard(TBoard& board, const Board& model, int i) {
  AppendCopy(board.components, model.BoardComponents, i, CopyComponent);
}
void AppendConnectionToBoard(TBoard& board, const Board& model, int i) {
  AppendCopy(board.connections, model.BoardConnections, i, CopyConnection);
}
void AppendNetToBoard(TBoard& board, const Board& model, int i) {
  AppendCopy(board.nets, model.BoardNets, i, CopyNet);
  SettleNetPoints(board.nets.back());
}
void AppendShapeToBoard(TBoard& board, const Board& model, int i) {
  AppendCopy(board.shapes, model.BoardShapes, i, CopyShape);
}
void AppendGroupToBoard(TBoard& board, const Board& model, int i) {
  AppendCopy(board.groups, model.BoardGroups, i, CopyGroup);
}
void AppendLayerToBoard(TBoard& board, const Board& model, int i) {
  board.layers.push_back(model.BoardLayers.at(static_cast<std::size_t>(i)));
}
void AppendTableToBoard(TBoard& board, const Board& model, int i) {
  AppendCopy(board.tables, model.BoardTables, i, CopyTable);
  // A table drawn during a drag keeps its corners off the files' grid (DrawTable): what is saved,
  // undone or copied is moved onto the grid whole, as the drag's end would lay it out, so that the
  // file opens and saves again unchanged.
  TPTable& t = board.tables.back();
  const auto onGrid = [](double v) { return common::RoundHalfEvenReal(v * 1000.0) / 1000.0; };
  MoveTable(t, onGrid(t.x1) - t.x1, onGrid(t.y1) - t.y1);
}
void AppendPlaneToBoard(TBoard& board, const Board& model, int i) {
  AppendCopy(board.planes, model.BoardPlanes, i, CopyPlane);
}

namespace {

template <class Record, class Take, class Append>
void AppendEach(TBoard& board, const Board& model, const std::vector<Record>& slots, Take take,
                Append append) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (take(slots[i])) append(board, model, static_cast<int>(i));
  }
}

bool IsSelectedComponent(const Board& model, std::int32_t slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < model.BoardComponents.size() &&
         model.BoardComponents[static_cast<std::size_t>(slot)].alive &&
         model.BoardComponents[static_cast<std::size_t>(slot)].selected;
}

}  // namespace

void SnapshotBoard(TBoard& board, const Board& model) {
  const auto live = [](const auto& r) { return r.alive; };
  AppendEach(board, model, model.BoardComponents, live, AppendComponentToBoard);
  AppendEach(board, model, model.BoardConnections, live, AppendConnectionToBoard);
  AppendEach(board, model, model.BoardNets, live, AppendNetToBoard);
  AppendEach(board, model, model.BoardShapes, live, AppendShapeToBoard);
  AppendEach(board, model, model.BoardTables, live, AppendTableToBoard);
  AppendEach(board, model, model.BoardPlanes, live, AppendPlaneToBoard);
  AppendEach(board, model, model.BoardGroups, live, AppendGroupToBoard);
  AppendEach(board, model, model.BoardLayers, live, AppendLayerToBoard);
  CopyBoardOutline(board.outline, model.BoardOutline);
}

namespace {

template <class Record>
void TakeSlots(TSlotsOf<Record>& layout, const std::vector<Record>& records) {
  layout.size = records.size();
  layout.live.clear();
  layout.dead.clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].alive) layout.live.push_back(static_cast<std::int32_t>(i));
    else layout.dead.emplace_back(static_cast<std::int32_t>(i), records[i]);
  }
}

}  // namespace

void SnapshotSlots(TSlotLayout& layout, const Board& model) {
  TakeSlots(layout.components, model.BoardComponents);
  TakeSlots(layout.connections, model.BoardConnections);
  TakeSlots(layout.nets, model.BoardNets);
  TakeSlots(layout.shapes, model.BoardShapes);
  TakeSlots(layout.tables, model.BoardTables);
  TakeSlots(layout.planes, model.BoardPlanes);
  TakeSlots(layout.groups, model.BoardGroups);
}

void CopySelectionToBoard(TBoard& board, const Board& model) {
  board.sourceLayers = static_cast<std::int32_t>(model.BoardLayers.size());
  const auto chosen = [](const auto& r) { return r.alive && r.selected; };
  AppendEach(board, model, model.BoardComponents, chosen, AppendComponentToBoard);
  AppendEach(board, model, model.BoardNets, chosen, AppendNetToBoard);
  AppendEach(board, model, model.BoardShapes, chosen, AppendShapeToBoard);
  AppendEach(board, model, model.BoardTables, chosen, AppendTableToBoard);
  AppendEach(board, model, model.BoardPlanes, chosen, AppendPlaneToBoard);
  AppendEach(
      board, model, model.BoardConnections,
      [&](const TConnection& c) {
        return c.alive && IsSelectedComponent(model, c.componentA) &&
               IsSelectedComponent(model, c.componentB);
      },
      AppendConnectionToBoard);
  AppendEach(board, model, model.BoardGroups, chosen, AppendGroupToBoard);
  const auto outside = [&](std::int32_t net) {
    if (net < 0 || static_cast<std::size_t>(net) >= model.BoardNets.size()) return;
    const TNet& n = model.BoardNets[static_cast<std::size_t>(net)];
    if (n.alive && !n.selected) board.outsideNets.try_emplace(net, n.name);
  };
  for (const TComponent& c : board.components)
    for (std::size_t p = 1; p + 1 < c.pads.size(); ++p) outside(c.pads[p].net);
  for (const TPlane& p : board.planes) outside(p.net);
  for (const TPShape& s : board.shapes) {
    if (s.type != stPicture || s.picture < 0 ||
        static_cast<std::size_t>(s.picture) >= model.BoardPictures.size())
      continue;
    const auto& bitmap = model.BoardPictures[static_cast<std::size_t>(s.picture)].bitmap;
    if (bitmap) board.pictures[s.picture] = bitmap;
  }
}

bool BoardHasContent(const TBoard& board) {
  return !board.components.empty() || !board.nets.empty() || !board.shapes.empty() ||
         !board.tables.empty();
}

// ---------------------------------------------------------------------------------------------
// Merge

void ClearBoardMarks(TBoard& board) {
  for (TComponent& c : board.components) {
    c.groupRemapped = false;
    c.mergedInCall = false;
    for (TContact& pad : c.pads) pad.mark = false;
  }
  for (TConnection& c : board.connections) c.aRemapped = c.bRemapped = false;
  for (TNet& n : board.nets) {
    n.groupRemapped = false;
    for (TNetPin& pin : n.pins) pin.remapped = false;
    for (TNLine& chain : n.chains) {
      chain.startRemapped = chain.endRemapped = false;
      chain.startDangling = chain.endDangling = false;
    }
  }
  for (TPShape& s : board.shapes) s.groupRemapped = false;
  for (TPTable& t : board.tables) t.groupRemapped = false;
  for (TPlane& p : board.planes) p.groupRemapped = p.netRemapped = false;
}

namespace {

void OffsetPoints(std::vector<TDPoint>& points, double dx, double dy) {
  for (TDPoint& p : points) {
    p.x += dx;
    p.y += dy;
  }
}

void OffsetBoard(TBoard& board, double dx, double dy) {
  for (TComponent& c : board.components) {
    c.x += dx;
    c.y += dy;
  }
  for (TConnection& c : board.connections) {
    c.x1 += dx;
    c.y1 += dy;
    c.x2 += dx;
    c.y2 += dy;
  }
  for (TNet& n : board.nets) {
    for (TNLine& chain : n.chains) {
      for (TTracePoint& p : chain.points) {
        p.x += dx;
        p.y += dy;
      }
    }
  }
  for (TPShape& s : board.shapes) OffsetPoints(s.points, dx, dy);
  for (TPTable& t : board.tables) {
    t.x1 += dx;
    t.y1 += dy;
    t.x2 += dx;
    t.y2 += dy;
  }
  for (TPlane& p : board.planes) MovePlane(p, dx, dy);
}

// The new slot of each old id: the first object of the bundle that bears the id takes every
// reference to it. Each reference is rewritten once, from its value as the bundle held it, so a
// new slot number that equals the old id of an object handled later is never taken for it.
using SlotMap = std::unordered_map<std::int32_t, std::int32_t>;

template <class Record>
void RemapGroups(std::vector<Record>& records, const SlotMap& slots) {
  for (Record& r : records) {
    const auto it = slots.find(r.group);
    if (it == slots.end()) {
      // A record whose group did not come along would silently join whatever group holds that
      // slot.
      r.group = -1;
    } else {
      r.group = it->second;
      r.groupRemapped = true;
    }
  }
}

// Rewrites one reference to a component or net that came along, and marks it.
void RemapRef(std::int32_t& ref, bool& mark, const SlotMap& slots) {
  if (mark) return;
  const auto it = slots.find(ref);
  if (it == slots.end()) return;
  ref = it->second;
  mark = true;
}

void RemapComponents(TBoard& board, const SlotMap& slots) {
  for (TNet& n : board.nets) {
    for (TNetPin& pin : n.pins) RemapRef(pin.component, pin.remapped, slots);
    for (TNLine& chain : n.chains) {
      if (!chain.startJoined) RemapRef(chain.startOwner, chain.startRemapped, slots);
      if (!chain.endJoined) RemapRef(chain.endOwner, chain.endRemapped, slots);
    }
  }
  for (TConnection& c : board.connections) {
    RemapRef(c.componentA, c.aRemapped, slots);
    RemapRef(c.componentB, c.bRemapped, slots);
  }
}

std::string NumberedLayerName(const std::string& word, std::int32_t n) {
  return word + " " + std::to_string(n);
}

bool IsLiveComponent(const Board& model, std::int32_t c) {
  return c >= 0 && static_cast<std::size_t>(c) < model.BoardComponents.size() &&
         model.BoardComponents[static_cast<std::size_t>(c)].alive;
}

bool IsLiveNet(const Board& model, std::int32_t n) {
  return n >= 0 && static_cast<std::size_t>(n) < model.BoardNets.size() &&
         model.BoardNets[static_cast<std::size_t>(n)].alive;
}

// A reference to a net that did not come with the bundle holds where that net lives; for a
// copied selection, only while the slot still holds the net it was copied from (by its name).
bool KeepsOutsideNet(const Board& model, const TBoard& board, std::int32_t net) {
  if (!IsLiveNet(model, net)) return false;
  const auto copied = board.outsideNets.find(net);
  return copied == board.outsideNets.end() ||
         model.BoardNets[static_cast<std::size_t>(net)].name == copied->second;
}

// Cuts the end segment of a chain whose pad did not come along (as the segment delete command
// does, at the chain's end point, without recording the cut ends), then tidies the net.
void CutChainEnd(Board& model, std::size_t n, std::size_t c, bool start) {
  TNet& net = model.BoardNets[n];
  const TNLine& chain = net.chains[c];
  if (chain.points.size() < 2) return;  // no segment to cut
  const std::size_t last = chain.points.size() - 1;
  const TTracePoint& at = start ? chain.points[0] : chain.points[last];
  net.selectedChain = static_cast<std::int32_t>(c);
  net.selectedPoint = start ? 1 : static_cast<std::int32_t>(last);
  TTraceEditState scratch;
  const int lastLayer = static_cast<int>(model.BoardLayers.size()) - 1;
  DeleteTraceSegment(net, false, at.x, at.y, lastLayer, scratch);
  CollectNetPins(net);
  CleanNetTraces(model, net);
  RepairSegmentDirections(net);
}

// A cut hands what is left of a chain, with its far end, on to a chain joined to it (the
// segment deletion moves the end references and the dangling flag along), and it renumbers and
// reorders the net's chains. So the flags are never read ahead of a cut: after each cut the
// net is searched again, until no chain end is left dangling. Every cut removes a segment, and
// a flag that cannot be cut (no segment left) is dropped, so this ends.
// Only the nets merged in the call carry the flags (every merge clears them again), so only those
// are searched.
void TrimDanglingEnds(Board& model, const std::vector<std::size_t>& merged) {
  for (const std::size_t n : merged) {
    if (!model.BoardNets[n].alive) continue;
    std::size_t budget = 4;  // cuts allowed: more than the net has segments, plus a margin
    for (const TNLine& chain : model.BoardNets[n].chains) budget += 2 * chain.points.size();
    for (; budget > 0; --budget) {
      TNet& net = model.BoardNets[n];
      bool cut = false;
      for (std::size_t c = net.chains.size(); c-- > 0 && !cut;) {
        TNLine& chain = net.chains[c];
        if (!chain.startDangling && !chain.endDangling) continue;
        if (chain.points.size() < 2) {
          chain.startDangling = chain.endDangling = false;
          continue;
        }
        // The flag stays set through the cut: a chain that takes this end over (one joined
        // at the cut point) then still carries it and is cut in its turn.
        CutChainEnd(model, n, c, chain.startDangling);
        cut = true;
      }
      if (!cut) break;
    }
  }
  // A chain end trimmed once must not be trimmed again by a later merge, wherever the cut
  // left the chain.
  for (const std::size_t n : merged) {
    for (TNLine& chain : model.BoardNets[n].chains) chain.startDangling = chain.endDangling = false;
  }
}

// A bundle without layers (the clipboard) may come from a board of other layers than this one.
// Its bottom copper goes onto this board's bottom, where a bottom part's surface pads lie; copper
// of a layer the board lacks goes onto the last layer, as the drawing of a trace repairs such a
// layer, so that the board never holds what its own file refuses to open.
void FitBundleToLayers(TBoard& board, std::int32_t last) {
  if (last < 0) return;
  const std::int32_t bottom = board.sourceLayers - 1;
  const auto fit = [last, bottom](std::int32_t& layer) {
    if (layer > last || (bottom > 0 && layer == bottom)) layer = last;
  };
  for (TNet& n : board.nets)
    for (TNLine& chain : n.chains)
      for (TTracePoint& p : chain.points) fit(p.layer);
  for (TPShape& s : board.shapes) fit(s.signalLayer);
  for (TPlane& p : board.planes) {
    const std::int32_t was = p.layer;
    fit(p.layer);
    // The fill was cut around the other layer's copper.
    if (p.layer != was) UnpourPlane(p);
  }
}

// A picture shape of a copied selection shows the bitmap it was copied with: its slot keeps it
// when the board's slot still holds that bitmap (a paste into the same board), else the bitmap
// gets a free slot of this board.
void TakeBundlePicture(Board& model, const TBoard& board, TPShape& live) {
  const auto carried = board.pictures.find(live.picture);
  if (carried == board.pictures.end()) return;
  auto& pictures = model.BoardPictures;
  if (live.picture >= 0 && static_cast<std::size_t>(live.picture) < pictures.size() &&
      pictures[static_cast<std::size_t>(live.picture)].bitmap == carried->second)
    return;
  live.picture = -1;  // not counted as showing the slot it names until it has its own
  const int slot = NewPictureSlot(model);
  TBoardPicture& picture = pictures[static_cast<std::size_t>(slot)];
  picture.index = slot;
  picture.used = true;
  picture.bitmap = carried->second;
  picture.unread.clear();
  live.picture = slot;
}

// Layers: replaced, not extended, and only by a bundle that has some.
void ReplaceLayers(Board& model, TBoard& board, const MergeContext& ctx) {
  if (board.layers.empty()) return;
  model.BoardLayers.assign(board.layers.size(), TLayer{});
  for (std::size_t k = 0; k < board.layers.size(); ++k) {
    TLayer& layer = board.layers[k];
    const auto number = static_cast<std::int32_t>(k);
    if (!ctx.layerWord.empty() && layer.name == NumberedLayerName(ctx.layerWord, layer.number)) {
      layer.name = NumberedLayerName(ctx.layerWord, number);
    }
    layer.number = number;
    model.BoardLayers[k] = layer;
  }
}

// The records of one kind back in the slots they were taken from, the dead slots as they were;
// false when the layout is not the bundle's.
template <class Record, class Copy>
bool PutBack(std::vector<Record>& records, const std::vector<Record>& taken,
             const TSlotsOf<Record>& layout, Copy copy) {
  if (taken.size() != layout.live.size()) return false;
  records.assign(layout.size, Record{});
  for (const auto& [slot, record] : layout.dead) {
    if (static_cast<std::size_t>(slot) >= records.size()) return false;
    records[static_cast<std::size_t>(slot)] = record;
  }
  for (std::size_t k = 0; k < taken.size(); ++k) {
    const auto slot = static_cast<std::size_t>(layout.live[k]);
    if (slot >= records.size()) return false;
    copy(records[slot], taken[k]);
  }
  return true;
}

// A whole snapshot back in its own slots, every reference as it was: nothing to renumber, so
// nothing is rewritten or tidied either. False when the layout does not fit the bundle.
bool PutBoardBack(Board& model, TBoard& board, const TSlotLayout& slots, const MergeContext& ctx) {
  if (ctx.resetRememberedComponent) ctx.resetRememberedComponent();
  if (!PutBack(model.BoardComponents, board.components, slots.components, CopyComponent) ||
      !PutBack(model.BoardConnections, board.connections, slots.connections, CopyConnection) ||
      !PutBack(model.BoardNets, board.nets, slots.nets, CopyNet) ||
      !PutBack(model.BoardShapes, board.shapes, slots.shapes, CopyShape) ||
      !PutBack(model.BoardTables, board.tables, slots.tables, CopyTable) ||
      !PutBack(model.BoardPlanes, board.planes, slots.planes, CopyPlane) ||
      !PutBack(model.BoardGroups, board.groups, slots.groups, CopyGroup))
    return false;
  ReplaceLayers(model, board, ctx);
  if (ctx.computeExtents) {
    for (TComponent& c : model.BoardComponents)
      if (c.alive) ctx.computeExtents(c);
  }
  if (board.outline.present) CopyBoardOutline(model.BoardOutline, board.outline);
  return true;
}

}  // namespace

// What the merges of a run share: where each kind's next free slot is looked for, and the
// designators and net names the model holds, so that a free one is found without comparing
// every candidate with every record.
struct BoardMergeRun::Index {
  explicit Index(Board& model)
      : components(model.BoardComponents),
        connections(model.BoardConnections),
        nets(model.BoardNets),
        shapes(model.BoardShapes),
        tables(model.BoardTables),
        planes(model.BoardPlanes),
        groups(model.BoardGroups) {
    for (const TComponent& c : model.BoardComponents) AddRefDes(c);
    for (const TNet& n : model.BoardNets)
      if (n.alive) netNames.insert(n.name);
  }

  void AddRefDes(const TComponent& c) {
    if (!c.alive) return;
    refDeses.insert(c.refDes);
    // A component with neither pads nor graphics (a bare placeholder) blocks no number.
    if (!c.pads.empty() || !c.shapes.empty()) blocking.insert(c.refDes);
  }

  // NextFreeRefDes of the component about to take a new label: it is not in the index yet, so
  // it never blocks its own. Labels only come during a run, so the first free number of a
  // prefix only grows, and each prefix's search goes on where it stopped.
  std::string FreeRefDes(std::string_view prefix) {
    long long& n = nextNumber.try_emplace(std::string(prefix), 1).first->second;
    for (;; ++n) {
      std::string candidate(prefix);
      candidate += std::to_string(n);
      if (!blocking.contains(candidate)) return candidate;
    }
  }

  // UniqueNetName among the live nets but the one being merged, which is not in the index yet.
  std::string UniqueNetName(const std::string& name, const std::string& netWord) {
    if (!netNames.contains(name)) return name;
    for (;; ++nextNetNumber) {
      std::string candidate = netWord + " " + std::to_string(nextNetNumber);
      if (!netNames.contains(candidate)) return candidate;
    }
  }

  SlotCursor<TComponent> components;
  SlotCursor<TConnection> connections;
  SlotCursor<TNet> nets;
  SlotCursor<TPShape> shapes;
  SlotCursor<TPTable> tables;
  SlotCursor<TPlane> planes;
  SlotCursor<TGroup> groups;
  std::unordered_set<std::string> refDeses;  // every live component's
  std::unordered_set<std::string> blocking;  // those that keep NextFreeRefDes off a number
  std::unordered_map<std::string, long long> nextNumber;
  std::unordered_set<std::string> netNames;  // every live net's
  long long nextNetNumber = 1;
};

BoardMergeRun::BoardMergeRun(Board& model, const MergeContext& ctx)
    : model_(model), ctx_(ctx), index_(std::make_unique<Index>(model)) {}

BoardMergeRun::~BoardMergeRun() = default;

void MergeBoard(Board& model, TBoard& board, bool whole, double dx, double dy,
                const MergeContext& ctx) {
  BoardMergeRun(model, ctx).Merge(board, whole, dx, dy);
}

void BoardMergeRun::Merge(TBoard& board, bool whole, double dx, double dy) {
  Board& model = model_;
  const MergeContext& ctx = ctx_;
  Index& index = *index_;
  // Marks.
  if (ctx.resetRememberedComponent) ctx.resetRememberedComponent();
  ClearBoardMarks(board);

  // Chain ends on pads of components that are not in the bundle.
  std::unordered_set<std::int32_t> componentIds;
  for (const TComponent& c : board.components) componentIds.insert(c.id);
  for (TNet& n : board.nets) {
    for (TNLine& chain : n.chains) {
      chain.startDangling = !chain.startJoined && !componentIds.contains(chain.startOwner);
      chain.endDangling = !chain.endJoined && !componentIds.contains(chain.endOwner);
    }
  }

  // Offset.
  if (dx != 0.0 || dy != 0.0) OffsetBoard(board, dx, dy);

  // Groups.
  SlotMap groupSlots;
  for (TGroup& group : board.groups) {
    const std::int32_t g = index.groups.Next();
    CreateGroup(model.BoardGroups[static_cast<std::size_t>(g)], g);
    groupSlots.try_emplace(group.id, g);
    group.id = g;
    CopyGroup(model.BoardGroups[static_cast<std::size_t>(g)], group);
  }
  RemapGroups(board.components, groupSlots);
  RemapGroups(board.nets, groupSlots);
  RemapGroups(board.shapes, groupSlots);
  RemapGroups(board.tables, groupSlots);
  RemapGroups(board.planes, groupSlots);

  // Layers: replaced, not extended, and only by a bundle that has some.
  if (board.layers.empty())
    FitBundleToLayers(board, static_cast<std::int32_t>(model.BoardLayers.size()) - 1);
  ReplaceLayers(model, board, ctx);

  // Components.
  SlotMap componentSlots;
  // The runs of new records below take their slots through a cursor: each record of a whole
  // board would otherwise walk every slot filled before it, which grew with the square of the
  // board.
  std::vector<std::size_t> mergedComponents;
  mergedComponents.reserve(board.components.size());
  for (TComponent& c : board.components) {
    const int m = index.components.Next();
    componentSlots.try_emplace(c.id, m);
    c.id = m;
    TComponent& live = model.BoardComponents[static_cast<std::size_t>(m)];
    CopyComponent(live, c);
    if (ctx.computeExtents) ctx.computeExtents(live);
    // Only the live components count (IsRefDesUsed), kept in a set: a whole board at once
    // would otherwise compare every pair of designators.
    if (live.alive && index.refDeses.contains(live.refDes)) {
      live.refDes = index.FreeRefDes(RefDesPrefix(live.refDes));
    }
    index.AddRefDes(live);
    live.mergedInCall = true;
    mergedComponents.push_back(static_cast<std::size_t>(m));
  }
  RemapComponents(board, componentSlots);

  // Connections. One whose component did not come along would name a slot of another
  // component, so it is left out.
  for (TConnection& c : board.connections) {
    if (!c.aRemapped || !c.bRemapped) continue;
    const int slot = index.connections.Next();
    CopyConnection(model.BoardConnections[static_cast<std::size_t>(slot)], c);
  }

  // Nets. The pads of the components merged in this call and the bundle's pours take the
  // new numbers after the loop, each from the first net that bore its old number.
  SlotMap netSlots;
  std::vector<std::size_t> mergedNets;
  mergedNets.reserve(board.nets.size());
  for (TNet& bn : board.nets) {
    // The net's default name would be replaced by the copy below before anything reads it.
    const int n = index.nets.Next();
    mergedNets.push_back(static_cast<std::size_t>(n));
    InitNet(model.BoardNets[static_cast<std::size_t>(n)], {}, n, ctx.netDefaults);
    netSlots.try_emplace(bn.number, n);
    bn.number = n;
    for (TNLine& chain : bn.chains) {
      if (chain.startJoined) chain.startOwner = n;
      if (chain.endJoined) chain.endOwner = n;
    }
    // Pins of components that did not come along would name slots of other components.
    std::erase_if(bn.pins, [](const TNetPin& pin) { return !pin.remapped; });
    // Loads and undo keep the stored names, even two nets of one name.
    std::string unique;
    if (!whole) unique = index.UniqueNetName(bn.name, ctx.netDefaults.netWord);
    TNet& live = model.BoardNets[static_cast<std::size_t>(n)];
    CopyNet(live, bn);
    if (!whole) live.name = std::move(unique);
    if (live.alive) index.netNames.insert(live.name);
  }
  for (const std::size_t m : mergedComponents) {
    TComponent& c = model.BoardComponents[m];
    if (!c.alive || !c.mergedInCall) continue;
    for (std::size_t p = 1; p + 1 < c.pads.size(); ++p) {
      RemapRef(c.pads[p].net, c.pads[p].mark, netSlots);
    }
  }
  for (TPlane& plane : board.planes) RemapRef(plane.net, plane.netRemapped, netSlots);

  // Shapes, tables, pours.
  for (TPShape& s : board.shapes) {
    TPShape& live = model.BoardShapes[static_cast<std::size_t>(index.shapes.Next())];
    CopyShape(live, s);
    if (live.type == stPicture) TakeBundlePicture(model, board, live);
  }
  for (TPTable& t : board.tables) {
    CopyTable(model.BoardTables[static_cast<std::size_t>(index.tables.Next())], t);
  }
  for (TPlane& p : board.planes) {
    const int slot = index.planes.Next();
    TPlane& live = model.BoardPlanes[static_cast<std::size_t>(slot)];
    CopyPlane(live, p);
    // A pour whose net came neither with the bundle nor is still where it was copied from
    // would join a stranger's slot.
    if (!p.netRemapped && !KeepsOutsideNet(model, board, live.net)) live.net = -1;
  }

  // Outline.
  if (board.outline.present) CopyBoardOutline(model.BoardOutline, board.outline);

  // Trimming of the chain ends whose pads did not come along.
  TrimDanglingEnds(model, mergedNets);

  // Marks of this call.
  for (const std::size_t m : mergedComponents) {
    TComponent& c = model.BoardComponents[m];
    if (!c.mergedInCall) continue;
    c.mergedInCall = false;
    for (TContact& pad : c.pads) {
      // Pads whose net came neither with the bundle nor is still where it was copied from
      // leave the net.
      if (!pad.mark && pad.net >= 0 && !KeepsOutsideNet(model, board, pad.net)) pad.net = -1;
      pad.mark = false;
    }
  }
}

void ShiftBoardBack(TBoard& board, int dx, int dy) { OffsetBoard(board, -dx, -dy); }

void TrimEndsOffLiveComponents(Board& model) {
  // The file holds the live components only: an end naming any other has no pad to be read on.
  const auto gone = [&model](bool joined, std::int32_t owner) {
    return !joined && !IsLiveComponent(model, owner);
  };
  std::vector<std::size_t> cut;
  for (std::size_t n = 0; n < model.BoardNets.size(); ++n) {
    TNet& net = model.BoardNets[n];
    if (!net.alive) continue;
    bool any = false;
    for (TNLine& chain : net.chains) {
      chain.startDangling = gone(chain.startJoined, chain.startOwner);
      chain.endDangling = gone(chain.endJoined, chain.endOwner);
      any = any || chain.startDangling || chain.endDangling;
    }
    if (any) cut.push_back(n);
  }
  TrimDanglingEnds(model, cut);
}

void LoadBoardIntoModel(Board& model, TBoard& board, const MergeContext& ctx,
                        const TSlotLayout* slots) {
  ++model.Generation;
  const auto clear = [&model] {
    model.BoardComponents.clear();
    model.BoardConnections.clear();
    model.BoardNets.clear();
    model.BoardGroups.clear();
    model.BoardShapes.clear();
    model.BoardTables.clear();
    model.BoardPlanes.clear();
  };
  clear();
  if (ctx.clearDrcErrors) ctx.clearDrcErrors();
  // A fresh outline is present even when the bundle brings none (a schematic import): an
  // outline the user then draws into it is drawn, saved and kept by undo.
  ClearBoardOutline(model.BoardOutline);
  InitBoardOutline(model.BoardOutline);
  if (slots == nullptr || !PutBoardBack(model, board, *slots, ctx)) {
    clear();
    MergeBoard(model, board, true, 0.0, 0.0, ctx);
  }
  if (ctx.afterLoad) ctx.afterLoad();
}

}  // namespace layout
