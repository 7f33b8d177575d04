#pragma once
// Synthetic boards for the benchmarks: components with pads on a grid, nets over those pads, and
// trace chains of a given size, filled straight into the records so that every benchmark
// measures only the operation it names.
#include <cstdint>

#include "layout/board/board.h"
#include "layout/board/pour.h"

namespace bench {

struct TBoardSpec {
  int components = 25;        // on a square grid, `pitch` apart
  int padsPerComponent = 8;   // in a row, 2.54 apart
  int nets = 4;               // pads dealt to the nets in turn
  // Pads dealt to the nets in blocks of neighbouring pads, as a placed design has them, instead
  // of in turn (which makes every net span the whole board).
  bool localNets = false;
  int tracePointsPerNet = 0;  // spread over the chains of each net; 0 leaves the nets unrouted
  int layers = 2;
  double pitch = 60.0;
  bool connections = false;   // ratsnest connections between consecutive pads of each net
  std::uint32_t seed = 1;
  // Each component moved by up to this much on both axes, by the seed: boards of one size that
  // differ, for routing them several times over.
  double jitter = 0.0;
  // Pads no trace can reach: one-pad components, each inside a closed ring of routing barrier
  // on every layer, set between the grid's components by the seed and joined (pin and
  // connection) to the net of the nearest component's first pad. Needs `nets` > 0.
  int walledPads = 0;
  // Nets like a placed design's signal nets rather than blocks of neighbouring pads: when above
  // 0, each net takes two to five free pads (by the seed) of components at most this many grid
  // places from its first one, so that connections run across several components, need vias
  // where they cross, and pads stay free between them. `nets` is then the most nets made.
  int netReach = 0;
};

// A board as the settings above describe it. Each routed net has one chain from its first pad
// to its second and then one chain from every further pad to a point of an earlier chain, so
// joins cover the net.
// Chains zigzag between their ends, with a few short segments and collinear splits of the kind
// the clean-up removes. Via data, widths and direction modes are set as drawing and editing
// leave them.
layout::Board MakeSyntheticBoard(const TBoardSpec& spec);

// Gives the board a rectangular outline `margin` clear of every pad and trace point, as a placed
// board has it (the outline a run would make around the design takes the components' bodies,
// which the synthetic components lack, and would cut through their pads).
void SurroundWithOutline(layout::Board& board, double margin);

// The net with the most live pads (the board's ground, as a user would choose it for a pour);
// -1 when no net has a pad.
int LargestNet(const layout::Board& board);

// A pour over the box of the board outline, `inset` inside it, on `layer`, joined to `net`
// (-1 none), with the new-pour window's clearance and minimum region and the default line
// width; poured when `fill` is set.
layout::TPlaneFillResult AddBoardPour(layout::Board& board, int layer, int net, bool fill = true,
                                      double inset = 2.0);

}  // namespace bench
