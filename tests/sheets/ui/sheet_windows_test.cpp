#include "sheets/ui/sheet_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "common/numformat.h"
#include "common/ui/language_applier.h"
#include "layout/shell/sheet_host.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/sheets/ui/fake_dialog_host.h"
#include "tests/support/temp_folder.h"

namespace sheetsui {
namespace {

using test::SampleStamp;

class SheetWindowsTest : public testing::Test {
 protected:
  SheetWindowsTest() {
    std::filesystem::create_directories(dir.Path() / "Data");
    host.folder = dir.Path();
    host.page.stamps[0] = SampleStamp("Основная");
    host.page.stampNames[0] = "Основная";
    TStampLibrary lib{SampleStamp("Основная"), SampleStamp("Вторая")};
    sheets::SaveStampLibrary(lib, dir.Path());
    windows = std::make_unique<SheetWindows>(host, true);
    windows->RunModal = [this](QDialog& d) {
      d.show();
      if (onModal) onModal(d);
      d.hide();
    };
  }

  // Answers every box and keeps what it said.
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    messages.push_back(r.text);
    return platform::DialogAnswer{answer, r.value};
  }};
  // The templates window shown from the page window over a file of two templates.
  TForm26& ShowTwoTemplates() {
    sheets::TSheetTemplates two{sheets::PageStandFromPage(host.page, "Первый"),
                                sheets::PageStandFromPage(host.page, "Второй")};
    sheets::SaveSheetTemplates(two, dir.Path());
    windows->ShowPageParameters();
    windows->Form20->Button6Click();
    return *windows->Form26;
  }
  std::vector<std::string> messages;
  platform::MsgResult answer = platform::MsgResult::Yes;
  vqtest::TempFolder dir;
  test::FakeDialogHost host;
  std::unique_ptr<SheetWindows> windows;
  std::function<void(QDialog&)> onModal;
};

TEST_F(SheetWindowsTest, StartUpLoadsTheLibraryAndRestoresSlotsByName) {
  ASSERT_EQ(windows->StampLibrary.size(), 2u);
  EXPECT_EQ(host.page.stamps[0], windows->StampLibrary[0]);
  EXPECT_EQ(windows->Hover.HoveredStampField, -1);
}

// A library title block whose name the user cleared in the editor is no slot's: at start the
// slots that name no title block stay empty, in both programs' windows.
TEST_F(SheetWindowsTest, ATitleBlockWithoutANameFillsNoSlotAtStart) {
  TStampLibrary lib{SampleStamp("Основная"), SampleStamp("")};
  sheets::SaveStampLibrary(lib, dir.Path());
  SheetWindows started(host, true);
  ASSERT_EQ(started.StampLibrary.size(), 2u);
  EXPECT_EQ(host.page.stamps[0], lib[0]);
  for (std::size_t k = 1; k < host.page.stamps.size(); ++k) {
    EXPECT_TRUE(host.page.stampNames[k].empty()) << k;
    EXPECT_TRUE(host.page.stamps[k].fields.empty()) << "slot " << k + 1 << " took the nameless title block";
  }
}

// The page window's preview shows the whole picture inside its frame: every column and row of
// it, the title block's right and bottom borders too, as the window draws it on the screen.
TEST_F(SheetWindowsTest, PagePreviewShowsThePictureWholeInsideItsFrame) {
  TForm20& f = *windows->Form20;
  windows->ShowPageParameters();
  const QImage& picture = f.PreviewImage;
  const QRect inside = f.Image1->contentsRect();
  ASSERT_EQ(inside.size(), picture.size());
  const QImage shown = f.Image1->grab().toImage().convertToFormat(picture.format());
  EXPECT_EQ(shown.copy(inside), picture);
  f.close();
}

TEST_F(SheetWindowsTest, PageDialogShowsThePageAndPreview) {
  TForm20& f = *windows->Form20;
  windows->ShowPageParameters();
  EXPECT_EQ(f.Edit1->text(), "20");
  EXPECT_EQ(f.Edit3->text(), "5");
  EXPECT_EQ(f.Edit7->text(), "297");
  EXPECT_EQ(f.Edit5->text(), "4");
  EXPECT_EQ(f.SlotBoxes[0]->count(), 3);
  EXPECT_EQ(f.SlotBoxes[0]->currentText(), QString::fromUtf8("Основная"));
  EXPECT_EQ(f.SlotBoxes[1]->currentText(), QString::fromUtf8("Нет"));
  EXPECT_EQ(f.Label1->text(), "BottomRight");
  EXPECT_EQ(f.UnitLabels[0]->text(), "mm");
  EXPECT_FALSE(f.ComboBox9->isVisibleTo(&f));  // one sheet: no scope box
  // The preview holds the title block's black border lines.
  bool black = false;
  for (int y = 0; y < f.PreviewImage.height() && !black; ++y)
    for (int x = 0; x < f.PreviewImage.width(); ++x)
      if (f.PreviewImage.pixel(x, y) == qRgb(0, 0, 0)) black = true;
  EXPECT_TRUE(black);
  // Zone marking disables the external slots and gives their group its hint.
  f.CheckBox3->setChecked(true);
  f.CheckBox3Click();
  EXPECT_TRUE(host.page.zoneMarking);
  EXPECT_FALSE(f.SlotBoxes[4]->isEnabled());
  EXPECT_FALSE(f.Edit9->isEnabled());
  EXPECT_EQ(f.GroupBox4->toolTip(), QString::fromUtf8("Для активизации необходимо убрать разметку зон рамки"));
}

