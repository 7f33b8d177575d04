/*
 * Turns a finished TDxfExport into DXF text and saves it. DxfWriter appends code and value pairs
 * to one string: header, layer table, then the entities of each selected layer, with the same
 * names in table and entities. Coordinates are written as they stand, so units must already be
 * converted, and Points are indexed unchecked, relying on the counts AddDxfPrimitive enforces.
 * Most shapes become wide polylines, with arcs and ellipses broken into short chords.
 */
#include <cmath>

#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "common/geom/arc3.h"
#include "common/geom/gaps.h"
#include "common/rounding.h"
#include "layout/output/decimal.h"
#include "layout/output/dxf.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Keeps references to the export and options, so both must outlive it. Run moves the text out and
// is meant for one call per object.
class DxfWriter {
 public:
  // Names are made for all layers, selected or not, so a layer's name does not change with the
  // selection.
  DxfWriter(const TDxfExport& x, const TDxfOptions& o)
      : x_(x), o_(o), names_(DxfFileLayerNames(x.DxfLayers)) {}

  std::string Run() {
    Pair(0, "SECTION");
    Pair(2, "HEADER");
    Pair(9, "$ACADVER");
    Pair(1, "AC1009");
    // Names and texts are in code page 1251; without this a reader takes them for its own.
    Pair(9, "$DWGCODEPAGE");
    Pair(3, "ANSI_1251");
    Pair(9, "$ANGDIR");
    Pair(70, "0");
    Pair(9, "$CECOLOR");
    Pair(62, "256");
    Pair(9, "$CELTYPE");
    Pair(6, "BYLAYER");
    Pair(9, "$EXTMIN");
    Real(10, x_.HeadMinX);
    Real(20, x_.HeadMinY);
    Pair(9, "$EXTMAX");
    Real(10, x_.HeadMaxX);
    Real(20, x_.HeadMaxY);
    Pair(9, "$FILLMODE");
    Pair(70, "1");
    Pair(9, "$MIRRTEXT");
    Pair(70, o_.CB_FlipText ? "1" : "0");
    Pair(0, "ENDSEC");

    Pair(0, "SECTION");
    Pair(2, "TABLES");
    Pair(0, "TABLE");
    Pair(2, "LAYER");
    Pair(70, std::to_string(x_.DxfLayers.size()));
    for (std::size_t i = 0; i < x_.DxfLayers.size(); ++i) {
      if (!Selected(i)) continue;
      Pair(0, "LAYER");
      Pair(2, Name(i));
      Pair(70, "64");
      // The colour comes from the position in the full list, so leaving out other layers does not
      // recolour this one.
      Pair(62, std::to_string(i + 1));
      Pair(6, "CONTINUOUS");
    }
    Pair(0, "ENDTAB");
    Pair(0, "ENDSEC");

    Pair(0, "SECTION");
    Pair(2, "ENTITIES");
    for (std::size_t i = 0; i < x_.DxfLayers.size(); ++i) {
      if (!Selected(i)) continue;
      const std::string name = Name(i);
      for (const TPrimitive& p : x_.DxfLayers[i].Primitives) Entity(name, p);
    }
    Pair(0, "ENDSEC");
    Pair(0, "EOF");
    return std::move(out_);
  }

 private:
  // A selection list shorter than the layer list leaves the remaining layers out.
  bool Selected(std::size_t i) const { return i < o_.Selected.size() && o_.Selected[i]; }
  const std::string& Name(std::size_t i) const { return names_[i]; }

  // Each pair takes two lines, the group code and then its value. Values must hold no line break.
  void Pair(int code, const std::string& value) {
    out_ += "  ";
    out_ += std::to_string(code);
    out_ += "\r\n";
    out_ += value;
    out_ += "\r\n";
  }
  // Rounds to four decimals: 1.23456 is written as 1.2346, and -0.00003 as 0.
  void Real(int code, double v) {
    // Adding 0.0 turns a rounded -0 into 0.
    Pair(code, FormatDecimal(common::RoundHalfEvenReal(v * 10000.0) / 10000.0 + 0.0));
  }

