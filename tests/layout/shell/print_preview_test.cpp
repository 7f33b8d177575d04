#include "layout/shell/print_preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <string>
#include <vector>

#include "common/numformat.h"
#include "layout/board/boardfile.h"
#include "layout/shell/main_window.h"
#include "layout/shell/print_commands.h"
#include "layout/shell/startup.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/qt_canvas.h"
#include "platform/registry.h"
#include "tests/layout/editor/print_fixture.h"
#include "tests/sheets/sheet_fakes.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_fit.h"

namespace layout {
namespace {

using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

const auto* const kPrintPreviewEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

TEST(PrintScaleText, PercentAndTypedScales) {
  EXPECT_EQ(PercentText(1.5625), "156%");
  EXPECT_EQ(PercentText(0.6349), "63%");
  EXPECT_EQ(PrintScaleText(1.5, '.'), "150%");
  EXPECT_EQ(ParsePrintScale("150%", '.'), 1.5);
  EXPECT_EQ(ParsePrintScale("150", '.'), 1.5);
  EXPECT_EQ(ParsePrintScale("12,5", ','), 0.125);
  // A scale of 0 or below would divide the board transform by zero or turn it inside out.
  for (const char* refused : {"0", "0%", "-50%", "-0"})
    EXPECT_FALSE(ParsePrintScale(refused, '.').has_value()) << refused;
  EXPECT_THROW(ParsePrintScale("сто", '.'), common::ConversionError);
  EXPECT_THROW(ParsePrintScale("150%%", '.'), common::ConversionError);
}

TEST(DraggedOffset, BoardFollowsThePointer) {
  // 100 pixels to the right at zoom 1.0 and print scale 2.0: the offset moves by -50.
  EXPECT_EQ(DraggedOffset(0, 100, 1.0, 2.0), -50);
  EXPECT_EQ(DraggedOffset(10, -30, 0.5, 1.0), 70);
}

// A printer that answers with an A3 landscape paper at 300 dpi.
class A3Printer : public platform::PrinterFactsSource {
 public:
  bool Query(platform::PrinterFacts& f) override {
    f = vqtest::A4LandscapeAt300Dpi();
    f.horzSizeMm = 420;
    f.vertSizeMm = 297;
    f.horzRes = f.physicalWidth = 4961;
    f.vertRes = f.physicalHeight = 3508;
    return true;
  }
};

class Preview : public ::testing::Test {
 protected:
  Preview() {
    program_.Lang = common::BuiltInLanguage(LanguageProgram());
    program_.StartingUp = false;
    program_.Model = vqtest::PrintFixtureBoard();
    program_.Settings.LayerShowMode = 1;
    TPreviewHost host;
    host.Program = &program_;
    host.Page = &page_;
    host.Printer = &printer_;
    host.PreparePrinter = [this] { return printerUsable_; };
    host.Print = [this] {
      ++prints_;
      printedLayout_ = form_->Layout();
    };
    form_ = std::make_unique<TForm23>(std::move(host));
    form_->resize(800, 600);
  }
  void Open() {
    form_->show();
    form_->SetUpPage();
  }

  LayoutProgram program_;
  sheets::test::FakeHost page_;
  A3Printer printer_;
  bool printerUsable_ = true;
  int prints_ = 0;
  TPrintLayout printedLayout_;
  std::vector<DialogRequest> asked_;
  std::string answer_;
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    asked_.push_back(r);
    return DialogAnswer{MsgResult::Ok, answer_};
  }};
  std::unique_ptr<TForm23> form_;
};

