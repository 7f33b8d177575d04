#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rozararez/model/options.h"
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
// With sheetOnly the copy keeps only its wires on the current sheet: a net loses the pins at the
// ends of the dropped wires, and the nets already in the snapshot that enter a bus keep naming
// the same bus wires.
void SchemAddNet(TSchem& schem, const Schematic& doc, int i, bool sheetOnly = false);
void SchemAddBus(TSchem& schem, const Schematic& doc, int i, bool sheetOnly = false);

// The whole document: every used object in slot order, the sheet names and the current sheet.
// The label ints and the page records are the file writer's and the undo ring's.
void StoreSchem(TSchem& schem, const Schematic& doc);

// The selection of the current sheet: selected elements, ports, shapes and tables on it,
// selected nets and buses with their wires on it, and every selected group. Sheet names,
// current sheet, label ints and page records stay as they were.
void CopySelectionToSchem(TSchem& schem, const Schematic& doc);

// Clears every mark a merge keeps in the snapshot: the objects' marks, the nets' pin marks and
// the buses' member marks (sized to their lists) and the wires' renumbering and cut bytes.
void ClearSchemMarks(TSchem& schem);

enum class MergeMode { Restore = 0, Paste = 1 };

// Merges the snapshot into the live document: every object takes a new live slot and every
// reference in the snapshot is renumbered once, through the objects' index fields. Paste puts
// everything on the current sheet, gives clashing labels new ones (all sections of one package
// the same one) and makes net and bus names unique; Restore replaces the sheet names and the
// current sheet and renames nothing. References to objects outside the snapshot are cut (a
// wire end on a missing pin, or on a bus that is neither pasted nor still there on the current
// sheet, loses its end segment; a bus wire on a missing port comes loose). The snapshot itself
// is shifted by (dx, dy) and keeps its new numbers, so the next paste lands further on.
void MergeSchem(Schematic& doc, TSchem& schem, MergeMode mode, double dx, double dy,
                const SchOptions& opt);

// Replaces the live objects, sheet names and current sheet by the snapshot. Objects take slots
// 0, 1, ... in snapshot order and every reference is renumbered; net and bus names are kept as
// stored. The page settings are the caller's (file side, undo slot). Objects on hidden
// power-and-ground sheets follow opt.N_PowerGnd.
void RestoreSchem(Schematic& doc, const TSchem& schem, const SchOptions& opt);
// The same with the default options and the given hide-power-and-ground setting.
void RestoreSchem(Schematic& doc, const TSchem& schem, bool hidePowerGnd);

// Moves the snapshot's elements, ports and wires on the current sheet, and all its shapes and
// tables, by (-dx, -dy); groups stay.
void ShiftSchemBack(TSchem& schem, std::int32_t curSheet, double dx, double dy);

// How far each paste lands from the last one, right and down.
inline constexpr double kPasteStep = 10.0;

// The Paste command: nothing selected, the clipboard merged 10 units right of and below where
// it was last (it stays shifted), pin lists, port links and connectivity updated. The caller
// pushes the undo snapshot and repaints.
void PasteSchem(Schematic& doc, TSchem& clip, const SchOptions& opt);
// The array paste: the selection copied into the clipboard once, then merged at each offset,
// every copy placed relative to where the objects were copied from. The caller pushes one undo
// snapshot.
void ArrayPasteSchem(Schematic& doc, TSchem& clip, const std::vector<TDPoint>& offsets,
                     const SchOptions& opt);

// Deep copy of a placed section: all but the mark (and the pins' connected flags, which stay
// the destination's), then the pin numbers taken from the attached pattern.
void CopyElement(TElement& dst, const TElement& src);

// Whether an image shape of the snapshot names the slot.
bool SchemNamesImage(const TSchem& schem, std::int32_t slot);

// True when the snapshot holds an element, port, shape, table, net or bus.
bool SchemHasObjects(const TSchem& schem);

// Moves power-and-ground parts and power wires off their sheets or back so that they match the
// setting, whatever sheet numbers they carried.
void ApplyPowerGroundVisibility(Schematic& doc, bool hidePowerGnd);

}  // namespace rozararez
