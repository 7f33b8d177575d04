#include "common/ui/length_box.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <string>

#include "common/numformat.h"
#include "common/ui/dialog_frame.h"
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
      EXPECT_TRUE(ShowsFilledLength(&box, unit));
      // The same text read in another unit is another length, not the one it was filled with.
      const double other = unit == common::kUnitsPerMm ? common::kUnitsPerInch : common::kUnitsPerMm;
      EXPECT_FALSE(ShowsFilledLength(&box, other));
      EXPECT_DOUBLE_EQ(BoxLength(&box, other),
                       common::ParseLength(box.text().toStdString(), other, common::LocaleDecimalSeparator()));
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
    EXPECT_FALSE(ShowsFilledLength(&box, c.unit));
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

// A window's length box filled with 1 mm, typed to 25.4 mm, the unit switched to inches and back
// while the window is up: the box stands for 25.4 mm all along, though in inches it shows "1", the
// text it was first filled with.
TEST(LengthBox, ATypedLengthKeepsItsValueThroughAUnitSwitchAndBack) {
  struct Window : TDialogFrame {
    Window() : TDialogFrame("TLengthWindow", "", nullptr) {
      auto* g = new QGridLayout(this);
      Row(g, 0, Label("StaticText1", "X:"), box = LengthBox("Edit1"), true);
    }
    QLineEdit* box = nullptr;
  } w;
  double factor = common::kUnitsPerMm;
  w.UnitFactor = [&factor] { return factor; };
  w.show();
  w.ShowLength(w.box, 1.0 * common::kUnitsPerMm);
  const std::string typed = std::string("25") + common::LocaleDecimalSeparator() + "4";
  w.box->setText(QString::fromStdString(typed));
  w.box->setModified(true);
  factor = common::kUnitsPerInch;
  w.ApplyUnitLabels("in");
  EXPECT_EQ(w.box->text().toStdString(), "1");
  EXPECT_DOUBLE_EQ(BoxLength(w.box, factor), 25.4 * common::kUnitsPerMm);
  factor = common::kUnitsPerMm;
  w.ApplyUnitLabels("mm");
  EXPECT_EQ(w.box->text().toStdString(), typed);
  EXPECT_DOUBLE_EQ(BoxLength(w.box, factor), 25.4 * common::kUnitsPerMm);
}

}  // namespace
}  // namespace commonui
