#include <gtest/gtest.h>

#include "common/cp1251.h"

namespace common {
namespace {

TEST(LowerCaseCp1251, LowersLatinAndCyrillicCapitalsOnly) {
  EXPECT_EQ(LowerCaseCp1251("ABC xyz 09/\\.LIB"), "abc xyz 09/\\.lib");
  EXPECT_EQ(LowerCaseCp1251("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
            "абвгдежзийклмнопрстуфхцчшщъыьэюя");
  EXPECT_EQ(LowerCaseCp1251("Ёё№€"), "Ёё№€");  // outside the lowered ranges
  EXPECT_EQ(LowerCaseCp1251("\xD0"), "\xD0");     // a cut sequence stays as it is
}

}  // namespace
}  // namespace common
