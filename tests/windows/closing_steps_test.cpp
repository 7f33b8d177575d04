// The windows with closing steps, ended every way a user ends them: Escape and the title bar's
// close box must do what the window's Cancel (or close) button does, and only OK keeps an edit,
// as one undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/tracestand.h"
#include "common/ui/trace_standards_dialog.h"
#include "layout/shell/drill_export.h"
#include "layout/shell/gerber_export.h"
#include "layout/shell/library_dialog.h"
#include "layout/shell/program_state.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "patterns/dialogs/insert_dialogs.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "rozararez/editor/pattern_binding.h"
#include "rozararez/model/schematic.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "rozararez/shell/library_wizard.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/sheet_host.h"
#include "sheets/ui/sheet_windows.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/dialogs/dialog_fixture.h"
#include "tests/rozararez/editor/pad_row.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/temp_folder.h"

namespace {

using layout::LayoutProgram;

enum class Way { Ok, CancelButton, Escape, CloseBox };

const char* WayName(Way w) {
  switch (w) {
    case Way::Ok: return "OK";
    case Way::CancelButton: return "Cancel button";
    case Way::Escape: return "Escape";
    case Way::CloseBox: return "close box";
  }
  return "";
}

void End(QDialog& w, Way way, QPushButton* ok, QPushButton* cancel) {
  switch (way) {
    case Way::Ok: ok->click(); break;
    case Way::CancelButton: cancel->click(); break;
    case Way::Escape: QTest::keyClick(&w, Qt::Key_Escape); break;
    case Way::CloseBox: w.close(); break;
  }
  QCoreApplication::processEvents();
}

// What a window's ending left in the document.
struct Outcome {
  bool edited = false;      // the edit is in the document
  int undoSteps = 0;        // undo steps recorded by the ending
  bool modified = false;    // the document counts as changed
  bool open = false;        // the window is still up
  std::string also;         // what else its closing did (a file written, a window refreshed)
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << (o.edited ? "edited" : "not edited") << ", " << o.undoSteps << " undo steps, "
      << (o.modified ? "modified" : "saved") << (o.open ? ", open" : "")
      << (o.also.empty() ? "" : ", " + o.also);
}

// One window with closing steps: `run` opens it, makes its edit, ends it the given way and says
// what was left. OK (where the window has one) leaves `onOk`; every other way the same as its
// Cancel or close button, `otherwise`.
struct Row {
  const char* window;
  std::vector<Way> ways;
  std::function<Outcome(Way)> run;
  Outcome onOk;
  Outcome otherwise;
};

void CheckRows(const std::vector<Row>& rows) {
  for (const Row& row : rows)
    for (Way way : row.ways) {
      SCOPED_TRACE(std::string(row.window) + ", " + WayName(way));
      EXPECT_EQ(row.run(way), way == Way::Ok ? row.onOk : row.otherwise);
    }
}

class ClosingSteps : public ::testing::Test {
 protected:
  ClosingSteps() {
    p_.ProgramFolder = folder_.Path();
    p_.Lang = common::BuiltInLanguage(layout::LanguageProgram());
    p_.Settings.UnitFactor = 3.0;
    p_.Settings.UnitLabel = "mm";
    Fresh();
  }

  // The board every row starts from, saved, with no undo step.
  void Fresh() {
    layout::ResetToEmptyBoard(p_);
    p_.Model = layout::testing::MakeDialogBoard();
    layout::RestartUndo(p_);
    p_.SetBoardModified(false);
  }

  // Shows the window, makes its edit, ends it the given way and says what was left; `also` says
  // what else the closing did.
  Outcome Run(QDialog& w, const std::function<void()>& edit, Way way, QPushButton* ok,
              QPushButton* cancel, const std::function<std::string()>& also = {}) {
    Fresh();
    const std::string before = layout::testing::Picture(p_.Model);
    const int undo = p_.Undo.current;
    w.show();
    QCoreApplication::processEvents();
    edit();
    End(w, way, ok, cancel);
    return {layout::testing::Picture(p_.Model) != before, p_.Undo.current - undo,
            p_.BoardModified(), w.isVisible(), also ? also() : std::string()};
  }

  vqtest::TempFolder folder_;
  LayoutProgram p_;
  platform::ScopedDialogHook hook_{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{};
  }};
};

const std::vector<Way> kEveryWay = {Way::Ok, Way::CancelButton, Way::Escape, Way::CloseBox};
const Outcome kKeptAsOneStep{true, 1, true, false, ""};
const Outcome kGivenUp{false, 0, false, false, ""};

