/*
 * Creates, draws, transforms, hit-tests and resizes the free shapes of a schematic sheet. A shape
 * is a kind plus a list of points in sheet units: box kinds use two opposite corners, an arc three
 * points, polylines and polygons any number. NormalizeShape keeps a box's first corner at the
 * smaller x and y, which the text anchors and the handle numbers rely on, so rotating and dragging
 * end with it. A drag takes the number ShapeHandleAt returns, passes it to MoveShapeHandle and
 * continues with the number that comes back. Text boxes depend on font metrics, so the routines
 * that fit them need a view with a canvas and a non-zero scale.
 */
#include "rozararez/model/shapes.h"

#include <cmath>

#include "common/frame_handles.h"
#include "common/rounding.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/images.h"
#include "rozararez/view/hittest.h"

namespace rozararez {

using common::RoundInt;

void DrawSchHandle(TView& v, double x, double y) {
  // Half the side in sheet units: a fixed part that grows with the zoom plus two pixels, so the
  // handle stays visible when zoomed out. At scale 10 it is 0.8 units, giving a square 16 pixels
  // wide.
  const double h = 0.6 + 2.0 / v.Scale;
  ViewRect(v, x - h, y - h, x + h, y + h);
}

// Kinds whose geometry is just the rectangle between points 0 and 1, so the two corners can be
// reordered without changing the figure.
bool IsBoxShapeKind(std::int32_t kind) {
  return (kind >= skRect && kind <= skFilledEllipse) || kind == skText || kind == skImage;
}

namespace {

// A missing point reads as 0, so a shape with too few points can be drawn without indexing past
// the list.
double X(const TPShape& s, std::size_t i) { return i < s.points.size() ? s.points[i].x : 0.0; }
double Y(const TPShape& s, std::size_t i) { return i < s.points.size() ? s.points[i].y : 0.0; }

// The figure of kinds 1 to 10 with every point shifted; the pen and brush are the caller's.
void DrawFigure(const TPShape& s, TView& v, double dx, double dy) {
  const double x0 = X(s, 0) + dx, y0 = Y(s, 0) + dy;
  const double x1 = X(s, 1) + dx, y1 = Y(s, 1) + dy;
  switch (s.kind) {
    case skLine: ViewLine(v, x0, y0, x1, y1); break;
    case skArc: ViewArc3(v, {x0, y0}, {x1, y1}, {X(s, 2) + dx, Y(s, 2) + dy}); break;
    case skArrow: ViewArrow(v, x0, y0, x1, y1, 3.0); break;
    case skRect: ViewFrameRect(v, x0, y0, x1, y1); break;
    case skFilledRect: ViewRect(v, x0, y0, x1, y1); break;
    case skEllipse: ViewEllipseFrame(v, x0, y0, x1, y1); break;
    case skFilledEllipse: ViewEllipse(v, x0, y0, x1, y1); break;
    case skPolyline:
    case skPolygon: {
      // The shape is const and the offset is for this drawing alone, so the points are shifted in
      // a copy. `high` is the last index, -1 for an empty list.
      std::vector<TDPoint> pts = s.points;
      for (TDPoint& p : pts) {
        p.x += dx;
        p.y += dy;
      }
      const int high = static_cast<int>(pts.size()) - 1;
      if (s.kind == skPolyline)
        ViewPolyline(v, pts, high);
      else
        ViewPolygon(v, pts, high);
      break;
    }
    case skText: {
      const TColor pen = v.Canvas->pen.color;
      const TColor brush = v.Canvas->brush.color;
      v.Canvas->font.color = s.textColor;
      v.Canvas->font.name = s.fontName;
      int angle = 0;
      double ax = x0, ay = y0;
      // The anchor is the box corner where the turned text begins: the top left at 0, then bottom
      // left, bottom right and top right. UpdateTextShapeBox holds the same corner fixed for each
      // rotation.
      switch (s.rotation) {
        case 1: angle = 90; ay = y1; break;
        case 2: angle = 180; ax = x1; ay = y1; break;
        case 3: angle = 270; ax = x1; break;
        default: break;
      }
      ViewText(v, angle, s.text, ax, ay, s.fontSize);
      // The text's white background brush must not fill the figures drawn after it.
      v.Canvas->pen.color = pen;
      v.Canvas->brush.color = brush;
      break;
    }
    default: break;
  }
}

// Text metrics in pixels in the shape's font at the given point size.
void MeasureText(const TPShape& s, TView& v, int size, double& tw, double& th) {
  v.Canvas->font.name = s.fontName;
  v.Canvas->font.size = size;
  tw = v.Canvas->TextWidth(s.text);
  th = v.Canvas->TextHeight(s.text);
}

}  // namespace

int NewShape(Schematic& doc, const SchOptions& options, TView& mainView,
             const ShapeCreateInput& input, std::int32_t kind, double x0, double y0, double x1,
             double y1, double x2, double y2) {
  const int slot = TakeSlot(doc.SchShapes);
  CreateShape(doc, slot, options, mainView, input, kind, x0, y0, x1, y1, x2, y2);
  // The slot is returned even when creation ended with an unused shape (empty text, no picture
  // chosen or a refused picture), so a caller has to look at the used flag.
  return slot;
}

void CreateShape(Schematic& doc, int slot, const SchOptions& options, TView& mainView,
                 const ShapeCreateInput& input, std::int32_t kind, double x0, double y0,
                 double x1, double y1, double x2, double y2) {
  if (slot < 0 || slot >= static_cast<int>(doc.SchShapes.size())) return;
  TPShape& s = doc.SchShapes[slot];
  s.used = true;
  s.width = 1.0;
  s.group = -1;
  s.sheet = doc.CurSheet;
  s.selected = false;
  s.fontSize = options.TextFontSize;
  s.fontName = options.TextFontName;
  s.textColor = options.TextColor;
  s.lineColor = options.LineColor;
  s.fillColor = options.BrushColor;
  s.rotation = 0;
  s.kind = kind;
  s.text = kind == skText ? std::string() : "Shape";
  s.points = {{x0, y0}, {x1, y1}};
  if (kind == skText) {
    s.text = input.TypedText;
    if (s.text.empty()) {
      // Text without characters would have no size to see or grab, so the slot is released again.
      InitShape(s);
      return;
    }
    UpdateTextShapeBox(s, mainView);
  }
  if (kind == skArc) s.points.push_back({x2, y2});
  if (kind == skImage) {
    std::optional<std::filesystem::path> file;
    // Without a ChoosePicture callback `file` stays empty and the shape ends like a cancelled
    // dialog.
    if (input.ChoosePicture) file = input.ChoosePicture();
    // A picture that cannot be read leaves the shape dead like a cancelled dialog, instead of
    // a shape pointing at an empty image slot.
    if (!file) {
      s.used = false;
      return;
    }
    const int image = NewImage(doc, input.ImageSlotHeld);
    const platform::PictureError error = CreateImage(doc.SchImages[image], image, *file);
    if (error != platform::PictureError::None) {
      doc.SchShapes[slot].used = false;
      if (input.PictureRefused) input.PictureRefused(*file, error);
      return;
    }
    // Set only after the picture has loaded, so a refused one never becomes this shape's image.
    doc.SchShapes[slot].imageSlot = image;
  }
}

void InitShape(TPShape& shape) {
  shape.used = false;
  shape.kind = 0;
  shape.points.clear();
}

void DrawShape(const TPShape& s, TView& v, const std::vector<TSchImage>& images,
               const SchMarkState& state) {
  platform::Canvas& c = *v.Canvas;
  c.pen.width = RoundInt(s.width * v.Scale);
  c.pen.color = s.lineColor;
  c.brush.color = s.fillColor;
  if (s.kind == skImage) {
    // A slot out of range or without a bitmap draws nothing, but a selected shape still gets its
    // handles below.
    if (s.imageSlot >= 0 && s.imageSlot < static_cast<int>(images.size()) &&
        images[s.imageSlot].bitmap) {
      auto dev = [&](double w, double origin, int centre) {
        // Sheet to device pixels: distance from the view origin times the scale, plus the centre
        // pixel. With origin 10, scale 4 and centre 200, x = 15 lands on 220.
        return RoundInt((w - origin) * v.Scale + centre);
      };
      c.StretchDraw(dev(X(s, 0), v.OriginX, v.CentreX), dev(Y(s, 0), v.OriginY, v.CentreY),
                    dev(X(s, 1), v.OriginX, v.CentreX), dev(Y(s, 1), v.OriginY, v.CentreY),
                    *images[s.imageSlot].bitmap);
    }
  } else {
    DrawFigure(s, v, 0.0, 0.0);
  }
  c.pen.width = 2;
  if (!s.selected || !SchMarksAllowed(v, state) || state.HoverShapeHandle != -1) return;
  ViewSetColor(v, kSchHandleColor);
  for (const TDPoint& p : s.points) DrawSchHandle(v, p.x, p.y);
  // The loop above marked the two stored corners; these six add the other two corners and the edge
  // midpoints, matching the eight frame handles of ShapeHandleAt.
  if (IsBoxShapeKind(s.kind)) {
    const double x0 = X(s, 0), y0 = Y(s, 0), x1 = X(s, 1), y1 = Y(s, 1);
    DrawSchHandle(v, x0, y1);
    DrawSchHandle(v, x1, y0);
    DrawSchHandle(v, (x0 + x1) / 2.0, y0);
    DrawSchHandle(v, (x0 + x1) / 2.0, y1);
    DrawSchHandle(v, x0, (y0 + y1) / 2.0);
    DrawSchHandle(v, x1, (y0 + y1) / 2.0);
  }
}

void DrawShapeOffset(const TPShape& s, TView& v, double dx, double dy) {
  // Very thin widths are replaced by the standard symbol width. The colours stay as the caller set
  // them, and the kind check below leaves images out.
  const double width = s.width < kMinSymbolLineWidth ? kSymbolLineWidth : s.width;
  v.Canvas->pen.width = RoundInt(width * v.Scale);
  if (s.kind >= skLine && s.kind <= skText) DrawFigure(s, v, dx, dy);
}

void RotateShape(TPShape& s, double cx, double cy) {
  for (TDPoint& p : s.points) {
    // A quarter turn, counter-clockwise on screen as y grows downwards: about (10, 10) the point
    // (12, 10) goes to (10, 8). The old x is saved because p.x is overwritten before p.y needs it.
    const double x = p.x;
    p.x = cx - cy + p.y;
    p.y = cx + cy - x;
  }
  s.rotation = (s.rotation + 1) % 4;
  // The turn leaves point 0 at a different corner of the box, so the corners are put in order
  // again.
  NormalizeShape(s);
}

// The mean of the points, not the middle of the bounds: x values 0, 0 and 9 give 3. For a box the
// two agree.
double ShapeCenterX(const TPShape& s) {
  if (s.points.empty()) return 0.0;
  double sum = 0.0;
  for (const TDPoint& p : s.points) sum += p.x;
  return sum / static_cast<double>(s.points.size());
}

double ShapeCenterY(const TPShape& s) {
  if (s.points.empty()) return 0.0;
  double sum = 0.0;
  for (const TDPoint& p : s.points) sum += p.y;
  return sum / static_cast<double>(s.points.size());
}

void MoveShape(TPShape& s, double dx, double dy) {
  for (TDPoint& p : s.points) {
    p.x += dx;
    p.y += dy;
  }
}

void NormalizeShape(TPShape& s) {
  // Lines, arcs and the like are left alone, because swapping a single axis would alter them: a
  // line from (0, 5) to (5, 0) would become one from (0, 0) to (5, 5).
  if (!IsBoxShapeKind(s.kind) || s.points.size() < 2) return;
  if (s.points[0].x > s.points[1].x) std::swap(s.points[0].x, s.points[1].x);
  if (s.points[0].y > s.points[1].y) std::swap(s.points[0].y, s.points[1].y);
}

void UpdateTextShapeBox(TPShape& s, TView& v) {
  if (s.points.size() < 2) return;
  const double z = v.Scale;
  double tw = 0.0, th = 0.0;
  // Measured at the zoomed size in pixels and divided by the scale below, which gives sheet units.
  // At scale 10, unrotated text of 80 by 20 pixels at (5, 5) gets its second corner at (13, 7).
  MeasureText(s, v, RoundInt(s.fontSize / 1.2 * z), tw, th);
  TDPoint& p0 = s.points[0];
  TDPoint& p1 = s.points[1];
  switch (s.rotation) {
    case 1: p1.x = p0.x + th / z; p0.y = p1.y - tw / z; break;
    case 2: p0.x = p1.x - tw / z; p0.y = p1.y - th / z; break;
    case 3: p0.x = p1.x - th / z; p1.y = p0.y + tw / z; break;
    default: p1.x = p0.x + tw / z; p1.y = p0.y + th / z; break;
  }
}

bool ShapeHitTest(const TPShape& s, std::int32_t curSheet, double x, double y, double mainScale) {
  if (s.sheet != curSheet) return false;
  // One sheet unit plus two pixels, so thin lines can still be picked when zoomed out.
  const double t = 1.0 + 2.0 / mainScale;
  const std::size_t n = s.points.size();
  if (s.kind == skArrow) return false;
  if (s.kind == skLine && n >= 2)
    return PointNearSegment({x, y}, {X(s, 0), Y(s, 0)}, {X(s, 1), Y(s, 1)}, t, mainScale);
  if (s.kind == skArc && n >= 3)
    return PointOnArc3({x, y}, {X(s, 0), Y(s, 0)}, {X(s, 1), Y(s, 1)}, {X(s, 2), Y(s, 2)},
                       mainScale);
  // Only the two corners are passed on, so the curve of an ellipse plays no part in the test.
  if (IsBoxShapeKind(s.kind) && n >= 2)
    return PointNearSegmentBox({x, y}, {X(s, 0), Y(s, 0)}, {X(s, 1), Y(s, 1)}, mainScale);
  if (s.kind == skPolyline || s.kind == skPolygon) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (PointNearSegment({x, y}, {X(s, i), Y(s, i)}, {X(s, i + 1), Y(s, i + 1)}, t, mainScale))
        return true;
    }
    // The closing edge from the last point back to the first is not in the list, so a polygon
    // tests it separately.
    if (s.kind == skPolygon && n >= 2 &&
        PointNearSegment({x, y}, {X(s, n - 1), Y(s, n - 1)}, {X(s, 0), Y(s, 0)}, t, mainScale))
      return true;
  }
  return false;
}

