// Every command of the four programs, given as the user gives it on a document of each program,
// and the windows that change the document at once walked control by control: a change of what
// the document's file holds marks the document modified at once (closing and New ask), and Undo
// gives the file's bytes back. A change the program does not know of is lost at the next close
// without a question.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QContextMenuEvent>
#include <QTabBar>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/shell/sheet_host.h"
#include "patterns/model/editing.h"
#include "patterns/model/model.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/program_state.h"
#include "patterns/shell/startup.h"
#include "platform/drawing_area.h"
#include "rozararez/editor/selection.h"
#include "rozararez/files/schem.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/groups.h"
#include "rozararez/shell/sheet_host.h"
#include "sheets/stamp.h"
#include "sheets/ui/sheet_windows.h"
#include "common/libedit/ui/library_grid.h"
#include "symbols/model/component.h"
#include "symbols/model/parts.h"
#include "symbols/shell/file_commands.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/command_walk.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_walk.h"
#include "tests/windows/walk_documents.h"
#include "tests/windows/walked_programs.h"

namespace {

using vqtest::ChangeControl;
using vqtest::ChangeableControls;
using vqtest::FromItsMenu;

// The commands that take another document in place of the open one (or end the program): what
// they do to the file is no change of the document. Undo and Redo are the walk's own steps.
const std::set<std::string> kOtherDocument = {
    "N_New", "N_Open", "N_OpenEx", "N_Recovery", "N_Exit", "N_OpenStand", "PCADASCIIlia1",
    "NR_1",  "NR_2",   "NR_3",     "NR_4",       "NR_5",   "N_Undo",      "N_Redo"};

// View switches the file carries: a change of one is a change of the document, but the history
// keeps them as it keeps the view (an undo step leaves them as they are). The schematic's file
// holds the hide-power-and-ground switch and the four groups of component labels; the other
// switches of its View menu (bus entries, pin numbers, fonts, frame, grid) are the program's.
const std::set<std::string> kKeptByUndo = {
    "N_PowerGnd",
    "NF_NoText",  "NF_Labels",  "NF_Values", "NF_Names",  "NF_NamesOnly", "NF_Center",
    "NF_Top",     "NF_Bottom",  "NF_Left",   "NF_Right",  "NF_Corner",    "NF_Size",
    "NFA_NoText", "NFA_Labels", "NFA_Values", "NFA_Names", "NFA_NamesOnly", "NFA_Center",
    "NFA_Top",    "NFA_Bottom", "NFA_Left",  "NFA_Right", "NFA_Corner",   "NFA_Size"};

// A command may have started a gesture (a placing, a trace) that waits for the pointer: Escape
// gives it up, as the user would.
void GiveUp(QWidget* area) {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QTest::keyClick(area, Qt::Key_Escape);
  QCoreApplication::processEvents();
}

// A walk over one program: its findings, one line each, and how many commands it gave.
struct Walk {
  Walk(QWidget* main, QWidget* area, vqtest::WalkedDocument doc)
      : main_(main), area_(area), doc_(std::move(doc)), driver_(main) {}

  std::vector<std::string> Findings;
  int Given = 0;

  // Every command of the menus, on the document as it opens, and again with all of it selected
  // (`selectAll`, the program's command), where the editing commands have something to act on.
  void Menus(const char* selectAll) {
    vqtest::WindowWalker lister(main_);
    std::vector<QPointer<QAction>> commands;
    for (QAction* a : lister.Commands())
      if (!kOtherDocument.count(a->objectName().toStdString())) commands.emplace_back(a);
    for (const bool selected : {false, true}) {
      for (const QPointer<QAction>& a : commands) {
        if (a.isNull()) continue;
        doc_.open();
        if (selected) Give(selectAll);
        FromItsMenu(a);
        if (!a->isEnabled()) continue;
        ++Given;
        const std::string name = (selected ? "all selected, " : "") + Name(a);
        vqtest::CheckCommand(doc_, name, [&] { Run([a] { if (a) a->trigger(); }); }, Findings,
                             !kKeptByUndo.count(a->objectName().toStdString()));
      }
    }
  }

