#include "common/edit/text_entry.h"
#include "common/libedit/ui/library_window.h"

#include "common/filebuffer.h"
#include "common/save_failure.h"
#include "platform/application.h"
#include "platform/window_rules.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

#include "common/libedit/ui/panel_drag.h"
#include "common/numformat.h"
#include "common/libedit/ui/pointer.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/tool_icons.h"
#include "platform/dialogs.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/registry.h"

namespace libedit {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QToolButton* HiddenButton(QWidget* parent, const char* name, QButtonGroup* group) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setCheckable(true);
  b->setVisible(false);
  group->addButton(b);
  b->setChecked(true);
  return b;
}

TKey KeyOf(const QKeyEvent* k) {
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return TKey::Enter;
    case Qt::Key_Escape: return TKey::Escape;
    case Qt::Key_Backspace: return TKey::Backspace;
    // The main keyboard's "+" comes as "=" unless Shift is held.
    case Qt::Key_Plus:
    case Qt::Key_Equal: return TKey::Plus;
    case Qt::Key_Minus: return TKey::Minus;
    case Qt::Key_Shift: return TKey::Shift;
    case Qt::Key_Control: return TKey::Control;
    default: return TKey::Other;
  }
}

// The typed character of a key; Delete's is 0x7F, which not every platform puts in the event.
std::string KeyText(const QKeyEvent* k) {
  if (k->key() == Qt::Key_Delete && k->text().isEmpty()) return "\x7f";
  return k->text().toStdString();
}

// Each command's language record from the program's list, where the shared rows' records are
// numbered as that program's tables number them.
void TakeLanguageRecords(std::vector<commonui::TCommand>& table,
                         std::span<const commonui::TCommandRecord> records) {
  std::map<std::string_view, commonui::TCommandText> byId;
  for (const commonui::TCommandRecord& r : records) byId[r.id] = r.text;
  for (commonui::TCommand& c : table)
    if (const auto it = byId.find(c.id); it != byId.end() && c.lang.form < 0) c.lang = it->second;
}

// The Edit items on the selection: id, key, the editor's item and the state that enables it. The
// drawing area's menus repeat the first four under ids of their own.
using TSelectionItem = std::tuple<const char*, const char*, TEditItem, bool TEditItemStates::*>;
constexpr TSelectionItem kSelectionItems[] = {
    {"N_RotateSelect", "Ctrl+R", TEditItem::RotateSelect, &TEditItemStates::rotate},
    {"N_Cut", "Ctrl+X", TEditItem::Cut, &TEditItemStates::cut},
    {"N_Copy", "Ctrl+C", TEditItem::Copy, &TEditItemStates::copy},
    {"N_Delete", "Del", TEditItem::Delete, &TEditItemStates::del},
    {"N_Paste", "Ctrl+V", TEditItem::Paste, &TEditItemStates::paste},
    {"N_SelectAll", "Ctrl+A", TEditItem::SelectAll, &TEditItemStates::selectAll},
};

// A View menu item the tool bars' own menu offers too.
commonui::TCommand BarsMenuItem(commonui::TCommand c) {
  c.flags |= commonui::kCmdBarsMenu;
  return c;
}

}  // namespace

TLibraryEditorWindow::TLibraryEditorWindow(platform::Registry& registry,
                                           platform::ProcessStarter& starter,
                                           const TLibraryWindowSpec& spec)
    : spec_(spec), registry_(registry), starter_(starter) {
  setObjectName("TForm1");
}

TLibraryEditorWindow::~TLibraryEditorWindow() {
  qApp->removeEventFilter(this);
  platform::StopControlSignals(this);
}

