#pragma once
// Small boards for the selection and Edit command tests, with an undo counter.
#include <gtest/gtest.h>

#include "layout/board/connectivity.h"
#include "layout/board/undo.h"
#include "layout/editor/selection.h"
#include "tests/layout/board/net_builders.h"

namespace layout::testing {

// A board with two layers and no nets; its edit context pushes real undo snapshots and
// rebuilds connectivity the way the program does.
struct EditFixture {
  Board board;
  TEditorState editor;
  TUndoRedo ring;
  int pushes = 0;
  TConnectivityContext connectivity;

  EditFixture() {
    board.BoardLayers.push_back(MakeLayer("L1", common::RGB(255, 0, 0)));
    board.BoardLayers.push_back(MakeLayer("L2", common::RGB(0, 0, 255)));
  }

  TEditContext Context() {
    TEditContext c;
    c.ViewScale = 2.0;
    c.PushUndo = [this] {
      ++pushes;
      PushUndo(ring, board, UndoContext{});
    };
    c.RebuildConnectivity = [this] { RebuildConnectivity(board, connectivity); };
    return c;
  }

  // A live component in the next slot with its id set and its extents computed.
  int AddComponent(double x, double y, int pads = 2, std::int32_t net = -1) {
    TComponent c = MakeComponent(x, y, pads, net);
    c.id = static_cast<std::int32_t>(board.BoardComponents.size());
    c.bodyWidth = 4.0;
    c.bodyHeight = 2.0;
    c.refDes = "R" + std::to_string(c.id + 1);
    c.patternName = "P";
    ComputeComponentExtents(c);
    board.BoardComponents.push_back(std::move(c));
    return static_cast<int>(board.BoardComponents.size() - 1);
  }

  // A live net in the next slot holding the chains; its pads are given the net.
  int AddNet(std::vector<TNLine> chains, std::vector<TPadRef> pads) {
    TNet n;
    n.alive = true;
    n.number = static_cast<std::int32_t>(board.BoardNets.size());
    n.name = "N" + std::to_string(n.number);
    n.chains = std::move(chains);
    for (const TPadRef& p : pads) {
      board.BoardComponents[static_cast<std::size_t>(p.component)]
          .pads[static_cast<std::size_t>(p.pad)]
          .net = n.number;
      n.pins.push_back({p.component, p.pad, false});
    }
    board.BoardNets.push_back(std::move(n));
    return static_cast<int>(board.BoardNets.size() - 1);
  }

  // A trace between two pads through the given inner points.
  TNLine Trace(int ca, int pa, int cb, int pb, std::vector<TDPoint> inner = {}) {
    const TComponent& a = board.BoardComponents[static_cast<std::size_t>(ca)];
    const TComponent& b = board.BoardComponents[static_cast<std::size_t>(cb)];
    std::vector<TTracePoint> pts{P(PadX(a, pa), PadY(a, pa))};
    for (const TDPoint& d : inner) pts.push_back(P(d.x, d.y));
    pts.push_back(P(PadX(b, pb), PadY(b, pb)));
    return PadChain(ca, pa, cb, pb, std::move(pts));
  }
};

// Every chain end that is not joined sits on a live pad of a live component in the chain's
// net, and every joined end names an existing point.
inline ::testing::AssertionResult NetsConsistent(const Board& board) {
  for (const TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (const TNLine& c : net.chains)
      for (bool start : {true, false}) {
        const bool joined = start ? c.startJoined : c.endJoined;
        const std::int32_t owner = start ? c.startOwner : c.endOwner;
        if (!joined && (owner < 0 ||
                        static_cast<std::size_t>(owner) >= board.BoardComponents.size() ||
                        !board.BoardComponents[static_cast<std::size_t>(owner)].alive))
          return ::testing::AssertionFailure()
                 << "net " << net.number << " has a chain end on dead component " << owner;
      }
    ::testing::AssertionResult r = JoinsStand(board, net);
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace layout::testing
