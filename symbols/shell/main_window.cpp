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
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <exception>
#include <tuple>

#include "common/ui/choice_keys.h"
#include "common/fieldio.h"
#include "common/libedit/list_name.h"
#include "common/ui/language_applier.h"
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
#include "symbols/shell/file_commands.h"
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

constexpr int kMsgLayer = 3;  // "Слой", the caption of a layer in the layers panel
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

// The part tabs, one per part of the working component, which may hold thousands. Qt's tab bar
// lays out all its tabs again for every tab added, renamed or removed, and looks through all of
// them for the one under the mouse after each insertion: filled one tab at a time, a group of
// thousands of parts took minutes. A hidden tab bar only notes that its layout is stale, and a
// hidden tab costs the layout next to nothing; so the tabs are changed with the bar hidden, the
// new ones added hidden, and the bar measures and lays them out once when shown again.
class TPartTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

  void SetTexts(const QStringList& texts) {
    const int wanted = static_cast<int>(texts.size());
    bool same = count() == wanted;
    for (int i = 0; same && i < wanted; ++i) same = tabText(i) == texts[i];
    if (same) return;
    const bool shown = isVisible();
    const bool focused = shown && hasFocus();
    if (shown) hide();
    // Each tab removed while it is the current one passes the choice to its neighbour, which
    // the bar then scrolls into view, laying out every tab again: the choice goes to a tab that
    // stays first (the caller chooses the current part's tab afterwards).
    if (currentIndex() >= wanted) setCurrentIndex(0);
    while (count() > wanted) removeTab(count() - 1);
    const int kept = count();
    for (int i = 0; i < kept; ++i)
      if (tabText(i) != texts[i]) setTabText(i, texts[i]);
    // The first tab of all stays shown: it becomes the current one.
    for (int i = kept; i < wanted; ++i) {
      addTab(texts[i]);
      if (i > 0) setTabVisible(i, false);
    }
    for (int i = std::max(kept, 1); i < wanted; ++i) setTabVisible(i, true);
    if (shown) show();
    if (focused) setFocus();
  }
};

}  // namespace

const libedit::TLibraryWindowSpec kWindow{
    .itemWord = "Компонент",
    .saveAsItem = "N_SaveAs",
    .importMenu = "N15",
    .libraryProperties = true,
    .itemMenu = "N10",
    .resetItem = "N_CNew",
    .editMenu = "N31",
    .wholeItem = {{{"N_Center", "Ctrl+Alt+C"},
                   {"N_Rotate", "Ctrl+Alt+R"},
                   {"N_VMirror", "Ctrl+Alt+X"},
                   {"N_HMirror", "Ctrl+Alt+Y"}}},
    .viewMenu = "N37",
    .panelItem = "N_SymPan",
    .controlsItem = "N_Standart",
    .drawingItem = "N_Objects",
    .objectsMenu = "N28",
    .layersMenu = "N39",
    .helpMenu = "N40",
    .gridPopup = {"N2", "N3", "N5", "N7"},
    .panelWidth = 290,
    .panelTitleWidth = 124,
    .panelTitle = "StaticText15",
    .hidePanelButton = "SpeedButton4",
    .sortButton = "Button3",
    .librarySuffix = "eli",
    .saveSettingsOnFirstRun = true,
    .msgRegistryReadError = 23,  // the settings key could not be read
    .msgLanguageRefused = kMsgLanguageRefused,
    .msgLanguageKeptAs = kMsgLanguageKeptAs,
    .msgBadValue = kSaveFailureMessages.badValue,
    .msgNoStandard = -1,
    .commandTexts = CommandTexts(),
};

TForm1::TForm1(const std::filesystem::path& programFolder, platform::Registry& registry,
               platform::ProcessStarter& starter)
    : TLibraryEditorWindow(registry, starter, kWindow) {
  Open(program_, program_.Settings, programFolder, LanguageProgram());
  TDialogHooks pinHooks;
  pinHooks.repaint = [this] { RepaintNow(); };
  pinHooks.refreshLayers = [this] { RefreshLayerList(); };
  pinHooks.changed = [this] {
    SyncUndoControls();
    UpdateEditMenu();
  };
  pinHooks.canvas = [this]() -> platform::Canvas* { return Canvas(); };
  pinHooks.drawingArea = [this]() -> QWidget* { return Image1; };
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
  TextTimer = new QTimer(this);
  TextTimer->setObjectName("TextTimer");
  TextTimer->setInterval(500);
  connect(TextTimer, &QTimer::timeout, this, platform::Guarded([this](auto&&...) { TextTimerTimer(); }));
  FinishOpening();
}

