/*
 * Finds what lies under the pointer on the sheet shown, marks it on the canvas, and sets the
 * cursor and status hint to match. TrackPointer runs the steps for one move: title-block fields
 * and tables are looked up first, against the hover the last move left; DropOldHover then takes
 * stale marks away, and the trackers for pins, ports, element bodies, buses, nets, shapes and
 * labels follow in order of priority. Their results meet in the Hover fields of TEditorState,
 * which later trackers read to stand back from an earlier find. Stale marks have to be painted
 * over before new ones are drawn, since a repaint wipes both.
 */
#include "rozararez/editor/hover.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "rozararez/editor/drag_tools.h"
#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/pins.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"
#include "rozararez/model/wires.h"
#include "rozararez/view/hittest.h"

namespace rozararez {
namespace {

// What one move's tracking asks of the chosen tool and the gestures over it, asked once at the
// move's start: neither changes while the move is tracked.
struct TTrack {
  // What the chosen tool lets the pointer find; TrackPointer starts a tracker by these flags or
  // because the select tool is tracking.
  TPointerRules rules;
  // Whether a gesture moves the selection, has dragged, or holds a segment or a label; these hold
  // trackers back or keep an existing hover in place.
  TSheetGestures::THeld gestures;
  // The select tool's own tracking (bodies, shapes, tables, the cursor of what it would grab)
  // rests while its drag moves the selection.
  bool Selecting() const { return rules.selects; }
  // The cursor of the hovered segment is shown.
  bool SegmentCursors() const { return rules.selects || rules.segments; }
};

TTrack TrackOf(TSheetToolHost& e) {
  TTrack t;
  t.gestures = e.Gestures().Held();
  t.rules = e.Chosen().Rules();
  return t;
}

// Clears MouseMoveBusy however the handler returns.
struct BusyGuard {
  // A reference, so the destructor clears the editor state's own flag on each early return of
  // TrackPointer.
  bool& flag;
  ~BusyGuard() { flag = false; }
};


// A group index out of range, such as -1, or an unused group slot draws nothing, so callers pass
// an item's group unchecked. The view's colour is left at the frame's colour; a caller that draws
// more afterwards has to set its own again.
void GroupFrame(TPointerContext& ctx, std::int32_t group) {
  Schematic& doc = ctx.Ed.Model;
  if (!HasCanvas(ctx) || !ValidIndex(doc.SchGroups.size(), group) ||
      !doc.SchGroups[static_cast<std::size_t>(group)].used)
    return;
  TView& v = ctx.Ed.View.MainView;
  ViewSetColor(v, kGroupFrameColor);
  DrawGroupFrameOnly(doc, group, v);
}

// The element's own mode decides first: 1 shows the numbers whatever the options say, 0 follows
// NP_Show, and other values hide them.
bool ShowsPinNumbers(const TElement& e, const SchOptions& opt) {
  return e.pinNumberMode == 1 || (e.pinNumberMode == 0 && opt.NP_Show);
}

// The last argument differs for the two axes as it does in ShowPosition, so the hint and the
// coordinate panels give the same figures for one point.
std::string PositionHint(double x, double y, double unitFactor) {
  return "  X=" + HintCoordinate(x, unitFactor, false) + "  Y=" + HintCoordinate(y, unitFactor, true);
}

// Runs before the old hover is dropped, so NothingHovered speaks of the last move: a pointer that
// comes straight from an item onto a field gets the field on the next move.
void TrackStampFields(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  const int oldSlot = s.HoverStampSlot, oldField = s.HoverStampField;
  int slot = -1, field = -1;
  if (ctx.Settings.N_Stamp && NothingHovered(s)) ctx.Pointer.TrackStampHover(x, y, slot, field);
  // The slot is stored only together with a field; a hit on a stamp without a field leaves both at
  // -1.
  s.HoverStampSlot = field >= 0 ? slot : -1;
  s.HoverStampField = field >= 0 ? field : -1;
  // The outline of the field left goes with the sheet painted again, on which the field now
  // under the pointer is outlined once more.
  if (oldField >= 0 && (s.HoverStampSlot != oldSlot || s.HoverStampField != oldField)) {
    Repaint(ctx);
    if (s.HoverStampField >= 0) ctx.Pointer.TrackStampHover(x, y, slot, field);
  }
  // A pending repaint would wipe the field's outline; right after the field dialog was closed
  // the sheet must be painted again all the same.
  if (s.HoverStampField >= 0 && !ctx.Pointer.TakeFieldDialogClosed())
    ctx.Ed.View.Flags.RedrawFlag = false;
}

// Tables give way to elements, nets, buses, ports and shapes. As this runs before DropOldHover,
// those are the last move's finds: going from an element straight onto a table, the first move
// still sees HoverElement set and skips the tables, and the second finds the table.
void TrackTables(TPointerContext& ctx, const TTrack& t, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const int before = s.HoverTable;
  std::int32_t column = -1, row = -1;
  // The selected cell is copied before the hit test, because the comparison at the end looks for a
  // change in it as well as in the table.
  if (ValidIndex(doc.SchTables.size(), before)) {
    column = doc.SchTables[static_cast<std::size_t>(before)].selectedColumn;
    row = doc.SchTables[static_cast<std::size_t>(before)].selectedRow;
  }
  s.HoverTable = -1;
  TableHit hit = thNothing;
  if (t.Selecting() && s.HoverElement < 0 && s.HoverNet < 0 && s.HoverBus < 0 &&
      s.HoverPort < 0 && s.HoverShape < 0 && !Banding(*ctx.Editor)) {
    // The first table hit in list order wins; the hit kind found for it stays in hit for the
    // outline drawn below.
    for (std::size_t i = 0; i < doc.SchTables.size(); ++i) {
      TPTable& table = doc.SchTables[i];
      if (!table.used || table.sheet != doc.CurSheet) continue;
      hit = TableHitTest(table, x, y, ctx.Ed.View.MainView.Scale);
      if (hit == thNothing) continue;
      s.HoverTable = static_cast<int>(i);
      ctx.Pointer.ShowStatusHint(table.name);
      ctx.Ed.Host.SetCursor(hit == thFrame ? TCursor::crHandPoint : TCursor::crDefault);
      GroupFrame(ctx, table.group);
      break;
    }
  }
  // The pointer left a table and found no other. The flag is enough here: with the select tool
  // TrackPointer repaints on it before this move's new marks are drawn.
  if (before >= 0 && s.HoverTable < 0) {
    ctx.Ed.View.Flags.RedrawFlag = true;
    ctx.Ed.Host.SetCursor(TCursor::crDefault);
  }
  if (s.HoverTable < 0) return;
  const TPTable& table = doc.SchTables[static_cast<std::size_t>(s.HoverTable)];
  // A move within the same cell of the same table stops here, which spares a full repaint per
  // move. On a change the repaint has to come first, or it would wipe the new outline.
  if (s.HoverTable != before || table.selectedColumn != column || table.selectedRow != row) {
    Repaint(ctx);
    if (HasCanvas(ctx))
      DrawTableHover(table, ctx.Ed.View.MainView, hit, ctx.Ed.Options.TableLineWidth);
  }
}

// Marks that no longer apply go, and the sheet is painted again without them.
void DropOldHover(TPointerContext& ctx, const TTrack& t, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const double scale = ctx.Ed.View.MainView.Scale;
  // An element or a port is dropped on each move, even when the pointer is still on it, and found
  // again by the trackers below. That keeps pin and body apart: HoverPin cannot survive from a pin
  // the pointer has since left.
  if (s.HoverElement >= 0) {
    s.HoverElement = s.HoverPin = -1;
    Repaint(ctx);
    if (t.Selecting()) ctx.Ed.Host.SetCursor(TCursor::crDefault);
  }
  if (s.HoverPort >= 0) {
    s.HoverPort = -1;
    s.HoverPortEnd = false;
    Repaint(ctx);
    if (t.Selecting()) ctx.Ed.Host.SetCursor(TCursor::crDefault);
  }
  // Nets and buses are dropped only once their hit test fails. While a segment is dragged they
  // stay whatever the test says, since the pointer may run ahead of the wire.
  const bool segmentDrag = t.gestures.holdsSegment;
  if (s.HoverNet >= 0 && !segmentDrag &&
      !NetHitTest(doc, s.HoverNet, x, y, scale, ctx.Ed.Options)) {
    s.HoverNet = -1;
    Repaint(ctx);
    if (t.SegmentCursors()) ctx.Ed.Host.SetCursor(TCursor::crDefault);
  }
  if (s.HoverBus >= 0 && !segmentDrag &&
      !BusHitTest(doc, s.HoverBus, x, y, scale, ctx.Ed.Options)) {
    s.HoverBus = -1;
    s.HoverBusEnd = -1;
    Repaint(ctx);
    if (t.SegmentCursors()) ctx.Ed.Host.SetCursor(TCursor::crDefault);
  }
  // A selected shape's handle being dragged keeps its hover.
  if (s.HoverShape >= 0 && !t.gestures.movesSelection) {
    s.HoverShape = s.HoverShapeHandle = -1;
    ctx.Ed.Host.SetCursor(TCursor::crDefault);
    ctx.Ed.View.Flags.RedrawFlag = true;
  }
}

// Pins of the current sheet within reach; true when the handler ends here (the select tool).
bool TrackPins(TPointerContext& ctx, const TTrack& t, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const SchOptions& opt = ctx.Ed.Options;
  // The reach is a square, not a circle: both distances have to be below kPinReach, so a point
  // exactly at the reach misses.
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i) {
    const TElement& e = doc.SchElements[i];
    if (!e.used || e.sheet != doc.CurSheet) continue;
    for (std::size_t k = 0; k < e.pins.size(); ++k) {
      const TECont& p = e.pins[k];
      if (!p.used) continue;
      const double px = ElementPinX(e, static_cast<int>(k)), py = ElementPinY(e, static_cast<int>(k));
      if (!(std::abs(x - px) < kPinReach && std::abs(y - py) < kPinReach)) continue;
      if (HasCanvas(ctx)) {
        TView& v = ctx.Ed.View.MainView;
        ViewSetColor(v, kHoverPinColor);
        DrawPinOffset(p, v, ShowsPinNumbers(e, opt), PinDrawSettingsOf(opt, &doc.SchNets), e.x,
                      e.y);
        // A connected pin also lights up the other pins of its net; the index check covers a net
        // number that fits no net.
        if (p.connected && ValidIndex(doc.SchNets.size(), p.net)) DrawPinsOfNet(doc, p.net, v, opt);
      }
      s.HoverElement = static_cast<int>(i);
      s.HoverPin = static_cast<int>(k);
      ctx.Pointer.ShowStatusHint(PinHintText(doc, s.HoverElement, s.HoverPin,
                                             ctx.Settings.UnitFactor,
                                             ctx.Ed.Host.Message(kMsgPinWord)));
      // The select tool keeps the first pin in list order, while other tools go on and keep the
      // last. With pins of elements 2 and 5 both in reach, the select tool holds 2 and another
      // tool ends with 5.
      if (t.Selecting()) return true;
      break;  // the next element may hold a later pin
    }
  }
  return false;
}

// Ports of the current sheet; true when the handler ends here.
bool TrackPorts(TPointerContext& ctx, const TTrack& t, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  if (!HasCanvas(ctx)) return false;  // a port is found by its name's measured box
  TView& v = ctx.Ed.View.MainView;
  for (std::size_t i = 0; i < doc.SchPorts.size(); ++i) {
    const TVia& p = doc.SchPorts[i];
    if (!p.used || p.sheet != doc.CurSheet) continue;
    // The port is hit by the box of its label; the borders themselves do not count. The first port
    // hit in list order ends the loop in either branch below.
    const TIntRect r = PortLabelBox(p, v);
    if (!(x > r.left && x < r.right && y > r.top && y < r.bottom)) continue;
    s.HoverPort = static_cast<int>(i);
    // Near the port's own point the connection end is meant, not the body. With the select tool
    // that ends the move; with other tools tracking goes on, so a wire tool can still look at nets
    // here.
    if (std::abs(x - p.x) < kPinReach && std::abs(y - p.y) < kPinReach) {
      s.HoverPortEnd = true;
      ViewSetColor(v, kHoverPinColor);
      v.Canvas->brush.color = kHoverPinColor;
      ViewEllipse(v, p.x - 2, p.y - 2, p.x + 2, p.y + 2);
      return t.Selecting();
    }
    // A hit on the body returns false even for the select tool, so elements, buses and nets under
    // the label are still looked for; shapes are held off by HoverPort.
    if (t.rules.portBodies) {
      ViewSetColor(v, kHoverColor);
      DrawPort(p, v, doc.CurSheet, HandlerMarks(s));
      GroupFrame(ctx, p.group);
      ctx.Ed.Host.SetCursor(TCursor::crHandPoint);
    }
    ctx.Pointer.ShowStatusHint(p.name + PositionHint(p.x, p.y, ctx.Settings.UnitFactor));
    return false;
  }
  return false;
}

// The body is the box centred on the element's position, borders included: at x = 100 with a width
// of 20 it takes 90 to 110. The first element in list order wins. HoverPin stays at -1, which
// tells a body hover from a pin hover.
bool TrackElementBodies(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i) {
    const TElement& e = doc.SchElements[i];
    if (!e.used || e.sheet != doc.CurSheet) continue;
    if (!(e.x - e.width / 2 <= x && x <= e.x + e.width / 2 && e.y - e.height / 2 <= y &&
          y <= e.y + e.height / 2))
      continue;
    s.HoverElement = static_cast<int>(i);
    if (HasCanvas(ctx)) {
      ViewSetColor(ctx.Ed.View.MainView, kHoverColor);
      DrawElement(doc, s.HoverElement, ctx.Ed.View.MainView, ctx.Ed.Options, HandlerMarks(s));
    }
    GroupFrame(ctx, e.group);
    ctx.Ed.Host.SetCursor(TCursor::crHandPoint);
    ctx.Pointer.ShowStatusHint(ElementHintName(e) + PositionHint(e.x, e.y, ctx.Settings.UnitFactor));
    return true;
  }
  return false;
}