void TLibraryEditorWindow::Open(TEditorProgram& program, TEditorSettings& settings,
                                const std::filesystem::path& programFolder,
                                const common::LangProgram& texts) {
  program_ = &program;
  settings_ = &settings;
  TEditorProgram& p = program;
  p.ProgramFolder = programFolder;
  settings.ProgramFolder = programFolder;
  std::error_code ec;
  std::filesystem::create_directories(programFolder / "Data", ec);  // failures are ignored
  std::filesystem::create_directories(programFolder / "Lib", ec);
  // An installed copy that its users may not write keeps the language file it makes, the data
  // files the user changes and new libraries in their own folder.
  p.RunTimeFolder = platform::RunTimeFolder(programFolder);
  settings.RunTimeFolder = p.RunTimeFolder;
  language_ = common::LoadLanguage(p.Lang, texts, programFolder, p.RunTimeFolder);

  report_ = LoadProgramSettings();
  files_ = MakeFileDocument();
  // Standards written by any command, Save of the standards opened too, are what "Стандарт:"
  // offers and copies from then on.
  files_.standardsWritten = [this, read = std::move(files_.standardsWritten)] {
    if (read) read();
    SyncStandards();
  };
  ConnectDocument();
  fileUi_.libraryChanged = [this] {
    program_->StartCaption.clear();
    LibraryChanged();
  };
  fileUi_.libraryReplaced = [this] {
    StartViewOver(program_->View);
    frame_->ClearStatus();
    LibraryReplaced();
  };

  TEditorFrameBinding b;
  b.gridStandards = &settings.GridStandards;
  b.unitMm = &settings.NM_mm;
  b.unitMil = &settings.NM_mil;
  b.unitInch = &settings.NM_inch;
  b.unitLabel = &settings.UnitLabel;
  b.unitFactor = &settings.UnitFactor;
  b.message = [this](int n) { return program_->Message(n); };
  b.takeUnitFromChecks = [this] { SetUnitFromChecks(*settings_); };
  b.unitLabelsChanged = [this] {
    Label1->setText(QString::fromStdString(settings_->UnitLabel));
    Label2->setText(QString::fromStdString(settings_->UnitLabel));
    UnitLabelsChanged();
  };
  b.repaintNow = [this] { RepaintEditor(); };
  b.timedRepaint = [this] {
    ClearEditorView();
    RedrawEditor();
  };
  BindFrame(b);
  gridOn_ = b.gridOn;
  gridStep_ = b.gridStep;
  gridCentre_ = b.alignCentre;
  frame_ = std::make_unique<TEditorFrame>(this, p.View, std::move(b), starter_);
  frame_->imageReady = [this] { return canvas_ != nullptr; };
  fileUi_.chooseOpenFile = [this](const std::string& filter) {
    return frame_->ChooseOpenFile(filter, settings_->opendir);
  };
  fileUi_.chooseSaveFile = [this](const std::string& filter, const std::filesystem::path& current) {
    return frame_->ChooseSaveFile(filter, current, spec_.librarySuffix, settings_->savedir);
  };

  setWindowTitle(QString::fromStdString(p.Caption()));
  BuildMenus(texts);
  BuildToolBars();
  BuildPanels();
  commonui::SetToolIcons(this);
  frame_->BuildStatusBar();
}

void TLibraryEditorWindow::FinishOpening() {
  program_->View.View.Scale = kStartScale;
  StartDocument();
  SyncStandards();
  frame_->SyncScaleControls();
  frame_->UpdateGridCaptions();
  LibraryChanged();
  resize(1000, 700);
  if (report_.firstRun && spec_.saveSettingsOnFirstRun) SaveSettingsNow();
  // From the first message box on, a logout keeps the settings.
  if (auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance())) {
    app->SetEndOfSessionHook([form = QPointer<TLibraryEditorWindow>(this)](bool ending) {
      if (form) form->EndSession(ending);
      return std::optional<std::string>();
    });
    // A character no library file holds is refused where it is typed, named in these texts.
    app->SetRefusedCharacterText([lang = program_->Lang, msg = spec_.msgBadValue](const std::string& c) {
      return common::RefusedCharacterText(lang, msg, c);
    });
  }
  edit::SetCharacterRefusal(platform::TellRefusedCharacter);
  if (report_.showReadError) platform::ShowMessage(program_->Message(spec_.msgRegistryReadError));
  if (const std::string refused = common::LanguageRefusalText(
          language_, program_->Lang, spec_.msgLanguageRefused, spec_.msgLanguageKeptAs);
      !refused.empty())
    platform::ShowMessage(refused);
}

QAction* TLibraryEditorWindow::Action(const char* name) const { return findChild<QAction*>(name); }

void TLibraryEditorWindow::UpdateCommands() {
  if (commands_ != nullptr) commands_->Update();
}

// ---------------------------------------------------------------------------------------------
// Building

std::vector<commonui::TCommand> TLibraryEditorWindow::LibraryCommands() {
  std::vector<commonui::TCommand> rows = FileCommands();
  for (auto part : {&TLibraryEditorWindow::EditCommands, &TLibraryEditorWindow::ViewCommands})
    for (commonui::TCommand& row : (this->*part)()) rows.push_back(std::move(row));
  for (commonui::TCommand& row : frame_->Commands()) rows.push_back(std::move(row));
  for (commonui::TCommand& row : ProgramCommands()) rows.push_back(std::move(row));
  return rows;
}

