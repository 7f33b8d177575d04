#include "rozararez/files/schem.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/copies.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/refdes.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"
#include "rozararez/model/wires.h"

namespace rozararez {


void InitSchem(TSchem& schem) {
  schem.elements.clear();
  schem.ports.clear();
  schem.shapes.clear();
  schem.tables.clear();
  schem.nets.clear();
  schem.buses.clear();
  schem.groups.clear();
  schem.pages.clear();
}

void ClearSchem(TSchem& schem) { InitSchem(schem); }

void SchemAddElement(TSchem& schem, const Schematic& doc, int i) {
  TElement e = doc.SchElements[static_cast<std::size_t>(i)];
  e.mark = false;
  schem.elements.push_back(std::move(e));
}

void SchemAddPort(TSchem& schem, const Schematic& doc, int i) {
  TVia p;
  CopyVia(p, doc.SchPorts[static_cast<std::size_t>(i)]);
  schem.ports.push_back(std::move(p));
}

void SchemAddShape(TSchem& schem, const Schematic& doc, int i) {
  TPShape s = doc.SchShapes[static_cast<std::size_t>(i)];
  s.mark = false;
  schem.shapes.push_back(std::move(s));
}

void SchemAddTable(TSchem& schem, const Schematic& doc, int i) {
  TPTable t;
  CopyPTable(t, doc.SchTables[static_cast<std::size_t>(i)]);
  t.selected = doc.SchTables[static_cast<std::size_t>(i)].selected;
  t.selectedColumn = -1;  // a snapshot has no cell selection
  t.selectedRow = -1;
  schem.tables.push_back(std::move(t));
}

void SchemAddGroup(TSchem& schem, const Schematic& doc, int i) {
  TSchGroup g;
  g = doc.SchGroups[static_cast<std::size_t>(i)];
  schem.groups.push_back(g);
}

void SchemAddNet(TSchem& schem, const Schematic& doc, int i, bool sheetOnly) {
  TNet n;
  CopyNet(n, doc.SchNets[static_cast<std::size_t>(i)]);
  if (sheetOnly) {
    for (int w = static_cast<int>(n.wires.size()) - 1; w >= 0; --w) {
      if (n.wires[static_cast<std::size_t>(w)].sheet == doc.CurSheet) continue;
      RemoveNetWire(n, w, true);
      // Wires are joined only on one sheet; an end still naming the dropped wire comes loose
      // rather than naming its successor.
      for (TNLine& o : n.wires) {
        if (o.startKind == ekNetWire && o.startRef == w) o.startKind = ekFree;
        if (o.endKind == ekNetWire && o.endRef == w) o.endKind = ekFree;
      }
    }
  }
  schem.nets.push_back(std::move(n));
}

void SchemAddBus(TSchem& schem, const Schematic& doc, int i, bool sheetOnly) {
  TBus b;
  CopyBus(b, doc.SchBuses[static_cast<std::size_t>(i)]);
  if (sheetOnly) {
    for (int w = static_cast<int>(b.wires.size()) - 1; w >= 0; --w) {
      if (b.wires[static_cast<std::size_t>(w)].sheet == doc.CurSheet) continue;
      RemoveBusWire(b, w);
      for (TNLine& o : b.wires) {
        if (o.startKind == ekBusWire && o.startRef == w) o.startKind = ekPin;  // nothing
        if (o.endKind == ekBusWire && o.endRef == w) o.endKind = ekPin;
      }
      // The nets of the selection came first; their entries follow the bus's wires.
      for (TNet& n : schem.nets)
        for (TNLine& o : n.wires) {
          if (o.endKind == ekBusEntry && o.endBus == b.index && o.endRef > w) --o.endRef;
          if (o.startKind == ekBusEntry && o.startBus == b.index && o.startRef > w) --o.startRef;
        }
    }
  }
  schem.buses.push_back(std::move(b));
}

void StoreSchem(TSchem& schem, const Schematic& doc) {
  InitSchem(schem);
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i)
    if (doc.SchElements[i].used) SchemAddElement(schem, doc, static_cast<int>(i));
  for (std::size_t i = 0; i < doc.SchPorts.size(); ++i)
    if (doc.SchPorts[i].used) SchemAddPort(schem, doc, static_cast<int>(i));
  for (std::size_t i = 0; i < doc.SchShapes.size(); ++i)
    if (doc.SchShapes[i].used) SchemAddShape(schem, doc, static_cast<int>(i));
  for (std::size_t i = 0; i < doc.SchTables.size(); ++i)
    if (doc.SchTables[i].used) SchemAddTable(schem, doc, static_cast<int>(i));
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used) SchemAddNet(schem, doc, static_cast<int>(i));
  for (std::size_t i = 0; i < doc.SchBuses.size(); ++i)
    if (doc.SchBuses[i].used) SchemAddBus(schem, doc, static_cast<int>(i));
  for (std::size_t i = 0; i < doc.SchGroups.size(); ++i)
    if (doc.SchGroups[i].used) SchemAddGroup(schem, doc, static_cast<int>(i));
  schem.sheetNames = doc.SheetNames;
  schem.currentSheet = doc.CurSheet;
}

