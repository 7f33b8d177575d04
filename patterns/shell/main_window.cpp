#include "patterns/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <exception>

#include "common/libedit/grid.h"
#include "common/ui/pattern_search.h"
#include "common/ui/tool_icons.h"
#include "common/libedit/ui/panel_drag.h"
#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/registry.h"
#include "patterns/model/draw.h"
#include "patterns/model/editing.h"
#include "patterns/model/parametric.h"
#include "patterns/shell/pcad_import_command.h"
#include "patterns/shell/insert_windows.h"
#include "patterns/shell/object_windows.h"
#include "patterns/shell/pad_windows.h"
#include "patterns/shell/texts.h"

namespace patterns {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

constexpr int kMsgScaleCaption = 7;
constexpr int kMsgScalePrompt = 8;
constexpr int kMsgGridCaption = 13;
constexpr int kMsgGridPrompt = 14;

// The size fields: a length's keys, but no '-' (a size is never negative).
class SizeKeyValidator : public commonui::FloatKeyValidator {
 public:
  using FloatKeyValidator::FloatKeyValidator;
  State validate(QString& input, int& pos) const override {
    if (input.contains('-')) return Invalid;
    return FloatKeyValidator::validate(input, pos);
  }
};

}  // namespace

TForm1::TForm1(const std::filesystem::path& programFolder, platform::Registry& registry,
               platform::ProcessStarter& starter)
    : registry_(registry) {
  setObjectName("TForm1");
  PadrennProgram& p = program_;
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
  alignSnap_ = !p.Settings.gorient;
  PlacementFromSettings(p);
  files_ = FileDocument(p);
  p.Doc.savedChanged = [this] { SyncSaveControls(); };
  p.UndoHooks.buttonsChanged = [this] { SyncUndoControls(); };
  p.UndoHooks.restored = [this] {
    RefreshPropertiesPanel();
    program_.View.RedrawNeeded = true;
  };
  fileUi_.libraryChanged = [this] { LibraryChanged(); };

  libedit::TEditorFrameBinding b;
  PadrennSettings& s = p.Settings;
  b.gridStep = &s.gsize;
  b.gridStandards = &s.GridStandards;
  b.gridOn = &s.engrid;
  b.alignSnap = &alignSnap_;
  b.alignCentre = &s.gorient;
  b.axesOn = &s.encoord;
  b.axesColor = &s.ccolor;
  b.unitMm = &s.NM_mm;
  b.unitMil = &s.NM_mil;
  b.unitInch = &s.NM_inch;
  b.unitLabel = &s.UnitLabel;
  b.unitFactor = &s.UnitFactor;
  b.message = [this](int n) { return program_.Message(n); };
  b.msgScaleCaption = kMsgScaleCaption;
  b.msgScalePrompt = kMsgScalePrompt;
  b.msgGridCaption = kMsgGridCaption;
  b.msgGridPrompt = kMsgGridPrompt;
  b.takeUnitFromChecks = [this] { SetUnitFromChecks(program_.Settings); };
  b.unitLabelsChanged = [this] {
    Label1->setText(Q(program_.Settings.UnitLabel));
    Label2->setText(Q(program_.Settings.UnitLabel));
    ApplyDialogUnitLabels();
    // Shown anew in the new unit while filling, so the pattern is not rebuilt.
    const bool filling = panelFilling_;
    panelFilling_ = true;
    FillParameterEdits();
    panelFilling_ = filling;
  };
  b.repaintNow = [this] { RepaintNow(); };
  b.timedRepaint = [this] {
    ClearEditorView();
    RedrawEditor();
  };
  b.helpFile = programFolder / kHelpFile;
  b.programName = kProgramName;
  libedit::TEditorFrameNames& n = b.names;
  n.zoom = {"N251", "N501", "N751", "N1001", "N1501", "N2001", "N3001", "N4001"};
  n.scaleOther = "N22";
  n.unitsMenu = "N52";
  n.axes = "N45";
  n.axesColour = "N53";
  n.grid = "N47";
  n.stepsMenu = "N49";
  n.stepOther = "NG_Other";
  n.standards = "N51";
  n.alignMenu = "N54";
  n.alignSnap = "N55";
  n.alignCentre = "N56";
  n.help = "N11";
  n.about = "N13";
  frame_ = std::make_unique<libedit::TEditorFrame>(this, p.View, std::move(b), starter);
  frame_->imageReady = [this] { return canvas_ != nullptr; };
  fileUi_.chooseOpenFile = [this](const std::string& filter) {
    return frame_->ChooseOpenFile(filter, program_.Settings.opendir);
  };
  fileUi_.chooseSaveFile = [this](const std::string& filter, const std::filesystem::path& current) {
    return frame_->ChooseSaveFile(filter, current, "lib", program_.Settings.savedir);
  };

  setWindowTitle(Q(p.Caption()));
  BuildMenus();
  BuildToolBars();
  BuildPanels();
  commonui::SetToolIcons(this);
  BuildPopups();
  BuildDialogWindows();
  frame_->BuildStatusBar();

  p.View.View.Scale = 2.0;
  NewPadrennLibrary(p);
  LoadStandardsList(p);
  SyncStandards();
  frame_->SyncScaleControls();
  frame_->UpdateGridCaptions();
  LibraryChanged();
  resize(1000, 700);
  if (report.showReadError) platform::ShowMessage(p.Message(kMsgRegistryReadError));
}

