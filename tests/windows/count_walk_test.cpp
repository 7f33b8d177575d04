// Every count a window takes, at the window's own limits, typed into the window as a user types
// it: the command is refused at once with the reason, or it makes exactly what was asked. How
// long the work takes is measured by the benchmarks (bench/count_limits_bench.cpp), not here.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/libedit/ui/library_grid.h"
#include "common/padgen.h"
#include "common/pattern_lib_list.h"
#include "common/patternlib.h"
#include "common/patternops.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/dialogs.h"
#include "rozararez/editor/pattern_binding.h"
#include "rozararez/files/document.h"
#include "symbols/model/component.h"
#include "symbols/model/editing.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/board/net_builders.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/array_paste.h"
#include "tests/support/quiet_starter.h"

namespace {

const std::string kDoesNotFit = "Данные не помещаются в формат файла";

// One "Создать матрицу..." case: the counts typed and what the document then holds.
struct ArrayCase {
  const char* name;
  const char* columns;
  const char* rows;
  bool refused;
  std::size_t parts;  // live parts after OK (1 when refused)
};

// The window's limit is 65536 copies; a board or schematic file counts its parts in 32767.
const std::vector<ArrayCase> kArrayCases = {
    {"the window's limit, 256 x 256", "256", "256", true, 1},
    {"one column of the window's limit", "1", "65536", true, 1},
    {"200 x 200 of one part", "200", "200", true, 1},
    {"181 x 181, as many parts as a file holds", "181", "181", false, 181 * 181},
};

// Designators 1 .. n of the prefix, each once.
void ExpectLabelsOneToN(std::vector<std::string> labels, const std::string& prefix) {
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end()) << "a label twice";
  std::set<std::string> want;
  for (std::size_t i = 1; i <= labels.size(); ++i) want.insert(prefix + std::to_string(i));
  EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()), want);
}

// `steps` runs on the next modal window once it is shown; a window the steps left open is closed
// (its Cancel). The watch belongs to `owner`, so that a window never shown leaves nothing behind.
void OnNextModal(QObject* owner, std::function<void(QWidget*)> steps) {
  auto* t = new QTimer(owner);
  t->setInterval(0);
  QObject::connect(t, &QTimer::timeout, [t, steps] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return;
    t->stop();
    t->deleteLater();
    steps(w);
    if (w->isVisible()) w->close();
  });
  t->start();
}

// "Создание таблицы" at the window's limit of 256 columns and 256 rows, and past it.
struct TableCase {
  const char* columns;
  const char* rows;
  std::size_t made;      // cells of the new table; 0 when refused
  const char* told;      // the refusal, or nothing
};
const TableCase kTableCases[] = {
    {"256", "256", 256 * 256, nullptr},
    {"257", "1", 0, "Некорректное значение: \"Количество столбцов\""},
    {"1", "257", 0, "Некорректное значение: \"Количество строк\""},
};

// Counts typed into the window's two count boxes, then "Создать". The cells are made 1 mm: 256
// columns of the default width would pass the drawing's reach, which the window refuses by the
// width.
void TypeTableCounts(QWidget* w, const TableCase& k) {
  const std::pair<const char*, const char*> boxes[] = {
      {"Edit2", k.columns}, {"Edit3", k.rows}, {"Edit4", "1"}, {"Edit5", "1"}};
  for (const auto& [name, text] : boxes) {
    auto* box = w->findChild<QLineEdit*>(name);
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
}

std::size_t Cells(const sheets::TTable& t) {
  std::size_t n = 0;
  for (const auto& column : t.cells) n += column.size();
  return n;
}

// ---- Vantorel ---------------------------------------------------------------------------------

class LayoutCounts : public layout::testing::EditorWindow {
 protected:
  // One selected part "R1" at (50, 50) on the board, the board saved.
  void OneSelectedPart() {
    layout::TComponent c = layout::testing::MakeComponent(50, 50, 2, -1);
    c.id = 0;
    c.refDes = "R1";
    c.selected = true;
    c.bodyWidth = c.bodyHeight = 4;
    B().BoardComponents.assign(1, c);
    layout::RestartUndo(P());
    P().SetBoardModified(false);
    form_->UpdateEditMenuState();
  }
  std::vector<std::string> told_;
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    told_.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  }};
};

