// The schematic program's page dialog, print preview and printing as the user drives them in an
// offscreen window: clicks, drags, a PDF file checked by pdfinfo.
// Before Qt's headers: the model's arrays name a variable `slots`.
#include "tests/rozararez/model/fixtures.h"
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/registry.h"
#include "common/rounding.h"
#include "rozararez/shell/print_commands.h"
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "sheets/page_settings.h"
#include "sheets/ui/print_preview.h"
#include "tests/rozararez/shell/started_program.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/qt_environment.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_fit.h"

namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::MsgResult;

namespace {

const auto* const kPrintWindowEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using vqtest::RunCommand;

class SchematicPrinting : public rozararez::test::StartedProgram {
 protected:
  // Three sheets, the second wider than high, each with an element inside its frame.
  void ThreeSheets() {
    rozararez::Schematic& m = Doc().Model;
    m.SheetNames = {"Лист 1", "Лист 2", "Лист 3"};
    sheets::SetSheetCount(m.Pages, 3);
    for (sheets::TPageRec& p : m.Pages.Pages) p.sheetWidth = 630, p.sheetHeight = 891;
    m.Pages.Pages[1].sheetWidth = 1782;
    m.Pages.Pages[1].sheetHeight = 1260;
    for (int s = 0; s < 3; ++s)
      rozararez::fixtures::AddElement(m, 10.0 * s, 0, {rozararez::fixtures::PinEndingAt(-20, 0, 0)},
                                      "R" + std::to_string(s + 1), s);
    m.CurSheet = 2;
    rozararez::PushDocumentUndo(Doc(), *form_);
    form_->SyncSheetTabs();
  }

  // The preview shown from the menu and laid out at a size of its own, as its first tick does.
  sheetsui::TForm23* OpenPreview() {
    Item("N_Preview")->trigger();
    auto* preview = form_->findChild<sheetsui::TForm23*>("TForm23");
    if (preview == nullptr) return nullptr;
    preview->resize(900, 700);
    preview->V_TimerTimer();
    return preview;
  }

