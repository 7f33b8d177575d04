#pragma once
#include <cstdint>
#include <string>

#include "rozararez/model/drawstate.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

namespace rozararez {

// A bus's own operations. Every routine takes the bus by its slot and does nothing for a slot
// out of range. Kept by all of them: a wire's index is its position, an end of kind 2 names a
// wire of lower index, and the entries of the member nets' wires name the bus's wires by
// position. New buses grow SchBuses, so a routine that makes one addresses buses by index.

// A new bus in the first free slot (or a new one), built by CreateBus.
int NewBus(Schematic& doc, const SchOptions& opt);
// Used, unselected, no current wire or point, no group, no wires or members, a unique default
// name; the working set field keeps what the slot held.
void CreateBus(Schematic& doc, int slot, const SchOptions& opt);
// The same with the name given.
void CreateNamedBus(TBus& bus, int slot, std::string name);
// No wires, no members; the slot becomes free.
void ClearBus(TBus& bus);

// The wires on the current sheet in blue (or the caller's colour), with the selection marks
// when drawn in its own colour; pen and brush end black.
void DrawBusWires(const Schematic& doc, int bus, TView v, const SchOptions& opt,
                  const SchMarkState& state);
// The wires, then the ports their ends sit on (each drawn only on its own sheet).
void DrawBusWithPorts(const Schematic& doc, int bus, TView v, const SchOptions& opt,
                      const SchMarkState& state);

// Appends a copy of the wire (owner and index set, bend flags recomputed); returns its position.
int AppendBusWire(Schematic& doc, int bus, const TNLine& wire);
// Finishes the wire being drawn into the bus: cleaned up, re-attached, appended.
void CommitWireToBus(Schematic& doc, int bus, TNLine& wireInProgress);
// Deletes wire i; later wires move down and the kind-2 references follow, with renumberEntries
// the member nets' bus entries as well. References to wire i itself are the caller's.
void RemoveBusWire(Schematic& doc, int bus, int i, bool renumberEntries);
// The same on a bus held outside the document (a snapshot's copy): its own wires only.
void RemoveBusWire(TBus& bus, int i);
// Restores the attachment order by swapping wires.
void OrderBusWires(Schematic& doc, int bus);
void SwapBusWires(Schematic& doc, int bus, int a, int b);
// Drops the members that have no wire ending on this bus (or whose net is free).
void PruneBusMembers(Schematic& doc, int bus);

void MoveBusWires(Schematic& doc, int bus, double dx, double dy);
// The segment under (x, y) on the current sheet, first wire first; sets the bus's current wire
// and point on a hit. mainScale is the main view's scale.
bool BusHitTest(Schematic& doc, int bus, double x, double y, double mainScale,
                const SchOptions& opt);
bool BusOnCurrentSheet(const Schematic& doc, int bus);
// Bend flags from the rounded geometry, then every wire cleaned up and re-attached.
void SetBusBendFlags(Schematic& doc, int bus);
// Every segment made horizontal or vertical, whichever it is nearer to.
void StraightenBus(Schematic& doc, int bus);
// Drags the current segment to x (vertical) or y (horizontal), or, with a free end of the
// current wire under the mouse (hoverBusEnd: its point index, -1 none), slides that end along
// the segment's direction. Nothing while the current wire or point is not valid.
void MoveBusSegment(Schematic& doc, int bus, double x, double y, std::int32_t hoverBusEnd);
// Merges collinear runs and removes jogs of 2 units or less of a bus wire (the wire may be the
// one being drawn, owned by the bus but not yet in it); attachments on it keep their stretch.
void SimplifyBusWire(Schematic& doc, TNLine& wire);

// Every connected part (numbered in the wires' set fields) but the first moves to a new bus.
void SplitBus(Schematic& doc, int bus, const SchOptions& opt);
// Deletes the stretch of the current wire between the joints around (x, y) on the current
// segment; the stretches beyond join the wires attached there and the bus entries on the
// deleted stretch are cut. Nothing while the current wire or point is not valid.
void DeleteBusLine(Schematic& doc, int bus, double x, double y);
// Removes the wires on the current sheet and cuts the bus entries on them.
void DeleteBusOnSheet(Schematic& doc, int bus);

}  // namespace rozararez
