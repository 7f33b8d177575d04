// The main menu, the tool bars and the status bar of the schematic program. Every item exists
// under its object name so that the language texts find it; an item whose command is not built
// yet is disabled rather than left doing nothing.
#include "rozararez/shell/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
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

#include "platform/handler_guard.h"
#include "rozararez/shell/component_search.h"
#include "rozararez/shell/component_windows.h"
#include "rozararez/shell/library_wizard.h"

namespace rozararez {
namespace {

struct MenuNode {
  const char* name;  // "-": a separator
  std::vector<MenuNode> sub = {};
  const char* fixedCaption = nullptr;  // items no language record names
};

const std::vector<MenuNode>& MainMenuTree() {
  static const std::vector<MenuNode> tree = {
      {"N_File",
       {{"N_New"}, {"N_Open"}, {"N_Save"}, {"N_SaveAs"}, {"-"}, {"N_Page"}, {"N_Preview"},
        {"N_Print"}, {"-"},
        {"N_OpenEx", {{"NR_1"}, {"NR_2"}, {"NR_3"}, {"NR_4"}, {"NR_5"}}},
        {"N_Recovery"}, {"-"}, {"N_Export"}, {"-"}, {"N_Exit"}}},
      {"N_Edit",
       {{"N_Undo"}, {"N_Redo"}, {"-"}, {"N_Cut"}, {"N_Copy"}, {"N_Paste"}, {"N_Delete"},
        {"N_SelectAll"}, {"-"}, {"N_InsertPage"}, {"N_Matrix"}, {"-"}, {"N_Rotate"},
        {"N_Properties"}, {"-"}, {"N_Group"}, {"N_UnGroup"}}},
      {"N_View",
       {{"N_Controls"}, {"N_Traces"}, {"N_Libraries"}, {"N_Components"}, {"-"},
        {"N_PlaceComp"}, {"N_GroupParts"},
        {"N_CText",
         {{"NF_Basic",
           {{"NF_NoText"}, {"NF_Labels"}, {"NF_Values"}, {"NF_Names"}, {"NF_NamesOnly"},
            {"NF_Merge",
             {{"NF_Center"}, {"NF_Top"}, {"NF_Bottom"}, {"NF_Left"}, {"NF_Right"},
              {"NF_Corner"}, {"NF_Size"}}}}},
          {"NF_Additional",
           {{"NFA_NoText"}, {"NFA_Labels"}, {"NFA_Values"}, {"NFA_Names"}, {"NFA_NamesOnly"},
            {"NFA_Merge",
             {{"NFA_Center"}, {"NFA_Top"}, {"NFA_Bottom"}, {"NFA_Left"}, {"NFA_Right"},
              {"NFA_Corner"}, {"NFA_Size"}}}}},
          {"NF_ChangePosition"},
          {"NF_Font",
           {{"N2pt1", {}, "2 pt"}, {"N3pt1", {}, "3 pt"}, {"N4pt1", {}, "4 pt"},
            {"N5pt1", {}, "5 pt"}, {"N6pt1", {}, "6 pt"}, {"N8pt1", {}, "8 pt"},
            {"N10pt1", {}, "10 pt"}, {"N12pt1", {}, "12 pt"}}},
          {"N_TextFont"}}},
        {"N_BusConnect",
         {{"NB_NetName"}, {"NB_NetNumber"},
          {"N37",
           {{"NB2pt", {}, "2 pt"}, {"NB3pt", {}, "3 pt"}, {"NB4pt", {}, "4 pt"},
            {"NB5pt", {}, "5 pt"}, {"NB6pt", {}, "6 pt"}, {"NB7pt", {}, "7 pt"},
            {"NB8pt", {}, "8 pt"}}}}},
        {"N_PinNumber",
         {{"NP_Show"}, {"NP_Hide"},
          {"NPFont",
           {{"NP2pt", {}, "2 pt"}, {"NP3pt", {}, "3 pt"}, {"NP4pt", {}, "4 pt"},
            {"NP5pt", {}, "5 pt"}, {"NP6pt", {}, "6 pt"}, {"NP7pt", {}, "7 pt"},
            {"NP8pt", {}, "8 pt"}}}}},
        {"N_PowerGnd"}, {"-"}, {"N_Stamp"}, {"N_PageBorder"}, {"-"},
        {"N_Scale",
         {{"NS_25", {}, "25%"}, {"NS_50", {}, "50%"}, {"NS_75", {}, "75%"},
          {"NS_100", {}, "100%"}, {"NS_150", {}, "150%"}, {"NS_200", {}, "200%"},
          {"NS_300", {}, "300%"}, {"NS_400", {}, "400%"}, {"-"}, {"NS_ZoomIn"}, {"NS_ZoomOut"},
          {"NS_Other"}}},
        {"N_LineWidth"},
        {"N51", {{"NM_mm", {}, "mm"}, {"NM_mil", {}, "mil"}, {"NM_inch", {}, "in"}}},
        {"N_Grid"},
        {"N_GSize",
         {{"NG_1"}, {"NG_2"}, {"NG_3"}, {"NG_4"}, {"NG_5"}, {"NG_6"}, {"NG_7"}, {"NG_8"},
          {"NG_Other"}, {"-"}, {"N_ChangeGrid"}}}}},
      {"N_Objects",
       {{"N_Component"}, {"N_Wire"}, {"N_Bus"}, {"N_PageConnect"}, {"N_WireEdit"}, {"N_Table"},
        {"N_Image"}, {"N_Text"},
        {"N_Shapes",
         {{"NS_Line"}, {"NS_Arc"}, {"NS_Rectangle"}, {"NS_Ellipse"}, {"NS_Polyline"},
          {"NS_FillRect"}, {"NS_FillEllipse"}, {"NS_Polygon"}}},
        {"N_DrawSettings", {{"ND_LineColor"}, {"ND_FillColor"}, {"ND_Font"}}}}},
      {"N_Rozararez", {{"N_NetTable"}, {"N_BomList"}}},
      {"N_Library", {{"N_CLibraries"}, {"N_SearchComponent"}, {"N_LibExport"}, {"N_Update"}}},
      {"N84", {{"N_RunVantorel", {}, "Vantorel"}, {"N_RunSymbrant"}, {"N_RunPadrenn"}}},
      {"N85", {{"N_Help"}, {"N_MakerPage"}, {"N_ProductPage"}, {"-"}, {"N_About"}}},
  };
  return tree;
}

// Items whose commands exist; every other item is disabled.
const std::set<std::string>& WorkingItems() {
  static const std::set<std::string> items = {
      "N_New",  "N_Open", "N_Save", "N_SaveAs", "NR_1",  "NR_2",  "NR_3",    "NR_4",
      "NR_5",   "N_Recovery", "N_Exit", "N_Undo", "N_Redo", "N_Cut", "N_Copy", "N_Paste",
      "N_Delete"};
  return items;
}

// Menu items that show a check mark.
const std::set<std::string>& CheckItems() {
  static const std::set<std::string> items = {
      "N_Controls", "N_Traces", "N_Libraries", "N_Components", "N_PlaceComp", "N_GroupParts",
      "NF_NoText", "NF_Labels", "NF_Values", "NF_Names", "NF_NamesOnly", "NF_Center", "NF_Top",
      "NF_Bottom", "NF_Left", "NF_Right", "NF_Corner", "NF_Size", "NFA_NoText", "NFA_Labels",
      "NFA_Values", "NFA_Names", "NFA_NamesOnly", "NFA_Center", "NFA_Top", "NFA_Bottom",
      "NFA_Left", "NFA_Right", "NFA_Corner", "NFA_Size", "NB_NetName", "NB_NetNumber",
      "NP_Show", "NP_Hide", "N_PowerGnd", "N_Stamp", "N_PageBorder", "NM_mm", "NM_mil",
      "NM_inch", "N_Grid",
      // Font sizes, scales and grid steps (main_window_view.cpp keeps them).
      "NF_ChangePosition", "N2pt1", "N3pt1", "N4pt1", "N5pt1", "N6pt1", "N8pt1", "N10pt1",
      "N12pt1", "NB2pt", "NB3pt", "NB4pt", "NB5pt", "NB6pt", "NB7pt", "NB8pt", "NP2pt", "NP3pt",
      "NP4pt", "NP5pt", "NP6pt", "NP7pt", "NP8pt", "NS_25", "NS_50", "NS_75", "NS_100",
      "NS_150", "NS_200", "NS_300", "NS_400", "NS_Other", "NG_1", "NG_2", "NG_3", "NG_4",
      "NG_5", "NG_6", "NG_7", "NG_8", "NG_Other"};
  return items;
}

const char* Shortcut(const std::string& item) {
  static const std::pair<const char*, const char*> keys[] = {
      {"N_New", "Ctrl+N"},           {"N_Open", "Ctrl+O"},  {"N_Save", "Ctrl+S"},
      {"N_SaveAs", "Ctrl+Alt+S"},    {"N_Preview", "Ctrl+Alt+P"}, {"N_Print", "Ctrl+P"},
      {"N_Export", "Ctrl+B"},
      // Edit and View (main_window_view.cpp).
      {"N_Undo", "Ctrl+Z"}, {"N_Redo", "Ctrl+Y"}, {"N_Cut", "Ctrl+X"}, {"N_Copy", "Ctrl+C"},
      {"N_Paste", "Ctrl+V"}, {"N_Delete", "Del"}, {"N_SelectAll", "Ctrl+A"},
      {"N_InsertPage", "Ctrl+L"}, {"N_Matrix", "Ctrl+M"}, {"N_Rotate", "Ctrl+R"},
      {"N_Group", "Ctrl+G"}, {"N_UnGroup", "Ctrl+Alt+G"}, {"N_Controls", "F2"},
      {"N_Traces", "F3"}, {"N_Libraries", "F4"}, {"N_Components", "F5"},
      {"NF_ChangePosition", "F10"}, {"NS_ZoomIn", "Ctrl+F2"}, {"NS_ZoomOut", "Ctrl+F1"},
      {"N_Grid", "F11"}, {"N_Help", "F1"}};
  for (const auto& [name, k] : keys)
    if (item == name) return k;
  return nullptr;
}

void AddNodes(QMenu* menu, const std::vector<MenuNode>& nodes) {
  for (const MenuNode& n : nodes) {
    const std::string name = n.name;
    if (name == "-") {
      menu->addSeparator();
      continue;
    }
    QAction* a = nullptr;
    if (!n.sub.empty()) {
      QMenu* sub = menu->addMenu(QString());
      sub->setObjectName(QString::fromStdString(name));
      a = sub->menuAction();
      AddNodes(sub, n.sub);
    } else {
      a = menu->addAction(QString());
      a->setEnabled(WorkingItems().count(name) > 0);
      a->setCheckable(CheckItems().count(name) > 0);
    }
    a->setObjectName(QString::fromStdString(name));
    if (n.fixedCaption != nullptr) a->setText(QString::fromUtf8(n.fixedCaption));
    if (const char* keys = Shortcut(name)) a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
  }
}


}  // namespace

void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  for (const MenuNode& top : MainMenuTree()) {
    QMenu* m = bar->addMenu(QString());
    m->setObjectName(top.name);
    m->menuAction()->setObjectName(top.name);
    AddNodes(m, top.sub);
  }
  // The recent files are shown once the list has them.
  for (int k = 1; k <= kRecentMenuItems; ++k)
    MenuItem(("NR_" + std::to_string(k)).c_str())->setVisible(false);

