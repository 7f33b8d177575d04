#pragma once
// Small builders of schematic documents for the model's tests: an element with pins at given
// ends, a net with wires between pins, a bus ending on a port. Every builder takes its slot by
// the slot rule and fills the fields its object's constructor would.
#include <string>
#include <utility>
#include <vector>

#include "rozararez/model/arrays.h"
#include "rozararez/model/schematic.h"

namespace rozararez::fixtures {

struct PinSpec {
  PinSpec() = default;
  PinSpec(double px, double py, int o, double len = 10.0, std::string num = "")
      : x(px), y(py), orientation(o), length(len), number(std::move(num)) {}
  double x = 0.0;  // base, relative to the element
  double y = 0.0;
  int orientation = 0;  // 0 -x, 1 -y, 2 +x, 3 +y
  double length = 10.0;
  std::string number;
  bool used = true;
};

// A pin whose connection end lies at (ex, ey) relative to the element, pointing `orientation`.
inline PinSpec PinEndingAt(double ex, double ey, int orientation, double length = 10.0) {
  PinSpec p(ex, ey, orientation, length);
  switch (orientation) {
    case 0: p.x += length; break;
    case 1: p.y += length; break;
    case 2: p.x -= length; break;
    default: p.y -= length; break;
  }
  return p;
}

// A used element at (x, y) on the sheet, its own index set, no group, with the pins.
inline int AddElement(Schematic& doc, double x, double y, const std::vector<PinSpec>& pins,
                      const std::string& label = "", int sheet = 0) {
  const int slot = TakeSlot(doc.SchElements);
  TElement& e = doc.SchElements[slot];
  e = TElement{};
  e.used = true;
  e.index = slot;
  e.group = -1;
  e.sheet = sheet;
  e.x = x;
  e.y = y;
  e.label = label;
  for (const PinSpec& p : pins) {
    TECont c;
    c.used = p.used;
    c.x = p.x;
    c.y = p.y;
    c.orientation = p.orientation;
    c.length = p.length;
    c.number = p.number;
    c.net = -1;
    e.pins.push_back(c);
  }
  return slot;
}

// A wire from one pin's connection end to another's, bent once where needed (horizontal
// first); both ends of kind 0 on their pins.
inline TNLine PinToPinWire(const Schematic& doc, int elementA, int pinA, int elementB, int pinB,
                           int sheet = 0) {
  TNLine w;
  w.startKind = ekPin;
  w.startRef = elementA;
  w.startSub = pinA;
  w.endKind = ekPin;
  w.endRef = elementB;
  w.endSub = pinB;
  w.startBus = w.endBus = -1;
  w.set = -1;
  w.sheet = sheet;
  const double ax = ElementPinX(doc, elementA, pinA), ay = ElementPinY(doc, elementA, pinA);
  const double bx = ElementPinX(doc, elementB, pinB), by = ElementPinY(doc, elementB, pinB);
  w.points.push_back({ax, ay, 0});
  if (ax != bx && ay != by) w.points.push_back({bx, ay, 0});
  w.points.push_back({bx, by, ax == bx || ay != by ? 1 : 0});
  return w;
}

// A used net holding the pins, in order, with a wire between each pin and the next.
inline int AddNet(Schematic& doc, const std::vector<std::pair<int, int>>& pins,
                  const std::string& name = "", int sheet = 0) {
  const int slot = TakeSlot(doc.SchNets);
  TNet n;
  n.used = true;
  n.index = slot;
  n.group = -1;
  n.name = name.empty() ? "Сеть " + std::to_string(slot) : name;
  n.traceWidth = n.traceClearance = -1.0;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    n.pinElements.push_back(pins[i].first);
    n.pinPositions.push_back(pins[i].second);
    doc.SchElements[pins[i].first].pins[pins[i].second].net = slot;
    doc.SchElements[pins[i].first].pins[pins[i].second].connected = true;
    if (i == 0) continue;
    TNLine w = PinToPinWire(doc, pins[i - 1].first, pins[i - 1].second, pins[i].first,
                            pins[i].second, sheet);
    w.owner = slot;
    w.index = static_cast<int>(n.wires.size());
    n.wires.push_back(std::move(w));
  }
  doc.SchNets[slot] = std::move(n);
  return slot;
}

struct BusWithPort {
  int bus = -1;
  int port = -1;
};

// A port at (px, py) and a used bus with one wire from (x0, y0) to the port, its end on the port.
inline BusWithPort AddBusWithPort(Schematic& doc, double x0, double y0, double px, double py,
                                  const std::string& name, int sheet = 0) {
  BusWithPort r;
  r.port = TakeSlot(doc.SchPorts);
  TVia& v = doc.SchPorts[r.port];
  v = TVia{};
  v.used = true;
  v.busAttached = true;
  v.x = px;
  v.y = py;
  v.sheet = sheet;
  v.link = -1;
  v.index = r.port;
  v.set = -1;
  v.group = -1;
  v.name = "Port " + std::to_string(r.port);

  r.bus = TakeSlot(doc.SchBuses);
  TBus b;
  b.used = true;
  b.index = r.bus;
  b.group = -1;
  b.currentWire = b.currentPoint = -1;
  b.name = name;
  TNLine w;
  w.startKind = ekFree;
  w.endKind = ekPort;
  w.endRef = r.port;
  w.startBus = w.endBus = -1;
  w.owner = r.bus;
  w.set = -1;
  w.sheet = sheet;
  w.points = {{x0, y0, 0}, {px, py, x0 == px ? 1 : 0}};
  b.wires.push_back(std::move(w));
  doc.SchBuses[r.bus] = std::move(b);
  return r;
}

}  // namespace rozararez::fixtures
