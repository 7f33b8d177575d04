// The schematic main window offscreen: the command-line file, the sheet tabs and the scroll bars
// driven as a user drives them.
#include <gtest/gtest.h>

#include "rozararez/shell/main_window.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "platform/drawing_area.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// A filled black box about the origin of the sheet.
TPShape Box(std::int32_t sheet) {
  TPShape s;
  s.used = true;
  s.group = -1;
  s.sheet = sheet;
  s.kind = 5;  // filled rectangle
  s.width = 1;
  s.lineColor = s.fillColor = common::clBlack;
  s.points = {{-20, -20}, {20, 20}};
  return s;
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
  }

  // Two sheets, the box on the second; written and opened as a user opens a file.
  std::filesystem::path TwoSheetFile() {
    Schematic m;
    m.SheetNames = {"Лист 1", "Схема питания"};
    m.Pages.Pages.assign(2, sheets::FactoryPageRec());
    m.SchShapes.push_back(Box(1));
    TSchem schem;
    StoreSchem(schem, m);
    SchemFileSide side;
    side.viewScale = 2.0;
    side.pages = m.Pages;
    const std::filesystem::path file = folder_ / "two.sxq";
    WriteSchemFile(schem, side, file);
    return file;
  }

  void Show() {
    form_ = std::make_unique<TForm1>(d_);
    form_->resize(800, 600);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    image_ = form_->findChild<platform::DrawingArea*>("Image1");
    tabs_ = form_->findChild<QTabBar*>("TabSet1");
    ASSERT_NE(image_, nullptr);
    ASSERT_NE(tabs_, nullptr);
  }

  QRgb CentrePixel() {
    QApplication::processEvents();
    const QImage& img = image_->Image();
    return img.pixel(img.width() / 2, img.height() / 2) & 0xFFFFFF;
  }

  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  std::unique_ptr<TForm1> form_;
  platform::DrawingArea* image_ = nullptr;
  QTabBar* tabs_ = nullptr;
};

TEST_F(MainWindow, AClickOnTheSecondTabShowsTheSecondSheet) {
  Show();
  ASSERT_TRUE(form_->OpenCommandLineFile(TwoSheetFile(), ui_));
  ASSERT_EQ(tabs_->count(), 2);
  EXPECT_EQ(tabs_->tabText(1), QString::fromUtf8("Схема питания"));
  EXPECT_EQ(tabs_->currentIndex(), 0);
  EXPECT_EQ(CentrePixel(), 0xFFFFFFu);  // the first sheet is empty

  QTest::mouseClick(tabs_, Qt::LeftButton, {}, tabs_->tabRect(1).center());
  EXPECT_EQ(d_.Model.CurSheet, 1);
  form_->DrawTimerTimer();  // the drawing timer's tick
  EXPECT_EQ(CentrePixel(), 0u);

  QTest::mouseClick(tabs_, Qt::LeftButton, {}, tabs_->tabRect(0).center());
  form_->DrawTimerTimer();
  EXPECT_EQ(d_.Model.CurSheet, 0);
  EXPECT_EQ(CentrePixel(), 0xFFFFFFu);
}

TEST_F(MainWindow, TheScrollBarMovesTheSheet) {
  d_.Model.SchShapes.push_back(Box(0));
  Show();
  form_->DocumentReplaced();
  EXPECT_EQ(CentrePixel(), 0u);
  auto* bar = form_->findChild<QScrollBar*>("ScrollBar1");
  ASSERT_NE(bar, nullptr);
  bar->setValue(bar->value() + 10);  // 100 world units to the right: the box leaves the centre
  form_->DrawTimerTimer();
  EXPECT_EQ(form_->Views().MainView.OriginX, 100);
  EXPECT_EQ(CentrePixel(), 0xFFFFFFu);
}

TEST_F(MainWindow, AFileThatCannotBeReadLeavesTheEmptyDocument) {
  Show();
  const std::filesystem::path bad = folder_ / "bad.sxq";
  std::ofstream(bad) << "not a schematic";
  EXPECT_FALSE(form_->OpenCommandLineFile(bad, ui_));
  EXPECT_EQ(ui_.messages, std::vector<int>{kMsgBadFile});
  EXPECT_EQ(tabs_->count(), 1);
}

}  // namespace
}  // namespace rozararez
