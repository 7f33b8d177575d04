#include "layout/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QListWidget>

#include <fstream>
#include <stdexcept>

#include "layout/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

namespace {

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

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
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    shown_.push_back(r.text);
    return DialogAnswer{r.kind == DialogRequest::Kind::Message ? MsgResult::Ok : MsgResult::No, {}};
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
  // The texts reached the menu, and commands that are not built yet cannot be chosen.
  EXPECT_EQ(form->Action("N_Open")->text().toStdString(), "Открыть...");
  EXPECT_FALSE(form->Action("N_Print")->isEnabled());
  EXPECT_TRUE(fs::exists(folder_ / "Data" / "vantorel.lng"));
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

TEST_F(LayoutMainWindow, DamagedFileOnTheCommandLineKeepsTheEmptyBoard) {
  const fs::path bad = folder_ / "bad.tvq";
  std::ofstream(bad, std::ios::binary) << "\x0bQVBOARD1.15 and then nothing useful";
  auto form = Start(bad);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Некорректный формат");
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

TEST_F(LayoutMainWindow, PatternListIsFilledFromTheLibraryFolder) {
  // The default library is generated beside the programs.
  const fs::path lib = fs::path(VQ_SOURCE_DIR).parent_path();  // unused when absent
  (void)lib;
  common::TLibrary one;
  common::TComRecord p;
  p.name = "R0805";
  one.patterns.push_back(p);
  one.count = 1;
  fs::create_directories(folder_ / "Lib");
  common::WritePatternLibrary(one, folder_ / "Lib" / "a.lib");
  auto form = Start();
  auto* list = form->findChild<QListWidget*>("DrawGrid1");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text().toStdString(), "R0805");
}

}  // namespace
