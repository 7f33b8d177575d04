#include "rozararez/model/connectivity.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/pins.h"
#include "rozararez/model/refdes.h"
#include "rozararez/model/wires.h"

namespace rozararez {

namespace {

// The pass's sets. Joining keeps the smaller number as the root, so every set ends numbered by
// its smallest member, as joining by renumbering would leave it.
class SetJoiner {
 public:
  int Add() {
    parent_.push_back(static_cast<int>(parent_.size()));
    return parent_.back();
  }
  int Find(int a) {
    while (parent_[a] != a) {
      parent_[a] = parent_[parent_[a]];
      a = parent_[a];
    }
    return a;
  }
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return;
    if (a < b) parent_[b] = a;
    else parent_[a] = b;
  }
  bool Valid(int a) const { return a >= 0 && a < static_cast<int>(parent_.size()); }

 private:
  std::vector<int> parent_;
};

// The link of the used port an end of kind 4 sits on, -1 otherwise.
std::int32_t PortLink(const Schematic& doc, std::int32_t kind, std::int32_t ref) {
  if (kind != ekPort || ref < 0 || ref >= static_cast<int>(doc.SchPorts.size())) return -1;
  const TVia& p = doc.SchPorts[ref];
  return p.used ? p.link : -1;
}

bool BusTouchesLink(const Schematic& doc, const TBus& b, std::int32_t link) {
  return std::any_of(b.wires.begin(), b.wires.end(), [&](const TNLine& w) {
    return PortLink(doc, w.startKind, w.startRef) == link ||
           PortLink(doc, w.endKind, w.endRef) == link;
  });
}

void MergeBusesThroughPorts(Schematic& doc) {
  // Which buses reach each link; a bus only gains wires during its own turn, so the buses
  // after it are listed as they were.
  std::unordered_map<std::int32_t, std::vector<int>> byLink;
  for (int i = 0; i < static_cast<int>(doc.SchBuses.size()); ++i) {
    if (!doc.SchBuses[i].used) continue;
    for (const TNLine& w : doc.SchBuses[i].wires) {
      for (std::int32_t d : {PortLink(doc, w.startKind, w.startRef),
                             PortLink(doc, w.endKind, w.endRef)}) {
        if (d < 0) continue;
        std::vector<int>& list = byLink[d];
        if (list.empty() || list.back() != i) list.push_back(i);
      }
    }
  }
  // The wires a bus absorbs in its turn are followed too: the ports they reach bring their
  // buses in the same pass, so that no two buses are left meeting at one name.
  for (int i = 0; i < static_cast<int>(doc.SchBuses.size()); ++i) {
    if (!doc.SchBuses[i].used) continue;
    for (int j = 0; j < Count(doc.SchBuses[i].wires); ++j) {
      const TNLine& w = doc.SchBuses[i].wires[j];
      std::int32_t d = PortLink(doc, w.endKind, w.endRef);
      if (w.endKind != ekPort) d = PortLink(doc, w.startKind, w.startRef);
      if (d < 0) continue;
      const auto it = byLink.find(d);
      if (it == byLink.end()) continue;
      for (int k : it->second) {
        if (k <= i || !doc.SchBuses[k].used || !BusTouchesLink(doc, doc.SchBuses[k], d)) continue;
        MergeBuses(doc, i, k);
      }
    }
  }
}

void NumberBusSets(Schematic& doc) {
  SetJoiner sets;
  for (TBus& b : doc.SchBuses) {
    if (!b.used) continue;
    for (TNLine& w : b.wires) w.set = sets.Add();
  }
  for (TVia& p : doc.SchPorts)
    if (p.used) p.set = -1;
  std::unordered_map<std::int32_t, int> linkSet;  // link -> a wire's set reaching it
  for (TBus& b : doc.SchBuses) {
    if (!b.used) continue;
    for (TNLine& w : b.wires) {
      for (int e = 0; e < 2; ++e) {
        const std::int32_t kind = e == 0 ? w.startKind : w.endKind;
        const std::int32_t ref = e == 0 ? w.startRef : w.endRef;
        if (kind == ekBusWire && ref >= 0 && ref < Count(b.wires)) sets.Join(w.set, b.wires[ref].set);
        const std::int32_t link = PortLink(doc, kind, ref);
        if (link < 0) continue;
        const auto [it, fresh] = linkSet.emplace(link, w.set);
        if (!fresh) sets.Join(w.set, it->second);
      }
    }
  }
  for (TBus& b : doc.SchBuses) {
    if (!b.used) continue;
    for (TNLine& w : b.wires) w.set = sets.Find(w.set);
  }
  for (TVia& p : doc.SchPorts) {
    if (!p.used || p.link < 0) continue;
    const auto it = linkSet.find(p.link);
    if (it != linkSet.end()) p.set = sets.Find(it->second);
  }
}

bool MixedSets(const std::vector<TNLine>& wires) {
  for (std::size_t i = 1; i < wires.size(); ++i)
    if (wires[i].set != wires[i - 1].set) return true;
  return false;
}

// A merge by name joins the set of the absorbed net's first wire (hi) into the set of the
// absorbing net's first wire (lo).
struct NameMerge {
  std::int32_t lo, hi;
};

void NumberNetSets(Schematic& doc, const SchOptions& opt, std::vector<NameMerge>& merges) {
  SetJoiner sets;
  for (TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (TNLine& w : n.wires) w.set = sets.Add();
  }
  // Merging by name depends on names, flags and wires only, so it can come before the joins;
  // the wires carry their set numbers into the net that absorbs them.
  const int count = static_cast<int>(doc.SchNets.size());
  for (int i = count - 2; i >= 0; --i) {
    if (!doc.SchNets[i].used || !doc.SchNets[i].mergeByName) continue;
    for (int j = count - 1; j > i; --j) {
      const TNet& a = doc.SchNets[i];
      const TNet& b = doc.SchNets[j];
      if (!b.used || !b.mergeByName || b.name != a.name) continue;
      if (a.wires.empty() || b.wires.empty()) continue;
      if (sets.Valid(a.wires[0].set) && sets.Valid(b.wires[0].set)) {
        merges.push_back({a.wires[0].set, b.wires[0].set});
        sets.Join(a.wires[0].set, b.wires[0].set);
      }
      MergeNets(doc, i, j, opt);
    }
  }
  for (TNet& n : doc.SchNets) {
    if (!n.used) continue;
    // Wires of one net entering one bus are one piece; the bus joins no two nets.
    std::unordered_map<std::int32_t, int> entered;
    for (TNLine& w : n.wires) {
      if (!sets.Valid(w.set)) continue;
      for (int e = 0; e < 2; ++e) {
        const std::int32_t kind = e == 0 ? w.startKind : w.endKind;
        const std::int32_t ref = e == 0 ? w.startRef : w.endRef;
        if (kind == ekNetWire && ref >= 0 && ref < Count(n.wires) && sets.Valid(n.wires[ref].set))
          sets.Join(w.set, n.wires[ref].set);
        if (kind == ekBusEntry) {
          const auto [it, fresh] = entered.emplace(e == 0 ? w.startBus : w.endBus, w.set);
          if (!fresh) sets.Join(w.set, it->second);
        }
      }
    }
    // A net that merges by name is never split.
    if (n.mergeByName && !n.wires.empty() && sets.Valid(n.wires[0].set))
      for (TNLine& w : n.wires)
        if (sets.Valid(w.set)) sets.Join(w.set, n.wires[0].set);
  }
  for (TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (TNLine& w : n.wires)
      if (sets.Valid(w.set)) w.set = sets.Find(w.set);
  }
}

int LastUsedNet(const Schematic& doc) {
  for (int n = static_cast<int>(doc.SchNets.size()) - 1; n >= 0; --n)
    if (doc.SchNets[n].used) return n;
  return -1;
}

// Whether the first round of the net numbering joins two wires through a wire-to-wire end; only
// such a join makes the numbering run a second round.
bool AnyWireOnAnother(const Schematic& doc) {
  for (const TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (int j = 0; j < Count(n.wires); ++j) {
      const TNLine& w = n.wires[j];
      for (const auto& [kind, ref] : {std::pair{w.startKind, w.startRef}, std::pair{w.endKind, w.endRef}})
        if (kind == ekNetWire && ref >= 0 && ref < Count(n.wires) && ref != j) return true;
    }
  }
  return false;
}

// The working sets the numbering leaves in the buses' reserved fields: every bus, used or not,
// starts each net's turn with none, and the net's bus entries carry its wires' sets into the
// buses they enter, joining the sets of its wires that enter one bus. What stays is the turn of
// the last net numbered. `sets` are that net's wires' set numbers at the start of its turn.
void TakeLastNetTurn(Schematic& doc, const std::vector<TNLine>& wires,
                     std::vector<std::int32_t> sets) {
  for (TBus& b : doc.SchBuses) b.reserved = -1;
  for (std::size_t k = 0; k < wires.size(); ++k) {
    const TNLine& w = wires[k];
    for (const auto& [kind, bus] : {std::pair{w.startKind, w.startBus}, std::pair{w.endKind, w.endBus}}) {
      if (kind != ekBusEntry || !IsBusSlot(doc, bus)) continue;
      std::int32_t& working = doc.SchBuses[bus].reserved;
      if (working == sets[k]) continue;
      if (working == -1) {
        working = sets[k];
        continue;
      }
      const std::int32_t lo = std::min(sets[k], working), hi = std::max(sets[k], working);
      for (std::int32_t& s : sets)
        if (s == hi) s = lo;
      for (TBus& b : doc.SchBuses)
        if (b.used && b.reserved == hi) b.reserved = lo;
    }
  }
}

TNLine HiddenConnection(std::int32_t element, std::int32_t pin) {
  TNLine w;
  w.startKind = ekPin;
  w.startRef = element;
  w.startSub = pin;
  w.sheet = kHiddenLinkSheet;
  w.points = {TWirePoint{}, TWirePoint{}};
  return w;
}

// A hidden connection from the pin to segment 1 of the net's wire 0.
void AppendHiddenToFirstWire(Schematic& doc, int net, std::int32_t element, std::int32_t pin) {
  TNLine w = HiddenConnection(element, pin);
  w.endKind = ekNetWire;
  w.endRef = 0;
  w.endSub = 1;
  w.endBus = net;
  AddWireToNet(doc, net, w);
}

void AppendHiddenPinToPin(Schematic& doc, int net, std::int32_t element, std::int32_t pin,
                          std::int32_t toElement, std::int32_t toPin) {
  TNLine w = HiddenConnection(element, pin);
  w.endKind = ekPin;
  w.endRef = toElement;
  w.endSub = toPin;
  AddWireToNet(doc, net, w);
}

TECont* UsedPin(Schematic& doc, int element, int pin) {
  if (element < 0 || element >= static_cast<int>(doc.SchElements.size())) return nullptr;
  TElement& e = doc.SchElements[element];
  if (!e.used || pin < 0 || pin >= static_cast<int>(e.pins.size()) || !e.pins[pin].used)
    return nullptr;
  return &e.pins[pin];
}

}  // namespace

