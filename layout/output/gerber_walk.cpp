/*
 * Turns a board into a fixed sequence of sink calls, so the order of output is settled here and
 * the sink only decides how each object looks. Drill-mark mode hands over to the hole marking and
 * returns at once. Otherwise traces, vias, pours, components, shapes, texts and outline follow in
 * turn, each tested against the picked layer flags. Two helpers translate component items and
 * drawing shapes into sink calls, while vias arrive through a callback. The board is only read;
 * the raster runs live in the export object passed in.
 */
#include "layout/output/gerber_walk.h"

#include <cmath>

#include "layout/board/components.h"
#include "layout/output/gerber_vias.h"

namespace layout {

namespace {

void ComponentMarking(const TComponent& c, const TGerberOptions& o, TGerberSink& sink) {
  const double w = o.SilkWidth;
  constexpr TStroke use = TStroke::Marking;
  // The first and last entries are passed over, so five entries draw items 1 to 3. Writing the
  // bound as i + 1 < size keeps an empty list from wrapping around, which size - 1 would do.
  for (std::size_t i = 1; i + 1 < c.shapes.size(); ++i) {
    const TComShape& it = c.shapes[i];
    const TDPoint p1 = ComponentItemPoint(c, it.x1, it.y1);
    const TDPoint p2 = ComponentItemPoint(c, it.x2, it.y2);
    switch (it.kind) {
      case common::skLine: sink.Segment(p1, p2, w, use); break;
      case common::skFrameRect: sink.FrameRect(p1, p2, w, use); break;
      case common::skFrameEllipse: sink.EllipseFrame(p1, p2, w, use); break;
      case common::skFillRect: sink.FilledRect(p1, p2, w, use); break;
      case common::skFillEllipse: {
        // The flashed ellipse keeps the item's own extents, turned with the component.
        const bool odd = (c.rotation & 1) != 0;
        // An odd rotation swaps the item's spans but not the body scales. An item 0.4 by 0.2 on a
        // body 10 by 5 gives 4 by 1 unturned, and 0.2 * 10 = 2 by 0.4 * 5 = 2 at an odd rotation.
        const double ew = std::fabs(odd ? (it.y2 - it.y1) * c.bodyWidth : (it.x2 - it.x1) * c.bodyWidth);
        const double eh = std::fabs(odd ? (it.x2 - it.x1) * c.bodyHeight : (it.y2 - it.y1) * c.bodyHeight);
        sink.FilledEllipse(p1, p2, ew, eh, w, use);
        break;
      }
      case common::skArc3:
        sink.Arc(p1, p2, ComponentItemPoint(c, it.x3, it.y3), w, use);
        break;
      default: break;
    }
  }
}

// Each case checks the point count before indexing, so a shape with too few points draws nothing.
void DrawingShape(const TPShape& sh, TGerberSink& sink) {
  const auto& p = sh.points;
  const double w = sh.lineWidth;
  const bool filled = sh.type == stFilledRect || sh.type == stFilledEllipse || sh.type == stPolygon;
  // Only a filled shape on a conductor layer takes the Fill rule; the same shape on another layer
  // kind stays Shape.
  const TStroke use = (sh.layerKind == lkConductor && filled) ? TStroke::Fill : TStroke::Shape;
  switch (sh.type) {
    case stLine:
      if (p.size() >= 2) sink.Segment(p[0], p[1], w, use);
      break;
    case stArc3:
      if (p.size() >= 3) sink.Arc(p[0], p[1], p[2], w, use);
      break;
    case stRect:
      if (p.size() >= 2) sink.FrameRect(p[0], p[1], w, use);
      break;
    case stFilledRect:
      if (p.size() >= 2) sink.FilledRect(p[0], p[1], w, use);
      break;
    case stEllipse:
      if (p.size() >= 2) sink.EllipseFrame(p[0], p[1], w, use);
      break;
    case stFilledEllipse:
      // Drawn from right to left or upwards, its box still has a positive size.
      if (p.size() >= 2)
        sink.FilledEllipse(p[0], p[1], std::fabs(p[1].x - p[0].x), std::fabs(p[1].y - p[0].y), w,
                           use);
      break;
    case stPolyline:
      if (!p.empty()) sink.Path(p, w, use);
      break;
    case stPolygon:
      if (!p.empty()) sink.Polygon(p, w, use);
      break;
    default: break;
  }
}

}  // namespace

TMarkingResult WalkGerberLayers(TGerberExport& g, const Board& board, const TGerberOptions& o,
                                const TLayerFlags& f, TGerberSink& sink) {
  if (o.CB_Drills)
    return MarkDrillHoles(g, board, o, f,
                          [&](const TDrillHole& h, int symbol) { sink.HoleSymbol(h, symbol); });
  const double s = o.Swell, m = o.PasteMargin;
  // With a single board layer this is 0, so that layer counts as both top and bottom in the tests
  // below.
  const int last = static_cast<int>(board.BoardLayers.size()) - 1;
  // 1. traces: a segment lies on the layer of its end point
  for (const TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (const TNLine& ch : net.chains)
      for (std::size_t k = 1; k < ch.points.size(); ++k) {
        const TTracePoint& a = ch.points[k - 1];
        const TTracePoint& b = ch.points[k];
        // The width comes from the end point too, so the first point of a chain gives only its
        // position.
        if (f.CopperAt(b.layer)) sink.Segment({a.x, a.y}, {b.x, b.y}, b.width, TStroke::Trace);
      }
  }
  // 2. vias
  if (o.CB_Vias) {
    const bool anyMask = f.TopMask || f.BottomMask, anyPaste = f.TopPaste || f.BottomPaste;
    for (const TNet& net : board.BoardNets) {
      if (!net.alive) continue;
      for (const TNLine& ch : net.chains)
        ForEachVia(net, ch, [&](const TViaSite& v) {
          auto touches = [&](int l) { return v.layer1 == l || v.layer2 == l; };
          const double hole = o.CB_Holes ? v.Hole() : 0.0;
          // A through via shows on any picked copper, even when neither of its two layers is
          // picked. The conditions are joined so that several matches still give one disc.
          if (f.CopperAt(v.layer1) || f.CopperAt(v.layer2) || (v.through && f.AnyCopper))
            sink.Disc(v.x, v.y, v.diameter, hole);
          // Swell and margin apply on both sides of the diameter: a via of 24 with swell 2 and
          // margin 3 gets a mask disc of 28 and a paste disc of 18.
          const double maskD = v.diameter + 2 * s, pasteD = v.diameter - 2 * m;
          if (((f.TopMask && touches(0)) || (f.BottomMask && touches(last)) ||
               (anyMask && v.through)) &&
              OpeningFits(maskD, maskD))
            sink.Disc(v.x, v.y, maskD, 0.0);
          if (((f.TopPaste && touches(0)) || (f.BottomPaste && touches(last)) ||
               (anyPaste && v.through)) &&
              OpeningFits(pasteD, pasteD, hole))
            sink.Disc(v.x, v.y, pasteD, hole);
        });
    }
  }
  // 3. pours: fill lines, then the fill polygons as open chains
  for (const TPlane& pl : board.BoardPlanes) {
    if (!pl.alive || !pl.poured || !f.CopperAt(pl.layer)) continue;
    for (const TPlaneLine& l : pl.lines)
      sink.Path({{l.x1, l.y1}, {l.x2, l.y2}}, pl.lineWidth, TStroke::Pour);
    for (const TPoly& poly : pl.polygons)
      if (!poly.points.empty()) sink.Path(poly.points, pl.lineWidth, TStroke::Pour);
  }
  // 4. components: marking, copper pads, mask pads and mounting holes, paste pads
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    const bool top = !c.bottomSide;
    if (top ? f.TopMarking : f.BottomMarking) ComponentMarking(c, o, sink);
    // Live pads lie between two end entries: ten entries make this 9 and the loop visits 1 to 8.
    // The signed cast turns an empty list into -1, so nothing is visited.
    const int padEnd = static_cast<int>(c.pads.size()) - 1;
    // A slot counts as live only while its stored number equals its own index.
    auto padLive = [&](int i) { return c.pads[static_cast<std::size_t>(i)].number == i; };
    // A surface pad shows only on the layers of its own side; a mask or paste opening only
    // where the swell or margin leaves one.
    auto pads = [&](bool topFlag, bool bottomFlag, double grow, bool holes, bool opening) {
      for (int i = 1; i < padEnd; ++i) {
        if (!padLive(i)) continue;
        const TContact& pad = c.pads[static_cast<std::size_t>(i)];
        // Pads that are not surface pads skip this side test and show whichever side is picked.
        if (pad.surface && !((topFlag && top) || (bottomFlag && !top))) continue;
        const bool withHole = holes && !pad.surface;
        // A polygon pad's hole is cleared apart from its region, so only its size counts.
        const double hole = withHole && pad.shape != common::psPolygon ? pad.hole : 0.0;
        if (opening &&
            !OpeningFits(PadSizeX(c, i, 10.0) + grow, PadSizeY(c, i, 10.0) + grow, hole))
          continue;
        sink.Pad(c, i, grow, withHole);
      }
    };
    // Only the outermost copper flags are passed, so a file of inner copper alone gets no surface
    // pads.
    if (o.CB_Pads && f.AnyCopper) pads(f.CopperAt(0), f.CopperAt(last), 0.0, o.CB_Holes, false);
    // The growth is added to the whole pad size, hence twice the swell.
    if ((f.TopMask || f.BottomMask) && o.CB_Pads)
      pads(f.TopMask, f.BottomMask, 2 * s, false, true);
    // Mounting holes open at their bare diameter, without swell, whichever mask side is picked.
    if ((f.TopMask || f.BottomMask) && o.CB_MtHoles)
      for (int i = 1; i + 1 < static_cast<int>(c.holes.size()); ++i)
        if (c.holes[static_cast<std::size_t>(i)].live)
          sink.Disc(MountHoleX(c, i), MountHoleY(c, i),
                    c.holes[static_cast<std::size_t>(i)].holeDiameter, 0.0);
    // A negative growth shrinks the pad by the margin on each side.
    if ((f.TopPaste || f.BottomPaste) && o.CB_Pads)
      pads(f.TopPaste, f.BottomPaste, -2 * m, o.CB_Holes, true);
  }
  // 5. drawing shapes
  for (const TPShape& sh : board.BoardShapes)
    if (sh.alive && GerberShapePicked(sh, f)) DrawingShape(sh, sink);
  // 6., 7. texts, tables and pictures: the table frames as they come, then every run
  CollectRasterRuns(g, board, o, f, [&](const TDPoint& a, const TDPoint& b) {
    sink.FrameRect(a, b, o.TableWidth, TStroke::Table);
  });
  sink.Runs(g.RasterRuns);
  // 8. board, 9. border
  const auto& outline = board.BoardOutline;
  if (f.Board && outline.present && !outline.vertices.empty())
    sink.Polygon(outline.vertices, 0.0, TStroke::Fill);
  if (f.Border && !outline.vertices.empty()) {
    std::vector<TDPoint> ring = outline.vertices;
    // A path stays open, so the first vertex is repeated to close the border: a triangle is sent
    // as four points.
    ring.push_back(outline.vertices[0]);
    sink.Path(ring, o.BorderWidth, TStroke::Border);
  }
  return {};
}

}  // namespace layout
