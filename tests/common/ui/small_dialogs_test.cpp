#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include <QSignalBlocker>
#include <QApplication>
#include <QMouseEvent>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fieldio.h"
#include "common/small_dialogs.h"
#include "common/units.h"
#include "platform/recording_canvas.h"
#include "tests/support/temp_folder.h"

namespace commonui {
namespace {

TEST(LengthEntryWindow, ShowsThreeDecimalsAndReturnsWorldUnits) {
  TForm38 form;
  form.SetUnit(common::kUnitsPerMm, "mm");
  form.Prepare("Шаг сетки", "Введите шаг сетки", 3.81);
  EXPECT_EQ(form.windowTitle(), QString("Шаг сетки"));
  EXPECT_EQ(form.Label1->text(), QString("Введите шаг сетки"));
  EXPECT_EQ(form.Edit1->text(), QString("1.27"));
  form.Edit1->setText("2");
  EXPECT_DOUBLE_EQ(form.Result(3.81), 3.81);  // not accepted yet: Cancel gives the value back
  form.Button1Click();
  EXPECT_DOUBLE_EQ(form.Result(3.81), 6.0);

  form.Prepare("c", "l", 3.81);
  form.Edit1->setText("-");
  form.Button1Click();
  EXPECT_DOUBLE_EQ(form.Result(3.81), 3.81);

  form.SetUnit(common::kUnitsPerMil, "mil");
  form.Prepare("c", "l", 1.0);
  EXPECT_EQ(form.Edit1->text(), QString("13.123"));
  EXPECT_EQ(form.Label2->text(), QString("mil"));
  // Enter in the box acts as OK.
  form.show();
  form.Edit1->setText("100");
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  EXPECT_NEAR(form.Result(1.0), 7.62, 1e-12);
}

TEST(GridStepsWindow, EditsTheStepsInPlace) {
  std::array<double, 8> steps{0.3, 0.75, 1.0, 1.27, 2.0, 2.54, 3.81, 7.62};
  TForm43 form(steps);
  form.SetUnit(common::kUnitsPerMm, "mm");
  int refreshed = 0;
  form.UpdateGridCaptions = [&] { ++refreshed; };
  form.show();
  EXPECT_EQ(form.ListBox1->count(), 8);
  EXPECT_EQ(form.ListBox1->item(3)->text(), QString("0.423 mm"));
  EXPECT_EQ(form.Selected(), -1);
  EXPECT_FALSE(form.Edit1->isEnabled());

  // Clicking stores the entry back as shown.
  form.ListBox1Click(3);
  EXPECT_TRUE(form.Edit1->isEnabled());
  EXPECT_EQ(form.Edit1->text(), QString("0.423"));
  EXPECT_DOUBLE_EQ(steps[3], 0.423 * 3.0);

  form.Edit1->setText("0");
  EXPECT_DOUBLE_EQ(steps[3], common::kMinGridStep);
  EXPECT_EQ(form.ListBox1->item(3)->text(), QString("0.003 mm"));
  form.Edit1->setText("-");
  EXPECT_DOUBLE_EQ(steps[3], common::kMinGridStep);  // not a number yet
  form.Edit1->setText("1");
  EXPECT_DOUBLE_EQ(steps[3], 3.0);
  form.Button1Click();
  EXPECT_EQ(refreshed, 1);
}

// A length no file can hold (a table column or a line width of 5 m) is refused in the box it was
// typed in: the length entry says so at OK and stays open, and the value held before stays.
TEST(LengthEntryWindow, ALengthPastWhatAFileHoldsIsRefusedInItsBox) {
  std::vector<std::string> messages;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    messages.push_back(r.text);
    return platform::DialogAnswer{};
  });
  const std::string refused = common::OutOfReachText("5000");
  {
    TForm38 form;
    form.SetUnit(common::kUnitsPerMm, "mm");
    form.Prepare("c", "l", 3.0);
    form.show();
    form.Edit1->setText("5000");
    form.Button1Click();
    EXPECT_EQ(messages, std::vector<std::string>{refused});
    EXPECT_TRUE(form.isVisible());
    EXPECT_DOUBLE_EQ(form.Result(3.0), 3.0);
    messages.clear();
    form.Edit1->setText("5000");
    QTest::keyClick(form.Edit1, Qt::Key_Return);  // Enter: told once
    EXPECT_EQ(messages, std::vector<std::string>{refused});
    EXPECT_TRUE(form.isVisible());
    form.Edit1->setText("1000");  // 3000 units: held
    form.Button1Click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_DOUBLE_EQ(form.Result(3.0), 3000.0);
  }
  // A grid step is in no file: any width is taken.
  messages.clear();
  TForm38 form;
  form.SetUnit(common::kUnitsPerMm, "mm");
  form.Prepare("c", "l", 3.0, TForm38::LengthUse::GridStep);
  form.Edit1->setText("5000");
  form.Button1Click();
  EXPECT_TRUE(messages.empty());
  EXPECT_DOUBLE_EQ(form.Result(3.0), 15000.0);
}