TForm1::~TForm1() {
  program_.View.View.Canvas = nullptr;
  program_.Doc.savedChanged = nullptr;
  program_.Doc.undoHooks = {};
}

libedit::SettingsLoadReport TForm1::LoadProgramSettings() {
  return libedit::LoadWithPlacement(program_, registry_);
}

void TForm1::SaveProgramSettings() { libedit::SaveWithPlacement(program_, registry_); }

libedit::LibraryDocument TForm1::MakeFileDocument() { return FileDocument(program_); }

void TForm1::ImportClick() { PCADASCIIlia1Click(*this); }

void TForm1::ConnectDocument() {
  program_.Doc.savedChanged = [this] { SyncSaveControls(); };
  program_.Doc.undoHooks.buttonsChanged = [this] { SyncUndoControls(); };
  program_.Doc.undoHooks.restored = [this] {
    RefreshPropertiesPanel();
    program_.View.RedrawNeeded = true;
  };
}

void TForm1::BindFrame(libedit::TEditorFrameBinding& b) {
  SymbrantSettings& s = program_.Settings;
  b.gridStep = &s.gridsize;
  b.gridOn = &s.N_Grid;
  b.alignSnap = &s.N_GSovm;
  b.alignCentre = &s.N_GCenter;
  b.axesOn = &s.N_Coord;
  b.axesColor = &s.coordcolor;
  b.helpFile = program_.ProgramFolder / "symbrant.html";
  b.msgNotStarted = 71;  // "Не удалось запустить:"
  b.helpTexts = [this](QWidget& w) {
    commonui::ApplyLanguageForm(&w, program_.Lang, LanguageProgram(), kLangHelpWindow);
  };
  b.programName = kProgramName;
}

void TForm1::UnitLabelsChanged() {
  panelUpdating_ = true;
  FillPropertyEdits();
  panelUpdating_ = false;
  if (pinWindows_) pinWindows_->ApplyUnitLabels();
  if (shapeWindows_) shapeWindows_->ApplyUnitLabels();
  if (attachWindow_) attachWindow_->ApplyUnitLabels();
}

void TForm1::StartDocument() {
  SymbrantProgram& p = program_;
  NewUntitledELibrary(p.Doc);
  p.Doc.library.currentComponent = -1;
  SelectComponent(p.Doc, 0, true);
  LoadStandardsList(p);
  SyncPinNumberChecks();
}

// ---------------------------------------------------------------------------------------------
// Building

void TForm1::LibraryPropertiesClick() { shapeWindows_->ShowLibraryNames(); }

void TForm1::WholeItemCommand(int which) {
  static constexpr void (*kCommands[])(ComponentDocument&) = {
      CenterCurrentPart, RotateCurrentPart, MirrorCurrentPartVertically,
      MirrorCurrentPartHorizontally};
  WholePartCommand(kCommands[which]);
}

void TForm1::BuildDrawingAreaExtras() {
  Image1->setFocusPolicy(Qt::ClickFocus);
  Image1->setMouseTracking(true);
  TabSet1 = new TPartTabBar(GroupBox1);
  TabSet1->setObjectName("TabSet1");
  TabSet1->setShape(QTabBar::RoundedSouth);
  TabSet1->setDrawBase(false);
  TabSet1->setExpanding(false);
  TabSet1->setElideMode(Qt::ElideNone);
  connect(TabSet1, &QTabBar::currentChanged, this,
          platform::Guarded([this](int i) { TabSet1Change(i); }));
  TabSet1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TabSet1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int tab = TabSet1->tabAt(at);
    if (tab >= 0) TabSet1->setCurrentIndex(tab);
    PartPopup->popup(TabSet1->mapToGlobal(at));
  });
  DrawGrid1->RightButtonSelects = false;
  DrawGrid1->ReselectsSelectedRow = true;
}

// The part tabs share the horizontal scroll bar's line.
QWidget* TForm1::ScrollBarRowWidget() const { return TabSet1; }

