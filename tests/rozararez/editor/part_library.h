#pragma once
// A component library for placing tests: one component whose parts have the given heights, each
// a 10-wide box with one pin on the left, the component current.
#include <vector>

#include "common/complib.h"

namespace rozararez::fixtures {

inline common::TELibrary PartsLibrary(const std::vector<double>& heights) {
  common::TELibrary lib;
  lib.name = "lib";
  common::TRecAr parts;
  for (double h : heights) {
    common::TERecord r;
    r.present = true;
    r.componentName = "7400";
    r.prefix = "U";
    r.partName = "A";
    r.height = h;
    r.width = 10;
    common::TECont pin;
    pin.used = true;
    pin.x = -5;
    pin.length = 5;
    pin.name = "A";
    r.pins = {pin};
    parts.push_back(r);
  }
  lib.components.push_back(parts);
  lib.currentComponent = 0;
  return lib;
}

}  // namespace rozararez::fixtures