TEST_F(Preview, ShowsThePrinterPageWithTheBoardAndGivesEverythingBackOnClose) {
  program_.Show.N_Nets = true;
  program_.Layers.CurrentLayer = 1;
  Open();
  ASSERT_TRUE(form_->Ready());
  EXPECT_EQ(program_.Settings.LayerShowMode, 0);  // "Активный"
  EXPECT_EQ(form_->ComboBox1->currentText().toStdString(), "Активный");
  EXPECT_EQ(form_->ComboBox2->currentText().toStdString(), "Нижний");
  // The page shows on the printer's paper; the board's page keeps its own size meanwhile.
  EXPECT_NEAR(page_.page.sheetWidth, 891, 1e-9);
  EXPECT_NEAR(page_.page.sheetHeight, 630, 1e-9);
  // The page zoom fits the A3 page into the image.
  const QImage& image = form_->Image1->Image();
  EXPECT_NEAR(form_->PrintView()->Scale,
              std::min(image.width() / 1260.0, image.height() / 891.0), 1e-12);

  // Choosing the top layer shows its trace on the page, at the page zoom.
  form_->ComboBox2Change(0);
  EXPECT_EQ(program_.Layers.CurrentLayer, 0);
  const TView& v = *form_->PrintView();
  const int x = ViewPixelX(v, (vqtest::kPrintTraceX1 + vqtest::kPrintTraceX2) / 2);
  const int y = ViewPixelY(v, vqtest::kPrintTraceY);
  EXPECT_EQ(image.pixel(x, y), platform::ToQColor(vqtest::kPrintTraceColour).rgb());
  EXPECT_EQ(image.pixel(ViewPixelX(v, 0), ViewPixelY(v, -100)), QColor(Qt::white).rgb());
  EXPECT_NE(image.pixel(1, 1), QColor(Qt::white).rgb());  // the window around the page

  // Clearing "Проводники" hides the traces here and in the main view until the preview closes.
  form_->C_Nets->click();
  EXPECT_FALSE(program_.Show.N_Nets);
  EXPECT_EQ(image.pixel(x, y), QColor(Qt::white).rgb());
  form_->C_Invert->click();
  EXPECT_TRUE(program_.View.Options.Mirror);

  form_->close();
  EXPECT_TRUE(program_.Show.N_Nets);
  EXPECT_FALSE(program_.View.Options.Mirror);
  EXPECT_EQ(program_.Layers.CurrentLayer, 1);
  EXPECT_EQ(program_.Settings.LayerShowMode, 1);
  EXPECT_NEAR(page_.page.sheetWidth, 891, 1e-9);  // the page of the settings again
  EXPECT_TRUE(program_.View.Flags.RedrawNeeded);
}

// "Отверстия" is the View menu's switch: the preview starts from it, sets it, and gives it back
// on closing; a print without the preview follows it too.
TEST_F(Preview, HolesFollowTheViewMenu) {
  program_.N_Holes = false;
  Open();
  EXPECT_FALSE(form_->C_Holes->isChecked());
  form_->C_Holes->click();
  EXPECT_TRUE(program_.N_Holes);
  form_->C_Holes->click();
  form_->C_Holes->click();
  EXPECT_TRUE(program_.N_Holes);
  form_->close();
  EXPECT_FALSE(program_.N_Holes);
  const TBoardPaintContext printed = PrintPaintContext(program_, &page_);
  EXPECT_FALSE(printed.Nets.N_Holes);
  EXPECT_FALSE(printed.Components.N_Holes);
  program_.N_Holes = true;
  EXPECT_TRUE(PrintPaintContext(program_, &page_).Nets.N_Holes);
}

TEST_F(Preview, PrintScaleControls) {
  Open();
  form_->SBScaleUpClick();
  form_->SBScaleUpClick();
  EXPECT_DOUBLE_EQ(form_->Layout().PrintFactor, 1.5625);
  EXPECT_EQ(form_->ComboBox5->placeholderText().toStdString(), "156%");
  EXPECT_EQ(form_->ComboBox5->currentIndex(), -1);
  form_->ComboBox5Change(5);
  EXPECT_DOUBLE_EQ(form_->Layout().PrintFactor, 2.0);

  const char sep = common::LocaleDecimalSeparator();
  answer_ = "150%";
  form_->Button3Click();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].caption, "Масштаб");
  EXPECT_EQ(asked_[0].value, PrintScaleText(2.0, sep));
  EXPECT_DOUBLE_EQ(form_->Layout().PrintFactor, 1.5);
  EXPECT_EQ(form_->ComboBox5->currentText().toStdString(), "150%");

  // 0 % is refused with a message, and the scale stays.
  answer_ = "0";
  form_->Button3Click();
  ASSERT_EQ(asked_.size(), 3u);
  EXPECT_EQ(asked_[2].kind, DialogRequest::Kind::Message);
  EXPECT_EQ(asked_[2].text, "Масштаб печати должен быть больше нуля и не больше 10000%");
  EXPECT_DOUBLE_EQ(form_->Layout().PrintFactor, 1.5);

  // Printing from the window uses its scale and position; closing resets them.
  form_->Button1->click();
  EXPECT_EQ(prints_, 1);
  EXPECT_DOUBLE_EQ(printedLayout_.PrintFactor, 1.5);
  form_->close();
  EXPECT_DOUBLE_EQ(form_->Layout().PrintFactor, 1.0);
}