int TForm1::BuildPropertiesFields() {
  // Columns wide enough for the longest captions and list items of the window's texts.
  constexpr int kLabelWidth = 124, kBoxX = 134, kBoxWidth = 150;
  auto label = [this](const char* name, const char* text, int y) {
    return PanelLabel(name, text, 6, y, kLabelWidth);
  };
  label("StaticText1", "Тип:", 24);
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({QString::fromUtf8("Произвольный"), QString::fromUtf8("Прямоугольник"),
                       QString::fromUtf8("Микросхема")});
  ComboBox1->setGeometry(kBoxX, 22, kBoxWidth, 22);
  commonui::OnOtherItemChosen(ComboBox1, platform::Guarded([this](int i) { ComboBox1Change(i); }));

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
    // The width and the spacing are sizes, never negative: '-' never reaches them.
    if (i <= 2) commonui::FilterSizeKeys(e, sep);
    else if (i <= 4) commonui::FilterDigitKeys(e);
    if (i <= 4)
      connect(e, &QLineEdit::textEdited, this,
              platform::Guarded([this, i](const QString&) { Edit1Change(i); }));
    if (i <= 4) WatchCountBox(e, [this] { FillPropertyEdits(); });
    if (i != 3 && i != 4)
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
  commonui::OnOtherItemChosen(ComboBox3, platform::Guarded([this](int i) { ComboBox3Change(i); }));
  y += 26;
  label("StaticText9", "Стандарт:", y);
  ComboBox2 = new QComboBox(Panel1);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setGeometry(kBoxX, y, kBoxWidth, 22);
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int i) { ComboBox2Change(i); }));
  return y + 28;
}

// ---------------------------------------------------------------------------------------------
// Library menu

void TForm1::LibraryChanged() {
  editor_.ForgetHover();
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

void TForm1::SyncUndoControls() { ShowUndoButtons(CanUndoItem(program_.Doc), CanRedoItem(program_.Doc)); }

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
  // The search window's table has no record for the label of a chosen result's library.
  searchForm_->Label2->setText(Q(program_.Message(kMsgSearchLibrary)));
  searchNameForm_ = new commonui::TNameCommentForm("TSearch_1Form", searchForm_);
}

// The list: the selected component's thumbnail, the others' names. The layers: the live layers
// of the current part, each with its thumbnail.
TForm1::TPanelSources TForm1::PanelSources() {
  TELibrary& library = program_.Doc.library;
  ComponentDocument& doc = program_.Doc;
  TPanelSources sources;
  sources.list = {[&library] { return static_cast<int>(library.components.size()); },
          [&library] { return library.currentComponent; },
          [this, &library](int row, bool selected, platform::Canvas& canvas, libedit::CellRect cell) {
            if (selected) {
              DrawLibraryThumbnail(library, canvas, cell, listOptions_);
              return;
            }
            const TRecAr& c = library.components[static_cast<std::size_t>(row)];
            canvas.font.name = "Arial";
            canvas.font.size = 8;
            const std::string name = libedit::FitListName(
                canvas, c.empty() ? std::string() : c.front().componentName, cell.right - cell.left - 4);
            canvas.font.color = common::clBlack;
            canvas.TextOut(cell.right / 2 - canvas.TextWidth(name) / 2, cell.bottom - 20, name);
          },
          [&library](int row) {
            const TRecAr& c = library.components[static_cast<std::size_t>(row)];
            return c.empty() ? std::string() : c.front().componentName;
          }};
  sources.layers = {
      [&doc] { return static_cast<int>(LiveLayerSlots(doc).size()); },
      [this, &doc](int row, platform::Canvas& canvas, libedit::CellRect cell) {
        TERecord* part = CurrentPart(doc);
        const std::vector<std::int32_t> live = LiveLayerSlots(doc);
        if (part == nullptr || static_cast<std::size_t>(row) >= live.size()) return;
        const auto slot = static_cast<std::size_t>(live[static_cast<std::size_t>(row)]);
        DrawLayerThumbnail(*part, part->layers[slot], canvas, cell, program_.Message(kMsgLayer),
                           layerOptions_);
      },
      [&doc] { return libedit::TLayerGrid::RowOfLayer(LiveLayerSlots(doc), doc.currentLayer); }};
  sources.layerActions = {[this] { SBMoveClick(); }, [this] { SBLayerUpClick(); },
                          [this] { SBLayerDownClick(); }, [this] { SBGroupLayersClick(); },
                          [this] { SBDeleteLayersClick(); }};
  return sources;
}


