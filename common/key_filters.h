#pragma once

namespace common {

// Key filters of the number boxes of every program, on the one character of a key press; a
// refused key becomes 0. A typed "." or "," becomes the locale's decimal separator, so a user
// never produces a text that the number parser of his locale refuses.
// The separator comes from common::LocaleDecimalSeparator() in the programs.
void FilterDigitKey(char32_t& key);
void FilterFloatKey(char32_t& key, char decimalSeparator);
// Lists of numbers separated by ";" (integers may be negative).
void FilterIntListKey(char32_t& key);
void FilterFloatListKey(char32_t& key, char decimalSeparator);

}  // namespace common
