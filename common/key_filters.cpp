/*
 * Decides for one typed character at a time whether a number box takes it, changing the key in
 * place; the two float filters share one routine and differ only in the semicolon.
 */
#include "common/key_filters.h"

namespace common {
namespace {

constexpr char32_t kBackspace = 8;

bool IsDigit(char32_t k) { return k >= U'0' && k <= U'9'; }

void FilterFloat(char32_t& key, char sep, bool list) {
  // The swap comes before the test, so with sep ',' a typed '.' passes as ','. Only the single
  // character is seen, so its place in the number is not judged.
  if (key == U'.' && sep == ',') key = U',';
  else if (key == U',' && sep == '.') key = U'.';
  const bool pass = IsDigit(key) || key == kBackspace || key == static_cast<char32_t>(sep) ||
                    key == U'-' || (list && key == U';');
  if (!pass) key = 0;
}

}  // namespace

void FilterDigitKey(char32_t& key) {
  if (!IsDigit(key) && key != kBackspace) key = 0;
}

void FilterFloatKey(char32_t& key, char decimalSeparator) {
  FilterFloat(key, decimalSeparator, false);
}

void FilterIntListKey(char32_t& key) {
  if (!IsDigit(key) && key != kBackspace && key != U'-' && key != U';') key = 0;
}

void FilterFloatListKey(char32_t& key, char decimalSeparator) {
  FilterFloat(key, decimalSeparator, true);
}

}  // namespace common