// Gives -1 when the current wire or point does not exist, a value for which SegmentCursor leaves
// the cursor as it is.
std::int32_t CurrentPointFlags(const std::vector<TNLine>& wires, int wire, int point) {
  if (!ValidIndex(wires.size(), wire)) return -1;
  const TNLine& w = wires[static_cast<std::size_t>(wire)];
  if (!ValidIndex(w.points.size(), point)) return -1;
  return w.points[static_cast<std::size_t>(point)].flags;
}

// Flags 0 and 2 give the up-down cursor, 1 and 3 the left-right one; other values change nothing.
void SegmentCursor(TPointerContext& ctx, std::int32_t flags) {
  if (flags == 0 || flags == 2) ctx.Ed.Host.SetCursor(TCursor::crSizeNS);
  if (flags == 1 || flags == 3) ctx.Ed.Host.SetCursor(TCursor::crSizeWE);
}

// Stops at the first bus hit. When none is hit the state is left alone, since DropOldHover has
// already cleared a bus that no longer applies.
void TrackBuses(TPointerContext& ctx, const TTrack& t, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const double scale = ctx.Ed.View.MainView.Scale;
  for (std::size_t i = 0; i < doc.SchBuses.size(); ++i) {
    TBus& b = doc.SchBuses[i];
    if (!b.used || !BusHitTest(doc, static_cast<int>(i), x, y, scale, ctx.Ed.Options)) continue;
    s.HoverBus = static_cast<int>(i);
    // Reset by hand, because DropOldHover keeps a bus that is still hit and with it the end found
    // on an earlier move.
    s.HoverBusEnd = -1;
    const bool draw = HasCanvas(ctx);
    TView& v = ctx.Ed.View.MainView;
    if (draw) {
      ViewSetColor(v, kHoverColor);
      DrawBusWithPorts(doc, s.HoverBus, v, ctx.Ed.Options, HandlerMarks(s));
    }
    GroupFrame(ctx, b.group);
    if (t.SegmentCursors()) {
      // Only the current wire passes the test below, so one wire at most can give an end.
      for (int w = static_cast<int>(b.wires.size()) - 1; w >= 0 && s.HoverBusEnd < 0; --w) {
        const TNLine& wire = b.wires[static_cast<std::size_t>(w)];
        // The drag moves an end of the wire under the pointer (the bus's current wire): an end
        // of another wire, or of a wire on another sheet, would have that wire's end jump
        // there instead of its segment following the pointer.
        if (wire.points.empty() || w != b.currentWire || wire.sheet != doc.CurSheet) continue;
        // The end is tested against a box reaching 2 units to each side of its point.
        auto near = [&](const TWirePoint& p) {
          return PointNearSegmentBox({x, y}, {p.x - 2, p.y - 2}, {p.x + 2, p.y + 2}, scale);
        };
        const int last = static_cast<int>(wire.points.size()) - 1;
        int end = -1;
        // Only ends of kind ekPin count, and the start is tried before the end. The value kept is
        // a point index: in a wire of 4 points it is 0 or 3.
        if (wire.startKind == ekPin && near(wire.points.front())) end = 0;
        else if (wire.endKind == ekPin && near(wire.points.back())) end = last;
        if (end < 0) continue;
        s.HoverBusEnd = end;
        if (draw) {
          const TWirePoint& p = wire.points[static_cast<std::size_t>(end)];
          ViewSetColor(v, kHoverPinColor);
          ViewWidePenWidth(v);
          // A line of no length under the wide pen marks the end; the scaled width is put back
          // afterwards so that later drawing is not thick.
          ViewLine(v, p.x, p.y, p.x, p.y);
          ViewScaledPenWidth(v);
        }
      }
      const std::int32_t flags = CurrentPointFlags(b.wires, b.currentWire, b.currentPoint);
      if (s.HoverBusEnd < 0) {
        SegmentCursor(ctx, flags);
      } else if (flags >= 0) {
        // An end takes the opposite cursor to its segment: with flags 1 the segment shows
        // left-right and the end up-down. The check for a negative value is needed, as -1 has its
        // lowest bit set too.
        ctx.Ed.Host.SetCursor((flags & 1) != 0 ? TCursor::crSizeNS : TCursor::crSizeWE);
      }
    }
    ctx.Pointer.ShowStatusHint(b.name);
    return;
  }
}