// The board program's windows with closing steps.
TEST_F(ClosingSteps, EveryWayOfEndingABoardWindowRunsItsClosingSteps) {
  std::vector<Row> rows;
  // The outline editor: only OK keeps the added vertex.
  rows.push_back({"outline editor", kEveryWay,
                  [this](Way way) {
                    layout::TForm17 w(p_, nullptr);
                    return Run(
                        w,
                        [&] {
                          w.FormShow();
                          w.Edit1->setText("1");
                          w.Edit2->setText("1");
                          w.Button3Click();  // "Добавить"
                        },
                        way, w.Button1, w.Button2);
                  },
                  kKeptAsOneStep, kGivenUp});
  // The layer window applies a new name at once; every ending records it as one undo step.
  rows.push_back({"layer window", {Way::Ok, Way::Escape, Way::CloseBox},
                  [this](Way way) {
                    layout::TLayerForm w(p_, nullptr);
                    return Run(
                        w,
                        [&] {
                          w.ShowLayerProperties();
                          w.Edit1->setText(QString::fromUtf8("Верх ") + WayName(way));
                          w.Edit1Change();
                        },
                        way, w.Button3, nullptr);
                  },
                  kKeptAsOneStep, kKeptAsOneStep});
  // The component window shows a new pad count on the board at once; only OK keeps it.
  rows.push_back({"component window", kEveryWay,
                  [this](Way way) {
                    layout::TForm3 w(p_, nullptr);
                    return Run(
                        w,
                        [&] {
                          ASSERT_TRUE(w.Open(0));
                          w.Edit1->setText("3");
                        },
                        way, w.BitBtn1, w.BitBtn2);
                  },
                  kKeptAsOneStep, kGivenUp});
  // The trace standards window writes its list to the data file and refreshes the main window's
  // Edit menu however it is closed ("Закрыть" is its only button).
  rows.push_back({"trace standards", {Way::CancelButton, Way::Escape, Way::CloseBox},
                  [this](Way way) {
                    common::TraceStandardList list;
                    int refreshed = 0;
                    std::filesystem::create_directories(folder_.Path() / "Data");
                    std::filesystem::remove(common::TraceStandardsPath(folder_.Path()));
                    commonui::TForm11 w(list, folder_.Path(), nullptr);
                    w.UpdateEditMenuState = [&] { ++refreshed; };
                    return Run(
                        w,
                        [&] {
                          w.Edit1->setText(QString::fromUtf8("Узкая"));
                          w.Button2Click();  // "Добавить"
                          refreshed = 0;
                        },
                        way, nullptr, w.Button3, [&] {
                          common::TraceStandardList stored;
                          common::ReadTraceStandards(stored, folder_.Path());
                          return std::to_string(stored.size()) + " standards stored, menu refreshed " +
                                 std::to_string(refreshed);
                        });
                  },
                  {}, {false, 0, false, false, "1 standards stored, menu refreshed 1"}});
  // The Gerber and drill export windows keep a typed origin offset however they are closed
  // ("Закрыть" is their only closing button); the board stays as it was.
  layout::LabelMenuChecks labels;
  const layout::TGerberContext exportContext{&p_.Model, &p_.Settings, &p_.Lang, &labels, nullptr};
  const auto exportRow = [&]<class W>(const char* name, double layout::LayoutSettings::*offset,
                                     QPushButton* W::*close) {
    return Row{name,
               {Way::CancelButton, Way::Escape, Way::CloseBox},
               [&, offset, close](Way way) {
                 p_.Settings.*offset = 30;
                 W w(nullptr, exportContext);
                 return Run(
                     w,
                     [&] {
                       w.FormShow();
                       w.Edit3->setText("5");  // the origin's x, in millimetres
                     },
                     way, nullptr, w.*close,
                     [&] { return "offset " + std::to_string(p_.Settings.*offset); });
               },
               {},
               {false, 0, false, false, "offset 15.000000"}};
  };
  // The net table records each edit as it is made; every ending rebuilds the connectivity and
  // asks for a redraw ("Закрыть" is its only button).
  rows.push_back({"net table", {Way::CancelButton, Way::Escape, Way::CloseBox},
                  [this](Way way) {
                    // The new net's name is not asked for: it keeps the name offered.
                    platform::ScopedDialogHook noName{[](const platform::DialogRequest&) {
                      return platform::DialogAnswer{platform::MsgResult::Cancel, {}};
                    }};
                    layout::TForm10 w(p_, nullptr);
                    return Run(
                        w,
                        [&] {
                          w.FormShow(0);
                          w.Button4Click();  // "Добавить новую"
                          p_.View.Flags.RedrawNeeded = false;
                        },
                        way, nullptr, w.Button2,
                        [&] { return p_.View.Flags.RedrawNeeded ? "redraw" : "no redraw"; });
                  },
                  {}, {true, 1, true, false, "redraw"}});
  // The library connection window connects the libraries of a typed folder and refills the
  // library panel however it is closed ("Закрыть" is its only closing button).
  rows.push_back({"library connection", {Way::CancelButton, Way::Escape, Way::CloseBox},
                  [this](Way way) {
                    layout::LayoutSettings settings;
                    settings.ProgramFolder = folder_.Path();
                    settings.LibraryFolder = (folder_.Path() / "Lib").string();
                    const std::filesystem::path other = folder_.Path() / "Other";
                    std::filesystem::create_directories(other);
                    common::TLibrary lib;
                    common::InitPatternLibrary(lib);
                    lib.name = "X";
                    lib.patterns.resize(1);
                    common::WritePatternLibrary(lib, other / "x.lib");
                    layout::TLibraryPanelWidget panel(settings, p_.Lang);
                    layout::TForm2 w(settings, panel, p_.Lang);
                    panel.StartUp();
                    return Run(
                        w, [&] { w.Edit11->setText(QString::fromStdString(other.string())); },
                        way, nullptr, w.B_Close, [&] {
                          return "folder " + std::filesystem::path(settings.LibraryFolder).filename().string() +
                                 ", panel shows " + panel.Model.CurrentLibrary.name;
                        });
                  },
                  {}, {false, 0, false, false, "folder Other, panel shows X"}});
  rows.push_back(exportRow("Gerber export", &layout::LayoutSettings::gerberdx,
                           &layout::TExpForm::Button5));
  rows.push_back(exportRow("drill export", &layout::LayoutSettings::drilldx,
                           &layout::TDrillForm::Button3));
  CheckRows(rows);
}

