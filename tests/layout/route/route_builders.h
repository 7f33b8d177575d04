#pragma once
// Small hand-built boards for the router's tests: a rectangular outline, two layers, single-pad
// components and nets filled straight into the records.
#include <cstdint>
#include <vector>

#include "layout/board/board.h"

namespace vqtest {

inline layout::Board RouteBoard(double width, double height, int layers = 2) {
  layout::Board board;
  board.BoardOutline.present = true;
  board.BoardOutline.vertices = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  for (int i = 0; i < layers; ++i) {
    layout::TLayer l;
    l.alive = true;
    l.number = i;
    board.BoardLayers.push_back(l);
  }
  return board;
}

inline int AddNet(layout::Board& board) {
  layout::TNet net;
  net.alive = true;
  net.number = static_cast<std::int32_t>(board.BoardNets.size());
  net.viaDiameter = 1.0;
  board.BoardNets.push_back(net);
  return net.number;
}

// A component holding one pad of the given size at (x, y); a through pad unless surface.
inline int AddPad(layout::Board& board, double x, double y, double w, double h, int net,
                  bool surface = false, bool bottom = false) {
  layout::TComponent c;
  c.alive = true;
  c.id = static_cast<std::int32_t>(board.BoardComponents.size());
  c.x = x;
  c.y = y;
  c.bottomSide = bottom;
  c.pads.resize(3);
  layout::TContact& p = c.pads[1];
  p.number = 1;
  p.width = w;
  p.height = h;
  p.net = net;
  p.surface = surface;
  p.hole = surface ? 0.0 : w / 2;
  board.BoardComponents.push_back(c);
  return c.id;
}

// A chain of the net through the points, all on one layer, width 1.
inline int AddChain(layout::Board& board, int net, const std::vector<layout::TDPoint>& points,
                    int layer) {
  layout::TNLine chain;
  for (const layout::TDPoint& p : points) {
    layout::TTracePoint tp;
    tp.x = p.x;
    tp.y = p.y;
    tp.width = 1.0;
    tp.layer = layer;
    chain.points.push_back(tp);
  }
  auto& chains = board.BoardNets[static_cast<std::size_t>(net)].chains;
  chains.push_back(chain);
  return static_cast<int>(chains.size()) - 1;
}

// A barrier line on one layer, or on all.
inline void AddBarrier(layout::Board& board, double x1, double y1, double x2, double y2,
                       int layer, bool allLayers = false) {
  layout::TPShape s;
  s.alive = true;
  s.type = layout::stLine;
  s.layerKind = layout::lkRouteBarrier;
  s.signalLayer = layer;
  s.allLayers = allLayers;
  s.lineWidth = 1.0;
  s.points = {{x1, y1}, {x2, y2}};
  board.BoardShapes.push_back(s);
}

}  // namespace vqtest