void AppendHiddenConnection(Schematic& doc, int net, std::int32_t element, std::int32_t pin) {
  AppendHiddenToFirstWire(doc, net, element, pin);
}

void SetPowerGndHidden(Schematic& doc, bool hide) {
  if (hide)
    for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n)
      if (doc.SchNets[n].used) MarkPowerWires(doc, n);
  MapPowerGndSheets(doc);
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n)
    if (doc.SchNets[n].used) UpdateNetPinSheetFlags(doc, n);
}

void UpdateConnectivity(Schematic& doc, const SchOptions& opt) {
  // Buses.
  MergeBusesThroughPorts(doc);
  NumberBusSets(doc);
  for (int i = static_cast<int>(doc.SchBuses.size()) - 1; i >= 0; --i)
    if (doc.SchBuses[i].used && MixedSets(doc.SchBuses[i].wires)) SplitBus(doc, i, opt);

  // Nets. The numbering runs a second round only when a wire-to-wire end joined two sets in
  // the first; the buses keep the working sets of the last net of the last round. In a second
  // round every set is already whole, so that net's wires carry their final numbers; after a
  // single round, the last net's turn came before the merges by name, which then renumber the
  // working sets that name the absorbed nets' first wires.
  const bool secondRound = AnyWireOnAnother(doc);
  const int lastBefore = LastUsedNet(doc);
  std::vector<TNLine> lastWires;
  std::vector<std::int32_t> lastSets;
  if (!secondRound && lastBefore >= 0) {
    std::int32_t first = 0;
    for (int n = 0; n < lastBefore; ++n)
      if (doc.SchNets[n].used) first += Count(doc.SchNets[n].wires);
    lastWires = doc.SchNets[lastBefore].wires;
    for (std::size_t k = 0; k < lastWires.size(); ++k)
      lastSets.push_back(first + static_cast<std::int32_t>(k));
  }
  std::vector<NameMerge> merges;
  NumberNetSets(doc, opt, merges);
  if (secondRound) {
    const int last = LastUsedNet(doc);
    for (const TNLine& w : doc.SchNets[last].wires) lastSets.push_back(w.set);
    TakeLastNetTurn(doc, doc.SchNets[last].wires, lastSets);
  } else if (lastBefore >= 0) {
    TakeLastNetTurn(doc, lastWires, lastSets);
    for (const NameMerge& m : merges)
      for (TBus& b : doc.SchBuses)
        if (b.used && b.reserved == m.hi) b.reserved = m.lo;
  }
  for (int i = static_cast<int>(doc.SchNets.size()) - 1; i >= 0; --i)
    if (doc.SchNets[i].used && MixedSets(doc.SchNets[i].wires)) SplitNet(doc, i, opt);

  // Clean-up.
  for (TElement& e : doc.SchElements) {
    if (!e.used) continue;
    for (TECont& p : e.pins) {
      p.net = -1;
      p.connected = false;
    }
  }
  for (TBus& b : doc.SchBuses)
    if (b.used && b.wires.empty()) ClearBus(b);
  for (TNet& n : doc.SchNets)
    if (n.used && n.wires.empty()) ClearNet(n);
  // A group whose last member went (here, or with its sheet) goes too: left behind, it would
  // stay selected, offer "Разгруппировать" with nothing to ungroup, and be saved.
  PurgeEmptyGroups(doc);
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    if (!doc.SchNets[n].used) continue;
    RebuildNetPins(doc, n);
    // A net entering a bus is its member, whether or not the bus's labels were drawn yet.
    for (const TNLine& w : doc.SchNets[n].wires) {
      if (w.endKind == ekBusEntry && IsBusSlot(doc, w.endBus) && doc.SchBuses[w.endBus].used)
        AddBusMember(doc.SchBuses[w.endBus], n);
      if (w.startKind == ekBusEntry && IsBusSlot(doc, w.startBus) && doc.SchBuses[w.startBus].used)
        AddBusMember(doc.SchBuses[w.startBus], n);
    }
  }
  for (int b = 0; b < static_cast<int>(doc.SchBuses.size()); ++b)
    if (doc.SchBuses[b].used) PruneBusMembers(doc, b);
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    const TNet& net = doc.SchNets[n];
    if (!net.used) continue;
    for (std::size_t k = 0; k < net.pinElements.size() && k < net.pinPositions.size(); ++k) {
      if (TECont* p = UsedPin(doc, net.pinElements[k], net.pinPositions[k])) {
        p->net = n;
        p->connected = true;
      }
    }
  }
  // The ports' flags follow the buses the pass leaves (a bus deleted, undone or split off),
  // and are saved with them.
  UpdatePortBusFlags(doc);
}

