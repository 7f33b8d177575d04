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

#include "common/ui/choice_keys.h"
#include "common/ui/language_applier.h"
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

// The name box's number among the panel's typed boxes (the parameter boxes are 0 to 3).
constexpr std::int32_t kNameBox = 4;

constexpr int kMsgScaleCaption = 7;
constexpr int kMsgScalePrompt = 8;
constexpr int kMsgGridCaption = 13;
constexpr int kMsgGridPrompt = 14;

}  // namespace

const libedit::TLibraryWindowSpec kWindow{
    .itemWord = "Корпус",
    .saveAsItem = "SaveAs",
    .importMenu = "N25",
    .libraryProperties = true,
    .itemMenu = "N7",
    .resetItem = "N_NewComp",
    .editMenu = "N23",
    .wholeItem = {{{"N_Center", "Ctrl+Alt+C"},
                   {"N_Rotate", "Ctrl+Alt+R"},
                   {"N_Horizontal", "Ctrl+Alt+V"},
                   {"N_Vertical", "Ctrl+Alt+H"}}},
    .viewMenu = "N44",
    .panelItem = "N76",
    .controlsItem = "N58",
    .drawingItem = "N60",
    .objectsMenu = "N41",
    .layersMenu = "N2",
    .helpMenu = "N10",
    .gridPopup = {"N36", "N37", "N39", "N40"},
    .panelWidth = 270,
    .panelTitleWidth = 110,
    .panelTitle = "PanelTitle",
    .hidePanelButton = "SpeedButton1",
    .sortButton = "Button1",
    .librarySuffix = "lib",
    .saveSettingsOnFirstRun = false,
    .msgRegistryReadError = 4,  // the settings key could not be read
    .msgLanguageRefused = kMsgLanguageRefused,
    .msgLanguageKeptAs = kMsgLanguageKeptAs,
    .msgBadValue = kSaveFailureMessages.badValue,
    .msgNoStandard = 6,         // "Нет"
    .commandTexts = CommandTexts(),
};

void (*const kPatternCommands[])(TComRecord&) = {CenterPatternOnOrigin, RotatePatternQuarter,
                                                 MirrorPatternY, MirrorPatternX};

TForm1::TForm1(const std::filesystem::path& programFolder, platform::Registry& registry,
               platform::ProcessStarter& starter)
    : TLibraryEditorWindow(registry, starter, kWindow) {
  Open(program_, program_.Settings, programFolder, LanguageProgram());
  BuildDialogWindows();
  FinishOpening();
}

TForm1::~TForm1() {
  program_.View.View.Canvas = nullptr;
  program_.Doc.savedChanged = nullptr;
  program_.UndoHooks = {};
  editor_.hooks = {};
}

libedit::SettingsLoadReport TForm1::LoadProgramSettings() {
  return libedit::LoadWithPlacement(program_, registry_);
}

void TForm1::SaveProgramSettings() { libedit::SaveWithPlacement(program_, registry_); }

libedit::LibraryDocument TForm1::MakeFileDocument() { return FileDocument(program_); }

void TForm1::ImportClick() { PCADASCIIlia1Click(*this); }

void TForm1::ConnectDocument() {
  program_.Doc.savedChanged = [this] { SyncSaveControls(); };
  program_.UndoHooks.buttonsChanged = [this] { SyncUndoControls(); };
  program_.UndoHooks.restored = [this] {
    RefreshPropertiesPanel();
    program_.View.RedrawNeeded = true;
  };
  editor_.hooks = program_.UndoHooks;
}

void TForm1::BindFrame(libedit::TEditorFrameBinding& b) {
  PadrennSettings& s = program_.Settings;
  alignSnap_ = !s.gorient;
  b.gridStep = &s.gsize;
  b.gridOn = &s.engrid;
  b.alignSnap = &alignSnap_;
  b.alignCentre = &s.gorient;
  b.axesOn = &s.encoord;
  b.axesColor = &s.ccolor;
  b.msgScaleCaption = kMsgScaleCaption;
  b.msgScalePrompt = kMsgScalePrompt;
  b.msgGridCaption = kMsgGridCaption;
  b.msgGridPrompt = kMsgGridPrompt;
  b.helpFile = program_.ProgramFolder / "padrenn.html";
  b.msgNotStarted = 42;  // "Не удалось запустить:"
  b.helpTexts = [this](QWidget& w) {
    commonui::ApplyLanguageForm(&w, program_.Lang, LanguageProgram(), kLangHelpWindow);
  };
  b.programName = kProgramName;
  libedit::TEditorFrameNames& n = b.names;
  n.zoom = {"N251", "N501", "N751", "N1001", "N1501", "N2001", "N3001", "N4001"};
  n.scaleMenu = "N20";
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
}