TEST_F(SheetWindowsTest, RefusedBoxKeepsThePageAndTheWindowOpen) {
  TForm20& f = *windows->Form20;
  windows->ShowPageParameters();
  const sheets::TPageRec before = host.page;
  f.Edit1->setText("25");
  f.Edit8->setText("1.2.3");
  EXPECT_FALSE(f.ApplyBoxes());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Не является числом: \"1.2.3\"");
  EXPECT_EQ(host.page, before);
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(host.modified, 0);

  f.Edit8->setText("200");
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_DOUBLE_EQ(host.page.left, 75.0);
  EXPECT_DOUBLE_EQ(host.page.sheetHeight, 600.0);
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(host.repaints, 1);
}

// Escape hides a dialog without a close event: the page dialog and the title-block editor must
// still store, mark, repaint and save as when closed with their button or the close box.
TEST_F(SheetWindowsTest, EveryWayOfClosingRunsTheClosingSteps) {
  const auto escape = [](QWidget& w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
  };
  host.many = true;
  SheetWindows many(host, true);
  TForm20& f = *many.Form20;
  const std::function<void()> ways[] = {[&] { escape(f); }, [&] { f.close(); },
                                        [&] { f.Button3->click(); }};
  int n = 0;
  for (const auto& closeIt : ways) {
    f.show();
    f.ComboBox9->setCurrentIndex(1);
    f.Edit1->setText(QString::number(21 + n));
    closeIt();
    ++n;
    EXPECT_FALSE(f.isVisible()) << n;
    EXPECT_DOUBLE_EQ(host.page.left, 3.0 * (20 + n)) << n;
    EXPECT_EQ(host.modified, n) << n;
    EXPECT_EQ(host.repaints, n) << n;
    EXPECT_EQ(host.appliedToAll, n) << n;
  }
  // A refused box keeps the window open, Escape or not.
  f.show();
  f.Edit8->setText("1.2.3");
  escape(f);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(host.modified, n);
  f.Edit8->setText("200");
  escape(f);
  EXPECT_FALSE(f.isVisible());

  // The title-block editor writes the library files however it is left.
  TForm21& e = *many.Form21;
  const std::filesystem::path stamps = dir.Path() / "Data" / "stamps.dat";
  for (const auto& closeIt : std::vector<std::function<void()>>{[&] { escape(e); },
                                                                 [&] { e.close(); }}) {
    std::filesystem::remove(stamps);
    e.show();
    e.Button2Click();
    closeIt();
    EXPECT_FALSE(e.isVisible());
    TStampLibrary read;
    ASSERT_TRUE(sheets::LoadStampLibrary(read, dir.Path()));
    EXPECT_EQ(read, many.StampLibrary);
  }
}

// The boxes chosen from their lists take no typed letter (which would pick the item it begins).
// The page window taken down while it shows with a box focused and typed into (the program ends
// with it up): Qt hides a dialog as it destroys it, after the window's own part is gone, and the
// box losing the keyboard then reports its editing finished. Nothing reaches the window any more:
// the page stays as it was, and no handler runs on what is left of the window.
TEST_F(SheetWindowsTest, PageWindowTakenDownWhileTypingActsNoMore) {
  TForm20& f = *windows->Form20;
  windows->ShowPageParameters();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Edit1->setFocus();
  f.Edit1->selectAll();
  QTest::keyClicks(f.Edit1, "35");
  ASSERT_TRUE(f.Edit1->hasFocus());
  const sheets::TPageRec before = host.page;
  windows.reset();
  EXPECT_EQ(host.page, before);
}

TEST_F(SheetWindowsTest, ListBoxesTakeNoTypedLetters) {
  const auto type = [](QComboBox* box, const char* text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(text));
    QApplication::sendEvent(box, &press);
  };
  windows->ShowPageParameters();
  TForm20& f = *windows->Form20;
  type(f.SlotBoxes[0], "В");
  EXPECT_EQ(f.SlotBoxes[0]->currentText(), QString::fromUtf8("Основная"));
  EXPECT_EQ(host.page.stampNames[0], "Основная");
  type(f.ComboBox6, "I");
  EXPECT_EQ(f.ComboBox6->currentIndex(), 0);
  EXPECT_EQ(host.page.zoneStandard, 0);
  TForm24& size = *windows->Form24;
  size.ComboBox1->setCurrentIndex(0);
  type(size.ComboBox1, "A");
  EXPECT_EQ(size.ComboBox1->currentIndex(), 0);
  TForm22& field = *windows->Form22;
  field.ComboBox1->setCurrentIndex(0);
  type(field.ComboBox1, "Л");
  type(field.ComboBox2, "П");
  EXPECT_EQ(field.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(field.ComboBox2->currentIndex(), 0);
  f.close();
}

TEST_F(SheetWindowsTest, UpDownArrowsStepTheMarginAndStoreIt) {
  TForm20& f = *windows->Form20;
  windows->ShowPageParameters();
  f.UpDownClick(f.Edit1, true);
  EXPECT_DOUBLE_EQ(host.page.left, 63.0);
  f.Edit3->setText("");
  f.UpDownClick(f.Edit3, false);  // no number counts as 20
  EXPECT_DOUBLE_EQ(host.page.bottom, 57.0);
}