// The Library and item menus, the list's menu and the Controls bar's file buttons. A row's
// caption (a button's tip) is its language record's (BuildMenus); a row gives its own only where
// it has none, or where its built-in one differs from the record's.
std::vector<commonui::TCommand> TLibraryEditorWindow::FileCommands() {
  const TLibraryWindowSpec& s = spec_;
  auto unsaved = [this] { return !files_.saved(); };
  std::function<void()> libProp;
  if (s.libraryProperties) libProp = [this] { LibraryPropertiesClick(); };
  return {
      {.id = "N1"},
      {.id = "N_New", .key = "Ctrl+N", .run = [this] { N_NewClick(); }},
      {.id = "N_Open", .key = "Ctrl+O", .run = [this] { N_OpenClick(); }},
      {.id = "N_Save", .key = "Ctrl+S", .run = [this] { N_SaveClick(); }, .enabled = unsaved},
      {.id = s.saveAsItem, .run = [this] { SaveAsCommand(); }},
      {.id = s.importMenu},
      {.id = "PCADASCIIlia1", .text = "P-CAD ASCII (*.lia)", .run = [this] { ImportClick(); }},
      {.id = "N_LibProp", .run = libProp},
      {.id = "N_OpenStand", .run = [this] { N_OpenStandClick(); }},
      {.id = "N_SaveStand", .run = [this] { N_SaveStandClick(); }},
      {.id = "N_Exit", .run = [this] { N_ExitClick(); }},
      {.id = s.itemMenu},
      {.id = "N_Add", .key = "Ctrl+Ins", .run = [this] { N_AddClick(); }},
      {.id = "N_DeleteComp", .key = "Ctrl+Del", .run = [this] { N_DeleteCompClick(); }},
      {.id = "N_Insert", .key = "Ctrl+I", .run = [this] { N_InsertClick(); }},
      {.id = "N_Up", .key = "Ctrl+U", .run = [this] { N_UpClick(); }},
      {.id = "N_Down", .key = "Ctrl+D", .run = [this] { N_DownClick(); }},
      {.id = s.resetItem, .run = [this] { ResetItemClick(); }},
      // The pattern editor's records name a pattern where these built-in captions say component.
      {.id = s.gridPopup[0], .text = "Вставить компонент", .run = [this] { N_InsertClick(); }},
      {.id = s.gridPopup[1], .text = "Удалить компонент", .run = [this] { N_DeleteCompClick(); }},
      {.id = s.gridPopup[2], .run = [this] { N_UpClick(); }},
      {.id = s.gridPopup[3], .run = [this] { N_DownClick(); }},
      {.id = "SBNew", .text = "Новая", .run = [this] { N_NewClick(); }},
      {.id = "SBOpen", .text = "Открыть", .run = [this] { N_OpenClick(); }},
      {.id = "SBSave", .text = "Сохранить", .run = [this] { N_SaveClick(); }, .enabled = unsaved},
  };
}

// The Edit menu and the Controls bar's undo and edit buttons.
std::vector<commonui::TCommand> TLibraryEditorWindow::EditCommands() {
  const TLibraryWindowSpec& s = spec_;
  // The edit buttons run their menu command, which runs only while its item is enabled, and
  // show the item's state: one state for both, from the same row of the table.
  auto viaItem = [this](const char* item) { return [this, item] { commands_->Run(item); }; };
  auto buttonWith = [this](bool TEditItemStates::*on) { return [this, on] { return editStates_.*on; }; };
  auto undo = [this] { return canUndo_; };
  auto redo = [this] { return canRedo_; };
  std::vector<commonui::TCommand> rows = {
      {.id = s.editMenu},
      {.id = "N_Undo", .key = "Ctrl+Z", .run = [this] { N_UndoClick(); }, .enabled = undo},
      {.id = "N_Redo", .key = "Ctrl+Y", .run = [this] { N_RedoClick(); }, .enabled = redo},
      {.id = "SBUndo", .text = "↶", .run = [this] { N_UndoClick(); }, .enabled = undo},
      {.id = "SBRedo", .text = "↷", .run = [this] { N_RedoClick(); }, .enabled = redo},
      {.id = "SBCut", .text = "✂", .run = viaItem("N_Cut"),
       .enabled = buttonWith(&TEditItemStates::cut)},
      {.id = "SBCopy", .text = "⎘", .run = viaItem("N_Copy"),
       .enabled = buttonWith(&TEditItemStates::copy)},
      {.id = "SBPaste", .text = "📋", .run = viaItem("N_Paste"),
       .enabled = buttonWith(&TEditItemStates::paste)},
  };
  for (const auto& [id, key, item, on] : kSelectionItems)
    rows.push_back({.id = id, .key = key, .run = [this, edit = item] { EditItemClick(edit); },
                    .enabled = [this, state = on] { return editStates_.*state; }});
  for (std::size_t i = 0; i < s.wholeItem.size(); ++i) {
    const TLibraryWindowSpec::WholeItem& w = s.wholeItem[i];
    rows.push_back({.id = w.name, .key = w.key,
                    .run = [this, which = static_cast<int>(i)] { WholeItemCommand(which); }});
  }
  return rows;
}

// The View menu's panel and tool bar items, the captions of the other menus, SBZoomArea.
std::vector<commonui::TCommand> TLibraryEditorWindow::ViewCommands() {
  const TLibraryWindowSpec& s = spec_;
  return {
      {.id = s.viewMenu},
      CheckCommand(s.panelItem, [this] { PanelItemClick(); },
                   [this] { return program_->ShowPanel; }),
      BarsMenuItem(CheckCommand(s.controlsItem, [this] { ControlsItemClick(); },
                                [this] { return program_->ShowControlsBar; })),
      BarsMenuItem(CheckCommand(s.drawingItem, [this] { DrawingItemClick(); },
                                [this] { return program_->ShowDrawingBar; })),
      {.id = s.objectsMenu},
      {.id = s.layersMenu},
      {.id = s.helpMenu},
      {.id = "SBZoomArea", .text = "⬚", .hint = "Масштабировать окно", .run = [this] { SBZoomAreaClick(); }},
  };
}

