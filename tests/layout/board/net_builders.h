#pragma once
// Small builders of boards with nets and trace chains for the net and chain tests.
#include <cstdint>
#include <string>
#include <vector>

#include "layout/board/board.h"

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
  for (int i = 0; i < layers; ++i)
    b.BoardLayers.push_back(MakeLayer("L" + std::to_string(i + 1),
                                      common::RGB(10 * (i + 1), 20 * (i + 1), 30 * (i + 1))));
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

}  // namespace layout::testing