TEST_F(LayoutCounts, ArrayPasteAtTheWindowsLimits) {
  form_->findChild<QAction*>("NM_mm")->trigger();
  for (const ArrayCase& k : kArrayCases) {
    SCOPED_TRACE(k.name);
    OneSelectedPart();
    told_.clear();
    const int steps = P().Undo.current;
    const vqtest::ArrayPasteAnswer answer({k.columns, k.rows, "1", "1"});
    form_->findChild<QAction*>("N_CreateMat")->trigger();
    ASSERT_TRUE(answer.Shown());
    EXPECT_EQ(answer.Refused(), k.refused);
    std::vector<std::string> labels;
    double farX = 0, farY = 0;
    for (const layout::TComponent& c : B().BoardComponents) {
      if (!c.alive) continue;
      labels.push_back(c.refDes);
      farX = std::max(farX, c.x);
      farY = std::max(farY, c.y);
    }
    ASSERT_EQ(labels.size(), k.parts);
    if (k.refused) {
      EXPECT_EQ(told_, std::vector<std::string>{kDoesNotFit});
      EXPECT_EQ(P().Undo.current, steps);
      EXPECT_FALSE(P().BoardModified());
      continue;
    }
    EXPECT_TRUE(told_.empty()) << told_.front();
    EXPECT_EQ(P().Undo.current, steps + 1);
    ExpectLabelsOneToN(labels, "R");
    // The last copy lies 180 pitches of 1 mm (3 units) from the part each way.
    EXPECT_DOUBLE_EQ(farX, 50 + 180 * 3.0);
    EXPECT_DOUBLE_EQ(farY, 50 + 180 * 3.0);
  }
}

TEST_F(LayoutCounts, NewTableAtTheWindowsLimits) {
  form_->findChild<QAction*>("NM_mm")->trigger();
  for (const TableCase& k : kTableCases) {
    SCOPED_TRACE(std::string(k.columns) + " x " + k.rows);
    B().BoardTables.clear();
    told_.clear();
    Button("SBTable");
    NewUndoSteps();
    OnNextModal(form_.get(), [&](QWidget* w) { TypeTableCounts(w, k); });
    Click(20, 20);
    Tick();
    if (k.made == 0) {
      EXPECT_EQ(told_, std::vector<std::string>{k.told});
      EXPECT_TRUE(B().BoardTables.empty() || !B().BoardTables[0].alive);
      EXPECT_EQ(NewUndoSteps(), 0);
      continue;
    }
    EXPECT_TRUE(told_.empty()) << told_.front();
    ASSERT_EQ(B().BoardTables.size(), 1u);
    EXPECT_EQ(Cells(B().BoardTables[0]), k.made);
    EXPECT_EQ(B().BoardTables[0].columnWidths.size(), 256u);
    EXPECT_EQ(B().BoardTables[0].rowHeights.size(), 256u);
    EXPECT_EQ(NewUndoSteps(), 1);
  }
}

