#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

// A number box whose text is not a number. Dialog handlers let it escape: the application's
// handler absorbs it without a message and the rest of the handler does not run.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& text);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The decimal separator of the user's locale ("," or "."), the one every number box shows and
// takes. Read from the C library's numeric locale, which the program sets from the environment
// at start-up; any other separator is taken as ".".
char LocaleDecimalSeparator();

// The shortest decimal text that reads back as the same double, never with an exponent, with
// the given separator; -0 is written as "0".
std::string FormatReal(double value, char decimalSeparator);
// The text of a real number: optional blanks around it, an optional sign, digits with at most
// one decimal separator (the given one only) and an optional exponent. Anything else, an empty
// text, a lone sign, and values out of the double range raise ConversionError.
double ParseReal(std::string_view text, char decimalSeparator);

// A length as the user sees it: round(value x 1000 / unitFactor) / 1000 in the display unit
// (halves to even). Y is shown negated, so that the displayed Y grows upwards.
double LengthToDisplay(double value, double unitFactor);
std::string FormatLength(double value, double unitFactor, char decimalSeparator);
std::string FormatLengthY(double value, double unitFactor, char decimalSeparator);
// A typed length back into world units: number x unitFactor, not rounded. Raises
// ConversionError as ParseReal.
double ParseLength(std::string_view text, double unitFactor, char decimalSeparator);
double ParseLengthY(std::string_view text, double unitFactor, char decimalSeparator);
// A box that was filled with FormatLength(shown) and still holds that text stands for `shown`
// itself, not its rounding: an OK that leaves the box alone keeps the value. Otherwise as
// ParseLength.
double ParseLengthShown(std::string_view text, double shown, double unitFactor,
                        char decimalSeparator);

}  // namespace common