TForm1::~TForm1() {
  program_.View.View.Canvas = nullptr;
  program_.Doc.savedChanged = nullptr;
  program_.UndoHooks = {};
}

QAction* TForm1::Action(const char* name) const { return findChild<QAction*>(name); }

libedit::LibraryDocument& TForm1::Files() { return files_; }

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
  auto later = [](QMenu* m, const char* name, const char* text, QKeySequence key = {}) {
    // The dialogs and the editing with the mouse behind these items come later.
    QAction* a = m->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setEnabled(false);
    return a;
  };

  QMenu* lib = menuBar()->addMenu(QString::fromUtf8("Библиотека"));
  lib->menuAction()->setObjectName("N1");
  item(lib, "N_New", "Новая", [this] { N_NewClick(); }, QKeySequence("Ctrl+N"));
  item(lib, "N_Open", "Открыть...", [this] { N_OpenClick(); }, QKeySequence("Ctrl+O"));
  item(lib, "N_Save", "Сохранить", [this] { N_SaveClick(); }, QKeySequence("Ctrl+S"));
  item(lib, "SaveAs", "Сохранить как...", [this] { SaveAsClick(); });
  QMenu* import = lib->addMenu(QString::fromUtf8("Импорт"));
  import->menuAction()->setObjectName("N25");
  item(import, "PCADASCIIlia1", "P-CAD ASCII (*.lia)", [this] { PCADASCIIlia1Click(*this); });
  later(lib, "N_LibProp", "Представление библиотеки...");
  lib->addSeparator();
  item(lib, "N_OpenStand", "Открыть стандарты", [this] { N_OpenStandClick(); });
  item(lib, "N_SaveStand", "Сохранить стандарты", [this] { N_SaveStandClick(); });
  lib->addSeparator();
  item(lib, "N_Exit", "Выход", [this] { N_ExitClick(); });

  QMenu* pat = menuBar()->addMenu(QString::fromUtf8("Корпус"));
  pat->menuAction()->setObjectName("N7");
  item(pat, "N_Add", "Добавить в библиотеку", [this] { N_AddClick(); }, QKeySequence("Ctrl+Ins"));
  item(pat, "N_DeleteComp", "Удалить из библиотеки", [this] { N_DeleteCompClick(); },
       QKeySequence("Ctrl+Del"));
  item(pat, "N_Insert", "Вставить со смещением", [this] { N_InsertClick(); }, QKeySequence("Ctrl+I"));
  item(pat, "N_Up", "Переместить вверх", [this] { N_UpClick(); }, QKeySequence("Ctrl+U"));
  item(pat, "N_Down", "Переместить вниз", [this] { N_DownClick(); }, QKeySequence("Ctrl+D"));
  item(pat, "N_NewComp", "Обнулить текущий", [this] { N_NewCompClick(); });
  pat->addSeparator();
  later(pat, "N17", "Вставить из библиотеки...");
  later(pat, "N19", "Вставить компонент...");
  later(pat, "N16", "Поиск в библиотеках...");
  later(pat, "N_ContParam", "Параметры выводов...");

  QMenu* edit = menuBar()->addMenu(QString::fromUtf8("Правка"));
  edit->menuAction()->setObjectName("N23");
  item(edit, "N_Undo", "Шаг назад", [this] { N_UndoClick(); }, QKeySequence("Ctrl+Z"));
  item(edit, "N_Redo", "Шаг вперед", [this] { N_RedoClick(); }, QKeySequence("Ctrl+Y"));
  edit->addSeparator();
  BuildEditItems(edit);
  edit->addSeparator();
  item(edit, "N_Center", "Центрировать", [this] { PatternCommand(CenterPatternOnOrigin); },
       QKeySequence("Ctrl+Alt+C"));
  item(edit, "N_Rotate", "Вращать корпус", [this] { PatternCommand(RotatePatternQuarter); },
       QKeySequence("Ctrl+Alt+R"));
  item(edit, "N_Horizontal", "Отразить вертикально", [this] { PatternCommand(MirrorPatternY); },
       QKeySequence("Ctrl+Alt+V"));
  item(edit, "N_Vertical", "Отразить горизонтально", [this] { PatternCommand(MirrorPatternX); },
       QKeySequence("Ctrl+Alt+H"));

  QMenu* view = menuBar()->addMenu(QString::fromUtf8("Вид"));
  view->menuAction()->setObjectName("N44");
  item(view, "N76", "Свойства корпуса", [this] { N76Click(); })->setCheckable(true);
  item(view, "N58", "Стандартная", [this] {
    program_.ShowControlsBar = !program_.ShowControlsBar;
    Controls->setVisible(program_.ShowControlsBar);
    Action("N58")->setChecked(program_.ShowControlsBar);
  })->setCheckable(true);
  item(view, "N60", "Объекты", [this] {
    program_.ShowDrawingBar = !program_.ShowDrawingBar;
    Drawing->setVisible(program_.ShowDrawingBar);
    Action("N60")->setChecked(program_.ShowDrawingBar);
  })->setCheckable(true);
  view->addSeparator();
  frame_->BuildViewMenus(view);
  for (const char* name : {"N76", "N58", "N60"}) Action(name)->setChecked(true);

  QMenu* objects = menuBar()->addMenu(QString::fromUtf8("Объекты"));
  objects->menuAction()->setObjectName("N41");
  QMenu* layers = menuBar()->addMenu(QString::fromUtf8("Слой"));
  layers->menuAction()->setObjectName("N2");
  BuildObjectsItems(objects, layers);

  QMenu* help = menuBar()->addMenu(QString::fromUtf8("Справка"));
  help->menuAction()->setObjectName("N10");
  frame_->BuildHelpMenu(help);

  GridPopup = new QMenu(this);
  GridPopup->setObjectName("GridPopup");
  item(GridPopup, "N36", "Вставить компонент", [this] { N_InsertClick(); });
  item(GridPopup, "N37", "Удалить компонент", [this] { N_DeleteCompClick(); });
  item(GridPopup, "N39", "Переместить вверх", [this] { N_UpClick(); });
  item(GridPopup, "N40", "Переместить вниз", [this] { N_DownClick(); });
}