TEST_F(SheetWindowsTest, SlotChoiceAndScopeOfManySheets) {
  host.many = true;
  SheetWindows many(host, true);
  TForm20& f = *many.Form20;
  f.show();
  EXPECT_TRUE(f.ComboBox9->isVisibleTo(&f));
  f.SlotBoxes[2]->setCurrentIndex(2);
  f.SlotBoxChange(3);
  EXPECT_EQ(host.page.stampNames[2], "Вторая");
  EXPECT_EQ(f.Label1->text(), "TopRight");
  f.ComboBox9->setCurrentIndex(1);
  f.close();
  EXPECT_EQ(host.appliedToAll, 1);
}

TEST_F(SheetWindowsTest, PrinterSetupTakesThePaperOrReportsNoPrinter) {
  TForm20& f = *windows->Form20;
  windows->ShowPageParameters();
  f.Button1Click();
  EXPECT_DOUBLE_EQ(host.page.sheetWidth, 297.078 * 3.0);  // 3 decimals in the schematic
  EXPECT_EQ(f.Edit7->text(), "297.078");
  EXPECT_EQ(host.modified, 1);
  host.printer.present = false;
  f.Button1Click();
  EXPECT_EQ(messages, (std::vector<std::string>{"Не установлен принтер по умолчанию!"}));
}

TEST_F(SheetWindowsTest, SheetSizeDialog) {
  windows->ShowPageParameters();
  TForm24& s = *windows->Form24;
  s.show();
  EXPECT_EQ(s.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(s.RadioGroup1->ItemIndex(), 0);
  s.ComboBox1->setCurrentIndex(1);
  s.RadioGroup1->SetItemIndex(1);
  s.Button1Click();
  EXPECT_EQ(host.page.sheetWidth, 891.0);
  EXPECT_EQ(host.page.sheetHeight, 1260.0);
  EXPECT_FALSE(host.landscape);
  ASSERT_EQ(messages.size(), 1u);  // the printer's paper no longer matches
  EXPECT_EQ(windows->Form20->Edit8->text(), "420");
  s.show();
  EXPECT_EQ(s.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(s.RadioGroup1->ItemIndex(), 1);
  s.Button1Click();  // the same again: nothing to report
  EXPECT_EQ(messages.size(), 1u);
  s.show();
  s.ComboBox1->setCurrentIndex(4);
  s.Button2Click();  // "Отмена"
  EXPECT_EQ(host.page.sheetHeight, 1260.0);
}

TEST_F(SheetWindowsTest, FieldDialogInLibraryModeFromTheEditor) {
  windows->ShowPageParameters();
  TForm21& e = *windows->Form21;
  e.show();
  e.ListBox1->setCurrentRow(0);
  ASSERT_EQ(windows->EditedStampIndex, 0);
  e.DrawGrid1->setCurrentCell(0, 1);
  onModal = [this](QDialog&) {
    TForm22& d = *windows->Form22;
    EXPECT_EQ(d.Memo1->toPlainText(), QString::fromUtf8("Изделие"));
    EXPECT_TRUE(d.Memo1->isEnabled());
    d.Memo1->setPlainText("X\n\nY");
    d.Button1Click();
  };
  e.DrawGrid1DblClick();
  const TSField& f = windows->StampLibrary[0].fields[0];
  EXPECT_EQ(f.text, "X\nY");
  EXPECT_EQ(f.fontName, "Courier New");
  EXPECT_EQ(f.color, common::RGB(255, 0, 0));
  EXPECT_EQ(host.page.stamps[0].fields[0].text, "Изделие");  // the sheet's copy is its own
  EXPECT_EQ(host.fieldClosed, 1);
}

// "Создать" starts at 185 x 55 mm in whatever unit is shown, not 185 x 55 inches.
TEST_F(SheetWindowsTest, EditorDefaultSizeIsInMillimetres) {
  host.unitFactor = 0.0762;
  windows->ShowPageParameters();
  TForm21& e = *windows->Form21;
  e.show();
  EXPECT_EQ(e.Edit1->text(), QString::fromStdString(common::FormatLength(555.0, 0.0762, windows->Separator())));
  EXPECT_EQ(e.Edit2->text(), QString::fromStdString(common::FormatLength(165.0, 0.0762, windows->Separator())));
  e.Button2Click();
  e.ListBox1->setCurrentRow(2);
  e.Edit1->setText(QString::fromStdString(common::FormatLength(555.0, 0.0762, windows->Separator())));
  e.Edit2->setText(QString::fromStdString(common::FormatLength(165.0, 0.0762, windows->Separator())));
  e.Button1Click();
  EXPECT_NEAR(windows->StampLibrary[2].width, 555.0, 0.01);
  EXPECT_NEAR(windows->StampLibrary[2].height, 165.0, 0.01);
}

TEST_F(SheetWindowsTest, EditorRefusesAZeroWidthAndReportsAFailedSave) {
  windows->ShowPageParameters();
  TForm21& e = *windows->Form21;
  e.show();
  e.Button2Click();
  ASSERT_EQ(windows->StampLibrary.size(), 3u);
  EXPECT_EQ(windows->StampLibrary[2].name, "Новый штамп");
  e.ListBox1->setCurrentRow(2);
  const TStamp before = windows->StampLibrary[2];
  e.Edit1->setText("0");
  e.Button1Click();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Реинициализировать \"Новый штамп\"?");
  EXPECT_EQ(messages[1], "Ширина и высота штампа должны быть больше нуля");
  EXPECT_EQ(windows->StampLibrary[2], before);

  e.Edit1->setText("40");
  e.Edit3->setText("2");
  e.Button1Click();
  EXPECT_EQ(windows->StampLibrary[2].colWidths, (std::vector<double>{60.0, 60.0}));
  EXPECT_EQ(e.DrawGrid1->columnCount(), 2);

  std::filesystem::remove_all(dir.Path() / "Data");
  std::ofstream(dir.Path() / "Data") << "not a folder";
  messages.clear();
  e.Button5Click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Не удалось записать файл", 0), 0u) << messages[0];
}

// A title block larger than the largest sheet could be written to no file: the editor refuses
// to make one, from the boxes or by adding a column, and the library stays writable.
TEST_F(SheetWindowsTest, EditorKeepsTitleBlocksWithinWhatTheFilesHold) {
  windows->ShowPageParameters();
  TForm21& e = *windows->Form21;
  e.show();
  e.ListBox1->setCurrentRow(1);
  const TStamp before = windows->StampLibrary[1];
  e.Edit1->setText("5000");
  e.Button1Click();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "Штамп не может быть больше 3900 мм");
  EXPECT_EQ(windows->StampLibrary[1], before);

  e.Edit1->setText("3800");
  e.Edit3->setText("1");
  e.Button1Click();
  ASSERT_EQ(windows->StampLibrary[1].colWidths, std::vector<double>{11400.0});
  messages.clear();
  e.SB_AddColClick();
  EXPECT_EQ(messages, std::vector<std::string>{"Штамп не может быть больше 3900 мм"});
  EXPECT_EQ(windows->StampLibrary[1].colWidths, std::vector<double>{11400.0});
  EXPECT_NO_THROW(sheets::SaveStampLibrary(windows->StampLibrary, dir.Path()));

  // At the most columns and rows a title block is built with, one more is refused alike.
  e.Edit1->setText("100");
  e.Edit3->setText("100");
  e.Edit4->setText("100");
  e.Button1Click();
  ASSERT_EQ(windows->StampLibrary[1].colWidths.size(), 100u);
  ASSERT_EQ(windows->StampLibrary[1].rowHeights.size(), 100u);
  for (QToolButton* add : {e.SB_AddCol, e.SB_AddRow}) {
    messages.clear();
    add->click();
    EXPECT_EQ(messages, std::vector<std::string>{"Количество столбцов и строк штампа: от 1 до 100"});
    EXPECT_EQ(windows->StampLibrary[1].colWidths.size(), 100u);
    EXPECT_EQ(windows->StampLibrary[1].rowHeights.size(), 100u);
  }
  EXPECT_NO_THROW(sheets::SaveStampLibrary(windows->StampLibrary, dir.Path()));
  e.close();
}

