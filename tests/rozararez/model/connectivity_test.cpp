/*
 * Tests how the schematic's nets, buses, ports and pins are regrouped after an edit: merged when
 * names or ports join them, split when their wires no longer connect, and freed when empty. Most
 * tests build a small Schematic with the fixtures and the helpers here, run UpdateConnectivity or
 * a function that leads to it, and check slots, names and cross references. Records refer to each
 * other by index, so a merge has to renumber the references as well as move the wires. The last
 * test feeds random schematics through the pass twice, checking the cross references after the
 * first run and that the second run changes nothing.
 */
#include "rozararez/model/connectivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/recording_canvas.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/wires.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddBusWithPort;
using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;

// Returns the element's index. The element has a single pin, so its pin position is 0 wherever a
// test refers to it.
int Pin(Schematic& doc, double x, double y, const std::string& name = "", int sheet = 0) {
  const int e = AddElement(doc, x, y, {PinEndingAt(0, 0, 0)}, "", sheet);
  doc.SchElements[e].pins[0].name = name;
  return e;
}

// A net wire from (x, y - 10) onto segment 1 of the bus's wire `ref` at (x, y).
void EnterBus(Schematic& doc, int net, int bus, int ref, double x, double y) {
  // Only the end of the wire is attached here. Tests that need its start on a pin or another wire
  // set the start fields afterwards.
  TNLine w = CreateWire(0);
  w.points = {{x, y - 10, 0}, {x, y, 1}};
  w.endKind = ekBusEntry;
  w.endRef = ref;
  w.endSub = 1;
  w.endBus = bus;
  AddWireToNet(doc, net, w);
}

// Freed nets keep their slot with used cleared, so the size of SchNets is not the number of live
// nets.
int UsedNets(const Schematic& doc) {
  return static_cast<int>(std::count_if(doc.SchNets.begin(), doc.SchNets.end(),
                                        [](const TNet& n) { return n.used; }));
}
// Counts live buses by the same flag, since a merged bus also leaves its slot behind.
int UsedBuses(const Schematic& doc) {
  return static_cast<int>(std::count_if(doc.SchBuses.begin(), doc.SchBuses.end(),
                                        [](const TBus& b) { return b.used; }));
}

// Ports named A, B, A get links 0, -1, 0: a name that occurs once has no link. Renaming the middle
// port to A must move it from -1 to the shared link 0 on the next call.
TEST(PortLinks, RepeatedNamesShareALink) {
  Schematic doc;
  const SchOptions opt;
  for (const char* name : {"A", "B", "A"}) {
    const int p = NewPort(doc, 0, 0, 0);
    doc.SchPorts[p].name = name;
  }
  UpdatePortLinks(doc, opt);
  EXPECT_EQ(doc.SchPorts[0].link, 0);
  EXPECT_EQ(doc.SchPorts[1].link, -1);
  EXPECT_EQ(doc.SchPorts[2].link, 0);
  doc.SchPorts[1].name = "A";
  UpdatePortLinks(doc, opt);
  for (const TVia& p : doc.SchPorts) EXPECT_EQ(p.link, 0);
}

// Three buses on sheets 0, 1 and 2 share the port name DATA and fold into the lowest slot, which
// keeps its own name but takes over the selection of an absorbed bus. The fourth bus has a port of
// its own name and must stay apart.
TEST(UpdateConnectivity, BusesAtSameNamedPortsMergeIntoTheLowestAcrossSheets) {
  Schematic doc;
  const SchOptions opt;
  const auto a = AddBusWithPort(doc, 0, 0, 50, 0, "A", 0);
  const auto b = AddBusWithPort(doc, 0, 0, 50, 0, "B", 1);
  const auto c = AddBusWithPort(doc, 0, 0, 50, 0, "C", 2);
  const auto lone = AddBusWithPort(doc, 0, 0, 50, 0, "D", 0);
  for (const auto& x : {a, b, c}) doc.SchPorts[x.port].name = "DATA";
  const int na = NewNet(doc, opt), nc = NewNet(doc, opt);
  EnterBus(doc, na, a.bus, 0, 20, 0);
  EnterBus(doc, nc, c.bus, 0, 20, 0);
  // The net wire has to lie on the same sheet as bus c, which it enters.
  doc.SchNets[nc].wires[0].sheet = 2;
  doc.SchBuses[b.bus].selected = true;
  // No separate call of UpdateConnectivity follows: assigning the links also runs the pass that
  // merges the buses.
  UpdatePortLinks(doc, opt);
  ASSERT_TRUE(doc.SchBuses[a.bus].used);
  EXPECT_FALSE(doc.SchBuses[b.bus].used);
  EXPECT_FALSE(doc.SchBuses[c.bus].used);
  EXPECT_TRUE(doc.SchBuses[lone.bus].used);
  const TBus& m = doc.SchBuses[a.bus];
  EXPECT_EQ(m.name, "A");
  EXPECT_TRUE(m.selected);
  ASSERT_EQ(m.wires.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.wires[i].index, i);
    EXPECT_EQ(m.wires[i].owner, a.bus);
  }
  EXPECT_EQ(m.memberNets, (std::vector<std::int32_t>{na, nc}));
  EXPECT_EQ(doc.SchNets[nc].wires[0].endBus, a.bus);
  // The wires are appended in slot order, one each from a, b and c, so wire 0 of c becomes wire 2
  // of the merged bus and the entry must be renumbered to match. The entry into a keeps wire 0.
  EXPECT_EQ(doc.SchNets[nc].wires[0].endRef, 2);
  EXPECT_EQ(doc.SchNets[na].wires[0].endRef, 0);
}

