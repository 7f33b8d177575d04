/*
 * Builds a schematic in memory from a TSchematicSpec by filling in elements, wire points and end
 * references directly. MakeSyntheticSchematic first places the components and lists their pins per
 * sheet, then adds optional pages, then buses with their ports, and finally nets, which take pins
 * from those lists and may end on a bus. Later steps store the slots and indexes that earlier
 * steps returned, so the order matters. The port links are updated last, when all wires are in
 * place.
 */
#include "bench/schematic_gen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/wires.h"
#include "sheets/page_settings.h"
#include "sheets/stamp.h"

namespace bench {

namespace {

using namespace rozararez;

constexpr int kPinsPerNet = 6;
// One trunk joins the first two pins and one branch serves each of the other four, so 3,000 wires
// make 600 nets.
constexpr int kWiresPerNet = kPinsPerNet - 1;

// A used element at (x, y) in a new slot, no group; its slot.
int NewSyntheticElement(Schematic& doc, int sheet, double x, double y) {
  const int slot = TakeSlot(doc.SchElements);
  TElement& e = doc.SchElements[slot];
  e = TElement{};
  e.used = true;
  e.index = slot;
  e.group = -1;
  e.sheet = sheet;
  e.x = x;
  e.y = y;
  return slot;
}

// Pins 1 and 2 sit on the left at (-10, -5) and (-10, 5), pins 3 and 4 on the right at (10, -5)
// and (10, 5), relative to the element. Their net stays -1 until the schematic is settled.
int AddComponent(Schematic& doc, int sheet, double x, double y, int number) {
  const int slot = NewSyntheticElement(doc, sheet, x, y);
  TElement& e = doc.SchElements[slot];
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

// A chip of `pins` pins (even), half down each side 5 units apart, its label and value shown.
int AddChip(Schematic& doc, int sheet, double x, double y, int number, int pins) {
  const int slot = NewSyntheticElement(doc, sheet, x, y);
  TElement& e = doc.SchElements[slot];
  const int side = pins / 2;
  e.width = 30.0;
  // With 14 pins, side is 7 and the height 40: the pins run from y = -15 to 15, 5 units short of
  // the body at both ends.
  e.height = side * 5.0 + 5.0;
  e.label = "DD" + std::to_string(number);
  e.value = "74HC" + std::to_string(pins);
  e.type = e.component = "CHIP" + std::to_string(pins);
  TPShape body;
  body.used = true;
  body.kind = 4;
  body.width = 0.75;
  body.points = {{-15.0, -e.height / 2}, {15.0, e.height / 2}};
  e.shapes.push_back(body);
  for (int k = 0; k < pins; ++k) {
    TECont pin;
    pin.used = true;
    const bool left = k < side;
    pin.orientation = left ? 0 : 2;
    pin.length = 10.0;
    pin.x = left ? -15.0 : 15.0;
    // The remainder restarts the count on the right side, so on a 14-pin chip pin 8 lies level
    // with pin 1.
    pin.y = -e.height / 2 + 5.0 + (k % side) * 5.0;
    pin.number = std::to_string(k + 1);
    pin.name = "P" + std::to_string(k + 1);
    pin.showName = true;
    pin.net = -1;
    e.pins.push_back(pin);
  }
  return slot;
}

// A title block of 185 x 55 mm: a grid of 6 x 8 cells, four fields of text.
sheets::TStamp TitleBlock() {
  sheets::TStamp s;
  s.name = "Основная надпись";
  // Three units make a millimetre here: 185 x 3 = 555 and 55 x 3 = 165.
  sheets::InitStamp(s, 6, 8, 555.0, 165.0);
  const char* texts[] = {"Схема электрическая принципиальная", "Разраб.", "Пров.", "Лит."};
  for (int f = 0; f < 4; ++f) {
    // The field is added before it is indexed. Field f then takes the whole of row 2f, so the four
    // texts land in rows 0, 2, 4 and 6.
    sheets::AddStampField(s);
    s.fields[static_cast<std::size_t>(f)].text = texts[f];
    s.fields[static_cast<std::size_t>(f)].fontSize = 10;
    for (std::size_t c = 0; c < 6; ++c) {
      for (std::size_t r = 0; r < 8; ++r) {
        s.topLine[c][r] = s.bottomLine[c][r] = s.leftLine[c][r] = s.rightLine[c][r] = true;
        if (r == static_cast<std::size_t>(f) * 2) s.cellField[c][r] = f;
      }
    }
  }
  sheets::LayoutStampFields(s);
  return s;
}

// The element is a slot in SchElements and the pin a zero-based index, so the pin numbered "1" is
// pin 0.
struct PinRef {
  int element, pin;
};

// In the wires built here the third value of a point is 1 when the segment arriving at it is
// vertical and 0 otherwise. A pin gets 0 because it either starts the wire or is reached
// horizontally.
TWirePoint EndOf(const Schematic& doc, const PinRef& p) {
  return {ElementPinX(doc, p.element, p.pin), ElementPinY(doc, p.element, p.pin), 0};
}

}  // namespace

Schematic MakeSyntheticSchematic(const TSchematicSpec& spec) {
  Schematic doc;
  const SchOptions opt;
  const int sheets = spec.sheets > 0 ? spec.sheets : 1;
  const int perRow = spec.perRow > 0 ? spec.perRow : 10;
  const double pitchY = spec.pitchY > 0.0 ? spec.pitchY : spec.pitch;
  // Rounds down to an even count of at least 2, since a chip splits its pins into two equal sides.
  // For 14 to 64 pins there are 26 steps.
  const int minPins = std::max(2, spec.minPins / 2 * 2);
  const int pinSteps = std::max(0, (spec.maxPins - minPins) / 2) + 1;
  std::vector<std::vector<PinRef>> pins(sheets);
  for (int c = 0; c < spec.components; ++c) {
    const int sheet = c % sheets;
    const int k = c / sheets;
    const double x = spec.originX + (k % perRow) * spec.pitch;
    const double y = spec.originY + (k / perRow) * pitchY;
    // Multiplying by 7 mixes the sizes instead of growing them along the grid: with 26 steps from
    // 14, the first chips get 14, 28, 42, 56 and 18 pins.
    const int np = minPins + 2 * ((c * 7) % pinSteps);
    const int e = np == 4 ? AddComponent(doc, sheet, x, y, c + 1)
                          : AddChip(doc, sheet, x, y, c + 1, np);
    for (int p = 0; p < np; ++p) pins[sheet].push_back({e, p});
  }
  doc.SheetNames.assign(sheets, "");
  if (spec.sheetWidth > 0.0 && spec.sheetHeight > 0.0) {
    sheets::TPageRec page = sheets::FactoryPageRec();
    page.sheetWidth = spec.sheetWidth;
    page.sheetHeight = spec.sheetHeight;
    page.stamps[0] = TitleBlock();
    page.zoneMarking = true;
    doc.Pages.Pages.assign(static_cast<std::size_t>(sheets), page);
    for (int s = 0; s < sheets; ++s) doc.SheetNames[s] = "Лист " + std::to_string(s + 1);
  }

  // Buses down the left of the grid to ports; the k-th ports of the sheets share one name.
  const int perSheet = (spec.components + sheets - 1) / sheets;
  const double busTop = spec.originY - 50.0;
  // Both divisions round up, so a part-filled row counts. For 400 components in rows of 25 that is
  // 16 rows, and with a pitch of 70 from -540 the buses end at y = 580.
  const double busBottom = spec.sheetHeight > 0.0
                               ? spec.originY + ((perSheet + perRow - 1) / perRow) * pitchY
                               : 2000.0;
  const int busCount = std::max(1, spec.busesPerSheet);
  std::vector<std::vector<int>> buses(sheets, std::vector<int>(busCount));
  auto busX = [&](int k) { return spec.originX - 80.0 - 6.0 * k; };
  for (int s = 0; s < sheets; ++s) {
    for (int k = 0; k < busCount; ++k) {
      buses[s][k] = NewBus(doc, opt);
      const int port = NewPort(doc, s, busX(k), busBottom);
      doc.SchPorts[port].name = k == 0 ? "DATA" : "DATA" + std::to_string(k);
      TNLine w = CreateWire(0);
      w.sheet = s;
      w.points = {{busX(k), busTop, 0}, {busX(k), busBottom, 1}};
      // The bus wire starts free and ends at the port, so the port is created first and its slot
      // stored here.
      w.endKind = ekPort;
      w.endRef = port;
      AppendBusWire(doc, buses[s][k], w);
      doc.SchPorts[port].busAttached = true;
    }
  }

  const bool spread = spec.nets > 0;
  const int nets = spread ? spec.nets : spec.wires / kWiresPerNet;
  std::vector<std::size_t> nextPin(sheets, 0);
  std::vector<PinRef> chosen;
  for (int n = 0; n < nets; ++n) {
    const int s = n % sheets;
    const int count = spread ? (n % 2 == 0 ? 2 : 3) : kPinsPerNet;
    // Skips the net before a record is made for it, leaving the sheet's remaining pins for a
    // smaller one. It also keeps an empty pin list from reaching the remainder by size below.
    if (nextPin[s] + count > pins[s].size()) continue;
    // Spread nets take every 97th pin of the sheet (97 is prime: each pin once), so that
    // their wires cross the sheet; the others take neighbouring pins.
    const std::size_t size = pins[s].size();
    const std::size_t stride = spread && size % 97 != 0 ? 97 : 1;
    chosen.clear();
    // The stride multiplies the running position, so positions 0, 1 and 2 give pins 0, 97 and 194
    // on a sheet large enough. Advancing nextPin by count keeps later nets off these pins.
    for (int k = 0; k < count; ++k) chosen.push_back(pins[s][(nextPin[s] + k) * stride % size]);
    const PinRef* p = chosen.data();
    nextPin[s] += count;
    const int net = NewNet(doc, opt);
    const int bus = buses[s][n % busCount];
    const TWirePoint a = EndOf(doc, p[0]), b = EndOf(doc, p[1]);
    TNLine trunk = CreateWire(0);
    trunk.sheet = s;
    trunk.startKind = ekPin;
    trunk.startRef = p[0].element;
    trunk.startSub = p[0].pin;
    trunk.endKind = ekPin;
    trunk.endRef = p[1].element;
    trunk.endSub = p[1].pin;
    if (spread) {
      // From the first pin along, down and along to the second.
      const double mx = (a.x + b.x) / 2.0;
      trunk.points = {a, {mx, a.y, 0}, {mx, b.y, 1}, b};
      // The trunk goes in first and so becomes wire 0 of the net, which the branches refer to as
      // startRef 0.
      AddWireToNet(doc, net, trunk);
      if (count < 3) continue;
      // Three-pin nets have odd n, so n / 2 numbers them 0, 1, 2 and so on. With an interval of 5,
      // nets 1, 11 and 21 enter a bus; their third pin is used up but gets no wire.
      const bool entry = spec.busEntryEvery > 0 && (n / 2) % spec.busEntryEvery == 0;
      TNLine br = CreateWire(0);
      br.sheet = s;
      br.startKind = ekNetWire;
      br.startRef = 0;
      // A segment is named by the index of its end point: 1 is the trunk's first stretch, from a
      // to mx. The joint must lie on it, hence jx halfway along.
      br.startSub = 1;
      const double jx = (a.x + mx) / 2.0;
      if (entry) {
        br.endKind = ekBusEntry;
        br.endBus = bus;
        br.endRef = 0;
        br.endSub = 1;
        br.points = {{jx, a.y, 0}, {jx, a.y + 2.0, 1}, {busX(n % busCount), a.y + 2.0, 0}};
        AddBusMember(doc, bus, net);
      } else {
        const TWirePoint q = EndOf(doc, p[2]);
        br.endKind = ekPin;
        br.endRef = p[2].element;
        br.endSub = p[2].pin;
        br.points = {{jx, a.y, 0}, {jx, q.y, 1}, q};
      }
      AddWireToNet(doc, net, br);
      continue;
    }
    // The trunk from the first pin to the second.
    const double y = a.y - 3.0;
    // Six points make five segments: out to the left of the first pin, 3 units off its level,
    // across, back to the second pin's level and in from the right. The long crossing ends at
    // point 3, which is the startSub of the branches.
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
      // Spaces the joints in sevenths of the crossing, clear of both its ends. With a.x = 0 and
      // b.x = 6 it is 14 long, and k = 2 to 5 gives jx = 0, 2, 4 and 6.
      const double jx = a.x - 4.0 + (b.x - a.x + 8.0) * k / (kPinsPerNet + 1.0);
      if (entry) {
        br.endKind = ekBusEntry;
        br.endBus = bus;
        br.endRef = 0;
        br.endSub = 1;
        br.points = {{jx, y, 0}, {jx, y + 7.0, 1}, {busX(0), y + 7.0, 0}};
        AddBusMember(doc, bus, net);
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

// The 400 two-pin nets have 3 segments each and the 400 three-pin nets 3 + 2, together 3,200. They
// need 2,000 pins, and 400 chips of at least 14 give 5,600 or more, so no net is left out.
rozararez::Schematic DenseA2Sheet() {
  TSchematicSpec spec;
  spec.sheets = 1;
  spec.components = 400;
  spec.minPins = 14;
  spec.maxPins = 64;
  spec.perRow = 25;
  spec.pitch = 64.0;
  spec.pitchY = 70.0;
  spec.originX = -770.0;
  spec.originY = -540.0;
  spec.nets = 800;
  spec.busesPerSheet = 20;
  spec.sheetWidth = 1782.0;
  spec.sheetHeight = 1260.0;
  return MakeSyntheticSchematic(spec);
}

}  // namespace bench