void TForm1::BuildToolBars() {
  Controls = addToolBar(QString::fromUtf8("Стандартная"));
  Controls->setObjectName("Controls");
  auto button = [this](QToolBar* bar, const char* name, const char* text, const char* hint,
                       std::function<void()> f) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    if (f)
      connect(b, &QToolButton::clicked, this, platform::Guarded([f](auto&&...) { f(); }));
    else
      b->setEnabled(false);
    bar->addWidget(b);
    return b;
  };
  button(Controls, "SBNew", "Новая", "Новая библиотека", [this] { N_NewClick(); });
  button(Controls, "SBOpen", "Открыть", "Открыть библиотеку", [this] { N_OpenClick(); });
  button(Controls, "SBSave", "Сохранить", "Сохранить библиотеку", [this] { N_SaveClick(); });
  Controls->addSeparator();
  button(Controls, "SBUndo", "↶", "Шаг назад", [this] { N_UndoClick(); });
  button(Controls, "SBRedo", "↷", "Шаг вперед", [this] { N_RedoClick(); });
  // The buttons run their menu command only while its item is enabled.
  auto viaItem = [this](const char* item) {
    return [this, item] {
      if (QAction* a = Action(item); a != nullptr && a->isEnabled()) a->trigger();
    };
  };
  button(Controls, "SBCut", "✂", "Вырезать", viaItem("N_Cut"));
  button(Controls, "SBCopy", "⎘", "Копировать", viaItem("N_Copy"));
  button(Controls, "SBPaste", "📋", "Вставить", viaItem("N_Paste"));
  Controls->addSeparator();
  frame_->AddViewControls(Controls);
  SBZoomArea = button(Controls, "SBZoomArea", "⬚", "Масштабировать окно", [this] {
    TEditor e = Ed();
    ArmZoomArea(e);
  });
  BuildDrawingBar();
}

