#pragma once
// What the attachment suites share: a parametric row of pads and plain pins.
#include <cstdint>

#include "common/patternops.h"
#include "symbols/model/component.h"

namespace symbols::testing {

// A row of `pads` pads 6 units apart, 3 wide, named "1".. by the pad generator; the window may
// change its count 1 and, with `spacing`, its spacing 1.
inline TComRecord PadRow(std::int32_t pads, const char* name, bool spacing = true) {
  TComRecord p;
  common::ClearComRecord(p);
  p.kind = 7;
  p.count1 = pads;
  p.count2 = 1;
  p.spacing1 = p.spacing2 = 6.0;
  p.padWidth = p.padHeight = 3.0;
  p.flags = {true, false, spacing, false};
  p.name = name;
  common::RebuildParametricPads(p, common::PadRingLayers::Untouched);
  return p;
}

// A live pin at (0, y) pointing left, its connection end 10 units away.
inline TECont PlainPin(const char* name, double y, const char* number = "", std::int32_t pad = -1) {
  TECont c;
  c.used = true;
  c.orientation = 0;
  c.length = 10.0;
  c.y = y;
  c.name = name;
  c.number = number;
  c.padIndex = pad;
  return c;
}

}  // namespace symbols::testing
