// Windows that stay open beside the editor while the document changes under them. Every window a
// command of the four programs leaves open (found by giving each command), with a row chosen and
// a value typed in it, then in the main window: File > New, File > Open of another document,
// another sheet, component or pattern chosen, Undo and Redo, Save, the program closed (its
// question answered "Да", then "Нет"), a command failing in another window, the unit switched;
// then the window closed. An edit the user saw applied is an edit: recorded (one undo step
// takes it back), marked (the modified mark and the closing question) and saved; the window's
// closing steps act on the document it was opened for alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/libedit/ui/layer_grid.h"
#include "patterns/model/model.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/window_rules.h"
#include "rozararez/editor/selection.h"
#include "symbols/model/component.h"
#include "symbols/model/parts.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "layout/shell/startup.h"
#include "rozararez/shell/startup.h"
#include "sheets/page_stand.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/close_window.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/walked_libraries.h"
#include "tests/support/window_walk.h"
#include "tests/windows/walked_programs.h"

namespace {

// Commands that replace the document, end the program or step its history: the walk's own
// steps, not what opens a window.
const std::set<std::string> kWalkSteps = {
    "N_New", "N_Open", "N_OpenEx", "N_Recovery", "N_Exit", "N_OpenStand", "PCADASCIIlia1",
    "NR_1",  "NR_2",   "NR_3",     "NR_4",       "NR_5",   "N_Undo",      "N_Redo",
    "N_Save", "N_SaveAs"};

// A window one of the program's commands leaves open beside the editor, or a button of such a
// window does (the sheet templates beside the page window): `via` holds each window on the way
// and the button clicked in it.
struct StayOpen {
  std::string command;
  std::vector<std::pair<std::string, std::string>> via;
  std::string window;

  std::string Title() const {
    std::string path = command;
    for (const auto& [window, button] : via) path += " > " + window + "." + button;
    return window + " (" + path + ")";
  }
};

// How deep the walk follows windows opened from windows' buttons.
constexpr std::size_t kButtonDepth = 2;

bool IsWindowOfItsOwn(QWidget* w, QWidget* main) {
  return w->isWindow() && w != main && w->isVisible() && !qobject_cast<QMenu*>(w) &&
         w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
         w->windowType() != Qt::SplashScreen;
}

// Runs `act` with every box answered by `answer` (what it asked noted) and every modal window
// closed as it comes up: what stays up after it is what the user works beside.
class Driver {
 public:
  platform::MsgResult answer = platform::MsgResult::No;
  std::vector<std::string> asked;

  void Run(const std::function<void()>& act) {
    platform::ScopedDialogHook boxes{[this](const platform::DialogRequest& r) {
      using K = platform::DialogRequest::Kind;
      if (r.kind == K::YesNo || r.kind == K::YesNoCancel) asked.push_back(r.text);
      if (r.kind == K::Input) return platform::DialogAnswer{platform::MsgResult::Cancel, {}};
      if (r.kind == K::Message) {
        if (std::getenv("VQ_WALK_LIST") != nullptr) std::cout << "  message: " << r.text << "\n";
        return platform::DialogAnswer{platform::MsgResult::Ok, {}};
      }
      return platform::DialogAnswer{answer, {}};
    }};
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      if (QWidget* modal = QApplication::activeModalWidget()) vqtest::CloseWindow(modal);
    });
    closer.start();
    act();
    QCoreApplication::processEvents();
    closer.stop();
  }
};

// The texts a window's tables and lists show, row by row.
std::vector<std::string> Shown(QWidget* w) {
  std::vector<std::string> out;
  for (QTableWidget* t : w->findChildren<QTableWidget*>())
    for (int r = 0; r < t->rowCount(); ++r) {
      std::string row;
      for (int c = 0; c < t->columnCount(); ++c)
        row += (t->item(r, c) ? t->item(r, c)->text().toStdString() : std::string()) + "|";
      out.push_back(row);
    }
  for (QListWidget* l : w->findChildren<QListWidget*>())
    for (int r = 0; r < l->count(); ++r) out.push_back(l->item(r)->text().toStdString());
  return out;
}

