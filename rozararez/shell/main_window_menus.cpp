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

#include <span>
#include <string>
#include <vector>

#include "common/ui/commands.h"
#include "platform/handler_guard.h"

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

QAction* TForm1::MenuItem(const char* name) const { return findChild<QAction*>(name); }

void TForm1::UpdateMenuState() {
  if (program_ == nullptr) return;
  const RecentMenuState recent = RecentMenu(*program_);
  commands_->Update();
  for (int k = 0; k < kRecentMenuItems; ++k) {
    if (recent.items[k].empty()) continue;  // never hidden again once shown
    QAction* a = MenuItem(("NR_" + std::to_string(k + 1)).c_str());
    a->setText(QString::fromStdString(recent.items[k]));
    a->setVisible(true);
  }
}

}  // namespace rozararez