// Numbers from 9 up mean point 9 + i of the list; 1 to 8 run round the frame from the top left
// corner, odd for corners and even for edge midpoints. -1 means no handle.
int ShapeHandleAt(const TPShape& s, double x, double y, double mainScale) {
  auto near = [&](double hx, double hy) {
    return PointNearSegmentBox({x, y}, {hx, hy}, {hx, hy}, mainScale);
  };
  if (s.kind == 0 || s.kind == skLine || s.kind == skArc || s.kind == skPolyline ||
      s.kind == skPolygon) {
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      if (near(s.points[i].x, s.points[i].y)) return 9 + static_cast<int>(i);
    }
    return -1;
  }
  if (s.points.size() < 2) return -1;
  const double x0 = X(s, 0), y0 = Y(s, 0), x1 = X(s, 1), y1 = Y(s, 1);
  const double mx = (x0 + x1) / 2.0, my = (y0 + y1) / 2.0;
  const TDPoint frame[8] = {{x0, y0}, {mx, y0}, {x1, y0}, {x1, my},
                            {x1, y1}, {mx, y1}, {x0, y1}, {x0, my}};
  // Where handles coincide the higher number wins: in a frame of zero height 1, 7 and 8 share a
  // spot and 8 is returned.
  for (int h = 8; h >= 1; --h) {
    if (near(frame[h - 1].x, frame[h - 1].y)) return h;
  }
  return -1;
}

