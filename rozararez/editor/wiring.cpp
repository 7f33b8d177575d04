// The wire and bus steps of the pointer handlers: starting a wire at a pin or a branch on a net,
// fixing its corners, routing it live and committing it on a pin, a net or a bus; starting a bus
// free, on a bus or on a port, its rubber line and legs, and ending it on a bus, on a port or
// with the right button. Every finish is one undo step.
#include <algorithm>
#include <cmath>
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

// The wire's tool, begun by its first press; what an earlier wire left is dropped first.
TWireTool& BeginWire(TPointerContext& ctx) {
  EndWireEntry(*ctx.Editor);
  return ctx.Editor->Gestures().BeginWire();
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

// The wire into `net`, its pins with it; the wire being drawn is done. Its one undo step is its
// tool's Commit, taken after the connectivity pass so that it holds the document as the user
// sees it.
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
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A wire

void TWireTool::DrawOverlay(platform::Canvas& /*canvas*/, const edit::TViewMapping& /*view*/) {
  // Drawn through the sheet's view, on its canvas, as the sheet is.
  TView& v = e_.View().MainView;
  if (v.Canvas == nullptr) return;
  InvertPen(v);
  DrawWireOutline(route_, v, e_.Options());
  RestorePen(v);
}

void TWireTool::Begun(TPointerContext& ctx) {
  fixed_ = CreateWire(-1);
  ctx.Editor->ChooseTool(ctWire);
  StepsInChosen();
  ctx.Pointer.PressToolButton("SBWire");
  ctx.Ed.Host.SetCursor(TCursor::crCross);
}

void TWireTool::Draw(TView& v, const SchOptions& opt) const {
  ViewSetColor(v, common::clBlack);
  DrawWire(fixed_, v, opt);
}

bool TWireTool::ReleaseOnPin(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (s.HoverPin < 0 || (s.HoverElement == startElement_ && s.HoverPin == startPin_))
    return false;
  const TECont* pin = UsedPinOf(doc, s.HoverElement, s.HoverPin);
  if (pin == nullptr || pin->connected) return false;
  TNLine& w = route_;
  w.endKind = ekPin;
  w.endRef = s.HoverElement;
  w.endSub = s.HoverPin;
  CommitWire(ctx, w, StartNetOrNew(ctx, w));
  made_ = true;
  return true;
}

bool TWireTool::ReleaseOnNet(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TNLine& w = route_;
  const TNet* hovered = UsedNet(doc, s.HoverNet);
  const bool fromNet = w.startKind == ekNetWire && UsedNet(doc, w.owner) != nullptr;
  if (hovered == nullptr || (fromNet && w.owner == s.HoverNet)) return false;
  int net = s.HoverNet;
  w.endKind = ekNetWire;
  w.endRef = hovered->currentWire;
  w.endSub = hovered->currentPoint;
  if (fromNet) net = MergeJoinedNets(ctx, w, w.owner, net);
  CommitWire(ctx, w, net);
  made_ = true;
  return true;
}

bool TWireTool::ReleaseOnBus(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const int bus = s.HoverBus;
  const TBus* b = UsedBus(doc, bus);
  if (b == nullptr) return false;
  const std::vector<std::int32_t> members = b->memberNets;
  TNLine& w = route_;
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
    if (ctx.Pointer.AskBusNetName(doc, bus, preset, fromNet ? w.owner : -1, name)) {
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
  if (net >= 0) {
    CommitWire(ctx, w, net);
    made_ = true;
  } else {  // cancelled: the wire is dropped, the document untouched
    ClearWire(w);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The select tool's presses that start a wire or a bus

bool PressBusStart(TPointerContext& ctx, double x, double y) {
  SnapPoint(ctx.Ed.View, x, y);
  if (Drawing(*ctx.Editor)) return true;  // the release adds the leg
  EndWireEntry(*ctx.Editor);
  ctx.Editor->Gestures().BeginBus().Start(ctx, x, y);
  return true;
}

void TWireTool::PressStep(TPointerContext& ctx) {
  const TEditorState& s = ctx.Ed.State;
  TNLine& w = route_;
  w.endKind = ekFree;
  if (!OverChosen() || w.points.empty() || s.HoverPin >= 0 || s.HoverNet >= 0 || s.HoverPort >= 0 ||
      s.HoverBus >= 0 || s.HoverTable >= 0)
    return;
  if (fixed_.points.empty()) CopyStartEnd(w, fixed_);
  fixed_.points.insert(fixed_.points.end(), w.points.begin(), w.points.end());
  w.startKind = ekFree;
  anchor_ = {w.points.back().x, w.points.back().y};
  w.points.clear();
  cornerFixed_ = true;
}

bool PressWireStart(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const TECont* pin = UsedPinOf(doc, s.HoverElement, s.HoverPin);
  if (pin == nullptr || pin->connected) return false;
  BeginWire(ctx).StartAtPin(ctx, *pin, x, y);
  return true;
}

void TWireTool::StartAtPin(TPointerContext& ctx, const TECont& pin, double x, double y) {
  const TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  anchor_ = {ElementPinX(doc, s.HoverElement, s.HoverPin),
             ElementPinY(doc, s.HoverElement, s.HoverPin)};
  startElement_ = s.HoverElement;
  startPin_ = s.HoverPin;
  route_ = CreateWire(-1);
  TNLine& w = route_;
  w.sheet = doc.CurSheet;  // also when the first route leaves it untouched (one cell)
  FindWirePath(grid_, doc, doc.CurSheet, -1, w, pin.orientation, -1, anchor_.x, anchor_.y, x, y);
  w.startKind = ekPin;
  w.startRef = s.HoverElement;
  w.startSub = s.HoverPin;
  Begun(ctx);
}

void TWireTool::ForgetStart() {
  startElement_ = startPin_ = -1;
  Schematic& doc = e_.Model();
  for (TNLine* line : {&route_, &fixed_}) {
    if (line->startKind != ekPin || UsedPinOf(doc, line->startRef, line->startSub) != nullptr)
      continue;
    line->startKind = ekFree;
  }
}

bool PressNetBranch(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const TWirePoint* p = NetCurrentPoint(doc, s.HoverNet);
  if (p == nullptr) return false;
  SnapPoint(ctx.Ed.View, x, y);
  BeginWire(ctx).StartOnNet(ctx, *p, x, y);
  return true;
}

void TWireTool::StartOnNet(TPointerContext& ctx, const TWirePoint& segment, double x,
                           double y) {
  const TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const TNet& net = doc.SchNets[static_cast<std::size_t>(s.HoverNet)];
  anchor_ = {x, y};
  if (segment.flags & 1)
    anchor_.x = segment.x;
  else
    anchor_.y = segment.y;
  route_ = CreateWire(-1);
  TNLine& w = route_;
  w.owner = s.HoverNet;
  w.sheet = doc.CurSheet;
  const std::int32_t segmentWire = net.currentWire, point = net.currentPoint;
  FindWirePath(grid_, doc, doc.CurSheet, -1, w, segment.flags + 1, -1, anchor_.x, anchor_.y, x,
               y);
  w.startKind = ekNetWire;
  w.startRef = segmentWire;
  w.startSub = point;
  Begun(ctx);
}

// ---------------------------------------------------------------------------------------------
// Moves

void TWireTool::Step(TPointerContext& ctx, double x, double y) {
  const TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (!OverChosen()) return;
  SnapPoint(ctx.Ed.View, x, y);
  if (HasCanvas(ctx)) {
    TView& v = ctx.Ed.View.MainView;
    v.Canvas->pen.mode = platform::PenMode::Copy;
    ViewSetColor(v, common::clBlack);
    DrawWire(fixed_, v, ctx.Ed.Options);
  }

  std::int32_t a = -1, b = -1;
  if (const TECont* pin = UsedPinOf(doc, startElement_, startPin_)) a = pin->orientation;
  std::int32_t flags = 0;
  if (route_.startKind == ekNetWire && JoinedPointFlags(doc, route_, false, flags)) a = flags + 1;
  double tx = x, ty = y;
  if (s.HoverPin >= 0 && !(s.HoverElement == startElement_ && s.HoverPin == startPin_)) {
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
  FindWirePath(grid_, doc, doc.CurSheet, -1, route_, a, b, anchor_.x, anchor_.y, tx, ty);
  UpdateNetWireEnds(doc, route_);
}

void TBusTool::PressStep(TPointerContext&) {
  // Its own tool's press leaves the next leg to the release.
  if (!OverChosen()) line_.endKind = ekFree;
}

void TBusTool::Step(TPointerContext& ctx, double x, double y) {
  const TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (!OverChosen() || line_.points.empty()) return;
  SnapPoint(ctx.Ed.View, x, y);
  const TWirePoint last = line_.points.back();
  secondLeg_ = false;
  anchor_ = corner_ = {x, y};
  if (const TWirePoint* p = BusCurrentPoint(doc, s.HoverBus)) {
    secondLeg_ = true;
    if (p->flags & 1) {
      anchor_.x = last.x;
      corner_.x = p->x;
    } else {
      anchor_.y = last.y;
      corner_.y = p->y;
    }
  } else if (std::abs(x - last.x) > std::abs(y - last.y)) {
    anchor_.y = last.y;
  } else {
    anchor_.x = last.x;
  }
  if (s.HoverPort >= 0 && s.HoverPortEnd) secondLeg_ = true;
}

// ---------------------------------------------------------------------------------------------
// Releases

TToolAnswer TWireTool::ReleaseStep(TPointerContext& ctx, double, double) {
  if (!OverChosen()) return TToolAnswer::None;
  TNLine& w = route_;
  TNLine& fixed = fixed_;
  // The parts are joined for the commit. A release that commits nothing keeps them apart: the
  // next move routes only the part after the last corner, and would otherwise drop the corners
  // fixed so far (a second click on a corner, a release in free space).
  std::optional<std::pair<TNLine, TNLine>> parts;
  if (!fixed.points.empty() && !cornerFixed_) {
    parts.emplace(w, fixed);
    fixed.points.insert(fixed.points.end(), w.points.begin(), w.points.end());
    CopyStartEnd(fixed, w);
    w.points = fixed.points;
    fixed = CreateWire(-1);
  }
  cornerFixed_ = false;
  const bool ended = ReleaseOnPin(ctx) || ReleaseOnNet(ctx) || ReleaseOnBus(ctx);
  if (!ended && parts) {
    w = std::move(parts->first);
    fixed = std::move(parts->second);
  }
  if (!ended) return TToolAnswer::None;
  ctx.Ed.View.Flags.RedrawFlag = true;
  Close();
  return made_ ? TToolAnswer::Commit : TToolAnswer::None;
}

// ---------------------------------------------------------------------------------------------
// A bus

void TBusTool::DrawOverlay(platform::Canvas& /*canvas*/, const edit::TViewMapping& /*view*/) {
  // Drawn through the sheet's view, on its canvas, as the sheet is.
  TView& v = e_.View().MainView;
  if (v.Canvas == nullptr || line_.points.empty()) return;
  const TWirePoint& last = line_.points.back();
  InvertPen(v);
  ViewLine(v, last.x, last.y, anchor_.x, anchor_.y);
  if (secondLeg_) ViewLineTo(v, corner_.x, corner_.y);
  RestorePen(v);
}

void TBusTool::Draw(TView& v, const SchOptions& opt) const {
  if (line_.points.empty()) return;
  ViewSetColor(v, common::clBlack);
  DrawWire(line_, v, opt);
}

void TBusTool::Start(TPointerContext& ctx, double x, double y) {
  const TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  line_ = CreateWire(-1);
  TNLine& w = line_;
  w.owner = -1;
  w.sheet = doc.CurSheet;
  anchor_ = {x, y};
  w.startKind = kBusFreeEnd;
  if (const TWirePoint* p = BusCurrentPoint(doc, s.HoverBus)) {
    const TBus& b = doc.SchBuses[static_cast<std::size_t>(s.HoverBus)];
    if (p->flags & 1)
      anchor_.x = p->x;
    else
      anchor_.y = p->y;
    startBus_ = s.HoverBus;
    w.startKind = ekBusWire;
    w.startRef = b.currentWire;
    w.startSub = b.currentPoint;
    w.owner = s.HoverBus;
  } else if (s.HoverPortEnd && ValidIndex(doc.SchPorts.size(), s.HoverPort) &&
             doc.SchPorts[static_cast<std::size_t>(s.HoverPort)].used) {
    const TVia& port = doc.SchPorts[static_cast<std::size_t>(s.HoverPort)];
    anchor_ = {port.x, port.y};
    w.startKind = ekPort;
    w.startRef = s.HoverPort;
    startPort_ = s.HoverPort;
  }
  AddWirePoint(w, -1, anchor_.x, anchor_.y);
}

void TBusTool::ForgetStart() {
  Schematic& doc = e_.Model();
  const bool portGone = startPort_ >= 0 && !(ValidIndex(doc.SchPorts.size(), startPort_) &&
                                             doc.SchPorts[static_cast<std::size_t>(startPort_)].used);
  const bool busGone = startBus_ >= 0 && UsedBus(doc, startBus_) == nullptr;
  if (portGone) startPort_ = -1;
  if (busGone) {
    startBus_ = -1;
    line_.owner = -1;
  }
  if (portGone || busGone) line_.startKind = kBusFreeEnd;
}

edit::TGestureKind TBusTool::Gesture() const {
  const edit::TGestureKind kind = TLineEntry::Gesture();
  // What EndFree makes: nothing before the first leg.
  return kind == edit::TGestureKind::Entry && line_.points.size() >= 2
             ? edit::TGestureKind::Vertices
             : kind;
}

TToolAnswer TBusTool::Keep() {
  TPointerContext ctx = e_.Context();
  // Its step is recorded where the bus is committed.
  EndFree(ctx);
  Cancel();
  e_.View().Flags.RedrawFlag = true;
  return TToolAnswer::End;
}

void TBusTool::EndFree(TPointerContext& ctx) {
  Schematic& doc = ctx.Ed.Model;
  if (line_.points.size() < 2) return;
  // A step that cannot be recorded fails as any tool's step does, through the runner: back to
  // the last step the user can undo to, the bus dropped, the user told.
  line_.endKind = kBusFreeEnd;
  const int bus = UsedBus(doc, startBus_) ? startBus_ : NewBus(doc, ctx.Ed.Options);
  if (ValidIndex(doc.SchPorts.size(), startPort_))
    doc.SchPorts[static_cast<std::size_t>(startPort_)].busAttached = true;
  CommitWireToBus(doc, bus, line_);
  SetBusBendFlags(doc, bus);
  UpdateConnectivity(doc, ctx.Ed.Options);
  CommitStep(ctx);
}

int TBusTool::AddLegCorner(double x, double y, const TWirePoint* hovered) {
  TNLine& w = line_;
  const TWirePoint last = w.points.back();
  corner_ = {x, y};
  int h = 0;
  if (hovered != nullptr ? (hovered->flags & 1) != 0
                         : !(std::abs(x - last.x) > std::abs(y - last.y))) {
    corner_.x = last.x;
    h = 1;
  } else {
    corner_.y = last.y;
  }
  if (std::abs(corner_.x - last.x) > 5.0 || std::abs(corner_.y - last.y) > 5.0)
    AddWirePoint(w, -1, corner_.x, corner_.y);
  anchor_ = {x, y};
  return h;
}

void TBusTool::EndOnBus(TPointerContext& ctx, const TWirePoint seg, int h, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TNLine& w = line_;
  const bool fromBus = w.startKind == ekBusWire && UsedBus(doc, startBus_) != nullptr;
  int bus = s.HoverBus;
  const TBus& target = doc.SchBuses[static_cast<std::size_t>(bus)];
  if (h == seg.flags) AddWirePoint(w, -1, x, y);
  if (seg.flags & 1)
    w.points.back().x = seg.x;
  else
    w.points.back().y = seg.y;
  w.endKind = ekBusWire;
  w.endRef = target.currentWire;
  w.endSub = target.currentPoint;
  if (fromBus) {
    const int start = startBus_;
    if (start > bus)
      w.startRef += WireCount(doc.SchBuses, bus);
    else
      w.endRef += WireCount(doc.SchBuses, start);
    bus = std::min(start, bus);
    MergeBuses(doc, bus, std::max(start, s.HoverBus));
  }
  CommitWireToBus(doc, bus, w);
  if (ValidIndex(doc.SchPorts.size(), startPort_))
    doc.SchPorts[static_cast<std::size_t>(startPort_)].busAttached = true;
  ClearWire(w);
  StraightenBus(doc, bus);
  SetBusBendFlags(doc, bus);
  ctx.Ed.View.Flags.RedrawFlag = true;
}

bool TBusTool::EndOnPort(TPointerContext& ctx, int h) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TNLine& w = line_;
  TVia& port = doc.SchPorts[static_cast<std::size_t>(s.HoverPort)];
  if (!port.used || port.busAttached) return false;
  const bool fromBus = w.startKind == ekBusWire && UsedBus(doc, startBus_) != nullptr;
  port.busAttached = true;
  if (ValidIndex(doc.SchPorts.size(), startPort_))
    doc.SchPorts[static_cast<std::size_t>(startPort_)].busAttached = true;
  if (h == 0)
    w.points.back().x = port.x;
  else
    w.points.back().y = port.y;
  AddWirePoint(w, -1, port.x, port.y);
  w.endKind = ekPort;
  w.endRef = s.HoverPort;
  const int bus = fromBus ? startBus_ : NewBus(doc, ctx.Ed.Options);
  CommitWireToBus(doc, bus, w);
  SetBusBendFlags(doc, bus);
  ClearWire(w);
  ctx.Ed.View.Flags.RedrawFlag = true;
  return true;
}

TToolAnswer TBusTool::ReleaseStep(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (!OverChosen() || line_.points.empty()) return TToolAnswer::None;
  SnapPoint(ctx.Ed.View, x, y);
  const TWirePoint* hovered = BusCurrentPoint(doc, s.HoverBus);
  const int h = AddLegCorner(x, y, hovered);
  bool ended = false;
  if (hovered != nullptr && s.HoverBus != startBus_) {
    EndOnBus(ctx, *hovered, h, x, y);
    ended = true;
  } else if (s.HoverPortEnd && ValidIndex(doc.SchPorts.size(), s.HoverPort) &&
             s.HoverPort != startPort_) {
    ended = EndOnPort(ctx, h);
  }
  if (!ended) {
    if (HasCanvas(ctx)) {
      TView& v = ctx.Ed.View.MainView;
      v.Canvas->pen.mode = platform::PenMode::Copy;
      ViewSetColor(v, common::clBlack);
      DrawWire(line_, v, ctx.Ed.Options);
    }
    // The rubber line starts afresh from the leg's end.
    secondLeg_ = false;
    return TToolAnswer::None;
  }
  UpdateConnectivity(doc, ctx.Ed.Options);
  Close();
  return TToolAnswer::Commit;  // after the pass, as the user sees the document
}

}  // namespace rozararez
