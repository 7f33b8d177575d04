#include "bench/schematic_gen.h"

#include <string>
#include <vector>

#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/wires.h"

namespace bench {

namespace {

using namespace rozararez;

constexpr int kPinsPerNet = 6;
constexpr int kWiresPerNet = kPinsPerNet - 1;

int AddComponent(Schematic& doc, int sheet, double x, double y, int number) {
  const int slot = TakeSlot(doc.SchElements);
  TElement& e = doc.SchElements[slot];
  e = TElement{};
  e.used = true;
  e.index = slot;
  e.group = -1;
  e.sheet = sheet;
  e.x = x;
  e.y = y;
  e.width = 20.0;
  e.height = 20.0;
  e.label = "U" + std::to_string(number);
  e.type = e.component = "CHIP";
  for (int k = 0; k < 4; ++k) {
    TECont pin;
    pin.used = true;
    pin.orientation = k < 2 ? 0 : 2;
    pin.length = 10.0;
    pin.x = k < 2 ? -10.0 : 10.0;
    pin.y = k % 2 == 0 ? -5.0 : 5.0;
    pin.number = std::to_string(k + 1);
    pin.net = -1;
    e.pins.push_back(pin);
  }
  return slot;
}

struct PinRef {
  int element, pin;
};

TWirePoint EndOf(const Schematic& doc, const PinRef& p) {
  return {ElementPinX(doc, p.element, p.pin), ElementPinY(doc, p.element, p.pin), 0};
}

}  // namespace

Schematic MakeSyntheticSchematic(const TSchematicSpec& spec) {
  Schematic doc;
  const SchOptions opt;
  const int sheets = spec.sheets > 0 ? spec.sheets : 1;
  std::vector<std::vector<PinRef>> pins(sheets);
  for (int c = 0; c < spec.components; ++c) {
    const int sheet = c % sheets;
    const int k = c / sheets;
    const int e = AddComponent(doc, sheet, 100.0 + (k % 10) * spec.pitch,
                               100.0 + (k / 10) * spec.pitch, c + 1);
    for (int p = 0; p < 4; ++p) pins[sheet].push_back({e, p});
  }
  doc.SheetNames.assign(sheets, "");

  // One bus per sheet, down the left edge to a port; the ports share one name.
  std::vector<int> buses(sheets);
  for (int s = 0; s < sheets; ++s) {
    buses[s] = NewBus(doc, opt);
    const int port = NewPort(doc, s, 20.0, 2000.0);
    doc.SchPorts[port].name = "DATA";
    TNLine w = CreateWire(0);
    w.sheet = s;
    w.points = {{20.0, 50.0, 0}, {20.0, 2000.0, 1}};
    w.endKind = ekPort;
    w.endRef = port;
    AppendBusWire(doc, buses[s], w);
    doc.SchPorts[port].busAttached = true;
  }

  const int nets = spec.wires / kWiresPerNet;
  std::vector<std::size_t> nextPin(sheets, 0);
  for (int n = 0; n < nets; ++n) {
    const int s = n % sheets;
    if (nextPin[s] + kPinsPerNet > pins[s].size()) continue;
    const PinRef* p = &pins[s][nextPin[s]];
    nextPin[s] += kPinsPerNet;
    const int net = NewNet(doc, opt);
    // The trunk from the first pin to the second.
    TNLine trunk = CreateWire(0);
    trunk.sheet = s;
    trunk.startKind = ekPin;
    trunk.startRef = p[0].element;
    trunk.startSub = p[0].pin;
    trunk.endKind = ekPin;
    trunk.endRef = p[1].element;
    trunk.endSub = p[1].pin;
    const TWirePoint a = EndOf(doc, p[0]), b = EndOf(doc, p[1]);
    const double y = a.y - 3.0;
    trunk.points = {a, {a.x - 4.0, a.y, 0}, {a.x - 4.0, y, 1}, {b.x + 4.0, y, 0},
                    {b.x + 4.0, b.y, 1}, b};
    AddWireToNet(doc, net, trunk);
    // Branches from the trunk's middle segment to the other pins, the last one maybe onto
    // the bus.
    for (int k = 2; k < kPinsPerNet; ++k) {
      const bool entry = spec.busEntryEvery > 0 && n % spec.busEntryEvery == 0 &&
                         k == kPinsPerNet - 1;
      TNLine br = CreateWire(0);
      br.sheet = s;
      br.startKind = ekNetWire;
      br.startRef = 0;
      br.startSub = 3;
      const double jx = a.x - 4.0 + (b.x - a.x + 8.0) * k / (kPinsPerNet + 1.0);
      if (entry) {
        br.endKind = ekBusEntry;
        br.endBus = buses[s];
        br.endRef = 0;
        br.endSub = 1;
        br.points = {{jx, y, 0}, {jx, y + 7.0, 1}, {20.0, y + 7.0, 0}};
        AddBusMember(doc, buses[s], net);
      } else {
        const TWirePoint q = EndOf(doc, p[k]);
        br.endKind = ekPin;
        br.endRef = p[k].element;
        br.endSub = p[k].pin;
        br.points = {{jx, y, 0}, {jx, q.y, 1}, q};
      }
      AddWireToNet(doc, net, br);
    }
  }
  // Link the ports, merge the sheets' buses and set every pin's net.
  UpdatePortLinks(doc, opt);
  return doc;
}

}  // namespace bench