void TForm1::AfterListCommand() {
  editor_.ForgetHover();
  RefreshLayerList();
  UpdateEditMenu();
  DrawGrid1->SyncLibraryGridRows();
  SyncPartTabs();
  RefreshPropertiesPanel();
  SyncUndoControls();
  program_.View.RedrawNeeded = true;
}

bool TForm1::ListCommand(TListCommand command, int row) {
  ComponentDocument& d = program_.Doc;
  switch (command) {
    case TListCommand::Select: return SelectComponent(d, row);
    case TListCommand::Add: AddComponent(d); break;
    case TListCommand::Delete: DeleteComponent(d); break;
    case TListCommand::Insert: InsertComponent(d); break;
    case TListCommand::Up: MoveComponentUp(d); break;
    case TListCommand::Down: MoveComponentDown(d); break;
    case TListCommand::Sort: SortLibraryByName(program_); break;
    case TListCommand::Reset: ResetCurrentComponent(d); break;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Parts

void TForm1::SyncPartTabs() {
  const std::vector<PartTab> tabs = RebuildPartTabs(program_.Doc);
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(tabs.size()));
  for (const PartTab& t : tabs) texts.push_back(platform::qt::AsWritten(t.text));
  const QSignalBlocker block(TabSet1);
  static_cast<TPartTabBar*>(TabSet1)->SetTexts(texts);
  TabSet1->setCurrentIndex(program_.Doc.currentPart);
}

void TForm1::AfterPartCommand() {
  editor_.ForgetHover();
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
  OtherItem();
  program_.Doc.currentPart = index;
  editor_.ForgetHover();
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
  bool madeNormal = false;
  if (part->partType == kPartPower) {
    if (platform::MessageYesNo(program_.Message(kMsgPartGroupPower)) != platform::MsgResult::Yes)
      return;
    part->partType = kPartNormal;
    madeNormal = true;
    RefreshPropertiesPanel();
  }
  // The part made normal stays so, as an undo step of its own, when no group is made after all.
  const auto keepNormal = [this, madeNormal] {
    if (!madeNormal) return;
    CommitCurrentComponent(program_.Doc);
    PushEditSnapshot(program_.Doc);
    AfterPartCommand();
  };
  const std::optional<std::string> answer = platform::InputBox(
      program_.Message(kMsgPartGroupCaption), program_.Message(kMsgPartGroupPrompt), "2");
  if (!answer) {
    keepNormal();
    return;
  }
  const std::optional<long long> n = ParsePartCount(*answer);
  if (!n || *n > kMaxGroupParts) {
    // A whole number past the count a group takes is refused for what it is.
    platform::ShowMessage(n ? common::OutOfReachText(*answer) : program_.Message(kMsgWholeNumber));
    keepNormal();
    return;
  }
  if (!MakePartGroup(program_.Doc, *n)) {
    keepNormal();
    return;
  }
  AfterPartCommand();
}

void TForm1::N_SearchClick() {
  searchForm_->FormShow();
  searchForm_->exec();
}

void TForm1::PartPinNumbersClick(int mode) {
  TERecord* part = CurrentPart(program_.Doc);
  if (part == nullptr) return;
  part->pinNumberMode = mode;
  SyncSectionGroup(program_.Doc.current, static_cast<std::size_t>(program_.Doc.currentPart));
  program_.Doc.skipCommit = false;
  CommitCurrentComponent(program_.Doc);
  // An undo step of its own, as every choice of the panel and the Component menu is, and the
  // library marked by it: the mode chosen again is no change.
  PushEditSnapshot(program_.Doc);
  SyncUndoControls();
  FillPropertyEdits();
  program_.View.RedrawNeeded = true;
}

// ---------------------------------------------------------------------------------------------
// Edit and View

void TForm1::WholePartCommand(void (*command)(ComponentDocument&)) {
  command(program_.Doc);
  AfterPartCommand();
}

void TForm1::SyncPinNumberChecks() { UpdateCommands(); }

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
  // The boxes show the part's sizes and counts: a refusal said before is over.
  for (int i = 1; i <= 4; ++i) CountTaken(Edit[i]);
  const TERecord* first = d.current.empty() ? nullptr : &d.current.front();
  set(Edit[5], Q(first ? first->componentName : std::string()));
  set(Edit[6], Q(first ? first->prefix : std::string()));
  set(Edit[7], Q(part ? part->value : std::string()));
  set(Edit[8], Q(part ? part->partName : std::string()));
  ComboBox3->setCurrentIndex(part ? part->partType : 0);
  UpdateCommands();
  panelUpdating_ = updating;
}

