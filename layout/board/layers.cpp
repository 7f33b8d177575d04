/*
 * Keeps layer numbers equal to slots in BoardLayers while layers are added, deleted and closed up,
 * and draws the copper of one layer. Since traces, shapes and pours refer to a layer by number
 * alone, a layer that changes slot goes through RenumberLayer first, which rewrites those
 * references. Deleting only marks a slot dead; CompactLayers later shifts the layers behind it
 * down. Drawing picks out by number what lies on the layer, with DrawLayerVias as its last pass.
 */
#include "layout/board/layers.h"

#include <algorithm>
#include <array>

#include "common/color.h"
#include "common/rounding.h"
#include "layout/board/container.h"
#include "layout/board/pour.h"

namespace layout {

namespace {

// Indexed by layer number.
constexpr std::array<TColor, 12> kAutoColors = {
    common::RGB(0, 0, 0),     common::RGB(255, 0, 0),   common::RGB(0, 255, 0),
    common::RGB(0, 0, 255),   common::RGB(255, 255, 0), common::RGB(0, 255, 255),
    common::RGB(255, 0, 255), common::RGB(128, 128, 0), common::RGB(0, 128, 128),
    common::RGB(0, 128, 0),   common::RGB(128, 0, 128), common::RGB(0, 0, 128)};

void FillLayerCombo(Board& board) {
  if (board.ui != nullptr) board.ui->FillLayerCombo();
}

// The via data a point stands for: its own, or the net's when it has none.
struct ViaData {
  bool through;
  double diameter;
  double ring;
};
// The three values come from one source and are not mixed: a point with diameter 0 takes the net's
// ring and through flag too, whatever its own say.
ViaData ViaOf(const TTracePoint& p, const TNet& net) {
  if (p.viaDiameter > 0.0) return {p.through, p.viaDiameter, p.viaRing};
  return {net.throughVias, net.viaDiameter, net.viaRing};
}

}  // namespace

std::string DefaultLayerName(std::string_view layerWord, std::int32_t number) {
  std::string name(layerWord);
  name += ' ';
  name += std::to_string(number);
  return name;
}

std::optional<TColor> AutoLayerColor(std::int32_t number) {
  if (number < 0 || static_cast<std::size_t>(number) >= kAutoColors.size()) return std::nullopt;
  return kAutoColors[static_cast<std::size_t>(number)];
}

void CreateLayer(TLayer& layer, const std::string& name, std::int32_t number, bool layAutoColor) {
  layer.alive = true;
  layer.name = name;
  layer.number = number;
  if (!layAutoColor) return;
  if (const std::optional<TColor> colour = AutoLayerColor(number)) layer.color = *colour;
}

void DeleteLayer(TLayer& layer) { layer.alive = false; }

// The new number must be free. Nothing here separates items already on it from those moved to it,
// so two layers would run together; both callers vacate the target first.
void RenumberLayer(Board& board, TLayer& layer, std::int32_t number, TLayerContext& context) {
  const std::int32_t old = layer.number;
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (TNLine& chain : net.chains)
      for (TTracePoint& p : chain.points)
        if (p.layer == old) p.layer = number;
  }
  // The number is rewritten whatever the shape's layerKind, while LayerInUse looks only at
  // conductors and barriers.
  for (TPShape& s : board.BoardShapes)
    if (s.alive && s.signalLayer == old) s.signalLayer = number;
  for (TPlane& pour : board.BoardPlanes)
    if (pour.alive && pour.layer == old) pour.layer = number;
  // A name the user gave stays.
  if (layer.name == DefaultLayerName(context.LayerWord, old))
    layer.name = DefaultLayerName(context.LayerWord, number);
  layer.number = number;
  if (context.CurrentLayer != nullptr && *context.CurrentLayer == old) {
    *context.CurrentLayer = number;
    FillLayerCombo(board);
  }
}

void CompactLayers(Board& board, TLayerContext& context) {
  auto& layers = board.BoardLayers;
  // Going down from the last inner slot means a removal shifts only slots already examined. With
  // slots 0 to 4 and 1 and 3 dead, layer 4 becomes 3, then 2 and 3 become 1 and 2, leaving three
  // slots.
  for (int i = static_cast<int>(layers.size()) - 2; i >= 1; --i) {
    if (layers[static_cast<std::size_t>(i)].alive) continue;
    const int highest = static_cast<int>(layers.size()) - 1;
    // Ascending order frees each number before the next layer takes it. Items still on the dead
    // layer's number pass to the layer that moves in.
    for (int b = i; b < highest; ++b) {
      TLayer& behind = layers[static_cast<std::size_t>(b + 1)];
      // Renumbering comes before the copy, so the copied record already carries its new number.
      RenumberLayer(board, behind, b, context);
      layers[static_cast<std::size_t>(b)] = behind;
    }
    layers.pop_back();
  }
  // A refill from RenumberLayer can run while layers are still moving; this one sees the finished
  // list.
  FillLayerCombo(board);
}

