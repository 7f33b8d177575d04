/*
 * Turns the live parts of a board into drawing primitives placed on the export layers.
 * BuildDxfPrimitives runs one Converter, which maps layer kinds and board slots to positions in
 * DxfLayers, walks the board's objects and sends their primitives through Add; pictures go through
 * the Gerber rasteriser instead. A last pass cleans the layer names, trims the layers and applies
 * text flipping and mirroring in place. The layers must exist beforehand, and mirroring also needs
 * the design extents already computed, since nothing here sets either.
 */
#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/output/dxf.h"
#include "layout/output/gerber_vias.h"

namespace layout {

namespace {

// Positions in DxfLayers of each layer kind; copper and holes per board layer slot.
struct LayerMap {
  // An entry of -1 means the export has no such layer. Add drops that index, so most drawing code
  // passes it on untested.
  std::vector<int> copper, holes;
  // Indexed by DxfLayerKind, up to dlOutline = 10. The copper and holes entries stay -1, because
  // those kinds are found through the vectors.
  int kinds[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// A copper or holes layer whose LayerIndex is not a board slot is left unmapped and receives
// nothing. If two layers claim the same place, the later one gets it.
LayerMap MapLayers(const TDxfExport& x, int slots) {
  LayerMap m;
  m.copper.assign(static_cast<std::size_t>(slots), -1);
  m.holes.assign(static_cast<std::size_t>(slots), -1);
  for (int i = 0; i < static_cast<int>(x.DxfLayers.size()); ++i) {
    const TDLayer& l = x.DxfLayers[static_cast<std::size_t>(i)];
    const bool slot = l.LayerIndex >= 0 && l.LayerIndex < slots;
    if (l.Kind == dlCopper && slot) m.copper[static_cast<std::size_t>(l.LayerIndex)] = i;
    else if (l.Kind == dlHoles && slot) m.holes[static_cast<std::size_t>(l.LayerIndex)] = i;
    else if (l.Kind >= dlTopGraphics && l.Kind <= dlOutline) m.kinds[l.Kind] = i;
  }
  return m;
}

// The text's pixel size in a font at a size, through the program's canvas.
void Measure(const TDxfOptions& o, const std::string& font, int size, const std::string& text,
             int& width, int& height) {
  // Zeroed first so that the caller has a defined size even if the measuring call writes none.
  width = height = 0;
  MeasureExportText(o.RasterCanvas, font, size, text, width, height);
}

TDPoint TextData(double height, double rotation) { return {height, rotation}; }

// Holds references to the export, the board and the options, so all three must outlive it. The
// layer map stores positions in DxfLayers, so layers must not be added, removed or reordered while
// it works.
class Converter {
 public:
  Converter(TDxfExport& x, const Board& b, const TDxfOptions& o)
      : x_(x), b_(b), o_(o), slots_(static_cast<int>(b.BoardLayers.size())),
        m_(MapLayers(x, slots_)) {}

  // Meant to run once on freshly built layers: Add appends, and Finish changes whatever the layers
  // hold, so a second run would double the primitives and mirror the first set back.
  void Run() {
    for (const TComponent& c : b_.BoardComponents) {
      if (!c.alive) continue;
      if (o_.CB_Pads) Pads(c);
      Graphics(c);
      // Mounting holes count as not plated, so they appear under filter 0 or 2, while pad holes
      // appear under 0 or 1.
      if (o_.CB_MtHoles && (o_.RG_Holes == 0 || o_.RG_Holes == 2)) MountHoles(c);
    }
    for (const TNet& net : b_.BoardNets) {
      if (!net.alive) continue;
      for (const TNLine& ch : net.chains) {
        Traces(ch);
        if (o_.CB_Vias) ForEachVia(net, ch, [&](const TViaSite& v) { Via(v); });
      }
    }
    for (const TPShape& s : b_.BoardShapes)
      if (s.alive) Shape(s);
    for (const TPlane& p : b_.BoardPlanes)
      if (p.alive && p.poured) Pour(p);
    if (o_.CB_Tables)
      for (const TPTable& t : b_.BoardTables)
        if (t.alive) Table(t);
    if (b_.BoardOutline.present && !b_.BoardOutline.vertices.empty()) {
      std::vector<TDPoint> pts = b_.BoardOutline.vertices;
      // The outline is stored without its closing edge; repeating the first vertex draws it.
      pts.push_back(pts.front());
      Add(m_.kinds[dlOutline], dpPolyline, o_.BorderWidth, pts);
    }
    if (o_.CB_Text)
      for (const TComponent& c : b_.BoardComponents) Labels(c);
    Finish();
  }

 private:
  void Add(int layer, int kind, double width, const std::vector<TDPoint>& pts,
           const std::string& text = {}, bool roundEnds = false) {
    if (layer < 0 || layer >= static_cast<int>(x_.DxfLayers.size())) return;
    // Three points in a line: the chords, as the board draws them, rather than the half circle
    // that the arc's pulled-in centre would give.
    if (kind == dpArc && pts.size() >= 3 && StraightArc(pts[0], pts[1], pts[2])) kind = dpPolyline;
    AddDxfPrimitive(x_.DxfLayers[static_cast<std::size_t>(layer)], kind, width, pts, text,
                    roundEnds);
  }
  // A slot the board does not have gives -1, so an object with such a layer number draws nothing
  // instead of reading past the vector.
  int Copper(int slot) const {
    return slot >= 0 && slot < slots_ ? m_.copper[static_cast<std::size_t>(slot)] : -1;
  }
  int Holes(int slot) const {
    return slot >= 0 && slot < slots_ ? m_.holes[static_cast<std::size_t>(slot)] : -1;
  }

  enum class Use { Copper, Mask, Paste };

  // Draws the pad grown by d on every side: 0 for copper, the swell for the mask, the negated
  // margin for the paste. A 10 x 6 pad with d = 0.5 comes out as 11 x 7.
  void PadOutline(const TComponent& c, int i, int layer, double d, Use use) {
    const TContact& pad = c.pads[static_cast<std::size_t>(i)];
    const double X = PadX(c, i), Y = PadY(c, i);
    const double sx = PadSizeX(c, i, 10.0), sy = PadSizeY(c, i, 10.0);
    // A swell or margin that takes the whole pad opens nothing (turned inside out, the corners
    // would give an opening of the pad's size again).
    if (!OpeningFits(sx + 2 * d, sy + 2 * d)) return;
    if (pad.shape == common::psRectangle) {
      Add(layer, dpFilledRectangle, 0, {{X - sx / 2 - d, Y - sy / 2 - d}, {X + sx / 2 + d, Y + sy / 2 + d}});
      return;
    }
    if (pad.shape == common::psPolygon) {
      std::vector<TDPoint> pts;
      for (const TDPoint& v : pad.polygon) {
        const TDPoint q = common::PadVertexOffset(v, pad, c.rotation);
        // The polygon is scaled about the pad centre, not offset along its edges. With sx = 10 and
        // d = 0.5 the factor is 1.1, so a vertex 4 from the centre in x moves to 4.4.
        pts.push_back({X + q.x * (sx + 2 * d) / sx, Y + q.y * (sy + 2 * d) / sy});
      }
      Add(layer, dpFilledPolygon, 0, pts);
      return;
    }
    if (pad.shape == common::psEllipse && StretchedEllipse(sx, sy)) {
      FilledEllipseArea(layer, {X, Y}, sx / 2 + d, sy / 2 + d);
      return;
    }
    // Remaining shapes become two discs with a rectangle between them. A 4 x 10 pad at the origin
    // has r = 2, disc centres (0, -3) and (0, 3), and a rectangle from (-2, -3) to (2, 3). On a
    // round pad the discs coincide and the rectangle has no height. With d the discs grow in
    // radius, while the rectangle grows only across the long axis.
    const double r = std::min(sx, sy) / 2, rr = r + d;
    const TDPoint c1{X - sx / 2 + r, Y - sy / 2 + r}, c2{X + sx / 2 - r, Y + sy / 2 - r};
    // The sign only picks the side of the centre on which the rim point lies; the radius is rr
    // either way.
    const double s1 = use == Use::Paste ? rr : -rr;
    const double s2 = use == Use::Copper ? -rr : rr;
    Add(layer, dpDisc, 0, {c1, {c1.x + s1, c1.y}});
    Add(layer, dpDisc, 0, {c2, {c2.x + s2, c2.y}});
    if (sy >= sx)
      Add(layer, dpFilledRectangle, 0, {{X - sx / 2 - d, Y - sy / 2 + r}, {X + sx / 2 + d, Y + sy / 2 - r}});
    else
      Add(layer, dpFilledRectangle, 0, {{X - sx / 2 + r, Y - sy / 2 - d}, {X + sx / 2 - r, Y + sy / 2 + d}});
  }

  void Pads(const TComponent& c) {
    const int last = slots_ - 1;
    for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
      const TContact& pad = c.pads[static_cast<std::size_t>(i)];
      if (pad.number != i) continue;
      const int side = c.bottomSide ? last : 0;
      for (int s = 0; s < slots_; ++s) {
        // A surface pad has copper only on its component's side, a through pad on every slot.
        if (!pad.surface || s == side) PadOutline(c, i, Copper(s), 0.0, Use::Copper);
        const bool outer = pad.surface ? s == side : (s == 0 || s == last);
        if (outer) {
          PadOutline(c, i, m_.kinds[s == last ? dlBottomMask : dlTopMask], o_.Swell, Use::Mask);
          // The margin goes in negated, so a positive one shrinks the opening: 0.2 turns a 6 x 4
          // pad into 5.6 x 3.6.
          PadOutline(c, i, m_.kinds[s == last ? dlBottomPaste : dlTopPaste], -o_.PasteMargin,
                     Use::Paste);
        }
        if (o_.CB_Holes && (o_.RG_Holes == 0 || o_.RG_Holes == 1) && !pad.surface &&
            Drilled(pad.hole)) {
          const double X = PadX(c, i), Y = PadY(c, i);
          // A circle is given by its centre and a point on its rim, hence the second point half a
          // diameter to the right.
          Add(Holes(s), dpCircle, 0, {{X, Y}, {X + pad.hole / 2, Y}});
        }
      }
    }
  }

  int MarkingLayer(const TComponent& c) const {
    return m_.kinds[c.bottomSide ? dlBottomMarking : dlTopMarking];
  }

  void Graphics(const TComponent& c) {
    const int layer = MarkingLayer(c);
    const double w = o_.SilkWidth;
    for (int i = 1; i + 1 < static_cast<int>(c.shapes.size()); ++i) {
      const common::TComShape& s = c.shapes[static_cast<std::size_t>(i)];
      if (s.kind <= 0) continue;
      const TDPoint p0 = ComponentItemPoint(c, s.x1, s.y1), p1 = ComponentItemPoint(c, s.x2, s.y2),
                    p2 = ComponentItemPoint(c, s.x3, s.y3);
      switch (s.kind) {
        case common::skLine: Add(layer, dpLine, w, {p0, p1}, {}, true); break;
        case common::skFrameRect: Add(layer, dpRectangle, w, {p0, p1}, {}, true); break;
        case common::skFrameEllipse: {
          // The ellipse is passed as its centre and the ends of its two half axes: a box from (0,
          // 0) to (10, 4) gives (5, 2), (10, 2) and (5, 4).
          const TDPoint centre = ComponentItemPoint(c, (s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
          if (StretchedEllipse(p1.x - p0.x, p1.y - p0.y))
            Add(layer, dpEllipse, w, {centre, {p1.x, centre.y}, {centre.x, p1.y}});
          else
            Add(layer, dpCircle, w, {centre, {p1.x, centre.y}}, {}, true);
          break;
        }
        case common::skFillEllipse: FilledEllipse(layer, p0, p1); break;
        case common::skFillRect: Add(layer, dpFilledRectangle, w, {p0, p1}, {}, true); break;
        case common::skArc3: Add(layer, dpArc, w, {p0, p1, p2}, {}, true); break;
        default: break;
      }
    }
  }

  void MountHoles(const TComponent& c) {
    for (int i = 1; i + 1 < static_cast<int>(c.holes.size()); ++i) {
      const common::TComHole& h = c.holes[static_cast<std::size_t>(i)];
      if (!h.live || !Drilled(h.holeDiameter)) continue;
      const double X = MountHoleX(c, i), Y = MountHoleY(c, i);
      // The circle goes on the holes layer of every slot, and no copper is drawn for it.
      for (int s = 0; s < slots_; ++s)
        Add(Holes(s), dpCircle, 0, {{X, Y}, {X + h.holeDiameter / 2, Y}});
    }
  }

  void Traces(const TNLine& ch) {
    // Each segment takes layer and width from its end point; the first point gives only a
    // position. Three points make two lines, and a chain of one point or none draws nothing.
    for (std::size_t i = 1; i < ch.points.size(); ++i) {
      const TTracePoint& a = ch.points[i - 1];
      const TTracePoint& b = ch.points[i];
      Add(Copper(b.layer), dpLine, b.width, {{a.x, a.y}, {b.x, b.y}}, {}, true);
    }
  }

  void Via(const TViaSite& v) {
    // The hole radius is what the ring leaves of the pad radius: diameter 2.4 and ring 0.6 give r
    // = 1.2 and h = 0.6.
    const double r = v.diameter / 2, h = r - v.ring;
    auto put = [&](int slot) { Add(Copper(slot), dpDisc, 0, {{v.x, v.y}, {v.x + r, v.y}}); };
    auto hole = [&](int slot) {
      if (Drilled(v.Hole())) Add(Holes(slot), dpCircle, 0, {{v.x, v.y}, {v.x + h, v.y}});
    };
    // A through via is drawn on every slot, any other only on the two layers it names.
    if (v.through) {
      for (int s = 0; s < slots_; ++s) put(s);
      for (int s = 0; s < slots_; ++s) hole(s);
    } else {
      put(v.layer1);
      put(v.layer2);
      hole(v.layer1);
      hole(v.layer2);
    }
  }

  void Shape(const TPShape& s) {
    // Target layers are settled first, then the shape is drawn on each. Only a conductor on all
    // layers has more than one, and entries may be -1.
    std::vector<int> layers;
    switch (s.layerKind) {
      case lkTopGraphics: layers = {m_.kinds[dlTopGraphics]}; break;
      case lkTopMarking: layers = {m_.kinds[dlTopMarking]}; break;
      case lkBottomMarking: layers = {m_.kinds[dlBottomMarking]}; break;
      case lkBottomGraphics: layers = {m_.kinds[dlBottomGraphics]}; break;
      case lkConductor:
        if (s.allLayers)
          for (int i = 0; i < slots_; ++i) layers.push_back(Copper(i));
        else
          layers = {Copper(s.signalLayer)};
        break;
      default: return;  // route barriers stay on the board
    }
    const auto& p = s.points;
    // The text case below reads p[0] without a check of its own, so an empty list has to stop
    // here.
    if (p.empty()) return;
    const double w = s.lineWidth;
    for (int layer : layers) {
      switch (s.type) {
        case stLine: Add(layer, dpLine, w, p); break;
        case stArc3: Add(layer, dpArc, w, p); break;
        case stRect: Add(layer, dpRectangle, w, p); break;
        case stFilledRect: Add(layer, dpFilledRectangle, 0, p); break;
        case stEllipse:
          if (p.size() >= 2) {
            const TDPoint c{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
            Add(layer, dpEllipse, w, {c, {p[1].x, c.y}, {c.x, p[1].y}});
          }
          break;
        case stFilledEllipse:
          if (p.size() >= 2) FilledEllipse(layer, p[0], p[1]);
          break;
        case stText:
          if (o_.CB_Text) {
            // Text sits on the middle of its box, or on its single point, with both alignment
            // codes at 1 for centred. The mask keeps the quarter turns in 0..3, so a rotation of 5
            // gives 90 degrees.
            const TDPoint at = p.size() >= 2 ? TDPoint{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2} : p[0];
            int tw = 0, th = 0;
            Measure(o_, s.fontName, s.fontSize, s.text, tw, th);
            Add(layer, dpText, 0, {at, TextData(th / 1.2, (s.rotation & 3) * 90), {1, 1}}, s.text);
          }
          break;
        case stPicture:
          // The layer is tested here because DxfLayers is indexed directly, without the check in
          // Add.
          if (o_.CB_Pictures && p.size() >= 2 && layer >= 0)
            VectorizeDxfPicture(x_.DxfLayers[static_cast<std::size_t>(layer)], b_, o_, s.picture,
                                p[0].x, p[0].y, p[1].x, p[1].y);
          break;
        case stPolyline: Add(layer, dpPolyline, w, p, {}, true); break;
        case stPolygon: Add(layer, dpFilledPolygon, 0, p); break;
        default: break;
      }
    }
  }

  // The obround of two discs and a rectangle is the ellipse only when it is a circle; a stretched
  // ellipse made so would show more copper or ink than the board does, at the box's corners.
  static bool StretchedEllipse(double w, double h) { return std::fabs(std::fabs(w) - std::fabs(h)) > 0.01; }

  void FilledEllipseArea(int layer, const TDPoint& centre, double rx, double ry) {
    constexpr int kVertices = 48;  // within 0.2 % of the half axes
    std::vector<TDPoint> pts;
    pts.reserve(kVertices);
    // The vertices lie on the ellipse 7.5 degrees apart, and the first is not repeated at the end.
    for (int i = 0; i < kVertices; ++i) {
      const double t = 2.0 * M_PI * i / kVertices;
      pts.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
    }
    Add(layer, dpFilledPolygon, 0, pts);
  }

  void FilledEllipse(int layer, const TDPoint& a, const TDPoint& b) {
    // The corners are sorted first because placing a component can turn them round, and the radius
    // and rectangle below need positive sides.
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    if (StretchedEllipse(x1 - x0, y1 - y0)) {
      FilledEllipseArea(layer, {(x0 + x1) / 2, (y0 + y1) / 2}, (x1 - x0) / 2, (y1 - y0) / 2);
      return;
    }
    // Only nearly round boxes get here. The two discs and the rectangle take up the remaining
    // difference of at most 0.01 between the sides; a 4 x 4 box gives two equal discs and a
    // rectangle without height.
    const double r = std::min(x1 - x0, y1 - y0) / 2;
    Add(layer, dpDisc, 0, {{x0 + r, y0 + r}, {x0, y0 + r}});
    Add(layer, dpDisc, 0, {{x1 - r, y1 - r}, {x1 - 2 * r, y1 - r}});
    if (y1 - y0 >= x1 - x0)
      Add(layer, dpFilledRectangle, 0, {{x0, y0 + r}, {x1, y1 - r}});
    else
      Add(layer, dpFilledRectangle, 0, {{x0 + r, y0}, {x1 - r, y1}});
  }

  // The pour is drawn as its stored fill lines and contours, all in the plane's line width, not as
  // a filled polygon.
  void Pour(const TPlane& p) {
    const int layer = Copper(p.layer);
    for (const TPlaneLine& l : p.lines)
      Add(layer, dpLine, p.lineWidth, {{l.x1, l.y1}, {l.x2, l.y2}});
    for (const TPoly& poly : p.polygons)
      if (!poly.points.empty()) Add(layer, dpPolyline, p.lineWidth, poly.points, {}, true);
  }

  void Table(const TPTable& t) {
    static const int kSide[4] = {dlTopGraphics, dlTopMarking, dlBottomMarking, dlBottomGraphics};
    // Guards the lookup in kSide; a table on any other layer number is not drawn.
    if (t.layer < 0 || t.layer > 3) return;
    const int layer = m_.kinds[kSide[t.layer]];
    for (const auto& column : t.cells)
      for (const sheets::TSField& cell : column) {
        const double x1 = cell.left, y1 = cell.top, x2 = cell.right, y2 = cell.bottom;
        Add(layer, dpRectangle, o_.TableWidth, {{x1, y1}, {x2, y2}});
        if (cell.text.empty()) continue;
        std::vector<std::string> lines;
        // Splits the text at line feeds. A trailing line feed adds no line, so "a\nb\n" gives two,
        // and at least one line is always left, even if empty.
        std::size_t start = 0;
        for (std::size_t lf; (lf = cell.text.find('\n', start)) != std::string::npos; start = lf + 1)
          lines.push_back(cell.text.substr(start, lf - start));
        lines.push_back(cell.text.substr(start));
        if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
        int tw = 0, th = 0;
        // Measuring works at six pixels per unit: a font size of 6 asks for 30 (6 * 6 / 1.2), and
        // the measured height is divided by 6 again below.
        Measure(o_, cell.fontName, common::RoundInt(cell.fontSize * 6 / 1.2), cell.text, tw, th);
        const double h = th, n = static_cast<double>(lines.size());
        const int al = std::clamp(cell.alignment, 0, 2);
        for (std::size_t j = 0; j < lines.size(); ++j) {
          // Centres the block of lines on the cell. Two lines of height 6 get offsets -6 and 0;
          // with vertical code 0 each hangs from its point, so the block reaches from -6 to 6.
          const double off = (static_cast<double>(j) - n / 2) * h / 6;
          TDPoint at;
          double rot = 0;
          // The alignment edge and the direction in which lines follow each other turn with the
          // table. At 90 degrees, left-aligned text starts 3 units inside y2 and further lines
          // move towards larger x.
          switch (t.rotation & 3) {
            case 0: at = {al == 0 ? x1 + 3 : al == 1 ? (x1 + x2) / 2 : x2 - 3, (y1 + y2) / 2 + off}; break;
            case 1: at = {(x1 + x2) / 2 + off, al == 0 ? y2 - 3 : al == 1 ? (y1 + y2) / 2 : y1 + 3}; rot = 90; break;
            case 2: at = {al == 0 ? x2 - 3 : al == 1 ? (x1 + x2) / 2 : x1 + 3, (y1 + y2) / 2 - off}; rot = 180; break;
            default: at = {(x1 + x2) / 2 - off, al == 0 ? y1 + 3 : al == 1 ? (y1 + y2) / 2 : y2 - 3}; rot = 270; break;
          }
          Add(layer, dpText, 0, {at, TextData(h / 6, rot), {static_cast<double>(al), 0}}, lines[j]);
        }
      }
  }

  void Labels(const TComponent& c) {
    if (!c.alive) return;
    const int layer = MarkingLayer(c);
    const double x = c.x, y = c.y, W = c.bodyWidth, H = c.bodyHeight;
    const int size = common::RoundInt(o_.MarkFontSize * 6 / 1.2);
    int tw = 0, th = 0;
    // A fixed sample sets the height, so all labels come out equally high whatever letters they
    // hold.
    Measure(o_, o_.MarkFontName, size, "ABC", tw, th);
    const double height = th / 6.0;
    // Remembers where the main label went, for an additional label that is to stand opposite. The
    // main label must therefore be handled first; if it is empty or placed at 1, 2 or 6, the value
    // stays 2.
    int side = 2;
    for (int which = 0; which < 2; ++which) {
      const bool addl = which == 1;
      const LabelMenuChecks& m = o_.Menu;
      const int mode = addl ? c.addLabelContent : c.mainLabelContent;
      const std::string text = ExportLabelText(c, mode, addl, m);
      if (text.empty()) continue;
      int align = addl ? c.addLabelPlacement : c.mainLabelPlacement;
      // A placement of 0 on the component defers to the menu's choice.
      if (align == 0) align = ExportLabelPlacement(addl, m);
      const double dx = addl ? c.addLabelDx : c.mainLabelDx;
      const double dy = addl ? c.addLabelDy : c.mainLabelDy;
      TDPoint at{x, y};
      double rot = 0, hc = 1, vc = 1;
      // Automatic placement of the main label: beside the body if the body is taller than wide and
      // the text is wider than it, otherwise above. With W = 10 and H = 20, a text 90 pixels wide
      // measures 15 units and goes to 5; at 48 pixels it measures 8 and goes to 2.
      if (align == 7 && !addl) {
        int lw = 0, lh = 0;
        Measure(o_, o_.MarkFontName, size, text, lw, lh);
        align = (H > W && lw / 6.0 > W) ? 5 : 2;
      }
      // Only the additional label can still have 7 here, as the main label's was just replaced by
      // 5 or 2.
      if (align == 7) {  // opposite the main label
        switch (side) {
          case 2: at = {x + dx, y + H / 2 + dy}; vc = 0; break;
          case 3: at = {x + dx, y - H / 2 - dy}; vc = 2; break;
          case 4: at = {x + W / 2 + dy, y - dx}; rot = 90; vc = 0; break;
          default: at = {x - W / 2 - dy, y - dx}; rot = 90; vc = 2; break;
        }
      } else {
        // Vertical code 2 stands the text on its point and 0 hangs it from there, so the label
        // grows away from the body whatever its height. Placement 1 centres it on the part, turned
        // along the longer side. An unknown placement draws no label.
        switch (align) {
          case 1:
            if (H > W) { at = {x - dy, y - dx}; rot = 90; }
            else at = {x + dx, y - dy};
            break;
          case 2: at = {x + dx, y - H / 2 - dy}; vc = 2; break;
          case 3: at = {x + dx, y + H / 2 + dy}; vc = 0; side = 3; break;
          case 4: at = {x - W / 2 - dy, y - dx}; rot = 90; vc = 2; side = 4; break;
          case 5: at = {x + W / 2 + dy, y - dx}; rot = 90; vc = 0; side = 5; break;
          case 6: at = {x + W / 2 + dx, y - H / 2 - dy}; hc = 0; vc = 2; break;
          default: continue;
        }
      }
      Add(layer, dpText, 0, {at, TextData(height, rot), {hc, vc}}, text);
    }
  }

  // Has to come after everything is drawn, because it rewrites the stored points of whole layers.
  void Finish() {
    for (TDLayer& l : x_.DxfLayers) {
      l.Name = DxfLayerName(l.Name);
      TrimDxfLayer(l);
      for (TPrimitive& p : l.Primitives) {
        // 2 - code swaps 0 and 2 and leaves the centred 1 as it is; the mirroring below uses the
        // same rule.
        if (o_.CB_FlipText && p.Kind == dpText) p.Points[2].x = 2 - p.Points[2].x;
        if (!o_.CB_Mirror) continue;
        if (p.Kind == dpText) {
          // Reflects x within the design's extents: with a range of 10 to 110, x = 30 becomes 90.
          p.Points[0].x = x_.DxfMaxX - (p.Points[0].x - x_.DxfMinX);
          const int r = common::RoundInt(p.Points[1].y);
          TDPoint& codes = p.Points[2];
          // Mirrored text stays readable: only its anchor moves, and the alignment code acting
          // along x is swapped. That is the horizontal code for level text and the vertical one
          // for text turned by 90 or 270 degrees.
          if (r == 0 || r == 180) codes.x = 2 - codes.x;
          else codes.y = 2 - codes.y;
          continue;
        }
        for (TDPoint& q : p.Points) q.x = x_.DxfMaxX - (q.x - x_.DxfMinX);
      }
    }
  }

  TDxfExport& x_;
  const Board& b_;
  const TDxfOptions& o_;
  // Must stay declared before m_, because members are initialised in declaration order and
  // MapLayers is given this value.
  int slots_;
  LayerMap m_;
};

}  // namespace

void BuildDxfPrimitives(TDxfExport& x, const Board& board, const TDxfOptions& o) {
  Converter(x, board, o).Run();
}

void VectorizeDxfPicture(TDLayer& layer, const Board& board, const TDxfOptions& o, int slot,
                         double x0, double y0, double x1, double y1) {
  // The Gerber rasteriser finds the same runs of dark cells (rows and columns 1 .. n-2).
  TGerberExport scratch;
  // The other Gerber options keep their defaults. The runs land in the scratch export, so each
  // call copies only its own picture's runs, as lines RecognizeStep wide.
  TGerberOptions g;
  g.RecognizeStep = o.RecognizeStep;
  VectorizePicture(scratch, board, g, slot, x0, y0, x1, y1);
  for (const TRasterRun& r : scratch.RasterRuns)
    AddDxfPrimitive(layer, dpLine, o.RecognizeStep, {{r.x1, r.y1}, {r.x2, r.y2}});
}

}  // namespace layout
