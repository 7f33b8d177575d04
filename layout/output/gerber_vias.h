#pragma once
#include <cstdint>
#include <functional>
#include <vector>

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

// Whether a hole of this diameter is drilled at all: a pad or via without a drill (a via whose
// ring is half its diameter) has no hole in any output, drill program, drill drawing or DXF.
inline bool Drilled(double diameter) { return diameter > 0.0; }

// The point a joined chain end rests on, nullptr when the reference leads nowhere.
const TTracePoint* JoinedPoint(const TNet& net, int chain, int point);

// Inner vias first (at the point before each layer change, sizes and through flag of that
// point), then the start via (data of point 1), then the end via (data of the last point). A
// point without via sizes of its own takes the net's; a via between layers that are not
// neighbours is through.
void ForEachVia(const TNet& net, const TNLine& chain, const std::function<void(const TViaSite&)>& f);

// The layers a hole passes, one flag per board layer, settled alike for the drill program and
// the drill drawing: a through hole passes every layer; a hole whose layers are all set, or that
// meets no layer of the board at all, is drilled through.
void SettleHoleLayers(std::uint8_t& through, std::vector<std::uint8_t>& layers,
                      std::size_t layerCount);

// The layer flags of a via's hole before settling: empty for a through via, else the two layers
// that meet there.
std::vector<std::uint8_t> ViaLayerMask(const TViaSite& v, std::size_t layerCount);

}  // namespace layout