std::int32_t AddLayer(Board& board, const std::string& name, bool reuseDeadSlot,
                      bool layAutoColor, TLayerContext& context) {
  auto& layers = board.BoardLayers;
  if (reuseDeadSlot) {
    for (std::size_t i = 1; i + 1 < layers.size(); ++i) {
      if (layers[i].alive) continue;
      CreateLayer(layers[i], name, static_cast<std::int32_t>(i), layAutoColor);
      return static_cast<std::int32_t>(i);
    }
  }
  if (layers.empty()) return -1;  // a board always has its two sides; nothing to insert between
  // With four layers, bottom is 3: the bottom layer becomes number 4 and moves to slot 4, and the
  // new layer takes slot 3 and is returned as 3.
  const auto bottom = static_cast<std::int32_t>(layers.size()) - 1;
  // This must precede the creation below: it takes the references off the old number, so the new
  // layer does not inherit the bottom layer's traces. Growing the vector may move its records, so
  // the later lines use indexes instead of a kept reference.
  RenumberLayer(board, layers.back(), bottom + 1, context);
  layers.emplace_back();
  layers.back() = layers[static_cast<std::size_t>(bottom)];
  // The slot still holds the bottom layer's record, so fields CreateLayer does not set keep those
  // values.
  CreateLayer(layers[static_cast<std::size_t>(bottom)], name, bottom, layAutoColor);
  return bottom;
}

bool LayerInUse(const Board& board, std::int32_t number) {
  for (const TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (const TNLine& chain : net.chains)
      for (const TTracePoint& p : chain.points)
        if (p.layer == number) return true;
  }
  // A barrier keeps the router off its layer; deleting the layer would hand it to the next one.
  for (const TPShape& s : board.BoardShapes)
    if (s.alive && !s.allLayers && (s.layerKind == lkConductor || s.layerKind == lkRouteBarrier) &&
        s.signalLayer == number)
      return true;
  for (const TPlane& pour : board.BoardPlanes)
    if (pour.alive && pour.layer == number) return true;
  return false;
}

int DeleteEmptyLayers(Board& board, TLayerContext& context,
                      const std::function<bool()>& confirmCurrent) {
  auto& layers = board.BoardLayers;
  int deleted = 0;
  // Slots are only marked in this loop, so index and layer number stay equal until CompactLayers
  // runs.
  for (std::size_t i = 1; i + 1 < layers.size(); ++i) {
    const auto number = static_cast<std::int32_t>(i);
    if (LayerInUse(board, number)) continue;
    const bool current = layers[i].alive && context.CurrentLayer != nullptr &&
                         *context.CurrentLayer == number;
    // Without a callback the current layer is kept.
    if (current && !(confirmCurrent && confirmCurrent())) continue;
    DeleteLayer(layers[i]);
    ++deleted;
  }
  if (deleted == 0) return 0;
  // If the current layer was number 2 of four and is deleted, the bottom layer moves from 3 to 2
  // and the unchanged current number now names it.
  CompactLayers(board, context);
  // The deleted current layer leaves its number to whatever moved into it; past the end the
  // bottom layer takes over.
  if (context.CurrentLayer != nullptr && *context.CurrentLayer >= static_cast<int>(layers.size()))
    *context.CurrentLayer = static_cast<std::int32_t>(layers.size()) - 1;
  return deleted;
}