// Merging has to be transitive. Buses a and b share no port name, yet both must end in one bus
// because the third touches A and B. The four wires are one from each bus plus the branch.
TEST(UpdateConnectivity, ABusAbsorbedThroughOnePortBringsTheBusesAtItsOtherPorts) {
  Schematic doc;
  const SchOptions opt;
  const auto a = AddBusWithPort(doc, 0, 0, 50, 0, "A");
  const auto b = AddBusWithPort(doc, 0, 0, 50, 0, "B", 1);
  const auto both = AddBusWithPort(doc, 0, 0, 50, 0, "C", 2);
  // The third bus reaches a port "A" and, by a branch, a port "B".
  const int portB = NewPort(doc, 2, 20, 40);
  TNLine branch = CreateWire(0);
  branch.points = {{20, 0, 0}, {20, 40, 1}};
  // The branch hangs on wire 0 of the bus it is appended to. The reference counts within that bus,
  // not over the document.
  branch.startKind = ekBusWire;
  branch.startRef = 0;
  branch.startSub = 1;
  branch.endKind = ekPort;
  branch.endRef = portB;
  branch.sheet = 2;
  AppendBusWire(doc, both.bus, branch);
  doc.SchPorts[a.port].name = doc.SchPorts[both.port].name = "A";
  doc.SchPorts[b.port].name = doc.SchPorts[portB].name = "B";
  UpdatePortLinks(doc, opt);
  EXPECT_EQ(UsedBuses(doc), 1);
  EXPECT_EQ(doc.SchBuses[a.bus].wires.size(), 4u);
}

// The order of the arguments must not matter: joining 9 with 4 leaves 4, and joining 2 with 7
// leaves 2. The renaming has to reach every place holding the old number, which for bus sets
// includes the ports and for net sets the reserved field of the buses. Joining a set with itself
// changes nothing.
TEST(JoinSets, TheSmallerNumberSurvives) {
  Schematic doc;
  const auto a = AddBusWithPort(doc, 0, 0, 50, 0, "A");
  const auto b = AddBusWithPort(doc, 0, 0, 50, 0, "B");
  doc.SchBuses[a.bus].wires[0].set = 4;
  doc.SchBuses[b.bus].wires[0].set = 9;
  doc.SchPorts[b.port].set = 9;
  JoinBusSets(doc, 9, 4);
  EXPECT_EQ(doc.SchBuses[b.bus].wires[0].set, 4);
  EXPECT_EQ(doc.SchPorts[b.port].set, 4);
  const int e0 = Pin(doc, 0, 0), e1 = Pin(doc, 20, 0);
  const int n = AddNet(doc, {{e0, 0}, {e1, 0}});
  doc.SchNets[n].wires[0].set = 7;
  // Holds a net set, not a bus set, so JoinNetSets has to rename it.
  doc.SchBuses[a.bus].reserved = 7;
  JoinNetSets(doc, 2, 7);
  EXPECT_EQ(doc.SchNets[n].wires[0].set, 2);
  EXPECT_EQ(doc.SchBuses[a.bus].reserved, 2);
  JoinNetSets(doc, 2, 2);
  EXPECT_EQ(doc.SchNets[n].wires[0].set, 2);
}

// A wire can touch a bus with either end, so a merge must rewrite the start fields as well as the
// end fields. Bus a already holds one wire, so wire 0 of b becomes wire 1 and startRef goes from 0
// to 1.
TEST(MergeBuses, EntriesAtAWireStartFollowToo) {
  Schematic doc;
  const auto a = AddBusWithPort(doc, 0, 0, 50, 0, "A");
  const auto b = AddBusWithPort(doc, 0, 0, 50, 0, "B");
  const SchOptions opt;
  const int net = NewNet(doc, opt);
  EnterBus(doc, net, b.bus, 0, 20, 0);
  ReverseWire(doc, doc.SchNets[net].wires[0]);  // the entry at the wire's start
  // No pass runs in this test, so the member list is filled by hand before the merge is asked to
  // carry it over.
  AddBusMember(doc, b.bus, net);
  // The first bus is absorbed and the second one survives.
  MergeBuses(doc, b.bus, a.bus);
  const TNLine& w = doc.SchNets[net].wires[0];
  EXPECT_EQ(w.startKind, ekBusEntry);
  EXPECT_EQ(w.startBus, a.bus);
  EXPECT_EQ(w.startRef, 1);
  EXPECT_EQ(doc.SchBuses[a.bus].memberNets, std::vector<std::int32_t>{net});
}

// Two wires without a common point or reference are two buses. The part holding the first wire
// keeps the slot and the user's name; the other goes to slot 1 and is named after that slot.
TEST(UpdateConnectivity, ABusFallenApartSplitsWithADefaultName) {
  Schematic doc;
  const SchOptions opt;
  const int bus = NewBus(doc, opt);
  doc.SchBuses[bus].name = "ADDR";
  TNLine w = CreateWire(0);
  w.points = {{0, 0, 0}, {50, 0, 0}};
  AppendBusWire(doc, bus, w);
  w.points = {{0, 40, 0}, {50, 40, 0}};
  AppendBusWire(doc, bus, w);
  const int net = NewNet(doc, opt);
  // The net enters wire 1, the one that splits off, so both its endBus and its place in a member
  // list must follow that wire to the new bus.
  EnterBus(doc, net, bus, 1, 20, 40);
  UpdateConnectivity(doc, opt);
  ASSERT_EQ(UsedBuses(doc), 2);
  EXPECT_EQ(doc.SchBuses[bus].name, "ADDR");
  EXPECT_EQ(doc.SchBuses[1].name, "Шина 1");
  EXPECT_EQ(doc.SchNets[net].wires[0].endBus, 1);
  EXPECT_EQ(doc.SchBuses[1].memberNets, std::vector<std::int32_t>{net});
  EXPECT_TRUE(doc.SchBuses[bus].memberNets.empty());
}

