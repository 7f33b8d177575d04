#pragma once
// The length box of every window: a text box showing a length in the display unit. Its text is
// the length rounded to 0.001 of the unit (a millimetre in inches shows as 0.039), so a window
// that read an untouched box back would store the rounding over a length nobody typed. The box
// remembers the length it was filled with and the text that showed it, and gives that length
// back while it still shows that text, whatever the unit is by then.
#include <QLineEdit>
#include <optional>

namespace commonui {

// Fills the box with `length` (world units) in the unit of `unitFactor` (world units per unit).
void ShowLength(QLineEdit* box, double length, double unitFactor);
// The length the box stands for: the one it was filled with while it shows the text it was
// filled with; `fallback`, when given, for an empty text or a lone "-"; else its text read in
// the unit (common::ConversionError names a text that is no number).
double BoxLength(const QLineEdit* box, double unitFactor,
                 std::optional<double> fallback = std::nullopt);
// Whether the box still shows the text it was filled with.
bool ShowsFilledLength(const QLineEdit* box);

}  // namespace commonui