// Reached only with no pin and no bus hovered, so a bus wins where both lie under the pointer. The
// first net hit ends the loop.
void TrackNets(TPointerContext& ctx, const TTrack& t, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const double scale = ctx.Ed.View.MainView.Scale;
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i) {
    TNet& n = doc.SchNets[i];
    if (!n.used || !NetHitTest(doc, static_cast<int>(i), x, y, scale, ctx.Ed.Options)) continue;
    if (HasCanvas(ctx)) {
      TView& v = ctx.Ed.View.MainView;
      ViewSetColor(v, kHoverColor);
      DrawNetWithLabels(doc, static_cast<int>(i), v, ctx.Ed.Options, HandlerMarks(s));
      GroupFrame(ctx, n.group);
      // GroupFrame may have changed the view's colour, so the hover colour is set again for the
      // pins.
      ViewSetColor(v, kHoverColor);
      DrawPinsOfNet(doc, static_cast<int>(i), v, ctx.Ed.Options);
    }
    s.HoverNet = static_cast<int>(i);
    if (t.SegmentCursors())
      SegmentCursor(ctx, CurrentPointFlags(n.wires, n.currentWire, n.currentPoint));
    ctx.Pointer.ShowStatusHint(n.name);
    return;
  }
}

// Handles 1 to 8 come in opposite pairs four apart that share a cursor: 1 and 5, 2 and 6, 3 and 7,
// and through the default 4 and 8. Handle 0 and those above 8 show the move-all cursor. The caller
// passes no negative handle, which would fall into the default.
TCursor HandleCursor(int handle) {
  if (handle == 0 || handle > 8) return TCursor::crSizeAll;
  switch (handle) {
    case 1: case 5: return TCursor::crSizeNWSE;
    case 2: case 6: return TCursor::crSizeNS;
    case 3: case 7: return TCursor::crSizeNESW;
    default: return TCursor::crSizeWE;
  }
}

