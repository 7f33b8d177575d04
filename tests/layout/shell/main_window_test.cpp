#include "layout/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

#include "common/ui/splash.h"
#include "common/ui/commands.h"
#include "common/view/zoom.h"
#include "layout/editor/editor.h"
#include "common/fieldio.h"
#include "common/filebuffer.h"
#include "layout/board/boardfile.h"
#include "layout/shell/library_panel.h"
#include "layout/shell/settings.h"
#include "layout/board/undo.h"
#include "layout/shell/program_state.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/startup.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"
#include "tests/layout/route/route_builders.h"
#include "layout/shell/route_dialogs.h"
#include "layout/shell/file_commands.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/end_by_signal.h"
#include "tests/support/qt_environment.h"
#include "tests/support/sample_board.h"
#include "tests/support/sample_schematic.h"
#include "tests/support/registry_test.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unusable_reals.h"

namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

namespace {

const auto* const kMainWindowEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class LayoutMainWindow : public ::testing::Test {
 protected:
  LayoutMainWindow() : registry_(folder_ / "settings.ini") {}

  std::unique_ptr<layout::TForm1> Start(std::optional<fs::path> file = std::nullopt) {
    auto form = std::make_unique<layout::TForm1>(folder_.Path(), registry_);
    layout::StartMainWindow(*form, file);
    return form;
  }

  // A saved board at `path`, written through the Save command of a first window.
  void WriteBoard(const fs::path& path) {
    auto form = Start();
    form->FileUi().chooseSaveFile = [&](const std::string&, const fs::path&) {
      return std::optional<fs::path>(path);
    };
    ASSERT_TRUE(layout::SaveBoardAsCommand(form->Program(), form->FileUi()));
  }

  vqtest::TempFolder folder_;
  platform::Registry registry_;
  std::vector<std::string> shown_;
  MsgResult question_ = MsgResult::No;  // the answer to every question
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    shown_.push_back(r.text);
    return DialogAnswer{r.kind == DialogRequest::Kind::Message ? MsgResult::Ok : question_, {}};
  }};
};

TEST_F(LayoutMainWindow, FirstStartShowsAnEmptyTwoLayerBoard) {
  auto form = Start();
  EXPECT_EQ(form->windowTitle().toStdString(), "Vantorel");
  const auto& layers = form->Program().Model.BoardLayers;
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].name, "Верхний");
  EXPECT_EQ(layers[1].name, "Нижний");
  EXPECT_FALSE(form->Program().BoardModified());
  EXPECT_FALSE(form->Action("N_Save")->isEnabled());
  EXPECT_FALSE(form->Action("N_Undo")->isEnabled());
  // The texts reached the menu, and the commands that are built can be chosen.
  EXPECT_EQ(form->Action("N_Open")->text().toStdString(), "Открыть...");
  EXPECT_TRUE(form->Action("N_Print")->isEnabled());
  EXPECT_TRUE(form->Action("GerberRS274X1")->isEnabled());
  EXPECT_TRUE(fs::exists(folder_ / "Data" / "vantorel.lng"));
  EXPECT_TRUE(shown_.empty());
}

// Settings that cannot be read are named once at start-up (message 115), as in the other programs;
// the next start, from the settings written back, says nothing.
TEST_F(LayoutMainWindow, UnreadableSettingsAreNamedOnceAtStartUp) {
  Start().reset();  // the first run writes the defaults
  ASSERT_TRUE(shown_.empty());
  registry_.WriteString(layout::kTracesKey, "ktype", "abc");
  registry_.WriteString(layout::kTracesKey, "tracesize", "wide");
  registry_.WriteInteger(layout::kDefaultKey, "fontname", 3);
  registry_.Flush();
  Start().reset();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Ошибка чтения из реестра! Будут установлены параметры по умолчанию");
  shown_.clear();
  Start().reset();
  EXPECT_TRUE(shown_.empty());
}

// A settings file that cannot be read whole (damaged, cut short, or no settings file at all) is
// no first run: the start says so (message 115), and what it held is kept beside it before the
// defaults are written over it. The next start reads those defaults and says nothing.
TEST_F(LayoutMainWindow, DamagedSettingsFileIsNamedAndKeptAside) {
  Start().reset();
  registry_.Flush();
  const std::string written = vqtest::ReadString(folder_ / "settings.ini");
  ASSERT_GT(written.size(), 200u);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not a settings file", vqtest::kNoSettingsFile},
      {"damaged in its head", std::string(40, '\0') + "\n[Tvq\n" + written.substr(written.size() / 2)},
  };
  for (const auto& [what, content] : cases) {
    SCOPED_TRACE(what);
    const fs::path file = folder_ / (std::string(what).substr(0, 3) + ".ini");
    std::ofstream(file, std::ios::binary) << content;
    shown_.clear();
    {
      platform::Registry damaged(file);
      auto form = std::make_unique<layout::TForm1>(folder_.Path(), damaged);
      layout::StartMainWindow(*form, std::nullopt);
    }
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Ошибка чтения из реестра! Будут установлены параметры по умолчанию");
    fs::path aside = file;
    aside += ".bak";
    EXPECT_EQ(vqtest::ReadString(aside), content);
    shown_.clear();
    {
      platform::Registry again(file);
      auto form = std::make_unique<layout::TForm1>(folder_.Path(), again);
      layout::StartMainWindow(*form, std::nullopt);
    }
    EXPECT_TRUE(shown_.empty());
  }
  // The same settings saved by an editor that puts a byte-order mark first are read as they are.
  const fs::path marked = folder_ / "bom.ini";
  std::ofstream(marked, std::ios::binary) << "\xEF\xBB\xBF" << written;
  shown_.clear();
  {
    platform::Registry withMark(marked);
    auto form = std::make_unique<layout::TForm1>(folder_.Path(), withMark);
    layout::StartMainWindow(*form, std::nullopt);
  }
  EXPECT_TRUE(shown_.empty());
}

