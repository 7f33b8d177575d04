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

#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/ui/commands.h"
#include "platform/handler_guard.h"
#include "rozararez/shell/component_windows.h"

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
  if (auto* b = findChild<QToolButton*>("SBComponent")) {
    b->setEnabled(true);
    connect(b, &QToolButton::clicked, this,
            platform::Guarded([this](auto&&...) { ShowInsertComponent(*this); }));
  }
  WirePrintCommands();
}

void TForm1::BuildToolBars() {
  const char* const controls[] = {"SBNew",  "SBOpen",  "SBSave",  "SBPrint",    "SBPreview",
                                  "SBCut",  "SBCopy",  "SBPaste", "SBUndo",     "SBRedo",
                                  "SBPage", "SBZoomArea", "SBZoomUndo"};
  const char* const objects[] = {"SBComponent", "SBWire",     "SBBus",     "SBPageConnect",
                                 "SBEditMode",  "SBTable",    "SBLine",    "SBArc",
                                 "SBRect",      "SBFillRect", "SBEllipse", "SBFillEllipse",
                                 "SBPolyline",  "SBPolygon",  "SBText",    "SBImage"};
  static const std::set<std::string> working = {"SBNew", "SBOpen", "SBSave", "SBUndo",
                                                "SBRedo", "SBCut", "SBCopy", "SBPaste"};
  auto fill = [&](QToolBar* bar, std::span<const char* const> names) {
    for (const char* name : names) {
      auto* b = new QToolButton(bar);
      b->setObjectName(name);
      b->setAutoRaise(true);
      b->setEnabled(working.count(name) > 0);
      bar->addWidget(b);
    }
  };
  auto* tbControls = addToolBar(QString());
  tbControls->setObjectName("Controls");
  fill(tbControls, controls);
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
  fill(tbObjects, objects);

  auto connectButton = [this](const char* name, void (TForm1::*handler)()) {
    if (auto* b = findChild<QToolButton*>(name))
      connect(b, &QToolButton::clicked, this,
              platform::Guarded([this, handler](bool) { (this->*handler)(); }));
  };
  connectButton("SBNew", &TForm1::N_NewClick);
  connectButton("SBOpen", &TForm1::N_OpenClick);
  connectButton("SBSave", &TForm1::N_SaveClick);
  connectButton("SBUndo", &TForm1::N_UndoClick);
  connectButton("SBRedo", &TForm1::N_RedoClick);
  connectButton("SBCut", &TForm1::N_CutClick);
  connectButton("SBCopy", &TForm1::N_CopyClick);
  connectButton("SBPaste", &TForm1::N_PasteClick);
}

QAction* TForm1::MenuItem(const char* name) const { return findChild<QAction*>(name); }

void TForm1::UpdateMenuState() {
  if (program_ == nullptr) return;
  const RecentMenuState recent = RecentMenu(*program_);
  commands_->Update();
  for (const auto& [button, on] : {std::pair{"SBSave", recent.saveEnabled},
                                   std::pair{"SBUndo", CanUndo(document_.UndoBuffer)},
                                   std::pair{"SBRedo", CanRedo(document_.UndoBuffer)}})
    if (auto* b = findChild<QToolButton*>(button)) b->setEnabled(on);
  for (int k = 0; k < kRecentMenuItems; ++k) {
    if (recent.items[k].empty()) continue;  // never hidden again once shown
    QAction* a = MenuItem(("NR_" + std::to_string(k + 1)).c_str());
    a->setText(QString::fromStdString(recent.items[k]));
    a->setVisible(true);
  }
}

}  // namespace rozararez