// Entering a common bus holds together wires that already belong to one net, although they do not
// touch each other. It must not join different nets, or a bus would short all its signals.
TEST(UpdateConnectivity, ABusJoinsOneNetsWiresButNeverTwoNets) {
  Schematic doc;
  const SchOptions opt;
  const auto bus = AddBusWithPort(doc, 0, 0, 100, 0, "D");
  const int a = Pin(doc, 10, -30), b = Pin(doc, 60, -30), c = Pin(doc, 90, -30);
  const int one = AddNet(doc, {{a, 0}});
  // The wire starts at y = -10 while the pin is at y = -30. The start fields set below make the
  // connection, not matching coordinates.
  EnterBus(doc, one, bus.bus, 0, 10, 0);
  EnterBus(doc, one, bus.bus, 0, 60, 0);
  doc.SchNets[one].wires[0].startKind = ekPin;
  doc.SchNets[one].wires[0].startRef = a;
  doc.SchNets[one].wires[0].startSub = 0;
  doc.SchNets[one].wires[1].startKind = ekPin;
  doc.SchNets[one].wires[1].startRef = b;
  doc.SchNets[one].wires[1].startSub = 0;
  const int two = AddNet(doc, {{c, 0}});
  EnterBus(doc, two, bus.bus, 0, 90, 0);
  doc.SchNets[two].wires[0].startKind = ekPin;
  doc.SchNets[two].wires[0].startRef = c;
  doc.SchNets[two].wires[0].startSub = 0;
  UpdateConnectivity(doc, opt);
  EXPECT_EQ(UsedNets(doc), 2);
  EXPECT_EQ(doc.SchNets[one].wires.size(), 2u);
  EXPECT_EQ(doc.SchElements[a].pins[0].net, one);
  // Pin b was not given to AddNet; it gets its net in the pass, through the wire that starts on
  // it.
  EXPECT_EQ(doc.SchElements[b].pins[0].net, one);
  EXPECT_EQ(doc.SchElements[c].pins[0].net, two);
  EXPECT_EQ(doc.SchBuses[bus.bus].memberNets, (std::vector<std::int32_t>{one, two}));
}

// Both nets are called VCC in either run. With one flag set they stay two nets; with both set the
// higher slot is absorbed into the lower and its pins are renumbered.
TEST(UpdateConnectivity, NetsMergeByNameOnlyWhenBothAreFlagged) {
  for (const bool both : {false, true}) {
    Schematic doc;
    const SchOptions opt;
    const int a = Pin(doc, 0, 0), b = Pin(doc, 30, 0), c = Pin(doc, 0, 50), d = Pin(doc, 30, 50);
    const int n1 = AddNet(doc, {{a, 0}, {b, 0}}, "VCC");
    const int n2 = AddNet(doc, {{c, 0}, {d, 0}}, "VCC");
    doc.SchNets[n1].mergeByName = true;
    doc.SchNets[n2].mergeByName = both;
    UpdateConnectivity(doc, opt);
    EXPECT_EQ(UsedNets(doc), both ? 1 : 2);
    EXPECT_EQ(doc.SchElements[d].pins[0].net, both ? n1 : n2);
    if (both) {
      // Flagged nets are never split, even though their wires do not touch.
      EXPECT_EQ(doc.SchNets[n1].wires.size(), 2u);
      EXPECT_EQ(doc.SchNets[n1].pinElements.size(), 4u);
    }
  }
}

// The net holds the wires a to b and c to d, which share nothing. The part with the first wire
// keeps slot and name, and the rest becomes a new net whose pins must be pointed at it.
TEST(UpdateConnectivity, ANetFallenApartSplitsAndEmptiesAreFreed) {
  Schematic doc;
  const SchOptions opt;
  const int a = Pin(doc, 0, 0), b = Pin(doc, 30, 0), c = Pin(doc, 0, 50), d = Pin(doc, 30, 50);
  const int n = AddNet(doc, {{a, 0}, {b, 0}}, "CLK");
  TNLine w = fixtures::PinToPinWire(doc, c, 0, d, 0);
  AddWireToNet(doc, n, w);
  // Takes slot 1, between the net that splits and the slot its second part will get.
  const int empty = NewNet(doc, opt);
  UpdateConnectivity(doc, opt);
  EXPECT_EQ(UsedNets(doc), 2);
  EXPECT_EQ(doc.SchNets[n].name, "CLK");
  EXPECT_EQ(doc.SchElements[a].pins[0].net, n);
  EXPECT_NE(doc.SchElements[c].pins[0].net, n);
  EXPECT_TRUE(doc.SchElements[c].pins[0].connected);
  // Empty nets are freed after the split, so the split part took a new slot.
  EXPECT_FALSE(doc.SchNets[empty].used);
  EXPECT_EQ(doc.SchElements[c].pins[0].net, 2);
  // A default name carries the number of the slot the net landed in.
  EXPECT_EQ(doc.SchNets[2].name, "Сеть 2");
}

