// Random edits through the model's own commands, each followed by an undo step: every state
// reached must come back unchanged from the board file and from undo and redo.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "layout/board/boardfile.h"
#include "layout/board/chains.h"
#include "layout/board/components.h"
#include "layout/board/connectivity.h"
#include "layout/board/container.h"
#include "layout/board/groups.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/pour.h"
#include "layout/board/shapes.h"
#include "layout/board/undo.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

// A seeded session applies random edits to one in-memory board. After each edit that acted, it
// pushes an undo step and keeps two byte images: one of the densely renumbered board and one of
// the board as it stands. The test saves and reopens the board after each such edit and compares
// dense forms, then walks the undo ring back to the start and forward again, comparing both images
// at each step. Both image lists begin with the untouched board, so index i is the board after i
// edits, and the undo ring has to advance together with them.
const NetDefaults kNetDefaults{3.0, 0.75, true, "Сеть"};

// A pattern of `pads` round pads in a row 10 apart.
TComRecord RowOfPads(int pads) {
  TComRecord p;
  p.name = "ROW" + std::to_string(pads);
  p.bodyWidth = 10.0 * pads;
  p.bodyHeight = 6;
  p.padWidth = 3;
  p.padHeight = 3;
  // Pads are used from index 1, with a spare record at each end: three pads give five records,
  // with indices 1 to 3 at x 0, 10 and 20. PickPad relies on this layout when it skips the first
  // and last record.
  p.pads.resize(static_cast<std::size_t>(pads) + 2);
  for (int i = 1; i <= pads; ++i) {
    common::TContact& pad = p.pads[static_cast<std::size_t>(i)];
    pad.number = i;
    pad.x = 10.0 * (i - 1);
    pad.width = 3;
    pad.height = 3;
    pad.hole = 1;
  }
  p.shapes.resize(2);
  p.holes.resize(2);
  return p;
}

std::vector<std::uint8_t> FileBytes(TBoard board) {
  common::TFileBuffer buf;
  // The side data is left at its defaults, so two results differ only through the board itself.
  PutBoardFile(buf, board, BoardFileSide{});
  return buf.bytes;
}

std::vector<std::uint8_t> ModelBytes(const Board& model) {
  TBoard snap;
  // The model is written with its slots as they stand, so equal bytes here mean equal numbering
  // too. Wrapping the argument in Dense takes the numbering out of the comparison.
  SnapshotBoard(snap, model);
  return FileBytes(std::move(snap));
}

// Net defaults and layer word match those the session gives its own merge_, so reloading works
// under the same settings as pasting.
MergeContext Merging() { return MergeContext{kNetDefaults, "Слой", {}, {}, {}, {}}; }

// A board as every load leaves it: records renumbered densely from slot 0. Two boards that the
// user cannot tell apart have the same dense form.
Board Dense(const Board& model) {
  TBoard snap;
  SnapshotBoard(snap, model);
  Board dense;
  // The copy goes through a snapshot and a load but not through file bytes. A reopened board that
  // differs from this form therefore points at the writing or reading of the file.
  LoadBoardIntoModel(dense, snap, Merging());
  return dense;
}

// The nets of a bundle in words, to show where two boards differ.
std::string Describe(const Board& model) {
  // Only components, nets and connections are put into words. Boards that differ in a shape, pour,
  // group or outline can give the same text, so equal text does not prove equal boards.
  TBoard b;
  SnapshotBoard(b, model);
  std::string s;
  for (const TComponent& c : b.components)
    s += "component " + std::to_string(c.id) + " " + c.refDes + "\n";
  for (const TNet& n : b.nets) {
    s += "net " + std::to_string(n.number) + " " + n.name + " pins";
    for (const TNetPin& pin : n.pins)
      s += " " + std::to_string(pin.component) + "." + std::to_string(pin.pad);
    s += "\n";
    for (const TNLine& c : n.chains) {
      // Each chain end reads joined:owner/pad/point. An end on pad 1 of component 0 shows as
      // 0:0/1/-1, while a start joined to point 2 of chain 0 in net 3 shows as 1:3/0/2.
      s += "  " + std::to_string(c.startJoined) + ":" + std::to_string(c.startOwner) + "/" +
           std::to_string(c.startPad) + "/" + std::to_string(c.startPoint) + " -> " +
           std::to_string(c.endJoined) + ":" + std::to_string(c.endOwner) + "/" +
           std::to_string(c.endPad) + "/" + std::to_string(c.endPoint) + " " +
           testing::Points(c) + "\n";
    }
  }
  for (const TConnection& k : b.connections)
    s += "connection " + std::to_string(k.componentA) + "." + std::to_string(k.padA) + " " +
         std::to_string(k.componentB) + "." + std::to_string(k.padB) + "\n";
  return s;
}