void JoinBusSets(Schematic& doc, std::int32_t a, std::int32_t b) {
  if (a == b) return;
  const std::int32_t lo = std::min(a, b), hi = std::max(a, b);
  for (TBus& bus : doc.SchBuses) {
    if (!bus.used) continue;
    for (TNLine& w : bus.wires)
      if (w.set == hi) w.set = lo;
  }
  for (TVia& p : doc.SchPorts)
    if (p.used && p.set == hi) p.set = lo;
}

void JoinNetSets(Schematic& doc, std::int32_t a, std::int32_t b) {
  if (a == b) return;
  const std::int32_t lo = std::min(a, b), hi = std::max(a, b);
  for (TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (TNLine& w : n.wires)
      if (w.set == hi) w.set = lo;
  }
  for (TBus& bus : doc.SchBuses)
    if (bus.used && bus.reserved == hi) bus.reserved = lo;
}

void MergeBuses(Schematic& doc, int a, int b) {
  if (a == b || !IsBusSlot(doc, a) || !IsBusSlot(doc, b)) return;
  if (a > b) std::swap(a, b);
  if (doc.SchBuses[b].selected) doc.SchBuses[a].selected = true;
  const std::int32_t L = Count(doc.SchBuses[a].wires);
  for (std::int32_t m : doc.SchBuses[b].memberNets) AddBusMember(doc.SchBuses[a], m);
  for (const TNLine& src : doc.SchBuses[b].wires) {
    TNLine w = src;
    if (w.startKind == ekBusWire) w.startRef += L;
    if (w.endKind == ekBusWire) w.endRef += L;
    AppendBusWire(doc, a, w);
  }
  // Every entry on the absorbed bus, at a wire's end or start, follows its wire.
  for (TNet& n : doc.SchNets) {
    for (TNLine& w : n.wires) {
      if (w.endKind == ekBusEntry && w.endBus == b) {
        w.endBus = a;
        w.endRef += L;
      }
      if (w.startKind == ekBusEntry && w.startBus == b) {
        w.startBus = a;
        w.startRef += L;
      }
    }
  }
  ClearBus(doc.SchBuses[b]);
  std::vector<TNLine>& wires = doc.SchBuses[a].wires;
  for (int i = 0; i < Count(wires); ++i) {
    wires[i].index = i;
    wires[i].owner = a;
  }
}

