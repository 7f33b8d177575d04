// The Edit, View and Objects menus of the schematic program, the zoom and grid boxes of its tool
// bar and the component library panel. The commands themselves are the editor's and the panel
// model's; here they meet the menu items, whose check marks always show the program's values.
#include "rozararez/shell/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <span>

#include "common/numformat.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/font_dialog.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"
#include "rozararez/editor/edit_commands.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/view_commands.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/editor/zoom.h"
#include "rozararez/shell/library_panel.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/texts.h"

namespace rozararez {

namespace {

constexpr int kMsgPositionMode = 29;  // "Режим позиционирования надписей компонентов"
constexpr int kMsgZoomCaption = 30;   // "Масштаб"
constexpr int kMsgZoomPrompt = 31;    // "Введите масштаб в процентах"
constexpr int kMsgGridCaption = 32;   // "Шаг сетки"
constexpr int kMsgGridPrompt = 33;    // "Введите шаг сетки"

using platform::qt::Q;

template <std::size_t N>
std::span<const char* const> Items(const std::array<const char*, N>& a) {
  return {a.data(), a.size()};
}

// The settings' label checks as the menu's groups, by code, and back.
struct LabelBinding {
  LabelGroup group;
  std::span<const char* const> names;
  std::array<bool RozararezSettings::*, 7> checks;
};
const std::array<LabelBinding, 4>& LabelBindings() {
  using S = RozararezSettings;
  static const std::array<LabelBinding, 4> b = {{
      {LabelGroup::Content, Items(kContentItems),
       {&S::NF_NoText, &S::NF_Names, &S::NF_Labels, &S::NF_Values, &S::NF_NamesOnly}},
      {LabelGroup::Position, Items(kPositionItems),
       {&S::NF_Center, &S::NF_Top, &S::NF_Right, &S::NF_Size, &S::NF_Left, &S::NF_Bottom,
        &S::NF_Corner}},
      {LabelGroup::ExtraContent, Items(kExtraContentItems),
       {&S::NFA_NoText, &S::NFA_Names, &S::NFA_Labels, &S::NFA_Values, &S::NFA_NamesOnly}},
      {LabelGroup::ExtraPosition, Items(kExtraPositionItems),
       {&S::NFA_Center, &S::NFA_Top, &S::NFA_Right, &S::NFA_Size, &S::NFA_Left, &S::NFA_Bottom,
        &S::NFA_Corner}},
  }};
  return b;
}

std::span<bool> LabelChecks(SchLabelMenu& m, LabelGroup g) {
  switch (g) {
    case LabelGroup::Content: return m.content;
    case LabelGroup::Position: return m.position;
    case LabelGroup::ExtraContent: return m.extraContent;
    case LabelGroup::ExtraPosition: return m.extraPosition;
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Wiring

void TForm1::WireViewCommands() {
  auto on = [this](const char* name, std::function<void()> handler) {
    if (QAction* a = MenuItem(name)) {
      a->setEnabled(true);
      connect(a, &QAction::triggered, this, platform::Guarded([handler](bool) { handler(); }));
    }
  };
  auto button = [this](const char* name, std::function<void()> handler) {
    if (auto* b = findChild<QToolButton*>(name)) {
      b->setEnabled(true);
      connect(b, &QToolButton::clicked, this, platform::Guarded([handler](bool) { handler(); }));
    }
  };
  RozararezSettings& s = program_->Settings;
  SchemDocument& d = document_;
  LoadLabelSettings();

  // Edit.
  on("N_SelectAll", [this] { SelectAllObjects(document_.Model); RequestRedraw(); UpdateEditMenuState(); });
  // TForm12: the shared array-paste window under this program's control names (captions
  // StaticText1..4, unit labels Label1 and Label2), so its language records find them.
  on("N_Matrix", [this, &s] {
    commonui::TForm16 dialog(this);
    dialog.setObjectName("TForm12");
    const std::pair<QLabel*, const char*> names[] = {
        {dialog.Label1, "StaticText1"}, {dialog.Label2, "StaticText2"}, {dialog.Label3, "StaticText3"},
        {dialog.Label4, "StaticText4"}, {dialog.Label5, "Label1"},      {dialog.Label6, "Label2"}};
    for (const auto& [label, name] : names) label->setObjectName(name);
    commonui::ApplyLanguageForm(&dialog, program_->Lang, LanguageProgram(), kLangMatrix);
    dialog.SetUnit(s.UnitFactor, Q(s.UnitLabel));
    dialog.PasteArray = [this](const std::vector<common::TDPoint>& offsets) {
      ArrayPasteDocumentSelection(document_, offsets, *this);
      UpdateEditMenuState();
      RequestRedraw();
    };
    dialog.exec();
  });
  on("N_InsertPage", [this] {
    AddDocumentSheet(document_, program_->Message(kMsgSheetWord), *this);
    SyncSheetTabs();
    UpdateEditMenuState();
  });
  on("N_Rotate", [this] {
    RotateDocumentSelection(document_, *this, views_.MainView);
    UpdateEditMenuState();
  });
  on("N_Group", [this] { GroupDocumentSelection(document_, *this); UpdateEditMenuState(); });
  on("N_UnGroup", [this] { UngroupDocumentSelection(document_, *this); UpdateEditMenuState(); });
  if (auto* edit = menuBar()->findChild<QMenu*>("N_Edit"))
    connect(edit, &QMenu::aboutToShow, this, platform::Guarded([this](auto&&...) { UpdateEditMenuState(); }));

  // View: tool bars and panels.
  auto panelSwitch = [this, &on](const char* name, bool RozararezSettings::*value) {
    on(name, [this, value] {
      program_->Settings.*value = !(program_->Settings.*value);
      SyncMenuChecks();
      ShowLibraryPanel();
    });
  };
  panelSwitch("N_Controls", &RozararezSettings::N_Controls);
  panelSwitch("N_Traces", &RozararezSettings::N_Traces);
  panelSwitch("N_Libraries", &RozararezSettings::N_Libraries);
  panelSwitch("N_Components", &RozararezSettings::N_Components);
  on("N_PlaceComp", [this, &s, &d] {
    s.N_PlaceComp = d.Options.N_PlaceComp = !d.Options.N_PlaceComp;
    SyncMenuChecks();
    RequestRedraw();
  });
  on("N_GroupParts", [this, &s, &d] {
    s.N_GroupParts = d.Options.N_GroupParts = !d.Options.N_GroupParts;
    SyncMenuChecks();
    FillSectionChooser(libraryPanel_, d.Options.N_GroupParts);
    if (componentColumn_) componentColumn_->ShowSections(libraryPanel_);
  });
  for (const LabelBinding& b : LabelBindings())
    for (std::size_t code = 0; code < b.names.size(); ++code)
      on(b.names[code], [this, &b, code] {
        ChooseLabelItem(document_.Labels, document_.Options, b.group, static_cast<int>(code));
        SyncMenuChecks();
        RequestRedraw();
      });
  on("NF_ChangePosition", [this] {
    if (Editor().Tool() == tsLabels) {
      Editor().SetTool(tsSelect);
    } else {
      ShowStatusHint(program_->Message(kMsgPositionMode));
      Editor().SetTool(tsLabels);
    }
    SyncMenuChecks();
  });
  for (std::size_t i = 0; i < kLabelFontItems.size(); ++i)
    on(kLabelFontItems[i], [this, &s, &d, i] {
      s.MarkFontSize = d.Options.LabelFontSize = kLabelFontSizes[i];
      SyncMenuChecks();
      RequestRedraw();
    });
  on("N_TextFont", [this, &s, &d] {
    commonui::TForm35 dialog(s.MarkFontName, this);
    dialog.exec();
    d.Options.LabelFontName = s.MarkFontName;
    if (QAction* a = MenuItem("N_TextFont")) a->setText(Q(s.MarkFontName));
    RequestRedraw();
  });
  on("NB_NetName", [this, &s, &d] {
    s.NB_NetName = d.Options.NB_NetName = true;
    s.NB_NetNumber = d.Options.NB_NetNumber = false;
    SyncMenuChecks();
    RequestRedraw();
  });
  on("NB_NetNumber", [this, &s, &d] {
    s.NB_NetName = d.Options.NB_NetName = false;
    s.NB_NetNumber = d.Options.NB_NetNumber = true;
    SyncMenuChecks();
    RequestRedraw();
  });
  for (std::size_t i = 0; i < kBusFontItems.size(); ++i)
    on(kBusFontItems[i], [this, &s, &d, i] {
      s.BusFontSize = d.Options.BusLabelFontSize = static_cast<int>(i) + 2;
      SyncMenuChecks();
      RequestRedraw();
    });
  on("NP_Show", [this, &s, &d] {
    s.NP_Show = d.Options.NP_Show = true;
    s.NP_Hide = false;
    SyncMenuChecks();
    RequestRedraw();
  });
  on("NP_Hide", [this, &s, &d] {
    s.NP_Show = d.Options.NP_Show = false;
    s.NP_Hide = true;
    SyncMenuChecks();
    RequestRedraw();
  });
  for (std::size_t i = 0; i < kPinFontItems.size(); ++i)
    on(kPinFontItems[i], [this, &s, &d, i] {
      s.PinFontSize = d.Options.PinNumberFontSize = static_cast<int>(i) + 2;
      SyncMenuChecks();
      RequestRedraw();
    });
  on("N_PowerGnd", [this] {
    TogglePowerGndHidden(document_, *this);
    SyncMenuChecks();
  });
  on("N_Stamp", [this, &s] {
    s.N_Stamp = paint_.N_Stamp = !paint_.N_Stamp;
    SyncMenuChecks();
    RequestRedraw();
  });
  on("N_PageBorder", [this, &s] {
    s.N_PageBorder = paint_.N_PageBorder = !paint_.N_PageBorder;
    SyncMenuChecks();
    RequestRedraw();
  });

  // Zoom.
  connect(Image1, &platform::DrawingArea::MouseMove, this,
          platform::Guarded([this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
            editor_.PointerSeen = true;
            editor_.PointerX = view::ViewWorldX(views_.MainView, x);
            editor_.PointerY = view::ViewWorldY(views_.MainView, y);
          }));
  for (std::size_t i = 0; i < kScaleItems.size(); ++i)
    on(kScaleItems[i], [this, i] {
      ZoomToPreset(views_, program_->Flags.ZoomHistory, static_cast<int>(i));
      AfterZoom();
    });
  on("NS_ZoomIn", [this] { NS_ZoomInClick(); });
  on("NS_ZoomOut", [this] { NS_ZoomOutClick(); });
  on("NS_Other", [this] { NS_OtherClick(); });
  button("SBZoomUndo", [this] { SBZoomUndoClick(); });
  button("SBZoomArea", [this] {
    pointerEditor_->ArmZoomArea();
  });
  CBScale = findChild<QComboBox*>("CBScale");
  CBGrid = findChild<QComboBox*>("CBGrid");
  CBScale->setEnabled(true);
  for (const char* text : kScaleTexts) CBScale->addItem(QString::fromLatin1(text));
  connect(CBScale, &QComboBox::activated, this, platform::Guarded([this](int index) {
            ZoomToPreset(views_, program_->Flags.ZoomHistory, index);
            AfterZoom();
          }));
  CBGrid->setEnabled(true);
  connect(CBGrid, &QComboBox::activated, this, platform::Guarded([this](int index) {
            if (index < 0 || index >= kGridStandardCount) return;
            program_->Settings.GridStep = program_->Settings.GridStandards[static_cast<std::size_t>(index)];
            views_.SchGrid.Step = program_->Settings.GridStep;
            UpdateGridCaptions(true);
            RequestRedraw();
          }));

  // Units and grid.
  const char* units[] = {"NM_mm", "NM_mil", "NM_inch"};
  for (int u = 0; u < 3; ++u)
    on(units[u], [this, &s, u] {
      s.NM_mm = u == 0;
      s.NM_mil = u == 1;
      s.NM_inch = u == 2;
      SetUnitFactor(s);
      SyncMenuChecks();
      UpdateGridCaptions();
    });
  on("N_Grid", [this, &s] {
    s.N_Grid = !s.N_Grid;
    ShowGrid(s.N_Grid);
    SyncMenuChecks();
    RequestRedraw();
  });
  for (int k = 0; k < kGridStandardCount; ++k)
    on(("NG_" + std::to_string(k + 1)).c_str(), [this, &s, k] {
      s.GridStep = s.GridStandards[static_cast<std::size_t>(k)];
      views_.SchGrid.Step = s.GridStep;
      UpdateGridCaptions();
      RequestRedraw();
    });
  on("NG_Other", [this, &s] {
    commonui::TForm38 dialog(this);
    dialog.SetUnit(s.UnitFactor, Q(s.UnitLabel));
    const double step = dialog.InputLength(Q(program_->Message(kMsgGridCaption)),
                                           Q(program_->Message(kMsgGridPrompt)), s.GridStep);
    if (!(step > 0.0)) {
      UpdateGridCaptions();  // a step of 0 or below would leave no grid to show
      return;
    }
    s.GridStep = step;
    views_.SchGrid.Step = step;
    UpdateGridCaptions();
    RequestRedraw();
  });
  on("N_ChangeGrid", [this, &s] {
    commonui::TForm43 dialog(std::span<double>(s.GridStandards), this);
    dialog.SetUnit(s.UnitFactor, Q(s.UnitLabel));
    dialog.UpdateGridCaptions = [this] { UpdateGridCaptions(); };
    dialog.exec();
  });

  // Objects: drawing settings.
  on("ND_LineColor", [this, &s, &d] {
    const QColor c = QColorDialog::getColor(QColor(common::RedOf(s.LineColor), common::GreenOf(s.LineColor),
                                                   common::BlueOf(s.LineColor)), this);
    if (!c.isValid()) return;
    s.LineColor = d.Options.LineColor = common::RGB(c.red(), c.green(), c.blue());
    UpdateColorMenuBitmaps();
  });
  on("ND_FillColor", [this, &s, &d] {
    const QColor c = QColorDialog::getColor(QColor(common::RedOf(s.FillColor), common::GreenOf(s.FillColor),
                                                   common::BlueOf(s.FillColor)), this);
    if (!c.isValid()) return;
    s.FillColor = d.Options.BrushColor = common::RGB(c.red(), c.green(), c.blue());
    UpdateColorMenuBitmaps();
  });
  on("ND_Font", [this, &s, &d] {
    std::string name = s.TextFontName;
    int size = s.TextFontSize;
    common::TColor color = s.TextColor;
    if (!(FontDialog ? FontDialog(name, size, color)
                     : platform::ChooseFontAndColor(name, size, color, this)))
      return;
    s.TextFontName = d.Options.TextFontName = name;
    s.TextFontSize = d.Options.TextFontSize = size;
    s.TextColor = d.Options.TextColor = color;
  });

  BuildLibraryPanel();
}

// ---------------------------------------------------------------------------------------------
// Settings

void TForm1::LoadLabelSettings() {
  const RozararezSettings& s = program_->Settings;
  for (const LabelBinding& b : LabelBindings()) {
    const std::span<bool> checks = LabelChecks(document_.Labels, b.group);
    for (std::size_t code = 0; code < checks.size(); ++code) checks[code] = s.*(b.checks[code]);
  }
  LabelMenuToOptions(document_.Labels, document_.Options);
}

void TForm1::ApplyViewSettings() {
  RozararezSettings& s = program_->Settings;
  LoadLabelSettings();
  ShowGrid(s.N_Grid);
  SyncMenuChecks();
  UpdateGridCaptions();
  SyncScaleControls();
  UpdateColorMenuBitmaps();
  ShowLibraryPanel();
  ApplyLibrarySettings();
}

void TForm1::ShowGrid(bool on) {
  const double step = program_->Settings.GridStep;
  if (!on) {
    view::GridHide(views_.SchGrid);
  } else if (views_.MainView.Canvas != nullptr) {
    view::GridCreate(views_.SchGrid, views_.MainView, step);
  } else {
    // No picture yet: the first drawing shows the dots.
    views_.SchGrid.Enabled = true;
  }
  views_.SchGrid.Step = step;
}

void TForm1::StoreViewSettings() {
  RozararezSettings& s = program_->Settings;
  for (const LabelBinding& b : LabelBindings()) {
    const std::span<bool> checks = LabelChecks(document_.Labels, b.group);
    for (std::size_t code = 0; code < checks.size(); ++code) s.*(b.checks[code]) = checks[code];
  }
}

// ---------------------------------------------------------------------------------------------
// Menu state

void TForm1::SyncMenuChecks() {
  if (program_ == nullptr) return;
  const RozararezSettings& s = program_->Settings;
  const SchOptions& o = document_.Options;
  auto check = [this](const char* name, bool on) {
    if (QAction* a = MenuItem(name)) a->setChecked(on);
  };
  check("N_Controls", s.N_Controls);
  check("N_Traces", s.N_Traces);
  check("N_Libraries", s.N_Libraries);
  check("N_Components", s.N_Components);
  check("N_PlaceComp", o.N_PlaceComp);
  check("N_GroupParts", o.N_GroupParts);
  for (const LabelBinding& b : LabelBindings()) {
    const std::span<bool> checks = LabelChecks(document_.Labels, b.group);
    for (std::size_t code = 0; code < b.names.size(); ++code) check(b.names[code], checks[code]);
  }
  check("NF_ChangePosition", Editor().Tool() == tsLabels);
  for (std::size_t i = 0; i < kLabelFontItems.size(); ++i)
    check(kLabelFontItems[i], static_cast<int>(i) == LabelFontItem(o.LabelFontSize));
  for (std::size_t i = 0; i < kBusFontItems.size(); ++i)
    check(kBusFontItems[i], static_cast<int>(i) == SmallFontItem(o.BusLabelFontSize));
  for (std::size_t i = 0; i < kPinFontItems.size(); ++i)
    check(kPinFontItems[i], static_cast<int>(i) == SmallFontItem(o.PinNumberFontSize));
  check("NB_NetName", o.NB_NetName);
  check("NB_NetNumber", o.NB_NetNumber);
  check("NP_Show", o.NP_Show);
  check("NP_Hide", !o.NP_Show);
  // The document's own setting: a file saved with hiding on shows the mark when opened.
  check("N_PowerGnd", o.N_PowerGnd);
  check("N_Stamp", paint_.N_Stamp);
  check("N_PageBorder", paint_.N_PageBorder);
  check("NM_mm", s.NM_mm);
  check("NM_mil", s.NM_mil);
  check("NM_inch", s.NM_inch);
  check("N_Grid", s.N_Grid);
}

void TForm1::UpdateEditMenuState() {
  if (program_ == nullptr) return;
  const TEditMenuState e = EditMenuStateOf(document_);
  auto enable = [this](const char* name, bool on) {
    if (QAction* a = MenuItem(name)) a->setEnabled(on);
  };
  enable("N_SelectAll", e.selectAll);
  for (const char* name : {"N_Cut", "N_Copy", "N_Delete", "N_Rotate", "N_Matrix"})
    enable(name, e.selection);
  enable("N_Group", e.group);
  enable("N_UnGroup", e.ungroup);
  enable("N_Properties", e.properties);
  enable("N_Paste", e.paste);
  enable("N_Undo", e.undo);
  enable("N_Redo", e.redo);
  if (auto* b = findChild<QToolButton*>("SBUndo")) b->setEnabled(e.undo);
  if (auto* b = findChild<QToolButton*>("SBRedo")) b->setEnabled(e.redo);
}

void TForm1::SyncScaleControls() {
  if (program_ == nullptr || CBScale == nullptr) return;
  const TScaleControls c = ScaleControlsOf(views_.MainView.Scale);
  for (std::size_t i = 0; i < kScaleItems.size(); ++i)
    if (QAction* a = MenuItem(kScaleItems[i])) a->setChecked(static_cast<int>(i) == c.checkedItem);
  if (QAction* a = MenuItem("NS_Other")) a->setChecked(c.checkedItem < 0);
  CBScale->setCurrentIndex(c.checkedItem);
  CBScale->setPlaceholderText(Q(c.text));
  if (CBScale->currentIndex() < 0) CBScale->setCurrentIndex(-1);
  if (auto* b = findChild<QToolButton*>("SBZoomUndo"))
    b->setEnabled(view::ZoomHistoryHasSteps(program_->Flags.ZoomHistory));
}

void TForm1::UpdateGridCaptions(bool fromGridBox) {
  if (program_ == nullptr || CBGrid == nullptr) return;
  const RozararezSettings& s = program_->Settings;
  const TGridCaptions c = GridCaptionsOf(s.GridStandards, s.GridStep, s.UnitLabel, s.UnitFactor);
  if (!fromGridBox) {
    CBGrid->clear();
    for (const std::string& p : c.presets) CBGrid->addItem(Q(p));
    CBGrid->setPlaceholderText(Q(c.text));
    CBGrid->setCurrentIndex(c.checkedPreset);
  }
  for (int k = 0; k < kGridStandardCount; ++k)
    if (QAction* a = MenuItem(("NG_" + std::to_string(k + 1)).c_str())) {
      a->setText(Q(c.presets[static_cast<std::size_t>(k)]));
      a->setChecked(k == c.checkedPreset);
    }
  if (QAction* a = MenuItem("NG_Other")) a->setChecked(c.checkedPreset < 0);
}

void TForm1::UpdateColorMenuBitmaps() {
  if (program_ == nullptr) return;
  auto swatch = [](common::TColor color) {
    QPixmap pm(15, 15);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(QColor(common::RedOf(color), common::GreenOf(color), common::BlueOf(color)));
    p.drawRect(0, 0, 14, 14);
    return QIcon(pm);
  };
  if (QAction* a = MenuItem("ND_LineColor")) a->setIcon(swatch(program_->Settings.LineColor));
  if (QAction* a = MenuItem("ND_FillColor")) a->setIcon(swatch(program_->Settings.FillColor));
}

// ---------------------------------------------------------------------------------------------
// Zoom

void TForm1::AfterZoom() {
  SyncScaleControls();
  ShowScrollBars();
  Redraw();
}

void TForm1::NS_ZoomInClick() {
  // The point under the mouse as the editing state recorded it last; the system cursor is never
  // moved to make the drawing area report one.
  std::optional<TDPoint> pointer;
  if (editor_.PointerSeen && Image1->underMouse())
    pointer = TDPoint{editor_.PointerX, editor_.PointerY};
  ZoomIn(views_, program_->Flags.ZoomHistory, pointer);
  AfterZoom();
}

void TForm1::NS_ZoomOutClick() {
  ZoomOut(views_, program_->Flags.ZoomHistory);
  AfterZoom();
}

void TForm1::NS_OtherClick() {
  const std::string start = TypedZoomDefault(views_.MainView.Scale);
  const std::string answer = platform::InputBox(program_->Message(kMsgZoomCaption),
                                                program_->Message(kMsgZoomPrompt), start);
  TypedZoom(views_, program_->Flags.ZoomHistory, answer, common::LocaleDecimalSeparator());
  AfterZoom();
}

void TForm1::SBZoomUndoClick() {
  PopZoomHistory(views_, program_->Flags.ZoomHistory);
  AfterZoom();
}

void TForm1::ZoomToRect(double x1, double y1, double x2, double y2) {
  rozararez::ZoomToRect(views_, program_->Flags.ZoomHistory, x1, y1, x2, y2);
  AfterZoom();
}

// ---------------------------------------------------------------------------------------------
// The library panel

void TForm1::BuildLibraryPanel() {
  libraryButtons_ = new TLibraryButtons(this);
  if (auto* bar = findChild<QToolBar*>("Libraries")) bar->addWidget(libraryButtons_);
  for (int k = 0; k < common::kLibraryTabCount; ++k)
    connect(libraryButtons_->L_Button[static_cast<std::size_t>(k)], &QToolButton::clicked, this,
            platform::Guarded([this, k](bool) { L_ButtonClick(k + 1); }));
  connect(libraryButtons_->SBLibLeft, &QToolButton::clicked, this,
          platform::Guarded([this](bool) { SBLibLeftClick(); }));
  connect(libraryButtons_->SBLibRight, &QToolButton::clicked, this,
          platform::Guarded([this](bool) { SBLibRightClick(); }));

  componentColumn_ = new TComponentColumn(libraryPanel_, document_.Options, this);
  auto* dock = new QDockWidget(this);
  dock->setObjectName("ComponentDock");
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock->setTitleBarWidget(new QWidget(dock));
  dock->setWidget(componentColumn_);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
  componentColumn_->DrawGrid1->OnSelectCell = [this](int row) { DrawGrid1SelectCell(row); };
  componentColumn_->DrawGrid1->OnClick = [this] { DrawGrid1Click(); };
  connect(componentColumn_->ComboBox1, &QComboBox::activated, this,
          platform::Guarded([this](int) { ComboBox1Change(); }));
  connect(componentColumn_->CheckBox1, &QCheckBox::clicked, this, platform::Guarded([this](bool on) {
            program_->Settings.AutoPowerParts = document_.Options.AutoPowerGround = on;
          }));
  connect(componentColumn_->CheckBox2, &QCheckBox::clicked, this, platform::Guarded([this](bool on) {
            program_->Settings.AllSections = document_.Options.PlaceAllSections = on;
            AllSectionsChanged(libraryPanel_, *pointerEditor_, on);
            RequestRedraw();
          }));
}

void TForm1::ShowLibraryPanel() {
  const RozararezSettings& s = program_->Settings;
  if (auto* bar = findChild<QToolBar*>("Controls")) bar->setVisible(s.N_Controls);
  if (auto* bar = findChild<QToolBar*>("Objects")) bar->setVisible(s.N_Traces);
  if (auto* bar = findChild<QToolBar*>("Libraries")) bar->setVisible(s.N_Libraries);
  if (auto* dock = findChild<QDockWidget*>("ComponentDock")) dock->setVisible(s.N_Components);
  ArrangeMainControls();
}

void TForm1::ApplyLibrarySettings() {
  RozararezSettings& s = program_->Settings;
  componentColumn_->CheckBox1->setChecked(s.AutoPowerParts);
  componentColumn_->CheckBox2->setChecked(s.AllSections);
  ConnectComponentLibraries(libraryPanel_, s.ConnectedLibraries, s.KnownLibraries,
                            common::ResolveLibraryFolder(s.ProgramFolder, s.LibraryFolder),
                            s.LibraryListMode);
  const common::LibraryRead read =
      ReloadFirstComponentLibrary(libraryPanel_, s.ConnectedLibraries, s.KnownLibraries);
  libraryButtons_->Show(libraryPanel_);
  componentColumn_->DrawGrid1->SetRowCount(SetLibraryGridRows(libraryPanel_));
  if (read != common::LibraryRead::Ok) ShowMessage(kMsgBadLibrary);
  DrawGrid1SelectCell(0);
}

void TForm1::DrawGrid1SelectCell(int row) {
  TComponentGrid* grid = componentColumn_->DrawGrid1;
  const int before = libraryPanel_.SelectedComponentRow;
  if (row >= 0 && row < static_cast<int>(libraryPanel_.PanelLibrary.components.size()))
    grid->SetRowHeight(before, kComponentRowHeight);
  if (rozararez::DrawGrid1SelectCell(libraryPanel_, *pointerEditor_, document_.Options, row)) {
    componentColumn_->ShowSections(libraryPanel_);
    RequestRedraw();
  }
  grid->SetRowCount(SetLibraryGridRows(libraryPanel_));
  grid->SetRowHeight(libraryPanel_.SelectedComponentRow, kSelectedComponentRowHeight);
}

void TForm1::DrawGrid1Click() {
  if (!rozararez::DrawGrid1Click(libraryPanel_, *pointerEditor_)) return;
  Image1->setCursor(Qt::DragMoveCursor);
  ReleaseToolButtons();
}

void TForm1::ReleaseToolButtons() {
  // No tool button stays down while a component is being placed.
  for (QToolButton* b : findChildren<QToolButton*>())
    if (b->isCheckable() && b->objectName().startsWith("SB") && b->objectName() != "SBLibUp")
      b->setChecked(false);
}

void TForm1::L_ButtonClick(int k) {
  componentColumn_->DrawGrid1->SetRowHeight(libraryPanel_.SelectedComponentRow, kComponentRowHeight);
  RozararezSettings& s = program_->Settings;
  if (k == 1 && libraryPanel_.LibraryTabOffset >= static_cast<int>(s.ConnectedLibraries.size()))
    return;
  const common::LibraryRead read = L_ButtonSelect(libraryPanel_, s.ConnectedLibraries, k);
  if (read == common::LibraryRead::NotALibrary &&
      common::LibraryTabIndex(libraryPanel_, s.ConnectedLibraries, k) < 0)
    return;
  libraryPanel_.SelectedComponentRow = -1;
  componentColumn_->DrawGrid1->SetRowCount(SetLibraryGridRows(libraryPanel_));
  if (read != common::LibraryRead::Ok) ShowMessage(kMsgBadLibrary);
  DrawGrid1SelectCell(0);
}

void TForm1::SBLibLeftClick() {
  common::ScrollLibraryTabs(libraryPanel_, program_->Settings.ConnectedLibraries, -1, kComponentKind);
  libraryButtons_->Show(libraryPanel_);
}

void TForm1::SBLibRightClick() {
  common::ScrollLibraryTabs(libraryPanel_, program_->Settings.ConnectedLibraries, +1, kComponentKind);
  libraryButtons_->Show(libraryPanel_);
}

void TForm1::ComboBox1Change() {
  QComboBox* box = componentColumn_->ComboBox1;
  rozararez::ComboBox1Change(libraryPanel_, *pointerEditor_, document_.Options.N_GroupParts,
                             box->currentText().toStdString(), box->currentIndex());
  componentColumn_->DrawGrid1->viewport()->update();
  RequestRedraw();
}

}  // namespace rozararez