  // Each object's context menu, every command of it, and a double click on it.
  void Objects(const std::vector<vqtest::WindowWalker::Object>& objects,
               const std::function<void()>& tick) {
    for (const vqtest::WindowWalker::Object& o : objects) {
      doc_.open();
      const std::size_t n = MenuAt(o, tick).size();
      for (std::size_t i = 0; i < n; ++i) {
        doc_.open();
        const std::vector<QPointer<QAction>> now = MenuAt(o, tick);
        if (i >= now.size() || now[i].isNull()) continue;
        QPointer<QAction> a = now[i];
        ++Given;
        vqtest::CheckCommand(doc_, o.name + ": " + Name(a),
                             [&] { Run([a] { if (a) a->trigger(); }); }, Findings);
      }
      doc_.open();
      Aim(o, tick);
      ++Given;
      vqtest::CheckCommand(doc_, o.name + ": double click", [&] {
        Run([this, &o] {
          QTest::mousePress(area_, Qt::LeftButton, {}, o.at);
          QTest::mouseRelease(area_, Qt::LeftButton, {}, o.at);
          QTest::mouseDClick(area_, Qt::LeftButton, {}, o.at);
          QTest::mouseRelease(area_, Qt::LeftButton, {}, o.at);
        });
      }, Findings);
    }
    doc_.open();
  }

  // The menus a right press on a control beside the drawing (a tab of the sheets or parts, a row
  // of the library list) pops up, built for what was pressed as they pop up: every command of
  // each, pressed at each of `points`. An input box gets a new text, so that a rename renames.
  void MenusOn(const std::string& control, const std::function<QWidget*()>& target,
               const std::vector<QPoint>& points) {
    for (std::size_t p = 0; p < points.size(); ++p) {
      doc_.open();
      const std::size_t n = MenuOn(target(), points[p]).size();
      if (n == 0) Findings.push_back(control + " " + std::to_string(p + 1) + ": no menu pops up");
      for (std::size_t i = 0; i < n; ++i) {
        doc_.open();
        const std::vector<QPointer<QAction>> now = MenuOn(target(), points[p]);
        if (i >= now.size() || now[i].isNull()) continue;
        QPointer<QAction> a = now[i];
        ++Given;
        if (std::getenv("VQ_WALK_LIST") != nullptr)
          std::cout << control << " " << p + 1 << ": " << Name(a) << "\n";
        driver_.InputAnswer = "Новое имя";
        vqtest::CheckCommand(doc_, control + " " + std::to_string(p + 1) + ": " + Name(a),
                             [&] { Run([a] { if (a) a->trigger(); }); }, Findings);
        driver_.InputAnswer.clear();
      }
    }
    doc_.open();
  }

  // A window that changes the document as its controls change, opened by `open`: each control
  // of each of its pages (the tabs of its tab bar) changed in turn, while the window stays open;
  // the window then closed by `close`.
  void AtOnce(const std::string& window, const std::function<QWidget*()>& open,
              const std::function<void(QWidget*)>& close) {
    doc_.open();
    QWidget* w = open();
    const int tabs = std::max(1, TabBar(w) ? TabBar(w)->count() : 1);
    close(w);
    for (int tab = 0; tab < tabs; ++tab) {
      doc_.open();
      w = open();
      ShowTab(w, tab);
      const std::size_t count = ChangeableControls(w).size();
      close(w);
      for (std::size_t i = 0; i < count; ++i) {
        doc_.open();
        w = open();
        ShowTab(w, tab);
        const std::vector<QPointer<QWidget>> now = ChangeableControls(w);
        if (i >= now.size() || now[i].isNull()) continue;
        QPointer<QWidget> c = now[i];
        ++Given;
        const std::string name = window + " " + c->objectName().toStdString();
        const std::string before = doc_.bytes();
        Run([c] { ChangeControl(c); });
        if (doc_.bytes() != before && !doc_.modified())
          Findings.push_back(name + ": changed the file's bytes, the document stays marked saved "
                                    "while the window is open");
        close(w);
        QCoreApplication::processEvents();
        if (doc_.bytes() == before) continue;
        if (!doc_.modified())
          Findings.push_back(name + ": changed the file's bytes, the document stays marked saved");
        vqtest::CheckUndoRedo(doc_, name, before, doc_.bytes(), Findings);
      }
    }
    doc_.open();
  }

  static QTabBar* TabBar(QWidget* w) {
    for (QTabBar* t : w->findChildren<QTabBar*>())
      if (t->window() == w && t->isVisible()) return t;
    return nullptr;
  }

