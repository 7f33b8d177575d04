// The schematic program's window as the user meets it: start-up, the File menu with its
// dialogs answered by hooks, the recent files, closing, and errors inside handlers.
#include "tests/rozararez/model/fixtures.h"
#include "rozararez/shell/library_panel.h"
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <csignal>

#include <QAction>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QMenu>
#include <QToolBar>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/registry.h"
#include "platform/process.h"
#include "common/complib.h"
#include "common/filebuffer.h"
#include "common/langfile.h"
#include "common/langtables.h"
#include "common/view/zoom.h"
#include "common/ui/small_dialogs.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/shell/file_commands.h"
#include "rozararez/shell/hand_over.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/texts.h"
#include "sheets/stamp.h"
#include "sheets/stamp_library.h"
#include "tests/support/stray_dialogs.h"
#include "tests/support/array_paste.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/end_by_signal.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_buttons.h"

namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

namespace {

const auto* const kMainWindowEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class SchematicMainWindow : public ::testing::Test {
 protected:
  SchematicMainWindow() { fs::create_directories(folder_.Path() / "Data"); }

  // A program start: the state, the window, start-up with the command-line file.
  void Start(std::optional<fs::path> file = std::nullopt) {
    form_.reset();
    program_ = std::make_unique<rozararez::RozararezProgram>();
    rozararez::UseProgramFolders(*program_, folder_.Path());
    program_->Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
    form_ = std::make_unique<rozararez::TForm1>(*program_, *registry_);
    rozararez::StartMainWindow(*form_, *registry_, file);
    form_->FileUi().chooseOpenFile = [this](const std::string& filter) -> std::optional<fs::path> {
      filters_.push_back(filter);
      return openAnswer_;
    };
    form_->FileUi().chooseSaveFile = [this](const std::string&,
                                            const fs::path&) -> std::optional<fs::path> {
      ++saveDialogs_;
      if (saveAnswers_.empty()) return std::nullopt;
      auto f = saveAnswers_.front();
      saveAnswers_.pop_front();
      return f;
    };
  }

  // The window closed as the user closes it; the registry read again as at the next start.
  void Close() {
    form_->close();
    form_.reset();
    registry_->Flush();
    registry_ = std::make_unique<platform::Registry>(folder_.Path() / "settings.ini");
  }

  rozararez::SchemDocument& Doc() { return program_->Document; }
  QAction* Item(const char* name) { return form_->MenuItem(name); }
  QString Caption() { return form_->windowTitle(); }
  QTabBar* Tabs() { return form_->findChild<QTabBar*>("TabSet1"); }

  // One edit as the editor makes it: a change, then its undo snapshot.
  void Edit(const char* label = "R9") {
    rozararez::fixtures::AddElement(Doc().Model, 40, 40, {}, label);
    rozararez::PushDocumentUndo(Doc(), *form_);
  }

  // A saved schematic holding one element "R1", written through a first window's Save As.
  fs::path WriteSchematic(const char* name) {
    const fs::path file = folder_.Path() / name;
    Start();
    Edit("R1");
    saveAnswers_ = {file};
    Item("N_SaveAs")->trigger();
    EXPECT_TRUE(fs::exists(file));
    form_.reset();
    return file;
  }

  vqtest::TempFolder folder_;
  std::unique_ptr<platform::Registry> registry_ =
      std::make_unique<platform::Registry>(folder_.Path() / "settings.ini");
  std::unique_ptr<rozararez::RozararezProgram> program_;
  std::unique_ptr<rozararez::TForm1> form_;
  std::optional<fs::path> openAnswer_;
  std::deque<std::optional<fs::path>> saveAnswers_;
  std::vector<std::string> filters_;
  int saveDialogs_ = 0;
  std::deque<MsgResult> answers_;
  std::vector<std::string> asked_;
  std::deque<std::string> inputs_;  // input boxes' answers, in order
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    asked_.push_back(r.text);
    if (r.kind == DialogRequest::Kind::Input && !inputs_.empty()) {
      DialogAnswer a{MsgResult::Ok, inputs_.front()};
      inputs_.pop_front();
      return a;
    }
    if (r.kind == DialogRequest::Kind::Message || answers_.empty()) return DialogAnswer{};
    const MsgResult a = answers_.front();
    answers_.pop_front();
    return DialogAnswer{a, {}};
  }};
};