void MergeNets(Schematic& doc, int a, int b, const SchOptions& opt) {
  if (a == b || !IsNetSlot(doc, a) || !IsNetSlot(doc, b)) return;
  if (a > b) std::swap(a, b);
  if (RefDesPrefix(doc.SchNets[b].name) != opt.NetWord &&
      RefDesPrefix(doc.SchNets[a].name) == opt.NetWord)
    doc.SchNets[a].name = doc.SchNets[b].name;
  const std::int32_t L = Count(doc.SchNets[a].wires);
  const std::vector<TNLine> moved = doc.SchNets[b].wires;
  for (TNLine w : moved) {
    if (w.startKind == ekNetWire) w.startRef += L;
    if (w.endKind == ekNetWire) w.endRef += L;
    AddWireToNet(doc, a, w);
  }
  const TNet& nb = doc.SchNets[b];
  const std::vector<std::int32_t> els = nb.pinElements, pins = nb.pinPositions;
  for (std::size_t k = 0; k < els.size() && k < pins.size(); ++k) AddNetPin(doc, a, els[k], pins[k]);
  ClearNet(doc.SchNets[b]);
  for (TBus& bus : doc.SchBuses) {
    std::vector<std::int32_t>& m = bus.memberNets;
    const auto itB = std::find(m.begin(), m.end(), b);
    if (itB == m.end()) continue;
    if (std::find(m.begin(), m.end(), a) != m.end()) {
      const auto pos = itB - m.begin();
      m.erase(itB);
      if (bus.memberMarks.size() > static_cast<std::size_t>(pos))
        bus.memberMarks.erase(bus.memberMarks.begin() + pos);
    } else {
      *itB = a;
    }
  }
  std::vector<TNLine>& wires = doc.SchNets[a].wires;
  for (int i = 0; i < Count(wires); ++i) wires[i].index = i;
  MarkPowerWires(doc, a);
}