namespace {

// Calls add(slot) for every used and selected object on the sheet, in slot order.
template <class List, class Add>
void ForSelectedOnSheet(const List& list, std::int32_t sheet, Add add) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].used && list[i].selected && list[i].sheet == sheet) add(static_cast<int>(i));
}

}  // namespace

void CopySelectionToSchem(TSchem& schem, const Schematic& doc) {
  InitSchem(schem);
  const std::int32_t cur = doc.CurSheet;
  ForSelectedOnSheet(doc.SchElements, cur, [&](int i) { SchemAddElement(schem, doc, i); });
  ForSelectedOnSheet(doc.SchPorts, cur, [&](int i) { SchemAddPort(schem, doc, i); });
  ForSelectedOnSheet(doc.SchShapes, cur, [&](int i) { SchemAddShape(schem, doc, i); });
  ForSelectedOnSheet(doc.SchTables, cur, [&](int i) { SchemAddTable(schem, doc, i); });
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i) {
    const TNet& n = doc.SchNets[i];
    if (n.used && n.selected && NetOnCurrentSheet(doc, static_cast<int>(i)))
      SchemAddNet(schem, doc, static_cast<int>(i), true);
  }
  for (std::size_t i = 0; i < doc.SchBuses.size(); ++i) {
    const TBus& b = doc.SchBuses[i];
    if (b.used && b.selected && BusOnCurrentSheet(doc, static_cast<int>(i)))
      SchemAddBus(schem, doc, static_cast<int>(i), true);
  }
  for (std::size_t i = 0; i < doc.SchGroups.size(); ++i) {
    const TSchGroup& g = doc.SchGroups[i];
    if (g.used && g.selected) SchemAddGroup(schem, doc, static_cast<int>(i));
  }
}

void ClearSchemMarks(TSchem& schem) {
  for (TElement& e : schem.elements) e.mark = false;
  for (TVia& p : schem.ports) p.mark = false;
  for (TPShape& sh : schem.shapes) sh.mark = false;
  for (TPTable& t : schem.tables) t.mark = false;
  for (TNet& n : schem.nets) {
    n.mark = false;
    n.pinMarks.assign(n.pinElements.size(), false);
    for (TNLine& w : n.wires) w.visited = w.copyMark = w.startCut = w.endCut = false;
  }
  for (TBus& b : schem.buses) {
    b.mark = false;
    b.memberMarks.assign(b.memberNets.size(), false);
    for (TNLine& w : b.wires) w.visited = w.copyMark = false;
  }
}

