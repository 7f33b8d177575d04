/*
 * Keeps nets and their unrouted connections, draws them and finds the trace under a given
 * position. In a chain, each point from the second on holds the width and layer of the segment
 * that ends there, and a layer change between two segments makes a via at the point they share. A
 * joined end refers to a point of a chain in the same net; SettleNetPoints works out the via data
 * there before DrawNet draws the vias. The hit tests return a position and note the chain and
 * point in the net. UnrouteNet replaces copper by connections, and PruneNetConnections drops the
 * ones that the islands make needless.
 */
#include "layout/board/nets.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "common/color.h"
#include "common/geom/gaps.h"
#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/board/islands.h"
#include "layout/board/model_ops.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

constexpr double kCoordLimit = 10000.0;
constexpr TColor kConnectionColor = common::RGB(100, 100, 255);
constexpr TColor kTopWireColor = common::RGB(0, 150, 0);
constexpr TColor kBottomWireColor = common::RGB(0, 0, 150);

// The first and last entries of pads do not count as pads: with four entries, only 1 and 2 are
// valid numbers. The entry must also carry its own index as its number. Callers may pass -1 or a
// stale index and get false.
bool IsLivePad(const Board& board, std::int32_t component, std::int32_t pad) {
  if (component < 0 || static_cast<std::size_t>(component) >= board.BoardComponents.size())
    return false;
  const TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
  return c.alive && pad >= 1 && static_cast<std::size_t>(pad) + 1 < c.pads.size() &&
         c.pads[static_cast<std::size_t>(pad)].number == pad;
}

// IsLivePad must come first, since it checks both indices before they are used to reach the pad's
// net.
bool PadInNet(const Board& board, std::int32_t component, std::int32_t pad, std::int32_t number) {
  return IsLivePad(board, component, pad) &&
         board.BoardComponents[static_cast<std::size_t>(component)]
                 .pads[static_cast<std::size_t>(pad)]
                 .net == number;
}

TColor LayerColor(const std::vector<TLayer>& layers, std::int32_t layer) {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return common::clBlack;
  return layers[static_cast<std::size_t>(layer)].color;
}

// An empty table gives 0, not -1, so that the clamp to 0 .. last layer in PaintChain keeps a valid
// range.
std::int32_t LastLayer(const std::vector<TLayer>& layers) {
  return layers.empty() ? 0 : static_cast<std::int32_t>(layers.size()) - 1;
}

void SetPenWidth(TView& view, double pixels) {
  view.Canvas->pen.width = common::RoundInt(pixels);
}

void FilledCircle(TView& view, double x, double y, double diameter) {
  const double r = diameter / 2.0;
  ViewEllipse(view, x - r, y - r, x + r, y + r);
}

// A via between two layers is through when they are not neighbours; an inner point's jumper
// layer (-1) counts as not neighbouring anything.
bool ViaIsThrough(std::int32_t a, std::int32_t b, bool inner) {
  // Layers 0 and 1 give false, 0 and 2 give true. Layers -1 and 0 differ by just 1, so it takes
  // the inner flag to make them through.
  return std::abs(a - b) > 1 || (inner && (a == -1 || b == -1));
}

// The point on segment j at the distance of (x, y) from its start.
TDPoint PointAlongSegment(const TNLine& chain, std::size_t j, double x, double y) {
  // This is not the perpendicular foot. On a segment from (0, 0) to (10, 0), the position (3, 4)
  // is 5 away from the start and so gives (5, 0). The length is a divisor, hence DistanceNonZero
  // for points that coincide. Here j must be at least 1.
  const TTracePoint& a = chain.points[j - 1];
  const TTracePoint& b = chain.points[j];
  const double along = common::DistanceNonZero({a.x, a.y}, {x, y});
  const double length = common::DistanceNonZero({a.x, a.y}, {b.x, b.y});
  return TDPoint{a.x + (b.x - a.x) * along / length, a.y + (b.y - a.y) * along / length};
}

// The width is that of the segment's end point. With a tolerance of 1.5 and a width of 4, the
// position must lie less than 3.5 from the line; the box test ties the hit to this segment's
// neighbourhood.
bool NearSegment(const TNLine& chain, std::size_t j, double x, double y, double tolerance,
                 double viewScale) {
  const TTracePoint& a = chain.points[j - 1];
  const TTracePoint& b = chain.points[j];
  return PointNearSegmentBox({x, y}, {a.x, a.y}, {b.x, b.y}, viewScale) &&
         common::PointLineDistance({a.x, a.y}, {b.x, b.y}, {x, y}) < tolerance + b.width / 2.0;
}

// Storing the selection is a side effect of a successful hit test; after a miss the net keeps its
// former selection.
TDPoint Hit(TNet& net, std::size_t chain, std::size_t point, TDPoint at) {
  net.selectedChain = static_cast<std::int32_t>(chain);
  net.selectedPoint = static_cast<std::int32_t>(point);
  return at;
}

}  // namespace

// A diameter above 0 marks a point that has via data of its own; otherwise the net's value stands
// in.
double ViaDiameter(const TNet& net, const TTracePoint& p) {
  return p.viaDiameter > 0.0 ? p.viaDiameter : net.viaDiameter;
}