void TrackShapes(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  const double scale = ctx.Ed.View.MainView.Scale;
  // Runs from the end of the list, unlike the other trackers, so of two overlapping shapes the
  // later one is hovered.
  for (int i = static_cast<int>(doc.SchShapes.size()) - 1; i >= 0; --i) {
    const TPShape& sh = doc.SchShapes[static_cast<std::size_t>(i)];
    if (!sh.used || !ShapeHitTest(sh, doc.CurSheet, x, y, scale)) continue;
    s.HoverShape = i;
    // A repaint still pending would wipe the marks drawn below; the select tool's stale marks were
    // already painted away in TrackPointer.
    ctx.Ed.View.Flags.RedrawFlag = false;
    s.HoverShapeHandle = -1;
    // Only a selected shape offers handles. Over one, the move ends with the handle's cursor,
    // without point marks or group frame.
    if (sh.selected) s.HoverShapeHandle = ShapeHandleAt(sh, x, y, scale);
    const bool draw = HasCanvas(ctx);
    TView& v = ctx.Ed.View.MainView;
    if (draw) DrawShape(sh, v, doc.SchImages, HandlerMarks(s));
    ctx.Pointer.ShowStatusHint(sh.text);
    if (s.HoverShapeHandle >= 0) {
      ctx.Ed.Host.SetCursor(HandleCursor(s.HoverShapeHandle));
      return;
    }
    ctx.Ed.Host.SetCursor(TCursor::crHandPoint);
    if (!draw) return;
    ViewSetColor(v, kSchHandleColor);
    v.Canvas->pen.width = 2;
    // Half the side of a point mark in sheet units, shrinking as the view is enlarged: 2.6 at
    // scale 1, 1.1 at scale 4.
    const double h = 0.6 + 2 / scale;
    auto mark = [&](double px, double py) { ViewFrameRect(v, px - h, py - h, px + h, py + h); };
    for (const TDPoint& p : sh.points) mark(p.x, p.y);
    // These kinds are held by two opposite corners, so the other two are made up from them: points
    // (0,0) and (10,5) add marks at (0,5) and (10,0). The range test relies on the order of the
    // shape kinds; a kind numbered between skRect and skFilledEllipse gets the corners too.
    const bool corners = (sh.kind >= skRect && sh.kind <= skFilledEllipse) || sh.kind == skText ||
                         sh.kind == skImage;
    if (corners && sh.points.size() >= 2) {
      mark(sh.points[0].x, sh.points[1].y);
      mark(sh.points[1].x, sh.points[0].y);
    }
    GroupFrame(ctx, sh.group);
    // Takes back the pen width of 2 set for the marks.
    ViewScaledPenWidth(v);
    return;
  }
}

