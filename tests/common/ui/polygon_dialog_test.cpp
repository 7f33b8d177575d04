#include "common/ui/polygon_dialog.h"

#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "common/numformat.h"
#include "common/units.h"
#include "platform/dialogs.h"

namespace commonui {
namespace {

using common::TDPoint;

class PolygonDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    form.PolygonWidth = 10.0;
    form.PolygonHeight = 10.0;
  }
  void SelectLines(std::initializer_list<int> lines) {
    form.ListBox1->clearSelection();
    for (int i : lines) form.ListBox1->item(i)->setSelected(true);
  }
  QString Line(int i) const { return form.ListBox1->item(i)->text(); }
  // Sets a box without its change handler (which would edit the picked vertex).
  static void SetQuiet(QLineEdit* edit, const char* text) {
    const QSignalBlocker block(edit);
    edit->setText(text);
  }

  TPPForm form;
};

TEST_F(PolygonDialog, ShowingWithoutVerticesGeneratesFromTheControls) {
  SetQuiet(form.Edit1, "4");
  {
    const QSignalBlocker block(form.ComboBox1);
    form.ComboBox1->setCurrentIndex(0);  // "Вершина"
  }
  form.show();
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
  ASSERT_EQ(form.PolygonVertices.size(), 4u);
  EXPECT_NEAR(form.PolygonVertices[0].x, 0.0, 1e-9);
  EXPECT_NEAR(form.PolygonVertices[0].y, 5.0, 1e-9);
  EXPECT_EQ(form.ListBox1->count(), 4);
  EXPECT_TRUE(form.Edit1->isEnabled());
  EXPECT_FALSE(form.ListBox1->isEnabled());
  EXPECT_FALSE(form.PolygonAccepted);
  EXPECT_EQ(form.PolygonSelected, -1);
  form.hide();

  // Changing the alignment regenerates at once.
  form.ComboBox1->setCurrentIndex(1);
  EXPECT_NEAR(form.PolygonVertices[0].x, 5.0 / std::sqrt(2.0), 1e-9);
  EXPECT_EQ(form.PolygonStyle().alignment, common::PolygonAlignment::Edge);
}

TEST_F(PolygonDialog, ShowingWithVerticesListsThemUnchanged) {
  form.PolygonVertices = {{3.0, -6.0}, {1.5, 0.0}};
  form.FormShow();
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), 1);
  EXPECT_EQ(form.PolygonVertices, (std::vector<TDPoint>{{3.0, -6.0}, {1.5, 0.0}}));
  // mm: 3 units = 1 mm, and the shown Y grows upwards; no closing parenthesis.
  EXPECT_EQ(Line(0), QString("1 (X1; Y2"));
  EXPECT_EQ(Line(1), QString("2 (X0.5; Y0"));
  EXPECT_TRUE(form.ListBox1->isEnabled());
  EXPECT_FALSE(form.Edit1->isEnabled());
}

TEST_F(PolygonDialog, EmptyCountBoxLeavesTheListAndShowPutsEight) {
  form.PolygonVertices = {{1.0, 1.0}};
  SetQuiet(form.Edit1, "");
  EXPECT_THROW(form.MakeRegularPolygon(), common::ConversionError);
  EXPECT_THROW(form.Edit1Change(), common::ConversionError);
  EXPECT_EQ(form.PolygonVertices.size(), 1u);
  form.Edit1->setText("");  // through the signal: absorbed, nothing changes
  EXPECT_EQ(form.PolygonVertices.size(), 1u);

  form.PolygonVertices.clear();
  form.FormShow();
  EXPECT_EQ(form.Edit1->text(), QString("8"));
  EXPECT_EQ(form.PolygonVertices.size(), 8u);

  form.Edit1->setText("0");
  EXPECT_TRUE(form.PolygonVertices.empty());
  form.Edit1->setText("99999");  // more than a pad polygon can hold in a file
  EXPECT_TRUE(form.PolygonVertices.empty());
}

TEST_F(PolygonDialog, InsertWithNothingPickedGoesToTheFront) {
  form.PolygonVertices = {{3.0, 3.0}};
  form.FormShow();
  SetQuiet(form.Edit2, "1");
  SetQuiet(form.Edit3, "2");
  form.Button5Click();
  EXPECT_EQ(form.PolygonSelected, 0);
  SetQuiet(form.Edit2, "4");
  form.Button5Click();
  EXPECT_EQ(form.PolygonVertices,
            (std::vector<TDPoint>{{12.0, -6.0}, {3.0, -6.0}, {3.0, 3.0}}));
  EXPECT_EQ(form.ListBox1->count(), 3);

  SetQuiet(form.Edit3, "abc");
  form.Button5Click();  // silently nothing
  EXPECT_EQ(form.PolygonVertices.size(), 3u);
}