// The buses' working sets are what the pass leaves, whatever they held before: every bus, used
// or not, ends with the sets that the last numbered net's entries carried into it.
TEST(UpdateConnectivity, BusesKeepTheLastNetsWorkingSets) {
  struct Case {
    const char* what;
    // Adds nets to a document holding bus A (slot 0), bus B (slot 1) and a freed bus slot 2.
    void (*build)(Schematic& doc);
    // The reserved value expected in bus slots 0, 1 and 2 after the pass.
    std::int32_t a, b, freed;
  };
  const Case cases[] = {
      {"no net: the pass numbers nothing", [](Schematic&) {}, 77, 77, 77},
      {"the last net enters no bus",
       [](Schematic& doc) {
         const int n = AddNet(doc, {{Pin(doc, 0, 20), 0}, {Pin(doc, 20, 20), 0}});
         EnterBus(doc, n, 0, 0, 10, 0);
         AddNet(doc, {{Pin(doc, 0, 40), 0}, {Pin(doc, 20, 40), 0}});
       },
       -1, -1, -1},
      {"a lone entry carries its own set (wires 0 and 1 of the net before it)",
       [](Schematic& doc) {
         const int n = AddNet(doc, {{Pin(doc, 0, 20), 0}, {Pin(doc, 20, 20), 0}});
         EnterBus(doc, n, 1, 0, 10, 0);
         const int last = AddNet(doc, {{Pin(doc, 0, 40), 0}, {Pin(doc, 20, 40), 0}});
         // The net before holds wires 0 and 1. This net's pin wire is 2 and its entry 3, which is
         // what bus A keeps. Bus B held the earlier net's entry and is back at -1.
         EnterBus(doc, last, 0, 0, 30, 0);
       },
       3, -1, -1},
      {"two entries of the net into one bus join, the smaller set stays",
       [](Schematic& doc) {
         const int last = AddNet(doc, {{Pin(doc, 0, 40), 0}, {Pin(doc, 20, 40), 0}});
         EnterBus(doc, last, 0, 0, 10, 0);
         EnterBus(doc, last, 0, 0, 30, 0);
         // The pin wire is 0 and the entries are 1, 2 and 3. Sets 1 and 2 meet in bus A and become
         // 1; set 3 is alone in bus B.
         EnterBus(doc, last, 1, 0, 30, 0);
       },
       1, 3, -1},
      {"an entry on the net's wire: the second round carries the joined set",
       [](Schematic& doc) {
         AddNet(doc, {{Pin(doc, 0, 20), 0}, {Pin(doc, 20, 20), 0}});
         const int last = AddNet(doc, {{Pin(doc, 0, 40), 0}, {Pin(doc, 20, 40), 0}});
         EnterBus(doc, last, 0, 0, 10, 0);
         // The tap is wire 2 of the document and hangs on wire 1, the net's pin wire. Joining them
         // turns set 2 into 1, and bus A must end with 1 rather than the 2 it was first given.
         TNLine& tap = doc.SchNets[last].wires.back();
         tap.startKind = ekNetWire;
         tap.startRef = 0;
         tap.startSub = 1;
       },
       1, -1, -1},
      {"the last net merges by name: its set is renamed after the absorbing net's",
       [](Schematic& doc) {
         const int first = AddNet(doc, {{Pin(doc, 0, 20), 0}, {Pin(doc, 20, 20), 0}}, "X");
         // The slot is filled in by hand, so the net holds nothing but its bus entry. That entry
         // is wire 1 and becomes set 0 when the net is absorbed by the first one.
         const int last = TakeSlot(doc.SchNets);
         doc.SchNets[last].used = true;
         doc.SchNets[last].index = last;
         doc.SchNets[last].name = "X";
         EnterBus(doc, last, 1, 0, 10, 0);
         doc.SchNets[first].mergeByName = doc.SchNets[last].mergeByName = true;
       },
       -1, 0, -1},
  };
  const SchOptions opt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Schematic doc;
    AddBusWithPort(doc, 0, 0, 50, 0, "A");
    AddBusWithPort(doc, 0, 10, 50, 10, "B");
    AddBusWithPort(doc, 0, 20, 50, 20, "C");
    // The bus keeps its wire but counts as free. The pass must still reset its working set.
    doc.SchBuses[2].used = false;
    // A value the pass does not produce in these cases, so a field it left alone can be told from
    // one it reset to -1.
    for (TBus& b : doc.SchBuses) b.reserved = 77;
    c.build(doc);
    UpdateConnectivity(doc, opt);
    EXPECT_EQ(doc.SchBuses[0].reserved, c.a);
    EXPECT_EQ(doc.SchBuses[1].reserved, c.b);
    EXPECT_EQ(doc.SchBuses[2].reserved, c.freed);
  }
}

// The lower slot survives whichever name wins. A default name yields to a user's name, and between
// two names of the same sort the surviving net's own stays.
TEST(MergeNets, AUserNameBeatsADefaultOne) {
  // Here low names the surviving net in slot 0 and high the absorbed one in slot 1. The numbers in
  // the default names differ from those slots, so a default name must be recognised by its form.
  struct Case {
    std::string low, high, expected;
  };
  const std::vector<Case> cases = {{"Сеть 2", "CLK", "CLK"},
                                   {"Сеть 2", "Сеть 5", "Сеть 2"},
                                   {"RESET", "CLK", "RESET"},
                                   {"DATA", "Сеть 5", "DATA"}};
  for (const Case& c : cases) {
    Schematic doc;
    const SchOptions opt;
    const int e0 = Pin(doc, 0, 0), e1 = Pin(doc, 20, 0), e2 = Pin(doc, 0, 40), e3 = Pin(doc, 20, 40);
    const int a = AddNet(doc, {{e0, 0}, {e1, 0}}, c.low);
    const int b = AddNet(doc, {{e2, 0}, {e3, 0}}, c.high);
    const auto bus = AddBusWithPort(doc, 0, 0, 50, 0, "D");
    // Only the absorbed net is a member, so the list must end with the survivor's number in its
    // place.
    doc.SchBuses[bus.bus].memberNets = {b};
    MergeNets(doc, b, a, opt);
    EXPECT_EQ(doc.SchNets[a].name, c.expected) << c.low << " " << c.high;
    EXPECT_FALSE(doc.SchNets[b].used);
    EXPECT_EQ(doc.SchNets[a].wires.size(), 2u);
    // A moved wire has to take its new position in the surviving net as its index; it was 0
    // before.
    EXPECT_EQ(doc.SchNets[a].wires[1].index, 1);
    EXPECT_EQ(doc.SchNets[a].pinElements.size(), 4u);
    EXPECT_EQ(doc.SchBuses[bus.bus].memberNets, std::vector<std::int32_t>{a});
  }
}