TEST_F(SheetWindowsTest, TemplatesWindowStoresAndApplies) {
  TForm20& f = *windows->Form20;
  windows->ShowPageParameters();
  f.Button6Click();
  TForm26& t = *windows->Form26;
  ASSERT_TRUE(t.isVisible());
  EXPECT_EQ(f.Button6->text(), "<<...");
  host.page.left = 90.0;
  t.BitBtn1Click();
  ASSERT_EQ(windows->SheetTemplates.size(), 1u);
  EXPECT_EQ(t.ListBox1->item(0)->text(), QString::fromUtf8("Новый"));
  t.ListBox1->setCurrentRow(0);
  t.Edit1->setText("A4");
  t.Edit1Change();
  f.Button6Click();  // hidden: written
  EXPECT_EQ(f.Button6->text(), "...>>");
  sheets::TSheetTemplates read;
  ASSERT_TRUE(sheets::LoadSheetTemplates(read, dir.Path()));
  EXPECT_EQ(read, windows->SheetTemplates);
  EXPECT_EQ(read[0].name, "A4");

  host.page.left = 30.0;
  f.Button6Click();
  t.ListBox1->setCurrentRow(0);
  t.ListBox1DblClick();
  EXPECT_EQ(host.page.left, 90.0);
  EXPECT_EQ(f.Edit1->text(), "30");
  EXPECT_EQ(f.ComboBox5->currentText(), "A4");

  std::filesystem::remove_all(dir.Path() / "Data");
  std::ofstream(dir.Path() / "Data") << "not a folder";
  t.hide();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Не удалось записать файл", 0), 0u) << messages[0];
}

// A slot holding a title block of the sheet's own (read from a file, not in the library) shows
// its name; picking that shown name again from the open list keeps the title block.
TEST_F(SheetWindowsTest, RepickingTheSheetsOwnTitleBlockKeepsIt) {
  sheets::TStamp own = SampleStamp("Из другого файла");
  own.fields[0].text = "Своё";
  host.page.stamps[1] = own;
  host.page.stampNames[1] = own.name;
  windows->ShowPageParameters();
  TForm20& f = *windows->Form20;
  f.TabControl1->setCurrentIndex(1);
  QComboBox* box = f.SlotBoxes[1];
  ASSERT_EQ(box->currentText(), QString::fromUtf8("Из другого файла"));
  box->showPopup();
  QTest::keyClick(box->view(), Qt::Key_Return);
  EXPECT_EQ(host.page.stamps[1], own);
  EXPECT_EQ(host.page.stampNames[1], own.name);
  EXPECT_EQ(f.Label1->text(), "BottomLeft");
  // "Нет" still empties the slot, and a library entry replaces it.
  box->setCurrentIndex(0);
  f.SlotBoxChange(2);
  EXPECT_TRUE(sheets::StampIsEmpty(host.page.stamps[1]));
  f.close();
}

