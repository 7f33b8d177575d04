// The help pages the build puts beside the programs: each program's Help item opens its own page
// from a program folder laid out as the build lays it out, and every link and picture of a page
// leads to a file that is there.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QString>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/langtables.h"
#include "common/ui/help_window.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const auto* const kHelpEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

const fs::path kBin = VQ_BIN_DIR;

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> HelpPages() {
  std::vector<fs::path> pages;
  for (const fs::directory_entry& e : fs::directory_iterator(kBin))
    if (e.path().extension() == ".html") pages.push_back(e.path());
  return pages;
}

struct OpenedFiles : platform::ProcessStarter {
  std::vector<fs::path> files;
  bool viewer = true;  // false: a desktop with nothing to open a page with
  bool StartProgram(const fs::path&, const std::vector<std::string>&) override { return true; }
  bool OpenUrl(const std::string&) override { return true; }
  bool OpenFile(const fs::path& f) override {
    files.push_back(f);
    return viewer;
  }
};

// The program's own help windows among the children of its main window.
std::vector<commonui::THelpForm*> HelpWindows(const QObject& mainWindow) {
  std::vector<commonui::THelpForm*> forms;
  for (QObject* child : mainWindow.children())
    if (auto* f = dynamic_cast<commonui::THelpForm*>(child)) forms.push_back(f);
  return forms;
}

class HelpItems : public ::testing::Test {
 protected:
  // The program folder holds what the build copies beside the programs for the help.
  HelpItems() {
    fs::create_directories(folder_ / "Data");
    fs::create_directories(folder_ / "Lib");
    for (const fs::directory_entry& e : fs::directory_iterator(kBin)) {
      const fs::path ext = e.path().extension();
      if (ext == ".html" || ext == ".css" || ext == ".png")
        fs::copy_file(e.path(), folder_ / e.path().filename());
    }
  }

  // The page the Help item opened, after checking that it was opened quietly and is there.
  void ExpectOwnPage(const char* program, const char* page) {
    SCOPED_TRACE(program);
    EXPECT_TRUE(shown_.empty()) << shown_.front();
    ASSERT_EQ(starter_.files.size(), 1u);
    const fs::path opened = starter_.files[0];
    EXPECT_EQ(opened, folder_ / page);
    ASSERT_TRUE(fs::is_regular_file(opened));
    const std::string title = std::string("<title>Справка по ") + program + "</title>";
    EXPECT_NE(ReadWhole(opened).find(title), std::string::npos);
  }

  // Where the desktop refused the page: the program's own help window shows it, with the
  // program's texts, quietly; a second use brings the same window back.
  void ExpectOwnWindow(QWidget& mainWindow, const char* program, const char* page,
                       const std::function<void()>& help) {
    SCOPED_TRACE(program);
    EXPECT_TRUE(shown_.empty()) << shown_.front();
    ASSERT_EQ(starter_.files.size(), 1u);
    const std::vector<commonui::THelpForm*> forms = HelpWindows(mainWindow);
    ASSERT_EQ(forms.size(), 1u);
    commonui::THelpForm& form = *forms.front();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle().toStdString(), "Справка");
    EXPECT_EQ(form.Button2->text().toStdString(), "Закрыть");
    EXPECT_EQ(form.Browser->source().toLocalFile().toStdString(), (folder_ / page).string());
    EXPECT_EQ(form.Browser->documentTitle().toStdString(), std::string("Справка по ") + program);
    form.close();
    help();
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(HelpWindows(mainWindow).size(), 1u);
    EXPECT_TRUE(form.isVisible());
    form.close();
  }

  vqtest::TempFolder folder_;
  platform::Registry registry_{folder_ / "settings.ini"};
  OpenedFiles starter_;
  std::vector<std::string> shown_;
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    shown_.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  }};
};

TEST_F(HelpItems, VantorelOpensItsPage) {
  layout::TForm1 form(folder_.Path(), registry_);
  layout::StartMainWindow(form, std::nullopt);
  form.SetProcessStarter(starter_);
  form.Action("N_Help")->trigger();
  ExpectOwnPage("Vantorel", "vantorel.html");
}

TEST_F(HelpItems, RozararezOpensItsPage) {
  rozararez::RozararezProgram program;
  rozararez::UseProgramFolders(program, folder_.Path());
  program.Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
  rozararez::TForm1 form(program, registry_);
  form.Starter = &starter_;
  rozararez::StartMainWindow(form, registry_, std::nullopt);
  form.MenuItem("N_Help")->trigger();
  ExpectOwnPage("Rozararez", "rozararez.html");
}

TEST_F(HelpItems, SymbrantOpensItsPage) {
  symbols::TForm1 form(folder_.Path(), registry_, starter_);
  symbols::StartMainWindow(form, {});
  form.findChild<QAction*>("N_Help")->trigger();
  ExpectOwnPage("Symbrant", "symbrant.html");
}