TEST_F(PolygonDialog, AddAppendsAndRefusesANonNumber) {
  form.PolygonVertices = {{3.0, 3.0}};
  form.FormShow();
  form.Edit2->setText("-1.5");
  form.Edit3->setText("0.5");
  form.Button1Click();
  ASSERT_EQ(form.PolygonVertices.size(), 2u);
  EXPECT_EQ(form.PolygonVertices[1], (TDPoint{-4.5, -1.5}));
  form.Edit2->setText("");
  EXPECT_THROW(form.Button1Click(), common::ConversionError);
  EXPECT_EQ(form.PolygonVertices.size(), 2u);
}

// A vertex beyond the drawing's reach, which no board file holds, is refused: "Добавить" and
// "Вставить" say so, naming the number, and add nothing; typed over a picked vertex it is not
// taken.
TEST_F(PolygonDialog, AVertexBeyondTheDrawingsReachIsRefused) {
  std::vector<std::string> told;
  const platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    told.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  });
  form.PolygonVertices = {{3.0, 3.0}};
  form.show();
  struct Case {
    const char* x;
    const char* y;
    QPushButton* button;
    const char* named;
  };
  for (const Case& c : {Case{"4000", "1", form.Button1, "4000"}, Case{"1", "-4000", form.Button1, "-4000"},
                        Case{"4000", "1", form.Button5, "4000"}}) {
    SCOPED_TRACE(c.button->text().toStdString() + " " + c.x + " " + c.y);
    told.clear();
    SetQuiet(form.Edit2, c.x);
    SetQuiet(form.Edit3, c.y);
    c.button->click();
    EXPECT_EQ(form.PolygonVertices, (std::vector<TDPoint>{{3.0, 3.0}}));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::string("Число \"") + c.named + "\" вне допустимого диапазона");
  }
  SelectLines({0});
  form.Edit2->setText("4000");
  EXPECT_EQ(form.PolygonVertices, (std::vector<TDPoint>{{3.0, 3.0}}));
}

TEST_F(PolygonDialog, PickingALineFillsTheBoxesWithoutChangingTheVertex) {
  form.PolygonVertices = {{3.0, -6.0}, {4.5, 1.5}};
  form.FormShow();
  SelectLines({1});
  EXPECT_EQ(form.PolygonSelected, 1);
  EXPECT_EQ(form.Edit2->text(), QString("1.5"));
  EXPECT_EQ(form.Edit3->text(), QString("-0.5"));
  EXPECT_EQ(form.PolygonVertices[1], (TDPoint{4.5, 1.5}));

  // Typing then edits the picked vertex; a lone "-" waits for the digit.
  form.Edit3->setText("-");
  EXPECT_EQ(form.PolygonVertices[1], (TDPoint{4.5, 1.5}));
  form.Edit3->setText("-2");
  EXPECT_EQ(form.PolygonVertices[1], (TDPoint{4.5, 6.0}));
  EXPECT_EQ(Line(1), QString("2 (X1.5; Y-2"));
}

// Typing one coordinate of the picked vertex leaves the other as it was: its box shows it
// rounded to 0.001 of the unit, and that rounding must not be written over what nobody typed.
TEST_F(PolygonDialog, TypingOneCoordinateKeepsTheOtherExactly) {
  const TDPoint exact{0.7955, 1.23456789};
  for (const common::DisplayUnit unit :
       {common::DisplayUnit::Mm, common::DisplayUnit::Mil, common::DisplayUnit::In})
    for (const bool typeX : {true, false}) {
      SCOPED_TRACE(::testing::Message() << common::UnitName(unit) << (typeX ? " X" : " Y"));
      form.ApplyUnitLabels(unit);
      form.PolygonVertices = {{3.0, -6.0}, exact};
      form.FormShow();
      SelectLines({1});
      QLineEdit* typed = typeX ? form.Edit2 : form.Edit3;
      typed->setFocus();
      typed->selectAll();
      QTest::keyClicks(typed, "2");
      const TDPoint v = form.PolygonVertices[1];
      const double two = 2.0 * common::UnitFactorOf(unit);
      EXPECT_EQ(typeX ? v.y : v.x, typeX ? exact.y : exact.x);
      EXPECT_DOUBLE_EQ(typeX ? v.x : -v.y, two);
    }
}