// Page settings from a hand-edited or damaged settings file start within the bounds the page
// window keeps, without a word, as the window does with what is typed: two billion zones, a page
// of no size or a margin far below zero would stall or spoil every repaint of the frame.
TEST_F(LayoutMainWindow, PageSettingsBeyondTheirBoundsStartWithinThem) {
  Start().reset();
  registry_.WriteBool(layout::kDefaultKey, "n_stamp", true);
  registry_.WriteBool(layout::kDefaultKey, "n_pageborder", true);
  registry_.WriteBool(layout::kDefaultKey, "pnumenabled", true);
  registry_.WriteInteger(layout::kDefaultKey, "pwidthnum", 2000000000);
  registry_.WriteInteger(layout::kDefaultKey, "pheightnum", -7);
  registry_.WriteReal(layout::kDefaultKey, "ipwidth", 0.0);
  registry_.WriteReal(layout::kDefaultKey, "ipheight", 1e300);
  registry_.WriteReal(layout::kDefaultKey, "fleft", -1e9);
  registry_.WriteReal(layout::kDefaultKey, "pborderwidth", -3.0);
  registry_.Flush();
  auto form = Start();
  form->resize(900, 700);
  form->show();
  QApplication::processEvents();
  form->DrawBoard();
  const sheets::TPageRec& page = form->Program().Side.page;
  EXPECT_EQ(page.zoneCountX, 50);
  EXPECT_EQ(page.zoneCountY, 2);
  EXPECT_DOUBLE_EQ(page.sheetWidth, 10.0);
  EXPECT_DOUBLE_EQ(page.sheetHeight, 11700.0);
  EXPECT_DOUBLE_EQ(page.left, 0.0);
  EXPECT_DOUBLE_EQ(page.zoneWidthX, 0.0);
  EXPECT_TRUE(shown_.empty());
}

// A stored length that no window of the program could give is a value the program cannot use:
// the start names it once (message 115) and works with the value's default, and the settings
// written back start clean. The page's margins, like the page window, bring a number beyond their
// bounds within them (tested apart).
TEST_F(LayoutMainWindow, StoredLengthsNoWindowCouldGiveStartAtTheirDefaults) {
  using Form = layout::TForm1;
  struct Key {
    const char* key;
    const char* name;
    double def;
    double (*used)(Form&);
    bool numbersKeptWithinBounds = false;
  };
  const Key keys[] = {
      {layout::kTracesKey, "tracesize", 0.99,
       [](Form& f) { return f.Program().Settings.DefaultTraceWidth; }},
      {layout::kTracesKey, "spacesize", 0.99,
       [](Form& f) { return f.Program().Settings.DefaultClearance; }},
      {layout::kTracesKey, "portsize", 3.048,
       [](Form& f) { return f.Program().Settings.DefaultViaDiameter; }},
      {layout::kTracesKey, "pcwidth", 4.5, [](Form& f) { return f.Program().Settings.PlacePadWidth; }},
      {layout::kTracesKey, "pcct", 2.7, [](Form& f) { return f.Program().Settings.PlacePadHole; }},
      // A via passability below nothing: a run with it never ends.
      {layout::kTracesKey, "dviak", 228.6, [](Form& f) { return f.Program().Settings.dviak; }},
      {layout::kTracesKey, "houtdiam", 6.0,
       [](Form& f) { return f.Program().Settings.PlaceHoleOuter; }},
      {layout::kDefaultKey, "copperwidth", 0.381,
       [](Form& f) { return f.Program().Settings.PourLineWidth; }},
      {layout::kDefaultKey, "gsize", 3.81, [](Form& f) { return f.Program().View.GridStep; }},
      {layout::kDefaultKey, "gridstand2", 1.905,
       [](Form& f) { return f.Program().Settings.GridStandards[2]; }},
      {layout::kDefaultKey, "fleft", 60.0, [](Form& f) { return f.Program().Side.page.left; },
       true},
  };
  Start().reset();
  for (const Key& k : keys) {
    for (const vqtest::StoredReal& v : vqtest::kUnusableReals) {
      if (k.numbersKeptWithinBounds && std::isfinite(v.value)) continue;
      SCOPED_TRACE(std::string(k.name) + ": " + v.what);
      Start().reset();  // a clean settings file again
      registry_.WriteReal(k.key, k.name, v.value);
      registry_.Flush();
      shown_.clear();
      auto form = Start();
      form->resize(900, 700);
      form->show();
      form->DrawBoard();
      EXPECT_EQ(shown_, std::vector<std::string>{
                            "Ошибка чтения из реестра! Будут установлены параметры по умолчанию"});
      EXPECT_DOUBLE_EQ(k.used(*form), k.def);
      form.reset();
      EXPECT_DOUBLE_EQ(registry_.ReadReal(k.key, k.name).value, k.def);
    }
  }
}

// The File menu lists the recent files stored, the first five of the six, each under its full
// path; an empty entry leaves its item hidden.
TEST_F(LayoutMainWindow, TheRecentFilesMenuShowsTheFirstFiveStored) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;  // file0 ...
  };
  const Case cases[] = {
      {"two", {"/p/a.tvq", "/p/Плата б.tvq"}},
      {"six", {"/p/1.tvq", "/p/2.tvq", "/p/3.tvq", "/p/4.tvq", "/p/5.tvq", "/p/6.tvq"}},
      {"a gap", {"/p/1.tvq", "", "/p/3.tvq"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start().reset();
    for (int i = 0; i < layout::kRecentFileCount; ++i)
      registry_.WriteString(layout::kFilesKey, "file" + std::to_string(i),
                            i < static_cast<int>(c.stored.size()) ? c.stored[i] : "");
    registry_.Flush();
    auto form = Start();
    for (int k = 1; k <= 5; ++k) {
      QAction* item = form->Action(("NR_" + std::to_string(k)).c_str());
      ASSERT_NE(item, nullptr);
      const std::string want =
          k <= static_cast<int>(c.stored.size()) ? c.stored[static_cast<std::size_t>(k - 1)] : "";
      EXPECT_EQ(item->isVisible(), !want.empty()) << k;
      if (!want.empty()) EXPECT_EQ(item->text().toStdString(), want) << k;
    }
    EXPECT_EQ(form->Action("NR_6"), nullptr);
  }
}

// A save killed half way leaves its temporary file beside the board; the next save of that board
// removes it. A temporary file that a save still running holds is left to it.
TEST_F(LayoutMainWindow, ASaveRemovesWhatAKilledSaveOfTheSameFileLeft) {
  const fs::path board = folder_ / "UN.tvq";
  const fs::path killed = folder_ / "UN.tvq.~a1B2c3";
  const fs::path running = folder_ / "UN.tvq.~Zz9yX8";
  const fs::path other = folder_ / "OTHER.tvq.~a1B2c3";
  for (const fs::path& f : {killed, running, other}) std::ofstream(f) << "half a board";
  const int held = ::open(running.c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  WriteBoard(board);
  EXPECT_TRUE(fs::exists(board));
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));
  ::close(held);
  fs::remove(board);  // no overwrite question this time
  WriteBoard(board);
  EXPECT_FALSE(fs::exists(running));
  std::size_t left = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder_.Path()))
    left += e.path().filename().string().rfind("UN.tvq.~", 0) == 0 ? 1 : 0;
  EXPECT_EQ(left, 0u);
}