void TForm1::ComboBox1Change(int kind) {
  if (panelUpdating_ || kind < 0) return;
  ClearEditorView();
  panelEditsLive_ = false;
  ComponentDocument& d = program_.Doc;
  RegeneratePartKind(d, kind);  // one snapshot
  for (int i = 1; i <= 4; ++i) Edit[i]->setEnabled(kind == kKindRectangle || kind == kKindChip);
  FillPropertyEdits();
  panelEditsLive_ = true;
  RefreshLayerList();
  SyncUndoControls();
  RepaintNow();
}

void TForm1::Edit1Change(int edit) {
  if (panelUpdating_ || !panelEditsLive_) return;
  TERecord* part = CurrentPart(program_.Doc);
  if (part == nullptr) return;
  // A count typed beyond any symbol is not taken, and said; the box keeps what was typed, so
  // the next keystroke goes on from it.
  const auto count = [this](int i) -> std::optional<int> {
    bool ok = false;
    const int n = Edit[i]->text().toInt(&ok);
    if (ok && n <= kMaxSidePins) return n;
    return std::nullopt;
  };
  if (edit == 3 || edit == 4) {
    if (!Edit[edit]->text().isEmpty() && !count(edit)) {
      CountRefused(Edit[edit], program_.Message(kMsgNoMoreThan) + " " + std::to_string(kMaxSidePins) + " " +
                                   program_.Message(kMsgPinsOnASide));
      return;
    }
    CountTaken(Edit[edit]);
  }
  const char sep = common::LocaleDecimalSeparator();
  const double f = program_.Settings.UnitFactor;
  // Only the box typed is taken: the others show their values rounded to the unit's 0.001, and
  // read back they would store the rounding over values nobody typed. A size that is no number
  // ("1-" passes the key filter) is not taken, and said on the box as a count past reason is;
  // leaving the box shows the part's value again.
  std::optional<double> size;
  if ((edit == 1 || edit == 2) && !Edit[edit]->text().isEmpty()) {
    try {
      size = common::ParseReal(Edit[edit]->text().toStdString(), sep) * f;
    } catch (const common::ConversionError& e) {
      CountRefused(Edit[edit], e.what());
      return;
    }
    CountTaken(Edit[edit]);
  }
  // Laid out first on a copy: a size that puts the symbol past the drawing's reach would leave a
  // library no file can hold, and is refused with the number typed, as the pattern editor's
  // panel refuses one.
  if (size) {
    TERecord laid = *part;
    ComponentDocument& doc = program_.Doc;
    const auto kept = std::tuple(doc.defaults.spacingY, doc.currentLayer, doc.newObjectsLayer);
    (edit == 1 ? laid.width : doc.defaults.spacingY) = *size;
    ResetPartLayers(doc, laid);
    std::tie(doc.defaults.spacingY, doc.currentLayer, doc.newObjectsLayer) = kept;
    if (!PartWithinReach(laid)) {
      CountRefused(Edit[edit], common::OutOfReachText(Edit[edit]->text().trimmed().toStdString()));
      return;
    }
  }
  program_.View.RepaintGate = true;
  ClearEditorView();
  if (size) (edit == 1 ? part->width : program_.Doc.defaults.spacingY) = *size;
  if (edit == 3 || edit == 4) {
    if (const std::optional<int> n = count(edit); !Edit[edit]->text().isEmpty() && n)
      (edit == 3 ? part->pinsLeft : part->pinsRight) = *n;
  }
  ResetPartLayers(program_.Doc, *part);
  SyncSectionGroup(program_.Doc.current, static_cast<std::size_t>(program_.Doc.currentPart));
  RedrawEditor();
  RefreshLayerList();
  MarkLibraryModified(program_.Doc);
  // Typed sizes and counts are an undo step per edit of a box, so that no undo loses them.
  PushTypingSnapshot(program_.Doc, edit);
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
  // Typed texts are an undo step per edit of a box, so that no undo or redo loses them.
  PushTypingSnapshot(d, edit);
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
  SyncUndoControls();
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
  o.handleDragging = editor_.HandleDragging();
  return o;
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
    Ed().DrawOverlay();
  }
  if (CommitCurrentComponent(p.Doc)) {
    listOptions_ = DrawOptions();
    DrawGrid1->RefreshRows();
  }
  p.View.RepaintGate = false;
  Image1->update();
}

}  // namespace symbols