  // A bulge of 1 makes the segment leaving this vertex a counter-clockwise half circle; 0 keeps it
  // straight.
  void Vertex(const std::string& layer, double x, double y, bool bulge = false) {
    Pair(0, "VERTEX");
    Pair(8, layer);
    Real(10, x);
    Real(20, y);
    Pair(42, bulge ? "1" : "0");
  }
  // Code 66 announces vertices, so each caller must follow with them and a SEQEND. The polyline is
  // marked open, which is why closed shapes repeat their first vertex.
  void PolylineHeader(const std::string& layer, double width) {
    Pair(0, "POLYLINE");
    Pair(8, layer);
    Pair(6, "CONTINUOUS");
    Pair(66, "1");
    Pair(70, "0");
    Real(40, width);
    Real(41, width);
  }

  void Entity(const std::string& layer, const TPrimitive& p) {
    const auto& q = p.Points;
    switch (p.Kind) {
      case dpLine:
        PolylineHeader(layer, p.Width);
        Vertex(layer, q[0].x, q[0].y);
        Vertex(layer, q[1].x, q[1].y);
        Pair(0, "SEQEND");
        break;
      case dpPolyline:
        PolylineHeader(layer, p.Width);
        for (const TDPoint& v : q) Vertex(layer, v.x, v.y);
        Pair(0, "SEQEND");
        break;
      case dpRectangle:
        PolylineHeader(layer, p.Width);
        Vertex(layer, q[0].x, q[0].y);
        Vertex(layer, q[1].x, q[0].y);
        Vertex(layer, q[1].x, q[1].y);
        Vertex(layer, q[0].x, q[1].y);
        Vertex(layer, q[0].x, q[0].y);
        Pair(0, "SEQEND");
        break;
      case dpEllipse: {
        PolylineHeader(layer, p.Width);
        // Point 1 gives the horizontal half-axis and point 2 the vertical one, so the ellipse
        // always lies along the axes.
        const double rx = std::fabs(q[0].x - q[1].x), ry = std::fabs(q[0].y - q[2].y);
        // Thirty chords of 12 degrees; i = 30 returns to the start and closes the outline.
        for (int i = 0; i <= 30; ++i) {
          const double a = 2.0 * kPi * i / 30.0;
          Vertex(layer, q[0].x + rx * std::cos(a), q[0].y + ry * std::sin(a));
        }
        Pair(0, "SEQEND");
        break;
      }
      case dpArc:
        PolylineHeader(layer, p.Width);
        for (const TDPoint& v : DxfArcVertices(q[0], q[1], q[2])) Vertex(layer, v.x, v.y);
        Pair(0, "SEQEND");
        break;
      case dpDisc: {
        // Draws a filled disc as a ring so wide that its hole vanishes. For centre (0,0) and rim
        // point (4,0) the path runs through (2,0) and (-2,0), radius 2, with width 4, covering
        // radius 0 to 4.
        const double mx = (q[0].x + q[1].x) / 2.0, my = (q[0].y + q[1].y) / 2.0;
        PolylineHeader(layer, 2.0 * common::DistanceNonZero({q[0].x, q[0].y}, {mx, my}));
        const double ax = 2.0 * q[0].x - mx, ay = 2.0 * q[0].y - my;
        Vertex(layer, ax, ay, true);
        Vertex(layer, mx, my, true);
        Vertex(layer, ax, ay, true);
        Pair(0, "SEQEND");
        break;
      }
      case dpCircle:
        Pair(0, "CIRCLE");
        Pair(8, layer);
        Real(10, q[0].x);
        Real(20, q[0].y);
        Real(40, common::DistanceNonZero({q[0].x, q[0].y}, {q[1].x, q[1].y}));
        break;
      case dpFilledRectangle:
        Solid(layer, q[0], {q[1].x, q[0].y}, {q[0].x, q[1].y}, q[1]);
        break;
      case dpQuad:
        // Points are stored going round the outline, while SOLID wants the last two exchanged;
        // otherwise the shape would cross itself like a bow tie. Triangles arrive with points 2
        // and 3 equal.
        Solid(layer, q[0], q[1], q[3], q[2]);
        break;
      case dpText: {
        Pair(0, "TEXT");
        Pair(8, layer);
        Real(10, q[0].x);
        Real(20, q[0].y);
        Real(40, q[1].x);
        Pair(41, "0.7");
        // Control characters are removed before the conversion, so the value stays on one line.
        Pair(1, common::Utf8ToCp1251(DxfTextValue(p.Text)));
        Real(50, q[1].y);
        Pair(72, std::to_string(common::RoundInt(q[2].x)));
        const int v = common::RoundInt(q[2].y);
        // Maps 0 to top, 1 to middle and anything else to bottom.
        Pair(73, v == 0 ? "3" : v == 1 ? "2" : "1");
        Pair(7, "STANDARD");
        Pair(71, o_.CB_FlipText ? "2" : "0");
        // With a vertical alignment set, readers place the text by this second point, so it
        // repeats the position.
        Real(11, q[0].x);
        Real(21, q[0].y);
        break;
      }
      default:
        break;
    }
  }

