/*
 * Hands out record slots in the board's arrays and fills or edits the records that live there:
 * nets with their chains and pins, groups, picture slots and RefDes labels. An object is named by
 * its slot index, while a reference into an array may be invalid once a new slot has been taken.
 * NewNet picks the slot, then the name, and InitNet makes the record live; NewNetFromTrace builds
 * on that with the chain, the two pins and the tidying. The last part copies the label choices
 * between the menu's check marks and the numbers stored in the board.
 */
#include "layout/board/model_ops.h"

#include <array>
#include <climits>

#include "layout/board/groups.h"

namespace layout {

namespace {

// Slot identity rests on this: a dead slot is reused before the array grows, so the indices
// held elsewhere keep naming the same live objects.
template <class Record>
int FirstDeadOrGrow(std::vector<Record>& slots) {
  // Each call starts a fresh cursor at slot 0. The slot comes back still dead, so it must be made
  // live before the next call, or that call returns the same index.
  return SlotCursor<Record>(slots).Next();
}

// The alive test matters because ClearNet leaves the name in a dead record; without it a deleted
// net would block its name.
bool IsLiveNetName(const Board& board, std::string_view name) {
  for (const TNet& net : board.BoardNets) {
    if (net.alive && net.name == name) return true;
  }
  return false;
}

std::string NumberedName(std::string_view stem, long long n) {
  std::string s(stem);
  s += ' ';
  s += std::to_string(n);
  return s;
}

// There is deliberately no alive test here: PruneGroups needs dead records that still carry the
// group counted as well.
template <class Record>
int CountGroupMembers(const std::vector<Record>& slots, std::int32_t g) {
  int n = 0;
  for (const Record& r : slots) {
    if (r.group == g) ++n;
  }
  return n;
}

template <class Record>
void LeaveGroup(std::vector<Record>& slots, std::int32_t g) {
  for (Record& r : slots) {
    if (r.group == g) r.group = -1;
  }
}

}  // namespace

int NewComponentSlot(Board& board) { return FirstDeadOrGrow(board.BoardComponents); }
int NewConnectionSlot(Board& board) { return FirstDeadOrGrow(board.BoardConnections); }
int NewShapeSlot(Board& board) { return FirstDeadOrGrow(board.BoardShapes); }
int NewTable(Board& board) { return FirstDeadOrGrow(board.BoardTables); }
int NewPlaneSlot(Board& board) { return FirstDeadOrGrow(board.BoardPlanes); }

int NewPictureSlot(Board& board) {
  auto& pictures = board.BoardPictures;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    bool used = false;
    for (const TPShape& s : board.BoardShapes) {
      // The picture index is compared for live picture shapes; for other shapes the field plays no
      // part in whether a slot is in use.
      if (s.alive && s.type == stPicture && s.picture == static_cast<std::int32_t>(i)) {
        used = true;
        break;
      }
    }
    pictures[i].used = used;
    // A slot that no shape shows is still passed over while an undo snapshot holds it, because
    // filling it again would replace the picture the snapshot refers to.
    if (!used && !pictures[i].heldByUndo) return static_cast<int>(i);
  }
  TBoardPicture fresh;
  // The index is read before push_back, so it equals the position the new record gets.
  fresh.index = static_cast<std::int32_t>(pictures.size());
  pictures.push_back(std::move(fresh));
  return static_cast<int>(pictures.size() - 1);
}

// The -1 in width means that the net sets no width of its own: CommitEditedChain overrides point
// widths only when the net's width is above 0.
void InitNet(TNet& net, const std::string& name, std::int32_t number,
             const NetDefaults& defaults) {
  net.alive = true;
  net.selected = false;
  net.throughVias = defaults.viaThrough;
  net.group = -1;
  net.number = number;
  net.routingMode = 0;
  net.width = -1.0;
  net.clearance = -1.0;
  net.chains.clear();
  net.pins.clear();
  net.name = name;
  net.viaDiameter = defaults.viaDiameter;
  net.viaRing = defaults.viaRing;
}

// The fallback counts from 1 and does not go on from a number in the wanted name. With netWord
// "Net", a taken "Net 5" becomes "Net 1" if that is free, not "Net 6".
std::string UniqueNetName(const Board& board, std::string_view name, std::string_view netWord) {
  if (!IsLiveNetName(board, name)) return std::string(name);
  // Terminates: there are fewer live nets than candidates.
  for (long long n = 1;; ++n) {
    std::string candidate = NumberedName(netWord, n);
    if (!IsLiveNetName(board, candidate)) return candidate;
  }
}

std::string DefaultNetName(const Board& board, int slot, std::string_view netWord) {
  return UniqueNetName(board, NumberedName(netWord, slot), netWord);
}