TEST(FontSample, GreyNameCentredOnWhite) {
  platform::RecordingCanvas canvas(248, 58);
  DrawFontSample(canvas, "Arial");
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].op, "Rectangle");
  EXPECT_EQ(canvas.calls[0].args, (std::vector<int>{0, 0, 248, 58}));
  EXPECT_EQ(canvas.calls[0].brush.color, common::clWhite);
  const platform::CanvasCall& text = canvas.calls[1];
  EXPECT_EQ(text.text, "Arial");
  EXPECT_EQ(text.font.size, 14);
  EXPECT_EQ(text.font.name, "Arial");
  EXPECT_EQ(text.font.color, common::RGB(128, 128, 128));
  // 5 characters of 14 pixels, 28 pixels high.
  EXPECT_EQ(text.args, (std::vector<int>{124 - 35, 29 - 14}));
}

TEST(LabelFontWindow, OnlyOkChangesTheFont) {
  std::string font = "Liberation Sans";
  std::string told;
  TForm35 form(font);
  form.FontChosen = [&](const std::string& name) { told = name; };
  form.show();
  EXPECT_FALSE(form.ComboBox1->isEditable());  // typed text is not taken
  ASSERT_GT(form.ComboBox1->count(), 1);
  // Nor does a typed letter pick a font by its first letter.
  const int shown = form.ComboBox1->currentIndex();
  for (const char* letter : {"A", "D", "L", "N"}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter[0] - 'A'), Qt::NoModifier,
                    QString::fromLatin1(letter));
    QCoreApplication::sendEvent(form.ComboBox1, &press);
  }
  EXPECT_EQ(form.ComboBox1->currentIndex(), shown);
  const int other = form.ComboBox1->currentIndex() == 0 ? 1 : 0;
  form.ComboBox1->setCurrentIndex(other);
  const QString chosen = form.ComboBox1->currentText();
  form.reject();  // Cancel
  EXPECT_EQ(font, "Liberation Sans");
  EXPECT_TRUE(told.empty());

  form.show();
  form.ComboBox1->setCurrentIndex(other);
  form.Button1Click();
  EXPECT_EQ(font, chosen.toStdString());
  EXPECT_EQ(told, font);
  EXPECT_EQ(form.Sample.size(), QSize(248, 58));  // one pixel inside the frame
}

TEST(ArrayPasteWindow, HandsOverOffsetsOnlyWhenEveryBoxIsValid) {
  TForm16 form;
  form.SetUnit(common::kUnitsPerMm, "mm");
  std::vector<std::vector<common::TDPoint>> pasted;
  form.PasteArray = [&](const std::vector<common::TDPoint>& o) { pasted.push_back(o); };
  EXPECT_EQ(form.Edit1->text(), QString("1"));
  EXPECT_EQ(form.Edit3->text(), QString("10"));
  EXPECT_EQ(form.Label5->text(), QString("mm"));

  form.show();
  form.Edit1->setText("3");
  form.Edit3->setText("");
  std::vector<std::string> said;
  {
    const platform::ScopedDialogHook hook([&said](const platform::DialogRequest& r) {
      said.push_back(r.text);
      return platform::DialogAnswer{};
    });
    form.Button1Click();
  }
  EXPECT_TRUE(pasted.empty());  // nothing copied, nothing merged
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(said.size(), 1u);  // and the user is told why

  form.Edit3->setText("2.54");
  form.Button1Click();
  ASSERT_EQ(pasted.size(), 1u);
  ASSERT_EQ(pasted[0].size(), 2u);
  EXPECT_NEAR(pasted[0][1].x, 15.24, 1e-9);
  EXPECT_FALSE(form.isVisible());

  form.UpDown2->setValue(2);
  EXPECT_EQ(form.Edit2->text(), QString("2"));
}

