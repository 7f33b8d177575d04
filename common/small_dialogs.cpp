/*
 * Works out what the small dialogs hand back from the texts typed in them: a length, a grid step,
 * the offsets of an array paste, the folder a tree opens at. A ConversionError from the parsers
 * ends here and becomes the old value or an empty optional, so callers decide by the result alone.
 * Lengths come and go in world units; unitFactor matters only where a text is read or shown.
 */
#include "common/small_dialogs.h"

#include <cstdlib>
#include <system_error>

#include "common/numformat.h"
#include "common/rounding.h"

namespace common {
namespace {

bool IsNoNumberYet(std::string_view text) { return text.empty() || text == "-"; }

// A count box: digits only, as its key filter lets through.
std::optional<long long> ParseCount(std::string_view text) {
  // At most nine digits, so the product of two counts stays below 10^18 and fits a long long when
  // the number of copies is checked.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<double> ParseSpacing(std::string_view text, char decimalSeparator) {
  try {
    return ParseReal(text, decimalSeparator);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace

double LengthEntryResult(bool accepted, std::string_view text, double value, double unitFactor,
                         char decimalSeparator) {
  if (!accepted || IsNoNumberYet(text)) return value;
  try {
    // OK on the text as shown keeps the length itself, not its rounding to the display unit.
    return ParseLengthShown(text, value, unitFactor, decimalSeparator);
  } catch (const ConversionError&) {
    return value;
  }
}

std::optional<double> GridStepFromText(std::string_view text, double unitFactor,
                                       char decimalSeparator) {
  if (IsNoNumberYet(text)) return std::nullopt;
  try {
    const double step = ParseLength(text, unitFactor, decimalSeparator);
    // Zero and negative steps are raised too: -5 gives 0.01.
    return step < kMinGridStep ? kMinGridStep : step;
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

std::string GridStepRow(double step, double unitFactor, std::string_view unitLabel,
                        char decimalSeparator) {
  return FormatLength(step, unitFactor, decimalSeparator) + " " + std::string(unitLabel);
}

std::optional<std::vector<TDPoint>> ArrayPasteOffsets(const ArrayPasteInput& input,
                                                      double unitFactor, char decimalSeparator) {
  const std::optional<long long> columns = ParseCount(input.columns);
  const std::optional<long long> rows = ParseCount(input.rows);
  const std::optional<double> dx = ParseSpacing(input.xSpacing, decimalSeparator);
  const std::optional<double> dy = ParseSpacing(input.ySpacing, decimalSeparator);
  if (!columns || !rows || !dx || !dy) return std::nullopt;
  // More copies than any board holds would only hang the program.
  if (*columns * *rows > kMaxArrayCopies) return std::nullopt;
  // An exact length is in world units already, so only a typed spacing takes unitFactor: 2.54 at
  // factor 3 puts the third column at 2.54 x 2 x 3 = 15.24.
  const auto step = [unitFactor](double typed, const std::optional<double>& length, long long n) {
    return length ? *length * static_cast<double>(n) : typed * static_cast<double>(n) * unitFactor;
  };
  std::vector<TDPoint> offsets;
  // A count of 0 ends as an empty list, not as nullopt: the input was valid but asks for no
  // copies.
  for (long long c = 1; c <= *columns; ++c) {
    for (long long r = 1; r <= *rows; ++r) {
      if (c == 1 && r == 1) continue;
      // From the spacing anew for every copy, never accumulated.
      offsets.push_back({step(*dx, input.xLength, c - 1), step(*dy, input.yLength, r - 1)});
    }
  }
  return offsets;
}

std::filesystem::path DirectoryChooserStart(const std::filesystem::path& path) {
  std::error_code ec;
  if (!path.empty() && std::filesystem::is_directory(path, ec)) return path;
  // The roots start with "/", so back() has an element: the home folder when one was found.
  return DirectoryChooserRoots().back();
}

std::vector<std::filesystem::path> DirectoryChooserRoots() {
  std::vector<std::filesystem::path> roots{"/"};
  std::error_code ec;
  // getenv gives null for an unset variable, so the pointer is tested before it is read.
  if (const char* home = std::getenv("HOME"); home && *home && std::filesystem::is_directory(home, ec))
    roots.emplace_back(home);
  return roots;
}

}  // namespace common