// Taking the slot may grow BoardNets, so callers must fetch references to nets after this call,
// not before.
int NewNet(Board& board, const NetDefaults& defaults) {
  const int slot = FirstDeadOrGrow(board.BoardNets);
  // The slot is still dead here, so its previous name does not count as taken.
  const std::string name = DefaultNetName(board, slot, defaults.netWord);
  InitNet(board.BoardNets[slot], name, slot, defaults);
  return slot;
}

int NewGroup(Board& board) {
  const int slot = FirstDeadOrGrow(board.BoardGroups);
  CreateGroup(board.BoardGroups[slot], slot);
  return slot;
}

void PruneGroups(Board& board) {
  for (TGroup& group : board.BoardGroups) {
    if (!group.alive) continue;
    // The id is copied first because InitGroup resets the record, while the sweeps below still
    // need the number.
    const std::int32_t g = group.id;
    // Dead slots count too: a deleted object keeps its group until its slot is reused.
    const int members = CountGroupMembers(board.BoardComponents, g) +
                        CountGroupMembers(board.BoardNets, g) +
                        CountGroupMembers(board.BoardShapes, g) +
                        CountGroupMembers(board.BoardTables, g) +
                        CountGroupMembers(board.BoardPlanes, g);
    // One live and one deleted component make two members, so such a group is kept.
    if (members >= 2) continue;
    InitGroup(group);
    // A record left naming the dead slot would silently join whatever group reuses it next.
    LeaveGroup(board.BoardComponents, g);
    LeaveGroup(board.BoardNets, g);
    LeaveGroup(board.BoardShapes, g);
    LeaveGroup(board.BoardTables, g);
    LeaveGroup(board.BoardPlanes, g);
  }
}

int AppendNetPin(TNet& net, std::int32_t component, std::int32_t pad) {
  TNetPin pin;
  pin.component = component;
  pin.pad = pad;
  net.pins.push_back(pin);
  return static_cast<int>(net.pins.size() - 1);
}

// The entered chain itself stays unchanged; the edits go to the copy at the back. With a net width
// of -1 the points keep the widths they were entered with, while the via data is overwritten in
// every case.
void CommitEditedChain(TNet& net, const TNLine& entryChain) {
  net.chains.push_back(entryChain);
  // A chain joins a net unfixed: the trace correction may move it until the router fixes it.
  net.chains.back().fixed = false;
  for (TTracePoint& p : net.chains.back().points) {
    if (net.width > 0) p.width = net.width;
    p.viaDiameter = net.viaDiameter;
    p.viaRing = net.viaRing;
    p.through = net.throughVias;
  }
}

// The owners, pad and point numbers of the ends keep their old values here; InitTraceChain is the
// fuller reset.
void ClearTraceChain(TNLine& chain) {
  chain.points.clear();
  chain.startJoined = false;
  chain.endJoined = false;
}

int NewNetFromTrace(Board& board, const NetDefaults& defaults, TNLine& entryChain,
                    std::int32_t startComponent, std::int32_t startPad,
                    std::int32_t endComponent, std::int32_t endPad,
                    const std::function<void(Board&, int)>& tidyNet) {
  const int slot = NewNet(board, defaults);
  // This reference is taken after NewNet, which may have moved the array, and is not used again
  // once tidyNet has been given the whole board.
  TNet& net = board.BoardNets[slot];
  CommitEditedChain(net, entryChain);
  AppendNetPin(net, startComponent, startPad);
  AppendNetPin(net, endComponent, endPad);
  if (tidyNet) tidyNet(board, slot);
  ClearTraceChain(entryChain);
  return slot;
}

// Gaps are filled: with C1, C2 and C4 on the board, prefix "C" gives C3. The component in ownSlot
// does not block its own number.
std::string NextFreeRefDes(const Board& board, std::string_view prefix, int ownSlot) {
  const auto& comps = board.BoardComponents;
  // Terminates: there are fewer components than candidates.
  for (long long n = 1;; ++n) {
    std::string candidate(prefix);
    candidate += std::to_string(n);
    bool taken = false;
    for (std::size_t i = 0; i < comps.size() && !taken; ++i) {
      const TComponent& c = comps[i];
      // A component with neither pads nor graphics (a bare placeholder) blocks no number.
      taken = static_cast<int>(i) != ownSlot && c.alive &&
              (!c.pads.empty() || !c.shapes.empty()) && c.refDes == candidate;
    }
    if (!taken) return candidate;
  }
}

int RefDesNumber(std::string_view refDes) {
  long long n = 0;
  for (char d : common::RefDesDigits(refDes)) {
    n = n * 10 + (d - '0');
    // Checking after each digit keeps n at INT_MAX or less before the next step, so n * 10 + 9
    // always fits in long long.
    if (n > INT_MAX) return INT_MAX;  // a RefDes holds up to 255 digits
  }
  return static_cast<int>(n);
}

// Stricter than NextFreeRefDes: a live component without pads and graphics counts as a user of its
// label here.
bool IsRefDesUsed(const Board& board, std::string_view refDes, int ownSlot) {
  const auto& comps = board.BoardComponents;
  for (std::size_t i = 0; i < comps.size(); ++i) {
    if (static_cast<int>(i) != ownSlot && comps[i].alive && comps[i].refDes == refDes) {
      return true;
    }
  }
  return false;
}