  std::vector<std::pair<double, double>> sizes() const {
    std::vector<std::pair<double, double>> out;
    for (const sheets::TPageRec& p : program_->Document.Model.Pages.Pages)
      out.emplace_back(p.sheetWidth, p.sheetHeight);
    return out;
  }
};

TEST_F(SchematicPrinting, EverySheetIsAPageOfOnePdfTurnedAsItsSheet) {
  ThreeSheets();
  const fs::path pdf = folder_.Path() / "schematic.pdf";
  int dialogs = 0;
  form_->PrintDialog = [&](QPrinter& printer) {
    ++dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  };
  Item("N_Print")->trigger();
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(asked_.empty()) << asked_.front();  // everything lies on its sheet
  EXPECT_EQ(Doc().Model.CurSheet, 2);
  EXPECT_FALSE(program_->Flags.IsPrinting);
  ASSERT_TRUE(fs::exists(pdf));

  const std::string info = RunCommand("pdfinfo -f 1 -l 9 '" + pdf.string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  const std::regex page(R"(Page +(\d+) size: +([\d.]+) x ([\d.]+))");
  std::vector<bool> landscape;
  for (auto it = std::sregex_iterator(info.begin(), info.end(), page); it != std::sregex_iterator();
       ++it)
    landscape.push_back(std::stod((*it)[2]) > std::stod((*it)[3]));
  EXPECT_EQ(landscape, (std::vector<bool>{false, true, false})) << info;
}

// Printing from the preview gives each sheet its own page, also before any print from the
// main window: two A3 sheets print as A3 pages and keep their size.
TEST_F(SchematicPrinting, PrintingFromThePreviewGivesEachSheetItsPage) {
  rozararez::Schematic& m = Doc().Model;
  m.SheetNames = {"Лист 1", "Лист 2"};
  sheets::SetSheetCount(m.Pages, 2);
  for (sheets::TPageRec& p : m.Pages.Pages) p.sheetWidth = 1260, p.sheetHeight = 891;
  rozararez::PushDocumentUndo(Doc(), *form_);
  form_->SyncSheetTabs();
  const auto before = sizes();
  const fs::path pdf = folder_.Path() / "from preview.pdf";
  form_->PrintDialog = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  };
  Item("N_Preview")->trigger();
  sheetsui::TForm23* preview = form_->findChild<sheetsui::TForm23*>("TForm23");
  ASSERT_NE(preview, nullptr);
  preview->resize(900, 700);
  preview->V_TimerTimer();
  auto keptSizes = [&](const char* when) {
    const auto now = sizes();
    ASSERT_EQ(now.size(), before.size()) << when;
    for (std::size_t i = 0; i < now.size(); ++i) {  // the paper's size in whole device units
      EXPECT_NEAR(now[i].first, before[i].first, 1.5) << when << i;
      EXPECT_NEAR(now[i].second, before[i].second, 1.5) << when << i;
    }
  };
  keptSizes("shown: ");
  QTest::mouseClick(preview->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string info = RunCommand("pdfinfo -f 1 -l 9 '" + pdf.string() + "' 2>&1");
  const std::regex page(R"(Page +(\d+) size: +([\d.]+) x ([\d.]+))");
  int pages = 0;
  for (auto it = std::sregex_iterator(info.begin(), info.end(), page); it != std::sregex_iterator();
       ++it, ++pages) {
    EXPECT_NEAR(std::stod((*it)[2]), 1190.55, 2.0) << info;  // A3 across, in points
    EXPECT_NEAR(std::stod((*it)[3]), 841.89, 2.0) << info;
  }
  EXPECT_EQ(pages, 2) << info;
  keptSizes("printed: ");
  preview->close();
}

// Every paper size of the size dialog, both ways round, prints as a PDF page of that size and
// orientation, and each sheet keeps the size of its page afterwards.
TEST_F(SchematicPrinting, EveryPaperSizeBothWaysIsAPageOfItsSize) {
  const double papers[][2] = {{891, 630}, {1260, 891}, {1782, 1260}, {2520, 1782}, {3564, 2520}};
  rozararez::Schematic& m = Doc().Model;
  m.SheetNames.clear();
  std::vector<std::pair<double, double>> want;
  for (const auto& p : papers)
    for (bool portrait : {false, true}) {
      want.emplace_back(portrait ? p[1] : p[0], portrait ? p[0] : p[1]);
      m.SheetNames.push_back("Лист " + std::to_string(want.size()));
    }
  sheets::SetSheetCount(m.Pages, static_cast<int>(want.size()));
  for (std::size_t i = 0; i < want.size(); ++i) {
    m.Pages.Pages[i].sheetWidth = want[i].first;
    m.Pages.Pages[i].sheetHeight = want[i].second;
  }
  m.CurSheet = 0;
  rozararez::PushDocumentUndo(Doc(), *form_);
  form_->SyncSheetTabs();
  const fs::path pdf = folder_.Path() / "papers.pdf";
  PrintToPdf(pdf);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string info = RunCommand("pdfinfo -f 1 -l 20 '" + pdf.string() + "' 2>&1");
  const std::regex page(R"(Page +(\d+) size: +([\d.]+) x ([\d.]+))");
  std::vector<std::pair<double, double>> got;  // millimetres
  for (auto it = std::sregex_iterator(info.begin(), info.end(), page); it != std::sregex_iterator();
       ++it)
    got.emplace_back(std::stod((*it)[2]) * 25.4 / 72.0, std::stod((*it)[3]) * 25.4 / 72.0);
  ASSERT_EQ(got.size(), want.size()) << info;
  // The dialog's A1 and A0 (840 x 594, 1188 x 840) print on the paper of that name, a millimetre
  // larger, which the sheet then takes.
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first / 3.0, 1.5) << i << "\n" << info;
    EXPECT_NEAR(got[i].second, want[i].second / 3.0, 1.5) << i << "\n" << info;
    EXPECT_NEAR(m.Pages.Pages[i].sheetWidth, got[i].first * 3.0, 1.5) << i;  // pdfinfo: whole points
    EXPECT_NEAR(m.Pages.Pages[i].sheetHeight, got[i].second * 3.0, 1.5) << i;
  }
}

