// The windows the programs open where the window walk's menus, buttons and document objects do
// not lead: a property window of objects its documents lack, windows that need a file of
// another program, files left by an earlier run, a gesture into a bus, the help page where the
// desktop has no viewer. Each is opened the way the user opens it and held to every rule of the
// walk (tests/support/window_walk.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTableWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "layout/board/model_ops.h"
#include "layout/board/undo.h"
#include "layout/editor/press.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/settings.h"
#include "platform/registry.h"
#include "rozararez/files/document.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/files/undo.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/wires.h"
#include "rozararez/shell/hand_over.h"
#include "rozararez/shell/settings.h"
#include "sheets/stamp_draw.h"
#include "sheets/stamp_library.h"
#include "sheets/ui/sheet_windows.h"
#include "common/complib.h"
#include "common/libedit/ui/editor_settings.h"
#include "common/pattern.h"
#include "common/ui/pattern_search.h"
#include "common/ui/search_window.h"
#include "patterns/model/editing.h"
#include "patterns/model/model.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "symbols/model/component.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/registry_libs.h"
#include "symbols/shell/startup.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/symbols/dialogs/dialog_bench.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/sample_schematic.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_walk.h"
#include "tests/windows/walk_documents.h"
#include "tests/windows/walked_programs.h"

namespace {

using ::testing::IsEmpty;

// A desktop without a viewer for the help page: the programs show it in their own window.
struct NoViewerStarter : vqtest::QuietStarter {
  bool OpenFile(const std::filesystem::path&) override { return false; }
};

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// What the document's writer makes of it, or why it cannot.
std::function<std::string()> SavedOrWhy(std::function<std::string()> bytes) {
  return [bytes = std::move(bytes)] {
    try {
      return bytes();
    } catch (const std::exception& e) {
      return vqtest::WindowWalker::kCannotSave + std::string(e.what());
    }
  };
}

// Two recovery files in `folder`, as two copies of a program that ended without saving leave
// them, both copies of the document `file`.
void LeaveRecoveryFiles(const std::filesystem::path& file, const std::filesystem::path& folder,
                        const std::string& name) {
  const std::filesystem::path plain = folder / name;
  const std::filesystem::path further = folder / (plain.stem().string() + ".4242" + plain.extension().string());
  for (const std::filesystem::path& to : {plain, further})
    std::filesystem::copy_file(file, to, std::filesystem::copy_options::overwrite_existing);
}

// The walk over the windows `reach` opens in one program: every rule of the walk holds, and every
// window of `windows` (by object name) was come across.
void WalkReached(QWidget* main, const std::vector<std::string>& windows,
                 const std::function<std::string()>& document,
                 const std::function<std::string()>& history,
                 const std::function<std::string()>& settings,
                 const std::function<void(vqtest::WindowWalker&)>& reach) {
  vqtest::WindowWalker walk(main);
  walk.Document = document;
  walk.History = history;
  walk.Settings = settings;
  reach(walk);
  std::string seen;
  for (const auto& [window, vias] : walk.OpenedBy)
    for (const std::string& via : vias) seen += "\n  " + window + " | " + via;
  SCOPED_TRACE("windows walked:" + seen);
  if (std::getenv("VQ_WALK_LIST") != nullptr) std::cout << "windows walked:" << seen << "\n";
  for (const std::string& w : windows) {
    bool found = false;
    for (const std::string& s : walk.Seen) found = found || s.rfind(w + " ", 0) == 0;
    EXPECT_TRUE(found) << w << " was not reached";
  }
  EXPECT_THAT(walk.Findings, IsEmpty());
  EXPECT_THAT(walk.Unbounded, IsEmpty());
  EXPECT_THAT(walk.Unsavable, IsEmpty());
}

// The middle of a field of the title block in the sheet's first slot, in the drawing's units
// (the sheet is centred on the drawing's origin).
QPointF FieldMiddle(const sheets::TPageRec& page, std::size_t field) {
  const sheets::TStamp& s = page.stamps[0];
  const sheets::StampPlacement at = sheets::SlotPlacement(page, s, 1).value();
  const sheets::TSField& f = s.fields.at(field);
  return {at.x0 + (f.left + f.right) / 2, at.y0 + (f.top + f.bottom) / 2};
}

// A press on the drawing as the user's hand gives it: the pointer brought from beside onto the
// pixel, each move after the program's drawing tick (the programs find what is under the pointer
// as it moves), then the left button clicked there.
void PressOn(QWidget* area, QPoint at, const std::function<void()>& tick) {
  for (const QPoint p : {at + QPoint(12, 12), at}) {
    tick();
    QTest::mouseMove(area, p);
  }
  QTest::mouseClick(area, Qt::LeftButton, {}, at);
}

// The field window as the user opens it on a title block of the sheet, and from the title-block
// editor. The title blocks shown (View > "Штамп"), the sheet's lies at the sheet's bottom right,
// off the drawing area at the walk's zoom: the user zooms out (`zoomOut`, the View menu's 50%) to
// reach it with the pointer. The editor is opened from the page window, its title-block tab and
// its button, and a double click on a cell of a field in its grid opens the window on the
// library's title block; a click on a column's width or a row's height asks for it in the
// program's input box. `pixel` gives a drawing point's pixel at the zoom of the moment.
void WalkFieldWindow(vqtest::WindowWalker& walk, const vqtest::WalkedProgram& w, QWidget* area,
                     sheetsui::SheetWindows& windows, const std::function<const sheets::TPageRec&()>& page,
                     const char* zoomOut, const std::function<QPoint(QPointF)>& pixel,
                     const std::function<void()>& tick) {
  ASSERT_NE(w.Command("N_Stamp"), nullptr);
  if (!w.Command("N_Stamp")->isChecked()) w.Give("N_Stamp");
  ASSERT_TRUE(w.Command("N_Stamp")->isChecked());
  const QRect reach = area->rect().adjusted(12, 12, -24, -24);
  ASSERT_FALSE(reach.contains(pixel(FieldMiddle(page(), 0))))
      << "the title block is on the drawing area at the walk's zoom: the zoom below walks nothing new";
  w.Give(zoomOut);
  ASSERT_TRUE(reach.contains(pixel(FieldMiddle(page(), 0)))) << "the zoom out leaves the title block off the area";
  walk.WalkGesture("menu Вид > Масштаб > 50%, a press on a title-block field of the sheet", [&] {
    w.Give(zoomOut);
    PressOn(area, pixel(FieldMiddle(page(), 0)), tick);
  });

  // The library the page window read at start-up: one title block with a field.
  windows.StampLibrary = {vqtest::WalkStamp()};
  w.Give("N_Page");
  sheetsui::TForm20& pageWindow = *windows.Form20;
  ASSERT_TRUE(pageWindow.isVisible());
  QTest::mouseClick(pageWindow.TabControl1, Qt::LeftButton, {}, pageWindow.TabControl1->tabRect(1).center());
  bool inside = false;
  // The editor is modal: the walk runs from within its loop, and closes it after.
  QTimer::singleShot(0, [&] {
    sheetsui::TForm21& editor = *windows.Form21;
    inside = editor.isVisible();
    if (inside) {
      editor.ListBox1->setCurrentRow(0);
      QTableWidget* grid = editor.DrawGrid1;
      const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
      walk.WalkGesture("Form21 \"Редактор штампов\": a double click on a field's cell of its grid", [grid, cell] {
        QWidget* v = grid->viewport();
        QTest::mousePress(v, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(v, Qt::LeftButton, {}, cell);
        QTest::mouseDClick(v, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(v, Qt::LeftButton, {}, cell);
      });
      // Given up, the input box leaves the title-block library (changed in place) as it was too.
      const std::function<std::string()> document = walk.Document;
      const vqtest::TempFolder scratch;
      std::filesystem::create_directories(scratch / sheets::kStampsFile.parent_path());
      walk.Document = [&] {
        sheets::SaveStampLibrary(windows.StampLibrary, scratch.Path());
        return (document ? document() : std::string()) + vqtest::ReadString(scratch / sheets::kStampsFile);
      };
      for (QTableWidget* sizes : {editor.StringGrid1, editor.StringGrid2}) {
        const QPoint at = sizes->visualRect(sizes->model()->index(0, 0)).center();
        walk.WalkGesture("Form21 \"Редактор штампов\": a click on " + sizes->objectName().toStdString() + "'s first size",
                         [sizes, at] { QTest::mouseClick(sizes->viewport(), Qt::LeftButton, {}, at); });
      }
      walk.Document = document;
    }
    editor.close();
  });
  QTest::mouseClick(pageWindow.Button2, Qt::LeftButton);
  EXPECT_TRUE(inside) << "the page window's button opened no title-block editor";
  pageWindow.close();
}

// The search window shown with what a search found, as the user leaves it to save the results:
// the save button's name window is then what the walk opens, by that button.
void SaveResultsOf(vqtest::WindowWalker& walk, QWidget& search, QToolButton* save) {
  ASSERT_TRUE(save->isEnabled());
  walk.WalkGesture("the search window's button \"" + save->toolTip().toStdString() + "\", results found",
                   [save] { save->click(); });
  search.close();
}

// A library editor's window on a desktop without a viewer, its members open to the walks'
// functions.
template <class Form>
class LibraryReach : public libedit::testing::LibraryEditorWindow<Form, NoViewerStarter> {
  using Base = libedit::testing::LibraryEditorWindow<Form, NoViewerStarter>;

 public:
  using Base::folder_;
  using Base::form_;
  using Base::P;
  using Base::registry_;
  using Base::Start;
  using Base::Tick;
};

class LayoutReach : public layout::testing::EditorWindow {
 protected:
  NoViewerStarter starter_;
};

// The board program: the hole window of a free pad and of a mounting hole, the comparison with a
// schematic, the choice among recovery files, the help page.
TEST_F(LayoutReach, WindowsBeyondTheMenusKeepTheWindowRules) {
  form_->SetProcessStarter(starter_);
  vqtest::WalkedProgram w = vqtest::BoardProgram(*form_, folder_.Path(), [this] { Tick(); });
  w.doc.open();
  // A free pad and a mounting hole as their tools place them, clear of the walk board's objects,
  // and the board saved with them as the document the walk opens.
  const double padX = 200, holeX = 225, y = 45;
  {
    const layout::LayoutSettings& st = P().Settings;
    layout::TEditorSettings placing;
    placing.PlacePadShape = st.PlacePadShape;
    placing.PlacePadSurface = st.PlacePadSurface;
    placing.PlacePadWidth = st.PlacePadWidth;
    placing.PlacePadHeight = st.PlacePadHeight;
    placing.PlacePadHole = st.PlacePadHole;
    placing.PlaceHoleOuter = st.PlaceHoleOuter;
    placing.PlaceHoleInner = st.PlaceHoleInner;
    layout::CreateFreePad(B(), layout::NewComponentSlot(B()), padX, y, placing);
    layout::CreateMountingHole(B(), layout::NewComponentSlot(B()), holeX, y, placing);
  }
  const std::filesystem::path placed = folder_ / "placed.tvq";
  SavedAs(placed);
  std::filesystem::copy_file(placed, w.file, std::filesystem::copy_options::overwrite_existing);
  w.doc.open();
  int pads = 0, holes = 0;
  for (const layout::TComponent& c : B().BoardComponents) {
    pads += c.alive && c.kind == layout::ckFreePad;
    holes += c.alive && c.kind == layout::ckMountHole;
  }
  ASSERT_EQ(pads, 1);
  ASSERT_EQ(holes, 1);

  // A schematic the schematic program wrote, with parts the board lacks.
  const std::filesystem::path schematic = folder_ / "compare.sxq";
  vqtest::SmallDesign().Write(schematic);
  LeaveRecoveryFiles(w.file, P().ProgramFolder, layout::kRecoveryFileName);
  WriteText(P().ProgramFolder / layout::kHelpFile, "<html><body><p>Справка</p></body></html>");

  w.doc.open();

  WalkReached(form_.get(), {"Form33", "Form44", "TRecoveryForm", "THelpForm", "TForm7", "Form22"}, SavedOrWhy(w.doc.bytes),
      [this] { return vqtest::HistoryText(P().Undo); },
      [this] { return vqtest::BoardSettingsBytes(P(), folder_ / "state.reg"); },
      [&](vqtest::WindowWalker& walk) {
        walk.WalkObjects(image_, {{"free pad", Px(padX, y)}, {"mounting hole", Px(holeX, y)}},
                         [this] { Tick(); }, w.doc.open);
        // A free pad's right click finds its pad, whose menu has the pad's windows: its own
        // window is the one of the object chosen by a frame drawn round it.
        walk.WalkGesture("the free pad chosen, menu Правка > Свойства...", [&] {
          Drag(padX - 8, y - 8, padX + 8, y + 8);
          w.Give("N_Properties");
        });
        w.doc.open();
        walk.WalkGesture("menu Трассировка > Сравнить со схемой, a schematic chosen", [&] {
          *w.chosen = schematic;
          w.Give("N_Schem");
          *w.chosen = w.file;
        });
        walk.WalkGesture("menu Файл > Восстановление, two recovery files present",
                         [&] { w.Give("N_Recovery"); });
        w.doc.open();
        walk.WalkGesture("menu Справка > Содержание, no viewer on the desktop",
                         [&] { w.Give("N_Help"); });
        // The pattern search window as its command makes it (closed at once), then shown with what a
        // search of the program's library found.
        form_->FileUi().chooseSaveFile = [](const std::string&, const std::filesystem::path&) {
          return std::optional<std::filesystem::path>();
        };
        QTimer::singleShot(0, [] {
          if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        w.Give("N_Searchlib");
        auto* search = dynamic_cast<commonui::TPatternSearchForm*>(form_->findChild<QDialog*>("Form6"));
        search->FillSearchLibraryList({(folder_ / "Lib" / "test.lib").string()}, {});
        search->show();
        QTest::keyClicks(search->Edit5, "R");
        search->Button1->click();
        ASSERT_NE(search, nullptr);
        SaveResultsOf(walk, *search, search->SpeedButton1);
        // Last: the zoom it takes stays.
        w.doc.open();
        WalkFieldWindow(
            walk, w, image_, form_->Sheets()->Windows, [this]() -> const sheets::TPageRec& { return P().Side.page; },
            "N501", [this](QPointF at) { return Px(at.x(), at.y()); }, [this] { Tick(); });
      });
}

class SchematicReach : public rozararez::PointerWindow {
 protected:
  NoViewerStarter starter_;
};

// The schematic program: the add-to-bus window (a wire drawn into a bus that has members, and the
// command that connects a wire ending on a bus), the choice among recovery files, the help page.
TEST_F(SchematicReach, WindowsBeyondTheMenusKeepTheWindowRules) {
  namespace fx = rozararez::fixtures;
  form_->Starter = &starter_;
  form_->PopupMenuHook = nullptr;  // the menus pop up as for the user
  vqtest::BuildWalkSchematic(M());
  // A bus right of the parts with one member: a wire from a pin of R9 into it.
  const int bus = fx::AddBusWithPort(M(), 200, -60, 200, 60, "ADDR").bus;
  const int r9 = Element(150, -40, "R9");
  const int member = fx::AddNet(M(), {{r9, 1}}, "A0");
  rozararez::TNLine in = rozararez::CreateWire(0);
  in.owner = member;
  in.startKind = rozararez::ekPin;
  in.startRef = r9;
  in.startSub = 1;
  in.endKind = rozararez::ekBusEntry;
  in.endRef = 0;
  in.endSub = 1;
  in.endBus = bus;
  in.points = {{170, -40, 0}, {200, -40, 0}};
  M().SchNets[member].wires.push_back(in);
  rozararez::AddBusMember(M(), bus, member);
  rozararez::UpdateConnectivity(M(), Doc().Options);
  M().Pages.Pages[0].stamps[0] = vqtest::WalkStamp();
  Settle();
  vqtest::WalkedProgram w = vqtest::SchematicProgram(*form_, Doc(), folder_.Path(), [this] { Tick(); });
  w.doc.open();
  LeaveRecoveryFiles(w.file, rozararez::RunTimeFolderOf(Doc()), rozararez::kRecoveryFileName);
  WriteText(program_->ProgramFolder / rozararez::kHelpFile, "<html><body><p>Справка</p></body></html>");

  WalkReached(form_.get(), {"TForm4", "TRecoveryForm", "THelpForm", "Form22"}, SavedOrWhy(w.doc.bytes),
      [this] { return vqtest::HistoryText(Doc().UndoBuffer); },
      [this] { return vqtest::SchematicSettingsBytes(program_->Settings, Doc(), folder_ / "state.reg"); },
      [&](vqtest::WindowWalker& walk) {
        walk.WalkObjects(image_, {{"wire into the bus", Px(185, -40)}}, [this] { Tick(); }, w.doc.open);
        walk.WalkGesture("the wire tool's wire from a free pin into the bus", [&] {
          Button("SBWire");
          Wire(180, 0, 200, 0);
        });
        w.doc.open();
        walk.WalkGesture("menu Файл > Восстановление, two recovery files present",
                         [&] { w.Give("N_Recovery"); });
        w.doc.open();
        walk.WalkGesture("menu Справка > Содержание, no viewer on the desktop",
                         [&] { w.Give("N_Help"); });
        w.doc.open();
        WalkFieldWindow(
            walk, w, image_, form_->Sheets().Windows, [this]() -> const sheets::TPageRec& { return M().Pages.Pages[0]; },
            "NS_50", [this](QPointF at) { return Px(at.x(), at.y()); }, [this] { Tick(); });
      });
}

using SymbolsReach = LibraryReach<symbols::TForm1>;

// The component editor: the name of the found components saved as a library, the help page.
TEST_F(SymbolsReach, WindowsBeyondTheMenusKeepTheWindowRules) {
  // A library the schematic program knows, with components the search finds.
  common::TELibrary lib;
  common::InitELibrary(lib);
  lib.name = "Пассивные";
  for (const char* c : {"resistor", "MyRes"}) lib.components.push_back(symbols::testing::NamedComponent(c, 1));
  const std::filesystem::path file = folder_ / "Lib" / "pass.eli";
  common::WriteComponentLibrary(lib, file);
  registry_->WriteInteger(symbols::kSchematicLibsKey, "allcount", 0);
  registry_->WriteString(symbols::kSchematicLibsKey, "allib0", file.string());
  Start();
  form_->chooseResultsFile = [] { return std::optional<std::filesystem::path>(); };
  WriteText(folder_ / "symbrant.html", "<html><body><p>Справка</p></body></html>");
  vqtest::WalkedProgram w = vqtest::LibraryProgram(
      *this, [this](const std::filesystem::path& to) {
        symbols::ComponentDocument doc = P().Doc;
        doc.undoHooks = {};
        symbols::CommitCurrentComponent(doc);
        symbols::WriteLibraryFile(doc.library, to);
      },
      {});
  commonui::TSearchForm& search = *form_->SearchWindow();
  search.FormShow();
  search.show();
  search.RadioGroup1->SetItemIndex(commonui::TSearchForm::AllLibraries);
  QTest::keyClicks(search.Edit5, "res");
  search.Button1->click();
  ASSERT_EQ(search.Results().found.components.size(), 2u);
  WalkReached(form_.get(), {"TSearch_1Form", "THelpForm"}, SavedOrWhy(w.doc.bytes),
      [this] { return vqtest::HistoryText(P().Doc.undo); },
      [this] { return vqtest::LibrarySettingsBytes(P(), folder_ / "state.reg"); }, [&](vqtest::WindowWalker& walk) {
        SaveResultsOf(walk, search, search.SpeedButton1);
        walk.WalkGesture("menu Справка > Содержание, no viewer on the desktop", [&] { w.Give("N_Help"); });
      });
}

using PatternsReach = LibraryReach<patterns::TForm1>;

// The pattern editor: the name of the found patterns saved as a library, the help page.
TEST_F(PatternsReach, WindowsBeyondTheMenusKeepTheWindowRules) {
  Start();
  WriteText(folder_ / "padrenn.html", "<html><body><p>Справка</p></body></html>");
  vqtest::WalkedProgram w = vqtest::LibraryProgram(
      *this, [this](const std::filesystem::path& to) {
        patterns::PatternDocument doc = P().Doc;
        doc.savedChanged = nullptr;
        patterns::CommitCurrentPattern(doc);
        patterns::SaveLibrary(doc.library, to);
      },
      {});
  // A pattern library with a pattern the search finds.
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.name = "Корпуса";
  lib.patterns.push_back(layout::testing::TwoPads());
  const std::filesystem::path file = folder_ / "Lib" / "found.lib";
  common::WritePatternLibrary(lib, file);
  commonui::TPatternSearchForm& search = *form_->SearchForm;
  search.FillSearchLibraryList({file.string()}, {file.string()});
  search.show();
  QTest::keyClicks(search.Edit5, "R");
  search.Button1->click();
  WalkReached(form_.get(), {"TSearch_1Form", "THelpForm"}, SavedOrWhy(w.doc.bytes),
      [this] { return vqtest::HistoryText(P().Undo); },
      [this] { return vqtest::LibrarySettingsBytes(P(), folder_ / "state.reg"); }, [&](vqtest::WindowWalker& walk) {
        SaveResultsOf(walk, search, search.SpeedButton1);
        walk.WalkGesture("menu Справка > Содержание, no viewer on the desktop", [&] { w.Give("N11"); });
      });
}

}  // namespace