TEST_F(SchematicMainWindow, FirstStartShowsAnUntitledSavedSchematicOfOneSheet) {
  Start();
  EXPECT_EQ(Caption(), "Схемотехника");
  ASSERT_EQ(Tabs()->count(), 1);
  EXPECT_EQ(Tabs()->tabText(0), "Лист 1");
  EXPECT_TRUE(Doc().DocumentSaved);
  EXPECT_FALSE(Item("N_Undo")->isEnabled());
  EXPECT_FALSE(Item("N_Save")->isEnabled());
  EXPECT_TRUE(fs::exists(folder_.Path() / "Data" / "rozararez.lng"));
  // The open and save dialogs start in "Projects", which is made for them.
  EXPECT_EQ(program_->Settings.OpenDir, (folder_.Path() / "Projects").string());
  EXPECT_TRUE(fs::is_directory(folder_.Path() / "Projects"));
  // Every menu carries its text; commands not built yet are disabled, never silent.
  EXPECT_EQ(Item("N_Open")->text(), "Открыть...");
  EXPECT_EQ(Item("N_Exit")->text(), "Выход");
  EXPECT_EQ(Item("N_Wire")->text(), "Установка связи");  // the tool button's hint
  EXPECT_EQ(Item("NE_Cut")->text(), "Вырезать");
  EXPECT_EQ(Item("N_Open")->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_TRUE(Item("N_BomList")->isEnabled());
  EXPECT_TRUE(Item("N_NetTable")->isEnabled());
  EXPECT_TRUE(Item("N_Print")->isEnabled());
  EXPECT_TRUE(Item("N_Export")->isEnabled());
  // No web address of ours: the makers' pages are not offered.
  EXPECT_FALSE(Item("N_MakerPage")->isVisible());
  EXPECT_FALSE(Item("N_ProductPage")->isVisible());
  for (const char* name : {"NR_1", "NR_5"}) EXPECT_FALSE(Item(name)->isVisible()) << name;
  // The model draws with the loaded settings and names with the texts.
  EXPECT_EQ(Doc().Options.NetLineWidth, program_->Settings.WireLineWidth);
  EXPECT_EQ(Doc().Options.LabelFontName, program_->Settings.MarkFontName);
  EXPECT_EQ(Doc().Options.NetWord, "Сеть");

  Edit();
  EXPECT_TRUE(Item("N_Undo")->isEnabled());
  EXPECT_TRUE(Item("N_Save")->isEnabled());
}

// Every tool button shows a drawn picture, none a text or an empty box; the print preview's too.
TEST_F(SchematicMainWindow, EveryToolButtonShowsADrawnIcon) {
  Start();
  EXPECT_EQ(vqtest::ToolButtonsWithoutIcons(form_.get()), std::vector<std::string>{});
  EXPECT_NE(form_->findChild<QToolButton*>("SBComponent"), nullptr);
  Item("N_Preview")->trigger();
  QWidget* preview = form_->findChild<QWidget*>("TForm23");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(vqtest::ToolButtonsWithoutIcons(preview), std::vector<std::string>{});
  preview->close();
}

TEST_F(SchematicMainWindow, CommandLineFileIsShownSavedAndUndoGivesItBack) {
  const fs::path file = WriteSchematic("board one.sxq");
  Start(file);
  EXPECT_EQ(Caption(), "Схемотехника - board one.sxq");
  EXPECT_TRUE(Doc().DocumentSaved);
  EXPECT_EQ(Doc().DocumentFile, file);
  EXPECT_FALSE(Item("N_Undo")->isEnabled());
  ASSERT_EQ(Doc().Model.SchElements.size(), 1u);

  Edit();
  ASSERT_EQ(Doc().Model.SchElements.size(), 2u);
  Item("N_Undo")->trigger();
  // The loaded file, not the empty schematic of start-up.
  ASSERT_EQ(Doc().Model.SchElements.size(), 1u);
  EXPECT_EQ(Doc().Model.SchElements[0].label, "R1");

  // A path that does not exist starts as without one.
  Start(folder_.Path() / "missing.sxq");
  EXPECT_EQ(Caption(), "Схемотехника");
  EXPECT_TRUE(asked_.empty());
}

// The title block chosen in the previous run is on the sheet as soon as the program runs: before
// any page window is used, the first drawing and a save at once hold it.
TEST_F(SchematicMainWindow, TitleBlockOfThePreviousRunIsOnTheSheetAtOnceAndSaved) {
  sheets::TStamp block;
  block.name = "Основная надпись";
  sheets::InitStamp(block, 2, 1, 185.0, 55.0);
  sheets::SaveStampLibrary({block}, folder_.Path());
  Start();
  Doc().Model.Pages.Pages[0].stampNames[0] = "Основная надпись";
  Close();

  Start();
  EXPECT_EQ(Doc().Model.Pages.Pages[0].stamps[0].name, "Основная надпись");
  const fs::path file = folder_.Path() / "at once.sxq";
  saveAnswers_ = {file};
  Item("N_SaveAs")->trigger();
  rozararez::TSchem read;
  rozararez::SchemFileSide side;
  ASSERT_EQ(rozararez::ReadSchemFile(file, read, side).status, rozararez::SchemReadStatus::Ok);
  ASSERT_EQ(side.pages.Pages.size(), 1u);
  EXPECT_EQ(side.pages.Pages[0].stamps[0].name, "Основная надпись");
  EXPECT_EQ(side.pages.Pages[0].stamps[0].colWidths.size(), 2u);
}

// With no library connected (an empty Lib folder) no library button shows, not even a blank one.
TEST_F(SchematicMainWindow, NoLibraryConnectedShowsNoLibraryButton) {
  fs::create_directories(folder_.Path() / "Lib");
  Start();
  form_->show();
  for (int k = 1; k <= 10; ++k) {
    auto* b = form_->findChild<QToolButton*>(QString("L_Button%1").arg(k));
    ASSERT_NE(b, nullptr) << k;
    EXPECT_FALSE(b->isVisible()) << k;
  }
}

TEST_F(SchematicMainWindow, RecentFilesKeepSixShowFiveAndLeaveOutTheProgramsOwnFiles) {
  Start();
  rozararez::RozararezProgram& p = *program_;
  const fs::path dir = folder_.Path() / "work";
  for (int i = 1; i <= 7; ++i) form_->AddRecentFile(dir / ("s" + std::to_string(i) + ".sxq"));
  form_->UpdateRecentMenu();
  for (int k = 1; k <= 5; ++k) {
    QAction* a = Item(("NR_" + std::to_string(k)).c_str());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->text().toStdString(), (dir / ("s" + std::to_string(8 - k) + ".sxq")).string());
  }
  EXPECT_EQ(p.Settings.RecentFiles[5], (dir / "s2.sxq").string());

  // A path differing only in letter case keeps one entry, written as last opened.
  form_->AddRecentFile(dir / "S5.SXQ");
  EXPECT_EQ(p.Settings.RecentFiles[0], (dir / "S5.SXQ").string());
  EXPECT_EQ(std::count_if(p.Settings.RecentFiles.begin(), p.Settings.RecentFiles.end(),
                          [](const std::string& s) { return s.find("5.sxq") != s.npos ||
                                                            s.find("5.SXQ") != s.npos; }),
            1);

  const auto before = p.Settings.RecentFiles;
  form_->AddRecentFile(dir / "tvqsxq.sxq");
  form_->AddRecentFile(folder_.Path() / "tvqsxq.sxq");
  form_->AddRecentFile(rozararez::RecoveryFileOf(Doc()));
  EXPECT_EQ(p.Settings.RecentFiles, before);
  // The same name in another folder is a file of the user's.
  form_->AddRecentFile(dir / "recovery.sxq");
  EXPECT_EQ(p.Settings.RecentFiles[0], (dir / "recovery.sxq").string());
}

TEST_F(SchematicMainWindow, SaveAsOntoAnExistingFileAsksAndOnlyYesWrites) {
  const fs::path existing = WriteSchematic("existing.sxq");
  const auto bytes = vqtest::ReadBytes(existing);
  Start();
  Edit();

  // Cancel: nothing changes.
  saveAnswers_ = {existing};
  answers_ = {MsgResult::Cancel};
  Item("N_SaveAs")->trigger();
  EXPECT_EQ(vqtest::ReadBytes(existing), bytes);
  EXPECT_FALSE(Doc().DocumentSaved);
  EXPECT_TRUE(Doc().DocumentFile.empty());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "Файл с таким именем уже существует. Заменить его?");

  // No: the dialog again; a new name there writes without a question.
  const fs::path other = folder_.Path() / "other.sxq";
  saveAnswers_ = {existing, other};
  answers_ = {MsgResult::No};
  saveDialogs_ = 0;
  Item("N_SaveAs")->trigger();
  EXPECT_EQ(saveDialogs_, 2);
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(vqtest::ReadBytes(existing), bytes);
  EXPECT_EQ(Caption(), "Схемотехника - other.sxq");

  // Yes: written over.
  Edit("R7");
  saveAnswers_ = {existing};
  answers_ = {MsgResult::Yes};
  Item("N_SaveAs")->trigger();
  EXPECT_NE(vqtest::ReadBytes(existing), bytes);
  EXPECT_TRUE(Doc().DocumentSaved);
  EXPECT_EQ(Doc().DocumentFile, existing);
  EXPECT_EQ(program_->Settings.RecentFiles[0], existing.string());
}