class StayOpenWalk {
 public:
  explicit StayOpenWalk(vqtest::WalkedProgram p) : p_(std::move(p)) {
    for (const std::filesystem::path& f : {p_.file, p_.other}) pristine_.push_back(vqtest::ReadBytes(f));
  }

  std::set<std::string> Findings;
  std::vector<StayOpen> Windows;
  // What the user does on the opened document before opening a window (the library editors'
  // layer chosen in the layers panel, which their layer objects window shows).
  std::function<void()> Prepare;
  // The program started again after it was closed, on its window made anew (a closed program's
  // window is not shown again).
  std::function<vqtest::WalkedProgram()> Restart;

  // Every command given on the document as it opens; the windows left up after it are those
  // that stay open (the first command that opens each). Then every button of each window found,
  // clicked on the window as it opens: the windows left up beside it stay open too.
  void FindWindows() {
    std::set<std::string>& seen = seen_;
    vqtest::WindowWalker lister(p_.main);
    std::vector<QPointer<QAction>> commands;
    for (QAction* a : lister.Commands())
      if (!kWalkSteps.count(a->objectName().toStdString())) commands.emplace_back(a);
    for (const QPointer<QAction>& a : commands) {
      if (a.isNull() || a->objectName().isEmpty()) continue;
      Fresh();
      if (p_.refresh) p_.refresh();
      vqtest::FromItsMenu(a);
      if (!a->isEnabled()) continue;
      driver_.Run([a] { if (a) a->trigger(); });
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!IsWindowOfItsOwn(w, p_.main)) continue;
        const std::string name = w->objectName().toStdString();
        if (!name.empty() && seen.insert(name).second)
          Windows.push_back({a->objectName().toStdString(), {}, name});
        vqtest::CloseWindow(w);
      }
      if (!p_.main->isVisible()) p_.main->show();
    }
    for (std::size_t i = 0; i < Windows.size(); ++i)
      if (Windows[i].via.size() < kButtonDepth) FindFromButtons(StayOpen(Windows[i]));
  }

  // The buttons of `s`'s window that open a window beside it, each clicked on the window as it
  // opens (a click may change what the window shows, or close it).
  void FindFromButtons(const StayOpen& s) {
    Fresh();
    QWidget* w = Open(s);
    if (w == nullptr) return;
    std::vector<std::string> buttons;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (b->window() == w && b->isVisible() && b->isEnabled() && !b->isCheckable() &&
          !b->objectName().isEmpty())
        buttons.push_back(b->objectName().toStdString());
    CloseAll();
    for (const std::string& name : buttons) {
      Fresh();
      w = Open(s);
      if (w == nullptr) break;
      std::set<QWidget*> before;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (IsWindowOfItsOwn(t, p_.main)) before.insert(t);
      QPointer<QAbstractButton> b = w->findChild<QAbstractButton*>(QString::fromStdString(name));
      driver_.Run([b] { if (b) b->click(); });
      for (QWidget* t : QApplication::topLevelWidgets()) {
        if (!IsWindowOfItsOwn(t, p_.main) || before.count(t) != 0) continue;
        const std::string opened = t->objectName().toStdString();
        if (opened.empty() || !seen_.insert(opened).second) continue;
        StayOpen found = s;
        found.via.emplace_back(s.window, name);
        found.window = opened;
        Windows.push_back(found);
      }
      CloseAll();
    }
  }

  void CloseAll() {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (IsWindowOfItsOwn(t, p_.main)) vqtest::CloseWindow(t);
    if (!p_.main->isVisible()) p_.main->show();
  }

  void WalkAll() {
    auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance());
    if (app != nullptr)
      app->SetResetHook([this] { if (p_.resetAfterError) p_.resetAfterError(); });
    for (const StayOpen& s : Windows) Walk(s);
    if (app != nullptr) app->SetResetHook({});
  }

 private:
  // One case: the document opened from its file as it was written, the window opened and edited.
  struct Case {
    std::string name;
    QPointer<QWidget> window;
    std::string before, edited;
    bool live = false;  // the edit changed the document while the window is open
    // The window has an OK and an "Отмена": what it shows applied is the edit's preview until
    // its OK, which is how the user keeps it (its close box gives it up).
    QPointer<QPushButton> ok;
  };

  static QPushButton* PreviewOk(QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8("Отмена")) return platform::OkButton(w);
    return nullptr;
  }

  void Fresh() {
    std::filesystem::path files[] = {p_.file, p_.other};
    for (std::size_t i = 0; i < 2; ++i) vqtest::WriteBytes(files[i], pristine_[i]);
    driver_.Run([this] {
      p_.doc.open();
      if (Prepare) Prepare();
    });
  }

  static QWidget* ShownWindow(const std::string& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName().toStdString() == name && w->isVisible()) return w;
    return nullptr;
  }

  // The command given, then each button on the way clicked in its window.
  QWidget* Open(const StayOpen& s) {
    driver_.Run([&] { p_.Give(s.command.c_str()); });
    for (const auto& [window, button] : s.via) {
      QWidget* w = ShownWindow(window);
      QPointer<QAbstractButton> b =
          w != nullptr ? w->findChild<QAbstractButton*>(QString::fromStdString(button)) : nullptr;
      if (b.isNull()) return nullptr;
      driver_.Run([b] { if (b) b->click(); });
    }
    return ShownWindow(s.window);
  }

  // The user's edit: a row of the window's table or list chosen, then its boxes typed into one
  // by one until the document takes what was typed (or every box was typed into).
  // Where none of them does, the row is double clicked (a list of templates applies its row so).
  bool Edit(QWidget* w, const std::string& before) {
    QPointer<QAbstractItemView> chosen;
    QRect at;
    for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>()) {
      if (!view->isVisible() || view->model() == nullptr || view->model()->rowCount() == 0) continue;
      // A table's first row holds its column titles.
      const int row = qobject_cast<QTableWidget*>(view) && view->model()->rowCount() > 1 ? 1 : 0;
      at = view->visualRect(view->model()->index(row, 0));
      chosen = view;
      driver_.Run([view, at] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center()); });
      break;
    }
    std::vector<QPointer<QWidget>> controls = vqtest::ChangeableControls(w);
    if (!chosen.isNull()) controls.emplace_back(chosen.data());
    for (const QPointer<QWidget>& c : controls) {
      if (c.isNull() || !c->isVisible()) continue;
      if (c.data() == chosen.data())
        driver_.Run([&chosen, at] { if (chosen) QTest::mouseDClick(chosen->viewport(), Qt::LeftButton, {}, at.center()); });
      else
        driver_.Run([c] { if (c) vqtest::ChangeControl(c); });
      if (p_.doc.bytes() == before) continue;
      if (const char* dump = std::getenv("VQ_DUMP_TMP")) {
        const std::string stem = std::string(dump) + "_" + w->objectName().toStdString();
        std::ofstream(stem + ".before", std::ios::binary) << before;
        std::ofstream(stem + ".after", std::ios::binary) << p_.doc.bytes();
      }
      if (std::getenv("VQ_WALK_LIST") != nullptr)
        std::cout << "applied by " << c->objectName().toStdString() << ": ";
      return true;
    }
    return false;
  }

  void Find(const Case& c, const std::string& what) { Findings.insert(c.name + ": " + what); }

  // The window closed by its close box: what it does then acts on the document it was opened for
  // alone, and keeps what the user saw applied.
  void CloseAndExpect(Case& c, const std::string& after, bool marked) {
    if (!c.ok.isNull() && c.ok->isVisible()) driver_.Run([&c] { if (c.ok) c.ok->click(); });
    if (!c.window.isNull()) driver_.Run([&c] { if (c.window) c.window->close(); });
    if (p_.doc.bytes() != after) Find(c, "closing the window then changed the document");
    if (p_.doc.modified() != marked)
      Find(c, marked ? "the document is marked saved after the window closed"
                     : "closing the window then marked the document modified");
  }

  void Walk(const StayOpen& s) {
    const std::string title = s.Title();
    using Step = std::function<void(Case&)>;
    // What the main window does while the window is open, and what must hold after it.
    const std::vector<std::pair<std::string, Step>> steps = {
        {"File > New", [this](Case& c) { OtherDocument(c, [this] { p_.Give("N_New"); }); }},
        {"File > Open of another document",
         [this](Case& c) { OtherDocument(c, [this] { p_.OpenFile(p_.other); }); }},
        {"another item chosen and the first again",
         [this](Case& c) {
           if (!p_.otherItem) return;
           driver_.Run([this] { p_.otherItem(); });
           driver_.Run([this] { p_.firstItem(); });
           if (!c.live && p_.doc.bytes() != c.edited) return TypedTakenByTheItem(c);
           if (p_.doc.bytes() != c.edited) Find(c, "the edit is lost");
           CloseAndExpect(c, c.edited, c.live);
         }},
        {"Undo and Redo",
         [this](Case& c) {
           if (!c.live) return CloseAndExpect(c, c.edited, false);
           // A preview is kept by the window's OK first; the history then holds it.
           if (!c.ok.isNull()) CloseAndExpect(c, c.edited, true);
           driver_.Run([this] { p_.doc.undo(); });
           if (p_.doc.bytes() != c.before) Find(c, "Undo does not take the edit back alone");
           driver_.Run([this] { p_.Give("N_Redo"); });
           if (p_.doc.bytes() != c.edited) Find(c, "Redo does not bring the edit back");
           CloseAndExpect(c, c.edited, true);
         }},
        {"Save",
         [this](Case& c) {
           driver_.Run([this] { p_.Give("N_Save"); });
           if (p_.doc.modified()) Find(c, "still marked modified after Save");
           CloseAndExpect(c, c.edited, false);
           driver_.Run([this] { p_.doc.open(); });
           if (p_.doc.bytes() != c.edited) Find(c, "the saved file lacks the edit");
         }},
        {"the program closed, \"Да\"", [this](Case& c) { CloseProgram(c, platform::MsgResult::Yes); }},
        {"the program closed, \"Нет\"", [this](Case& c) { CloseProgram(c, platform::MsgResult::No); }},
        {"a command failing in another window",
         [this](Case& c) {
           driver_.Run([] { platform::Guarded([] { throw std::runtime_error("1..5"); })(); });
           if (p_.doc.bytes() != c.edited) Find(c, "the failure took back the edit");
           CloseAndExpect(c, c.edited, c.live);
         }},
        {"the unit switched", [this, &s](Case& c) { UnitSwitched(c, s); }},
    };
    for (const auto& [name, step] : steps) {
      Fresh();
      Case c;
      c.name = title + ", " + name;
      c.before = p_.doc.bytes();
      c.window = Open(s);
      if (c.window.isNull()) {
        Find(c, "the window does not open again");
        continue;
      }
      c.live = Edit(c.window, c.before);
      if (c.live) c.ok = PreviewOk(c.window);
      c.edited = p_.doc.bytes();
      if (std::getenv("VQ_WALK_LIST") != nullptr)
        std::cout << c.name << " [" << c.window->windowTitle().toStdString() << "]"
                  << (c.live ? " (applied at once)" : "") << "\n";
      if (c.live && !p_.doc.modified()) Find(c, "the applied edit leaves the document marked saved");
      step(c);
      if (!c.window.isNull()) vqtest::CloseWindow(c.window);
    }
  }

  // What was typed and not yet taken went into the item the window showed as the item was left,
  // as its OK would put it: then it is an edit of that item, marked, which the window's closing
  // does not act on again.
  void TypedTakenByTheItem(Case& c) {
    const std::string taken = p_.doc.bytes();
    if (!p_.doc.modified()) Find(c, "what was typed went into the document without a mark");
    CloseAndExpect(c, taken, true);
  }

  // The document replaced while the window is open: the question asked first (answered "Нет"),
  // and closing the window then leaves the new document as it came.
  void OtherDocument(Case& c, const std::function<void()>& replace) {
    driver_.asked.clear();
    driver_.answer = platform::MsgResult::No;
    driver_.Run(replace);
    if (c.live && driver_.asked.empty()) Find(c, "the applied edit is dropped without a question");
    const std::string fresh = p_.doc.bytes();
    CloseAndExpect(c, fresh, false);
  }

  void CloseProgram(Case& c, platform::MsgResult answer) {
    driver_.asked.clear();
    driver_.answer = answer;
    driver_.Run([this] { p_.main->close(); });
    driver_.answer = platform::MsgResult::No;
    if (c.live && driver_.asked.empty()) Find(c, "the program closes without a question");
    if (!c.window.isNull() && c.window->isVisible()) driver_.Run([&c] { c.window->close(); });
    const bool closed = !p_.main->isVisible();
    if (closed && Restart) {
      // What the closing wrote is what the next start finds.
      const std::vector<char> kept = vqtest::ReadBytes(p_.file);
      p_ = Restart();
      vqtest::WriteBytes(p_.file, kept);
    }
    p_.main->show();
    driver_.Run([this] { p_.doc.open(); });
    if (!closed) return Find(c, "the program did not close");
    const std::string& expected = answer == platform::MsgResult::Yes ? c.edited : c.before;
    if (p_.doc.bytes() != expected)
      Find(c, answer == platform::MsgResult::Yes ? "the file lacks the edit" : "the file was written");
  }

  // A window showing lengths while the unit is switched shows them as it does when opened anew.
  void UnitSwitched(Case& c, const StayOpen& s) {
    QAction* mm = nullptr;
    QAction* inch = nullptr;
    for (QAction* a : p_.main->findChildren<QAction*>()) {
      if (a->objectName().toLower() == QLatin1String("nm_mm")) mm = a;
      if (a->objectName().toLower() == QLatin1String("nm_inch")) inch = a;
    }
    if (mm == nullptr || inch == nullptr) return;
    QAction* to = mm->isChecked() ? inch : mm;
    QAction* back = mm->isChecked() ? mm : inch;
    driver_.Run([to] { to->trigger(); });
    const std::vector<std::string> shown = c.window.isNull() ? std::vector<std::string>{} : Shown(c.window);
    CloseAndExpect(c, c.edited, c.live);
    if (QWidget* again = Open(s)) {
      if (Shown(again) != shown) Find(c, "its table keeps the other unit's numbers");
      driver_.Run([again] { again->close(); });
    }
    driver_.Run([back] { back->trigger(); });
  }

  vqtest::WalkedProgram p_;
  Driver driver_;
  std::set<std::string> seen_;  // the windows found, by name
  std::vector<std::vector<char>> pristine_;
};

