#include "symbols/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <exception>

#include "common/libedit/grid.h"
#include "common/numformat.h"
#include "common/ui/tool_icons.h"
#include "common/rounding.h"
#include "common/ui/key_filter.h"
#include "common/ui/name_comment_dialog.h"
#include "common/ui/search_window.h"
#include "common/ui/small_dialogs.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"
#include "platform/registry.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/model/pindraw.h"
#include "symbols/shell/component_list.h"
#include "symbols/shell/file_commands.h"
#include "symbols/shell/layer_grid.h"
#include "symbols/shell/menu_commands.h"
#include "symbols/shell/dialog_window.h"
#include "symbols/shell/insert_window.h"
#include "symbols/shell/pcad_import_command.h"
#include "symbols/shell/pin_windows.h"
#include "symbols/shell/registry_libs.h"
#include "symbols/shell/shape_windows.h"
#include "symbols/shell/texts.h"

namespace symbols {
namespace {

using platform::qt::Q;

constexpr int kMsgPartGroupPower = 11;
constexpr int kMsgPartGroupCaption = 12;
constexpr int kMsgPartGroupPrompt = 13;
constexpr int kMsgWholeNumber = 14;
constexpr int kMsgHelpName = 19;
constexpr int kMsgBadLibraryFile = 2;
constexpr int kMsgNoSearchKey = 60;
constexpr int kMsgFoundCount = 64;
constexpr int kMsgReplaceFile = 7;
// Counts the panel and the group command take at most: a typed 999999999 would otherwise lay
// out that many pins or parts and exhaust the memory.
constexpr int kMaxSidePins = 9999;
constexpr long long kMaxGroupParts = 9999;

}  // namespace

TForm1::TForm1(const std::filesystem::path& programFolder, platform::Registry& registry,
               platform::ProcessStarter& starter)
    : registry_(registry) {
  setObjectName("TForm1");
  SymbrantProgram& p = program_;
  p.ProgramFolder = programFolder;
  p.Settings.ProgramFolder = programFolder;
  std::error_code ec;
  std::filesystem::create_directories(programFolder / "Data", ec);  // failures are ignored
  std::filesystem::create_directories(programFolder / "Lib", ec);
  // An installed copy that its users may not write keeps the language file it makes, the data
  // files the user changes and new libraries in their own folder.
  p.RunTimeFolder = platform::RunTimeFolder(programFolder);
  p.Settings.RunTimeFolder = p.RunTimeFolder;
  common::LoadLanguage(p.Lang, LanguageProgram(), programFolder, p.RunTimeFolder);

  const SettingsLoadReport report = LoadSettings(p.Settings, registry_);
  PlacementFromSettings(p);
  p.Doc.savedChanged = [this] { SyncSaveControls(); };
  p.Doc.undoHooks.buttonsChanged = [this] { SyncUndoControls(); };
  p.Doc.undoHooks.restored = [this] {
    RefreshPropertiesPanel();
    program_.View.RedrawNeeded = true;
  };

  fileUi_.libraryChanged = [this] { LibraryChanged(); };

  libedit::TEditorFrameBinding b;
  SymbrantSettings& s = p.Settings;
  b.gridStep = &s.gridsize;
  b.gridStandards = &s.GridStandards;
  b.gridOn = &s.N_Grid;
  b.alignSnap = &s.N_GSovm;
  b.alignCentre = &s.N_GCenter;
  b.axesOn = &s.N_Coord;
  b.axesColor = &s.coordcolor;
  b.unitMm = &s.NM_mm;
  b.unitMil = &s.NM_mil;
  b.unitInch = &s.NM_inch;
  b.unitLabel = &s.UnitLabel;
  b.unitFactor = &s.UnitFactor;
  b.message = [this](int n) { return program_.Message(n); };
  b.takeUnitFromChecks = [this] { SetUnitFromChecks(program_.Settings); };
  b.unitLabelsChanged = [this] {
    Label1->setText(Q(program_.Settings.UnitLabel));
    Label2->setText(Q(program_.Settings.UnitLabel));
    panelUpdating_ = true;
    FillPropertyEdits();
    panelUpdating_ = false;
    if (pinWindows_) pinWindows_->ApplyUnitLabels();
    if (shapeWindows_) shapeWindows_->ApplyUnitLabels();
    if (attachWindow_) attachWindow_->ApplyUnitLabels();
  };
  b.repaintNow = [this] { RepaintNow(); };
  b.timedRepaint = [this] {
    ClearEditorView();
    RedrawEditor();
  };
  b.helpFile = programFolder / kHelpFile;
  b.programName = kProgramName;
  frame_ = std::make_unique<libedit::TEditorFrame>(this, p.View, std::move(b), starter);
  frame_->imageReady = [this] { return canvas_ != nullptr; };
  fileUi_.chooseOpenFile = [this](const std::string& filter) {
    return frame_->ChooseOpenFile(filter, program_.Settings.opendir);
  };
  fileUi_.chooseSaveFile = [this](const std::string& filter, const std::filesystem::path& current) {
    return frame_->ChooseSaveFile(filter, current, "eli", program_.Settings.savedir);
  };

  setWindowTitle(Q(p.Caption()));
  BuildMenus();
  BuildToolBars();
  BuildPanels();
  commonui::SetToolIcons(this);
  frame_->BuildStatusBar();
  TDialogHooks pinHooks;
  pinHooks.repaint = [this] { RepaintNow(); };
  pinHooks.refreshLayers = [this] { RefreshLayerList(); };
  pinHooks.changed = [this] {
    SyncUndoControls();
    UpdateEditMenu();
  };
  pinHooks.canvas = [this]() -> platform::Canvas* { return canvas_.get(); };
  pinWindows_ = std::make_unique<TPinWindows>(program_, pinHooks, this);
  shapeWindows_ = std::make_unique<TShapeWindows>(program_, pinHooks, this);
  pinHooks.changed = [this] {
    // Another component took the place of the edited one: panel, tabs and view follow it.
    AfterPartCommand();
  };
  attachWindow_ = std::make_unique<TAttachWindow>(program_, pinHooks, this);
  attachWindow_->chooseLibrary = [this]() -> std::string {
    std::string folder = (program_.ProgramFolder / "Lib").string();
    const auto f = frame_->ChooseOpenFile(program_.Message(61) + " (*.lib)|*.lib", folder);
    return f ? f->string() : std::string();
  };
  attachWindow_->setHint = [this](const std::string& hint) { SetHint(hint); };
  insertWindow_ = std::make_unique<TInsertWindow>(program_, std::move(pinHooks), this);
  insertWindow_->chooseLibrary = [this]() -> std::string {
    const auto f = frame_->ChooseOpenFile(program_.Message(6) + " (*.eli)|*.eli", program_.Settings.opendir);
    return f ? f->string() : std::string();
  };
  DrawGrid2->OnDoubleClick = [this] { shapeWindows_->ShowLayerObjects(); };
  BuildSearchWindow();

  p.View.View.Scale = 2.0;
  NewUntitledELibrary(p.Doc);
  p.Doc.library.currentComponent = -1;
  SelectComponent(p.Doc, 0, true);
  DrawGrid1->SyncLibraryGridRows();
  LoadStandardsList(p);
  ComboBox2->clear();
  for (const std::string& name : p.StandardNames) ComboBox2->addItem(Q(name));
  ComboBox2->setCurrentIndex(-1);
  ComboBox2->setPlaceholderText(QString::fromUtf8("Нет"));
  p.View.RedrawNeeded = true;
  frame_->SyncScaleControls();
  frame_->UpdateGridCaptions();
  SyncPinNumberChecks();
  RefreshPropertiesPanel();
  SyncSaveControls();
  SyncUndoControls();
  resize(1000, 700);
  // KeyPreview: the form's key handlers see every key first, whichever control has the focus.
  qApp->installEventFilter(this);
  RefreshLayerList();
  UpdateEditMenu();
  if (report.firstRun) SaveSettingsNow();
  if (report.showReadError) platform::ShowMessage(p.Message(kMsgRegistryReadError));
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  program_.View.View.Canvas = nullptr;
  program_.Doc.savedChanged = nullptr;
  program_.Doc.undoHooks = {};
}

QAction* TForm1::Action(const char* name) const { return findChild<QAction*>(name); }

// ---------------------------------------------------------------------------------------------
// Building

void TForm1::BuildMenus() {
  auto item = [this](QMenu* m, const char* name, const char* text, auto handler,
                     QKeySequence key = {}) {
    QAction* a = m->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, platform::Guarded([handler](auto&&...) { handler(); }));
    return a;
  };

