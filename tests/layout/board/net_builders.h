#pragma once
// Small builders of boards with nets and trace chains for the net and chain tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/boardfile.h"
#include "layout/board/chains.h"
#include "layout/board/container.h"
#include "layout/board/nets.h"
#include "platform/recording_canvas.h"

namespace layout::testing {

// A live component at (x, y) with `pads` live pads in a row 10 apart along x, all in `net`.
inline TComponent MakeComponent(double x, double y, int pads, std::int32_t net,
                                bool surface = false) {
  TComponent c;
  c.alive = true;
  c.x = x;
  c.y = y;
  c.surface = surface;
  c.pads.resize(static_cast<std::size_t>(pads) + 2);
  for (int i = 1; i <= pads; ++i) {
    common::TContact& p = c.pads[static_cast<std::size_t>(i)];
    p.number = i;
    p.x = (i - 1) * 10.0;
    p.width = 2.0;
    p.height = 2.0;
    p.net = net;
    p.surface = surface;
  }
  return c;
}

inline TTracePoint P(double x, double y, std::int32_t layer = 0, double width = 1.0,
                     std::int32_t mode = 0) {
  TTracePoint p;
  p.x = x;
  p.y = y;
  p.layer = layer;
  p.width = width;
  p.mode = mode;
  return p;
}

// A chain from pad (ca, pa) to pad (cb, pb) through the points.
inline TNLine PadChain(std::int32_t ca, std::int32_t pa, std::int32_t cb, std::int32_t pb,
                       std::vector<TTracePoint> points) {
  TNLine c;
  c.startOwner = ca;
  c.startPad = pa;
  c.endOwner = cb;
  c.endPad = pb;
  c.points = std::move(points);
  return c;
}

inline void JoinStart(TNLine& c, std::int32_t net, std::int32_t chain, std::int32_t point) {
  c.startJoined = true;
  c.startOwner = net;
  c.startPad = chain;
  c.startPoint = point;
}

inline void JoinEnd(TNLine& c, std::int32_t net, std::int32_t chain, std::int32_t point) {
  c.endJoined = true;
  c.endOwner = net;
  c.endPad = chain;
  c.endPoint = point;
}

inline TLayer MakeLayer(const std::string& name, common::TColor colour, bool alive = true) {
  TLayer l;
  l.alive = alive;
  l.name = name;
  l.color = colour;
  return l;
}

// A board with `layers` layers and one live net in slot 0 holding the chains.
inline Board MakeBoard(int layers, std::vector<TComponent> components, std::vector<TNLine> chains) {
  Board b;
  for (int i = 0; i < layers; ++i) {
    b.BoardLayers.push_back(MakeLayer("L" + std::to_string(i + 1),
                                      common::RGB(10 * (i + 1), 20 * (i + 1), 30 * (i + 1))));
    b.BoardLayers.back().number = i;  // a layer's number is its slot
  }
  b.BoardComponents = std::move(components);
  TNet net;
  net.alive = true;
  net.number = 0;
  net.viaDiameter = 3.0;
  net.viaRing = 0.5;
  net.chains = std::move(chains);
  b.BoardNets.push_back(std::move(net));
  return b;
}

// --- the nets invariant ---

// The points of a chain as "(x,y)(x,y)...".
inline std::string Points(const TNLine& c) {
  std::ostringstream s;
  for (const TTracePoint& p : c.points) s << "(" << p.x << "," << p.y << ")";
  return s.str();
}

// Every chain has points; every joined end names an existing point of another chain of the
// same net; every other end names a live pad of the net.
inline ::testing::AssertionResult JoinsStand(const Board& board, const TNet& net) {
  for (std::size_t i = 0; i < net.chains.size(); ++i) {
    const TNLine& c = net.chains[i];
    if (c.points.empty()) return ::testing::AssertionFailure() << "chain " << i << " empty";
    for (bool start : {true, false}) {
      const bool joined = start ? c.startJoined : c.endJoined;
      const std::int32_t owner = start ? c.startOwner : c.endOwner;
      const std::int32_t pad = start ? c.startPad : c.endPad;
      const std::int32_t point = start ? c.startPoint : c.endPoint;
      if (joined) {
        if (owner != net.number || pad < 0 || static_cast<std::size_t>(pad) >= net.chains.size() ||
            static_cast<std::size_t>(pad) == i || point < 0 ||
            static_cast<std::size_t>(point) >= net.chains[static_cast<std::size_t>(pad)].points.size())
          return ::testing::AssertionFailure()
                 << "chain " << i << (start ? " start" : " end") << " names " << owner << "/"
                 << pad << "/" << point;
      } else {
        const bool live = owner >= 0 && static_cast<std::size_t>(owner) < board.BoardComponents.size() &&
                          pad >= 1 &&
                          static_cast<std::size_t>(pad) + 1 <
                              board.BoardComponents[static_cast<std::size_t>(owner)].pads.size() &&
                          board.BoardComponents[static_cast<std::size_t>(owner)]
                                  .pads[static_cast<std::size_t>(pad)]
                                  .net == net.number;
        if (!live)
          return ::testing::AssertionFailure()
                 << "chain " << i << (start ? " start" : " end") << " on pad " << owner << "/"
                 << pad;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Every joined end lies on the point it names, every pad end on its pad.
inline ::testing::AssertionResult EndsInPlace(const Board& board, const TNet& net) {
  for (std::size_t i = 0; i < net.chains.size(); ++i) {
    TNLine c = net.chains[i];
    UpdateTraceChainEnds(board, c);
    const TNLine& was = net.chains[i];
    if (std::abs(c.points.front().x - was.points.front().x) > 1e-9 ||
        std::abs(c.points.front().y - was.points.front().y) > 1e-9 ||
        std::abs(c.points.back().x - was.points.back().x) > 1e-9 ||
        std::abs(c.points.back().y - was.points.back().y) > 1e-9)
      return ::testing::AssertionFailure() << "chain " << i << " " << Points(was)
                                           << " has an end off its attachment";
  }
  return ::testing::AssertionSuccess();
}

// The board as the board file stores it: an undo that gives back the same bytes gave back the
// whole board.
inline std::vector<std::uint8_t> BoardBytes(const Board& model) {
  TBoard board;
  SnapshotBoard(board, model);
  common::TFileBuffer buf;
  PutBoardFile(buf, board, BoardFileSide{});
  return buf.bytes;
}

// The nets as the board window's repaint leaves them: each drawn once, the way the window draws
// it, on a canvas nobody looks at. What a drawing settles in a net's points (a chain's first
// layer, a via's size and kind) is then in them, as in a board the user saw before saving.
inline void RepaintNets(std::vector<TNet>& nets, const std::vector<TLayer>& layers) {
  platform::RecordingCanvas canvas;
  TView view{&canvas, 1000, 1000};
  const TNetDrawOptions options;
  for (TNet& net : nets)
    if (net.alive) DrawNet(net, view, layers, options);
}

}  // namespace layout::testing