// The schematic program's windows with closing steps.
class SchematicClosingSteps : public rozararez::PointerWindow {
 protected:
  // Shows the window, makes its edit, ends it the given way and says what was left.
  Outcome Run(QDialog& w, const std::function<void()>& edit, Way way, QPushButton* ok,
              QPushButton* cancel) {
    const rozararez::Schematic before = M();
    Doc().DocumentSaved = true;
    const int undo = Doc().UndoBuffer.current;
    w.show();
    QCoreApplication::processEvents();
    edit();
    End(w, way, ok, cancel);
    return Left(before, undo, w.isVisible());
  }
  // What a window's ending left, against the schematic `before` and the undo slot `undo` it
  // started from; the schematic goes back to `before`.
  Outcome Left(const rozararez::Schematic& before, int undo, bool open) {
    // What these windows edit: the sheets' pages, the objects.
    const rozararez::Schematic& m = M();
    const bool edited = m.Pages.Pages != before.Pages.Pages || m.SchElements != before.SchElements ||
                        m.SchNets != before.SchNets || m.SchShapes != before.SchShapes;
    Outcome o{edited, Doc().UndoBuffer.current - undo, !Doc().DocumentSaved, open, ""};
    M() = before;
    return o;
  }
};

TEST_F(SchematicClosingSteps, EveryWayOfEndingASchematicWindowRunsItsClosingSteps) {
  std::vector<Row> rows;
  // The page window stores a typed margin and records the window's changes as one undo step,
  // however it is closed ("Закрыть" is its only button).
  rows.push_back({"page window", {Way::CancelButton, Way::Escape, Way::CloseBox},
                  [this](Way way) {
                    sheetsui::TForm20& w = *form_->Sheets().Windows.Form20;
                    return Run(
                        w,
                        [&] {
                          w.Edit1->setText(QString::fromUtf8("1"));  // left margin, the box not left yet
                        },
                        way, nullptr, w.Button3);
                  },
                  {}, {true, 1, true, false, ""}});
  // The title-block editor writes its library and refreshes the page window's title-block boxes
  // however it is closed ("Закрыть" is its only closing button); the schematic stays as it was.
  sheetsui::SheetWindows& windows = form_->Sheets().Windows;
  const auto library = windows.StampLibrary;
  const std::string listed =
      "page window lists " + std::to_string(library.size() + 2);  // "Нет", the library, the new one
  rows.push_back({"title-block editor", {Way::CancelButton, Way::Escape, Way::CloseBox},
                  [&](Way way) {
                    windows.StampLibrary = library;
                    windows.Form20->show();
                    sheetsui::TForm21& w = *windows.Form21;
                    Outcome o = Run(
                        w, [&] { w.Button2Click(); },  // "Добавить"
                        way, nullptr, w.Button4);
                    o.also = "page window lists " + std::to_string(windows.Form20->SlotBoxes[0]->count());
                    windows.Form20->hide();
                    return o;
                  },
                  {}, {false, 0, false, false, listed}});
  // The pattern binding window binds as the user clicks; only OK keeps the binding, as one undo
  // step, and every other ending takes it back.
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.patterns = {rozararez::fixtures::PadRow(3, "SOT-23")};
  lib.count = 1;
  const std::filesystem::path libFile = folder_.Path() / "Lib" / "a.lib";
  std::filesystem::create_directories(libFile.parent_path());
  common::WritePatternLibrary(lib, libFile);
  common::WritePatternLibList({libFile.string()}, rozararez::PatternLibListFile(Doc()));
  const int element = rozararez::fixtures::AddElement(
      M(), 0, 0,
      {rozararez::fixtures::PinSpec(0, 0, 0, 10, "1"), rozararez::fixtures::PinSpec(0, 10, 0, 10, "2")},
      "U1");
  for (rozararez::TECont& pin : M().SchElements[element].pins) pin.padIndex = -1;
  rozararez::PushDocumentUndo(Doc(), *form_);
  rows.push_back({"pattern binding", kEveryWay,
                  [&, element](Way way) {
                    const rozararez::Schematic before = M();
                    Doc().DocumentSaved = true;
                    const int undo = Doc().UndoBuffer.current;
                    bool open = true;
                    QTimer::singleShot(0, form_.get(), [&] {
                      auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                      ASSERT_NE(w, nullptr);
                      const auto click = [](QListWidget* list) {
                        list->setCurrentRow(0);
                        emit list->itemClicked(list->item(0));
                      };
                      click(w->findChild<QListWidget*>("ListBox1"));  // the library
                      click(w->findChild<QListWidget*>("ListBox2"));  // its pattern
                      w->findChild<QTableWidget*>("StringGrid1")->setCurrentCell(2, 1);  // pin 2
                      auto* image = w->findChild<platform::DrawingArea*>("Image1");
                      // Pad 3, right of the pattern's centre: pin 2 is bound to it.
                      QTest::mouseClick(image, Qt::LeftButton, {},
                                        QPoint(image->width() / 2 + 20, image->height() / 2));
                      End(*w, way, w->findChild<QPushButton*>("Button1"),
                          w->findChild<QPushButton*>("Button6"));
                      open = w->isVisible();
                      if (open) w->reject();
                    });
                    form_->Editor().State().PopupElement = element;
                    form_->MenuItem("NE_Pattern")->trigger();
                    const Outcome o = Left(before, undo, open);
                    // The ring's newest entry is the schematic again, as the next opening expects.
                    rozararez::PushDocumentUndo(Doc(), *form_);
                    return o;
                  },
                  kKeptAsOneStep, kGivenUp});
  // The library wizard keeps a typed library folder however it is closed ("Закрыть" is its
  // only closing button).
  rows.push_back({"library wizard", {Way::CancelButton, Way::Escape, Way::CloseBox},
                  [this](Way way) {
                    const std::filesystem::path typed = folder_.Path() / "Lib" / WayName(way);
                    std::filesystem::create_directories(typed);
                    rozararez::TForm2 w(form_->Program(), *form_, form_.get());
                    Outcome o = Run(
                        w, [&] { w.Edit11->setText(QString::fromStdString(typed.string())); },
                        way, nullptr, w.B_Close);
                    o.also = form_->Program().Settings.LibraryFolder == typed.string()
                                 ? "folder kept"
                                 : "folder lost";
                    return o;
                  },
                  {}, {false, 0, false, false, "folder kept"}});
  CheckRows(rows);
}