TEST_F(HelpItems, PadrennOpensItsPage) {
  patterns::TForm1 form(folder_.Path(), registry_, starter_);
  patterns::StartMainWindow(form, {});
  // The pattern editor's Help item keeps its designed name.
  form.findChild<QAction*>("N11")->trigger();
  ExpectOwnPage("Padrenn", "padrenn.html");
}

// F1 opens the help as the Help item does, from the main window and from its drawing area. (In
// the two library editors F1 is the origin axes.)
TEST_F(HelpItems, F1OpensTheHelpOfTheBoardAndTheSchematicProgram) {
  {
    layout::TForm1 form(folder_.Path(), registry_);
    layout::StartMainWindow(form, std::nullopt);
    form.SetProcessStarter(starter_);
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_F1);
    ExpectOwnPage("Vantorel", "vantorel.html");
    starter_.files.clear();
    QTest::keyClick(form.findChild<QWidget*>("Image1"), Qt::Key_F1);
    ExpectOwnPage("Vantorel", "vantorel.html");
  }
  starter_.files.clear();
  rozararez::RozararezProgram program;
  rozararez::UseProgramFolders(program, folder_.Path());
  program.Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
  rozararez::TForm1 form(program, registry_);
  form.Starter = &starter_;
  rozararez::StartMainWindow(form, registry_, std::nullopt);
  form.show();
  QApplication::setActiveWindow(&form);
  QTest::keyClick(&form, Qt::Key_F1);
  ExpectOwnPage("Rozararez", "rozararez.html");
}

TEST_F(HelpItems, VantorelShowsItsPageItselfWithoutAViewer) {
  starter_.viewer = false;
  layout::TForm1 form(folder_.Path(), registry_);
  layout::StartMainWindow(form, std::nullopt);
  form.SetProcessStarter(starter_);
  auto help = [&] { form.Action("N_Help")->trigger(); };
  help();
  ExpectOwnWindow(form, "Vantorel", "vantorel.html", help);
}

TEST_F(HelpItems, RozararezShowsItsPageItselfWithoutAViewer) {
  starter_.viewer = false;
  rozararez::RozararezProgram program;
  rozararez::UseProgramFolders(program, folder_.Path());
  program.Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
  rozararez::TForm1 form(program, registry_);
  form.Starter = &starter_;
  rozararez::StartMainWindow(form, registry_, std::nullopt);
  auto help = [&] { form.MenuItem("N_Help")->trigger(); };
  help();
  ExpectOwnWindow(form, "Rozararez", "rozararez.html", help);
}

TEST_F(HelpItems, LibraryEditorsShowTheirPagesThemselvesWithoutAViewer) {
  starter_.viewer = false;
  {
    symbols::TForm1 form(folder_.Path(), registry_, starter_);
    symbols::StartMainWindow(form, {});
    auto help = [&] { form.findChild<QAction*>("N_Help")->trigger(); };
    help();
    ExpectOwnWindow(form, "Symbrant", "symbrant.html", help);
  }
  starter_.files.clear();
  {
    patterns::TForm1 form(folder_.Path(), registry_, starter_);
    patterns::StartMainWindow(form, {});
    auto help = [&] { form.findChild<QAction*>("N11")->trigger(); };
    help();
    ExpectOwnWindow(form, "Padrenn", "padrenn.html", help);
  }
}

// The key table of a library editor's page lists every key of its menus.
TEST_F(HelpItems, LibraryEditorsPagesListEveryKeyOfTheirMenus) {
  auto missing = [](const QWidget& form, const char* page) {
    const std::string html = ReadWhole(kBin / page);
    std::vector<std::string> keys;
    for (const QAction* a : form.findChildren<QAction*>()) {
      const std::string key = a->shortcut().toString().toStdString();
      if (!key.empty() && html.find("<kbd>" + key + "</kbd>") == std::string::npos)
        keys.push_back(key);
    }
    return keys;
  };
  symbols::TForm1 symbrant(folder_.Path(), registry_, starter_);
  symbols::StartMainWindow(symbrant, {});
  EXPECT_EQ(missing(symbrant, "symbrant.html"), std::vector<std::string>{});
  patterns::TForm1 padrenn(folder_.Path(), registry_, starter_);
  patterns::StartMainWindow(padrenn, {});
  EXPECT_EQ(missing(padrenn, "padrenn.html"), std::vector<std::string>{});
}

