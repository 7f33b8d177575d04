#pragma once
// The length box of every window: a text box showing a length in the display unit. Its text is
// the length rounded to 0.001 of the unit (a millimetre in inches shows as 0.039), so a window
// that read an untouched box back would store the rounding over a length nobody typed. The box
// remembers the length it was filled with, the text that showed it and the unit it was shown in,
// and gives that length back while it still shows that text in that unit. The same text read in
// another unit is another length: a window whose unit changes fills its boxes again.
#include <QLineEdit>
#include <optional>

namespace commonui {

// Fills the box with `length` (world units) in the unit of `unitFactor` (world units per unit).
void ShowLength(QLineEdit* box, double length, double unitFactor);
// The length the box stands for: the one it was filled with while it shows the text it was
// filled with and `unitFactor` is the unit it was filled in; `fallback`, when given, for an empty text or a lone "-"; else its text read in
// the unit (common::ConversionError names a text that is no number).
double BoxLength(const QLineEdit* box, double unitFactor,
                 std::optional<double> fallback = std::nullopt);
// Whether the box still shows the text it was filled with, in the unit of `unitFactor`.
bool ShowsFilledLength(const QLineEdit* box, double unitFactor);
// A box that keeps its text from one showing of its window to the next, filled in another unit
// than `unitFactor`: filled again with the length it stands for in the unit it was filled in,
// so that a change of the display unit keeps the length (10 mm does not come back as 10 in).
// A text that is no number is left as it is.
void KeepLengthInUnit(QLineEdit* box, double unitFactor);

}  // namespace commonui