void TForm1::BuildPanels() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  libedit::TLibraryGrid::Source source;
  source.itemCount = [this] { return static_cast<int>(program_.Doc.library.patterns.size()); };
  source.selectedRow = [this] { return program_.Doc.library.selected; };
  source.drawCell = [this](int row, bool selected, platform::Canvas& canvas, libedit::CellRect cell) {
    TComRecord& pattern = program_.Doc.library.patterns[static_cast<std::size_t>(row)];
    if (selected) {
      DrawSelectedPatternCell(pattern, canvas, cell, DrawOptions());
    } else {
      DrawPatternListCell(pattern, canvas, cell);
    }
  };
  DrawGrid1 = new libedit::TLibraryGrid(std::move(source), central);
  DrawGrid1->OnSelectCell = [this](int row) { DrawGrid1SelectCell(row); };
  DrawGrid1->OnPopup = [this](const QPoint& at) { GridPopup->popup(at); };
  GroupBox1 = new QGroupBox(QString::fromUtf8("Корпус"), central);
  GroupBox1->setObjectName("GroupBox1");
  Image1 = new platform::DrawingArea(GroupBox1);
  Image1->setObjectName("Image1");
  connect(Image1, &platform::DrawingArea::ImageAboutToChange, this, [this] {
    program_.View.View.Canvas = nullptr;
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
  frame_->BuildScrollBars(GroupBox1);
  frame_->ConnectWheel(Image1);
  BuildPropertiesPanel(GroupBox1);
  // KeyPreview: every key of the form's controls passes eventFilter first.
  qApp->installEventFilter(this);
  BuildLayersPanel(GroupBox1);
  panelDrag_ = new libedit::TPanelDrag(Panel1, Image1);
}

void TForm1::BuildPropertiesPanel(QWidget* parent) {
  Panel1 = new QFrame(parent);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  Panel1->setAutoFillBackground(true);
  // Wide enough for the longest captions and list items of the window's texts.
  constexpr int kBoxX = 118, kBoxWidth = 148, kPanelWidth = kBoxX + kBoxWidth + 4;
  Panel1->setFixedWidth(kPanelWidth);
  auto label = [this](const char* name, const char* text, int y) {
    auto* l = new QLabel(QString::fromUtf8(text), Panel1);
    l->setObjectName(name);
    l->setGeometry(6, y, 110, 20);
    return l;
  };
  label("PanelTitle", "Корпус", 2)->setStyleSheet("font-weight: bold");
  auto* hide = new QToolButton(Panel1);
  hide->setObjectName("SpeedButton1");
  hide->setText("X");
  hide->setToolTip(QString::fromUtf8("Скрыть панель"));
  hide->setGeometry(kPanelWidth - 24, 2, 20, 18);
  connect(hide, &QToolButton::clicked, this, platform::Guarded([this](auto&&...) { N76Click(); }));

  label("StaticText8", "Название:", 24);
  Edit7 = new QLineEdit(Panel1);
  Edit7->setObjectName("Edit7");
  Edit7->setGeometry(kBoxX, 24, kBoxWidth, 20);
  connect(Edit7, &QLineEdit::textEdited, this,
          platform::Guarded([this](const QString&) { Edit7Change(); }));

  label("StaticText1", "Тип:", 48);
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName("ComboBox1");
  for (const ParametricKind& k : kParametricKinds) ComboBox1->addItem(QString::fromUtf8(k.item));
  ComboBox1->setGeometry(kBoxX, 46, kBoxWidth, 22);
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int i) { ComboBox1Change(i); }));

  const char sep = common::LocaleDecimalSeparator();
  const char* names[4] = {"Количество 1:", "Количество 2:", "Размер 1:", "Размер 2:"};
  int y = 72;
  for (int i = 0; i < 4; ++i) {
    label(("StaticText" + std::to_string(2 + i)).c_str(), names[i], y);
    auto* e = new QLineEdit(Panel1);
    e->setObjectName(QString("Edit%1").arg(i + 1));
    e->setGeometry(118, y, 70, 20);
    // '-' never reaches the fields; then digits, or a length's keys.
    if (i < 2) commonui::FilterDigitKeys(e);
    else e->setValidator(new SizeKeyValidator(sep, e));
    Edit[static_cast<std::size_t>(i)] = e;
    // Filling the panel or choosing a kind sets the texts, which builds the pattern from the
    // values as shown; a keystroke is one undo step.
    connect(e, &QLineEdit::textChanged, this,
            platform::Guarded([this, i](const QString&) { EditChange(i); }));
    auto* c = new QCheckBox(Panel1);
    c->setObjectName(QString("CheckBox%1").arg(i + 1));
    c->setToolTip(QString::fromUtf8("- возможность изменения"));
    c->setGeometry(kPanelWidth - 26, y, 20, 20);
    connect(c, &QCheckBox::clicked, this, platform::Guarded([this, i](bool) { CheckBoxClick(i); }));
    CheckBox[static_cast<std::size_t>(i)] = c;
    y += 24;
  }
  auto* marks = new QLabel(QString::fromUtf8("- возможность изменения"), Panel1);
  marks->setObjectName("StaticText9");
  // The note of the marks' column, to the right edge.
  marks->setGeometry(6, y, kPanelWidth - 10, 16);
  marks->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  marks->setStyleSheet("font-size: 8pt");
  y += 18;
  Label1 = new QLabel(Panel1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(192, 72 + 48, 30, 20);
  Label2 = new QLabel(Panel1);
  Label2->setObjectName("Label2");
  Label2->setGeometry(192, 72 + 72, 30, 20);

  label("StaticText10", "Стандарт:", y);
  ComboBox2 = new QComboBox(Panel1);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setGeometry(kBoxX, y, kBoxWidth, 22);
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int i) { ComboBox2Change(i); }));
  for (QComboBox* c : {ComboBox1, ComboBox2}) c->installEventFilter(new commonui::DropTypedKeys(c));
  y += 28;

  int x = 6;
  auto tool = [&](const char* name, const char* text, const char* hint, std::function<void()> f) {
    auto* b = new QToolButton(Panel1);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    b->setGeometry(x, y, 36, 24);
    x += 40;
    if (f)
      connect(b, &QToolButton::clicked, this, platform::Guarded([f](auto&&...) { f(); }));
    else
      b->setEnabled(false);
  };
  tool("SBCenter", "⊕", "Центрировать корпус", [this] { PatternCommand(CenterPatternOnOrigin); });
  tool("SBRotate", "⟳", "Вращать корпус", [this] { PatternCommand(RotatePatternQuarter); });
  tool("SBVertical", "⇅", "Отразить вертикально", [this] { PatternCommand(MirrorPatternY); });
  tool("SBHorizontal", "⇆", "Отразить горизонтально", [this] { PatternCommand(MirrorPatternX); });
  tool("SBConts", "◎", "Параметры выводов", nullptr);
  tool("SBGrid", "#", "Сетка", [this] { frame_->N_GridClick(); });
  Panel1->setFixedHeight(y + 30);
  // The sorting of the maintenance tools stays out of sight, as the import does.
  auto* sort = new QPushButton(QString::fromUtf8("Сортировка"), Panel1);
  sort->setObjectName("Button1");
  sort->setVisible(false);
  connect(sort, &QPushButton::clicked, this, platform::Guarded([this](auto&&...) { Button1Click(); }));
}