namespace {

template <class List, class Key>
std::unordered_set<std::int32_t> IndexSet(const List& list, Key key) {
  std::unordered_set<std::int32_t> set;
  for (const auto& item : list) set.insert(key(item));
  return set;
}

// Old index (as the snapshot's references hold it) to the live slot it took.
using SlotMap = std::unordered_map<std::int32_t, std::int32_t>;

void Renumber(std::int32_t& ref, bool& mark, const SlotMap& slots) {
  if (mark) return;
  auto it = slots.find(ref);
  if (it == slots.end()) return;
  ref = it->second;
  mark = true;
}

// A live bus wire on the current sheet that a pasted net wire may stay attached to.
bool LiveBusWireThere(const Schematic& doc, std::int32_t bus, std::int32_t ref,
                      std::int32_t sub) {
  if (bus < 0 || bus >= static_cast<std::int32_t>(doc.SchBuses.size())) return false;
  const TBus& b = doc.SchBuses[static_cast<std::size_t>(bus)];
  if (!b.used || ref < 0 || ref >= static_cast<std::int32_t>(b.wires.size())) return false;
  const TNLine& w = b.wires[static_cast<std::size_t>(ref)];
  return w.sheet == doc.CurSheet && sub >= 0 && sub < static_cast<std::int32_t>(w.points.size());
}

// Every object of the snapshot that still names group `old` and was not renumbered yet.
template <class List>
void RegroupMembers(List& list, std::int32_t old, std::int32_t slot) {
  for (auto& item : list) {
    if (item.group != old || item.mark) continue;
    item.group = slot;
    item.mark = true;
  }
}

// Shapes and tables move whatever their sheet; the rest only on `sheet`, or on every sheet
// when it is absent (the merge's shift).
void ShiftSnapshot(TSchem& schem, std::optional<std::int32_t> sheet, double dx, double dy) {
  const auto on = [&sheet](std::int32_t s) { return !sheet || s == *sheet; };
  for (TElement& e : schem.elements) MoveElement(e, sheet.value_or(e.sheet), dx, dy);
  for (TVia& p : schem.ports) MovePort(p, sheet.value_or(p.sheet), dx, dy);
  for (TPShape& sh : schem.shapes) MoveShape(sh, dx, dy);
  for (TPTable& t : schem.tables) MoveTable(t, dx, dy);
  for (TNet& n : schem.nets)
    for (TNLine& w : n.wires)
      if (on(w.sheet)) MoveWire(w, dx, dy);
  for (TBus& b : schem.buses)
    for (TNLine& w : b.wires)
      if (on(w.sheet)) MoveWire(w, dx, dy);
}

// The live document as a merge, or a run of paste merges, finds it: where each kind's next free
// slot is looked for, the labels, and the net and bus names, gathered once, so that a merge
// costs what its snapshot holds and not what the document holds. Each answer is the one the look
// through the live arrays gives; that stays so only while the merges are all that change the
// document, and they only add (nothing is freed, renamed or relabelled between them).
class MergeIndex {
 public:
  MergeIndex(const Schematic& doc, const SchOptions& opt) : opt_(opt) {
    for (const TElement& e : doc.SchElements) AddElement(e);
    for (const TNet& n : doc.SchNets)
      if (n.used) netNames_.insert(n.name);
    for (const TBus& b : doc.SchBuses)
      if (b.used) busNames_.insert(b.name);
  }

  void AddElement(const TElement& e) {
    if (!e.used) return;
    labels_.insert(e.label);
    // Only a part with pins or a drawing keeps a pasted one off its label (PasteRefDes).
    if (!e.pins.empty() || !e.shapes.empty()) blocking_.insert(e.label);
  }
  bool LabelLive(const std::string& label) const { return labels_.contains(label); }

  // PasteRefDes: the first number of the prefix that no part with content and no label given
  // in this merge bears. Parts only come, so the numbers below a prefix's cursor stay taken.
  std::string PasteRefDes(const std::string& label, const std::vector<std::string>& given) {
    const std::string prefix = RefDesPrefix(label);
    long long& n = nextNumber_.try_emplace(prefix, 1).first->second;
    while (blocking_.contains(prefix + std::to_string(n))) ++n;
    for (long long k = n;; ++k) {
      std::string candidate = prefix + std::to_string(k);
      if (blocking_.contains(candidate)) continue;
      if (std::find(given.begin(), given.end(), candidate) == given.end()) return candidate;
    }
  }

  std::string UniqueNetName(const std::string& name) {
    return Unique(netNames_, nextNet_, name, opt_.NetWord);
  }
  std::string UniqueBusName(const std::string& name) {
    return Unique(busNames_, nextBus_, name, opt_.BusWord);
  }
  void AddNetName(const std::string& name) { netNames_.insert(name); }
  void AddBusName(const std::string& name) { busNames_.insert(name); }