std::vector<commonui::TMenuNode> TLibraryEditorWindow::MainMenuTree() const {
  using Nodes = std::vector<commonui::TMenuNode>;
  const TLibraryWindowSpec& s = spec_;
  const TProgramMenus program = ProgramMenus();
  auto joined = [](Nodes nodes, std::span<const commonui::TMenuNode> more) {
    nodes.insert(nodes.end(), more.begin(), more.end());
    return nodes;
  };
  Nodes view = joined({{s.panelItem}, {s.controlsItem}, {s.drawingItem}}, program.view);
  view.push_back({"-"});
  view = joined(std::move(view), frame_->ViewMenuTree());
  Nodes edit = {{"N_Undo"},      {"N_Redo"},   {"-"},        {"N_Cut"},
                {"N_Copy"},      {"N_Paste"},  {"N_Delete"}, {"N_SelectAll"},
                {"N_RotateSelect"}, {"-"}};
  for (const TLibraryWindowSpec::WholeItem& w : s.wholeItem) edit.push_back({w.name});
  return {
      {"N1",
       {{"N_New"}, {"N_Open"}, {"N_Save"}, {s.saveAsItem}, {s.importMenu, {{"PCADASCIIlia1"}}},
        {"N_LibProp"}, {"-"}, {"N_OpenStand"}, {"N_SaveStand"}, {"-"}, {"N_Exit"}}},
      {s.itemMenu,
       joined({{"N_Add"}, {"N_DeleteComp"}, {"N_Insert"}, {"N_Up"}, {"N_Down"}, {s.resetItem}},
              program.item)},
      {s.editMenu, std::move(edit)},
      {s.viewMenu, std::move(view)},
      {s.objectsMenu, joined({}, program.objects)},
      {s.layersMenu, joined({}, program.layers)},
      {s.helpMenu, frame_->HelpMenuTree()},
  };
}

void TLibraryEditorWindow::BuildMenus(const common::LangProgram& texts) {
  std::vector<commonui::TCommand> table = LibraryCommands();
  TakeLanguageRecords(table, spec_.commandTexts);
  // A row without a caption of its own shows its record's built-in text until the language is
  // put in.
  commonui::TakeBuiltInTexts(table, common::BuiltInLanguage(texts));
  commands_ = new commonui::TCommandSet(this, std::move(table));
  frame_->SetCommands(commands_);
  trees_.push_back(MainMenuTree());
  commands_->BuildMenuBar(menuBar(), trees_.back());
  const TLibraryWindowSpec& s = spec_;
  const commonui::TMenuNode grid[] = {{s.gridPopup[0]}, {s.gridPopup[1]}, {s.gridPopup[2]},
                                      {s.gridPopup[3]}};
  GridPopup = BuildPopup("GridPopup", grid);
  BuildPopups();
}

QMenu* TLibraryEditorWindow::BuildPopup(std::string_view name,
                                        std::span<const commonui::TMenuNode> tree) {
  trees_.emplace_back(tree.begin(), tree.end());
  return commands_->BuildMenu(name, tree, this);
}

void TLibraryEditorWindow::AddButtons(QToolBar* bar, std::span<const commonui::TMenuNode> ids) {
  trees_.emplace_back(ids.begin(), ids.end());
  for (const commonui::TMenuNode& node : ids) {
    if (node.id == "-")
      bar->addSeparator();
    else
      bar->addWidget(commands_->Button(node.id, bar));
  }
}

void TLibraryEditorWindow::BuildToolBars() {
  Controls = addToolBar(U("Стандартная"));
  Controls->setObjectName("Controls");
  static const commonui::TMenuNode kControls[] = {{"SBNew"}, {"SBOpen"}, {"SBSave"}, {"-"},
                                                  {"SBUndo"}, {"SBRedo"}, {"SBCut"}, {"SBCopy"},
                                                  {"SBPaste"}, {"-"}};
  AddButtons(Controls, kControls);
  frame_->AddViewControls(Controls);
  static const commonui::TMenuNode kZoomArea[] = {{"SBZoomArea"}};
  AddButtons(Controls, kZoomArea);
  SBZoomArea = Controls->findChild<QToolButton*>("SBZoomArea");

  Drawing = addToolBar(U("Объекты"));
  Drawing->setObjectName("Drawing");
  drawingGroup_ = new QButtonGroup(this);
  drawingGroup_->setExclusive(true);
  trees_.emplace_back(DrawingBar().begin(), DrawingBar().end());
  for (const commonui::TMenuNode& node : DrawingBar()) {
    if (node.id == "-") {
      Drawing->addSeparator();
      continue;
    }
    QToolButton* b = commands_->Button(node.id, Drawing);
    b->setCheckable(true);
    drawingGroup_->addButton(b);
    Drawing->addWidget(b);
  }
  SBUp = HiddenButton(Drawing, "SBUp", drawingGroup_);
  zoomGroup_ = new QButtonGroup(this);
  SBZoomArea->setCheckable(true);
  zoomGroup_->addButton(SBZoomArea);
  SBZoomDown = HiddenButton(Controls, "SBZoomDown", zoomGroup_);
}

QMenu* TLibraryEditorWindow::createPopupMenu() { return commands_->BarsMenu(this); }

void TLibraryEditorWindow::ToolItemClick(const char* button, int kind) {
  if (auto* b = findChild<QToolButton*>(button)) b->setChecked(true);
  ToolClick(kind);
}

