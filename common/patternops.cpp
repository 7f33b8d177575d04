#include "common/patternops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/fieldio.h"
#include "common/padgen.h"
#include "common/refdes.h"
#include "common/rounding.h"

namespace common {
namespace {

// A growing interval that knows whether anything widened it.
struct Extent {
  double min = 1000.0;
  double max = -1000.0;
  bool any = false;
  void Add(double v) {
    min = any ? std::min(min, v) : v;
    max = any ? std::max(max, v) : v;
    any = true;
  }
  void Add(double centre, double half) {
    Add(centre - half);
    Add(centre + half);
  }
  double Size() const { return any ? max - min : 0.0; }
  double Shift() const { return any ? -(min + max) / 2 : 0.0; }
};

bool IsPositive(double v) { return std::isfinite(v) && v > 0.0; }

bool IsLiveShape(const TComShape& s) { return s.kind >= 1; }

// Graphic items, mounting holes: slots 1 .. last - 1.
template <typename T, typename F>
void ForEachSlot(std::vector<T>& v, F f) {
  for (std::size_t i = 1; i + 1 < v.size(); ++i) f(v[i]);
}
template <typename T, typename F>
void ForEachSlot(const std::vector<T>& v, F f) {
  for (std::size_t i = 1; i + 1 < v.size(); ++i) f(v[i]);
}

// The x (or y) extent of the live graphic items, in world units of the given body size.
void AddShapes(Extent& e, const std::vector<TComShape>& shapes, bool alongX, double size) {
  ForEachSlot(shapes, [&](const TComShape& s) {
    if (!IsLiveShape(s)) return;
    e.Add((alongX ? s.x1 : s.y1) * size);
    e.Add((alongX ? s.x2 : s.y2) * size);
    if (s.kind == skArc3) e.Add((alongX ? s.x3 : s.y3) * size);
  });
}

void AddHoles(Extent& e, const std::vector<TComHole>& holes, bool alongX) {
  ForEachSlot(holes, [&](const TComHole& h) {
    if (h.live) e.Add(alongX ? h.x : h.y, h.outerDiameter / 2);
  });
}

// The new size of one axis: the measured one, else the old one, else the fallback.
double SizeOrFallback(const Extent& e, double old) {
  const double size = e.Size();
  if (IsPositive(size)) return size;
  return IsPositive(old) ? old : kFallbackBodySize;
}

// What the file can tell apart along an axis of body size `size`: a step of length, and a step
// of the graphic items' fractions, which is a step times the size in world units. A centring or
// sizing finer than this would be undone by the file's own rounding, and done again at the next
// save.
double Resolution(double step, double size) {
  return step * (1.0 + (std::isfinite(size) ? std::abs(size) : 0.0));
}

// A move in whole steps: none below the resolution (see ShiftPatternToCentre).
double StepMove(double d, double step, double size) {
  if (!(step > 0.0)) return d;
  if (std::abs(d) < Resolution(step, size)) return 0.0;
  return RoundHalfEvenReal(d / step) * step;
}

// A new body size in whole steps, or the old one when it differs by less than the resolution.
double StepSize(double size, double old, double step) {
  if (!(step > 0.0)) return size;
  if (std::abs(size - old) < Resolution(step, old)) return old;
  const double stepped = RoundHalfEvenReal(size / step) * step;
  return stepped > 0.0 ? stepped : size;
}

}  // namespace

double FractionStep(double d, double size) {
  return std::isfinite(size) && size != 0.0 ? d / size : 0.0;
}

void MoveShapeBy(TComShape& shape, double dx, double dy, double bodyWidth, double bodyHeight) {
  const double fx = FractionStep(dx, bodyWidth);
  const double fy = FractionStep(dy, bodyHeight);
  shape.x1 += fx;
  shape.x2 += fx;
  shape.x3 += fx;
  shape.y1 += fy;
  shape.y2 += fy;
  shape.y3 += fy;
}

void ClearComRecord(TComRecord& pattern) {
  pattern.kind = 0;
  pattern.count1 = 0;
  pattern.count2 = 0;
  pattern.spacing1 = 0.0;
  pattern.spacing2 = 0.0;
  pattern.name.clear();
  pattern.flags = {};
  pattern.surface = false;
  for (std::size_t i = 1; i < pattern.pads.size(); ++i) pattern.pads[i].number = -1;
  for (std::size_t i = 1; i < pattern.shapes.size(); ++i) pattern.shapes[i].kind = 0;
  for (std::size_t i = 1; i < pattern.holes.size(); ++i) pattern.holes[i].live = false;
  pattern.pads.resize(2);
  pattern.shapes.resize(2);
  pattern.holes.resize(2);
  pattern.layers.clear();
}

void InitOnePatternLibrary(TLibrary& lib) {
  lib.count = 1;
  lib.selected = 0;
  lib.name.clear();
  lib.comment.clear();
  lib.patterns.assign(1, TComRecord{});
  ClearComRecord(lib.patterns[0]);
}

namespace {

// The sign changes of a vertex list that a pad's own half turn and mirrors make.
struct VertexSigns {
  double x = 1.0, y = 1.0;
};

std::vector<TDPoint> WithSigns(const std::vector<TDPoint>& vertices, VertexSigns s) {
  std::vector<TDPoint> out = vertices;
  for (TDPoint& v : out) v = {v.x * s.x, v.y * s.y};
  return out;
}

// How a pad lies against the default polygon it took: the turns and mirrors it went through
// (its negations), unless its vertices say otherwise. They do after a file is read, which keeps
// a polygon's vertices only; a polygon that looks the same turned (a symmetric one) is taken as
// turned the way the pad was.
VertexSigns SignsAgainst(const TContact& pad, const std::vector<TDPoint>& polygon) {
  const VertexSigns kept{pad.negatedX ? -1.0 : 1.0, pad.negatedY ? -1.0 : 1.0};
  if (pad.shape != psPolygon || pad.polygon.empty() || pad.polygon == WithSigns(polygon, kept))
    return kept;
  for (const VertexSigns s : {VertexSigns{}, VertexSigns{-1.0, -1.0}, VertexSigns{-1.0, 1.0},
                              VertexSigns{1.0, -1.0}})
    if (pad.polygon == WithSigns(polygon, s)) return s;
  return kept;
}

}  // namespace

void ApplyPadDefaults(TComRecord& pattern, const std::vector<TDPoint>& previousDefault) {
  for (std::size_t i = 1; i + 1 < pattern.pads.size(); ++i) {
    TContact& pad = pattern.pads[i];
    if (!pad.followsDefaults) continue;
    const VertexSigns signs = SignsAgainst(pad, previousDefault);
    pad.negatedX = signs.x < 0.0;
    pad.negatedY = signs.y < 0.0;
    pad.surface = pattern.surface;
    pad.shape = pattern.padShape;
    pad.hole = pattern.padHole;
    pad.width = pattern.padWidth;
    pad.height = pattern.padHeight;
    // A pad holds vertices only as a polygon: others would carry them unseen into every copy.
    pad.polygon = pattern.padShape == psPolygon ? WithSigns(pattern.padPolygon, signs)
                                                : std::vector<TDPoint>{};
  }
}

void ApplyPadDefaults(TComRecord& pattern) { ApplyPadDefaults(pattern, pattern.padPolygon); }

void PadSizeFromVertices(TContact& pad) {
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  for (const TDPoint& v : pad.polygon) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  pad.width = maxX - minX;
  pad.height = maxY - minY;
}

void GeneratePadRing(TComRecord& pattern, PadRingLayers layers) {
  std::vector<TContact>& pads = pattern.pads;
  if (pads.size() < 2) pads.resize(2);
  if (pattern.kind == 0) {
    pads.resize(2);
    pads[0].number = -1;
    pads[1].number = -1;
  } else {
    LayoutParametricPads(pads, pattern.kind, pattern.count1, pattern.count2, pattern.spacing1,
                         pattern.spacing2, PadSlotReuse::Reset);
  }
  pads.back().number = -1;
  if (layers == PadRingLayers::FillLayer0) {
    if (pattern.layers.empty()) {
      pattern.layers.resize(1);
      pattern.layers[0].alive = true;
      pattern.layers[0].number = 0;
    }
    std::vector<std::int32_t>& list = pattern.layers[0].padIndexes;
    list.clear();
    for (std::size_t i = 1; i + 1 < pads.size(); ++i) {
      if (pads[i].numberText.empty()) pads[i].numberText = std::to_string(i);
      // Only live pads: a gap of the square kind is no object of the layer.
      if (IsLivePad(pads, i)) list.push_back(static_cast<std::int32_t>(i));
    }
  }
  ApplyPadDefaults(pattern);
}

void RebuildParametricPads(TComRecord& pattern, PadRingLayers layers) {
  GeneratePadRing(pattern, layers);
  const std::vector<TContact>& pads = pattern.pads;
  double minX = pads[1].x, maxX = pads[1].x, minY = pads[1].y, maxY = pads[1].y;
  for (std::size_t i = 1; i + 1 < pads.size(); ++i) {
    if (!IsLivePad(pads, i)) continue;
    minX = std::min(minX, pads[i].x);
    maxX = std::max(maxX, pads[i].x);
    minY = std::min(minY, pads[i].y);
    maxY = std::max(maxY, pads[i].y);
  }
  pattern.bodyWidth = maxX - minX + 5.0;
  pattern.bodyHeight = maxY - minY + 5.0;
}

bool PatternWithinReach(const TComRecord& pattern) {
  if (!InReach(pattern.bodyWidth) || !InReach(pattern.bodyHeight)) return false;
  for (std::size_t i = 1; i + 1 < pattern.pads.size(); ++i) {
    const TContact& pad = pattern.pads[i];
    if (IsLivePad(pattern.pads, i) && (!InReach(pad.x) || !InReach(pad.y))) return false;
  }
  return true;
}

void ShiftPatternToCentre(TComRecord& pattern, PadReach reach, double step) {
  Extent ex, ey;
  // Entry 0 is never a pad: like every other walk this one starts at 1.
  for (std::size_t i = 1; i + 1 < pattern.pads.size(); ++i) {
    if (!IsLivePad(pattern.pads, i)) continue;
    const TContact& p = pattern.pads[i];
    if (reach == PadReach::Centre) {
      ex.Add(p.x);
      ey.Add(p.y);
    } else {
      ex.Add(p.x, (p.orientation ? p.height : p.width) / 2);
      ey.Add(p.y, (p.orientation ? p.width : p.height) / 2);
    }
  }
  AddShapes(ex, pattern.shapes, true, pattern.bodyWidth);
  AddShapes(ey, pattern.shapes, false, pattern.bodyHeight);
  AddHoles(ex, pattern.holes, true);
  AddHoles(ey, pattern.holes, false);

  const double dx = StepMove(ex.Shift(), step, pattern.bodyWidth);
  const double dy = StepMove(ey.Shift(), step, pattern.bodyHeight);
  for (std::size_t i = 1; i + 1 < pattern.pads.size(); ++i) {
    pattern.pads[i].x += dx;
    pattern.pads[i].y += dy;
  }
  ForEachSlot(pattern.shapes, [&](TComShape& s) {
    MoveShapeBy(s, dx, dy, pattern.bodyWidth, pattern.bodyHeight);
  });
  ForEachSlot(pattern.holes, [&](TComHole& h) {
    h.x += dx;
    h.y += dy;
  });
}

void RescaleShape(TComShape& shape, double fromWidth, double fromHeight, double toWidth,
                  double toHeight) {
  const double w0 = std::isfinite(fromWidth) ? fromWidth : 0.0;
  const double h0 = std::isfinite(fromHeight) ? fromHeight : 0.0;
  shape.x1 = FractionStep(w0 * shape.x1, toWidth);
  shape.x2 = FractionStep(w0 * shape.x2, toWidth);
  shape.x3 = FractionStep(w0 * shape.x3, toWidth);
  shape.y1 = FractionStep(h0 * shape.y1, toHeight);
  shape.y2 = FractionStep(h0 * shape.y2, toHeight);
  shape.y3 = FractionStep(h0 * shape.y3, toHeight);
}

void ResizeBodyKeepingShapes(TComRecord& pattern, double width, double height) {
  const double w0 = pattern.bodyWidth;
  const double h0 = pattern.bodyHeight;
  ForEachSlot(pattern.shapes, [&](TComShape& s) {
    if (IsLiveShape(s)) RescaleShape(s, w0, h0, width, height);
  });
  pattern.bodyWidth = width;
  pattern.bodyHeight = height;
}

void CenterPattern(TComRecord& pattern, PadReach reach, double step) {
  ShiftPatternToCentre(pattern, reach, step);
  const double w0 = pattern.bodyWidth;
  const double h0 = pattern.bodyHeight;
  Extent ex, ey;
  // Every pad counts with the default pad's size, whatever its own size and orientation.
  for (std::size_t i = 1; i + 1 < pattern.pads.size(); ++i) {
    if (!IsLivePad(pattern.pads, i)) continue;
    ex.Add(pattern.pads[i].x, pattern.padWidth / 2);
    ey.Add(pattern.pads[i].y, pattern.padHeight / 2);
  }
  AddShapes(ex, pattern.shapes, true, w0);
  AddShapes(ey, pattern.shapes, false, h0);
  AddHoles(ex, pattern.holes, true);
  AddHoles(ey, pattern.holes, false);
  const double width = StepSize(SizeOrFallback(ex, w0), w0, step);
  const double height = StepSize(SizeOrFallback(ey, h0), h0, step);
  if (width == w0 && height == h0) return;
  ResizeBodyKeepingShapes(pattern, width, height);
}

std::int32_t PadByName(const TComRecord& pattern, std::string_view text) {
  const std::string key = RemoveSpaces(text);
  if (key.empty()) return -1;
  for (std::size_t k = 1; k + 1 < pattern.pads.size(); ++k)
    if (IsLivePad(pattern.pads, k) && RemoveSpaces(pattern.pads[k].numberText) == key)
      return static_cast<std::int32_t>(k);
  return -1;
}

std::int32_t PadAtPoint(const TComRecord& pattern, double x, double y) {
  const std::vector<TContact>& pads = pattern.pads;
  for (std::size_t k = 1; k + 1 < pads.size(); ++k) {
    if (!IsLivePad(pads, k)) continue;
    const TContact& p = pads[k];
    const double w = (p.orientation ? p.height : p.width) / 2;
    const double h = (p.orientation ? p.width : p.height) / 2;
    if (x > p.x - w && x < p.x + w && y > p.y - h && y < p.y + h)
      return static_cast<std::int32_t>(k);
  }
  return -1;
}

}  // namespace common