  // The page of the window the user clicks the tab of.
  static void ShowTab(QWidget* w, int tab) {
    QTabBar* bar = TabBar(w);
    if (bar == nullptr || tab >= bar->count()) return;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCoreApplication::processEvents();
  }

  // A window that opens modal, `open` the user's gesture that opens it: each control changed in
  // turn and OK pressed.
  void ControlsThenOk(const std::string& window, const std::function<void()>& open) {
    doc_.open();
    std::vector<std::string> names;
    driver_.BeforeOk = [&names](QWidget* w) {
      for (const QPointer<QWidget>& c : ChangeableControls(w)) names.push_back(c->objectName().toStdString());
    };
    Run(open);
    if (names.empty()) Findings.push_back(window + ": not opened, or no control in it");
    if (std::getenv("VQ_WALK_LIST") != nullptr)
      for (const std::string& n : names) std::cout << window << " control " << n << "\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
      doc_.open();
      driver_.BeforeOk = [i](QWidget* w) {
        const std::vector<QPointer<QWidget>> now = ChangeableControls(w);
        if (i < now.size() && !now[i].isNull()) ChangeControl(now[i]);
      };
      ++Given;
      vqtest::CheckCommand(doc_, window + " " + names[i], [&] { Run(open); }, Findings);
    }
    driver_.BeforeOk = nullptr;
    doc_.open();
  }

  void Run(const std::function<void()>& act) {
    driver_.Run(act);
    GiveUp(area_);
  }

 private:
  void Give(const char* command) {
    auto* a = main_->findChild<QAction*>(command);
    if (a == nullptr) {
      Findings.push_back(std::string("no command ") + command);
      return;
    }
    FromItsMenu(a);
    driver_.Run([a] { a->trigger(); });
  }

  static std::string Name(QAction* a) {
    return a->objectName().toStdString() + " \"" + a->text().toStdString() + "\"";
  }

  void Aim(const vqtest::WindowWalker::Object& o, const std::function<void()>& tick) {
    for (const QPoint at : {o.at + QPoint(12, 12), o.at}) {
      if (tick) tick();
      QTest::mouseMove(area_, at);
    }
  }

  std::vector<QPointer<QAction>> MenuAt(const vqtest::WindowWalker::Object& o,
                                        const std::function<void()>& tick) {
    driver_.Caught = nullptr;
    for (int attempt = 0; attempt < 4 && driver_.Caught.isNull(); ++attempt) {
      Aim(o, tick);
      if (attempt >= 2) QTest::qWait(50);
      driver_.Run([this, &o] { QTest::mouseClick(area_, Qt::RightButton, {}, o.at); });
    }
    return CaughtCommands();
  }

  std::vector<QPointer<QAction>> MenuOn(QWidget* target, QPoint at) {
    driver_.Caught = nullptr;
    if (target == nullptr) return {};
    for (int attempt = 0; attempt < 3 && driver_.Caught.isNull(); ++attempt) {
      QTest::mouseMove(target, at);
      if (attempt >= 1) QTest::qWait(50);
      driver_.Run([target, at, attempt] {
        if (attempt == 0) {
          QTest::mouseClick(target, Qt::RightButton, {}, at);
          return;
        }
        // The context-menu request the window system sends after a right click (the test's
        // click is given to the control alone).
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &request);
      });
    }
    return CaughtCommands();
  }

  // The commands of the menu the last right press popped up, its submenus' included.
  std::vector<QPointer<QAction>> CaughtCommands() {
    std::vector<QPointer<QAction>> out;
    if (driver_.Caught.isNull()) return out;
    std::vector<QMenu*> menus = {driver_.Caught};
    for (std::size_t i = 0; i < menus.size(); ++i)
      for (QAction* a : menus[i]->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator()) continue;
        if (a->menu() != nullptr)
          menus.push_back(a->menu());
        else if (!kOtherDocument.count(a->objectName().toStdString()))
          out.emplace_back(a);
      }
    return out;
  }

  QWidget* main_;
  QWidget* area_;
  vqtest::WalkedDocument doc_;
  vqtest::AnsweringDriver driver_;
};

