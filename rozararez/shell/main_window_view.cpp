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
#include "common/save_failure.h"
#include "common/ui/commands.h"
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
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/texts.h"

namespace rozararez {

namespace {

constexpr int kMsgPositionMode = 29;  // "Режим позиционирования надписей компонентов"
constexpr int kMsgZoomCaption = 30;   // "Масштаб"
constexpr int kMsgZoomPrompt = 31;    // "Введите масштаб в процентах"
constexpr int kMsgGridCaption = 32;   // "Шаг сетки"
constexpr int kMsgGridPrompt = 33;    // "Введите шаг сетки"

using platform::qt::Q;

// The span only points at the array, so it may be used on arrays that live as long as the
// bindings, such as the constant item lists.
template <std::size_t N>
std::span<const char* const> Items(const std::array<const char*, N>& a) {
  return {a.data(), a.size()};
}

// The settings' label checks as the menu's groups, by code, and back.
struct LabelBinding {
  LabelGroup group;
  std::span<const char* const> names;
  // The place in the array is the item's code. There is room for the seven items of a position
  // group; the content groups name five and leave the last two null. A loop must therefore stop at
  // the length of the LabelChecks span and not at seven.
  std::array<bool RozararezSettings::*, 7> checks;
};
// Built once and shared by LoadLabelSettings and StoreViewSettings, so loading and storing cannot
// disagree on the order. In Position, for example, code 3 is NF_Size in both directions.
// Reordering a list here changes which setting each check is kept under.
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

// The span is a writable view of the menu's own flags, so writing through it changes the menu. A
// value outside the four groups gives an empty span, over which loops do nothing.
std::span<bool> LabelChecks(SchLabelMenu& m, LabelGroup g) {
  switch (g) {
    case LabelGroup::Content: return m.content;
    case LabelGroup::Position: return m.position;
    case LabelGroup::ExtraContent: return m.extraContent;
    case LabelGroup::ExtraPosition: return m.extraPosition;
  }
  return {};
}

// The colour dialog over a drawing colour, which takes the choice; false when it was cancelled.
bool ChooseDrawColor(QWidget* parent, common::TColor& color) {
  // The dialog opens on the present colour. Qt reports a cancelled choice as an invalid colour,
  // and the caller's value is then left as it was.
  const QColor c = QColorDialog::getColor(
      QColor(common::RedOf(color), common::GreenOf(color), common::BlueOf(color)), parent);
  if (!c.isValid()) return false;
  color = common::RGB(c.red(), c.green(), c.blue());
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Wiring

void TForm1::WireViewCommands() {
  LoadLabelSettings();
  // Remembers where the mouse last was, for NS_ZoomInClick. The place is kept in pixels, because a
  // world point would go stale as soon as the view was zoomed or scrolled.
  connect(Image1, &platform::DrawingArea::MouseMove, this,
          platform::Guarded([this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
            editor_.PointerSeen = true;
            editor_.PointerPixelX = x;
            editor_.PointerPixelY = y;
          }));
  CBScale = findChild<QComboBox*>("CBScale");
  CBGrid = findChild<QComboBox*>("CBGrid");
  CBScale->setEnabled(true);
  // The index of a text is handed straight to ZoomToPreset, so the order of kScaleTexts must stay
  // that of the presets.
  for (const char* text : kScaleTexts) CBScale->addItem(QString::fromLatin1(text));
  // The activated signal comes from the user's choice alone. SyncScaleControls can therefore set
  // the index after a zoom without starting another one.
  connect(CBScale, &QComboBox::activated, this, platform::Guarded([this](int index) {
            ZoomToPreset(views_, program_->Flags.ZoomHistory, index);
            AfterZoom();
          }));
  CBGrid->setEnabled(true);
  connect(CBGrid, &QComboBox::activated, this, platform::Guarded([this](int index) {
            // An index of -1, meaning no item, or one past the standards would read outside
            // GridStandards.
            if (index < 0 || index >= kGridStandardCount) return;
            program_->Settings.GridStep = program_->Settings.GridStandards[static_cast<std::size_t>(index)];
            views_.SchGrid.Step = program_->Settings.GridStep;
            // With true the box itself is left alone: it already shows the choice, and its items
            // are not cleared from within its own signal. The menu texts and checks are still
            // brought up to date.
            UpdateGridCaptions(true);
            RequestRedraw();
          }));
  BuildLibraryPanel();
}

// ---------------------------------------------------------------------------------------------
// The Edit menu

void TForm1::N_SelectAllClick() {
  SelectAllObjects(document_.Model);
  RequestRedraw();
  UpdateEditMenuState();
}

// TForm12: the shared array-paste window under this program's control names (captions
// StaticText1..4, unit labels Label1 and Label2), so its language records find them. Made at its
// first use and kept, so that it shows the counts and spacings it was last given.
void TForm1::N_MatrixClick() {
  if (form12_ == nullptr) {
    form12_ = new commonui::TForm16(this);
    form12_->setObjectName("TForm12");
    // The names are shifted against the members: Label1 becomes "StaticText1", while Label5 takes
    // over the name "Label1". They must be set before ApplyLanguageForm, which finds the texts by
    // them.
    const std::pair<QLabel*, const char*> names[] = {
        {form12_->Label1, "StaticText1"}, {form12_->Label2, "StaticText2"},
        {form12_->Label3, "StaticText3"}, {form12_->Label4, "StaticText4"},
        {form12_->Label5, "Label1"},      {form12_->Label6, "Label2"}};
    for (const auto& [label, name] : names) label->setObjectName(name);
    commonui::ApplyLanguageForm(form12_, program_->Lang, LanguageProgram(), kLangMatrix);
    // The two callbacks divide the work: Refusal runs the check on the offsets and gives back the
    // text to show if they do not fit, and PasteArray changes the document.
    form12_->Refusal = [this](const std::vector<common::TDPoint>& offsets) {
      return common::FileRefusal(program_->Lang, kSaveFailureMessages,
                                 [&] { CheckArrayPasteFits(document_, offsets); });
    };
    form12_->PasteArray = [this](const std::vector<common::TDPoint>& offsets) {
      ArrayPasteDocumentSelection(document_, offsets, *this);
      UpdateEditMenuState();
      RequestRedraw();
    };
  }
  // Set at each opening and not only at the first, because the window is kept while the unit can
  // be changed in the View menu.
  form12_->SetUnit(program_->Settings.UnitFactor, Q(program_->Settings.UnitLabel));
  form12_->exec();
}

// The sheet is added first, so that the tabs and the menu are rebuilt from a document that already
// has it.
void TForm1::N_InsertPageClick() {
  AddDocumentSheet(document_, program_->Message(kMsgSheetWord), *this);
  SyncSheetTabs();
  UpdateEditMenuState();
}

void TForm1::N_RotateClick() {
  RotateDocumentSelection(document_, *this, views_.MainView, views_.SchGrid.Step);
  UpdateEditMenuState();
}

void TForm1::N_GroupClick() {
  GroupDocumentSelection(document_, *this);
  UpdateEditMenuState();
}

void TForm1::N_UnGroupClick() {
  UngroupDocumentSelection(document_, *this);
  UpdateEditMenuState();
}

// ---------------------------------------------------------------------------------------------
// The View menu: tool bars and panels, labels, pin numbers, frames

void TForm1::PanelSwitchClick(bool RozararezSettings::*panel) {
  // The member pointer lets one handler serve several panel switches. ShowLibraryPanel then reads
  // the switches afresh, so it need not be told which one changed.
  program_->Settings.*panel = !(program_->Settings.*panel);
  SyncMenuChecks();
  ShowLibraryPanel();
}

void TForm1::N_PlaceCompClick() {
  SchOptions& o = document_.Options;
  // The document's option is the one that is flipped, and the setting takes the result. The two
  // agree afterwards even if they differed before; N_GroupPartsClick works the same way.
  program_->Settings.N_PlaceComp = o.N_PlaceComp = !o.N_PlaceComp;
  SyncMenuChecks();
  RequestRedraw();
}

void TForm1::N_GroupPartsClick() {
  SchOptions& o = document_.Options;
  program_->Settings.N_GroupParts = o.N_GroupParts = !o.N_GroupParts;
  SyncMenuChecks();
  // The chooser's contents depend on the grouping, so it is filled with the new value before the
  // column shows it. The column is tested because it exists only once the library panel has been
  // built.
  FillSectionChooser(libraryPanel_, o.N_GroupParts);
  if (componentColumn_) componentColumn_->ShowSections(libraryPanel_);
}

// Changes the document's labels and options, not the settings; these receive the checks in
// StoreViewSettings.
void TForm1::LabelItemClick(LabelGroup group, int code) {
  // The file carries the label items: closing or New must ask before a change of them is lost.
  ChangeFileSwitch(document_, *this,
                   [&] { ChooseLabelItem(document_.Labels, document_.Options, group, code); });
  SyncMenuChecks();
  RequestRedraw();
}

// A code beyond the end of its group counts as not checked.
bool TForm1::LabelItemChecked(LabelGroup group, std::size_t code) {
  const std::span<bool> checks = LabelChecks(document_.Labels, group);
  return code < checks.size() && checks[code];
}

void TForm1::NF_ChangePositionClick() {
  // The item works as a toggle: chosen again in label positioning it goes back to the selection
  // tool. The check mark follows the tool, so the menu is synchronised after the tool has been
  // chosen.
  if (Editor().Tool() == ctLabels) {
    Editor().ChooseTool(ctSelect);
  } else {
    ShowStatusHint(program_->Message(kMsgPositionMode));
    Editor().ChooseTool(ctLabels);
  }
  SyncMenuChecks();
}

void TForm1::LabelFontClick(std::size_t item) {
  // The item is an index into the table of sizes, unlike the bus and pin sizes, which are reckoned
  // from the item number.
  program_->Settings.MarkFontSize = document_.Options.LabelFontSize = kLabelFontSizes[item];
  SyncMenuChecks();
  RequestRedraw();
}

void TForm1::N_TextFontClick() {
  RozararezSettings& s = program_->Settings;
  commonui::TForm35 dialog(s.MarkFontName, this);
  commonui::ApplyLanguageForm(&dialog, program_->Lang, LanguageProgram(), kLangLabelFont);
  dialog.exec();
  // The name is taken from the settings once the dialog has closed, however it was closed, so the
  // options and the menu text show what the settings then hold.
  document_.Options.LabelFontName = s.MarkFontName;
  if (QAction* a = MenuItem("N_TextFont")) a->setText(Q(s.MarkFontName));
  RequestRedraw();
}

// The two switches exclude each other: true sets the name and clears the number, false does the
// reverse. Settings and options get the same pair.
void TForm1::NetLabelClick(bool byName) {
  RozararezSettings& s = program_->Settings;
  SchOptions& o = document_.Options;
  s.NB_NetName = o.NB_NetName = byName;
  s.NB_NetNumber = o.NB_NetNumber = !byName;
  SyncMenuChecks();
  RequestRedraw();
}

void TForm1::BusFontClick(std::size_t item) {
  // The items start at size 2: item 0 gives 2 and item 3 gives 5. The pin number sizes follow the
  // same rule.
  program_->Settings.BusFontSize = document_.Options.BusLabelFontSize = static_cast<int>(item) + 2;
  SyncMenuChecks();
  RequestRedraw();
}

void TForm1::PinNumbersClick(bool show) {
  // The settings hold a flag for each of the two menu items, always opposite to one another; the
  // drawing goes by the single NP_Show of the options.
  program_->Settings.NP_Show = document_.Options.NP_Show = show;
  program_->Settings.NP_Hide = !show;
  SyncMenuChecks();
  RequestRedraw();
}

void TForm1::PinFontClick(std::size_t item) {
  program_->Settings.PinFontSize = document_.Options.PinNumberFontSize = static_cast<int>(item) + 2;
  SyncMenuChecks();
  RequestRedraw();
}

void TForm1::N_PowerGndClick() {
  // The file carries the switch: closing or New must ask before it is lost. It is no undo step,
  // as no view switch is.
  ChangeFileSwitch(document_, *this, [this] { TogglePowerGndHidden(document_, *this); });
  SyncMenuChecks();
}

void TForm1::N_StampClick() {
  // The paint state is flipped and the setting follows it. PointerSettings passes the same paint_
  // value on, so the pointer handlers know whether the stamp is shown.
  program_->Settings.N_Stamp = paint_.N_Stamp = !paint_.N_Stamp;
  SyncMenuChecks();
  RequestRedraw();
}

void TForm1::N_PageBorderClick() {
  program_->Settings.N_PageBorder = paint_.N_PageBorder = !paint_.N_PageBorder;
  SyncMenuChecks();
  RequestRedraw();
}

// ---------------------------------------------------------------------------------------------
// The View menu: scale, units and grid

void TForm1::ScaleClick(int item) {
  // The item is numbered like the entries of the scale box, and both go to the same ZoomToPreset.
  ZoomToPreset(views_, program_->Flags.ZoomHistory, item);
  AfterZoom();
}

// Unit 0 is mm, 1 is mil and 2 is inch; any other number would leave all three flags off.
// SetUnitFactor must run after the flags are set and before UpdateGridCaptions, which writes its
// texts with UnitFactor and UnitLabel.
void TForm1::UnitClick(int unit) {
  RozararezSettings& s = program_->Settings;
  s.NM_mm = unit == 0;
  s.NM_mil = unit == 1;
  s.NM_inch = unit == 2;
  SetUnitFactor(s);
  SyncMenuChecks();
  UpdateGridCaptions();
  // The page window may be open while the unit changes.
  if (sheets_) sheets_->Windows.DisplayUnitChanged();
}

void TForm1::N_GridClick() {
  RozararezSettings& s = program_->Settings;
  s.N_Grid = !s.N_Grid;
  ShowGrid(s.N_Grid);
  SyncMenuChecks();
  RequestRedraw();
}

void TForm1::GridStepClick(int k) {
  RozararezSettings& s = program_->Settings;
  // The index is used unchecked, so a caller must pass one from 0 to kGridStandardCount - 1.
  s.GridStep = s.GridStandards[static_cast<std::size_t>(k)];
  views_.SchGrid.Step = s.GridStep;
  UpdateGridCaptions();
  RequestRedraw();
}

void TForm1::NG_OtherClick() {
  RozararezSettings& s = program_->Settings;
  commonui::TForm38 dialog(this);
  commonui::ApplyLanguageForm(&dialog, program_->Lang, LanguageProgram(), kLangLengthEntry);
  dialog.SetUnit(s.UnitFactor, Q(s.UnitLabel));
  const double step = dialog.InputLength(Q(program_->Message(kMsgGridCaption)),
                                         Q(program_->Message(kMsgGridPrompt)), s.GridStep,
                                         commonui::TForm38::LengthUse::GridStep);
  // Written as a negation so that a result that is not a number is turned away too. The captions
  // are refreshed because the box or the menu may have to go back to the step still in force.
  if (!(step > 0.0)) {
    UpdateGridCaptions();  // a step of 0 or below would leave no grid to show
    return;
  }
  s.GridStep = step;
  views_.SchGrid.Step = step;
  UpdateGridCaptions();
  RequestRedraw();
}

void TForm1::N_ChangeGridClick() {
  RozararezSettings& s = program_->Settings;
  // The dialog gets a span over the settings' own standards and so works on them directly. Its
  // callback rewrites the menu and box texts from those values; the step in force is not touched
  // here.
  commonui::TForm43 dialog(std::span<double>(s.GridStandards), this);
  commonui::ApplyLanguageForm(&dialog, program_->Lang, LanguageProgram(), kLangGridSteps);
  dialog.SetUnit(s.UnitFactor, Q(s.UnitLabel));
  dialog.UpdateGridCaptions = [this] { UpdateGridCaptions(); };
  dialog.exec();
}

// ---------------------------------------------------------------------------------------------
// The Objects menu's drawing settings

void TForm1::ND_LineColorClick() {
  RozararezSettings& s = program_->Settings;
  // The settings' colour is changed in place by an accepted choice; a cancelled one leaves the
  // settings, the options and the menu picture as they are.
  if (!ChooseDrawColor(this, s.LineColor)) return;
  document_.Options.LineColor = s.LineColor;
  UpdateColorMenuBitmaps();
}

void TForm1::ND_FillColorClick() {
  RozararezSettings& s = program_->Settings;
  if (!ChooseDrawColor(this, s.FillColor)) return;
  // The same colour goes by two names: FillColor in the settings and BrushColor in the options.
  document_.Options.BrushColor = s.FillColor;
  UpdateColorMenuBitmaps();
}

void TForm1::ND_FontClick() {
  RozararezSettings& s = program_->Settings;
  SchOptions& o = document_.Options;
  // The dialog works on copies, so cancelling it leaves the settings and options unchanged. A
  // FontDialog set on the form is asked in place of the platform's own.
  std::string name = s.TextFontName;
  int size = s.TextFontSize;
  common::TColor color = s.TextColor;
  if (!(FontDialog ? FontDialog(name, size, color)
                   : platform::ChooseFontAndColor(name, size, color, this)))
    return;
  s.TextFontName = o.TextFontName = name;
  s.TextFontSize = o.TextFontSize = size;
  s.TextColor = o.TextColor = color;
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

// Labels and grid come before SyncMenuChecks, so that the menu shows the loaded values. The
// libraries come last: by the time an unreadable one brings up its message, the rest of the window
// is already set.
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

// Creating the grid needs a canvas. Without one only the flag is raised, and the dots wait for the
// first drawing. The step is stored in every case, so a hidden grid still has the right one, for
// instance for N_RotateClick, which passes it on.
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

// The other view handlers write the settings at the click, but the label checks live in the
// document until they are copied here. This must therefore run before the settings are saved, or
// label changes are lost.
void TForm1::StoreViewSettings() {
  RozararezSettings& s = program_->Settings;
  for (const LabelBinding& b : LabelBindings()) {
    const std::span<bool> checks = LabelChecks(document_.Labels, b.group);
    for (std::size_t code = 0; code < checks.size(); ++code) s.*(b.checks[code]) = checks[code];
  }
  StoreToolBarPlaces();
}

// ---------------------------------------------------------------------------------------------
// Menu state

// The checks and the enabled items follow the program's values in the commands' one update.
void TForm1::SyncMenuChecks() {
  // May be called before the commands exist, and then does nothing.
  if (commands_ != nullptr) commands_->Update();
}

void TForm1::UpdateEditMenuState() {
  if (program_ == nullptr) return;
  commands_->Update();
}

void TForm1::SyncScaleControls() {
  if (program_ == nullptr || CBScale == nullptr) return;
  const TScaleControls c = ScaleControlsOf(views_.MainView.Scale);
  commands_->Update();
  // With a negative index no item is chosen, and the box shows its placeholder, which carries the
  // actual scale as text. A scale between the presets can be shown this way without adding an
  // entry for it.
  CBScale->setCurrentIndex(c.checkedItem);
  CBScale->setPlaceholderText(Q(c.text));
  if (CBScale->currentIndex() < 0) CBScale->setCurrentIndex(-1);
}

// Texts are made anew from the standards, the step and the unit, so this must be called after a
// change of any of them. The parameter is true when the call comes from the grid box's own
// handler.
void TForm1::UpdateGridCaptions(bool fromGridBox) {
  if (program_ == nullptr || CBGrid == nullptr) return;
  const RozararezSettings& s = program_->Settings;
  const TGridCaptions c = GridCaptionsOf(s.GridStandards, s.GridStep, s.UnitLabel, s.UnitFactor);
  if (!fromGridBox) {
    CBGrid->clear();
    for (const std::string& p : c.presets) CBGrid->addItem(Q(p));
    CBGrid->setPlaceholderText(Q(c.text));
    // The index is set after the items, because filling an emptied box may itself choose the first
    // one.
    CBGrid->setCurrentIndex(c.checkedPreset);
  }
  // Menu items count from 1 and the presets from 0: k = 0 writes the first preset to "NG_1". An
  // item that is not in the menu is skipped.
  for (int k = 0; k < kGridStandardCount; ++k)
    if (QAction* a = MenuItem(("NG_" + std::to_string(k + 1)).c_str()))
      a->setText(Q(c.presets[static_cast<std::size_t>(k)]));
  commands_->Update();
}

void TForm1::UpdateColorMenuBitmaps() {
  if (program_ == nullptr) return;
  auto swatch = [](common::TColor color) {
    QPixmap pm(15, 15);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(QColor(common::RedOf(color), common::GreenOf(color), common::BlueOf(color)));
    // A one-pixel outline reaches one pixel beyond the given width and height, so 14 by 14 covers
    // pixels 0 to 14 and just fills the 15 by 15 picture.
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
  // The point under the mouse now: the pixel it was last moved to, read with the view of this
  // zoom, not of the one it was moved in. The system cursor is never moved to make the drawing
  // area report one.
  std::optional<TDPoint> pointer;
  // The point is passed only if the mouse has moved over the picture at least once and is over it
  // now. Otherwise the optional stays empty and ZoomIn works without a point.
  if (editor_.PointerSeen && Image1->underMouse())
    pointer = TDPoint{view::ViewWorldX(views_.MainView, editor_.PointerPixelX),
                      view::ViewWorldY(views_.MainView, editor_.PointerPixelY)};
  ZoomIn(views_, program_->Flags.ZoomHistory, pointer);
  AfterZoom();
}

void TForm1::NS_ZoomOutClick() {
  ZoomOut(views_, program_->Flags.ZoomHistory);
  AfterZoom();
}

void TForm1::NS_OtherClick() {
  const std::string start = TypedZoomDefault(views_.MainView.Scale);
  const std::optional<std::string> answer = platform::InputBox(
      program_->Message(kMsgZoomCaption), program_->Message(kMsgZoomPrompt), start);
  // A cancelled box gives no answer and leaves the view and its history alone.
  if (!answer) return;
  TypedZoom(views_, program_->Flags.ZoomHistory, *answer, common::LocaleDecimalSeparator());
  AfterZoom();
}

void TForm1::SBZoomUndoClick() {
  PopZoomHistory(views_, program_->Flags.ZoomHistory);
  AfterZoom();
}

void TForm1::ZoomToRect(double x1, double y1, double x2, double y2) {
  // The qualifier is needed because this member hides the function of the same name.
  rozararez::ZoomToRect(views_, program_->Flags.ZoomHistory, x1, y1, x2, y2);
  AfterZoom();
}

// ---------------------------------------------------------------------------------------------
// The library panel

void TForm1::BuildLibraryPanel() {
  libraryButtons_ = new TLibraryButtons(this);
  if (auto* bar = findChild<QToolBar*>("Libraries")) bar->addWidget(libraryButtons_);
  // Buttons are stored from 0 but tabs are numbered from 1, so the first button calls
  // L_ButtonClick(1).
  for (int k = 0; k < common::kLibraryTabCount; ++k)
    connect(libraryButtons_->L_Button[static_cast<std::size_t>(k)], &QToolButton::clicked, this,
            platform::Guarded([this, k](bool) { L_ButtonClick(k + 1); }));
  connect(libraryButtons_->SBLibLeft, &QToolButton::clicked, this,
          platform::Guarded([this](bool) { SBLibLeftClick(); }));
  connect(libraryButtons_->SBLibRight, &QToolButton::clicked, this,
          platform::Guarded([this](bool) { SBLibRightClick(); }));

  componentColumn_ = new TComponentColumn(libraryPanel_, document_.Options, this);
  auto* dock = new QDockWidget(this);
  // ShowLibraryPanel finds the dock by this name; the two must be changed together.
  dock->setObjectName("ComponentDock");
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  // An empty widget in place of the title bar hides it. With the features turned off as well, the
  // user can neither move, float nor close the column, so its visibility stays with the
  // N_Components setting.
  dock->setTitleBarWidget(new QWidget(dock));
  dock->setWidget(componentColumn_);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
  componentColumn_->DrawGrid1->OnSelectCell = [this](int row) { DrawGrid1SelectCell(row); };
  componentColumn_->DrawGrid1->OnClick = [this] { DrawGrid1Click(); };
  connect(componentColumn_->ComboBox1, &QComboBox::activated, this,
          platform::Guarded([this](int) { ComboBox1Change(); }));
  // The clicked signal comes only from the user. ApplyLibrarySettings can therefore set both boxes
  // with setChecked without running these handlers.
  connect(componentColumn_->CheckBox1, &QCheckBox::clicked, this, platform::Guarded([this](bool on) {
            program_->Settings.AutoPowerParts = document_.Options.AutoPowerGround = on;
          }));
  connect(componentColumn_->CheckBox2, &QCheckBox::clicked, this, platform::Guarded([this](bool on) {
            // The option is set before AllSectionsChanged is told, so whatever reads the options
            // during that call finds the new value.
            program_->Settings.AllSections = document_.Options.PlaceAllSections = on;
            AllSectionsChanged(libraryPanel_, *pointerEditor_, on);
            RequestRedraw();
          }));
}

// Applies all four visibility settings at once, whichever of them changed. The main controls are
// then arranged again, since showing or hiding a bar changes the room left for the drawing.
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
  // The order matters: the libraries are connected, the first is read, and only then are the tab
  // buttons and the grid rows made from the result. Row 0 is selected last, when the rows exist.
  ConnectComponentLibraries(libraryPanel_, s.ConnectedLibraries, s.KnownLibraries,
                            common::ResolveLibraryFolder(s.ProgramFolder, s.LibraryFolder),
                            s.LibraryListMode);
  const common::LibraryRead read =
      ReloadFirstComponentLibrary(libraryPanel_, s.ConnectedLibraries, s.KnownLibraries);
  libraryButtons_->Show(libraryPanel_, program_->Settings.ConnectedLibraries.size());
  componentColumn_->DrawGrid1->SetRowCount(SetLibraryGridRows(libraryPanel_));
  // Read at start-up, before the user chose anything: the message names the file.
  if (read != common::LibraryRead::Ok) ShowFileMessage(kMsgBadLibrary, s.ConnectedLibraries.front());
  DrawGrid1SelectCell(0);
}

void TForm1::DrawGrid1SelectCell(int row) {
  TComponentGrid* grid = componentColumn_->DrawGrid1;
  const int before = libraryPanel_.SelectedComponentRow;
  // The old row shrinks only when the new one exists. For an empty library even row 0 fails the
  // test, as 0 is not below 0.
  if (row >= 0 && row < static_cast<int>(libraryPanel_.PanelLibrary.components.size()))
    grid->SetRowHeight(before, kComponentRowHeight);
  if (rozararez::DrawGrid1SelectCell(libraryPanel_, *pointerEditor_, document_.Options, row)) {
    componentColumn_->ShowSections(libraryPanel_);
    RequestRedraw();
  }
  grid->SetRowCount(SetLibraryGridRows(libraryPanel_));
  // The row is read back from the panel model and not taken from the argument, so the tall row is
  // the one the model really holds as selected.
  grid->SetRowHeight(libraryPanel_.SelectedComponentRow, kSelectedComponentRowHeight);
}

void TForm1::DrawGrid1Click() {
  // A false result means no component was taken up, so the cursor and the tools stay as they are.
  if (!rozararez::DrawGrid1Click(libraryPanel_, *pointerEditor_)) return;
  Image1->setCursor(Qt::DragMoveCursor);
  ReleaseToolButtons();
}

void TForm1::ReleaseToolButtons() {
  // No tool button stays down while a component is being placed: the buttons read the chosen
  // tool.
  if (commands_ != nullptr) commands_->Update();
}

void TForm1::L_ButtonClick(int k) {
  // Done before the new library is read, while SelectedComponentRow still belongs to the rows on
  // screen.
  componentColumn_->DrawGrid1->SetRowHeight(libraryPanel_.SelectedComponentRow, kComponentRowHeight);
  RozararezSettings& s = program_->Settings;
  // With no libraries connected the offset 0 is not below the count 0, so a click on the first tab
  // ends here.
  if (k == 1 && libraryPanel_.LibraryTabOffset >= static_cast<int>(s.ConnectedLibraries.size()))
    return;
  // Worked out before the read and kept, because the message further down names the file by it.
  const int index = common::LibraryTabIndex(libraryPanel_, s.ConnectedLibraries, k);
  const common::LibraryRead read = L_ButtonSelect(libraryPanel_, s.ConnectedLibraries, k);
  // A file that is gone or cannot be read leaves the library shown on screen, and its button,
  // not the one clicked, pressed.
  libraryButtons_->PressShown(libraryPanel_);
  // A tab with no library behind it has a negative index; the click then ends without a message.
  if (read == common::LibraryRead::NotALibrary &&
      common::LibraryTabIndex(libraryPanel_, s.ConnectedLibraries, k) < 0)
    return;
  // The old row number means nothing in another library, so it is dropped before the rows are
  // counted anew and row 0 is selected. After a failed read the library still on screen is also
  // set back to its first row.
  libraryPanel_.SelectedComponentRow = -1;
  componentColumn_->DrawGrid1->SetRowCount(SetLibraryGridRows(libraryPanel_));
  if (read != common::LibraryRead::Ok)
    ShowFileMessage(kMsgBadLibrary, s.ConnectedLibraries[static_cast<std::size_t>(index)]);
  DrawGrid1SelectCell(0);
}

void TForm1::SBLibLeftClick() {
  // Moves the row of tabs back by one, then lets the buttons show the new offset. The right button
  // does the same with +1.
  common::ScrollLibraryTabs(libraryPanel_, program_->Settings.ConnectedLibraries, -1, kComponentKind);
  libraryButtons_->Show(libraryPanel_, program_->Settings.ConnectedLibraries.size());
}

void TForm1::SBLibRightClick() {
  common::ScrollLibraryTabs(libraryPanel_, program_->Settings.ConnectedLibraries, +1, kComponentKind);
  libraryButtons_->Show(libraryPanel_, program_->Settings.ConnectedLibraries.size());
}

void TForm1::ComboBox1Change() {
  QComboBox* box = componentColumn_->ComboBox1;
  rozararez::ComboBox1Change(libraryPanel_, *pointerEditor_, document_.Options.N_GroupParts,
                             box->currentText().toStdString(), box->currentIndex());
  // The grid paints on its viewport, so it is the viewport that must be updated; an update of the
  // grid widget alone would not repaint the rows.
  componentColumn_->DrawGrid1->viewport()->update();
  RequestRedraw();
}

}  // namespace rozararez