void TForm1::ArrangeControls() {
  QWidget* c = centralWidget();
  if (!c) return;
  const int w = c->width(), h = c->height();
  DrawGrid1->setGeometry(0, 0, DrawGrid1->width(), h);
  const int left = DrawGrid1->width() + 2;
  GroupBox1->setGeometry(left, 0, std::max(50, w - left - 2), h);
  const QRect inner = GroupBox1->contentsRect().adjusted(0, 0, 0, -4);
  const int sb = frame_->ScrollBar2->sizeHint().width();
  const int sh = frame_->ScrollBar1->sizeHint().height();
  const int lw = Panel2 != nullptr ? Panel2->width() + 2 : 0;
  const int bw = std::max(20, inner.width() - sb - 4 - lw);
  const int bh = std::max(20, inner.height() - sh - 4);
  const int bx = inner.left() + 2, by = inner.top() + 2;
  Image1->setGeometry(bx, by, bw, bh);
  frame_->ScrollBar1->setGeometry(bx, by + bh, bw, sh);
  frame_->ScrollBar2->setGeometry(bx + bw, by, sb, bh);
  if (Panel2 != nullptr) Panel2->setGeometry(bx + bw + sb + 2, by, Panel2->width(), bh + sh);
  if (panelDrag_ == nullptr || !panelDrag_->Moved()) Panel1->move(bx + bw - Panel1->width() - 2, by + 2);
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
  if (!commandLineFile.empty()) libedit::LoadCommandLineLibrary(Files(), commandLineFile);
  LibraryChanged();
}