int MoveShapeHandle(TPShape& s, int handle, double x, double y, TView& mainView) {
  if (handle >= 9) {
    const std::size_t i = static_cast<std::size_t>(handle - 9);
    if (i < s.points.size()) s.points[i] = {x, y};
  } else if (handle >= 1 && s.points.size() >= 2) {
    TDPoint& p0 = s.points[0];
    TDPoint& p1 = s.points[1];
    switch (handle) {
      case 1: p0 = {x, y}; break;
      case 2: p0.y = y; break;
      case 3: p1.x = x; p0.y = y; break;
      case 4: p1.x = x; break;
      case 5: p1 = {x, y}; break;
      case 6: p1.y = y; break;
      case 7: p0.x = x; p1.y = y; break;
      case 8: p0.x = x; break;
      default: break;
    }
  }
  if (s.kind == skText && s.points.size() >= 2) {
    // The size is scaled by a factor below, so a size of 0 could never grow again.
    if (s.fontSize < 1) s.fontSize = 1;
    const double z = mainView.Scale;
    double tw = 0.0, th = 0.0;
    MeasureText(s, mainView, RoundInt(s.fontSize * z / 1.2), tw, th);
    const double across = std::abs(s.points[1].x - s.points[0].x) * z;
    const double down = std::abs(s.points[1].y - s.points[0].y) * z;
    // Turned texts run along y: their height goes across.
    const bool odd = s.rotation % 2 != 0;
    const double along = odd ? th : tw;
    const double other = odd ? tw : th;
    // The largest factor that fits the text into the dragged box, at most 10. Size 10 measuring 40
    // by 10 pixels in a box of 80 by 15 gives 2 from the width, cut to 1.5 by the height, so the
    // size becomes 15.
    double f = along * 10.0 <= across ? 10.0 : (along > 0.0 ? across / along : 10.0);
    if (f * other > down) f = down / other;
    s.fontSize = RoundInt(s.fontSize * f);
  }
  const bool box = IsBoxShapeKind(s.kind) && s.points.size() >= 2;
  // Must be worked out before NormalizeShape, which removes the evidence of a crossing. With x
  // from 10 to 20 and handle 4 dragged to 5, the corners stand at 10 and 5; once ordered, the
  // dragged right edge has become the left one.
  const int held = common::FrameHandleAfterOrdering(
      handle, box && s.points[0].x > s.points[1].x, box && s.points[0].y > s.points[1].y);
  NormalizeShape(s);
  return held;
}

}  // namespace rozararez
