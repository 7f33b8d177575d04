#include "layout/editor/board_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/rounding.h"
#include "layout/board/groups.h"
#include "layout/board/layers.h"
#include "layout/board/pads.h"
#include "layout/board/pour.h"
#include "layout/editor/sheet_view.h"
#include "sheets/frame.h"

namespace layout {
namespace {

constexpr TColor kGroupFrameColor = common::RGB(250, 210, 210);
constexpr TColor kTraceDragColor = common::RGB(0, 200, 255);

template <class Routine, class... Args>
void Call(const Routine& routine, Args&&... args) {
  if (routine) routine(std::forward<Args>(args)...);
}

// Whether any of the component's picture reaches into the view: its pads and graphics may stand
// out of its body, and a pad half in the window is drawn, not left out with the body.
bool Inside(const TView& v, const TComponent& c) {
  const TDPoint r = ComponentReach(c, v.Scale);
  return ViewSpanVisibleX(v, c.x, r.x) && ViewSpanVisibleY(v, c.y, r.y);
}

void Black(TView& v) { ViewSetColor(v, common::clBlack); }

// A box given by its centre and half sizes reaches into the view.
bool BoxInView(const TView& v, double x1, double y1, double x2, double y2, double margin) {
  return ViewSpanVisibleX(v, (x1 + x2) / 2, std::abs(x2 - x1) / 2 + margin) &&
         ViewSpanVisibleY(v, (y1 + y2) / 2, std::abs(y2 - y1) / 2 + margin);
}

// Whether a net's copper may reach into the view: the box of its points grown by the widest
// trace or via and by the two pixels the marks of a selected net stand out of its copper. A net
// wholly outside is not handed to its routine (a full repaint runs 50 times a second, and most of
// a large board lies outside a close view).
bool NetInView(const TView& v, const TNet& net) {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  double reach = std::max({net.width, net.viaDiameter, 0.0});
  for (const TNLine& chain : net.chains)
    for (const TTracePoint& p : chain.points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
      reach = std::max({reach, p.width, p.viaDiameter});
    }
  return minX <= maxX && BoxInView(v, minX, minY, maxX, maxY, reach / 2 + 2.0 / v.Scale + 1.0);
}

// Whether a pour may reach into the view: the box of its outline and fill grown by its line and
// its edit handles.
bool PlaneInView(const TView& v, const TPlane& plane) {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  auto grow = [&](double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const TDPoint& p : plane.outline) grow(p.x, p.y);
  for (const TPoly& poly : plane.polygons)
    for (const TDPoint& p : poly.points) grow(p.x, p.y);
  for (const TPlaneLine& l : plane.lines) {
    grow(l.x1, l.y1);
    grow(l.x2, l.y2);
  }
  return minX <= maxX && BoxInView(v, minX, minY, maxX, maxY,
                                   std::abs(plane.lineWidth) + 2.0 / v.Scale + 1.0);
}

// Whether a component's marking may reach into the view, without measuring its texts: a label
// lies beside the body, moved by its offsets, and no glyph is wider than two line heights.
bool MarkingInView(const TView& v, const TComponent& c, const TLabelOptions& o) {
  const std::size_t chars = std::max({c.type.size(), c.refDes.size(), c.value.size()});
  const double line = o.MarkFontSize / 1.2 + 1.0 / v.Scale;  // one line's height and more
  const double reach = std::max(c.bodyWidth, c.bodyHeight) / 2 +
                       std::max(std::abs(c.mainLabelDx) + std::abs(c.mainLabelDy),
                                std::abs(c.addLabelDx) + std::abs(c.addLabelDy)) +
                       (2.0 * static_cast<double>(chars) + 3.0) * line;
  return ViewSpanVisibleX(v, c.x, reach) && ViewSpanVisibleY(v, c.y, reach);
}

// What the current layer counts as the far side: the other side of the board.
bool OnFarSide(const TComponent& c, const LayerShowState& layers) {
  return c.bottomSide != layers.CurrentLayerIsBottom;
}

// Shapes of one layer class; `layer` picks barriers and conductors by their signal layer
// (on: the current layer, off: the others). A shape on every layer counts as on the current one.
enum class OnLayer { Any, Current, Other };

void DrawShapes(const Board& board, TView& v, const TBoardPainters& p, std::int32_t kind,
                OnLayer which, std::int32_t currentLayer) {
  if (!p.DrawShape) return;
  for (std::size_t i = 0; i < board.BoardShapes.size(); ++i) {
    const TPShape& s = board.BoardShapes[i];
    if (!s.alive || s.type == stNone || s.layerKind != kind) continue;
    const bool current = s.allLayers || s.signalLayer == currentLayer;
    if ((which == OnLayer::Current && !current) || (which == OnLayer::Other && current)) continue;
    p.DrawShape(v, static_cast<int>(i));
  }
}

// The copper a drag moves lies over pours poured round where it was before: the dragged trace,
// or the selected traces and those of selected parts, which follow their pads, and the selected
// conductor shapes (drawn under the current layer's pours). Each is drawn again over the board's
// copper with a rim, so that it shows over a pour of its own colour.
void DrawMovingCopper(const Board& board, TView& v, const TBoardPaintState& s,
                      const TBoardPainters& p) {
  const TEditorPaintState& e = s.Editor;
  if (e.SelectionDragOn && s.Show.N_Nets && p.DrawMovingShape)
    for (std::size_t i = 0; i < board.BoardShapes.size(); ++i) {
      const TPShape& shape = board.BoardShapes[i];
      if (shape.alive && shape.selected && shape.type != stNone &&
          shape.layerKind == lkConductor)
        p.DrawMovingShape(v, static_cast<int>(i));
    }
  if (!p.DrawMovingNet || (!e.TraceDragOn && !e.SelectionDragOn)) return;
  const auto selectedPart = [&board](std::int32_t owner) {
    return owner >= 0 && static_cast<std::size_t>(owner) < board.BoardComponents.size() &&
           board.BoardComponents[static_cast<std::size_t>(owner)].selected;
  };
  for (std::size_t i = 0; i < board.BoardNets.size(); ++i) {
    const TNet& net = board.BoardNets[i];
    if (!net.alive || !NetInView(v, net)) continue;
    bool moving = e.TraceDragOn ? static_cast<int>(i) == e.HoverNet : net.selected;
    for (std::size_t c = 0; c < net.chains.size() && !moving && e.SelectionDragOn; ++c) {
      const TNLine& chain = net.chains[c];
      moving = (!chain.startJoined && selectedPart(chain.startOwner)) ||
               (!chain.endJoined && selectedPart(chain.endOwner));
    }
    if (moving) p.DrawMovingNet(v, static_cast<int>(i));
  }
  Black(v);
}

// The rubber line of the trace being entered, which the repaint wiped while the view scrolled by
// itself; pointer tracking erases it by drawing it once more.
void DrawScrollFeedback(TView& v, const TEditorPaintState& e) {
  const bool entering = e.EntryChain != nullptr && !e.EntryChain->points.empty();
  if (!e.ScrollFeedback || e.ScrollDirection == -1 || !entering) return;
  platform::Canvas& canvas = *v.Canvas;
  const TRubberPoints& r = e.Rubber;
  canvas.pen.mode = platform::PenMode::Not;
  canvas.pen.width = common::RoundInt(v.Scale * e.DefaultTraceWidth);
  if (e.RouteRubberDrawn) {
    const TTracePoint& last = e.EntryChain->points.back();
    ViewLine(v, last.x, last.y, r.RubberStartX, r.RubberStartY);
  }
  ViewScaledPenWidth(v);
  canvas.pen.mode = platform::PenMode::Copy;
}

}  // namespace

void DrawComponentLabels(const TComponent& c, TView& view, const TLabelOptions& o) {
  for (const auto& label : ComponentLabelPlacements(c, view, o))
    if (label) ViewText(view, label->angle, label->text, label->x, label->y, o.MarkFontSize);
}

void DrawSideTables(const Board& board, TView& v, const TBoardPainters& p, bool bottomSide) {
  if (!p.DrawTable) return;
  for (std::size_t i = 0; i < board.BoardTables.size(); ++i) {
    const TPTable& t = board.BoardTables[i];
    if (t.alive && (t.layer > 1) == bottomSide) p.DrawTable(v, static_cast<int>(i));
  }
}

void DrawSideMarking(const Board& board, TView& v, const TBoardPaintState& s,
                     const TBoardPainters& p, bool farSide, bool faded) {
  if (!p.DrawComponentLabels) return;
  platform::Canvas& canvas = *v.Canvas;
  canvas.font.name = s.Labels.MarkFontName;
  canvas.font.style = 0;
  for (std::size_t i = 0; i < board.BoardComponents.size(); ++i) {
    const TComponent& c = board.BoardComponents[i];
    if (!c.alive || OnFarSide(c, s.Layers) != farSide || !MarkingInView(v, c, s.Labels)) continue;
    const TColor colour = c.bottomSide ? kBottomMarkingColor : kTopMarkingColor;
    canvas.font.color = faded ? FadedColor(colour) : colour;
    p.DrawComponentLabels(v, static_cast<int>(i));
  }
}

void DrawBoardUnderNearSide(Board& board, TView& v, const TBoardPaintState& s,
                            const TBoardPainters& p) {
  const TBoardShowOptions& show = s.Show;
  const LayerShowState& layers = s.Layers;
  const bool bottom = layers.CurrentLayerIsBottom;
  const auto& components = board.BoardComponents;

  // The far side, seen through the board.
  if (p.DrawFarSidePads)
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i].alive && Inside(v, components[i])) p.DrawFarSidePads(v, static_cast<int>(i));
  if (s.Editor.PinDragComponent == -1 && layers.LayerShowMode > 0 && show.N_Components)
    DrawSideMarking(board, v, s, p, true, layers.LayerShowMode != 1);
  Black(v);
  if (p.DrawComponent)
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i].alive && OnFarSide(components[i], layers) && Inside(v, components[i])) {
        // A component leaves the pen in its marking colour, which the next would take for a
        // highlight.
        Black(v);
        p.DrawComponent(v, static_cast<int>(i));
      }
  if (show.N_Shapes)
    DrawShapes(board, v, p, bottom ? lkTopGraphics : lkBottomGraphics, OnLayer::Any, 0);
  if (show.N_Components)
    DrawShapes(board, v, p, bottom ? lkTopMarking : lkBottomMarking, OnLayer::Any, 0);
  if (show.N_Tables) DrawSideTables(board, v, p, !bottom);

  // The other layers, then the current one.
  Black(v);
  if (layers.LayerShowMode > 0 && p.DrawNet)
    for (std::size_t i = 0; i < board.BoardNets.size(); ++i)
      if (board.BoardNets[i].alive && NetInView(v, board.BoardNets[i]))
        p.DrawNet(v, static_cast<int>(i));
  if (layers.LayerShowMode > 0 && p.DrawPlane)
    for (std::size_t i = 0; i < board.BoardPlanes.size(); ++i)
      if (board.BoardPlanes[i].alive && board.BoardPlanes[i].layer != layers.CurrentLayer &&
          PlaneInView(v, board.BoardPlanes[i]))
        p.DrawPlane(v, static_cast<int>(i));
  if (show.N_Shapes)
    DrawShapes(board, v, p, lkRouteBarrier, OnLayer::Other, layers.CurrentLayer);
  if (show.N_Nets) DrawShapes(board, v, p, lkConductor, OnLayer::Other, layers.CurrentLayer);
  if (show.N_Shapes)
    DrawShapes(board, v, p, lkRouteBarrier, OnLayer::Current, layers.CurrentLayer);
  if (show.N_Nets) DrawShapes(board, v, p, lkConductor, OnLayer::Current, layers.CurrentLayer);
  Call(p.DrawLayerCopper, v, layers.CurrentLayer);

  // The near side's graphics lie on the copper.
  if (show.N_Shapes)
    DrawShapes(board, v, p, bottom ? lkBottomGraphics : lkTopGraphics, OnLayer::Any, 0);
}