TEST_F(SchematicMainWindow, NewOpenAndRecentGoOnOnlyWhenTheSaveQuestionAllows) {
  const fs::path file = WriteSchematic("kept.sxq");
  struct Case {
    const char* what;
    MsgResult answer;
    std::optional<fs::path> saveAs;  // the save dialog's answer after Yes
    bool goesOn;
  };
  const Case cases[] = {
      {"Cancel ends the command", MsgResult::Cancel, std::nullopt, false},
      {"No drops the changes", MsgResult::No, std::nullopt, true},
      {"Yes and a cancelled Save As ends the command", MsgResult::Yes, std::nullopt, false},
      {"Yes and a failed write ends the command", MsgResult::Yes,
       fs::path("/nonexistent/dir/x.sxq"), false},
  };
  for (const char* command : {"N_New", "N_Open", "NR_1"}) {
    for (const Case& c : cases) {
      Start();
      program_->Settings.RecentFiles[0] = file.string();
      form_->UpdateRecentMenu();
      Edit("R5");
      answers_ = {c.answer};
      saveAnswers_ = {c.saveAs};
      openAnswer_ = file;
      asked_.clear();
      Item(command)->trigger();
      ASSERT_FALSE(asked_.empty()) << command << ": " << c.what;
      EXPECT_EQ(asked_[0], "Сохранить изменения в текущей схеме?");
      const bool replaced = Doc().Model.SchElements.empty() ||
                            Doc().Model.SchElements[0].label == "R1";
      EXPECT_EQ(replaced, c.goesOn) << command << ": " << c.what;
      EXPECT_EQ(Doc().DocumentSaved, c.goesOn) << command << ": " << c.what;
    }
  }
  EXPECT_EQ(filters_.front(), "Файлы схемотехники (*.sxq)|*.sxq");
}

TEST_F(SchematicMainWindow, ClosingUnsavedWritesRecoveryAndSettingsClosingSavedNoRecovery) {
  const fs::path recovery = folder_.Path() / "recovery.sxq";
  Start();
  Edit("R3");
  answers_ = {MsgResult::No};
  Close();
  EXPECT_EQ(asked_, std::vector<std::string>{"Сохранить изменения в текущей схеме?"});
  EXPECT_TRUE(fs::exists(recovery));
  EXPECT_TRUE(registry_->ReadString("Rozararez/Default", "fontname").ok());

  // The next start restores it: unsaved, the name and caption of the document it replaced.
  Start();
  Item("N_Recovery")->trigger();
  ASSERT_EQ(Doc().Model.SchElements.size(), 1u);
  EXPECT_EQ(Doc().Model.SchElements[0].label, "R3");
  EXPECT_FALSE(Doc().DocumentSaved);
  EXPECT_EQ(Caption(), "Схемотехника");
  EXPECT_TRUE(Item("N_Save")->isEnabled());

  // A saved schematic leaves no recovery file and asks nothing.
  fs::remove(recovery);
  const fs::path file = folder_.Path() / "saved.sxq";
  saveAnswers_ = {file};
  Item("N_SaveAs")->trigger();
  asked_.clear();
  Close();
  EXPECT_TRUE(asked_.empty());
  EXPECT_FALSE(fs::exists(recovery));

  // The question closed without an answer (Escape, its close button), or Yes on an untitled
  // schematic whose Save As is cancelled, keeps the window and the unsaved work; only No then
  // lets it go, into the recovery file.
  Start();
  Edit();
  for (const MsgResult answer : {MsgResult::Cancel, MsgResult::Yes}) {
    answers_ = {answer};
    asked_.clear();
    EXPECT_FALSE(form_->close()) << static_cast<int>(answer);
    EXPECT_EQ(asked_, std::vector<std::string>{"Сохранить изменения в текущей схеме?"});
    EXPECT_FALSE(Doc().DocumentSaved);
    EXPECT_FALSE(fs::exists(recovery));
  }
  answers_ = {MsgResult::No};
  Close();
  EXPECT_TRUE(fs::exists(recovery));
}

