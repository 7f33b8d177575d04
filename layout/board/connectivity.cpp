#include "layout/board/connectivity.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "layout/board/components.h"
#include "layout/board/islands.h"
#include "layout/board/nets.h"

namespace layout {

namespace {

constexpr double kNearestLimit = 100000.0;

bool ValidNet(const Board& board, std::int64_t n) {
  return n >= 0 && static_cast<std::size_t>(n) < board.BoardNets.size();
}

TNet& Net(Board& board, std::int64_t n) { return board.BoardNets[static_cast<std::size_t>(n)]; }

// The live pad at (component, pad) of a live component, or nullptr.
TContact* LivePad(Board& board, std::int32_t component, std::int32_t pad) {
  if (component < 0 || static_cast<std::size_t>(component) >= board.BoardComponents.size())
    return nullptr;
  TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
  if (!c.alive || pad < 1 || !common::IsLivePad(c.pads, static_cast<std::size_t>(pad)))
    return nullptr;
  return &c.pads[static_cast<std::size_t>(pad)];
}

// Every live pad of every live component in pad order: components in slot order, pads ascending.
template <class Visit>
void ForEachLivePad(Board& board, Visit visit) {
  for (std::size_t ci = 0; ci < board.BoardComponents.size(); ++ci) {
    TComponent& c = board.BoardComponents[ci];
    if (!c.alive) continue;
    for (std::size_t pi = 1; pi + 1 < c.pads.size(); ++pi)
      if (common::IsLivePad(c.pads, pi))
        visit(static_cast<std::int32_t>(ci), static_cast<std::int32_t>(pi), c.pads[pi]);
  }
}

struct PadAt {
  std::int32_t component = -1;
  std::int32_t pad = -1;
  double x = 0.0;
  double y = 0.0;
};

PadAt PadPosition(const Board& board, std::int32_t component, std::int32_t pad) {
  const TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
  return {component, pad, PadX(c, pad), PadY(c, pad)};
}

void Connect(Board& board, const TConnectivityContext& context, std::int32_t componentA,
             std::int32_t padA, std::int32_t componentB, std::int32_t padB) {
  const int slot = NewConnectionSlot(board);
  CreateConnection(board, slot, componentA, padA, componentB, padB,
                   context.ReportNewConnections);
}

std::string DefaultName(const TConnectivityContext& context, std::int32_t number) {
  return context.Defaults.netWord + " " + std::to_string(number);
}

// A union of labels whose root is always the label the flood keeps, so that it names the groups
// exactly as relabelling every record at each meeting would, in one pass.
class LabelForest {
 public:
  explicit LabelForest(std::size_t count) : parent_(count) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  std::int32_t Find(std::int32_t x) {
    std::int32_t root = x;
    while (parent_[static_cast<std::size_t>(root)] != root)
      root = parent_[static_cast<std::size_t>(root)];
    while (parent_[static_cast<std::size_t>(x)] != root) {
      const std::int32_t next = parent_[static_cast<std::size_t>(x)];
      parent_[static_cast<std::size_t>(x)] = root;
      x = next;
    }
    return root;
  }
  // The group labelled `dying` takes the label `keeper` (both current labels).
  void Absorb(std::int32_t keeper, std::int32_t dying) {
    parent_[static_cast<std::size_t>(dying)] = keeper;
  }
  bool Alive(std::int32_t x) const { return parent_[static_cast<std::size_t>(x)] == x; }

