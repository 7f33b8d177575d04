#pragma once
#include <cstdint>

#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

namespace rozararez {

// An orthogonal wire of a net or a bus. Bit 0 of point k's flags marks segment k (from point
// k - 1 to point k) as vertical; attachments to a segment store k, so they are at least 1.

// No points, ends free, no owner, no set; index := the argument.
TNLine CreateWire(std::int32_t index);
// No points and both ends free (refs and subs -1); every other field stays.
void ClearWire(TNLine& wire);
void AddWirePoint(TNLine& wire, std::int32_t flags, double x, double y);
// The point following the mouse; its flags stay.
void SetLastWirePoint(TNLine& wire, double x, double y);

// Insert a point before position `at` (= the number of points appends, beyond it nothing).
// The attachments that the owner's wires hold on this wire keep naming the same stretch. A
// wire that is not itself in its owner's list (the wire being drawn) renumbers only itself.
void InsertNetWirePoint(Schematic& doc, TNLine& wire, int at, std::int32_t flags, double x,
                        double y);
void InsertBusWirePoint(Schematic& doc, TNLine& wire, int at, std::int32_t flags, double x,
                        double y);

// Bend flags of points 1 .. n-1 from the geometry; a zero-length segment is horizontal.
void SetWireBendFlags(TNLine& wire);
// Reverses a net wire: points, segment flags, the attachments held on it and its two ends.
void ReverseWire(Schematic& doc, TNLine& wire);

// Re-attach one wire's ends to what they sit on, keeping the wire orthogonal. An end whose
// pin, wire, bus or port is gone stays where it is.
void UpdateNetWireEnds(Schematic& doc, TNLine& wire);
void UpdateBusWireEnds(Schematic& doc, TNLine& wire);

void MoveWire(TNLine& wire, double dx, double dy);
// A quarter turn about (cx, cy); vertical segments become horizontal and back.
void RotateWire(TNLine& wire, double cx, double cy);

// The finished wire in the current pen: a bus entry stops 4 units short with a slanted
// stroke, an end on another wire gets a junction dot.
void DrawWire(const TNLine& wire, TView& v, const SchOptions& opt);
// The same as a pen path for rubber bands drawn with an inverting pen.
void DrawWireOutline(const TNLine& wire, TView& v, const SchOptions& opt);

// The wire that the end of kind 1 or 2 or 3 names, or nullptr when it names none.
const TNLine* JoinedWire(const Schematic& doc, const TNLine& wire, bool atEnd);

}  // namespace rozararez