  QMenu* lib = menuBar()->addMenu(QString::fromUtf8("Библиотека"));
  lib->menuAction()->setObjectName("N1");
  item(lib, "N_New", "Новая", [this] { N_NewClick(); }, QKeySequence("Ctrl+N"));
  item(lib, "N_Open", "Открыть...", [this] { N_OpenClick(); }, QKeySequence("Ctrl+O"));
  item(lib, "N_Save", "Сохранить", [this] { N_SaveClick(); }, QKeySequence("Ctrl+S"));
  item(lib, "N_SaveAs", "Сохранить как...", [this] { N_SaveAsClick(); });
  QMenu* import = lib->addMenu(QString::fromUtf8("Импорт"));
  import->menuAction()->setObjectName("N15");
  item(import, "PCADASCIIlia1", "P-CAD ASCII (*.lia)", [this] { PCADASCIIlia1Click(*this); });
  item(lib, "N_LibProp", "Представление библиотеки...", [this] { shapeWindows_->ShowLibraryNames(); });
  lib->addSeparator();
  item(lib, "N_OpenStand", "Открыть стандарты", [this] { N_OpenStandClick(); });
  item(lib, "N_SaveStand", "Сохранить стандарты", [this] { N_SaveStandClick(); });
  lib->addSeparator();
  item(lib, "N_Exit", "Выход", [this] { N_ExitClick(); });

  QMenu* comp = menuBar()->addMenu(QString::fromUtf8("Компонент"));
  comp->menuAction()->setObjectName("N10");
  item(comp, "N_Add", "Добавить в библиотеку", [this] { N_AddClick(); }, QKeySequence("Ctrl+Ins"));
  item(comp, "N_DeleteComp", "Удалить из библиотеки", [this] { N_DeleteCompClick(); },
       QKeySequence("Ctrl+Del"));
  item(comp, "N_Insert", "Вставить со смещением", [this] { N_InsertClick(); }, QKeySequence("Ctrl+I"));
  item(comp, "N_Up", "Переместить вверх", [this] { N_UpClick(); }, QKeySequence("Ctrl+U"));
  item(comp, "N_Down", "Переместить вниз", [this] { N_DownClick(); }, QKeySequence("Ctrl+D"));
  item(comp, "N_CNew", "Обнулить текущий", [this] { N_CNewClick(); });
  item(comp, "N_PasteLib", "Вставить из библиотеки...", [this] { insertWindow_->Show(); });
  item(comp, "N_Search", "Поиск в библиотеках...", [this] {
    searchForm_->FormShow();
    searchForm_->exec();
  });
  comp->addSeparator();
  item(comp, "N_AddPart", "Добавить новую секцию", [this] { N_AddPartClick(); });
  item(comp, "N_PartGroup", "Создать группу однородных", [this] { N_PartGroupClick(); });
  item(comp, "N_InsertPart", "Вставить новую секцию", [this] { N_InsertPartClick(); });
  item(comp, "N_DeletePart", "Удалить текущую секцию", [this] { N_DeletePartClick(); });
  comp->addSeparator();
  item(comp, "N_ComProp", "Таблица выводов...", [this] { pinWindows_->ShowPinTable(); });
  item(comp, "N_ElToCom", "Привязка к корпусу...", [this] { attachWindow_->Show(); });
  QMenu* numbers = comp->addMenu(QString::fromUtf8("Номера выводов"));
  numbers->menuAction()->setObjectName("NE_PinNumbers");
  for (const auto& [name, text, mode] : {std::tuple{"NPE_Show", "Показать", 1},
                                          std::tuple{"NPE_Hide", "Скрыть", 2},
                                          std::tuple{"NPE_General", "Общие установки", 0}}) {
    const int m = mode;
    item(numbers, name, text, [this, m] { PartPinNumbersClick(m); })->setCheckable(true);
  }

