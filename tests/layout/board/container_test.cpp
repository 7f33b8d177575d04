#include "layout/board/container.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "layout/board/boardfile.h"
#include "layout/board/nets.h"
#include "tests/layout/board/net_builders.h"
#include "tests/support/sample_board.h"

namespace layout {
namespace {

const NetDefaults kDefaults{3.0, 0.75, true, "Сеть"};

MergeContext Context() {
  MergeContext ctx;
  ctx.netDefaults = kDefaults;
  ctx.layerWord = "Слой";
  return ctx;
}

// A live component in slot `slot` with `pads` pads all on net `net`.
TComponent& PutComponent(Board& b, std::size_t slot, const std::string& refDes, int pads = 2,
                         std::int32_t net = -1) {
  if (b.BoardComponents.size() <= slot) b.BoardComponents.resize(slot + 1);
  TComponent& c = b.BoardComponents[slot];
  c.alive = true;
  c.id = static_cast<std::int32_t>(slot);
  c.refDes = refDes;
  c.x = 10.0 * static_cast<double>(slot);
  c.pads.resize(static_cast<std::size_t>(pads) + 2);
  for (int p = 1; p <= pads; ++p) {
    c.pads[static_cast<std::size_t>(p)].number = p;
    c.pads[static_cast<std::size_t>(p)].net = net;
  }
  return c;
}

TNet& PutNet(Board& b, std::size_t slot, const std::string& name) {
  if (b.BoardNets.size() <= slot) b.BoardNets.resize(slot + 1);
  TNet& n = b.BoardNets[slot];
  InitNet(n, name, static_cast<std::int32_t>(slot), kDefaults);
  return n;
}

// A pad-to-pad chain of three points.
TNLine Chain(std::int32_t c1, std::int32_t p1, std::int32_t c2, std::int32_t p2) {
  TNLine chain;
  chain.startOwner = c1;
  chain.startPad = p1;
  chain.endOwner = c2;
  chain.endPad = p2;
  chain.points.resize(3);
  for (std::size_t i = 0; i < 3; ++i) chain.points[i].x = static_cast<double>(i);
  return chain;
}

// Components in slots 0 and 2 (1 dead), nets in slots 0 and 2 (1 dead), every kind of
// reference pointing at the upper slots.
Board GappedBoard() {
  Board b;
  PutComponent(b, 0, "R1", 2, 0);
  PutComponent(b, 2, "R2", 2, 2);
  b.BoardComponents[2].group = 1;
  PutNet(b, 0, "A");
  PutNet(b, 2, "B");
  b.BoardNets[1].alive = false;
  b.BoardNets[2].group = 1;
  b.BoardNets[2].chains.push_back(Chain(0, 1, 2, 2));
  b.BoardNets[2].pins = {{0, 1, false}, {2, 2, false}};
  b.BoardConnections.resize(2);
  b.BoardConnections[1].alive = true;
  b.BoardConnections[1].componentA = 0;
  b.BoardConnections[1].componentB = 2;
  b.BoardPlanes.resize(1);
  b.BoardPlanes[0].alive = true;
  b.BoardPlanes[0].net = 2;
  b.BoardGroups.resize(2);
  b.BoardGroups[1].alive = true;
  b.BoardGroups[1].id = 1;
  b.BoardShapes.resize(3);
  b.BoardShapes[2].alive = true;
  b.BoardShapes[2].group = 1;
  b.BoardLayers.resize(2);
  for (std::int32_t k = 0; k < 2; ++k) {
    b.BoardLayers[static_cast<std::size_t>(k)] = {true, "Слой " + std::to_string(k),
                                                  common::clBlack, k};
  }
  return b;
}

std::vector<std::uint8_t> Encoded(TBoard board) {
  common::TFileBuffer buf;
  PutBoardFile(buf, board, vqtest::RichSide());
  return buf.bytes;
}

// Undo and redo rest on this: a dense board loaded into the model and taken again as a snapshot
// is the board it was, record for record (checked through everything the board file stores).
TEST(BoardMerge, LoadThenSnapshotGivesTheSameBoard) {
  TBoard board = vqtest::RichBoard();
  board.groups[0].visited = false;  // a scratch mark the copies leave behind
  // The board as its first repaint leaves it: the snapshot, taken without one, holds the same.
  testing::RepaintNets(board.nets, board.layers);
  const auto before = Encoded(board);
  Board model;
  model.BoardLayers.resize(4);
  TBoard loading = board;
  LoadBoardIntoModel(model, loading, Context());
  EXPECT_EQ(model.BoardLayers.size(), 2u);
  TBoard again;
  SnapshotBoard(again, model);
  EXPECT_EQ(Encoded(again), before);
}

TEST(BoardMerge, ReloadRenumbersDenselyAndRewritesEveryReference) {
  Board b = GappedBoard();
  TBoard snap;
  SnapshotBoard(snap, b);
  ASSERT_EQ(snap.components.size(), 2u);
  ASSERT_EQ(snap.nets.size(), 2u);
  LoadBoardIntoModel(b, snap, Context());

  ASSERT_EQ(b.BoardComponents.size(), 2u);
  ASSERT_EQ(b.BoardNets.size(), 2u);
  EXPECT_EQ(b.BoardComponents[1].refDes, "R2");
  EXPECT_EQ(b.BoardComponents[1].id, 1);
  EXPECT_EQ(b.BoardComponents[1].pads[1].net, 1);
  EXPECT_EQ(b.BoardComponents[0].pads[1].net, 0);
  const TNet& net = b.BoardNets[1];
  EXPECT_EQ(net.name, "B");
  EXPECT_EQ(net.number, 1);
  EXPECT_EQ(net.chains[0].startOwner, 0);
  EXPECT_EQ(net.chains[0].endOwner, 1);
  ASSERT_EQ(net.pins.size(), 2u);
  EXPECT_EQ(net.pins[1].component, 1);
  ASSERT_EQ(b.BoardConnections.size(), 1u);
  EXPECT_EQ(b.BoardConnections[0].componentB, 1);
  EXPECT_EQ(b.BoardPlanes[0].net, 1);
  ASSERT_EQ(b.BoardGroups.size(), 1u);
  EXPECT_EQ(b.BoardGroups[0].id, 0);
  EXPECT_EQ(b.BoardComponents[1].group, 0);
  EXPECT_EQ(net.group, 0);
  EXPECT_EQ(b.BoardShapes[0].group, 0);
  // No merge scratch is left behind in the model.
  for (const TComponent& c : b.BoardComponents) {
    EXPECT_FALSE(c.mergedInCall);
    for (const TContact& pad : c.pads) EXPECT_FALSE(pad.mark);
  }
}

// An id rewritten to a new slot equals the old id of an object handled later: it must not be
// rewritten a second time.
TEST(BoardMerge, RewritesEachReferenceOnlyOnce) {
  TBoard bundle;
  for (std::int32_t id : {1, 0}) {
    TComponent c;
    c.alive = true;
    c.id = id;
    c.refDes = "U" + std::to_string(id + 1);
    c.pads.resize(3);
    c.pads[1].number = 1;
    c.pads[1].net = id == 1 ? 0 : 1;  // net ids crossed the same way
    bundle.components.push_back(c);
  }
  for (std::int32_t number : {1, 0}) {
    TNet n;
    n.alive = true;
    n.number = number;
    n.name = "N" + std::to_string(number);
    n.pins = {{number == 1 ? 1 : 0, 1, false}};
    bundle.nets.push_back(n);
  }
  Board model;
  MergeBoard(model, bundle, true, 0, 0, Context());
  // Component id 1 went to slot 0, id 0 to slot 1; net 1 to slot 0, net 0 to slot 1.
  EXPECT_EQ(model.BoardComponents[0].refDes, "U2");
  EXPECT_EQ(model.BoardComponents[1].refDes, "U1");
  EXPECT_EQ(model.BoardNets[0].name, "N1");
  EXPECT_EQ(model.BoardNets[0].pins[0].component, 0);
  EXPECT_EQ(model.BoardNets[1].pins[0].component, 1);
  // U2 (old id 1) had its pad on old net 0, now slot 1.
  EXPECT_EQ(model.BoardComponents[0].pads[1].net, 1);
  EXPECT_EQ(model.BoardComponents[1].pads[1].net, 0);
  // The bundle now carries the new ids.
  EXPECT_EQ(bundle.components[0].id, 0);
  EXPECT_EQ(bundle.nets[0].number, 0);
}

TEST(BoardMerge, PasteMakesNamesUniqueAndLoadsKeepThem) {
  Board b;
  PutComponent(b, 0, "R1");
  PutComponent(b, 1, "R3");
  PutNet(b, 0, "GND");
  TBoard clip;
  TComponent pasted = b.BoardComponents[0];
  clip.components.push_back(pasted);
  TNet gnd = b.BoardNets[0];
  clip.nets.push_back(gnd);
  TNet own;  // named as its new slot's default name: no clash with itself
  own.alive = true;
  own.number = 7;
  own.name = "Сеть 2";
  clip.nets.push_back(own);

  TBoard paste = clip;
  MergeBoard(b, paste, false, 5, 5, Context());
  EXPECT_EQ(b.BoardComponents[2].refDes, "R2");
  EXPECT_EQ(b.BoardNets[1].name, "Сеть 1");
  EXPECT_EQ(b.BoardNets[2].name, "Сеть 2");

  // A whole load keeps two nets of one name, but not two components of one RefDes.
  TBoard whole = clip;
  whole.components.push_back(pasted);
  Board fresh;
  LoadBoardIntoModel(fresh, whole, Context());
  EXPECT_EQ(fresh.BoardNets[0].name, "GND");
  EXPECT_EQ(fresh.BoardComponents[0].refDes, "R1");
  EXPECT_EQ(fresh.BoardComponents[1].refDes, "R2");
}

TEST(BoardMerge, LayersAreReplacedOnlyByABundleWithLayers) {
  Board b = GappedBoard();
  b.BoardLayers.resize(4);
  TBoard none;
  none.shapes.resize(1);
  none.shapes[0].alive = true;
  MergeBoard(b, none, false, 0, 0, Context());
  EXPECT_EQ(b.BoardLayers.size(), 4u);

  TBoard two;
  two.layers = {{true, "Слой 3", common::TColor{0xFF}, 3}, {true, "Низ", common::TColor{0xFF0000}, 7}};
  MergeBoard(b, two, false, 0, 0, Context());
  ASSERT_EQ(b.BoardLayers.size(), 2u);
  EXPECT_EQ(b.BoardLayers[0].name, "Слой 0");  // a default name follows its new number
  EXPECT_EQ(b.BoardLayers[0].color, common::TColor{0xFF});
  EXPECT_EQ(b.BoardLayers[1].name, "Низ");
  EXPECT_EQ(b.BoardLayers[1].number, 1);
}

// Copper of a copied selection lies on the layers of the board it came from: the bottom side
// stays the bottom side (where a bottom part's surface pads are) whatever the layer count of the
// board it is pasted into, and the top and the inner layers keep their numbers as far as they go.
TEST(BoardMerge, PastedCopperKeepsItsSideOnABoardOfOtherLayers) {
  struct Case {
    std::size_t from, to;
    std::vector<std::int32_t> expected;  // for layers 0 .. from - 1
  };
  const std::vector<Case> cases = {
      {2, 2, {0, 1}},       {2, 4, {0, 3}},       {2, 1, {0, 0}},
      {4, 2, {0, 1, 1, 1}}, {4, 6, {0, 1, 2, 5}}, {4, 4, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " layers to " + std::to_string(c.to));
    Board from;
    from.BoardLayers.resize(c.from);
    for (std::size_t k = 0; k < c.from; ++k) {
      const auto layer = static_cast<std::int32_t>(k);
      TNet& net = PutNet(from, k, "N" + std::to_string(k));
      net.selected = true;
      net.chains.push_back(Chain(-1, 0, -1, 0));
      net.chains[0].startJoined = net.chains[0].endJoined = true;
      for (TTracePoint& p : net.chains[0].points) p.layer = layer;
      from.BoardShapes.push_back({});
      from.BoardShapes.back().alive = from.BoardShapes.back().selected = true;
      from.BoardShapes.back().layerKind = lkConductor;
      from.BoardShapes.back().signalLayer = layer;
      from.BoardPlanes.push_back({});
      from.BoardPlanes.back().alive = from.BoardPlanes.back().selected = true;
      from.BoardPlanes.back().layer = layer;
    }
    TBoard clipboard;
    CopySelectionToBoard(clipboard, from);
    Board to;
    to.BoardLayers.resize(c.to);
    MergeBoard(to, clipboard, false, 10.0, 10.0, Context());
    ASSERT_EQ(to.BoardNets.size(), c.from);
    for (std::size_t k = 0; k < c.from; ++k) {
      SCOPED_TRACE("layer " + std::to_string(k));
      for (const TTracePoint& p : to.BoardNets[k].chains.at(0).points)
        EXPECT_EQ(p.layer, c.expected[k]);
      EXPECT_EQ(to.BoardShapes[k].signalLayer, c.expected[k]);
      EXPECT_EQ(to.BoardPlanes[k].layer, c.expected[k]);
    }
  }
}

int PointCount(const TNet& net) {
  int n = 0;
  for (const TNLine& c : net.chains) n += static_cast<int>(c.points.size());
  return n;
}

// A selection with one component whose chains run to an unselected component: pasted, the
// chain ends at the missing pads are cut, the pins no longer name them, and the marks do not
// outlive the merge.
TEST(BoardMerge, TrimsChainEndsWhosePadsDidNotComeAlong) {
  Board b;
  b.BoardLayers.resize(2);
  PutComponent(b, 0, "R1", 2, 0);
  PutComponent(b, 1, "R2", 2, 0);
  PutNet(b, 0, "A");
  TNet& net = b.BoardNets[0];
  net.chains.push_back(Chain(0, 1, 1, 2));  // R1.1 -> R2.2 on the x axis
  for (std::size_t i = 0; i < 3; ++i) net.chains[0].points[i].x = 10.0 * static_cast<double>(i);
  TNLine spur = Chain(0, 0, 0, 2);  // from point 1 of chain 0 down to R1.2
  spur.startJoined = true;
  spur.startPoint = 1;
  spur.points = {net.chains[0].points[1], net.chains[0].points[1]};
  spur.points[1].y = 10.0;
  net.chains.push_back(spur);
  TNLine away = Chain(1, 1, 1, 2);  // wholly on R2: both ends dangle, nothing joined to it
  away.points[2].x = 5.0;
  net.chains.push_back(away);
  CollectNetPins(net);
  b.BoardComponents[0].selected = true;
  net.selected = true;
  TBoard clip;
  CopySelectionToBoard(clip, b);
  ASSERT_EQ(clip.components.size(), 1u);

  MergeBoard(b, clip, false, 0, 0, Context());
  const TNet& pasted = b.BoardNets[1];
  // The chain wholly on R2 is gone; the one from R1 to R2 lost its stretch to R2 and runs on
  // through the spur to R1's second pad.
  ASSERT_EQ(pasted.chains.size(), 1u);
  EXPECT_LT(PointCount(pasted), 3 + 2);
  for (const TNLine& chain : pasted.chains) {
    if (!chain.startJoined) {
      EXPECT_EQ(chain.startOwner, 2);
    }
    if (!chain.endJoined) {
      EXPECT_EQ(chain.endOwner, 2);
    }
    EXPECT_FALSE(chain.startDangling || chain.endDangling);
  }
  ASSERT_FALSE(pasted.pins.empty());
  for (const TNetPin& pin : pasted.pins) EXPECT_EQ(pin.component, 2);
  EXPECT_EQ(b.BoardComponents[2].pads[1].net, 1);
  // The original net, with both of its components present, is not cut, and a later merge
  // does not cut the pasted one again.
  EXPECT_EQ(PointCount(b.BoardNets[0]), 8);
  const int points = PointCount(pasted);
  TBoard nothing;
  MergeBoard(b, nothing, false, 0, 0, Context());
  EXPECT_EQ(PointCount(b.BoardNets[1]), points);
}

// A cut at one missing pad hands the chain's other end, on another missing pad, to the branch
// that carries the rest of the trace: that end must be cut as well, or the copy stays on the
// original's pad and the connectivity pass joins the two nets.
TEST(BoardMerge, TrimsEndsThatACutHandsToABranch) {
  Board b;
  b.BoardLayers.resize(2);
  PutComponent(b, 0, "R1", 2, 0);  // copied
  PutComponent(b, 1, "R2", 2, 0);  // not copied: both ends of the main run sit on it
  PutNet(b, 0, "A");
  TNet& net = b.BoardNets[0];
  TNLine run = Chain(1, 1, 1, 2);  // R2.1 -> (10,0) -> (20,0) -> R2.2
  run.points.resize(4);
  for (std::size_t i = 0; i < 4; ++i) run.points[i].x = 10.0 * static_cast<double>(i);
  net.chains.push_back(run);
  for (std::int32_t at : {1, 2}) {  // two branches from the run down to R1's pads
    TNLine branch = Chain(0, 0, 0, at);
    branch.startJoined = true;
    branch.startPoint = at;
    branch.points = {run.points[static_cast<std::size_t>(at)],
                     run.points[static_cast<std::size_t>(at)]};
    branch.points[1].y = 10.0;
    net.chains.push_back(branch);
  }
  CollectNetPins(net);
  b.BoardComponents[0].selected = true;
  net.selected = true;
  TBoard clip;
  CopySelectionToBoard(clip, b);

  MergeBoard(b, clip, false, 0, 0, Context());
  ASSERT_EQ(b.BoardComponents.size(), 3u);
  const TNet& pasted = b.BoardNets[1];
  ASSERT_FALSE(pasted.chains.empty());
  for (std::size_t i = 0; i < pasted.chains.size(); ++i) {
    const TNLine& chain = pasted.chains[i];
    SCOPED_TRACE("chain " + std::to_string(i));
    if (!chain.startJoined) EXPECT_EQ(chain.startOwner, 2);
    if (!chain.endJoined) EXPECT_EQ(chain.endOwner, 2);
    EXPECT_FALSE(chain.startDangling || chain.endDangling);
  }
  for (const TNetPin& pin : pasted.pins) EXPECT_EQ(pin.component, 2);
}

// A bundle without an outline (a schematic import brings none) still leaves the model with a
// fresh, present outline: an outline drawn into it afterwards is kept by undo and by the file.
TEST(BoardMerge, ALoadWithoutAnOutlineLeavesAFreshPresentOne) {
  Board model;
  model.BoardOutline.present = true;
  model.BoardOutline.vertices = {{0, 0}, {9, 0}, {9, 9}};
  TBoard imported;
  InitBoard(imported);
  PutComponent(model, 0, "R1");
  SnapshotBoard(imported, model);
  imported.outline = TBoardMatrix{};  // as the schematic import leaves it
  LoadBoardIntoModel(model, imported, Context());
  EXPECT_TRUE(model.BoardOutline.present);
  EXPECT_TRUE(model.BoardOutline.vertices.empty());

  model.BoardOutline.vertices = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  TBoard snap;
  SnapshotBoard(snap, model);
  Board again;
  LoadBoardIntoModel(again, snap, Context());
  EXPECT_TRUE(again.BoardOutline.present);
  EXPECT_EQ(again.BoardOutline.vertices.size(), 4u);
}

TEST(BoardMerge, OffsetAndShiftBack) {
  Board b = GappedBoard();
  b.BoardShapes[2].points = {{1, 2}, {3, 4}};
  b.BoardPlanes[0].outline = {{0, 0}, {5, 0}, {5, 5}};
  b.BoardPlanes[0].lines = {{1, 1, 4, 1}};
  b.BoardComponents[2].selected = b.BoardShapes[2].selected = b.BoardPlanes[0].selected = true;
  TBoard clip;
  CopySelectionToBoard(clip, b);
  const TBoard before = clip;
  MergeBoard(b, clip, false, 10.0, -20.0, Context());
  // Dead slots are reused before the arrays grow.
  const TComponent& live = b.BoardComponents[1];
  EXPECT_DOUBLE_EQ(live.x, 30.0);
  EXPECT_DOUBLE_EQ(clip.components[0].x, 30.0);
  EXPECT_DOUBLE_EQ(b.BoardShapes[0].points[1].y, -16.0);
  EXPECT_DOUBLE_EQ(b.BoardPlanes.back().lines[0].x2, 14.0);
  ShiftBoardBack(clip, 10, -20);
  EXPECT_DOUBLE_EQ(clip.components[0].x, before.components[0].x);
  EXPECT_EQ(clip.shapes[0].points, before.shapes[0].points);
  EXPECT_EQ(clip.planes[0].outline, before.planes[0].outline);
  EXPECT_DOUBLE_EQ(clip.planes[0].lines[0].x2, 4.0);
  EXPECT_NE(clip.components[0].id, before.components[0].id);  // ids stay rewritten
}

// Slot identity through a merge: each record of the bundle takes the first dead slot left, the
// array grows only when none is; a dead record of the bundle (a file may hold some) keeps no
// slot, the next record takes it. Pasted into a board with a dead slot between two live ones,
// and loaded whole, for every kind of record the merge places.
TEST(BoardMerge, RecordsFillTheFirstDeadSlotsAndDeadOnesKeepNone) {
  // Every kind with its records told apart by one field: a live "x", a dead "-".
  struct Kind {
    const char* name;
    std::function<std::string(const Board&)> slots;  // the model's slots in order
  };
  const auto marks = [](const auto& records, const auto& label) {
    std::string s;
    for (const auto& r : records) s += r.alive ? label(r) : "-";
    return s;
  };
  const std::vector<Kind> kinds = {
      {"components",
       [&](const Board& b) { return marks(b.BoardComponents, [](auto& c) { return c.refDes; }); }},
      {"connections",
       [&](const Board& b) {
         return marks(b.BoardConnections,
                      [](auto& c) { return std::string(1, static_cast<char>(c.x1)); });
       }},
      {"nets", [&](const Board& b) { return marks(b.BoardNets, [](auto& n) { return n.name; }); }},
      {"shapes",
       [&](const Board& b) { return marks(b.BoardShapes, [](auto& s) { return s.text; }); }},
      {"tables",
       [&](const Board& b) { return marks(b.BoardTables, [](auto& t) { return t.name; }); }},
      {"pours",
       [&](const Board& b) {
         return marks(b.BoardPlanes,
                      [](auto& p) { return std::string(1, static_cast<char>(p.lineWidth)); });
       }},
  };
  // A board of records "A", dead, "B" of each kind; a bundle of "x", dead "y", "z".
  const auto fill = [](const std::string& labels, const std::vector<bool>& alive, auto add) {
    for (std::size_t i = 0; i < labels.size(); ++i) add(std::string(1, labels[i]), alive[i]);
  };
  const auto build = [&](const std::string& labels) {
    const std::vector<bool> alive = {true, false, true};
    TBoard b;
    fill(labels, alive, [&](const std::string& l, bool live) {
      TComponent c;
      c.alive = live;
      c.id = static_cast<std::int32_t>(b.components.size());
      c.refDes = l;
      c.pads.resize(3);
      b.components.push_back(c);
      TConnection k;
      k.alive = live;
      k.componentA = k.componentB = 0;
      k.padA = k.padB = 1;
      k.x1 = l[0];
      b.connections.push_back(k);
      TNet n;
      n.alive = live;
      n.number = static_cast<std::int32_t>(b.nets.size());
      n.name = l;
      b.nets.push_back(n);
      TPShape s;
      s.alive = live;
      s.text = l;
      b.shapes.push_back(s);
      TPTable t;
      t.alive = live;
      t.name = l;
      b.tables.push_back(t);
      TPlane p;
      p.alive = live;
      p.net = -1;
      p.lineWidth = l[0];
      b.planes.push_back(p);
    });
    return b;
  };
  const TBoard old = build("A?B");
  Board gapped;
  // Its records go into the slots as they are, the dead one included.
  gapped.BoardComponents = old.components;
  gapped.BoardConnections = old.connections;
  gapped.BoardNets = old.nets;
  gapped.BoardShapes = old.shapes;
  gapped.BoardTables = old.tables;
  gapped.BoardPlanes = old.planes;
  TBoard paste = build("xyz");
  MergeBoard(gapped, paste, false, 0, 0, Context());
  TBoard whole = build("xyz");
  Board loaded;
  LoadBoardIntoModel(loaded, whole, Context());
  for (const Kind& kind : kinds) {
    EXPECT_EQ(kind.slots(gapped), "AxBz") << kind.name;
    EXPECT_EQ(kind.slots(loaded), "xz") << kind.name;
  }
}

TEST(BoardMerge, ReferencesToObjectsThatDidNotComeAlongAreDropped) {
  Board b;
  PutComponent(b, 0, "R1", 2, 5);  // its pads name a net that does not exist
  PutNet(b, 0, "A");
  b.BoardComponents[0].group = 3;  // a group that did not come along
  TBoard bundle;
  SnapshotBoard(bundle, b);
  bundle.connections.push_back({true, false, false, 0, 0, 0, 0, 0, 0, 4, 1, 1});
  Board fresh;
  LoadBoardIntoModel(fresh, bundle, Context());
  EXPECT_EQ(fresh.BoardComponents[0].group, -1);
  EXPECT_EQ(fresh.BoardComponents[0].pads[1].net, -1);
  EXPECT_TRUE(fresh.BoardConnections.empty());
}

// A component or a pour copied without its net keeps that net when pasted where the net still
// is; pasted into another board, or after the net's slot went to another net, a pad or pour
// left on the old number would join a net it never belonged to.
TEST(BoardMerge, PastedPadsAndPoursKeepOnlyTheNetTheyWereCopiedFrom) {
  Board from;
  PutComponent(from, 0, "R1", 2, 0);
  PutNet(from, 0, "GND");
  from.BoardPlanes.resize(1);
  from.BoardPlanes[0].alive = true;
  from.BoardPlanes[0].net = 0;
  from.BoardComponents[0].selected = true;
  from.BoardPlanes[0].selected = true;
  TBoard clipboard;
  CopySelectionToBoard(clipboard, from);
  ASSERT_TRUE(clipboard.nets.empty());

  struct Case {
    const char* where;
    std::function<void(Board&)> make;
    std::int32_t net;  // what the pasted pads and pour belong to
  };
  const std::vector<Case> cases = {
      {"the same board", [&](Board& b) { b = from; }, 0},
      {"another board whose net 0 is VCC", [](Board& b) { PutNet(b, 0, "VCC"); }, -1},
      {"the net's slot taken by another net",
       [&](Board& b) {
         b = from;
         PutNet(b, 0, "VCC");
       },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Board to;
    c.make(to);
    const std::size_t component = to.BoardComponents.size();
    const std::size_t pour = to.BoardPlanes.size();
    TBoard copy = clipboard;
    MergeBoard(to, copy, false, 10.0, 10.0, Context());
    ASSERT_EQ(to.BoardComponents.size(), component + 1);
    EXPECT_EQ(to.BoardComponents[component].pads[1].net, c.net);
    EXPECT_EQ(to.BoardComponents[component].pads[2].net, c.net);
    ASSERT_EQ(to.BoardPlanes.size(), pour + 1);
    EXPECT_EQ(to.BoardPlanes[pour].net, c.net);
  }
}

TEST(BoardContainer, ContentAndCopies) {
  TBoard onlyPour;
  onlyPour.planes.resize(1);
  EXPECT_FALSE(BoardHasContent(onlyPour));
  onlyPour.tables.resize(1);
  EXPECT_TRUE(BoardHasContent(onlyPour));

  TPTable src;
  src.alive = true;
  src.selected = true;
  src.selectedColumn = 2;
  src.name = "T";
  src.cells = {{sheets::TSField{}}};
  TPTable dst;
  CopyTable(dst, src);
  EXPECT_FALSE(dst.selected);
  EXPECT_EQ(dst.selectedColumn, -1);
  EXPECT_EQ(dst.name, "T");
  EXPECT_EQ(dst.cells.size(), 1u);

  TNet net;
  net.routed = true;
  net.selectedChain = 4;
  TNet from;
  from.alive = true;
  from.chains.resize(1);
  from.chains[0].kept = true;
  from.chains[0].fixed = true;
  from.chains[0].points.resize(1);
  from.chains[0].points[0].display = 2;
  CopyNet(net, from);
  EXPECT_TRUE(net.routed);
  EXPECT_EQ(net.selectedChain, 4);
  EXPECT_FALSE(net.chains[0].kept);
  EXPECT_TRUE(net.chains[0].fixed);
  EXPECT_EQ(net.chains[0].points[0].display, 0);

  TBoardMatrix outline;
  outline.present = true;
  outline.vertices = {{0, 0}, {1, 0}, {1, 1}};
  TBoardMatrix live;
  live.maskValid = true;
  CopyBoardOutline(live, outline);
  EXPECT_FALSE(live.maskValid);
  EXPECT_EQ(live.vertices.size(), 3u);
}

}  // namespace
}  // namespace layout