// Net "GND 1" and pin "G ND1" agree once blanks are dropped. The pin "gnd1" differs in case, and
// an unnamed pin must match nothing.
TEST(ConnectPinsByName, BlanksAreIgnoredCaseIsNot) {
  Schematic doc;
  const SchOptions opt;
  const int a = Pin(doc, 0, 0), b = Pin(doc, 30, 0);
  const int gnd = AddNet(doc, {{a, 0}, {b, 0}}, "GND 1");
  doc.SchNets[gnd].connectPinsByName = true;
  const int spaced = Pin(doc, 0, 90, "G ND1");
  const int lower = Pin(doc, 0, 60, "gnd1");
  const int unnamed = Pin(doc, 0, 30, "");
  ConnectPinsByName(doc);
  const TNet& n = doc.SchNets[gnd];
  ASSERT_EQ(n.wires.size(), 2u);
  // This refers into the document's vectors, so the checks through it come before the pass, which
  // may change them.
  const TNLine& hidden = n.wires[1];
  EXPECT_EQ(hidden.sheet, -1);
  EXPECT_EQ(hidden.startKind, ekPin);
  EXPECT_EQ(hidden.startRef, spaced);
  EXPECT_EQ(hidden.endKind, ekNetWire);
  EXPECT_EQ(hidden.endRef, 0);
  EXPECT_EQ(hidden.endSub, 1);
  // For an end on a net wire, endBus holds the number of the net.
  EXPECT_EQ(hidden.endBus, gnd);
  // The hidden wire is an ordinary connection to the pass, which follows it from wire 0 to the pin
  // and gives the pin its net.
  UpdateConnectivity(doc, opt);
  EXPECT_EQ(doc.SchElements[spaced].pins[0].net, gnd);
  EXPECT_TRUE(doc.SchElements[spaced].pins[0].attached);
  EXPECT_EQ(doc.SchElements[lower].pins[0].net, -1);
  EXPECT_EQ(doc.SchElements[unnamed].pins[0].net, -1);
  // Joined pins are not joined again.
  ConnectPinsByName(doc);
  EXPECT_EQ(doc.SchNets[gnd].wires.size(), 2u);
}

// A path finder that answers with a fixed path, or with none.
class FakeFinder : public WirePathFinder {
 public:
  // Decides whether the next search succeeds. When it is true, path needs at least one point,
  // because the last one is overwritten.
  bool found = false;
  TNLine path;
  // Start at -2, which differs from the -1 of a pin without a net, so a finder that was not called
  // is recognisable.
  int askedNet = -2, askedSheet = -2;
  // Records the request before deciding, so a failed search can be checked too, and leaves the
  // wire untouched on failure. On success the path's last point is moved to the requested
  // position.
  bool FindPathToNet(const Schematic&, int net, std::int32_t sheet, std::int32_t, double x,
                     double y, TNLine& wire) override {
    askedNet = net;
    askedSheet = sheet;
    if (!found) return false;
    wire = path;
    wire.points.back().x = x;
    wire.points.back().y = y;
    return true;
  }
};

// The finder supplies a path from the net's wire 0 to the pin. ConnectPinToNet has to attach the
// path's end to the pin, store it as a wire and leave the pin with the net's number.
TEST(ConnectPinToNet, RoutedPathBecomesAWireOfTheNet) {
  Schematic doc;
  const SchOptions opt;
  const int a = Pin(doc, 0, 0), b = Pin(doc, 40, 0);
  const int net = AddNet(doc, {{a, 0}, {b, 0}});
  const int c = Pin(doc, 20, 30, "", 0);
  // Differs from the pin's sheet 0: the search must use the pin's sheet, and the current sheet
  // must be the same afterwards.
  doc.CurSheet = 3;
  FakeFinder finder;
  finder.found = true;
  finder.path = CreateWire(0);
  finder.path.startKind = ekNetWire;
  finder.path.startRef = 0;
  finder.path.startSub = 1;
  finder.path.points = {{20, 0, 0}, {20, 30, 1}};
  ConnectPinToNet(doc, c, 0, net, opt, &finder);
  EXPECT_EQ(finder.askedNet, net);
  EXPECT_EQ(finder.askedSheet, 0);
  EXPECT_EQ(doc.CurSheet, 3);
  ASSERT_EQ(doc.SchNets[net].wires.size(), 2u);
  const TNLine& w = doc.SchNets[net].wires[1];
  EXPECT_EQ(w.endKind, ekPin);
  EXPECT_EQ(w.endRef, c);
  EXPECT_EQ(w.sheet, 0);
  EXPECT_EQ(doc.SchElements[c].pins[0].net, net);
}