  // The whole-document passes after a merge may free slots of every kind and merge, split or
  // rename nets and buses (never a part's label): the index then answers again as one built
  // afresh would. Each slot is looked for from the first again; a name counter goes back to its
  // start only when a name was freed (the names below it are otherwise all still taken), so
  // that a merge still costs what its snapshot holds and the names counted through so far.
  void AfterPasses(const Schematic& doc) {
    elements = {};
    ports = {};
    shapes = {};
    tables = {};
    nets = {};
    buses = {};
    groups = {};
    const auto renew = [](std::unordered_set<std::string>& names, long long& next,
                          long long start, const auto& records) {
      std::unordered_set<std::string> now;
      for (const auto& r : records)
        if (r.used) now.insert(r.name);
      for (const std::string& name : names)
        if (!now.contains(name)) {
          next = start;
          break;
        }
      names = std::move(now);
    };
    renew(netNames_, nextNet_, kFirstNet, doc.SchNets);
    renew(busNames_, nextBus_, kFirstBus, doc.SchBuses);
  }

  // TakeSlot: the first free slot, found from where the last one was.
  template <class Record>
  struct Cursor {
    std::size_t next = 0;
    int Take(std::vector<Record>& records) {
      while (next < records.size() && records[next].used) ++next;
      if (next == records.size()) records.push_back(ZeroedRecord<Record>());
      return static_cast<int>(next);
    }
  };
  Cursor<TElement> elements;
  Cursor<TVia> ports;
  Cursor<TPShape> shapes;
  Cursor<TPTable> tables;
  Cursor<TNet> nets;
  Cursor<TBus> buses;
  Cursor<TSchGroup> groups;

 private:
  // UniqueName: the name when no live one bears it, else the first free "stem n" from `next`
  // on; names only come, so the numbers below `next` stay taken.
  static std::string Unique(const std::unordered_set<std::string>& names, long long& next,
                            const std::string& name, const std::string& stem) {
    if (!names.contains(name)) return name;
    for (;; ++next) {
      std::string candidate = stem + " " + std::to_string(next);
      if (!names.contains(candidate)) return candidate;
    }
  }

  const SchOptions& opt_;
  std::unordered_set<std::string> labels_;    // every used part's
  std::unordered_set<std::string> blocking_;  // those of parts with pins or a drawing
  std::unordered_map<std::string, long long> nextNumber_;
  std::unordered_set<std::string> netNames_, busNames_;
  static constexpr long long kFirstNet = 0, kFirstBus = 1;
  long long nextNet_ = kFirstNet, nextBus_ = kFirstBus;  // where UniqueNetName and UniqueBusName count from
};

void GiveClashingLabels(TSchem& schem, MergeIndex& index) {
  auto live = [&index](const std::string& label) { return index.LabelLive(label); };
  // The labels the pasted parts that clash with nothing keep: a new label is none of them
  // either (a part copied beside one since deleted would otherwise take the deleted one's label
  // while its copy comes back with it too).
  std::vector<std::string> taken;
  for (const TElement& e : schem.elements)
    if (!e.label.empty() && !live(e.label)) taken.push_back(e.label);
  // The rename lists live only for this merge: sections of one package that clash keep one
  // common new label, and two clashing labels never get the same one.
  std::vector<std::string> oldLabels, newLabels;
  for (TElement& e : schem.elements) {
    if (e.label.empty() || !live(e.label)) continue;  // no label or no clash: it stays
    auto it = std::find(oldLabels.begin(), oldLabels.end(), e.label);
    if (it != oldLabels.end()) {
      e.label = newLabels[static_cast<std::size_t>(it - oldLabels.begin())];
      continue;
    }
    oldLabels.push_back(e.label);
    newLabels.push_back(index.PasteRefDes(e.label, taken));
    taken.push_back(newLabels.back());
    e.label = newLabels.back();
  }
}

}  // namespace