// The template list chooses nothing until the user does: taking the focus (the Tab key) leaves
// no template chosen, so the buttons that need one do nothing.
TEST_F(SheetWindowsTest, TemplateListTakingTheFocusChoosesNothing) {
  TForm20& f = *windows->Form20;
  TForm26& t = ShowTwoTemplates();
  for (int round = 0; round < 2; ++round) {  // at the first showing and when shown again
    ASSERT_TRUE(t.isVisible());
    t.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    t.ListBox1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(windows->SelectedTemplateIndex, -1) << round;
    EXPECT_FALSE(t.Edit1->isEnabled()) << round;
    t.BitBtn5->click();
    EXPECT_EQ(windows->SheetTemplates.size(), 2u) << round;
    t.BitBtn1->click();  // the list is the window's own again after an addition
    t.BitBtn5->click();
    EXPECT_EQ(windows->SheetTemplates.size(), 3u) << round;
    t.ListBox1->clearFocus();
    f.Button6Click();
    f.Button6Click();
    windows->SheetTemplates.pop_back();
  }
  f.Button6Click();
  f.close();
}

// After a list change that leaves no template chosen (">>" inserting before the chosen one, "X"
// deleting it) the name box is empty and takes no typing, which would go to no template; moving
// the chosen one keeps it chosen with its name in the box.
TEST_F(SheetWindowsTest, TheNameBoxFollowsTheChosenTemplateThroughTheListButtons) {
  TForm20& f = *windows->Form20;
  TForm26& t = ShowTwoTemplates();
  ASSERT_TRUE(t.isVisible());
  const auto choose = [&t](int row) {
    QListWidgetItem* item = t.ListBox1->item(row);
    QTest::mouseClick(t.ListBox1->viewport(), Qt::LeftButton, {},
                      t.ListBox1->visualItemRect(item).center());
  };
  choose(1);
  ASSERT_EQ(t.Edit1->text(), QString::fromUtf8("Второй"));
  ASSERT_TRUE(t.Edit1->isEnabled());
  t.BitBtn4->click();  // down: already last, stays chosen
  t.BitBtn3->click();  // up: now first, still chosen
  EXPECT_EQ(windows->SelectedTemplateIndex, 0);
  EXPECT_EQ(t.Edit1->text(), QString::fromUtf8("Второй"));
  EXPECT_TRUE(t.Edit1->isEnabled());
  for (QToolButton* button : {t.BitBtn2, t.BitBtn5}) {
    choose(0);
    button->click();
    EXPECT_EQ(windows->SelectedTemplateIndex, -1) << button->objectName().toStdString();
    EXPECT_TRUE(t.Edit1->text().isEmpty()) << button->objectName().toStdString();
    EXPECT_FALSE(t.Edit1->isEnabled()) << button->objectName().toStdString();
  }
  f.Button6Click();
  f.close();
}

// While the templates window is open its list is the newest: showing the page dialog again
// (after closing it, or when the title-block editor closes) must not read the file over it, or
// the templates added there are lost when the window writes the file.
TEST_F(SheetWindowsTest, TemplatesAddedStayWhenThePageDialogIsShownAgain) {
  sheets::SaveSheetTemplates({sheets::PageStandFromPage(host.page, "Из файла")}, dir.Path());
  TForm20& f = *windows->Form20;
  TForm26& t = *windows->Form26;
  const std::function<void()> reshows[] = {
      [&] {
        f.close();
        windows->ShowPageParameters();
      },
      [&] {
        windows->Form21->show();
        windows->Form21->close();
      }};
  int n = 0;
  for (const auto& reshow : reshows) {
    ++n;
    windows->ShowPageParameters();
    if (!t.isVisible()) f.Button6Click();
    t.BitBtn1->click();
    const auto count = static_cast<std::size_t>(n + 1);
    ASSERT_EQ(windows->SheetTemplates.size(), count) << n;
    reshow();
    ASSERT_TRUE(t.isVisible()) << n;
    EXPECT_EQ(windows->SheetTemplates.size(), count) << n;
    EXPECT_EQ(f.ComboBox5->count(), n + 1) << n;
    EXPECT_EQ(t.ListBox1->count(), n + 1) << n;
  }
  f.Button6Click();  // hidden: written
  sheets::TSheetTemplates read;
  ASSERT_TRUE(sheets::LoadSheetTemplates(read, dir.Path()));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].name, "Из файла");
  EXPECT_EQ(read[2].name, "Новый");
  f.close();
}