// A vertex picked at one showing in millimetres; the unit is inches by the next showing, where
// the user types 1 and 1 and adds a vertex with none picked: the boxes read in inches, though
// their texts are those the earlier pick had filled them with.
TEST_F(PolygonDialog, BoxesTypedAtALaterShowingAreReadInItsUnit) {
  form.ApplyUnitLabels(common::DisplayUnit::Mm);
  form.PolygonVertices = {{1.0 * common::kUnitsPerMm, -1.0 * common::kUnitsPerMm}};
  form.show();
  SelectLines({0});
  form.hide();
  form.ApplyUnitLabels(common::DisplayUnit::In);
  form.show();
  for (QLineEdit* box : {form.Edit2, form.Edit3}) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "1");
  }
  form.Button1->click();
  ASSERT_EQ(form.PolygonVertices.size(), 2u);
  EXPECT_DOUBLE_EQ(form.PolygonVertices.back().x, common::kUnitsPerInch);
  EXPECT_DOUBLE_EQ(form.PolygonVertices.back().y, -common::kUnitsPerInch);
}

TEST_F(PolygonDialog, DeleteRemovesEverySelectedLineAndForgetsThePick) {
  form.PolygonVertices = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  form.FormShow();
  SelectLines({3});
  EXPECT_EQ(form.PolygonSelected, 3);
  SelectLines({1, 3});
  form.Button2Click();
  EXPECT_EQ(form.PolygonVertices, (std::vector<TDPoint>{{1, 1}, {3, 3}}));
  EXPECT_EQ(form.PolygonSelected, -1);
  // The box change after the deletion must not write to the vertex that was picked.
  form.Edit2->setText("7");
  EXPECT_EQ(form.PolygonVertices, (std::vector<TDPoint>{{1, 1}, {3, 3}}));

  SelectLines({0, 1});
  form.Button2Click();
  EXPECT_TRUE(form.PolygonVertices.empty());
  // An empty list previews only the pad's box, at the scale of the 0.1 minimum.
  EXPECT_DOUBLE_EQ(form.PreviewScale(), form.PreviewImage().width() / 0.1 / 2.2);
}

TEST_F(PolygonDialog, OkAcceptsCancelDoesNot) {
  form.FormShow();
  form.Button4Click();
  EXPECT_FALSE(form.PolygonAccepted);
  form.FormShow();
  form.Button3Click();
  EXPECT_TRUE(form.PolygonAccepted);
  form.FormShow();
  EXPECT_FALSE(form.PolygonAccepted);

  // A showing whose generation fails still forgets the earlier "OK".
  form.Button3Click();
  form.PolygonVertices.clear();
  SetQuiet(form.Edit1, "99999");
  EXPECT_THROW(form.FormShow(), common::ConversionError);
  EXPECT_FALSE(form.PolygonAccepted);
}

// A count of sides past what a polygon holds, typed key by key (each shorter count drawn as it
// came), is refused by OK with a word: the window stays up, showing the count it refused, and
// does not hand back the polygon of the last count it could draw.
TEST_F(PolygonDialog, OkRefusesASideCountPastTheLimitWithAWord) {
  std::vector<std::string> said;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    said.push_back(r.text);
    return platform::DialogAnswer{};
  });
  form.show();
  ASSERT_EQ(form.RadioGroup1->ItemIndex(), 0);
  form.Edit1->selectAll();
  QTest::keyClicks(form.Edit1, "99999");
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  EXPECT_FALSE(form.PolygonAccepted);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(said.size(), 1u);
  EXPECT_EQ(form.Edit1->text(), QString("99999"));
  form.hide();
}

TEST_F(PolygonDialog, StyleForPadDrawingAndLanguageItems) {
  SetQuiet(form.Edit1, "6");
  ASSERT_TRUE(form.CurrentPolygonStyle().has_value());
  EXPECT_EQ(form.CurrentPolygonStyle()->count, 6);
  SetQuiet(form.Edit1, "");
  EXPECT_FALSE(form.CurrentPolygonStyle().has_value());

  form.PolygonVertices = {{1.0, 1.0}};
  form.SetAlignmentItems({"Vertex", "Edge"});
  EXPECT_EQ(form.ComboBox1->currentText(), QString("Edge"));
  EXPECT_EQ(form.PolygonVertices.size(), 1u);  // not regenerated
}

TEST_F(PolygonDialog, UnitLabelsAndFactor) {
  form.ApplyUnitLabels(common::DisplayUnit::Mil);
  EXPECT_EQ(form.Label1->text(), QString("mil"));
  EXPECT_EQ(form.Label2->text(), QString("mil"));
  form.PolygonVertices = {{0.762, 0.0}};
  form.FormShow();
  EXPECT_EQ(Line(0), QString("1 (X10; Y0"));
}

}  // namespace
}  // namespace commonui
