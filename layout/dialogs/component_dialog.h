#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "layout/board/board.h"
#include "layout/board/chains.h"
#include "layout/dialogs/dialog_input.h"

// The logic of the component properties window (TForm3). The pattern parameters change the
// component live, for the preview; OK makes the rest of the changes and repairs what touched
// removed pads; Cancel, and closing the window any other way, puts the component back.
namespace layout {

// The largest count a count box takes: the generator never lays out more pads than a pattern
// library file holds, and checking the box first keeps a typed 99999 from being tried at all.
inline constexpr std::int32_t kMaxComponentCount = 32765;

struct TComponentEdit {
  int component = -1;
  TComponent saved;  // the component when the window opened
  bool patternChanged = false;
  bool mainLabelChanged = false;
  bool addLabelChanged = false;
};

// The texts and choices of the window's controls.
struct TComponentBoxes {
  std::string Edit1, Edit2;   // "Количество 1:", "Количество 2:"
  std::string Edit3, Edit4;   // "Расстояние 1:", "Расстояние 2:"
  std::string Edit5;          // "Тип:"
  std::string Edit6;          // "Метка:"
  std::string Edit7;          // "Значение:"
  std::int32_t ComboBox3 = 0;  // main label content 0-4
  std::int32_t ComboBox2 = 0;  // main label placement 0-7
  std::string Edit8, Edit9;    // main label "Отступ:" (offset y), "Сдвиг:" (offset x)
  std::int32_t ComboBox4 = 0;  // additional label content
  std::int32_t ComboBox5 = 0;  // additional label placement
  std::string Edit11, Edit10;  // additional label "Отступ:", "Сдвиг:"
};

// Opening: the saved copy, the marks cleared, the extents recomputed. False for a slot that is
// no live component.
bool OpenComponentEdit(TComponentEdit& edit, Board& board, int component);
TComponentBoxes ComponentBoxes(const TComponent& c, const TLengthUnit& unit);

// A change of count box 1 or 2 or spacing box 3 or 4 (`box` 1..4): an empty text is ignored; a
// text that is not a number, or counts that the generator cannot lay out, leave the component
// as it was and give false. Otherwise the pads are regenerated. Either way the pattern mark is
// set, so that OK reads (and may refuse) the pattern boxes.
bool LiveEditPattern(TComponentEdit& edit, Board& board, int box, const std::string& text,
                     const TLengthUnit& unit);
// The up-down of count box 1 or 2: the box's next text (never below 0).
std::string StepCount(const std::string& text, int delta);

// Every box OK reads, checked before anything changes.
std::optional<TBoxError> CheckComponentBoxes(const TComponentEdit& edit,
                                             const TComponentBoxes& boxes,
                                             const TLengthUnit& unit);

// What OK asks and needs besides the boxes.
struct TComponentOkContext {
  // The RefDes is taken by another component: message 89 with the proposed free label. True
  // renumbers the clashing components with a shift, false gives the target the proposed label.
  std::function<bool(const std::string& proposed)> askShift;
  double viewScale = 2.0;  // the main view's: the one-pixel threshold of the chain drags
  int lastLayer = 1;
  TTraceEditState* traceState = nullptr;  // nullptr: a scratch one
};

// OK after CheckComponentBoxes passed. Returns true when the board changed (the caller then
// rebuilds connectivity and pushes one undo snapshot). No connection and no chain end names a
// pad of the target that no longer exists afterwards.
bool ApplyComponentEdit(TComponentEdit& edit, Board& board, const TComponentBoxes& boxes,
                        const TLengthUnit& unit, const TComponentOkContext& ctx);
// Cancel (also the title bar's close): the saved component goes back.
void CancelComponentEdit(TComponentEdit& edit, Board& board);

// The pad slot exists on the component: below the last slot, number equal to the slot.
bool ComponentPadExists(const TComponent& c, int pad);
// Deletes the connections and the chain ends that name a removed pad of the component, and
// moves every chain end onto its pad.
void DetachRemovedPads(Board& board, int component, const TComponentOkContext& ctx);

}  // namespace layout