 private:
  std::vector<std::int32_t> parent_;
};

// A pour joins a live net or none: the board file holds no net that is gone, and its reader
// leaves a pour of such a net without one. Done before a rebuild makes new nets, which may take
// the slot of a net that is gone and have nothing to do with the pour.
void DropPourNetsThatAreGone(Board& board) {
  for (TPlane& p : board.BoardPlanes)
    if (p.alive && p.net >= 0 && (!ValidNet(board, p.net) || !Net(board, p.net).alive)) p.net = -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The label flood

std::vector<bool> LabelConnectedGroups(Board& board) {
  ForEachLivePad(board, [](std::int32_t, std::int32_t, TContact& p) { p.island = -1; });
  // The first label of each live net's chains; chains are labelled in net and list order, then
  // the live connections in slot order.
  std::vector<std::int32_t> netBase(board.BoardNets.size(), -1);
  std::int32_t count = 0;
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    TNet& net = board.BoardNets[n];
    if (!net.alive) continue;
    netBase[n] = count;
    for (TNLine& chain : net.chains) chain.label = count++;
  }
  for (TConnection& c : board.BoardConnections)
    if (c.alive) c.label = count++;

  LabelForest forest(static_cast<std::size_t>(count));
  // A pad end meeting a group: an unlabelled pad joins it, a labelled pad's group is absorbed.
  auto meetPad = [&](std::int32_t label, std::int32_t component, std::int32_t pad) {
    TContact* p = LivePad(board, component, pad);
    if (p == nullptr) return;
    const std::int32_t own = forest.Find(label);
    if (p->island < 0) {
      p->island = own;
      return;
    }
    const std::int32_t theirs = forest.Find(p->island);
    if (theirs != own) forest.Absorb(own, theirs);
  };
  for (const TConnection& c : board.BoardConnections) {
    if (!c.alive) continue;
    meetPad(c.label, c.componentA, c.padA);
    meetPad(c.label, c.componentB, c.padB);
  }
  for (std::size_t n = 0; n < board.BoardNets.size(); ++n) {
    const TNet& net = board.BoardNets[n];
    if (!net.alive) continue;
    for (const TNLine& chain : net.chains) {
      for (const bool atStart : {true, false}) {
        const bool joined = atStart ? chain.startJoined : chain.endJoined;
        const std::int32_t owner = atStart ? chain.startOwner : chain.endOwner;
        const std::int32_t pad = atStart ? chain.startPad : chain.endPad;
        if (!joined) {
          meetPad(chain.label, owner, pad);
          continue;
        }
        // A join to a chain that does not exist joins nothing.
        if (!ValidNet(board, owner) || netBase[static_cast<std::size_t>(owner)] < 0 ||
            pad < 0 || static_cast<std::size_t>(pad) >= Net(board, owner).chains.size())
          continue;
        const std::int32_t own = forest.Find(chain.label);
        const std::int32_t other = forest.Find(netBase[static_cast<std::size_t>(owner)] + pad);
        if (own != other) forest.Absorb(other, own);
      }
    }
  }
  // Every meeting was made on the current labels, so one pass leaves every join agreeing.

  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (TNLine& chain : net.chains) chain.label = forest.Find(chain.label);
  }
  for (TConnection& c : board.BoardConnections)
    if (c.alive) c.label = forest.Find(c.label);
  ForEachLivePad(board, [&](std::int32_t, std::int32_t, TContact& p) {
    if (p.island >= 0) p.island = forest.Find(p.island);
  });
  std::vector<bool> alive(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) alive[static_cast<std::size_t>(i)] = forest.Alive(i);
  return alive;
}

void RelabelGroup(Board& board, std::int32_t newLabel, std::int32_t oldLabel) {
  ForEachLivePad(board, [&](std::int32_t, std::int32_t, TContact& p) {
    if (p.island == oldLabel) p.island = newLabel;
  });
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (TNLine& chain : net.chains)
      if (chain.label == oldLabel) chain.label = newLabel;
  }
  for (TConnection& c : board.BoardConnections)
    if (c.alive && c.label == oldLabel) c.label = newLabel;
}

// ---------------------------------------------------------------------------------------------
// Net operations

void MovePadsToNet(Board& board, std::int32_t a, std::int32_t b) {
  ForEachLivePad(board, [&](std::int32_t, std::int32_t, TContact& p) {
    if (p.net == b) p.net = a;
  });
}

