// Every count a window takes, at the window's own limits, typed into the window as a user types
// it: the command is refused at once with the reason, or it makes exactly what was asked. How
// long the work takes is measured by the benchmarks (bench/count_limits_bench.cpp), not here.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/dialogs.h"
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

// ---- Rozararez --------------------------------------------------------------------------------

class SchematicCounts : public rozararez::PointerWindow {
 protected:
  std::vector<std::string> told_;
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    told_.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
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

}  // namespace