// A logout or shutdown ends the program with SIGTERM: the unsaved schematic goes to the recovery
// file and the settings are written, without a question.
TEST_F(SchematicMainWindow, SigtermKeepsTheUnsavedSchematicAndTheSettings) {
  const fs::path recovery = folder_.Path() / "recovery.sxq";
  Start();
  Edit("R3");
  fs::remove(recovery);
  registry_->DeleteValue("Rozararez/Default", "fontname");
  ::raise(SIGTERM);
  for (int i = 0; i < 100 && !fs::exists(recovery); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(fs::exists(recovery));
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(registry_->ReadString("Rozararez/Default", "fontname").ok());
  EXPECT_TRUE(vqtest::MainLoopEnds(3000));
}

// A logout with unsaved work whose recovery copy cannot be written (its place is taken by a
// folder): the user is told, with the file named, even when an edit was told of it before, and
// the session is asked not to end. A SIGTERM then ends the program without a box that no one
// would answer.
TEST_F(SchematicMainWindow, ALogoutWhoseRecoveryCopyFailsSaysSoAndWaits) {
  auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  const fs::path recovery = folder_.Path() / "recovery.sxq";
  Start();
  fs::remove(recovery);
  fs::create_directories(recovery);
  for (int i = 0; i < 5; ++i) Edit("R3");  // the fifth edit's copy fails, and is told
  ASSERT_FALSE(Doc().DocumentSaved);
  asked_.clear();
  vqtest::RecordedSessionEnd session;
  app->CommitData(session);
  EXPECT_TRUE(session.cancelled);
  EXPECT_TRUE(session.released);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_NE(asked_[0].find(recovery.string()), std::string::npos) << asked_[0];

  asked_.clear();
  ::raise(SIGTERM);
  EXPECT_TRUE(vqtest::MainLoopEnds(3000));
  EXPECT_TRUE(asked_.empty());
}

// A logout while a message box is up ends the program too: at start-up, with a damaged schematic
// named on the command line (before the main loop runs), and in the running program, asked whether
// to save the edited schematic, which is kept in the recovery file first.
TEST_F(SchematicMainWindow, SigtermUnderAMessageBoxEndsTheProgram) {
  const fs::path file = WriteSchematic("cut.sxq");
  fs::resize_file(file, fs::file_size(file) / 2);
  const fs::path recovery = folder_.Path() / "recovery.sxq";
  const auto settingsWritten = [this] {
    return platform::Registry(folder_.Path() / "settings.ini")
        .ReadString("Rozararez/Default", "fontname")
        .ok();
  };
  registry_->DeleteValue("Rozararez/Default", "fontname");
  registry_->Flush();
  const vqtest::EndUnderBox atStart = vqtest::EndUnderAMessageBox([&] { Start(file); }, false);
  EXPECT_FALSE(atStart.box.empty());
  EXPECT_TRUE(atStart.boxGone);
  EXPECT_TRUE(atStart.programEnded);
  EXPECT_TRUE(settingsWritten());

  Start();
  Edit("R3");
  fs::remove(recovery);
  registry_->DeleteValue("Rozararez/Default", "fontname");
  registry_->Flush();
  openAnswer_ = file;
  const vqtest::EndUnderBox running =
      vqtest::EndUnderAMessageBox([&] { Item("N_Open")->trigger(); }, true);
  EXPECT_EQ(running.box, "Сохранить изменения в текущей схеме?");
  EXPECT_TRUE(running.boxGone);
  EXPECT_TRUE(running.programEnded);
  EXPECT_TRUE(fs::exists(recovery));
  EXPECT_TRUE(settingsWritten());
}

// "Параметры страницы" stays on top of the main window. The question of New over an edited
// schematic blocks it, so it comes up over it; once it is answered, "Закрыть" closes the page
// window.
TEST_F(SchematicMainWindow, TheQuestionOfNewComesUpOverThePageWindow) {
  Start();
  Edit();
  Item("N_Page")->trigger();
  QWidget* page = vqtest::ShownWindow("Form20");
  ASSERT_NE(page, nullptr);
  const platform::ScopedDialogHook realBoxes{platform::DialogHook{}};
  const vqtest::ModalShown question = vqtest::ModalWhile([&] { Item("N_New")->trigger(); });
  EXPECT_EQ(question.kind, "QMessageBox");
  EXPECT_TRUE(question.onTop) << "the question opens under the page window";
  EXPECT_FALSE(Doc().DocumentSaved) << "the question was cancelled";
  page->findChild<QPushButton*>("Button3")->click();
  EXPECT_FALSE(page->isVisible());
}

// The page window stays open beside the schematic: a change of the display unit reaches its unit
// labels and its boxes, and a size typed after a label is read in the unit the label names.
TEST_F(SchematicMainWindow, PageWindowFollowsAChangeOfTheUnit) {
  Start();
  Item("NM_mm")->trigger();
  Item("N_Page")->trigger();
  QWidget* page = vqtest::ShownWindow("Form20");
  ASSERT_NE(page, nullptr);
  auto* width = page->findChild<QLineEdit*>("Edit7");
  const std::string mm = width->text().toStdString();
  Item("NM_inch")->trigger();
  EXPECT_EQ(page->findChild<QLabel*>("Label2")->text().toStdString(), "in");
  EXPECT_NE(width->text().toStdString(), mm);
  width->selectAll();
  QTest::keyClicks(width, "10");
  page->findChild<QPushButton*>("Button3")->click();
  EXPECT_FALSE(page->isVisible());
  EXPECT_DOUBLE_EQ(form_->Sheets().Host.CurrentPage().sheetWidth, 10 * 76.2);
}

TEST_F(SchematicMainWindow, ExitClosesThroughTheCloseHandling) {
  const fs::path recovery = folder_.Path() / "recovery.sxq";
  Start();
  Edit();
  answers_ = {MsgResult::No};
  Item("N_Exit")->trigger();
  EXPECT_EQ(asked_, std::vector<std::string>{"Сохранить изменения в текущей схеме?"});
  EXPECT_TRUE(fs::exists(recovery));
  EXPECT_FALSE(form_->isVisible());
  // The close that follows asks nothing more.
  asked_.clear();
  form_->close();
  EXPECT_TRUE(asked_.empty());
}

// Two copies crashed with their own recovery files: restoring offers both, newest first, and
// either copy's work comes back; a cancelled choice changes nothing.
TEST_F(SchematicMainWindow, RecoveryOffersEveryCopysFileNewestFirst) {
  const fs::path plain = folder_.Path() / "recovery.sxq";
  const fs::path other = folder_.Path() / "recovery.4242.sxq";
  Start();
  Edit("R3");
  answers_ = {MsgResult::No};
  Close();
  fs::copy_file(plain, other);
  fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  Start();
  Edit("R7");
  answers_ = {MsgResult::No};
  Close();

  Start();
  std::vector<fs::path> offered;
  std::optional<std::size_t> pick;
  form_->FileUi().chooseRecoveryFile = [&](const std::vector<common::RecoveryFileEntry>& files) {
    offered.clear();
    for (const auto& f : files) offered.push_back(f.path);
    return pick ? std::optional(files[*pick].path) : std::nullopt;
  };
  Item("N_Recovery")->trigger();
  EXPECT_EQ(offered, (std::vector<fs::path>{plain, other}));
  EXPECT_TRUE(Doc().Model.SchElements.empty()) << "cancelled";
  EXPECT_TRUE(Doc().DocumentSaved);
  const struct { std::size_t index; const char* label; } restores[] = {{1, "R3"}, {0, "R7"}};
  for (const auto& [index, label] : restores) {
    pick = index;
    answers_ = {MsgResult::No};
    Item("N_Recovery")->trigger();
    ASSERT_EQ(Doc().Model.SchElements.size(), 1u);
    EXPECT_EQ(Doc().Model.SchElements[0].label, label);
    EXPECT_FALSE(Doc().DocumentSaved);
  }
}

// "Восстановить последний" may bring back another schematic than the one open (an earlier
// session's, another copy's): it then has no name, and Save asks where to write instead of
// putting it over the open file. Only this copy's own recovery file, written while the same file
// was open, keeps the name.
TEST_F(SchematicMainWindow, ARestoredSchematicKeepsTheOpenFilesNameOnlyWhenItIsThatFile) {
  const fs::path file = WriteSchematic("a.sxq");
  const auto bytes = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes(file);
  Start();
  Edit("R3");
  answers_ = {MsgResult::No};
  Close();  // the earlier session's work goes to the recovery file

  Start(file);
  saveDialogs_ = 0;
  Item("N_Recovery")->trigger();
  ASSERT_EQ(Doc().Model.SchElements.size(), 1u);
  EXPECT_EQ(Doc().Model.SchElements[0].label, "R3");
  EXPECT_EQ(Caption(), "Схемотехника");
  Item("N_Save")->trigger();
  EXPECT_EQ(saveDialogs_, 1);
  EXPECT_EQ(bytes(file), before);

  // This copy's own recovery file, written with a.sxq open and restored with it open.
  openAnswer_ = file;
  answers_ = {MsgResult::No};
  Item("N_Open")->trigger();
  for (int i = 0; i < rozararez::kRecoveryEvery; ++i) Edit("R5");
  answers_ = {MsgResult::No};
  Item("N_Recovery")->trigger();
  EXPECT_EQ(Caption(), "Схемотехника - a.sxq");
  const std::size_t restored = Doc().Model.SchElements.size();
  EXPECT_GT(restored, 1u);
  Item("N_Save")->trigger();
  EXPECT_EQ(saveDialogs_, 1);
  rozararez::TSchem read;
  rozararez::SchemFileSide side;
  ASSERT_EQ(rozararez::ReadSchemFile(file, read, side).status, rozararez::SchemReadStatus::Ok);
  ASSERT_EQ(read.elements.size(), restored);
  EXPECT_EQ(read.elements.back().label, "R5");
}

// A damaged schematic whose zoom or coordinates lie beyond what the program can make is refused
// with the damaged-file message and the open schematic stays; the same file undamaged opens.
TEST_F(SchematicMainWindow, ASchematicWithValuesBeyondTheirBoundsIsRefused) {
  const fs::path good = folder_.Path() / "good.sxq";
  Start();
  using rozararez::fixtures::AddElement;
  using rozararez::fixtures::PinEndingAt;
  const int a = AddElement(Doc().Model, 61.234, 40, {PinEndingAt(10, 0, 2)}, "R1");
  const int b = AddElement(Doc().Model, 200, 40, {PinEndingAt(-10, 0, 0)}, "R2");
  rozararez::fixtures::AddNet(Doc().Model, {{a, 0}, {b, 0}});
  rozararez::PushDocumentUndo(Doc(), *form_);
  saveAnswers_ = {good};
  Item("N_SaveAs")->trigger();
  const std::string bytes = [&] {
    std::ifstream in(good, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const auto encoded = [](double v) {
    common::TFileBuffer buf;
    common::PutReal(buf, v);
    return std::string(buf.bytes.begin(), buf.bytes.end());
  };
  struct Case {
    const char* what;
    double from, to;
  };
  const Case cases[] = {{"an element beyond the drawing's reach", 61.234, 10500.0},
                        {"a wire point beyond the drawing's reach", 71.234, 11000.125}};
  Start();
  Edit("R9");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = bytes;
    const std::size_t at = damaged.find(encoded(c.from));
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, 3, encoded(c.to));
    openAnswer_ = folder_.Path() / "damaged.sxq";
    std::ofstream(*openAnswer_, std::ios::binary) << damaged;
    asked_.clear();
    answers_ = {MsgResult::No};
    Item("N_Open")->trigger();
    EXPECT_EQ(asked_, (std::vector<std::string>{"Сохранить изменения в текущей схеме?",
                                                "Некорректный формат файла!\n" +
                                                    openAnswer_->string()}));
    EXPECT_EQ(Doc().Model.SchElements.size(), 1u);
    EXPECT_EQ(Doc().Model.SchElements[0].label, "R9");
  }
  openAnswer_ = good;
  asked_.clear();
  answers_ = {MsgResult::No};
  Item("N_Open")->trigger();
  EXPECT_EQ(asked_, std::vector<std::string>{"Сохранить изменения в текущей схеме?"});
  EXPECT_EQ(Doc().DocumentFile, good);
  EXPECT_EQ(Doc().Model.SchElements.size(), 2u);
  // A zoom beyond those a schematic opens at damages no part of it: it opens, at the nearest
  // zoom it may open at.
  for (const double zoom : {6775.279, 0.001}) {
    SCOPED_TRACE(zoom);
    std::string damaged = bytes;
    const std::size_t at = damaged.find(encoded(2.0));
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, 3, encoded(zoom));
    openAnswer_ = folder_.Path() / "zoomed.sxq";
    std::ofstream(*openAnswer_, std::ios::binary) << damaged;
    asked_.clear();
    Item("N_Open")->trigger();
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(Doc().Model.SchElements.size(), 2u);
    EXPECT_DOUBLE_EQ(Doc().ViewScale, zoom > 1.0 ? view::kMaxOpenScale : view::kMinOpenScale);
  }
}

