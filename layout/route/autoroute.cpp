#include "layout/route/autoroute.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <exception>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "layout/board/chains.h"
#include "layout/board/islands.h"
#include "layout/board/layers.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/pour.h"
#include "layout/route/autoroute_corners.h"
#include "layout/route/drc.h"
#include "layout/route/marking.h"
#include "layout/route/net_routing.h"
#include "layout/route/wave.h"

namespace layout {

namespace {

// What crossing a cell of another net's trace costs the last pass's search, in half steps: a
// detour of up to this many half steps is preferred to a rip-up.
constexpr std::int32_t kCrossingPenalty = 60;

// A pass that searches without a length limit: the first limit is lifted for its length and
// back on every exit, also by an error.
class TLooseLimit {
 public:
  explicit TLooseLimit(TNetRouteState& state) : state_(state), limit_(state.ptrace1) {
    state.ptrace1 = 1000000.0;
  }
  TLooseLimit(const TLooseLimit&) = delete;
  TLooseLimit& operator=(const TLooseLimit&) = delete;
  ~TLooseLimit() { state_.ptrace1 = limit_; }

 private:
  TNetRouteState& state_;
  double limit_;
};

struct TNetClass {
  double pitch = 0.0;
  double width = 0.0;
  double clearance = 0.0;
};

bool InClass(const TNet& net, const TNetClass& cls) {
  return std::abs(net.width + net.clearance - cls.pitch) < cls.pitch / 100.0;
}

// "Не трассировать": the user keeps the net from the router. The sweeps pass it by through its
// attempt counter; the passes that re-route every net afterwards must pass it by as well, or
// they would lay traces for it after all.
bool KeptFromRouting(const TNet& net) { return net.routingMode == 3; }

// Undoes on every exit what a run changes only for its own length: the variant's outline
// offset, the net widths and clearances; ends the progress window and, unless the run was
// declined before it changed anything, rebuilds connectivity.
class TRunGuard {
 public:
  TRunGuard(Board& board, const TAutoRouteHooks& hooks, TConnectivityContext& connectivity)
      : board_(board), hooks_(hooks), connectivity_(connectivity) {}
  TRunGuard(const TRunGuard&) = delete;
  TRunGuard& operator=(const TRunGuard&) = delete;
  void SaveOutline() { outline_ = board_.BoardOutline.vertices; outlineSaved_ = true; }
  void SaveNets() {
    widths_.clear();
    clearances_.clear();
    for (const TNet& n : board_.BoardNets) {
      widths_.push_back(n.width);
      clearances_.push_back(n.clearance);
    }
  }
  void Touched() { touched_ = true; }
  // The run rebuilt connectivity itself, before its undo snapshot.
  void Rebuilt() { touched_ = false; }
  void RestoreNets() {
    // Slots added during the run have nothing to go back to and keep what they have.
    const std::size_t n = std::min(widths_.size(), board_.BoardNets.size());
    for (std::size_t i = 0; i < n; ++i) {
      board_.BoardNets[i].width = widths_[i];
      board_.BoardNets[i].clearance = clearances_[i];
    }
  }
  ~TRunGuard() {
    if (outlineSaved_) board_.BoardOutline.vertices = outline_;
    RestoreNets();
    if (touched_) {
      try {
        RebuildConnectivity(board_, connectivity_);
      } catch (...) {  // a destructor must not throw; the board stays as routed
      }
    }
    if (hooks_.EndRouteProgress) hooks_.EndRouteProgress();
  }

 private:
  Board& board_;
  const TAutoRouteHooks& hooks_;
  TConnectivityContext& connectivity_;
  std::vector<TDPoint> outline_;
  bool outlineSaved_ = false;
  bool touched_ = false;
  std::vector<double> widths_;
  std::vector<double> clearances_;
};

class TRun {
 public:
  TRun(Board& board, const TAutoRouteSettings& settings, const TAutoRouteHooks& hooks)
      : board_(board), s_(settings), hooks_(hooks) {}

  TAutoRouteResult Run(TConnectivityContext& connectivity);