// A logout or shutdown ends the program with SIGTERM: like closing the window without an answer,
// it writes the settings and, for unsaved work, the recovery file, and asks nothing.
TEST_F(LayoutMainWindow, SigtermKeepsTheUnsavedBoardAndTheSettings) {
  auto form = Start();
  layout::LayoutProgram& p = form->Program();
  layout::PushUndo(p.Undo, p.Model, layout::MakeUndoContext(p));
  ASSERT_TRUE(p.BoardModified());
  p.Settings.kselect = 7;
  const fs::path recovery = layout::RecoveryFileOf(layout::MakeUndoContext(p));
  fs::remove(recovery);
  ::raise(SIGTERM);
  for (int i = 0; i < 100 && !fs::exists(recovery); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_TRUE(fs::exists(recovery));
  EXPECT_TRUE(shown_.empty());
  platform::Registry written(folder_ / "settings.ini");
  EXPECT_EQ(written.ReadInteger(layout::kTracesKey, "kselect").value, 7);
  EXPECT_TRUE(vqtest::MainLoopEnds(3000));
}

// A logout or shutdown while a routing run goes on: the run ends as STOP ends it (no further
// variant begins), the program closes without asking anything, and the recovery file holds the
// board whole: it opens, with every pad on its net.
TEST_F(LayoutMainWindow, SigtermDuringARoutingRunEndsItAndKeepsASoundBoard) {
  auto form = Start();
  layout::LayoutProgram& p = form->Program();
  p.Settings.matrixchange = true;
  p.Settings.kselect = 1;
  p.Settings.kpcorrect = 5;
  layout::BoardUi* ui = p.Model.ui;
  p.Model = vqtest::RouteBoard(120, 80);
  p.Model.ui = ui;
  const int a = vqtest::AddNet(p.Model), b = vqtest::AddNet(p.Model);
  vqtest::AddPad(p.Model, 20, 20, 4, 4, a);
  vqtest::AddPad(p.Model, 100, 60, 4, 4, a);
  vqtest::AddPad(p.Model, 20, 60, 4, 4, b);
  vqtest::AddPad(p.Model, 100, 20, 4, 4, b);
  layout::PushUndo(p.Undo, p.Model, layout::MakeUndoContext(p));
  const fs::path recovery = layout::RecoveryFileOf(layout::MakeUndoContext(p));
  fs::remove(recovery);

  std::vector<std::string> variants;
  bool signalled = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* progress = dynamic_cast<layout::TForm31*>(w);
      if (progress == nullptr || !progress->isVisible()) continue;
      variants.push_back(progress->Label2->text().toStdString());
      if (!signalled) {
        signalled = true;
        ::raise(SIGTERM);
      }
    }
  });
  watch.start(0);
  QTimer::singleShot(0, form.get(), [&form] { form->Action("N_RunTrace")->trigger(); });
  EXPECT_TRUE(vqtest::MainLoopEnds(20000));
  watch.stop();
  ASSERT_TRUE(signalled);
  for (const std::string& v : variants) EXPECT_NE(v, "2 из 4");
  EXPECT_TRUE(shown_.empty());

  ASSERT_TRUE(fs::exists(recovery));
  ASSERT_TRUE(layout::LoadBoardFile(p, recovery));
  std::vector<int> nets;
  for (const layout::TComponent& c : p.Model.BoardComponents)
    if (c.alive) nets.push_back(c.pads.at(1).net);
  EXPECT_EQ(nets, (std::vector<int>{a, a, b, b}));
  EXPECT_TRUE(shown_.empty());
}

// A logout with unsaved work whose recovery copy cannot be written (its place is taken by a
// folder): the user is told, with the file named, and the session is asked not to end, so that
// the work can still be saved. Once the copy can be written, the session ends without a word.
TEST_F(LayoutMainWindow, ALogoutWhoseRecoveryCopyFailsSaysSoAndWaits) {
  auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  auto form = Start();
  layout::LayoutProgram& p = form->Program();
  layout::PushUndo(p.Undo, p.Model, layout::MakeUndoContext(p));
  ASSERT_TRUE(p.BoardModified());
  const fs::path recovery = layout::RecoveryFileOf(layout::MakeUndoContext(p));
  fs::remove(recovery);
  fs::create_directories(recovery);
  // A failure told before does not keep the last one from being told.
  layout::SaveRecoveryFileOrTell(p.Undo, layout::MakeUndoContext(p));
  shown_.clear();
  {
    vqtest::RecordedSessionEnd session;
    app->CommitData(session);
    EXPECT_TRUE(session.cancelled);
    EXPECT_TRUE(session.released);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_NE(shown_[0].find(recovery.string()), std::string::npos) << shown_[0];
  }
  {
    SCOPED_TRACE("no one may be told");
    shown_.clear();
    vqtest::RecordedSessionEnd session;
    session.interaction = false;
    app->CommitData(session);
    EXPECT_TRUE(session.cancelled);
    EXPECT_TRUE(shown_.empty());
  }
  fs::remove(recovery);
  shown_.clear();
  vqtest::RecordedSessionEnd session;
  app->CommitData(session);
  EXPECT_FALSE(session.cancelled);
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(fs::is_regular_file(recovery));
}

// A logout while a message box is up ends the program too: at start-up, with a damaged board named
// on the command line (before the main loop runs), and in the running program, asked whether to
// save the edited board, which is kept in the recovery file first.
TEST_F(LayoutMainWindow, SigtermUnderAMessageBoxEndsTheProgram) {
  const fs::path board = folder_ / "cut.tvq";
  WriteBoard(board);
  const std::string bytes = vqtest::ReadString(board);
  std::ofstream(board, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);

  std::unique_ptr<layout::TForm1> form;
  registry_.DeleteKey(layout::kTracesKey);
  registry_.Flush();
  const vqtest::EndUnderBox atStart =
      vqtest::EndUnderAMessageBox([&] { form = Start(board); }, false);
  EXPECT_EQ(atStart.box, "Некорректный формат\n" + board.string());
  EXPECT_TRUE(atStart.boxGone);
  EXPECT_TRUE(atStart.programEnded);
  EXPECT_TRUE(platform::Registry(folder_ / "settings.ini").ReadInteger(layout::kTracesKey, "kselect").ok());
  form.reset();

  form = Start();
  layout::LayoutProgram& p = form->Program();
  layout::PushUndo(p.Undo, p.Model, layout::MakeUndoContext(p));
  const fs::path recovery = layout::RecoveryFileOf(layout::MakeUndoContext(p));
  fs::remove(recovery);
  registry_.DeleteKey(layout::kTracesKey);
  registry_.Flush();
  form->FileUi().chooseOpenFile = [&](const std::string&) {
    return std::optional<fs::path>(board);
  };
  const vqtest::EndUnderBox running =
      vqtest::EndUnderAMessageBox([&] { form->Action("N_Open")->trigger(); }, true);
  EXPECT_EQ(running.box, "Сохранить изменения в текущей плате?");
  EXPECT_TRUE(running.boxGone);
  EXPECT_TRUE(running.programEnded);
  EXPECT_TRUE(fs::exists(recovery));
  EXPECT_TRUE(platform::Registry(folder_ / "settings.ini").ReadInteger(layout::kTracesKey, "kselect").ok());
}

