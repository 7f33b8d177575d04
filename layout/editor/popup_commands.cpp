/*
 * Carries out edits on the board's records and tells by the return value whether anything changed.
 * Commands that name a record by index pass it through Live first, so an index out of range or a
 * dead slot ends as Unchanged or false. Component, pad, shape and table renames then share
 * StoreName; nets have their own checks, because their names must stay unique. Turning components
 * over is the longest path: the components flip first, connections and trace ends follow them, and
 * the layers of chain ends are set last, from the new sides.
 */
#include "layout/editor/popup_commands.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include "common/refdes.h"
#include "layout/board/components.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/board/pour.h"
#include "layout/board/tables.h"

namespace layout {
namespace {

// The pointer leads into the vector's own storage, so it must not be kept across anything that
// adds elements.
template <class T>
T* Live(std::vector<T>& v, int i) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return nullptr;
  T& t = v[static_cast<std::size_t>(i)];
  return t.alive ? &t : nullptr;
}

// The old text is compared before writing, so entering the same name again is Unchanged and not an
// edit.
TRenameResult StoreName(std::string& field, std::string_view name) {
  if (name.empty()) return TRenameResult::Empty;
  if (field == name) return TRenameResult::Unchanged;
  field = std::string(name);
  return TRenameResult::Changed;
}

}  // namespace

// The label is stored first and the clash looked for afterwards, with the component's own index
// passed along. With R1, R2 and R3 taken, giving C5 the answer "R 2" stores R2, finds the clash
// and offers R4.
TRenameResult RenameRefDes(Board& board, int component, std::string_view answer,
                           const std::function<bool(const std::string&)>& askShift) {
  TComponent* c = Live(board.BoardComponents, component);
  if (c == nullptr) return TRenameResult::Unchanged;
  const std::string label = common::RemoveSpaces(answer);
  const TRenameResult r = StoreName(c->refDes, label);
  if (r != TRenameResult::Changed) return r;
  if (IsRefDesUsed(board, label, component)) {
    const std::string freeLabel = NextFreeRefDes(board, RefDesPrefix(label), component);
    // A null askShift counts as a no. On a yes the component keeps the label it was just given and
    // ShiftRefDes starts from it.
    if (askShift && askShift(freeLabel))
      ShiftRefDes(board, component);
    else
      c->refDes = freeLabel;
  }
  return TRenameResult::Changed;
}

bool RenumberRefDesPrefix(Board& board, std::string_view prefix) {
  std::set<int> numbers;
  for (const TComponent& c : board.BoardComponents)
    if (c.alive && RefDesPrefix(c.refDes) == prefix) numbers.insert(RefDesNumber(c.refDes));
  // Each component is renamed once, by the rank of the number it had before the pass, so a label
  // given early in the pass is never taken for an old number of a later rank.
  std::map<int, int> rank;
  int i = 0;
  // The set has sorted the old numbers and dropped the repeats, so gaps close here: R2, R5, R5, R9
  // leave {2, 5, 9} with ranks 1, 2, 3 and become R1, R2, R2, R3.
  for (int n : numbers) rank[n] = ++i;
  bool changed = false;
  for (TComponent& c : board.BoardComponents) {
    if (!c.alive || RefDesPrefix(c.refDes) != prefix) continue;
    std::string label = std::string(prefix) + std::to_string(rank[RefDesNumber(c.refDes)]);
    // The comparison has to precede the move below, which empties label's claim to its text.
    changed = changed || label != c.refDes;
    c.refDes = std::move(label);
  }
  return changed;
}

bool RenumberAllRefDes(Board& board) {
  // The prefixes are held as strings of their own, since the second loop rewrites the labels they
  // were read from.
  std::vector<std::string> prefixes;
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    std::string p(RefDesPrefix(c.refDes));
    if (std::find(prefixes.begin(), prefixes.end(), p) == prefixes.end()) prefixes.push_back(p);
  }
  bool changed = false;
  // The call stands left of the ||, so it runs for each prefix; the other way round, the first
  // change would skip the rest.
  for (const std::string& p : prefixes) changed = RenumberRefDesPrefix(board, p) || changed;
  return changed;
}

