#pragma once
// The four programs as a walk of every window meets them: each program's window on the walk's
// document, every window reached the way a user reaches it (the document's objects, a right click
// on each and a double click, the tools' presses that open a window, then the menus), and what
// a walk compares around a window (the document's saved bytes, its undo history, its modified
// mark, the settings file).
#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/libedit/ui/library_grid.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "patterns/model/editing.h"
#include "patterns/model/model.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/drawing_area.h"
#include "rozararez/files/document.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/files/undo.h"
#include "rozararez/model/connectivity.h"
#include "symbols/model/component.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/shell/startup.h"
#include "symbols/shell/main_window.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/window_walk.h"
#include "tests/windows/library_objects.h"
#include "tests/windows/walk_documents.h"

namespace vqtest {

// Ending the program is the one command a walk leaves alone.
inline const std::vector<QString> kKeepRunning = {QString::fromUtf8("Выход")};

// The bytes the document's writer makes, or why it cannot make them.
inline std::string SavedBytes(const std::function<void(const std::filesystem::path&)>& write,
                              const std::filesystem::path& file) {
  try {
    write(file);
  } catch (const std::exception& e) {
    return WindowWalker::kCannotSave + std::string(e.what());
  }
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a walk of one program compares, handed to its walker.
inline void Compare(WindowWalker& walk, std::function<std::string()> document,
                    std::function<std::string()> history, std::function<std::string()> settings,
                    std::function<bool()> modified) {
  walk.Document = std::move(document);
  walk.History = std::move(history);
  walk.Settings = std::move(settings);
  walk.Modified = std::move(modified);
}

class LayoutWindows : public layout::testing::EditorWindow {
 protected:
  QuietStarter starter_;

 public:
  QWidget* Main() { return form_.get(); }
  WalkExtras Extras;

  // The walk's board opened as the user opens it; its objects, the windows the table and pour
  // tools open, then the menus.
  void WalkWindows(WindowWalker& walk, const std::function<void()>& started = {}) {
    form_->SetProcessStarter(starter_);
    WalkBoard board = MakeWalkBoard(Extras);
    const std::filesystem::path file = folder_ / "walk.tvq";
    layout::WriteBoardFile(board.board, file, board.side);
    form_->FileUi().chooseOpenFile = [file](const std::string&) {
      return std::optional<std::filesystem::path>(file);
    };
    const auto open = [this] {
      P().SetBoardModified(false);
      form_->findChild<QAction*>("N_Open")->trigger();
      Tick();
      QCoreApplication::processEvents();
    };
    open();
    Compare(
        walk,
        [this] {
          return SavedBytes(
              [this](const std::filesystem::path& f) {
                layout::TBoard b;
                layout::InitBoard(b);
                layout::SnapshotBoard(b, P().Model);
                layout::WriteBoardFile(b, f, P().Side);
              },
              folder_ / "state.tvq");
        },
        [this] { return HistoryText(P().Undo); },
        [this] { return BoardSettingsBytes(P(), folder_ / "state.reg"); },
        [this] { return P().BoardModified(); });
    if (started) started();
    std::vector<WindowWalker::Object> objects;
    for (const WalkPoint& o : board.objects) objects.push_back({o.name, Px(o.x, o.y)});
    walk.WalkObjects(image_, objects, [this] { Tick(); }, open);
    walk.WalkGesture("the table tool's press", [this] {
      Button("SBTable");
      Click(200, 150);
    });
    open();
    walk.WalkGesture("the pour tool's outline closed", [this] {
      Button("SBPlane");
      Click(120, 130);
      Click(160, 130);
      Click(160, 170);
      Click(121, 131);
    });
    open();
    walk.WalkMenus();
  }
};

class SchematicWindows : public rozararez::PointerWindow {
 protected:
  QuietStarter starter_;

 public:
  QWidget* Main() { return form_.get(); }
  WalkExtras Extras;

  void WalkWindows(WindowWalker& walk, const std::function<void()>& started = {}) {
    form_->Starter = &starter_;
    form_->PopupMenuHook = nullptr;  // the menus pop up as for the user
    const std::vector<WalkPoint> points = BuildWalkSchematic(M(), Extras);
    rozararez::UpdateConnectivity(M(), Doc().Options);
    Settle();
    Doc().DocumentSaved = true;
    const rozararez::Schematic built = M();
    const auto restore = [this, built] {
      M() = built;
      form_->RequestRedraw();
      Tick();
      QCoreApplication::processEvents();
    };
    Compare(
        walk,
        [this] {
          return SavedBytes(
              [this](const std::filesystem::path& f) {
                rozararez::WriteSchemFile(rozararez::UndoSnapshot(M()), rozararez::DocumentFileSide(Doc()), f);
              },
              folder_ / "state.sxq");
        },
        [this] { return HistoryText(Doc().UndoBuffer); },
        [this] { return SchematicSettingsBytes(program_->Settings, Doc(), folder_ / "state.reg"); },
        [this] { return !Doc().DocumentSaved; });
    if (started) started();
    std::vector<WindowWalker::Object> objects;
    for (const WalkPoint& o : points) objects.push_back({o.name, Px(o.x, o.y)});
    walk.WalkObjects(image_, objects, [this] { Tick(); }, restore);
    walk.WalkMenus();
  }
};

// The objects of a library editor's open part or pattern, `record`, built by `build`, walked.
template <class Form, class Record, class Build>
void WalkLibraryWindows(Form& form, WindowWalker& walk, Record& record, Build build) {
  WalkLibraryObjects(form, walk, record, build);
  walk.WalkMenus();
}

class SymbolsWindows : public libedit::testing::LibraryEditorWindow<symbols::TForm1, QuietStarter> {
 public:
  void SetUp() override { Start(); }
  QWidget* Main() { return form_.get(); }
  WalkExtras Extras;

  void WalkWindows(WindowWalker& walk, const std::function<void()>& started = {}) {
    P().Doc.saved = true;
    Compare(
        walk,
        [this] {
          return SavedBytes(
              [this](const std::filesystem::path& f) {
                symbols::ComponentDocument doc = P().Doc;
                doc.undoHooks = {};
                symbols::CommitCurrentComponent(doc);
                symbols::WriteLibraryFile(doc.library, f);
              },
              folder_ / "state.lib");
        },
        [this] { return HistoryText(P().Doc.undo); },
        [this] { return LibrarySettingsBytes(P(), folder_ / "state.reg"); },
        [this] { return !P().Doc.saved; });
    if (started) started();
    WalkLibraryObjects(*form_, walk, *symbols::CurrentPart(P().Doc),
                       [this](common::TERecord& part) { return BuildWalkSymbolWith(part, Extras); });
    // The pattern attachment on the walk's part, before the menus' commands make another part;
    // the part as the library holds it and its undo step, as an opened library gives them.
    if (Extras.parametric) {
      symbols::CommitCurrentComponent(P().Doc);
      symbols::RetakeComponentSnapshot(P().Doc);
      walk.WalkGesture("the pattern attachment of the walk's part",
                       [this] { form_->findChild<QAction*>("N_ElToCom")->trigger(); });
    }
    walk.WalkMenus();
  }
};

class PatternsWindows : public libedit::testing::LibraryEditorWindow<patterns::TForm1, QuietStarter> {
 public:
  void SetUp() override { Start(); }
  QWidget* Main() { return form_.get(); }
  WalkExtras Extras;

  void WalkWindows(WindowWalker& walk, const std::function<void()>& started = {}) {
    // A second pad standard, so that the standards window has a row to choose.
    if (QWidget* standards = form_->DialogWindow("TForm7"))
      standards->findChild<QPushButton*>("BitBtn1")->click();
    P().Doc.saved = true;
    Compare(
        walk,
        [this] {
          return SavedBytes(
              [this](const std::filesystem::path& f) {
                patterns::PatternDocument doc = P().Doc;
                doc.savedChanged = nullptr;
                patterns::CommitCurrentPattern(doc);
                patterns::SaveLibrary(doc.library, f);
              },
              folder_ / "state.lib");
        },
        [this] { return HistoryText(P().Undo); },
        [this] { return LibrarySettingsBytes(P(), folder_ / "state.reg"); },
        [this] { return !P().Doc.saved; });
    if (started) started();
    WalkLibraryObjects(*form_, walk, P().Doc.current,
                       [this](common::TComRecord& p) { return BuildWalkPatternWith(p, Extras); });
    // The layer objects of the walk's pattern's layer, before the menus' commands replace it.
    if (Extras.layers)
      walk.WalkGesture("a double click on the walk's pattern's layer", [this] {
        QWidget* layers = form_->findChild<QAbstractScrollArea*>("DrawGrid2")->viewport();
        QTest::mouseClick(layers, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseDClick(layers, Qt::LeftButton, {}, QPoint(10, 10));
      });
    walk.WalkMenus();
  }
};

}  // namespace vqtest
