#include "rozararez/model/buses.h"

#include <algorithm>

#include "rozararez/model/arrays.h"

namespace rozararez {

namespace {

bool BusOk(const Schematic& doc, int bus) {
  return bus >= 0 && bus < static_cast<int>(doc.SchBuses.size());
}

}  // namespace

void PruneBusMembers(Schematic& doc, int bus) {
  if (!BusOk(doc, bus)) return;
  TBus& b = doc.SchBuses[bus];
  for (int m = static_cast<int>(b.memberNets.size()) - 1; m >= 0; --m) {
    const std::int32_t n = b.memberNets[m];
    bool enters = false;
    if (n >= 0 && n < static_cast<int>(doc.SchNets.size()) && doc.SchNets[n].used) {
      const TNet& net = doc.SchNets[n];
      enters = std::any_of(net.wires.begin(), net.wires.end(), [&](const TNLine& w) {
        return w.endKind == ekBusEntry && w.endBus == b.index;
      });
    }
    if (!enters) DeleteBusMemberAt(b, m);
  }
}

}  // namespace rozararez