void TLibraryEditorWindow::AddToolCommands(std::vector<commonui::TCommand>& rows,
                                           std::span<const TDrawingTool> tools) {
  for (const TDrawingTool& t : tools) {
    const int kind = t.kind;
    rows.push_back({.id = t.button, .icon = t.button, .hint = t.hint,
                    .run = [this, kind] { ToolClick(kind); }});
    if (t.item != nullptr)
      rows.push_back({.id = t.item, .text = t.caption,
                      .run = [this, button = t.button, kind] { ToolItemClick(button, kind); }});
  }
}

void TLibraryEditorWindow::AddPopupEditCommands(std::vector<commonui::TCommand>& rows,
                                                const std::array<const char*, 4>& ids,
                                                std::size_t keysShown) {
  for (std::size_t i = 0; i < ids.size(); ++i)
    rows.push_back({.id = ids[i], .key = i < keysShown ? std::get<1>(kSelectionItems[i]) : "",
                    .flags = commonui::kCmdKeyShown,
                    .run = [this, item = std::get<2>(kSelectionItems[i])] {
                      EditItemClick(item);
                      PopupEditDone();
                    }});
}

void TLibraryEditorWindow::BuildPanels() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  TPanelSources sources = PanelSources();
  DrawGrid1 = new TLibraryGrid(std::move(sources.list), central);
  DrawGrid1->OnSelectCell = [this](int row) { DrawGrid1SelectCell(row); };
  DrawGrid1->OnPopup = [this](const QPoint& at) { GridPopup->popup(at); };
  GroupBox1 = new QGroupBox(U(spec_.itemWord), central);
  GroupBox1->setObjectName("GroupBox1");
  Image1 = new platform::DrawingArea(GroupBox1);
  Image1->setObjectName("Image1");
  connect(Image1, &platform::DrawingArea::ImageAboutToChange, this, [this] {
    program_->View.View.Canvas = nullptr;
    canvas_.reset();
  });
  connect(Image1, &platform::DrawingArea::Resized, this,
          platform::Guarded([this](int w, int h) { ImageResized(w, h); }));
  connect(Image1, &platform::DrawingArea::MouseDown, this,
          platform::Guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            Image1MouseDown(b, m, x, y);
          }));
  connect(Image1, &platform::DrawingArea::MouseMove, this,
          platform::Guarded([this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
            Image1MouseMove(x, y);
          }));
  connect(Image1, &platform::DrawingArea::MouseUp, this,
          platform::Guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
            Image1MouseUp(b, x, y);
          }));
  BuildDrawingAreaExtras();
  frame_->BuildScrollBars(GroupBox1);
  frame_->ConnectWheel(Image1);
  BuildPropertiesPanel();
  // Inside the group box, right of the vertical scroll bar, in both editors: one layout.
  BuildLayersPanel(GroupBox1, std::move(sources));
  panelDrag_ = new TPanelDrag(Panel1, Image1);
  qApp->installEventFilter(this);
}

QLabel* TLibraryEditorWindow::PanelLabel(const char* name, const char* text, int x, int y,
                                         int width) {
  auto* l = new QLabel(U(text), Panel1);
  l->setObjectName(name);
  l->setGeometry(x, y, width, 20);
  return l;
}

void TLibraryEditorWindow::BuildPropertiesPanel() {
  Panel1 = new QFrame(GroupBox1);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  Panel1->setAutoFillBackground(true);
  Panel1->setFixedWidth(spec_.panelWidth);
  PanelLabel(spec_.panelTitle, spec_.itemWord, 6, 2, spec_.panelTitleWidth)
      ->setStyleSheet("font-weight: bold");
  auto* hide = new QToolButton(Panel1);
  hide->setObjectName(spec_.hidePanelButton);
  hide->setText("X");
  hide->setToolTip(U("Скрыть панель"));
  hide->setGeometry(spec_.panelWidth - 24, 2, 20, 18);
  connect(hide, &QToolButton::clicked, this, platform::Guarded([this](auto&&...) { PanelItemClick(); }));
  Panel1->setFixedHeight(BuildPropertiesFields());
  // The sorting of the maintenance tools stays out of sight, as the import does.
  auto* sort = new QPushButton(U("Сортировка"), Panel1);
  sort->setObjectName(spec_.sortButton);
  sort->setVisible(false);
  connect(sort, &QPushButton::clicked, this, platform::Guarded([this](auto&&...) { SortClick(); }));
}

void TLibraryEditorWindow::BuildLayersPanel(QWidget* parent, TPanelSources sources) {
  const TLayersPanel p =
      libedit::BuildLayersPanel(parent, sources.layerActions, [&](QWidget* panel) {
        return DrawGrid2 = new TLayerGrid(std::move(sources.layers), panel);
      });
  Panel2 = p.panel;
  SBMove = p.move;
  SBUp1 = p.up1;
  DrawGrid2->OnSelectCell = [this](int row) { DrawGrid2SelectCell(row); };
}