// A 300 x 200 board whose stored view lies far beside it, opened at its stored 200 % in a shown
// window: the drawing area shows the board, a good part of the view wide and high, not just its
// edge. A stored view that shows the board keeps its centre.
TEST_F(LayoutMainWindow, ABoardStoredWithAViewBesideItOpensInSight) {
  auto form = Start();
  form->resize(900, 700);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  struct Case {
    int centreX, centreY;  // as stored: tenths of a world unit
    bool kept;
  };
  int opened = 0;
  for (const Case& c : {Case{32767, -32768, false}, Case{-32768, 32767, false},
                        Case{32767, 32767, false}, Case{-32768, -32768, false},
                        Case{12, -8, true}}) {
    SCOPED_TRACE(std::to_string(c.centreX) + ", " + std::to_string(c.centreY));
    layout::LayoutProgram& p = form->Program();
    layout::LayoutProgram source;
    layout::ResetToEmptyBoard(source);
    source.Model.BoardOutline.present = true;
    source.Model.BoardOutline.vertices = {{0, 0}, {300, 0}, {300, -200}, {0, -200}};
    const fs::path file = folder_ / ("beside" + std::to_string(++opened) + ".tvq");
    layout::TBoard board;
    layout::SnapshotBoard(board, source.Model);
    layout::BoardFileSide side;
    side.viewScale = 2.0;
    side.viewCentreX = c.centreX;
    side.viewCentreY = c.centreY;
    layout::WriteBoardFile(board, file, side);
    form->FileUi().chooseOpenFile = [&](const std::string&) { return std::optional<fs::path>(file); };
    form->Action("N_Open")->trigger();
    ASSERT_EQ(p.DocumentFile, file);
    form->DrawTimerTimer();
    const layout::TView& v = p.View.MainView;
    ASSERT_GT(v.Width, 400);
    EXPECT_DOUBLE_EQ(v.Scale, 2.0);
    // The board's part of the drawing area, in pixels along each axis.
    const double left = std::max(0.0, v.OriginX - v.Width / 2.0 / v.Scale);
    const double right = std::min(300.0, v.OriginX + v.Width / 2.0 / v.Scale);
    const double top = std::max(-200.0, v.OriginY - v.Height / 2.0 / v.Scale);
    const double bottom = std::min(0.0, v.OriginY + v.Height / 2.0 / v.Scale);
    EXPECT_GE((right - left) * v.Scale, v.Width / 4.0);
    EXPECT_GE((bottom - top) * v.Scale, v.Height / 4.0);
    if (c.kept) {
      EXPECT_EQ(v.OriginX, c.centreX * 10.0);
      EXPECT_EQ(v.OriginY, c.centreY * 10.0);
    }
  }
}

// "Параметры страницы" stays on top of the main window. The Open dialog the main window opens
// meanwhile blocks it, so it comes up over it; once it is gone, "Закрыть" closes the page window.
TEST_F(LayoutMainWindow, TheOpenDialogComesUpOverThePageWindow) {
  auto form = Start();
  form->Program().Settings.OpenDir = folder_.Path().string();
  form->Action("N_Page")->trigger();
  QWidget* page = vqtest::ShownWindow("Form20");
  ASSERT_NE(page, nullptr);
  const vqtest::ModalShown open = vqtest::ModalWhile([&] { form->Action("N_Open")->trigger(); });
  EXPECT_EQ(open.kind, "QFileDialog");
  EXPECT_TRUE(open.onTop) << "the dialog opens under the page window";
  page->findChild<QPushButton*>("Button3")->click();
  EXPECT_FALSE(page->isVisible());
}

// Qt's own file dialog speaks the program's language: its buttons, and the size, type and date
// of a file in its list.
TEST_F(LayoutMainWindow, TheFileDialogSpeaksRussian) {
  auto form = Start();
  form->Program().Settings.OpenDir = folder_.Path().string();
  std::ofstream(folder_ / "plate.tvq") << std::string(2048, 'x');
  QStringList row;
  QStringList buttons;
  int waited = 0;
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* view = dialog->findChild<QTreeView*>("treeView");
    const QAbstractItemModel* model = view != nullptr ? view->model() : nullptr;
    if (model != nullptr) {
      const QModelIndex root = view->rootIndex();
      for (int r = 0; r < model->rowCount(root); ++r)
        if (model->index(r, 0, root).data().toString() == "plate.tvq")
          for (int c = 1; c < 4; ++c) row << model->index(r, c, root).data().toString();
    }
    if (row.isEmpty() && ++waited < 100) return;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) buttons << b->text();
    timer->stop();
    timer->deleteLater();
    dialog->reject();
  });
  timer->start();
  form->Action("N_Open")->trigger();
  ASSERT_EQ(row.size(), 3) << "the file was not listed";
  EXPECT_EQ(row[0].toStdString(), "2,00 кБ");
  EXPECT_FALSE(row[1].contains("unknown")) << row[1].toStdString();
  const QRegularExpression latin("[A-Za-z]");
  for (const QString& text : row) EXPECT_FALSE(text.contains(latin)) << text.toStdString();
  EXPECT_TRUE(buttons.contains("Отмена")) << buttons.join(",").toStdString();
}

// "Выбор ширины" with no standard chosen shows an empty standard box, not an English word.
TEST_F(LayoutMainWindow, TheWidthPickShowsNoEnglishWithoutAStandard) {
  auto form = Start();
  double routeWidth = 0.0;
  layout::TForm12 pick(form->Program(), form.get());
  ASSERT_TRUE(pick.Open(-1, &routeWidth));
  pick.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(pick.ComboBox1->currentIndex(), -1);
  EXPECT_TRUE(pick.ComboBox1->placeholderText().isEmpty()) << pick.ComboBox1->placeholderText().toStdString();
}

// F1 opens the help page as the Help item does, from the window and from the drawing area.
TEST_F(LayoutMainWindow, F1OpensTheHelp) {
  struct Opened : platform::ProcessStarter {
    std::vector<fs::path> files;
    bool StartProgram(const fs::path&, const std::vector<std::string>&) override { return true; }
    bool OpenUrl(const std::string&) override { return true; }
    bool OpenFile(const fs::path& f) override {
      files.push_back(f);
      return true;
    }
  } opened;
  std::ofstream(folder_ / "vantorel.html") << "<title>Справка по Vantorel</title>";
  auto form = Start();
  form->SetProcessStarter(opened);
  form->show();
  QApplication::setActiveWindow(form.get());
  QTest::keyClick(form.get(), Qt::Key_F1);
  QTest::keyClick(form->findChild<QWidget*>("Image1"), Qt::Key_F1);
  ASSERT_EQ(opened.files.size(), 2u);
  EXPECT_EQ(opened.files[0], folder_ / "vantorel.html");
  EXPECT_TRUE(shown_.empty());
}

