// The wire and bus steps of the pointer handlers: starting a wire at a pin or a branch on a net,
// fixing its corners, routing it live and committing it on a pin, a net or a bus; starting a bus
// free, on a bus or on a port, its rubber line and legs, and ending it on a bus, on a port or
// with the right button. Every finish is one undo step.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "rozararez/editor/completion.h"
#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/hover.h"
#include "rozararez/editor/press.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/wirepath.h"
#include "rozararez/model/wires.h"

namespace rozararez {
namespace {

// "Новая сеть": the name the add-to-bus window is preset with.
constexpr int kMsgNewNet = 24;
// A bus wire's end on nothing.
constexpr std::int32_t kBusFreeEnd = 0;

// The number of wires of a net or bus, as a wire reference counts them.
template <class Owner>
std::int32_t WireCount(const std::vector<Owner>& owners, int slot) {
  return static_cast<std::int32_t>(owners[static_cast<std::size_t>(slot)].wires.size());
}

TNet* UsedNet(Schematic& doc, int net) {
  if (!ValidIndex(doc.SchNets.size(), net)) return nullptr;
  TNet& n = doc.SchNets[static_cast<std::size_t>(net)];
  return n.used ? &n : nullptr;
}

TBus* UsedBus(Schematic& doc, int bus) {
  if (!ValidIndex(doc.SchBuses.size(), bus)) return nullptr;
  TBus& b = doc.SchBuses[static_cast<std::size_t>(bus)];
  return b.used ? &b : nullptr;
}

TECont* UsedPinOf(Schematic& doc, int element, int pin) {
  if (!ValidIndex(doc.SchElements.size(), element)) return nullptr;
  TElement& e = doc.SchElements[static_cast<std::size_t>(element)];
  if (!e.used || !ValidIndex(e.pins.size(), pin)) return nullptr;
  TECont& p = e.pins[static_cast<std::size_t>(pin)];
  return p.used ? &p : nullptr;
}

// The current segment the hover test left in a net's or bus's wires: its end point.
const TWirePoint* CurrentPoint(const std::vector<TNLine>& wires, std::int32_t wire,
                               std::int32_t point) {
  if (!ValidIndex(wires.size(), wire)) return nullptr;
  const std::vector<TWirePoint>& p = wires[static_cast<std::size_t>(wire)].points;
  if (point < 1 || !ValidIndex(p.size(), point)) return nullptr;
  return &p[static_cast<std::size_t>(point)];
}
const TWirePoint* NetCurrentPoint(Schematic& doc, int net) {
  const TNet* n = UsedNet(doc, net);
  return n ? CurrentPoint(n->wires, n->currentWire, n->currentPoint) : nullptr;
}
const TWirePoint* BusCurrentPoint(Schematic& doc, int bus) {
  const TBus* b = UsedBus(doc, bus);
  return b ? CurrentPoint(b->wires, b->currentWire, b->currentPoint) : nullptr;
}

// The route of the wire, drawn with the inverting pen (twice erases it).
void InvertRoute(TPointerContext& ctx, const TWireTool& wire) {
  if (!HasCanvas(ctx)) return;
  TView& v = ctx.Ed.View.MainView;
  InvertPen(v);
  DrawWireOutline(wire.Route, v, ctx.Ed.Options);
  RestorePen(v);
}

void InvertBusLegs(TPointerContext& ctx, const TBusTool& bus, const TWirePoint& last) {
  if (!HasCanvas(ctx)) return;
  TView& v = ctx.Ed.View.MainView;
  InvertPen(v);
  ViewLine(v, last.x, last.y, bus.Anchor.x, bus.Anchor.y);
  if (bus.SecondLeg) ViewLineTo(v, bus.Corner.x, bus.Corner.y);
  RestorePen(v);
}

// The wire's tool, begun by its first press; what an earlier wire left is dropped first.
TWireTool& BeginWire(TPointerContext& ctx) {
  EndWireEntry(*ctx.Editor);
  return ctx.Editor->Begin<TWireTool>();
}

void StartWireGesture(TPointerContext& ctx, TWireTool& wire) {
  TEditorState& s = ctx.Ed.State;
  wire.Fixed = CreateWire(-1);
  InvertRoute(ctx, wire);
  s.ToolState = tsWire;
  ctx.Pointer.PressToolButton("SBWire");
  ctx.Ed.Host.SetCursor(TCursor::crCross);
}

// The start end of one wire onto another.
void CopyStartEnd(const TNLine& from, TNLine& to) {
  to.startKind = from.startKind;
  to.startRef = from.startRef;
  to.startSub = from.startSub;
  to.startBus = from.startBus;
}

// The net a committed wire goes into when it did not end on a net: the net it branched from,
// or a new one.
int StartNetOrNew(TPointerContext& ctx, const TNLine& w) {
  if (w.startKind == ekNetWire && UsedNet(ctx.Ed.Model, w.owner)) return w.owner;
  return NewNet(ctx.Ed.Model, ctx.Ed.Options);
}

// Two nets joined by the wire being committed: the lower slot survives and takes the higher's
// wires after its own, so the reference into the higher one moves by the lower's wire count.
int MergeJoinedNets(TPointerContext& ctx, TNLine& w, int startNet, int other) {
  Schematic& doc = ctx.Ed.Model;
  if (startNet > other)
    w.startRef += WireCount(doc.SchNets, other);
  else
    w.endRef += WireCount(doc.SchNets, startNet);
  const int lower = std::min(startNet, other);
  MergeNets(doc, lower, std::max(startNet, other), ctx.Ed.Options);
  return lower;
}

// The wire into `net`, its pins with it; the wire being drawn is done. One undo step, taken
// after the connectivity pass so that it holds the document as the user sees it.
void CommitWire(TPointerContext& ctx, TNLine& w, int net) {
  Schematic& doc = ctx.Ed.Model;
  const bool fromPin = w.startKind == ekPin, toPin = w.endKind == ekPin;
  const std::int32_t element = w.startRef, pin = w.startSub;
  const std::int32_t endElement = w.endRef, endPin = w.endSub;
  CommitWireToNet(doc, net, w);
  if (fromPin) AddNetPin(doc, net, element, pin);
  if (toPin) AddNetPin(doc, net, endElement, endPin);
  ClearWire(w);
  UpdateConnectionFlags(doc);
  SetNetBendFlags(doc, net);
  UpdateConnectivity(doc, ctx.Ed.Options);
  CommitStep(ctx);
}

// Each of the three ends the wire (true) or leaves it drawn (false).
bool ReleaseOnPin(TPointerContext& ctx, TWireTool& wire) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (s.HoverPin < 0 || (s.HoverElement == wire.StartElement && s.HoverPin == wire.StartPin))
    return false;
  const TECont* pin = UsedPinOf(doc, s.HoverElement, s.HoverPin);
  if (pin == nullptr || pin->connected) return false;
  TNLine& w = wire.Route;
  w.endKind = ekPin;
  w.endRef = s.HoverElement;
  w.endSub = s.HoverPin;
  CommitWire(ctx, w, StartNetOrNew(ctx, w));
  return true;
}

bool ReleaseOnNet(TPointerContext& ctx, TWireTool& wire) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TNLine& w = wire.Route;
  const TNet* hovered = UsedNet(doc, s.HoverNet);
  const bool fromNet = w.startKind == ekNetWire && UsedNet(doc, w.owner) != nullptr;
  if (hovered == nullptr || (fromNet && w.owner == s.HoverNet)) return false;
  int net = s.HoverNet;
  w.endKind = ekNetWire;
  w.endRef = hovered->currentWire;
  w.endSub = hovered->currentPoint;
  if (fromNet) net = MergeJoinedNets(ctx, w, w.owner, net);
  CommitWire(ctx, w, net);
  return true;
}