class EditSession {
 public:
  explicit EditSession(std::uint32_t seed) : rng_(seed) {
    for (int i = 0; i < 2; ++i) {
      model_.BoardLayers.push_back(testing::MakeLayer("Слой " + std::to_string(i), common::clBlack));
      model_.BoardLayers.back().number = i;
    }
    InitBoardOutline(model_.BoardOutline);
    merge_.netDefaults = kNetDefaults;
    merge_.layerWord = "Слой";
    // This copies merge_, so it has to follow the lines that fill it in.
    undo_.merge = merge_;
    // An empty function stands in for the file writer, so undo steps put nothing on disk through
    // this hook.
    undo_.writeBoardFile = [](TBoard&, const std::filesystem::path&) {};
    connectivity_.Defaults = kNetDefaults;
    ResetUndo(ring_, model_);
    // The untouched board is pushed as the first step; without it the first edit would have no
    // earlier state to return to.
    PushUndo(ring_, model_, undo_);
    history_.push_back(ModelBytes(Dense(model_)));
    saved_.push_back(ModelBytes(model_));
  }

  Board& Model() { return model_; }
  const std::vector<std::vector<std::uint8_t>>& History() const { return history_; }
  // The board file of each step as the user saves it, slots and all.
  const std::vector<std::vector<std::uint8_t>>& Saved() const { return saved_; }
  const std::vector<std::string>& Done() const { return done_; }
  TUndoRedo& Ring() { return ring_; }
  const UndoContext& Undo() const { return undo_; }

  // One random edit; false when it found nothing to act on.
  bool Step() {
    // Tracing is listed twice, giving it 2 chances in 15 against 1 for the others, because
    // branching, cutting, net width and unrouting all need nets that already have chains.
    const std::vector<std::pair<const char*, std::function<bool()>>> edits = {
        {"place", [this] { return Place(); }},
        {"trace", [this] { return Trace(); }},
        {"trace", [this] { return Trace(); }},
        {"branch", [this] { return Branch(); }},
        {"cut segment", [this] { return CutSegment(); }},
        {"connect", [this] { return Connect(); }},
        {"copy and paste", [this] { return CopyPaste(); }},
        {"move component", [this] { return MoveOne(); }},
        {"shape", [this] { return AddShape(); }},
        {"pour", [this] { return AddPour(); }},
        {"turn pour", [this] { return TurnPour(); }},
        {"outline", [this] { return DrawOutline(); }},
        {"group", [this] { return Group(); }},
        {"net width", [this] { return NetWidth(); }},
        {"unroute", [this] { return Unroute(); }},
    };
    const auto& [name, edit] = edits[Pick(edits.size())];
    // An edit that returns false must leave the board as it was, since nothing is recorded for it.
    // It may still have used up random numbers, so the next call goes on to a different choice.
    if (!edit()) return false;
    // The undo push and the three lists must advance together, or the index in the test's undo and
    // redo loops would no longer name the state the ring returns.
    PushUndo(ring_, model_, undo_);
    history_.push_back(ModelBytes(Dense(model_)));
    saved_.push_back(ModelBytes(model_));
    done_.push_back(name);
    return true;
  }