void MergeNets(Board& board, int a, int b, TConnectivityContext& context) {
  if (a == b || !ValidNet(board, a) || !ValidNet(board, b)) return;
  TNet& A = Net(board, a);
  TNet& B = Net(board, b);
  if (B.name != DefaultName(context, B.number) && A.name == DefaultName(context, A.number))
    A.name = B.name;
  const std::int32_t offset = static_cast<std::int32_t>(A.chains.size());
  A.chains.reserve(A.chains.size() + B.chains.size());
  for (TNLine& chain : B.chains) {
    if (chain.startJoined && chain.startOwner == B.number) {
      chain.startPad += offset;
      chain.startOwner = A.number;
    }
    if (chain.endJoined && chain.endOwner == B.number) {
      chain.endPad += offset;
      chain.endOwner = A.number;
    }
    AddTraceChain(A, chain);
  }
  // A pour of B joins what B joined.
  for (TPlane& p : board.BoardPlanes)
    if (p.alive && p.net == b) p.net = a;
  ClearNet(B);
  CollectNetPins(A);
  if (context.RouteStartNet != nullptr && *context.RouteStartNet == b) *context.RouteStartNet = a;
}

std::optional<TNetSplit> SplitNetPart(Board& board, int netSlot, TConnectivityContext& context) {
  if (!ValidNet(board, netSlot)) return std::nullopt;
  std::int32_t moving = 0;
  {
    const TNet& net = Net(board, netSlot);
    if (net.chains.empty()) return std::nullopt;
    const auto differs = std::find_if(net.chains.begin() + 1, net.chains.end(),
                                      [&](const TNLine& c) {
                                        return c.label != net.chains.front().label;
                                      });
    if (differs == net.chains.end()) return std::nullopt;
    moving = differs->label;
  }
  const int fresh = NewNet(board, context.Defaults);  // may move the nets
  TNet& from = Net(board, netSlot);
  TNet& to = Net(board, fresh);

  // Where each moving chain lands in the new net. Joins between moving chains follow them
  // whatever their order; joins to chains that stay cannot occur, as they would share a label.
  std::vector<std::int32_t> landing(from.chains.size(), -1);
  std::int32_t next = 0;
  for (std::size_t i = 0; i < from.chains.size(); ++i)
    if (from.chains[i].label == moving) landing[i] = next++;
  auto repoint = [&](bool joined, std::int32_t& owner, std::int32_t& pad) {
    if (!joined || pad < 0 || static_cast<std::size_t>(pad) >= landing.size() ||
        landing[static_cast<std::size_t>(pad)] < 0)
      return;
    pad = landing[static_cast<std::size_t>(pad)];
    owner = to.number;
  };
  for (const TNLine& chain : from.chains) {
    if (chain.label != moving) continue;
    AddTraceChain(to, chain);
    TNLine& copy = to.chains.back();
    repoint(copy.startJoined, copy.startOwner, copy.startPad);
    repoint(copy.endJoined, copy.endOwner, copy.endPad);
  }
  for (int i = static_cast<int>(from.chains.size()) - 1; i >= 0; --i)
    if (from.chains[static_cast<std::size_t>(i)].label == moving) DeleteTraceChain(from, i);
  CollectNetPins(from);
  CollectNetPins(to);
  return TNetSplit{moving, fresh};
}

// ---------------------------------------------------------------------------------------------
// Rebuild