  QMenu* edit = menuBar()->addMenu(QString::fromUtf8("Правка"));
  edit->menuAction()->setObjectName("N31");
  item(edit, "N_Undo", "Шаг назад", [this] { N_UndoClick(); }, QKeySequence("Ctrl+Z"));
  item(edit, "N_Redo", "Шаг вперед", [this] { N_RedoClick(); }, QKeySequence("Ctrl+Y"));
  edit->addSeparator();
  BuildEditMenu(edit);
  edit->addSeparator();
  item(edit, "N_Center", "Центрировать", [this] { WholePartCommand(CenterCurrentPart); },
       QKeySequence("Ctrl+Alt+C"));
  item(edit, "N_Rotate", "Вращать компонент", [this] { WholePartCommand(RotateCurrentPart); },
       QKeySequence("Ctrl+Alt+R"));
  item(edit, "N_VMirror", "Отразить вертикально",
       [this] { WholePartCommand(MirrorCurrentPartVertically); }, QKeySequence("Ctrl+Alt+X"));
  item(edit, "N_HMirror", "Отразить горизонтально",
       [this] { WholePartCommand(MirrorCurrentPartHorizontally); }, QKeySequence("Ctrl+Alt+Y"));

  QMenu* view = menuBar()->addMenu(QString::fromUtf8("Вид"));
  view->menuAction()->setObjectName("N37");
  item(view, "N_SymPan", "Свойства компонента", [this] { N_SymPanClick(); })->setCheckable(true);
  item(view, "N_Standart", "Стандартная", [this] {
    program_.ShowControlsBar = !program_.ShowControlsBar;
    Controls->setVisible(program_.ShowControlsBar);
    Action("N_Standart")->setChecked(program_.ShowControlsBar);
  })->setCheckable(true);
  item(view, "N_Objects", "Объекты", [this] {
    program_.ShowDrawingBar = !program_.ShowDrawingBar;
    Drawing->setVisible(program_.ShowDrawingBar);
    Action("N_Objects")->setChecked(program_.ShowDrawingBar);
  })->setCheckable(true);
  QMenu* pinNumbers = view->addMenu(QString::fromUtf8("Номера выводов"));
  pinNumbers->menuAction()->setObjectName("N_PinNumbers");
  item(pinNumbers, "NP_Show", "Показать", [this] { PinNumbersClick(true); })->setCheckable(true);
  item(pinNumbers, "NP_Hide", "Скрыть", [this] { PinNumbersClick(false); })->setCheckable(true);
  QMenu* font = pinNumbers->addMenu(QString::fromUtf8("Шрифт"));
  font->menuAction()->setObjectName("NP_Font");
  for (int size = 2; size <= 8; ++size) {
    const std::string name = "NP_" + std::to_string(size) + "pt";
    const std::string text = std::to_string(size) + " pt";
    QAction* a = font->addAction(Q(text));
    a->setObjectName(Q(name));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, platform::Guarded([this, size](auto&&...) { PinNumberFontClick(size); }));
  }
  QAction* moveText = item(view, "N_MoveText", "Позиционирование", [this] { N_MoveTextClick(); },
                           QKeySequence("F10"));
  moveText->setCheckable(true);
  view->addSeparator();
  frame_->BuildViewMenus(view);
  for (const char* name : {"N_SymPan", "N_Standart", "N_Objects"}) Action(name)->setChecked(true);

  QMenu* objects = menuBar()->addMenu(QString::fromUtf8("Объекты"));
  objects->menuAction()->setObjectName("N28");
  QMenu* layers = menuBar()->addMenu(QString::fromUtf8("Cлой"));
  layers->menuAction()->setObjectName("N39");
  BuildObjectsMenus(objects, layers);

  QMenu* help = menuBar()->addMenu(QString::fromUtf8("Справка"));
  help->menuAction()->setObjectName("N40");
  frame_->BuildHelpMenu(help);

  GridPopup = new QMenu(this);
  GridPopup->setObjectName("GridPopup");
  item(GridPopup, "N2", "Вставить компонент", [this] { N_InsertClick(); });
  item(GridPopup, "N3", "Удалить компонент", [this] { N_DeleteCompClick(); });
  item(GridPopup, "N5", "Переместить вверх", [this] { N_UpClick(); });
  item(GridPopup, "N7", "Переместить вниз", [this] { N_DownClick(); });
  PartPopup = new QMenu(this);
  PartPopup->setObjectName("PartPopup");
  item(PartPopup, "NPAdd", "Добавить", [this] { N_AddPartClick(); });
  item(PartPopup, "NPInsert", "Вставить", [this] { N_InsertPartClick(); });
  item(PartPopup, "NPDelete", "Удалить", [this] { N_DeletePartClick(); });
  BuildPopups();
}