// A pixel of the drawing area where the pointer finds a title-block field (`hovered` asks the
// program at a pixel); none when the area shows none.
std::optional<QPoint> FieldPixel(QWidget* area, const std::function<bool(QPoint)>& hovered) {
  for (int y = 20; y < area->height() - 20; y += 3)
    for (int x = 20; x < area->width() - 20; x += 3)
      if (hovered({x, y})) return QPoint(x, y);
  return std::nullopt;
}

// The pointer brought onto the field as a hand brings it (the program finds the field under the
// pointer as it moves), then the click that opens the field window.
void ClickField(QWidget* area, QPoint field, const std::function<void()>& tick) {
  for (const QPoint at : {field + QPoint(6, 0), field}) {
    tick();
    QTest::mouseMove(area, at);
  }
  tick();
  QTest::mouseClick(area, Qt::LeftButton, {}, field);
}

// Commands that mark the document though they changed nothing, as their programs have always
// done: the board's label switches of the View menu (both groups' texts and alignments) at
// every click, a click on the item already checked included, for each sets its check mark and
// calls `MarkModified`; the schematic's renames (net, bus, port, sheet tab) answered with the
// name they had, for every rename marks the document modified. Neither adds an undo step: the
// walk fails on that, and on any other command that marks the document for nothing.
const std::set<std::string> kMarkedForNothing = {
    "N_NoText",  "N_LabelText",  "N_ValueText",  "N_NameText",  "NF_Center",  "NF_Top",
    "NF_Bottom", "NF_Left",      "NF_Right",     "NF_Corner",   "NF_Size",    "NA_NoText",
    "NA_LabelText", "NA_ValueText", "NA_NameText", "NFA_Center", "NFA_Top",   "NFA_Bottom",
    "NFA_Left",  "NFA_Right",    "NFA_Corner",   "NFA_Size",   "NN_Name",    "NB_Name",
    "NV_Name",   "NP_Rename"};

bool LeftOpen(const std::string& finding, const std::set<std::string>& left) {
  if (finding.find(": changed nothing, the document is marked modified") == std::string::npos)
    return false;
  for (const std::string& id : left)
    if (finding.find(" " + id + " \"") != std::string::npos || finding.rfind(id + " \"", 0) == 0)
      return true;
  return false;
}

// Findings known and not mended yet, by a text of theirs: told at each run, not failed.
const std::vector<std::string> kBoardNotMended = {};

bool NotMended(const std::string& finding, const std::vector<std::string>& known) {
  if (finding.find(": redone, saved and opened again, the document is not the same") ==
      std::string::npos)
    return false;
  for (const std::string& k : known)
    if (finding.rfind(k, 0) == 0) return true;
  return false;
}

void Report(const Walk& walk, int least, const std::set<std::string>& left = {},
            const std::vector<std::string>& notMended = {}) {
  // VQ_WALK_LIST=1 tells how many commands the walk gave.
  if (std::getenv("VQ_WALK_LIST") != nullptr) std::cout << "commands given: " << walk.Given << "\n";
  std::string found;
  for (const std::string& f : walk.Findings) {
    if (NotMended(f, notMended)) std::cout << "found, not mended yet: " << f << "\n";
    else if (!LeftOpen(f, left)) found += "\n  " + f;
    else if (std::getenv("VQ_WALK_LIST") != nullptr) std::cout << "left: " << f << "\n";
  }
  EXPECT_TRUE(found.empty()) << "commands that lose a change:" << found;
  EXPECT_GE(walk.Given, least);
}

// ---- The board program ------------------------------------------------------------------------

