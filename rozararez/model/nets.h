#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rozararez/model/drawstate.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

namespace rozararez {

// A net's own operations. Every routine takes the net by its slot and does nothing for a slot
// out of range. Kept by all of them: a wire's index is its position, an end of kind 1 names a
// wire of lower index, and the pin list holds each pin a wire end sits on once.

// A new net's trace width and clearance: none, which the board takes for its routing default.
constexpr double kNoTraceSize = -1.0;

// A new net in the first free slot (or a new one), built by CreateNet.
int NewNet(Schematic& doc, const SchOptions& opt);
// Used, no wires, no pins, group -1, no trace width or clearance, a unique default name.
TNet CreateNet(const Schematic& doc, std::int32_t index, const SchOptions& opt);
// The same with the name given (a merge that names the net itself finds no default first).
TNet CreateNamedNet(std::int32_t index, std::string name);
// No pins, no wires; the slot becomes free.
void ClearNet(TNet& net);

// Appends a copy of the wire (owner and index set, bend flags recomputed) and the pins its
// pin ends sit on; returns its position.
int AddWireToNet(Schematic& doc, int net, const TNLine& wire);
// Finishes the wire being drawn into the net: cleaned up, re-attached, appended, power marked.
// The pin list is left as it was.
void CommitWireToNet(Schematic& doc, int net, TNLine& wireInProgress);
// Deletes wire i; later wires move down and the references to them follow. With dropPins the
// pins its ends sit on leave the pin list. References to wire i itself are the caller's.
void RemoveNetWire(Schematic& doc, int net, int i, bool dropPins);
// The same on a net held outside the document (a snapshot's copy).
void RemoveNetWire(TNet& net, int i, bool dropPins);

// Position of the pair in the pin list, appended when absent.
int AddNetPin(Schematic& doc, int net, std::int32_t element, std::int32_t pin);
void RemoveNetPin(Schematic& doc, int net, std::int32_t element, std::int32_t pin);
void RemoveNetPin(TNet& net, std::int32_t element, std::int32_t pin);
// The pin list from the wires; an end stretch whose pin, bus or bus wire is gone is cut away.
void RebuildNetPins(Schematic& doc, int net);
// A pin's attached flag: joined by a wire on another sheet (or by a hidden connection).
void UpdateNetPinSheetFlags(Schematic& doc, int net);

void DrawNetWires(const Schematic& doc, int net, TView v, const SchOptions& opt,
                  const SchMarkState& state);
// The net's name (or its number in the bus) at every end of a wire on a bus. Draws only.
void DrawNetBusLabels(const Schematic& doc, int net, TView v, const SchOptions& opt);
void DrawNetWithLabels(const Schematic& doc, int net, TView v, const SchOptions& opt,
                       const SchMarkState& state);

// Moves the wires on the current sheet.
void MoveNetWires(Schematic& doc, int net, double dx, double dy);
// The segment under (x, y) on the current sheet, last wire first; sets the net's current wire
// and point on a hit. mainScale is the main view's scale.
bool NetHitTest(Schematic& doc, int net, double x, double y, double mainScale,
                const SchOptions& opt);
bool NetOnCurrentSheet(const Schematic& doc, int net);
void SetNetBendFlags(Schematic& doc, int net);

// Merges collinear runs and removes jogs of 2 units or less of a net wire (the wire may be the
// one being drawn, owned by the net but not yet in it); attachments on it keep their stretch.
void SimplifyNetWire(Schematic& doc, TNLine& wire);
// Drags the net's current segment to x (vertical) or y (horizontal); a segment next to a pin
// gets a stub first. With move false only the stubs and the re-attachment.
void MoveNetSegment(Schematic& doc, int net, bool move, double x, double y);
// Deletes the stretch of the current wire between the junctions around the cut point (x, y)
// on the current segment.
void DeleteNetLine(Schematic& doc, int net, double x, double y);
// Cuts, as DeleteNetLine at that end point, the stretch of wire i that runs to its start or end.
void CutNetWireEnd(Schematic& doc, int net, int i, bool atEnd);
// Cuts the stretches that run to the ends `match`(wire, atEnd) selects until none is left; a cut
// can hand its end to another wire, so the wires are looked through again after each cut (each
// removes a wire, which bounds the sweeps). Returns whether anything was cut.
template <class Match>
bool CutMatchingNetWireEnds(Schematic& doc, int net, Match match) {
  if (net < 0 || net >= static_cast<int>(doc.SchNets.size())) return false;
  bool any = false;
  for (bool cut = true; cut;) {
    cut = false;
    const std::vector<TNLine>& ws = doc.SchNets[net].wires;
    for (int i = static_cast<int>(ws.size()) - 1; i >= 0 && !cut; --i) {
      if (ws[i].points.size() < 2) continue;
      for (const bool atEnd : {false, true}) {
        if (!match(ws[i], atEnd)) continue;
        CutNetWireEnd(doc, net, i, atEnd);
        cut = any = true;
        break;
      }
    }
  }
  return any;
}
// Moves every connected part (numbered in the wires' set fields) but the first into a new net.
void SplitNet(Schematic& doc, int net, const SchOptions& opt);
// Restores the attachment order by swapping wires.
void OrderNetWires(Schematic& doc, int net);
void SwapNetWires(Schematic& doc, int net, int a, int b);
// Removes the wires on the current sheet with their pins.
void DeleteNetOnSheet(Schematic& doc, int net);

// Power flags spread from wires on power-and-ground parts to the wires attached to them.
void MarkPowerWires(Schematic& doc, int net);
// The current wire and every wire attached to it, directly or not, get the value.
void SetConnectedWiresPower(Schematic& doc, int net, bool value);

}  // namespace rozararez