void TForm1::BuildToolBars() {
  Controls = addToolBar(QString::fromUtf8("Стандартная"));
  Controls->setObjectName("Controls");
  auto button = [this](QToolBar* bar, const char* name, const char* text, std::function<void()> f) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(text));
    if (f)
      connect(b, &QToolButton::clicked, this, platform::Guarded([f](auto&&...) { f(); }));
    else
      b->setEnabled(false);
    bar->addWidget(b);
    return b;
  };
  button(Controls, "SBNew", "Новая", [this] { N_NewClick(); });
  button(Controls, "SBOpen", "Открыть", [this] { N_OpenClick(); });
  button(Controls, "SBSave", "Сохранить", [this] { N_SaveClick(); });
  Controls->addSeparator();
  button(Controls, "SBUndo", "↶", [this] { N_UndoClick(); });
  button(Controls, "SBRedo", "↷", [this] { N_RedoClick(); });
  button(Controls, "SBCut", "✂", [this] { N_CutClick(); });
  button(Controls, "SBCopy", "⎘", [this] { N_CopyClick(); });
  button(Controls, "SBPaste", "📋", [this] { N_PasteClick(); });
  Controls->addSeparator();
  frame_->AddViewControls(Controls);
  SBZoomArea = button(Controls, "SBZoomArea", "⬚", [this] { SBZoomAreaClick(); });
  SBZoomArea->setToolTip(QString::fromUtf8("Масштабировать окно"));
  BuildDrawingBar();
}

void TForm1::BuildPanels() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  DrawGrid1 = new TComponentGrid(program_.Doc.library, central);
  DrawGrid1->OnSelectCell = [this](int row) { DrawGrid1SelectCell(row); };
  DrawGrid1->OnPopup = [this](const QPoint& at) { GridPopup->popup(at); };
  GroupBox1 = new QGroupBox(QString::fromUtf8("Компонент"), central);
  GroupBox1->setObjectName("GroupBox1");
  Image1 = new platform::DrawingArea(GroupBox1);
  Image1->setObjectName("Image1");
  connect(Image1, &platform::DrawingArea::ImageAboutToChange, this, [this] {
    program_.View.View.Canvas = nullptr;
    canvas_.reset();
  });
  connect(Image1, &platform::DrawingArea::Resized, this,
          platform::Guarded([this](int w, int h) { ImageResized(w, h); }));
  TabSet1 = new QTabBar(GroupBox1);
  TabSet1->setObjectName("TabSet1");
  TabSet1->setShape(QTabBar::RoundedSouth);
  TabSet1->setDrawBase(false);
  TabSet1->setExpanding(false);
  connect(TabSet1, &QTabBar::currentChanged, this,
          platform::Guarded([this](int i) { TabSet1Change(i); }));
  TabSet1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TabSet1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int tab = TabSet1->tabAt(at);
    if (tab >= 0) TabSet1->setCurrentIndex(tab);
    PartPopup->popup(TabSet1->mapToGlobal(at));
  });
  frame_->BuildScrollBars(GroupBox1);
  frame_->ConnectWheel(Image1);
  BuildPropertiesPanel(GroupBox1);
  BuildLayersPanel(central);
  Image1->setFocusPolicy(Qt::ClickFocus);
  Image1->setMouseTracking(true);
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
}

void TForm1::BuildPropertiesPanel(QWidget* parent) {
  Panel1 = new QFrame(parent);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  Panel1->setAutoFillBackground(true);
  // Columns wide enough for the longest captions and list items of the window's texts.
  constexpr int kLabelWidth = 124, kBoxX = 134, kBoxWidth = 150, kPanelWidth = kBoxX + kBoxWidth + 6;
  Panel1->setFixedSize(kPanelWidth, 330);
  auto label = [this](const char* name, const char* text, int y) {
    auto* l = new QLabel(QString::fromUtf8(text), Panel1);
    l->setObjectName(name);
    l->setGeometry(6, y, kLabelWidth, 20);
    return l;
  };
  auto title = label("StaticText15", "Компонент", 2);
  title->setStyleSheet("font-weight: bold");
  auto* hide = new QToolButton(Panel1);
  hide->setObjectName("SpeedButton4");
  hide->setText("X");
  hide->setToolTip(QString::fromUtf8("Скрыть панель"));
  hide->setGeometry(kPanelWidth - 24, 2, 20, 18);
  connect(hide, &QToolButton::clicked, this, platform::Guarded([this](auto&&...) { N_SymPanClick(); }));

  label("StaticText1", "Тип:", 24);
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({QString::fromUtf8("Произвольный"), QString::fromUtf8("Прямоугольник"),
                       QString::fromUtf8("Микросхема")});
  ComboBox1->setGeometry(kBoxX, 22, kBoxWidth, 22);
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int i) { ComboBox1Change(i); }));

  const char sep = common::LocaleDecimalSeparator();
  struct Row {
    const char* label;
    const char* text;
  };
  const Row rows[9] = {{"", ""},
                       {"StaticText2", "Ширина:"},
                       {"StaticText5", "Между выводами:"},
                       {"StaticText6", "Выводов слева:"},
                       {"StaticText7", "Выводов справа:"},
                       {"StaticText8", "Название:"},
                       {"StaticText10", "Метка:"},
                       {"StaticText12", "Значение:"},
                       {"StaticText13", "Секция:"}};
  int y = 48;
  for (int i = 1; i <= 8; ++i) {
    label(rows[i].label, rows[i].text, y);
    auto* e = new QLineEdit(Panel1);
    e->setObjectName(QString("Edit%1").arg(i));
    e->setGeometry(kBoxX, y, i <= 2 ? kBoxWidth - 32 : kBoxWidth, 20);
    Edit[i] = e;
    if (i <= 2) commonui::FilterFloatKeys(e, sep);
    else if (i <= 4) commonui::FilterDigitKeys(e);
    if (i <= 4)
      connect(e, &QLineEdit::textEdited, this, platform::Guarded([this](const QString&) { Edit1Change(); }));
    else
      connect(e, &QLineEdit::textEdited, this,
              platform::Guarded([this, i](const QString&) { TextEditChange(i); }));
    if (i >= 5 && i <= 7) {
      auto* help = new QToolButton(Panel1);
      help->setObjectName(QString("SpeedButton%1").arg(i - 4));
      help->setText("?");
      help->setGeometry(kBoxX + kBoxWidth - 20, y, 20, 20);
      e->setFixedWidth(kBoxWidth - 24);
      const int which = i - 4;
      connect(help, &QToolButton::clicked, this, platform::Guarded([this, which](auto&&...) { HelpButtonClick(which); }));
    }
    y += 24;
  }
  Label1 = new QLabel(Panel1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(kBoxX + kBoxWidth - 28, 48, 28, 20);
  Label2 = new QLabel(Panel1);
  Label2->setObjectName("Label2");
  Label2->setGeometry(kBoxX + kBoxWidth - 28, 72, 28, 20);

  label("StaticText14", "Тип секции:", y);
  ComboBox3 = new QComboBox(Panel1);
  ComboBox3->setObjectName("ComboBox3");
  ComboBox3->addItems({QString::fromUtf8("Нормальная"), QString::fromUtf8("Питание и земля")});
  ComboBox3->setGeometry(kBoxX, y, kBoxWidth, 22);
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int i) { ComboBox3Change(i); }));
  y += 26;
  label("StaticText9", "Стандарт:", y);
  ComboBox2 = new QComboBox(Panel1);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setGeometry(kBoxX, y, kBoxWidth, 22);
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int i) { ComboBox2Change(i); }));
  for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) c->installEventFilter(new commonui::DropTypedKeys(c));
  Panel1->setFixedHeight(y + 28);
  Panel1->installEventFilter(this);
  // The sorting of the maintenance tools stays out of sight, as the import does.
  auto* sort = new QPushButton(QString::fromUtf8("Сортировка"), Panel1);
  sort->setObjectName("Button3");
  sort->setVisible(false);
  connect(sort, &QPushButton::clicked, this, platform::Guarded([this](auto&&...) { Button3Click(); }));
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
    return KeyPreview(watched, e);
  if (watched != Panel1) return QMainWindow::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      panelDragOrigin_ = static_cast<QMouseEvent*>(e)->position().toPoint();
      return true;
    case QEvent::MouseMove: {
      if (panelDragOrigin_.x() < 0) return false;
      const QPoint at = Panel1->mapToParent(static_cast<QMouseEvent*>(e)->position().toPoint());
      const QRect bevel = Image1->geometry();
      const int left = std::clamp(at.x() - panelDragOrigin_.x(), bevel.left() + 2,
                                  std::max(bevel.left() + 2, bevel.right() - Panel1->width() - 2));
      const int top = std::clamp(at.y() - panelDragOrigin_.y(), bevel.top() + 2,
                                 std::max(bevel.top() + 2, bevel.bottom() - Panel1->height() - 2));
      Panel1->move(left, top);
      panelMoved_ = true;
      return true;
    }
    case QEvent::MouseButtonRelease:
      panelDragOrigin_ = {-1, -1};
      return true;
    default:
      return false;
  }
}