// A file that cannot be read is named in the message, whether it came on the command line at
// start-up or from File > Open: the user is told which file was refused.
TEST_F(SchematicMainWindow, AFileThatCannotBeReadIsNamedInItsMessage) {
  const fs::path good = WriteSchematic("good.sxq");
  const std::string bytes = [&] {
    std::ifstream in(good, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  enum class Way { StartUp, Open, Recent };
  struct Case {
    const char* what;
    std::string content;
    Way way;
  };
  const Case cases[] = {
      {"cut in half, at start-up", bytes.substr(0, bytes.size() / 2), Way::StartUp},
      {"cut after its signature, at start-up", bytes.substr(0, 12), Way::StartUp},
      {"a text file, from File > Open", "not a schematic", Way::Open},
      {"cut in half, from File > Open", bytes.substr(0, bytes.size() / 2), Way::Open},
      {"cut in half, from the recent files", bytes.substr(0, bytes.size() / 2), Way::Recent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path bad = folder_.Path() / "разрезанный.sxq";
    std::ofstream(bad, std::ios::binary) << c.content;
    asked_.clear();
    if (c.way == Way::StartUp) {
      Start(bad);
    } else if (c.way == Way::Open) {
      Start();
      openAnswer_ = bad;
      Item("N_Open")->trigger();
    } else {
      Start();
      program_->Settings.RecentFiles[0] = bad.string();
      Item("NR_1")->trigger();
    }
    EXPECT_EQ(asked_, std::vector<std::string>{"Некорректный формат файла!\n" + bad.string()});
    EXPECT_TRUE(Doc().DocumentFile.empty());
  }
}

// A language file's texts reach every window the program shows, the windows built with the
// main window before the file was read among them, and the report of a program that would not
// start.
TEST_F(SchematicMainWindow, TheLanguageFilesTextsReachEveryWindowAndAStartFailure) {
  common::TLanguage lang = common::BuiltInLanguage(rozararez::LanguageProgram());
  lang.LangForms[4][0].Text = "Nets of the bus";  // TForm6's caption
  lang.LangForms[16][0].Text = "Net";             // TForm7's caption
  lang.LangForms[12][1].Text = "Font:";           // the label font window's prompt
  lang.LangMessages[rozararez::kMsgNotStarted] = "Cannot start:";
  common::WriteLanguageFile(lang, common::LanguageFilePath(rozararez::LanguageProgram(), folder_.Path()));
  Start();
  auto* nets = form_->findChild<QDialog*>("TForm6");
  auto* net = form_->findChild<QDialog*>("TForm7");
  ASSERT_NE(nets, nullptr);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(nets->windowTitle().toStdString(), "Nets of the bus");
  EXPECT_EQ(net->windowTitle().toStdString(), "Net");

  std::string prompt = "(not shown)";
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&prompt] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || w->objectName() != "Form35") return;
    if (auto* label = w->findChild<QLabel*>("StaticText1"))
      prompt = label->isVisible() ? label->text().toStdString() : "(hidden)";
    static_cast<QDialog*>(w)->reject();
  });
  look.start();
  Item("N_TextFont")->trigger();
  look.stop();
  EXPECT_EQ(prompt, "Font:");

  struct NoStart : platform::ProcessStarter {
    bool StartProgram(const fs::path&, const std::vector<std::string>&) override { return false; }
    bool OpenUrl(const std::string&) override { return false; }
    bool OpenFile(const fs::path&) override { return false; }
  } starter;
  form_->Starter = &starter;
  asked_.clear();
  Item("N_RunVantorel")->trigger();
  EXPECT_EQ(asked_, std::vector<std::string>{"Cannot start: " + (program_->ProgramFolder / "vantorel").string()});
  form_->Starter = nullptr;
}