// Printing prints every sheet: an object off the page of any of them asks, whichever sheet is
// shown; No prints nothing.
TEST_F(SchematicPrinting, ObjectOffTheSheetAsksAndNoPrintsNothing) {
  struct Case {
    double x;
    int sheet, shown;
  };
  // Sheet 3 (630 wide) shown; sheet 2 (1782 wide) while sheet 1 is shown.
  for (const Case c : {Case{5000, 2, 2}, Case{1000, 1, 0}}) {
    SCOPED_TRACE("sheet " + std::to_string(c.sheet) + " shown " + std::to_string(c.shown));
    Start();
    ThreeSheets();
    rozararez::Schematic& m = Doc().Model;
    rozararez::fixtures::AddElement(m, c.x, 0, {}, "FAR", c.sheet);
    m.CurSheet = c.shown;
    form_->SyncSheetTabs();
    asked_.clear();
    int dialogs = 0;
    form_->PrintDialog = [&](QPrinter&) {
      ++dialogs;
      return false;
    };
    answers_ = {DialogAnswer{MsgResult::No, {}}};
    Item("N_Print")->trigger();
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], program_->Message(rozararez::kMsgOffPage));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(m.CurSheet, c.shown);
  }
}

TEST_F(SchematicPrinting, PreviewScalesAndMovesByMouseAndClosingGivesEverythingBack) {
  ThreeSheets();
  const auto before = sizes();
  sheetsui::TForm23* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->State().Ready);
  EXPECT_EQ(preview->windowTitle(), "Предварительный просмотр");
  EXPECT_EQ(preview->ComboBox1->currentIndex(), 2);

  for (int i = 0; i < 3; ++i) QTest::mouseClick(preview->SBUp, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(preview->State().PrintScale, 1.953125);
  EXPECT_EQ(preview->ComboBox2->placeholderText(), "195%");

  // The input box: "150%" gives 1.5; an answer of 0 is refused and the scale kept.
  answers_ = {DialogAnswer{MsgResult::Ok, "150%"}, DialogAnswer{MsgResult::Ok, "0"}};
  QTest::mouseClick(preview->Button4, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(preview->State().PrintScale, 1.5);
  EXPECT_EQ(preview->ComboBox2->currentText(), "150%");
  QTest::mouseClick(preview->Button4, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(preview->State().PrintScale, 1.5);

  // Move mode: a drag of 60 pixels shifts the drawing by 60 / zoom / print scale.
  QTest::mouseClick(preview->SBMove, Qt::LeftButton);
  EXPECT_TRUE(preview->State().MoveMode);
  const double zoom = preview->State().Zoom;
  form_->Views().Flags.RepaintDue = true;
  QWidget* image = preview->Image1;
  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));
  QMouseEvent move(QEvent::MouseMove, QPointF(160, 100), image->mapToGlobal(QPointF(160, 100)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(image, &move);
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(160, 100));
  EXPECT_EQ(preview->State().PrintOffsetX, common::RoundInt(-60 / zoom / 1.5));
  EXPECT_EQ(preview->State().PrintOffsetY, 0);
  EXPECT_FALSE(form_->Views().Flags.RepaintDue);  // the tick was used by the drag

  // Another sheet chosen in the box, then the window closed.
  preview->ComboBox1Change(1);
  EXPECT_EQ(Doc().Model.CurSheet, 1);
  EXPECT_EQ(sizes(), before);  // shown on the paper, the sheets keep their own sizes
  preview->close();
  EXPECT_EQ(Doc().Model.CurSheet, 2);
  EXPECT_EQ(sizes(), before);
  EXPECT_DOUBLE_EQ(preview->State().PrintScale, 1.0);
}

// Escape closes the preview as its button does: the sheet that was current and every sheet's
// size come back.
TEST_F(SchematicPrinting, EscapeClosesThePreviewAndGivesEverythingBack) {
  ThreeSheets();
  const auto before = sizes();
  sheetsui::TForm23* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  preview->ComboBox1Change(1);
  ASSERT_EQ(Doc().Model.CurSheet, 1);
  QTest::keyClick(preview, Qt::Key_Escape);
  EXPECT_FALSE(preview->isVisible());
  EXPECT_EQ(Doc().Model.CurSheet, 2);
  EXPECT_EQ(sizes(), before);
}

// The preview stays on top: the print dialog of either of its print buttons is its child, comes
// up over it and is active, rather than hiding behind it.
TEST_F(SchematicPrinting, PrintDialogOfThePreviewComesUpOverIt) {
  form_->show();
  Item("N_Preview")->trigger();
  sheetsui::TForm23* preview = form_->findChild<sheetsui::TForm23*>("TForm23");
  ASSERT_NE(preview, nullptr);
  preview->V_TimerTimer();
  ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
  for (QPushButton* button : {preview->Button1, preview->Button3}) {
    SCOPED_TRACE(button->text().toStdString());
    const vqtest::DialogOnTop d =
        vqtest::OpenOver(preview, [&] { QTest::mouseClick(button, Qt::LeftButton); });
    EXPECT_EQ(d, vqtest::OnTopAndActive("QPrintDialog"));
  }
  EXPECT_TRUE(asked_.empty());
  preview->close();
}

// "Все листы": the title block chosen on the current sheet reaches every sheet when the dialog
// closes, as one step that Undo takes back on every sheet.
TEST_F(SchematicPrinting, PageDialogForAllSheetsGivesEverySheetTheChosenTitleBlock) {
  ThreeSheets();
  const std::vector<sheets::TPageRec> before = Doc().Model.Pages.Pages;
  const int start = Doc().UndoBuffer.current;
  // The library as the page window read it at start-up.
  sheets::TStamp block;
  block.name = "Основная надпись";
  sheets::InitStamp(block, 2, 2, 150.0, 60.0);
  form_->Sheets().Windows.StampLibrary = {block};
  Item("N_Page")->trigger();
  sheetsui::TForm20& f = *form_->Sheets().Windows.Form20;
  f.TabControl1->setCurrentIndex(1);
  QComboBox* slot1 = f.SlotBoxes[0];
  slot1->setFocus();
  QTest::keyClick(slot1, Qt::Key_Down);
  const sheets::TStamp chosen = form_->Sheets().Windows.StampLibrary[0];
  ASSERT_EQ(Doc().Model.Pages.Pages[2].stamps[0], chosen);
  f.ComboBox9->setCurrentIndex(1);
  QTest::mouseClick(f.Button3, Qt::LeftButton);
  ASSERT_FALSE(f.isVisible());
  for (const sheets::TPageRec& p : Doc().Model.Pages.Pages) {
    EXPECT_EQ(p.stamps[0], chosen);
    EXPECT_EQ(p.stampNames[0], chosen.name);
    EXPECT_EQ(p.sheetWidth, 630);  // the current sheet's size, the second sheet's too
  }
  // The slot's choice is a step as it is applied (as every change the window applies is, so that
  // nothing else takes it back), and the scope's copy to every sheet at the closing one more.
  EXPECT_EQ(Doc().UndoBuffer.current, start + 2);
  Item("N_Undo")->trigger();
  Item("N_Undo")->trigger();
  EXPECT_EQ(Doc().Model.Pages.Pages, before);
  f.ComboBox9->setCurrentIndex(0);
}

// "Все листы" chosen, a left margin typed on the third sheet, then another sheet chosen in the
// main window with the page window still open: the margin typed reaches every sheet, the one it
// was typed on too, when the window closes.
TEST_F(SchematicPrinting, PageDialogForAllSheetsKeepsAMarginTypedBeforeAnotherSheetIsChosen) {
  ThreeSheets();
  form_->show();
  Item("N_Page")->trigger();
  sheetsui::TForm20& f = *form_->Sheets().Windows.Form20;
  f.ComboBox9->setCurrentIndex(1);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Edit1->setFocus();
  f.Edit1->selectAll();
  QTest::keyClicks(f.Edit1, "1");  // inches, the default unit
  QTest::keyClick(f.Edit1, Qt::Key_Tab);
  ASSERT_DOUBLE_EQ(Doc().Model.Pages.Pages[2].left, 76.2);
  auto* tabs = form_->findChild<QTabBar*>("TabSet1");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  ASSERT_EQ(Doc().Model.CurSheet, 0);
  QTest::mouseClick(f.Button3, Qt::LeftButton);
  ASSERT_FALSE(f.isVisible());
  for (const sheets::TPageRec& p : Doc().Model.Pages.Pages) EXPECT_DOUBLE_EQ(p.left, 76.2);
  f.ComboBox9->setCurrentIndex(0);
}

TEST_F(SchematicPrinting, PageDialogIsOneUndoStepWhenItClosesAndOnlyWhenSomethingChanged) {
  const auto undoDepth = [this] { return Doc().UndoBuffer.current; };
  const int start = undoDepth();
  Item("N_Page")->trigger();
  rozararez::RozararezSheets& sheets = form_->Sheets();
  sheets.Windows.Form20->close();
  EXPECT_EQ(undoDepth(), start);
  EXPECT_TRUE(Doc().DocumentSaved);

  const double left = Doc().Model.Pages.Pages[0].left;
  Item("N_Page")->trigger();
  sheets.Windows.Form20->Edit1->setText("1");  // inches, the default unit
  sheets.Windows.Form20->close();
  EXPECT_TRUE(asked_.empty());
  EXPECT_DOUBLE_EQ(Doc().Model.Pages.Pages[0].left, 76.2);
  EXPECT_EQ(undoDepth(), start + 1);
  EXPECT_FALSE(Doc().DocumentSaved);
  Item("N_Undo")->trigger();
  EXPECT_EQ(Doc().Model.Pages.Pages[0].left, left);
}

}  // namespace

