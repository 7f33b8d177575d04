// Marking labels placed "by size" on film: the Gerber export, opened from the board window's File
// menu, puts a tall body's label on the side where the window shows it, at every zoom (the
// window measures the text at the zoom of the moment).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "layout/board/components.h"
#include "layout/shell/gerber_export.h"
#include "layout/shell/main_window.h"
#include "layout/shell/program_state.h"
#include "layout/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "tests/layout/board/net_builders.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

const auto* const kGerberLabelsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// Whether the strokes of a Gerber file reach further up and down than across: a text turned on
// its side. The words name X and Y only when they change; lines end in CR LF.
bool StrokesStandUpright(const std::string& file) {
  std::ifstream in(file);
  const std::regex word(R"(^(?:X(-?\d+))?(?:Y(-?\d+))?D0?[12]\*$)");
  double x = 0, y = 0, x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    if (!std::regex_match(line, m, word)) continue;
    if (m[1].matched) x = std::stod(m[1]);
    if (m[2].matched) y = std::stod(m[2]);
    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  }
  EXPECT_LT(x1, x2) << "no strokes in " << file;
  return y2 - y1 > x2 - x1;
}

// While the next modal window of type W is up, `act` runs in it.
template <class W>
void WhileUp(std::function<void(W&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* w = dynamic_cast<W*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(*w);
    }
  });
  timer->start();
}

TEST(GerberLabels, ALabelPlacedBySizeLiesOnFilmWhereTheWindowShowsIt) {
  vqtest::TempFolder folder;
  platform::Registry registry(folder / "settings.ini");
  platform::ScopedDialogHook yes{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Yes, {}};
  }};
  TForm1 form(folder.Path(), registry);
  StartMainWindow(form, std::nullopt);
  form.resize(1000, 800);
  form.show();
  QCoreApplication::processEvents();
  LayoutProgram& p = form.Program();
  // A body three times as tall as its widest case, its RefDes placed by size.
  TComponent c = testing::MakeComponent(0, 0, 2, -1);
  c.id = 0;
  c.refDes = "R12";
  c.bodyHeight = 90;
  c.mainLabelContent = 3;
  c.mainLabelPlacement = 7;
  c.addLabelContent = 1;
  p.Model.BoardComponents.push_back(c);
  TComponent& part = p.Model.BoardComponents[0];

  auto* zoom = form.findChild<QComboBox*>("CBScale");
  ASSERT_NE(zoom, nullptr);
  int cases = 0, turned = 0;
  for (int z = 0; z < zoom->count(); ++z) {
    zoom->setCurrentIndex(z);
    form.CBScaleChange(z);
    SCOPED_TRACE("zoom " + zoom->currentText().toStdString());
    WhileUp<TExpForm>([&](TExpForm& gerber) {
      gerber.ListBox2->item(1)->setSelected(true);  // the top marking
      const std::string file = (folder / "marking.gbr").string();
      gerber.SaveDialog1 = [file] { return QString::fromStdString(file); };
      for (double width = 2; width <= 30; width += 1) {
        part.bodyWidth = width;
        SCOPED_TRACE("body width " + std::to_string(width));
        const auto shown =
            ComponentLabelPlacements(part, p.View.MainView, MakePaintState(p).Labels)[0];
        ASSERT_TRUE(shown.has_value());
        gerber.Button4->click();
        EXPECT_EQ(StrokesStandUpright(file), shown->angle == 90);
        ++cases;
        turned += shown->angle == 90 ? 1 : 0;
      }
      gerber.reject();
    });
    form.Action("GerberRS274X1")->trigger();
  }
  // Both sides were met.
  EXPECT_GT(turned, 0);
  EXPECT_LT(turned, cases);
}

}  // namespace
}  // namespace layout