TEST_F(SchematicMainWindow, RecoveryWithoutAFileSaysSoAndChangesNothing) {
  Start();
  Edit("R4");
  Item("N_Recovery")->trigger();
  EXPECT_EQ(asked_, std::vector<std::string>{"Файл не найден."});
  EXPECT_EQ(Doc().Model.SchElements.size(), 1u);
}

TEST_F(SchematicMainWindow, AnErrorInAHandlerIsAbsorbedAndTheSchematicPutBack) {
  Start();
  Edit("R1");
  auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  app->SetResetHook([this] { form_->ResetAfterException(); });
  QTimer failing;
  failing.setSingleShot(true);
  QObject::connect(&failing, &QTimer::timeout, form_.get(), platform::Guarded([this](auto&&...) {
                     Doc().Model.SchElements[0].x = 500;  // half done
                     Doc().Model.SheetNames.push_back("Лист 2");
                     throw std::runtime_error("bad number");
                   }));
  form_->Views().Flags.RedrawFlag = false;
  failing.start(0);
  QTest::qWait(20);
  EXPECT_TRUE(asked_.empty());  // no message
  EXPECT_EQ(Doc().Model.SchElements[0].x, 40);
  EXPECT_EQ(Doc().Model.SheetNames.size(), 1u);
  EXPECT_EQ(Tabs()->count(), 1);

  // The next event works.
  Item("N_New")->trigger();
  EXPECT_EQ(asked_, std::vector<std::string>{"Сохранить изменения в текущей схеме?"});
  app->SetResetHook({});
}

// The whole path a user takes: open a schematic from the File menu, save it under another
// name, and open it again from the recent files.
TEST_F(SchematicMainWindow, OpenSaveAsAndReopenThroughTheFileMenu) {
  const fs::path file = WriteSchematic("first.sxq");
  Start();
  QMenu* fileMenu = form_->menuBar()->findChild<QMenu*>("N_File");
  ASSERT_NE(fileMenu, nullptr);
  auto trigger = [&](const char* name) {
    for (QAction* a : fileMenu->actions())
      if (a->objectName() == name) return a->trigger();
    ADD_FAILURE() << name << " is not in the File menu";
  };
  openAnswer_ = file;
  trigger("N_Open");
  EXPECT_EQ(Caption(), "Схемотехника - first.sxq");
  ASSERT_EQ(Doc().Model.SchElements.size(), 1u);

  const fs::path copy = folder_.Path() / "second.sxq";
  saveAnswers_ = {copy};
  trigger("N_SaveAs");
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_EQ(Caption(), "Схемотехника - second.sxq");

  trigger("N_New");
  EXPECT_TRUE(Doc().Model.SchElements.empty());
  emit fileMenu->aboutToShow();
  QAction* recent = Item("NR_1");
  ASSERT_TRUE(recent->isVisible());
  EXPECT_EQ(recent->text().toStdString(), copy.string());
  EXPECT_EQ(Item("NR_2")->text().toStdString(), file.string());
  recent->trigger();
  EXPECT_EQ(Caption(), "Схемотехника - second.sxq");
  ASSERT_EQ(Doc().Model.SchElements.size(), 1u);
  EXPECT_EQ(Doc().Model.SchElements[0].label, "R1");
  EXPECT_TRUE(asked_.empty());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Edit, View and the library panel

namespace {

common::TRecAr Parts(const std::vector<std::string>& names) {
  common::TRecAr parts;
  for (const std::string& n : names) {
    common::TERecord p;
    p.present = true;
    p.componentName = "C" + names.front();
    p.partName = n;
    p.width = p.height = 10;
    parts.push_back(p);
  }
  return parts;
}

}  // namespace

TEST_F(SchematicMainWindow, ALibraryButtonAndARowArmThePlacingTool) {
  fs::create_directories(folder_.Path() / "Lib");
  common::TELibrary lib;
  common::InitELibrary(lib);
  lib.name = "Мои";
  lib.description = "d";
  lib.components = {Parts({"X"}), Parts({"A", "A", "B"})};
  common::WriteComponentLibrary(lib, folder_.Path() / "Lib" / "my.eli");
  Start();
  rozararez::TLibraryButtons* buttons = form_->LibraryButtons();
  ASSERT_NE(buttons, nullptr);
  QToolButton* first = buttons->L_Button[0];
  EXPECT_EQ(first->text(), "Мои");
  EXPECT_FALSE(buttons->L_Button[1]->isVisibleTo(form_.get()));
  form_->show();
  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_EQ(form_->LibraryPanel().PanelLibrary.components.size(), 2u);
  rozararez::TComponentGrid* grid = form_->ComponentColumn()->DrawGrid1;
  EXPECT_EQ(grid->RowHeight(0), rozararez::kSelectedComponentRowHeight);
  EXPECT_FALSE(form_->ComponentColumn()->CheckBox2->isEnabled());  // one part
  // Below the library bar: the section, its two choices, then the list they act on.
  const rozararez::TComponentColumn* column = form_->ComponentColumn();
  EXPECT_LT(column->ComboBox1->y(), column->CheckBox1->y());
  EXPECT_LT(column->CheckBox1->y(), column->CheckBox2->y());
  EXPECT_LT(column->CheckBox2->y(), grid->y());
  // The second row lies below the tall first one.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 90 + 10));
  EXPECT_EQ(form_->LibraryPanel().SelectedComponentRow, 1);
  EXPECT_EQ(form_->Editor().Tool(), rozararez::ctPlaceComponent);
  EXPECT_EQ(rozararez::PlacementOf(form_->Editor()).PlacePart.partName, "A");
  QComboBox* sections = form_->ComponentColumn()->ComboBox1;
  ASSERT_EQ(sections->count(), 2);
  EXPECT_EQ(sections->itemText(0), "A (2)");
  EXPECT_TRUE(form_->ComponentColumn()->CheckBox2->isEnabled());
  sections->setCurrentIndex(1);
  emit sections->activated(1);
  EXPECT_EQ(rozararez::PlacementOf(form_->Editor()).PlacePart.partName, "B");
}

TEST_F(SchematicMainWindow, ZoomItemsAndTheirHistory) {
  Start();
  QToolButton* undo = form_->findChild<QToolButton*>("SBZoomUndo");
  ASSERT_NE(undo, nullptr);
  EXPECT_FALSE(undo->isEnabled());
  Item("NS_100")->trigger();
  EXPECT_TRUE(Item("NS_100")->isChecked());
  for (int i = 0; i < 5; ++i) Item("NS_ZoomIn")->trigger();
  EXPECT_TRUE(Item("NS_Other")->isChecked());
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(undo->isEnabled());
    undo->click();
  }
  EXPECT_DOUBLE_EQ(form_->Views().MainView.Scale, 1.0);
  EXPECT_FALSE(undo->isEnabled());
  inputs_ = {"0", "250%"};
  Item("NS_Other")->trigger();  // refused: the scale stays
  EXPECT_DOUBLE_EQ(form_->Views().MainView.Scale, 1.0);
  Item("NS_Other")->trigger();
  EXPECT_DOUBLE_EQ(form_->Views().MainView.Scale, 2.5);
}

