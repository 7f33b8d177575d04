/*
 * Builds, draws, edits and hit-tests the free shapes of a board. A shape is a type plus a list of
 * points in world units; box types keep two opposite corners, and their frame, handles and hit
 * area are derived from those. Visibility comes from the layer state the caller passes in, so
 * drawing and hit-testing agree when both get the same state. A drag takes a handle number from
 * ShapeHandleAt, passes it to MoveShapeHandle and goes on with the number that returns. Picture
 * shapes refer to their bitmap by slot number in the board's picture list.
 */
#include "layout/board/shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/frame_handles.h"
#include "common/geom/arc3.h"
#include "common/geom/gaps.h"
#include "common/rounding.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/view/helpers.h"

namespace layout {

using common::RoundInt;

namespace {

// Rests on the numeric order of the type constants: a type placed between stRect and stPicture
// gets box handles, corner ordering and box hit-testing.
bool IsBoxType(std::int32_t type) { return type >= stRect && type <= stPicture; }

// Points the type needs before it can be drawn or hit; damaged records with fewer are skipped.
std::size_t PointsNeeded(std::int32_t type) {
  if (type == stArc3) return 3;
  if (type == stLine || IsBoxType(type)) return 2;
  // One point keeps the last index in DrawShape from going below zero and p.back() in ShapeHitTest
  // valid.
  return 1;
}

bool HasGeometry(const TPShape& s) { return s.points.size() >= PointsNeeded(s.type); }

// Top-side kinds while the bottom is current, bottom-side kinds while the top is.
bool IsFarSide(const TPShape& s, const LayerShowState& l) {
  const bool top = s.layerKind == lkTopGraphics || s.layerKind == lkTopMarking;
  const bool bottom = s.layerKind == lkBottomMarking || s.layerKind == lkBottomGraphics;
  return (top && l.CurrentLayerIsBottom) || (bottom && !l.CurrentLayerIsBottom);
}

bool IsSignalKind(const TPShape& s) {
  return s.layerKind == lkRouteBarrier || s.layerKind == lkConductor;
}

// A barrier or conductor tied to another layer than the current one.
bool IsOtherLayer(const TPShape& s, const LayerShowState& l) {
  return IsSignalKind(s) && !s.allLayers && s.signalLayer != l.CurrentLayer;
}

// The second modulo brings negative rotations into range: -1 gives (-1 + 4) % 4 = 3, so 270
// degrees.
int TextAngle(std::int32_t rotation) { return ((rotation % 4) + 4) % 4 * 90; }

// The on-canvas size of a text shape's font, as the view draws it on screen or on paper.
int MeasuredFontSize(const TView& v, std::int32_t fontSize) {
  const TViewOptions* o = v.Options;
  int size = 0;
  // Paper ignores the zoom; a view without options counts as a screen. On screen, size 12 at scale
  // 2 gives 12 * 2 / 1.2 = 20.
  if (o != nullptr && o->IsPrinting)
    size = o->PrintFactorActive ? RoundInt(fontSize * o->PrintFactor) : fontSize;
  else
    size = RoundInt(fontSize * v.Scale / 1.2);
  return std::max(size, 1);
}

void SetTextFont(platform::Canvas& c, const TPShape& s, int size) {
  c.font.name = s.fontName;
  c.font.style = s.fontStyle;
  c.font.size = size;
}

}  // namespace

// In pixels this is 2 + 0.6 * scale, so a handle grows with the zoom but its half side never drops
// below two pixels. The scale must not be zero.
double HandleHalfSide(double scale) { return 2.0 / scale + 0.6; }

void DrawHandle(TView& v, double x, double y, bool filled) {
  const double h = HandleHalfSide(v.Scale);
  if (filled)
    ViewRect(v, x - h, y - h, x + h, y + h);
  else
    ViewFrameRect(v, x - h, y - h, x + h, y + h);
}

std::int32_t ShapeLayerKindOfComboItem(std::int32_t item) { return item < 2 ? item : item + 1; }

void MeasureTextShape(TPShape& s, TView& mainView) {
  if (s.points.size() < 2 || mainView.Canvas == nullptr) return;
  platform::Canvas& c = *mainView.Canvas;
  // The font must be on the canvas before the text is measured, and it stays there afterwards.
  SetTextFont(c, s, std::max(RoundInt(s.fontSize * mainView.Scale / 1.2), 1));
  const double w = c.TextWidth(s.text) / mainView.Scale;
  const double h = c.TextHeight(s.text) / mainView.Scale;
  double& x1 = s.points[0].x;
  double& y1 = s.points[0].y;
  double& x2 = s.points[1].x;
  double& y2 = s.points[1].y;
  // Each case keeps the corner at which DrawShape starts the text for that rotation and moves the
  // opposite one. Rotation 1 keeps (x1, y2) and lets the text run towards smaller y, so its width
  // w is taken off y2 and its height h is added to x1.
  switch (s.rotation & 3) {
    case 0: x2 = x1 + w; y2 = y1 + h; break;
    case 1: x2 = x1 + h; y1 = y2 - w; break;
    case 2: x1 = x2 - w; y1 = y2 - h; break;
    default: x1 = x2 - h; y2 = y1 + w; break;
  }
}

// Leaves points, text and picture number in the record. Clearing the type is what releases the
// picture, because PictureInUse goes by the type and not by alive.
void InitShape(TPShape& shape) {
  shape.alive = false;
  shape.type = stNone;
}

ShapeCreateResult CreateShape(
    Board& board, int slot, std::int32_t type, TDPoint p1, TDPoint p2, TDPoint p3,
    const ShapeCreateSettings& settings, TView& mainView, const ShapeDrawContext& context,
    const std::function<std::optional<std::filesystem::path>()>& choosePicture) {
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
  // The slot must already exist in BoardShapes; the record may be a reused one, so fields left
  // over from its last shape are overwritten below.
  TPShape& s = board.BoardShapes[static_cast<std::size_t>(slot)];
  s.alive = true;
  s.selected = false;
  s.type = type;
  s.layerKind = ShapeLayerKindOfComboItem(settings.LayerComboItem);
  s.signalLayer = context.Layers.CurrentLayer;
  s.allLayers = false;
  s.points.clear();
  if (type >= stLine && type <= stPicture) s.points = {{x1, y1}, {x2, y2}};
  if (type == stArc3) s.points.push_back({x3, y3});
  if (type == stText) s.rotation = 0;
  s.lineColor = settings.LineColor;
  s.fillColor = settings.FillColor;
  s.textColor = settings.TextColor;
  s.fontSize = settings.TextFontSize;
  s.fontStyle = settings.TextFontStyle;
  s.fontName = settings.TextFontName;
  s.lineWidth = 1.0;
  s.group = -1;
  // The fixed word keeps the text of other types from being empty, so the empty-text check further
  // down can only reject a text shape.
  s.text = type == stText ? settings.TypedText : "Shape";

  // Needs the two points, the font fields and the rotation set above.
  if (type == stText) MeasureTextShape(s, mainView);
  if (type == stPicture) {
    // A stale slot number of a reused record must not keep a picture slot taken.
    s.picture = -1;
    // A missing callback counts as a cancelled dialog.
    const std::optional<std::filesystem::path> path =
        choosePicture ? choosePicture() : std::nullopt;
    if (!path) {
      InitShape(s);
      return ShapeCreateResult::Cancelled;
    }
    const int pictureSlot = NewPictureSlot(board);
    const platform::PictureError error =
        CreatePicture(board.BoardPictures[static_cast<std::size_t>(pictureSlot)], pictureSlot,
                      *path);
    if (error != platform::PictureError::None) {
      InitShape(s);
      return error == platform::PictureError::TooLarge ? ShapeCreateResult::PictureTooLarge
                                                       : ShapeCreateResult::PictureUnreadable;
    }
    // The shape gets its slot number only once the picture has loaded, so a failed load never
    // leaves it pointing at a slot without its bitmap.
    s.picture = pictureSlot;
  }
  if (s.text.empty()) {
    InitShape(s);
    return ShapeCreateResult::EmptyText;
  }
  // The picture slots may just have grown: draw with the board's own arrays.
  ShapeDrawContext current = context;
  current.BoardLayers = board.BoardLayers;
  current.BoardPictures = board.BoardPictures;
  ViewSetColor(mainView, s.lineColor);
  DrawShape(s, mainView, current);
  return ShapeCreateResult::Created;
}

void DrawShape(const TPShape& s, const TView& view, const ShapeDrawContext& context) {
  const LayerShowState& layers = context.Layers;
  if (!HasGeometry(s)) return;
  // Visibility first: a hidden shape leaves the canvas as it was.
  bool fade = false;
  // Mode 0 hides the shape, mode 2 fades it and mode 1 draws it in full colour.
  if (!IsSignalKind(s) && IsFarSide(s, layers)) {
    if (layers.LayerShowMode == 0) return;
    fade = layers.LayerShowMode == 2;
  }
  // Barriers and conductors go by their layer number instead of a board side; those on all layers
  // are neither hidden nor faded.
  if (IsOtherLayer(s, layers)) {
    if (layers.LayerShowMode == 0) return;
    fade = fade || layers.LayerShowMode == 2;
  }

  // The helpers want a view they can change, so they get a copy. The canvas is shared with the
  // caller's view, so pen, brush and font settings outlast this call.
  TView v = view;
  platform::Canvas& c = *v.Canvas;
  TColor penColor = s.lineColor;
  TColor brushColor = s.fillColor;
  TColor fontColor = s.lineColor;
  switch (s.layerKind) {
    case lkTopGraphics:
    case lkBottomGraphics:
      fontColor = s.textColor;
      break;
    case lkTopMarking:
      penColor = brushColor = fontColor = kTopMarkingColor;
      break;
    case lkBottomMarking:
      penColor = brushColor = fontColor = kBottomMarkingColor;
      break;
    // A conductor ignores its own colours and takes its layer's. A layer number outside the
    // board's list falls back to black, which also keeps the lookup in bounds.
    case lkConductor: {
      const bool known = s.signalLayer >= 0 &&
                         static_cast<std::size_t>(s.signalLayer) < context.BoardLayers.size();
      TColor layerColor = known
                              ? context.BoardLayers[static_cast<std::size_t>(s.signalLayer)].color
                              : common::clBlack;
      if (known && context.RimColors) layerColor = ContrastingRim(layerColor);
      penColor = brushColor = s.allLayers ? common::clBlack : layerColor;
      fontColor = layerColor;
      break;
    }
    default:
      break;
  }
  // Comes after the colours are chosen, so that marking and layer colours fade too.
  if (fade) {
    // Fading takes the pen's colour for the brush as well.
    penColor = brushColor = FadedColor(penColor);
    fontColor = FadedColor(fontColor);
  }
  c.pen.color = penColor;
  c.brush.color = brushColor;
  c.pen.width = RoundInt(s.lineWidth * v.Scale);
  // Filled signal shapes get a one-pixel outline whatever their line width, so a wide pen does not
  // enlarge the filled area.
  if (IsSignalKind(s) &&
      (s.type == stFilledRect || s.type == stFilledEllipse || s.type == stPolygon))
    c.pen.width = 1;

  const auto& p = s.points;
  const int last = static_cast<int>(p.size()) - 1;
  switch (s.type) {
    case stLine: ViewLine(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case stArc3: ViewArc3(v, p[0], p[1], p[2]); break;
    case stRect: ViewFrameRect(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case stFilledRect: ViewRect(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case stEllipse: ViewEllipseFrame(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case stFilledEllipse: ViewEllipse(v, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case stPolyline: ViewPolyline(v, p, last); break;
    case stPolygon: ViewPolygon(v, p, last); break;
    case stText: {
      c.font.color = fontColor;
      c.font.style = s.fontStyle;
      c.font.name = s.fontName;
      const int angle = TextAngle(s.rotation);
      // The text starts at the corner of its box that is its top left once turned.
      const double x = angle == 0 || angle == 90 ? p[0].x : p[1].x;
      const double y = angle == 0 || angle == 270 ? p[0].y : p[1].y;
      ViewText(v, angle, s.text, x, y, s.fontSize);
      break;
    }
    case stPicture: {
      // A slot the board does not have (a damaged file) shows nothing.
      if (s.picture < 0 || static_cast<std::size_t>(s.picture) >= context.BoardPictures.size())
        break;
      const auto& bitmap = context.BoardPictures[static_cast<std::size_t>(s.picture)].bitmap;
      // A slot can exist without a loaded bitmap.
      if (!bitmap) break;
      // The mirror view mirrors the picture with its box: its left edge lands on the right.
      c.StretchDraw(ViewPixelX(v, p[0].x), ViewPixelY(v, p[0].y), ViewPixelX(v, p[1].x),
                    ViewPixelY(v, p[1].y), *bitmap);
      break;
    }
    default:
      break;
  }

  const TViewOptions* o = v.Options;
  const bool marksAllowed = o == nullptr || (!o->IsPrinting && !o->PreviewDrawing);
  // Marks belong to the editor's screen only: printing and previews leave them out, and so does
  // hovering over a handle, when DrawShapeHandles can show its hollow ones.
  if (s.selected && marksAllowed && context.HoverShapeHandle == -1) {
    c.pen.width = 2;
    ViewSetColor(v, kHandleColor);
    for (const TDPoint& q : p) DrawHandle(v, q.x, q.y, true);
    // The loop above marked the two stored corners; the other two corners and the four side
    // middles are worked out here, which makes eight.
    if (IsBoxType(s.type)) {
      const double cx = (p[0].x + p[1].x) / 2.0, cy = (p[0].y + p[1].y) / 2.0;
      DrawHandle(v, p[0].x, p[1].y, true);
      DrawHandle(v, p[1].x, p[0].y, true);
      DrawHandle(v, p[0].x, cy, true);
      DrawHandle(v, p[1].x, cy, true);
      DrawHandle(v, cx, p[0].y, true);
      DrawHandle(v, cx, p[1].y, true);
    }
  }
  ViewScaledPenWidth(v);
}

void DrawShapeHandles(const TPShape& s, TView& mainView) {
  platform::Canvas& c = *mainView.Canvas;
  c.pen.width = 2;
  ViewSetColor(mainView, kHandleColor);
  for (const TDPoint& q : s.points) DrawHandle(mainView, q.x, q.y, false);
  // The size is checked here because this function does not go through HasGeometry.
  if (IsBoxType(s.type) && s.points.size() >= 2) {
    DrawHandle(mainView, s.points[0].x, s.points[1].y, false);
    DrawHandle(mainView, s.points[1].x, s.points[0].y, false);
  }
  ViewScaledPenWidth(mainView);
}

// Both corners of a box shift by the same amount, so their order holds and no normalizing is
// needed.
void MoveShape(TPShape& shape, double dx, double dy) {
  for (TDPoint& p : shape.points) {
    p.x += dx;
    p.y += dy;
  }
}

int MoveShapeHandle(TPShape& s, int n, double x, double y, TView& mainView) {
  auto& p = s.points;
  if (n >= 9) {
    // Numbers from 9 up address a stored point directly, so 11 is point 2. A number past the last
    // point moves nothing.
    const std::size_t i = static_cast<std::size_t>(n - 9);
    if (i < p.size()) p[i] = {x, y};
  } else if (n >= 1 && IsBoxType(s.type) && p.size() >= 2) {
    // A corner handle sets one x and one y, a side handle just one of them. Handle 3 sets p[1].x
    // and p[0].y, while handle 2 sets only p[0].y. The corners may cross here; they are put in
    // order at the end.
    if (n == 1 || n == 7 || n == 8) p[0].x = x;
    if (n == 3 || n == 4 || n == 5) p[1].x = x;
    if (n == 1 || n == 2 || n == 3) p[0].y = y;
    if (n == 5 || n == 6 || n == 7) p[1].y = y;
  }
  if (s.type == stText && p.size() >= 2) {
    s.fontSize = std::max(s.fontSize, 1);
    platform::Canvas& c = *mainView.Canvas;
    SetTextFont(c, s, MeasuredFontSize(mainView, s.fontSize));
    double w = c.TextWidth(s.text);
    double h = c.TextHeight(s.text);
    if (s.rotation % 2 != 0) std::swap(w, h);  // turned a quarter: the text's width runs along y
    // The box goes to pixels because the text was measured in pixels, and abs is needed while the
    // corners may still be crossed.
    const double W = std::abs(p[1].x - p[0].x) * mainView.Scale;
    const double H = std::abs(p[1].y - p[0].y) * mainView.Scale;
    // Starts at the largest growth allowed and is cut to whichever side is tighter. A text of 50
    // by 10 pixels in a box of 100 by 30 gives a = 2 from the width; the height then fits at 20,
    // so size 10 becomes 20. A measured width or height of zero never reaches its division.
    double a = 10.0;
    if (w * a > W) a = W / w;
    if (h * a > H) a = H / h;
    s.fontSize = std::max(RoundInt(s.fontSize * a), 1);
  }
  const bool box = IsBoxType(s.type) && p.size() >= 2;
  // Must be worked out before NormalizeShape, which wipes out the crossing. If handle 1 is dragged
  // past the right side only, the moved point ends up at handle 3.
  const int held = common::FrameHandleAfterOrdering(n, box && p[0].x > p[1].x, box && p[0].y > p[1].y);
  NormalizeShape(s);
  return held;
}

// Swaps x and y separately, so (10, 0) and (0, 5) become (0, 0) and (10, 5). Other types are left
// alone because the order of their points carries meaning.
void NormalizeShape(TPShape& s) {
  if (!IsBoxType(s.type) || s.points.size() < 2) return;
  TDPoint& a = s.points[0];
  TDPoint& b = s.points[1];
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
}

void RotateShapeInPlace(TPShape& s) {
  if (s.points.empty()) return;
  double cx = 0.0, cy = 0.0;
  for (const TDPoint& p : s.points) {
    cx += p.x;
    cy += p.y;
  }
  cx /= static_cast<double>(s.points.size());
  cy /= static_cast<double>(s.points.size());
  // A quarter turn about the mean of the points. The box (0, 0) to (4, 2) has centre (2, 1); its
  // corners go to (1, 3) and (3, -1), which NormalizeShape orders to (1, -1) and (3, 3).
  for (TDPoint& p : s.points) p = {cx + (p.y - cy), cy - (p.x - cx)};
  if (s.type == stText) s.rotation = (s.rotation + 1) % 4;
  NormalizeShape(s);
}

bool ShapeHitTest(const TPShape& s, double x, double y, double scale,
                  const LayerShowState& layers) {
  // Signal shapes of another layer cannot be picked in any mode, even when they are drawn.
  // Far-side shapes drop out only in mode 0.
  if (IsOtherLayer(s, layers)) return false;
  if (layers.LayerShowMode == 0 && IsFarSide(s, layers)) return false;
  if (!HasGeometry(s)) return false;
  const double d = 2.0 / scale + 1.0;
  const auto& p = s.points;
  switch (s.type) {
    case stLine:
    case stPolyline:
    case stPolygon: {
      for (std::size_t i = 1; i < p.size(); ++i)
        if (PointNearSegment({p[i - 1], p[i]}, {x, y}, d, scale)) return true;
      // A polygon also has the closing side from its last point back to the first.
      return s.type == stPolygon && PointNearSegment({p.back(), p[0]}, {x, y}, d, scale);
    }
    case stArc3:
      return PointNearArc3(p[0], p[1], p[2], {x, y}, d, scale);
    default:
      // Box shapes are hit anywhere inside the box, those drawn as a bare outline too.
      return IsBoxType(s.type) && PointNearSegmentBox({x, y}, p[0], p[1], scale);
  }
}

bool ShapeInRect(const TPShape& s, double x1, double y1, double x2, double y2, double scale,
                 const LayerShowState& layers) {
  if (layers.LayerShowMode == 0 && IsFarSide(s, layers)) return false;
  // all_of is true for an empty list, so a shape without points would otherwise count as inside.
  if (s.points.empty()) return false;
  // Only the stored points count: an arc may bulge out of the rectangle and still be inside.
  return std::all_of(s.points.begin(), s.points.end(), [&](const TDPoint& p) {
    return PointNearSegmentBox(p, {x1, y1}, {x2, y2}, scale);
  });
}

int ShapeHandleAt(const TPShape& s, double x, double y, double scale) {
  const auto& p = s.points;
  // A box with both corners on the handle leaves just the widening as the target.
  auto on = [&](double hx, double hy) {
    return PointNearSegmentBox({x, y}, {hx, hy}, {hx, hy}, scale);
  };
  if (IsBoxType(s.type)) {
    if (p.size() < 2) return -1;
    const double x1 = p[0].x, y1 = p[0].y, x2 = p[1].x, y2 = p[1].y;
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    // The order must match the numbers MoveShapeHandle understands: element n - 1 is handle n.
    const TDPoint handles[8] = {{x1, y1}, {cx, y1}, {x2, y1}, {x2, cy},
                                {x2, y2}, {cx, y2}, {x1, y2}, {x1, cy}};
    // Counts down, so where the handles of a small box overlap the highest number wins.
    for (int n = 8; n >= 1; --n)
      if (on(handles[n - 1].x, handles[n - 1].y)) return n;
    return -1;
  }
  for (std::size_t i = 0; i < p.size(); ++i)
    if (on(p[i].x, p[i].y)) return 9 + static_cast<int>(i);
  return -1;
}

platform::PictureError CreatePicture(TBoardPicture& picture, int slot,
                                     const std::filesystem::path& path) {
  platform::PictureResult r = platform::ReadPictureFile(path);
  if (r.error != platform::PictureError::None) return r.error;
  picture.index = slot;
  picture.used = true;
  picture.bitmap = std::make_shared<const platform::Bitmap>(std::move(r.bitmap));
  picture.unread.clear();
  return platform::PictureError::None;
}

bool PictureInUse(const Board& board, const TBoardPicture& picture) {
  return std::any_of(board.BoardShapes.begin(), board.BoardShapes.end(), [&](const TPShape& s) {
    return s.type == stPicture && s.picture == picture.index;
  });
}

bool ShapePicturesValid(std::span<const TPShape> shapes, std::size_t pictureCount) {
  return std::all_of(shapes.begin(), shapes.end(), [&](const TPShape& s) {
    return !s.alive || s.type != stPicture ||
           (s.picture >= 0 && static_cast<std::size_t>(s.picture) < pictureCount);
  });
}

bool PointNearSegment(const common::TSegment& seg, TDPoint p, double tolerance, double scale) {
  // The height computed below is measured to the endless line through the segment; this box keeps
  // out points beyond its ends.
  if (!PointNearSegmentBox(p, seg.a, seg.b, scale)) return false;
  const double a = common::Distance(p, seg.a);
  const double b = common::Distance(p, seg.b);
  const double c = common::Distance(seg.b, seg.a);
  // Heron's formula gives the area of the triangle of p and the segment, and twice the area over
  // the base is the height. For (0, 0) to (6, 0) and p = (3, 4), the sides are 5, 5 and 6, s = 8,
  // the area is 12 and the distance 4.
  const double s = (a + b + c) / 2.0;
  const double area =
      (a >= s || b >= s || c >= s) ? 0.0 : std::sqrt(s * (s - a) * (s - b) * (s - c));
  // A segment of no length would divide by zero; with distance 0 the box check above decides.
  const double distance = c == 0.0 ? 0.0 : 2.0 * area / c;
  return distance < tolerance;
}

bool PointNearArc3(TDPoint p1, TDPoint p2, TDPoint p3, TDPoint p, double tolerance, double scale) {
  const TDPoint c = common::Arc3Centre(p1, p2, p3);
  bool onArc = false;
  // First the ring: the distance to the centre must match the radius to within the tolerance.
  if (std::abs(common::DistanceNonZero(p, c) - common::DistanceNonZero(p1, c)) < tolerance) {
    // Direction from the start point: on the arc means on the middle point's side of the chord.
    const double end = common::Arc3Direction(p3 - p1);
    // The sign of the sine tells the side of the chord, whatever full turns the angles differ by.
    // With ends (0, 0) and (10, 0) and middle (5, 5), the point (5, -5) lies on the circle but
    // gets the opposite sign, so it is off the arc.
    const double sm = std::sin(common::Arc3Direction(p2 - p1) - end);
    const double sp = std::sin(common::Arc3Direction(p - p1) - end);
    onArc = (sm > 0.0 && sp > 0.0) || (sm < 0.0 && sp < 0.0);
  }
  // The ends need their own check, because at p3 the sine is zero and at p1 there is no direction.
  return PointNearSegmentBox(p, p1, p1, scale) ||
         PointNearSegmentBox(p, p3, p3, scale) || onArc;
}

}  // namespace layout