// The component window's "Количество 1:" at its limit of 32765, the most pads a pattern file
// holds, typed key by key over a circle of 8 pads: OK lays the circle out whole as one undo
// step; one more is refused with the reason and the component keeps its pads.
TEST_F(LayoutCounts, ComponentPadCountAtTheLimit) {
  form_->findChild<QAction*>("NM_mm")->trigger();
  struct Case {
    const char* typed;
    int pads;  // live pads afterwards
    bool refused;
  };
  const Case cases[] = {{"32765", 32765, false}, {"32766", 8, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    OneSelectedPart();
    layout::TComponent& c = B().BoardComponents[0];
    c.kind = 4;
    c.count1 = 8;
    c.spacing1 = 30.0;
    c.count1Editable = true;
    c.pads = common::TComRecord{}.pads;
    common::LayoutParametricPads(c.pads, 4, 8, 0, 30.0, 0.0);
    told_.clear();
    NewUndoSteps();
    OnNextModal(form_.get(), [&](QWidget* w) {
      auto* box = w->findChild<QLineEdit*>("Edit1");
      box->selectAll();
      QTest::keyClicks(box, k.typed);
      QTest::mouseClick(w->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    });
    form_->findChild<QAction*>("N_Properties")->trigger();
    int live = 0;
    const auto& pads = B().BoardComponents[0].pads;
    for (std::size_t i = 1; i + 1 < pads.size(); ++i) live += pads[i].number >= 0 ? 1 : 0;
    EXPECT_EQ(live, k.pads);
    if (k.refused) {
      ASSERT_EQ(told_.size(), 1u);
      EXPECT_EQ(told_[0].rfind("Некорректное значение", 0), 0u) << told_[0];
      EXPECT_EQ(NewUndoSteps(), 0);
      continue;
    }
    EXPECT_TRUE(told_.empty()) << told_.front();
    EXPECT_EQ(B().BoardComponents[0].count1, 32765);
    EXPECT_EQ(NewUndoSteps(), 1);
  }
}

// The autorouter's "Количество слоев:" at the router's limit of 32 layers: kept; past it the
// window refuses the number, stays open and keeps the setting, rather than taking a count the
// run would cut down to 32 without a word.
TEST_F(LayoutCounts, RoutingLayerCountAtTheLimit) {
  P().Settings.uselayers = false;
  P().Settings.laycount = 2;
  struct Case {
    const char* typed;
    int stored;
    std::vector<std::string> told;
  };
  const Case cases[] = {{"32", 32, {}}, {"33", 32, {"Число \"33\" вне допустимого диапазона"}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    told_.clear();
    bool openAfterOk = false;
    OnNextModal(form_.get(), [&](QWidget* w) {
      auto* box = w->findChild<QLineEdit*>("Edit2");
      box->selectAll();
      QTest::keyClicks(box, k.typed);
      QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
      openAfterOk = w->isVisible();
    });
    form_->findChild<QAction*>("N_AutoRouteProp")->trigger();
    EXPECT_EQ(told_, k.told);
    EXPECT_EQ(openAfterOk, !k.told.empty());
    EXPECT_EQ(P().Settings.laycount, k.stored);
  }
}

// ---- Rozararez --------------------------------------------------------------------------------

class SchematicCounts : public rozararez::PointerWindow {
 protected:
  std::vector<std::string> told_;
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    told_.push_back(r.text);
    const bool question = r.kind == platform::DialogRequest::Kind::YesNo;
    return platform::DialogAnswer{question ? platform::MsgResult::Yes : platform::MsgResult::Ok,
                                  {}};
  }};
};

// The refusals only: a paste of as many parts as the file holds still takes about a minute here
// (bench/count_limits_bench, BM_SchematicArrayPaste), each copy's merge going over the whole
// schematic.
TEST_F(SchematicCounts, ArrayPasteAtTheWindowsLimits) {
  for (const ArrayCase& k : kArrayCases) {
    if (!k.refused) continue;
    SCOPED_TRACE(k.name);
    M() = rozararez::Schematic{};
    rozararez::fixtures::AddElement(M(), 40, 40, {}, "R1");
    M().SchElements[0].selected = true;
    rozararez::PushDocumentUndo(Doc(), *form_);
    form_->UpdateEditMenuState();
    told_.clear();
    const std::int32_t steps = Doc().UndoBuffer.current;
    const vqtest::ArrayPasteAnswer answer({k.columns, k.rows, "1", "1"});
    form_->MenuItem("N_Matrix")->trigger();
    ASSERT_TRUE(answer.Shown());
    EXPECT_EQ(answer.Refused(), k.refused);
    std::vector<std::string> labels;
    for (const rozararez::TElement& e : M().SchElements)
      if (e.used) labels.push_back(e.label);
    ASSERT_EQ(labels.size(), k.parts);
    if (k.refused) {
      EXPECT_EQ(told_, std::vector<std::string>{kDoesNotFit});
      EXPECT_EQ(Doc().UndoBuffer.current, steps);
      continue;
    }
    EXPECT_TRUE(told_.empty()) << told_.front();
    EXPECT_EQ(Doc().UndoBuffer.current, steps + 1);
    ExpectLabelsOneToN(labels, "R");
  }
}

TEST_F(SchematicCounts, NewTableAtTheWindowsLimits) {
  program_->Settings.UnitFactor = 3.0;  // mm
  program_->Settings.UnitLabel = "mm";
  for (const TableCase& k : kTableCases) {
    SCOPED_TRACE(std::string(k.columns) + " x " + k.rows);
    M().SchTables.clear();
    Settle();
    told_.clear();
    Button("SBTable");
    OnNextModal(form_.get(), [&](QWidget* w) { TypeTableCounts(w, k); });
    Click(60, 30);
    Tick();
    if (k.made == 0) {
      EXPECT_EQ(told_, std::vector<std::string>{k.told});
      EXPECT_TRUE(M().SchTables.empty() || !M().SchTables[0].used);
      EXPECT_EQ(NewUndoSteps(), 0);
      continue;
    }
    EXPECT_TRUE(told_.empty()) << told_.front();
    ASSERT_EQ(M().SchTables.size(), 1u);
    EXPECT_EQ(Cells(M().SchTables[0]), k.made);
    EXPECT_EQ(NewUndoSteps(), 1);
  }
}

// "Параметры страницы" (the window both programs share): the zone counts at the window's limit of
// 50 are kept, past it brought to 50; and its title-block editor's "Создать" at its limit of
// 100 columns and 100 rows makes the grid whole, one past it is refused with the reason.
TEST_F(SchematicCounts, PageZonesAndTitleBlockCellsAtTheirLimits) {
  // The page window stays open beside the schematic; its boxes apply when it closes.
  const auto pageWindow = [this]() -> QWidget* {
    form_->MenuItem("N_Page")->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Form20" && w->isVisible()) return w;
    return nullptr;
  };
  for (const char* typed : {"50", "51"}) {
    SCOPED_TRACE(typed);
    QWidget* page = pageWindow();
    ASSERT_NE(page, nullptr);
    auto* zones = page->findChild<QCheckBox*>("CheckBox3");
    if (!zones->isChecked()) zones->click();
    for (const char* name : {"Edit5", "Edit6"}) {
      auto* box = page->findChild<QLineEdit*>(name);
      box->selectAll();
      QTest::keyClicks(box, typed);
    }
    QTest::mouseClick(page->findChild<QPushButton*>("Button3"), Qt::LeftButton);
    Tick();
    const sheets::TPageRec& rec = M().Pages.Pages[static_cast<std::size_t>(M().CurSheet)];
    EXPECT_EQ(rec.zoneCountX, 50);
    EXPECT_EQ(rec.zoneCountY, 50);
  }

  struct Case {
    const char* typed;
    int grid;          // columns and rows the editor's grid shows after "Создать"
    const char* told;  // the last message
  };
  const Case cases[] = {
      {"100", 100, "Реинициализировать \"Новый штамп\"?"},
      {"101", 100, "Количество столбцов и строк штампа: от 1 до 100"},
  };
  std::vector<std::pair<int, int>> grids;
  std::vector<std::string> last;
  QWidget* page = pageWindow();
  ASSERT_NE(page, nullptr);
  OnNextModal(page, [&](QWidget* editor) {
    QTest::mouseClick(editor->findChild<QPushButton*>("Button2"), Qt::LeftButton);  // new
    auto* list = editor->findChild<QListWidget*>("ListBox1");
    list->setCurrentRow(list->count() - 1);
    for (const Case& k : cases) {
      for (const char* name : {"Edit3", "Edit4"}) {
        auto* box = editor->findChild<QLineEdit*>(name);
        box->selectAll();
        QTest::keyClicks(box, k.typed);
      }
      told_.clear();
      QTest::mouseClick(editor->findChild<QPushButton*>("Button1"), Qt::LeftButton);
      auto* grid = editor->findChild<QTableWidget*>("DrawGrid1");
      grids.emplace_back(grid->columnCount(), grid->rowCount());
      last.push_back(told_.empty() ? std::string() : told_.back());
    }
  });
  QTest::mouseClick(page->findChild<QPushButton*>("Button2"), Qt::LeftButton);
  QTest::mouseClick(page->findChild<QPushButton*>("Button3"), Qt::LeftButton);
  ASSERT_EQ(grids.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].typed);
    EXPECT_EQ(grids[i], std::make_pair(cases[i].grid, cases[i].grid));
    EXPECT_EQ(last[i], cases[i].told);
  }
}