// A typed value outside a box's range is brought within it, as the user typed a number: a sheet
// side below 10 units becomes 10 whatever the margins, a zone count 2 to 50, a margin at least
// 0, a zone width at least 12; the window then closes as usual.
TEST_F(SheetWindowsTest, TypedValuesAreBroughtWithinTheirLimits) {
  TForm20& f = *windows->Form20;
  const struct {
    QLineEdit* TForm20::*box;
    const char* text;
    std::function<double(const sheets::TPageRec&)> stored;
    double expected;
  } cases[] = {
      {&TForm20::Edit7, "2", [](const sheets::TPageRec& p) { return p.sheetWidth; }, 10.0},
      {&TForm20::Edit8, "0", [](const sheets::TPageRec& p) { return p.sheetHeight; }, 10.0},
      {&TForm20::Edit5, "1", [](const sheets::TPageRec& p) { return p.zoneCountX * 1.0; }, 2.0},
      {&TForm20::Edit5, "0", [](const sheets::TPageRec& p) { return p.zoneCountX * 1.0; }, 2.0},
      {&TForm20::Edit6, "75", [](const sheets::TPageRec& p) { return p.zoneCountY * 1.0; }, 50.0},
      {&TForm20::Edit1, "-5", [](const sheets::TPageRec& p) { return p.left; }, 0.0},
      {&TForm20::Edit9, "1", [](const sheets::TPageRec& p) { return p.zoneWidthX; }, 12.0},
  };
  for (const auto& c : cases) {
    host.page = sheets::FactoryPageRec();
    windows->ShowPageParameters();
    (f.*c.box)->setText(c.text);
    f.Button3->click();
    EXPECT_FALSE(f.isVisible()) << c.text;
    EXPECT_DOUBLE_EQ(c.stored(host.page), c.expected) << c.text;
  }
  EXPECT_TRUE(messages.empty());
  // The width of 2 mm stored as 10 units shows as 3.333 mm the next time.
  host.page.sheetWidth = 10.0;
  windows->ShowPageParameters();
  EXPECT_EQ(f.Edit7->text(), QString("3") + windows->Separator() + "333");
  f.close();
}

// Both library files hold the whole library: when the first is damaged the second still gives
// the title blocks. Closing the editor untouched leaves the files as they are; once a title block
// is added, closing writes the whole library, not an empty one.
TEST_F(SheetWindowsTest, DamagedLibraryFileLosesNoTitleBlock) {
  TStampLibrary lib{SampleStamp("Основная"), SampleStamp("Вторая"), SampleStamp("Третья")};
  sheets::SaveStampLibrary(lib, dir.Path());
  const std::filesystem::path stamps = dir.Path() / sheets::kStampsFile;
  std::filesystem::resize_file(stamps, std::filesystem::file_size(stamps) - 1);
  const std::vector<char> damaged = vqtest::ReadBytes(stamps);
  SheetWindows started(host, true);
  EXPECT_EQ(started.StampLibrary, lib);
  EXPECT_EQ(host.page.stamps[0], lib[0]);
  started.Form20->show();
  started.Form21->show();
  started.Form21->close();
  EXPECT_EQ(vqtest::ReadBytes(stamps), damaged);
  TStampLibrary read;
  sheets::LoadStampLibrary(read, dir.Path());
  EXPECT_EQ(read, lib);

  started.Form21->show();
  started.Form21->Button2->click();
  started.Form21->close();
  ASSERT_TRUE(sheets::LoadStampLibrary(read, dir.Path()));
  ASSERT_EQ(read.size(), lib.size() + 1);
  EXPECT_TRUE(std::equal(lib.begin(), lib.end(), read.begin()));
  started.Form20->close();
}

// Title-block files of which nothing can be read are not written over by the editor opened and
// closed untouched; a title block added there is written.
TEST_F(SheetWindowsTest, UnreadableLibraryFilesAreNotWrittenOverUnasked) {
  const std::filesystem::path files[] = {dir.Path() / sheets::kStampsFile,
                                         dir.Path() / sheets::kUserStampsFile};
  const std::string foreign = "QVBOARD1.15 and a board";
  for (const auto& f : files) std::ofstream(f, std::ios::binary) << foreign;
  SheetWindows started(host, true);
  EXPECT_TRUE(started.StampLibrary.empty());
  started.Form20->show();
  started.Form21->show();
  started.Form21->close();
  for (const auto& f : files)
    EXPECT_EQ(vqtest::ReadBytes(f), std::vector<char>(foreign.begin(), foreign.end())) << f;
  started.Form21->show();
  started.Form21->Button2->click();
  started.Form21->close();
  TStampLibrary read;
  ASSERT_TRUE(sheets::LoadStampLibrary(read, dir.Path()));
  EXPECT_EQ(read.size(), 1u);
  started.Form20->close();
}