// HoverLabelElement serves both cases: a kind above 0 means one of the element's labels, otherwise
// HoverPinText names the pin whose text is outlined.
void OutlineLabel(TPointerContext& ctx) {
  if (!HasCanvas(ctx)) return;
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TView& v = ctx.Ed.View.MainView;
  if (s.HoverLabelKind > 0) {
    TLabelHover h{s.HoverLabelElement, s.HoverLabelKind, 0};
    OutlineElementLabel(doc, h, v, ctx.Ed.Options);
  } else if (s.HoverPinText >= 0 && ValidIndex(doc.SchElements.size(), s.HoverLabelElement)) {
    const TElement& e = doc.SchElements[static_cast<std::size_t>(s.HoverLabelElement)];
    if (ValidIndex(e.pins.size(), s.HoverPinText))
      OutlinePinText(e.pins[static_cast<std::size_t>(s.HoverPinText)], v,
                     ctx.Ed.Options.PinNumberFontSize, s.HoverPinTextKind, e.x, e.y);
  }
}

// Tool 10: the label or pin text under the pointer, or its drag. True when the handler ends.
bool TrackLabels(TPointerContext& ctx, const TTrack& t, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  TView& v = ctx.Ed.View.MainView;
  const SchOptions& opt = ctx.Ed.Options;
  // A label drag had its step with the other gestures'.
  if (t.gestures.holdsLabel) return true;
  // The old target is kept for comparison, as the fields are cleared before the new search.
  const int oldElement = s.HoverLabelElement, oldKind = s.HoverLabelKind;
  const int oldPin = s.HoverPinText, oldPinKind = s.HoverPinTextKind;
  s.HoverLabelElement = s.HoverLabelKind = s.HoverPinText = s.HoverPinTextKind = -1;
  if (!t.rules.labels || !HasCanvas(ctx)) return false;
  // Element labels go first; the pin texts below are searched only while HoverLabelElement is
  // still negative, so a label wins over a pin text beneath it.
  for (std::size_t i = 0; i < doc.SchElements.size() && s.HoverLabelElement < 0; ++i) {
    if (!doc.SchElements[i].used) continue;
    TLabelHover h;
    if (!ElementLabelHitTest(doc, static_cast<int>(i), v, opt, x, y, h)) continue;
    s.HoverLabelElement = static_cast<int>(i);
    s.HoverLabelKind = h.HoverLabelKind;
  }
  for (std::size_t i = 0; i < doc.SchElements.size() && s.HoverLabelElement < 0; ++i) {
    const TElement& e = doc.SchElements[i];
    // Only the pins drawn on the sheet shown: a pin text of another sheet (or of a hidden power
    // part) would be dragged unseen, an edit the user cannot see.
    if (!e.used || e.sheet != doc.CurSheet) continue;
    for (std::size_t k = 0; k < e.pins.size(); ++k) {
      if (!e.pins[k].used) continue;
      const int which = PinTextHitTest(e.pins[k], v, ShowsPinNumbers(e, opt),
                                       opt.PinNumberFontSize, x, y, e.x, e.y);
      if (which != ptName && which != ptNumber) continue;
      s.HoverLabelElement = static_cast<int>(i);
      s.HoverPinText = static_cast<int>(k);
      s.HoverPinTextKind = which;
      break;
    }
  }
  ctx.Ed.Host.SetCursor(s.HoverLabelElement >= 0 ? TCursor::crHandPoint : TCursor::crDefault);
  // Outlines change only when the target does. A pointer resting on the same text neither repaints
  // nor outlines it again, and a new outline is drawn after the repaint that removes the old one.
  const bool changed = s.HoverLabelElement != oldElement || s.HoverLabelKind != oldKind ||
                       s.HoverPinText != oldPin || s.HoverPinTextKind != oldPinKind;
  if (oldElement >= 0 && changed) Repaint(ctx);
  if (s.HoverLabelElement >= 0 && changed) OutlineLabel(ctx);
  return false;
}

}  // namespace