void TLibraryEditorWindow::ArrangeControls() {
  QWidget* c = centralWidget();
  if (!c) return;
  const int w = c->width(), h = c->height();
  DrawGrid1->setGeometry(0, 0, DrawGrid1->width(), h);
  const int left = DrawGrid1->width() + 2;
  GroupBox1->setGeometry(left, 0, std::max(50, w - left - 2), h);
  const int lw = Panel2->width() + 2;  // the layers panel's share of the group box
  // Below the group box's title, inside its frame.
  const QRect inner = GroupBox1->contentsRect().adjusted(0, 0, 0, -4);
  const int sb = frame_->ScrollBar2->sizeHint().width();
  // A widget sharing the scroll bar's line does not wait for its first contents for its height.
  QWidget* row = ScrollBarRowWidget();
  int sh = frame_->ScrollBar1->sizeHint().height();
  if (row != nullptr) sh = std::max(sh, row->fontMetrics().height() + 12);
  const int bw = std::max(20, inner.width() - sb - 4 - lw);
  const int bh = std::max(20, inner.height() - sh - 4);
  const int bx = inner.left() + 2, by = inner.top() + 2;
  Image1->setGeometry(bx, by, bw, bh);
  if (row != nullptr) {
    row->setGeometry(bx, by + bh, bw / 2, sh);
    frame_->ScrollBar1->setGeometry(bx + bw / 2, by + bh, bw - bw / 2, sh);
  } else {
    frame_->ScrollBar1->setGeometry(bx, by + bh, bw, sh);
  }
  frame_->ScrollBar2->setGeometry(bx + bw, by, sb, bh);
  Panel2->setGeometry(bx + bw + sb + 2, by, Panel2->width(), bh + sh);
  // A panel the user dragged keeps its place.
  if (!panelDrag_->Moved()) Panel1->move(bx + bw - Panel1->width() - 2, by + 2);
  Panel1->raise();
}

void TLibraryEditorWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  ArrangeControls();
}

void TLibraryEditorWindow::ImageResized(int width, int height) {
  canvas_ = std::make_unique<platform::QtCanvas>(Image1->Image());
  TView& v = program_->View.View;
  const double scale = v.Scale, ox = v.OriginX, oy = v.OriginY;
  view::ViewCreate(v, *canvas_, width / 2, height / 2);
  v.Scale = scale, v.OriginX = ox, v.OriginY = oy;
  program_->View.ImageWidth = width;
  program_->View.ImageHeight = height;
  program_->View.RedrawNeeded = true;
}

platform::Canvas* TLibraryEditorWindow::Canvas() const { return canvas_.get(); }

char TLibraryEditorWindow::DecimalSeparator() { return common::LocaleDecimalSeparator(); }

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void TLibraryEditorWindow::FormShow(const std::filesystem::path& commandLineFile) {
  // The window keeps the caption of its texts unless a library file is opened.
  program_->StartCaption = windowTitle().toStdString();
  if (!commandLineFile.empty() && LoadCommandLineLibrary(files_, commandLineFile))
    program_->StartCaption.clear();
  LibraryChanged();
}

void TLibraryEditorWindow::FinishStartup() {
  frame_->ApplyUnitLabels();
  frame_->Start();
}

void TLibraryEditorWindow::EndSession(bool ending) {
  if (closing_) return;
  if (ending) {
    closing_ = true;
    frame_->Stop();
  }
  SaveSettingsNow();
}

void TLibraryEditorWindow::SaveSettingsNow() {
  SaveProgramSettings();
  // The settings of this run go with the window: a file that would not take them is said once.
  if (!registry_.Flush())
    platform::ShowMessage(files_.saveFailed(registry_.File(), registry_.WriteFailure()));
}

bool TLibraryEditorWindow::CloseLibrary() {
  return CloseLibraryProgram(files_, fileUi_, [this] { SaveSettingsNow(); });
}

void TLibraryEditorWindow::closeEvent(QCloseEvent* e) {
  if (!closing_) {
    closing_ = true;
    frame_->Stop();
    if (!CloseLibrary()) {
      // The library stays unsaved and on screen.
      closing_ = false;
      frame_->Start();
      e->ignore();
      return;
    }
  }
  e->accept();
}

// ---------------------------------------------------------------------------------------------
// Library menu and the list

void TLibraryEditorWindow::N_NewClick() {
  OtherItem();
  NewLibraryCommand(files_, fileUi_);
}

void TLibraryEditorWindow::N_OpenClick() {
  OtherItem();
  OpenLibraryCommand(files_, fileUi_);
}

void TLibraryEditorWindow::OtherItem() {
  // The working item goes to the library as the picture shows it (RedrawEditor): what the
  // gesture changed and gave back is not left in it.
  if (!LibraryEditor().Interrupt(edit::TInterruption::OtherDocument)) return;
  program_->View.RepaintGate = true;
  RepaintEditor();
}

void TLibraryEditorWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && program_ != nullptr)
    platform::Guarded([this] { LibraryEditor().Interrupt(edit::TInterruption::FocusLost); })();
}
void TLibraryEditorWindow::N_SaveClick() { SaveLibraryCommand(files_, fileUi_); }
void TLibraryEditorWindow::SaveAsCommand() { SaveLibraryAsCommand(files_, fileUi_); }
void TLibraryEditorWindow::N_OpenStandClick() { OpenStandardsCommand(files_, fileUi_); }

void TLibraryEditorWindow::N_SaveStandClick() { SaveStandardsCommand(files_, fileUi_); }

// Exit closes the window through FormClose, so the settings are written and the question asked.
void TLibraryEditorWindow::N_ExitClick() { close(); }