class LayoutCommandWalk : public layout::testing::EditorWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(LayoutCommandWalk, EveryChangeOfTheBoardIsMarkedAndUndone) {
  form_->SetProcessStarter(starter_);
  const vqtest::WalkBoard board = vqtest::MakeWalkBoard();
  const vqtest::WalkedDocument doc = vqtest::BoardProgram(*form_, folder_.Path(), [this] { Tick(); }).doc;
  Walk walk(form_.get(), image_, doc);
  std::vector<vqtest::WindowWalker::Object> objects;
  doc.open();
  for (const vqtest::WalkPoint& o : board.objects) objects.push_back({o.name, Px(o.x, o.y)});
  walk.Objects(objects, [this] { Tick(); });
  // The field first, while the select tool is the one chosen: a menu command may leave another.
  // The title block's field on the sheet, as the pointer finds it with the frame shown and the
  // view zoomed out until the sheet's corner is in it.
  if (!form_->findChild<QAction*>("N_Stamp")->isChecked())
    form_->findChild<QAction*>("N_Stamp")->trigger();
  std::optional<QPoint> field;
  int zoomOuts = 0;
  walk.ControlsThenOk("field window", [&] {
    const auto hovered = [this](QPoint at) {
      const layout::TView& v = P().View.MainView;
      return form_->Sheets()->TrackStampHover(v, v.OriginX + (at.x() - v.Width / 2.0) / v.Scale,
                                              v.OriginY + (at.y() - v.Height / 2.0) / v.Scale);
    };
    for (int i = 0; i < zoomOuts; ++i) form_->findChild<QAction*>("N31")->trigger();
    Tick();
    while (!field && zoomOuts < 8) {
      field = FieldPixel(image_, hovered);
      if (field) break;
      form_->findChild<QAction*>("N31")->trigger();
      ++zoomOuts;
      Tick();
    }
    ASSERT_TRUE(field.has_value());
    ClickField(image_, *field, [this] { Tick(); });
  });
  walk.Menus("N_Select");
  walk.AtOnce("page window", [this] {
    form_->findChild<QAction*>("N_Page")->trigger();
    QCoreApplication::processEvents();
    return static_cast<QWidget*>(form_->Sheets()->Windows.Form20.get());
  }, [](QWidget* w) { w->close(); });

  Report(walk, 100, kMarkedForNothing, kBoardNotMended);
}

// ---- The schematic program ----------------------------------------------------------------------

class SchematicCommandWalk : public rozararez::PointerWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicCommandWalk, EveryChangeOfTheSchematicIsMarkedAndUndone) {
  form_->Starter = &starter_;
  form_->PopupMenuHook = nullptr;  // the menus pop up as for the user
  form_->PagePopupHook = nullptr;
  const std::vector<vqtest::WalkPoint> points = vqtest::BuildWalkSchematic(M());
  // A second sheet, empty: the sheet tabs' menu acts on the sheet a right press chose.
  rozararez::AddSheet(M(), "Лист");
  rozararez::UpdateConnectivity(M(), Doc().Options);
  M().Pages.Pages[0].stamps[0] = vqtest::WalkStamp();
  const vqtest::WalkedDocument doc =
      vqtest::SchematicProgram(*form_, Doc(), folder_.Path(), [this] { Tick(); }).doc;
  Walk walk(form_.get(), image_, doc);
  doc.open();
  std::vector<vqtest::WindowWalker::Object> objects;
  for (const vqtest::WalkPoint& o : points) objects.push_back({o.name, Px(o.x, o.y)});
  walk.Objects(objects, [this] { Tick(); });
  walk.Menus("N_SelectAll");
  const auto tabs = [this] { return static_cast<QWidget*>(form_->findChild<QTabBar*>("TabSet1")); };
  if (auto* bar = form_->findChild<QTabBar*>("TabSet1")) {
    std::vector<QPoint> each;
    for (int t = 0; t < bar->count(); ++t) each.push_back(bar->tabRect(t).center());
    walk.MenusOn("sheet tab", tabs, each);
  }
  walk.AtOnce("page window", [this] {
    form_->MenuItem("N_Page")->trigger();
    QCoreApplication::processEvents();
    return static_cast<QWidget*>(form_->Sheets().Windows.Form20.get());
  }, [](QWidget* w) { w->close(); });

  // The title block's field on the sheet, as the pointer finds it with the frame shown and the
  // whole sheet in view.
  if (!form_->MenuItem("N_Stamp")->isChecked()) form_->MenuItem("N_Stamp")->trigger();
  std::optional<QPoint> field;
  walk.ControlsThenOk("field window", [&] {
    form_->MenuItem("NS_25")->trigger();
    Tick();
    if (!field) {
      const view::TSchematicView& v = form_->Views().MainView;
      field = FieldPixel(image_, [&](QPoint at) {
        return form_->Sheets().TrackStampHover(v, v.OriginX + (at.x() - v.CentreX) / v.Scale,
                                               v.OriginY + (at.y() - v.CentreY) / v.Scale);
      });
      ASSERT_TRUE(field.has_value());
    }
    ClickField(image_, *field, [this] { Tick(); });
  });
  Report(walk, 100, kMarkedForNothing);
}