// The two programs (or two copies of one) read the shared title-block files at start and write
// them as their editors close. One adds a title block and closes its editor; the other, started
// before, deletes one, adds its own and closes its editor later: the files hold what each did,
// in the other program's eyes too, and a title block neither touched is still there once.
TEST_F(SheetWindowsTest, TwoProgramsTitleBlockEditorsKeepWhatEachWrote) {
  test::FakeDialogHost otherHost;
  otherHost.folder = dir.Path();
  SheetWindows other(otherHost, true);
  auto clickRow = [](TForm21& e, int row) {
    QListWidget* list = e.ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  auto addNamed = [&clickRow](SheetWindows& w, const char* name) {
    TForm21& e = *w.Form21;
    e.show();
    e.Button2->click();
    clickRow(e, e.ListBox1->count() - 1);
    e.Edit5->selectAll();
    QTest::keyClicks(e.Edit5, QString::fromLatin1(name));
  };
  windows->ShowPageParameters();
  addNamed(*windows, "First");
  windows->Form21->close();
  other.Form20->show();
  addNamed(other, "Second");
  clickRow(*other.Form21, 1);  // "Вторая"
  other.Form21->Button3->click();
  other.Form21->close();
  std::vector<std::string> names;
  TStampLibrary read;
  ASSERT_TRUE(sheets::LoadStampLibrary(read, dir.Path()));
  for (const TStamp& s : read) names.push_back(s.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Основная"}))
      << "the title-block files";
  // The first program's editor opened and closed again keeps the second's work as well.
  windows->Form21->show();
  windows->Form21->Button2->click();
  windows->Form21->close();
  ASSERT_TRUE(sheets::LoadStampLibrary(read, dir.Path()));
  EXPECT_EQ(read.size(), 4u);
  other.Form20->close();
  windows->Form20->close();
}

// Dragging a column border in the width header changes that column's width and the total, and
// no other column's; the row header likewise.
TEST_F(SheetWindowsTest, DraggingAHeaderBorderResizesOnlyThatColumnOrRow) {
  windows->ShowPageParameters();
  TForm21& e = *windows->Form21;
  e.show();
  e.ListBox1->setCurrentRow(0);
  const TStamp before = windows->StampLibrary[0];
  const auto drag = [](QHeaderView* h, int section, bool across) {
    const int edge = h->sectionViewportPosition(section) + h->sectionSize(section) - 1;
    const QPoint from = across ? QPoint(edge, h->height() / 2) : QPoint(h->width() / 2, edge);
    const QPoint to = from + (across ? QPoint(30, 0) : QPoint(0, 20));
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(h->viewport(), to);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, to);
  };
  drag(e.StringGrid1->horizontalHeader(), 1, true);
  const TStamp& after = windows->StampLibrary[0];
  EXPECT_GT(after.colWidths[1], before.colWidths[1]);
  EXPECT_EQ(after.colWidths[0], before.colWidths[0]);
  EXPECT_EQ(after.colWidths[2], before.colWidths[2]);
  EXPECT_DOUBLE_EQ(after.width, after.colWidths[0] + after.colWidths[1] + after.colWidths[2]);
  drag(e.StringGrid2->verticalHeader(), 0, false);
  EXPECT_GT(after.rowHeights[0], before.rowHeights[0]);
  EXPECT_EQ(after.rowHeights[1], before.rowHeights[1]);
  EXPECT_DOUBLE_EQ(after.height, after.rowHeights[0] + after.rowHeights[1]);
  e.close();
}

// A border dragged in many small moves gives the width one move to the same place gives: the
// size is taken once, at the release, at the cell grid's scale (new pixels x old width / old
// pixels), and the row header likewise.
TEST_F(SheetWindowsTest, AHeaderBorderDraggedInManyMovesTakesTheSizeOfWhereItIsReleased) {
  struct Case {
    const char* name;
    bool columns;
    int distance;  // pixels the border is dragged
    int moves;
  };
  const std::vector<Case> cases = {
      {"column, one move", true, 30, 1},     {"column, ten moves", true, 30, 10},
      {"column, thirty moves", true, 30, 30}, {"row, one move", false, 12, 1},
      {"row, twelve moves", false, 12, 12},
  };
  windows->ShowPageParameters();
  TForm21& e = *windows->Form21;
  e.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows->StampLibrary[0] = SampleStamp("Основная");
    e.ListBox1->setCurrentRow(1);
    e.ListBox1->setCurrentRow(0);
    const TStamp before = windows->StampLibrary[0];
    QHeaderView* h = c.columns ? e.StringGrid1->horizontalHeader() : e.StringGrid2->verticalHeader();
    const int section = 1;
    const int oldPx = c.columns ? e.DrawGrid1->columnWidth(section) : e.DrawGrid1->rowHeight(section);
    const int edge = h->sectionViewportPosition(section) + h->sectionSize(section) - 1;
    const QPoint from = c.columns ? QPoint(edge, h->height() / 2) : QPoint(h->width() / 2, edge);
    const QPoint step = c.columns ? QPoint(1, 0) : QPoint(0, 1);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, from);
    for (int k = 1; k <= c.moves; ++k)
      QTest::mouseMove(h->viewport(), from + step * (c.distance * k / c.moves));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, from + step * c.distance);
    const TStamp& after = windows->StampLibrary[0];
    const double old = c.columns ? before.colWidths[section] : before.rowHeights[section];
    const double expected = static_cast<double>(oldPx + c.distance) * old / oldPx;
    EXPECT_NEAR(c.columns ? after.colWidths[section] : after.rowHeights[section], expected, 1e-9);
    EXPECT_NEAR(c.columns ? after.width : after.height,
                (c.columns ? before.width : before.height) - old + expected, 1e-9);
  }
  e.close();
}

