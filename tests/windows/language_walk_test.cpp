// Every window of the four programs, reached as the window walk reaches it (the objects of a
// document, the menus and the windows their buttons open), with a translated language file: a text a window shows in Russian
// is one it did not take from the file, and the window is named with it.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/langfile.h"
#include "common/langtables.h"
#include "layout/board/boardfile.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "layout/shell/texts.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "patterns/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/registry.h"
#include "rozararez/files/document.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "symbols/model/component.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "symbols/shell/texts.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_texts.h"
#include "tests/support/window_walk.h"
#include "tests/windows/library_objects.h"
#include "tests/windows/walk_documents.h"

namespace {

namespace fs = std::filesystem;

// One program started on a fresh program folder that holds its translated language file.
struct Started {
  vqtest::TempFolder folder;
  platform::Registry registry{folder.Path() / "settings.ini"};
  vqtest::QuietStarter starter;
  std::unique_ptr<rozararez::RozararezProgram> schematic;
  std::unique_ptr<QWidget> main;
  // Opens the walk's document and walks its objects: a right click on each and a double click.
  std::function<void(vqtest::WindowWalker&)> objects;
  // The texts of the open document the windows show as written (names of layers and sheets).
  std::function<std::set<QString>()> written = [] { return std::set<QString>(); };
};

template <class Ui>
void NoFileChosen(Ui& ui) {
  ui.chooseOpenFile = [](const std::string&) { return std::optional<fs::path>(); };
  ui.chooseSaveFile = [](const std::string&, const fs::path&) { return std::optional<fs::path>(); };
}

void Translated(const common::LangProgram& texts, const fs::path& folder) {
  fs::create_directories(folder / "Data");
  common::WriteLanguageFile(vqtest::MarkedLanguage(common::BuiltInLanguage(texts)),
                            common::LanguageFilePath(texts, folder));
}

template <class Form>
void StartLibraryEditor(Started& s, const common::LangProgram& texts,
                        void (*objects)(Form&, vqtest::WindowWalker&)) {
  Translated(texts, s.folder.Path());
  auto form = std::make_unique<Form>(s.folder.Path(), s.registry, s.starter);
  NoFileChosen(form->FileUi());
  form->resize(1000, 700);
  form->show();
  QCoreApplication::processEvents();
  StartMainWindow(*form, fs::path());
  s.objects = [f = form.get(), objects](vqtest::WindowWalker& walk) { objects(*f, walk); };
  s.main = std::move(form);
}

void WalkSymbolObjects(symbols::TForm1& form, vqtest::WindowWalker& walk) {
  vqtest::WalkLibraryObjects(form, walk, *symbols::CurrentPart(form.Program().Doc), vqtest::BuildWalkSymbol);
}

void WalkPatternObjects(patterns::TForm1& form, vqtest::WindowWalker& walk) {
  vqtest::WalkLibraryObjects(form, walk, form.Program().Doc.current, vqtest::BuildWalkPattern);
}

struct ProgramRow {
  const char* name;
  std::function<void(Started&)> start;
};

const ProgramRow kLanguagePrograms[] = {
    {"Vantorel",
     [](Started& s) {
       Translated(layout::LanguageProgram(), s.folder.Path());
       auto form = std::make_unique<layout::TForm1>(s.folder.Path(), s.registry);
       form->SetProcessStarter(s.starter);
       NoFileChosen(form->FileUi());
       form->resize(1000, 800);
       form->show();
       layout::StartMainWindow(*form, std::nullopt, s.folder.Path());
       // The grid stays off so that the points land where the pointer is.
       form->Program().View.BoardGrid.Enabled = false;
       form->Program().Settings.N_Grid = false;
       const fs::path file = s.folder.Path() / "walk.tvq";
       vqtest::WalkBoard board = vqtest::MakeWalkBoard();
       layout::WriteBoardFile(board.board, file, board.side);
       s.objects = [f = form.get(), file, points = board.objects](vqtest::WindowWalker& walk) {
         f->FileUi().chooseOpenFile = [file](const std::string&) { return std::optional<fs::path>(file); };
         // The board as the user opens it, the changes a command made given up.
         const auto open = [f] {
           f->Program().SetBoardModified(false);
           f->findChild<QAction*>("N_Open")->trigger();
           f->DrawTimerTimer();
           QCoreApplication::processEvents();
         };
         open();
         const layout::TView& v = f->Program().View.MainView;
         std::vector<vqtest::WindowWalker::Object> objects;
         for (const vqtest::WalkPoint& o : points)
           objects.push_back({o.name, QPoint(static_cast<int>(v.Width / 2.0 + (o.x - v.OriginX) * v.Scale),
                                             static_cast<int>(v.Height / 2.0 + (o.y - v.OriginY) * v.Scale))});
         walk.WalkObjects(f->findChild<platform::DrawingArea*>("Image1"), objects, [f] { f->DrawTimerTimer(); }, open);
         open();
       };
       s.written = [f = form.get()] {
         std::set<QString> names;
         for (const layout::TLayer& l : f->Program().Model.BoardLayers) names.insert(QString::fromStdString(l.name));
         return names;
       };
       s.main = std::move(form);
     }},
    {"Rozararez",
     [](Started& s) {
       Translated(rozararez::LanguageProgram(), s.folder.Path());
       s.schematic = std::make_unique<rozararez::RozararezProgram>();
       rozararez::UseProgramFolders(*s.schematic, s.folder.Path());
       s.schematic->Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
       auto form = std::make_unique<rozararez::TForm1>(*s.schematic, s.registry);
       form->Starter = &s.starter;
       NoFileChosen(form->FileUi());
       form->resize(1000, 800);
       form->show();
       rozararez::StartMainWindow(*form, s.registry, std::nullopt);
       s.objects = [f = form.get(), &d = s.schematic->Document](vqtest::WindowWalker& walk) {
         const std::vector<vqtest::WalkPoint> points = vqtest::BuildWalkSchematic(d.Model);
         rozararez::UpdateConnectivity(d.Model, d.Options);
         rozararez::PushDocumentUndo(d, *f);
         f->RequestRedraw();
         const rozararez::Schematic built = d.Model;
         const auto restore = [f, &d, built] {
           d.Model = built;
           f->RequestRedraw();
           f->DrawTimerTimer();
           QCoreApplication::processEvents();
         };
         restore();
         const auto& v = f->Views().MainView;
         std::vector<vqtest::WindowWalker::Object> objects;
         for (const vqtest::WalkPoint& o : points)
           objects.push_back({o.name, QPoint(static_cast<int>(v.CentreX + (o.x - v.OriginX) * v.Scale),
                                             static_cast<int>(v.CentreY + (o.y - v.OriginY) * v.Scale))});
         walk.WalkObjects(f->findChild<platform::DrawingArea*>("Image1"), objects, [f] { f->DrawTimerTimer(); },
                          restore);
       };
       s.written = [&d = s.schematic->Document] {
         std::set<QString> names;
         for (const std::string& n : d.Model.SheetNames) names.insert(QString::fromStdString(n));
         return names;
       };
       s.main = std::move(form);
     }},
    {"Symbrant",
     [](Started& s) { StartLibraryEditor<symbols::TForm1>(s, symbols::LanguageProgram(), WalkSymbolObjects); }},
    {"Padrenn",
     [](Started& s) { StartLibraryEditor<patterns::TForm1>(s, patterns::LanguageProgram(), WalkPatternObjects); }},
};

// Each program's windows, each looked at as it is first shown and on each of its tabs: every
// Russian text of a caption, label, button, group, tab or fixed list names its window.
TEST(LanguageWalk, EveryWindowTakesItsTextsFromTheLanguageFile) {
  for (const ProgramRow& row : kLanguagePrograms) {
    SCOPED_TRACE(row.name);
    // Boxes outside the walk's openings (the closing question) answered no.
    platform::ScopedDialogHook answers([](const platform::DialogRequest& r) {
      return platform::DialogAnswer{r.kind == platform::DialogRequest::Kind::Message
                                        ? platform::MsgResult::Ok
                                        : platform::MsgResult::No,
                                    {}};
    });
    Started started;
    row.start(started);
    QCoreApplication::processEvents();
    vqtest::WindowWalker walk(started.main.get(), {QString::fromUtf8("Выход")});
    walk.ShowingsOnly = true;
    // The buttons that open a window are known by their captions, marked now.
    for (const QString& b : vqtest::kOpeningButtons) walk.OpeningButtons.push_back(vqtest::kTextMark + b);
    std::map<std::string, std::vector<std::string>> untranslated;
    walk.Look = [&untranslated, &started](QWidget* w) {
      for (const std::string& t : vqtest::UnmarkedTexts(w, started.written())) {
        std::vector<std::string>& texts = untranslated[w->objectName().toStdString() + " [" +
                                                       w->metaObject()->className() + "]"];
        if (std::find(texts.begin(), texts.end(), t) == texts.end()) texts.push_back(t);
      }
    };
    // The objects first, while the program is in the state it starts in (its select tool): a
    // menu command may leave another tool chosen.
    started.objects(walk);
    walk.WalkMenus();
    std::string seen;
    for (const std::string& s : walk.Seen) seen += "\n  " + s;
    EXPECT_GE(walk.Seen.size(), 10u) << seen;
    // VQ_WALK_LIST=1 lists the windows the walk looked at.
    if (std::getenv("VQ_WALK_LIST") != nullptr) std::cout << row.name << " windows:" << seen << "\n";
    for (const auto& [window, texts] : untranslated)
      ADD_FAILURE() << row.name << ", " << window << ": " << vqtest::Joined(texts);
    started.main->close();
    QCoreApplication::processEvents();
  }
}

}  // namespace