void RebuildConnectivity(Board& board, TConnectivityContext& context) {
  // The edit before may have taken nets away.
  DropPourNetsThatAreGone(board);
  const std::vector<bool> alive = LabelConnectedGroups(board);
  const std::size_t labels = alive.size();

  // Nets that no trace holds and whose pads nothing reaches are gone.
  {
    std::vector<bool> reached(board.BoardNets.size(), false);
    ForEachLivePad(board, [&](std::int32_t, std::int32_t, TContact& p) {
      if (p.island >= 0 && ValidNet(board, p.net)) reached[static_cast<std::size_t>(p.net)] = true;
    });
    for (std::size_t n = 0; n < board.BoardNets.size(); ++n)
      if (board.BoardNets[n].chains.empty() && !reached[n]) ClearNet(board.BoardNets[n]);
    DropPourNetsThatAreGone(board);
  }

  // Per label the nets whose pins it reaches, in slot order; per net how many labels it spans.
  std::vector<std::vector<int>> lists(labels);
  const std::size_t countedNets = board.BoardNets.size();
  std::vector<int> spans(countedNets, 0);
  {
    std::vector<int> listedFor(labels, -1);  // the last net appended to each label's list
    for (std::size_t n = 0; n < countedNets; ++n) {
      const TNet& net = board.BoardNets[n];
      if (!net.alive) continue;
      for (const TNetPin& pin : net.pins) {
        const TContact* p = LivePad(board, pin.component, pin.pad);
        if (p == nullptr || p->island < 0) continue;
        const auto label = static_cast<std::size_t>(p->island);
        if (listedFor[label] == static_cast<int>(n)) continue;
        listedFor[label] = static_cast<int>(n);
        lists[label].push_back(static_cast<int>(n));
        ++spans[n];
      }
    }
  }

  // A net spanning several groups gives each group but its first chain's one to a new net.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t n = 0; n < countedNets; ++n) {
      if (spans[n] <= 1 || !board.BoardNets[n].alive) continue;
      const std::optional<TNetSplit> split = SplitNetPart(board, static_cast<int>(n), context);
      --spans[n];
      if (spans[n] > 1) again = true;
      if (!split) continue;
      std::vector<int>& list = lists[static_cast<std::size_t>(split->label)];
      const auto at = std::find(list.begin(), list.end(), static_cast<int>(n));
      if (at != list.end()) *at = split->net;
    }
  }

  // Nets whose groups became one merge into the first of them.
  for (std::size_t label = 0; label < labels; ++label) {
    if (!alive[label]) continue;
    const std::vector<int>& list = lists[label];
    for (std::size_t i = 1; i < list.size(); ++i)
      if (board.BoardNets[static_cast<std::size_t>(list[i])].alive)
        MergeNets(board, list[0], list[i], context);
  }

  // A net without traces keeps only the group of its first reached pad and claims that group.
  {
    std::vector<std::vector<TContact*>> untraced(board.BoardNets.size());
    ForEachLivePad(board, [&](std::int32_t, std::int32_t, TContact& p) {
      if (ValidNet(board, p.net) && Net(board, p.net).alive && Net(board, p.net).chains.empty())
        untraced[static_cast<std::size_t>(p.net)].push_back(&p);
    });
    for (std::size_t n = 0; n < untraced.size(); ++n) {
      const TNet& net = board.BoardNets[n];
      if (!net.alive || !net.chains.empty()) continue;
      const auto first = std::find_if(untraced[n].begin(), untraced[n].end(),
                                      [](const TContact* p) { return p->island >= 0; });
      if (first == untraced[n].end()) continue;
      const std::int32_t claimed = (*first)->island;
      for (TContact* p : untraced[n])
        if (p->island != claimed) p->net = -1;
      std::vector<int>& list = lists[static_cast<std::size_t>(claimed)];
      // Another untraced net that claimed the group before would be left holding no pad at
      // all; it is merged in instead, so that its name can carry over and nothing is left
      // behind for the next rebuild to clear.
      for (const int earlier : list) {
        const TNet& other = board.BoardNets[static_cast<std::size_t>(earlier)];
        if (earlier != static_cast<int>(n) && other.alive && other.chains.empty())
          MergeNets(board, static_cast<int>(n), earlier, context);
      }
      list.assign(1, static_cast<int>(n));
    }
  }

  // Groups of pads that no net holds get a new net. A group without a pad (a connection whose
  // pads are gone) would only get an empty net, which the next rebuild clears again.
  {
    std::vector<bool> hasPad(labels, false);
    ForEachLivePad(board, [&](std::int32_t, std::int32_t, TContact& p) {
      if (p.island >= 0) hasPad[static_cast<std::size_t>(p.island)] = true;
    });
    for (std::size_t label = 0; label < labels; ++label)
      if (alive[label] && hasPad[label] && lists[label].empty())
        lists[label].push_back(NewNet(board, context.Defaults));
  }

  ForEachLivePad(board, [&](std::int32_t, std::int32_t, TContact& p) {
    if (p.island < 0)
      p.net = -1;
    else if (!lists[static_cast<std::size_t>(p.island)].empty())
      p.net = lists[static_cast<std::size_t>(p.island)].front();
  });

  // A trace starting on a pad of another net joins the two nets, into the lower number.
  for (std::size_t l = 0; l < board.BoardNets.size(); ++l) {
    if (!board.BoardNets[l].alive) continue;
    const auto self = static_cast<std::int32_t>(l);
    for (std::size_t c = 0; c < board.BoardNets[l].chains.size(); ++c) {
      const TNLine& chain = board.BoardNets[l].chains[c];
      if (chain.startJoined) continue;
      const TContact* p = LivePad(board, chain.startOwner, chain.startPad);
      if (p == nullptr || p->net == self || !ValidNet(board, p->net)) continue;
      const std::int32_t other = p->net;
      const std::int32_t keep = std::min(self, other);
      const std::int32_t gone = std::max(self, other);
      MergeNets(board, keep, gone, context);
      MovePadsToNet(board, keep, gone);
      break;
    }
  }

  const auto groups = static_cast<std::int32_t>(board.BoardGroups.size());
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    if (net.group >= groups) net.group = -1;
    CollectNetPins(net);
  }
  PruneGroups(board);

  if (context.RouteStartNet != nullptr && *context.RouteStartNet >= 0) {
    if (ValidNet(board, *context.RouteStartNet))
      PruneNetConnections(board, *context.RouteStartNet);
    *context.RouteStartNet = -1;
  }
}