// The largest print scale, typed or reached by the scale button, shows whole in its box, "%"
// and all (the box once had room for its items' "400%" alone).
TEST_F(Preview, TheLargestPrintScaleShowsWholeInItsBox) {
  form_->resize(1280, 800);  // the screen the window opens maximized on: its panel fits whole
  Open();
  const auto clipped = [this] {
    std::vector<std::string> box;
    for (const std::string& c : vqtest::ClippedTexts(form_.get()))
      if (c.find("/ComboBox5 ") != std::string::npos) box.push_back(c);
    return box;
  };
  answer_ = "10000";
  form_->Button3->click();
  EXPECT_EQ(form_->ComboBox5->placeholderText().toStdString(), "10000%");
  EXPECT_EQ(clipped(), std::vector<std::string>{});
  form_->ComboBox5Change(0);
  for (int i = 0; i < 40; ++i) form_->SBScaleUp->click();
  EXPECT_EQ(form_->ComboBox5->placeholderText().toStdString(), "10000%");
  EXPECT_EQ(clipped(), std::vector<std::string>{});
}

TEST_F(Preview, DraggingMovesTheBoardOrPansThePage) {
  Open();
  form_->ComboBox3Change(6);  // page zoom 100 %
  form_->ComboBox5Change(5);  // print scale 200 %
  form_->SBMove->click();
  program_.View.Flags.RepaintAllowed = true;
  form_->Image1MouseDown(Qt::LeftButton, 10, 10);
  form_->Image1MouseMove(110, 10);
  form_->Image1MouseUp();
  EXPECT_EQ(form_->Layout().PrintOffsetX, -50);
  EXPECT_EQ(form_->Layout().PrintOffsetY, 0);
  EXPECT_FALSE(program_.View.Flags.RepaintAllowed);

  form_->Image1MouseDown(Qt::RightButton, 0, 0);  // back to panning the page
  EXPECT_FALSE(form_->SBMove->isChecked());
  form_->Image1MouseDown(Qt::LeftButton, 10, 10);
  form_->Image1MouseMove(10, 60);
  form_->Image1MouseUp();
  EXPECT_EQ(form_->PrintView()->OriginY, -50);
  EXPECT_EQ(form_->Layout().PrintOffsetY, 0);
}

// A board moved half off the paper shows only its part on the page: nothing of it is drawn on
// the window's background around the page, as nothing of it would come out of the printer.
TEST_F(Preview, WhatLiesBeyondThePageIsClipped) {
  Open();
  form_->ComboBox2Change(0);  // the top layer, where the trace is
  form_->ComboBox5Change(7);  // print scale 400 %
  const double zoom = form_->PrintView()->Scale;
  // The page the preview shows: the printer's paper.
  const auto [paperWidth, paperHeight] = sheets::PrinterPaper(printer_, page_.page);
  const double halfPage = paperWidth / 2;
  // The trace's middle onto the page's right edge.
  const double offset = (vqtest::kPrintTraceX1 + vqtest::kPrintTraceX2) / 2 - halfPage / 4.0;
  form_->SBMove->click();
  program_.View.Flags.RepaintAllowed = true;
  form_->Image1MouseDown(Qt::LeftButton, 400, 300);
  form_->Image1MouseMove(400 - static_cast<int>(std::lround(offset * zoom * 4.0)), 300);
  form_->Image1MouseUp();
  form_->DrawPage();
  const QImage& image = form_->Image1->Image();
  const TView& v = *form_->PrintView();
  const int l = ViewPixelX(v, -halfPage), r = ViewPixelX(v, halfPage);
  const int t = ViewPixelY(v, -paperHeight / 2);
  const int b = ViewPixelY(v, paperHeight / 2);
  const QRgb trace = platform::ToQColor(vqtest::kPrintTraceColour).rgb();
  const QRgb background = form_->palette().color(QPalette::Button).rgb();
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const bool onPage = x >= l && x < r && y >= t && y < b;
      if (onPage) inside += image.pixel(x, y) == trace;
      else outside += image.pixel(x, y) != background;
    }
  EXPECT_GT(inside, 10);  // the part on the paper is there
  EXPECT_EQ(outside, 0);
}