TEST_F(LayoutMainWindow, GerberExportOpensFromTheFileMenu) {
  auto form = Start();
  std::string shownTitle;
  // Long enough for the 20 ms drawing timer to run inside the dialog's event loop.
  QTimer::singleShot(100, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      shownTitle = w->windowTitle().toStdString();
      w->close();
    }
  });
  form->Action("GerberRS274X1")->trigger();
  EXPECT_FALSE(shownTitle.empty());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(LayoutMainWindow, BoardFileOnTheCommandLineIsOpened) {
  const fs::path board = folder_ / "first.tvq";
  WriteBoard(board);
  auto form = Start(board);
  EXPECT_EQ(form->windowTitle().toStdString(), "Vantorel - first.tvq");
  EXPECT_EQ(form->Program().DocumentFile, board);
  EXPECT_FALSE(form->Program().BoardModified());
  EXPECT_EQ(form->Program().Settings.RecentFiles[0], board.string());
}

// "Восстановить последний" may bring back another board than the one open (an earlier session's,
// another copy's): it then has no name, and Save asks where to write instead of putting it over
// the open board. Only this copy's own recovery file, written while the same board was open,
// keeps the name.
TEST_F(LayoutMainWindow, ARestoredBoardKeepsTheOpenBoardsNameOnlyWhenItIsThatBoard) {
  const fs::path board1 = folder_ / "board1.tvq", board2 = folder_ / "board2.tvq";
  WriteBoard(board1);
  WriteBoard(board2);
  const auto bytes = vqtest::ReadString;
  const std::string before = bytes(board1);
  // Five edits write the recovery file.
  const auto edit = [](layout::TForm1& form, const std::string& layerName) {
    layout::LayoutProgram& p = form.Program();
    for (int i = 0; i < 5; ++i) {
      p.Model.BoardLayers[0].name = layerName;
      layout::PushUndo(p.Undo, p.Model, layout::MakeUndoContext(p));
    }
  };
  {
    auto earlier = Start();
    edit(*earlier, "прежняя сессия");
  }  // ended without closing, as in a crash

  auto form = Start(board1);
  int saveDialogs = 0;
  form->FileUi().chooseSaveFile = [&](const std::string&, const fs::path&) {
    ++saveDialogs;
    return std::optional<fs::path>();
  };
  const auto restoreAndSave = [&] {
    form->Action("N_Recovery")->trigger();
    form->Action("N_Save")->trigger();
  };
  restoreAndSave();
  EXPECT_EQ(form->Program().Model.BoardLayers[0].name, "прежняя сессия");
  EXPECT_EQ(form->windowTitle().toStdString(), "Vantorel");
  EXPECT_EQ(saveDialogs, 1);
  EXPECT_EQ(bytes(board1), before);

  // This copy's own recovery file of board1, restored with board1 open: the name stays.
  form->FileUi().chooseOpenFile = [&](const std::string&) { return std::optional(board1); };
  form->Action("N_Open")->trigger();
  edit(*form, "board1 правка");
  restoreAndSave();
  EXPECT_EQ(form->windowTitle().toStdString(), "Vantorel - board1.tvq");
  EXPECT_EQ(saveDialogs, 1);
  layout::TBoard read;
  layout::BoardFileSide side;
  ASSERT_EQ(layout::ReadBoardFile(read, side, board1, {}).status, layout::BoardReadStatus::Ok);
  EXPECT_EQ(read.layers[0].name, "board1 правка");

  // The same file restored with board2 open holds board1's work: no name.
  const std::string board2Before = bytes(board2);
  form->FileUi().chooseOpenFile = [&](const std::string&) { return std::optional(board2); };
  form->Action("N_Open")->trigger();
  restoreAndSave();
  EXPECT_EQ(form->windowTitle().toStdString(), "Vantorel");
  EXPECT_EQ(saveDialogs, 2);
  EXPECT_EQ(bytes(board2), board2Before);
}

// Only a board named ".tvq" becomes the document and only a schematic, under whatever name,
// starts as unsaved work (its conversion is lost otherwise); a board under any other name starts
// unchanged, so closing at once neither asks nor writes a
// recovery file over the one an earlier run may have left.
TEST_F(LayoutMainWindow, CommandLineNameDecidesTheDocumentNameAndTheUnsavedMark) {
  struct Case {
    const char* name;
    bool named, modified;
  };
  for (const Case& c : {Case{"b.tvq", true, false}, Case{"B.TVQ", false, false},
                        Case{"b.brd", false, false}, Case{"s.sxq", false, true},
                        Case{"DESIGN.SXQ", false, true}, Case{"design.sch", false, true}}) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder_ / c.name;
    // A schematic is told by what the file holds, whatever its name.
    const std::string name = c.name;
    if (name.starts_with("s.") || name.starts_with("DESIGN") || name.starts_with("design"))
      vqtest::SmallDesign().Write(file);
    else
      WriteBoard(file);
    shown_.clear();
    auto form = Start(file);
    const fs::path recovery = form->Program().Recovery.Path();
    fs::remove(recovery);
    EXPECT_EQ(form->Program().DocumentFile.empty(), !c.named);
    EXPECT_EQ(form->windowTitle().toStdString(),
              c.named ? "Vantorel - " + std::string(c.name) : "Vantorel");
    EXPECT_EQ(form->Program().BoardModified(), c.modified);
    form->close();
    const long asked = std::count(shown_.begin(), shown_.end(), "Сохранить изменения в текущей плате?");
    EXPECT_EQ(asked, c.modified ? 1 : 0);
    EXPECT_EQ(fs::exists(recovery), c.modified);
  }
}