void DrawNearSideMarkingShapes(Board& board, TView& v, const TBoardPaintState& s,
                               const TBoardPainters& p) {
  if (s.Show.N_Components)
    DrawShapes(board, v, p, s.Layers.CurrentLayerIsBottom ? lkBottomMarking : lkTopMarking,
               OnLayer::Any, 0);
}

void DrawFarSideThroughPads(Board& board, TView& v, const TBoardPaintState& s,
                            const TBoardPainters& p) {
  // Like the components themselves, only those in the view are handed over.
  if (!p.DrawComponentPad) return;
  const auto& components = board.BoardComponents;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const TComponent& c = components[i];
    if (!c.alive || !OnFarSide(c, s.Layers) || !Inside(v, c)) continue;
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k)
      if (common::IsLivePad(c.pads, k) && !c.pads[k].surface)
        p.DrawComponentPad(v, static_cast<int>(i), static_cast<int>(k));
  }
}

void DrawNearSideComponents(Board& board, TView& v, const TBoardPaintState& s,
                            const TBoardPainters& p) {
  if (!p.DrawComponent) return;
  const auto& components = board.BoardComponents;
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i].alive && !OnFarSide(components[i], s.Layers) && Inside(v, components[i])) {
      // A component's marking leaves the pen in its own colour; each body starts in black.
      Black(v);
      p.DrawComponent(v, static_cast<int>(i));
    }
}

