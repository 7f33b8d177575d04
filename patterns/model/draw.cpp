/*
 * Draws the pictures and captions of the pattern list and the layers panel, and the preview of
 * pads about to be placed. For a cell, the scale comes first: an interval is widened by the
 * coordinates of the live objects, and a fixed reach in canvas units is divided by its farthest
 * end. A view with that scale then carries the drawing, which is left to libedit for pads and
 * graphic items. Canvas state is shared between cells, so the functions that draw a list cell or a
 * layer row restore it when they return.
 */
#include "patterns/model/draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/libedit/list_name.h"
#include "common/rounding.h"

namespace patterns {

using namespace libedit;
using common::IsLivePad;

namespace {

constexpr TColor kNavy = common::RGB(0, 0, 128);

// One interval serves both axes, because the picture is scaled equally in x and y and only the
// coordinate farthest from the origin matters: lo = -3 and hi = 7 give a radius of 7.
struct Extent {
  double lo, hi;
  void Add(double v) {
    // With v as the second argument, std::min and std::max keep the old bound when v is NaN, so
    // such a coordinate drops out.
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // A graphic item's world points; the third only for an arc.
  void AddShape(const TComShape& s, double w, double h) {
    // Graphic items are stored as fractions of the body; multiplied out, they compare with the
    // world coordinates of pads and holes.
    for (double v : {s.x1 * w, s.x2 * w, s.y1 * h, s.y2 * h}) Add(v);
    if (s.kind == common::skArc3) {
      Add(s.x3 * w);
      Add(s.y3 * h);
    }
  }
  double Radius() const { return std::max(std::abs(lo), std::abs(hi)); }
};

// Accepts the first and last slots too, which the loops over a whole pattern skip, so callers
// still test that the object is live.
template <class T>
bool InList(const std::vector<T>& list, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

// A caption on its own white ground, whatever colour the thumbnail beside it was drawn in.
void Caption(platform::Canvas& c, std::string_view text, int x, int y, TColor colour) {
  const platform::CanvasStateGuard keep(c);
  c.font.name = "Arial";
  c.font.size = 8;
  // An angle left in the font by earlier drawing would tilt the caption.
  c.font.escapement = 0;
  c.font.color = colour;
  c.brush.color = common::clWhite;
  c.brush.style = platform::BrushStyle::Solid;
  c.transparentBackground = false;
  c.TextOut(x, y, text);
}

}  // namespace

PatternDrawOptions EditorDrawOptions(double mainScale, bool draggingShapePoint,
                                     const common::TPolygonStyle* polygonDialog) {
  PatternDrawOptions o;
  o.selectionMarks = true;
  o.shapeHandles = !draggingShapePoint;
  o.mainScale = mainScale;
  // The options hold the pointer, not a copy, so the style must outlive them.
  o.defaultPolygon = polygonDialog;
  return o;
}

void DrawPadList(TComRecord& pattern, TView v, const std::vector<std::int32_t>& indexes,
                 const PatternDrawOptions& o) {
  ViewSetColor(v, common::clBlack);
  DrawPatternPads(pattern, v, indexes, o);
}

void DrawPadPreview(std::vector<TContact>& pads, bool surface, TView v,
                    const PatternDrawOptions& o) {
  std::vector<std::int32_t> all;
  // Index 0 is included, because PlacePadArray numbers its pads from 0, unlike the slots of a
  // pattern.
  for (std::size_t i = 0; i < pads.size(); ++i) all.push_back(static_cast<std::int32_t>(i));
  ViewSetColor(v, common::clBlack);
  DrawPads(pads, all, v, !surface, o);
}

double PatternThumbnailScale(const TComRecord& p) {
  // The body's half width counts even without objects: a body 10 wide with nothing beyond it gives
  // a radius of 5 and a scale of 25 / 5 = 5.
  Extent e{-p.bodyWidth / 2.0, p.bodyWidth / 2.0};
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    const TComShape& s = p.shapes[i];
    if (s.kind > 0) e.AddShape(s, p.bodyWidth, p.bodyHeight);
  }
  // The pattern's padHole is the margin around each live pad's centre: a pad at x = 9 with padHole
  // 1 reaches 10.
  const double d = p.padHole;
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    if (!IsLivePad(p.pads, i)) continue;
    const TContact& pad = p.pads[i];
    for (double v : {pad.x - d, pad.x + d, pad.y - d, pad.y + d}) e.Add(v);
  }
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
    const TComHole& h = p.holes[i];
    if (!h.live) continue;
    const double r = h.outerDiameter / 2.0;
    for (double v : {h.x - r, h.x + r, h.y - r, h.y + r}) e.Add(v);
  }
  const double r = e.Radius();
  // A radius of 0 would divide by zero, and an infinite one would give a scale of 0; both, and
  // NaN, take the fixed scale.
  return r > 0.0 && std::isfinite(r) ? 25.0 / r : 1000.0;
}