// The library editors' windows with closing steps.

// A window of a library editor (`dialog`, a child of the main window `form`, its Cancel button
// `cancel`, when it has one) that writes its list (`listName`, below the program folder `folder`)
// back however it ends, after the user's `edit`; the library stays as it was (`saved`). Its OK
// without a chosen entry only asks for one.
Row ListWritingRow(const char* window, QWidget& form, const std::filesystem::path& folder,
                 bool& saved, const char* dialog, std::string listName,
                 const char* cancel = "Button3", std::function<void(QDialog&)> edit = {}) {
  const auto lists = [folder, listName] {
    std::vector<std::filesystem::path> out;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
      if (f.path().filename() == listName) out.push_back(f.path());
    return out;
  };
  std::vector<Way> ways = {Way::Escape, Way::CloseBox};
  if (cancel) ways.insert(ways.begin(), Way::CancelButton);
  return {window,
          ways,
          [&form, &saved, dialog, cancel, edit, lists](Way way) {
            for (const std::filesystem::path& f : lists()) std::filesystem::remove(f);
            auto* w = form.findChild<QDialog*>(dialog);
            saved = true;
            w->show();
            QCoreApplication::processEvents();
            if (edit) edit(*w);
            End(*w, way, nullptr, cancel ? w->findChild<QPushButton*>(cancel) : nullptr);
            return Outcome{false, 0, !saved, w->isVisible(),
                           lists().empty() ? "no list" : "list written"};
          },
          {},
          {false, 0, false, false, "list written"}};
}