void TForm1::FinishStartup() {
  frame_->ApplyUnitLabels();
  ApplyDialogUnitLabels();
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
    const bool close = libedit::CloseLibraryProgram(Files(), fileUi_, [this] {
      SaveSettingsNow();
      padWindows_->SavePadStandards();
    });
    if (!close) {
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

void TForm1::N_NewClick() { libedit::NewLibraryCommand(Files(), fileUi_); }
void TForm1::N_OpenClick() { libedit::OpenLibraryCommand(Files(), fileUi_); }
void TForm1::N_SaveClick() { libedit::SaveLibraryCommand(Files(), fileUi_); }
void TForm1::SaveAsClick() { libedit::SaveLibraryAsCommand(Files(), fileUi_); }
void TForm1::N_OpenStandClick() { libedit::OpenStandardsCommand(Files(), fileUi_); }

void TForm1::N_SaveStandClick() {
  if (libedit::SaveStandardsCommand(Files(), fileUi_)) SyncStandards();
}

void TForm1::SyncStandards() {
  ComboBox2->clear();
  for (const std::string& name : program_.StandardNames) ComboBox2->addItem(Q(name));
  ComboBox2->setCurrentIndex(-1);
  ComboBox2->setPlaceholderText(Q(program_.Message(6)));  // "Нет"
}

// Exit closes the window through FormClose, so the settings are written and the question asked.
void TForm1::N_ExitClick() { close(); }

void TForm1::Button1Click() {
  SortPatternsByName(program_.Doc, program_.Undo, program_.UndoHooks);
  AfterListCommand();
}

void TForm1::LibraryChanged() {
  setWindowTitle(Q(program_.Caption()));
  AfterListCommand();
  SyncSaveControls();
}

void TForm1::SyncSaveControls() {
  const bool enabled = !program_.Doc.saved;
  if (QAction* a = Action("N_Save")) a->setEnabled(enabled);
  if (auto* b = findChild<QToolButton*>("SBSave")) b->setEnabled(enabled);
}

void TForm1::SyncUndoControls() {
  const bool undo = libedit::CanUndoItem(program_.Undo), redo = libedit::CanRedoItem(program_.Undo);
  if (QAction* a = Action("N_Undo")) a->setEnabled(undo);
  if (QAction* a = Action("N_Redo")) a->setEnabled(redo);
  if (auto* b = findChild<QToolButton*>("SBUndo")) b->setEnabled(undo);
  if (auto* b = findChild<QToolButton*>("SBRedo")) b->setEnabled(redo);
  UpdateEditMenu();
}

// ---------------------------------------------------------------------------------------------
// The pattern list and its menu

void TForm1::DrawGrid1SelectCell(int row) {
  if (!SelectPattern(program_.Doc, program_.Undo, row, false, program_.UndoHooks)) return;
  AfterListCommand();
}

void TForm1::AfterListCommand() {
  TEditor e = Ed();
  DropStaleTargets(e);
  DrawGrid1->SyncLibraryGridRows();
  RefreshPropertiesPanel();
  SyncUndoControls();
  program_.View.RedrawNeeded = true;
}

void TForm1::N_AddClick() {
  AddPattern(program_.Doc, program_.Undo, program_.UndoHooks);
  AfterListCommand();
}
void TForm1::N_DeleteCompClick() {
  DeletePattern(program_.Doc, program_.Undo, program_.UndoHooks);
  AfterListCommand();
}
void TForm1::N_InsertClick() {
  InsertPattern(program_.Doc, program_.Undo, program_.UndoHooks);
  AfterListCommand();
}
void TForm1::N_UpClick() {
  MovePatternUp(program_.Doc);
  AfterListCommand();
}
void TForm1::N_DownClick() {
  MovePatternDown(program_.Doc);
  AfterListCommand();
}
void TForm1::N_NewCompClick() {
  ResetCurrentPattern(program_.Doc, program_.Undo, program_.UndoHooks);
  AfterPatternCommand();
}

// ---------------------------------------------------------------------------------------------
// Edit and View

void TForm1::AfterPatternCommand() {
  CommitCurrentPattern(program_.Doc);
  RefreshPropertiesPanel();
  SyncUndoControls();
  DrawGrid1->RefreshRows();
  RepaintNow();
}

void TForm1::N_UndoClick() {
  TEditor e = Ed();
  UndoCommand(e);
  AfterPatternCommand();
}
void TForm1::N_RedoClick() {
  TEditor e = Ed();
  RedoCommand(e);
  AfterPatternCommand();
}

void TForm1::PatternCommand(void (*command)(TComRecord&)) {
  command(program_.Doc.current);
  PushItemSnapshot(program_.Doc, program_.Undo, program_.UndoHooks);
  AfterPatternCommand();
}

void TForm1::N76Click() {
  program_.ShowPanel = !program_.ShowPanel;
  Panel1->setVisible(program_.ShowPanel);
  Action("N76")->setChecked(program_.ShowPanel);
}

// ---------------------------------------------------------------------------------------------
// The properties panel

void TForm1::FillParameterEdits() {
  const TComRecord& p = program_.Doc.current;
  const char sep = common::LocaleDecimalSeparator();
  const double f = program_.Settings.UnitFactor;
  const bool empty = p.kind < 0;
  const std::array<QString, 4> texts{
      empty ? QString() : QString::number(p.count1), empty ? QString() : QString::number(p.count2),
      empty ? QString() : Q(common::FormatLength(p.spacing1, f, sep)),
      empty ? QString() : Q(common::FormatLength(p.spacing2, f, sep))};
  for (std::size_t i = 0; i < 4; ++i) {
    if (Edit[i]->text() != texts[i]) Edit[i]->setText(texts[i]);
  }
}

void TForm1::RefreshPropertiesPanel() {
  const bool filling = panelFilling_;
  panelFilling_ = true;
  program_.View.RepaintGate = true;
  ClearEditorView();
  const TComRecord& p = program_.Doc.current;
  const bool known = p.kind >= 0 && static_cast<std::size_t>(p.kind) < kParametricKinds.size();
  const std::array<bool, 4> enabled =
      known ? kParametricKinds[static_cast<std::size_t>(p.kind)].enabled : std::array<bool, 4>{};
  for (std::size_t i = 0; i < 4; ++i) {
    Edit[i]->setEnabled(enabled[i]);
    CheckBox[i]->setChecked(p.flags[i]);
  }
  ComboBox1->setCurrentIndex(known ? p.kind : -1);
  FillParameterEdits();
  if (Edit7->text() != Q(p.name)) Edit7->setText(p.kind < 0 ? QString() : Q(p.name));
  RedrawEditor();
  panelFilling_ = filling;
  RefreshLayerList();
}

void TForm1::ComboBox1Change(int kind) {
  if (kind < 0) return;
  ClearEditorView();
  const char sep = common::LocaleDecimalSeparator();
  const ParameterPanel panel =
      ChooseKind(program_.Doc, kind, panelFilling_, program_.Settings.UnitFactor, sep);
  for (std::size_t i = 0; i < 4; ++i) Edit[i]->setEnabled(panel.enabled[i]);
  // Each text set runs EditChange, so the pattern ends up built from the values as shown.
  for (std::size_t i = 0; i < 4; ++i) {
    if (Edit[i]->text() != Q(panel.texts[i])) Edit[i]->setText(Q(panel.texts[i]));
  }
  if (!panelFilling_) {
    CommitCurrentPattern(program_.Doc);
    PushItemSnapshot(program_.Doc, program_.Undo, program_.UndoHooks);
  }
  DrawGrid1->RefreshRows();
  RepaintNow();
  RefreshLayerList();
}

void TForm1::EditChange(int field) {
  if (panelFilling_) return;
  const auto i = static_cast<std::size_t>(field);
  const std::string text = Edit[i]->text().toStdString();
  bool rebuilt = false;
  try {
    rebuilt = ParameterChanged(program_.Doc, field, text, panelFilling_,
                               program_.Settings.UnitFactor, common::LocaleDecimalSeparator());
  } catch (const common::ConversionError& e) {
    platform::ShowMessage(e.what());
    return;
  }
  if (!rebuilt) return;
  CommitCurrentPattern(program_.Doc);
  // A keystroke of the user's is one undo step; a text the kind box set is part of its step.
  if (Edit[i]->isModified()) {
    Edit[i]->setModified(false);
    PushItemSnapshot(program_.Doc, program_.Undo, program_.UndoHooks);
  }
  DrawGrid1->RefreshRows();
  RepaintNow();
  RefreshLayerList();
}

void TForm1::CheckBoxClick(int mark) {
  program_.Doc.current.flags[static_cast<std::size_t>(mark)] =
      CheckBox[static_cast<std::size_t>(mark)]->isChecked();
  MarkLibraryModified(program_.Doc);
  CommitCurrentPattern(program_.Doc);
}

void TForm1::Edit7Change() {
  ClearEditorView();
  program_.Doc.current.name = Edit7->text().toStdString();
  MarkLibraryModified(program_.Doc);
  CommitCurrentPattern(program_.Doc);
  DrawGrid1->RefreshRows();
  RepaintNow();
}

void TForm1::ComboBox2Change(int index) {
  if (!PickStandard(program_, index)) return;
  AfterPatternCommand();
}

// ---------------------------------------------------------------------------------------------
// The repaint cycle

libedit::PatternDrawOptions TForm1::DrawOptions() const {
  return EditorDrawOptions(program_.View.View.Scale, false,
                           padWindows_ ? padWindows_->PolygonStyle() : nullptr);
}

void TForm1::ClearEditorView() {
  if (!program_.View.RepaintGate || program_.View.View.Canvas == nullptr) return;
  view::ViewClear(program_.View.View);
}

void TForm1::RedrawEditor() {
  PadrennProgram& p = program_;
  if (!p.View.RepaintGate || p.View.View.Canvas == nullptr) return;
  libedit::TView& v = p.View.View;
  if (p.Settings.engrid) libedit::DrawEditorGrid(v, p.Settings.gsize, p.Settings.gorient);
  if (p.Settings.encoord) libedit::DrawEditorAxes(v, p.Settings.ccolor);
  libedit::DrawPatternPreview(p.Doc.current, v, DrawOptions());
  DrawEditorState();
  if (CommitCurrentPattern(p.Doc)) DrawGrid1->RefreshRows();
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

}  // namespace patterns