// The window keeps its spacings from one use to the next; when the display unit changed in
// between, each keeps its length, shown in the new unit (a spacing of 2.54 mm is 0.1 in, not
// 2.54 in), and a length carried back to its own unit reads as it was typed. The first unit
// given is the one the window's own defaults are in.
TEST(ArrayPasteWindow, SpacingsKeepTheirLengthsAcrossAUnitChange) {
  TForm16 form;
  form.SetUnit(common::kUnitsPerInch, "in");
  EXPECT_EQ(form.Edit3->text(), QString("10")) << "the defaults are in the first unit given";
  form.Edit3->setText("0.1");
  form.Edit4->setText("0.394");
  form.SetUnit(common::kUnitsPerMm, "mm");
  form.Edit4->setText("10");
  struct Step {
    double factor;
    const char* label;
    const char* x;
    const char* y;
  };
  const Step steps[] = {{common::kUnitsPerInch, "in", "0.1", "0.394"},
                        {common::kUnitsPerMm, "mm", "2.54", "10"},
                        {common::kUnitsPerMil, "mil", "100", "393.701"},
                        {common::kUnitsPerMm, "mm", "2.54", "10"},
                        {common::kUnitsPerMm, "mm", "2.54", "10"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    form.SetUnit(s.factor, s.label);
    EXPECT_EQ(form.Edit3->text().toStdString(), s.x);
    EXPECT_EQ(form.Edit4->text().toStdString(), s.y);
    EXPECT_EQ(form.Label5->text().toStdString(), s.label);
  }

  // The copies land at the lengths the boxes show in the unit of this use.
  form.SetUnit(common::kUnitsPerInch, "in");
  form.Edit1->setText("2");
  std::vector<common::TDPoint> pasted;
  form.PasteArray = [&](const std::vector<common::TDPoint>& o) { pasted = o; };
  form.show();
  form.Button1Click();
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_NEAR(pasted[0].x, 7.62, 1e-9);

  // A box that holds no number is left as typed.
  form.Edit3->setText("-");
  form.SetUnit(common::kUnitsPerMm, "mm");
  EXPECT_EQ(form.Edit3->text(), QString("-"));
}

// The spin buttons step from the count the box shows, typed or not, never below 1.
TEST(ArrayPasteWindow, SpinButtonsStepTheTypedCount) {
  TForm16 form;
  form.show();
  struct Case {
    QLineEdit* box;
    QSpinBox* spin;
    const char* typed;
    Qt::Key key;
    const char* want;
  };
  const Case cases[] = {{form.Edit1, form.UpDown1, "5", Qt::Key_Up, "6"},
                        {form.Edit2, form.UpDown2, "5", Qt::Key_Down, "4"},
                        {form.Edit1, form.UpDown1, "1", Qt::Key_Down, "1"},
                        {form.Edit2, form.UpDown2, "12", Qt::Key_Up, "13"}};
  for (const Case& c : cases) {
    c.box->clear();
    QTest::keyClicks(c.box, c.typed);
    QTest::keyClick(c.spin, c.key);
    EXPECT_EQ(c.box->text().toStdString(), c.want) << c.typed << " " << c.key;
  }
}

TEST(DirectoryWindow, OpensAtTheFolderAndReturnsTheChoice) {
  vqtest::TempFolder tmp;
  std::filesystem::create_directory(tmp / "sub");
  TDirForm form;
  EXPECT_EQ(form.DriveComboBox1->itemText(0), QString("/"));
  form.Prepare(tmp / "sub");
  EXPECT_EQ(form.CurrentFolder(), tmp / "sub");
  EXPECT_EQ(form.Result("/given"), std::filesystem::path("/given"));  // cancelled
  form.SetCurrentFolder(tmp.Path());
  form.Button1Click();
  EXPECT_EQ(form.Result("/given"), tmp.Path());

  form.Prepare("D:\\Lib");  // no such folder: the tree opens at the home folder
  EXPECT_EQ(form.CurrentFolder(), common::DirectoryChooserRoots().back());
}

TEST(AboutWindow, OwnPictureAndAClickCloses) {
  TForm29 form("Vantorel");
  EXPECT_EQ(form.Picture.size(), QSize(480, 270));
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  form.show();
  ASSERT_TRUE(form.isVisible());
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.Image1, &press);  // the picture passes it to the window
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace commonui
