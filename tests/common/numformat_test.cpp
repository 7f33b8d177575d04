/*
 * Checks the conversion between stored numbers and the text a user reads or types, in both
 * directions. Showing a length divides it by a unit factor and rounds to thousandths; reading one
 * multiplies by the same factor and rounds nothing. Plain reals go through a separate pair of
 * functions that must give back the same double. The last test changes the numeric locale of the
 * whole process, so it has to restore it.
 */
#include "common/numformat.h"

#include <clocale>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "common/units.h"

namespace common {
namespace {

constexpr double kMm = UnitFactorOf(DisplayUnit::Mm);
constexpr double kMil = UnitFactorOf(DisplayUnit::Mil);
constexpr double kIn = UnitFactorOf(DisplayUnit::In);

struct FormatCase {
  double value;
  double factor;
  char sep;
  const char* shown;
};

TEST(NumFormat, LengthsAreShownRoundedToThousandthsInTheShortestForm) {
  const FormatCase cases[] = {
      {3.81, kMm, '.', "1.27"},
      {3.81, kMm, ',', "1,27"},
      {3.81, kMil, '.', "50"},
      {3.81, kIn, '.', "0.05"},
      {0.99, kMm, '.', "0.33"},
      {1.0, kMm, '.', "0.333"},
      {2.0, kMm, '.', "0.667"},
      {0.0, kMm, '.', "0"},
      {-3.0, kMm, '.', "-1"},
      {3000000.0, kMm, '.', "1000000"},   // never an exponent
      {0.0015, 1.0, '.', "0.002"},        // 1.5 thousandths: half to even gives 2
      {0.0025, 1.0, '.', "0.002"},        // 2.5 thousandths: half to even gives 2
      {-0.0004, 1.0, '.', "0"},           // rounds to zero: no "-0"
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatLength(c.value, c.factor, c.sep), c.shown) << c.value << " / " << c.factor;
}

TEST(NumFormat, YIsShownNegated) {
  EXPECT_EQ(FormatLengthY(3.81, kMm, '.'), "-1.27");
  EXPECT_EQ(FormatLengthY(-3.0, kMm, ','), "1");
  EXPECT_EQ(FormatLengthY(0.0, kMm, '.'), "0");
  EXPECT_DOUBLE_EQ(ParseLengthY("1,27", kMm, ','), -3.81);
}

TEST(NumFormat, TypedLengthsAreStoredUnrounded) {
  EXPECT_DOUBLE_EQ(ParseLength("1.27", kMm, '.'), 1.27 * 3.0);
  // Shown, this length would round to 0; typed, it must survive as 0.0001 * 3.
  EXPECT_DOUBLE_EQ(ParseLength("0.0001", kMm, '.'), 0.0003);
  EXPECT_DOUBLE_EQ(ParseLength("50", kMil, '.'), 50 * 0.0762);
  EXPECT_DOUBLE_EQ(ParseLength(" -2,5 ", kIn, ','), -2.5 * 76.2);
}

// Compared exactly, not nearly: the text must carry enough digits to restore values such as 1/3
// bit for bit.
TEST(NumFormat, FormattedValuesReadBack) {
  for (double v : {0.1, 1.0 / 3.0, 123456.789, -0.001, 1e-7, 2.5e15}) {
    EXPECT_EQ(ParseReal(FormatReal(v, ','), ','), v) << v;
    EXPECT_EQ(ParseReal(FormatReal(v, '.'), '.'), v) << v;
  }
}

TEST(NumFormat, ParserAcceptsSignsFractionsAndExponents) {
  EXPECT_EQ(ParseReal("+1.5", '.'), 1.5);
  EXPECT_EQ(ParseReal(".5", '.'), 0.5);
  EXPECT_EQ(ParseReal("5.", '.'), 5.0);
  EXPECT_EQ(ParseReal("1e3", '.'), 1000.0);
  EXPECT_EQ(ParseReal("2,5E-1", ','), 0.25);
  EXPECT_EQ(ParseReal("\t7 ", '.'), 7.0);
}

// The separator is never guessed, so "1.5" fails where a comma is expected. "1e999" is well formed
// but too large for a double.
TEST(NumFormat, TextsThatAreNotNumbersRaiseTheConversionError) {
  const std::pair<const char*, char> bad[] = {
      {"", '.'},     {" ", '.'},     {"-", '.'},      {"+", '.'},    {".", '.'},
      {"1,5", '.'},  {"1.5", ','},   {"1.2.3", '.'},  {"12abc", '.'}, {"1e", '.'},
      {"1e+", '.'},  {"--1", '.'},   {"1 2", '.'},    {"nan", '.'},  {"inf", '.'},
      {"1e999", '.'}, {"0x10", '.'}, {"1%", '.'},
  };
  for (const auto& [text, sep] : bad) {
    EXPECT_THROW(ParseReal(text, sep), ConversionError) << '"' << text << "\" with " << sep;
    EXPECT_THROW(ParseLength(text, kMm, sep), ConversionError) << text;
  }
  // The loop above already requires "12abc" to throw; here only the text carried by the error is
  // checked.
  try {
    ParseReal("12abc", '.');
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.Text(), "12abc");
  }
}

TEST(NumFormat, SeparatorComesFromTheNumericLocale) {
  // The suites run under LC_ALL=C.UTF-8; a locale with a decimal comma is tried when present.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
  EXPECT_EQ(LocaleDecimalSeparator(), '.');
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    // A null result means the locale is not installed and the current one stays set.
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      EXPECT_EQ(LocaleDecimalSeparator(), ',') << name;
      break;
    }
  }
  // The name was copied into a string because later setlocale calls may overwrite the returned
  // buffer.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace common
