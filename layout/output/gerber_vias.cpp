#include "layout/output/gerber_vias.h"

#include <cstdlib>

namespace layout {

const TTracePoint* JoinedPoint(const TNet& net, int chain, int point) {
  if (chain < 0 || chain >= static_cast<int>(net.chains.size())) return nullptr;
  const auto& pts = net.chains[static_cast<std::size_t>(chain)].points;
  if (point < 0 || point >= static_cast<int>(pts.size())) return nullptr;
  return &pts[static_cast<std::size_t>(point)];
}

void ForEachVia(const TNet& net, const TNLine& chain,
                const std::function<void(const TViaSite&)>& f) {
  const auto& pts = chain.points;
  if (pts.size() < 2) return;
  // Size and kind come from one point, the via's own: the one the board's drawing marks
  // through and draws the via of. A via that joins layers that are not neighbours passes the
  // layers between them, so it is through whatever the point says, as the drawing marks it;
  // a board written before it was ever drawn gives the same files as after.
  auto site = [&](const TTracePoint& at, const TTracePoint& own, int l1, int l2, bool inner) {
    TViaSite v;
    v.x = at.x;
    v.y = at.y;
    const bool hasOwn = own.viaDiameter > 0.0;
    v.diameter = hasOwn ? own.viaDiameter : net.viaDiameter;
    v.ring = hasOwn ? own.viaRing : net.viaRing;
    v.through = (hasOwn ? own.through : net.throughVias) || std::abs(l1 - l2) > 1 ||
                (inner && (l1 == -1 || l2 == -1));
    v.layer1 = l1;
    v.layer2 = l2;
    f(v);
  };
  for (std::size_t k = 1; k + 1 < pts.size(); ++k)
    if (pts[k].layer != pts[k + 1].layer)
      site(pts[k], pts[k], pts[k].layer, pts[k + 1].layer, true);
  if (chain.startJoined) {
    const TTracePoint* j = JoinedPoint(net, chain.startPad, chain.startPoint);
    if (j != nullptr && j->layer != pts[1].layer)
      site(pts[0], pts[1], pts[1].layer, j->layer, false);
  }
  if (chain.endJoined) {
    const TTracePoint* j = JoinedPoint(net, chain.endPad, chain.endPoint);
    if (j != nullptr && j->layer != pts.back().layer)
      site(pts.back(), pts.back(), pts.back().layer, j->layer, false);
  }
}

void SettleHoleLayers(std::uint8_t& through, std::vector<std::uint8_t>& layers,
                      std::size_t layerCount) {
  if (!through) {
    bool all = layers.size() >= layerCount, any = false;
    for (std::size_t l = 0; l < layers.size(); ++l) {
      all = all && layers[l] != 0;
      any = any || layers[l] != 0;
    }
    if (!any || all) through = 1;
  }
  if (through) layers.assign(layerCount, 1);
}

std::vector<std::uint8_t> ViaLayerMask(const TViaSite& v, std::size_t layerCount) {
  std::vector<std::uint8_t> mask;
  if (v.through) return mask;
  mask.assign(layerCount, 0);
  for (int l : {v.layer1, v.layer2})
    if (l >= 0 && l < static_cast<int>(layerCount)) mask[static_cast<std::size_t>(l)] = 1;
  return mask;
}

}  // namespace layout