void TForm1::ArrangeControls() {
  QWidget* c = centralWidget();
  if (!c) return;
  const int w = c->width(), h = c->height();
  DrawGrid1->setGeometry(0, 0, DrawGrid1->width(), h);
  const int left = DrawGrid1->width() + 2;
  const int layersWidth = Panel2->width();
  Panel2->setGeometry(std::max(left + 52, w - layersWidth), 0, layersWidth, h);
  GroupBox1->setGeometry(left, 0, std::max(50, w - left - layersWidth - 4), h);
  // Below the group box's title, inside its frame.
  const QRect inner = GroupBox1->contentsRect().adjusted(0, 0, 0, -4);
  const int sb = frame_->ScrollBar2->sizeHint().width();
  // The tab row shares the line of the horizontal scroll bar; its height does not wait for the
  // first tab.
  const int sh = std::max(frame_->ScrollBar1->sizeHint().height(), TabSet1->fontMetrics().height() + 12);
  const int bw = std::max(20, inner.width() - sb - 4);
  const int bh = std::max(20, inner.height() - sh - 4);
  const int bx = inner.left() + 2, by = inner.top() + 2;
  Image1->setGeometry(bx, by, bw, bh);
  TabSet1->setGeometry(bx, by + bh, bw / 2, sh);
  frame_->ScrollBar1->setGeometry(bx + bw / 2, by + bh, bw - bw / 2, sh);
  frame_->ScrollBar2->setGeometry(bx + bw, by, sb, bh);
  if (!panelMoved_) Panel1->move(bx + bw - Panel1->width() - 2, by + 2);
  Panel1->raise();
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  ArrangeControls();
}