 private:
  std::size_t Pick(std::size_t n) {
    // The result lies in 0 to n - 1. Callers must rule out n = 0, where n - 1 would wrap to a huge
    // bound. The sequence for a seed also depends on the standard library's distribution.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  // Gives multiples of 5 from 0 to 195. With pads 10 apart, such a coarse grid lets pads of
  // different parts fall on the same spot.
  double Coord() { return static_cast<double>(Pick(40)) * 5.0; }

  std::vector<int> LiveComponents() const {
    std::vector<int> live;
    // Returns slot indices rather than component ids; dead records stay in the vector and are
    // passed over.
    for (std::size_t i = 0; i < model_.BoardComponents.size(); ++i)
      if (model_.BoardComponents[i].alive) live.push_back(static_cast<int>(i));
    return live;
  }
  std::vector<int> NetsWithChains() const {
    std::vector<int> nets;
    for (std::size_t i = 0; i < model_.BoardNets.size(); ++i)
      if (model_.BoardNets[i].alive && !model_.BoardNets[i].chains.empty())
        nets.push_back(static_cast<int>(i));
    return nets;
  }
  // A live pad of a live component.
  bool PickPad(int& component, int& pad) {
    // The outputs are usable only when this returns true, as component may be set before the pad
    // count is checked.
    const std::vector<int> live = LiveComponents();
    if (live.empty()) return false;
    component = live[Pick(live.size())];
    const TComponent& c = model_.BoardComponents[static_cast<std::size_t>(component)];
    if (c.pads.size() < 3) return false;
    // Four pad records hold two real pads, so Pick(2) + 1 gives 1 or 2 and never a spare record.
    pad = 1 + static_cast<int>(Pick(c.pads.size() - 2));
    return true;
  }
  void Rebuild() { RebuildConnectivity(model_, connectivity_); }

  bool Place() {
    const int slot = NewComponentSlot(model_);
    CreateComponentFromPattern(model_, slot, Coord(), Coord(),
                               RowOfPads(2 + static_cast<int>(Pick(3))), {});
    // The component is looked up by slot only after creation, when its record is sure to exist.
    // Slot 0 becomes R1.
    model_.BoardComponents[static_cast<std::size_t>(slot)].refDes = "R" + std::to_string(slot + 1);
    return true;
  }

  bool Trace() {
    int ca, pa, cb, pb;
    // Both pads may belong to one component, but a trace from a pad to itself is refused.
    if (!PickPad(ca, pa) || !PickPad(cb, pb) || (ca == cb && pa == pb)) return false;
    const TComponent& a = model_.BoardComponents[static_cast<std::size_t>(ca)];
    const TComponent& b = model_.BoardComponents[static_cast<std::size_t>(cb)];
    TNLine entry;
    InitTraceChain(entry);
    SetTraceChainEnds(entry, ca, pa, -1, cb, pb, -1);
    const std::int32_t layer = static_cast<std::int32_t>(Pick(2));
    // The path is an L, along x first and then along y: pads at (10, 20) and (50, 60) give (10,
    // 20), (50, 20), (50, 60). When the pads share an x or a y, the corner coincides with one end
    // and a segment has zero length.
    AddTracePoint(entry, PadX(a, pa), PadY(a, pa), 1.0, layer);
    AddTracePoint(entry, PadX(b, pb), PadY(a, pa), 1.0, layer);
    AddTracePoint(entry, PadX(b, pb), PadY(b, pb), 1.0, layer);
    // The callback finds the net by index in the board it is handed, so it holds no reference from
    // before the net was created.
    NewNetFromTrace(model_, kNetDefaults, entry, ca, pa, cb, pb, [](Board& m, int n) {
      CleanNetTraces(m, m.BoardNets[static_cast<std::size_t>(n)]);
      RepairSegmentDirections(m.BoardNets[static_cast<std::size_t>(n)]);
    });
    Rebuild();
    return true;
  }

  // A chain from an inner point of an existing chain to a pad, in the chain's net.
  bool Branch() {
    const std::vector<int> nets = NetsWithChains();
    if (nets.empty()) return false;
    TNet& net = model_.BoardNets[static_cast<std::size_t>(nets[Pick(nets.size())])];
    const int c = static_cast<int>(Pick(net.chains.size()));
    const TNLine& from = net.chains[static_cast<std::size_t>(c)];
    // An inner point needs at least three points. With five, Pick(3) + 1 gives 1, 2 or 3, never an
    // end.
    if (from.points.size() < 3) return false;
    const int at = 1 + static_cast<int>(Pick(from.points.size() - 2));
    int cb, pb;
    if (!PickPad(cb, pb)) return false;
    const TComponent& b = model_.BoardComponents[static_cast<std::size_t>(cb)];
    const TTracePoint& q = from.points[static_cast<std::size_t>(at)];
    TNLine branch;
    InitTraceChain(branch);
    // For the joined start, the three values are net number, chain index and point index, where a
    // pad end has component, pad and -1. The startJoined flag set next tells the two meanings
    // apart.
    SetTraceChainEnds(branch, net.number, c, at, cb, pb, -1);
    branch.startJoined = true;
    AddTracePoint(branch, q.x, q.y, 1.0, q.layer);
    AddTracePoint(branch, PadX(b, pb), q.y, 1.0, q.layer);
    AddTracePoint(branch, PadX(b, pb), PadY(b, pb), 1.0, q.layer);
    // The references from and q point into net.chains, which this call may reallocate, so
    // everything needed from them is read before it.
    AddTraceChain(net, branch);
    // The branch may end on a pad the net did not have, so its pins are collected again before
    // connectivity is rebuilt.
    CollectNetPins(net);
    Rebuild();
    return true;
  }

  bool CutSegment() {
    const std::vector<int> nets = NetsWithChains();
    if (nets.empty()) return false;
    TNet& net = model_.BoardNets[static_cast<std::size_t>(nets[Pick(nets.size())])];
    const int c = static_cast<int>(Pick(net.chains.size()));
    const TNLine& chain = net.chains[static_cast<std::size_t>(c)];
    if (chain.points.size() < 2) return false;
    // k names the segment from point k - 1 to point k, so it starts at 1.
    const int k = 1 + static_cast<int>(Pick(chain.points.size() - 1));
    const TTracePoint& a = chain.points[static_cast<std::size_t>(k - 1)];
    const TTracePoint& b = chain.points[static_cast<std::size_t>(k)];
    // The deletion takes no chain or segment index. The segment is named by these two fields and
    // by its midpoint, for example (20, 0) between (0, 0) and (40, 0).
    net.selectedChain = c;
    net.selectedPoint = k;
    TTraceEditState state;
    DeleteTraceSegment(net, false, (a.x + b.x) / 2.0, (a.y + b.y) / 2.0,
                       static_cast<int>(model_.BoardLayers.size()) - 1, state);
    CollectNetPins(net);
    Rebuild();
    return true;
  }

  bool Connect() {
    int ca, pa, cb, pb;
    if (!PickPad(ca, pa) || !PickPad(cb, pb) || (ca == cb && pa == pb)) return false;
    CreateConnection(model_, NewConnectionSlot(model_), ca, pa, cb, pb);
    Rebuild();
    return true;
  }

  bool CopyPaste() {
    bool any = false;
    // The assignment runs first and its result is then or-ed into any. Each live object is
    // selected with an even chance; a dead one is deselected without drawing a random number.
    for (TComponent& c : model_.BoardComponents) any |= c.selected = c.alive && Pick(2) == 0;
    for (TNet& n : model_.BoardNets) any |= n.selected = n.alive && Pick(2) == 0;
    for (TPShape& s : model_.BoardShapes) any |= s.selected = s.alive && Pick(2) == 0;
    for (TPlane& p : model_.BoardPlanes) any |= p.selected = p.alive && Pick(2) == 0;
    if (any) {
      TBoard clip;
      InitBoard(clip);
      CopySelectionToBoard(clip, model_);
      MergeBoard(model_, clip, false, 40.0, 25.0, merge_);
      Rebuild();
    }
    // Walking the containers again after the merge also reaches objects it added, so no selection
    // carries over into the recorded state or later edits.
    for (TComponent& c : model_.BoardComponents) c.selected = false;
    for (TNet& n : model_.BoardNets) n.selected = false;
    for (TPShape& s : model_.BoardShapes) s.selected = false;
    for (TPlane& p : model_.BoardPlanes) p.selected = false;
    return any;
  }

  bool MoveOne() {
    const std::vector<int> live = LiveComponents();
    if (live.empty()) return false;
    TComponent& c = model_.BoardComponents[static_cast<std::size_t>(live[Pick(live.size())])];
    MoveComponent(c, 5.0, -10.0, nullptr);
    // Chains and connections hold their own end positions, so they must follow the moved pads. All
    // live ones are refreshed instead of searching for those attached to this component.
    for (TNet& n : model_.BoardNets)
      if (n.alive)
        for (TNLine& chain : n.chains) UpdateTraceChainEnds(model_, chain);
    for (TConnection& k : model_.BoardConnections)
      if (k.alive) UpdateConnectionEnds(model_, k);
    return true;
  }

  bool AddShape() {
    // The slot may lie one past the last record, in which case the vector grows first; otherwise
    // an existing record is reused, and InitShape resets it.
    const int slot = NewShapeSlot(model_);
    if (static_cast<std::size_t>(slot) >= model_.BoardShapes.size())
      model_.BoardShapes.resize(static_cast<std::size_t>(slot) + 1);
    TPShape& s = model_.BoardShapes[static_cast<std::size_t>(slot)];
    InitShape(s);
    s.alive = true;
    const std::int32_t types[] = {stLine, stRect, stFilledEllipse, stText, stPolyline};
    // The bound 5 is the length of types and has to change with it.
    s.type = types[Pick(5)];
    s.layerKind = static_cast<std::int32_t>(Pick(6));
    s.signalLayer = 0;
    s.lineWidth = 0.5;
    s.text = s.type == stText ? "Т" : "";
    // Four separate draws are made, in written order because of the braces. The added 3 keeps the
    // second x off the multiples of 5, so the two points never coincide.
    s.points = {{Coord(), Coord()}, {Coord() + 3, Coord() + 4}};
    return true;
  }

  bool AddPour() {
    const int slot = NewPlaneSlot(model_);
    if (static_cast<std::size_t>(slot) >= model_.BoardPlanes.size())
      model_.BoardPlanes.resize(static_cast<std::size_t>(slot) + 1);
    const double x = Coord(), y = Coord();
    const std::vector<TDPoint> outline = {{x, y}, {x + 30, y}, {x + 30, y + 20}, {x, y + 20}};
    std::int32_t net = -1;
    const std::vector<int> nets = NetsWithChains();
    // A pour gets a net about half the time when one with chains exists; otherwise -1 leaves it
    // without a net.
    if (!nets.empty() && Pick(2) == 0) net = nets[Pick(nets.size())];
    CreatePlane(model_, model_.BoardPlanes[static_cast<std::size_t>(slot)], 0, net, 1.0, 0.5,
                outline, Pick(2) == 0, 1.0);
    return true;
  }

  bool TurnPour() {
    for (TPlane& p : model_.BoardPlanes) {
      if (!p.alive) continue;
      // Only the first live pour is changed, since the loop returns after it.
      if (Pick(2) == 0) RotatePlane(p);
      else MovePlane(p, 2.5, 0.0);
      return true;
    }
    return false;
  }

  bool DrawOutline() {
    // The old outline is dropped completely, so repeated edits do not pile up vertices. The bounds
    // are updated last because they depend on the new corners.
    ClearBoardOutline(model_.BoardOutline);
    InitBoardOutline(model_.BoardOutline);
    const double w = 100 + Coord(), h = 80 + Coord();
    for (TDPoint v : std::vector<TDPoint>{{-20, -20}, {w, -20}, {w, h}, {-20, h}})
      AddOutlineVertex(model_.BoardOutline, v.x, v.y);
    UpdateOutlineBounds(model_.BoardOutline);
    return true;
  }

  bool Group() {
    const std::vector<int> live = LiveComponents();
    if (live.size() < 2) return false;
    const int g = NewGroup(model_);
    // Both draws may hit the same component, and a component may be taken out of an earlier group.
    // Either can leave a group short of members, which is why pruning follows.
    model_.BoardComponents[static_cast<std::size_t>(live[Pick(live.size())])].group = g;
    model_.BoardComponents[static_cast<std::size_t>(live[Pick(live.size())])].group = g;
    PruneGroups(model_);
    return true;
  }

  bool NetWidth() {
    const std::vector<int> nets = NetsWithChains();
    if (nets.empty()) return false;
    SetNetWidth(model_.BoardNets[static_cast<std::size_t>(nets[Pick(nets.size())])], 1.5, 0.8);
    return true;
  }

  bool Unroute() {
    const std::vector<int> nets = NetsWithChains();
    if (nets.empty()) return false;
    UnrouteNet(model_, nets[Pick(nets.size())]);
    Rebuild();
    return true;
  }

  std::mt19937 rng_;
  Board model_;
  MergeContext merge_;
  UndoContext undo_;
  TConnectivityContext connectivity_;
  TUndoRedo ring_;
  std::vector<std::vector<std::uint8_t>> history_;
  std::vector<std::vector<std::uint8_t>> saved_;
  std::vector<std::string> done_;
};

std::string Steps(const std::vector<std::string>& done) {
  std::string s;
  for (const std::string& d : done) s += d + "; ";
  return s;
}

TEST(EditRoundTrip, EveryStateComesBackFromTheFileAndFromUndoAndRedo) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    EditSession session(seed);
    // The limit on tries ends the loop even if many edits find nothing to act on.
    for (int tries = 0; session.Done().size() < 40 && tries < 200; ++tries) {
      if (!session.Step()) continue;
      const auto& bytes = session.History().back();
      SCOPED_TRACE("seed " + std::to_string(seed) + " after " + Steps(session.Done()));
      // Save and reopen.
      common::TFileBuffer buf;
      // The board is saved with its slots as they stand, but loading renumbers it. The reopened
      // model is therefore compared with the dense image, not the saved one.
      buf.bytes = ModelBytes(session.Model());
      TBoard read;
      BoardFileSide side;
      const BoardReadResult r = GetBoardFile(buf, read, side);
      ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
      Board reopened;
      LoadBoardIntoModel(reopened, read, Merging());
      if (ModelBytes(reopened) != bytes) {
        // The text comparison comes first to give a readable difference. The plain failure after
        // it catches boards whose bytes differ in something Describe leaves out.
        ASSERT_EQ(Describe(reopened), Describe(Dense(session.Model()))) << "save and reopen";
        FAIL() << "save and reopen";
      }
    }
    const auto& history = session.History();
    const auto& saved = session.Saved();
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + Steps(session.Done()));
    // Undo and Redo give back the board itself, not a renumbered copy: it saves byte for byte as
    // the step saved (compared whole, the difference of a slot being the fault).
    for (std::size_t i = history.size() - 1; i-- > 0;) {
      // With 40 edits there are 41 images, and i runs from 39 down to 0, so the ring has to hold
      // every state of the session.
      Undo(session.Ring(), session.Model(), session.Undo());
      // This compares content regardless of numbering. If it passes and the next check fails, the
      // content came back but its slots did not.
      ASSERT_EQ(ModelBytes(Dense(session.Model())), history[i]) << "undo to step " << i;
      ASSERT_TRUE(ModelBytes(session.Model()) == saved[i]) << "undo to step " << i << ", saved";
    }
    for (std::size_t i = 1; i < history.size(); ++i) {
      // Redo begins at the untouched board where the undo loop stopped, so the first call must
      // produce image 1.
      Redo(session.Ring(), session.Model(), session.Undo());
      ASSERT_EQ(ModelBytes(Dense(session.Model())), history[i]) << "redo to step " << i;
      ASSERT_TRUE(ModelBytes(session.Model()) == saved[i]) << "redo to step " << i << ", saved";
    }
  }
}

}  // namespace
}  // namespace layout