// ---- Symbrant and Padrenn: "Установка выводов" -----------------------------------------------

// A row or rectangle of pins or pads typed by corner, counts and pitch: the counts typed are the
// counts placed, whatever floating point makes of the span the pitches cover.
struct RowCase {
  const char* name;
  const char* unitItem;
  int kind;  // 1 line, 2 rectangle
  const char* x;
  const char* pitch;
  const char* countX;
  const char* countY;
  int placed;
};

const std::vector<RowCase> kRowCases = {
    {"a line of 2 at 2.54 mm from X 10", "NM_mm", 1, "10", "2.54", "2", "1", 2},
    {"a rectangle of 3 and 3 at 0.1 in from X 0.7", "NM_inch", 2, "0.7", "0.1", "3", "3", 12},
    {"a line of 9 at 0.1 in from X 0.7", "NM_inch", 1, "0.7", "0.1", "9", "1", 9},
    {"a line of 7 at 1.27 mm from X 3.3", "NM_mm", 1, "3.3", "1.27", "7", "1", 7},
    {"a line of 1000 at 50 mil", "NM_mil", 1, "0", "50", "1000", "1", 1000},
};

template <class Form>
using LibraryCounts = libedit::testing::LibraryEditorWindow<Form, vqtest::QuietStarter>;

