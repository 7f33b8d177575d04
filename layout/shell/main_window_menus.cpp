// The handlers of the main window's menus. Their check marks are the program's values
// (settings, picture switches, editor state): a handler changes the value and the command set's
// update shows it, so the renderer never reads a widget.
#include <QAction>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <span>
#include <string_view>
#include <vector>

#include "common/numformat.h"
#include "common/save_failure.h"
#include "common/ui/commands.h"
#include "common/ui/help_window.h"
#include "common/ui/language_applier.h"
#include "common/ui/recovery_choice.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/trace_standards_dialog.h"
#include "common/units.h"
#include "layout/board/model_ops.h"
#include "layout/dialogs/dialog_input.h"
#include "layout/shell/drill_export.h"
#include "layout/shell/dxf_export.h"
#include "layout/shell/gerber_export.h"
#include "layout/shell/library_dialog.h"
#include "layout/shell/library_panel.h"
#include "layout/shell/main_window.h"
#include "layout/shell/main_window_commands.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/property_dialogs.h"
#include "layout/shell/texts.h"
#include "layout/view/grid.h"
#include "layout/view/zoom.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"

namespace layout {
namespace {

using platform::qt::Q;

// The tool-bar panels: the item that shows each, with its record and key, its setting and its
// tool bar.
struct PanelItem {
  // The command's id in the window's table and also the text FindPanel looks the record up by, so
  // the two have to stay the same string.
  const char* item;
  int record;
  const char* key;
  // A pointer to a member, not a value: the same constant table can read the flag of the current
  // settings and flip it, through program_.Settings.*check.
  bool LayoutSettings::*check;
  const char* toolBar;  // nullptr: the pattern list
};
// The records live as long as the program, which lets the commands made in AddPanelCommands keep
// references to them. The order here is the order in which the commands are added.
constexpr PanelItem kPanels[] = {
    {"N_Controls", 78, "F2", &LayoutSettings::N_Controls, "ControlBar1"},
    {"N_Trace", 79, "F3", &LayoutSettings::N_Trace, "Traces"},
    {"N_Library", 80, "F4", &LayoutSettings::N_Library, "Libraries"},
    {"N_Elements", 81, "F5", &LayoutSettings::N_Elements, "Elements"},
    {"N_Comp", 82, "F6", &LayoutSettings::N_Comp, nullptr},
    {"N_Drawing", 83, "F7", &LayoutSettings::N_Drawing, "Drawing"},
};

// Compares the text and not the pointers, so an id from elsewhere finds its record too. An id that
// is not in the table gives nullptr, which the caller has to test.
const PanelItem* FindPanel(std::string_view item) {
  for (const PanelItem& panel : kPanels)
    if (item == panel.item) return &panel;
  return nullptr;
}

}  // namespace

// The View menu's items that show the panels, which the tool bars' own menu offers too.
void TForm1::AddPanelCommands(std::vector<commonui::TCommand>& t) {
  // The check lambdas keep this reference for as long as the commands exist, so it must name the
  // program's own settings and not a copy local to this method.
  const LayoutSettings& s = program_.Settings;
  for (const PanelItem& panel : kPanels)
    t.push_back({.id = panel.item, .lang = MenuRec(panel.record), .key = panel.key,
                 .flags = commonui::kCmdCheck | commonui::kCmdBarsMenu,
                 .run = [this, &panel] { PanelItemClick(panel.item); },
                 .checked = [&s, &panel] { return s.*(panel.check); }});
}

// Qt calls this for the context menu of the tool bars. Building it from the command set gives
// those entries the same check marks and handlers as the View menu, where Qt's own menu would hide
// a bar without changing its setting.
QMenu* TForm1::createPopupMenu() { return commands_->BarsMenu(this); }

void TForm1::PanelItemClick(const char* item) {
  const PanelItem* panel = FindPanel(item);
  if (panel == nullptr) return;
  // The pattern list has a handler of its own that flips the setting and applies it. Going on
  // after it would flip the same flag a second time and leave the panel as it was.
  if (panel->toolBar == nullptr) {
    N_CompClick();
    return;
  }
  // A reference, so the flip lands in the settings. With N_Trace on, a click makes it false, and
  // ApplyPanelChecks then hides the bar named "Traces".
  bool& value = program_.Settings.*(panel->check);
  value = !value;
  ApplyPanelChecks();
}

// Feeds a check mark from the same list that ShowSwitchClick changes, so the two cannot disagree.
// A name that is not in the list reads as off.
bool TForm1::ShowSwitchOn(const char* item) {
  for (const ShowSwitch& s : ShowSwitches(program_))
    if (std::string_view(item) == s.name) return *s.value;
  return false;
}

// The list holds pointers to the program's values, so writing through s.value changes the program
// itself, although the list is made anew for each call. A name without an entry changes nothing
// and repaints nothing.
void TForm1::ShowSwitchClick(const char* item) {
  for (const ShowSwitch& s : ShowSwitches(program_)) {
    if (std::string_view(item) != s.name) continue;
    *s.value = !*s.value;
    // The pattern picture of the library list follows the mirror as the board does.
    if (LibraryPanel != nullptr) LibraryPanel->DrawGrid1->viewport()->update();
    // Such a switch is drawn before the handler returns: the view is cleared, marked and redrawn
    // in that order. The others only raise the flag and leave the drawing to a later repaint.
    if (s.repaintNow) {
      ClearView(program_.View);
      program_.View.Flags.RedrawNeeded = true;
      RedrawAll(program_.View, *this);
    } else {
      program_.View.Flags.RedrawNeeded = true;
    }
  }
}

// Choosing a mode clears and redraws the view within the click. Items of the other groups only set
// the redraw flag. Either way the board counts as modified afterwards, even if the item chosen was
// already the current one.
void TForm1::MarkItemClick(MarkGroup group, int item) {
  const bool mode = group == MarkGroup::MainMode || group == MarkGroup::ExtraMode;
  if (mode) ClearView(program_.View);
  ChooseMarkItem(program_.Settings, group, item);
  program_.View.Flags.RedrawNeeded = true;
  if (mode) RedrawAll(program_.View, *this);
  // The marking settings travel with the board.
  MarkModified(program_.Model);
}

// The size is stored first, because SyncMarkFontMenu updates the check marks from the settings and
// asks for the repaint.
void TForm1::MarkFontClick(int size) {
  program_.Settings.MarkFontSize = size;
  SyncMarkFontMenu();
}

void TForm1::ShowMarkFontName() {
  // The marking font item shows the font's name, as read from the settings.
  commands_->Action("N_TextFont")->setText(Q(program_.Settings.MarkFontName));
}

// The form argument selects the group of texts within the program's language. A window whose texts
// are spread over several groups takes one call for each, as N_TextFontClick's neighbour
// N_GridStandClick does.
void TForm1::ApplyWindowTexts(QWidget* window, int form) const {
  commonui::ApplyLanguageForm(window, program_.Lang, LanguageProgram(), form);
}

void TForm1::N_TextFontClick() {
  commonui::TForm35 dialog(program_.Settings.MarkFontName, this);
  ApplyWindowTexts(&dialog, kLangMarkFont);
  // The name passed in is ignored: ShowMarkFontName reads the settings again, so the menu shows
  // what is stored there.
  dialog.FontChosen = [this](const std::string&) {
    ShowMarkFontName();
    program_.View.Flags.RedrawNeeded = true;
  };
  dialog.exec();
}

// The unit must be in the settings before the labels are rebuilt from them. The trace standards
// window is kept between openings, so it is told here; the grid dialogs are created for each use
// and get the unit then.
void TForm1::UnitClick(int unit) {
  ChooseUnit(program_.Settings, unit);
  ApplyUnitLabels();
  if (traceStandardsForm_) traceStandardsForm_->SetDisplayUnit(DisplayUnitOf(program_.Settings));
}

void TForm1::N_GridStandClick() {
  // The span refers to the settings' own array without copying it, so what the dialog writes
  // through it is already in the settings, and UpdateGridCaptions can read it from there.
  commonui::TForm43 dialog(std::span<double>(program_.Settings.GridStandards), this);
  ApplyWindowTexts(&dialog, kLangGridSteps);
  ApplyWindowTexts(&dialog, kLangGridStepsOk);
  dialog.SetUnit(program_.Settings.UnitFactor, Q(program_.Settings.UnitLabel));
  dialog.UpdateGridCaptions = [this] { UpdateGridCaptions(); };
  dialog.exec();
}

// The member pointer says which colour is both the dialog's starting value and the place for the
// answer, so one method can serve several colour settings.
void TForm1::ChooseDrawingColour(common::TColor LayoutSettings::*colour) {
  const QColor chosen =
      QColorDialog::getColor(platform::ToQColor(program_.Settings.*colour), this);
  // Qt returns an invalid colour when the dialog is cancelled. Storing it would replace the user's
  // colour, so the setting and the icons are left alone.
  if (!chosen.isValid()) return;
  program_.Settings.*colour = platform::FromQColor(chosen);
  UpdateColorMenuBitmaps();
}

void TForm1::N_DxfClick() {
  // The form is built at the first use and kept. Its context holds addresses inside the program,
  // not copies, so a later opening works on the board and settings of that moment; those objects
  // must outlive the form.
  if (dxfForm_ == nullptr) {
    dxfForm_ = new TDxfForm(this, TGerberContext{&program_.Model, &program_.Settings,
                                                 &program_.Lang, &program_.Side.labels});
  }
  // Needed at every opening and not just the first: the form's context points at the labels in
  // program_.Side, which this call refreshes from the program before the form shows.
  TakeSideFromProgram(program_);
  ShowDxfExport(*dxfForm_);
}

void TForm1::GerberRS274X1Click() {
  if (gerberForm_ == nullptr) {
    gerberForm_ = new TExpForm(this, TGerberContext{&program_.Model, &program_.Settings,
                                                    &program_.Lang, &program_.Side.labels,
                                                    &program_.View.Flags.RepaintAllowed,
                                                    &program_.View.MainView});
  }
  // The label check marks the export reads are the settings' current ones.
  TakeSideFromProgram(program_);
  ShowGerberExport(*gerberForm_);
}

void TForm1::NCDrill1Click() {
  // Kept between openings like the other export forms, with a context that points into the
  // program, here including the view's repaint permission but not the view itself.
  if (drillForm_ == nullptr) {
    drillForm_ = new TDrillForm(this, TGerberContext{&program_.Model, &program_.Settings,
                                                     &program_.Lang, &program_.Side.labels,
                                                     &program_.View.Flags.RepaintAllowed});
  }
  ShowDrillExport(*drillForm_);
}

void TForm1::N_RecoveryClick() {
  OtherDocument();
  // The command reaches the window only through these callbacks. They capture this window and are
  // set before LoadRecoveryFile is called, as it takes the host ready made.
  RecoveryCommandHost host;
  host.boardModified = [this] { return program_.BoardModified(); };
  host.askSaveChanges = [this] {
    // The recovery command goes on only when the save question really let it.
    return AskSaveChanges(program_, fileUi_) ? 1 : 2;
  };
  host.saveBoard = [] {};
  host.showMessage = [this](int n) { platform::ShowMessage(program_.Message(n)); };
  host.chooseFile = [this](const std::vector<common::RecoveryFileEntry>& files) {
    // If this hook is set, it answers in place of the dialog, and no window is opened for the
    // choice.
    if (chooseRecoveryFile) return chooseRecoveryFile(files);
    commonui::TRecoveryForm form(this);
    commonui::ApplyLanguageForm(&form, program_.Lang, LanguageProgram(), kLangRecoveryChoice);
    return form.Choose(files);
  };
  // The side data has to be stored first, since ApplySideToProgram is given only the program and
  // takes it from there. The restored board is named last, from the file that was loaded.
  host.afterLoad = [this](const BoardFileSide& side, bool labelsApplied,
                          const std::filesystem::path& file) {
    program_.Side = side;
    ApplySideToProgram(program_, labelsApplied);
    NameRestoredBoard(program_, file);
  };
  LoadRecoveryFile(program_.Undo, program_.Model, program_.FileBoard, program_.Side,
                   MakeUndoContext(program_), host);
  // Runs whatever came of the command, also after a refused save question or a cancelled choice,
  // because the result of the load is not looked at.
  DocumentChanged();
}

void TForm1::N_AddlibClick() {
  TForm2 dialog(program_.Settings, *LibraryPanel, program_.Lang, this);
  // The lists are filled before exec, which does not return until the dialog is closed.
  dialog.FillLibraryLists();
  dialog.exec();
}

void TForm1::N_EditExClick() {
  ShowStartFailure(StartPatternEditorWithLibrary(*starter_, program_.ProgramFolder,
                                                 program_.Settings.ConnectedLibraries,
                                                 LibraryPanel->Model.CurrentLibraryIndex));
}

void TForm1::N_DeleteBoardClick() {
  DeleteBoardOutlineCommand(program_);
  UpdateRecentMenu();
  UpdateEditMenuState();
}

void TForm1::N_TraceTableClick() {
  const auto& nets = program_.Model.BoardNets;
  // The table opens on the first net still alive, as deleted nets keep their place in the list.
  // With alive flags false, false, true the loop stops with net 2; with no net alive it passes -1.
  int net = -1;
  for (std::size_t i = 0; i < nets.size() && net < 0; ++i)
    if (nets[i].alive) net = static_cast<int>(i);
  ShowNetTable(program_, net, this);
  EditDone();
}

void TForm1::N_StandartsClick() {
  // The window and its texts are set up once. The unit is handed over below on each opening, as it
  // may have changed while the window was closed.
  if (traceStandardsForm_ == nullptr) {
    traceStandardsForm_ = new commonui::TForm11(traceStandards_, program_.ProgramFolder, this);
    traceStandardsForm_->UpdateEditMenuState = [this] { UpdateEditMenuState(); };
    traceStandardsForm_->NameHeader = Q(program_.Message(112));
    traceStandardsForm_->WidthHeader = Q(program_.Message(113));
    traceStandardsForm_->ClearanceHeader = Q(program_.Message(114));
    traceStandardsForm_->BadFormatText = Q(program_.Message(kMsgBadFormat));
    traceStandardsForm_->KeptAsText = Q(program_.Message(kMsgLanguageKeptAs));
    traceStandardsForm_->SizeRefusedText = Q(program_.Message(kMsgSizeNotPositive));
    traceStandardsForm_->WriteErrorText = Q(program_.Message(kSaveFailureMessages.failed));
    // Turns an exception from saving into text in the program's language, so the dialog in
    // common/ui needs no knowledge of this program's messages.
    traceStandardsForm_->SaveFailureCause = [this](const std::exception& e) {
      return common::SaveFailureCause(program_.Lang, kSaveFailureMessages, e);
    };
    ApplyWindowTexts(traceStandardsForm_, kLangTraceStandards);
  }
  traceStandardsForm_->SetDisplayUnit(DisplayUnitOf(program_.Settings));
  traceStandardsForm_->exec();
}

void TForm1::LayerShowClick(int mode) {
  // The view is cleared before the mode changes, and the flag is raised before RedrawAll, so that
  // the whole picture is drawn anew in the new mode.
  ClearView(program_.View);
  program_.Settings.LayerShowMode = mode;
  program_.View.Flags.RedrawNeeded = true;
  RedrawAll(program_.View, *this);
}

void TForm1::N_HelpClick() {
  // Without a viewer on the desktop the page shows in the program's own window.
  ShowStartFailure(commonui::ShowHelpInOwnWindow(
      OpenHelp(*starter_, program_.ProgramFolder), program_.ProgramFolder / kHelpFile, this,
      [this](QWidget& w) {
        commonui::ApplyLanguageForm(&w, program_.Lang, LanguageProgram(), kLangHelpWindow);
      }));
}

void TForm1::N_AboutClick() {
  commonui::TForm29 about(kProgramName, this);
  about.exec();
}

// The check marks come from the settings, so this has to run after the setting has changed, as in
// MarkFontClick.
void TForm1::SyncMarkFontMenu() {
  commands_->Update();
  program_.View.Flags.RedrawNeeded = true;
}

// Sets every panel from its flag and not just the one clicked, so it can be called after any
// change to the settings. Tool bars are found by object name, and a name without a bar is passed
// over.
void TForm1::ApplyPanelChecks() {
  const LayoutSettings& s = program_.Settings;
  for (const PanelItem& panel : kPanels) {
    const bool shown = s.*(panel.check);
    if (panel.toolBar == nullptr) {
      if (DrawGrid1) DrawGrid1->setVisible(shown);
    } else if (auto* bar = findChild<QToolBar*>(panel.toolBar)) {
      bar->setVisible(shown);
    }
  }
  // Comes after the loop, so that the controls are arranged with the final visibility of all
  // panels.
  ArrangeMainControls();
}

void TForm1::UpdateColorMenuBitmaps() {
  auto paint = [](QAction* a, common::TColor colour) {
    if (a == nullptr) return;
    // The new pixmap has undefined contents, so the rectangle has to cover all of it. With a pen
    // one pixel wide, drawRect(0, 0, 14, 14) reaches pixels 0 to 14 each way, which is the full 15
    // by 15.
    QPixmap square(15, 15);
    QPainter painter(&square);
    painter.setPen(Qt::black);
    painter.setBrush(platform::ToQColor(colour));
    painter.drawRect(0, 0, 14, 14);
    // Painting must end before the pixmap is handed to the icon, since a pixmap should not be
    // copied while a painter is active on it.
    painter.end();
    a->setIcon(QIcon(square));
  };
  paint(Action("N_LineColor"), program_.Settings.LineColor);
  paint(Action("N_FillColor"), program_.Settings.FillColor);
}

// An empty optional means that the start succeeded, and nothing is shown. Callers can therefore
// pass the result of a start straight on.
void TForm1::ShowStartFailure(const std::optional<std::string>& failure) {
  if (failure) platform::ShowMessage(program_.Message(kMsgNotStarted) + " " + *failure);
}

// A net counts when it is alive and has at least one chain. If only an unselected net has chains,
// the answer is true for selectedOnly false and false for selectedOnly true.
bool TForm1::NetsRouted(bool selectedOnly) const {
  for (const TNet& net : program_.Model.BoardNets)
    if (net.alive && !net.chains.empty() && (!selectedOnly || net.selected)) return true;
  return false;
}

void TForm1::N30Click() {
  // The pointer's place is the one pointer tracking saw last; the system cursor is not touched.
  const bool over = Image1 != nullptr && Image1->underMouse();
  ClearView(program_.View);
  ZoomInCommand(program_.View, over, editor_->State().PointerPixelX, editor_->State().PointerPixelY);
  RedrawAll(program_.View, *this);
}

// Unlike zooming in, this takes no pointer position, so it acts the same from the menu and from
// the key.
void TForm1::N31Click() {
  ClearView(program_.View);
  ZoomOut(program_.View);
  RedrawAll(program_.View, *this);
}

// The same separator writes the suggested zoom and reads the answer, so a suggestion confirmed
// unchanged is understood in a locale with a decimal comma too.
void TForm1::N33Click() {
  const char sep = common::LocaleDecimalSeparator();
  const std::optional<std::string> answer =
      platform::InputBox(program_.Message(kMsgZoomCaption), program_.Message(kMsgZoomPrompt),
                         TypedZoomDefault(program_.View.MainView.Scale, sep));
  // No answer means the box was cancelled; the scale and its controls stay as they are.
  if (!answer) return;
  TypedZoomCommand(program_.View, *answer, sep);
  // The item's own check follows the scale, not the click.
  SyncScaleControls();
}

void TForm1::N_GridClick() {
  LayoutProgram& p = program_;
  p.Settings.N_Grid = !p.Settings.N_Grid;
  // Switching off hides the grid. Switching on builds it for the view if there is a canvas to draw
  // on; without one only the enabled state and the step are recorded, so snapping has its values
  // before anything can be drawn.
  if (!p.Settings.N_Grid)
    GridHide(p.View.BoardGrid);
  else if (p.View.MainView.Canvas)
    GridCreate(p.View.BoardGrid, p.View.MainView, p.View.GridStep);
  else
    p.View.BoardGrid = {true, p.View.GridStep, {}};
  p.View.Flags.RedrawNeeded = true;
}

void TForm1::NG_OtherClick() {
  LayoutProgram& p = program_;
  commonui::TForm38 dialog(this);
  ApplyWindowTexts(&dialog, kLangLengthEntry);
  dialog.SetUnit(p.Settings.UnitFactor, Q(p.Settings.UnitLabel));
  // The current step is offered as the starting value, and the unit factor given above relates it
  // to the unit the user types in.
  const double step = dialog.InputLength(Q(p.Message(kMsgGridCaption)),
                                         Q(p.Message(kMsgGridPrompt)), p.View.GridStep,
                                         commonui::TForm38::LengthUse::GridStep);
  // A step of nothing or less would leave no grid to snap to.
  if (step > 0.0) {
    // The step is held in three places that must agree: N_GridClick builds the grid from
    // View.GridStep, pasting takes its offset from BoardGrid.Step, and the settings keep the value
    // as well.
    p.View.GridStep = p.Settings.GridStep = step;
    p.View.BoardGrid.Step = step;
  }
  p.View.Flags.RedrawNeeded = true;
  UpdateGridCaptions();
}

// The hint appears only when the toggle returns true; otherwise the click changes the mode without
// a message.
void TForm1::NF_ChangePositionClick() {
  if (TogglePositionMode(*editor_))
    ShowHint(program_.Message(kMsgPositionMode));
}

// Also reached through PanelItemClick, which leaves both the flip and the new arrangement to this
// method.
void TForm1::N_CompClick() {
  program_.Settings.N_Comp = !program_.Settings.N_Comp;
  ApplyPanelChecks();
}

void TForm1::AddLayerClick() {
  LayoutProgram& p = program_;
  // The variable goes both ways: it offers the default name in the box and holds what the user
  // typed when the box is confirmed.
  std::string name = NewLayerDefaultName(p);
  // Cancel adds nothing.
  if (!platform::InputQuery(p.Message(kMsgNewLayerCaption), p.Message(kMsgNewLayerPrompt), name))
    return;
  ClearView(p.View);
  AddLayerCommand(p, name);
  RedrawAll(p.View, *this);
  UpdateRecentMenu();
  UpdateEditMenuState();
}

void TForm1::DeleteLayerClick() {
  LayoutProgram& p = program_;
  // The question is passed as a callback, so the command decides whether it has to be asked at
  // all, and only Yes counts as consent.
  const int removed = DeleteEmptyLayersCommand(p, [&p] {
    return platform::MessageYesNo(p.Message(kMsgDeleteCurrentLayer)) == platform::MsgResult::Yes;
  });
  // With no layer removed there is nothing new to show, so the menus are not updated.
  if (removed == 0) return;
  UpdateRecentMenu();
  UpdateEditMenuState();
}

void TForm1::LayAutoColorClick() {
  LayAutoColorCommand(program_);
  UpdateRecentMenu();
  UpdateEditMenuState();
}

void TForm1::N_UnrouteClick() {
  // The flag is what separates this command from N_UnrouteAllClick, which passes false.
  UnrouteCommand(program_, true);
  // A trace being laid from a trace point that went goes with it.
  if (editor_) editor_->RouteFollowsItsStart();
  UpdateRecentMenu();
  UpdateEditMenuState();
}

void TForm1::N_UnrouteAllClick() {
  UnrouteCommand(program_, false);
  // Must follow the unrouting, as it checks the trace being laid against the board as it now
  // stands.
  if (editor_) editor_->RouteFollowsItsStart();
  UpdateRecentMenu();
  UpdateEditMenuState();
}

}  // namespace layout
