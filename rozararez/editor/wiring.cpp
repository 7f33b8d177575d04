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
#include "rozararez/editor/hover.h"
#include "rozararez/editor/press.h"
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

// The route or rubber line of the gesture, drawn with the inverting pen (twice erases it).
void InvertRoute(TPointerContext& ctx) {
  if (!HasCanvas(ctx)) return;
  TView& v = ctx.Ed.View.MainView;
  InvertPen(v);
  DrawWireOutline(ctx.Ed.State.WireInProgress, v, ctx.Ed.Options);
  RestorePen(v);
}

void InvertBusLegs(TPointerContext& ctx, const TWirePoint& last) {
  if (!HasCanvas(ctx)) return;
  const TEditorState& s = ctx.Ed.State;
  TView& v = ctx.Ed.View.MainView;
  InvertPen(v);
  ViewLine(v, last.x, last.y, s.AnchorX, s.AnchorY);
  if (s.BusSecondLeg) ViewLineTo(v, s.CornerX, s.CornerY);
  RestorePen(v);
}

void StartWireGesture(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  s.WireFixedPart = CreateWire(-1);
  InvertRoute(ctx);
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
int StartNetOrNew(TPointerContext& ctx) {
  const TNLine& w = ctx.Ed.State.WireInProgress;
  if (w.startKind == ekNetWire && UsedNet(ctx.Ed.Model, w.owner)) return w.owner;
  return NewNet(ctx.Ed.Model, ctx.Ed.Options);
}

// Two nets joined by the wire being committed: the lower slot survives and takes the higher's
// wires after its own, so the reference into the higher one moves by the lower's wire count.
int MergeJoinedNets(TPointerContext& ctx, int startNet, int other) {
  Schematic& doc = ctx.Ed.Model;
  TNLine& w = ctx.Ed.State.WireInProgress;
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
void CommitWire(TPointerContext& ctx, int net) {
  Schematic& doc = ctx.Ed.Model;
  TEditorState& s = ctx.Ed.State;
  const TNLine& w = s.WireInProgress;
  const bool fromPin = w.startKind == ekPin, toPin = w.endKind == ekPin;
  const std::int32_t element = w.startRef, pin = w.startSub;
  const std::int32_t endElement = w.endRef, endPin = w.endSub;
  CommitWireToNet(doc, net, s.WireInProgress);
  if (fromPin) AddNetPin(doc, net, element, pin);
  if (toPin) AddNetPin(doc, net, endElement, endPin);
  s.OpInProgress = false;
  ClearWire(s.WireInProgress);
  UpdateConnectionFlags(doc);
  SetNetBendFlags(doc, net);
  UpdateConnectivity(doc, ctx.Ed.Options);
  ctx.Ed.Host.PushUndo();
}

bool ReleaseOnPin(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (s.HoverPin < 0 || (s.HoverElement == s.WireStartElement && s.HoverPin == s.WireStartPin))
    return false;
  const TECont* pin = UsedPinOf(doc, s.HoverElement, s.HoverPin);
  if (pin == nullptr || pin->connected) return false;
  TNLine& w = s.WireInProgress;
  w.endKind = ekPin;
  w.endRef = s.HoverElement;
  w.endSub = s.HoverPin;
  CommitWire(ctx, StartNetOrNew(ctx));
  return true;
}

bool ReleaseOnNet(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TNLine& w = s.WireInProgress;
  const TNet* hovered = UsedNet(doc, s.HoverNet);
  const bool fromNet = w.startKind == ekNetWire && UsedNet(doc, w.owner) != nullptr;
  if (hovered == nullptr || (fromNet && w.owner == s.HoverNet)) return false;
  int net = s.HoverNet;
  w.endKind = ekNetWire;
  w.endRef = hovered->currentWire;
  w.endSub = hovered->currentPoint;
  if (fromNet) net = MergeJoinedNets(ctx, w.owner, net);
  CommitWire(ctx, net);
  return true;
}

bool ReleaseOnBus(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const int bus = s.HoverBus;
  const TBus* b = UsedBus(doc, bus);
  if (b == nullptr) return false;
  const std::vector<std::int32_t> members = b->memberNets;
  TNLine& w = s.WireInProgress;
  w.endKind = ekBusEntry;
  w.endRef = b->currentWire;
  w.endSub = b->currentPoint;
  w.endBus = bus;
  const bool fromNet = w.startKind == ekNetWire && UsedNet(doc, w.owner) != nullptr;
  int net = -1;
  if (members.empty()) {
    net = StartNetOrNew(ctx);
    AddBusMember(doc, bus, net);
  } else {
    const std::string preset = ctx.Ed.Host.Message(kMsgNewNet);
    std::string name;
    if (ctx.Pointer.AskBusNetName(doc, bus, preset, name)) {
      for (const std::int32_t m : members)
        if (UsedNet(doc, m) && doc.SchNets[static_cast<std::size_t>(m)].name == name) net = m;
      if (net < 0) {
        net = StartNetOrNew(ctx);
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
  if (net >= 0) {
    CommitWire(ctx, net);
  } else {  // cancelled: the wire is dropped, the document untouched
    s.OpInProgress = false;
    ClearWire(s.WireInProgress);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Presses

bool PressBusStart(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  SnapPoint(ctx.Ed.View, x, y);
  if (s.OpInProgress) return true;  // the release adds the leg
  s.WireInProgress = CreateWire(-1);
  TNLine& w = s.WireInProgress;
  w.owner = -1;
  w.sheet = doc.CurSheet;
  s.AnchorX = x;
  s.AnchorY = y;
  s.BusSecondLeg = false;
  s.BusStartBus = s.BusStartPort = -1;
  w.startKind = kBusFreeEnd;
  if (const TWirePoint* p = BusCurrentPoint(doc, s.HoverBus)) {
    const TBus& b = doc.SchBuses[static_cast<std::size_t>(s.HoverBus)];
    if (p->flags & 1)
      s.AnchorX = p->x;
    else
      s.AnchorY = p->y;
    s.BusStartBus = s.HoverBus;
    s.BusStartWire = b.currentWire;
    s.BusStartPoint = b.currentPoint;
    w.startKind = ekBusWire;
    w.startRef = b.currentWire;
    w.startSub = b.currentPoint;
    w.owner = s.HoverBus;
  } else if (s.HoverPortEnd && ValidIndex(doc.SchPorts.size(), s.HoverPort) &&
             doc.SchPorts[static_cast<std::size_t>(s.HoverPort)].used) {
    const TVia& port = doc.SchPorts[static_cast<std::size_t>(s.HoverPort)];
    s.AnchorX = port.x;
    s.AnchorY = port.y;
    w.startKind = ekPort;
    w.startRef = s.HoverPort;
    s.BusStartPort = s.HoverPort;
  }
  s.OpInProgress = true;
  AddWirePoint(w, -1, s.AnchorX, s.AnchorY);
  if (HasCanvas(ctx)) {
    TView& v = ctx.Ed.View.MainView;
    InvertPen(v);
    ViewLine(v, s.AnchorX, s.AnchorY, s.AnchorX, s.AnchorY);
    RestorePen(v);
  }
  return true;
}

bool PressWireCorner(TPointerContext& ctx, double, double) {
  TEditorState& s = ctx.Ed.State;
  if (!s.OpInProgress || s.WireInProgress.points.empty() || s.HoverPin >= 0 ||
      s.HoverNet >= 0 || s.HoverPort >= 0 || s.HoverBus >= 0 || s.HoverTable >= 0)
    return false;
  TNLine& w = s.WireInProgress;
  if (s.WireFixedPart.points.empty()) CopyStartEnd(w, s.WireFixedPart);
  s.WireFixedPart.points.insert(s.WireFixedPart.points.end(), w.points.begin(), w.points.end());
  w.startKind = ekFree;
  s.AnchorX = w.points.back().x;
  s.AnchorY = w.points.back().y;
  w.points.clear();
  s.CornerFixed = true;
  return true;
}

bool PressWireStart(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const TECont* pin = UsedPinOf(doc, s.HoverElement, s.HoverPin);
  if (pin == nullptr || pin->connected) return false;
  s.OpInProgress = true;
  s.AnchorX = ElementPinX(doc, s.HoverElement, s.HoverPin);
  s.AnchorY = ElementPinY(doc, s.HoverElement, s.HoverPin);
  s.WireStartElement = s.HoverElement;
  s.WireStartPin = s.HoverPin;
  s.WireInProgress = CreateWire(-1);
  TNLine& w = s.WireInProgress;
  w.sheet = doc.CurSheet;  // also when the first route leaves it untouched (one cell)
  FindWirePath(s.RouteGrid, doc, doc.CurSheet, -1, w, pin->orientation, -1, s.AnchorX,
               s.AnchorY, x, y);
  w.startKind = ekPin;
  w.startRef = s.HoverElement;
  w.startSub = s.HoverPin;
  StartWireGesture(ctx);
  return true;
}

bool PressNetBranch(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const TWirePoint* p = NetCurrentPoint(doc, s.HoverNet);
  if (p == nullptr) return false;
  const TNet& net = doc.SchNets[static_cast<std::size_t>(s.HoverNet)];
  SnapPoint(ctx.Ed.View, x, y);
  s.OpInProgress = true;
  s.AnchorX = x;
  s.AnchorY = y;
  if (p->flags & 1)
    s.AnchorX = p->x;
  else
    s.AnchorY = p->y;
  // A branch has no start pin: one left from an earlier wire would steer its route and keep it
  // from ending on that pin.
  s.WireStartElement = s.WireStartPin = -1;
  s.WireInProgress = CreateWire(-1);
  TNLine& w = s.WireInProgress;
  w.owner = s.HoverNet;
  w.sheet = doc.CurSheet;
  const std::int32_t flags = p->flags;
  const std::int32_t wire = net.currentWire, point = net.currentPoint;
  FindWirePath(s.RouteGrid, doc, doc.CurSheet, -1, w, flags + 1, -1, s.AnchorX, s.AnchorY, x, y);
  w.startKind = ekNetWire;
  w.startRef = wire;
  w.startSub = point;
  StartWireGesture(ctx);
  return true;
}

bool PressBusEndFree(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (s.WireInProgress.points.size() > 1) {
    try {
      s.WireInProgress.endKind = kBusFreeEnd;
      const int bus = UsedBus(doc, s.BusStartBus) ? s.BusStartBus : NewBus(doc, ctx.Ed.Options);
      if (ValidIndex(doc.SchPorts.size(), s.BusStartPort))
        doc.SchPorts[static_cast<std::size_t>(s.BusStartPort)].busAttached = true;
      CommitWireToBus(doc, bus, s.WireInProgress);
      SetBusBendFlags(doc, bus);
      UpdateConnectivity(doc, ctx.Ed.Options);
      ctx.Ed.Host.PushUndo();
    } catch (const std::exception&) {
      // As a failed release: back to the last step the user can undo to, the bus dropped.
      ctx.Pointer.RestoreLastSnapshot();
      ctx.Pointer.ReportFailure(ctx.Ed.Host.Message(kMsgEditFailed));
    }
  }
  ClearWire(s.WireInProgress);
  s.OpInProgress = false;
  ctx.Ed.View.Flags.RedrawFlag = true;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Moves

void MoveWireRoute(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  SnapPoint(ctx.Ed.View, x, y);
  if (HasCanvas(ctx)) {
    TView& v = ctx.Ed.View.MainView;
    v.Canvas->pen.mode = platform::PenMode::Copy;
    ViewSetColor(v, common::clBlack);
    DrawWire(s.WireFixedPart, v, ctx.Ed.Options);
  }
  InvertRoute(ctx);

  std::int32_t a = -1, b = -1;
  if (const TECont* pin = UsedPinOf(doc, s.WireStartElement, s.WireStartPin)) a = pin->orientation;
  std::int32_t flags = 0;
  if (s.WireInProgress.startKind == ekNetWire &&
      JoinedPointFlags(doc, s.WireInProgress, false, flags))
    a = flags + 1;
  double tx = x, ty = y;
  if (s.HoverPin >= 0 && !(s.HoverElement == s.WireStartElement && s.HoverPin == s.WireStartPin)) {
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
  FindWirePath(s.RouteGrid, doc, doc.CurSheet, -1, s.WireInProgress, a, b, s.AnchorX, s.AnchorY,
               tx, ty);
  UpdateNetWireEnds(doc, s.WireInProgress);
  InvertRoute(ctx);
}

void MoveBusRubber(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (s.WireInProgress.points.empty()) return;
  SnapPoint(ctx.Ed.View, x, y);
  const TWirePoint last = s.WireInProgress.points.back();
  InvertBusLegs(ctx, last);
  s.BusSecondLeg = false;
  s.AnchorX = s.CornerX = x;
  s.AnchorY = s.CornerY = y;
  if (const TWirePoint* p = BusCurrentPoint(doc, s.HoverBus)) {
    s.BusSecondLeg = true;
    if (p->flags & 1) {
      s.AnchorX = last.x;
      s.CornerX = p->x;
    } else {
      s.AnchorY = last.y;
      s.CornerY = p->y;
    }
  } else if (std::abs(x - last.x) > std::abs(y - last.y)) {
    s.AnchorY = last.y;
  } else {
    s.AnchorX = last.x;
  }
  if (s.HoverPort >= 0 && s.HoverPortEnd) s.BusSecondLeg = true;
  InvertBusLegs(ctx, last);
}

// ---------------------------------------------------------------------------------------------
// Releases

void ReleaseWire(TPointerContext& ctx, double, double) {
  TEditorState& s = ctx.Ed.State;
  TNLine& w = s.WireInProgress;
  TNLine& fixed = s.WireFixedPart;
  // The parts are joined for the commit. A release that commits nothing keeps them apart: the
  // next move routes only the part after the last corner, and would otherwise drop the corners
  // fixed so far (a second click on a corner, a release in free space).
  std::optional<std::pair<TNLine, TNLine>> parts;
  if (!fixed.points.empty() && !s.CornerFixed) {
    parts.emplace(w, fixed);
    fixed.points.insert(fixed.points.end(), w.points.begin(), w.points.end());
    CopyStartEnd(fixed, w);
    w.points = fixed.points;
    fixed = CreateWire(-1);
  }
  s.CornerFixed = false;
  if (!ReleaseOnPin(ctx) && !ReleaseOnNet(ctx)) ReleaseOnBus(ctx);
  if (s.OpInProgress && parts) {
    w = std::move(parts->first);
    fixed = std::move(parts->second);
  }
  if (!s.OpInProgress) ctx.Ed.View.Flags.RedrawFlag = true;
}

void ReleaseBus(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TNLine& w = s.WireInProgress;
  if (w.points.empty()) return;
  SnapPoint(ctx.Ed.View, x, y);
  const TWirePoint last = w.points.back();
  s.CornerX = x;
  s.CornerY = y;
  const TWirePoint* hovered = BusCurrentPoint(doc, s.HoverBus);
  int h = 0;
  if (hovered != nullptr ? (hovered->flags & 1) != 0
                         : !(std::abs(x - last.x) > std::abs(y - last.y))) {
    s.CornerX = last.x;
    h = 1;
  } else {
    s.CornerY = last.y;
  }
  if (std::abs(s.CornerX - last.x) > 5.0 || std::abs(s.CornerY - last.y) > 5.0)
    AddWirePoint(w, -1, s.CornerX, s.CornerY);
  s.AnchorX = x;
  s.AnchorY = y;

  const bool fromBus = w.startKind == ekBusWire && UsedBus(doc, s.BusStartBus) != nullptr;
  if (hovered != nullptr && s.HoverBus != s.BusStartBus) {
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
      const int start = s.BusStartBus;
      if (start > bus)
        w.startRef += WireCount(doc.SchBuses, bus);
      else
        w.endRef += WireCount(doc.SchBuses, start);
      bus = std::min(start, bus);
      MergeBuses(doc, bus, std::max(start, s.HoverBus));
    }
    CommitWireToBus(doc, bus, w);
    if (ValidIndex(doc.SchPorts.size(), s.BusStartPort))
      doc.SchPorts[static_cast<std::size_t>(s.BusStartPort)].busAttached = true;
    ClearWire(w);
    s.OpInProgress = false;
    StraightenBus(doc, bus);
    SetBusBendFlags(doc, bus);
    ctx.Ed.View.Flags.RedrawFlag = true;
  } else if (s.HoverPortEnd && ValidIndex(doc.SchPorts.size(), s.HoverPort) &&
             s.HoverPort != s.BusStartPort) {
    TVia& port = doc.SchPorts[static_cast<std::size_t>(s.HoverPort)];
    if (port.used && !port.busAttached) {
      port.busAttached = true;
      if (ValidIndex(doc.SchPorts.size(), s.BusStartPort))
        doc.SchPorts[static_cast<std::size_t>(s.BusStartPort)].busAttached = true;
      if (h == 0)
        w.points.back().x = port.x;
      else
        w.points.back().y = port.y;
      AddWirePoint(w, -1, port.x, port.y);
      w.endKind = ekPort;
      w.endRef = s.HoverPort;
      const int bus = fromBus ? s.BusStartBus : NewBus(doc, ctx.Ed.Options);
      CommitWireToBus(doc, bus, w);
      SetBusBendFlags(doc, bus);
      ClearWire(w);
      s.OpInProgress = false;
      ctx.Ed.View.Flags.RedrawFlag = true;
    }
  }
  if (s.OpInProgress) {
    if (HasCanvas(ctx)) {
      TView& v = ctx.Ed.View.MainView;
      v.Canvas->pen.mode = platform::PenMode::Copy;
      ViewSetColor(v, common::clBlack);
      DrawWire(w, v, ctx.Ed.Options);
      InvertPen(v);
      ViewLine(v, s.AnchorX, s.AnchorY, s.CornerX, s.CornerY);
      RestorePen(v);
    }
  } else {
    UpdateConnectivity(doc, ctx.Ed.Options);
    ctx.Ed.Host.PushUndo();  // after the pass, as the user sees the document
  }
}

}  // namespace rozararez