// Without a route the pin is joined by a hidden wire, because the pass rebuilds pin membership
// from wires and would drop a join held only in the pin's net field. The blocks vary how many pins
// and wires the net has beforehand; the last one is the exception that needs no wire.
TEST(ConnectPinToNet, WithoutAPathTheJoinIsAlwaysAWire) {
  const SchOptions opt;
  FakeFinder none;
  {  // One pin and wires already: the connection hangs on wire 0, no wire is lost.
    Schematic doc;
    const int a = Pin(doc, 0, 0), b = Pin(doc, 40, 0), c = Pin(doc, 0, 40);
    const int net = AddNet(doc, {{a, 0}, {b, 0}});
    doc.SchElements[b].pins[0].net = -1;  // b joined by the wire, a alone counted
    ConnectPinToNet(doc, c, 0, net, opt, &none);
    ASSERT_EQ(doc.SchNets[net].wires.size(), 2u);
    const TNLine& h = doc.SchNets[net].wires[1];
    EXPECT_EQ(h.sheet, -1);
    EXPECT_EQ(h.startRef, c);
    EXPECT_EQ(h.endKind, ekNetWire);
    EXPECT_EQ(UsedNets(doc), 1);
    EXPECT_EQ(doc.SchElements[c].pins[0].net, net);
    EXPECT_EQ(doc.SchElements[b].pins[0].net, net);
  }
  {  // One pin joined without a wire: a pin-to-pin connection becomes wire 0.
    Schematic doc;
    const int a = Pin(doc, 0, 0), c = Pin(doc, 0, 40);
    const int net = NewNet(doc, opt);
    // Sets only the pin's side of the join. The net has no wire to hang on, so the new connection
    // must run to this pin.
    doc.SchElements[a].pins[0].net = net;
    ConnectPinToNet(doc, c, 0, net, opt, &none);
    ASSERT_EQ(doc.SchNets[net].wires.size(), 1u);
    EXPECT_EQ(doc.SchNets[net].wires[0].endKind, ekPin);
    EXPECT_EQ(doc.SchNets[net].wires[0].endRef, a);
    EXPECT_EQ(doc.SchElements[a].pins[0].net, net);
    EXPECT_EQ(doc.SchElements[c].pins[0].net, net);
  }
  {  // Two pins: a connection to segment 1 of wire 0.
    Schematic doc;
    const int a = Pin(doc, 0, 0), b = Pin(doc, 40, 0), c = Pin(doc, 0, 40);
    const int net = AddNet(doc, {{a, 0}, {b, 0}});
    // A missing finder has to behave like one that finds no path.
    ConnectPinToNet(doc, c, 0, net, opt, nullptr);
    ASSERT_EQ(doc.SchNets[net].wires.size(), 2u);
    EXPECT_EQ(doc.SchNets[net].wires[1].endKind, ekNetWire);
    EXPECT_EQ(doc.SchNets[net].wires[1].endRef, 0);
    EXPECT_EQ(doc.SchElements[c].pins[0].net, net);
  }
  {  // No pin yet but wires: the same connection, and the pass keeps the join.
    Schematic doc;
    const int a = Pin(doc, 0, 0), b = Pin(doc, 40, 0), c = Pin(doc, 0, 40);
    const int net = AddNet(doc, {{a, 0}, {b, 0}});
    // The wire still ends on both pins, but neither names the net, so a count of pins gives 0
    // while the net is not empty.
    doc.SchElements[a].pins[0].net = doc.SchElements[b].pins[0].net = -1;
    ConnectPinToNet(doc, c, 0, net, opt, &none);
    EXPECT_EQ(doc.SchNets[net].wires.size(), 2u);
    EXPECT_EQ(doc.SchElements[c].pins[0].net, net);
    EXPECT_TRUE(doc.SchNets[net].used);
  }
  {  // A net without wires or pins takes the pin without a wire and without a pass.
    Schematic doc;
    const int c = Pin(doc, 0, 40);
    const int net = NewNet(doc, opt);
    ConnectPinToNet(doc, c, 0, net, opt, &none);
    EXPECT_TRUE(doc.SchNets[net].wires.empty());
    // A pass would free a net without wires, so a slot still in use shows that none ran.
    EXPECT_TRUE(doc.SchNets[net].used);
    const TECont& pin = doc.SchElements[c].pins[0];
    EXPECT_EQ(pin.net, net);
    EXPECT_TRUE(pin.attached);
    EXPECT_TRUE(pin.connected);
  }
}

// With two pins nothing is left to connect once one is taken off, so the wires go and no pass is
// needed. With three, the other two must stay joined and the pass runs. The spare empty net tells
// the cases apart, since only a pass frees it.
TEST(DisconnectPinFromNet, TwoPinsNoPassThreePinsPass) {
  const SchOptions opt;
  {
    Schematic doc;
    const int a = Pin(doc, 0, 0), b = Pin(doc, 40, 0);
    const int net = AddNet(doc, {{a, 0}, {b, 0}});
    const int spare = NewNet(doc, opt);  // the pass would free it
    DisconnectPinFromNet(doc, a, 0, opt);
    EXPECT_EQ(doc.SchElements[a].pins[0].net, -1);
    EXPECT_TRUE(doc.SchNets[net].wires.empty());
    EXPECT_TRUE(doc.SchNets[spare].used);
  }
  {
    Schematic doc;
    const int a = Pin(doc, 0, 0), b = Pin(doc, 40, 0), c = Pin(doc, 80, 0);
    const int net = AddNet(doc, {{a, 0}, {b, 0}, {c, 0}});
    const int spare = NewNet(doc, opt);
    DisconnectPinFromNet(doc, a, 0, opt);
    EXPECT_EQ(doc.SchElements[a].pins[0].net, -1);
    EXPECT_EQ(doc.SchElements[b].pins[0].net, net);
    EXPECT_EQ(doc.SchNets[net].wires.size(), 1u);
    EXPECT_FALSE(doc.SchNets[spare].used);
  }
  {  // Hidden power and ground are shown for the cut and hidden again.
    Schematic doc;
    // A copy of the options, so the hiding applies to this block alone.
    SchOptions hidden = opt;
    hidden.N_PowerGnd = true;
    const int a = Pin(doc, 0, 0), b = Pin(doc, 40, 0), c = Pin(doc, 80, 0);
    const int net = AddNet(doc, {{a, 0}, {b, 0}, {c, 0}});
    doc.SchElements[c].partType = 1;
    doc.SchElements[c].sheet = PowerGndSheet(0);
    // The wire needs both the flag and the hidden sheet number, matching the state that hiding
    // leaves; the flag is what the check at the end sorts the wires by.
    doc.SchNets[net].wires[1].power = true;
    doc.SchNets[net].wires[1].sheet = PowerGndSheet(0);
    DisconnectPinFromNet(doc, b, 0, hidden);
    EXPECT_EQ(doc.SchElements[c].sheet, -10);
    for (const TNLine& w : doc.SchNets[net].wires)
      EXPECT_EQ(w.sheet, w.power ? -10 : 0);
  }
}