// ---------------------------------------------------------------------------------------------
// Pads in and out of nets

bool SetPadNet(Board& board, int component, int pad, std::int32_t net,
               TConnectivityContext& context) {
  TContact* target = LivePad(board, component, pad);
  if (target == nullptr || target->net == net) return false;
  target->net = net;
  // Pads without a net are no net of their own: joining the nearest of them would tie unrelated
  // pads together.
  if (net < 0) return true;
  const PadAt here = PadPosition(board, component, pad);
  PadAt nearest;
  double best = kNearestLimit;
  ForEachLivePad(board, [&](std::int32_t c, std::int32_t p, TContact& other) {
    if (other.net != net || (c == component && p == pad)) return;
    const PadAt at = PadPosition(board, c, p);
    const double d = common::Distance(common::PointOf(here), common::PointOf(at));
    if (d < best) {
      best = d;
      nearest = at;
    }
  });
  if (nearest.component < 0) return true;
  Connect(board, context, nearest.component, nearest.pad, component, pad);
  RebuildConnectivity(board, context);
  return true;
}

void RemovePadFromNet(Board& board, int component, int pad, bool rebuild,
                      TConnectivityContext& context, TTraceEditState& edit) {
  const TPadRef removed{component, pad};
  edit.ReconnectPairs.clear();
  for (TConnection& c : board.BoardConnections) {
    if (!c.alive) continue;
    if (TPadRef{c.componentA, c.padA} != removed && TPadRef{c.componentB, c.padB} != removed)
      continue;
    edit.ReconnectPairs.push_back({c.componentA, c.padA});
    edit.ReconnectPairs.push_back({c.componentB, c.padB});
    ClearConnection(c);
  }

  // The nets whose traces end at the pad: the traces deleted there may take more than the pad's
  // own segment with them (a chain ending on the deleted chain's end goes with it).
  std::vector<int> traced;
  if (LivePad(board, component, pad) != nullptr) {
    const TComponent& owner = board.BoardComponents[static_cast<std::size_t>(component)];
    const double x = PadX(owner, pad);
    const double y = PadY(owner, pad);
    const int lastLayer = static_cast<int>(board.BoardLayers.size()) - 1;
    for (TNet& net : board.BoardNets) {
      if (!net.alive) continue;
      for (const bool atStart : {true, false}) {
        // Deleting one segment can take further chains with it, so the index is checked
        // against the current count each time.
        for (int ci = static_cast<int>(net.chains.size()) - 1; ci >= 0; --ci) {
          if (static_cast<std::size_t>(ci) >= net.chains.size()) continue;
          const TNLine& chain = net.chains[static_cast<std::size_t>(ci)];
          const bool joined = atStart ? chain.startJoined : chain.endJoined;
          const TPadRef end = atStart ? TPadRef{chain.startOwner, chain.startPad}
                                      : TPadRef{chain.endOwner, chain.endPad};
          if (joined || end != removed) continue;
          const int slot = static_cast<int>(&net - board.BoardNets.data());
          if (std::find(traced.begin(), traced.end(), slot) == traced.end()) traced.push_back(slot);
          net.selectedChain = ci;
          net.selectedPoint = atStart ? 1 : static_cast<int>(chain.points.size()) - 1;
          DeleteTraceSegment(net, true, x, y, lastLayer, edit);
          CollectNetPins(net);
          if (net.chains.empty()) continue;
          CleanNetTraces(board, net);
          RepairSegmentDirections(net);
          // Dragging the first segment through its own end puts every chain end back onto
          // what it is attached to and repairs the directions, moving nothing.
          net.selectedChain = 0;
          net.selectedPoint = 1;
          if (net.chains[0].points.size() >= 2) {
            const TTracePoint p1 = net.chains[0].points[1];
            DragTraceSegment(board, net, context.ViewScale, p1.x, p1.y, edit);
          }
        }
      }
    }
  }

  // Only the pad leaves: the other pads of those nets that the deleted traces joined and nothing
  // joins now are linked again, one pad of each group the net's traces still join.
  for (const int slot : traced) {
    if (BuildNetIslands(board, slot).size() < 2) continue;
    std::vector<std::int32_t> met;
    ForEachLivePad(board, [&](std::int32_t c, std::int32_t p, TContact& contact) {
      if (contact.net != slot || TPadRef{c, p} == removed || contact.island < 0) return;
      if (std::find(met.begin(), met.end(), contact.island) != met.end()) return;
      met.push_back(contact.island);
      edit.ReconnectPairs.push_back({c, p});
    });
  }

  // The pads the removed pad linked, each once, in the order first met.
  std::vector<PadAt> pairs;
  for (const TPadRef& r : edit.ReconnectPairs) {
    if (r == removed || LivePad(board, r.component, r.pad) == nullptr) continue;
    if (std::any_of(pairs.begin(), pairs.end(), [&](const PadAt& q) {
          return q.component == r.component && q.pad == r.pad;
        }))
      continue;
    pairs.push_back(PadPosition(board, r.component, r.pad));
  }
  // Chained greedily, each to the nearest one left.
  if (pairs.size() >= 2) {
    PadAt current = pairs.front();
    pairs.erase(pairs.begin());
    while (!pairs.empty()) {
      std::size_t nearest = 0;
      for (std::size_t i = 1; i < pairs.size(); ++i)
        if (common::Distance(common::PointOf(current), common::PointOf(pairs[i])) <
            common::Distance(common::PointOf(current), common::PointOf(pairs[nearest])))
          nearest = i;
      Connect(board, context, current.component, current.pad, pairs[nearest].component,
              pairs[nearest].pad);
      current = pairs[nearest];
      pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(nearest));
    }
  }

  if (rebuild) {
    RebuildConnectivity(board, context);
  } else if (TContact* p = LivePad(board, component, pad)) {
    p->net = -1;
  }
  // A link to a group the traces already join, or a second one between the same two groups,
  // is no connection still to route.
  for (const int slot : traced)
    if (slot < static_cast<int>(board.BoardNets.size()) &&
        board.BoardNets[static_cast<std::size_t>(slot)].alive)
      PruneNetConnections(board, slot);
}

