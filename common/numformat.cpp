#include "common/numformat.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <system_error>

#include "common/rounding.h"

namespace common {

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid floating point value"), text_(text) {}

char LocaleDecimalSeparator() {
  const std::lconv* lc = std::localeconv();
  if (lc != nullptr && lc->decimal_point != nullptr && lc->decimal_point[0] == ',' &&
      lc->decimal_point[1] == '\0')
    return ',';
  return '.';
}

std::string FormatReal(double value, char decimalSeparator) {
  if (value == 0.0) value = 0.0;  // no "-0"
  // Fixed notation of the largest double takes 309 digits; the shortest round-trip form is
  // never longer than that plus sign and fraction.
  std::array<char, 400> buf;
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
  if (res.ec != std::errc()) return "0";
  std::string out(buf.data(), res.ptr);
  for (char& c : out)
    if (c == '.') c = decimalSeparator;
  return out;
}

double ParseReal(std::string_view text, char decimalSeparator) {
  const std::string original(text);
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  std::string s;
  s.reserve(e - b);
  std::size_t i = b;
  bool negative = false;
  if (i < e && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int digits = 0;
  bool separatorSeen = false;
  for (; i < e; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      s += c;
      ++digits;
    } else if (c == decimalSeparator && !separatorSeen) {
      s += '.';
      separatorSeen = true;
    } else {
      break;
    }
  }
  if (digits == 0) throw ConversionError(original);
  if (i < e && (text[i] == 'e' || text[i] == 'E')) {
    s += 'e';
    ++i;
    if (i < e && (text[i] == '+' || text[i] == '-')) s += text[i++];
    int expDigits = 0;
    for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits) s += text[i];
    if (expDigits == 0) throw ConversionError(original);
  }
  if (i != e) throw ConversionError(original);
  double v = 0.0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
    throw ConversionError(original);
  return negative ? -v : v;
}

double LengthToDisplay(double value, double unitFactor) {
  return RoundHalfEvenReal(value * 1000.0 / unitFactor) / 1000.0;
}

std::string FormatLength(double value, double unitFactor, char decimalSeparator) {
  return FormatReal(LengthToDisplay(value, unitFactor), decimalSeparator);
}

std::string FormatLengthY(double value, double unitFactor, char decimalSeparator) {
  return FormatReal(LengthToDisplay(-value, unitFactor), decimalSeparator);
}

namespace {

// A length typed in one unit is the same length typed in another (0.1 in, 100 mil, 2.54 mm):
// the product of the number and the unit's factor carries the binary rounding of each, and a
// length on a half of the file's thousandth would be stored either side of it by the unit it was
// typed in. Kept to a billionth of the internal unit, far below what a file holds, the three are
// one number.
double OneLengthInEveryUnit(double length) {
  constexpr double kGrain = 1e9;
  if (!(std::abs(length) < 1e6)) return length;
  return std::round(length * kGrain) / kGrain;
}

}  // namespace

double ParseLength(std::string_view text, double unitFactor, char decimalSeparator) {
  return OneLengthInEveryUnit(ParseReal(text, decimalSeparator) * unitFactor);
}

double ParseLengthShown(std::string_view text, double shown, double unitFactor,
                        char decimalSeparator) {
  if (text == FormatLength(shown, unitFactor, decimalSeparator)) return shown;
  return ParseLength(text, unitFactor, decimalSeparator);
}

double ParseLengthY(std::string_view text, double unitFactor, char decimalSeparator) {
  return -ParseLength(text, unitFactor, decimalSeparator);
}

}  // namespace common
