#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialog_unit.h"
#include "symbols/model/component.h"

// The pin windows of the component editor: what their boxes show and what their buttons do to
// the placement defaults and the working component. Length boxes are in the display unit, Y
// boxes upwards; a box that holds no number raises common::ConversionError, which the window's
// handler absorbs, unless a function says it ignores it.
namespace symbols {

using common::TDialogUnit;

// The pin signal types; an item's position is the type.
inline constexpr std::array<const char*, 15> kPinSignalTypes{
    "None",       "Dot",       "Polarity In", "Polarity Out", "Non Logic",
    "Open",       "Open High", "Open Low",    "3 State",      "Hysteresis",
    "Amplifier",  "Postponed", "Shift",       "Clock",        "Generator"};
// The type of the list item equal to the text; -1 when there is none.
std::int32_t SignalTypeOfText(std::string_view text);
// The list item of a type; empty for a type outside the list.
std::string SignalTypeText(std::int32_t type);

// A length box in world units; a text that is no number (or overflows) raises
// common::ConversionError.
double ReadDialogLength(std::string_view text, const TDialogUnit& unit);
// A box read back over the value it was filled with: that value exactly while the box still
// shows it (rounded to the unit), else the text read.
double ReadDialogLengthKeeping(std::string_view text, double value, const TDialogUnit& unit);

using common::KeepsValue;

// ---- TForm2 "Параметры установки" ----------------------------------------------------------

struct TPlacementBoxes {
  std::string pitchX;  // Edit1
  std::string pitchY;  // Edit2
  std::string length;  // Edit3
  std::int32_t pinType = 0;
  bool showName = false;
  bool align = false;
};
TPlacementBoxes PlacementBoxes(const PlacementDefaults& d, const TDialogUnit& unit);
// OK: pitch X, pitch Y and length in this order, each unless it keeps its value, then the
// type and the two checks. A pitch of 0 or below is refused and keeps the old pitch; true when
// one was. A box that is not a number stops there (the earlier ones stay applied).
bool ApplyPlacementBoxes(PlacementDefaults& d, const TPlacementBoxes& b, const TDialogUnit& unit);

// ---- TForm5 "Установка выводов" ------------------------------------------------------------

enum class PinGroupKind { Single = 0, Line = 1, Rectangle = 2, Circle = 3 };

struct TPinPlacementBoxes {
  std::string pitchX;  // Edit1
  std::string pitchY;  // Edit2
  std::string length;  // Edit7
  std::string x = "0";       // Edit3
  std::string y = "0";       // Edit4
  std::string countX = "1";  // Edit5
  std::string countY = "1";  // Edit6
  PinGroupKind kind = PinGroupKind::Single;
};
// The pitch and length boxes from the defaults; the others as the window starts.
void FillPinPlacementBoxes(TPinPlacementBoxes& b, const PlacementDefaults& d,
                           const TDialogUnit& unit);

struct TPinPlacementResult {
  std::int32_t pinsAdded = 0;
  bool pitchRefused = false;  // a pitch of 0 or below was entered: the default one was used
  // The count box whose count makes a group no file holds (its far pins past the file's reach)
  // or more pins than a group takes: nothing was placed.
  enum class Count { None, X, Y } countRefused = Count::None;
};
// OK: places one pin or a group of pins at the entered corner with the entered pitches and
// length, which hold for this placement only; one undo step. Boxes that are not numbers are
// ignored as the window has always done. A group refused by its counts changes nothing.
TPinPlacementResult PlacePinsByCoordinates(ComponentDocument& doc, const TPinPlacementBoxes& b,
                                           const TDialogUnit& unit);

// ---- TForm8 "Свойства вывода" --------------------------------------------------------------

struct TPinPropertyBoxes {
  std::string typeText;  // ComboBox1
  bool showName = false;
  std::string name;      // Edit5
  std::string number;    // Edit3
  std::string length;    // Edit4
  std::string x;         // Edit1
  std::string y;         // Edit2
  bool typeChanged = false;    // the type or the name display was touched
  bool lengthChanged = false;  // Edit4 was touched
};
TPinPropertyBoxes PinPropertyBoxes(const TECont& pin, const TDialogUnit& unit);
// OK for the pin of the current part: name, position and number of that pin, type, name
// display and length of every selected pin; a number naming a pad bound to another pin swaps
// the two pins' pads and number texts. A position or number box left as shown keeps the pin's
// value and binding. One undo step when something changed, also when a box that is not a number
// ends the changes (the error is raised after it). False when the index names no live pin.
bool ApplyPinProperties(ComponentDocument& doc, std::int32_t pinIndex, const TPinPropertyBoxes& b,
                        const TDialogUnit& unit);

// ---- TForm9 "Таблица выводов" --------------------------------------------------------------

// ComboBox2's items: each part's name, with " (k)" when other parts share it (k counts from 1
// among the parts of that name).
std::vector<std::string> PartChoiceNames(const TRecAr& component);

// The texts of the grid's headers and the show-name cells (messages 50 .. 55).
struct TPinTableTexts {
  std::array<std::string, 6> headers{"Имя (Номер)", "X", "Y", "Размер", "Тип", "Show Name"};
  std::string yes = "Да";
  std::string no = "Нет";
};
using TPinTableRow = std::array<std::string, 6>;
// The header row, then a row per live pin; a part without pins gives one empty row.
std::vector<TPinTableRow> PinTableRows(const TERecord& part, const TDialogUnit& unit,
                                       const TPinTableTexts& texts);
std::string PinTableNameCell(const TECont& pin);
// The pin of a grid row (1 is the first live pin); -1 for none.
std::int32_t PinOfTableRow(const TERecord& part, std::int32_t row);
// The live pins of rows top .. bottom.
std::vector<std::int32_t> PinsOfTableRows(const TERecord& part, std::int32_t top,
                                          std::int32_t bottom);

// The edits of the table on the current part; each is copied to its same-name parts.
// Name and number: an empty number keeps the pin's number and pad.
void TableSetNameNumber(ComponentDocument& doc, std::int32_t pin, const std::string& name,
                        const std::string& number);
// X or Y from its box; a box that keeps its value, is no number or is past what the file holds
// changes nothing. True when set.
bool TableSetX(ComponentDocument& doc, std::int32_t pin, std::string_view text,
               const TDialogUnit& unit);
bool TableSetY(ComponentDocument& doc, std::int32_t pin, std::string_view text,
               const TDialogUnit& unit);
bool TableSetLength(ComponentDocument& doc, const std::vector<std::int32_t>& pins,
                    std::string_view text, const TDialogUnit& unit);
void TableSetType(ComponentDocument& doc, const std::vector<std::int32_t>& pins,
                  std::int32_t type);
void TableSetShowName(ComponentDocument& doc, const std::vector<std::int32_t>& pins, bool show);
// "Добавить": a new layer with one pin of type 0, orientation 0 at (0, 0). Its slot.
std::int32_t TableAddPin(ComponentDocument& doc);
// "Удалить": the pins of the selected rows; none selected deletes nothing.
void TableDeletePins(ComponentDocument& doc, const std::vector<std::int32_t>& pins);

}  // namespace symbols