 private:
  void Pump() {
    if (hooks_.ProcessMessages) hooks_.ProcessMessages();
    if (hooks_.StopRequested && hooks_.StopRequested()) netState_.RouteStopRequested = true;
  }
  bool Stopped() const { return netState_.RouteStopRequested; }
  bool Ask(int message) const { return !hooks_.Confirm || hooks_.Confirm(message); }
  void Draw(const TNet& net, bool erase) const {
    if (hooks_.DrawNet) hooks_.DrawNet(net, erase);
  }
  void Progress(double f) const {
    if (hooks_.SetRouteProgress) hooks_.SetRouteProgress(f);
  }
  void Phase(int message, int cycle) const {
    if (hooks_.SetRoutePhase) hooks_.SetRoutePhase(message, cycle);
  }
  std::size_t NetCount() const { return board_.BoardNets.size(); }
  TNet& Net(std::size_t i) { return board_.BoardNets[i]; }

  // Marks everything on the board: the outline, shapes, components and nets.
  void MarkBoard(TTraceMatrix& matrix, const TRouteOptions& options);
  bool BuildFine(TRouter& router, const TNetClass& cls);
  // A class whose grid is refused: noted once, with the nets it leaves unrouted.
  void NoteSkipped(const TNetClass& cls);
  bool BuildCornerGrid();
  bool CornerPasses();
  std::vector<std::vector<TNLine>> NetChains() const;
  TCorrectionSettings Clearances() const;
  void RoutingSweeps();
  void OptimisationPass(int pass);
  void LastPass();
  // BuildNetIslands with the net's pads from the routing grid's index of them.
  std::vector<std::int32_t> Islands(int net) {
    return router_ ? NetIslands(router_->FineMatrix, board_, net) : BuildNetIslands(board_, net);
  }
  std::size_t OpenConnectionsOf(int net);
  void PutBack(int net, const TNet& former);
  void KeepNoWorse(int net, const TNet& former, std::size_t openBefore,
                   std::vector<std::pair<int, TNet>>& ripped);
  void PrepareNets();
  void Tidy();
  void BottomSideForOneLayer();
  void PutBackShortedNets(const Board& start);
  int AddRoutingLayers();

