#pragma once
#include <functional>

#include "layout/board/board.h"

// The vias of a trace chain as every manufacturing output sees them: where the layer changes
// between two points, and where a chain end joins a point of another layer.
namespace layout {

struct TViaSite {
  double x = 0.0;
  double y = 0.0;
  double diameter = 0.0;  // outer
  double ring = 0.0;      // the hole is diameter - 2 * ring
  bool through = false;
  int layer1 = 0;         // the two layers that meet there
  int layer2 = 0;
  double Hole() const { return diameter - 2.0 * ring; }
};

// The point a joined chain end rests on, nullptr when the reference leads nowhere.
const TTracePoint* JoinedPoint(const TNet& net, int chain, int point);

// Inner vias first (at the point before each layer change, sized by that point, through flag of
// the point after it), then the start via, then the end via. A point without via sizes of its
// own takes the net's.
void ForEachVia(const TNet& net, const TNLine& chain, const std::function<void(const TViaSite&)>& f);

}  // namespace layout