void TForm1::UnitLabelsChanged() {
  ApplyDialogUnitLabels();
  // Shown anew in the new unit while filling, so the pattern is not rebuilt.
  ShowPatternParameters();
}

void TForm1::StartDocument() {
  NewPadrennLibrary(program_);
  LoadStandardsList(program_);
}

// FormClose: the settings and the pad standards written first, then the save question.
bool TForm1::CloseLibrary() {
  return libedit::CloseLibraryProgram(Files(), fileUi_, [this] {
    SaveSettingsNow();
    padWindows_->SavePadStandards();
  });
}

// ---------------------------------------------------------------------------------------------
// Building

void TForm1::WholeItemCommand(int which) { PatternCommand(kPatternCommands[which]); }

int TForm1::BuildPropertiesFields() {
  // Wide enough for the longest captions and list items of the window's texts.
  constexpr int kBoxX = 118, kBoxWidth = 148, kPanelWidth = kBoxX + kBoxWidth + 4;
  auto label = [this](const char* name, const char* text, int y) {
    return PanelLabel(name, text, 6, y, 110);
  };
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
  commonui::OnOtherItemChosen(ComboBox1, platform::Guarded([this](int i) { ComboBox1Change(i); }));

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
    else commonui::FilterSizeKeys(e, sep);
    Edit[static_cast<std::size_t>(i)] = e;
    // Filling the panel or choosing a kind sets the texts, which builds the pattern from the
    // values as shown; a keystroke is one undo step.
    connect(e, &QLineEdit::textChanged, this,
            platform::Guarded([this, i](const QString&) { EditChange(i); }));
    WatchCountBox(e, [this] { ShowPatternParameters(); });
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
  y += 28;

  int x = 6;
  for (const char* name : {"SBCenter", "SBRotate", "SBVertical", "SBHorizontal", "SBConts", "SBGrid"}) {
    Commands().Button(name, Panel1)->setGeometry(x, y, 36, 24);
    x += 40;
  }
  return y + 30;
}

void TForm1::LibraryChanged() {
  setWindowTitle(Q(program_.Caption()));
  AfterListCommand();
  SyncSaveControls();
}

// The library's names window stays open over New and Open: it shows the library now open, so
// that its OK does not write the names of the one before into it.
void TForm1::LibraryReplaced() { objectWindows_->LibraryReplaced(); }

void TForm1::SyncUndoControls() {
  ShowUndoButtons(libedit::CanUndoItem(program_.Undo), libedit::CanRedoItem(program_.Undo));
  UpdateEditMenu();
}

// ---------------------------------------------------------------------------------------------
// The pattern list and its menu

// The list: the selected pattern's picture, the others' names. The layers: the live layers of
// the working pattern. The layer buttons run the Layer items.
TForm1::TPanelSources TForm1::PanelSources() {
  TLibrary& library = program_.Doc.library;
  TComRecord& pattern = program_.Doc.current;
  TPanelSources sources;
  sources.list = {[&library] { return static_cast<int>(library.patterns.size()); },
          [&library] { return library.selected; },
          [this, &library](int row, bool selected, platform::Canvas& canvas, libedit::CellRect cell) {
            TComRecord& pattern = library.patterns[static_cast<std::size_t>(row)];
            if (selected) DrawSelectedPatternCell(pattern, canvas, cell, DrawOptions());
            else DrawPatternListCell(pattern, canvas, cell);
          },
          [&library](int row) { return library.patterns[static_cast<std::size_t>(row)].name; }};
  sources.layers = {
      [&pattern] { return static_cast<int>(LiveLayerIndexes(pattern).size()); },
      [this, &pattern](int row, platform::Canvas& canvas, libedit::CellRect cell) {
        const std::vector<std::int32_t> live = LiveLayerIndexes(pattern);
        if (row < 0 || static_cast<std::size_t>(row) >= live.size()) return;
        const auto slot = static_cast<std::size_t>(live[static_cast<std::size_t>(row)]);
        DrawLayerRow(pattern, pattern.layers[slot], canvas, cell, program_.Message(18), DrawOptions());
      },
      [this, &pattern] {
        return libedit::TLayerGrid::RowOfLayer(LiveLayerIndexes(pattern), program_.Doc.currentLayer);
      }};
  auto run = [this](const char* item) {
    return [this, item] { Action(item)->trigger(); };
  };
  sources.layerActions = {[this] { SBMoveClick(); }, run("N62"), run("N79"), run("N8"),
                          [this] { SBDeleteLayersClick(); }};
  return sources;
}


void TForm1::AfterListCommand() {
  editor_.ForgetHover();
  DrawGrid1->SyncLibraryGridRows();
  RefreshPropertiesPanel();
  if (padWindows_) padWindows_->PatternReplaced();
  SyncUndoControls();
  program_.View.RedrawNeeded = true;
}