  auto on = [this](const char* name, auto handler) {
    if (QAction* a = MenuItem(name))
      connect(a, &QAction::triggered, this, platform::Guarded([this, handler](bool) {
                (this->*handler)();
              }));
  };
  on("N_New", &TForm1::N_NewClick);
  on("N_Open", &TForm1::N_OpenClick);
  on("N_Save", &TForm1::N_SaveClick);
  on("N_SaveAs", &TForm1::N_SaveAsClick);
  on("N_Recovery", &TForm1::N_RecoveryClick);
  on("N_Exit", &TForm1::N_ExitClick);
  on("N_Undo", &TForm1::N_UndoClick);
  on("N_Redo", &TForm1::N_RedoClick);
  on("N_Cut", &TForm1::N_CutClick);
  on("N_Copy", &TForm1::N_CopyClick);
  on("N_Paste", &TForm1::N_PasteClick);
  on("N_Delete", &TForm1::N_DeleteClick);
  for (int k = 1; k <= kRecentMenuItems; ++k)
    connect(MenuItem(("NR_" + std::to_string(k)).c_str()), &QAction::triggered, this,
            platform::Guarded([this, k](bool) { NR_Click(k); }));
  // The main menu refreshes the recent files whenever it is opened.
  if (auto* file = bar->findChild<QMenu*>("N_File"))
    connect(file, &QMenu::aboutToShow, this, platform::Guarded([this](auto&&...) { UpdateMenuState(); }));

