/*
 * Converts between the text in the property windows' boxes and lengths or counts, and looks up the
 * live component in a slot. The plain readers answer unusable text with an empty optional; the box
 * checkers turn that into an error holding the box name and a message number. A position passes
 * through the length check first, then a tighter test of its own. Nothing is remembered between
 * calls.
 */
#include "layout/dialogs/dialog_input.h"

#include <cmath>

#include "common/fieldio.h"
#include "common/numformat.h"
#include "sheets/table_dialogs.h"

namespace layout {

bool SameSize(double a, double b) {
  // The half grain itself included, with room for the binary rounding of the two decimals.
  return std::fabs(a - b) <= kSizeTolerance + 1e-9;
}

std::optional<double> ReadLength(std::string_view text, const TLengthUnit& unit) {
  return sheets::ReadBoxLength(text, unit);
}

std::optional<double> ReadLengthY(std::string_view text, const TLengthUnit& unit) {
  // A Y box reads as an X box turned upside down; negation is exact, so the value is the same.
  const auto v = ReadLength(text, unit);
  if (!v) return std::nullopt;
  return -*v;
}

namespace {

// A length box read through `read` (X or Y); no value for a text that is no finite number.
template <class Read>
std::optional<double> ReadFinite(Read read) {
  // Only ConversionError becomes an empty result; any other exception from the reader reaches the
  // caller.
  try {
    const double v = read();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  } catch (const common::ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<double> ReadLengthKeeping(std::string_view text, double filled,
                                        const TLengthUnit& unit) {
  return ReadFinite([&] { return unit.ReadKeeping(text, filled); });
}

std::optional<double> ReadLengthYKeeping(std::string_view text, double filled,
                                         const TLengthUnit& unit) {
  return ReadFinite([&] { return unit.ReadYKeeping(text, filled); });
}

std::optional<std::int32_t> ReadCount(std::string_view text, std::int32_t max) {
  return sheets::ReadBoxCount(text, max);
}

std::string LengthText(double value, const TLengthUnit& unit) {
  return unit.Len(value);
}

std::string LengthTextY(double value, const TLengthUnit& unit) {
  return unit.LenY(value);
}

std::optional<TBoxError> ReadLengthBox(std::string_view text, const char* box,
                                       const TLengthUnit& unit, double& out, bool positive,
                                       std::optional<double> filled) {
  const auto v = filled ? ReadLengthKeeping(text, *filled, unit) : ReadLength(text, unit);
  if (!v || !common::Within(common::kLengthBound, *v)) return TBoxError{box, kMsgBadValue};
  // Zero is refused as well as negatives, and out is still unwritten here, so a refused box leaves
  // the caller's value alone.
  if (positive && *v <= 0.0) return TBoxError{box, kMsgSizeNotPositive};
  out = *v;
  return std::nullopt;
}

std::optional<TBoxError> ReadPositionBox(std::string_view text, const char* box,
                                         const TLengthUnit& unit, double& out,
                                         std::optional<double> filled) {
  double v = 0.0;
  // Reads into the local v because ReadLengthBox writes its result before the position bound is
  // tested; passing out directly would leave a refused position in it.
  if (auto e = ReadLengthBox(text, box, unit, v, false, filled)) return e;
  if (!common::Within(common::kPositionBound, v)) return TBoxError{box, kMsgBadValue};
  out = v;
  return std::nullopt;
}

// Empty text counts as blank, but a tab does not, since only the space character is skipped.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

TComponent* LiveComponent(Board& board, int component) {
  // An index of -1, which a finished or cancelled component edit leaves behind, ends here as
  // nullptr.
  if (component < 0 || static_cast<std::size_t>(component) >= board.BoardComponents.size())
    return nullptr;
  TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
  return c.alive ? &c : nullptr;
}

}  // namespace layout