void TLibraryEditorWindow::SyncStandards() {
  ComboBox2->clear();
  for (const std::string& name : program_->StandardNames) ComboBox2->addItem(QString::fromStdString(name));
  ComboBox2->setCurrentIndex(-1);
  ComboBox2->setPlaceholderText(spec_.msgNoStandard < 0
                                     ? U("Нет")
                                     : QString::fromStdString(program_->Message(spec_.msgNoStandard)));
}

void TLibraryEditorWindow::SyncSaveControls() { UpdateCommands(); }

void TLibraryEditorWindow::ShowUndoButtons(bool undo, bool redo) {
  canUndo_ = undo;
  canRedo_ = redo;
  UpdateCommands();
}

void TLibraryEditorWindow::ShowEditItems(const TEditItemStates& m) {
  editStates_ = m;
  UpdateCommands();
}

// A list command, then the list, panel and view brought up to date (a click on the row already
// selected changes nothing).
void TLibraryEditorWindow::ListClick(TListCommand command, int row) {
  OtherItem();
  if (ListCommand(command, row)) AfterListCommand();
}

void TLibraryEditorWindow::DrawGrid1SelectCell(int row) { ListClick(TListCommand::Select, row); }
void TLibraryEditorWindow::SortClick() { ListClick(TListCommand::Sort); }
// The item added is the one the user goes on to name and draw: it becomes current, so that a
// name typed next is its own. Left on the old item, the next name renamed the old one.
void TLibraryEditorWindow::N_AddClick() {
  ListClick(TListCommand::Add);
  if (DrawGrid1->RowCount() > 0) ListClick(TListCommand::Select, DrawGrid1->RowCount() - 1);
}
// The item's undo stack starts again with the next item, so a deletion from the list cannot be
// undone: one key (Ctrl+Del) would lose a drawn item for good. It is asked first, in the words of
// the command itself, so that a language file reaches the question too.
void TLibraryEditorWindow::N_DeleteCompClick() {
  const int row = DrawGrid1->SelectedRow();
  if (row >= 0) {
    const auto* command = findChild<QAction*>("N_DeleteComp");
    QString question = command ? command->text().remove('&') : QString();
    question += " \"" + QString::fromStdString(DrawGrid1->ItemName(row)) + "\"?";
    if (platform::MessageYesNo(question.toStdString()) != platform::MsgResult::Yes) return;
  }
  ListClick(TListCommand::Delete);
}
void TLibraryEditorWindow::N_InsertClick() { ListClick(TListCommand::Insert); }
void TLibraryEditorWindow::N_UpClick() { ListClick(TListCommand::Up); }
void TLibraryEditorWindow::N_DownClick() { ListClick(TListCommand::Down); }

// Reset empties the working item: its part of the window follows, as after undo.
void TLibraryEditorWindow::ResetItemClick() {
  OtherItem();
  ListCommand(TListCommand::Reset);
  AfterItemCommand();
}

void TLibraryEditorWindow::N_UndoClick() {
  LibraryEditor().Undo();
  AfterItemCommand();
}
void TLibraryEditorWindow::N_RedoClick() {
  LibraryEditor().Redo();
  AfterItemCommand();
}

void TLibraryEditorWindow::EditItemClick(TEditItem item) {
  LibraryEditor().EditItem(item);
  AfterEditItem();
}

void TLibraryEditorWindow::PanelItemClick() {
  program_->ShowPanel = !program_->ShowPanel;
  Panel1->setVisible(program_->ShowPanel);
  UpdateCommands();
}

void TLibraryEditorWindow::ControlsItemClick() {
  program_->ShowControlsBar = !program_->ShowControlsBar;
  Controls->setVisible(program_->ShowControlsBar);
}

void TLibraryEditorWindow::DrawingItemClick() {
  program_->ShowDrawingBar = !program_->ShowDrawingBar;
  Drawing->setVisible(program_->ShowDrawingBar);
}

// ---------------------------------------------------------------------------------------------
// Tools, the machine's requests and the repaint cycle

void TLibraryEditorWindow::ToolClick(int kind) { LibraryEditor().ChooseTool(kind); }

void TLibraryEditorWindow::SBMoveClick() {
  SBMove->setChecked(true);
  LibraryEditor().ChooseLayerMove();
}

void TLibraryEditorWindow::SBZoomAreaClick() {
  SBZoomArea->setChecked(true);
  LibraryEditor().ArmZoomArea();
}

void TLibraryEditorWindow::DrawGrid2SelectCell(int row) {
  LibraryEditor().SelectLayerRow(row);
  SBMove->setChecked(true);
  // Another layer is current: what shows the current layer follows it.
  RefreshLayerList();
}

void TLibraryEditorWindow::ReleaseFigureTools() {
  ReleaseButton(SBUp);
  ToolsReleased();
}

void TLibraryEditorWindow::ReleaseLayerTool() {
  ReleaseButton(SBUp1);
  ToolsReleased();
}

void TLibraryEditorWindow::ReleaseButton(QToolButton* b) {
  if (b != nullptr) b->setChecked(true);
}

void TLibraryEditorWindow::SetStatusXYText(const std::string& x, const std::string& y) {
  frame_->SetStatusXY(QString::fromUtf8(x.c_str()), QString::fromUtf8(y.c_str()));
}

