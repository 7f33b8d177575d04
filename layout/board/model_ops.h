#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/refdes.h"
#include "layout/board/board.h"

namespace layout {

// What a new net takes from the settings and the texts.
struct NetDefaults {
  double viaDiameter = 3.048;   // DefaultViaDiameter
  double viaRing = 0.7955;      // DefaultViaRing
  bool viaThrough = true;       // DefaultViaThrough
  std::string netWord = "Сеть"; // message 15, the stem of default net names
};

// ---------------------------------------------------------------------------------------------
// Slot allocation: the first dead slot in index order, else the array grows by one and the new
// last slot is returned. The record is left as it is; the caller constructs it.

int NewComponentSlot(Board& board);
int NewConnectionSlot(Board& board);
int NewShapeSlot(Board& board);
int NewTable(Board& board);
int NewPlaneSlot(Board& board);
// The same slots, in the same order, as calling the slot function above once for each of a run
// of new records (a merge), without walking the live slots from the start for each: the slots
// before the cursor stay live while only the slots it hands out are filled. A slot filled with
// a dead record is handed out again, as the first dead slot.
template <class Record>
class SlotCursor {
 public:
  explicit SlotCursor(std::vector<Record>& slots) : slots_(slots) {}
  int Next() {
    while (next_ < slots_.size() && slots_[next_].alive) ++next_;
    if (next_ == slots_.size()) slots_.emplace_back();
    return static_cast<int>(next_);
  }

 private:
  std::vector<Record>& slots_;
  std::size_t next_ = 0;
};

// Recomputes every picture slot's used flag (a live picture shape shows it) and returns the
// first unused slot that no undo snapshot holds either, else a new last slot.
int NewPictureSlot(Board& board);

// A net in the first dead slot (else a new one) with number = slot and the default net name.
int NewNet(Board& board, const NetDefaults& defaults);
// A group in the first dead slot (else a new one): alive, not selected, not visited, id = slot.
int NewGroup(Board& board);
// Deletes every live group that fewer than two records (live or dead) of the components, nets,
// shapes, tables and pours name; what still names a deleted group is taken out of it.
void PruneGroups(Board& board);

// The net's constructor: alive, not selected, via data from the defaults, group -1, routing
// mode 0, width and clearance -1, no chains and no pins.
void InitNet(TNet& net, const std::string& name, std::int32_t number,
             const NetDefaults& defaults);

// "Сеть" (message 15), a blank and the slot number, made unique among the live nets.
std::string DefaultNetName(const Board& board, int slot, std::string_view netWord);
// The name itself when no live net bears it (case-sensitive); else netWord, a blank and the
// first N = 1, 2, ... that no live net bears.
std::string UniqueNetName(const Board& board, std::string_view name, std::string_view netWord);

// ---------------------------------------------------------------------------------------------
// Chain and pin primitives of the nets

// Appends a pin (no duplicate check) and returns its index.
int AppendNetPin(TNet& net, std::int32_t component, std::int32_t pad);
// Appends a copy of the entered chain with its fixed mark cleared; its points take the net's
// width (only when above 0), via diameter, via ring and through flag.
void CommitEditedChain(TNet& net, const TNLine& entryChain);
// No points; both ends not joined.
void ClearTraceChain(TNLine& chain);

// A new net made of the trace just entered between two pads: the chain and the two end pads as
// pins (start pad first), then tidyNet on the new net (the chain clean-up and direction repair),
// then the entered chain is cleared. Returns the net's slot.
int NewNetFromTrace(Board& board, const NetDefaults& defaults, TNLine& entryChain,
                    std::int32_t startComponent, std::int32_t startPad,
                    std::int32_t endComponent, std::int32_t endPad,
                    const std::function<void(Board&, int)>& tidyNet);

// ---------------------------------------------------------------------------------------------
// Reference designators

// prefix + the first N = 1, 2, ... that no live component other than ownSlot carries, counting
// only components with at least one pad entry or graphic item.
std::string NextFreeRefDes(const Board& board, std::string_view prefix, int ownSlot);
// The RefDes without its trailing run of digits and blanks: R12 -> R, R1A2 -> R1A, 12 -> "".
using common::RefDesPrefix;
// The trailing number, blanks anywhere in it ignored: "C 12 " -> 12; 0 without digits.
// Saturates at the int range.
int RefDesNumber(std::string_view refDes);
// A live component other than ownSlot has exactly this RefDes.
bool IsRefDesUsed(const Board& board, std::string_view refDes, int ownSlot);
// The target keeps its (new) RefDes and the labels it clashes with move up: the first other live
// component carrying the current label gets the next number of its prefix, and so on down the
// chain of clashes.
void ShiftRefDes(Board& board, int target);

// ---------------------------------------------------------------------------------------------
// Saved flag and board-wide label settings

// BoardSaved := false, then the program refreshes its caption and menus.
void MarkModified(Board& board);

// The check marks of the main menu's four label groups.
struct LabelMenuChecks {
  // main label content: 0 .. 3
  bool N_NoText = false, N_NameText = false, N_LabelText = false, N_ValueText = false;
  // main label placement: 0 .. 6
  bool NF_Center = false, NF_Top = false, NF_Bottom = false, NF_Left = false, NF_Right = false,
       NF_Corner = false, NF_Size = false;
  // additional label content
  bool NA_NoText = false, NA_NameText = false, NA_LabelText = false, NA_ValueText = false;
  // additional label placement (NFA_Size: by the main label)
  bool NFA_Center = false, NFA_Top = false, NFA_Bottom = false, NFA_Left = false,
       NFA_Right = false, NFA_Corner = false, NFA_Size = false;
};

// The checked item of each group into the bundle; a group with no check mark gives 0.
void StoreLabelSettings(const LabelMenuChecks& menu, TBoard& board);
// Every item of a group unchecked, then the stored one checked; an out-of-range value leaves
// its group unchecked.
void ApplyLabelSettings(const TBoard& board, LabelMenuChecks& menu);

}  // namespace layout