TEST_F(Preview, NoUsablePrinterClosesTheWindowAfterAMessage) {
  printerUsable_ = false;
  Open();
  EXPECT_FALSE(form_->Ready());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, "Ошибка инициализации принтера!");
  EXPECT_TRUE(form_->Timer1->isActive());
}

// The File menu's preview opens the window with its texts, sets the page up on the program's
// printer (a PDF file here, where no printer is installed) and draws it.
TEST(PreviewFromTheMainWindow, OpensWithItsTextsAndDrawsThePage) {
  vqtest::TempFolder folder;
  platform::Registry registry(folder / "settings.ini");
  std::vector<std::string> shown;
  platform::ScopedDialogHook hook([&](const DialogRequest& r) {
    shown.push_back(r.text);
    return DialogAnswer{MsgResult::No, {}};
  });
  TForm1 form(folder.Path(), registry);
  StartMainWindow(form, std::nullopt);
  EXPECT_TRUE(form.Action("N_Preview")->isEnabled());
  form.Action("N_Preview")->trigger();
  TForm23* preview = form.PrintPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(preview->windowTitle().toStdString(), "Предварительный просмотр");
  EXPECT_EQ(preview->C_TableMs->text().toStdString(), "Масштабировать таблицы");
  EXPECT_EQ(preview->SBMove->toolTip().toStdString(), "Изменить позицию платы на листе");
  // The page is set up on the set-up timer's first tick once the program has started.
  ASSERT_TRUE(preview->V_Timer->isActive());
  EXPECT_FALSE(preview->Ready());
  QMetaObject::invokeMethod(preview->V_Timer, "timeout");
  EXPECT_TRUE(preview->Ready());
  EXPECT_FALSE(preview->V_Timer->isActive());

  // Closing the program with the preview open stores the settings the user had, not the
  // preview's.
  preview->C_Pads->click();
  EXPECT_FALSE(form.Program().Settings.N_Pads);
  form.close();
  EXPECT_FALSE(preview->isVisible());
  EXPECT_TRUE(form.Program().Settings.N_Pads);
  EXPECT_TRUE(shown.empty());
}

// The preview shows the printer's paper without making it the board's page: a board saved
// while the preview is open keeps the page the user set (it once held the printer's paper, and
// whether it did depended on the preview's set-up having run yet).
TEST(PreviewFromTheMainWindow, BoardSavedWhileItIsOpenKeepsItsOwnPage) {
  vqtest::TempFolder folder;
  platform::Registry registry(folder / "settings.ini");
  platform::ScopedDialogHook hook([](const DialogRequest&) { return DialogAnswer{MsgResult::No, {}}; });
  TForm1 form(folder.Path(), registry);
  StartMainWindow(form, std::nullopt);
  sheets::TPageRec& page = form.Program().Side.page;
  page.sheetWidth = 2 * 76.2;  // 2 in by 3 in: no printer's paper
  page.sheetHeight = 3 * 76.2;
  const std::filesystem::path file = folder / "saved.tvq";
  form.FileUi().chooseSaveFile = [&](const std::string&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(file);
  };
  form.Action("N_Preview")->trigger();
  TForm23* preview = form.PrintPreview();
  ASSERT_NE(preview, nullptr);
  QMetaObject::invokeMethod(preview->V_Timer, "timeout");
  ASSERT_TRUE(preview->Ready());
  form.Action("N_SaveAs")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  TBoard board;
  BoardFileSide side;
  ReadBoardFile(board, side, file);
  EXPECT_NEAR(side.page.sheetWidth, 2 * 76.2, 1e-9);
  EXPECT_NEAR(side.page.sheetHeight, 3 * 76.2, 1e-9);
  preview->close();
  EXPECT_NEAR(page.sheetWidth, 2 * 76.2, 1e-9);
}

}  // namespace
}  // namespace layout