void TLibraryEditorWindow::SetEditorHint(const std::string& hint) {
  frame_->SetEditorHint(Image1, hint);
}

void TLibraryEditorWindow::SetEditorCursor(TCursor cursor) { ApplyCursor(*Image1, cursor); }

namespace {
constexpr const char* kRefusedCount = "vqRefusedCount";  // the box's own tip while refused
}  // namespace

void TLibraryEditorWindow::WatchCountBox(QLineEdit* box, std::function<void()> showKept) {
  connect(box, &QLineEdit::editingFinished, this,
          platform::Guarded([this, box, showKept = std::move(showKept)] {
            if (!box->property(kRefusedCount).isValid()) return;
            CountTaken(box);
            showKept();
          }));
}

void TLibraryEditorWindow::CountRefused(QLineEdit* box, const std::string& why) {
  if (!box->property(kRefusedCount).isValid()) box->setProperty(kRefusedCount, box->toolTip());
  frame_->SetEditorHint(box, why);
}

void TLibraryEditorWindow::CountTaken(QLineEdit* box) {
  const QVariant tip = box->property(kRefusedCount);
  if (!tip.isValid()) return;
  box->setProperty(kRefusedCount, QVariant());
  frame_->SetEditorHint(box, "");
  box->setToolTip(tip.toString());
}

void TLibraryEditorWindow::ClearEditorView() {
  if (!program_->View.RepaintGate || program_->View.View.Canvas == nullptr) return;
  view::ViewClear(program_->View.View);
}

void TLibraryEditorWindow::RepaintEditor() {
  // With the gate closed the next tick draws instead.
  if (!program_->View.RepaintGate || program_->View.View.Canvas == nullptr) {
    program_->View.RedrawNeeded = true;
    return;
  }
  ClearEditorView();
  RedrawEditor();
}

// ---------------------------------------------------------------------------------------------
// The drawing area's pointer and the keys

void TLibraryEditorWindow::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                           int x, int y) {
  // The press carries the keys held: a Ctrl released while another window had the focus does not
  // leave the modifier stuck.
  LibraryEditor().MouseDown(MouseButtonOf(button), ModifierHeld(modifiers),
                            ImageToWorld(program_->View, x, y));
}

void TLibraryEditorWindow::Image1MouseMove(int x, int y) {
  LibraryEditor().MouseMove(ImageToWorld(program_->View, x, y));
}

void TLibraryEditorWindow::Image1MouseUp(Qt::MouseButton button, int x, int y) {
  LibraryEditor().MouseUp(MouseButtonOf(button), ImageToWorld(program_->View, x, y));
  AfterMouseUp();
}

bool TLibraryEditorWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) return KeyPreview(watched, e);
  if (e->type() == QEvent::ShortcutOverride && GestureKeepsKey(watched, e)) {
    // Accepted: no menu key fires, and the key comes as a key press to the gesture.
    e->accept();
    return true;
  }
  if (e->type() == QEvent::Show) FitDialogToTitle(watched);
  return QMainWindow::eventFilter(watched, e);
}

// A dialog of this window narrower than its caption and the title bar's buttons cuts the caption
// (a caption may also come from the language file): it is widened as it shows, and centred again.
void TLibraryEditorWindow::FitDialogToTitle(QObject* watched) {
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr || !dialog->isWindow()) return;
  bool ours = false;
  for (QObject* o = dialog->parent(); o != nullptr && !ours; o = o->parent()) ours = o == this;
  if (!ours) return;
  constexpr int kTitleButtonsWidth = 120;
  const int need = QFontMetrics(dialog->font()).horizontalAdvance(dialog->windowTitle()) +
                   kTitleButtonsWidth;
  if (dialog->width() >= need) return;
  dialog->resize(need, dialog->height());
  platform::CentreOnScreen(dialog);
}

bool TLibraryEditorWindow::GestureKeepsKey(QObject* watched, QEvent* e) {
  if (!IsKeyPreviewDelivery(*this, watched) || IsEditBox(QApplication::focusWidget())) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // A key with Ctrl is a command (Ctrl+Z, Ctrl+Y), whatever character it carries; Ctrl with Alt
  // is AltGr, which types.
  const Qt::KeyboardModifiers m = k->modifiers();
  if (m.testFlag(Qt::ControlModifier) && !m.testFlag(Qt::AltModifier)) return false;
  return LibraryEditor().GestureTakesKey(KeyOf(k), KeyText(k));
}

// The form sees every key of its own controls first; an edit box keeps its typing, the modifiers
// still reach the machine.
bool TLibraryEditorWindow::KeyPreview(QObject* watched, QEvent* e) {
  if (!IsKeyPreviewDelivery(*this, watched)) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const TKey key = KeyOf(k);
  TLibraryEditor& editor = LibraryEditor();
  if (!editor.ReadsKey(key)) return false;
  if (e->type() == QEvent::KeyRelease) {
    if (!k->isAutoRepeat()) editor.KeyUp(key);
    return false;
  }
  if (IsEditBox(QApplication::focusWidget()) && key != TKey::Shift && key != TKey::Control)
    return false;
  return editor.KeyDown(key, KeyText(k));
}

}  // namespace libedit