// If the target has become R1 and others carry R1, R2 and R4, the old R1 becomes R2, the old R2
// becomes R3, and the search stops because no unmarked component carries R3. R4 stays. Marked
// components are not looked at again, so each moves at most once and the loop ends.
void ShiftRefDes(Board& board, int target) {
  for (TComponent& c : board.BoardComponents)
    if (c.alive) c.mergedInCall = false;
  board.BoardComponents[static_cast<std::size_t>(target)].mergedInCall = true;
  std::string current = board.BoardComponents[static_cast<std::size_t>(target)].refDes;
  for (;;) {
    TComponent* next = nullptr;
    for (TComponent& c : board.BoardComponents) {
      if (c.alive && !c.mergedInCall && c.refDes == current) {
        next = &c;
        break;
      }
    }
    if (!next) break;
    // The sum is made in long long because RefDesNumber may return INT_MAX, and adding 1 to that
    // as an int would overflow.
    const long long n = static_cast<long long>(RefDesNumber(next->refDes)) + 1;
    next->refDes = std::string(RefDesPrefix(next->refDes)) + std::to_string(n);
    next->mergedInCall = true;
    current = next->refDes;
  }
  // The marks are scratch data of this call and are cleared again on all slots, dead ones
  // included.
  for (TComponent& c : board.BoardComponents) c.mergedInCall = false;
}

void MarkModified(Board& board) {
  board.BoardSaved = false;
  if (board.ui) board.ui->UpdateRecentMenu();
}

namespace {

// The four groups in value order: item k of a group stands for the stored value k.
using Check = bool LabelMenuChecks::*;
const std::array<Check, 4> kMainContent = {&LabelMenuChecks::N_NoText, &LabelMenuChecks::N_NameText,
                                           &LabelMenuChecks::N_LabelText,
                                           &LabelMenuChecks::N_ValueText};
// The position in the table is the number stored in the board, from Center as 0 to Corner as 5 and
// Size as 6. Reordering the entries would change the meaning of values already stored.
const std::array<Check, 7> kMainPlacement = {
    &LabelMenuChecks::NF_Center, &LabelMenuChecks::NF_Top,    &LabelMenuChecks::NF_Bottom,
    &LabelMenuChecks::NF_Left,   &LabelMenuChecks::NF_Right,  &LabelMenuChecks::NF_Corner,
    &LabelMenuChecks::NF_Size};
const std::array<Check, 4> kAddContent = {&LabelMenuChecks::NA_NoText, &LabelMenuChecks::NA_NameText,
                                          &LabelMenuChecks::NA_LabelText,
                                          &LabelMenuChecks::NA_ValueText};
const std::array<Check, 7> kAddPlacement = {
    &LabelMenuChecks::NFA_Center, &LabelMenuChecks::NFA_Top,   &LabelMenuChecks::NFA_Bottom,
    &LabelMenuChecks::NFA_Left,   &LabelMenuChecks::NFA_Right, &LabelMenuChecks::NFA_Corner,
    &LabelMenuChecks::NFA_Size};

// If several items are checked, the last one wins: marks on items 1 and 3 give 3.
template <std::size_t N>
std::int32_t CheckedValue(const LabelMenuChecks& menu, const std::array<Check, N>& group) {
  std::int32_t value = 0;
  for (std::size_t k = 0; k < N; ++k) {
    if (menu.*group[k]) value = static_cast<std::int32_t>(k);
  }
  return value;
}

template <std::size_t N>
void CheckValue(LabelMenuChecks& menu, const std::array<Check, N>& group, std::int32_t value) {
  for (std::size_t k = 0; k < N; ++k) menu.*group[k] = false;
  // The sign is tested before the cast, since a negative value would turn into a huge index. A
  // value of 7 in a group of seven checks nothing, and StoreLabelSettings would then read that
  // group back as 0.
  if (value >= 0 && static_cast<std::size_t>(value) < N) menu.*group[value] = true;
}

}  // namespace

void StoreLabelSettings(const LabelMenuChecks& menu, TBoard& board) {
  board.mainLabelContent = CheckedValue(menu, kMainContent);
  board.mainLabelPlacement = CheckedValue(menu, kMainPlacement);
  board.addLabelContent = CheckedValue(menu, kAddContent);
  board.addLabelPlacement = CheckedValue(menu, kAddPlacement);
}

void ApplyLabelSettings(const TBoard& board, LabelMenuChecks& menu) {
  CheckValue(menu, kMainContent, board.mainLabelContent);
  CheckValue(menu, kMainPlacement, board.mainLabelPlacement);
  CheckValue(menu, kAddContent, board.addLabelContent);
  CheckValue(menu, kAddPlacement, board.addLabelPlacement);
}

}  // namespace layout
