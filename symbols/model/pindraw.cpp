/*
 * Draws pins, graphic shapes, whole parts and two kinds of thumbnail onto a canvas through a
 * scaled view. PinMarkShape and PlacePinText work out geometry in drawing units, and DrawPin turns
 * it into strokes and text; PinTextHitTest uses the same placement, so a click is tested against
 * the box where the text was drawn. DrawPart draws texts, then graphics, then pins, and passes
 * their colour on through the canvas pen. Drawing is not read-only: missing pin lengths, pin
 * numbers and line widths are filled in and stay in the part.
 */
#include "symbols/model/pindraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/libedit/list_name.h"
#include "common/rounding.h"
#include "symbols/model/component.h"

namespace symbols {

using common::RoundInt;
using common::TDPoint;
using common::TECont;
using common::TPShape;
using namespace libedit;

namespace {

// Stored into a pin by DrawPin when its length is below 1, so it outlives the drawing.
constexpr double kDefaultPinLength = 11.43;
constexpr const char* kPinFont = "Arial";
// Size for pin names only; pin numbers take theirs from the caller.
constexpr double kNameSize = 5.0;

// How a mark follows the pin's orientation.
enum class MarkTurn {
  Turn,         // quarter turns about the body point
  MirrorAt2,    // turned, but at orientation 2 mirrored left to right so it keeps its up side
  Upright,      // never turned; only its centre (4, 0) goes round the body point
  Bar,          // the "Open" diamond turned, its bar kept horizontal on screen
};

struct MarkDef {
  MarkPen pen;
  MarkTurn turn;
  std::vector<std::vector<TDPoint>> lines;  // orientation 0; Upright: around the centre
};

// Closed outline whose order matters: point 0 is the corner nearest the body point and point 2 the
// farthest, and the bar of MarkTurn::Bar takes its ends from these two.
const std::vector<TDPoint> kDiamond{{1.49, 0}, {3, -1.51}, {4.51, 0}, {3, 1.51}, {1.49, 0}};

// Orientation 0: the pin runs to the left, the body lies at larger X, Y grows downwards.
const MarkDef kMarks[15] = {
    {MarkPen::OnePixel, MarkTurn::Turn, {}},
    {MarkPen::OnePixel, MarkTurn::Turn, {}},  // the dot: a circle, see PinMarkShape
    {MarkPen::Pin, MarkTurn::Turn, {{{0, 0}, {-2.5, -1.5}, {-2.5, 0}}}},
    {MarkPen::Pin, MarkTurn::Turn, {{{0, 0}, {0, -1.5}, {-2.5, 0}}}},
    {MarkPen::Thin, MarkTurn::Turn,
     {{{-4.51, -1.51}, {-1.49, 1.71}}, {{-4.51, 1.51}, {-1.49, -1.71}}}},
    {MarkPen::Thin, MarkTurn::Turn, {kDiamond}},
    {MarkPen::Thin, MarkTurn::Bar, {kDiamond}},
    {MarkPen::Thin, MarkTurn::Bar, {kDiamond}},
    {MarkPen::Thin, MarkTurn::MirrorAt2, {{{1.49, -1.01}, {4.52, -1.01}, {3, 1.01}, {1.49, -1.01}}}},
    {MarkPen::Thin, MarkTurn::Upright, {{{-2, -1}, {1, -1}, {1, 1}}, {{2, 1}, {-1, 1}, {-1, -1}}}},
    {MarkPen::Thin, MarkTurn::Turn, {{{2, 0}, {4, -1.5}, {4, 1.5}, {2, 0}}}},
    {MarkPen::Thin, MarkTurn::MirrorAt2, {{{2, 1.5}, {2, -1.5}, {5, -1.5}}}},
    {MarkPen::Thin, MarkTurn::Turn, {{{6, 0}, {2, 0}, {4.51, -1.2}, {4.51, 1.2}, {2, 0}}}},
    {MarkPen::Thin, MarkTurn::Turn, {{{1.49, -1.51}, {4.51, 0}, {1.49, 1.51}}}},
    {MarkPen::Thin, MarkTurn::Upright,
     {{{-2.51, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}, {2.51, 1}}}},
};

// Each quarter maps (x, y) to (-y, x), which is clockwise on screen because Y grows downwards: (4,
// 0) goes to (0, 4), (-4, 0), (0, -4).
TDPoint Turn(TDPoint p, int quarters) {
  for (int i = 0; i < quarters; ++i) p = {-p.y, p.x};
  return p;
}

}  // namespace

// Points come back relative to the pin's body point, already turned; the caller adds pin.x and
// pin.y. A type outside 1 to 14 gives a mark without strokes, which draws nothing.
PinMark PinMarkShape(std::int32_t type, std::int32_t orientation) {
  PinMark mark;
  if (type < 1 || type > 14) return mark;
  // The mask folds any value into 0 to 3, so 5 acts as 1 and -1 as 3.
  const int o = orientation & 3;
  const MarkDef& def = kMarks[type];
  mark.pen = def.pen;
  // A circle stroke holds its centre in point 0 and its radius in the x of point 1, here 2 units
  // around the body point. It looks the same at each orientation, so it skips the turning.
  if (type == 1) {
    mark.strokes.push_back({true, {{0, 0}, {2, 0}}});
    return mark;
  }
  for (const auto& line : def.lines) {
    MarkStroke s;
    for (const TDPoint& p : line) {
      switch (def.turn) {
        case MarkTurn::Turn:
        case MarkTurn::Bar: s.points.push_back(Turn(p, o)); break;
        case MarkTurn::MirrorAt2:
          // A half turn would also flip Y: (3, 1.01) would become (-3, -1.01). Mirroring gives
          // (-3, 1.01), so the tip still points down.
          s.points.push_back(o == 2 ? TDPoint{-p.x, p.y} : Turn(p, o));
          break;
        case MarkTurn::Upright: {
          const TDPoint c = Turn({4, 0}, o);
          s.points.push_back({c.x + p.x, c.y + p.y});
          break;
        }
      }
    }
    mark.strokes.push_back(std::move(s));
  }
  // The bar is derived from the diamond after turning, which is what keeps it horizontal for
  // vertical pins too.
  if (def.turn == MarkTurn::Bar) {
    // The bar lies along the diamond's top ("Open High") or bottom ("Open Low") on screen.
    const auto& d = mark.strokes[0].points;
    double top = d[0].y, bottom = d[0].y, left = d[0].x, right = d[0].x;
    for (const TDPoint& p : d) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    const double y = type == 6 ? top : bottom;
    // A horizontal pin's bar runs from the body side outwards, a vertical pin's left to right.
    const double xa = o % 2 == 0 ? d[0].x : left;
    // At orientation 0 the bar runs from x 1.49 to 4.51, at 2 from -1.49 to -4.51, and at 1 or 3
    // from -1.51 to 1.51.
    const double xb = o % 2 == 0 ? d[2].x : right;
    // The push may reallocate the strokes and leave d dangling, so everything needed from d is
    // read before it.
    mark.strokes.push_back({false, {{xa, y}, {xb, y}}});
  }
  return mark;
}

// Gives the anchor, size and angle of the name (which 0) or the number (otherwise) in drawing
// units. It sets the canvas font in order to measure, and leaves it set.
PinTextPlace PlacePinText(const TECont& pin, TView v, int which, int numberFontSize) {
  platform::Canvas& c = *v.Canvas;
  const std::string plain = RemoveTildes(which == 0 ? pin.name : pin.number);
  c.font.name = kPinFont;
  c.font.size = ViewFontSize(v, which == 0 ? kNameSize : numberFontSize);
  // Text is measured in pixels and divided back into drawing units; a scale of zero or less counts
  // as 1 to keep the division valid.
  const double s = v.Scale > 0.0 ? v.Scale : 1.0;
  const double w = c.TextWidth(plain) / s;
  const double h = c.TextHeight(plain) / s;
  const double X = pin.x, Y = pin.y;
  const double a = pin.nameDx, cr = pin.nameDy, u = pin.numberDx, t = pin.numberDy;
  PinTextPlace p;
  p.width = w;
  p.height = h;
  const int o = pin.orientation & 3;
  p.angle = o % 2 == 0 ? 0 : 90;
  // Names sit 3 units inside the body, centred on the pin's axis: with X 10, Y 20, h 6 and no
  // offsets, orientation 0 gives (13, 17). Upright text grows upwards from its anchor, so
  // orientation 1 adds w to make the text's upper end, not its anchor, start 3 units below the
  // body point.
  if (which == 0) {
    switch (o) {
      case 0: p.x = X + 3 + a; p.y = Y - h / 2 + cr; break;
      case 1: p.x = X - h / 2 - cr; p.y = Y + 3 + w + a; break;
      case 2: p.x = X - 3 - w - a; p.y = Y - h / 2 - cr; break;
      default: p.x = X - h / 2 + cr; p.y = Y - 3 - a; break;
    }
  } else {
    // Numbers sit beside the pin line, 2 units out from the body point: above a horizontal pin,
    // left of a vertical one. The signs of u and t here, and of a and cr above, must match
    // MovePinText, or a dragged text would drift away from the pointer.
    switch (o) {
      case 0: p.x = X - 2 - w + u; p.y = Y - h + t; break;
      case 1: p.x = X - h + t; p.y = Y - 2 + u; break;
      case 2: p.x = X + 2 - u; p.y = Y - h + t; break;
      default: p.x = X - h + t; p.y = Y + 2 + w - u; break;
    }
  }
  return p;
}

// The pen colour on entry is the pin's colour, so callers set it first. The pen width is reset at
// the end for whatever is drawn next.
void DrawPin(TECont& pin, TView v, bool showNumbers, int numberFontSize) {
  platform::Canvas& c = *v.Canvas;
  if (pin.length < 1.0) pin.length = kDefaultPinLength;
  const common::TColor colour = c.pen.color;
  c.font.color = colour;
  if (pin.showName) {
    const PinTextPlace p = PlacePinText(pin, v, 0, numberFontSize);
    ViewOverbarText(v, p.angle, pin.name, p.x, p.y, kNameSize, kPinFont);
  }
  if (showNumbers) {
    const PinTextPlace p = PlacePinText(pin, v, 1, numberFontSize);
    ViewOverbarText(v, p.angle, pin.number, p.x, p.y, numberFontSize, kPinFont);
  }
  ViewSetColor(v, colour);
  const TDPoint end = PinEnd(pin);
  // The line is 0.75 units thick, so 3 pixels at scale 4.
  c.pen.width = RoundInt(0.75 * v.Scale);
  ViewLine(v, end.x, end.y, pin.x, pin.y);
  c.pen.width = 1;
  // A small square, 2.4 units wide, marks the free end; it uses a one-pixel pen whatever the
  // scale.
  ViewFrameRect(v, end.x - 1.2, end.y - 1.2, end.x + 1.2, end.y + 1.2);
  const PinMark mark = PinMarkShape(pin.pinType, pin.orientation);
  switch (mark.pen) {
    case MarkPen::OnePixel: c.pen.width = 1; break;
    case MarkPen::Pin: c.pen.width = RoundInt(0.75 * v.Scale); break;
    case MarkPen::Thin: ViewThinPenWidth(v); break;
  }
  for (const MarkStroke& s : mark.strokes) {
    if (s.circle) {
      // Same layout as PinMarkShape builds: centre first, then the radius as an x value.
      const double r = s.points[1].x;
      ViewEllipseFrame(v, pin.x + s.points[0].x - r, pin.y + s.points[0].y - r,
                       pin.x + s.points[0].x + r, pin.y + s.points[0].y + r);
      continue;
    }
    ViewMoveTo(v, pin.x + s.points[0].x, pin.y + s.points[0].y);
    for (std::size_t i = 1; i < s.points.size(); ++i)
      ViewLineTo(v, pin.x + s.points[i].x, pin.y + s.points[i].y);
  }
  if (pin.selected) {
    c.pen.width = v.Scale >= 3.0 ? 2 : 1;
    const common::TColor penColour = c.pen.color;
    ViewSetColor(v, kPinSelectionColor);
    const double L = pin.length, X = pin.x, Y = pin.y;
    // The frame follows the pin from body point to free end with 1 unit to spare at both ends and
    // 2 on either side. A pin of length 11.43 at the origin, orientation 0, gets x from -12.43 to
    // 1.
    switch (pin.orientation & 3) {
      case 0: ViewFrameRect(v, X - L - 1, Y - 2, X + 1, Y + 2); break;
      case 1: ViewFrameRect(v, X - 2, Y - L - 1, X + 2, Y + 1); break;
      case 2: ViewFrameRect(v, X - 1, Y - 2, X + L + 1, Y + 2); break;
      default: ViewFrameRect(v, X - 2, Y - 1, X + 2, Y + L + 1); break;
    }
    c.pen.color = penColour;
  }
  ViewScaledPenWidth(v);
}

// Returns 0 for the name, 1 for the number, -1 for neither; the result can go straight to
// MovePinText as which. The name is tested first and wins where both overlap. A hit also draws the
// selection frame and leaves the pen width and colour changed.
int PinTextHitTest(const TECont& pin, TView v, bool numbersShown, double x, double y,
                   int numberFontSize) {
  for (int which = 0; which < 2; ++which) {
    // A text that is not displayed cannot be hit.
    if (which == 0 ? !pin.showName : !numbersShown) continue;
    const PinTextPlace p = PlacePinText(pin, v, which, numberFontSize);
    // An upright text extends upwards from its point by its width, to the right by its height.
    const double x1 = p.x, x2 = p.x + (p.angle == 0 ? p.width : p.height);
    const double y1 = p.angle == 0 ? p.y : p.y - p.width, y2 = p.angle == 0 ? p.y + p.height : p.y;
    // Strict comparisons: a point exactly on the box edge misses.
    if (x > x1 && x < x2 && y > y1 && y < y2) {
      v.Canvas->pen.width = v.Scale > 3.0 ? 2 : 1;
      ViewSetColor(v, kPinSelectionColor);
      ViewFrameRect(v, x1, y1, x2, y2);
      return which;
    }
  }
  return -1;
}

// Converts a screen-direction move into the pin's own offsets, undoing the signs of PlacePinText.
// For a name at orientation 1, dx of 1 lowers nameDy by 1, and since x there subtracts nameDy the
// text moves 1 right. Any other which, such as -1 from a missed hit test, changes nothing.
void MovePinText(TECont& pin, int which, double dx, double dy) {
  const int o = pin.orientation & 3;
  if (which == 0) {
    switch (o) {
      case 0: pin.nameDx += dx; pin.nameDy += dy; break;
      case 1: pin.nameDy -= dx; pin.nameDx += dy; break;
      case 2: pin.nameDx -= dx; pin.nameDy -= dy; break;
      default: pin.nameDy += dx; pin.nameDx -= dy; break;
    }
  } else if (which == 1) {
    switch (o) {
      case 0: pin.numberDx += dx; pin.numberDy += dy; break;
      case 1: pin.numberDy += dx; pin.numberDx += dy; break;
      case 2: pin.numberDx -= dx; pin.numberDy += dy; break;
      default: pin.numberDy += dx; pin.numberDx -= dy; break;
    }
  }
}

void DrawShape(TPShape& shape, TView v, const PartDrawOptions& o) {
  platform::Canvas& c = *v.Canvas;
  if (shape.points.size() < 2) return;
  // Too thin a width is replaced in the shape itself, not just for this drawing.
  if (shape.width < 0.1) shape.width = 0.75;
  c.pen.width = RoundInt(shape.width * v.Scale);
  const auto& p = shape.points;
  // Index of the final point, not the number of points.
  const int last = static_cast<int>(p.size()) - 1;
  switch (shape.kind) {
    case 1: ViewLine(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case 2:
      // An arc needs three points; with two it is skipped, though its handles can still be drawn.
      if (p.size() >= 3) ViewArc3(v, p[0], p[1], p[2]);
      break;
    case 3: ViewArrow(v, p[0].x, p[0].y, p[1].x, p[1].y, 3.0); break;
    case 4: ViewFrameRect(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case 5: ViewRect(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case 6: ViewEllipseFrame(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case 7: ViewEllipse(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case 8: ViewPolyline(v, p, last); break;
    case 9: ViewPolygon(v, p, last); break;
    case kShapeText: {
      const common::TColor colour = c.pen.color;
      c.font.color = shape.textColor;
      // Only the lowest bit counts, so rotation 2 is drawn like 0. Upright text grows upwards,
      // hence its start at the y of the second corner.
      if (shape.rotation & 1)
        ViewText(v, 90, shape.text, p[0].x, p[1].y, shape.fontSize, shape.fontName);
      else
        ViewText(v, 0, shape.text, p[0].x, p[0].y, shape.fontSize, shape.fontName);
      ViewSetColor(v, colour);
      break;
    }
    default: break;
  }
  if (shape.selected && !o.handleDragging) {
    c.pen.width = 2;
    const common::TColor colour = c.pen.color;
    ViewSetColor(v, kPinSelectionColor);
    // Half the handle's side, in drawing units: 1.0 at a main scale of 4, and 0.5 when no main
    // scale is given.
    const double half = (o.mainScale > 0.0 ? 2.0 / o.mainScale : 0.0) + 0.5;
    auto handle = [&](double x, double y) { ViewRect(v, x - half, y - half, x + half, y + half); };
    for (const TDPoint& q : p) handle(q.x, q.y);
    // These kinds are defined by two opposite corners, so the other two handles are composed from
    // their coordinates.
    if ((shape.kind >= 4 && shape.kind <= 7) || shape.kind == kShapeText) {
      handle(p[1].x, p[0].y);
      handle(p[0].x, p[1].y);
    }
    ViewSetColor(v, colour);
  }
  ViewScaledPenWidth(v);
}

// Mode 1 shows numbers regardless of the menu, mode 0 follows the menu, and other values hide
// them.
bool PartShowsNumbers(const common::TERecord& part, const PartDrawOptions& o) {
  return part.pinNumberMode == 1 || (part.pinNumberMode == 0 && o.menuShowsNumbers);
}

// The guard puts the canvas state back on return, so the colours and fonts set here do not reach
// the caller.
void DrawPart(common::TERecord& part, TView v, const PartDrawOptions& o) {
  const platform::CanvasStateGuard keep(*v.Canvas);
  ViewScaledPenWidth(v);
  ViewSetColor(v, kPartShapeColor);
  // Texts first, so that the graphics lie over them.
  for (TPShape& s : part.shapes)
    if (s.used && s.kind == kShapeText) DrawShape(s, v, o);
  for (TPShape& s : part.shapes)
    if (s.used && s.kind != kShapeText) DrawShape(s, v, o);
  // DrawPin takes its colour from the pen, so this makes the pins black.
  ViewSetColor(v, common::clBlack);
  const bool numbers = PartShowsNumbers(part, o);
  for (std::size_t i = 0; i < part.pins.size(); ++i) {
    TECont& pin = part.pins[i];
    if (!pin.used) continue;
    // An empty number is filled in for good, from the pad index if there is one, otherwise from
    // the position: the pin at index 4 becomes "5". Unused pins are skipped but still count
    // towards the position.
    if (pin.number.empty())
      pin.number = std::to_string(pin.padIndex >= 1 ? pin.padIndex : static_cast<int>(i) + 1);
    DrawPin(pin, v, numbers, o.numberFontSize);
  }
}

// Fits half of the larger side into 22 pixels: a part of 88 by 44 gives 22 / 44 = 0.5. The extent
// is updated first because the measured sizes are read right after.
double LibraryThumbnailScale(common::TERecord& part) {
  UpdatePartExtent(part);
  double m = std::max(part.measuredWidth, part.measuredHeight) / 2.0;
  // Written as a negation so that NaN is caught along with zero; the scale then becomes 1.
  if (!(m > 0.0)) m = 22.0;
  return 22.0 / m;
}

namespace {
// A caption on its own white ground, whatever colour the thumbnail beside it was drawn in.
void Caption(platform::Canvas& c, std::string_view text, int x, int y, common::TColor colour) {
  const platform::CanvasStateGuard keep(c);
  c.brush.color = common::clWhite;
  c.brush.style = platform::BrushStyle::Solid;
  c.transparentBackground = false;
  c.font.name = "Arial";
  c.font.size = 8;
  // Upright pin texts use a turned font, so the angle is cleared to keep the caption level.
  c.font.escapement = 0;
  c.font.color = colour;
  c.TextOut(x, y, text);
}
}  // namespace

// Shows the first part of the current component; with no valid current component, or one without
// parts, nothing is drawn.
void DrawLibraryThumbnail(common::TELibrary& lib, platform::Canvas& canvas, CellRect cell,
                          const PartDrawOptions& o) {
  const int r = lib.currentComponent;
  if (r < 0 || static_cast<std::size_t>(r) >= lib.components.size()) return;
  common::TRecAr& component = lib.components[static_cast<std::size_t>(r)];
  if (component.empty()) return;
  common::TERecord& part = component[0];
  const platform::CanvasStateGuard keep(canvas);
  TView v;
  ViewCreate(v, canvas, 55, cell.top + 33);
  v.Scale = LibraryThumbnailScale(part);
  ViewSetColor(v, common::clWhite);
  canvas.pen.width = 1;
  canvas.Rectangle(cell.left, cell.top + 1, cell.right, cell.bottom);
  // Same font as Caption uses, so the fitting and the centring below are measured with the size
  // that is drawn.
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  const std::string name = libedit::FitListName(canvas, part.componentName, cell.right - cell.left - 4);
  const int tw = canvas.TextWidth(name);
  Caption(canvas, name, cell.right / 2 - tw / 2, cell.bottom - 20, common::clBlack);
  DrawPart(part, v, o);
}

// Draws just the pins and shapes listed by the layer, shapes first so that pins lie over them.
// Indexes outside the part's lists, and unused entries, are not drawn.
void DrawLayerThumbnail(common::TERecord& part, const common::TELayer& layer,
                        platform::Canvas& canvas, CellRect cell, std::string_view layerWord,
                        const PartDrawOptions& o) {
  const platform::CanvasStateGuard keep(canvas);
  // Largest distance from the origin along either axis. Starting at 10 caps the scale at 2.2, so
  // tiny layers are not blown up.
  double m = 10.0;
  for (std::int32_t i : layer.pinIndexes) {
    if (i < 0 || static_cast<std::size_t>(i) >= part.pins.size()) continue;
    const TECont& pin = part.pins[static_cast<std::size_t>(i)];
    const TDPoint end = PinEnd(pin);
    // The extra 2 units leave room for the square at the pin's free end: an end at x -20 gives 22,
    // thus scale 1.
    if (std::abs(end.x) > m) m = std::abs(end.x) + 2;
    if (std::abs(end.y) > m) m = std::abs(end.y) + 2;
  }
  for (std::int32_t i : layer.shapeIndexes) {
    if (i < 0 || static_cast<std::size_t>(i) >= part.shapes.size()) continue;
    for (const TDPoint& p : part.shapes[static_cast<std::size_t>(i)].points)
      m = std::max({m, std::abs(p.x), std::abs(p.y)});
  }
  TView v;
  ViewCreate(v, canvas, 38, cell.top + 28);
  v.Scale = 22.0 / m;
  ViewSetColor(v, kPartShapeColor);
  for (std::int32_t i : layer.shapeIndexes)
    if (i >= 0 && static_cast<std::size_t>(i) < part.shapes.size() &&
        part.shapes[static_cast<std::size_t>(i)].used)
      DrawShape(part.shapes[static_cast<std::size_t>(i)], v, o);
  const bool numbers = PartShowsNumbers(part, o);
  ViewSetColor(v, common::clBlack);
  for (std::int32_t i : layer.pinIndexes)
    if (i >= 0 && static_cast<std::size_t>(i) < part.pins.size() &&
        part.pins[static_cast<std::size_t>(i)].used)
      DrawPin(part.pins[static_cast<std::size_t>(i)], v, numbers, o.numberFontSize);
  const std::string caption = std::string(layerWord) + " " + std::to_string(layer.number);
  // Drawing pins changes the canvas font, so it is set again before the caption is measured.
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  const int tw = canvas.TextWidth(caption);
  Caption(canvas, caption, 38 - tw / 2, cell.top + 60, common::clBlack);
}

}  // namespace symbols