void UpdatePortLinks(Schematic& doc, const SchOptions& opt) {
  std::map<std::string, int> named;
  for (TVia& p : doc.SchPorts) {
    p.link = -1;
    if (p.used) ++named[p.name];
  }
  std::map<std::string, std::int32_t> links;
  std::int32_t counter = -1;
  for (TVia& p : doc.SchPorts) {
    if (!p.used || named[p.name] < 2) continue;
    const auto [it, fresh] = links.emplace(p.name, counter + 1);
    if (fresh) ++counter;
    p.link = it->second;
  }
  UpdateConnectivity(doc, opt);
}

void UpdateConnectionFlags(Schematic& doc) {
  for (TElement& e : doc.SchElements) {
    if (!e.used) continue;
    for (TECont& p : e.pins)
      if (p.used) p.connected = false;
  }
  for (const TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (std::size_t k = 0; k < n.pinElements.size() && k < n.pinPositions.size(); ++k)
      if (TECont* p = UsedPin(doc, n.pinElements[k], n.pinPositions[k])) p->connected = true;
  }
  UpdatePortBusFlags(doc);
}

void UpdatePortBusFlags(Schematic& doc) {
  for (TVia& p : doc.SchPorts)
    if (p.used) p.busAttached = false;
  // A port at which a bus ends stays taken, so the bus tool ends no second bus on it.
  for (const TBus& b : doc.SchBuses) {
    if (!b.used) continue;
    for (const TNLine& w : b.wires) {
      for (int e = 0; e < 2; ++e) {
        const std::int32_t kind = e == 0 ? w.startKind : w.endKind;
        const std::int32_t ref = e == 0 ? w.startRef : w.endRef;
        if (kind == ekPort && ref >= 0 && ref < static_cast<int>(doc.SchPorts.size()) &&
            doc.SchPorts[ref].used)
          doc.SchPorts[ref].busAttached = true;
      }
    }
  }
}