namespace {

// Steps of the merge that bring the snapshot's objects in: everything up to the bus members.
// `index`, of the document as the merge found it, answers the slots, labels and names.
void MergeObjects(Schematic& doc, TSchem& schem, MergeMode mode, double dx, double dy,
                  MergeIndex& index) {
  const bool paste = mode == MergeMode::Paste;
  const std::int32_t cur = doc.CurSheet;
  ClearSchemMarks(schem);

  // References to objects that are not in the snapshot are never followed.
  const auto ports = IndexSet(schem.ports, [](const TVia& p) { return p.index; });
  const auto elements = IndexSet(schem.elements, [](const TElement& e) { return e.index; });
  const auto buses = IndexSet(schem.buses, [](const TBus& b) { return b.index; });
  for (TBus& b : schem.buses)
    for (TNLine& w : b.wires) {
      if (w.startKind == ekPort && !ports.count(w.startRef)) w.startKind = ekPin;  // nothing
      if (w.endKind == ekPort && !ports.count(w.endRef)) w.endKind = ekPin;
    }
  auto busStays = [&](std::int32_t bus, std::int32_t ref, std::int32_t sub) {
    return buses.count(bus) != 0 || LiveBusWireThere(doc, bus, ref, sub);
  };
  for (TNet& n : schem.nets)
    for (TNLine& w : n.wires) {
      if (w.startKind == ekPin && !elements.count(w.startRef)) w.startCut = true;
      if (w.endKind == ekPin && !elements.count(w.endRef)) w.endCut = true;
      if (w.startKind == ekBusEntry && !busStays(w.startBus, w.startRef, w.startSub))
        w.startCut = true;
      if (w.endKind == ekBusEntry && !busStays(w.endBus, w.endRef, w.endSub)) w.endCut = true;
    }

  ShiftSnapshot(schem, std::nullopt, dx, dy);
  if (paste) GiveClashingLabels(schem, index);
  if (!paste) {
    doc.SheetNames = schem.sheetNames;
    doc.CurSheet = schem.currentSheet;
  }

  for (TSchGroup& g : schem.groups) {
    const int slot = index.groups.Take(doc.SchGroups);
    CreateGroup(doc.SchGroups[static_cast<std::size_t>(slot)], slot);
    RegroupMembers(schem.elements, g.id, slot);
    RegroupMembers(schem.ports, g.id, slot);
    RegroupMembers(schem.shapes, g.id, slot);
    RegroupMembers(schem.tables, g.id, slot);
    RegroupMembers(schem.nets, g.id, slot);
    RegroupMembers(schem.buses, g.id, slot);
    g.id = slot;
    doc.SchGroups[static_cast<std::size_t>(slot)] = g;
  }
  // An object whose group did not come with it (its members copied without the group) names
  // a slot of the live schematic: pasted, it would join the original's group, or whichever
  // group takes that slot next. It belongs to no group.
  const auto leaveForeignGroups = [](auto& list) {
    for (auto& item : list)
      if (!item.mark) item.group = -1;
  };
  leaveForeignGroups(schem.elements);
  leaveForeignGroups(schem.ports);
  leaveForeignGroups(schem.shapes);
  leaveForeignGroups(schem.tables);
  leaveForeignGroups(schem.nets);
  leaveForeignGroups(schem.buses);

  // Each object's old index to its new slot; a reference is renumbered once, by the first
  // object of the snapshot that carried its number, and marked so (a later object whose old
  // index equals an earlier one's new slot never takes it over).
  SlotMap elementSlots;
  for (TElement& e : schem.elements) {
    const auto slot = static_cast<std::int32_t>(index.elements.Take(doc.SchElements));
    elementSlots.emplace(e.index, slot);
    e.index = slot;
    TElement& live = doc.SchElements[static_cast<std::size_t>(slot)];
    CopyElement(live, e);
    if (paste) live.sheet = cur;
    index.AddElement(live);
  }
  for (TNet& n : schem.nets) {
    for (std::size_t k = 0; k < n.pinElements.size(); ++k) {
      bool mark = n.pinMarks[k];
      Renumber(n.pinElements[k], mark, elementSlots);
      n.pinMarks[k] = mark;
    }
    for (TNLine& w : n.wires) {
      if (w.startKind == ekPin) Renumber(w.startRef, w.visited, elementSlots);
      if (w.endKind == ekPin) Renumber(w.endRef, w.copyMark, elementSlots);
    }
  }

  SlotMap portSlots;
  for (TVia& p : schem.ports) {
    const std::int32_t slot = index.ports.Take(doc.SchPorts);
    CreatePort(doc.SchPorts[static_cast<std::size_t>(slot)], slot, cur, 0.0, 0.0);
    portSlots.emplace(p.index, slot);
    p.index = slot;
    TVia& live = doc.SchPorts[static_cast<std::size_t>(slot)];
    CopyVia(live, p);
    if (paste) live.sheet = cur;
  }
  for (TBus& b : schem.buses)
    for (TNLine& w : b.wires) {
      if (w.startKind == ekPort) Renumber(w.startRef, w.visited, portSlots);
      if (w.endKind == ekPort) Renumber(w.endRef, w.copyMark, portSlots);
    }

  // Only a paste renames: a restored document keeps its names, buses of one name on several
  // sheets included (they meet through their ports by that name). The bus wires are all copied
  // before the net entries on them are renumbered, which touches neither.
  SlotMap busSlots;
  for (TBus& b : schem.buses) {
    std::string name = b.name;
    if (paste) name = index.UniqueBusName(b.name);
    const std::int32_t slot = index.buses.Take(doc.SchBuses);
    CreateNamedBus(doc.SchBuses[static_cast<std::size_t>(slot)], slot, name);
    busSlots.emplace(b.index, slot);
    b.index = slot;
    TBus& live = doc.SchBuses[static_cast<std::size_t>(slot)];
    CopyBus(live, b);
    live.name = name;
    if (live.used) index.AddBusName(live.name);
    if (paste)
      for (TNLine& w : live.wires) w.sheet = cur;
  }
  for (TNet& n : schem.nets)
    for (TNLine& w : n.wires) {
      if (w.endKind == ekBusEntry) Renumber(w.endBus, w.copyMark, busSlots);
      // A start on a bus is renumbered like an end, so it never names another bus.
      if (w.startKind == ekBusEntry) Renumber(w.startBus, w.visited, busSlots);
    }

  for (TNet& n : schem.nets) {
    std::string name = n.name;
    if (paste) name = index.UniqueNetName(n.name);
    const std::int32_t slot = index.nets.Take(doc.SchNets);
    doc.SchNets[static_cast<std::size_t>(slot)] = CreateNamedNet(slot, name);
    n.index = slot;
    TNet& live = doc.SchNets[static_cast<std::size_t>(slot)];
    CopyNet(live, n);
    live.name = name;
    if (live.used) index.AddNetName(live.name);
    if (paste)
      for (TNLine& w : live.wires) w.sheet = cur;
  }

  for (const TPShape& sh : schem.shapes) {
    const int slot = index.shapes.Take(doc.SchShapes);
    TPShape& live = doc.SchShapes[static_cast<std::size_t>(slot)];
    CopyPShape(live, sh);
    live.mark = false;
    if (paste) live.sheet = cur;
  }

  for (const TPTable& t : schem.tables) {
    const int slot = index.tables.Take(doc.SchTables);
    TPTable& live = doc.SchTables[static_cast<std::size_t>(slot)];
    CopyPTable(live, t);
    // A fresh slot may hold a freed table's scratch: the pasted one arrives as copied.
    live.selected = t.selected;
    live.mark = false;
    live.selectedColumn = live.selectedRow = -1;
    if (paste) live.sheet = cur;
  }
}

// The steps of the merge that look at the whole document: bus members, owners, cut ends, port
// links and connectivity, wire ends, empty groups and the power-and-ground visibility.
void FinishMerge(Schematic& doc, const SchOptions& opt) {
  for (TBus& b : doc.SchBuses) b.memberNets.clear();
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i) {
    const TNet& n = doc.SchNets[i];
    if (!n.used) continue;
    for (const TNLine& w : n.wires) {
      if (w.endKind == ekBusEntry) AddBusMember(doc, w.endBus, static_cast<std::int32_t>(i));
      if (w.startKind == ekBusEntry) AddBusMember(doc, w.startBus, static_cast<std::int32_t>(i));
    }
  }

  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    for (TNLine& w : doc.SchNets[i].wires) w.owner = static_cast<std::int32_t>(i);
  for (std::size_t i = 0; i < doc.SchBuses.size(); ++i)
    for (TNLine& w : doc.SchBuses[i].wires) w.owner = static_cast<std::int32_t>(i);