bool ReleaseOnBus(TPointerContext& ctx, TWireTool& wire) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const int bus = s.HoverBus;
  const TBus* b = UsedBus(doc, bus);
  if (b == nullptr) return false;
  const std::vector<std::int32_t> members = b->memberNets;
  TNLine& w = wire.Route;
  w.endKind = ekBusEntry;
  w.endRef = b->currentWire;
  w.endSub = b->currentPoint;
  w.endBus = bus;
  const bool fromNet = w.startKind == ekNetWire && UsedNet(doc, w.owner) != nullptr;
  int net = -1;
  if (members.empty()) {
    net = StartNetOrNew(ctx, w);
    AddBusMember(doc, bus, net);
  } else {
    const std::string preset = ctx.Ed.Host.Message(kMsgNewNet);
    std::string name;
    if (ctx.Pointer.AskBusNetName(doc, bus, preset, name)) {
      for (const std::int32_t m : members)
        if (UsedNet(doc, m) && doc.SchNets[static_cast<std::size_t>(m)].name == name) net = m;
      if (net < 0) {
        net = StartNetOrNew(ctx, w);
        if (!fromNet && name != preset) doc.SchNets[static_cast<std::size_t>(net)].name = name;
        AddBusMember(doc, bus, net);
      } else if (fromNet && net != w.owner) {
        // The wire's end names the bus, not a net: only its start reference can move.
        if (net < w.owner)
          w.startRef += WireCount(doc.SchNets, net);
        const int lower = std::min<int>(net, w.owner);
        MergeNets(doc, lower, std::max<int>(net, w.owner), ctx.Ed.Options);
        net = lower;
      }
    }
  }
  if (net >= 0)
    CommitWire(ctx, w, net);
  else  // cancelled: the wire is dropped, the document untouched
    ClearWire(w);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Presses

