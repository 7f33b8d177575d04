#include "layout/shell/sheet_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/recording_canvas.h"
#include "tests/sheets/ui/fake_dialog_host.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

// A board page with a title block in slot 1 (bottom right), as the main window would hold it,
// drawn on the main view of the board at scale 1 with the view mirrored.
class LayoutSheetsTest : public testing::Test {
 protected:
  LayoutSheetsTest() {
    settings.UnitFactor = 3.0;
    settings.UnitLabel = "mm";
    settings.StampLineWidth = 0.75;
    page = sheets::FactoryPageRec();
    page.stamps[0] = sheetsui::test::SampleStamp("Основная");
    page.stampNames[0] = "Основная";
    sheets = std::make_unique<LayoutSheets>(page, settings, common::BuiltInLanguage(LanguageProgram()), dir.Path());
    sheets->Host.OnRepaint = [this] { ++repaints; };
    sheets->Host.OnFieldDialogClosed = [this] { ++closed; };
    options.Mirror = true;
    ViewCreate(view, &canvas, 2000, 1000);
    view.Options = &options;
  }

  vqtest::TempFolder dir;
  LayoutSettings settings;
  sheets::TPageRec page;
  std::unique_ptr<LayoutSheets> sheets;
  platform::RecordingCanvas canvas{2000, 1000};
  TViewOptions options;
  TView view;
  int repaints = 0, closed = 0;
};

TEST_F(LayoutSheetsTest, PressOnAHoveredFieldOpensItsDialogOnTheBoardsCopy) {
  // Slot 1 sits at (445.5 - 15 - 150, 315 - 15 - 30) = (280.5, 270); field 0 is its first row.
  EXPECT_FALSE(sheets->StampFieldPress());  // nothing hovered yet
  ASSERT_TRUE(sheets->TrackStampHover(view, 355.5, 277.5));
  EXPECT_EQ(sheets->Windows.Hover.HoveredStampSlot, 1);
  EXPECT_EQ(sheets->Windows.Hover.HoveredStampField, 0);
  EXPECT_TRUE(options.Mirror);  // the hover outline is drawn unmirrored, the mirror restored

  bool shown = false;
  sheets->Windows.RunModal = [&](QDialog& d) {
    d.show();
    sheetsui::TForm22& f = *sheets->Windows.Form22;
    shown = &d == &f;
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Свойства поля"));
    EXPECT_EQ(f.Memo1->toPlainText(), QString::fromUtf8("Изделие"));
    f.ComboBox2->setCurrentIndex(2);
    f.ComboBox2Change();
    f.ComboBox1->setCurrentIndex(1);
    f.ComboBox1Change();
    EXPECT_FALSE(f.Memo1->isEnabled());
    d.hide();
  };
  EXPECT_TRUE(sheets->StampFieldPress());
  EXPECT_TRUE(shown);
  const sheets::TSField& field = page.stamps[0].fields[0];
  EXPECT_EQ(field.alignment, 2);
  EXPECT_EQ(field.content, 1);
  EXPECT_EQ(field.text, "Лист");
  EXPECT_EQ(sheets->Windows.StampLibrary.size(), 0u);  // no library file: nothing else changed
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(repaints, 1);

  EXPECT_FALSE(sheets->TrackStampHover(view, 0.0, 0.0));
  EXPECT_EQ(sheets->Windows.Hover.HoveredStampField, -1);
}

TEST_F(LayoutSheetsTest, LayoutMessagesAndSizeFromThePrinter) {
  EXPECT_EQ(sheets->Host.Message(sheetsui::DialogText::kNone), "Нет");
  EXPECT_EQ(sheets->Host.Message(sheetsui::DialogText::kNewStamp), "Новый штамп");
  EXPECT_EQ(sheets->Host.CurrentSheetName(), "Лист 1");
  common::TLanguage changed = common::BuiltInLanguage(LanguageProgram());
  changed.LangMessages[80] = "None";
  LayoutSheetHost host(page, settings, changed, dir.Path());
  EXPECT_EQ(host.Message(sheetsui::DialogText::kNone), "None");

  // The print command's size from the printer: shown and kept with 2 decimals of the unit.
  sheetsui::test::FakePrinter printer;
  sheets->Windows.ShowPageParameters();
  ASSERT_TRUE(sheets::SheetSizeFromPrinter(sheets->Host, printer));
  EXPECT_DOUBLE_EQ(page.sheetWidth, 297.08 * 3.0);
  EXPECT_EQ(sheets->Windows.Form20->Edit7->text(), "297.08");
  EXPECT_FALSE(sheets->Windows.Form20->ComboBox9->isVisibleTo(sheets->Windows.Form20.get()));
}

TEST(LayoutPageSettings, RoundTripThroughTheSettings) {
  LayoutSettings s;
  SetViewDefaults(s);
  sheets::TPageRec p = PageFromSettings(s);
  EXPECT_EQ(p.left, 60.0);
  EXPECT_EQ(p.sheetWidth, 891.0);
  EXPECT_EQ(p.zoneCountX, 4);
  p.stampNames[4] = "Доп";
  p.zoneMarking = true;
  p.zoneWidthY = 9.0;
  PageToSettings(p, s);
  EXPECT_EQ(s.stampelt, "Доп");
  EXPECT_EQ(PageFromSettings(s), p);
}

// The library is written to two files; when the second cannot be written the message names that
// one, not the first that was written fine, and says why in the program's words.
TEST_F(LayoutSheetsTest, AFailedLibraryWriteNamesTheFileThatFailedAndWhy) {
  const std::filesystem::path user = dir.Path() / "Data" / "userstamps.dat";
  std::filesystem::create_directories(user.parent_path());
  std::ofstream(user) << "old";
  std::filesystem::permissions(user, std::filesystem::perms::owner_read);  // marked read-only
  std::vector<std::string> messages;
  const platform::ScopedDialogHook hook{[&](const platform::DialogRequest& r) {
    messages.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, r.value};
  }};
  sheets->Windows.ShowPageParameters();
  sheetsui::TForm21& editor = *sheets->Windows.Form21;
  editor.show();
  editor.Button5Click();  // "Сохранить"
  ASSERT_EQ(messages.size(), 1u);
  const std::string expected =
      "Не удалось записать файл " + user.string() +
      "\nНет прав на запись: файл или папка защищены от записи";
  EXPECT_EQ(messages[0], expected);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "Data" / "stamps.dat"));
  editor.close();
  sheets->Windows.Form20->close();
}

}  // namespace
}  // namespace layout