// Windows whose findings are known and left open, each with why; the walk fails on any other.
using Left = std::map<std::string, const char*>;

void Report(StayOpenWalk& walk, std::size_t least, const Left& left = {}) {
  std::string windows;
  for (const StayOpen& s : walk.Windows) windows += " " + s.Title();
  if (std::getenv("VQ_WALK_LIST") != nullptr) std::cout << "windows:" << windows << "\n";
  EXPECT_GE(walk.Windows.size(), least) << "windows found:" << windows;
  walk.WalkAll();
  std::string found;
  for (const std::string& f : walk.Findings) {
    const auto known = left.find(f.substr(0, f.find(' ')));
    if (known == left.end()) {
      found += "\n  " + f;
    } else if (std::getenv("VQ_WALK_LIST") != nullptr) {
      std::cout << "left (" << known->second << "): " << f << "\n";
    }
  }
  EXPECT_TRUE(found.empty()) << "windows beside the editor that lose or misplace an edit:" << found;
}

// A sheet template unlike the walk's page in the program's list, for the templates window beside
// the page window to apply.
void SeedSheetTemplate(const std::filesystem::path& programFolder) {
  sheets::TPageRec page = sheets::FactoryPageRec();
  page.left += 3.0;
  page.top += 3.0;
  std::filesystem::create_directories(programFolder / sheets::kPageStandFile.parent_path());
  sheets::SaveSheetTemplates({sheets::PageStandFromPage(page, "Поля")}, programFolder);
}