using SymbolsCounts = LibraryCounts<symbols::TForm1>;

TEST_F(SymbolsCounts, PinRowsPlaceTheCountsTyped) {
  Start();
  const auto livePins = [this] {
    int n = 0;
    for (const common::TECont& p : symbols::CurrentPart(P().Doc)->pins) n += p.used ? 1 : 0;
    return n;
  };
  for (const RowCase& k : kRowCases) {
    SCOPED_TRACE(k.name);
    form_->template findChild<QAction*>(k.unitItem)->trigger();
    const int before = livePins();
    form_->template findChild<QAction*>("N_IO")->trigger();
    auto* w = form_->template findChild<QDialog*>("TForm5");
    ASSERT_TRUE(w != nullptr && w->isVisible());
    w->findChild<QComboBox*>("ComboBox2")->setCurrentIndex(k.kind);
    const std::pair<const char*, const char*> boxes[] = {
        {"Edit1", k.pitch}, {"Edit2", k.pitch}, {"Edit3", k.x},
        {"Edit4", "0"},     {"Edit5", k.countX}, {"Edit6", k.countY}};
    for (const auto& [box, text] : boxes) w->findChild<QLineEdit*>(box)->setText(text);
    QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_EQ(livePins() - before, k.placed);
  }
}

// The symbol panel's pins on a side at its limit of 9999, typed key by key: made whole.
TEST_F(SymbolsCounts, SidePinsAtTheLimit) {
  Start();
  auto* kind = form_->template findChild<QComboBox*>("ComboBox1");
  kind->setCurrentIndex(1);  // "Прямоугольник"
  emit kind->activated(1);
  auto* left = form_->template findChild<QLineEdit*>("Edit3");
  left->selectAll();
  QTest::keyClicks(left, "9999");
  const symbols::TERecord& part = *symbols::CurrentPart(P().Doc);
  EXPECT_EQ(part.pinsLeft, 9999);
  int pins = 0;
  for (const common::TECont& p : part.pins) pins += p.used ? 1 : 0;
  EXPECT_GE(pins, 9999);
}

