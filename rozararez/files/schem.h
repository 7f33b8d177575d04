#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rozararez/model/records.h"
#include "rozararez/model/schematic.h"
#include "sheets/page_settings.h"

// A detached copy of the document (the file image, the clipboard, every undo slot). Its arrays
// are dense: only objects in use, in slot order. Cross references keep the slot numbers the
// objects had when copied; the referenced objects carry that number in their own index (a group
// in its id), so references are resolved through those fields, never through positions.
namespace rozararez {

struct TSchem {
  std::vector<TElement> elements;
  std::vector<TVia> ports;
  std::vector<TPShape> shapes;
  std::vector<TPTable> tables;
  std::vector<TNet> nets;
  std::vector<TBus> buses;
  std::vector<TSchGroup> groups;
  std::vector<std::string> sheetNames;
  std::vector<sheets::TPageRec> pages;  // filled only in undo slots
  std::int32_t currentSheet = 0;
  std::int32_t labelContent = 0;        // codes of the View menu's label items
  std::int32_t labelPosition = 0;
  std::int32_t extraLabelContent = 0;
  std::int32_t extraLabelPosition = 0;
  friend bool operator==(const TSchem&, const TSchem&) = default;
};

// Empties the object and page-record arrays; the sheet names and the five ints stay.
void InitSchem(TSchem& schem);
void ClearSchem(TSchem& schem);

void SchemAddElement(TSchem& schem, const Schematic& doc, int i);
void SchemAddPort(TSchem& schem, const Schematic& doc, int i);
void SchemAddShape(TSchem& schem, const Schematic& doc, int i);
void SchemAddTable(TSchem& schem, const Schematic& doc, int i);
void SchemAddGroup(TSchem& schem, const Schematic& doc, int i);
void SchemAddNet(TSchem& schem, const Schematic& doc, int i);
void SchemAddBus(TSchem& schem, const Schematic& doc, int i);

// The whole document: every used object in slot order, the sheet names and the current sheet.
// The label ints and the page records are the file writer's and the undo ring's.
void StoreSchem(TSchem& schem, const Schematic& doc);

// Replaces the live objects, sheet names and current sheet by the snapshot. Objects take slots
// 0, 1, ... in snapshot order and every reference is renumbered through the index fields; names
// and labels are kept as stored. The page settings are the caller's (file side, undo slot).
// Objects on hidden power-and-ground sheets are then mapped to the given setting.
void RestoreSchem(Schematic& doc, const TSchem& schem, bool hidePowerGnd);

// True when the snapshot holds an element, port, shape, net or bus.
bool SchemHasObjects(const TSchem& schem);

// Moves power-and-ground parts and power wires off their sheets or back so that they match the
// setting, whatever sheet numbers they carried.
void ApplyPowerGroundVisibility(Schematic& doc, bool hidePowerGnd);

}  // namespace rozararez