  auto* status = statusBar();
  status->setObjectName("StatusBar1");
  for (const auto& [name, width] : {std::pair{"StatusPanel0", 50}, std::pair{"StatusPanel1", 100},
                                    std::pair{"StatusPanel2", 60}}) {
    auto* panel = new QLabel(status);
    panel->setObjectName(name);
    panel->setMinimumWidth(width);
    status->addWidget(panel, name == std::string("StatusPanel0") ? 1 : 0);
  }
  // The library dialogs: inserting, connecting and searching components.
  const std::pair<const char*, void (*)(TForm1&)> libraryDialogs[] = {
      {"N_Component", &ShowInsertComponent}, {"SBComponent", &ShowInsertComponent},
      {"N_CLibraries", &ShowLibraryWizard},  {"N_SearchComponent", &ShowComponentSearch}};
  for (const auto& [name, show] : libraryDialogs) {
    const auto run = platform::Guarded([this, show = show](auto&&...) { show(*this); });
    if (QAction* a = MenuItem(name)) {
      a->setEnabled(true);
      connect(a, &QAction::triggered, this, run);
    } else if (auto* b = findChild<QToolButton*>(name)) {
      b->setEnabled(true);
      connect(b, &QToolButton::clicked, this, run);
    }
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
  auto enable = [this](const char* action, const char* button, bool on) {
    if (QAction* a = MenuItem(action)) a->setEnabled(on);
    if (auto* b = findChild<QToolButton*>(button)) b->setEnabled(on);
  };
  enable("N_Save", "SBSave", recent.saveEnabled);
  enable("N_Undo", "SBUndo", CanUndo(document_.UndoBuffer));
  enable("N_Redo", "SBRedo", CanRedo(document_.UndoBuffer));
  for (int k = 0; k < kRecentMenuItems; ++k) {
    if (recent.items[k].empty()) continue;  // never hidden again once shown
    QAction* a = MenuItem(("NR_" + std::to_string(k + 1)).c_str());
    a->setText(QString::fromStdString(recent.items[k]));
    a->setVisible(true);
  }
}

}  // namespace rozararez