// "Создать группу однородных" at its limit of 9999 sections and past it: the group is made whole,
// one tab each, and taken back by one undo; a count past the limit is refused with the message.
TEST_F(SymbolsCounts, SectionGroupAtTheLimit) {
  struct Case {
    const char* typed;
    std::size_t parts;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"9999", 9999, {}},
      {"10000", 1, {"Число \"10000\" вне допустимого диапазона"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    if (form_) {
      P().Doc.saved = true;
      form_.reset();
    }
    Start();
    std::vector<std::string> told;
    const platform::ScopedDialogHook answers([&](const platform::DialogRequest& r) {
      if (r.kind == platform::DialogRequest::Kind::Input)
        return platform::DialogAnswer{platform::MsgResult::Ok, k.typed};
      told.push_back(r.text);
      return platform::DialogAnswer{platform::MsgResult::Ok, {}};
    });
    const auto steps = P().Doc.undo.current;
    form_->template findChild<QAction*>("N_PartGroup")->trigger();
    EXPECT_EQ(told, k.told);
    auto* tabs = form_->template findChild<QTabBar*>("TabSet1");
    ASSERT_EQ(P().Doc.current.size(), k.parts);
    ASSERT_EQ(static_cast<std::size_t>(tabs->count()), k.parts);
    EXPECT_TRUE(tabs->isVisible());
    if (k.parts == 1) {
      EXPECT_EQ(P().Doc.undo.current, steps);
      EXPECT_EQ(tabs->tabText(0).toStdString(), "Part 1");
      continue;
    }
    EXPECT_EQ(P().Doc.undo.current, steps + 1);
    for (const int i : {0, 4999, 9998}) {
      EXPECT_EQ(tabs->tabText(i).toStdString(), "Part 1 (" + std::to_string(i + 1) + ")");
      EXPECT_EQ(P().Doc.current[static_cast<std::size_t>(i)].partName, "Part 1");
    }
    EXPECT_EQ(P().Doc.library.components[0].size(), k.parts) << "written back to the library";
    // A section far along chosen, then the group taken back.
    tabs->setCurrentIndex(5000);
    EXPECT_EQ(P().Doc.currentPart, 5000);
    form_->template findChild<QAction*>("N_Undo")->trigger();
    EXPECT_EQ(P().Doc.current.size(), 1u);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Part 1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(P().Doc.currentPart, 0);
    EXPECT_TRUE(tabs->isVisible());
  }
}

// A part command given right after a component is chosen in the list is an edit of it: the
// component keeps it when another one is chosen and it is chosen again.
TEST_F(SymbolsCounts, PartCommandsRightAfterChoosingAComponentAreKept) {
  struct Case {
    const char* name;
    std::function<void()> command;
    std::size_t parts;
  };
  std::string typed = "3";
  const platform::ScopedDialogHook answers([&](const platform::DialogRequest& r) {
    return platform::DialogAnswer{platform::MsgResult::Ok,
                                  r.kind == platform::DialogRequest::Kind::Input ? typed : ""};
  });
  const auto action = [this](const char* name) {
    return [this, name] { form_->template findChild<QAction*>(name)->trigger(); };
  };
  const Case cases[] = {
      {"a group of 3", action("N_PartGroup"), 3},
      {"a group of 9999", [&] { typed = "9999"; action("N_PartGroup")(); }, 9999},
      {"a section added", action("N_AddPart"), 2},
      {"a section inserted", action("N_InsertPart"), 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (form_) {
      P().Doc.saved = true;
      form_.reset();
    }
    Start();
    form_->template findChild<QAction*>("N_Add")->trigger();
    auto* list = form_->template findChild<libedit::TLibraryGrid*>("DrawGrid1");
    // The second row lies below the selected first one (90 pixels high).
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 95));
    ASSERT_EQ(P().Doc.library.currentComponent, 1);
    k.command();
    ASSERT_EQ(P().Doc.current.size(), k.parts);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_EQ(P().Doc.library.currentComponent, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 95));
    ASSERT_EQ(P().Doc.library.currentComponent, 1);
    EXPECT_EQ(P().Doc.current.size(), k.parts);
    EXPECT_EQ(form_->template findChild<QTabBar*>("TabSet1")->count(), static_cast<int>(k.parts));
  }
}

