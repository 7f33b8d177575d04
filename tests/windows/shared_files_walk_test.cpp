// Every data file of the Data folder that two programs, or two copies of one program, read and
// write: the title blocks, the sheet templates, the trace standards and the library lists of the
// insertion windows. Two main windows are started on one program folder, as two programs the
// user runs side by side; each opens the window that shows the file, and with both open one adds
// an entry and closes its window (which writes the file), then the other does the same. Then
// again the other way round. What the first wrote is still in the file after the second wrote,
// or the second was told before it wrote over it.
//
// The walk runs every case (two main windows each); a seed draws their order
// (tests/support/seeded_sample.h).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/langfile.h"
#include "common/liblist.h"
#include "common/numformat.h"
#include "common/pattern_lib_list.h"
#include "common/patternlib.h"
#include "common/tracestand.h"
#include "common/ui/trace_standards_dialog.h"
#include "layout/shell/insert_component.h"
#include "layout/shell/main_window.h"
#include "layout/shell/sheet_host.h"
#include "layout/shell/startup.h"
#include "patterns/dialogs/pad_standards.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/shell/component_windows.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "sheets/page_stand.h"
#include "sheets/stamp_library.h"
#include "sheets/ui/sheet_windows.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/seeded_sample.h"
#include "tests/support/temp_folder.h"
#include "tests/windows/started_programs.h"
#include "tests/windows/walked_programs.h"

namespace fs = std::filesystem;

// Named apart: the window tests are built together in one unit.
namespace shared_files_walk {
namespace {

// ---- The programs ------------------------------------------------------------------------------

// One running program: its main window on the shared program folder, and a settings file of its
// own (`copy`), or the one settings file of the suite that two copies share (0).
class Program {
 public:
  virtual ~Program() = default;
  virtual QWidget* Main() = 0;
  virtual void Refresh() {}
  // A command of its menus as the user gives it; false when there is none or it is disabled.
  bool Give(const char* id) {
    auto* a = Main()->findChild<QAction*>(id);
    if (a == nullptr) return false;
    Refresh();
    vqtest::FromItsMenu(a);
    if (!a->isEnabled()) return false;
    a->trigger();
    return true;
  }

 protected:
  explicit Program(const fs::path& folder, int copy)
      : reg_(folder / (copy == 0 ? std::string("settings.ini")
                                 : "settings" + std::to_string(copy) + ".ini")) {}
  platform::Registry reg_;
  vqtest::QuietStarter starter_;
};

class Board : public Program {
 public:
  Board(const fs::path& folder, int copy)
      : Program(folder, copy), form_(vqtest::StartBoardProgram(folder, reg_, starter_)) {}
  QWidget* Main() override { return form_.get(); }
  sheetsui::SheetWindows& Sheets() { return form_->Sheets()->Windows; }

 private:
  std::unique_ptr<layout::TForm1> form_;
};

class Schematic : public Program {
 public:
  Schematic(const fs::path& folder, int copy)
      : Program(folder, copy), started_(vqtest::StartSchematicProgram(folder, reg_, starter_)) {}
  QWidget* Main() override { return started_.form.get(); }
  sheetsui::SheetWindows& Sheets() { return started_.form->Sheets().Windows; }
  // "Привязка к корпусу..." of a component's context menu, on a component without pins (its
  // OK then has no pin to warn about).
  void BindPattern() {
    rozararez::Schematic& m = started_.program->Document.Model;
    int element = -1;
    for (std::size_t i = 0; i < m.SchElements.size() && element < 0; ++i)
      if (m.SchElements[i].used) element = static_cast<int>(i);
    if (element < 0) {
      rozararez::TElement e;
      e.used = true;
      e.index = element = static_cast<int>(m.SchElements.size());
      e.group = -1;
      e.label = "R1";
      m.SchElements.push_back(e);
    }
    started_.form->Editor().State().PopupElement = element;
    started_.form->MenuItem("NE_Pattern")->trigger();
  }

 private:
  vqtest::StartedSchematic started_;
};

template <class Form>
class LibraryEditor : public Program {
 public:
  LibraryEditor(const fs::path& folder, int copy)
      : Program(folder, copy), form_(vqtest::StartLibraryEditor<Form>(folder, reg_, starter_)) {}
  ~LibraryEditor() override {
    form_->Program().Doc.saved = true;  // no question while the walk ends it
  }
  QWidget* Main() override { return form_.get(); }
  void Refresh() override { form_->Commands().Update(); }