  Board& board_;
  TAutoRouteSettings s_;  // the run's own copy
  const TAutoRouteHooks& hooks_;
  TNetRouteState netState_;
  std::vector<TNetClass> classes_;
  std::unique_ptr<TRouter> router_;
  TTraceMatrix cornerGrid_;  // the room the corner passes see
  TRouteOptions options_;
  // Each net's width and clearance as the run took them from the net or the defaults, before
  // the grid's cell limit widened the clearance.
  std::vector<std::pair<double, double>> given_;
  std::vector<TSkippedClass> skipped_;
};

// Marks everything that is not routed now: the outline, shapes, components and nets.
bool TRun::BuildFine(TRouter& router, const TNetClass& cls) {
  router.options.pcont = std::max(s_.pcont, cls.clearance);
  router.SealedPads.clear();
  router.OpenPads.clear();
  if (CreateTraceMatrix(router.FineMatrix, board_.BoardOutline, router.options, cls.pitch) !=
      TGridResult::Ok) {
    NoteSkipped(cls);
    return false;
  }
  router.WaveVisited.assign(static_cast<std::size_t>(router.FineMatrix.layers.size()) *
                                static_cast<std::size_t>(router.FineMatrix.Columns()) *
                                static_cast<std::size_t>(router.FineMatrix.Rows()),
                            0);
  MarkBoard(router.FineMatrix, router.options);
  return true;
}

void TRun::NoteSkipped(const TNetClass& cls) {
  // Every variant builds the class's grid again: one record however often it was refused.
  if (std::any_of(skipped_.begin(), skipped_.end(),
                  [&](const TSkippedClass& s) { return std::abs(s.pitch - cls.pitch) < 0.001; }))
    return;
  TSkippedClass skipped;
  skipped.pitch = cls.pitch;
  skipped.width = cls.width;
  skipped.clearance = cls.clearance;
  skipped.cells = TraceCellCount(board_.BoardOutline, std::max(options_.laycount, 1), cls.pitch);
  skipped.budget = static_cast<double>(options_.maxTraceCells);
  bool given = false;
  for (std::size_t i = 0; i < NetCount(); ++i) {
    const TNet& n = Net(i);
    if (!n.alive || !InClass(n, cls) || KeptFromRouting(n) || n.routed) continue;
    if (!given && i < given_.size()) {
      std::tie(skipped.width, skipped.clearance) = given_[i];
      given = true;
    }
    skipped.nets.push_back(n.name);
  }
  skipped_.push_back(std::move(skipped));
}

void TRun::MarkBoard(TTraceMatrix& matrix, const TRouteOptions& options) {
  MarkBoardOutline(matrix, options, board_.BoardOutline);
  for (const TPShape& shape : board_.BoardShapes)
    if (shape.alive) MarkShape(matrix, shape);
  for (std::size_t c = 0; c < board_.BoardComponents.size(); ++c)
    if (board_.BoardComponents[c].alive) MarkComponent(matrix, options, board_, static_cast<int>(c));
  for (std::size_t n = 0; n < NetCount(); ++n)
    if (Net(n).alive) MarkNet(matrix, options, board_, static_cast<int>(n));
}

// The grid the corner passes test their cuts against, marked from the board as it is now: the
// chosen variant without a variant's grid offset (the grid of the last variant routed would
// show another board's traces), at the finest class pitch, without the narrow pad gaps.
bool TRun::BuildCornerGrid() {
  cornerGrid_ = {};
  if (classes_.empty()) return false;
  TRouteOptions options = options_;
  options.pcont = s_.pcont;
  if (CreateTraceMatrix(cornerGrid_, board_.BoardOutline, options, classes_.back().pitch) !=
      TGridResult::Ok)
    return false;
  MarkBoard(cornerGrid_, options);
  return true;
}

// True when the corners were cut.
bool TRun::CornerPasses() {
  if (!s_.anglecorrect || s_.rectang) return false;
  if (!BuildCornerGrid()) return false;
  TCornerPassSettings cs;
  cs.tracesize = s_.tracesize;
  cs.spacesize = s_.spacesize;
  cs.viewScale = netState_.ViewScale;
  std::vector<std::vector<TNLine>> before = NetChains();
  CutCornersBackward(board_, cornerGrid_, cs, netState_.edit);
  CutCornersForward(board_, cornerGrid_, cs, netState_.edit);
  KeepClearances(board_, std::move(before), Clearances());
  return true;
}

std::vector<std::vector<TNLine>> TRun::NetChains() const {
  std::vector<std::vector<TNLine>> chains;
  chains.reserve(NetCount());
  for (const TNet& n : board_.BoardNets) chains.push_back(n.chains);
  return chains;
}

// The clearances the finishing steps keep: the router's own.
TCorrectionSettings TRun::Clearances() const {
  TCorrectionSettings c = s_.correction;
  c.pcont = s_.pcont;
  c.pboard = s_.pboard;
  c.DefaultClearance = s_.spacesize;
  return c;
}

void TRun::PrepareNets() {
  for (std::size_t i = 0; i < NetCount(); ++i) {
    TNet& n = Net(i);
    switch (n.routingMode) {
      case 0:
      case 1:
        n.attemptCount = 0;
        n.ripUpCount = 0;
        for (TNLine& c : n.chains) {
          c.kept = true;
          c.fixed = n.routingMode == 0;
        }
        break;
      case 2:
        n.attemptCount = 0;
        n.ripUpCount = 0;
        UnrouteNet(board_, static_cast<int>(i));
        break;
      case 3:
        n.attemptCount = 2;
        n.ripUpCount = s_.kretrace + 1;
        for (TNLine& c : n.chains) c.kept = c.fixed = true;
        break;
      default:
        break;
    }
  }
  for (std::size_t i = 0; i < NetCount(); ++i)
    if (Net(i).alive)
      Net(i).routed = BuildNetIslands(board_, static_cast<int>(i)).size() <= 1;
}

void TRun::RoutingSweeps() {
  for (bool again = true; again && !Stopped();) {
    again = false;
    bool routedAny = false;
    for (const TNetClass& cls : classes_) {
      if (Stopped()) break;
      router_->FineMatrix = {};
      if (!BuildFine(*router_, cls)) continue;  // too many cells: the class stays unrouted
      if (CreateTraceMatrix(router_->CoarseMatrix, board_.BoardOutline, router_->options,
                            6.0 * cls.pitch) != TGridResult::Ok)
        continue;
      BlockNarrowPadGaps(router_->FineMatrix, router_->options, board_, cls.width);
      const double r = hooks_.Random ? hooks_.Random() : 0.0;
      const bool forward = r < 0.5;
      const std::size_t count = NetCount();
      const std::size_t progressEvery = std::max<std::size_t>(1, count / 200);
      std::size_t sinceProgress = 0;
      for (std::size_t k = 0; k < count && !Stopped(); ++k) {
        const std::size_t i = forward ? k : count - 1 - k;
        TNet& n = Net(i);
        if (!n.alive || !InClass(n, cls) || n.routed || n.attemptCount >= 2) continue;
        // Both directions mark the net afresh before routing it: a rip-up by an earlier net
        // may have changed its traces since the grid was marked, whichever way the sweep runs.
        MarkNet(router_->FineMatrix, router_->options, board_, static_cast<int>(i));
        routedAny = true;
        try {
          RouteNet(*router_, netState_, static_cast<int>(i));
        } catch (const std::exception&) {
          UnmarkNet(router_->FineMatrix, static_cast<std::int32_t>(i));
          Net(i).chains.clear();
          Net(i).routed = false;
          if (Net(i).attemptCount > 1) Net(i).attemptCount = 1;
        }
        Draw(Net(i), false);
        Pump();
        // Counting the routed nets walks every net of the board: after every net, that walk
        // was a sweep's own cost squared on a large board; a bar of a few hundred pixels shows
        // no step finer than this.
        if (++sinceProgress < progressEvery && k + 1 < count) continue;
        sinceProgress = 0;
        int routed = 0;
        int unrouted = 0;
        for (const std::size_t islands : BuildAllNetIslands(board_))
          (islands < 2 ? routed : unrouted) += 1;
        Progress(routed + unrouted > 0 ? static_cast<double>(routed) / (routed + unrouted) : 1.0);
      }
    }
    for (std::size_t i = 0; i < NetCount(); ++i) {
      TNet& n = Net(i);
      if (!n.alive) continue;
      n.routed = Islands(static_cast<int>(i)).size() < 2;
      if (!n.routed && n.attemptCount < 2) again = true;
    }
    // A sweep that tried nothing (every grid refused) would repeat forever.
    if (!routedAny) again = false;
  }
}

// Connections the net still lacks: its islands less one.
std::size_t TRun::OpenConnectionsOf(int net) {
  const std::size_t islands = Islands(net).size();
  return islands > 1 ? islands - 1 : 0;
}

void TRun::PutBack(int net, const TNet& former) {
  UnmarkNet(router_->FineMatrix, net);
  Draw(Net(static_cast<std::size_t>(net)), true);
  Net(static_cast<std::size_t>(net)) = former;
  Draw(former, false);
  Islands(net);
  MarkNet(router_->FineMatrix, router_->options, board_, net);
}

// An optimisation pass re-routes a net that had its way already. A re-route that leaves the
// board with more connections open than before (the net itself less connected, or nets it
// ripped up now cut off, which nothing routes again after the last pass) is undone: the net
// and the nets it ripped up get back what they had.
void TRun::KeepNoWorse(int net, const TNet& former, std::size_t openBefore,
                       std::vector<std::pair<int, TNet>>& ripped) {
  std::size_t before = openBefore, after = OpenConnectionsOf(net);
  for (auto& [b, saved] : ripped) {
    after += OpenConnectionsOf(b);
    std::swap(Net(static_cast<std::size_t>(b)), saved);
    before += OpenConnectionsOf(b);
    std::swap(Net(static_cast<std::size_t>(b)), saved);
    Islands(b);
  }
  if (after <= before) return;
  for (auto it = ripped.rbegin(); it != ripped.rend(); ++it) PutBack(it->first, it->second);
  PutBack(net, former);
}

void TRun::OptimisationPass(int pass) {
  const TLooseLimit loose(netState_);
  bool first = true;
  for (const TNetClass& cls : classes_) {
    // A pass that begins after STOP still takes its first net.
    if (Stopped() && !first) break;
    router_->FineMatrix = {};
    if (!BuildFine(*router_, cls)) continue;
    BlockNarrowPadGaps(router_->FineMatrix, router_->options, board_, cls.width);
    for (std::size_t i = 0; i < NetCount(); ++i) {
      TNet& n = Net(i);
      if (!n.alive || !InClass(n, cls) || KeptFromRouting(n)) continue;
      const TNet former = n;
      const std::size_t openBefore = OpenConnectionsOf(static_cast<int>(i));
      Draw(n, true);
      UnmarkNet(router_->FineMatrix, static_cast<std::int32_t>(i));
      for (int c = static_cast<int>(n.chains.size()) - 1; c >= 0; --c)
        if (!n.chains[static_cast<std::size_t>(c)].kept) DeleteTraceChain(n, c);
      MarkNet(router_->FineMatrix, router_->options, board_, static_cast<int>(i));
      if (Islands(static_cast<int>(i)).size() > 1) {
        std::vector<std::pair<int, TNet>> ripped;
        netState_.RippedUp = &ripped;
        try {
          RouteNet(*router_, netState_, static_cast<int>(i));
        } catch (...) {
          netState_.RippedUp = nullptr;
          throw;
        }
        netState_.RippedUp = nullptr;
        KeepNoWorse(static_cast<int>(i), former, openBefore, ripped);
      }
      Draw(Net(i), false);
      first = false;
      Pump();
      if (Stopped()) break;
      Islands(static_cast<int>(i));
      Progress((pass - 1 + static_cast<double>(i) / static_cast<double>(NetCount())) /
               std::max(1, s_.koptimize));
    }
  }
}

// The connections still open after the optimisation passes, each with the rest of the board
// fixed: moves of several nets at once, kept only when fewer connections stay open, so that the
// pass never leaves more open than it found.
void TRun::LastPass() {
  const TLooseLimit loose(netState_);
  for (const TNetClass& cls : classes_) {
    if (Stopped()) break;
    router_->FineMatrix = {};
    if (!BuildFine(*router_, cls)) continue;
    BlockNarrowPadGaps(router_->FineMatrix, router_->options, board_, cls.width);
    for (std::size_t i = 0; i < NetCount() && !Stopped(); ++i) {
      const TNet& n = Net(i);
      if (!n.alive || !InClass(n, cls) || KeptFromRouting(n) ||
          OpenConnectionsOf(static_cast<int>(i)) == 0)
        continue;
      CloseOpenNet(*router_, netState_, static_cast<int>(i), kCrossingPenalty);
      Pump();
    }
  }
}

void TRun::Tidy() {
  // Every chain end on what it is attached to first: the tidying of the correction cycles drops
  // an end segment shorter than its width without moving the new end onto the pad, and the
  // checks below put a net back as they found it, so an end left off here would stay off.
  for (TNet& n : board_.BoardNets)
    for (TNLine& c : n.chains) UpdateTraceChainEnds(board_, c);
  // The legs are checked on their own: the check of the steps below puts a net back as it found
  // it, and so keeps its straightened legs.
  std::vector<std::vector<TNLine>> legs = NetChains();
  StraightenPadLegs(board_);
  KeepClearances(board_, std::move(legs), Clearances());
  std::vector<std::vector<TNLine>> before = NetChains();
  for (TNet& n : board_.BoardNets) {
    if (n.chains.empty()) continue;
    CleanNetTraces(board_, n);
    RepairSegmentDirections(n);
    ReseatFirstSegment(board_, n, netState_.ViewScale, netState_.edit);
  }
  KeepClearances(board_, std::move(before), Clearances());
}

// More routing layers than the board has: inner layers are added in front of the bottom side,
// which keeps its place as the last layer with everything on it. They stay on the board. A board
// of one layer is routed on that layer: a layer added in front of it would take its copper off
// the pads of the top side, and one routed without a board layer to hold it would lay its
// traces onto another layer's.
int TRun::AddRoutingLayers() {
  if (board_.BoardLayers.size() < 2) {
    s_.laycount = 1;
    return 0;
  }
  TLayerContext context;
  context.CurrentLayer = hooks_.CurrentLayer;
  context.LayerWord = s_.layerWord;
  int added = 0;
  while (static_cast<int>(board_.BoardLayers.size()) < s_.laycount) {
    const auto number = static_cast<std::int32_t>(board_.BoardLayers.size()) - 1;
    AddLayer(board_, DefaultLayerName(s_.layerWord, number), false, s_.layAutoColor, context);
    ++added;
  }
  if (added > 0 && board_.ui != nullptr) board_.ui->FillLayerCombo();
  return added;
}

// Routed on one layer with only through-hole pads, the copper goes to the bottom side.
// A grid cell holds one net: where pads of two nets lie closer together than the grid's step
// (a fine-pitch row at a coarse class pitch), the cell the router reaches one pad through may
// hold the other, and the trace laid from the cell centre to the pad runs over the other net's
// pad or trace. No correction can part copper that crosses. So every net whose new copper
// touches another net's copper is put back as the run found it, traces and connections: a
// connection left open is what the user can see and route by hand, a short counted as routed is
// not. Copper that touched before the run is the board's and is left alone, and pours are
// poured again around the traces afterwards.
void TRun::PutBackShortedNets(const Board& start) {
  TDrcRules overlaps;
  overlaps.tracktotrack = overlaps.tracktopad = overlaps.tracktovia = 0.0;
  overlaps.padtovia = overlaps.viatovia = 0.0;
  overlaps.padtopad = overlaps.boardgap = kDrcNever;
  overlaps.mintrack = overlaps.mindrill = 0.0;
  overlaps.pboard = s_.pboard;
  const std::size_t nets = std::min(start.BoardNets.size(), NetCount());
  const auto changed = [&](std::int32_t n) {
    return n >= 0 && static_cast<std::size_t>(n) < nets &&
           Net(static_cast<std::size_t>(n)).chains !=
               start.BoardNets[static_cast<std::size_t>(n)].chains;
  };
  const auto copperNet = [](std::int32_t ownerKind, std::int32_t ownerIndex) {
    return ownerKind == soTrace || ownerKind == soVia ? ownerIndex : -1;
  };
  for (;;) {
    std::vector<std::uint8_t> putBack(nets, 0);
    bool any = false;
    for (const TDrcError& e : CheckDesignRules(board_, overlaps)) {
      // Poured copper is poured again around the new traces after this.
      if (e.kind != dkClearance || e.firstOwnerKind == kDrcPourOwner ||
          e.secondOwnerKind == kDrcPourOwner)
        continue;
      for (const std::int32_t n : {copperNet(e.firstOwnerKind, e.firstOwnerIndex),
                                   copperNet(e.secondOwnerKind, e.secondOwnerIndex)}) {
        if (!changed(n)) continue;
        putBack[static_cast<std::size_t>(n)] = 1;
        any = true;
      }
    }
    if (!any) return;
    for (std::size_t n = 0; n < nets; ++n) {
      if (putBack[n] == 0) continue;
      TNet& net = Net(n);
      net.chains = start.BoardNets[n].chains;
      // The run only ever clears connections of the nets it routed: those of this net's pads
      // come back into the slots they had.
      for (std::size_t i = 0; i < start.BoardConnections.size(); ++i) {
        const TConnection& c = start.BoardConnections[i];
        if (!c.alive || c.componentA < 0 ||
            static_cast<std::size_t>(c.componentA) >= start.BoardComponents.size())
          continue;
        const TComponent& owner = start.BoardComponents[static_cast<std::size_t>(c.componentA)];
        if (c.padA < 1 || !common::IsLivePad(owner.pads, static_cast<std::size_t>(c.padA)) ||
            owner.pads[static_cast<std::size_t>(c.padA)].net != net.number)
          continue;
        if (board_.BoardConnections.size() <= i) board_.BoardConnections.resize(i + 1);
        if (!board_.BoardConnections[i].alive) board_.BoardConnections[i] = c;
      }
    }
  }
}

void TRun::BottomSideForOneLayer() {
  if (s_.laycount != 1 || board_.BoardLayers.empty()) return;
  for (const TComponent& c : board_.BoardComponents) {
    if (!c.alive) continue;
    for (std::size_t p = 1; p + 1 < c.pads.size(); ++p)
      if (common::IsLivePad(c.pads, p) && c.pads[p].surface) return;
  }
  const auto bottom = static_cast<std::int32_t>(board_.BoardLayers.size()) - 1;
  for (TNet& n : board_.BoardNets) {
    if (!n.alive) continue;
    for (TNLine& c : n.chains)
      for (TTracePoint& p : c.points)
        if (p.display == 0) p.layer = bottom;
  }
}

TAutoRouteResult TRun::Run(TConnectivityContext& connectivity) {
  TAutoRouteResult result;
  TRunGuard guard(board_, hooks_, connectivity);
  if (s_.ptrace1 > 20.0 || s_.ptrace1 < 1.1) s_.ptrace1 = 2.0;
  if (s_.uselayers) s_.laycount = static_cast<int>(board_.BoardLayers.size());
  // A count below 1 routes on one layer; nothing divides by it or loops on it.
  s_.laycount = std::clamp(s_.laycount, 1, kMaxRoutingLayers);
  result.laycount = s_.laycount;

  // Every question is asked before anything is changed, so that "No" loses nothing.
  bool wide = false;
  bool thin = s_.tracesize < 0.59;
  for (const TNet& n : board_.BoardNets) {
    const double w = n.width > 0.0 ? n.width : s_.tracesize;
    const double c = n.clearance > 0.0 ? n.clearance : s_.spacesize;
    wide = wide || w > 60.0 || c > 60.0;
    thin = thin || (n.width > 0.0 && n.width < 0.59);
  }
  if ((wide && !Ask(kMsgWideTraces)) || (s_.pcont > 60.0 && !Ask(kMsgWidePadClearance)) ||
      (thin && !Ask(kMsgThinTraces))) {
    result.declined = true;
    return result;
  }
  guard.Touched();
  result.layersAdded = AddRoutingLayers();
  result.laycount = s_.laycount;

  netState_.ptrace1 = s_.ptrace1;
  netState_.ptrace2 = s_.ptrace2;
  netState_.ViewScale = connectivity.ViewScale;
  netState_.edit.DefaultTraceWidth = s_.tracesize;
  netState_.hooks.ProcessMessages = [this] { Pump(); };
  netState_.hooks.DrawNet = hooks_.DrawNet;

  for (TNet& n : board_.BoardNets) {
    n.attemptCount = 0;
    n.routed = false;
    n.ripUpCount = 0;
    if (n.alive) {
      n.viaDiameter = s_.portsize;
      n.viaRing = s_.portwidth;
    }
  }
  if (board_.BoardOutline.vertices.size() < 3) MakeOutlineAroundDesign(board_);
  guard.SaveOutline();
  guard.SaveNets();
  for (TNet& n : board_.BoardNets) {
    if (n.width <= 0.0) n.width = s_.tracesize;
    if (n.clearance <= 0.0) n.clearance = s_.spacesize;
    given_.emplace_back(n.width, n.clearance);
  }

  TRouteOptions& options = options_;
  options.tracesize = s_.tracesize;
  options.pcont = s_.pcont;
  options.pboard = s_.pboard;
  options.laycount = s_.laycount;
  options.boardLayers = static_cast<std::int32_t>(board_.BoardLayers.size());
  options.rectang = s_.rectang;
  options.dviak = s_.dviak;
  options.dusel = s_.dusel;
  options.kretrace = s_.kretrace;
  options.blockvias = s_.blockvias;
  options.portsize = s_.portsize;
  options.portwidth = s_.portwidth;
  options.porttype = s_.porttype;

  const int variants = std::max(1, s_.matrixchange ? s_.kselect * 4 : s_.kselect);
  const int perOffset = std::max(1, s_.kselect);
  const Board start = board_;
  std::vector<Board> stored;
  std::vector<double> scores;
  for (int j = 0; j < variants && !Stopped(); ++j) {
    if (hooks_.SetRouteVariant) hooks_.SetRouteVariant(j + 1, variants);
    double dx = 0.0;
    double dy = 0.0;
    if (s_.matrixchange) {
      const int k = j / perOffset;
      if (k == 1 || k == 3) dx = s_.tracesize / 2.0;
      if (k == 2 || k == 3) dy = s_.tracesize / 2.0;
    }
    for (TDPoint& v : board_.BoardOutline.vertices) {
      v.x += dx;
      v.y += dy;
    }
    Phase(kMsgCreateTraces, 0);
    PrepareNets();

    double minX = 100000.0, minY = 100000.0, maxX = -100000.0, maxY = -100000.0;
    for (const TDPoint& v : board_.BoardOutline.vertices) {
      minX = std::min(minX, v.x);
      minY = std::min(minY, v.y);
      maxX = std::max(maxX, v.x);
      maxY = std::max(maxY, v.y);
    }
    s_.tracesize = std::max(s_.tracesize, 0.3);
    s_.spacesize = std::max(s_.spacesize, 0.3);
    options.tracesize = s_.tracesize;
    const double area = std::max(0.0, maxX - minX) * std::max(0.0, maxY - minY);
    for (TNet& n : board_.BoardNets) {
      if (n.width <= 0.0 && n.clearance <= 0.0) continue;
      const double p = n.width + n.clearance;
      if (p > 0.0 && area / (p * p) > 1000000.0) n.clearance = std::sqrt(area / 1000000.0) - n.width;
      n.width = std::max(n.width, 0.3);
      n.clearance = std::max(n.clearance, 0.3);
    }
    classes_.clear();
    for (const TNet& n : board_.BoardNets) {
      if (!n.alive || n.width <= 0.0) continue;
      const double p = n.width + n.clearance;
      const bool known = std::any_of(classes_.begin(), classes_.end(), [&](const TNetClass& c) {
        return std::abs(c.pitch - p) < 0.001;
      });
      if (!known) classes_.push_back({p, n.width, n.clearance});
    }
    std::stable_sort(classes_.begin(), classes_.end(),
                     [](const TNetClass& a, const TNetClass& b) { return a.pitch > b.pitch; });

    router_ = std::make_unique<TRouter>(board_, options);
    RoutingSweeps();
    Phase(kMsgOptimise, 0);
    for (int r = 1; r <= s_.koptimize; ++r) OptimisationPass(r);
    if (!Stopped()) LastPass();
    result.searches += router_->Searches;
    result.expanded += router_->Expanded;

    for (TDPoint& v : board_.BoardOutline.vertices) {
      v.x -= dx;
      v.y -= dy;
    }
    for (std::size_t i = 0; i < NetCount(); ++i) PruneNetConnections(board_, static_cast<int>(i));
    stored.push_back(board_);
    scores.push_back(TotalRouteLength(board_, s_.dviak));
    result.variants += 1;
    if (j + 1 < variants) board_ = start;
    netState_.ReverseIslandOrder = !netState_.ReverseIslandOrder;
  }

  if (!stored.empty()) {
    result.chosen = static_cast<int>(std::min_element(scores.begin(), scores.end()) - scores.begin());
    // The router keeps a reference to the board object, never to its contents.
    board_ = std::move(stored[static_cast<std::size_t>(result.chosen)]);
  }
  router_.reset();

  TCorrectionHooks correctionHooks;
  correctionHooks.AutoCorrectionStep = [this](int ktype) {
    return AutoCorrectionStep(board_, ktype, s_.tracesize, s_.portsize, s_.correction.kstep);
  };
  // Each step that moved traces shows how far the cycle has gone, as the routing passes do.
  correctionHooks.StepDone = [this](int step, int steps) {
    if (steps > 0) Progress(static_cast<double>(step) / static_cast<double>(steps));
    Pump();
  };
  for (int c = 1; c <= s_.kpcorrect; ++c) {
    if (Stopped() && c > 3) break;
    if (CornerPasses()) {
      for (TNet& n : board_.BoardNets) {
        CleanNetTraces(board_, n);
        RepairSegmentDirections(n);
      }
    }
    Pump();
    Phase(kMsgCorrect, c);
    try {
      CorrectTraces(board_, s_.correction, netState_.edit, correctionHooks);
    } catch (const std::exception&) {  // a correction that failed leaves the traces routed
    }
    // The correction moved traces: the grid is marked afresh before the corners are cut again.
    CornerPasses();
  }
  cornerGrid_ = {};

  Tidy();
  PutBackShortedNets(start);
  guard.RestoreNets();
  BottomSideForOneLayer();
  // The routing took no notice of poured copper, which would have walled in its layer: every
  // pour that was poured is poured again, so that it gives way to the new traces.
  for (TPlane& plane : board_.BoardPlanes)
    if (plane.alive && plane.poured) FillPlane(board_, plane);
  result.stopped = Stopped();
  result.skippedClasses = std::move(skipped_);
  result.ptrace1 = s_.ptrace1;
  result.tracesize = s_.tracesize;
  result.spacesize = s_.spacesize;
  result.kcorrect = s_.kpcorrect >= 1 && s_.correction.kcorrect > 80 ? 20 : s_.correction.kcorrect;
  for (std::size_t i = 0; i < NetCount(); ++i) {
    if (!Net(i).alive) continue;
    const std::size_t islands = BuildNetIslands(board_, static_cast<int>(i)).size();
    if (islands == 0) continue;
    (islands == 1 ? result.routedNets : result.unroutedNets) += 1;
  }
  Pump();
  RebuildConnectivity(board_, connectivity);
  guard.Rebuilt();
  if (hooks_.PushUndo) hooks_.PushUndo();
  return result;
}

}  // namespace

TAutoRouteSettings FreshProgramRouteSettings() {
  TAutoRouteSettings s;
  s.uselayers = true;
  s.koptimize = 2;
  s.kpcorrect = 3;
  s.correction.kcorrect = 20;
  s.correction.ktype = 2;
  s.correction.kstep = std::min(s.tracesize, s.portsize) / 2.0;
  s.correction.pcont = s.pcont;
  s.correction.pboard = s.pboard;
  s.correction.DefaultClearance = s.spacesize;
  return s;
}

double ProgramRandom() {
  return static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
}

TAutoRouteResult AutoRoute(Board& board, const TAutoRouteSettings& settings,
                           const TAutoRouteHooks& hooks, TConnectivityContext& connectivity) {
  TRun run(board, settings, hooks);
  return run.Run(connectivity);
}

}  // namespace layout