bool PressBusStart(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  SnapPoint(ctx.Ed.View, x, y);
  if (Drawing(*ctx.Editor)) return true;  // the release adds the leg
  EndWireEntry(*ctx.Editor);
  TBusTool& bus = ctx.Editor->Begin<TBusTool>();
  bus.Line = CreateWire(-1);
  TNLine& w = bus.Line;
  w.owner = -1;
  w.sheet = doc.CurSheet;
  bus.Anchor = {x, y};
  w.startKind = kBusFreeEnd;
  if (const TWirePoint* p = BusCurrentPoint(doc, s.HoverBus)) {
    const TBus& b = doc.SchBuses[static_cast<std::size_t>(s.HoverBus)];
    if (p->flags & 1)
      bus.Anchor.x = p->x;
    else
      bus.Anchor.y = p->y;
    bus.StartBus = s.HoverBus;
    bus.StartWire = b.currentWire;
    bus.StartPoint = b.currentPoint;
    w.startKind = ekBusWire;
    w.startRef = b.currentWire;
    w.startSub = b.currentPoint;
    w.owner = s.HoverBus;
  } else if (s.HoverPortEnd && ValidIndex(doc.SchPorts.size(), s.HoverPort) &&
             doc.SchPorts[static_cast<std::size_t>(s.HoverPort)].used) {
    const TVia& port = doc.SchPorts[static_cast<std::size_t>(s.HoverPort)];
    bus.Anchor = {port.x, port.y};
    w.startKind = ekPort;
    w.startRef = s.HoverPort;
    bus.StartPort = s.HoverPort;
  }
  AddWirePoint(w, -1, bus.Anchor.x, bus.Anchor.y);
  if (HasCanvas(ctx)) {
    TView& v = ctx.Ed.View.MainView;
    InvertPen(v);
    ViewLine(v, bus.Anchor.x, bus.Anchor.y, bus.Anchor.x, bus.Anchor.y);
    RestorePen(v);
  }
  return true;
}

bool PressWireCorner(TPointerContext& ctx, double, double) {
  TEditorState& s = ctx.Ed.State;
  const TNLine* line = LineInProgress(*ctx.Editor);
  if (line == nullptr || line->points.empty() || s.HoverPin >= 0 || s.HoverNet >= 0 ||
      s.HoverPort >= 0 || s.HoverBus >= 0 || s.HoverTable >= 0)
    return false;
  TWireTool* wire = Gesture<TWireTool>(*ctx.Editor);
  if (wire == nullptr) return false;
  TNLine& w = wire->Route;
  if (wire->Fixed.points.empty()) CopyStartEnd(w, wire->Fixed);
  wire->Fixed.points.insert(wire->Fixed.points.end(), w.points.begin(), w.points.end());
  w.startKind = ekFree;
  wire->Anchor = {w.points.back().x, w.points.back().y};
  w.points.clear();
  wire->CornerFixed = true;
  return true;
}