// The first row of a library editor's layers panel clicked: its layer becomes current.
template <class Fixture>
void ChooseFirstLayer(Fixture& f) {
  auto* grid = f.form_->template findChild<libedit::TLayerGrid*>("DrawGrid2");
  if (grid == nullptr) return;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    QPoint(grid->viewport()->width() / 2, libedit::TLayerGrid::kRowHeight / 2));
  f.Tick();
}

// ---- The board program ------------------------------------------------------------------------

class LayoutStayOpenWalk : public layout::testing::EditorWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(LayoutStayOpenWalk, EditsInWindowsBesideTheBoardAreKept) {
  const auto start = [this] {
    form_->SetProcessStarter(starter_);
    return vqtest::BoardProgram(*form_, folder_.Path(), [this] { Tick(); });
  };
  SeedSheetTemplate(folder_.Path());
  StayOpenWalk walk(start());
  walk.Restart = [this, start] {
    form_.reset();
    form_ = std::make_unique<layout::TForm1>(folder_.Path(), registry_);
    layout::StartMainWindow(*form_, std::nullopt);
    form_->resize(1000, 800);
    return start();
  };
  walk.FindWindows();
  Report(walk, 1);
}

// ---- The schematic program ----------------------------------------------------------------------

class SchematicStayOpenWalk : public rozararez::PointerWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicStayOpenWalk, EditsInWindowsBesideTheSchematicAreKept) {
  vqtest::BuildWalkSchematic(M());
  rozararez::AddSheet(M(), "Лист");
  rozararez::UpdateConnectivity(M(), Doc().Options);
  const auto start = [this] {
    form_->Starter = &starter_;
    return vqtest::SchematicProgram(*form_, Doc(), folder_.Path(), [this] { Tick(); });
  };
  SeedSheetTemplate(folder_.Path());
  StayOpenWalk walk(start());
  walk.Restart = [this, start] {
    form_.reset();
    form_ = std::make_unique<rozararez::TForm1>(*program_, registry_);
    rozararez::StartMainWindow(*form_, registry_, std::nullopt);
    form_->resize(1000, 800);
    return start();
  };
  walk.FindWindows();
  Report(walk, 1);
}