bool ChangeSideOfSelection(Board& board, double viewScale, TTraceEditState& state) {
  // With no component to turn over, the traces are not dragged either: a drag onto a point's
  // own place is not exact, and would change a board the command leaves as it was.
  if (std::none_of(board.BoardComponents.begin(), board.BoardComponents.end(),
                   [](const TComponent& c) { return c.alive && c.selected; }))
    return false;
  for (TComponent& c : board.BoardComponents) {
    if (!c.alive || !c.selected) continue;
    c.bottomSide = !c.bottomSide;
    FlipComponent(c);
  }
  // Live connections are brought up to date without asking which of them touch a flipped
  // component.
  for (TConnection& k : board.BoardConnections)
    if (k.alive) UpdateConnectionEnds(board, k);
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (std::size_t k = 0; k < net.chains.size(); ++k) {
      UpdateTraceChainEnds(board, net.chains[k]);
      if (net.chains[k].points.size() < 2) continue;
      // DragTraceSegment gets the net but no chain or point, so the segment to drag is named by
      // the net's own selection fields, set before the call.
      net.selectedChain = static_cast<std::int32_t>(k);
      RepairSegmentDirections(net);
      net.selectedPoint = 1;
      // A copy, because the drag works on the very points it is read from. The target is the place
      // where point 1 already lies.
      const TTracePoint end = net.chains[k].points[1];
      DragTraceSegment(board, net, viewScale, end.x, end.y, state);
    }
  }
  // Layer 0 belongs to the top side and the last layer to the bottom: with four layers, a surface
  // pad on a flipped component gives 3.
  const std::int32_t lastLayer =
      board.BoardLayers.empty() ? 0 : static_cast<std::int32_t>(board.BoardLayers.size() - 1);
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (TNLine& chain : net.chains) {
      if (chain.points.empty()) continue;
      // The layer of the side of the surface pad an end lies on, or -1.
      auto padSide = [&](bool joined, int owner, int pad) {
        // The owner of a joined end is a net's number, not a component index, so looking it up
        // among the components would find an unrelated one.
        if (joined) return -1;
        const TComponent* c = Live(board.BoardComponents, owner);
        // Pads count from 1 and the last entry of the list is not one of them: a list of four
        // entries holds pads 1 and 2.
        if (c == nullptr || pad < 1 || static_cast<std::size_t>(pad) + 1 >= c->pads.size() ||
            !c->pads[static_cast<std::size_t>(pad)].surface)
          return -1;
        return c->bottomSide ? lastLayer : 0;
      };
      // A segment carries the layer of its later point: at the start that is point 1, which
      // point 0 (carrying no segment of its own) follows.
      if (const int side = padSide(chain.startJoined, chain.startOwner, chain.startPad); side >= 0) {
        chain.points.front().layer = side;
        if (chain.points.size() >= 2) chain.points[1].layer = side;
      }
      if (const int side = padSide(chain.endJoined, chain.endOwner, chain.endPad); side >= 0)
        chain.points.back().layer = side;
    }
  }
  return true;
}

TRenameResult RenameNet(Board& board, int net, std::string_view name) {
  TNet* n = Live(board.BoardNets, net);
  if (n == nullptr) return TRenameResult::Unchanged;
  if (name.find_first_not_of(" \t") == std::string_view::npos) return TRenameResult::Empty;
  if (n->name == name) return TRenameResult::Unchanged;
  // Dead nets are passed over, so the name of a deleted net can be used again.
  for (std::size_t i = 0; i < board.BoardNets.size(); ++i)
    if (static_cast<int>(i) != net && board.BoardNets[i].alive && board.BoardNets[i].name == name)
      return TRenameResult::Duplicate;
  n->name = std::string(name);
  return TRenameResult::Changed;
}

TRenameResult RenamePad(Board& board, int component, int pad, std::string_view name) {
  TComponent* c = Live(board.BoardComponents, component);
  if (c == nullptr || pad < 1 || static_cast<std::size_t>(pad) + 1 >= c->pads.size())
    return TRenameResult::Unchanged;
  // The text goes to numberText alone; the pad's number stays as it is.
  return StoreName(c->pads[static_cast<std::size_t>(pad)].numberText, name);
}

TRenameResult RenameShape(Board& board, int shape, std::string_view name) {
  TPShape* s = Live(board.BoardShapes, shape);
  return s == nullptr ? TRenameResult::Unchanged : StoreName(s->text, name);
}

TRenameResult RenameTable(Board& board, int table, std::string_view name) {
  TPTable* t = Live(board.BoardTables, table);
  return t == nullptr ? TRenameResult::Unchanged : StoreName(t->name, name);
}

bool AddTableColumn(TPTable& t) { return sheets::AppendTableColumn(t); }
bool AddTableRow(TPTable& t) { return sheets::AppendTableRow(t); }

// Filling a pour that is already filled runs the fill again and reports true if it succeeds.
bool SetPourState(Board& board, int plane, bool poured) {
  TPlane* p = Live(board.BoardPlanes, plane);
  if (p == nullptr) return false;
  // A refused fill leaves the pour as it was: nothing changed, no undo step.
  if (poured) return RefillPlane(board, *p) == TPlaneFillResult::Poured;
  // Read before UnpourPlane changes the record, since the answer depends on the state before the
  // call.
  const bool wasPoured = p->poured;
  UnpourPlane(*p);
  return wasPoured;
}

bool DeleteRatsnestConnection(Board& board, int connection) {
  TConnection* k = Live(board.BoardConnections, connection);
  if (k == nullptr) return false;
  // The record is cleared in its slot and the list keeps its length, so the indexes of other
  // connections still hold.
  ClearConnection(*k);
  return true;
}

}  // namespace layout