// Closing an edited board named on the command line, answering "Да", when the board's file may
// not be written: the save says why it failed, the file stays as it was, and the window stays
// open with the work unsaved (closing throws away nothing the user did not choose to drop).
// "Нет" then closes it, the work kept in the recovery file.
TEST_F(LayoutMainWindow, ClosingWhenTheSaveFailsKeepsTheWindowAndThenTheRecoveryFile) {
  const fs::path board = folder_ / "locked.tvq";
  WriteBoard(board);
  const std::vector<char> before = vqtest::ReadBytes(board);
  fs::permissions(board, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  shown_.clear();
  auto form = Start(board);
  ASSERT_TRUE(shown_.empty());
  form->show();
  const fs::path recovery = form->Program().Recovery.Path();
  fs::remove(recovery);
  form->Action("LayAutoColor")->trigger();
  ASSERT_TRUE(form->Program().BoardModified());
  question_ = MsgResult::Yes;
  form->close();
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0], "Сохранить изменения в текущей плате?");
  EXPECT_EQ(shown_[1].rfind("Не удалось сохранить файл", 0), 0u) << shown_[1];
  EXPECT_NE(shown_[1].find(board.string()), std::string::npos) << shown_[1];
  EXPECT_EQ(vqtest::ReadBytes(board), before);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->Program().BoardModified());
  EXPECT_FALSE(fs::exists(recovery));

  question_ = MsgResult::No;
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(fs::exists(recovery));
  EXPECT_EQ(vqtest::ReadBytes(board), before);
  fs::permissions(board, fs::perms::owner_write, fs::perm_options::add);
}

// The oldest board files hold no label settings: opening one leaves the label menu as it is,
// while a newer file brings its own.
TEST_F(LayoutMainWindow, OpeningABoardWithoutLabelSettingsKeepsTheLabelMenu) {
  layout::BoardFileSide written = vqtest::RichSide();
  written.labels = {};
  written.labels.N_ValueText = written.labels.NF_Right = true;
  written.labels.NA_NoText = written.labels.NFA_Corner = true;
  auto writeAs = [&](int version) {
    const fs::path file = folder_ / ("v" + std::to_string(version) + ".tvq");
    layout::TBoard board = vqtest::RichBoard();
    common::TFileBuffer buf;
    layout::PutBoardFileAs(buf, board, written, version, layout::BoardFileTail::Full);
    common::SaveFileBuffer(buf, file);
    return file;
  };
  const std::vector<const char*> chosen = {"N_NameText", "NF_Top", "NA_ValueText", "NFA_Left"};
  const std::vector<const char*> fromFile = {"N_ValueText", "NF_Right", "NA_NoText", "NFA_Corner"};
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    const fs::path file = writeAs(version);
    auto form = Start();
    for (const char* name : chosen) form->Action(name)->trigger();
    form->FileUi().chooseOpenFile = [&](const std::string&) { return std::optional<fs::path>(file); };
    form->Action("N_Open")->trigger();
    ASSERT_EQ(form->Program().DocumentFile, file);
    for (QMenu* menu : form->findChildren<QMenu*>()) emit menu->aboutToShow();  // as when opened
    for (const char* name : version == 1 ? chosen : fromFile)
      EXPECT_TRUE(form->Action(name)->isChecked()) << name;
  }
}

// The three bytes of a real as the board file stores it.
std::string EncodedReal(double v) {
  common::TFileBuffer buf;
  common::PutReal(buf, v);
  return std::string(buf.bytes.begin(), buf.bytes.end());
}

// A damaged board whose zoom, coordinates or pour fill lie beyond what the program can make is
// refused with the damaged-file message and the open board stays; the same board undamaged
// opens. A value the program's own routines repair is no damage: a trace point beyond the
// drawing's reach opens held to it, as the net's routines hold it.
TEST_F(LayoutMainWindow, ABoardWithValuesBeyondTheirBoundsIsRefused) {
  layout::TBoard board = vqtest::RichBoard();
  layout::BoardFileSide side = vqtest::RichSide();
  side.viewScale = 2.345;
  board.components[0].x = 61.234;
  board.nets[0].chains[0].points[1].x = 123.456;
  board.planes[0].lines = {{4.321, 5.432, 7.654, 5.432}};
  const fs::path good = folder_ / "good.tvq";
  layout::WriteBoardFile(board, good, side);
  const std::string bytes = vqtest::ReadString(good);
  struct Case {
    const char* what;
    double from, to;
    int occurrence;  // of `from` in the file, from 0
  };
  const Case cases[] = {
      {"a component beyond the drawing's reach", 61.234, 10500.0, 0},
      {"a pour line leaving its pour", 7.654, 345.5, 0},
      {"a pour line no longer level", 5.432, 3000.0, 1},
  };
  auto form = Start();
  std::optional<fs::path> chosen;
  form->FileUi().chooseOpenFile = [&](const std::string&) { return chosen; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = bytes;
    const std::string from = EncodedReal(c.from);
    std::size_t at = damaged.find(from);
    for (int k = 0; k < c.occurrence && at != std::string::npos; ++k)
      at = damaged.find(from, at + 1);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, 3, EncodedReal(c.to));
    chosen = folder_ / "damaged.tvq";
    std::ofstream(*chosen, std::ios::binary) << damaged;
    shown_.clear();
    form->Action("N_Open")->trigger();
    EXPECT_EQ(shown_, std::vector<std::string>{"Некорректный формат\n" + chosen->string()});
    EXPECT_TRUE(form->Program().DocumentFile.empty());
    EXPECT_TRUE(form->Program().Model.BoardComponents.empty());
  }
  chosen = good;
  shown_.clear();
  form->Action("N_Open")->trigger();
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(form->Program().DocumentFile, good);
  EXPECT_EQ(form->Program().Model.BoardComponents.size(), 2u);
  // A zoom beyond those a board opens at damages no part of the board: it opens, at the
  // nearest zoom it may open at.
  for (const double zoom : {6775.279, 25.001, 0.249, 0.001}) {
    SCOPED_TRACE(zoom);
    std::string damaged = bytes;
    const std::size_t at = damaged.find(EncodedReal(2.345));
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, 3, EncodedReal(zoom));
    chosen = folder_ / "zoomed.tvq";
    std::ofstream(*chosen, std::ios::binary) << damaged;
    shown_.clear();
    form->Action("N_Open")->trigger();
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(form->Program().Model.BoardComponents.size(), 2u);
    EXPECT_DOUBLE_EQ(form->Program().View.MainView.Scale,
                     zoom > 1.0 ? view::kMaxOpenScale : view::kMinOpenScale);
  }
  {
    SCOPED_TRACE("a trace point beyond the drawing's reach");
    std::string far = bytes;
    const std::size_t at = far.find(EncodedReal(123.456));
    ASSERT_NE(at, std::string::npos);
    far.replace(at, 3, EncodedReal(11000.125));
    chosen = folder_ / "far.tvq";
    std::ofstream(*chosen, std::ios::binary) << far;
    shown_.clear();
    form->Action("N_Open")->trigger();
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(form->Program().DocumentFile, *chosen);
    const auto& nets = form->Program().Model.BoardNets;
    ASSERT_FALSE(nets.empty());
    ASSERT_GT(nets[0].chains.at(0).points.size(), 1u);
    EXPECT_EQ(nets[0].chains[0].points[1].x, common::kCoordLimit);
  }
}

