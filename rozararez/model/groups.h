#pragma once
#include <cstdint>

#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

namespace rozararez {

// Calls f(record) for every record of the kinds a group holds (elements, ports, shapes, tables,
// nets, buses, in that order), used or not.
template <class F>
void ForEachGroupMemberRecord(Schematic& doc, F&& f) {
  for (TElement& r : doc.SchElements) f(r);
  for (TVia& r : doc.SchPorts) f(r);
  for (TPShape& r : doc.SchShapes) f(r);
  for (TPTable& r : doc.SchTables) f(r);
  for (TNet& r : doc.SchNets) f(r);
  for (TBus& r : doc.SchBuses) f(r);
}

// Takes a slot by the slot rule and builds a group there, its id the slot; returns the slot.
int NewGroup(Schematic& doc);
void CreateGroup(TSchGroup& group, std::int32_t index);
// The frame of the group's members on the current sheet (their box grown by 3) and its centre,
// the reference point; false when no member is there. Port names are measured on the view.
struct TGroupFrame {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
  double x = 0.0, y = 0.0;
};
bool GroupFrameOf(const Schematic& doc, int group, TView& v, TGroupFrame& frame);
// The frame corners and the centre cross, in the caller's pen colour, leaving the group's
// stored reference point alone: the screen renderer draws without changing the document.
void DrawGroupFrameOnly(const Schematic& doc, int group, TView& v);
// Recomputes the group's reference point from its members on the current sheet (their box
// grown by 3, centred; (0, 0) when none is there).
void UpdateGroupPoint(Schematic& doc, int group, TView& v);
// The same, then the frame corners and the centre cross, in the caller's pen colour, when a
// member was found.
void DrawGroupFrame(Schematic& doc, int group, TView& v);
// Clears the selected flag of every element, net, bus, port, shape, table and group, used or not.
void DeselectAll(Schematic& doc);
// The selected flag of the group and of all its used members; nothing for index -1.
void SelectGroup(Schematic& doc, std::int32_t group, bool value);
// Every member leaves the group and the slot is freed.
void DissolveGroup(Schematic& doc, int group);
// Dissolves every used group without a used member.
void PurgeEmptyGroups(Schematic& doc);

}  // namespace rozararez
