#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/dialog_unit.h"
#include "layout/board/board.h"

// What the property windows share: reading their boxes and saying which box was refused. Every
// window reads all its boxes before it changes anything, so that a refused box leaves the board
// exactly as it was.
namespace layout {

// Messages of the property windows (entries of the message table no other window reads).
inline constexpr int kMsgBadValue = 90;       // "Некорректное значение", then the box's label
inline constexpr int kMsgLayerNameTaken = 91; // "Слой с таким именем уже существует!"
inline constexpr int kMsgEmptyName = 92;      // "Имя не может быть пустым!"
inline constexpr int kMsgHoleTooLarge = 93;   // "Отверстие должно быть меньше размера"
inline constexpr int kMsgSizeNotPositive = 94;  // "Размер должен быть больше нуля"
inline constexpr int kMsgNetNameTaken = 51;   // "Сеть с таким именем уже существует!"

// Two via or pad sizes that differ by no more than half the file's grain are the same size: the
// board file keeps lengths to 0.001 units, so an exact comparison fails after a round trip, and a
// size ending in a half grain (the default via ring 0.7955) comes back a whole half grain away.
inline constexpr double kSizeTolerance = 0.0005;
bool SameSize(double a, double b);

// A box OK refused: the control's object name and the message that says why.
struct TBoxError {
  std::string box;
  int message = kMsgBadValue;
  friend bool operator==(const TBoxError&, const TBoxError&) = default;
};

// The display unit of the length boxes.
using TLengthUnit = common::TDialogUnit;

// A length box through the one number parser; nothing when the text is not a number.
std::optional<double> ReadLength(std::string_view text, const TLengthUnit& unit);
// The same for a Y box (shown growing upwards).
std::optional<double> ReadLengthY(std::string_view text, const TLengthUnit& unit);
// A box read back over the value it was filled with: that value itself while the box still
// shows it as LengthText (LengthTextY) shows it, else the text read. A box shows a length rounded
// to 0.001 of the unit, so an OK must not write the rounded value over a length nobody typed.
std::optional<double> ReadLengthKeeping(std::string_view text, double filled,
                                        const TLengthUnit& unit);
std::optional<double> ReadLengthYKeeping(std::string_view text, double filled,
                                         const TLengthUnit& unit);
// A count box: digits only, at most `max`; nothing otherwise.
std::optional<std::int32_t> ReadCount(std::string_view text, std::int32_t max);

// The texts a box shows, through the one formatter.
std::string LengthText(double value, const TLengthUnit& unit);
std::string LengthTextY(double value, const TLengthUnit& unit);

// Reads a length box that must hold a number (above 0 when `positive`) a board file's real holds
// (common::kLengthBound); on failure the error names the box. With `filled`, a box still showing
// that value gives it exactly.
std::optional<TBoxError> ReadLengthBox(std::string_view text, const char* box,
                                       const TLengthUnit& unit, double& out,
                                       bool positive = false,
                                       std::optional<double> filled = std::nullopt);

// A position box (a point, a corner, a label's offset) read as ReadLengthBox, and refused as well
// beyond the drawing's reach, which no board file holds.
std::optional<TBoxError> ReadPositionBox(std::string_view text, const char* box,
                                         const TLengthUnit& unit, double& out,
                                         std::optional<double> filled = std::nullopt);

// A box holding nothing but blanks.
bool IsBlank(std::string_view text);

// The live component in a slot, nullptr for a slot that holds none.
TComponent* LiveComponent(Board& board, int component);

}  // namespace layout
