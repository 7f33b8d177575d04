#include "rozararez/files/schem.h"

#include <unordered_map>

#include "rozararez/model/arrays.h"
#include "rozararez/model/copies.h"

namespace rozararez {

namespace {

// Old slot number (as the snapshot's index fields hold it) to the slot taken on restore.
using SlotMap = std::unordered_map<std::int32_t, std::int32_t>;

std::int32_t Mapped(const SlotMap& m, std::int32_t old, std::int32_t missing) {
  auto it = m.find(old);
  return it == m.end() ? missing : it->second;
}

}  // namespace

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
  CopyGroup(g, doc.SchGroups[static_cast<std::size_t>(i)]);
  schem.groups.push_back(g);
}

void SchemAddNet(TSchem& schem, const Schematic& doc, int i) {
  TNet n;
  CopyNet(n, doc.SchNets[static_cast<std::size_t>(i)]);
  schem.nets.push_back(std::move(n));
}

void SchemAddBus(TSchem& schem, const Schematic& doc, int i) {
  TBus b;
  CopyBus(b, doc.SchBuses[static_cast<std::size_t>(i)]);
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

void RestoreSchem(Schematic& doc, const TSchem& schem, bool hidePowerGnd) {
  SlotMap elements, ports, nets, buses, groups;
  for (std::size_t i = 0; i < schem.elements.size(); ++i)
    elements.emplace(schem.elements[i].index, static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < schem.ports.size(); ++i)
    ports.emplace(schem.ports[i].index, static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < schem.nets.size(); ++i)
    nets.emplace(schem.nets[i].index, static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < schem.buses.size(); ++i)
    buses.emplace(schem.buses[i].index, static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < schem.groups.size(); ++i)
    groups.emplace(schem.groups[i].id, static_cast<std::int32_t>(i));
  auto group = [&](std::int32_t g) { return g < 0 ? g : Mapped(groups, g, -1); };

  Schematic out;
  out.Pages = std::move(doc.Pages);
  out.SchImages = std::move(doc.SchImages);
  out.SheetNames = schem.sheetNames;
  out.CurSheet = schem.currentSheet;

  for (std::size_t i = 0; i < schem.elements.size(); ++i) {
    TElement e = schem.elements[i];
    e.index = static_cast<std::int32_t>(i);
    e.group = group(e.group);
    e.mark = false;
    for (TECont& pin : e.pins) pin.net = pin.net < 0 ? pin.net : Mapped(nets, pin.net, -1);
    out.SchElements.push_back(std::move(e));
  }
  for (std::size_t i = 0; i < schem.ports.size(); ++i) {
    TVia p = schem.ports[i];
    p.index = static_cast<std::int32_t>(i);
    p.group = group(p.group);
    p.mark = false;
    out.SchPorts.push_back(std::move(p));
  }
  for (const TPShape& s0 : schem.shapes) {
    TPShape s = s0;
    s.group = group(s.group);
    s.mark = false;
    out.SchShapes.push_back(std::move(s));
  }
  for (const TPTable& t0 : schem.tables) {
    TPTable t = t0;
    t.group = group(t.group);
    t.mark = false;
    t.selectedColumn = -1;
    t.selectedRow = -1;
    out.SchTables.push_back(std::move(t));
  }
  // A pin end whose element is missing comes loose rather than naming some other element.
  auto pinEnd = [&](std::int32_t& kind, std::int32_t& ref) {
    if (kind != ekPin) return;
    ref = Mapped(elements, ref, -1);
    if (ref < 0) kind = ekFree;
  };
  auto busEnd = [&](std::int32_t& kind, std::int32_t& bus) {
    if (kind != ekBusEntry) return;
    bus = Mapped(buses, bus, -1);
    if (bus < 0) kind = ekFree;
  };
  for (std::size_t i = 0; i < schem.nets.size(); ++i) {
    TNet n = schem.nets[i];
    n.index = static_cast<std::int32_t>(i);
    n.group = group(n.group);
    n.mark = false;
    n.pinMarks.clear();
    std::vector<std::int32_t> pe, pp;
    for (std::size_t k = 0; k < n.pinElements.size() && k < n.pinPositions.size(); ++k) {
      std::int32_t e = Mapped(elements, n.pinElements[k], -1);
      if (e < 0) continue;
      pe.push_back(e);
      pp.push_back(n.pinPositions[k]);
    }
    n.pinElements = std::move(pe);
    n.pinPositions = std::move(pp);
    for (TNLine& w : n.wires) {
      pinEnd(w.startKind, w.startRef);
      pinEnd(w.endKind, w.endRef);
      busEnd(w.startKind, w.startBus);
      busEnd(w.endKind, w.endBus);
      w.owner = n.index;
      w.visited = w.copyMark = w.startCut = w.endCut = false;
    }
    out.SchNets.push_back(std::move(n));
  }
  auto portEnd = [&](std::int32_t& kind, std::int32_t& ref) {
    if (kind != ekPort) return;
    ref = Mapped(ports, ref, -1);
    if (ref < 0) kind = ekPin;  // a bus wire's kind 0: attached to nothing
  };
  for (std::size_t i = 0; i < schem.buses.size(); ++i) {
    TBus b = schem.buses[i];
    b.index = static_cast<std::int32_t>(i);
    b.group = group(b.group);
    b.mark = false;
    b.memberMarks.clear();
    b.memberNets.clear();
    for (TNLine& w : b.wires) {
      portEnd(w.startKind, w.startRef);
      portEnd(w.endKind, w.endRef);
      w.owner = b.index;
      w.visited = w.copyMark = w.startCut = w.endCut = false;
    }
    out.SchBuses.push_back(std::move(b));
  }
  // Bus membership follows from the net wires that end on a bus.
  for (const TNet& n : out.SchNets)
    for (const TNLine& w : n.wires)
      if (w.endKind == ekBusEntry && w.endBus >= 0 &&
          w.endBus < static_cast<std::int32_t>(out.SchBuses.size()))
        AddBusMember(out.SchBuses[static_cast<std::size_t>(w.endBus)], n.index);
  for (std::size_t i = 0; i < schem.groups.size(); ++i) {
    TSchGroup g = schem.groups[i];
    g.id = static_cast<std::int32_t>(i);
    g.mark = false;
    out.SchGroups.push_back(g);
  }
  ApplyPowerGroundVisibility(out, hidePowerGnd);
  doc = std::move(out);
}

bool SchemHasObjects(const TSchem& schem) {
  return !schem.elements.empty() || !schem.ports.empty() || !schem.shapes.empty() ||
         !schem.nets.empty() || !schem.buses.empty();
}

void ApplyPowerGroundVisibility(Schematic& doc, bool hidePowerGnd) {
  auto apply = [&](std::int32_t& sheet) {
    if ((hidePowerGnd && sheet >= 0) || (!hidePowerGnd && sheet < 0)) sheet = PowerGndSheet(sheet);
  };
  for (TElement& e : doc.SchElements)
    if (e.used && e.partType == 1) apply(e.sheet);
  for (TNet& n : doc.SchNets)
    if (n.used)
      for (TNLine& w : n.wires)
        if (w.power) apply(w.sheet);
}

}  // namespace rozararez