// Panel 1 and 2: the pointer's position in the display unit, y growing upwards.
void ShowPosition(TPointerContext& ctx, double x, double y) {
  const TPointerSettings& st = ctx.Settings;
  ctx.Pointer.ShowCoordinates("X=" + HintCoordinate(x, st.UnitFactor, false) + " " + st.UnitLabel,
                              "Y=" + HintCoordinate(y, st.UnitFactor, true) + " " + st.UnitLabel);
}

void ForgetHover(TPointerContext& ctx) {
  TEditorState& s = ctx.Ed.State;
  // Read before the fields are cleared. Without a mark there is nothing to paint over, so the
  // status hint and the sheet are left as they are. The cursor is not reset here.
  const bool marked = !NothingHovered(s) || s.HoverPin >= 0 || s.HoverLabelElement >= 0 ||
                      s.HoverStampField >= 0;
  s.HoverElement = s.HoverPin = s.HoverNet = s.HoverBus = s.HoverPort = -1;
  s.HoverShape = s.HoverTable = s.HoverShapeHandle = s.HoverBusEnd = -1;
  s.HoverPortEnd = false;
  s.HoverLabelElement = s.HoverLabelKind = s.HoverPinText = s.HoverPinTextKind = -1;
  s.HoverStampSlot = s.HoverStampField = -1;
  if (!marked) return;
  ctx.Pointer.ShowStatusHint({});
  Repaint(ctx);
}

