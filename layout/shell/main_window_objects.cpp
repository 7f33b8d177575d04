// The window's commands that open windows from the Objects and Library menus, the pattern
// windows' hand-over to the placing tool, and the tool panels' command buttons and boxes.
#include <QComboBox>
#include <QFileDialog>
#include <QSignalBlocker>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "common/pattern.h"
#include "layout/board/connectivity.h"
#include "layout/board/replace_pattern.h"
#include "layout/editor/completion.h"
#include "layout/editor/tools.h"
#include "layout/shell/drc_dialog.h"
#include "layout/shell/insert_component.h"
#include "common/ui/key_filter.h"
#include "layout/shell/main_window.h"
#include "layout/shell/main_window_commands.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/pattern_search.h"
#include "layout/shell/property_dialogs.h"
#include "layout/shell/replace_pattern_dialog.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"

namespace layout {

namespace {

std::optional<std::string> ChooseFile(QWidget* parent, bool save, const QString& filter,
                                      const std::filesystem::path& folder) {
  const QString start = QString::fromStdString(folder.string());
  // The overwrite question is the program's own (message 41), asked once after the dialog.
  const QString file =
      save ? QFileDialog::getSaveFileName(parent, QString(), start, filter, nullptr,
                                          QFileDialog::DontConfirmOverwrite)
           : QFileDialog::getOpenFileName(parent, QString(), start, filter);
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

}  // namespace

void TForm1::AddPanelButtons() {
  // The plain command buttons of the tool panels, after their tools.
  if (auto* bar = findChild<QToolBar*>("Traces"))
    AddCommandButtons(*commands_, bar, RoutingButtons());
  // The component button leads its panel, before the pad, hole, table and pour tools.
  if (auto* bar = findChild<QToolBar*>("Elements")) {
    QList<QAction*> actions = bar->actions();
    const commonui::TMenuNode element[] = {{"SBElement"}};
    AddCommandButtons(*commands_, bar, element);
    if (!actions.isEmpty()) {
      QAction* added = bar->actions().last();
      bar->removeAction(added);
      bar->insertAction(actions.first(), added);
    }
  }
  AddPanelCombos();
}

void TForm1::AddPanelCombos() {
  // Each box can only be chosen from its list: typed keys are dropped (CBScaleKeyPress).
  auto combo = [this](const char* panel, const char* name, const char* hint) {
    auto* bar = findChild<QToolBar*>(panel);
    auto* box = new QComboBox(bar);
    box->setObjectName(name);
    box->setToolTip(QString::fromUtf8(hint));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (bar != nullptr) bar->addWidget(box);
    return box;
  };
  ComboBox1 = combo("Traces", "ComboBox1", "Текущий слой");
  ComboBox1->setMinimumContentsLength(8);
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int) { ComboBox1Change(); }));
  ComboBox2 = combo("Drawing", "ComboBox2", "Слой рисования");
  for (const char* item : kDrawingLayerItems) ComboBox2->addItem(QString::fromUtf8(item));
  // New shapes take their layer kind from the box.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int) { EditorSourcesChanged(); });
  CBSide = combo("Elements", "CBSide", "Сторона установки корпусов");
  for (const char* item : kSideItems) CBSide->addItem(QString::fromUtf8(item));
  connect(CBSide, qOverload<int>(&QComboBox::activated), this,
          platform::Guarded([this](int) { CBSideChange(); }));
  FillLayerCombo();
}

void TForm1::FillLayerCombo() {
  if (ComboBox1 == nullptr) return;
  LayoutProgram& p = program_;
  const QSignalBlocker blocker(ComboBox1);
  ComboBox1->clear();
  int shown = -1;
  // Each item carries its layer's slot: names need not be distinct, nor given at all.
  for (const LayerComboItem& item : LayerComboItems(p)) {
    if (item.slot == p.Layers.CurrentLayer) shown = ComboBox1->count();
    ComboBox1->addItem(QString::fromStdString(item.name), item.slot);
  }
  ComboBox1->setCurrentIndex(shown);
  // The board tells every change of its layers here (added, deleted, renumbered, another board),
  // and the current layer was brought within them: the editor takes both.
  EditorSourcesChanged();
}

void TForm1::ComboBox1Change() {
  const QVariant slot = ComboBox1->currentData();
  if (slot.isValid() && ChooseLayer(program_, slot.toInt())) program_.View.Flags.RedrawNeeded = true;
  EditorSourcesChanged();
}

void TForm1::CBSideChange() {
  const bool bottom = CBSide->currentText() == CBSide->itemText(1);
  if (!editor_ || bottom == editor_->Placement.OnBottom) return;
  RunEditorCommand([this, bottom](TEditorContext&) { editor_->PlaceOnBottom(bottom); });
}

int TForm1::DrawingLayerItem() const {
  return ComboBox2 != nullptr ? std::max(0, ComboBox2->currentIndex()) : 0;
}

const common::TComRecord* TForm1::SearchPatternToPlace() const {
  if (!editor_ || !editor_->Placement.FromSearch || !search_) return nullptr;
  if (search_->Inserted) return &*search_->Inserted;
  const common::TLibrary& lib = search_->SearchResults;
  if (lib.selected < 0 || static_cast<std::size_t>(lib.selected) >= lib.patterns.size())
    return nullptr;
  return &lib.patterns[static_cast<std::size_t>(lib.selected)];
}

