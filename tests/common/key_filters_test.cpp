/*
 * Runs each typed character through four key filters and compares what is left of it with a table.
 * A filter takes the character by reference and keeps it, swaps it for the given decimal
 * separator, or sets it to 0 to drop the key.
 */
#include "common/key_filters.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(KeyFilters, NumberBoxesTakeOnlyTheirCharacters) {
  struct Case {
    char32_t typed;
    char32_t digit, intList, floatDot, floatComma, floatListComma;
  };
  const Case cases[] = {
      {U'7', U'7', U'7', U'7', U'7', U'7'},
      {8, 8, 8, 8, 8, 8},                  // backspace
      {U'-', 0, U'-', U'-', U'-', U'-'},
      {U';', 0, U';', 0, 0, U';'},
      {U'.', 0, 0, U'.', U',', U','},      // typed "." becomes the locale's separator
      {U',', 0, 0, U'.', U',', U','},
      {U'a', 0, 0, 0, 0, 0},
      {U' ', 0, 0, 0, 0, 0},
      {13, 0, 0, 0, 0, 0},                 // Enter
      {U'е', 0, 0, 0, 0, 0},               // a Cyrillic letter
      {U'+', 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The filters overwrite their argument, so k is reloaded before each call; otherwise a 0 left
    // by one filter would be fed to the next.
    char32_t k = c.typed;
    FilterDigitKey(k);
    EXPECT_EQ(k, c.digit) << static_cast<int>(c.typed);
    k = c.typed;
    FilterIntListKey(k);
    EXPECT_EQ(k, c.intList) << static_cast<int>(c.typed);
    k = c.typed;
    FilterFloatKey(k, '.');
    EXPECT_EQ(k, c.floatDot) << static_cast<int>(c.typed);
    k = c.typed;
    FilterFloatKey(k, ',');
    EXPECT_EQ(k, c.floatComma) << static_cast<int>(c.typed);
    k = c.typed;
    FilterFloatListKey(k, ',');
    EXPECT_EQ(k, c.floatListComma) << static_cast<int>(c.typed);
  }
}

}  // namespace
}  // namespace common