TEST_F(SchematicMainWindow, LabelModesUnitsAndGridAreRadioGroups) {
  Start();
  EXPECT_TRUE(Item("NF_Labels")->isChecked());
  Item("NF_Values")->trigger();
  EXPECT_TRUE(Item("NF_Values")->isChecked());
  EXPECT_FALSE(Item("NF_Labels")->isChecked());
  EXPECT_TRUE(Doc().Options.NF_Values);
  EXPECT_FALSE(Doc().Options.NF_Labels);
  // The inch item says the word; the labels and captions it chooses say "in".
  EXPECT_EQ(Item("NM_inch")->text().toStdString(), "inch");
  Item("NM_inch")->trigger();
  EXPECT_EQ(program_->Settings.UnitLabel, "in");
  Item("NM_mm")->trigger();
  EXPECT_TRUE(Item("NM_mm")->isChecked());
  EXPECT_FALSE(Item("NM_inch")->isChecked());
  EXPECT_EQ(Item("NG_4")->text(), "1.27 mm");
  Item("NG_5")->trigger();
  EXPECT_TRUE(Item("NG_5")->isChecked());
  EXPECT_FALSE(Item("NG_4")->isChecked());
  EXPECT_DOUBLE_EQ(program_->Settings.GridStep, 7.62);
  // The label mode outlives the program. The file holds it too: closing asks, and the answer
  // "No" closes without saving.
  answers_ = {MsgResult::No};
  Close();
  Start();
  EXPECT_TRUE(Item("NF_Values")->isChecked());
  EXPECT_FALSE(Item("NF_Labels")->isChecked());
}

TEST_F(SchematicMainWindow, PowerGroundMarkFollowsTheOpenedDocument) {
  const fs::path file = folder_.Path() / "hidden.sxq";
  Start();
  Item("N_PowerGnd")->trigger();
  EXPECT_TRUE(Item("N_PowerGnd")->isChecked());
  EXPECT_TRUE(Doc().Options.N_PowerGnd);
  Edit("R1");
  saveAnswers_ = {file};
  Item("N_SaveAs")->trigger();
  Item("N_PowerGnd")->trigger();
  EXPECT_FALSE(Item("N_PowerGnd")->isChecked());
  EXPECT_FALSE(Doc().DocumentSaved);  // the file carries the switch
  openAnswer_ = file;
  answers_ = {MsgResult::No};  // the save question of Open: the switch's change given up
  Item("N_Open")->trigger();
  EXPECT_TRUE(Doc().Options.N_PowerGnd);
  EXPECT_TRUE(Item("N_PowerGnd")->isChecked());
}

TEST_F(SchematicMainWindow, EditItemsFollowTheSelection) {
  Start();
  Edit("R1");
  Edit("R2");
  form_->UpdateEditMenuState();
  EXPECT_TRUE(Item("N_SelectAll")->isEnabled());
  EXPECT_FALSE(Item("N_Rotate")->isEnabled());
  Item("N_SelectAll")->trigger();
  EXPECT_TRUE(Item("N_Rotate")->isEnabled());
  EXPECT_TRUE(Item("N_Group")->isEnabled());
  const std::int32_t before = Doc().UndoBuffer.current;
  Item("N_Group")->trigger();
  EXPECT_EQ(Doc().UndoBuffer.current, before + 1);
  Item("N_SelectAll")->trigger();
  EXPECT_TRUE(Item("N_UnGroup")->isEnabled());
  Item("N_InsertPage")->trigger();
  ASSERT_EQ(Tabs()->count(), 2);
  EXPECT_EQ(Tabs()->tabText(1), "Лист 2");
}

// Undo and Redo show the sheet of the edit they take back or make again, wherever the user went
// since: an element placed on the second sheet, the first sheet shown, then Undo shows the
// second sheet without the element, Redo with it. Undoing the sheet's addition, whose sheet is
// gone, shows the sheet it was added from.
TEST_F(SchematicMainWindow, UndoAndRedoShowTheSheetOfTheEditTheyTakeBackOrMakeAgain) {
  Start();
  Item("N_InsertPage")->trigger();  // taken on the first sheet
  ASSERT_EQ(Tabs()->count(), 2);
  Tabs()->setCurrentIndex(1);
  ASSERT_EQ(Doc().Model.CurSheet, 1);
  rozararez::fixtures::AddElement(Doc().Model, 40, 40, {}, "R2", 1);
  rozararez::PushDocumentUndo(Doc(), *form_);
  Tabs()->setCurrentIndex(0);
  ASSERT_EQ(Doc().Model.CurSheet, 0);

  Item("N_Undo")->trigger();
  EXPECT_TRUE(Doc().Model.SchElements.empty() || !Doc().Model.SchElements[0].used);
  ASSERT_EQ(Tabs()->count(), 2);
  EXPECT_EQ(Doc().Model.CurSheet, 1);
  EXPECT_EQ(Tabs()->currentIndex(), 1);

  Tabs()->setCurrentIndex(0);
  Item("N_Redo")->trigger();
  ASSERT_FALSE(Doc().Model.SchElements.empty());
  EXPECT_EQ(Doc().Model.SchElements[0].label, "R2");
  EXPECT_EQ(Doc().Model.CurSheet, 1);
  EXPECT_EQ(Tabs()->currentIndex(), 1);

  Item("N_Undo")->trigger();
  Item("N_Undo")->trigger();
  ASSERT_EQ(Tabs()->count(), 1);
  EXPECT_EQ(Doc().Model.CurSheet, 0);
  EXPECT_EQ(Tabs()->currentIndex(), 0);
}