  // Cut ends: a cut can hand a stretch to another wire, so the cutter looks again after each.
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i) {
    if (!doc.SchNets[i].used) continue;
    const int net = static_cast<int>(i);
    CutMatchingNetWireEnds(doc, net, [](const TNLine& w, bool atEnd) { return !atEnd && w.startCut; });
    CutMatchingNetWireEnds(doc, net, [](const TNLine& w, bool atEnd) { return atEnd && w.endCut; });
    for (TNLine& w : doc.SchNets[i].wires) w.startCut = w.endCut = false;
  }

  UpdatePortLinks(doc, opt);

  for (std::size_t i = 0; i < doc.SchBuses.size(); ++i)
    if (doc.SchBuses[i].used)
      for (std::size_t k = 0; k < doc.SchBuses[i].wires.size(); ++k)
        UpdateBusWireEnds(doc, doc.SchBuses[i].wires[k]);
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used)
      for (std::size_t k = 0; k < doc.SchNets[i].wires.size(); ++k)
        UpdateNetWireEnds(doc, doc.SchNets[i].wires[k]);

  PurgeEmptyGroups(doc);
  ApplyPowerGroundVisibility(doc, opt.N_PowerGnd);
}

}  // namespace

void MergeSchem(Schematic& doc, TSchem& schem, MergeMode mode, double dx, double dy,
                const SchOptions& opt) {
  MergeIndex index(doc, opt);
  MergeObjects(doc, schem, mode, dx, dy, index);
  FinishMerge(doc, opt);
}