void TForm1::ImageResized(int width, int height) {
  canvas_ = std::make_unique<platform::QtCanvas>(Image1->Image());
  libedit::TView& v = program_.View.View;
  const double scale = v.Scale, ox = v.OriginX, oy = v.OriginY;
  view::ViewCreate(v, *canvas_, width / 2, height / 2);
  v.Scale = scale, v.OriginX = ox, v.OriginY = oy;
  program_.View.ImageWidth = width;
  program_.View.ImageHeight = height;
  program_.View.RedrawNeeded = true;
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void TForm1::FormShow(const std::filesystem::path& commandLineFile) {
  if (!commandLineFile.empty()) LoadCommandLineLibrary(program_, commandLineFile);
  LibraryChanged();
}

void TForm1::FinishStartup() {
  frame_->ApplyUnitLabels();
  frame_->Start();
}

void TForm1::SaveSettingsNow() {
  PlacementToSettings(program_);
  SaveSettings(program_.Settings, registry_);
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (!closing_) {
    closing_ = true;
    frame_->Stop();
    if (!CloseProgram(program_, fileUi_, [this] { SaveSettingsNow(); })) {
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
// Library menu

void TForm1::N_NewClick() { NewLibrary(program_, fileUi_); }
void TForm1::N_OpenClick() { OpenLibraryCommand(program_, fileUi_); }
void TForm1::N_SaveClick() { SaveLibraryCommand(program_, fileUi_); }
void TForm1::N_SaveAsClick() { SaveLibraryAsCommand(program_, fileUi_); }
void TForm1::N_OpenStandClick() { OpenStandardsCommand(program_, fileUi_); }

void TForm1::N_SaveStandClick() {
  if (!SaveStandardsCommand(program_, fileUi_)) return;
  ComboBox2->clear();
  for (const std::string& name : program_.StandardNames) ComboBox2->addItem(Q(name));
  ComboBox2->setCurrentIndex(-1);
}

// Exit closes the window through FormClose, so the settings are written and the question asked.
void TForm1::N_ExitClick() { close(); }

void TForm1::Button3Click() {
  SortLibraryByName(program_);
  AfterListCommand();
}

void TForm1::LibraryChanged() {
  {
    TEditor e = Ed();
    DropStaleTargets(e);
  }
  RefreshLayerList();
  UpdateEditMenu();
  setWindowTitle(Q(program_.Caption()));
  DrawGrid1->SyncLibraryGridRows();
  SyncPartTabs();
  RefreshPropertiesPanel();
  SyncSaveControls();
  SyncUndoControls();
  program_.View.RedrawNeeded = true;
}

void TForm1::SyncSaveControls() {
  const bool enabled = !program_.Doc.saved;
  if (QAction* a = Action("N_Save")) a->setEnabled(enabled);
  if (auto* b = findChild<QToolButton*>("SBSave")) b->setEnabled(enabled);
}

void TForm1::SyncUndoControls() {
  const bool undo = CanUndoItem(program_.Doc), redo = CanRedoItem(program_.Doc);
  if (QAction* a = Action("N_Undo")) a->setEnabled(undo);
  if (QAction* a = Action("N_Redo")) a->setEnabled(redo);
  if (auto* b = findChild<QToolButton*>("SBUndo")) b->setEnabled(undo);
  if (auto* b = findChild<QToolButton*>("SBRedo")) b->setEnabled(redo);
}

// ---------------------------------------------------------------------------------------------
// The component list and its menu

void TForm1::BuildSearchWindow() {
  // The schematic program's lists, read once: the window is made at start-up.
  const auto lists = std::make_shared<TSearchLibraryLists>(ReadRegistryLibs(registry_));
  commonui::TComponentSearchHooks h;
  h.connectedLibs = [lists] { return lists->connected; };
  h.knownLibs = [lists] { return lists->known; };
  h.noCriterion = [this] { return program_.Message(kMsgNoSearchKey); };
  h.searching = [this] { return program_.Message(kMsgSearching); };
  h.foundCount = [this] { return program_.Message(kMsgFoundCount); };
  h.badLibrary = [this] { return program_.Message(kMsgBadLibraryFile); };
  h.openFound = [this](const common::TComponentHit& hit) {
    if (!OpenFoundComponent(program_, fileUi_, std::filesystem::u8path(hit.libraryPath), hit.index))
      return false;
    // The found component's row on top.
    int y = 0;
    for (int row = 0; row < program_.Doc.library.currentComponent; ++row) y += DrawGrid1->RowHeight(row);
    DrawGrid1->verticalScrollBar()->setValue(y);
    return true;
  };
  // The results saved as a library: named first, then a file of the Lib folder.
  h.nameResults = [this](common::TELibrary& results) {
    searchNameForm_->Ask(results.name, results.description);
  };
  h.libraryFolder = [this] {
    return std::filesystem::path(common::UserDialogFolder(
        DataFoldersOf(program_), (program_.ProgramFolder / "Lib").string()));
  };
  h.libraryFilter = [this] { return program_.Message(6); };
  h.chooseResultsFile = [this](const std::string& filter, const std::filesystem::path& folder)
      -> std::optional<std::filesystem::path> {
    if (chooseResultsFile) return chooseResultsFile();
    std::string start = folder.string();
    return frame_->ChooseSaveFile(filter + "|*.eli", {}, "eli", start);
  };
  h.overwriteQuestion = [this] { return program_.Message(kMsgReplaceFile); };
  h.saveFailed = [this](const std::filesystem::path& file, const std::exception& e) {
    return WriteFailureText(program_.Lang, file, e);
  };
  searchForm_ = new commonui::TSearchForm(std::move(h), this);
  searchNameForm_ = new commonui::TNameCommentForm("TSearch_1Form", searchForm_);
}

void TForm1::DrawGrid1SelectCell(int row) {
  if (!SelectComponent(program_.Doc, row)) return;
  AfterListCommand();
}

void TForm1::AfterListCommand() {
  TEditor e = Ed();
  DropStaleTargets(e);
  RefreshLayerList();
  UpdateEditMenu();
  DrawGrid1->SyncLibraryGridRows();
  SyncPartTabs();
  RefreshPropertiesPanel();
  SyncUndoControls();
  program_.View.RedrawNeeded = true;
}

void TForm1::N_AddClick() {
  AddComponent(program_.Doc);
  AfterListCommand();
}
void TForm1::N_DeleteCompClick() {
  DeleteComponent(program_.Doc);
  AfterListCommand();
}
void TForm1::N_InsertClick() {
  InsertComponent(program_.Doc);
  AfterListCommand();
}
void TForm1::N_UpClick() {
  MoveComponentUp(program_.Doc);
  AfterListCommand();
}
void TForm1::N_DownClick() {
  MoveComponentDown(program_.Doc);
  AfterListCommand();
}
void TForm1::N_CNewClick() {
  ResetCurrentComponent(program_.Doc);
  AfterPartCommand();
}

// ---------------------------------------------------------------------------------------------
// Parts

void TForm1::SyncPartTabs() {
  const std::vector<PartTab> tabs = RebuildPartTabs(program_.Doc);
  const QSignalBlocker block(TabSet1);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (static_cast<int>(i) >= TabSet1->count()) TabSet1->addTab(QString());
    TabSet1->setTabText(static_cast<int>(i), Q(tabs[i].text));
  }
  while (TabSet1->count() > static_cast<int>(tabs.size())) TabSet1->removeTab(TabSet1->count() - 1);
  TabSet1->setCurrentIndex(program_.Doc.currentPart);
}

void TForm1::AfterPartCommand() {
  TEditor e = Ed();
  DropStaleTargets(e);
  RefreshLayerList();
  UpdateEditMenu();
  SyncPartTabs();
  RefreshPropertiesPanel();
  SyncUndoControls();
  DrawGrid1->RefreshRows();
  program_.View.RedrawNeeded = true;
}

void TForm1::TabSet1Change(int index) {
  if (index < 0) return;
  program_.Doc.currentPart = index;
  {
    TEditor e = Ed();
    DropStaleTargets(e);
  }
  RefreshLayerList();
  UpdateEditMenu();
  RefreshPropertiesPanel();
  program_.View.RedrawNeeded = true;
}

void TForm1::N_AddPartClick() {
  AddPart(program_.Doc);
  AfterPartCommand();
}
void TForm1::N_InsertPartClick() {
  InsertPart(program_.Doc);
  AfterPartCommand();
}
void TForm1::N_DeletePartClick() {
  DeletePart(program_.Doc);
  AfterPartCommand();
}

void TForm1::N_PartGroupClick() {
  TERecord* part = CurrentPart(program_.Doc);
  if (part == nullptr) return;
  if (part->partType == kPartPower) {
    if (platform::MessageYesNo(program_.Message(kMsgPartGroupPower)) != platform::MsgResult::Yes)
      return;
    part->partType = kPartNormal;
    RefreshPropertiesPanel();
  }
  const std::string answer = platform::InputBox(program_.Message(kMsgPartGroupCaption),
                                                program_.Message(kMsgPartGroupPrompt), "2");
  const std::optional<long long> n = ParsePartCount(answer);
  if (!n || *n > kMaxGroupParts) {
    platform::ShowMessage(program_.Message(kMsgWholeNumber));
    return;
  }
  MakePartGroup(program_.Doc, *n);
  AfterPartCommand();
}

void TForm1::PartPinNumbersClick(int mode) {
  TERecord* part = CurrentPart(program_.Doc);
  if (part == nullptr) return;
  part->pinNumberMode = mode;
  SyncSectionGroup(program_.Doc.current, static_cast<std::size_t>(program_.Doc.currentPart));
  CommitCurrentComponent(program_.Doc);
  MarkLibraryModified(program_.Doc);
  FillPropertyEdits();
  program_.View.RedrawNeeded = true;
}

// ---------------------------------------------------------------------------------------------
// Edit and View

void TForm1::N_UndoClick() {
  TEditor e = Ed();
  UndoCommand(e);
  AfterPartCommand();
}
void TForm1::N_RedoClick() {
  TEditor e = Ed();
  RedoCommand(e);
  AfterPartCommand();
}

void TForm1::WholePartCommand(void (*command)(ComponentDocument&)) {
  command(program_.Doc);
  AfterPartCommand();
}

void TForm1::SyncPinNumberChecks() {
  Action("NP_Show")->setChecked(program_.Settings.NP_Show);
  Action("NP_Hide")->setChecked(program_.Settings.NP_Hide);
  const int item = PinNumberFontItem(program_.Settings.numfsize);
  for (int size = 2; size <= 8; ++size)
    Action(("NP_" + std::to_string(size) + "pt").c_str())->setChecked(item == size - 2);
}

void TForm1::PinNumbersClick(bool show) {
  program_.Settings.NP_Show = show;
  program_.Settings.NP_Hide = !show;
  SyncPinNumberChecks();
  program_.View.RedrawNeeded = true;
}

void TForm1::PinNumberFontClick(int size) {
  program_.Settings.numfsize = size;
  SyncPinNumberChecks();
  program_.View.RedrawNeeded = true;
}

void TForm1::N_SymPanClick() {
  program_.ShowPanel = !program_.ShowPanel;
  Panel1->setVisible(program_.ShowPanel);
  Action("N_SymPan")->setChecked(program_.ShowPanel);
}

// ---------------------------------------------------------------------------------------------
// The properties panel

void TForm1::RefreshPropertiesPanel() {
  const TERecord* part = CurrentPart(program_.Doc);
  panelUpdating_ = true;
  const int kind = part ? part->symbolKind : 0;
  ComboBox1->setCurrentIndex(kind >= 0 && kind <= 2 ? kind : -1);
  for (int i = 1; i <= 4; ++i) Edit[i]->setEnabled(kind == kKindRectangle || kind == kKindChip);
  FillPropertyEdits();
  panelUpdating_ = false;
  RefreshLayerList();
}

void TForm1::FillPropertyEdits() {
  const bool updating = panelUpdating_;
  panelUpdating_ = true;
  const ComponentDocument& d = program_.Doc;
  const TERecord* part = CurrentPart(program_.Doc);
  const double f = program_.Settings.UnitFactor;
  const char sep = common::LocaleDecimalSeparator();
  auto length = [&](double v) {
    return Q(common::FormatReal(common::RoundHalfEvenReal(v / f * 1000.0) / 1000.0, sep));
  };
  auto set = [](QLineEdit* e, const QString& t) {
    if (e->text() != t) e->setText(t);
  };
  set(Edit[1], length(part ? part->width : 0.0));
  set(Edit[2], length(d.defaults.spacingY));
  set(Edit[3], QString::number(part ? part->pinsLeft : 0));
  set(Edit[4], QString::number(part ? part->pinsRight : 0));
  const TERecord* first = d.current.empty() ? nullptr : &d.current.front();
  set(Edit[5], Q(first ? first->componentName : std::string()));
  set(Edit[6], Q(first ? first->prefix : std::string()));
  set(Edit[7], Q(part ? part->value : std::string()));
  set(Edit[8], Q(part ? part->partName : std::string()));
  ComboBox3->setCurrentIndex(part ? part->partType : 0);
  const int mode = part ? part->pinNumberMode : 0;
  Action("NPE_General")->setChecked(mode == 0);
  Action("NPE_Show")->setChecked(mode == 1);
  Action("NPE_Hide")->setChecked(mode == 2);
  panelUpdating_ = updating;
}

void TForm1::ComboBox1Change(int kind) {
  if (panelUpdating_ || kind < 0) return;
  ClearEditorView();
  panelEditsLive_ = false;
  ComponentDocument& d = program_.Doc;
  d.pinNumberMenu = program_.Settings.NP_Show   ? PinNumberMenu::Show
                    : program_.Settings.NP_Hide ? PinNumberMenu::Hide
                                                : PinNumberMenu::General;
  RegeneratePartKind(d, kind);  // one snapshot
  for (int i = 1; i <= 4; ++i) Edit[i]->setEnabled(kind == kKindRectangle || kind == kKindChip);
  FillPropertyEdits();
  panelEditsLive_ = true;
  RefreshLayerList();
  SyncUndoControls();
  RepaintNow();
}

void TForm1::Edit1Change() {
  if (panelUpdating_ || !panelEditsLive_) return;
  TERecord* part = CurrentPart(program_.Doc);
  if (part == nullptr) return;
  program_.View.RepaintGate = true;
  ClearEditorView();
  const char sep = common::LocaleDecimalSeparator();
  const double f = program_.Settings.UnitFactor;
  // Each box read in turn: a box that holds no number stops here, with the ones before it applied.
  if (!Edit[1]->text().isEmpty()) part->width = common::ParseReal(Edit[1]->text().toStdString(), sep) * f;
  if (!Edit[2]->text().isEmpty())
    program_.Doc.defaults.spacingY = common::ParseReal(Edit[2]->text().toStdString(), sep) * f;
  for (int i : {3, 4}) {
    if (Edit[i]->text().isEmpty()) continue;
    bool ok = false;
    const int n = Edit[i]->text().toInt(&ok);
    if (!ok || n > kMaxSidePins) {
      // Not taken: the box shows the count the part keeps.
      FillPropertyEdits();
      break;
    }
    (i == 3 ? part->pinsLeft : part->pinsRight) = n;
  }
  ResetPartLayers(program_.Doc, *part);
  SyncSectionGroup(program_.Doc.current, static_cast<std::size_t>(program_.Doc.currentPart));
  RedrawEditor();
  RefreshLayerList();
  MarkLibraryModified(program_.Doc);
}

void TForm1::TextEditChange(int edit) {
  if (panelUpdating_) return;
  ComponentDocument& d = program_.Doc;
  TERecord* part = CurrentPart(d);
  if (part == nullptr || d.current.empty()) return;
  const std::string text = Edit[edit]->text().toStdString();
  platform::Canvas* canvas = program_.View.View.Canvas;
  const double scale = program_.View.View.Scale;
  auto refit = [&](TERecord& p) {
    if (canvas) UpdateTextShapes(p, d.current, *canvas, scale);
  };
  switch (edit) {
    case 5:
    case 6:
      (edit == 5 ? d.current.front().componentName : d.current.front().prefix) = text;
      for (TERecord& p : d.current) refit(p);
      break;
    case 7:
      part->value = text;
      refit(*part);
      break;
    case 8:
      RenameSection(d.current, static_cast<std::size_t>(d.currentPart), text);
      refit(*part);
      SyncPartTabs();
      break;
    default:
      return;
  }
  MarkLibraryModified(d);
  d.skipCommit = false;
  CommitCurrentComponent(d);
  DrawGrid1->RefreshRows();
  program_.View.RedrawNeeded = true;
}

void TForm1::ComboBox2Change(int index) {
  if (!PickStandard(program_, index)) return;
  RefreshPropertiesPanel();
  SyncPartTabs();
  SyncUndoControls();
  RepaintNow();
}

void TForm1::ComboBox3Change(int type) {
  if (panelUpdating_ || type < 0) return;
  const std::int32_t other = SetPartType(program_.Doc, type);
  if (other >= 0)
    platform::ShowMessage(PowerPartNotice(program_.Lang,
                                          program_.Doc.current[static_cast<std::size_t>(other)].partName));
  MarkLibraryModified(program_.Doc);
  program_.Doc.skipCommit = false;
  CommitCurrentComponent(program_.Doc);
}

void TForm1::HelpButtonClick(int button) {
  platform::ShowMessage(program_.Message(kMsgHelpName + button - 1));
}

// ---------------------------------------------------------------------------------------------
// The repaint cycle

PartDrawOptions TForm1::DrawOptions() const {
  PartDrawOptions o;
  o.menuShowsNumbers = program_.Settings.NP_Show;
  o.numberFontSize = program_.Settings.numfsize;
  o.mainScale = program_.View.View.Scale;
  o.handleDragging = editor_.HandleDragShape >= 0;
  return o;
}

void TForm1::ClearEditorView() {
  if (!program_.View.RepaintGate || program_.View.View.Canvas == nullptr) return;
  view::ViewClear(program_.View.View);
}

void TForm1::RedrawEditor() {
  SymbrantProgram& p = program_;
  if (!p.View.RepaintGate || p.View.View.Canvas == nullptr) return;
  SyncPartTabs();
  libedit::TView& v = p.View.View;
  if (p.Settings.N_Grid) libedit::DrawEditorGrid(v, p.Settings.gridsize, p.Settings.N_GCenter);
  if (p.Settings.N_Coord) libedit::DrawEditorAxes(v, p.Settings.coordcolor);
  if (TERecord* part = CurrentPart(p.Doc)) {
    DrawPart(*part, v, DrawOptions());
    TEditor e = Ed();
    DrawEditorOverlay(e);
  }
  if (CommitCurrentComponent(p.Doc)) {
    DrawGrid1->Options = DrawOptions();
    DrawGrid1->RefreshRows();
  }
  p.View.RepaintGate = false;
  Image1->update();
}

void TForm1::RepaintNow() {
  // With the gate closed the next tick draws instead.
  if (!program_.View.RepaintGate || program_.View.View.Canvas == nullptr) {
    program_.View.RedrawNeeded = true;
    return;
  }
  ClearEditorView();
  RedrawEditor();
}

}  // namespace symbols