 private:
  std::unique_ptr<Form> form_;
};

using ComponentEditor = LibraryEditor<symbols::TForm1>;
using PatternEditor = LibraryEditor<patterns::TForm1>;

// ---- The windows over the shared files -----------------------------------------------------------

// The window of one program that shows a shared file: opened as the user opens it (a modal one
// runs its own loop), an entry added as the user adds one, closed (which writes the file).
struct Side {
  std::unique_ptr<Program> program;
  std::function<void()> open;
  std::function<bool()> shown;  // the window is up
  std::function<void(const std::string& entry)> add;
  std::function<void()> close;
};

// Runs `inside` while the side's window is open, whether its opening returns at once or runs a
// modal loop of its own until `inside` closed it.
void WhileOpen(Side& s, const std::function<void()>& inside) {
  bool ran = false;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (ran || !s.shown()) return;
    watch.stop();
    inside();
    ran = true;
  });
  watch.start();
  s.open();
  QElapsedTimer t;
  t.start();
  while (!ran && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(ran) << "the window never let its user act";
}

// The open dialog the user answers with `file`, for as long as the returned watch lives.
std::unique_ptr<QTimer> AnswerOpenDialog(const fs::path& file) {
  return vqtest::WatchModal<QFileDialog>([file](QFileDialog* d) {
    d->selectFile(QString::fromStdString(file.string()));
    QMetaObject::invokeMethod(d, "accept");
  });
}

// A library file of the entry's name in the folder's Lib, as "Добавить" of a list chooses one.
fs::path LibraryFile(const fs::path& folder, const std::string& entry, bool component) {
  fs::create_directories(folder / "Lib");
  const fs::path file = folder / "Lib" / (entry + (component ? ".eli" : ".lib"));
  if (component) {
    common::TELibrary lib;
    common::InitELibrary(lib);
    lib.name = entry;
    common::WriteComponentLibrary(lib, file);
  } else {
    common::TLibrary lib;
    common::InitPatternLibrary(lib);
    lib.name = entry;
    common::WritePatternLibrary(lib, file);
  }
  return file;
}

void ClickRow(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

// The title-block editor, opened from the page window's "..." of the title blocks.
Side TitleBlocks(std::unique_ptr<Program> p, sheetsui::SheetWindows& w) {
  Side s;
  Program* program = p.get();
  s.program = std::move(p);
  s.open = [program, &w] {
    program->Give("N_Page");
    w.Form20->Button2->click();
  };
  s.shown = [&w] { return w.Form21->isVisible(); };
  s.add = [&w](const std::string& entry) {
    sheetsui::TForm21& e = *w.Form21;
    e.Button2->click();
    ClickRow(e.ListBox1, e.ListBox1->count() - 1);
    e.Edit5->selectAll();
    QTest::keyClicks(e.Edit5, QString::fromStdString(entry));
  };
  s.close = [&w] {
    w.Form21->close();
    w.Form20->close();
  };
  return s;
}

// The sheet templates window, opened from the page window's "...>>".
Side Templates(std::unique_ptr<Program> p, sheetsui::SheetWindows& w) {
  Side s;
  Program* program = p.get();
  s.program = std::move(p);
  s.open = [program, &w] {
    program->Give("N_Page");
    w.Form20->Button6->click();
  };
  s.shown = [&w] { return w.Form26->isVisible(); };
  s.add = [&w](const std::string& entry) {
    sheetsui::TForm26& t = *w.Form26;
    t.BitBtn1->click();
    ClickRow(t.ListBox1, t.ListBox1->count() - 1);
    t.Edit1->selectAll();
    QTest::keyClicks(t.Edit1, QString::fromStdString(entry));
  };
  s.close = [&w] {
    w.Form20->Button6->click();
    w.Form20->close();
  };
  return s;
}

template <class Window>
Window* Shown(Program& p, const char* name = nullptr) {
  for (Window* w : p.Main()->findChildren<Window*>())
    if (w->isVisible() && (name == nullptr || w->objectName() == name)) return w;
  return nullptr;
}

// A window with a list of libraries and its "Добавить" (`add`), opened by a command.
template <class Window>
Side LibraryList(std::unique_ptr<Program> p, const char* command, const char* name,
                 const fs::path& folder, bool component, const char* closeButton = nullptr,
                 const char* addButton = "Button1") {
  Side s;
  Program* program = p.get();
  s.program = std::move(p);
  s.open = [program, command] { ASSERT_TRUE(program->Give(command)) << command; };
  s.shown = [program, name] { return Shown<Window>(*program, name) != nullptr; };
  s.add = [program, name, folder, component, addButton](const std::string& entry) {
    Window* w = Shown<Window>(*program, name);
    ASSERT_NE(w, nullptr) << "no window " << (name ? name : "");
    auto* add = w->template findChild<QPushButton*>(addButton);
    ASSERT_NE(add, nullptr);
    const auto answer = AnswerOpenDialog(LibraryFile(folder, entry, component));
    QTest::mouseClick(add, Qt::LeftButton);
  };
  s.close = [program, name, closeButton] {
    Window* w = Shown<Window>(*program, name);
    ASSERT_NE(w, nullptr);
    if (closeButton != nullptr) QTest::mouseClick(w->template findChild<QPushButton*>(closeButton), Qt::LeftButton);
    else w->close();
  };
  return s;
}

// The schematic program's pattern binding ("Привязка к корпусу..." of a component): its
// library list is read as it opens and written by its OK.
Side PatternBinding(std::unique_ptr<Schematic> p, const fs::path& folder) {
  Side s;
  Schematic* program = p.get();
  s.program = std::move(p);
  s.open = [program] { program->BindPattern(); };
  s.shown = [program] { return Shown<QDialog>(*program, "TForm18") != nullptr; };
  s.add = [program, folder](const std::string& entry) {
    auto* w = Shown<QDialog>(*program, "TForm18");
    ASSERT_NE(w, nullptr);
    const auto answer = AnswerOpenDialog(LibraryFile(folder, entry, false));
    QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton);
  };
  s.close = [program] {
    if (auto* w = Shown<QDialog>(*program, "TForm18"))
      QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  };
  return s;
}

// A library editor's standards file, opened as its library ("Открыть стандарты"), an item added
// and named in the properties panel's name box (`nameBox`), and written ("Сохранить стандарты").
// The standards are a document: both copies having changed them, the second is asked before it
// writes over what the first saved.
template <class Form>
Side Standards(std::unique_ptr<LibraryEditor<Form>> p, const char* nameBox) {
  Side s;
  LibraryEditor<Form>* program = p.get();
  s.program = std::move(p);
  auto opened = std::make_shared<bool>(false);
  s.open = [program, opened] {
    *opened = false;
    ASSERT_TRUE(program->Give("N_OpenStand"));
    *opened = true;
  };
  s.shown = [opened] { return *opened; };
  s.add = [program, nameBox](const std::string& entry) {
    ASSERT_TRUE(program->Give("N_Add"));
    QCoreApplication::processEvents();
    auto* name = program->Main()->template findChild<QLineEdit*>(nameBox);
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QString::fromStdString(entry));
  };
  s.close = [program] { ASSERT_TRUE(program->Give("N_SaveStand")); };
  return s;
}