void RestoreSchem(Schematic& doc, const TSchem& schem, const SchOptions& opt) {
  // The merge renumbers and marks the snapshot; an undo slot or a file image stays as it was.
  TSchem copy = schem;
  doc.SchElements.clear();
  doc.SchPorts.clear();
  doc.SchShapes.clear();
  doc.SchTables.clear();
  doc.SchNets.clear();
  doc.SchBuses.clear();
  // The old groups would only be freed by the merge; emptied here, the restored document's
  // groups take the same dense slots on every restore.
  doc.SchGroups.clear();
  MergeSchem(doc, copy, MergeMode::Restore, 0.0, 0.0, opt);
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used) UpdateNetPinSheetFlags(doc, static_cast<int>(i));
  FixDuplicateLabels(doc);
}

void RestoreSchem(Schematic& doc, const TSchem& schem, bool hidePowerGnd) {
  SchOptions opt;
  opt.N_PowerGnd = hidePowerGnd;
  RestoreSchem(doc, schem, opt);
}

void ShiftSchemBack(TSchem& schem, std::int32_t curSheet, double dx, double dy) {
  ShiftSnapshot(schem, curSheet, -dx, -dy);
}

namespace {

void AfterPaste(Schematic& doc, const SchOptions& opt) {
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used) RebuildNetPins(doc, static_cast<int>(i));
  UpdatePortLinks(doc, opt);
}

}  // namespace

void PasteSchem(Schematic& doc, TSchem& clip, const SchOptions& opt) {
  DeselectAll(doc);
  MergeSchem(doc, clip, MergeMode::Paste, kPasteStep, kPasteStep, opt);
  AfterPaste(doc, opt);
}

namespace {

// What the connectivity and clean-up steps of a merge can change that a later merge reads: which
// slots are used, how many wires each net and bus has (and points each bus wire, which an entry
// onto a bus that was not copied is checked against), and the net and bus names.
struct SlotLayout {
  std::vector<std::int64_t> counts;
  std::vector<std::string> names;
  friend bool operator==(const SlotLayout&, const SlotLayout&) = default;
};

SlotLayout SlotLayoutOf(const Schematic& doc) {
  SlotLayout l;
  auto used = [&l](const auto& records) {
    l.counts.push_back(static_cast<std::int64_t>(records.size()));
    for (const auto& r : records) l.counts.push_back(r.used ? 1 : 0);
  };
  used(doc.SchElements);
  used(doc.SchPorts);
  used(doc.SchShapes);
  used(doc.SchTables);
  used(doc.SchGroups);
  for (const TNet& n : doc.SchNets) {
    l.counts.push_back(n.used ? static_cast<std::int64_t>(n.wires.size()) : -1);
    if (n.used) l.names.push_back(n.name);
  }
  for (const TBus& b : doc.SchBuses) {
    l.counts.push_back(b.used ? static_cast<std::int64_t>(b.wires.size()) : -1);
    if (!b.used) continue;
    l.names.push_back(b.name);
    for (const TNLine& w : b.wires) l.counts.push_back(static_cast<std::int64_t>(w.points.size()));
  }
  return l;
}

}  // namespace