bool TForm1::ListCommand(TListCommand command, int row) {
  PatternDocument& d = program_.Doc;
  PatternUndo& undo = program_.Undo;
  const PatternUndoHooks& hooks = program_.UndoHooks;
  switch (command) {
    case TListCommand::Select: return SelectPattern(d, undo, row, false, hooks);
    case TListCommand::Add: AddPattern(d, undo, hooks); break;
    case TListCommand::Delete: DeletePattern(d, undo, hooks); break;
    case TListCommand::Insert: InsertPattern(d, undo, hooks); break;
    case TListCommand::Up: MovePatternUp(d); break;
    case TListCommand::Down: MovePatternDown(d); break;
    case TListCommand::Sort: SortPatternsByName(d, undo, hooks); break;
    case TListCommand::Reset: ResetCurrentPattern(d, undo, hooks); break;
  }
  return true;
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

void TForm1::PatternCommand(void (*command)(TComRecord&)) {
  command(program_.Doc.current);
  // A pattern already centred, say, is no step and no change of the library.
  PushEditSnapshot(program_.Doc, program_.Undo, program_.UndoHooks);
  AfterPatternCommand();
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
  // The boxes show the pattern's counts and sizes: a refusal said before is over.
  for (std::size_t i = 0; i < 4; ++i) CountTaken(Edit[i]);
}

void TForm1::ShowPatternParameters() {
  const bool filling = panelFilling_;
  panelFilling_ = true;
  FillParameterEdits();
  panelFilling_ = filling;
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
  // The pattern is built with the kind's own sizes; the boxes show them rounded to the unit and
  // are not read back, or the rounding would become the sizes (10 units shown as "3.333" mm).
  const bool filling = panelFilling_;
  panelFilling_ = true;
  for (std::size_t i = 0; i < 4; ++i) {
    Edit[i]->setText(Q(panel.texts[i]));
    CountTaken(Edit[i]);
  }
  panelFilling_ = filling;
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
    // A text that is no number ("." of ".5" on its way) is not taken, and said on the box as a
    // count past reason is; leaving the box shows the pattern's value again.
    CountRefused(Edit[i], e.what());
    return;
  } catch (const CountsRefused& e) {
    // Not taken, and said; the box keeps what was typed, so the next keystroke goes on from it.
    if (!e.outOfReach.empty()) {
      CountRefused(Edit[i], e.outOfReach);
      return;
    }
    const CountsRefusedWords words{ComboBox1->itemText(e.kind).toStdString(),
                                   program_.Message(kMsgNoMoreThan),
                                   program_.Message(kMsgPads),
                                   program_.Message(kMsgPadCount),
                                   program_.Message(kMsgNotPerRow),
                                   program_.Message(kMsgNotFourSides)};
    CountRefused(Edit[i], CountsRefusedText(e.kind, e.count1, e.count2, words));
    return;
  }
  CountTaken(Edit[i]);
  if (!rebuilt) return;
  CommitCurrentPattern(program_.Doc);
  // The user's typing in a box is one undo step per edit of it; a text the kind box set is part
  // of its step.
  if (Edit[i]->isModified()) {
    Edit[i]->setModified(false);
    PushTypingSnapshot(program_.Doc, program_.Undo, program_.UndoHooks, field);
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
  // A step of its own: unrecorded, the Undo of the step before would take the mark with it, and
  // Redo would not bring it back.
  PushItemSnapshot(program_.Doc, program_.Undo, program_.UndoHooks);
}

void TForm1::Edit7Change() {
  ClearEditorView();
  program_.Doc.current.name = Edit7->text().toStdString();
  MarkLibraryModified(program_.Doc);
  CommitCurrentPattern(program_.Doc);
  // The typing is recorded, as in the parameter boxes: otherwise undoing the next edit would take
  // the typed name back with it.
  PushTypingSnapshot(program_.Doc, program_.Undo, program_.UndoHooks, kNameBox);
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

void TForm1::RedrawEditor() {
  PadrennProgram& p = program_;
  if (!p.View.RepaintGate || p.View.View.Canvas == nullptr) return;
  libedit::TView& v = p.View.View;
  if (p.Settings.engrid) libedit::DrawEditorGrid(v, p.Settings.gsize, p.Settings.gorient);
  if (p.Settings.encoord) libedit::DrawEditorAxes(v, p.Settings.ccolor);
  libedit::DrawPatternPreview(p.Doc.current, v, DrawOptions());
  Ed().DrawOverlay();
  if (CommitCurrentPattern(p.Doc)) DrawGrid1->RefreshRows();
  p.View.RepaintGate = false;
  Image1->update();
}

}  // namespace patterns
