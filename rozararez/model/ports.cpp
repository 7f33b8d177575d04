/*
 * Creates, draws, moves, rotates and deletes the sheet ports that bus wires end on. A port and a
 * wire end are tied by the end's kind and its reference to the port's slot, with busAttached on
 * the port; attaching writes these together, and deleting clears the kind on the wires. The drawn
 * frame and the label box both come from the measured name, so their offsets belong together.
 */
#include "rozararez/model/ports.h"

#include <cmath>
#include <string>

#include "common/rounding.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/wires.h"

namespace rozararez {

using common::RoundInt;

namespace {

// Width and height of the port's name in pixels, in "Arial" at the size.
void MeasureName(const TVia& p, TView& v, int size, double& tw, double& th) {
  v.Canvas->font.name = "Arial";
  v.Canvas->font.size = size;
  tw = v.Canvas->TextWidth(p.name);
  th = v.Canvas->TextHeight(p.name);
}

}  // namespace

int NewPort(Schematic& doc, std::int32_t sheet, double x, double y) {
  // The slot number also becomes the port's index, which DeletePort compares with the wire
  // references.
  const int slot = TakeSlot(doc.SchPorts);
  CreatePort(doc.SchPorts[slot], slot, sheet, x, y);
  return slot;
}

void CreatePort(TVia& p, std::int32_t index, std::int32_t sheet, double x, double y) {
  p.used = true;
  p.selected = false;
  p.busAttached = false;
  p.x = x;
  p.y = y;
  p.sheet = sheet;
  p.link = -1;
  p.index = index;
  p.set = -1;
  p.group = -1;
  p.name = "Port " + std::to_string(index);
}

void DrawPort(const TVia& p, TView& v, std::int32_t curSheet, const SchMarkState& state) {
  if (p.sheet != curSheet) return;
  platform::Canvas& c = *v.Canvas;
  const TColor entry = c.pen.color;
  // The brush has to be set before the ellipse, which is filled with it.
  c.brush.color = p.link == -1 ? kUniquePortColor : kLinkedPortColor;
  ViewLine(v, p.x, p.y, p.x, p.y - 7.0);
  ViewEllipse(v, p.x - 3.0, p.y - 3.0, p.x + 3.0, p.y + 3.0);
  const TViewOptions* o = v.Options;
  const bool printing = o != nullptr && o->IsPrinting;
  int size = 6;
  // With a print factor of 2 the size is 14.
  if (printing) size = o->PrintFactorActive ? RoundInt(7.0 * o->PrintFactor) : 7;
  double tw = 0.0, th = 0.0;
  MeasureName(p, v, size, tw, th);
  c.font.color = common::clBlack;
  // On paper the measured pixels are converted to world units; on screen the pixel counts are used
  // as they are.
  if (printing) {
    tw /= v.Scale;
    th /= v.Scale;
  }
  // The lower edge is at the top of the stem, 7 units above the port.
  ViewFrameRect(v, p.x - tw + 2.0, p.y - 9.0 - th, p.x + 7.0, p.y - 7.0);
  if (p.selected && SchMarksAllowed(v, state)) {
    c.pen.width = 2;
    // A caller's colour other than black is kept for the marks; black is replaced by the handle
    // colour.
    ViewSetColor(v, entry == common::clBlack ? kSchHandleColor : entry);
    // The 4.0 / Scale part stays 4 pixels at any zoom: at a scale of 4 the side is 2.2 units.
    const double side = 1.2 + 4.0 / v.Scale;
    const double l = p.x - tw + 1.0, t = p.y - 8.0 - th, r = p.x + 6.0, b = p.y + 5.0;
    ViewRect(v, l - side, t - side, l, t);
    ViewRect(v, r, t - side, r + side, t);
    ViewRect(v, l - side, b, l, b + side);
    ViewRect(v, r, b, r + side, b + side);
  }
  ViewText(v, 0, p.name, p.x - tw + 4.0, p.y - 8.0 - th, 7.0);
  ViewSetColor(v, entry);
}

TIntRect PortLabelBox(const TVia& p, TView& mainView) {
  double tw = 0.0, th = 0.0;
  // The size is fixed at 7, with no division by the scale. A port at (100, 50) with a name 40 by
  // 12 gives 61, 30, 106, 55.
  MeasureName(p, mainView, 7, tw, th);
  return {RoundInt(p.x - tw + 1.0), RoundInt(p.y - 8.0 - th), RoundInt(p.x + 6.0),
          RoundInt(p.y + 5.0)};
}

void MovePort(TVia& p, std::int32_t curSheet, double dx, double dy) {
  if (p.sheet != curSheet) return;
  p.x += dx;
  p.y += dy;
}

void RotatePort(TVia& p, double cx, double cy) {
  // The old x is needed after p.x is overwritten. About (10, 10), a port at (14, 10) goes to (10,
  // 6), the same turn as RotatePart.
  const double x = p.x;
  p.x = cx - cy + p.y;
  p.y = cx + cy - x;
}

void DeletePort(Schematic& doc, int port) {
  if (port < 0 || port >= static_cast<int>(doc.SchPorts.size())) return;
  const std::int32_t index = doc.SchPorts[port].index;
  for (TBus& b : doc.SchBuses) {
    for (TNLine& w : b.wires) {
      // Kind 0 means nothing attached on a bus wire, though the same value is a pin on a net wire.
      if (w.startKind == ekPort && w.startRef == index) w.startKind = 0;
      if (w.endKind == ekPort && w.endRef == index) w.endKind = 0;
    }
  }
  doc.SchPorts[port].used = false;
}

bool AttachFreeBusEnd(Schematic& doc, int port) {
  constexpr double kDotRadius = 3.0;
  if (port < 0 || port >= static_cast<int>(doc.SchPorts.size())) return false;
  TVia& v = doc.SchPorts[static_cast<std::size_t>(port)];
  // A port takes one bus end at most; once attached, further calls return false.
  if (!v.used || v.busAttached) return false;
  for (TBus& b : doc.SchBuses) {
    if (!b.used) continue;
    for (TNLine& w : b.wires) {
      // Both ends need a point of their own, so shorter wires are skipped.
      if (w.sheet != v.sheet || w.points.size() < 2) continue;
      for (const bool atEnd : {false, true}) {
        std::int32_t& kind = atEnd ? w.endKind : w.startKind;
        // A bus wire's end of kind 0 is attached to nothing, as a free one.
        if (kind != ekFree && kind != ekPin) continue;
        const TWirePoint& p = atEnd ? w.points.back() : w.points.front();
        // The limit equals the radius of the drawn circle: an end off by (2, 2) is 2.83 away and
        // is taken, one off by (3, 1) is 3.16 away and is not.
        if (std::hypot(p.x - v.x, p.y - v.y) > kDotRadius) continue;
        kind = ekPort;
        (atEnd ? w.endRef : w.startRef) = port;
        v.busAttached = true;
        // Runs after the kind and reference are stored, since it is handed only the document and
        // the wire.
        UpdateBusWireEnds(doc, w);
        return true;
      }
    }
  }
  return false;
}

}  // namespace rozararez
