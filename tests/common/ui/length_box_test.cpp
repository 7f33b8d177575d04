#include "common/ui/length_box.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <optional>
#include <string>

#include "common/numformat.h"
#include "common/units.h"

namespace commonui {
namespace {

// Lengths no unit shows exactly: each unit rounds them to its 0.001.
constexpr double kLengths[] = {0.7955, 1.0, 7.5, -30.0001, 1.23456789};
constexpr double kUnits[] = {common::kUnitsPerMm, common::kUnitsPerMil, common::kUnitsPerInch};

TEST(LengthBox, UntouchedGivesTheLengthItWasFilledWithInEveryUnit) {
  QLineEdit box;
  for (const double unit : kUnits)
    for (const double length : kLengths) {
      SCOPED_TRACE(::testing::Message() << length << " in " << unit);
      ShowLength(&box, length, unit);
      EXPECT_EQ(BoxLength(&box, unit), length);
      EXPECT_TRUE(ShowsFilledLength(&box));
      // The unit switched since: the text it still shows is the length it was filled with.
      const double other = unit == common::kUnitsPerMm ? common::kUnitsPerInch : common::kUnitsPerMm;
      EXPECT_EQ(BoxLength(&box, other), length);
    }
}

TEST(LengthBox, TypedTextIsReadInTheUnit) {
  const char sep = common::LocaleDecimalSeparator();
  const std::string half = std::string("0") + sep + "5";
  struct Case {
    std::string typed;
    double unit;
    std::optional<double> fallback;
    double expected;
  } const cases[] = {
      {half, common::kUnitsPerMm, std::nullopt, 1.5},
      {half, common::kUnitsPerInch, std::nullopt, 38.1},
      {"", common::kUnitsPerMm, 4.0, 4.0},    // empty: the fallback
      {"-", common::kUnitsPerMm, 4.0, 4.0},   // a sign alone: still being typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QLineEdit box;
    ShowLength(&box, 0.7955, c.unit);
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QString::fromStdString(c.typed));
    EXPECT_FALSE(ShowsFilledLength(&box));
    EXPECT_DOUBLE_EQ(BoxLength(&box, c.unit, c.fallback), c.expected);
  }
  // Typed back to what it showed: the length it was filled with again.
  QLineEdit box;
  ShowLength(&box, 0.7955, common::kUnitsPerMm);
  const QString shown = box.text();
  box.setText(half.c_str());
  box.setText(shown);
  EXPECT_EQ(BoxLength(&box, common::kUnitsPerMm), 0.7955);
  // No number, and no fallback for an empty box: the reader is told.
  box.setText("1e");
  EXPECT_THROW(BoxLength(&box, common::kUnitsPerMm), common::ConversionError);
  box.clear();
  EXPECT_THROW(BoxLength(&box, common::kUnitsPerMm), common::ConversionError);
}

}  // namespace
}  // namespace commonui