// The drawing settings' "Шрифт..." starts with the text colour and stores the colour chosen
// with the name and size.
TEST_F(SchematicMainWindow, DrawingFontDialogCarriesTheColour) {
  Start();
  const common::TColor red = common::RGB(200, 0, 0), blue = common::RGB(0, 0, 200);
  program_->Settings.TextColor = blue;
  common::TColor preset = 0;
  form_->FontDialog = [&](std::string& name, int& size, common::TColor& colour) {
    preset = colour;
    name = "DejaVu Serif";
    size = 12;
    colour = red;
    return true;
  };
  const vqtest::CloseStrayDialogs stray;
  Item("ND_Font")->trigger();
  EXPECT_EQ(preset, blue);
  EXPECT_EQ(program_->Settings.TextFontName, "DejaVu Serif");
  EXPECT_EQ(program_->Settings.TextFontSize, 12);
  EXPECT_EQ(program_->Settings.TextColor, red);
}

// The matrix with the sheet grid on, as the program starts: 10 mm is 30 units from the part,
// not the nearest multiple of the grid step.
TEST_F(SchematicMainWindow, MatrixKeepsTheSpacingWhateverTheGrid) {
  Start();
  ASSERT_TRUE(form_->Views().SchGrid.Enabled);
  Item("NM_mm")->trigger();  // Вид > mm
  ASSERT_EQ(program_->Settings.UnitLabel, "mm");
  Edit("R1");
  form_->UpdateEditMenuState();
  Item("N_SelectAll")->trigger();
  ASSERT_TRUE(Item("N_Matrix")->isEnabled());
  const vqtest::ArrayPasteAnswer answer;
  Item("N_Matrix")->trigger();
  ASSERT_TRUE(answer.Shown());
  std::vector<std::pair<double, double>> at;
  for (const auto& e : Doc().Model.SchElements)
    if (e.used) at.emplace_back(e.x - 40, e.y - 40);
  vqtest::ExpectThreeByTwoArrayOf30(std::move(at));
}

// The matrix window opened again shows the counts and spacings it was last given, as the board
// program's does: the user repeats an array without typing it all anew.
TEST_F(SchematicMainWindow, MatrixWindowKeepsItsCountsAndSpacings) {
  Start();
  Item("NM_mm")->trigger();
  Edit("R1");
  form_->UpdateEditMenuState();
  Item("N_SelectAll")->trigger();
  {
    const vqtest::ArrayPasteAnswer answer({"3", "2", "7", "5"});
    Item("N_Matrix")->trigger();
    ASSERT_TRUE(answer.Shown());
  }
  std::array<QString, 4> shown;
  QTimer::singleShot(0, form_.get(), [&] {
    auto* w = dynamic_cast<commonui::TForm16*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    shown = {w->Edit1->text(), w->Edit2->text(), w->Edit3->text(), w->Edit4->text()};
    w->Button2->click();
  });
  Item("N_Matrix")->trigger();
  EXPECT_EQ(shown, (std::array<QString, 4>{"3", "2", "7", "5"}));
}

// A matrix whose copies would lie beyond the sheet's reach, which no schematic file holds, is
// refused in the window, naming the copy, before anything is pasted: no copy, no undo step, and
// the schematic still saves.
TEST_F(SchematicMainWindow, MatrixBeyondTheSheetsReachIsRefusedBeforePasting) {
  Start();
  Item("NM_mm")->trigger();
  Edit("R1");
  form_->UpdateEditMenuState();
  Item("N_SelectAll")->trigger();
  const std::int32_t steps = Doc().UndoBuffer.current;
  asked_.clear();
  const vqtest::ArrayPasteAnswer answer({"2", "1", "4000", "0"});  // 12000 units apart
  Item("N_Matrix")->trigger();
  ASSERT_TRUE(answer.Shown());
  EXPECT_TRUE(answer.Refused());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "Данные не помещаются в формат файла: \"R1\"");
  EXPECT_EQ(Doc().Model.SchElements.size(), 1u);
  EXPECT_EQ(Doc().UndoBuffer.current, steps);
  const fs::path file = folder_.Path() / "matrix.sxq";
  saveAnswers_ = {file};
  Item("N_SaveAs")->trigger();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(asked_.size(), 1u) << asked_.back();
}

// "Создать матрицу...": the array-paste window with this program's texts and unit; two columns
// paste the selection once more, as one undo step.
TEST_F(SchematicMainWindow, MatrixPastesTheSelectionInColumnsAndRows) {
  Start();
  Edit("R1");
  form_->UpdateEditMenuState();
  EXPECT_FALSE(Item("N_Matrix")->isEnabled()) << "nothing selected";
  Item("N_SelectAll")->trigger();
  ASSERT_TRUE(Item("N_Matrix")->isEnabled());
  const std::int32_t before = Doc().UndoBuffer.current;
  std::string caption, columnsText, unitText;
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* w = dynamic_cast<commonui::TForm16*>(QApplication::activeModalWidget());
    if (w == nullptr) return;
    timer->stop();
    timer->deleteLater();
    caption = w->windowTitle().toStdString();
    columnsText = w->findChild<QLabel*>("StaticText1")->text().toStdString();
    unitText = w->findChild<QLabel*>("Label1")->text().toStdString();
    w->Edit1->setText("2");
    w->Edit2->setText("1");
    w->Edit3->setText("1");
    w->Edit4->setText("0");
    w->Button1Click();
  });
  timer->start();
  Item("N_Matrix")->trigger();
  EXPECT_EQ(caption, "Матрица");
  EXPECT_EQ(columnsText, "Столбцов:");
  EXPECT_EQ(unitText, program_->Settings.UnitLabel);
  ASSERT_EQ(Doc().Model.SchElements.size(), 2u);
  EXPECT_EQ(Doc().UndoBuffer.current, before + 1);
}