// The point's through flag counts only together with its own diameter. A negative layer, or layers
// that are not neighbours, make the via through whatever the flags say.
bool IsThroughVia(const TNet& net, const TTracePoint& p, std::int32_t otherLayer) {
  const bool through = p.viaDiameter > 0.0 ? p.through : net.throughVias;
  return through || p.layer < 0 || otherLayer < 0 || std::abs(p.layer - otherLayer) > 1;
}

namespace {

// Diameter, ring and through flag are taken as one set. Once the diameter is above 0 the point is
// left alone, so repeated calls do not overwrite a via that differs from the net's settings.
void TakeNetViaData(TTracePoint& p, const TNet& net) {
  if (p.viaDiameter > 0.0) return;
  p.viaDiameter = net.viaDiameter;
  p.viaRing = net.viaRing;
  p.through = net.throughVias;
}

// The layer a via is drawn on: the current one when either of its layers is current.
std::int32_t ViaDrawLayer(std::int32_t a, std::int32_t b, std::int32_t own,
                          const TNetDrawOptions& o) {
  return (a == o.CurrentLayer || b == o.CurrentLayer) ? o.CurrentLayer : own;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

const TTracePoint* JoinedPoint(const TNet& net, bool joined, std::int32_t chain,
                               std::int32_t point) {
  // For a joined end the callers pass the chain's startPad or endPad as the chain index, so that
  // field means a pad only while the end is not joined. The pointer leads into net.chains and must
  // not be kept across changes to it.
  if (!joined || chain < 0 || static_cast<std::size_t>(chain) >= net.chains.size()) return nullptr;
  const TNLine& c = net.chains[static_cast<std::size_t>(chain)];
  if (point < 0 || static_cast<std::size_t>(point) >= c.points.size()) return nullptr;
  return &c.points[static_cast<std::size_t>(point)];
}

// Name, number and group survive in the dead record. Code that searches by name must test alive,
// and PruneGroups still counts the record as a member.
void ClearNet(TNet& net) {
  net.alive = false;
  net.selected = false;
  net.chains.clear();
  net.pins.clear();
  net.width = -1.0;
  net.clearance = -1.0;
}

// The slot must already exist, normally from NewConnectionSlot. The pad numbers are stored first
// because UpdateConnectionEnds reads them to find the coordinates.
void CreateConnection(Board& board, int slot, std::int32_t componentA, std::int32_t padA,
                      std::int32_t componentB, std::int32_t padB, bool report) {
  TConnection& c = board.BoardConnections[static_cast<std::size_t>(slot)];
  c.alive = true;
  c.componentA = componentA;
  c.padA = padA;
  c.componentB = componentB;
  c.padB = padB;
  UpdateConnectionEnds(board, c);
  if (report && board.ui != nullptr) board.ui->ConnectionCreated(slot);
}

void UpdateConnectionEnds(const Board& board, TConnection& connection) {
  auto position = [&](std::int32_t component, std::int32_t pad, double& x, double& y) {
    // With a component index out of range that end keeps its earlier coordinates.
    if (component < 0 || static_cast<std::size_t>(component) >= board.BoardComponents.size())
      return;
    const TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
    x = PadX(c, pad);
    y = PadY(c, pad);
  };
  position(connection.componentA, connection.padA, connection.x1, connection.y1);
  position(connection.componentB, connection.padB, connection.x2, connection.y2);
}

// The ends become -1, which PadInNet rejects. The coordinates are left as they were.
void ClearConnection(TConnection& connection) {
  connection.alive = false;
  connection.componentA = -1;
  connection.componentB = -1;
  connection.padA = -1;
  connection.padB = -1;
}

// The value -1 means that an end names nothing. The fixed mark is not touched here.
void InitTraceChain(TNLine& chain) {
  chain.startJoined = false;
  chain.endJoined = false;
  chain.startDangling = false;
  chain.endDangling = false;
  chain.startOwner = -1;
  chain.endOwner = -1;
  chain.startPad = -1;
  chain.endPad = -1;
  chain.startPoint = -1;
  chain.endPoint = -1;
  chain.points.clear();
}

// The joined flags are not set here, yet they decide whether the pad argument is read as a pad
// number or as a chain index, so they have to agree with what is passed.
void SetTraceChainEnds(TNLine& chain, std::int32_t startOwner, std::int32_t startPad,
                       std::int32_t startPoint, std::int32_t endOwner, std::int32_t endPad,
                       std::int32_t endPoint) {
  chain.startOwner = startOwner;
  chain.startPad = startPad;
  chain.startPoint = startPoint;
  chain.endOwner = endOwner;
  chain.endPad = endPad;
  chain.endPoint = endPoint;
  chain.startDangling = false;
  chain.endDangling = false;
}

// The width and layer given here apply to the segment that leads to this point from the one before
// it.
void AddTracePoint(TNLine& chain, double x, double y, double width, std::int32_t currentLayer) {
  TTracePoint p;
  p.layer = currentLayer;
  p.x = x;
  p.y = y;
  p.width = width;
  chain.points.push_back(p);
}

void CopyTracePoint(TTracePoint& to, const TTracePoint& from) {
  // The display value is saved because the whole-record assignment below would overwrite it; it
  // stays with the target's place in the chain.
  const std::int32_t display = to.display;
  to = from;
  to.display = display;
}

// Unlike CommitEditedChain, this leaves the points' widths and via data as they come.
void AddTraceChain(TNet& net, const TNLine& chain) {
  net.chains.push_back(chain);
  net.chains.back().fixed = false;
}

// Rebuilds the pins from the chain ends. A joined end is skipped because its pad field holds a
// chain index. Two chains that end on the same pad give that pin twice, since AppendNetPin does
// not look for duplicates.
void CollectNetPins(TNet& net) {
  net.pins.clear();
  for (const TNLine& chain : net.chains) {
    if (chain.points.empty()) continue;
    if (!chain.startJoined) AppendNetPin(net, chain.startOwner, chain.startPad);
    if (!chain.endJoined) AppendNetPin(net, chain.endOwner, chain.endPad);
  }
}

void ClampNetPoints(TNet& net) {
  for (TNLine& chain : net.chains)
    for (TTracePoint& p : chain.points) {
      // A point at x = 12000 is moved to 10000 for good; PaintChain applies the same limit when it
      // draws.
      p.x = std::clamp(p.x, -kCoordLimit, kCoordLimit);
      p.y = std::clamp(p.y, -kCoordLimit, kCoordLimit);
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void DrawConnection(const TConnection& connection, TView& view) {
  view.Canvas->pen.width = view.Scale >= 3.0 ? 2 : 1;
  // Ordinary dark pens draw the ratsnest in its own blue; a light pen is a highlight.
  if (view.Canvas->pen.color < 1000) {
    ViewSetColor(view, kConnectionColor);
    ViewLine(view, connection.x1, connection.y1, connection.x2, connection.y2);
    // Black is below 1000, so the next connection drawn with this pen takes the blue branch again.
    ViewSetColor(view, common::clBlack);
  } else {
    ViewLine(view, connection.x1, connection.y1, connection.x2, connection.y2);
  }
}

namespace {

// How a chain is drawn: as it lies, or as the rim under copper moved by hand, every segment
// wider and in the colour that stands out from its layer's.
struct ChainLook {
  double widen = 0.0;  // world units added to each segment's width
  bool rim = false;
};

TColor ChainLayerColor(const std::vector<TLayer>& layers, std::int32_t layer,
                       const ChainLook& look) {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return common::clBlack;
  const TColor c = layers[static_cast<std::size_t>(layer)].color;
  return look.rim ? ContrastingRim(c) : c;
}

// Draws the chain as it reads once repaired: coordinates within the limits, each copper
// segment's layer within the board. A chain that may be changed keeps the repairs; a chain that
// may not (copper moved by hand, the chain being entered: drawn every repaint of a drag) is
// drawn as if repaired, point by point, so that no repaint copies it or the layer table.
template <typename Chain>
void PaintChain(Chain& chain, TView& view, const std::vector<TLayer>& layers,
                const TNetDrawOptions& o, const ChainLook& look) {
  // The constness of the argument decides: DrawTraceChain passes a chain it may change and so
  // stores the repairs, while DrawTraceChainWithRim passes a const one and changes just the local
  // copies.
  constexpr bool kRepair = !std::is_const_v<Chain>;
  if (chain.points.size() < 2) return;
  const auto repaired = [&](std::size_t i) {
    TTracePoint p = chain.points[i];
    p.x = std::clamp(p.x, -kCoordLimit, kCoordLimit);
    p.y = std::clamp(p.y, -kCoordLimit, kCoordLimit);
    if constexpr (kRepair) {
      chain.points[i].x = p.x;
      chain.points[i].y = p.y;
    }
    // The widening is added after the write-back and to the copy alone, so the rim's extra width
    // never gets into the chain.
    p.width += look.widen;
    return p;
  };
  const std::int32_t lastLayer = LastLayer(layers);
  // The segment from prev to p, drawn with p's width on p's layer.
  const auto segment = [&](const TTracePoint& prev, TTracePoint& p, std::size_t i) {
    // Points with display 1 or 2 are drawn as plain wires of a fixed marking width. This branch
    // returns before the layer clamp, so their stored layer stays as it is, even if it is -1.
    if (p.display == 1 || p.display == 2) {
      const bool top = p.display == 1;
      SetPenWidth(view, o.MarkLineWidth * view.Scale);
      ViewSetColor(view, top ? kTopWireColor : kBottomWireColor);
      // A top wire is on the far side when the current layer is the bottom, and a bottom wire when
      // it is not. The far side is faded in show mode 2.
      const bool farSide = top ? o.CurrentLayerIsBottom : !o.CurrentLayerIsBottom;
      if (farSide && o.LayerShowMode == 2) ViewFadeColor(view);
      if (o.LayerShowMode != 0) {
        ViewMoveTo(view, prev.x, prev.y);
        ViewLineTo(view, p.x, p.y);
      } else {
        ViewMoveTo(view, p.x, p.y);
      }
      return;
    }
    // A stored layer of 7 on a board with two layers is drawn as layer 1.
    p.layer = std::clamp(p.layer, 0, lastLayer);
    if constexpr (kRepair) chain.points[i].layer = p.layer;
    // A white pen means that the caller is erasing, so no colour is set on the way and the
    // segments are painted over in white.
    const bool erasing = view.Canvas->pen.color == common::clWhite;
    const bool current = p.layer == o.CurrentLayer;
    // A close view of a large board sees few of a chain's segments; the rest cost a line each
    // that the canvas would clip anyway.
    if (!SegmentInView(view, prev, p)) {
      // Sets the pen as the drawn path would have left it, so the pen colour does not depend on
      // which segments happened to be in view.
      if (!erasing && (o.LayerShowMode != 0 || current)) ViewSetColor(view, common::clBlack);
      return;
    }
    SetPenWidth(view, view.Scale * p.width);
    if (!erasing) {
      if (current) {
        ViewSetColor(view, ChainLayerColor(layers, p.layer, look));
      } else if (o.LayerShowMode > 0) {
        ViewSetColor(view, ChainLayerColor(layers, p.layer, look));
        if (o.LayerShowMode == 2) ViewFadeColor(view);
      }
    }
    // In show mode 0 just the segments on the current layer are drawn; for the others the pen
    // position moves on. The mode that shapes the segment comes from its start point, unlike the
    // width and layer.
    if (o.LayerShowMode != 0 || current) {
      ViewLine45(view, prev.mode, prev.x, prev.y, p.x, p.y);
      if (!erasing) ViewSetColor(view, common::clBlack);
    } else {
      ViewMoveTo(view, p.x, p.y);
    }
  };
  TTracePoint prev = repaired(0);
  ViewMoveTo(view, prev.x, prev.y);
  for (std::size_t i = 1; i < chain.points.size(); ++i) {
    TTracePoint p = repaired(i);
    segment(prev, p, i);
    prev = p;
  }
  ViewScaledPenWidth(view);
}

}  // namespace

void DrawTraceChain(TNLine& chain, TView& view, const std::vector<TLayer>& layers,
                    const TNetDrawOptions& o) {
  PaintChain(chain, view, layers, o, ChainLook{});
}

bool SegmentInView(const TView& view, const TTracePoint& a, const TTracePoint& b) {
  // The reach is half the width plus three pixels in world units: width 4 at scale 2 gives 2 + 1.5
  // = 3.5. The test uses the segment's bounding box, so a diagonal one may pass though its line
  // misses the view.
  const double reach = b.width / 2.0 + 3.0 / view.Scale;
  return ViewSpanVisibleX(view, (a.x + b.x) / 2.0, std::abs(b.x - a.x) / 2.0 + reach) &&
         ViewSpanVisibleY(view, (a.y + b.y) / 2.0, std::abs(b.y - a.y) / 2.0 + reach);
}

void DrawVia(TView& view, bool through, std::int32_t layer, double x, double y, double diameter,
             double ring, const std::vector<TLayer>& layers, const TNetDrawOptions& o) {
  // A through via takes the colour of the current layer, because it is present on whichever layer
  // is being shown.
  ViewSetColor(view, LayerColor(layers, through ? o.CurrentLayer : layer));
  DrawViaInPenColour(view, through, layer, x, y, diameter, ring, o);
}

void DrawViaInPenColour(TView& view, bool through, std::int32_t layer, double x, double y,
                        double diameter, double ring, const TNetDrawOptions& o) {
  // A via that is not through and lies on another layer is drawn faded in show mode 2 and left out
  // in the other modes.
  if (!through && layer != o.CurrentLayer) {
    if (o.LayerShowMode != 2) return;
    ViewFadeColor(view);
  }
  if (!o.N_Vias) return;
  // Most vias of a large board lie outside a close view; the pen keeps its colour either way.
  const double reach = std::abs(diameter) / 2.0 + 2.0 / view.Scale;
  if (!ViewSpanVisibleX(view, x, reach) || !ViewSpanVisibleY(view, y, reach)) return;
  // Read after any fading, so the colour put back once the hole is drawn is the one the via was
  // filled with.
  const TColor colour = view.Canvas->pen.color;
  FilledCircle(view, x, y, diameter);
  if (o.N_Holes) {
    ViewSetColor(view, common::clWhite);
    // The ring is taken off on both sides: a diameter of 3.048 with a ring of 0.7955 leaves a hole
    // of 1.457.
    FilledCircle(view, x, y, diameter - 2.0 * ring);
    ViewSetColor(view, colour);
  }
}

// The pen stays white afterwards, which suits DrawNet when it erases one via after another.
void DrawViaHoleDot(TView& view, double x, double y, double diameter) {
  ViewSetColor(view, common::clWhite);
  FilledCircle(view, x, y, diameter);
}

void DrawChainVias(const TNLine& chain, TView& view, const std::vector<TLayer>& layers,
                   const TNetDrawOptions& o) {
  const auto& pts = chain.points;
  view.Canvas->pen.width = 1;
  // The vias take the default size and not the points' own fields. Passing the current layer as
  // the via's layer gets them past the layer filter in DrawViaInPenColour.
  auto via = [&](const TTracePoint& p) {
    DrawVia(view, o.DefaultViaThrough, o.CurrentLayer, p.x, p.y, o.DefaultViaDiameter,
            o.DefaultViaRing, layers, o);
  };
  if (o.RouteStartPoint >= 0 && pts.size() >= 2 && pts[0].layer != pts[1].layer) via(pts[1]);
  // If the current layer has been switched since the last point was entered, that point already
  // shows the via the switch calls for.
  if (!pts.empty() && pts.back().layer != o.CurrentLayer) via(pts.back());
  for (std::size_t i = 2; i < pts.size(); ++i)
    if (pts[i - 1].layer != pts[i].layer) via(pts[i - 1]);
  ViewScaledPenWidth(view);
}

// Weighs red, green and blue, red being the low byte, by factors that add up to 1000, so 128000
// stands for a brightness of 128. RGB(0, 150, 0) gives 88050 and a white rim; RGB(255, 255, 0)
// gives 225930 and a black one.
TColor ContrastingRim(TColor c) {
  const int r = static_cast<int>(c & 0xFF), g = static_cast<int>(c >> 8 & 0xFF),
            b = static_cast<int>(c >> 16 & 0xFF);
  return 299 * r + 587 * g + 114 * b >= 128000 ? common::clBlack : common::clWhite;
}

void DrawTraceChainWithRim(const TNLine& chain, TView& view, const std::vector<TLayer>& layers,
                           const TNetDrawOptions& o) {
  // The wide pass must come first, so that the normal one covers its middle. Two pixels of extra
  // width leave one pixel of rim on each side.
  PaintChain(chain, view, layers, o, ChainLook{2.0 / view.Scale, true});
  PaintChain(chain, view, layers, o, ChainLook{});
}

void DrawNetWithRim(const TNet& net, TView& view, const std::vector<TLayer>& layers,
                    const TNetDrawOptions& o) {
  if (!o.N_Nets) return;
  for (const TNLine& chain : net.chains) DrawTraceChainWithRim(chain, view, layers, o);
}

void DrawRubberFromChainStart(const TNLine& chain, TView& view, double x, double y) {
  if (chain.points.empty()) return;
  ViewLine(view, chain.points[0].x, chain.points[0].y, x, y);
}

// ViewPolyline is given the index of the last point, not the number of points.
void DrawTraceChainOutline(const TNLine& chain, TView& view) {
  if (chain.points.empty()) return;
  std::vector<TDPoint> pts;
  pts.reserve(chain.points.size());
  for (const TTracePoint& p : chain.points) pts.push_back(TDPoint{p.x, p.y});
  view.Canvas->pen.width = 1;
  ViewPolyline(view, pts, static_cast<int>(pts.size()) - 1);
}

void SettleNetPoints(TNet& net) {
  // This loop has to finish for all chains before the next one starts: a joined end may look at
  // point 0 of another chain, whose layer must already be that of its first segment.
  for (TNLine& chain : net.chains)
    if (chain.points.size() >= 2) chain.points[0].layer = chain.points[1].layer;
  for (TNLine& chain : net.chains) {
    auto& pts = chain.points;
    for (std::size_t j = 2; j < pts.size(); ++j) {
      TTracePoint& p = pts[j - 1];
      TakeNetViaData(p, net);
      // The flag is only ever raised here, so a via that is already through stays so even between
      // neighbouring layers. Layers 0 and 2 force it; layers 0 and 1 leave it as it is.
      if (p.layer != pts[j].layer && ViaIsThrough(p.layer, pts[j].layer, true)) p.through = true;
    }
    if (pts.size() < 2) continue;
    if (const TTracePoint* joined =
            JoinedPoint(net, chain.startJoined, chain.startPad, chain.startPoint)) {
      // The via at a joined start keeps its data in the second point, which also carries the first
      // segment's layer. DrawNet takes the size from there but the position from point 0.
      TTracePoint& p1 = pts[1];
      TakeNetViaData(p1, net);
      if (joined->layer != p1.layer && ViaIsThrough(joined->layer, p1.layer, false)) p1.through = true;
    }
    if (const TTracePoint* joined =
            JoinedPoint(net, chain.endJoined, chain.endPad, chain.endPoint)) {
      // At the end of the chain one point supplies both the via data and the position.
      TTracePoint& last = pts.back();
      TakeNetViaData(last, net);
      if (joined->layer != last.layer && ViaIsThrough(joined->layer, last.layer, false))
        last.through = true;
    }
  }
}

void DrawNet(TNet& net, TView& view, const std::vector<TLayer>& layers,
             const TNetDrawOptions& o) {
  const TColor caller = view.Canvas->pen.color;
  const bool erasing = caller == common::clWhite;
  if (o.N_Nets)
    for (TNLine& chain : net.chains) DrawTraceChain(chain, view, layers, o);
  // What the drawing lays out is settled whatever the view shows: the document is the same
  // whether its traces and vias are shown or not, and each undo step holds it settled (PushUndo).
  SettleNetPoints(net);
  view.Canvas->pen.width = 1;
  if (o.N_Vias || o.N_Holes) {
    auto draw = [&](const TTracePoint& p, double x, double y, std::int32_t a, std::int32_t b) {
      // When erasing, one white disc of the full via diameter covers ring and hole together,
      // without any layer test.
      if (erasing)
        DrawViaHoleDot(view, x, y, p.viaDiameter);
      else
        DrawVia(view, p.through, ViaDrawLayer(a, b, p.layer, o), x, y, p.viaDiameter, p.viaRing,
                layers, o);
    };
    for (const TNLine& chain : net.chains) {
      const auto& pts = chain.points;
      for (std::size_t j = 2; j < pts.size(); ++j)
        if (pts[j - 1].layer != pts[j].layer)
          draw(pts[j - 1], pts[j - 1].x, pts[j - 1].y, pts[j - 1].layer, pts[j].layer);
      if (pts.size() < 2) continue;
      if (const TTracePoint* joined =
              JoinedPoint(net, chain.startJoined, chain.startPad, chain.startPoint);
          joined != nullptr && joined->layer != pts[1].layer)
        draw(pts[1], pts[0].x, pts[0].y, joined->layer, pts[1].layer);
      if (const TTracePoint* joined =
              JoinedPoint(net, chain.endJoined, chain.endPad, chain.endPoint);
          joined != nullptr && joined->layer != pts.back().layer)
        draw(pts.back(), pts.back().x, pts.back().y, joined->layer, pts.back().layer);
    }
  }
  ViewSetColor(view, common::clBlue);
  // Selection marks are for the screen alone. They frame the inner points, so the two ends of a
  // chain get none.
  if (net.selected && !OnPaper(view) && o.N_Nets) {
    for (const TNLine& chain : net.chains) {
      for (std::size_t j = 1; j + 1 < chain.points.size(); ++j) {
        const TTracePoint& p = chain.points[j];
        // The square covers the wider of the two segments that meet here plus two pixels on each
        // side: widths 2 and 4 at scale 2 give 2 + 1 = 3.
        const double half =
            std::max(p.width, chain.points[j + 1].width) / 2.0 + 2.0 / o.ViewScale;
        ViewFrameRect(view, p.x - half, p.y - half, p.x + half, p.y + half);
      }
    }
  }
  ViewScaledPenWidth(view);
}

void DrawNetHighlight(const TNet& net, TView& view, const std::vector<TLayer>& layers,
                      const TNetDrawOptions& o) {
  (void)layers;
  // The highlight is drawn in the colour the caller has set, which is kept here to undo the fading
  // and the red of the hovered pad.
  const TColor caller = view.Canvas->pen.color;
  for (const TNLine& chain : net.chains) {
    for (std::size_t i = 1; i < chain.points.size(); ++i) {
      const TTracePoint& a = chain.points[i - 1];
      const TTracePoint& b = chain.points[i];
      SetPenWidth(view, o.ViewScale * b.width);
      if (b.layer == o.CurrentLayer) {
        ViewLine45(view, a.mode, a.x, a.y, b.x, b.y);
      } else if (o.RoutingTool && o.LayerShowMode > 0) {
        if (o.LayerShowMode == 2) ViewFadeColor(view);
        ViewLine45(view, a.mode, a.x, a.y, b.x, b.y);
        ViewSetColor(view, caller);
      }
    }
  }
  if (o.N_Vias) {
    view.Canvas->pen.width = 1;
    auto touches = [&](std::int32_t a, std::int32_t b) {
      return (a == o.CurrentLayer) != (b == o.CurrentLayer);
    };
    for (const TNLine& chain : net.chains) {
      const auto& pts = chain.points;
      for (std::size_t j = 2; j < pts.size(); ++j) {
        const TTracePoint& p = pts[j - 1];
        if (p.layer == pts[j].layer) continue;
        // A via counts if it is through or if one of its two layers is the current one. It is then
        // passed as lying on the current layer, so it is not faded.
        if (touches(p.layer, pts[j].layer) || p.through)
          DrawViaInPenColour(view, p.through, o.CurrentLayer, p.x, p.y, p.viaDiameter,
                             p.viaRing, o);
      }
      if (pts.size() < 2) continue;
      if (const TTracePoint* joined =
              JoinedPoint(net, chain.startJoined, chain.startPad, chain.startPoint)) {
        // The net is const here, so nothing is settled first: the via sizes are read as
        // SettleNetPoints or an earlier DrawNet left them.
        const TTracePoint& p1 = pts[1];
        if (joined->layer != p1.layer)
          DrawViaInPenColour(view, p1.through, ViaDrawLayer(joined->layer, p1.layer, p1.layer, o),
                             pts[0].x, pts[0].y, p1.viaDiameter, p1.viaRing, o);
      }
      if (const TTracePoint* joined =
              JoinedPoint(net, chain.endJoined, chain.endPad, chain.endPoint)) {
        const TTracePoint& last = pts.back();
        if (joined->layer != last.layer)
          DrawViaInPenColour(view, last.through,
                             ViaDrawLayer(joined->layer, last.layer, last.layer, o), last.x,
                             last.y, last.viaDiameter, last.viaRing, o);
      }
    }
  }
  if (o.N_Pads && o.DrawPad) {
    for (const TNetPin& pin : net.pins) {
      // A pin without a component has no pad to draw.
      if (pin.component < 0) continue;
      const bool hovered = pin.component == o.HoverComponent && pin.pad == o.HoverPad;
      ViewSetColor(view, hovered ? common::clRed : caller);
      o.DrawPad(view, pin.component, pin.pad);
    }
    ViewSetColor(view, caller);
  }
}

// ---------------------------------------------------------------------------------------------
// Hit tests

TDPoint TraceHitTest(TNet& net, std::int32_t layer, double x, double y, double viewScale) {
  // Three screen pixels in world units, so the catch range looks the same at each zoom: 1.5 units
  // at scale 2.
  const double t = 3.0 / viewScale;
  for (std::size_t ci = 0; ci < net.chains.size(); ++ci) {
    const TNLine& chain = net.chains[ci];
    const auto& pts = chain.points;
    if (pts.size() < 2) continue;
    const std::size_t last = pts.size() - 1;
    std::size_t c = 1;
    double best = 0.0;
    for (std::size_t i = 1; i <= last; ++i) {
      // The smallest sum of distances to both ends gives a starting guess, not the answer. One
      // unit into a 100-unit segment the sum is 100, while a 2-unit neighbour in line with it
      // gives 1 + 3 = 4 and wins. Hence the scans in both directions below.
      const double sum = common::Distance({pts[i - 1].x, pts[i - 1].y}, {x, y}) +
                         common::Distance({pts[i].x, pts[i].y}, {x, y});
      if (i == 1 || sum < best) {
        best = sum;
        c = i;
      }
    }
    auto test = [&](std::size_t j) {
      if (pts[j].layer == layer && NearSegment(chain, j, x, y, t, viewScale)) return true;
      // A through via can be hit from any layer, within its radius plus the tolerance. The chain's
      // last point is left out, as no further segment follows it.
      if (j < last && pts[j].layer != pts[j + 1].layer && pts[j].through) {
        const double diameter = pts[j].viaDiameter > 0.0 ? pts[j].viaDiameter : net.viaDiameter;
        return common::Distance({pts[j].x, pts[j].y}, {x, y}) < t + diameter / 2.0;
      }
      return false;
    };
    // The scan runs from the guess to the end of the chain and then back to its start. The first
    // match ends the whole search, so an earlier chain wins over a closer later one.
    for (std::size_t j = c; j <= last; ++j)
      if (test(j)) return Hit(net, ci, j, PointAlongSegment(chain, j, x, y));
    // The index is unsigned. The loop stops when it reaches 0, before it could wrap, and does not
    // run at all when the guess is segment 1.
    for (std::size_t j = c - 1; j >= 1; --j)
      if (test(j)) return Hit(net, ci, j, PointAlongSegment(chain, j, x, y));
  }
  return TDPoint{kNoHit, kNoHit};
}

// Layers and vias are ignored here, and the first matching segment in chain order is taken, not
// the nearest.
TDPoint TraceSegmentHitTest(TNet& net, double x, double y, double viewScale) {
  const double t = 3.0 / viewScale;
  for (std::size_t ci = 0; ci < net.chains.size(); ++ci) {
    const TNLine& chain = net.chains[ci];
    for (std::size_t j = 1; j < chain.points.size(); ++j)
      if (NearSegment(chain, j, x, y, t, viewScale))
        return Hit(net, ci, j, PointAlongSegment(chain, j, x, y));
  }
  return TDPoint{kNoHit, kNoHit};
}

namespace {

// The first inner point within three pixels plus half its width, in x and in y, that `accept`
// takes.
template <class Accept>
TDPoint InnerPointHit(TNet& net, double x, double y, double viewScale, Accept accept) {
  const double t = 3.0 / viewScale;
  for (std::size_t ci = 0; ci < net.chains.size(); ++ci) {
    const auto& pts = net.chains[ci].points;
    // Leaving out both ends lets the accept functions read the points at j - 1 and j + 1 without a
    // range check.
    for (std::size_t j = 1; j + 1 < pts.size(); ++j) {
      const TTracePoint& p = pts[j];
      const double r = t + p.width / 2.0;
      if (std::abs(x - p.x) < r && std::abs(y - p.y) < r && accept(pts, j))
        return Hit(net, ci, j, TDPoint{p.x, p.y});
    }
  }
  return TDPoint{kNoHit, kNoHit};
}

}  // namespace

TDPoint TraceCornerHitTest(TNet& net, std::int32_t layer, double x, double y, double viewScale) {
  return InnerPointHit(net, x, y, viewScale, [layer](const auto& pts, std::size_t j) {
    // By Pythagoras, legs of 3 and 4 at a right angle have their far ends 5 apart, which is below
    // the square root of 28, about 5.29, and is accepted. In a straight line they are 7 apart and
    // rejected. The added 3 is slack for angles slightly over 90 degrees.
    if (pts[j].layer != layer) return false;
    const double a = common::Distance(common::PointOf(pts[j - 1]), common::PointOf(pts[j]));
    const double b = common::Distance(common::PointOf(pts[j]), common::PointOf(pts[j + 1]));
    // About a right angle or sharper; a straight or obtuse bend is no corner.
    return common::Distance(common::PointOf(pts[j - 1]), common::PointOf(pts[j + 1])) <=
           std::sqrt(a * a + b * b + 3.0);
  });
}

TDPoint TraceVertexHitTest(TNet& net, std::int32_t layer, double x, double y, double viewScale) {
  return InnerPointHit(net, x, y, viewScale, [layer](const auto& pts, std::size_t j) {
    // Either neighbouring segment may be on the layer, so a point where the trace changes layer is
    // found from both of them.
    return pts[j].layer == layer || pts[j + 1].layer == layer;
  });
}

// ---------------------------------------------------------------------------------------------
// Net-wide operations

void UnrouteNet(Board& board, int netSlot, bool report) {
  TNet& net = board.BoardNets[static_cast<std::size_t>(netSlot)];
  struct PadRef {
    std::int32_t component, pad;
    double x, y;
  };
  // Pads and positions are gathered up front, so the pairing below works on a fixed list in
  // component and pad order.
  std::vector<PadRef> pads;
  for (std::size_t ci = 0; ci < board.BoardComponents.size(); ++ci) {
    const TComponent& c = board.BoardComponents[ci];
    if (!c.alive) continue;
    for (std::size_t pi = 1; pi + 1 < c.pads.size(); ++pi)
      if (PadInNet(board, static_cast<std::int32_t>(ci), static_cast<std::int32_t>(pi), net.number))
        pads.push_back({static_cast<std::int32_t>(ci), static_cast<std::int32_t>(pi),
                        PadX(c, static_cast<int>(pi)), PadY(c, static_cast<int>(pi))});
  }
  net.chains.clear();
  // One end in the net is enough to remove a connection. The slots freed here are the first
  // candidates for the new connections below.
  for (TConnection& c : board.BoardConnections)
    if (c.alive && (PadInNet(board, c.componentA, c.padA, net.number) ||
                    PadInNet(board, c.componentB, c.padB, net.number)))
      ClearConnection(c);
  // Each pad is tied to the nearest one before it in the list, so n pads give up to n - 1
  // connections and no loops. Pads at x = 0, 10 and 4 give 10 to 0 and 4 to 0. The result depends
  // on the order and need not be the shortest tree.
  for (std::size_t i = 1; i < pads.size(); ++i) {
    std::size_t nearest = pads.size();
    double best = 100000.0;
    for (std::size_t j = 0; j < i; ++j) {
      const double d = common::Distance({pads[i].x, pads[i].y}, {pads[j].x, pads[j].y});
      if (d < best) {
        best = d;
        nearest = j;
      }
    }
    // No earlier pad was closer than 100000, so this one gets no connection.
    if (nearest == pads.size()) continue;
    const int slot = NewConnectionSlot(board);
    CreateConnection(board, slot, pads[i].component, pads[i].pad, pads[nearest].component,
                     pads[nearest].pad, report);
  }
}

void PruneNetConnections(Board& board, int netSlot) {
  // The island numbers read from the pads below come from this call, so it has to run first.
  BuildNetIslands(board, netSlot);
  const std::int32_t number = board.BoardNets[static_cast<std::size_t>(netSlot)].number;
  auto island = [&](std::int32_t component, std::int32_t pad) {
    return board.BoardComponents[static_cast<std::size_t>(component)]
        .pads[static_cast<std::size_t>(pad)]
        .island;
  };
  // Only connections whose two pads both lie in the net carry island numbers of this pass.
  std::vector<std::size_t> list;
  for (std::size_t i = 0; i < board.BoardConnections.size(); ++i) {
    const TConnection& c = board.BoardConnections[i];
    if (c.alive && PadInNet(board, c.componentA, c.padA, number) &&
        PadInNet(board, c.componentB, c.padB, number))
      list.push_back(i);
  }
  for (std::size_t n = 0; n < list.size(); ++n) {
    TConnection& c = board.BoardConnections[list[n]];
    if (!c.alive) continue;
    const std::int32_t a = island(c.componentA, c.padA);
    const std::int32_t b = island(c.componentB, c.padB);
    // Both pads are already in the same island, which makes the connection needless.
    if (a == b) {
      ClearConnection(c);
      continue;
    }
    // Of several connections between the same two islands the first is kept, whichever way round
    // the others run: 1-2, 2-1 and 2-3 leave 1-2 and 2-3. A ring such as 1-2, 2-3 and 1-3 stays
    // whole, because only equal pairs are compared.
    for (std::size_t m = n + 1; m < list.size(); ++m) {
      TConnection& later = board.BoardConnections[list[m]];
      if (!later.alive) continue;
      const std::int32_t la = island(later.componentA, later.padA);
      const std::int32_t lb = island(later.componentB, later.padB);
      if ((la == a && lb == b) || (la == b && lb == a)) ClearConnection(later);
    }
  }
}

}  // namespace layout