// The trace standards window of the board program.
Side TraceStandards(std::unique_ptr<Program> p) {
  Side s;
  Program* program = p.get();
  s.program = std::move(p);
  s.open = [program] { ASSERT_TRUE(program->Give("N_Standarts")); };
  s.shown = [program] { return Shown<commonui::TForm11>(*program) != nullptr; };
  s.add = [program](const std::string& entry) {
    auto* w = Shown<commonui::TForm11>(*program);
    ASSERT_NE(w, nullptr);
    w->Edit1->selectAll();
    QTest::keyClicks(w->Edit1, QString::fromStdString(entry));
    QTest::mouseClick(w->Button2, Qt::LeftButton);
  };
  s.close = [program] {
    if (auto* w = Shown<commonui::TForm11>(*program)) w->close();
  };
  return s;
}

// The pad standards of the pattern editor ("Стандарты", from "...>>" of the pad window): read
// as the program starts, written as it closes.
Side PadStandards(std::unique_ptr<Program> p) {
  Side s;
  Program* program = p.get();
  s.program = std::move(p);
  s.open = [program] { ASSERT_TRUE(program->Give("N_ContParam")); };
  s.shown = [program] {
    if (Shown<QWidget>(*program, "TForm7") != nullptr) return true;
    if (QWidget* pads = Shown<QWidget>(*program, "TForm3"))
      QTest::mouseClick(pads->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    return false;
  };
  s.add = [program](const std::string& entry) {
    QWidget* w = Shown<QWidget>(*program, "TForm7");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    auto* name = w->findChild<QLineEdit*>("Edit1");
    name->selectAll();
    QTest::keyClicks(name, QString::fromStdString(entry));
  };
  s.close = [program] {
    if (QWidget* w = Shown<QWidget>(*program, "TForm7")) w->close();
    if (QWidget* w = Shown<QWidget>(*program, "TForm3")) w->close();
    program->Main()->close();
    QCoreApplication::processEvents();
  };
  return s;
}

// ---- The files -----------------------------------------------------------------------------------

enum class Kind { Board, Schematic, Symbrant, Padrenn };

const char* Name(Kind k) {
  switch (k) {
    case Kind::Board: return "Vantorel";
    case Kind::Schematic: return "Rozararez";
    case Kind::Symbrant: return "Symbrant";
    case Kind::Padrenn: return "Padrenn";
  }
  return "";
}

struct SharedFile {
  const char* file;
  const char* window;
  std::vector<Kind> programs;  // those that write it
  // The side of `kind` started on `folder` as its `copy`th copy.
  std::function<Side(Kind kind, const fs::path& folder, int copy)> side;
  // The entries the file holds.
  std::function<std::vector<std::string>(const fs::path& folder)> entries;
  // Its windows are being changed in another branch: what the walk finds is printed, not failed.
  bool open = false;
  // Read as the program starts and written as it closes: one round, each program closed once.
  bool oneRound = false;
  // Opened as a document: the second to save is asked before it writes over what the first
  // saved, and answered No keeps it.
  bool document = false;
};

std::vector<std::string> ListEntries(const fs::path& file) {
  common::TLibraryList list;
  common::LoadLibraryList(list, file, common::LibraryProbe::ByExtension);
  std::vector<std::string> out;
  for (const std::string& p : list.paths) out.push_back(fs::path(p).stem().string());
  return out;
}

std::vector<std::string> PatternListEntries(const fs::path& file) {
  std::vector<std::string> out;
  for (const std::string& p : common::ReadPatternLibList(file)) out.push_back(fs::path(p).stem().string());
  return out;
}

// A standards file to open: an empty library of the editor's kind, written once per folder.
void SeedStandards(const fs::path& folder, bool component) {
  const fs::path file = folder / "Data" / (component ? "elstand.dat" : "comstand.dat");
  if (fs::exists(file)) return;
  if (component) {
    common::TELibrary lib;
    common::InitELibrary(lib);
    common::WriteComponentLibrary(lib, file);
  } else {
    common::TLibrary lib;
    common::InitPatternLibrary(lib);
    common::WritePatternLibrary(lib, file);
  }
}

Side SheetSide(Kind kind, const fs::path& folder, int copy, bool titleBlocks) {
  if (kind == Kind::Board) {
    auto b = std::make_unique<Board>(folder, copy);
    sheetsui::SheetWindows& w = b->Sheets();
    return titleBlocks ? TitleBlocks(std::move(b), w) : Templates(std::move(b), w);
  }
  auto s = std::make_unique<Schematic>(folder, copy);
  sheetsui::SheetWindows& w = s->Sheets();
  return titleBlocks ? TitleBlocks(std::move(s), w) : Templates(std::move(s), w);
}

std::vector<SharedFile> Files() {
  return {
      {"Data/stamps.dat, Data/userstamps.dat", "the title-block editor",
       {Kind::Board, Kind::Schematic},
       [](Kind k, const fs::path& f, int c) { return SheetSide(k, f, c, true); },
       [](const fs::path& f) {
         sheets::TStampLibrary lib;
         sheets::LoadStampLibrary(lib, f);
         std::vector<std::string> out;
         for (const sheets::TStamp& s : lib) out.push_back(s.name);
         return out;
       }},
      {"Data/pagestand.dat", "the sheet templates window", {Kind::Board, Kind::Schematic},
       [](Kind k, const fs::path& f, int c) { return SheetSide(k, f, c, false); },
       [](const fs::path& f) {
         sheets::TSheetTemplates t;
         sheets::LoadSheetTemplates(t, f);
         std::vector<std::string> out;
         for (const sheets::TPageStand& s : t) out.push_back(s.name);
         return out;
       }},
      {"Data/tracestand.dat", "\"Стандарты\" of the traces", {Kind::Board},
       [](Kind, const fs::path& f, int c) { return TraceStandards(std::make_unique<Board>(f, c)); },
       [](const fs::path& f) {
         common::TraceStandardList list;
         common::ReadTraceStandards(list, f);
         std::vector<std::string> out;
         for (const auto& s : list) out.push_back(s.name);
         return out;
       }},
      {"Data/delist.dat", "the component insertion window", {Kind::Board},
       [](Kind, const fs::path& f, int c) {
         return LibraryList<layout::TForm27>(std::make_unique<Board>(f, c), "N_InsertEl", nullptr,
                                             f, false);
       },
       [](const fs::path& f) { return ListEntries(f / "Data" / "delist.dat"); }},
      {"Data/selist.dat", "the component insertion window", {Kind::Schematic, Kind::Symbrant},
       [](Kind k, const fs::path& f, int c) {
         if (k == Kind::Schematic)
           return LibraryList<rozararez::TForm16>(std::make_unique<Schematic>(f, c), "N_Component",
                                                  nullptr, f, true);
         return LibraryList<QDialog>(std::make_unique<ComponentEditor>(f, c), "N_PasteLib",
                                     "TForm14", f, true);
       },
       [](const fs::path& f) { return ListEntries(f / "Data" / "selist.dat"); }},
      {"Data/celist.dat", "\"Вставка корпуса\"", {Kind::Padrenn},
       [](Kind, const fs::path& f, int c) {
         return LibraryList<QDialog>(std::make_unique<PatternEditor>(f, c), "N17", "TForm13", f,
                                     false, "Button3");
       },
       [](const fs::path& f) { return ListEntries(f / "Data" / "celist.dat"); }},
      {"Data/telist.dat", "\"Вставка компонента\"", {Kind::Padrenn},
       [](Kind, const fs::path& f, int c) {
         return LibraryList<QDialog>(std::make_unique<PatternEditor>(f, c), "N19", "TForm14", f,
                                     true, "Button3");
       },
       [](const fs::path& f) { return ListEntries(f / "Data" / "telist.dat"); }},
      {"Data/comcont.dat", "the pad standards", {Kind::Padrenn},
       [](Kind, const fs::path& f, int c) { return PadStandards(std::make_unique<PatternEditor>(f, c)); },
       [](const fs::path& f) {
         patterns::TPadStandards s;
         patterns::LoadPadStandards(s, patterns::PadStandardsPath(f));
         std::vector<std::string> out;
         for (const auto& p : s.lib.patterns) out.push_back(p.name);
         return out;
       },
       false, true},
      {"Data/schclist.dat", "the pattern binding", {Kind::Schematic},
       [](Kind, const fs::path& f, int c) {
         return PatternBinding(std::make_unique<Schematic>(f, c), f);
       },
       [](const fs::path& f) { return PatternListEntries(f / common::kRozararezPatternLibList); }},
      {"Data/schemlist.dat", "the pattern attachment", {Kind::Symbrant},
       [](Kind, const fs::path& f, int c) {
         return LibraryList<QDialog>(std::make_unique<ComponentEditor>(f, c), "N_ElToCom", "TForm11",
                                     f, false, "Button2", "Button4");
       },
       [](const fs::path& f) { return PatternListEntries(f / common::kSymbrantPatternLibList); }},
      {"Data/elstand.dat", "the component standards", {Kind::Symbrant},
       [](Kind, const fs::path& f, int c) {
         SeedStandards(f, true);
         return Standards(std::make_unique<ComponentEditor>(f, c), "Edit5");
       },
       [](const fs::path& f) {
         common::TELibrary lib;
         std::vector<std::string> out;
         if (common::ReadComponentLibrary(lib, f / "Data" / "elstand.dat") != common::LibraryRead::Ok)
           return out;
         for (const auto& c : lib.components)
           if (!c.empty()) out.push_back(c.front().componentName);
         return out;
       },
       false, false, true},
      {"Data/comstand.dat", "the pattern standards", {Kind::Padrenn},
       [](Kind, const fs::path& f, int c) {
         SeedStandards(f, false);
         return Standards(std::make_unique<PatternEditor>(f, c), "Edit7");
       },
       [](const fs::path& f) {
         common::TLibrary lib;
         std::vector<std::string> out;
         if (common::ReadPatternLibrary(lib, f / "Data" / "comstand.dat") != common::LibraryRead::Ok)
           return out;
         for (const auto& p : lib.patterns) out.push_back(p.name);
         return out;
       },
       false, false, true},
  };
}

struct Case {
  const SharedFile* file;
  Kind first, second;
  std::string Name() const {
    return std::string(file->file) + ", " + file->window + ": " + shared_files_walk::Name(first) +
           (first == second ? " and a second copy of it" : std::string(" and ") +
                                                               shared_files_walk::Name(second));
  }
};

std::vector<Case> Cases(const std::vector<SharedFile>& files) {
  std::vector<Case> out;
  for (const SharedFile& f : files)
    for (Kind a : f.programs)
      for (Kind b : f.programs) out.push_back({&f, a, b});
  return out;
}

// ---- The walk ------------------------------------------------------------------------------------

using Told = vqtest::AnsweredBoxes;

bool Holds(const std::vector<std::string>& entries, const std::string& e) {
  return std::find(entries.begin(), entries.end(), e) != entries.end();
}

// `one` and `two` open their windows (one first), `one` adds `a` and closes, `two` adds `b` and
// closes: what is wrong, or empty.
std::string Round(const SharedFile& f, const fs::path& folder, Side& one, Side& two,
                  const std::string& a, const std::string& b) {
  Told told;
  std::size_t toldBeforeSecond = 0;
  WhileOpen(one, [&] {
    WhileOpen(two, [&] {
      one.add(a);
      one.close();
      QCoreApplication::processEvents();
      toldBeforeSecond = told.shown.size();
      two.add(b);
      two.close();
      QCoreApplication::processEvents();
    });
  });
  const std::vector<std::string> entries = f.entries(folder);
  std::string out;
  const bool asked = told.shown.size() > toldBeforeSecond;
  if (!Holds(entries, b) && !(f.document && asked))
    out += "\"" + b + "\", written last, is not in the file; ";
  if (!Holds(entries, a) && told.shown.size() == toldBeforeSecond)
    out += "\"" + a + "\", written first, was written over without a word; ";
  return out;
}

TEST(SharedFilesWalk, WhatOneProgramWroteStaysWhenTheOtherWrites) {
  const std::vector<SharedFile> files = Files();
  for (const Case& c : vqtest::SeededSample("shared files walk", Cases(files), 100,
                                            [](const Case& x) { return x.Name(); })) {
    SCOPED_TRACE(c.Name());
    vqtest::TempFolder folder;
    fs::create_directories(folder.Path() / "Data");
    fs::create_directories(folder.Path() / "Lib");
    Told quiet;  // the starts' own boxes are no part of the case
    Side one = c.file->side(c.first, folder.Path(), 1);
    Side two = c.file->side(c.second, folder.Path(), 2);
    std::string findings = Round(*c.file, folder.Path(), one, two, "First", "Second");
    // Each writes after the other has: the second program first this time.
    if (!c.file->oneRound) findings += Round(*c.file, folder.Path(), two, one, "Third", "Fourth");
    if (findings.empty()) continue;
    if (c.file->open) std::cout << "  NOT MENDED YET: " << c.Name() << ": " << findings << "\n";
    else ADD_FAILURE() << c.Name() << ": " << findings;
  }
}

// ---- The settings file of two copies -------------------------------------------------------------

std::unique_ptr<Program> Start(Kind k, const fs::path& folder) {
  switch (k) {
    case Kind::Board: return std::make_unique<Board>(folder, 0);
    case Kind::Schematic: return std::make_unique<Schematic>(folder, 0);
    case Kind::Symbrant: return std::make_unique<ComponentEditor>(folder, 0);
    case Kind::Padrenn: return std::make_unique<PatternEditor>(folder, 0);
  }
  return nullptr;
}

// The command of the grid steps window ("Шаг сетки" of the grid menu).
const char* GridStepsCommand(Kind k) {
  switch (k) {
    case Kind::Board: return "N_GridStand";
    case Kind::Schematic: return "N_ChangeGrid";
    case Kind::Symbrant: return "N36";
    case Kind::Padrenn: return "N51";
  }
  return "";
}

// The grid steps window opened by its command, `act` done in it while it is up.
void InGridSteps(Program& p, Kind k, const std::function<void(QDialog*)>& act) {
  bool done = false;
  const auto watch = vqtest::WatchModal<QDialog>([&](QDialog* d) {
    if (done || d->findChild<QListWidget*>("ListBox1") == nullptr) return;
    done = true;
    act(d);
  });
  ASSERT_TRUE(p.Give(GridStepsCommand(k))) << GridStepsCommand(k);
  EXPECT_TRUE(done) << "the grid steps window never came up";
}

// A grid step changed as the user changes it: its row chosen, the step typed, OK.
void ChangeGridStep(Program& p, Kind k, int row, const std::string& step) {
  InGridSteps(p, k, [&](QDialog* d) {
    ClickRow(d->findChild<QListWidget*>("ListBox1"), row);
    auto* box = d->findChild<QLineEdit*>("Edit1");
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(step));
    QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
}

std::vector<std::string> GridStepRows(Program& p, Kind k) {
  std::vector<std::string> rows;
  InGridSteps(p, k, [&](QDialog* d) {
    auto* list = d->findChild<QListWidget*>("ListBox1");
    for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    d->reject();
  });
  return rows;
}

void Close(std::unique_ptr<Program>& p) {
  p->Main()->close();
  QCoreApplication::processEvents();
  p.reset();
}

struct SettingsCase {
  Kind program;
  bool sameKey;  // both copies change the same step
  std::string Name() const {
    return std::string(shared_files_walk::Name(program)) +
           (sameKey ? ": both copies change the same grid step" : ": each copy changes a grid step of its own");
  }
};

// Two copies of one program on the one settings file, the program run once before (the file is
// there): each changes a grid step in its grid steps window, the first closes, then the second.
// A step only the first changed keeps the first's value; one both changed, the second's (the
// last written wins, as in any settings store).
TEST(SharedFilesWalk, WhatOneCopyChangedInTheSettingsStaysWhenTheOtherCloses) {
  std::vector<SettingsCase> all;
  for (Kind k : {Kind::Board, Kind::Schematic, Kind::Symbrant, Kind::Padrenn})
    for (bool same : {false, true}) all.push_back({k, same});
  const char sep = common::LocaleDecimalSeparator();
  const std::string firstStep = std::string("1") + sep + "25", secondStep = std::string("2") + sep + "75";
  for (const SettingsCase& c : vqtest::SeededSample("settings of two copies", all, all.size(),
                                                    [](const SettingsCase& x) { return x.Name(); })) {
    SCOPED_TRACE(c.Name());
    vqtest::TempFolder folder;
    fs::create_directories(folder.Path() / "Data");
    Told quiet;
    {
      std::unique_ptr<Program> before = Start(c.program, folder.Path());
      Close(before);
    }
    std::unique_ptr<Program> one = Start(c.program, folder.Path());
    std::unique_ptr<Program> two = Start(c.program, folder.Path());
    ChangeGridStep(*one, c.program, 1, firstStep);
    ChangeGridStep(*two, c.program, c.sameKey ? 1 : 2, secondStep);
    Close(one);
    Close(two);
    std::unique_ptr<Program> after = Start(c.program, folder.Path());
    const std::vector<std::string> rows = GridStepRows(*after, c.program);
    Close(after);
    ASSERT_GE(rows.size(), 3u);
    const auto shows = [](const std::string& row, const std::string& step) {
      return row.rfind(step + " ", 0) == 0;
    };
    if (c.sameKey) {
      EXPECT_TRUE(shows(rows[1], secondStep)) << "the step both changed shows \"" << rows[1]
                                              << "\", not the last written " << secondStep;
    } else {
      EXPECT_TRUE(shows(rows[1], firstStep)) << "the first copy's step shows \"" << rows[1]
                                             << "\", not " << firstStep;
      EXPECT_TRUE(shows(rows[2], secondStep)) << "the second copy's step shows \"" << rows[2]
                                              << "\", not " << secondStep;
    }
  }
}

}  // namespace
}  // namespace shared_files_walk