namespace {

TEST_F(SchematicPrinting, EveryControlTheSheetWindowTablesNameExists) {
  rozararez::RozararezSheets& s = form_->Sheets();
  form_->N_PreviewClick();
  sheetsui::TForm23* preview = form_->findChild<sheetsui::TForm23*>("TForm23");
  ASSERT_NE(preview, nullptr);
  const std::map<int, QWidget*> windows = {
      {10, s.Windows.Form22.get()}, {19, s.Windows.Form20.get()}, {20, s.Windows.Form26.get()},
      {27, s.Windows.Form21.get()}, {28, s.Windows.Form24.get()},
      {rozararez::kLangPreviewForm, preview}};
  const common::LangProgram& table = rozararez::SheetWindowsLanguage();
  for (const common::LangApply& row : table.apply) {
    ASSERT_TRUE(windows.count(row.form)) << row.form;
    EXPECT_LT(row.record, table.windows[row.form].records) << row.form << "/" << row.record;
    if (row.control.empty()) continue;
    EXPECT_NE(windows.at(row.form)->findChild<QObject*>(QString::fromUtf8(row.control.data(),
                                                                          row.control.size())),
              nullptr)
        << row.form << "/" << row.record << " " << row.control;
  }
  // The schematic program's texts reach the windows.
  EXPECT_EQ(s.Windows.Form20->ComboBox9->itemText(1), "Все листы");
  EXPECT_EQ(preview->Button1->text(), "Печатать все");
  EXPECT_EQ(preview->SBMove->toolTip(), "Изменить позицию схемы на листе");
  // Two records hold a button's hint as their first text.
  EXPECT_EQ(preview->Button4->toolTip(), "Другой масштаб печати");
  QPushButton* templates = s.Windows.Form20->findChild<QPushButton*>("Button6");
  ASSERT_NE(templates, nullptr);
  EXPECT_EQ(templates->toolTip(), "Список шаблонов");
  preview->close();
}

}  // namespace

