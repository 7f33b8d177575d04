/*
 * Turns the text of the pin dialogs' boxes into changes of the current part's pins and of the
 * placement defaults, and formats stored values back into box text. Lengths are typed in the
 * display unit, and a typed Y is stored negated. Pins are addressed by their index in the part's
 * pin array, where unused pins keep their slot, so table rows are mapped to indexes by counting
 * the live ones. A number typed for a pin is looked up among the pads of part 0's pattern to bind
 * the pin. Placement by coordinates and the property box push an undo snapshot themselves; the
 * table functions change the pins at once and push none.
 */
#include "symbols/dialogs/pin_dialogs.h"

#include <charconv>
#include <cmath>

#include "common/fieldio.h"
#include "common/numformat.h"
#include "symbols/editor/editor_state.h"
#include "symbols/editor/machine.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"

namespace symbols {
namespace {

// Drops the space character alone; tabs stay. Pin and pad numbers are compared in this form, so "1
// 2" equals "12".
std::string NoBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// On a conversion error the assignment is not reached, so `out` keeps what the caller put there.
bool TryLength(std::string_view text, const TDialogUnit& unit, double& out) {
  try {
    out = ReadDialogLength(text, unit);
    return true;
  } catch (const common::ConversionError&) {
    return false;
  }
}

// The table's boxes apply at each key, without an OK to hold them: a length past what the file
// holds, either way up (a Y is stored negated), is not taken, so that the library stays savable.
bool TryStoredLength(std::string_view text, const TDialogUnit& unit, double& out) {
  // Parsed into a local first, so a refused text leaves the caller's value alone.
  double v = 0.0;
  if (!TryLength(text, unit, v) || !common::Within(common::kLengthBound, v) ||
      !common::Within(common::kLengthBound, -v))
    return false;
  out = v;
  return true;
}

bool TryCount(std::string_view text, std::int32_t& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::int32_t v = 0;
  // from_chars stops at the first character that cannot continue the number: "12a" gives 12 with
  // r.ptr short of the end, which the next line refuses. A value past 32 bits fails through r.ec,
  // and a leading plus sign is refused. A negative count such as "-3" is taken, so callers must
  // cope with it.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool IsLivePin(const TERecord& part, std::int32_t i) {
  // The bounds are tested before the element is read, so -1 or an index past the end is a valid
  // question with the answer false.
  return i >= 0 && static_cast<std::size_t>(i) < part.pins.size() &&
         part.pins[static_cast<std::size_t>(i)].used;
}

// The new length of a pin; with align to connection its connection end stays where it was.
void SetPinLength(TECont& pin, double length, bool align) {
  // The order matters: the pin is unshifted while it still has the old length and shifted once it
  // has the new one.
  if (align) UnshiftPinByLength(pin);
  pin.length = length;
  if (align) ShiftPinByLength(pin);
}

// The first live pad of the component's pattern whose number text, blanks dropped, is the
// number; -1 for none.
std::int32_t PadOfNumber(const TRecAr& component, const std::string& number) {
  // `number` is compared as given while the pads' texts are stripped, so callers pass it through
  // NoBlanks first. An empty number matches no pad, not even one with a blank text.
  if (component.empty() || number.empty()) return -1;
  const std::vector<common::TContact>& pads = component[0].pattern.pads;
  // The first and the last array entries are left out: with 5 entries, indexes 1 to 3 are looked
  // at. Writing k + 1 < size also keeps an empty array from wrapping round, as size - 1 would. A
  // found index is therefore at least 1.
  for (std::size_t k = 1; k + 1 < pads.size(); ++k)
    if (common::IsLivePad(pads, k) && NoBlanks(pads[k].numberText) == number)
      return static_cast<std::int32_t>(k);
  return -1;
}

void SyncCurrentGroup(ComponentDocument& doc) {
  // A negative currentPart would become a huge index in the cast, so it is tested first.
  if (doc.currentPart >= 0) SyncSectionGroup(doc.current, static_cast<std::size_t>(doc.currentPart));
}

}  // namespace

// The position in kPinSignalTypes is the stored type. The match is exact, so case and blanks
// count.
std::int32_t SignalTypeOfText(std::string_view text) {
  for (std::size_t i = 0; i < kPinSignalTypes.size(); ++i)
    if (text == kPinSignalTypes[i]) return static_cast<std::int32_t>(i);
  return -1;
}

std::string SignalTypeText(std::int32_t type) {
  if (type < 0 || static_cast<std::size_t>(type) >= kPinSignalTypes.size()) return {};
  return kPinSignalTypes[static_cast<std::size_t>(type)];
}

double ReadDialogLength(std::string_view text, const TDialogUnit& unit) {
  const double v = common::ParseLength(text, unit.factor, unit.separator);
  // An overflowing product would put a pin at infinity; it reads as no number at all.
  if (!std::isfinite(v)) throw common::ConversionError(std::string(text));
  return v;
}

double ReadDialogLengthKeeping(std::string_view text, double value, const TDialogUnit& unit) {
  // If a stored 1.2345 is shown as 1.23, an untouched "1.23" gives back 1.2345 and not the rounded
  // value.
  return text == common::FormatLength(value, unit.factor, unit.separator) ? value
                                                                           : ReadDialogLength(text, unit);
}

// ---- TForm2 ----------------------------------------------------------------------------------

TPlacementBoxes PlacementBoxes(const PlacementDefaults& d, const TDialogUnit& unit) {
  TPlacementBoxes b;
  b.pitchX = common::FormatLength(d.spacingX, unit.factor, unit.separator);
  b.pitchY = common::FormatLength(d.spacingY, unit.factor, unit.separator);
  b.length = common::FormatLength(d.pinLength, unit.factor, unit.separator);
  b.pinType = d.pinType;
  b.showName = d.showName;
  b.align = d.alignToConnection;
  return b;
}

// Boxes are written one after another, with no rollback: a pitchY that is no number throws after
// pitchX was stored and before the length, type and flags are. A pitch of zero or less does not
// throw; the old one stays, the other boxes are still applied and the result is true.
bool ApplyPlacementBoxes(PlacementDefaults& d, const TPlacementBoxes& b, const TDialogUnit& unit) {
  bool refused = false;
  auto pitch = [&](const std::string& text, double& value) {
    if (KeepsValue(text)) return;
    const double v = ReadDialogLengthKeeping(text, value, unit);
    if (v > 0.0) value = v;
    else refused = true;
  };
  pitch(b.pitchX, d.spacingX);
  pitch(b.pitchY, d.spacingY);
  if (!KeepsValue(b.length)) d.pinLength = ReadDialogLengthKeeping(b.length, d.pinLength, unit);
  if (b.pinType >= 0 && static_cast<std::size_t>(b.pinType) < kPinSignalTypes.size())
    d.pinType = b.pinType;
  d.alignToConnection = b.align;
  d.showName = b.showName;
  return refused;
}

// ---- TForm5 ----------------------------------------------------------------------------------

void FillPinPlacementBoxes(TPinPlacementBoxes& b, const PlacementDefaults& d,
                           const TDialogUnit& unit) {
  // Fills the three boxes that come from the defaults; the corner, counts and kind in `b` stay as
  // they were.
  b.pitchX = common::FormatLength(d.spacingX, unit.factor, unit.separator);
  b.pitchY = common::FormatLength(d.spacingY, unit.factor, unit.separator);
  b.length = common::FormatLength(d.pinLength, unit.factor, unit.separator);
}

TPinPlacementResult PlacePinsByCoordinates(ComponentDocument& doc, const TPinPlacementBoxes& b,
                                           const TDialogUnit& unit) {
  TPinPlacementResult result;
  TERecord* part = CurrentPart(doc);
  if (!part) return result;
  // The typed pitches and length are put into doc.defaults for this one placement. Each later
  // return must restore this copy, or they would become the document's defaults.
  const PlacementDefaults saved = doc.defaults;

  // The corner and the counts read in order; the first box that is not a number ends the
  // reading, and what was read before it stands.
  double x = 0.0, y = 0.0;
  // A bad X gives the corner (0, 0) without reading Y; a bad Y keeps X and takes 0. The counts
  // below are read in either case.
  if (TryLength(b.x, unit, x)) {
    if (TryLength(b.y, unit, y)) y = -y;
    else y = 0.0;
  } else {
    x = 0.0;
  }
  std::int32_t cx = 1, cy = 1;
  // The same rule for the counts: a bad first count makes both 1, a bad second one makes just
  // itself 1.
  if (TryCount(b.countX, cx)) {
    if (!TryCount(b.countY, cy)) cy = 1;
  } else {
    cx = 1;
  }
  // A box still showing its stored length keeps it: the rounded text is not written back.
  double v = 0.0;
  // The result goes to the outer `v`, which is to be used only after a true return: a failed read
  // leaves the value of the box before it there.
  auto read = [&](const std::string& text, double value) {
    if (text == common::FormatLength(value, unit.factor, unit.separator)) {
      v = value;
      return true;
    }
    return TryLength(text, unit, v);
  };
  auto pitch = [&](const std::string& text, double& value) {
    // A text that is no number keeps the default pitch silently, while zero or less also keeps it
    // but is reported. Neither stops the placement.
    if (!read(text, value)) return;
    if (v > 0.0) value = v;
    else result.pitchRefused = true;
  };
  pitch(b.pitchX, doc.defaults.spacingX);
  pitch(b.pitchY, doc.defaults.spacingY);
  if (read(b.length, doc.defaults.pinLength)) doc.defaults.pinLength = v;

  if (b.kind == PinGroupKind::Line) {
    // The far corner is counted in steps, not pins: 4 pins at pitch 2.5 span 3 steps, so it lies
    // 7.5 from the first. A count of 0 stays 0.
    if (cx > 0) --cx;
    if (cy > 0) --cy;
  } else if (b.kind == PinGroupKind::Rectangle) {
    // A rectangle spans one step more than its count, 5 steps for a count of 4. The test avoids
    // signed overflow at the largest count.
    if (cx < INT32_MAX) ++cx;
    if (cy < INT32_MAX) ++cy;
  }

  if (b.kind == PinGroupKind::Single) {
    NewLayer(doc, *part);
    AddPlacedPin(doc, *part, doc.defaults.pinType, 0, x, y);
    result.pinsAdded = 1;
  } else {
    const std::int32_t tool = b.kind == PinGroupKind::Line        ? tkPinLine
                              : b.kind == PinGroupKind::Rectangle ? tkPinRect
                                                                  : tkPinCircle;
    // The group runs from the corner towards larger stored Y, which is smaller Y as typed. For a
    // circle the counts are used as typed.
    const TDPoint corner2{x + cx * doc.defaults.spacingX, y + cy * doc.defaults.spacingY};
    const std::vector<TECont> pins = BuildPinGroupPreview(doc, tool, {x, y}, corner2);
    // The counts are typed, not dragged: a group the builder will not lay out (more pins than a
    // group takes) or whose far pins the file cannot hold is refused rather than dropped or
    // placed where no save can follow.
    const auto past = [](double v) {
      return !common::Within(common::kLengthBound, v) || !common::Within(common::kLengthBound, -v);
    };
    using Count = TPinPlacementResult::Count;
    // With no pins to examine, the larger of the adjusted counts is blamed, and X when they are
    // equal.
    if (pins.empty()) result.countRefused = cy > cx ? Count::Y : Count::X;
    for (const TECont& p : pins) {
      // The first pin out of bounds decides which count is reported, X being tested before Y.
      if (result.countRefused != Count::None) break;
      if (past(p.x)) result.countRefused = Count::X;
      else if (past(p.y)) result.countRefused = Count::Y;
    }
    if (result.countRefused != Count::None) {
      // Nothing was added to the part yet, so restoring the defaults is all the undoing a refusal
      // needs.
      doc.defaults = saved;
      return result;
    }
    // Comes after the refusals, so that a refused group leaves the part untouched.
    NewLayer(doc, *part);
    for (const TECont& p : pins) AddPlacedPin(doc, *part, p.pinType, p.orientation, p.x, p.y);
    PruneLayers(*part);  // an empty group leaves no layer behind
    result.pinsAdded = static_cast<std::int32_t>(pins.size());
  }
  doc.defaults = saved;
  PushEditSnapshot(doc);  // a group of no pins is no step
  return result;
}

// ---- TForm8 ----------------------------------------------------------------------------------

TPinPropertyBoxes PinPropertyBoxes(const TECont& pin, const TDialogUnit& unit) {
  TPinPropertyBoxes b;
  b.typeText = SignalTypeText(pin.pinType);
  b.showName = pin.showName;
  b.name = pin.name;
  b.number = pin.number;
  b.length = common::FormatLength(pin.length, unit.factor, unit.separator);
  b.x = common::FormatLength(pin.x, unit.factor, unit.separator);
  b.y = common::FormatLengthY(pin.y, unit.factor, unit.separator);
  return b;
}

// Name and position go to the edited pin; type, name visibility and length go to the selected live
// pins, and just when their changed flags are set. The edited pin gets those three only if it is
// itself selected. False means there was no such live pin and nothing was done.
bool ApplyPinProperties(ComponentDocument& doc, std::int32_t pinIndex, const TPinPropertyBoxes& b,
                        const TDialogUnit& unit) {
  TERecord* part = CurrentPart(doc);
  if (!part || !IsLivePin(*part, pinIndex)) return false;
  const auto edited = static_cast<std::size_t>(pinIndex);
  // A box still showing the pin's place or number gives it exactly: read back, a shown length is
  // the value rounded to the display unit, and OK would move the pin by that rounding.
  const TPinPropertyBoxes shown = PinPropertyBoxes(part->pins[edited], unit);
  part->pins[edited].name = b.name;
  if (b.typeChanged) {
    const std::int32_t type = SignalTypeOfText(b.typeText);
    for (TECont& pin : part->pins) {
      if (!pin.used || !pin.selected) continue;
      // A text that is no known type leaves the types alone, yet the visibility is still applied.
      if (type >= 0) pin.pinType = type;
      pin.showName = b.showName;
    }
  }
  try {
    // Both coordinates are read before either is stored, so a bad Y does not leave the pin moved
    // in X alone.
    const double x = b.x == shown.x ? part->pins[edited].x : ReadDialogLength(b.x, unit);
    const double y = b.y == shown.y ? part->pins[edited].y : -ReadDialogLength(b.y, unit);
    part->pins[edited].x = x;
    part->pins[edited].y = y;
    if (b.lengthChanged) {
      // Read once before the loop, so a bad text changes no pin's length. The new position is
      // already stored by then and stays.
      const double length = ReadDialogLength(b.length, unit);
      for (TECont& pin : part->pins)
        if (pin.used && pin.selected) SetPinLength(pin, length, doc.defaults.alignToConnection);
    }
    TECont& pin = part->pins[edited];
    // The number as it was keeps the pin's binding as it is.
    if (NoBlanks(b.number) == NoBlanks(shown.number)) {
      PushEditSnapshot(doc);
      return true;
    }
    // Kept for the swap below, before both fields are overwritten. Say this pin has number 3 on
    // pad 3 and another has 5 on pad 5: typing "5" gives this one pad 5 and the other pad 3 with
    // number 3. If this pin had no pad, the other ends without one. When no pad matches, the typed
    // number stays, the pad index is -1 and no other pin changes.
    const std::int32_t oldPad = pin.padIndex;
    const std::string oldNumber = pin.number;
    pin.padIndex = -1;
    pin.number = NoBlanks(b.number);
    pin.padIndex = PadOfNumber(doc.current, pin.number);
    if (pin.padIndex >= 1) {
      // The pin that had this pad takes the edited pin's old pad and, with it, its number, so
      // no two pins end up showing one number.
      for (std::size_t i = 0; i < part->pins.size(); ++i) {
        TECont& other = part->pins[i];
        // The edited pin already holds the new pad index, so it must be skipped or it would be
        // given its old pad back.
        if (i == edited || !other.used || other.padIndex != pin.padIndex) continue;
        other.padIndex = oldPad;
        other.number = oldNumber;
      }
    }
  } catch (const common::ConversionError&) {
    // What was applied before the bad box, such as the name, is kept, so it is recorded for undo
    // before the error goes on to the caller.
    PushEditSnapshot(doc);
    throw;
  }
  // OK with nothing changed is no step and leaves the library as saved.
  PushEditSnapshot(doc);
  return true;
}

// ---- TForm9 ----------------------------------------------------------------------------------

std::vector<std::string> PartChoiceNames(const TRecAr& component) {
  std::vector<std::string> names;
  const std::vector<std::int32_t> ordinals = SameNameOrdinals(component);
  for (std::size_t i = 0; i < component.size(); ++i) {
    std::string text = component[i].partName;
    const std::int32_t ordinal = ordinals[i];
    // An ordinal of 2 turns "A" into "A (2)", which tells parts of the same name apart; 0 or less
    // leaves the name plain.
    if (ordinal > 0) text += " (" + std::to_string(ordinal) + ")";
    names.push_back(std::move(text));
  }
  return names;
}

std::string PinTableNameCell(const TECont& pin) {
  // A number of blanks alone counts as none; otherwise it is shown as stored, as in "VCC (7)".
  if (NoBlanks(pin.number).empty()) return pin.name;
  return pin.name + " (" + pin.number + ")";
}

std::vector<TPinTableRow> PinTableRows(const TERecord& part, const TDialogUnit& unit,
                                       const TPinTableTexts& texts) {
  std::vector<TPinTableRow> rows;
  rows.push_back(texts.headers);
  for (const TECont& pin : part.pins) {
    if (!pin.used) continue;
    rows.push_back({PinTableNameCell(pin), common::FormatLength(pin.x, unit.factor, unit.separator),
                    common::FormatLengthY(pin.y, unit.factor, unit.separator),
                    common::FormatLength(pin.length, unit.factor, unit.separator),
                    SignalTypeText(pin.pinType), pin.showName ? texts.yes : texts.no});
  }
  // A part without live pins still gets one blank row under the header; PinOfTableRow gives -1 for
  // it.
  if (rows.size() == 1) rows.emplace_back();
  return rows;
}

// The reverse of the row order in PinTableRows. With pins 0 and 2 live and 1 unused, row 2 is pin
// 2. The header and rows past the last live pin give -1.
std::int32_t PinOfTableRow(const TERecord& part, std::int32_t row) {
  if (row < 1) return -1;
  std::int32_t n = 0;
  for (std::size_t i = 0; i < part.pins.size(); ++i) {
    if (!part.pins[i].used) continue;
    if (++n == row) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::vector<std::int32_t> PinsOfTableRows(const TERecord& part, std::int32_t top,
                                          std::int32_t bottom) {
  std::vector<std::int32_t> pins;
  // Starts below the header even if `top` is 0. Rows follow the live pins without gaps, so the
  // first miss ends the search and `bottom` may lie past the table.
  for (std::int32_t r = std::max(top, 1); r <= bottom; ++r) {
    const std::int32_t pin = PinOfTableRow(part, r);
    if (pin < 0) break;
    pins.push_back(pin);
  }
  return pins;
}

void TableSetNameNumber(ComponentDocument& doc, std::int32_t pinIndex, const std::string& name,
                        const std::string& number) {
  TERecord* part = CurrentPart(doc);
  if (!part || !IsLivePin(*part, pinIndex)) return;
  TECont& pin = part->pins[static_cast<std::size_t>(pinIndex)];
  pin.name = name;
  // An empty number leaves number and pad alone, while one of blanks clears the number and unbinds
  // the pin. Other pins keep their pads here, unlike the swap in ApplyPinProperties.
  if (!number.empty()) {
    pin.number = NoBlanks(number);
    pin.padIndex = PadOfNumber(doc.current, pin.number);
  }
  SyncCurrentGroup(doc);
}

bool TableSetX(ComponentDocument& doc, std::int32_t pinIndex, std::string_view text,
               const TDialogUnit& unit) {
  TERecord* part = CurrentPart(doc);
  double v = 0.0;
  if (!part || !IsLivePin(*part, pinIndex) || KeepsValue(text) || !TryStoredLength(text, unit, v))
    return false;
  part->pins[static_cast<std::size_t>(pinIndex)].x = v;
  SyncCurrentGroup(doc);
  return true;
}

bool TableSetY(ComponentDocument& doc, std::int32_t pinIndex, std::string_view text,
               const TDialogUnit& unit) {
  TERecord* part = CurrentPart(doc);
  double v = 0.0;
  if (!part || !IsLivePin(*part, pinIndex) || KeepsValue(text) || !TryStoredLength(text, unit, v))
    return false;
  // The bound was tested for both signs, so the negated value fits as well.
  part->pins[static_cast<std::size_t>(pinIndex)].y = -v;
  SyncCurrentGroup(doc);
  return true;
}

bool TableSetLength(ComponentDocument& doc, const std::vector<std::int32_t>& pins,
                    std::string_view text, const TDialogUnit& unit) {
  TERecord* part = CurrentPart(doc);
  double v = 0.0;
  if (!part || KeepsValue(text) || !TryStoredLength(text, unit, v)) return false;
  // The text was accepted before this loop, so the result is true even if no index in `pins` is
  // live; such indexes are skipped.
  for (std::int32_t i : pins)
    if (IsLivePin(*part, i))
      SetPinLength(part->pins[static_cast<std::size_t>(i)], v, doc.defaults.alignToConnection);
  SyncCurrentGroup(doc);
  return true;
}

void TableSetType(ComponentDocument& doc, const std::vector<std::int32_t>& pins,
                  std::int32_t type) {
  TERecord* part = CurrentPart(doc);
  // A type outside the table, such as the -1 of SignalTypeOfText, changes nothing.
  if (!part || type < 0 || static_cast<std::size_t>(type) >= kPinSignalTypes.size()) return;
  for (std::int32_t i : pins)
    if (IsLivePin(*part, i)) part->pins[static_cast<std::size_t>(i)].pinType = type;
  SyncCurrentGroup(doc);
}

void TableSetShowName(ComponentDocument& doc, const std::vector<std::int32_t>& pins, bool show) {
  TERecord* part = CurrentPart(doc);
  if (!part) return;
  for (std::int32_t i : pins)
    if (IsLivePin(*part, i)) part->pins[static_cast<std::size_t>(i)].showName = show;
  SyncCurrentGroup(doc);
}

std::int32_t TableAddPin(ComponentDocument& doc) {
  TERecord* part = CurrentPart(doc);
  if (!part) return -1;
  NewLayer(doc, *part);
  return AddPin(doc, *part, 0, 0, 0.0, 0.0);
}

void TableDeletePins(ComponentDocument& doc, const std::vector<std::int32_t>& pins) {
  TERecord* part = CurrentPart(doc);
  if (!part || pins.empty()) return;
  // DeletePin gets the pin itself and not the array, so the remaining indexes in `pins` stay valid
  // during the loop. The layers are pruned once, after the last pin.
  for (std::int32_t i : pins)
    if (IsLivePin(*part, i)) DeletePin(part->pins[static_cast<std::size_t>(i)]);
  PruneLayers(*part);
}

}  // namespace symbols