TEST_F(LayoutMainWindow, DamagedFileOnTheCommandLineKeepsTheEmptyBoard) {
  const fs::path bad = folder_ / "bad.tvq";
  std::ofstream(bad, std::ios::binary) << "\x0bQVBOARD1.15 and then nothing useful";
  auto form = Start(bad);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Некорректный формат\n" + bad.string());
  EXPECT_EQ(form->windowTitle().toStdString(), "Vantorel");
  EXPECT_TRUE(form->Program().DocumentFile.empty());
  EXPECT_EQ(form->Program().Model.BoardLayers.size(), 2u);
}

TEST_F(LayoutMainWindow, ErrorInAHandlerIsAbsorbedAndTheNextCommandWorks) {
  auto form = Start();
  auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  app->SetResetHook([&] { form->ResetAfterException(); });
  form->FileUi().chooseOpenFile = [](const std::string&) -> std::optional<fs::path> {
    throw std::runtime_error("broken dialog");
  };
  form->Action("N_Open")->trigger();
  form->Program().SetBoardModified(false);
  form->Program().Model.BoardLayers[0].name = "x";
  form->Action("N_New")->trigger();
  EXPECT_EQ(form->Program().Model.BoardLayers[0].name, "Верхний");
  app->SetResetHook(nullptr);
}

TEST_F(LayoutMainWindow, GridComboWithoutAChosenItemChangesNothing) {
  auto form = Start();
  const double before = form->Program().View.GridStep;
  form->CBGridChange(-1);
  EXPECT_EQ(form->Program().View.GridStep, before);
  form->CBGridChange(0);
  EXPECT_EQ(form->Program().View.GridStep, form->Program().Settings.GridStandards[0]);
}

TEST_F(LayoutMainWindow, LibraryPanelShowsTheLibrariesOfTheLibraryFolder) {
  fs::create_directories(folder_ / "Lib");
  auto write = [&](const char* name, const char* file, std::vector<const char*> patterns) {
    common::TLibrary lib;
    lib.name = name;
    for (const char* n : patterns) {
      common::TComRecord p;
      p.name = n;
      lib.patterns.push_back(p);
    }
    lib.count = static_cast<int>(lib.patterns.size());
    common::WritePatternLibrary(lib, folder_ / "Lib" / file);
  };
  write("Resistors", "a.lib", {"R0805", "R1206"});
  write("Capacitors", "b.LIB", {"C0603"});
  std::ofstream(folder_ / "Lib" / "notes.txt") << "not a library";
  auto form = Start();
  const auto& connected = form->Program().Settings.ConnectedLibraries;
  ASSERT_EQ(connected.size(), 2u);
  auto* b1 = form->findChild<QToolButton*>("L_Button1");
  auto* b2 = form->findChild<QToolButton*>("L_Button2");
  auto* b3 = form->findChild<QToolButton*>("L_Button3");
  ASSERT_TRUE(b1 && b2 && b3);
  EXPECT_EQ(b1->text().toStdString(), "Resistors");
  EXPECT_EQ(b2->text().toStdString(), "Capacitors");
  EXPECT_TRUE(b1->isChecked());
  EXPECT_TRUE(b3->isHidden());
  auto* grid = form->findChild<layout::TPatternGrid*>("DrawGrid1");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->RowCount(), 2);
  // The first library's chosen pattern is selected at start: its row is tall enough for its
  // picture, and it is the pattern the placing tool puts down.
  EXPECT_EQ(grid->SelectedRow(), 0);
  EXPECT_EQ(grid->RowHeight(0), 90);
  EXPECT_EQ(grid->RowHeight(1), 24);
  EXPECT_EQ(form->Editor().Placement.Ghost.name, "R0805");
  // The list is reached by keys, as a grid is: Down and Up choose the next and the previous row.
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(grid->SelectedRow(), 1);
  EXPECT_EQ(grid->RowHeight(1), 90);
  EXPECT_EQ(form->Editor().Placement.Ghost.name, "R1206");
  QTest::keyClick(grid, Qt::Key_Down);  // past the last row: nothing changes
  EXPECT_EQ(grid->SelectedRow(), 1);
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(grid->SelectedRow(), 0);
  EXPECT_EQ(grid->RowHeight(1), 24);
  EXPECT_EQ(form->Editor().Placement.Ghost.name, "R0805");
  b2->click();
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_EQ(grid->RowHeight(0), 90);
  EXPECT_TRUE(b2->isChecked());
  EXPECT_TRUE(form->Action("N_Addlib")->isEnabled());

  // A library whose file has gone since: its tab empties the list but stays unpressed, and the
  // current library is still the one before; nothing is said.
  b1->click();
  ASSERT_EQ(grid->RowCount(), 2);
  fs::remove(folder_ / "Lib" / "b.LIB");
  shown_.clear();
  b2->click();
  auto* panel = form->findChild<layout::TLibraryPanelWidget*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Model.CurrentLibrary.patterns.empty());
  EXPECT_EQ(grid->RowCount(), 1);  // the one empty row of an empty list
  EXPECT_TRUE(b1->isChecked());
  EXPECT_FALSE(b2->isChecked());
  EXPECT_EQ(panel->Model.CurrentLibraryIndex, 0);
  EXPECT_TRUE(shown_.empty());
}

// A board with two components and a trace on each layer joined by a via, drawn as the main
// window draws it, showing the current layer only.
TEST_F(LayoutMainWindow, BoardDrawsTheCurrentLayersTracesAndVias) {
  using layout::testing::MakeComponent;
  using layout::testing::P;
  auto form = Start();
  {
    layout::Board& b = form->Program().Model;
    b.BoardComponents.push_back(MakeComponent(0, 0, 1, 0));
    b.BoardComponents.push_back(MakeComponent(40, 40, 1, 0));
    layout::TNet net;
    net.alive = true;
    net.number = 0;
    std::vector<layout::TTracePoint> pts{P(0, 0, 0), P(40, 0, 0), P(40, 40, 1)};
    pts[1].viaDiameter = 3.0;
    pts[1].viaRing = 0.8;
    net.chains.push_back(layout::testing::PadChain(0, 1, 1, 1, pts));
    b.BoardNets.push_back(net);
    b.BoardLayers[0].color = common::RGB(200, 0, 0);
    b.BoardLayers[1].color = common::RGB(0, 0, 200);
  }
  layout::LayoutProgram& p = form->Program();
  p.Settings.LayerShowMode = 0;
  p.Layers.CurrentLayer = 0;

  platform::RecordingCanvas canvas;
  layout::TView view;
  view.Options = &p.View.Options;
  layout::ViewCreate(view, &canvas, 1000, 1000);
  view.OriginX = view.OriginY = 0;
  view.Scale = 4.0;
  const layout::TBoardPaintState state = layout::MakePaintState(p);
  layout::TBoardPaintContext context;
  layout::DrawBoard(p.Model, view, state, layout::BoardPainters(p.Model, state, context));

  const common::TColor top = p.Model.BoardLayers[0].color;
  const common::TColor bottom = p.Model.BoardLayers[1].color;
  int topLines = 0, bottomLines = 0;
  for (const platform::CanvasCall& c : canvas.CallsOf("Line")) {
    topLines += c.pen.color == top;
    bottomLines += c.pen.color == bottom;
  }
  EXPECT_GE(topLines, 1);
  EXPECT_EQ(bottomLines, 0);  // the other layer is hidden in this mode
  // The via at (40, 0): 4 pixels a unit from the view's centre.
  int vias = 0;
  for (const platform::CanvasCall& c : canvas.CallsOf("Ellipse"))
    vias += std::abs((c.args[0] + c.args[2]) / 2 - 660) <= 1 &&
            std::abs((c.args[1] + c.args[3]) / 2 - 500) <= 1;
  EXPECT_GE(vias, 1);
}

}  // namespace