void ConnectPinsByName(Schematic& doc) {
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    {
      const TNet& net = doc.SchNets[n];
      if (!net.used || !net.connectPinsByName) continue;
    }
    // A pin without a name is no name of a net.
    const std::string name = RemoveSpaces(doc.SchNets[n].name);
    if (name.empty()) continue;
    for (int e = 0; e < static_cast<int>(doc.SchElements.size()); ++e) {
      if (!doc.SchElements[e].used) continue;
      for (int p = 0; p < static_cast<int>(doc.SchElements[e].pins.size()); ++p) {
        const TECont& pin = doc.SchElements[e].pins[p];
        if (!pin.used || pin.net != -1 || RemoveSpaces(pin.name) != name) continue;
        if (doc.SchNets[n].wires.empty()) continue;
        AppendHiddenToFirstWire(doc, n, e, p);
      }
    }
    RebuildNetPins(doc, n);
    UpdateNetPinSheetFlags(doc, n);
  }
}

namespace {

void JoinPinToNet(Schematic& doc, int element, int pin, int net, const SchOptions& opt,
                  WirePathFinder* finder) {
  const TECont* target = UsedPin(doc, element, pin);
  const std::int32_t sheet = doc.SchElements[element].sheet;
  TNLine wip = CreateWire(0);
  const bool routed =
      finder != nullptr &&
      finder->FindPathToNet(doc, net, sheet, target->orientation, ElementPinX(doc, element, pin),
                            ElementPinY(doc, element, pin), wip) &&
      !wip.points.empty();
  if (routed) {
    wip.owner = -1;  // not in the net yet: reversing renumbers nothing there
    wip.sheet = sheet;
    wip.endKind = ekPin;
    wip.endRef = element;
    wip.endSub = pin;
    if (wip.startKind == ekBusEntry) ReverseWire(doc, wip);
    CommitWireToNet(doc, net, wip);
    AddNetPin(doc, net, element, pin);
    UpdateConnectionFlags(doc);
    SetNetBendFlags(doc, net);
    UpdateConnectivity(doc, opt);
    return;
  }
  int pins = 0;
  std::int32_t lastElement = -1, lastPin = -1;
  for (int e = 0; e < static_cast<int>(doc.SchElements.size()); ++e) {
    const TElement& el = doc.SchElements[e];
    if (!el.used) continue;
    for (int p = 0; p < static_cast<int>(el.pins.size()); ++p) {
      if (!el.pins[p].used || el.pins[p].net != net || (e == element && p == pin)) continue;
      ++pins;
      lastElement = e;
      lastPin = p;
    }
  }
  // The join is always a wire attached to the net's wires, so that the next pass keeps it in
  // the net: a pin-to-pin connection beside other wires would be split off as a net of its own.
  if (!doc.SchNets[net].wires.empty()) {
    AppendHiddenToFirstWire(doc, net, element, pin);
  } else if (pins > 0) {
    AppendHiddenPinToPin(doc, net, element, pin, lastElement, lastPin);
  } else {
    // The first pin of a net with neither wires nor pins joins it without a wire and without a
    // pass, which would free the net again; the next pin joins by a hidden connection to it.
    TECont& first = doc.SchElements[element].pins[pin];
    first.net = net;
    first.attached = true;
    first.connected = true;
    return;
  }
  UpdateConnectivity(doc, opt);
  RebuildNetPins(doc, net);
  UpdateNetPinSheetFlags(doc, net);
}

}  // namespace

