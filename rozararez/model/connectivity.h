#pragma once
#include <cstdint>

#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

// Turning an edited schematic back into a consistent one: buses merged through ports, nets and
// buses split into their connected parts, nets merged by name, empties freed, pin lists, bus
// members and pin flags rebuilt; and the routines that join one pin to a net or take it out.
namespace rozararez {

// The pass, run after almost every edit of wires, nets, buses, ports, pins or sheets. Which
// part of a net or bus keeps its slot and name follows the first occurrence of set numbers.
void UpdateConnectivity(Schematic& doc, const SchOptions& opt);

// One set number for both (the smaller) over every used bus's wires and every used port, or over
// every used net's wires and every used bus's working set. The pass itself joins its sets in
// one union-find with the same outcome; these are the single joins.
void JoinBusSets(Schematic& doc, std::int32_t a, std::int32_t b);
void JoinNetSets(Schematic& doc, std::int32_t a, std::int32_t b);

// The higher slot is absorbed by the lower: its wires, members and the bus entries on it.
void MergeBuses(Schematic& doc, int a, int b);
// The higher slot is absorbed by the lower: wires, pins and bus memberships; a user name beats
// a default one.
void MergeNets(Schematic& doc, int a, int b, const SchOptions& opt);

// Link numbers 0, 1, ... for the names that two or more ports bear, -1 for the others; then
// the pass.
void UpdatePortLinks(Schematic& doc, const SchOptions& opt);
// Pins in a pin list are connected; ports at which a used bus's wire ends are bus-attached.
void UpdateConnectionFlags(Schematic& doc);
// Only the ports' part of it (the pass ends with it): taken exactly while a bus ends there.
void UpdatePortBusFlags(Schematic& doc);
// Hidden connections from every free pin bearing the name (blanks removed) of a net that joins
// pins by name.
void ConnectPinsByName(Schematic& doc);

// The wire path finder as the pin commands use it: a path on `sheet` from a wire of `net` to
// the point (x, y), arriving there in `direction` (a pin orientation). The path is written to
// `wire` (start where it meets the net, end at the point; end kinds the finder's); false when
// there is none.
class WirePathFinder {
 public:
  virtual ~WirePathFinder() = default;
  virtual bool FindPathToNet(const Schematic& doc, int net, std::int32_t sheet,
                             std::int32_t direction, double x, double y, TNLine& wire) = 0;
};

// Joins the pin to the net: by a routed wire when `finder` finds one, else by a hidden
// connection to the net's first wire, or to a pin of a net that has no wires. The net's wires
// all stay; a net without wires and pins takes nothing (the next pass frees it). While power
// and ground are hidden (opt.N_PowerGnd) they are shown for the join and hidden again after
// it, so that the join is the one the shown sheet would get: a view setting builds nothing.
void ConnectPinToNet(Schematic& doc, int element, int pin, int net, const SchOptions& opt,
                     WirePathFinder* finder);
// Takes the pin out of its net: the wire stretch to it is cut (power and ground shown for the
// time of the cut when hidden); the pass runs when two pins or more stay joined.
void DisconnectPinFromNet(Schematic& doc, int element, int pin, const SchOptions& opt);

// A hidden connection from the pin to segment 1 of the net's wire 0, appended to the net.
void AppendHiddenConnection(Schematic& doc, int net, std::int32_t element, std::int32_t pin);

// The model's side of the hide-power-and-ground setting: hiding first marks the power wires of
// every used net; then power-and-ground parts and power wires move off their sheets (or back)
// and the nets' pin sheet flags are refreshed.
void SetPowerGndHidden(Schematic& doc, bool hide);

// Hidden power and ground lie on no sheet: an operation that must meet them on their sheets
// holds one of these for its time; they are shown while it lives when opt.N_PowerGnd hides
// them, and hidden again when it ends (an error leaving the operation included).
class ShownPowerGnd {
 public:
  ShownPowerGnd(Schematic& doc, const SchOptions& opt) : doc_(doc), hidden_(opt.N_PowerGnd) {
    if (hidden_) SetPowerGndHidden(doc_, false);
  }
  ~ShownPowerGnd() {
    if (hidden_) SetPowerGndHidden(doc_, true);
  }
  ShownPowerGnd(const ShownPowerGnd&) = delete;
  ShownPowerGnd& operator=(const ShownPowerGnd&) = delete;

 private:
  Schematic& doc_;
  bool hidden_;
};

// The pins of the net on the current sheet, in the caller's pen.
void DrawPinsOfNet(const Schematic& doc, int net, TView& v, const SchOptions& opt);

}  // namespace rozararez