void ArrayPasteSchem(Schematic& doc, TSchem& clip, const std::vector<TDPoint>& offsets,
                     const SchOptions& opt) {
  CopySelectionToSchem(clip, doc);
  if (offsets.empty()) {
    AfterPaste(doc, opt);
    return;
  }
  // The copies are numbered as pasting them one by one numbers them: each merge's connectivity
  // pass may split a net or join buses through their ports, and the next copy then takes the
  // slots that pass freed or left. When the first copy's pass moves no slot, every later copy,
  // the same objects shifted, would move none either: the later copies are merged from an index
  // of the document built once, and the passes over the whole document run once after the last
  // (thousands of copies would otherwise cost the square of the count). Otherwise each copy
  // keeps its own passes, the index brought up to date after them rather than built anew (a new
  // one counts every label and name through again at every copy).
  MergeIndex index(doc, opt);
  MergeObjects(doc, clip, MergeMode::Paste, offsets[0].x, offsets[0].y, index);
  const SlotLayout merged = SlotLayoutOf(doc);
  FinishMerge(doc, opt);
  const bool passesLater = SlotLayoutOf(doc) == merged;
  if (!passesLater) index.AfterPasses(doc);
  ShiftSchemBack(clip, doc.CurSheet, offsets[0].x, offsets[0].y);
  for (std::size_t k = 1; k < offsets.size(); ++k) {
    const TDPoint& d = offsets[k];
    MergeObjects(doc, clip, MergeMode::Paste, d.x, d.y, index);
    if (!passesLater) {
      FinishMerge(doc, opt);
      index.AfterPasses(doc);
    }
    ShiftSchemBack(clip, doc.CurSheet, d.x, d.y);
  }
  if (passesLater && offsets.size() > 1) FinishMerge(doc, opt);
  AfterPaste(doc, opt);
}

void CopyElement(TElement& dst, const TElement& src) {
  if (&dst == &src) return;
  const bool mark = dst.mark;
  std::vector<bool> connected;
  for (const TECont& p : dst.pins) connected.push_back(p.connected);
  dst = src;
  dst.mark = mark;
  for (std::size_t i = 0; i < dst.pins.size(); ++i)
    dst.pins[i].connected = i < connected.size() && connected[i];
  AssignPinNumbers(dst);
}

bool SchemNamesImage(const TSchem& schem, std::int32_t slot) {
  for (const TPShape& sh : schem.shapes)
    if (sh.kind == skImage && sh.imageSlot == slot) return true;
  return false;
}

bool SchemHasObjects(const TSchem& schem) {
  return !schem.elements.empty() || !schem.ports.empty() || !schem.shapes.empty() ||
         !schem.tables.empty() || !schem.nets.empty() || !schem.buses.empty();
}

void ApplyPowerGroundVisibility(Schematic& doc, bool hidePowerGnd) {
  // Hidden, the power wires are marked as switching hiding on marks them: a snapshot taken
  // before the switch holds them unmarked, and restored unmarked they would stay on their sheet
  // beside their hidden part, and differ from the document the switch had made.
  if (hidePowerGnd)
    for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n)
      if (doc.SchNets[n].used) MarkPowerWires(doc, n);
  auto apply = [&](std::int32_t& sheet) {
    if ((hidePowerGnd && sheet >= 0) || (!hidePowerGnd && sheet < 0)) sheet = PowerGndSheet(sheet);
  };
  for (TElement& e : doc.SchElements)
    if (e.used && e.partType == 1) apply(e.sheet);
  for (TNet& n : doc.SchNets)
    if (n.used)
      for (TNLine& w : n.wires) {
        if (!w.power) continue;
        // A hidden connection is on no sheet whether power and ground are shown or not: -1
        // mapped with the rest would become -9 on every open, undo and redo with the setting
        // off, and back again on the next.
        if (IsHiddenLinkSheet(w.sheet))
          w.sheet = kHiddenLinkSheet;
        else
          apply(w.sheet);
      }
}

}  // namespace rozararez