// With no library connected (an empty library folder) the row shows no library button at all,
// not a blank one, as in the schematic program.
TEST_F(LayoutMainWindow, NoLibraryConnectedShowsNoLibraryButton) {
  fs::create_directories(folder_ / "Lib");
  auto form = Start();
  ASSERT_TRUE(form->Program().Settings.ConnectedLibraries.empty());
  for (int k = 1; k <= 10; ++k) {
    auto* b = form->findChild<QToolButton*>(QString("L_Button%1").arg(k));
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isVisibleTo(form.get())) << k;
  }
}

// A board whose outer slots are dead layers hands its live side layers' colours, not a dead
// slot's, to File > New and to the settings written when the window closes.
TEST_F(LayoutMainWindow, NewBoardAndClosingTakeTheColoursOfTheLiveSideLayers) {
  const common::TColor red = common::RGB(200, 0, 0), blue = common::RGB(0, 0, 200);
  layout::TBoard board;
  board.layers = {{false, "мёртвый", common::clBlack, 0},
                  {true, "Верх", red, 1},
                  {true, "Низ", blue, 2},
                  {false, "мёртвый", common::clBlack, 3}};
  const fs::path file = folder_ / "dead.tvq";
  layout::WriteBoardFile(board, file, layout::BoardFileSide{});

  auto form = Start(file);
  ASSERT_EQ(form->Program().Model.BoardLayers.size(), 4u);
  form->Action("N_New")->trigger();
  const auto& layers = form->Program().Model.BoardLayers;
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].color, red);
  EXPECT_EQ(layers[1].color, blue);

  form.reset();
  form = Start(file);
  form->close();
  const platform::Registry written(folder_ / "settings.ini");
  EXPECT_EQ(written.ReadInteger(layout::kDefaultKey, "topcolor").value, static_cast<int>(red));
  EXPECT_EQ(written.ReadInteger(layout::kDefaultKey, "bottomcolor").value, static_cast<int>(blue));
}

// A View or Objects command only changes how the board is shown or which tool is chosen: the
// board stays unmarked and the undo ring takes no step; the marking label choice, stored in the
// board file, marks it once it changes.
TEST_F(LayoutMainWindow, ViewAndObjectsCommandsLeaveTheBoardAndTheUndoRing) {
  auto form = Start();
  layout::LayoutProgram& p = form->Program();
  ASSERT_FALSE(p.BoardModified());
  const auto steps = [&p] { return std::tuple(p.Undo.current, p.Undo.oldest, p.Undo.newest); };
  const auto before = steps();
  for (const char* id :
       {"N_Controls", "N_Trace", "N_Library", "N_Elements", "N_Comp", "N_Drawing", "N_Invert",
        "N_PlaceComp", "N_Pads", "N_Vias", "N_Holes", "N_Nets", "N_Traces", "N_Components",
        "N_Shapes", "N_Tables", "N_Groups", "N_Board", "N_Stamp", "N_PageBorder", "N251", "N501",
        "N1001", "N30", "N31", "NM_Mil", "NM_mm", "N_Grid", "NG_1", "NG_2", "N_PlacePad",
        "N_PlaceHole", "N_Plane", "N_Table", "N_Image", "NF_Line", "NF_Polygon", "N_Text",
        "NF_ChangePosition", "N2pt1", "N5pt1"}) {
    SCOPED_TRACE(id);
    QAction* a = form->Action(id);
    ASSERT_NE(a, nullptr);
    a->trigger();
    if (a->isCheckable()) a->trigger();
    EXPECT_FALSE(p.BoardModified());
    EXPECT_EQ(steps(), before);
  }
}

namespace {

// A board named on the command line by a name relative to the folder the program starts in
// enters the recent list by its whole path: from another folder its item still opens it, and
// the same board opened through Open is not listed a second time.
TEST_F(LayoutMainWindow, ABoardNamedOnTheCommandLineIsListedByItsWholePath) {
  const fs::path board = folder_ / "board.tvq";
  WriteBoard(board);
  const fs::path started = fs::current_path();
  fs::current_path(folder_.Path());
  char program[] = "vantorel";
  char name[] = "board.tvq";
  char* argv[] = {program, name, nullptr};
  auto form = Start(commonui::CommandLineFile(2, argv));
  fs::current_path(started);  // the user's next command runs from elsewhere
  layout::LayoutProgram& p = form->Program();
  EXPECT_EQ(p.Settings.RecentFiles[0], board.string());
  EXPECT_EQ(form->Action("NR_1")->text().toStdString(), board.string());
  shown_.clear();
  form->Action("NR_1")->trigger();
  EXPECT_TRUE(shown_.empty()) << shown_.front();
  EXPECT_EQ(p.DocumentFile, board);
  form->FileUi().chooseOpenFile = [&](const std::string&) {
    return std::optional<fs::path>(board);
  };
  form->Action("N_Open")->trigger();
  EXPECT_EQ(p.Settings.RecentFiles[0], board.string());
  EXPECT_EQ(p.Settings.RecentFiles[1], "") << "listed once";
}

}  // namespace

namespace {

// What a menu shows of an item's text: Qt takes a lone "&" for the mark of a shortcut letter and
// shows no "&" for it (the item's icon text is the text as shown).
std::string ShownInMenu(const QAction* item) { return item->iconText().toStdString(); }

// A board in a folder whose name has an "&" is listed in the recent files as its path is
// written, and so is a part label with one in the part's menu.
TEST_F(LayoutMainWindow, AnAmpersandOfTheUsersNamesShowsAsWritten) {
  const fs::path board = folder_ / "R&D" / "board.tvq";
  fs::create_directories(board.parent_path());
  WriteBoard(board);
  auto form = Start(board);
  EXPECT_EQ(ShownInMenu(form->Action("NR_1")), board.string());
}

}  // namespace