void DrawPatternListCell(const TComRecord& pattern, platform::Canvas& canvas, CellRect cell) {
  if (cell.bottom - cell.top <= 20) return;
  const platform::CanvasStateGuard keep(canvas);
  // Must match the font Caption sets, or the width measured here would not centre the text drawn
  // there.
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  const std::string name = libedit::FitListName(canvas, pattern.name, cell.right - cell.left - 4);
  const int tw = canvas.TextWidth(name);
  Caption(canvas, name, cell.right / 2 - tw / 2, cell.bottom - 20, common::clBlack);
}

void DrawSelectedPatternCell(TComRecord& pattern, platform::Canvas& canvas, CellRect cell,
                             const PatternDrawOptions& o) {
  const platform::CanvasStateGuard keep(canvas);
  canvas.pen.width = 1;
  canvas.pen.color = common::clWhite;
  canvas.brush.color = common::clWhite;
  // Pen and brush are both white, so this erases the old row without leaving a frame; it has to
  // come before the name and the thumbnail.
  canvas.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
  if (cell.bottom - cell.top > 17) {
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    const std::string name = libedit::FitListName(canvas, pattern.name, cell.right - cell.left - 4);
    const int tw = canvas.TextWidth(name);
    Caption(canvas, name, cell.right / 2 - tw / 2, cell.bottom - 17, common::clBlack);
  }
  TView v;
  ViewCreate(v, canvas, 55, cell.top + 35);
  v.Scale = PatternThumbnailScale(pattern);
  DrawPatternPreview(pattern, v, o);
}

double LayerCellScale(const TComRecord& p, const TComLayer& layer) {
  // Starting at 5 either way limits the scale to 18 / 5 = 3.6, so a small object near the origin
  // is not blown up to fill the cell. The radius is then at least 5, which leaves the fallback of
  // 1000 for an infinite one.
  Extent e{-5.0, 5.0};
  for (std::int32_t i : layer.shapeIndexes) {
    if (!InList(p.shapes, i)) continue;
    const TComShape& s = p.shapes[static_cast<std::size_t>(i)];
    if (s.kind > 0) e.AddShape(s, p.bodyWidth, p.bodyHeight);
  }
  for (std::int32_t i : layer.padIndexes) {
    if (i < 0 || !IsLivePad(p.pads, static_cast<std::size_t>(i))) continue;
    // Only the pad's centre counts here, without the margin the pattern thumbnail adds.
    e.Add(p.pads[static_cast<std::size_t>(i)].x);
    e.Add(p.pads[static_cast<std::size_t>(i)].y);
  }
  for (std::int32_t i : layer.holeIndexes) {
    if (!InList(p.holes, i) || !p.holes[static_cast<std::size_t>(i)].live) continue;
    const TComHole& h = p.holes[static_cast<std::size_t>(i)];
    const double r = h.outerDiameter / 2.0;
    for (double v : {h.x - r, h.x + r, h.y - r, h.y + r}) e.Add(v);
  }
  const double r = e.Radius();
  return r > 0.0 && std::isfinite(r) ? 18.0 / r : 1000.0;
}

