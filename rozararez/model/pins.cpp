/*
 * Places, draws, hit-tests and edits symbol pins, and draws whole library parts. Geometry is in
 * world units with y growing downwards. The place functions turn a pin's orientation and stored
 * offsets into a text angle and start point; drawing, hit testing and outlining share them, so
 * name and number are hit where they are drawn. MovePinText inverts those formulas and must change
 * with them. Measuring text changes the canvas font, which is why the hit test and the outline put
 * it back. The library preview measures a part before drawing it, because its scale comes from
 * that extent.
 */
#include "rozararez/model/pins.h"

#include <algorithm>
#include <string>

#include "common/rounding.h"
#include "rozararez/model/shapes.h"

namespace rozararez {

using common::RoundInt;

namespace {

struct Vec {
  double x = 0.0;
  double y = 0.0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }

// Direction from the base to the connection end, and the across direction, by orientation.
Vec PinDirection(std::int32_t o) {
  // With y downwards, 1 points up, 2 right and 3 down; 0 and any other value point left.
  switch (o) {
    case 1: return {0.0, -1.0};
    case 2: return {1.0, 0.0};
    case 3: return {0.0, 1.0};
    default: return {-1.0, 0.0};
  }
}
Vec PinAcross(std::int32_t o) {
  // The pin direction turned a quarter clockwise on the screen: up gives right, right gives down.
  // Marks built from both vectors turn with the pin and are not mirrored.
  switch (o) {
    case 1: return {1.0, 0.0};
    case 2: return {0.0, 1.0};
    case 3: return {-1.0, 0.0};
    default: return {0.0, -1.0};
  }
}

// Covers records that never went through NormalizeSymbolPin. Drawing, measuring and the placement
// ghost take the length from here, so they agree on where the connection end is. A length of
// exactly 1.0 is kept.
double PinLength(const TECont& pin) {
  return pin.length < 1.0 ? kDefaultPinLength : pin.length;
}

// Used for measuring a name; the drawing call still gets the text with its '~' characters.
std::string WithoutOverbars(const std::string& text) {
  std::string out;
  for (char ch : text)
    if (ch != '~') out.push_back(ch);
  return out;
}

// World width and height of a text in "Arial" at the size, by the view's text rule.
void MeasurePinText(TView& v, const std::string& text, double size, double& w, double& h) {
  platform::Canvas& c = *v.Canvas;
  c.font.name = "Arial";
  c.font.size = ViewTextSize(v, size);
  // Pixels to world units: 40 pixels at a scale of 4 are 10 units. The scale must not be zero, and
  // the canvas keeps the font set here.
  w = c.TextWidth(text) / v.Scale;
  h = c.TextHeight(text) / v.Scale;
}

// Where a pin text goes: angle and the position the text is drawn from.
struct TextPlace {
  int angle = 0;
  double x = 0.0;
  double y = 0.0;
};

// The name starts 3 units from the base, on the side away from the line, centred on the pin's
// axis. Text at 90 degrees runs upwards from its start, so orientation 1 has to add the width:
// base (100, 50), w 12, h 5 and no offsets give the start (97.5, 65), and the text covers y 53 to
// 65.
TextPlace NamePlace(const TECont& p, double w, double h) {
  const double x = p.x, y = p.y, dx = p.nameDx, dy = p.nameDy;
  switch (p.orientation) {
    case 1: return {90, x - h / 2.0 - dy, y + 3.0 + dx + w};
    case 2: return {0, x - 3.0 - w - dx, y - h / 2.0 - dy};
    case 3: return {90, x - h / 2.0 + dy, y - 3.0 - dx};
    default: return {0, x + 3.0 + dx, y - h / 2.0 + dy};
  }
}

// The number runs along the pin line, 2 units from the base, with one long edge on the line: above
// a horizontal pin, left of a vertical one. For orientation 0 with the base at x 100 and w 6 it
// spans 92 to 98.
TextPlace NumberPlace(const TECont& p, double w, double h) {
  const double x = p.x, y = p.y, dx = p.numberDx, dy = p.numberDy;
  switch (p.orientation) {
    case 1: return {90, x - h + dy, y - 2.0 + dx};
    case 2: return {0, x + 2.0 - dx, y - h + dy};
    case 3: return {90, x - h + dy, y + 2.0 + w - dx};
    default: return {0, x - 2.0 - w + dx, y - h + dy};
  }
}

// Starts 4 units past the connection end; the arrow in DrawPin reaches 3, which leaves a gap of 1.
// The length is a parameter so that the caller can pass the one actually drawn.
TextPlace NetLabelPlace(const TECont& p, double len, double w, double h) {
  const double x = p.x, y = p.y;
  switch (p.orientation) {
    case 1: return {90, x - h / 2.0, y - len - 4.0};
    case 2: return {0, x + len + 4.0, y - h / 2.0};
    case 3: return {90, x - h / 2.0, y + len + 4.0 + w};
    default: return {0, x - len - 4.0 - w, y - h / 2.0};
  }
}

TPinTextBox BoxOf(const TextPlace& t, double w, double h) {
  // Turned text has its start at the bottom left: the height spreads to the right and the width
  // goes up.
  if (t.angle == 90) return {t.x, t.y - w, t.x + h, t.y};
  return {t.x, t.y, t.x + w, t.y + h};
}

void Polyline(TView& v, std::initializer_list<Vec> pts) {
  std::vector<TDPoint> d;
  for (const Vec& p : pts) d.push_back({p.x, p.y});
  ViewPolyline(v, d, static_cast<int>(d.size()) - 1);
}

void Line(TView& v, Vec a, Vec b) { ViewLine(v, a.x, a.y, b.x, b.y); }

// Draws the signal-type mark at the base. Multiples of d lie along the pin line, multiples of u on
// the opposite side of the base, and n goes across. A type without a case draws nothing.
void DrawMark(const TECont& pin, TView& v, double wireWidth) {
  const Vec P{pin.x, pin.y};
  const Vec d = PinDirection(pin.orientation);
  const Vec n = PinAcross(pin.orientation);
  const Vec u = -1.0 * d;
  const double x = pin.x, y = pin.y;
  const int o = pin.orientation;
  platform::Canvas& c = *v.Canvas;
  // Types 2 and 3 are drawn as heavy as the wire, the others with the view's thin pen.
  if (pin.pinType == 2 || pin.pinType == 3)
    c.pen.width = RoundInt(wireWidth * v.Scale);
  else
    ViewThinPenWidth(v);
  switch (pin.pinType) {
    case 1: ViewEllipseFrame(v, x - 2.0, y - 2.0, x + 2.0, y + 2.0); break;
    // Types 2 and 3 are left open: the pin line drawn by DrawPin closes the triangle between the
    // base and 2.5 units out.
    case 2: Polyline(v, {P, P + 2.5 * d + 1.5 * n, P + 2.5 * d}); break;
    case 3: Polyline(v, {P, P + 1.5 * n, P + 2.5 * d}); break;
    case 4:
      Line(v, P + 4.51 * d - 1.51 * n, P + 1.49 * d + 1.71 * n);
      Line(v, P + 4.51 * d + 1.51 * n, P + 1.49 * d - 1.71 * n);
      break;
    case 5:
    case 6:
    case 7: {
      // A diamond centred 3 units from the base; 5 is the plain one, 6 and 7 add a bar.
      const Vec a = P + 1.49 * u, b = P + 3.0 * u + 1.51 * n, m = P + 4.51 * u,
                e = P + 3.0 * u - 1.51 * n;
      Polyline(v, {a, b, m, e, a});
      if (pin.pinType == 5) break;
      const double left = std::min({a.x, b.x, m.x, e.x});
      const double right = std::max({a.x, b.x, m.x, e.x});
      // The bar comes from the corner extremes instead of n, so it stays horizontal in every
      // orientation: at the top for 6, at the bottom for 7.
      const double bar = pin.pinType == 6 ? std::min({a.y, b.y, m.y, e.y})
                                          : std::max({a.y, b.y, m.y, e.y});
      ViewLine(v, left, bar, right, bar);
      break;
    }
    case 8: {
      // One row per orientation, as offsets from the base. A formula in u and n would not give row
      // 2: there the triangle is mirrored from row 0, not turned, so its tip still points down.
      static const double k[4][6] = {{1.49, -1.01, 4.52, -1.01, 3.0, 1.01},
                                     {1.01, 1.49, 1.01, 4.52, -1.01, 3.0},
                                     {-1.49, -1.01, -4.52, -1.01, -3.0, 1.01},
                                     {-1.01, -1.49, -1.01, -4.52, 1.01, -3.0}};
      // The mask keeps the row index within 0 to 3 whatever the record holds.
      const double* t = k[o & 3];
      Polyline(v, {{x + t[0], y + t[1]}, {x + t[2], y + t[3]}, {x + t[4], y + t[5]},
                   {x + t[0], y + t[1]}});
      break;
    }
    case 9: {
      // Only the centre follows the orientation; the two hooks are laid out in screen axes and
      // look the same on every pin. Type 14 works the same way.
      const Vec C = P + 4.0 * u;
      Polyline(v, {{C.x - 2.0, C.y - 1.0}, {C.x + 1.0, C.y - 1.0}, {C.x + 1.0, C.y + 1.0}});
      Polyline(v, {{C.x + 2.0, C.y + 1.0}, {C.x - 1.0, C.y + 1.0}, {C.x - 1.0, C.y - 1.0}});
      break;
    }
    case 10: {
      const Vec a = P + 2.0 * u;
      Polyline(v, {a, P + 4.0 * u + 1.5 * n, P + 4.0 * u - 1.5 * n, a});
      break;
    }
    case 11: {
      // As for type 8, row 2 mirrors row 0, which keeps the long stroke at the upper end of the
      // short one.
      static const double k[4][6] = {{2.0, 1.5, 2.0, -1.5, 5.0, -1.5},
                                     {-1.5, 2.0, 1.5, 2.0, 1.5, 5.0},
                                     {-2.0, 1.5, -2.0, -1.5, -5.0, -1.5},
                                     {1.5, -2.0, -1.5, -2.0, -1.5, -5.0}};
      const double* t = k[o & 3];
      Polyline(v, {{x + t[0], y + t[1]}, {x + t[2], y + t[3]}, {x + t[4], y + t[5]}});
      break;
    }
    case 12: {
      const Vec a = P + 2.0 * u;
      Line(v, P + 6.0 * u, a);
      Polyline(v, {a, P + 4.51 * u + 1.2 * n, P + 4.51 * u - 1.2 * n, a});
      break;
    }
    case 13: Polyline(v, {P + 1.49 * u + 1.51 * n, P + 4.51 * u, P + 1.49 * u - 1.51 * n}); break;
    case 14: {
      const Vec C = P + 4.0 * u;
      Polyline(v, {{C.x - 2.51, C.y + 1.0},
                   {C.x - 1.0, C.y + 1.0},
                   {C.x - 1.0, C.y - 1.0},
                   {C.x + 1.0, C.y - 1.0},
                   {C.x + 1.0, C.y + 1.0},
                   {C.x + 2.51, C.y + 1.0}});
      break;
    }
    default: break;
  }
}

}  // namespace

void NormalizeSymbolPin(TECont& pin) {
  if (pin.length < 1.0) pin.length = kDefaultPinLength;
}

void NormalizeSymbolShape(TPShape& shape) {
  // Only widths under the minimum are replaced; a thin line at or above it keeps its own width and
  // is not raised to the default.
  if (shape.width < kMinSymbolLineWidth) shape.width = kSymbolLineWidth;
}

void NormalizeSymbolPart(TERecord& part) {
  // Unused records are normalized too, since the used flag is not looked at.
  for (TECont& p : part.pins) NormalizeSymbolPin(p);
  for (TPShape& s : part.shapes) NormalizeSymbolShape(s);
}

void NormalizeSymbolElement(TElement& element) {
  for (TECont& p : element.pins) NormalizeSymbolPin(p);
  for (TPShape& s : element.shapes) NormalizeSymbolShape(s);
}

PinDrawSettings PinDrawSettingsOf(const SchOptions& options, const std::vector<TNet>* nets) {
  PinDrawSettings s;
  s.PinNumberFontSize = options.PinNumberFontSize;
  s.NetLineWidth = options.NetLineWidth;
  // The net list is borrowed, not copied, so it must outlive the settings.
  s.Nets = nets;
  return s;
}

void DrawPin(const TECont& pin, TView& v, bool showNumbers, const PinDrawSettings& settings) {
  platform::Canvas& c = *v.Canvas;
  // A pin outside every net's pin list has neither net nor attachment, whatever stale values
  // its record holds: the connectivity pass owns those fields.
  const std::int32_t net = pin.connected ? pin.net : -1;
  const bool attached = pin.connected && pin.attached;
  const double len = PinLength(pin);
  const Vec P{pin.x, pin.y};
  const Vec d = PinDirection(pin.orientation);
  const Vec n = PinAcross(pin.orientation);
  const Vec E = P + len * d;
  // The pen colour on entry is the pin's colour. It is read before any drawing and set again
  // before the lines.
  const TColor colour = c.pen.color;
  c.font.color = colour;
  double w = 0.0, h = 0.0;
  if (pin.showName) {
    // The size 5 must match the one in PinTextBox, or the hit box drifts from the drawn name.
    MeasurePinText(v, WithoutOverbars(pin.name), 5.0, w, h);
    const TextPlace t = NamePlace(pin, w, h);
    ViewOverbarText(v, t.angle, pin.name, t.x, t.y, 5.0);
  }
  if (showNumbers) {
    MeasurePinText(v, pin.number, settings.PinNumberFontSize, w, h);
    const TextPlace t = NumberPlace(pin, w, h);
    ViewOverbarText(v, t.angle, pin.number, t.x, t.y, settings.PinNumberFontSize);
  }
  const int wirePen = RoundInt(settings.NetLineWidth * v.Scale);
  // The label needs a net list, an index inside it and a net still in use; parts drawn without a
  // net list pass null and skip it.
  if (attached && settings.Nets != nullptr && net >= 0 &&
      net < static_cast<std::int32_t>(settings.Nets->size()) && (*settings.Nets)[net].used) {
    const std::string& name = (*settings.Nets)[net].name;
    MeasurePinText(v, name, 4.0, w, h);
    const TextPlace t = NetLabelPlace(pin, len, w, h);
    ViewOverbarText(v, t.angle, name, t.x, t.y, 4.0);
    ViewSetColor(v, colour);
    c.pen.width = wirePen;
    // Arrow head with its tip 3 units past the connection end and its barbs 1 unit behind it; the
    // next line adds the shaft.
    Polyline(v, {E - d + 2.0 * n, E + 3.0 * d, E - d - 2.0 * n});
    Line(v, E, E + 3.0 * d);
  }
  ViewSetColor(v, colour);
  c.pen.width = wirePen;
  Line(v, E, P);
  c.pen.width = 1;
  if (!pin.connected) ViewFrameRect(v, E.x - 1.2, E.y - 1.2, E.x + 1.2, E.y + 1.2);
  c.pen.width = 1;
  DrawMark(pin, v, settings.NetLineWidth);
  // The caller's pen width is not restored; the pen is left at the view's scaled width.
  ViewScaledPenWidth(v);
}

void DrawPinOffset(const TECont& pin, TView& v, bool showNumbers,
                   const PinDrawSettings& settings, double dx, double dy) {
  // Works on a copy, so the stored base position is untouched.
  TECont shifted = pin;
  shifted.x += dx;
  shifted.y += dy;
  DrawPin(shifted, v, showNumbers, settings);
}

TPinTextBox PinTextBox(const TECont& pin, TView& v, std::int32_t pinNumberFontSize, int which,
                       double ox, double oy) {
  double w = 0.0, h = 0.0;
  TextPlace t;
  // Any value other than ptName is treated as the number, so callers check it first. The canvas
  // font is left changed.
  if (which == ptName) {
    MeasurePinText(v, WithoutOverbars(pin.name), 5.0, w, h);
    t = NamePlace(pin, w, h);
  } else {
    MeasurePinText(v, pin.number, pinNumberFontSize, w, h);
    t = NumberPlace(pin, w, h);
  }
  TPinTextBox b = BoxOf(t, w, h);
  b.left += ox;
  b.right += ox;
  b.top += oy;
  b.bottom += oy;
  return b;
}

int PinTextHitTest(const TECont& pin, TView& v, bool showNumbers,
                   std::int32_t pinNumberFontSize, double px, double py, double ox, double oy) {
  const platform::Font font = v.Canvas->font;
  auto inside = [&](const TPinTextBox& b) {
    return b.left < px && px < b.right && b.top < py && py < b.bottom;
  };
  int hit = ptNone;
  // The name is tested first and wins where both boxes overlap. A hidden text is not measured and
  // cannot be hit.
  if (pin.showName && inside(PinTextBox(pin, v, pinNumberFontSize, ptName, ox, oy)))
    hit = ptName;
  else if (showNumbers && inside(PinTextBox(pin, v, pinNumberFontSize, ptNumber, ox, oy)))
    hit = ptNumber;
  v.Canvas->font = font;
  return hit;
}

void OutlinePinText(const TECont& pin, TView& v, std::int32_t pinNumberFontSize, int which,
                    double ox, double oy) {
  // Without this check ptNone would outline the number, because PinTextBox takes every other value
  // for it.
  if (which != ptName && which != ptNumber) return;
  platform::Canvas& c = *v.Canvas;
  const platform::Pen pen = c.pen;
  const platform::Brush brush = c.brush;
  const platform::Font font = c.font;
  const TPinTextBox b = PinTextBox(pin, v, pinNumberFontSize, which, ox, oy);
  ViewSetColor(v, common::RGB(0, 0, 255));
  c.pen.width = v.Scale > 3.0 ? 2 : 1;
  ViewFrameRect(v, b.left, b.top, b.right, b.bottom);
  c.pen = pen;
  c.brush = brush;
  c.font = font;
}

// Undoes the signs of NamePlace and NumberPlace so that the text follows the displacement. For
// orientation 1 the name's x contains minus nameDy, so moving it right by 2 lowers nameDy by 2.
void MovePinText(TECont& pin, int which, double dx, double dy) {
  if (which == ptName) {
    switch (pin.orientation) {
      case 1: pin.nameDy -= dx; pin.nameDx += dy; break;
      case 2: pin.nameDx -= dx; pin.nameDy -= dy; break;
      case 3: pin.nameDy += dx; pin.nameDx -= dy; break;
      default: pin.nameDx += dx; pin.nameDy += dy; break;
    }
  } else if (which == ptNumber) {
    switch (pin.orientation) {
      case 1: pin.numberDy += dx; pin.numberDx += dy; break;
      case 2: pin.numberDx -= dx; pin.numberDy += dy; break;
      case 3: pin.numberDy += dx; pin.numberDx -= dy; break;
      default: pin.numberDx += dx; pin.numberDy += dy; break;
    }
  }
}

void MeasurePart(TERecord& part) {
  // Starting from zero keeps the origin inside the extent and gives an empty part the size 0.
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  auto add = [&](double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const TPShape& s : part.shapes) {
    if (!s.used) continue;
    for (const TDPoint& p : s.points) add(p.x, p.y);
  }
  for (const TECont& p : part.pins) {
    if (!p.used) continue;
    // The length the pin is drawn with: one stored without a length is drawn 11.43 long, and
    // measured shorter it would run past the preview it is fitted into.
    const Vec d = PinDirection(p.orientation);
    add(p.x, p.y);
    add(p.x + PinLength(p) * d.x, p.y + PinLength(p) * d.y);
  }
  // Twice the larger reach on either side: from -10 to 30 gives a width of 60, not 40, so a view
  // centred on the origin shows everything.
  part.measuredWidth = 2.0 * std::max(-minX, maxX);
  part.measuredHeight = 2.0 * std::max(-minY, maxY);
}

void DrawLibraryPart(const TERecord& part, TView& v, const PinDrawSettings& settings) {
  const TColor body = common::RGB(0, 0, 150);
  ViewSetColor(v, body);
  // Two passes put the texts beneath the other shapes whatever their order in the list.
  for (const TPShape& s : part.shapes)
    if (s.used && s.kind == skText) DrawShapeOffset(s, v, 0.0, 0.0);
  for (const TPShape& s : part.shapes)
    if (s.used && s.kind != skText) DrawShapeOffset(s, v, 0.0, 0.0);
  // DrawPin takes its colour from the pen, so black has to be set before the pins.
  ViewSetColor(v, common::clBlack);
  for (const TECont& p : part.pins)
    if (p.used) DrawPin(p, v, false, settings);
}

void DrawPartGhost(const TERecord& part, TView& v, TSnapGrid& grid, double x, double y,
                   double netLineWidth) {
  platform::Canvas& c = *v.Canvas;
  // The pen inverts what is under it, so drawing the same ghost again at the same place removes
  // it.
  c.pen.mode = platform::PenMode::Not;
  if (grid.Enabled) {
    for (const TECont& p : part.pins) {
      if (!p.used) continue;
      // The connection end is snapped, not the origin, because wires meet the pin there. If the
      // end falls at x 103 and snaps to 105, the whole part shifts by 2. Only the first used pin
      // counts, and the caller's x and y do not change.
      const Vec e = PinLength(p) * PinDirection(p.orientation);
      const double ex = x + p.x + e.x, ey = y + p.y + e.y;
      x += GridSnap(grid, ex) - ex;
      y += GridSnap(grid, ey) - ey;
      break;
    }
  }
  for (const TPShape& s : part.shapes) {
    if (!s.used) continue;
    // A text is shown as the frame between its first two points and is left out when it has fewer.
    if (s.kind == skText) {
      if (s.points.size() >= 2)
        ViewFrameRect(v, x + s.points[0].x, y + s.points[0].y, x + s.points[1].x,
                      y + s.points[1].y);
    } else {
      DrawShapeOffset(s, v, x, y);
    }
  }
  for (const TECont& p : part.pins) {
    if (!p.used) continue;
    const Vec P{x + p.x, y + p.y};
    const Vec E = P + PinLength(p) * PinDirection(p.orientation);
    c.pen.width = RoundInt(netLineWidth * v.Scale);
    Line(v, P, E);
    c.pen.width = 1;
    ViewFrameRect(v, E.x - 1.2, E.y - 1.2, E.x + 1.2, E.y + 1.2);
  }
  c.pen.mode = platform::PenMode::Copy;
  ViewScaledPenWidth(v);
}

void RotatePart(TERecord& part) {
  for (TECont& p : part.pins) {
    if (!p.used) continue;
    // Orientation steps down and wraps from 0 to 3 to match the point mapping: a pin at (10, 0)
    // pointing right moves to (0, -10) and points up. Name and number offsets are in the pin's own
    // frame and need no change.
    p.orientation = p.orientation - 1 < 0 ? 3 : p.orientation - 1;
    const double x = p.x;
    p.x = p.y;
    p.y = -x;
  }
  for (TPShape& s : part.shapes)
    if (s.used) RotateShape(s, 0.0, 0.0);
}

void DrawLibraryGridPreview(TELibrary& lib, platform::Canvas& canvas, const TGridCell& cell,
                            const PinDrawSettings& settings) {
  if (lib.currentComponent < 0 ||
      lib.currentComponent >= static_cast<std::int32_t>(lib.components.size()))
    return;
  common::TRecAr& component = lib.components[lib.currentComponent];
  if (component.empty()) return;
  // The fallback is written back to the library, not just used for this drawing.
  if (lib.currentPart < 0 || lib.currentPart >= static_cast<std::int32_t>(component.size()))
    lib.currentPart = 0;
  TERecord& part = component[lib.currentPart];
  MeasurePart(part);
  const double g = std::max(part.measuredWidth, part.measuredHeight) / 2.0;
  TView v = ViewCreate(&canvas, 55, cell.top + 33);
  // The larger half extent is fitted to 22 pixels: a part measured 60 by 40 has g 30 and a scale
  // of about 0.73. A part without extent gets 1.0, which avoids dividing by zero.
  v.Scale = g == 0.0 ? 1.0 : 22.0 / g;
  ViewSetColor(v, common::clWhite);
  canvas.Rectangle(cell.left, cell.top + 1, cell.right, cell.bottom);
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.color = common::clBlack;
  canvas.font.escapement = 0;
  // The name comes from the first part, whichever part is shown.
  const std::string& name = component[0].componentName;
  canvas.TextOut(cell.right / 2 - canvas.TextWidth(name) / 2, cell.bottom - 20, name);
  DrawLibraryPart(part, v, settings);
  if (component.size() > 1) {
    const std::string count = std::to_string(component.size());
    // Set again because drawing the pins has changed the canvas font.
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    canvas.font.color = common::clBlack;
    canvas.brush.color = common::clWhite;
    canvas.transparentBackground = false;
    canvas.TextOut(cell.right - canvas.TextWidth(count) - 2, cell.top + 1, count);
  }
}

}  // namespace rozararez
