#pragma once
// A parametric pattern for the binding tests: a row of pads named 1..n, 10 units apart along x
// and centred on the origin (pad 2 of three lies on it), 4 units square.
#include <string>

#include "common/patternops.h"

namespace rozararez::fixtures {

inline common::TComRecord PadRow(int pads, const std::string& name) {
  common::TComRecord p;
  common::ClearComRecord(p);
  p.name = name;
  p.kind = 7;
  p.count1 = pads;
  p.count2 = 1;
  p.spacing1 = p.spacing2 = 10;
  p.padWidth = p.padHeight = 4;
  p.padHole = 1;
  p.flags = {true, false, true, false};
  common::RebuildParametricPads(p, common::PadRingLayers::Untouched);
  return p;
}

}  // namespace rozararez::fixtures