void DrawLayerCell(TComRecord& p, const TComLayer& layer, platform::Canvas& canvas,
                   CellRect cell, const PatternDrawOptions& o) {
  TView v;
  ViewCreate(v, canvas, 38, cell.top + 28);
  v.Scale = LayerCellScale(p, layer);
  // Later drawing covers earlier: pads lie at the bottom, holes above them and graphic items on
  // top.
  DrawPadList(p, v, layer.padIndexes, o);
  for (std::int32_t i : layer.holeIndexes) {
    if (!InList(p.holes, i) || !p.holes[static_cast<std::size_t>(i)].live) continue;
    const TComHole& h = p.holes[static_cast<std::size_t>(i)];
    // The white inner disc turns the outer one into a ring, and 0.5 is added to its diameter:
    // outerDiameter 6 and holeDiameter 3 give radii of 3 and 1.75.
    const double ro = h.outerDiameter / 2.0, ri = (h.holeDiameter + 0.5) / 2.0;
    ViewSetColor(v, kHoleColor);
    ViewEllipse(v, h.x - ro, h.y - ro, h.x + ro, h.y + ro);
    canvas.pen.color = common::clBlack;
    canvas.brush.color = common::clWhite;
    ViewEllipse(v, h.x - ri, h.y - ri, h.x + ri, h.y + ri);
    if (h.selected) {
      // Kept and put back, or the selection pen would also outline the holes that follow.
      const int width = canvas.pen.width;
      canvas.pen.width = SelectionPenWidth(v.Scale);
      canvas.pen.color = kSelectionColor;
      ViewFrameRect(v, h.x - ro, h.y - ro, h.x + ro, h.y + ro);
      canvas.pen.width = width;
    }
  }
  // The holes leave a black pen and a white brush behind, so width and colour are set anew for the
  // graphic items.
  ViewScaledPenWidth(v);
  ViewSetColor(v, kShapeColor);
  for (std::int32_t i : layer.shapeIndexes)
    if (InList(p.shapes, i) && p.shapes[static_cast<std::size_t>(i)].kind >= 1)
      DrawShapeItem(p.shapes[static_cast<std::size_t>(i)], v, p.bodyWidth, p.bodyHeight, o);
}

void DrawLayerRow(TComRecord& p, const TComLayer& layer, platform::Canvas& canvas, CellRect cell,
                  std::string_view layerWord, const PatternDrawOptions& o) {
  // Also covers DrawLayerCell, which changes pen and brush colours without restoring them.
  const platform::CanvasStateGuard keep(canvas);
  canvas.brush.color = common::clWhite;
  const int height = cell.bottom - cell.top;
  // A row 11 to 60 high shows the picture without a caption, and one of 10 or less shows neither.
  if (height > 60) {
    const std::string caption = std::string(layerWord) + " " + std::to_string(layer.number);
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    const int tw = canvas.TextWidth(caption);
    Caption(canvas, caption, common::RoundInt(cell.right / 2.0 - tw / 2.0), cell.bottom - 17,
            kNavy);
  }
  if (height > 10) DrawLayerCell(p, layer, canvas, cell, o);
}

void DrawLayerCells(TComRecord& p, platform::Canvas& canvas,
                    const std::function<CellRect(int row)>& rowCell, std::string_view layerWord,
                    const PatternDrawOptions& o) {
  int row = 0;
  for (const TComLayer& layer : p.layers) {
    // The row advances only for live layers, so a dead one leaves no gap: alive, dead, alive fill
    // rows 0 and 1, while the captions keep the layers' own numbers.
    if (layer.alive) DrawLayerRow(p, layer, canvas, rowCell(row++), layerWord, o);
  }
}

}  // namespace patterns