  // Corners in the order DXF draws a SOLID: first, second, fourth, third.
  void Solid(const std::string& layer, const TDPoint& a, const TDPoint& b, const TDPoint& c,
             const TDPoint& d) {
    Pair(0, "SOLID");
    Pair(8, layer);
    Real(10, a.x);
    Real(20, a.y);
    Real(11, b.x);
    Real(21, b.y);
    Real(12, c.x);
    Real(22, c.y);
    Real(13, d.x);
    Real(23, d.y);
  }

  const TDxfExport& x_;
  const TDxfOptions& o_;
  std::vector<std::string> names_;
  std::string out_;
};

}  // namespace

// Returns 21 points along the arc from A through B to C, always in counter-clockwise order, so a
// clockwise arc comes out from C to A.
std::vector<TDPoint> DxfArcVertices(const TDPoint& A, const TDPoint& B, const TDPoint& C) {
  TDPoint centre = common::Arc3Centre(A, B, C);
  common::Arc3PullInCentre(centre, A, B, C);
  const double cx = centre.x, cy = centre.y;
  const double R = common::PlainDistance(centre, A);
  const double t1 = common::Arc3Direction(B.x - A.x, B.y - A.y);
  const double t2 = common::Arc3Direction(C.x - A.x, C.y - A.y);
  const double a = common::Arc3Direction(A.x - cx, A.y - cy);
  const double e = common::Arc3Direction(C.x - cx, C.y - cy);
  double start = a, end = e;
  // The sine is negative when A, B, C turn clockwise. For A (-1,0), B (0,1), C (1,0) the
  // directions are 45 and 0 degrees, so the ends swap and the sweep runs from 0 to 180 through B.
  if (std::sin(t2 - t1) < 0.0) std::swap(start, end);
  // Keeps the sweep going forward across the zero angle: 270 to 90 degrees becomes 270 to 450.
  if (end < start) end += 2.0 * kPi;
  std::vector<TDPoint> v;
  for (int i = 0; i <= 20; ++i) {
    const double ang = start + (end - start) * i / 20.0;
    v.push_back({cx + R * std::cos(ang), cy + R * std::sin(ang)});
  }
  return v;
}

std::string DxfFileText(const TDxfExport& x, const TDxfOptions& o) { return DxfWriter(x, o).Run(); }

void WriteDxfFile(const TDxfExport& x, const TDxfOptions& o, const std::filesystem::path& path) {
  // The whole text is built in memory first, and its bytes are saved as they are, with names and
  // texts already in code page 1251.
  const std::string text = DxfFileText(x, o);
  common::TFileBuffer buf;
  buf.bytes.assign(text.begin(), text.end());
  common::SaveFileBuffer(buf, path);
}

}  // namespace layout
