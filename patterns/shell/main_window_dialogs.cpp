// The dialog windows of TForm1: made once with the main window, reached through the items and
// buttons that were built disabled for them.
#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include "common/libedit/ui/layer_grid.h"
#include "common/libedit/ui/library_grid.h"
#include "common/libedit/ui/registry_libs.h"
#include "common/ui/pattern_search.h"

#include "patterns/model/editing.h"
#include "patterns/shell/dialog_window.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/insert_windows.h"
#include "patterns/shell/object_windows.h"
#include "patterns/shell/pad_windows.h"
#include "patterns/shell/texts.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"

namespace patterns {
namespace {

// The layout program's lists, which the pattern search offers.
constexpr const char* kLayoutLibsKey = "Tvq/Libs";

constexpr commonui::TPatternSearchTexts kSearchTexts{
    kLangPatternSearch,
    -1,  // the result's library: no record of its own
    28,  // "Открыть корпус"
    "Открыть корпус",
    31,  // "Идет поиск..."
    3,   // "Некорректный формат библиотеки!"
    10,  // the file exists
    -1,  // found
    -1,  // a malformed range
    9,   // "Библиотеки корпусов"
    "TSearch_1Form",
};

}  // namespace

// The pad windows are made first because later callbacks here, and Ed(), take the polygon style
// from padWindows_. The lambdas read the members when they run, not when they are stored, so
// padWindows_ must stay in place as long as the insert windows or the search form can call back.
void TForm1::BuildDialogWindows() {
  TDialogHooks hooks;
  // Runs after a dialog has edited the pattern. RefreshLayerList prunes the layers and makes an
  // open layer objects window follow. That window stores its rows before calling this, so its own
  // typing does not refill the table.
  hooks.changed = [this] {
    RefreshLayerList();
    AfterListCommand();
    UpdateEditMenu();
  };
  hooks.repaint = [this] { RepaintNow(); };
  hooks.drawingArea = [this]() -> QWidget* { return Image1; };
  padWindows_ = std::make_unique<TPadWindows>(program_, hooks, this);
  objectWindows_ = std::make_unique<TObjectWindows>(program_, hooks, this);
  insertWindows_ = std::make_unique<TInsertWindows>(
      program_, hooks,
      [this](const std::string& filter, const std::filesystem::path& folder) {
        std::string start = folder.string();
        return frame_->ChooseOpenFile(filter, start);
      },
      [this] { return padWindows_->PolygonStyle(); }, this);

  // Made before the form, whose constructor is handed the object itself.
  searchState_ = std::make_unique<commonui::TPatternSearchState>();
  SearchForm = new commonui::TPatternSearchForm(program_.ProgramFolder, program_.Lang,
                                                *searchState_, kSearchTexts, this);
  SearchForm->setObjectName("TSearchForm");
  SearchForm->CloseBeforeAction = false;
  SearchForm->ActionOnDoubleClick = true;
  SearchForm->DrawPatternImage = [this](QImage& image, const TComRecord* p, double scale) {
    DrawPatternImage(image, p, scale, padWindows_->PolygonStyle());
  };
  // The found record is ignored: the pattern is opened from its library file by path and index.
  SearchForm->OpenFound = [this](const TComRecord&, const common::TSearchSource& source) {
    return OpenFoundPattern(source);
  };
  SearchForm->SaveFailed = [this](const std::filesystem::path& file, const std::exception& e) {
    return WriteFailureText(program_.Lang, file, e);
  };
  SearchForm->SaveLibraryFile = [this](const QString& filter, const std::filesystem::path& folder)
      -> std::optional<std::string> {
    std::string start = common::UserDialogFolder(DataFoldersOf(program_), folder.string());
    const auto file = frame_->ChooseSaveFile(filter.toStdString(), {}, "lib", start);
    if (!file) return std::nullopt;
    return file->string();
  };
  DrawGrid2->OnDoubleClick = platform::Guarded([this] { objectWindows_->ShowLayerObjects(); });
}

// The unit and the library lists are set anew at each opening, before exec() blocks, so a unit
// changed since the last search is picked up here.
void TForm1::SearchClick() {
  const libedit::TSearchLibraryLists lists = libedit::ReadSearchLibraryLists(registry_, kLayoutLibsKey);
  SearchForm->UnitFactor = program_.Settings.UnitFactor;
  for (QLabel* unit : {SearchForm->Label2, SearchForm->Label3})
    unit->setText(QString::fromStdString(program_.Settings.UnitLabel));
  SearchForm->FillSearchLibraryList(lists.connected, lists.known);
  SearchForm->exec();
}

void TForm1::LibraryPropertiesClick() { objectWindows_->ShowLibraryNames(); }

// The window runs first, while editor_.s still names the object clicked. PopupDone follows even
// when the index was refused and nothing opened.
void TForm1::PopupWindowClick(void (TForm1::*show)()) {
  (this->*show)();
  // Ed() refills the editor's options at each call, so taking it after the window picks up a
  // polygon style changed meanwhile.
  TEditor& e = Ed();
  PopupDone(e);
}

void TForm1::ShowPopupPad() { padWindows_->ShowPadProperties(editor_.s.PopupPad); }
void TForm1::ShowPopupShape() { objectWindows_->ShowShapePoints(editor_.s.PopupShape); }
// The index must name a live hole below the last entry: with holes.size() of 5, 1 to 3 pass, while
// 4 fails because 4 + 1 >= 5.
void TForm1::ShowPopupHole() { objectWindows_->ShowHoleProperties(editor_.s.PopupHole); }

// Asks each set in turn and returns null for an unknown name; the checks allow a call before the
// windows are built.
QWidget* TForm1::DialogWindow(std::string_view name) const {
  if (padWindows_)
    if (QWidget* w = padWindows_->Window(name)) return w;
  if (objectWindows_)
    if (QWidget* w = objectWindows_->Window(name)) return w;
  if (insertWindows_)
    if (QWidget* w = insertWindows_->Window(name)) return w;
  if (SearchForm != nullptr && name == "TSearchForm") return SearchForm;
  if (SearchForm != nullptr && name == "TSearch_1Form") return SearchForm->Form7;
  return nullptr;
}

bool TForm1::OpenFoundPattern(const common::TSearchSource& source) {
  libedit::LibraryDocument& d = Files();
  // Asked before loading, since the load replaces the open library; a refusal leaves it as it was.
  if (!libedit::AskSaveChanges(d, fileUi_)) return false;
  // A library that no longer reads is reported and the open one stays.
  if (!libedit::LoadLibraryFile(d, source.path)) return false;
  const std::int32_t row = source.index;
  // The index counts from 0. One out of range selects nothing, yet the loaded library stays open
  // and the result is true.
  if (row >= 0 && static_cast<std::size_t>(row) < program_.Doc.library.patterns.size()) {
    SelectPattern(program_.Doc, program_.Undo, row, true, program_.UndoHooks);
    // Comes after the selection, so that choosing the found pattern does not leave a freshly
    // loaded library marked as changed.
    MarkLibrarySaved(program_.Doc);
  }
  LibraryChanged();
  int top = 0;
  // Adds the heights of the rows above the found one: for row 3 with heights 20, 30 and 20 above
  // it, top is 70. A negative row leaves 0.
  for (int r = 0; r < row; ++r) top += DrawGrid1->RowHeight(r);
  DrawGrid1->verticalScrollBar()->setValue(top);
  return true;
}

// The search form is left out because SearchClick sets its unit at each opening.
void TForm1::ApplyDialogUnitLabels() {
  if (padWindows_) padWindows_->ApplyUnitLabels();
  if (objectWindows_) objectWindows_->ApplyUnitLabels();
}

}  // namespace patterns