void TForm1::PlacePatternFromWindow(const common::TComRecord& pattern, bool onlyThis) {
  if (!search_) search_ = std::make_shared<TSearchState>();
  common::TLibrary& results = search_->SearchResults;
  if (onlyThis) {
    // The insertion window hands over exactly one pattern.
    search_->Inserted = pattern;
  } else {
    // The search window's finds stay and the placed one is the row chosen there; several
    // libraries often hold a pattern of one name, so the name finds the row only when the
    // chosen index does not hold this pattern.
    search_->Inserted.reset();
    const int chosen = results.selected;
    const bool held = chosen >= 0 && static_cast<std::size_t>(chosen) < results.patterns.size() &&
                      results.patterns[static_cast<std::size_t>(chosen)] == pattern;
    if (!held) results.selected = -1;
    for (std::size_t i = 0; !held && i < results.patterns.size(); ++i)
      if (results.patterns[i].name == pattern.name) {
        results.selected = static_cast<int>(i);
        break;
      }
    if (results.selected < 0) {
      results.patterns.push_back(pattern);
      results.count = static_cast<std::int32_t>(results.patterns.size());
      results.selected = results.count - 1;
    }
  }
  search_->PlaceFromSearch = true;
  ReleaseToolButtons(true, true, true);
  editor_->ChoosePattern(pattern, true);
  editor_->StartPlacing();
  Image1->setCursor(Qt::DragMoveCursor);
  // The search window's pattern is placed again at every press: the status line says so.
  if (!onlyThis) ShowHint(program_.Message(kMsgPlaceFound));
}

TForm27* TForm1::InsertWindow() {
  if (Form27 == nullptr) {
    Form27 = new TForm27(program_.ProgramFolder, program_.Lang, this);
    Form27->Mirror = &program_.View.Options.Mirror;
    ApplyWindowTexts(Form27, kLangInsertComponent);
    Form27->ConnectedLibraries = [this] { return program_.Settings.ConnectedLibraries; };
    Form27->PlacePattern = [this](const common::TComRecord& p) { PlacePatternFromWindow(p, true); };
  }
  return Form27;
}

void TForm1::N_InsertElClick() { InsertWindow()->exec(); }

void TForm1::N_SearchlibClick() {
  if (!search_) search_ = std::make_shared<TSearchState>();
  if (Form6 == nullptr) {
    Form6 = new TForm6(program_.ProgramFolder, program_.Lang, *search_, this);
    Form6->Mirror = &program_.View.Options.Mirror;
    ApplyWindowTexts(Form6, kLangPatternSearch);
    ApplyWindowTexts(Form6->Form7, kLangNameComment);
    Form6->PlacePattern = [this](const common::TComRecord& p) { PlacePatternFromWindow(p, false); };
    Form6->SaveLibraryFile = [this](const QString& filter, const std::filesystem::path& folder) {
      return ChooseFile(Form6, true, filter, folder);
    };
    Form6->SaveFailed = [this](const std::filesystem::path& file, const std::exception& e) {
      return WriteFailureText(program_.Lang, file, e);
    };
  }
  // The size edits are typed in the display unit.
  Form6->UnitFactor = program_.Settings.UnitFactor;
  for (QLabel* unit : {Form6->Label2, Form6->Label3})
    unit->setText(QString::fromStdString(program_.Settings.UnitLabel));
  Form6->FillSearchLibraryList(program_.Settings.ConnectedLibraries,
                               program_.Settings.KnownLibraries);
  Form6->exec();
}

void TForm1::PChangeCompClick() {
  LayoutProgram& p = program_;
  const int slot = editor_->State().Popup.PopupComponent;
  if (slot < 0 || static_cast<std::size_t>(slot) >= p.Model.BoardComponents.size() ||
      !p.Model.BoardComponents[static_cast<std::size_t>(slot)].alive)
    return;
  if (Form42 == nullptr) {
    Form42 = new TForm42(p.ProgramFolder, p.Lang, InsertWindow()->State, this);
    ApplyWindowTexts(Form42, kLangReplacePattern);
    Form42->ConnectedLibraries = InsertWindow()->ConnectedLibraries;
    Form42->TargetLivePads = [this] {
      const int c = editor_->State().Popup.PopupComponent;
      const auto& comps = program_.Model.BoardComponents;
      if (c < 0 || static_cast<std::size_t>(c) >= comps.size()) return 0;
      return LivePadCount(comps[static_cast<std::size_t>(c)].pads);
    };
    Form42->ReplacePattern = [this](const common::TComRecord& pattern) {
      LayoutProgram& lp = program_;
      const ReplaceOutcome r = ReplaceComponentPattern(
          lp.Model, editor_->State().Popup.PopupComponent, pattern,
          [&lp](Board& b) {
            TConnectivityContext ctx = MakeConnectivityContext(lp);
            RebuildConnectivity(b, ctx);
          },
          lp.Undo, MakeUndoContext(lp));
      if (r == ReplaceOutcome::RolledBack) platform::ShowMessage(lp.Message(kMsgEditFailed));
      lp.View.Flags.RedrawNeeded = true;
      EditDone();
    };
    Form42->ForgetTarget = [this] { editor_->State().Popup.PopupComponent = -1; };
  }
  Form42->exec();
}

}  // namespace layout