void ConnectPinToNet(Schematic& doc, int element, int pin, int net, const SchOptions& opt,
                     WirePathFinder* finder) {
  if (element < 0 || pin < 0 || !IsNetSlot(doc, net) || !doc.SchNets[net].used) return;
  if (UsedPin(doc, element, pin) == nullptr) return;
  // Hidden, the net's power wires and a power section lie on no sheet: the finder would see
  // none of them and the pin would be joined by a connection drawn nowhere.
  const ShownPowerGnd shown(doc, opt);
  JoinPinToNet(doc, element, pin, net, opt, finder);
}

void DisconnectPinFromNet(Schematic& doc, int element, int pin, const SchOptions& opt) {
  TECont* target = UsedPin(doc, element, pin);
  if (target == nullptr) return;
  const std::int32_t net = target->net;
  if (!IsNetSlot(doc, net)) {
    target->net = -1;
    target->attached = false;
    return;
  }
  int c = 0;
  {
    const ShownPowerGnd shown(doc, opt);
    for (const TElement& el : doc.SchElements) {
      if (!el.used) continue;
      for (const TECont& p : el.pins)
        if (p.used && p.net == net) ++c;
    }
    if (c > 1) {
      // The first wire with an end on the pin loses the stretch to it.
      const std::vector<TNLine>& ws = doc.SchNets[net].wires;
      for (int i = 0; i < Count(ws); ++i) {
        const TNLine& w = ws[i];
        const bool atStart = w.startKind == ekPin && w.startRef == element && w.startSub == pin;
        const bool atEnd = w.endKind == ekPin && w.endRef == element && w.endSub == pin;
        if (w.points.size() < 2 || (!atStart && !atEnd)) continue;
        CutNetWireEnd(doc, net, i, !atStart);
        break;
      }
    }
  }
  if (c > 2) {
    UpdateConnectivity(doc, opt);
  } else if (TECont* p = UsedPin(doc, element, pin)) {
    p->net = -1;
    p->attached = false;
  }
}

void DrawPinsOfNet(const Schematic& doc, int net, TView& v, const SchOptions& opt) {
  if (net == -1) return;
  const PinDrawSettings settings = PinDrawSettingsOf(opt, &doc.SchNets);
  for (const TElement& e : doc.SchElements) {
    if (!e.used || e.sheet != doc.CurSheet) continue;
    const bool numbers = e.pinNumberMode == 1 || (e.pinNumberMode == 0 && opt.NP_Show);
    for (const TECont& p : e.pins)
      if (p.used && p.net == net) DrawPinOffset(p, v, numbers, settings, e.x, e.y);
  }
}

}  // namespace rozararez