// Flags are worked out anew in both directions: set for a listed pin or a port where a bus wire
// ends, and cleared where a stale flag has nothing behind it.
TEST(UpdateConnectionFlags, PinsInListsAndPortsWhereBusesEnd) {
  Schematic doc;
  const int a = Pin(doc, 0, 0), b = Pin(doc, 40, 0), c = Pin(doc, 0, 40);
  AddNet(doc, {{a, 0}, {b, 0}});
  // Pin c is in no net, so this flag is stale and must be cleared.
  doc.SchElements[c].pins[0].connected = true;
  const auto taken = AddBusWithPort(doc, 0, 0, 50, 0, "A");
  const int free = NewPort(doc, 0, 90, 90);
  doc.SchPorts[free].busAttached = true;
  UpdateConnectionFlags(doc);
  EXPECT_TRUE(doc.SchElements[a].pins[0].connected);
  EXPECT_FALSE(doc.SchElements[c].pins[0].connected);
  EXPECT_TRUE(doc.SchPorts[taken.port].busAttached);
  EXPECT_FALSE(doc.SchPorts[free].busAttached);
}

TEST(DrawPinsOfNet, OnlyTheNetsPinsOnTheSheet) {
  Schematic doc;
  const SchOptions opt;
  const int a = Pin(doc, 0, 0), b = Pin(doc, 40, 0), other = Pin(doc, 80, 0, "", 1);
  AddNet(doc, {{a, 0}});
  doc.SchElements[other].pins[0].net = 0;
  doc.SchElements[b].pins[0].net = 5;
  platform::RecordingCanvas canvas;
  TView v;
  v.Canvas = &canvas;
  DrawPinsOfNet(doc, 0, v, opt);
  const std::size_t one = canvas.calls.size();
  EXPECT_GT(one, 0u);
  // The canvas collects calls, so the first drawing must be dropped before checking that the
  // second adds none.
  canvas.Clear();
  DrawPinsOfNet(doc, -1, v, opt);
  EXPECT_TRUE(canvas.calls.empty());
}

// ---------------------------------------------------------------------------------------------
// Random small schematics: pins joined by chains of wires with branches, some chains broken,
// some nets sharing a name, wires entering buses, buses in pieces meeting at ports.

Schematic RandomSchematic(std::mt19937& rng) {
  Schematic doc;
  const SchOptions opt;
  // Gives 0 to n - 1. The argument must be positive, since a remainder by zero is undefined.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const int pins = 8 + pick(20);
  for (int i = 0; i < pins; ++i) Pin(doc, 10.0 * i, 10.0 * pick(5));
  // The limit is drawn again on every turn, so low counts are likelier than high ones. The first
  // turn always runs, as 0 < 1 + pick(4), and the fifth cannot, as 4 is never below 1 + 3. That
  // gives 1 to 4 ports; the bus and wire loops work the same way.
  for (int p = 0; p < 1 + pick(4); ++p) {
    const int port = NewPort(doc, 0, 100.0 + p, 0);
    // Names alternate Q, P, Q, P, so Q repeats from three ports on and P only with four.
    doc.SchPorts[port].name = p % 2 ? "P" : "Q";
  }
  for (int b = 0; b < 1 + pick(3); ++b) {
    const int bus = NewBus(doc, opt);
    for (int k = 0; k < 1 + pick(3); ++k) {
      TNLine w = CreateWire(0);
      w.points = {{0, 200.0 + k * 10, 0}, {50, 200.0 + k * 10, 0}};
      // Wire 0 has no earlier wire to hang on, and pick(0) would be invalid. A wire that stays
      // loose here may leave the bus in pieces for the pass to split.
      if (k > 0 && pick(2)) {
        w.startKind = ekBusWire;
        w.startRef = pick(k);
        w.startSub = 1;
      }
      if (pick(2)) {
        w.endKind = ekPort;
        // Several bus wires may draw the same port, which joins their buses just as linked names
        // do.
        w.endRef = pick(static_cast<int>(doc.SchPorts.size()));
      }
      AppendBusWire(doc, bus, w);
    }
  }
  // Every pin is on one wire end at most, as the wiring tools leave it; when none is left, an
  // end stays free.
  const int nets = 2 + pick(4);
  std::vector<int> freePins(pins);
  std::iota(freePins.begin(), freePins.end(), 0);
  std::shuffle(freePins.begin(), freePins.end(), rng);
  // Hands out each pin once by popping the shuffled list, then -1. The net number passed in has no
  // influence.
  auto pinOf = [&](int) {
    if (freePins.empty()) return -1;
    const int p = freePins.back();
    freePins.pop_back();
    return p;
  };
  for (int n = 0; n < nets; ++n) {
    const int net = NewNet(doc, opt);
    if (pick(3) == 0) {
      doc.SchNets[net].name = "VCC";
      // Only about half of the nets named VCC are flagged, so same-named nets that must stay apart
      // occur as well.
      doc.SchNets[net].mergeByName = pick(2) == 0;
    }
    for (int k = 0; k < 1 + pick(4); ++k) {
      TNLine w = CreateWire(0);
      w.points = {{0, 0, 0}, {10, 0, 0}};
      w.startRef = pinOf(net);
      w.startKind = w.startRef < 0 ? ekFree : ekPin;
      w.startSub = 0;
      const int kind = pick(3);
      const int wires = static_cast<int>(doc.SchNets[net].wires.size());
      // The first wire of a net always takes this branch, because the next one picks an earlier
      // wire of the same net.
      if (kind == 0 || wires == 0) {
        w.endRef = pinOf(net);
        w.endKind = w.endRef < 0 ? ekFree : ekPin;
        w.endSub = 0;
      } else if (kind == 1) {
        w.endKind = ekNetWire;
        w.endRef = pick(wires);
        w.endSub = 1;
      } else {
        // There is at least one bus, and each has at least one wire, so both picks get a positive
        // argument.
        const int bus = pick(static_cast<int>(doc.SchBuses.size()));
        w.endKind = ekBusEntry;
        w.endBus = bus;
        w.endRef = pick(static_cast<int>(doc.SchBuses[bus].wires.size()));
        w.endSub = 1;
      }
      AddWireToNet(doc, net, w);
    }
  }
  // The links UpdatePortLinks would give, without its pass.
  for (TVia& p : doc.SchPorts) {
    const auto same = std::count_if(doc.SchPorts.begin(), doc.SchPorts.end(),
                                    [&](const TVia& o) { return o.name == p.name; });
    // The count includes the port itself, so a link needs more than 1. P repeats only when Q does,
    // so link 1 is not given without link 0.
    p.link = same > 1 ? (p.name == "Q" ? 0 : 1) : -1;
  }
  return doc;
}