// ---- The library editors ------------------------------------------------------------------------

// A library editor's walk: `record` (the open item) built by `build` and written to the library
// file the walk opens; `write` the program's writer on a copy of the document.
template <class Fixture, class Record, class Build, class Write>
void WalkLibraryEditor(Fixture& f, Record& record, Build build, Write write, int least,
                       const std::set<std::string>& left,
                       const std::function<std::string()>& itemInEdit) {
  const std::vector<vqtest::WalkPoint> points = build(record);
  auto& form = *f.form_;
  const vqtest::WalkedDocument doc = vqtest::LibraryProgram(f, write, itemInEdit).doc;
  auto* image = form.template findChild<platform::DrawingArea*>("Image1");
  Walk walk(&form, image, doc);
  doc.open();
  std::vector<vqtest::WindowWalker::Object> objects;
  for (const vqtest::WalkPoint& o : points)
    objects.push_back({o.name, libedit::testing::LibraryPixel(form.Program(), o.x, o.y)});
  walk.Objects(objects, [&f] { f.Tick(); });
  walk.Menus("N_SelectAll");
  // The part tabs of the component editor: their menu acts on the part a right press chose.
  const auto tabs = [&form] { return static_cast<QWidget*>(form.template findChild<QTabBar*>("TabSet1")); };
  if (auto* bar = form.template findChild<QTabBar*>("TabSet1"); bar && bar->isVisible()) {
    std::vector<QPoint> each;
    for (int t = 0; t < bar->count(); ++t) each.push_back(bar->tabRect(t).center());
    walk.MenusOn("part tab", tabs, each);
  }
  // The library list's menu, on the first rows as a right press chooses them.
  auto* grid = form.template findChild<libedit::TLibraryGrid*>("DrawGrid1");
  if (grid != nullptr && grid->isVisible()) {
    std::vector<QPoint> rows;
    for (int r = 0, top = 0; r < std::min(2, grid->RowCount()); top += grid->RowHeight(r), ++r)
      rows.push_back({grid->viewport()->width() / 2, top + grid->RowHeight(r) / 2});
    walk.MenusOn("library row", [grid] { return grid->viewport(); }, rows);
  }
  Report(walk, least, left);
}

template <class Form>
using LibraryCommandWalk = vqtest::LibraryWalkWindow<Form>;

using SymbolsCommandWalk = LibraryCommandWalk<symbols::TForm1>;

TEST_F(SymbolsCommandWalk, EveryChangeOfTheLibraryIsMarkedAndUndone) {
  Start();
  // A named component, so that the walk tells it from the fresh one a deletion leaves.
  const auto build = [](common::TERecord& part) {
    part.componentName = "R";
    return vqtest::BuildWalkSymbol(part);
  };
  WalkLibraryEditor(*this, *symbols::CurrentPart(P().Doc), build,
                    [this](const std::filesystem::path& to) {
                      // The program's writer, on a copy: the walk's look changes nothing.
                      symbols::ComponentDocument d = P().Doc;
                      d.skipCommit = false;
                      symbols::CommitCurrentComponent(d);
                      symbols::WriteLibraryFile(d.library, to);
                    },
                    60, {}, [this] {
                      // The component in edit: which row, and which component is there (a
                      // deleted one's row takes another, or a fresh one).
                      const common::TELibrary& l = P().Doc.library;
                      std::string scope = std::to_string(l.currentComponent);
                      for (const common::TRecAr& c : l.components)
                        scope += "/" + (c.empty() ? std::string() : c.front().componentName);
                      return scope;
                    });
}

using PatternsCommandWalk = LibraryCommandWalk<patterns::TForm1>;

TEST_F(PatternsCommandWalk, EveryChangeOfTheLibraryIsMarkedAndUndone) {
  Start();
  WalkLibraryEditor(*this, P().Doc.current, vqtest::BuildWalkPattern,
                    [this](const std::filesystem::path& to) {
                      patterns::PatternDocument d = P().Doc;
                      patterns::CommitCurrentPattern(d);
                      patterns::SaveLibrary(d.library, to);
                    },
                    60, {}, [this] {
                      const common::TLibrary& l = P().Doc.library;
                      return std::to_string(l.patterns.size()) + "/" + std::to_string(l.selected);
                    });
}

}  // namespace
