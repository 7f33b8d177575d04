/*
 * Finds free record slots, computes where an element's pins connect, keeps bus member lists and
 * switches power parts and wires on or off their sheets. The functions taking a document and an
 * index check the index and the used flag through ElementAt or BusAt, then call the form that
 * works on the record itself. Pin lookups share ResolvePin, so x and y are taken from the same
 * pin.
 */
#include "rozararez/model/arrays.h"

#include <algorithm>

namespace rozararez {
namespace {

constexpr std::int32_t kImageShape = 11;

bool ImageShownByUsedShape(const Schematic& doc, int slot) {
  for (const TPShape& s : doc.SchShapes) {
    if (s.used && s.kind == kImageShape && s.imageSlot == slot) return true;
  }
  return false;
}

// The pin whose connection end is meant, or -1 for none; pin 0 with no used pin gives -2: the
// element's own position.
int ResolvePin(const TElement& e, int pin) {
  const int count = static_cast<int>(e.pins.size());
  if (pin == 0) {
    for (int i = 0; i < count; ++i) {
      // The scan starts at index 0, so a used pin 0 resolves to itself and a later pin is taken
      // only when it is unused.
      if (e.pins[i].used) return i;
    }
    return -2;
  }
  if (pin > 0 && pin < count && e.pins[pin].used) return pin;
  return -1;
}

const TElement* ElementAt(const Schematic& doc, int element) {
  if (element < 0 || element >= static_cast<int>(doc.SchElements.size())) return nullptr;
  const TElement& e = doc.SchElements[element];
  return e.used ? &e : nullptr;
}

TBus* BusAt(Schematic& doc, int bus) {
  if (bus < 0 || bus >= static_cast<int>(doc.SchBuses.size())) return nullptr;
  TBus& b = doc.SchBuses[bus];
  return b.used ? &b : nullptr;
}

}  // namespace

int NewTable(Schematic& doc) { return TakeSlot(doc.SchTables); }

int NewImage(Schematic& doc, const std::function<bool(std::int32_t)>& held) {
  for (std::size_t i = 0; i < doc.SchImages.size(); ++i) {
    TSchImage& img = doc.SchImages[i];
    const auto slot = static_cast<std::int32_t>(i);
    img.used = ImageShownByUsedShape(doc, slot);
    // An empty held must be tested first, because calling an empty std::function throws. With slot
    // 0 shown, slot 1 held and slot 2 free, this returns 2 and leaves slot 1 marked unused.
    if (!img.used && !(held && held(slot))) return slot;
  }
  doc.SchImages.emplace_back();
  return static_cast<int>(doc.SchImages.size() - 1);
}

double ElementPinX(const TElement& e, int pin) {
  const int p = ResolvePin(e, pin);
  if (p == -2) return e.x;
  if (p < 0) return kMissingPin;
  const TECont& c = e.pins[p];
  // Only orientations 0 and 2 run along x; 1 and 3 move y in ElementPinY. With e.x 100, c.x 20 and
  // length 10, orientation 0 gives 110, 2 gives 130 and the others 120.
  switch (c.orientation) {
    case 0: return e.x + c.x - c.length;
    case 2: return e.x + c.x + c.length;
    default: return e.x + c.x;
  }
}

double ElementPinY(const TElement& e, int pin) {
  const int p = ResolvePin(e, pin);
  if (p == -2) return e.y;
  if (p < 0) return kMissingPin;
  const TECont& c = e.pins[p];
  switch (c.orientation) {
    case 1: return e.y + c.y - c.length;
    case 3: return e.y + c.y + c.length;
    default: return e.y + c.y;
  }
}

double ElementPinX(const Schematic& doc, int element, int pin) {
  const TElement* e = ElementAt(doc, element);
  return e ? ElementPinX(*e, pin) : kMissingPin;
}

double ElementPinY(const Schematic& doc, int element, int pin) {
  const TElement* e = ElementAt(doc, element);
  return e ? ElementPinY(*e, pin) : kMissingPin;
}

void AddBusMember(TBus& bus, std::int32_t net) {
  if (std::find(bus.memberNets.begin(), bus.memberNets.end(), net) != bus.memberNets.end()) {
    return;
  }
  // The marks stay one per member where they are kept in step at all.
  if (bus.memberMarks.size() == bus.memberNets.size()) bus.memberMarks.push_back(false);
  // The net goes in after the size comparison above; appended earlier, it would make two lists in
  // step look out of step, and no mark would be added.
  bus.memberNets.push_back(net);
}

void DeleteBusMemberAt(TBus& bus, int position) {
  if (position < 0 || position >= static_cast<int>(bus.memberNets.size())) return;
  bus.memberNets.erase(bus.memberNets.begin() + position);
  // The marks may be shorter than the nets. With three nets and one mark, deleting position 2
  // removes only the net.
  if (position < static_cast<int>(bus.memberMarks.size())) {
    bus.memberMarks.erase(bus.memberMarks.begin() + position);
  }
}

void RemoveBusMember(TBus& bus, std::int32_t net) {
  const auto it = std::find(bus.memberNets.begin(), bus.memberNets.end(), net);
  if (it != bus.memberNets.end()) {
    // Goes through DeleteBusMemberAt so that the mark at the same position goes with the net.
    DeleteBusMemberAt(bus, static_cast<int>(it - bus.memberNets.begin()));
  }
}

void AddBusMember(Schematic& doc, int bus, std::int32_t net) {
  if (TBus* b = BusAt(doc, bus)) AddBusMember(*b, net);
}

void DeleteBusMemberAt(Schematic& doc, int bus, int position) {
  if (TBus* b = BusAt(doc, bus)) DeleteBusMemberAt(*b, position);
}

void RemoveBusMember(Schematic& doc, int bus, std::int32_t net) {
  if (TBus* b = BusAt(doc, bus)) RemoveBusMember(*b, net);
}

void MapPowerGndSheets(Schematic& doc) {
  for (TElement& e : doc.SchElements) {
    // The same call hides and shows: sheet 2 becomes -12, and -12 becomes 2 again. Calling it
    // twice for one switch would therefore undo it.
    if (e.used && e.partType == 1) e.sheet = PowerGndSheet(e.sheet);
  }
  for (TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (TNLine& w : n.wires) {
      // A hidden connection lies on no sheet either way; mapped, it would be -9, a sheet the
      // hide map of an open or an undo takes back to -1 while the toggle does not.
      if (w.power && !IsHiddenLinkSheet(w.sheet)) w.sheet = PowerGndSheet(w.sheet);
    }
  }
}

}  // namespace rozararez