// However the templates window is left, what was done in it reaches the file.
TEST_F(SheetWindowsTest, TemplatesWindowWritesTheFileHoweverItIsLeft) {
  TForm20& f = *windows->Form20;
  TForm26& t = *windows->Form26;
  windows->ShowPageParameters();
  const std::function<void()> ways[] = {[&] { QTest::keyClick(&t, Qt::Key_Escape); },
                                        [&] { t.close(); }, [&] { f.Button6Click(); }};
  std::size_t n = 0;
  for (const auto& leave : ways) {
    f.Button6Click();
    ASSERT_TRUE(t.isVisible()) << n;
    t.BitBtn1->click();
    ++n;
    leave();
    EXPECT_FALSE(t.isVisible()) << n;
    EXPECT_EQ(f.Button6->text(), "...>>") << n;
    sheets::TSheetTemplates read;
    ASSERT_TRUE(sheets::LoadSheetTemplates(read, dir.Path())) << n;
    EXPECT_EQ(read.size(), n);
  }
  f.close();
}

// A templates file that cannot be read is named as the page window reads it, and is not written
// over by the window left untouched; a change made in the window is written only after the file
// was kept aside, and the user is told where.
TEST_F(SheetWindowsTest, UnreadableTemplatesFileIsToldAndKeptAsideBeforeAChangeIsWritten) {
  const std::filesystem::path file = dir.Path() / sheets::kPageStandFile;
  std::filesystem::path aside = file;
  aside += ".bak";
  const struct {
    const char* name;
    std::function<void()> damage;
  } damages[] = {
      {"truncated", [&] { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1); }},
      {"foreign", [&] { std::ofstream(file, std::ios::binary) << "QVBOARD1.15 and a board"; }},
  };
  TForm20& f = *windows->Form20;
  TForm26& t = *windows->Form26;
  const auto told = [this](const std::string& start, const std::filesystem::path& named) {
    return std::count_if(messages.begin(), messages.end(), [&](const std::string& m) {
      return m.rfind(start, 0) == 0 && m.find(named.string()) != std::string::npos;
    });
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.name);
    std::filesystem::remove(aside);
    sheets::SaveSheetTemplates({sheets::PageStandFromPage(host.page, "Первый"),
                                sheets::PageStandFromPage(host.page, "Второй")},
                               dir.Path());
    d.damage();
    const std::vector<char> before = vqtest::ReadBytes(file);
    messages.clear();
    windows->ShowPageParameters();
    EXPECT_EQ(told("Некорректный формат файла!", file), 1) << testing::PrintToString(messages);
    f.Button6Click();
    ASSERT_TRUE(t.isVisible());
    f.Button6Click();
    EXPECT_EQ(vqtest::ReadBytes(file), before);
    f.Button6Click();
    QTest::keyClick(&t, Qt::Key_Escape);
    EXPECT_EQ(vqtest::ReadBytes(file), before);
    EXPECT_FALSE(std::filesystem::exists(aside));
    // The user's own change goes to the file, the damaged one kept beside it first.
    f.Button6Click();
    t.BitBtn1->click();
    f.Button6Click();
    sheets::TSheetTemplates read;
    ASSERT_TRUE(sheets::LoadSheetTemplates(read, dir.Path()));
    EXPECT_EQ(read.size(), windows->SheetTemplates.size());
    EXPECT_EQ(vqtest::ReadBytes(aside), before);
    EXPECT_EQ(told("Прежний файл сохранен как", aside), 1) << testing::PrintToString(messages);
    f.close();
  }
}

// The layout program's texts reach every control their records name.
TEST_F(SheetWindowsTest, LayoutTextsReachTheWindows) {
  common::TLanguage lang = common::BuiltInLanguage(layout::LanguageProgram());
  lang.LangForms[28][6].Text = "Left:";
  layout::ApplySheetWindowTexts(*windows, lang);
  EXPECT_EQ(windows->Form20->windowTitle(), QString::fromUtf8("Параметры страницы"));
  EXPECT_EQ(windows->Form20->StaticText1->text(), "Left:");
  EXPECT_EQ(windows->Form20->Edit7->toolTip(), QString::fromUtf8("Ширина листа"));
  EXPECT_EQ(windows->Form22->ComboBox2->itemText(2), QString::fromUtf8("По правому краю"));
  EXPECT_EQ(windows->Form21->SBTopLine->toolTip(), QString::fromUtf8("Линия вверху выбранных ячеек"));
  EXPECT_EQ(windows->Form24->RadioGroup1->Items().at(1), QString::fromUtf8("Книжная"));
  EXPECT_EQ(windows->Form26->BitBtn5->toolTip(), QString::fromUtf8("Удалить выбранный"));

  const common::LangProgram& p = layout::SheetWindowsLanguage();
  const std::pair<int, QWidget*> forms[] = {{12, windows->Form22.get()},
                                            {28, windows->Form20.get()},
                                            {29, windows->Form26.get()},
                                            {44, windows->Form21.get()},
                                            {45, windows->Form24.get()}};
  for (const auto& [form, window] : forms) {
    std::vector<int> fed(lang.LangForms[static_cast<std::size_t>(form)].size());
    int entries = 0;
    for (const common::LangApply& a : p.apply)
      if (a.form == form) {
        ++entries;
        ++fed[static_cast<std::size_t>(a.record)];
      }
    EXPECT_EQ(commonui::ApplyLanguageForm(window, lang, p, form), entries) << form;
    for (std::size_t r = 0; r < fed.size(); ++r) EXPECT_GT(fed[r], 0) << form << "/" << r;
  }
}

}  // namespace
}  // namespace sheetsui