// ---- The library editors ------------------------------------------------------------------------

template <class Form>
using LibraryStayOpenWalk = vqtest::LibraryWalkWindow<Form>;

// A library editor's walk: the library `write` writes from the program's document, the first
// layer chosen before each window opens, the program started again after each closing.
template <class Fixture, class Write>
void WalkLibraryEditor(Fixture& f, Write write, const std::function<std::string()>& itemInEdit,
                       const Left& left) {
  f.Action("N_Add")->trigger();  // a second item to choose
  const auto start = [&f, write, itemInEdit] { return vqtest::LibraryProgram(f, write, itemInEdit); };
  StayOpenWalk walk(start());
  walk.Restart = [&f, start] {
    f.form_.reset();
    f.Start();
    return start();
  };
  walk.Prepare = [&f] { ChooseFirstLayer(f); };
  walk.FindWindows();
  Report(walk, 1, left);
}

using SymbolsStayOpenWalk = LibraryStayOpenWalk<symbols::TForm1>;

TEST_F(SymbolsStayOpenWalk, EditsInWindowsBesideTheLibraryAreKept) {
  Start();
  // Two components, the first with a pin and one shape of each kind on its current layer.
  common::TERecord& part = P().Doc.current.front();
  part.componentName = "R";
  vqtest::BuildWalkSymbol(part);
  const std::int32_t layer = symbols::NewLayer(P().Doc, part);
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(part.pins.size()); ++i)
    symbols::AddLayerPin(part.layers[static_cast<std::size_t>(layer)], i);
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(part.shapes.size()); ++i)
    symbols::AddLayerShape(part.layers[static_cast<std::size_t>(layer)], i);
  WalkLibraryEditor(*this, vqtest::SymbolsLibraryWriter(*this),
                    [this] { return std::to_string(P().Doc.library.currentComponent); }, {});
}