// What the pass leaves in the records, without its work numbers, which carry no result.
struct Outcome {
  std::vector<TElement> elements;
  std::vector<TNet> nets;
  std::vector<TBus> buses;
  std::vector<TVia> ports;
  // Compares the four lists member by member, which requires each record type to have its own
  // equality.
  friend bool operator==(const Outcome&, const Outcome&) = default;
};
// Takes the document by value, so clearing the numbers leaves the caller's document as the pass
// left it for the next run.
Outcome WithoutWorkNumbers(Schematic doc) {
  for (TNet& n : doc.SchNets)
    for (TNLine& w : n.wires) w.set = 0;
  for (TBus& b : doc.SchBuses) {
    for (TNLine& w : b.wires) w.set = 0;
    b.reserved = 0;
  }
  for (TVia& p : doc.SchPorts) p.set = 0;
  return {doc.SchElements, doc.SchNets, doc.SchBuses, doc.SchPorts};
}

// Returns the first broken rule as text, or an empty string when pins, nets and buses agree. Pins
// are checked against nets and nets against pins, because either side alone could hold a reference
// the other lacks.
std::string CheckConsistent(const Schematic& doc) {
  for (int e = 0; e < static_cast<int>(doc.SchElements.size()); ++e) {
    const TElement& el = doc.SchElements[e];
    if (!el.used) continue;
    for (int p = 0; p < static_cast<int>(el.pins.size()); ++p) {
      const int n = el.pins[p].net;
      if (n == -1) continue;
      // The range test comes first, so the lookup of used stays within the vector.
      if (n < 0 || n >= static_cast<int>(doc.SchNets.size()) || !doc.SchNets[n].used)
        return "pin names a free net";
      const TNet& net = doc.SchNets[n];
      bool listed = false;
      // The two lists run in parallel: entry k of one is the element and entry k of the other the
      // pin's position in it.
      for (std::size_t k = 0; k < net.pinElements.size(); ++k)
        listed = listed || (net.pinElements[k] == e && net.pinPositions[k] == p);
      if (!listed) return "pin not listed by its net";
    }
  }
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    const TNet& net = doc.SchNets[n];
    if (!net.used) continue;
    if (net.wires.empty()) return "empty net";
    for (std::size_t k = 0; k < net.pinElements.size(); ++k)
      if (doc.SchElements[net.pinElements[k]].pins[net.pinPositions[k]].net != n)
        return "listed pin names another net";
  }
  for (int b = 0; b < static_cast<int>(doc.SchBuses.size()); ++b) {
    const TBus& bus = doc.SchBuses[b];
    if (!bus.used) continue;
    if (bus.wires.empty()) return "empty bus";
    // Collecting into a set ignores order and repeats, so repeats need the size check further
    // down.
    std::set<std::int32_t> entering, members(bus.memberNets.begin(), bus.memberNets.end());
    for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
      if (!doc.SchNets[n].used) continue;
      // Looks at wire ends only, where RandomSchematic places its bus entries. A generator that
      // also made entries at wire starts would need startKind tested here.
      for (const TNLine& w : doc.SchNets[n].wires)
        if (w.endKind == ekBusEntry && w.endBus == b) entering.insert(n);
    }
    if (entering != members) return "members differ from the entries";
    if (members.size() != bus.memberNets.size()) return "repeated member";
  }
  return {};
}

// One pass must reach a settled state: consistent at once, and unchanged by a second pass apart
// from the work numbers.
TEST(UpdateConnectivity, RandomSchematicsSettleInOnePass) {
  // The seed is fixed and the generator runs on through the rounds, so repeating a failing round
  // means replaying those before it.
  std::mt19937 rng(20261213);
  const SchOptions opt;
  int reshaped = 0;  // rounds in which nets or buses were split, merged or freed
  for (int round = 0; round < 300; ++round) {
    Schematic doc = RandomSchematic(rng);
    const int nets = UsedNets(doc), buses = UsedBuses(doc);
    UpdateConnectivity(doc, opt);
    // Compares counts only, so a round in which one split and one merge cancel out is not counted.
    if (UsedNets(doc) != nets || UsedBuses(doc) != buses) ++reshaped;
    ASSERT_EQ(CheckConsistent(doc), "") << "round " << round;
    const Outcome once = WithoutWorkNumbers(doc);
    UpdateConnectivity(doc, opt);
    ASSERT_TRUE(WithoutWorkNumbers(doc) == once) << "round " << round;
  }
  // Guards the test itself: if the generator stopped producing schematics that need reshaping, the
  // checks above would pass without proving much.
  EXPECT_GT(reshaped, 150);
}

}  // namespace
}  // namespace rozararez