// ---------------------------------------------------------------------------------------------
// Ratsnest

void BuildRatsnest(Board& board, TConnectivityContext& context) {
  // Each net's pads in pad order, chained.
  std::vector<std::vector<TPadRef>> byNet(board.BoardNets.size());
  ForEachLivePad(board, [&](std::int32_t c, std::int32_t p, TContact& pad) {
    if (ValidNet(board, pad.net)) byNet[static_cast<std::size_t>(pad.net)].push_back({c, p});
  });
  for (const std::vector<TPadRef>& pads : byNet)
    for (std::size_t i = 1; i < pads.size(); ++i)
      Connect(board, context, pads[i - 1].component, pads[i - 1].pad, pads[i].component,
              pads[i].pad);

  for (const TNetTie& tie : board.NetTies) {
    // A net tied to itself is already chained above; the tie would only repeat a connection.
    if (tie.net1 == tie.net2) continue;
    TPadRef first;
    for (std::size_t ci = 0; ci < board.BoardComponents.size() && first.component < 0; ++ci) {
      const TComponent& c = board.BoardComponents[ci];
      if (!c.alive) continue;
      for (std::size_t pi = 1; pi + 1 < c.pads.size(); ++pi)
        if (common::IsLivePad(c.pads, pi) && c.pads[pi].net == tie.net1)
          first = {static_cast<std::int32_t>(ci), static_cast<std::int32_t>(pi)};
    }
    TPadRef second;
    ForEachLivePad(board, [&](std::int32_t c, std::int32_t p, TContact& pad) {
      if (second.component < 0 && pad.net == tie.net2) second = {c, p};
    });
    if (first.component < 0 || second.component < 0) continue;
    Connect(board, context, first.component, first.pad, second.component, second.pad);
  }
  RebuildConnectivity(board, context);
}