bool PressWireStart(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const TECont* pin = UsedPinOf(doc, s.HoverElement, s.HoverPin);
  if (pin == nullptr || pin->connected) return false;
  TWireTool& wire = BeginWire(ctx);
  wire.Anchor = {ElementPinX(doc, s.HoverElement, s.HoverPin),
                 ElementPinY(doc, s.HoverElement, s.HoverPin)};
  wire.StartElement = s.HoverElement;
  wire.StartPin = s.HoverPin;
  wire.Route = CreateWire(-1);
  TNLine& w = wire.Route;
  w.sheet = doc.CurSheet;  // also when the first route leaves it untouched (one cell)
  FindWirePath(wire.Grid, doc, doc.CurSheet, -1, w, pin->orientation, -1, wire.Anchor.x,
               wire.Anchor.y, x, y);
  w.startKind = ekPin;
  w.startRef = s.HoverElement;
  w.startSub = s.HoverPin;
  StartWireGesture(ctx, wire);
  return true;
}

bool PressNetBranch(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const TWirePoint* p = NetCurrentPoint(doc, s.HoverNet);
  if (p == nullptr) return false;
  const TNet& net = doc.SchNets[static_cast<std::size_t>(s.HoverNet)];
  SnapPoint(ctx.Ed.View, x, y);
  TWireTool& wire = BeginWire(ctx);
  wire.Anchor = {x, y};
  if (p->flags & 1)
    wire.Anchor.x = p->x;
  else
    wire.Anchor.y = p->y;
  // A branch has no start pin (the tool's start pin stays none), so that no pin steers its
  // route or keeps it from ending on that pin.
  wire.Route = CreateWire(-1);
  TNLine& w = wire.Route;
  w.owner = s.HoverNet;
  w.sheet = doc.CurSheet;
  const std::int32_t flags = p->flags;
  const std::int32_t segmentWire = net.currentWire, point = net.currentPoint;
  FindWirePath(wire.Grid, doc, doc.CurSheet, -1, w, flags + 1, -1, wire.Anchor.x, wire.Anchor.y,
               x, y);
  w.startKind = ekNetWire;
  w.startRef = segmentWire;
  w.startSub = point;
  StartWireGesture(ctx, wire);
  return true;
}

