// The main menu, the tool bars and the status bar of the schematic program. Every item exists
// under its object name so that the language texts find it; a tool button whose command is not
// built yet is disabled rather than left doing nothing.
#include "rozararez/shell/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "common/ui/commands.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace rozararez {

void TForm1::BuildMenus() {
  BuildMainMenu();
  // The main menu refreshes the recent files whenever it is opened.
  if (auto* file = menuBar()->findChild<QMenu*>("N_File"))
    connect(file, &QMenu::aboutToShow, this, platform::Guarded([this](auto&&...) { UpdateMenuState(); }));
  if (auto* edit = menuBar()->findChild<QMenu*>("N_Edit"))
    connect(edit, &QMenu::aboutToShow, this, platform::Guarded([this](auto&&...) { UpdateEditMenuState(); }));

  auto* status = statusBar();
  status->setObjectName("StatusBar1");
  for (const auto& [name, width] : {std::pair{"StatusPanel0", 50}, std::pair{"StatusPanel1", 100},
                                    std::pair{"StatusPanel2", 60}}) {
    auto* panel = new QLabel(status);
    panel->setObjectName(name);
    panel->setMinimumWidth(width);
    status->addWidget(panel, name == std::string("StatusPanel0") ? 1 : 0);
  }
}

void TForm1::BuildToolBars() {
  auto fill = [this](QToolBar* bar, std::span<const commonui::TMenuNode> ids) {
    for (const commonui::TMenuNode& id : ids) {
      QToolButton* b = commands_->Button(id.id, bar);
      b->setAutoRaise(true);
      bar->addWidget(b);
    }
  };
  auto* tbControls = addToolBar(QString());
  tbControls->setObjectName("Controls");
  fill(tbControls, ControlsBarTree());
  for (const char* name : {"CBScale", "CBGrid"}) {
    auto* box = new QComboBox(tbControls);
    box->setObjectName(name);
    box->setEnabled(false);
    tbControls->addWidget(box);
  }
  auto* tbLibraries = addToolBar(QString());
  tbLibraries->setObjectName("Libraries");
  addToolBarBreak();
  auto* tbObjects = addToolBar(QString());
  tbObjects->setObjectName("Objects");
  fill(tbObjects, ObjectsBarTree());
}

namespace {

// The three bars and their places in the settings: left and top inside the tool bar area, as
// the design lays them out (rows 28 pixels apart, the first at 2, bars starting at 11).
struct BarPlace {
  const char* name;
  int RozararezSettings::*left;
  int RozararezSettings::*top;
};
constexpr BarPlace kBarPlaces[] = {{"Controls", &RozararezSettings::CPLeft, &RozararezSettings::CPTop},
                                   {"Objects", &RozararezSettings::COLeft, &RozararezSettings::COTop},
                                   {"Libraries", &RozararezSettings::CLLeft, &RozararezSettings::CLTop}};
constexpr int kBarAreaLeft = 11, kBarAreaTop = 2;
// Bars whose tops are nearer than half a row share the row.
constexpr int kHalfBarRow = 14;

}  // namespace

void TForm1::PlaceToolBars() {
  const RozararezSettings& s = program_->Settings;
  struct Placed {
    QToolBar* bar;
    int left, top;
    bool shown;
  };
  std::vector<Placed> bars;
  for (const BarPlace& b : kBarPlaces)
    if (auto* bar = findChild<QToolBar*>(b.name))
      bars.push_back({bar, s.*b.left, s.*b.top, !bar->isHidden()});
  std::stable_sort(bars.begin(), bars.end(), [](const Placed& a, const Placed& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  for (const Placed& p : bars) removeToolBar(p.bar);
  // Rows from the top down, each row's bars from the left; a bar only follows the row's
  // order, Qt packs it against its neighbour.
  int rowTop = 0;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (i > 0 && bars[i].top - rowTop >= kHalfBarRow) addToolBarBreak();
    if (i == 0 || bars[i].top - rowTop >= kHalfBarRow) rowTop = bars[i].top;
    addToolBar(Qt::TopToolBarArea, bars[i].bar);
    bars[i].bar->setVisible(bars[i].shown);
  }
}

void TForm1::StoreToolBarPlaces() {
  RozararezSettings& s = program_->Settings;
  const int areaTop = menuWidget() != nullptr ? menuWidget()->geometry().bottom() + 1 : 0;
  for (const BarPlace& b : kBarPlaces) {
    auto* bar = findChild<QToolBar*>(b.name);
    // A hidden bar has no place of its own now: it keeps the one it was shown at.
    if (bar == nullptr || !bar->isVisible() || toolBarArea(bar) != Qt::TopToolBarArea) continue;
    s.*b.left = bar->x() + kBarAreaLeft;
    s.*b.top = bar->y() - areaTop + kBarAreaTop;
  }
}

QAction* TForm1::MenuItem(const char* name) const { return findChild<QAction*>(name); }

QMenu* TForm1::createPopupMenu() { return commands_->BarsMenu(this); }

void TForm1::UpdateMenuState() {
  if (program_ == nullptr) return;
  const RecentMenuState recent = RecentMenu(*program_);
  commands_->Update();
  for (int k = 0; k < kRecentMenuItems; ++k) {
    if (recent.items[k].empty()) continue;  // never hidden again once shown
    QAction* a = MenuItem(("NR_" + std::to_string(k + 1)).c_str());
    a->setText(platform::qt::AsWritten(recent.items[k]));
    a->setVisible(true);
  }
}

}  // namespace rozararez
