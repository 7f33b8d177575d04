#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/chains.h"
#include "layout/board/model_ops.h"

// Keeps the nets in step with what traces and ratsnest connections actually join. Every edit of
// traces, connections or pad nets ends with RebuildConnectivity; none of these record undo.
namespace layout {

// What the connectivity passes read and change besides the board.
struct TConnectivityContext {
  NetDefaults Defaults;  // nets the passes create; its word also makes the default net names
  // The editor's net of the trace being laid (-1 none): the rebuild prunes that net's
  // connections and then resets it; a merge that removes it hands it to the surviving net.
  // nullptr: no trace is being laid.
  std::int32_t* RouteStartNet = nullptr;
  // New connections are reported to the board's ui as they are made (the editor draws them).
  bool ReportNewConnections = false;
  double ViewScale = 1.0;     // the main view's scale: the one-pixel threshold of trace drags
};

// ---------------------------------------------------------------------------------------------
// The label flood

// Labels of one flood: every chain of a live net, every live connection and every live pad of a
// live component that they reach carries the label of its connected group (pads reached by
// nothing carry -1). Returns, per label, whether it is still a group's label (alive).
std::vector<bool> LabelConnectedGroups(Board& board);

// Every live pad of a live component, every chain of a live net and every live connection
// labelled oldLabel gets newLabel.
void RelabelGroup(Board& board, std::int32_t newLabel, std::int32_t oldLabel);

// Recomputes all nets from the traces and connections: nets that fell apart are split, nets that
// became joined are merged, joined pads without a net get a new one, nets that nothing joins
// any more are cleared, every pad takes the net of its group, pin lists are rebuilt and groups
// with fewer than two members removed.
void RebuildConnectivity(Board& board, TConnectivityContext& context);

// ---------------------------------------------------------------------------------------------
// Net operations

// Merges net b into net a: b's chains (their joins re-pointed) go to a, b is cleared, a's pins
// are rebuilt. a takes b's name when b's name is not b's default name and a's still is its own.
// Pads keep their nets (MovePadsToNet moves them). Nothing for a = b or a slot outside the nets.
void MergeNets(Board& board, int a, int b, TConnectivityContext& context);
// Every live pad of a live component whose net is b gets net a.
void MovePadsToNet(Board& board, std::int32_t a, std::int32_t b);

struct TNetSplit {
  std::int32_t label = -1;  // the label of the part that moved
  int net = -1;             // the new net's slot
};
// Moves the chains carrying the label of the first chain whose label differs from chain 0's into
// a new net with the default settings. Nothing when the chains all carry one label.
std::optional<TNetSplit> SplitNetPart(Board& board, int netSlot, TConnectivityContext& context);

// Puts pad `pad` of component `component` into net `net` and connects it to the nearest other
// pad of that net (then rebuilds). A pad already in the net is left alone: false, as for no pad.
bool SetPadNet(Board& board, int component, int pad, std::int32_t net,
               TConnectivityContext& context);

// Takes a pad out of its net: its connections and the traces ending on it go, and the pads they
// reached are chained to one another again by new connections. With rebuild the connectivity is
// rebuilt, else only the pad's net becomes -1.
void RemovePadFromNet(Board& board, int component, int pad, bool rebuild,
                      TConnectivityContext& context, TTraceEditState& edit);

// The ratsnest of every net (its pads chained in pad order) and of every net tie between two
// different nets, then a rebuild. Used after a load without ratsnest and after an import.
void BuildRatsnest(Board& board, TConnectivityContext& context);

// A pad that a board file puts into a net, but that no trace or connection of that net reaches,
// gets a connection to the pad before it of that net (pad order; the first such pad to the one
// after it): a net holds what its traces and connections join, and the next rebuild would
// otherwise take the pad out of its net. When it made any, a rebuild follows (the pin lists
// become the traces' ends, as every later rebuild has them).
void ConnectUnreachedNetPads(Board& board, TConnectivityContext& context);

// The autorouter's cost of the board: trace lengths, viaCost per via, and 10 x viaCost + 1500
// per connection still unrouted.
double TotalRouteLength(const Board& board, double viaCost);

}  // namespace layout