using PatternsCounts = LibraryCounts<patterns::TForm1>;

TEST_F(PatternsCounts, PadRowsPlaceTheCountsTyped) {
  Start();
  const auto livePads = [this] {
    int n = 0;
    const auto& pads = P().Doc.current.pads;
    for (std::size_t i = 1; i + 1 < pads.size(); ++i) n += pads[i].number >= 0 ? 1 : 0;
    return n;
  };
  for (const RowCase& k : kRowCases) {
    SCOPED_TRACE(k.name);
    form_->template findChild<QAction*>(k.unitItem)->trigger();
    const int before = livePads();
    form_->template findChild<QAction*>("N43")->trigger();
    QWidget* w = form_->DialogWindow("TForm5");
    ASSERT_TRUE(w != nullptr && w->isVisible());
    w->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(k.kind);
    const std::pair<const char*, const char*> boxes[] = {
        {"Edit1", k.pitch}, {"Edit2", k.pitch}, {"Edit3", k.x},
        {"Edit4", "0"},     {"Edit5", k.countX}, {"Edit6", k.countY}};
    for (const auto& [box, text] : boxes) w->findChild<QLineEdit*>(box)->setText(text);
    QTest::mouseClick(w->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(livePads() - before, k.placed);
  }
}

// The panel's generator at its bound of 10000 pads, the counts typed key by key into "Количество
// 1:" and "Количество 2:": the bound is laid out whole; past it nothing is laid out, the status
// line says why and the pattern keeps the pads it had.
TEST_F(PatternsCounts, GeneratorAtItsBound) {
  struct Case {
    const char* name;
    int kind;
    const char* count1;
    const char* count2;  // nothing: the box is left as the kind fills it
    int pads;            // live pads after the typing
    const char* told;    // the status line
  };
  const Case cases[] = {
      {"a circle of 10000", 4, "10000", nullptr, 10000, ""},
      {"a circle of 10001", 4, "10001", nullptr, 1000, "Не больше 10000 выводов"},
      // Its sides at the kind's spacing would run past what a pattern file holds: refused first.
      {"a square of 10000", 6, "10000", nullptr, 1000, "Число \"10000\" вне допустимого диапазона"},
      {"a matrix of 100 x 100", 7, "100", "100", 10000, ""},
      {"a matrix of 100 x 101", 7, "100", "101", 1000, "Не больше 10000 выводов"},
  };
  Start();
  auto* status = form_->template findChild<QLabel*>("StatusPanel0");
  const auto livePads = [this] {
    int n = 0;
    const auto& pads = P().Doc.current.pads;
    for (std::size_t i = 1; i + 1 < pads.size(); ++i) n += pads[i].number >= 0 ? 1 : 0;
    return n;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    form_->ComboBox1->setCurrentIndex(k.kind);
    emit form_->ComboBox1->activated(k.kind);
    const std::pair<int, const char*> typed[] = {{0, k.count1}, {1, k.count2}};
    for (const auto& [box, text] : typed) {
      if (text == nullptr) continue;
      form_->Edit[static_cast<std::size_t>(box)]->selectAll();
      QTest::keyClicks(form_->Edit[static_cast<std::size_t>(box)], text);
    }
    EXPECT_EQ(livePads(), k.pads);
    EXPECT_EQ(status->text().trimmed().toStdString(), k.told);
    EXPECT_EQ(P().Doc.library.patterns[0].pads, P().Doc.current.pads) << "written back";
  }
}

// ---- The binding windows: the pattern's counts --------------------------------------------------

// A matrix pattern chosen in Rozararez's "Привязка к корпусу": its counts typed up to the most
// pads a pattern file holds (181 x 181) are laid out; one row more is refused, said in the
// window, and the pads stay.
TEST_F(SchematicCounts, BindingCountsAtTheLimit) {
  common::TComRecord matrix;
  matrix.kind = 7;
  matrix.count1 = matrix.count2 = 3;
  matrix.spacing1 = matrix.spacing2 = 7.62;
  matrix.padWidth = matrix.padHeight = 4.5;
  matrix.name = "BGA";
  matrix.flags = {true, true, true, true};  // its counts may be changed
  common::RebuildParametricPads(matrix, common::PadRingLayers::FillLayer0);
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.patterns = {matrix};
  lib.count = 1;
  const std::filesystem::path file = folder_.Path() / "Lib" / "bga.lib";
  std::filesystem::create_directories(file.parent_path());
  common::WritePatternLibrary(lib, file);
  common::WritePatternLibList({file.string()}, rozararez::PatternLibListFile(Doc()));
  const int e = rozararez::fixtures::AddElement(M(), 0, 0, {}, "U1");
  Settle();

  // Typed key by key: a refused count leaves the pads of the last count taken (181 x 18).
  struct Case {
    const char* count1;
    const char* count2;
    int pads;
    const char* told;  // beside the counts
  };
  const Case cases[] = {
      {"181", "181", 181 * 181, ""},
      {"181", "182", 181 * 18, "Некорректное значение"},
      // The refusal is a message of the table: a language file's text is what the window says.
      {"181", "182", 181 * 18, "#111"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.count1) + " x " + k.count2 + " " + k.told);
    if (std::string(k.told) == "#111") program_->Lang.LangMessages[111] = "#111";
    std::string told = "not shown";
    OnNextModal(form_.get(), [&](QWidget* w) {
      auto* libraries = w->findChild<QListWidget*>("ListBox1");
      libraries->setCurrentRow(0);
      emit libraries->itemClicked(libraries->item(0));
      auto* patterns = w->findChild<QListWidget*>("ListBox2");
      patterns->setCurrentRow(0);
      emit patterns->itemClicked(patterns->item(0));
      const std::pair<const char*, const char*> boxes[] = {{"Edit4", k.count1},
                                                           {"Edit5", k.count2}};
      for (const auto& [name, text] : boxes) {
        auto* box = w->findChild<QLineEdit*>(name);
        box->selectAll();
        QTest::keyClicks(box, text);
      }
      told = w->findChild<QLabel*>("Label2")->text().toStdString();
      QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    });
    form_->Editor().State().PopupElement = e;
    form_->MenuItem("NE_Pattern")->trigger();
    EXPECT_EQ(told, k.told);
    int live = 0;
    const auto& pads = M().SchElements[static_cast<std::size_t>(e)].pattern.pads;
    for (std::size_t i = 1; i + 1 < pads.size(); ++i) live += pads[i].number >= 0 ? 1 : 0;
    EXPECT_EQ(live, k.pads);
  }
}

}  // namespace
