#include "layout/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "layout/shell/library_panel.h"
#include "layout/shell/startup.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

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
  // The texts reached the menu, and the commands that are built can be chosen.
  EXPECT_EQ(form->Action("N_Open")->text().toStdString(), "Открыть...");
  EXPECT_TRUE(form->Action("N_Print")->isEnabled());
  EXPECT_TRUE(form->Action("GerberRS274X1")->isEnabled());
  EXPECT_TRUE(fs::exists(folder_ / "Data" / "vantorel.lng"));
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
  EXPECT_EQ(form->Program().Editor.GhostPattern.name, "R0805");
  b2->click();
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_EQ(grid->RowHeight(0), 90);
  EXPECT_TRUE(b2->isChecked());
  EXPECT_TRUE(form->Action("N_Addlib")->isEnabled());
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