bool ApplyAutoLayerColors(Board& board) {
  bool changed = false;
  for (TLayer& layer : board.BoardLayers) {
    // Black stands for a colour not yet chosen, so a layer set to black on purpose is recoloured
    // too.
    if (layer.color != common::clBlack) continue;
    const std::optional<TColor> colour = AutoLayerColor(layer.number);
    // Layer 0 has black in the table, so it is not reported as a change.
    if (!colour || *colour == layer.color) continue;
    layer.color = *colour;
    changed = true;
  }
  return changed;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void DrawLayerVias(const Board& board, const TLayer& layer, TView& view,
                   const TNetDrawOptions& o) {
  const std::int32_t l = layer.number;
  // Picks the number a junction via is drawn for. For a chain on layer 0 joined to layer 2,
  // current layer 2 gives 2, while current layer 1 gives the chain's own 0.
  auto junctionLayer = [&](std::int32_t a, std::int32_t b, std::int32_t own) {
    return (a == o.CurrentLayer || b == o.CurrentLayer) ? o.CurrentLayer : own;
  };
  for (const TNet& net : board.BoardNets) {
    for (const TNLine& chain : net.chains) {
      const auto& pts = chain.points;
      // A segment has the layer of its later point, so the layer of point 0 belongs to no segment.
      // The first change inside the chain can therefore be at point 1, between segments 1 and 2.
      for (std::size_t k = 2; k < pts.size(); ++k) {
        const TTracePoint& a = pts[k - 1];
        const TTracePoint& b = pts[k];
        const ViaData v = ViaOf(a, net);
        // True when exactly one of the two segments is on this layer. For a change from 0 to 2,
        // layers 0 and 2 draw the via, and layer 1 does so only if it is a through via.
        const bool touches = (b.layer == l) != (a.layer == l);
        if (touches || (v.through && a.layer != b.layer))
          DrawVia(view, v.through, l, a.x, a.y, v.diameter, v.ring, board.BoardLayers, o);
      }
      if (pts.size() < 2) continue;
      if (const TTracePoint* j =
              JoinedPoint(net, chain.startJoined, chain.startPad, chain.startPoint)) {
        // The first segment's layer is stored in point 1, though the via itself sits at point 0.
        const TTracePoint& p1 = pts[1];
        if (j->layer != p1.layer) {
          const ViaData v = ViaOf(p1, net);
          DrawVia(view, v.through, junctionLayer(j->layer, p1.layer, p1.layer), pts[0].x,
                  pts[0].y, v.diameter, v.ring, board.BoardLayers, o);
        }
      }
      if (const TTracePoint* j = JoinedPoint(net, chain.endJoined, chain.endPad, chain.endPoint)) {
        const TTracePoint& last = pts.back();
        if (j->layer != last.layer) {
          const ViaData v = ViaOf(last, net);
          DrawVia(view, v.through, junctionLayer(j->layer, last.layer, last.layer), last.x,
                  last.y, v.diameter, v.ring, board.BoardLayers, o);
        }
      }
    }
  }
}

void DrawLayerCopper(const Board& board, const TLayer& layer, const TView& callerView,
                     const TNetDrawOptions& o) {
  TView view = callerView;
  const std::int32_t l = layer.number;
  ViewSetColor(view, layer.color);
  // Pours come first, then traces, selection marks and vias, so the later ones are drawn over the
  // earlier.
  if (o.N_Nets) {
    TPlaneDrawOptions pours;
    pours.CurrentLayer = o.CurrentLayer;
    pours.LayerShowMode = o.LayerShowMode;
    for (const TPlane& pour : board.BoardPlanes)
      if (pour.alive && pour.layer == l) DrawPlane(pour, view, board.BoardLayers, pours);
    for (const TNet& net : board.BoardNets) {
      if (!net.alive) continue;
      for (const TNLine& chain : net.chains) {
        const auto& pts = chain.points;
        if (pts.empty()) continue;
        ViewMoveTo(view, pts[0].x, pts[0].y);
        for (std::size_t k = 1; k < pts.size(); ++k) {
          view.Canvas->pen.width = common::RoundInt(view.Scale * pts[k].width);
          // A segment belongs to the layer of its later point. One wholly outside the view
          // would only be clipped by the canvas; the 45-degree bend stays within the box of
          // its ends, the margin covers the pen and the snap.
          if (pts[k].layer != l) {
            // Segments on other layers still move the position along the chain.
            ViewMoveTo(view, pts[k].x, pts[k].y);
          } else if (SegmentInView(view, pts[k - 1], pts[k])) {
            // The bend mode comes from the earlier point, but width and layer from the later one.
            ViewLine45(view, pts[k - 1].mode, pts[k].x, pts[k].y, pts[k - 1].x, pts[k - 1].y);
          }
        }
      }
    }
    // A separate pass puts the marks above the traces of all nets.
    for (const TNet& net : board.BoardNets) {
      ViewSetColor(view, common::clBlue);
      view.Canvas->pen.width = 1;
      if (!net.alive || !net.selected || OnPaper(view)) continue;
      for (const TNLine& chain : net.chains) {
        const auto& pts = chain.points;
        for (std::size_t k = 1; k + 1 < pts.size(); ++k) {
          // Point k is marked when the segment before or after it lies on this layer; the chain's
          // two end points get no mark.
          if (pts[k].layer != l && pts[k + 1].layer != l) continue;
          // Half the wider neighbouring trace plus a margin of two units at the main view's scale:
          // widths 4 and 6 at scale 2 give 3 + 1 = 4.
          const double half =
              std::max(pts[k].width, pts[k + 1].width) / 2.0 + 2.0 / o.ViewScale;
          ViewFrameRect(view, pts[k].x - half, pts[k].y - half, pts[k].x + half,
                        pts[k].y + half);
        }
      }
    }
  }
  if (o.N_Vias || o.N_Holes) {
    view.Canvas->pen.width = 1;
    DrawLayerVias(board, layer, view, o);
  }
  ViewScaledPenWidth(view);
  ViewSetColor(view, common::clBlack);
}

}  // namespace layout