// What the pages say Esc does to a text being typed is what the editors do: Esc ends the typing
// with the text made, as Enter does (the board program here, the others by the same rule of
// their shared text tool). The page is read as its help window shows it.
TEST_F(HelpItems, PagesSayEscEndsATypedTextAsEnterDoes) {
  layout::TForm1 form(folder_.Path(), registry_);
  layout::StartMainWindow(form, std::nullopt);
  form.resize(1000, 800);
  form.show();
  QCoreApplication::processEvents();
  auto* image = form.findChild<QWidget*>("Image1");
  QTest::mouseClick(form.findChild<QToolButton*>("SBText"), Qt::LeftButton);
  form.DrawTimerTimer();
  QTest::mouseMove(image, QPoint(200, 200));
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(200, 200));
  image->setFocus();
  QTest::keyClicks(image, "Ab");
  QTest::keyClick(image, Qt::Key_Escape);
  ASSERT_EQ(form.Program().Model.BoardShapes.size(), 1u);
  EXPECT_EQ(form.Program().Model.BoardShapes[0].text, "Ab") << "Esc made the text";
  form.close();

  // "Enter, Esc, Backspace | При наборе текста: <Enter's>, <Esc's>, <Backspace's>", and the
  // drawing tools' line on the text, wherever it names Esc.
  const std::regex keyRow("Enter, Esc, Backspace При наборе текста: ([^,]+), ([^,]+), ");
  const std::regex textLine("Текст:[^.]*Esc[^.]*\\.");
  for (const char* page : {"vantorel.html", "rozararez.html", "symbrant.html"}) {
    SCOPED_TRACE(page);
    commonui::THelpForm help;
    ASSERT_TRUE(help.ShowPage(folder_ / page));
    const std::string text =
        help.Browser->toPlainText().simplified().toStdString();
    std::smatch row;
    ASSERT_TRUE(std::regex_search(text, row, keyRow));
    EXPECT_EQ(row[2].str(), row[1].str()) << "Esc does as Enter";
    std::smatch line;
    if (std::regex_search(text, line, textLine))
      EXPECT_EQ(line.str().find("отмен"), std::string::npos) << line.str();
  }
}

TEST_F(HelpItems, AMissingPageIsStillReported) {
  starter_.viewer = false;
  fs::remove(folder_ / "vantorel.html");
  layout::TForm1 form(folder_.Path(), registry_);
  layout::StartMainWindow(form, std::nullopt);
  form.SetProcessStarter(starter_);
  form.Action("N_Help")->trigger();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_[0].find("vantorel.html"), std::string::npos);
  EXPECT_TRUE(HelpWindows(form).empty());
}

// Every href and src of every page: a page of the folder (and the anchor in it), a picture that
// reads as one, or a web address.
TEST(HelpPages, EveryLinkAndPictureLeadsToAFileBesideThePrograms) {
  const std::vector<fs::path> pages = HelpPages();
  ASSERT_GE(pages.size(), 4u);
  const std::regex reference(R"re((href|src)="([^"]*)")re");
  const std::regex web(R"re(^[a-z]+:)re");
  for (const fs::path& page : pages) {
    SCOPED_TRACE(page.filename().string());
    const std::string text = ReadWhole(page);
    int links = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), reference);
         it != std::sregex_iterator(); ++it, ++links) {
      const std::string target = (*it)[2];
      SCOPED_TRACE(target);
      ASSERT_FALSE(target.empty());
      if (std::regex_search(target, web)) continue;
      const std::size_t hash = target.find('#');
      const std::string file = target.substr(0, hash);
      const fs::path path = file.empty() ? page : kBin / file;
      ASSERT_TRUE(fs::is_regular_file(path));
      if (hash != std::string::npos) {
        const std::string id = "id=\"" + target.substr(hash + 1) + "\"";
        EXPECT_NE(ReadWhole(path).find(id), std::string::npos) << "no anchor";
      }
      if ((*it)[1] == "src") {
        const QImage picture(QString::fromStdString(path.string()));
        EXPECT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), 400);
      }
    }
    EXPECT_GT(links, 10);
  }
}

// Each page as the program's own help window shows it: the contents start on a line of their
// own below the title, and the page fits the window's width (no sideways scrolling).
TEST(HelpPages, PagesFitTheHelpWindow) {
  for (const fs::path& page : HelpPages()) {
    SCOPED_TRACE(page.filename().string());
    commonui::THelpForm form;
    form.show();
    ASSERT_TRUE(form.ShowPage(page));
    QCoreApplication::processEvents();
    const QTextDocument& doc = *form.Browser->document();
    const QTextBlock title = doc.find(QString::fromUtf8("Справка пакета")).block().next();
    const QTextBlock contents = doc.find(QString::fromUtf8("Содержание")).block();
    ASSERT_TRUE(contents.isValid());
    EXPECT_EQ(contents.text().trimmed().toStdString(), "Содержание");
    EXPECT_NE(title.blockNumber(), contents.blockNumber());
    EXPECT_EQ(form.Browser->horizontalScrollBar()->maximum(), 0);
  }
}

}  // namespace
