#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pattern.h"

namespace common {

// The small windows shared by the programs keep their logic here, so that it is tested without
// widgets. Lengths: world units (1/3 mm); `unitFactor` world units per display unit.

// Length entry: the value the caller gets. `accepted` is whether the user pressed OK; an empty
// text, a lone "-" or a text that is not a number keep `value`.
double LengthEntryResult(bool accepted, std::string_view text, double value, double unitFactor,
                         char decimalSeparator);

// Grid steps editor: the smallest step it stores.
inline constexpr double kMinGridStep = 0.01;
// The step a typed text stands for, raised to kMinGridStep; nothing for a text that is not (yet)
// a number.
std::optional<double> GridStepFromText(std::string_view text, double unitFactor,
                                       char decimalSeparator);
// One entry of the steps list: the step's display text, a blank and the unit label.
std::string GridStepRow(double step, double unitFactor, std::string_view unitLabel,
                        char decimalSeparator);

// Array paste: the offsets of the copies, columns outer and rows inner, every pair but (1, 1).
// Each offset is spacing x (index - 1) x unitFactor, kept as a double (a 2.54 mm pitch stays
// 2.54 mm instead of being rounded to whole world units), whatever the grid: the copies lie at
// the spacing typed. Nothing when any box does not hold a number, so that the caller
// leaves its clipboard and board alone, and nothing for more than kMaxArrayCopies pairs.
// Counts below 1 give no copies.
inline constexpr long long kMaxArrayCopies = 65536;
struct ArrayPasteInput {
  std::string columns;
  std::string rows;
  std::string xSpacing;
  std::string ySpacing;
  // The spacings in world units where a box stands for a length exactly (it shows that length
  // rounded to its unit): read from its text, the rounding would be taken for the spacing.
  std::optional<double> xLength = std::nullopt;
  std::optional<double> yLength = std::nullopt;
};
std::optional<std::vector<TDPoint>> ArrayPasteOffsets(const ArrayPasteInput& input,
                                                      double unitFactor, char decimalSeparator);

// Directory chooser: the folder the tree opens at. A path naming an existing folder opens there;
// anything else at the user's home folder (or the file system's root when there is none).
std::filesystem::path DirectoryChooserStart(const std::filesystem::path& path);
// The two roots the tree offers on Linux: the file system's root and the home folder.
std::vector<std::filesystem::path> DirectoryChooserRoots();

}  // namespace common