using PatternsStayOpenWalk = LibraryStayOpenWalk<patterns::TForm1>;

TEST_F(PatternsStayOpenWalk, EditsInWindowsBesideTheLibraryAreKept) {
  Start();
  vqtest::BuildWalkPattern(P().Doc.current);
  common::TComRecord& pattern = P().Doc.current;
  const std::int32_t layer = patterns::NewLayer(P().Doc);
  common::TComLayer& objects = pattern.layers[static_cast<std::size_t>(layer)];
  for (std::int32_t i = 1; i < static_cast<std::int32_t>(pattern.pads.size()); ++i)
    if (pattern.pads[static_cast<std::size_t>(i)].number > 0) patterns::AddPadToLayer(objects, i);
  for (std::int32_t i = 1; i + 1 < static_cast<std::int32_t>(pattern.shapes.size()); ++i)
    patterns::AddShapeToLayer(objects, i);
  patterns::AddHoleToLayer(objects, 1);
  WalkLibraryEditor(*this, vqtest::PatternsLibraryWriter(*this),
                    [this] { return std::to_string(P().Doc.library.selected); }, {});
}

// "Параметры выводов": a width typed and another pattern clicked, which takes the width into the
// pattern left; then File > New, and the window given up by its "Отмена": the new library stays
// as New made it.
TEST_F(PatternsStayOpenWalk, PadParametersGivenUpAfterNewLeaveTheNewLibraryAlone) {
  Start();
  Action("N_Add")->trigger();
  form_->DrawGrid1SelectCell(0);
  Action("N_ContParam")->trigger();
  QWidget* w = form_->DialogWindow("TForm3");
  ASSERT_TRUE(w != nullptr && w->isVisible());
  auto* width = w->findChild<QLineEdit*>("Edit1");
  width->selectAll();
  QTest::keyClicks(width, "0.05");
  // The second row lies below the selected first one (90 pixels high).
  QTest::mouseClick(form_->DrawGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 95));
  ASSERT_EQ(P().Doc.library.selected, 1);
  const platform::ScopedDialogHook no([](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::No, {}};
  });
  Action("N_New")->trigger();
  ASSERT_TRUE(w->isVisible());
  const auto shown = [this] {
    std::vector<std::string> out;
    for (const common::TComRecord& r : P().Doc.library.patterns)
      out.push_back(r.name + " " + std::to_string(r.padWidth) + " " + std::to_string(r.pads.size()));
    out.push_back("current " + P().Doc.current.name + " " + std::to_string(P().Doc.current.padWidth));
    return out;
  };
  const std::vector<std::string> fresh = shown();
  const bool saved = P().Doc.saved;
  QTest::mouseClick(w->findChild<QPushButton*>("Button3"), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(shown(), fresh);
  EXPECT_EQ(P().Doc.saved, saved);
}

}  // namespace