// True when the move ran through to the labels; false when it was refused as nested or when a pin,
// a port end, an element body or the placement ghost ended it early.
bool TrackPointer(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  // Refuses a move that arrives while another is being tracked. The guard is set up after this
  // check, so the refused call does not clear the flag the outer one still holds.
  if (s.MouseMoveBusy) return false;
  s.MouseMoveBusy = true;
  BusyGuard guard{s.MouseMoveBusy};

  const TTrack t = TrackOf(*ctx.Editor);
  ShowPosition(ctx, x, y);
  TrackStampFields(ctx, x, y);
  // The fields are still the last move's here, so a hint outlives the mark that brought it by one
  // move.
  if (NothingHovered(s)) ctx.Pointer.ShowStatusHint({});
  TrackTables(ctx, t, x, y);
  DropOldHover(ctx, t, x, y);
  // Marks that no longer apply go now, before this move draws its own: a repaint left to the
  // drawing timer would wipe those too (and one a later mark held off would leave the old).
  if (t.Selecting() && ctx.Ed.View.Flags.RedrawFlag) Repaint(ctx);

  const TPointerRules& rules = t.rules;
  const bool moving = t.gestures.movesSelection;
  const bool selecting = rules.selects;
  TRepaintFlags& flags = ctx.Ed.View.Flags;
  // The ghost moves only when a repaint is due and no redraw is pending, and the move then ends
  // before pins or bodies are looked at. Other moves go on to whatever the tool's rules allow.
  if (rules.ghost && ctx.Ed.Options.N_PlaceComp && !flags.RedrawFlag && flags.RepaintDue) {
    MovePlacementGhost(ctx, x, y);
    return false;
  }
  const bool dragging = t.gestures.dragged;
  const bool segmentDrag = t.gestures.holdsSegment;
  // A gesture that moves the selection lets pins and ports be tracked until it has dragged. Pins
  // come first, so a pin inside an element's box is found before its body.
  if ((selecting || moving || rules.pins) && !dragging && TrackPins(ctx, t, x, y)) return false;
  if ((selecting || moving || rules.ports) && !dragging && TrackPorts(ctx, t, x, y)) return false;
  if (selecting && s.HoverPin < 0 && TrackElementBodies(ctx, x, y)) return false;
  if ((selecting || rules.buses) && s.HoverPin < 0 && !segmentDrag) TrackBuses(ctx, t, x, y);
  if ((selecting || rules.nets) && s.HoverPin < 0 && s.HoverBus < 0 && !segmentDrag)
    TrackNets(ctx, t, x, y);
  // Shapes come last among the drawn items: anything found above, even with tracking left running,
  // keeps them from being hovered.
  if (selecting && s.HoverElement < 0 && s.HoverPort < 0 && s.HoverNet < 0 &&
      s.HoverBus < 0)
    TrackShapes(ctx, x, y);
  TrackLabels(ctx, t, x, y);
  return true;
}

// Two cases allow scrolling at the edge: something is being drawn while the chosen tool's rules
// permit it, or a gesture has dragged, whichever tool is chosen. With no chosen tool only the
// second can apply.
bool EdgeScrolls(const TSheetToolHost& e) {
  const TButtonSteps* chosen = e.ChosenTool();
  return (chosen != nullptr && chosen->Rules().edgeScrolls && Drawing(e)) ||
         e.Gestures().Dragged();
}

}  // namespace rozararez