void DrawConnections(Board& board, TView& v, const TBoardPainters& p) {
  if (!p.DrawConnection) return;
  for (std::size_t i = 0; i < board.BoardConnections.size(); ++i)
    if (const TConnection& c = board.BoardConnections[i];
        c.alive && BoxInView(v, c.x1, c.y1, c.x2, c.y2, 1.0))
      p.DrawConnection(v, static_cast<int>(i));
}

void DrawNewConnection(const TView& mainView, const TConnection& connection) {
  if (mainView.Canvas == nullptr) return;
  TView view = mainView;
  ViewSetColor(view, common::clBlack);
  DrawConnection(connection, view);
}

namespace {

// The board's copper is thousands of wide lines; the canvas may lay them down together.
class CanvasBatch {
 public:
  explicit CanvasBatch(platform::Canvas& c) : canvas_(c) { canvas_.BeginBatch(); }
  ~CanvasBatch() { canvas_.EndBatch(); }
  CanvasBatch(const CanvasBatch&) = delete;
  CanvasBatch& operator=(const CanvasBatch&) = delete;

 private:
  platform::Canvas& canvas_;
};

}  // namespace

void DrawBoard(Board& board, TView& v, const TBoardPaintState& s, const TBoardPainters& p) {
  const CanvasBatch batch(*v.Canvas);
  const TBoardShowOptions& show = s.Show;
  const TEditorPaintState& e = s.Editor;
  const LayerShowState& layers = s.Layers;
  const bool bottom = layers.CurrentLayerIsBottom;
  const bool noPinDrag = e.PinDragComponent == -1;
  const bool entering = e.EntryChain != nullptr && !e.EntryChain->points.empty();

  ViewScaledPenWidth(v);
  Black(v);
  if (show.N_Board && (noPinDrag || e.ScrollDirection >= 0) &&
      (!(e.RouteRubberDrawn || e.RoutePreviewDrawn) || !entering))
    Call(p.DrawBoardOutline, v);
  if ((noPinDrag || e.ScrollDirection >= 0) && s.BoardGrid != nullptr) GridDraw(*s.BoardGrid, v);

  ViewSetColor(v, kGroupFrameColor);
  ViewScaledPenWidth(v);
  if (show.N_Groups && p.DrawGroupFrame)
    for (std::size_t i = 0; i < board.BoardGroups.size(); ++i)
      if (board.BoardGroups[i].alive) p.DrawGroupFrame(v, static_cast<int>(i));

  DrawBoardUnderNearSide(board, v, s, p);
  ViewScaledPenWidth(v);
  Black(v);
  DrawNearSideMarkingShapes(board, v, s, p);
  if (noPinDrag && show.N_Components) DrawSideMarking(board, v, s, p, false, false);
  Black(v);
  DrawMovingCopper(board, v, s, p);
  if (e.TraceDragOn && e.HoverNet >= 0 &&
      static_cast<std::size_t>(e.HoverNet) < board.BoardNets.size()) {
    ViewSetColor(v, kTraceDragColor);
    Call(p.DrawNetHighlight, v, e.HoverNet);
    Black(v);
  }
  // Through-hole pads of the far side show above the copper.
  DrawFarSideThroughPads(board, v, s, p);
  DrawNearSideComponents(board, v, s, p);
  if (!e.TraceDragOn) Call(p.DrawLayerVias, v, layers.CurrentLayer);
  if (show.N_Tables) DrawSideTables(board, v, p, bottom);
  if (show.N_Traces) DrawConnections(board, v, p);

  // Page furniture, markers and the editor's feedback.
  if (show.N_PageBorder || show.N_Stamp) Call(p.DrawPage, v, show.N_PageBorder, show.N_Stamp);
  v.Canvas->pen.width = 2;
  Call(p.DrawDrcErrors, v);
  ViewScaledPenWidth(v);
  DrawScrollFeedback(v, e);
}

