/*
 * Flattens a board, schematic, symbol or pattern into one list of PasteItem, so that two states of
 * a document can be compared as text. What an offset moves goes into an object's `xy`; what a copy
 * must keep goes into `rest`, mostly built by the helpers in `detail`. An object is known by its
 * index, taken from the list's size just before the push, and slot-to-index maps turn the
 * document's own references into such indices. The board and schematic builders queue their joins
 * until the objects are listed, then append them and the group joins; the symbol and pattern
 * builders make no joins.
 */
#pragma once
// Each program's document as the paste walk sees it (paste_relation.h): its objects with the
// points that place them, and the joins between them.
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "common/pattern.h"
#include "common/complib.h"
#include "layout/board/board.h"
#include "rozararez/model/schematic.h"
#include "tests/agree/paste_relation.h"

namespace vqtest {

namespace detail {
// Four decimals, so that rounding noise does not make two texts differ. Values that would round to
// nothing become plain zero first: -0.00003 would otherwise print as "-0.0000" and not match
// "0.0000".
inline std::string Num(double v) {
  char n[32];
  std::snprintf(n, sizeof n, "%.4f", std::abs(v) < 5e-5 ? 0.0 : v);
  return n;
}
// The pad's own x and y are part of the text, which an offset does not touch. A caller that gives
// the pad's position in `xy` must zero them first, as PatternItems does.
inline std::string PadText(const common::TContact& p) {
  std::string out = p.numberText + ":" + Num(p.x) + "," + Num(p.y) + "," + Num(p.width) + "," +
                    Num(p.height) + "," + Num(p.hole) + "," + std::to_string(p.shape) +
                    (p.orientation ? "o" : "") + (p.surface ? "s" : "");
  for (const common::TDPoint& q : p.polygon) out += "," + Num(q.x) + " " + Num(q.y);
  return out;
}
// The third point is written whatever the kind, unlike in PatternItems, which takes it for skArc3
// alone.
inline std::string ShapeText(const common::TComShape& s) {
  return std::to_string(s.kind) + ":" + Num(s.x1) + "," + Num(s.y1) + "," + Num(s.x2) + "," +
         Num(s.y2) + "," + Num(s.x3) + "," + Num(s.y3);
}
// Holds the hole's position, so it suits a hole told as part of its component; PatternItems puts
// the position in `xy` and writes the two diameters itself.
inline std::string HoleText(const common::TComHole& h) {
  return Num(h.outerDiameter) + "/" + Num(h.holeDiameter) + "@" + Num(h.x) + "," + Num(h.y);
}
// As with PadText, x and y are in the text: right for a pin inside a part, while SymbolItems
// zeroes them because there the pin itself moves.
inline std::string PinText(const common::TECont& p) {
  return p.number + "/" + p.name + ":" + Num(p.x) + "," + Num(p.y) + ",o" +
         std::to_string(p.orientation) + ",l" + Num(p.length) + ",t" + std::to_string(p.pinType) +
         ",p" + std::to_string(p.padIndex);
}
// A drawing shape (a symbol's, a sheet's) as an object: `x`, `y` added to its points.
inline PasteItem ShapeItem(const common::TPShape& s, double x = 0, double y = 0) {
  // The points stay out of `rest`, and the sheet goes in, so a copy put on another sheet does not
  // match. `selected` is left false; callers that need it set it after the push.
  PasteItem i{"shape", {}, std::to_string(s.kind) + "/" + Num(s.width) + "/" + s.text + "/" +
                           s.fontName + "/" + std::to_string(s.fontSize) + "/" +
                           std::to_string(s.textSource) + "/r" + std::to_string(s.rotation) +
                           "/s" + std::to_string(s.sheet)};
  // ObjectText adds dx at even places of `xy` and dy at odd ones, so x and y must be pushed
  // strictly in turn.
  for (const common::TDPoint& q : s.points) {
    i.xy.push_back(q.x + x);
    i.xy.push_back(q.y + y);
  }
  return i;
}
// Leaves out the table's corners, which both callers give in `xy`.
inline std::string TableText(const sheets::TTable& t) {
  std::string rest = "r" + std::to_string(t.rotation) + "/" + t.fontName + "/cols";
  for (double w : t.columnWidths) rest += " " + Num(w);
  rest += "/rows";
  for (double h : t.rowHeights) rest += " " + Num(h);
  rest += "/cells";
  for (const auto& column : t.cells)
    for (const auto& cell : column) rest += " " + cell.text;
  return rest;
}
// Joins every two of `members` by a join of `kind`.
inline void JoinAll(PasteItems& items, const std::vector<int>& members, const std::string& kind,
                    const std::string& rest = {}) {
  // Pairs rather than one item per group, since a join holds two indices: members 3, 5 and 8 give
  // 3-5, 3-8 and 5-8, and a single member gives none. When only part of a group is selected, the
  // pairs within that part still stand.
  for (std::size_t i = 0; i < members.size(); ++i)
    for (std::size_t j = i + 1; j < members.size(); ++j)
      items.push_back({kind, {}, rest, members[i], members[j]});
}
}  // namespace detail

// The board: its components (with their pads, graphic items and holes), trace chains, shapes,
// tables and pours, and each pad where its component is; joined are two pads of one net, a
// chain's end and the pad it sits on, and two members of one group. Nets' names and components' RefDes are a
// copy's own.
inline PasteItems BoardItems(const layout::Board& b) {
  using namespace detail;
  PasteItems items;
  // Keyed by the slots in BoardComponents and `pads`, dead ones counted, because nets and chains
  // refer to pads by those slots. A pad that was not listed has no entry, and a reference to it
  // makes no join.
  std::map<std::pair<int, int>, int> pad;  // component slot, pad slot -> item
  std::map<int, std::vector<int>> groups;
  for (std::size_t i = 0; i < b.BoardComponents.size(); ++i) {
    const layout::TComponent& c = b.BoardComponents[i];
    if (!c.alive) continue;
    // Pads, shapes and holes are written with their coordinates into the component's text, so they
    // count as fixed to it: a copy with one pad shifted against the others no longer matches.
    std::string rest = c.type + "/" + c.value + "/" + c.patternName + "/k" + std::to_string(c.kind) +
                       "/r" + std::to_string(c.rotation) + (c.bottomSide ? "/bottom" : "/top") +
                       "/" + Num(c.bodyWidth) + "x" + Num(c.bodyHeight) + "/pads";
    for (const common::TContact& p : c.pads)
      if (p.number > 0) rest += " " + PadText(p);
    rest += "/shapes";
    for (const common::TComShape& s : c.shapes) rest += " " + ShapeText(s);
    rest += "/holes";
    for (const common::TComHole& h : c.holes)
      if (h.live) rest += " " + HoleText(h);
    // The size before the push is the index the component is about to get, so this must stay ahead
    // of the push_back.
    if (c.group >= 0) groups[c.group].push_back(static_cast<int>(items.size()));
    items.push_back({"component", {c.x, c.y}, rest, -1, -1, c.selected});
    // Each pad an object of its own, where its component is: nets and traces join pads.
    for (std::size_t k = 0; k < c.pads.size(); ++k)
      if (c.pads[k].number > 0) {
        pad[{static_cast<int>(i), static_cast<int>(k)}] = static_cast<int>(items.size());
        // Placed at the component's point, since the pad's own coordinates are already in the
        // component's text. It takes the component's selection, so that joins between pads of
        // selected components belong to what a copy must hold.
        items.push_back({"pad", {c.x, c.y}, c.pads[k].numberText + " of " + c.type, -1, -1, c.selected});
      }
  }
  // Joins wait here while objects are still being added, which keeps them behind the objects in
  // the finished list.
  struct Join { int a, b; std::string rest; };
  std::vector<Join> joins;
  // Two pads of one net, as the net lists them and as each pad names its net.
  std::map<int, std::vector<int>> onNet;
  // Net membership is read from both sides, here from each pad's `net` and below from each net's
  // `pins`, with different texts. A paste that fills in one side and not the other therefore lacks
  // joins of one kind.
  for (std::size_t i = 0; i < b.BoardComponents.size(); ++i) {
    const layout::TComponent& c = b.BoardComponents[i];
    if (!c.alive) continue;
    for (std::size_t k = 0; k < c.pads.size(); ++k)
      if (auto f = pad.find({static_cast<int>(i), static_cast<int>(k)}); f != pad.end() && c.pads[k].net >= 0)
        onNet[c.pads[k].net].push_back(f->second);
  }
  // The net's number stays out of the join, so a copy on a net with another number still matches.
  for (const auto& [net, pins] : onNet)
    for (std::size_t i = 0; i < pins.size(); ++i)
      for (std::size_t j = i + 1; j < pins.size(); ++j) joins.push_back({pins[i], pins[j], "pad net"});
  for (const layout::TNet& n : b.BoardNets) {
    if (!n.alive) continue;
    std::vector<int> pins;
    for (const layout::TNetPin& p : n.pins)
      if (auto f = pad.find({p.component, p.pad}); f != pad.end()) pins.push_back(f->second);
    // Pads at items 4, 7 and 9 give the joins 4-7, 4-9 and 7-9.
    for (std::size_t i = 0; i < pins.size(); ++i)
      for (std::size_t j = i + 1; j < pins.size(); ++j) joins.push_back({pins[i], pins[j], "net"});
    std::vector<int> members;
    for (const layout::TNLine& chain : n.chains) {
      // The widths and via sizes of the net are repeated in each of its chains, because the net is
      // no object of its own and a change in them would otherwise go unseen.
      PasteItem t{"trace", {}, Num(n.width) + "/" + Num(n.viaDiameter) + "/" + Num(n.viaRing)};
      // A chain has no selection of its own here: selecting the net selects each of its chains.
      t.selected = n.selected;
      for (const layout::TTracePoint& q : chain.points) {
        t.xy.push_back(q.x);
        t.xy.push_back(q.y);
        t.rest += " " + std::to_string(q.layer) + ":" + Num(q.width) + ":" + Num(q.viaDiameter) +
                  ":" + Num(q.viaRing) + (q.through ? "t" : "");
      }
      const int at = static_cast<int>(items.size());
      items.push_back(t);
      members.push_back(at);
      // "start" and "end" go into the join's text, so a copy with its two ends swapped does not
      // match. An end whose joined flag is set gives no join, nor does one whose owner and pad
      // slot are not in `pad`.
      for (const auto& [joined, owner, padSlot, end] :
           {std::tuple{chain.startJoined, chain.startOwner, chain.startPad, "start"},
            std::tuple{chain.endJoined, chain.endOwner, chain.endPad, "end"}}) {
        if (joined) continue;
        if (auto f = pad.find({owner, padSlot}); f != pad.end())
          joins.push_back({at, f->second, end});
      }
    }
    // The group belongs to the net, so each of its chains becomes a member.
    if (n.group >= 0)
      for (int m : members) groups[n.group].push_back(m);
  }
  for (const layout::TPShape& s : b.BoardShapes) {
    if (!s.alive) continue;
    // The layer, the line width and the colours are in the text, so a copy that lands on another
    // layer or changes colour differs from its original.
    PasteItem i{"shape", {}, std::to_string(s.type) + "/" + std::to_string(s.layerKind) + "/" +
                             std::to_string(s.signalLayer) + (s.allLayers ? "a" : "") + "/" +
                             Num(s.lineWidth) + "/" + s.text + "/" + s.fontName + "/" +
                             std::to_string(s.fontSize) + "/r" + std::to_string(s.rotation) + "/" +
                             std::to_string(s.lineColor) + "," + std::to_string(s.fillColor) + "," +
                             std::to_string(s.textColor)};
    i.selected = s.selected;
    for (const common::TDPoint& q : s.points) {
      i.xy.push_back(q.x);
      i.xy.push_back(q.y);
    }
    if (s.group >= 0) groups[s.group].push_back(static_cast<int>(items.size()));
    items.push_back(i);
  }
  for (const layout::TPTable& t : b.BoardTables) {
    if (!t.alive) continue;
    const std::string rest = "l" + std::to_string(t.layer) + "/" + TableText(t);
    if (t.group >= 0) groups[t.group].push_back(static_cast<int>(items.size()));
    // Two corners place the table, and both move by the same offset, so a copy of another size
    // does not match.
    items.push_back({"table", {t.x1, t.y1, t.x2, t.y2}, rest, -1, -1, t.selected});
  }
  for (const layout::TPlane& p : b.BoardPlanes) {
    if (!p.alive) continue;
    // The outline places the pour; the layer, clearance and line width must be the same in a copy.
    PasteItem i{"pour", {}, "l" + std::to_string(p.layer) + "/" + Num(p.clearance) + "/" +
                            Num(p.lineWidth)};
    i.selected = p.selected;
    for (const common::TDPoint& q : p.outline) {
      i.xy.push_back(q.x);
      i.xy.push_back(q.y);
    }
    if (p.group >= 0) groups[p.group].push_back(static_cast<int>(items.size()));
    items.push_back(i);
  }
  // The indices in `joins` are still right because items are only ever appended.
  for (const Join& j : joins) items.push_back({"joined", {}, j.rest, j.a, j.b});
  // The group's number is not written, so a copy's group may have a new one; what counts is which
  // objects are together.
  for (const auto& [g, members] : groups) JoinAll(items, members, "grouped");
  return items;
}

// The schematic: its parts (with their pins and shapes), each pin where its part is, wires,
// bus segments, ports, shapes and tables; joined are two pins of one net, a wire's end and the
// pin, wire, bus or port it ends on, a bus and its ports, and two members of one group. Names
// of nets and buses and parts' designators are a copy's own.
inline PasteItems SchematicItems(const rozararez::Schematic& m) {
  using namespace detail;
  using namespace rozararez;
  PasteItems items;
  std::map<std::pair<int, int>, int> pin;  // element slot, pin position -> item
  std::map<int, int> port;                 // port slot -> item
  std::map<int, std::vector<int>> groups;
  // Membership counts only when the number is in range and its group is in use; otherwise the item
  // is listed without a group. Call it before pushing the item, with the size of the list as its
  // index.
  const auto group = [&m, &groups](std::int32_t g, int item) {
    if (g >= 0 && static_cast<std::size_t>(g) < m.SchGroups.size() &&
        m.SchGroups[static_cast<std::size_t>(g)].used)
      groups[g].push_back(item);
  };
  for (std::size_t i = 0; i < m.SchElements.size(); ++i) {
    const TElement& e = m.SchElements[i];
    if (!e.used) continue;
    std::string rest = e.type + "/" + e.value + "/" + e.component + "/" + e.partName + "/" +
                       e.sectionSuffix + "/" + Num(e.width) + "x" + Num(e.height) + "/m" +
                       std::to_string(e.reserved) + "/s" + std::to_string(e.sheet) + "/pins";
    for (const common::TECont& p : e.pins)
      if (p.used) rest += " " + PinText(p);
    rest += "/shapes";
    // The shape's points are turned into text, not into `xy`, because the shape belongs to the
    // part and must not shift against it.
    for (const common::TPShape& sh : e.shapes) rest += " " + ObjectText(ShapeItem(sh), 0, 0);
    group(e.group, static_cast<int>(items.size()));
    items.push_back({"part", {e.x, e.y}, rest, -1, -1, e.selected});
    for (std::size_t k = 0; k < e.pins.size(); ++k)
      if (e.pins[k].used) {
        pin[{static_cast<int>(i), static_cast<int>(k)}] = static_cast<int>(items.size());
        // As with a board's pads, the pin stands at its part's point and shares its selection; it
        // is there for wires and nets to join.
        items.push_back({"pin", {e.x, e.y}, e.pins[k].number + " of " + e.type, -1, -1, e.selected});
      }
  }
  for (std::size_t i = 0; i < m.SchPorts.size(); ++i) {
    const TVia& v = m.SchPorts[i];
    if (!v.used) continue;
    port[static_cast<int>(i)] = static_cast<int>(items.size());
    group(v.group, static_cast<int>(items.size()));
    // Unlike the names of nets and buses, a port's name is in the text, so a copy with a renamed
    // port does not match.
    items.push_back({"port", {v.x, v.y}, v.name + "/s" + std::to_string(v.sheet), -1, -1, v.selected});
  }
  struct Join { int a, b; std::string rest; };
  std::vector<Join> joins;
  // A net's or bus's wires, each an object; the wires of one owner by their positions.
  const auto wires = [&](const std::vector<TNLine>& ws, const char* kind, std::int32_t g,
                         bool selected, std::vector<int>& at) {
    for (const TNLine& w : ws) {
      PasteItem t{kind, {}, "s" + std::to_string(w.sheet)};
      t.selected = selected;
      for (const TWirePoint& q : w.points) {
        t.xy.push_back(q.x);
        t.xy.push_back(q.y);
      }
      // `at` gets one index per wire in the order of `ws`, so at[k] is the item of ws[k]. `ends`
      // relies on this to resolve a reference to another wire.
      at.push_back(static_cast<int>(items.size()));
      group(g, static_cast<int>(items.size()));
      items.push_back(t);
    }
  };
  // Call this after `wires` has filled `at` for the same list and `busWires` for the buses, since
  // a reference to a wire is resolved through them.
  const auto ends = [&](const std::vector<TNLine>& ws, const std::vector<int>& at,
                        const std::map<int, std::vector<int>>& busWires) {
    for (std::size_t i = 0; i < ws.size(); ++i) {
      const TNLine& w = ws[i];
      for (const auto& [kind, ref, sub, bus, end] :
           {std::tuple{w.startKind, w.startRef, w.startSub, w.startBus, "start"},
            std::tuple{w.endKind, w.endRef, w.endSub, w.endBus, "end"}}) {
        // What `ref` means depends on the kind: an element slot for a pin, with `sub` as the pin's
        // position; a wire of the same owner for ekNetWire and ekBusWire; a port slot for ekPort;
        // a wire of the bus `bus` for ekBusEntry. If bus 2 has items 14 and 15, an entry with bus
        // 2 and ref 1 finds 15. Other kinds, and references that lead nowhere, leave -1 and make
        // no join.
        int other = -1;
        if (kind == ekPin) {
          if (auto f = pin.find({ref, sub}); f != pin.end()) other = f->second;
        } else if ((kind == ekNetWire || kind == ekBusWire) && ref >= 0 &&
                   static_cast<std::size_t>(ref) < at.size()) {
          other = at[static_cast<std::size_t>(ref)];
        } else if (kind == ekPort) {
          if (auto f = port.find(ref); f != port.end()) other = f->second;
        } else if (kind == ekBusEntry) {
          if (auto f = busWires.find(bus); f != busWires.end() && ref >= 0 &&
                                           static_cast<std::size_t>(ref) < f->second.size())
            other = f->second[static_cast<std::size_t>(ref)];
        }
        // `sub` is compared as well, so a copied wire that ends on another pin position of the
        // same part differs.
        if (other >= 0) joins.push_back({at[i], other, std::string(end) + " " + std::to_string(sub)});
      }
    }
  };
  // Filled for the buses in use before any end is resolved, because a wire may enter a bus that
  // comes later in SchBuses.
  std::map<int, std::vector<int>> busWires;
  for (std::size_t i = 0; i < m.SchBuses.size(); ++i) {
    const TBus& b = m.SchBuses[i];
    if (!b.used) continue;
    wires(b.wires, "bus segment", b.group, b.selected, busWires[static_cast<int>(i)]);
  }
  for (std::size_t i = 0; i < m.SchBuses.size(); ++i)
    if (m.SchBuses[i].used) {
      const TBus& b = m.SchBuses[i];
      // A bus's own wires: a bus wire's pin end is nothing.
      std::vector<TNLine> own = b.wires;
      // Done on a copy of the wires because the document is const; ekFree matches no branch in
      // `ends`, so such an end makes no join.
      for (TNLine& w : own) {
        if (w.startKind == ekPin) w.startKind = ekFree;
        if (w.endKind == ekPin) w.endKind = ekFree;
      }
      ends(own, busWires[static_cast<int>(i)], busWires);
    }
  for (const TNet& n : m.SchNets) {
    if (!n.used) continue;
    std::vector<int> pins;
    // The element slot and the pin position are parallel lists; the loop stops at the shorter one.
    for (std::size_t k = 0; k < n.pinElements.size() && k < n.pinPositions.size(); ++k)
      if (auto f = pin.find({n.pinElements[k], n.pinPositions[k]}); f != pin.end())
        pins.push_back(f->second);
    for (std::size_t i = 0; i < pins.size(); ++i)
      for (std::size_t j = i + 1; j < pins.size(); ++j) joins.push_back({pins[i], pins[j], "net"});
    // Fresh for each net, since a wire reference counts within its own net's wires.
    std::vector<int> at;
    wires(n.wires, "wire", n.group, n.selected, at);
    ends(n.wires, at, busWires);
  }
  for (const common::TPShape& sh : m.SchShapes) {
    if (!sh.used) continue;
    group(sh.group, static_cast<int>(items.size()));
    items.push_back(ShapeItem(sh));
    // ShapeItem does not carry the selection, and without it SelectedItems would pass the shape
    // over.
    items.back().selected = sh.selected;
  }
  for (const TPTable& t : m.SchTables) {
    if (!t.used) continue;
    group(t.group, static_cast<int>(items.size()));
    items.push_back({"table", {t.x1, t.y1, t.x2, t.y2}, "s" + std::to_string(t.sheet) + "/" + TableText(t), -1, -1, t.selected});
  }
  for (const Join& j : joins) items.push_back({"joined", {}, j.rest, j.a, j.b});
  for (const auto& [g, members] : groups) JoinAll(items, members, "grouped");
  return items;
}

// A symbol's part in the component editor: its pins and shapes.
inline PasteItems SymbolItems(const common::TERecord& part) {
  using namespace detail;
  PasteItems items;
  for (const common::TECont& p : part.pins)
    if (p.used) {
      // The position goes into `xy`, so it must leave the text: a pin at 20, 30 pasted at 30, 30
      // would otherwise have another `rest`, and CopyOffsets compares that before it tries an
      // offset.
      common::TECont here = p;
      here.x = here.y = 0;
      items.push_back({"pin", {p.x, p.y}, PinText(here), -1, -1, p.selected});
    }
  for (const common::TPShape& sh : part.shapes)
    if (sh.used) {
      items.push_back(ShapeItem(sh));
      items.back().selected = sh.selected;
    }
  return items;
}

// A pattern in the pattern editor: its pads, mounting holes and graphic items (these in
// fractions of the body, moved as the body's size scales them).
inline PasteItems PatternItems(const common::TComRecord& p) {
  using namespace detail;
  PasteItems items;
  for (const common::TContact& c : p.pads)
    if (c.number > 0) {
      // Zeroed for the same reason as a symbol's pin: the pad moves on its own here. Its selection
      // is read from `mark`.
      common::TContact at = c;
      at.x = at.y = 0;
      items.push_back({"pad", {c.x, c.y}, PadText(at), -1, -1, c.mark});
    }
  for (const common::TComHole& h : p.holes)
    if (h.live)
      items.push_back({"hole", {h.x, h.y}, Num(h.outerDiameter) + "/" + Num(h.holeDiameter), -1, -1, h.selected});
  // Multiplying by the body's size puts graphics in the same measure as pads and holes, so one
  // offset fits them together. If a paste widens the body from 8 to 16, a point at 0.25 has to
  // become 0.125 to stay at 2, and the products still agree.
  const double w = p.bodyWidth, h = p.bodyHeight;
  for (const common::TComShape& s : p.shapes)
    if (s.kind > 0) {
      PasteItem g{"graphic", {s.x1 * w, s.y1 * h, s.x2 * w, s.y2 * h}, std::to_string(s.kind)};
      g.selected = s.selected;
      // For other kinds the third point is left out, so whatever those fields hold cannot make a
      // copy differ.
      if (s.kind == common::skArc3) g.xy.insert(g.xy.end(), {s.x3 * w, s.y3 * h});
      items.push_back(g);
    }
  return items;
}

}  // namespace vqtest
