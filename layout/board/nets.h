#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "layout/board/board.h"
#include "layout/view/view.h"

namespace layout {

// ---------------------------------------------------------------------------------------------
// What the drawing of nets reads of the editor and the main window. The main window fills one
// from its menus, the layer state and the editor; the drawing never reaches for them itself.
struct TNetDrawOptions {
  std::int32_t CurrentLayer = 0;
  bool CurrentLayerIsBottom = false;
  std::int32_t LayerShowMode = 1;  // 0 current layer only, 1 all layers, 2 contrast
  double ViewScale = 2.0;          // the main view's scale (selection squares, highlight)
  double MarkLineWidth = 0.75;     // jumper wires
  // View menu: "Проводники", "Переходы", "Отверстия", "Выводы".
  bool N_Nets = true;
  bool N_Vias = true;
  bool N_Holes = true;
  bool N_Pads = true;
  bool RoutingTool = false;  // the routing tool is chosen
  // Vias of the chain being entered.
  double DefaultViaDiameter = 3.048;
  double DefaultViaRing = 0.7955;
  bool DefaultViaThrough = true;
  std::int32_t RouteStartPoint = -1;  // point named by RouteStartRef; -1 when it names none
  std::int32_t HoverComponent = -1;
  std::int32_t HoverPad = -1;
  // Draws one pad of a placed component in the view's current pen (the components' pad
  // drawing); the highlight leaves the pins out when it is empty.
  std::function<void(TView& view, int component, int pad)> DrawPad;
};

// Where a hit test found nothing.
inline constexpr double kNoHit = -1000000.0;

// ---------------------------------------------------------------------------------------------
// Records

void ClearNet(TNet& net);
// An alive connection between two pads, its ends at their positions. With report the board's ui
// is told of it at once (the editor draws it on the screen).
void CreateConnection(Board& board, int slot, std::int32_t componentA, std::int32_t padA,
                      std::int32_t componentB, std::int32_t padB, bool report = false);
void UpdateConnectionEnds(const Board& board, TConnection& connection);
void ClearConnection(TConnection& connection);

void InitTraceChain(TNLine& chain);
void SetTraceChainEnds(TNLine& chain, std::int32_t startOwner, std::int32_t startPad,
                       std::int32_t startPoint, std::int32_t endOwner, std::int32_t endPad,
                       std::int32_t endPoint);
// Appends a point on the given (current) layer; mode, display kind and via data 0.
void AddTracePoint(TNLine& chain, double x, double y, double width, std::int32_t currentLayer);
// Every field but the display kind.
void CopyTracePoint(TTracePoint& to, const TTracePoint& from);
// Appends a copy of the chain with its fixed mark cleared.
void AddTraceChain(TNet& net, const TNLine& chain);
// The point a joined chain end meets (chain index and point index in the same net), or nullptr
// when the end is not joined or names nothing.
const TTracePoint* JoinedPoint(const TNet& net, bool joined, std::int32_t chain,
                               std::int32_t point);
// The pins from the chain ends that sit on pads, duplicates kept.
void CollectNetPins(TNet& net);
// Every point's x and y into -10000 .. 10000.
void ClampNetPoints(TNet& net);

// ---------------------------------------------------------------------------------------------
// Drawing. Layer colours come from the board's layers. Drawing repairs what it meets, as saved
// files expect: clamped coordinates, copper layers within the board, point 0 on point 1's layer,
// via data and through flags of the points where vias stand.

// Via data of a trace point: its own, or the net's when it has none. A via between layers that
// are not neighbours (or a jumper's -1) always passes every layer.
double ViaDiameter(const TNet& net, const TTracePoint& p);
bool IsThroughVia(const TNet& net, const TTracePoint& p, std::int32_t otherLayer);

void DrawConnection(const TConnection& connection, TView& view);
void DrawTraceChain(TNLine& chain, TView& view, const std::vector<TLayer>& layers,
                    const TNetDrawOptions& options);
void DrawChainVias(const TNLine& chain, TView& view, const std::vector<TLayer>& layers,
                   const TNetDrawOptions& options);
// Copper being laid or moved by hand lies over copper of its own layer's colour (a pour, poured
// round where the copper was before) and would vanish there: the chain is drawn as DrawTraceChain
// draws it, over a rim two pixels wider of black or white, whichever stands out from the layer's
// colour. The net's chains likewise.
// Black for a light colour, white for a dark one (by the colour's brightness as the eye takes
// it): the rim of copper that moves over copper of its own colour.
TColor ContrastingRim(TColor c);
void DrawTraceChainWithRim(const TNLine& chain, TView& view, const std::vector<TLayer>& layers,
                           const TNetDrawOptions& options);
void DrawNetWithRim(const TNet& net, TView& view, const std::vector<TLayer>& layers,
                    const TNetDrawOptions& options);
void DrawRubberFromChainStart(const TNLine& chain, TView& view, double x, double y);
void DrawTraceChainOutline(const TNLine& chain, TView& view);
// Whether the segment from `a` to `b`, drawn with the width of `b`, may reach into the view.
bool SegmentInView(const TView& view, const TTracePoint& a, const TTracePoint& b);
void DrawVia(TView& view, bool through, std::int32_t layer, double x, double y, double diameter,
             double ring, const std::vector<TLayer>& layers, const TNetDrawOptions& options);
void DrawViaInPenColour(TView& view, bool through, std::int32_t layer, double x, double y,
                        double diameter, double ring, const TNetDrawOptions& options);
void DrawViaHoleDot(TView& view, double x, double y, double diameter);
// What the drawing of a net lays out in its points: each chain's first point on the layer of
// its second, and each point where a via may stand carrying a via's size (the net's, where it has
// none of its own) and whether it goes through.
void SettleNetPoints(TNet& net);
void DrawNet(TNet& net, TView& view, const std::vector<TLayer>& layers,
             const TNetDrawOptions& options);
void DrawNetHighlight(const TNet& net, TView& view, const std::vector<TLayer>& layers,
                      const TNetDrawOptions& options);

// ---------------------------------------------------------------------------------------------
// Hit tests at (x, y) with a tolerance of three pixels of the main view (viewScale). A hit stores
// the chain and the point ending the segment into the net's selected chain and point; a miss
// returns (kNoHit, kNoHit) and leaves them.

TDPoint TraceHitTest(TNet& net, std::int32_t layer, double x, double y, double viewScale);
TDPoint TraceSegmentHitTest(TNet& net, double x, double y, double viewScale);
TDPoint TraceCornerHitTest(TNet& net, std::int32_t layer, double x, double y, double viewScale);
TDPoint TraceVertexHitTest(TNet& net, std::int32_t layer, double x, double y, double viewScale);

// ---------------------------------------------------------------------------------------------
// Net-wide operations on the board

// Removes every chain of the net and rebuilds its ratsnest: each pad of the net joined to the
// nearest pad listed before it; with report each new connection is reported as it is made. The
// caller rebuilds connectivity.
void UnrouteNet(Board& board, int netSlot, bool report = false);
// Clears the net's connections whose pads the traces already join, and repeats between the
// same two islands.
void PruneNetConnections(Board& board, int netSlot);

}  // namespace layout