namespace {

// The nets' and components' draw options follow the layers and the View menu.
void FollowPaintState(const TBoardPaintState& state, TBoardPaintContext& context, Board& board) {
  TComponentDrawOptions& co = context.Components;
  co.CurrentLayer = state.Layers.CurrentLayer;
  co.CurrentLayerIsBottom = state.Layers.CurrentLayerIsBottom;
  co.LayerShowMode = state.Layers.LayerShowMode;
  co.N_Components = state.Show.N_Components;

  TNetDrawOptions& no = context.Nets;
  no.CurrentLayer = state.Layers.CurrentLayer;
  no.CurrentLayerIsBottom = state.Layers.CurrentLayerIsBottom;
  no.LayerShowMode = state.Layers.LayerShowMode;
  no.N_Nets = state.Show.N_Nets;
  no.DrawPad = [&board, &co](TView& v, int i, int pad) {
    DrawComponentPad(board.BoardComponents[static_cast<std::size_t>(i)], v, pad, co);
  };
}

// The copper: nets, pours, connections, each layer's traces and vias.
void AddCopperPainters(TBoardPainters& p, Board& board, const TBoardPaintState& state,
                       TNetDrawOptions& no) {
  p.DrawNet = [&board, &no](TView& v, int i) {
    no.ViewScale = v.Scale;
    DrawNet(board.BoardNets[static_cast<std::size_t>(i)], v, board.BoardLayers, no);
  };
  p.DrawMovingNet = [&board, &no](TView& v, int i) {
    no.ViewScale = v.Scale;
    DrawNetWithRim(board.BoardNets[static_cast<std::size_t>(i)], v, board.BoardLayers, no);
  };
  p.DrawNetHighlight = [&board, &no](TView& v, int i) {
    no.ViewScale = v.Scale;
    DrawNetHighlight(board.BoardNets[static_cast<std::size_t>(i)], v, board.BoardLayers, no);
  };
  p.DrawPlane = [&board, options = TPlaneDrawOptions{state.Layers.CurrentLayer,
                                                     state.Layers.LayerShowMode}](TView& v, int i) {
    DrawPlane(board.BoardPlanes[static_cast<std::size_t>(i)], v, board.BoardLayers, options);
  };
  p.DrawConnection = [&board](TView& v, int i) {
    DrawConnection(board.BoardConnections[static_cast<std::size_t>(i)], v);
  };
  // Layer numbers are slots of BoardLayers; a number without a live slot draws nothing.
  const auto layerAt = [&board](int i) -> const TLayer* {
    if (i < 0 || static_cast<std::size_t>(i) >= board.BoardLayers.size()) return nullptr;
    const TLayer& l = board.BoardLayers[static_cast<std::size_t>(i)];
    return l.alive ? &l : nullptr;
  };
  p.DrawLayerCopper = [&board, &no, layerAt](TView& v, int i) {
    if (const TLayer* l = layerAt(i)) {
      no.ViewScale = v.Scale;
      DrawLayerCopper(board, *l, v, no);
    }
  };
  p.DrawLayerVias = [&board, &no, layerAt](TView& v, int i) {
    if (const TLayer* l = layerAt(i)) {
      no.ViewScale = v.Scale;
      DrawLayerVias(board, *l, v, no);
    }
  };
}

// The board's outline, the components with their pads and labels, and the group frames.
void AddPartPainters(TBoardPainters& p, Board& board, const TBoardPaintState& state,
                     TBoardPaintContext& context) {
  TComponentDrawOptions& co = context.Components;
  p.DrawBoardOutline = [&board, &context](TView& v) {
    const TBoardMatrix& o = board.BoardOutline;
    DrawBoardOutline(o, v);
    // A dragged vertex shows every handle over the outline, whatever pen the renderer chose.
    if (o.present && context.Outline.DragOutlineVertex >= 0) {
      ViewScaledPenWidth(v);
      DrawOutlineHandles(o, v, context.Outline.HoverOutlineVertex);
    }
  };
  p.DrawFarSidePads = [&board, &co](TView& v, int i) {
    DrawFarSidePads(board.BoardComponents[static_cast<std::size_t>(i)], v, co);
  };
  p.DrawComponent = [&board, &co](TView& v, int i) {
    DrawComponent(board.BoardComponents[static_cast<std::size_t>(i)], v, co);
  };
  p.DrawComponentPad = context.Nets.DrawPad;
  p.DrawComponentLabels = [&board, labels = state.Labels](TView& v, int i) {
    DrawComponentLabels(board.BoardComponents[static_cast<std::size_t>(i)], v, labels);
  };
  p.DrawGroupFrame = [&board](TView& v, int i) {
    DrawGroupFrame(board, board.BoardGroups[static_cast<std::size_t>(i)], v);
  };
}

// The drawing's shapes and tables, the design-rule marks, the placement's ghost and the page.
void AddSheetPainters(TBoardPainters& p, Board& board, const TBoardPaintState& state,
                      TBoardPaintContext& context) {
  p.DrawShape = [&board, &context, layers = state.Layers](TView& v, int i) {
    const ShapeDrawContext sc{layers, board.BoardLayers, board.BoardPictures,
                              context.HoverShapeHandle};
    DrawShape(board.BoardShapes[static_cast<std::size_t>(i)], v, sc);
  };
  p.DrawMovingShape = [&board, &context, layers = state.Layers](TView& v, int i) {
    const TPShape& shape = board.BoardShapes[static_cast<std::size_t>(i)];
    // A filled shape keeps a one-pixel pen whatever its line width: the rim is the shape drawn
    // in the rim colour one pixel off in every direction, then the shape over it. Every repaint
    // of a drag draws it: the eight offsets share one copy, each moved from the shape itself.
    ShapeDrawContext rimContext{layers, board.BoardLayers, board.BoardPictures, -1};
    rimContext.RimColors = true;
    const double step = 1.0 / v.Scale;
    TPShape rim = shape;
    rim.selected = false;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        for (std::size_t k = 0; k < shape.points.size(); ++k)
          rim.points[k] = {shape.points[k].x + dx * step, shape.points[k].y + dy * step};
        DrawShape(rim, v, rimContext);
      }
    DrawShape(shape, v,
              ShapeDrawContext{layers, board.BoardLayers, board.BoardPictures,
                               context.HoverShapeHandle});
  };
  p.DrawTable = [&board, &context, layers = state.Layers](TView& v, int i) {
    DrawTable(board.BoardTables[static_cast<std::size_t>(i)], v,
              TableDrawContext{layers, context.TableLineWidth});
  };
  if (state.DrcErrors != nullptr)
    p.DrawDrcErrors = [errors = state.DrcErrors](TView& v) { DrawDrcErrors(*errors, v); };
  if (context.GhostPattern != nullptr && context.BoardGrid != nullptr)
    p.DrawPatternGhost = [&context](TView& v, double x, double y) {
      DrawPatternGhost(*context.GhostPattern, v, x, y, *context.BoardGrid,
                       context.Components.MarkLineWidth);
    };
  if (context.Page != nullptr)
    p.DrawPage = [&context](TView& v, bool pageBorder, bool stamp) {
      LayoutSheetView sheetView(v);
      sheets::DrawSheetPage(*context.Page, sheetView, sheets::PageDrawOptions{pageBorder, stamp});
    };
}

}  // namespace

TBoardPainters BoardPainters(Board& board, const TBoardPaintState& state,
                             TBoardPaintContext& context) {
  FollowPaintState(state, context, board);
  // Every paint gives the pads it may not draw their vertices as well, so that the exports
  // never lack a pad the screen would show.
  GiveUndrawnPolygonPadsVertices(board, context.Components.Polygon);
  TBoardPainters p;
  AddCopperPainters(p, board, state, context.Nets);
  AddPartPainters(p, board, state, context);
  AddSheetPainters(p, board, state, context);
  return p;
}

}  // namespace layout