void ConnectUnreachedNetPads(Board& board, TConnectivityContext& context) {
  LabelConnectedGroups(board);
  struct TNetPad {
    TPadRef ref;
    bool reached;
  };
  std::vector<std::vector<TNetPad>> byNet(board.BoardNets.size());
  bool connected = false;
  ForEachLivePad(board, [&](std::int32_t c, std::int32_t p, TContact& pad) {
    if (ValidNet(board, pad.net) && Net(board, pad.net).alive)
      byNet[static_cast<std::size_t>(pad.net)].push_back({{c, p}, pad.island >= 0});
  });
  for (std::vector<TNetPad>& pads : byNet)
    for (std::size_t i = 0; i < pads.size() && pads.size() > 1; ++i) {
      if (pads[i].reached) continue;
      TNetPad& other = pads[i > 0 ? i - 1 : 1];
      Connect(board, context, other.ref.component, other.ref.pad, pads[i].ref.component,
              pads[i].ref.pad);
      pads[i].reached = other.reached = connected = true;
    }
  if (connected) RebuildConnectivity(board, context);
}

double TotalRouteLength(const Board& board, double viaCost) {
  double total = 0.0;
  for (const TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (const TNLine& chain : net.chains) {
      const auto& pts = chain.points;
      for (std::size_t j = 1; j < pts.size(); ++j)
        total += common::Distance(common::PointOf(pts[j]), common::PointOf(pts[j - 1]));
      for (std::size_t j = 1; j + 1 < pts.size(); ++j)
        if (pts[j].layer != pts[j + 1].layer) total += viaCost;
      if (pts.size() < 2) continue;
      const TTracePoint* start =
          JoinedPoint(net, chain.startJoined, chain.startPad, chain.startPoint);
      if (start != nullptr && start->layer != pts[1].layer) total += viaCost;
      const TTracePoint* end = JoinedPoint(net, chain.endJoined, chain.endPad, chain.endPoint);
      if (end != nullptr && end->layer != pts.back().layer) total += viaCost;
    }
  }
  for (const TConnection& c : board.BoardConnections)
    if (c.alive) total += 10.0 * viaCost + 1500.0;
  return total;
}

}  // namespace layout