class PatternsClosingSteps
    : public libedit::testing::LibraryEditorWindow<patterns::TForm1, vqtest::QuietStarter> {};

TEST_F(PatternsClosingSteps, EveryWayOfEndingAPatternEditorWindowRunsItsClosingSteps) {
  Start();
  CheckRows({ListWritingRow("pattern insertion", *form_, folder_.Path(), P().Doc.saved, "TForm13",
                          patterns::PatternLibraryListPath({}).filename().string()),
             ListWritingRow("component insertion", *form_, folder_.Path(), P().Doc.saved, "TForm14",
                          patterns::ComponentLibraryListPath({}).filename().string()),
             // The pad standards live in memory while the window is open and are written when it
             // closes (its own close box; it has no Cancel).
             ListWritingRow("pad standards", *form_, folder_.Path(), P().Doc.saved, "TForm7",
                          "comcont.dat", nullptr, [](QDialog& w) {
                            w.findChild<QPushButton*>("BitBtn1")->click();  // the current pad added
                          })});
}

class SymbolsClosingSteps
    : public libedit::testing::LibraryEditorWindow<symbols::TForm1, vqtest::QuietStarter> {};

TEST_F(SymbolsClosingSteps, EveryWayOfEndingAComponentEditorWindowRunsItsClosingSteps) {
  Start();
  std::vector<Row> rows = {
      ListWritingRow("component insertion", *form_, folder_.Path(), P().Doc.saved, "TForm14",
                   "selist.dat"),
      ListWritingRow("pattern binding", *form_, folder_.Path(), P().Doc.saved, "TForm11",
                   "schemlist.dat", "Button2")};
  // The pin table changes the component as the user works in it; "Закрыть" records the changes as
  // one undo step, and no other ending may leave them unrecorded.
  rows.push_back({"pin table", {Way::CancelButton, Way::Escape, Way::CloseBox},
                  [this](Way way) {
                    symbols::ComponentDocument& d = P().Doc;
                    const auto before = d.current;
                    const auto undo = d.undo;
                    const std::size_t steps = d.undo.snapshots.size();
                    d.saved = true;
                    auto* w = form_->findChild<QDialog*>("TForm9");
                    bool open = true;
                    QTimer::singleShot(0, form_.get(), [&] {
                      w->findChild<QPushButton*>("Button1")->click();  // "Добавить": a new pin
                      End(*w, way, nullptr, w->findChild<QPushButton*>("Button2"));
                      open = w->isVisible();
                    });
                    Action("N_ComProp")->trigger();
                    const Outcome o{d.current != before,
                                    static_cast<int>(d.undo.snapshots.size() - steps), !d.saved,
                                    open, ""};
                    // The next way starts where this one did, its pin not yet added.
                    d.current = before;
                    d.undo = undo;
                    return o;
                  },
                  {}, {true, 1, true, false, ""}});
  CheckRows(rows);
}

// Enter in a box of a window with an OK presses the OK.
TEST_F(ClosingSteps, EnterInTheWidthBoxPressesOk) {
  layout::TForm12 w(p_, nullptr);
  ASSERT_TRUE(w.Open(0));
  w.show();
  QCoreApplication::processEvents();
  w.Edit1->setFocus();
  w.Edit1->setText("0.5");
  QTest::keyClick(w.Edit1, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

}  // namespace