// A print scale typed far beyond the listed ones, large or small, is drawn in the preview: the
// texts of the sheet then grow past what a font size holds, which the canvas must take without
// overflowing.
// The largest print scale, typed or reached by the scale button, shows whole in its box, "%"
// and all (the box once had room for its items' "400%" alone).
TEST_F(SchematicPrinting, TheLargestPrintScaleShowsWholeInItsBox) {
  ThreeSheets();
  sheetsui::TForm23* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  const auto clipped = [preview] {
    std::vector<std::string> box;
    for (const std::string& c : vqtest::ClippedTexts(preview))
      if (c.find("/ComboBox2 ") != std::string::npos) box.push_back(c);
    return box;
  };
  answers_ = {DialogAnswer{MsgResult::Ok, "10000"}};
  QTest::mouseClick(preview->Button4, Qt::LeftButton);
  EXPECT_EQ(preview->ComboBox2->placeholderText(), "10000%");
  EXPECT_EQ(clipped(), std::vector<std::string>{});
  preview->ComboBox2Change(0);
  for (int i = 0; i < 40; ++i) QTest::mouseClick(preview->SBUp, Qt::LeftButton);
  EXPECT_EQ(preview->ComboBox2->placeholderText(), "10000%");
  EXPECT_EQ(clipped(), std::vector<std::string>{});
  preview->close();
}

TEST_F(SchematicPrinting, PreviewDrawsAPrintScaleTypedFarBeyondTheList) {
  ThreeSheets();
  sheetsui::TForm23* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  for (const char* answer : {"1e12", "100000000000000000000", "1e-300"}) {
    answers_ = {DialogAnswer{MsgResult::Ok, answer}};
    QTest::mouseClick(preview->findChild<QPushButton*>("Button4"), Qt::LeftButton);
    preview->repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview->isVisible()) << answer;
  }
  preview->close();
  EXPECT_EQ(Doc().Model.CurSheet, 2);
}