bool PressBusEndFree(TPointerContext& ctx) {
  Schematic& doc = ctx.Ed.Model;
  TBusTool* tool = Gesture<TBusTool>(*ctx.Editor);
  const std::int32_t startBus = tool ? tool->StartBus : -1, startPort = tool ? tool->StartPort : -1;
  if (tool != nullptr && tool->Line.points.size() > 1) {
    try {
      tool->Line.endKind = kBusFreeEnd;
      const int bus = UsedBus(doc, startBus) ? startBus : NewBus(doc, ctx.Ed.Options);
      if (ValidIndex(doc.SchPorts.size(), startPort))
        doc.SchPorts[static_cast<std::size_t>(startPort)].busAttached = true;
      CommitWireToBus(doc, bus, tool->Line);
      SetBusBendFlags(doc, bus);
      UpdateConnectivity(doc, ctx.Ed.Options);
      CommitStep(ctx);
    } catch (const std::exception&) {
      // As a failed release: back to the last step the user can undo to, the bus dropped.
      ctx.Pointer.RestoreLastSnapshot();
      ctx.Pointer.ReportFailure(ctx.Ed.Host.Message(kMsgEditFailed));
    }
  }
  EndWireEntry(*ctx.Editor);
  ctx.Ed.View.Flags.RedrawFlag = true;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Moves

void MoveWireRoute(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TWireTool* wire = Gesture<TWireTool>(*ctx.Editor);
  if (wire == nullptr) return;
  SnapPoint(ctx.Ed.View, x, y);
  if (HasCanvas(ctx)) {
    TView& v = ctx.Ed.View.MainView;
    v.Canvas->pen.mode = platform::PenMode::Copy;
    ViewSetColor(v, common::clBlack);
    DrawWire(wire->Fixed, v, ctx.Ed.Options);
  }
  InvertRoute(ctx, *wire);

  std::int32_t a = -1, b = -1;
  if (const TECont* pin = UsedPinOf(doc, wire->StartElement, wire->StartPin))
    a = pin->orientation;
  std::int32_t flags = 0;
  if (wire->Route.startKind == ekNetWire && JoinedPointFlags(doc, wire->Route, false, flags))
    a = flags + 1;
  double tx = x, ty = y;
  if (s.HoverPin >= 0 &&
      !(s.HoverElement == wire->StartElement && s.HoverPin == wire->StartPin)) {
    if (const TECont* pin = UsedPinOf(doc, s.HoverElement, s.HoverPin)) {
      tx = ElementPinX(doc, s.HoverElement, s.HoverPin);
      ty = ElementPinY(doc, s.HoverElement, s.HoverPin);
      b = pin->orientation;
    }
  }
  // On a net or bus the route ends on its current segment, across it.
  const auto onSegment = [&](const TWirePoint& p) {
    if (p.flags & 1)
      tx = p.x;
    else
      ty = p.y;
  };
  if (const TWirePoint* p = NetCurrentPoint(doc, s.HoverNet)) {
    b = (p->flags & 1) ? 0 : 1;
    onSegment(*p);
  }
  if (const TWirePoint* p = BusCurrentPoint(doc, s.HoverBus)) {
    b = p->flags == 1 ? 0 : p->flags == 3 ? 2 : 1;
    onSegment(*p);
  }
  FindWirePath(wire->Grid, doc, doc.CurSheet, -1, wire->Route, a, b, wire->Anchor.x,
               wire->Anchor.y, tx, ty);
  UpdateNetWireEnds(doc, wire->Route);
  InvertRoute(ctx, *wire);
}

void MoveBusRubber(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TBusTool* bus = Gesture<TBusTool>(*ctx.Editor);
  if (bus == nullptr || bus->Line.points.empty()) return;
  SnapPoint(ctx.Ed.View, x, y);
  const TWirePoint last = bus->Line.points.back();
  InvertBusLegs(ctx, *bus, last);
  bus->SecondLeg = false;
  bus->Anchor = bus->Corner = {x, y};
  if (const TWirePoint* p = BusCurrentPoint(doc, s.HoverBus)) {
    bus->SecondLeg = true;
    if (p->flags & 1) {
      bus->Anchor.x = last.x;
      bus->Corner.x = p->x;
    } else {
      bus->Anchor.y = last.y;
      bus->Corner.y = p->y;
    }
  } else if (std::abs(x - last.x) > std::abs(y - last.y)) {
    bus->Anchor.y = last.y;
  } else {
    bus->Anchor.x = last.x;
  }
  if (s.HoverPort >= 0 && s.HoverPortEnd) bus->SecondLeg = true;
  InvertBusLegs(ctx, *bus, last);
}

// ---------------------------------------------------------------------------------------------
// Releases

void ReleaseWire(TPointerContext& ctx, double, double) {
  TWireTool* wire = Gesture<TWireTool>(*ctx.Editor);
  if (wire == nullptr) return;
  TNLine& w = wire->Route;
  TNLine& fixed = wire->Fixed;
  // The parts are joined for the commit. A release that commits nothing keeps them apart: the
  // next move routes only the part after the last corner, and would otherwise drop the corners
  // fixed so far (a second click on a corner, a release in free space).
  std::optional<std::pair<TNLine, TNLine>> parts;
  if (!fixed.points.empty() && !wire->CornerFixed) {
    parts.emplace(w, fixed);
    fixed.points.insert(fixed.points.end(), w.points.begin(), w.points.end());
    CopyStartEnd(fixed, w);
    w.points = fixed.points;
    fixed = CreateWire(-1);
  }
  wire->CornerFixed = false;
  const bool ended =
      ReleaseOnPin(ctx, *wire) || ReleaseOnNet(ctx, *wire) || ReleaseOnBus(ctx, *wire);
  if (!ended && parts) {
    w = std::move(parts->first);
    fixed = std::move(parts->second);
  }
  if (ended) {
    ctx.Ed.View.Flags.RedrawFlag = true;
    EndWireEntry(*ctx.Editor);
  }
}

void ReleaseBus(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TBusTool* tool = Gesture<TBusTool>(*ctx.Editor);
  if (tool == nullptr || tool->Line.points.empty()) return;
  TBusTool& t = *tool;
  TNLine& w = t.Line;
  bool ended = false;
  SnapPoint(ctx.Ed.View, x, y);
  const TWirePoint last = w.points.back();
  t.Corner = {x, y};
  const TWirePoint* hovered = BusCurrentPoint(doc, s.HoverBus);
  int h = 0;
  if (hovered != nullptr ? (hovered->flags & 1) != 0
                         : !(std::abs(x - last.x) > std::abs(y - last.y))) {
    t.Corner.x = last.x;
    h = 1;
  } else {
    t.Corner.y = last.y;
  }
  if (std::abs(t.Corner.x - last.x) > 5.0 || std::abs(t.Corner.y - last.y) > 5.0)
    AddWirePoint(w, -1, t.Corner.x, t.Corner.y);
  t.Anchor = {x, y};

  const bool fromBus = w.startKind == ekBusWire && UsedBus(doc, t.StartBus) != nullptr;
  if (hovered != nullptr && s.HoverBus != t.StartBus) {
    int bus = s.HoverBus;
    const TBus& target = doc.SchBuses[static_cast<std::size_t>(bus)];
    const TWirePoint seg = *hovered;
    if (h == seg.flags) AddWirePoint(w, -1, x, y);
    if (seg.flags & 1)
      w.points.back().x = seg.x;
    else
      w.points.back().y = seg.y;
    w.endKind = ekBusWire;
    w.endRef = target.currentWire;
    w.endSub = target.currentPoint;
    if (fromBus) {
      const int start = t.StartBus;
      if (start > bus)
        w.startRef += WireCount(doc.SchBuses, bus);
      else
        w.endRef += WireCount(doc.SchBuses, start);
      bus = std::min(start, bus);
      MergeBuses(doc, bus, std::max(start, s.HoverBus));
    }
    CommitWireToBus(doc, bus, w);
    if (ValidIndex(doc.SchPorts.size(), t.StartPort))
      doc.SchPorts[static_cast<std::size_t>(t.StartPort)].busAttached = true;
    ClearWire(w);
    ended = true;
    StraightenBus(doc, bus);
    SetBusBendFlags(doc, bus);
    ctx.Ed.View.Flags.RedrawFlag = true;
  } else if (s.HoverPortEnd && ValidIndex(doc.SchPorts.size(), s.HoverPort) &&
             s.HoverPort != t.StartPort) {
    TVia& port = doc.SchPorts[static_cast<std::size_t>(s.HoverPort)];
    if (port.used && !port.busAttached) {
      port.busAttached = true;
      if (ValidIndex(doc.SchPorts.size(), t.StartPort))
        doc.SchPorts[static_cast<std::size_t>(t.StartPort)].busAttached = true;
      if (h == 0)
        w.points.back().x = port.x;
      else
        w.points.back().y = port.y;
      AddWirePoint(w, -1, port.x, port.y);
      w.endKind = ekPort;
      w.endRef = s.HoverPort;
      const int bus = fromBus ? t.StartBus : NewBus(doc, ctx.Ed.Options);
      CommitWireToBus(doc, bus, w);
      SetBusBendFlags(doc, bus);
      ClearWire(w);
      ended = true;
      ctx.Ed.View.Flags.RedrawFlag = true;
    }
  }
  if (!ended) {
    if (HasCanvas(ctx)) {
      TView& v = ctx.Ed.View.MainView;
      v.Canvas->pen.mode = platform::PenMode::Copy;
      ViewSetColor(v, common::clBlack);
      DrawWire(w, v, ctx.Ed.Options);
      InvertPen(v);
      ViewLine(v, t.Anchor.x, t.Anchor.y, t.Corner.x, t.Corner.y);
      RestorePen(v);
    }
  } else {
    UpdateConnectivity(doc, ctx.Ed.Options);
    EndWireEntry(*ctx.Editor);
    CommitStep(ctx);  // after the pass, as the user sees the document
  }
}

}  // namespace rozararez
