#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "rozararez/model/schematic.h"

namespace rozararez {

// ---------------------------------------------------------------------------------------------
// Small tests of the model's units

// The length of a record array as the int the slot numbers are.
int Count(const auto& v) { return static_cast<int>(v.size()); }

// A slot number of SchNets / SchBuses, used or not.
inline bool IsNetSlot(const Schematic& doc, int net) {
  return net >= 0 && net < Count(doc.SchNets);
}
inline bool IsBusSlot(const Schematic& doc, int bus) {
  return bus >= 0 && bus < Count(doc.SchBuses);
}

// The wire runs vertically from this point (bit 0 of the point's flags).
inline bool Vertical(const TWirePoint& p) { return (p.flags & 1) != 0; }

// ---------------------------------------------------------------------------------------------
// The slot rule

// The record a new slot starts as: every flag false, every number 0, every string and array
// empty. The library's shape record and the table body default their group (and the table its
// selected cell) to -1, so they are zeroed by hand.
template <class Record>
Record ZeroedRecord() {
  return Record{};
}
template <>
inline TPShape ZeroedRecord<TPShape>() {
  TPShape s;
  s.group = 0;
  return s;
}
template <>
inline TPTable ZeroedRecord<TPTable>() {
  TPTable t;
  t.group = 0;
  t.selectedColumn = 0;
  t.selectedRow = 0;
  return t;
}

// The first slot whose used flag is false, else a new zeroed slot at the old length. A reused
// slot keeps every field of its previous object; the object's constructor sets what it needs.
template <class Record>
int TakeSlot(std::vector<Record>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!records[i].used) return static_cast<int>(i);
  }
  records.push_back(ZeroedRecord<Record>());
  return static_cast<int>(records.size() - 1);
}

// A slot of SchTables, left as it is for CreateTable.
int NewTable(Schematic& doc);
// Recomputes the used flag of the image slots from the first on (a used shape of kind 11 shows
// the slot) and returns the first slot found unused at once; else a new zeroed slot. The slot
// is returned unfilled: its old bitmap stays until the picture is loaded into it. A slot `held`
// names (one an undo snapshot or the clipboard still shows) is passed over as well.
int NewImage(Schematic& doc, const std::function<bool(std::int32_t)>& held = {});

// ---------------------------------------------------------------------------------------------
// Pins and buses

// Returned for a pin that does not exist.
inline constexpr double kMissingPin = -10000.0;

// x or y of the connection end of pin `pin` of the element. Pin 0 stands for the first used pin,
// and for the element's own position when no pin is used; a pin outside the list or unused
// gives kMissingPin. The document forms also give kMissingPin for an element index out of range
// or a free slot.
double ElementPinX(const TElement& e, int pin);
double ElementPinY(const TElement& e, int pin);
double ElementPinX(const Schematic& doc, int element, int pin);
double ElementPinY(const Schematic& doc, int element, int pin);

// Appends the net unless the bus already carries it.
void AddBusMember(TBus& bus, std::int32_t net);
// Removes the member at a position of the list; later members move down.
void DeleteBusMemberAt(TBus& bus, int position);
// Removes the first member equal to net, if any.
void RemoveBusMember(TBus& bus, std::int32_t net);
// The same on a bus of the document; a bus index out of range or a free slot does nothing.
void AddBusMember(Schematic& doc, int bus, std::int32_t net);
void DeleteBusMemberAt(Schematic& doc, int bus, int position);
void RemoveBusMember(Schematic& doc, int bus, std::int32_t net);

// ---------------------------------------------------------------------------------------------
// Hidden power and ground

// Sheet s of a hidden power-and-ground part or power wire is stored as -10 - s, which is on no
// sheet; the map is its own inverse.
constexpr std::int32_t PowerGndSheet(std::int32_t sheet) { return -10 - sheet; }
// The sheet a part is drawn on, whether power and ground are hidden or shown: what a list of
// the sheet's parts names does not depend on the view.
constexpr std::int32_t HomeSheet(std::int32_t sheet) {
  return sheet <= PowerGndSheet(0) ? PowerGndSheet(sheet) : sheet;
}

// The sheet of a hidden connection (a link by name or without a path): on no sheet whatever
// the hide setting, so the hide map leaves it alone. A file written while power and ground were
// hidden by the map applied to every power wire holds it as PowerGndSheet(-1); readers take that
// for this sheet again.
inline constexpr std::int32_t kHiddenLinkSheet = -1;
constexpr bool IsHiddenLinkSheet(std::int32_t sheet) {
  return sheet == kHiddenLinkSheet || sheet == PowerGndSheet(kHiddenLinkSheet);
}

// Applies the map to every used element of part type 1 and to every power wire of every used
// net but the hidden connections: the hide-power-and-ground setting was switched. The caller marks the power wires first
// when hiding starts and refreshes the nets' pin sheet flags afterwards.
void MapPowerGndSheets(Schematic& doc);

}  // namespace rozararez
