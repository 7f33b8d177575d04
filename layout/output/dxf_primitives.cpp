/*
 * Builds the model a DXF drawing is written from: an ordered layer list, the primitives on each
 * layer, the extents, and names fit for the file. State is kept in a TDxfExport and changed in
 * place, so order matters. BuildDxfLayers empties the list, so it must precede any
 * AddDxfPrimitive; ComputeDxfExtents sets the origin that ConvertDxfUnits subtracts; the
 * conversion runs once, after the last primitive, since a second run would scale everything again.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "common/cp1251.h"
#include "common/geom/gaps.h"
#include "layout/board/extents.h"
#include "layout/output/dxf.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

// Twice the signed area of o, a, b: (0,0), (2,0), (0,2) gives 4, and swapping a and b gives -4.
// Zero means the points are in line.
double Cross(const TDPoint& o, const TDPoint& a, const TDPoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool SamePoint(const TDPoint& a, const TDPoint& b) {
  return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

// Whether p lies inside or on the triangle a, b, c turning by sign.
bool InTriangle(const TDPoint& p, const TDPoint& a, const TDPoint& b, const TDPoint& c,
                double sign) {
  // Points on an edge count as inside, so a vertex touching a candidate ear blocks it.
  return Cross(a, b, p) * sign >= 0.0 && Cross(b, c, p) * sign >= 0.0 &&
         Cross(c, a, p) * sign >= 0.0;
}

// The fewest points a stored primitive of the kind needs; the writer reads that many.
std::size_t PointsNeeded(int kind) {
  switch (kind) {
    case dpEllipse:
    case dpArc:
    case dpText: return 3;
    case dpQuad: return 4;
    case dpPolyline: return 1;
    default: return 2;
  }
}

}  // namespace

void InitDxfLayer(TDLayer& layer, int kind, int layerIndex, const std::string& name) {
  layer.Name = name;
  layer.Kind = kind;
  layer.LayerIndex = layerIndex;
  layer.Primitives.clear();
}

void BuildDxfLayers(TDxfExport& x, const Board& board, const TMessageLookup& messages) {
  x.DxfLayers.clear();
  // Position in this list matters later: the selection flags, the file names and the colour
  // numbers all go by it. With two board layers, copper takes positions 4 and 5 and holes 6 and 7.
  auto add = [&](int kind, int index, const std::string& name) {
    x.DxfLayers.emplace_back();
    InitDxfLayer(x.DxfLayers.back(), kind, index, name);
  };
  add(dlTopGraphics, -1, messages(33));
  add(dlTopMarking, -1, messages(34));
  add(dlTopMask, -1, messages(35));
  add(dlTopPaste, -1, messages(36));
  const int n = static_cast<int>(board.BoardLayers.size());
  for (int i = 0; i < n; ++i) add(dlCopper, i, board.BoardLayers[static_cast<std::size_t>(i)].name);
  for (int i = 0; i < n; ++i)
    add(dlHoles, i, messages(128) + "_" + board.BoardLayers[static_cast<std::size_t>(i)].name);
  add(dlBottomPaste, -1, messages(38));
  add(dlBottomMask, -1, messages(37));
  add(dlBottomMarking, -1, messages(121));
  add(dlBottomGraphics, -1, messages(120));
  add(dlOutline, -1, messages(127));
}

// Cuts ears off the outline until three corners remain and returns indices into points, not into
// the reduced list. The square (0,0), (2,0), (2,2), (0,2) gives {3,0,1} and {1,2,3}. Fewer than
// three distinct corners, or no area, gives an empty result.
std::vector<std::array<std::size_t, 3>> TriangulatePolygon(const std::vector<TDPoint>& points) {
  std::vector<std::array<std::size_t, 3>> out;
  // Holds the corners still uncut. Neighbouring duplicates, including a last point that closes the
  // outline onto the first, are left out because they would form zero-length edges.
  std::vector<std::size_t> idx;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (idx.empty() || !SamePoint(points[idx.back()], points[i])) idx.push_back(i);
  while (idx.size() > 1 && SamePoint(points[idx.front()], points[idx.back()])) idx.pop_back();
  if (idx.size() < 3) return out;
  double area = 0.0;
  for (std::size_t i = 0; i < idx.size(); ++i) {
    const TDPoint& a = points[idx[i]];
    const TDPoint& b = points[idx[(i + 1) % idx.size()]];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-12) return out;
  // Multiplying each turn by this sign makes convex corners positive whichever way the outline
  // runs.
  const double sign = area > 0.0 ? 1.0 : -1.0;
  // Each pass removes exactly one corner, by one of three routes, so the loop must end.
  while (idx.size() > 3) {
    const std::size_t n = idx.size();
    bool cut = false;
    for (std::size_t i = 0; i < n && !cut; ++i) {
      const std::size_t ip = idx[(i + n - 1) % n], ic = idx[i], in = idx[(i + 1) % n];
      const double turn = Cross(points[ip], points[ic], points[in]) * sign;
      if (std::fabs(turn) < 1e-12) {  // in line with its neighbours: covers nothing
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
        cut = true;
        break;
      }
      if (turn < 0.0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (std::size_t k = 0; k < n && empty; ++k) {
        const std::size_t v = idx[k];
        if (v == ip || v == ic || v == in) continue;
        // An outline may pass through the same place twice. Such a vertex lies on the candidate's
        // corner, and the border-inclusive test would wrongly reject the ear.
        if (SamePoint(points[v], points[ip]) || SamePoint(points[v], points[ic]) ||
            SamePoint(points[v], points[in]))
          continue;
        if (InTriangle(points[v], points[ip], points[ic], points[in], sign)) empty = false;
      }
      if (!empty) continue;
      out.push_back({ip, ic, in});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) {
      // A self-crossing outline has no ear left: cut the first convex corner so the work ends.
      std::size_t i = 0;
      // If no corner is convex, i stays 0 and the first corner is cut.
      for (std::size_t k = 0; k < n; ++k)
        if (Cross(points[idx[(k + n - 1) % n]], points[idx[k]], points[idx[(k + 1) % n]]) * sign > 0.0) {
          i = k;
          break;
        }
      out.push_back({idx[(i + n - 1) % n], idx[i], idx[(i + 1) % n]});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (std::fabs(Cross(points[idx[0]], points[idx[1]], points[idx[2]])) >= 1e-12)
    out.push_back({idx[0], idx[1], idx[2]});
  return out;
}

void AddDxfPrimitive(TDLayer& layer, int kind, double width, const std::vector<TDPoint>& points,
                     const std::string& text, bool roundEnds) {
  const std::vector<TDPoint>& p = points;
  // A rectangle with either side under 0.01 is dropped without trace.
  if (kind == dpRectangle || kind == dpFilledRectangle) {
    if (p.size() < 2 || std::fabs(p[0].x - p[1].x) < 0.01 || std::fabs(p[0].y - p[1].y) < 0.01)
      return;
  }
  if (kind == dpFilledPolygon) {
    // Triangles, not a fan from the first point: a fan of a non-convex outline covers ground
    // outside it.
    for (const auto& t : TriangulatePolygon(p))
      AddDxfPrimitive(layer, dpQuad, 0.0, {p[t[0]], p[t[1]], p[t[2]], p[t[2]]});
    return;
  }
  // Primitives with too few points are dropped here, which lets the writer index Points without
  // checking sizes.
  if (p.size() < PointsNeeded(kind)) return;
  TPrimitive prim;
  prim.Kind = kind;
  // Points 1 and 2 mark the two half-axes from centre point 0. Equal ones make a circle, but only
  // for a hairline: the CIRCLE entity is written without a width, so a wide outline stays an
  // ellipse.
  if (kind == dpEllipse && width < 0.00001 &&
      std::fabs(common::DistanceNonZero({p[0].x, p[0].y}, {p[1].x, p[1].y}) -
                common::DistanceNonZero({p[0].x, p[0].y}, {p[2].x, p[2].y})) < 0.001)
    prim.Kind = dpCircle;
  prim.Text = text;
  prim.Width = width;
  prim.Points = p;
  layer.Primitives.push_back(std::move(prim));
  const auto& list = layer.Primitives;
  if (list.size() > 1) {
    const TPrimitive& a = list[list.size() - 2];
    const TPrimitive& b = list.back();
    // Only the directly preceding primitive is compared, by centre and rim point. A round-ended
    // line from (5,5) to (5,5) thus leaves one disc, not two.
    if (a.Kind == dpDisc && b.Kind == dpDisc) {
      bool same = true;
      for (int k = 0; k < 2; ++k)
        same = same && std::fabs(a.Points[k].x - b.Points[k].x) < 0.01 &&
               std::fabs(a.Points[k].y - b.Points[k].y) < 0.01;
      if (same) layer.Primitives.pop_back();
    }
  }
  // A disc is stored as its centre and a point on its rim, so half the line width to the right
  // gives a cap as wide as the line. An arc ends at its third point, which is p.back().
  if (roundEnds && (kind == dpLine || kind == dpPolyline || kind == dpArc)) {
    const TDPoint first = p[0];
    const TDPoint last = kind == dpLine ? p[1] : p.back();
    AddDxfPrimitive(layer, dpDisc, 0.0, {first, {first.x + width / 2.0, first.y}});
    AddDxfPrimitive(layer, dpDisc, 0.0, {last, {last.x + width / 2.0, last.y}});
  }
}

void TrimDxfLayer(TDLayer& layer) { layer.Primitives.shrink_to_fit(); }

std::string DxfLayerName(const std::string& name) {
  // All of these are ASCII, so the bytes of multi-byte UTF-8 letters pass through whole. "Top.Cu
  // 1" becomes "Top_Cu_1".
  static const std::string kForbidden = " .<>/\\\":;?*|=`,";
  std::string out;
  for (char ch : name) {
    const unsigned char u = static_cast<unsigned char>(ch);
    out += (u < 0x20 || u == 0x7F || kForbidden.find(ch) != std::string::npos) ? '_' : ch;
  }
  return out.empty() ? "_" : out;
}

std::string DxfTextValue(const std::string& text) {
  std::string out;
  for (char ch : text) {
    const unsigned char u = static_cast<unsigned char>(ch);
    // DXF is read line by line, so a line break inside a text would shift every following code and
    // value.
    if (u >= 0x20 && u != 0x7F) out += ch;
  }
  return out;
}

void ComputeDxfExtents(TDxfExport& x, const Board& board, const TDxfOptions& o) {
  const TDesignExtents e = DesignExtents(board, kDxfExtentsRule);
  x.DxfMinX = e.MinX;
  x.DxfMinY = e.MinY;
  x.DxfMaxX = e.MaxX;
  x.DxfMaxY = e.MaxY;
  // After the Y flip the top edge becomes the bottom one, hence DxfMaxY here. The lower left
  // corner of the extents lands on OffsetX, OffsetY after scaling.
  x.DxfOriginX = x.DxfMinX - o.OffsetX;
  x.DxfOriginY = x.DxfMaxY + o.OffsetY;
  x.HeadMinX = x.DxfMinX;
  x.HeadMinY = x.DxfMinY;
  x.HeadMaxX = x.DxfMaxX;
  x.HeadMaxY = x.DxfMaxY;
  // Only the Head box grows by half the border width; the origin still follows the unwidened box.
  // A negative width counts as zero.
  if (board.BoardOutline.present) {
    const double half = std::max(0.0, o.BorderWidth) / 2.0;
    for (const TDPoint& v : board.BoardOutline.vertices) {
      x.HeadMinX = std::min(x.HeadMinX, v.x - half);
      x.HeadMinY = std::min(x.HeadMinY, v.y - half);
      x.HeadMaxX = std::max(x.HeadMaxX, v.x + half);
      x.HeadMaxY = std::max(x.HeadMaxY, v.y + half);
    }
  }
}

std::vector<std::string> DxfFileLayerNames(const std::vector<TDLayer>& layers) {
  // Names differing only in case count as equal, so the comparison runs on an upper-case copy
  // while the written name keeps its case.
  auto fold = [](const std::string& cp) {
    std::string f = cp;
    for (char& ch : f) {
      const unsigned char u = static_cast<unsigned char>(ch);
      if (u >= 'a' && u <= 'z') ch = static_cast<char>(u - 0x20);
      else if (u >= 0xE0) ch = static_cast<char>(u - 0x20);  // Cyrillic lower case in 1251
      else if (u == 0xB8) ch = static_cast<char>(0xA8);      // yo
    }
    return f;
  };
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const TDLayer& l : layers) {
    const std::string base = common::Utf8ToCp1251(DxfLayerName(l.Name));
    std::string name = base;
    // Layers "Top", "TOP" and "top" come out as "Top", "TOP_2" and "top_3".
    for (int n = 2; taken.count(fold(name)) != 0; ++n) name = base + "_" + std::to_string(n);
    taken.insert(fold(name));
    names.push_back(name);
  }
  return names;
}

void ConvertDxfUnits(TDxfExport& x) {
  constexpr double kInch = 76.2;
  // The origin must be scaled before cx and cy are used, because both subtract it from values
  // already divided by kInch.
  x.DxfOriginX /= kInch;
  x.DxfOriginY /= kInch;
  auto cx = [&](double v) { return v / kInch - x.DxfOriginX; };
  auto cy = [&](double v) { return -(v / kInch - x.DxfOriginY); };
  x.DxfMinX = cx(x.DxfMinX);
  x.DxfMaxX = cx(x.DxfMaxX);
  // Flipping Y exchanges minimum and maximum, so both are computed before either is stored. With
  // an origin of 1524, the range 762 to 1524 becomes 0 to 10.
  const double minY = cy(x.DxfMaxY), maxY = cy(x.DxfMinY);
  x.DxfMinY = minY;
  x.DxfMaxY = maxY;
  x.HeadMinX = cx(x.HeadMinX);
  x.HeadMaxX = cx(x.HeadMaxX);
  const double headMinY = cy(x.HeadMaxY), headMaxY = cy(x.HeadMinY);
  x.HeadMinY = headMinY;
  x.HeadMaxY = headMaxY;
  for (TDLayer& l : x.DxfLayers)
    for (TPrimitive& p : l.Primitives) {
      // Only point 0 of a text is a position. Point 1 holds height and rotation, point 2 the
      // alignment codes, so shifting them like coordinates would spoil them. A height of 137.16
      // becomes 1.
      if (p.Kind == dpText) {
        p.Points[0] = {cx(p.Points[0].x), cy(p.Points[0].y)};
        p.Points[1].x = p.Points[1].x / kInch / 1.8;
        continue;
      }
      for (TDPoint& q : p.Points) q = {cx(q.x), cy(q.y)};
      p.Width /= kInch;
    }
}

}  // namespace layout
