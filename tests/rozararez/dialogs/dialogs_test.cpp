// The net connection table, net properties, shape properties and line widths logic on small
// documents: what the boxes show, what OK writes, and what is refused.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/numformat.h"
#include "rozararez/dialogs/net_dialogs.h"
#include "rozararez/dialogs/shape_dialogs.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/nets.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;

constexpr double kMm = 3.0;
constexpr double kInch = 76.2;

void NamePins(Schematic& m, int element,
              const std::vector<std::pair<std::string, std::string>>& p) {
  for (std::size_t k = 0; k < p.size(); ++k) {
    m.SchElements[element].pins[k].name = p[k].first;
    m.SchElements[element].pins[k].number = p[k].second;
  }
}

class NetDialogs : public ::testing::Test {
 public:
  void SetUp() override {
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
    Schematic& m = d_.Model;
    a_ = AddElement(m, 0, 0, {PinEndingAt(10, 0, 2), PinEndingAt(10, 10, 2)}, "DD1");
    b_ = AddElement(m, 60, 0, {PinEndingAt(50, 0, 0), PinEndingAt(50, 10, 0)}, "DD2");
    c_ = AddElement(m, 120, 0, {PinEndingAt(110, 0, 0), PinEndingAt(110, 10, 0)}, "R1");
    NamePins(m, a_, {{"~CS", "3"}, {"A", "4"}});
    NamePins(m, b_, {{"B", "1"}, {"C", "2"}});
    NamePins(m, c_, {{"", "1"}, {"", "2"}});
    net_ = AddNet(m, {{a_, 0}, {b_, 0}, {c_, 0}}, "CLK");
    other_ = AddNet(m, {{a_, 1}, {b_, 1}}, "DATA");
    PushDocumentUndo(d_, ui_);
  }

  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  int a_ = -1, b_ = -1, c_ = -1, net_ = -1, other_ = -1;
};

TEST_F(NetDialogs, GridShowsOneRowPerPinAndAnEmptyRowForNone) {
  Schematic& m = d_.Model;
  const auto rows = NetTableRows(m, net_);
  ASSERT_EQ(rows.size() + 1, 4u);  // with the header row
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"DD1", "CS(3)"}));
  EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"R1", "(1)"}));
  const int empty = AddNamedNet(m, "", d_.Options);
  EXPECT_EQ(NetTableRows(m, empty).size() + 1, 2u);
  EXPECT_EQ(NetTableRows(m, -1).size() + 1, 2u);
  m.SchElements[a_].multiSection = true;
  m.SchElements[a_].sectionSuffix = "2";
  EXPECT_EQ(ElementDisplay(m.SchElements[a_]), "DD1.2");
  m.SchElements[a_].sectionSuffix = " ";
  EXPECT_EQ(ElementDisplay(m.SchElements[a_]), "DD1");
}

TEST_F(NetDialogs, OpeningChoosesTheEditedNetAndTheFirstFreePin) {
  Schematic& m = d_.Model;
  TNetTableChoice c = OpenNetTable(m, other_);
  EXPECT_EQ(c.net, other_);
  EXPECT_EQ(c.element, a_);
  EXPECT_EQ(c.pin, -1);  // both pins of DD1 are in nets
  EXPECT_EQ(OpenNetTable(m, 99).net, net_);
  c.pin = 1;  // left over from another element
  ChooseNetTableElement(m, c, b_);
  EXPECT_EQ(c.pin, -1);
  // "Добавить" without a pin does nothing.
  EXPECT_FALSE(AddNetTablePin(m, c, d_.Options));
}

TEST_F(NetDialogs, RemovedRowsLeaveTheNetAndAFreedPinCanBeAddedBack) {
  Schematic& m = d_.Model;
  ASSERT_TRUE(RemoveNetTableRows(m, net_, 3, 3, d_.Options));
  UpdateConnectivity(m, d_.Options);
  EXPECT_EQ(NetTablePins(m, net_).size(), 2u);
  EXPECT_EQ(FreePins(m, c_), (std::vector<int>{0, 1}));
  TNetTableChoice c = OpenNetTable(m, net_);
  ChooseNetTableElement(m, c, c_);
  EXPECT_EQ(c.pin, 0);
  ASSERT_TRUE(AddNetTablePin(m, c, d_.Options));
  UpdateConnectivity(m, d_.Options);
  EXPECT_EQ(m.SchElements[c_].pins[0].net, net_);
  EXPECT_EQ(NetTablePins(m, net_).size(), 3u);
  EXPECT_EQ(c.pin, 1);  // chosen again from the refilled pin box
  EXPECT_FALSE(RemoveNetTableRows(m, -1, 1, 1, d_.Options));
}

// "Добавить новую" then "Добавить": the new net has neither wires nor pins; its first pin joins
// it without a wire, the next one by a hidden connection to the first, and the connectivity pass
// keeps the two. A net left with its one unwired pin is freed by that pass.
TEST_F(NetDialogs, ANewEmptyNetTakesItsFirstPinWithoutAWireAndTheSecondByAHiddenJoin) {
  Schematic& m = d_.Model;
  const int fresh = AddNamedNet(m, "NEW", d_.Options);
  TNetTableChoice c = OpenNetTable(m, fresh);
  ASSERT_EQ(c.net, fresh);
  ChooseNetTableElement(m, c, c_);
  ASSERT_EQ(c.pin, 1);  // pin 0 is in CLK
  ASSERT_TRUE(AddNetTablePin(m, c, d_.Options));
  EXPECT_EQ(m.SchElements[c_].pins[1].net, fresh);
  EXPECT_TRUE(m.SchNets[fresh].wires.empty());
  const Schematic one = m;
  const int r2 = AddElement(m, 180, 40, {PinEndingAt(170, 40, 0)}, "R2");
  ChooseNetTableElement(m, c, r2);
  ASSERT_EQ(c.pin, 0);
  ASSERT_TRUE(AddNetTablePin(m, c, d_.Options));
  ASSERT_EQ(m.SchNets[fresh].wires.size(), 1u);
  EXPECT_EQ(m.SchNets[fresh].wires[0].sheet, -1) << "a hidden connection";
  UpdateConnectivity(m, d_.Options);
  ASSERT_TRUE(m.SchNets[fresh].used);
  EXPECT_EQ(m.SchElements[c_].pins[1].net, fresh);
  EXPECT_EQ(m.SchElements[r2].pins[0].net, fresh);
  // Left with one pin and no wire, the pass frees it.
  Schematic alone = one;
  UpdateConnectivity(alone, d_.Options);
  EXPECT_FALSE(alone.SchNets[fresh].used);
}

TEST_F(NetDialogs, StandardIsShownInTheUnitAndStoredBack) {
  TNetPropertyBoxes b = NetPropertyBoxesOf(d_.Model, net_, kMm, ',');
  EXPECT_EQ(b.Edit1, "CLK");
  EXPECT_EQ(b.Edit2, "");  // not set
  ChooseTraceStandard(b, common::TStandart{"S", 0.762, 0.6}, kMm, ',');
  EXPECT_EQ(b.Edit2, "0,254");
  EXPECT_EQ(b.Edit3, "0,2");
  EXPECT_TRUE(b.sizesChanged);
  ApplyNetPropertiesCommand(d_, net_, b, kMm, ',', ui_);
  EXPECT_NEAR(d_.Model.SchNets[net_].traceWidth, 0.762, 1e-12);
  EXPECT_NEAR(d_.Model.SchNets[net_].traceClearance, 0.6, 1e-12);
}

TEST_F(NetDialogs, AUsedNameWithoutMergeIsRefusedButTheRestApplies) {
  TNetPropertyBoxes b = NetPropertyBoxesOf(d_.Model, net_, kMm, '.');
  b.Edit1 = "DATA";
  b.Edit2 = "1";
  b.sizesChanged = true;
  const std::int32_t before = d_.UndoBuffer.current;
  ApplyNetPropertiesCommand(d_, net_, b, kMm, '.', ui_);
  EXPECT_EQ(ui_.messages, std::vector<int>{kMsgNetNameTaken});
  EXPECT_EQ(d_.Model.SchNets[net_].name, "CLK");
  EXPECT_DOUBLE_EQ(d_.Model.SchNets[net_].traceWidth, 3.0);
  EXPECT_EQ(d_.UndoBuffer.current, before + 1);
}

TEST_F(NetDialogs, ABadSizeBoxRefusesTheWholeOk) {
  const Schematic kept = d_.Model;
  TNetPropertyBoxes b = NetPropertyBoxesOf(d_.Model, net_, kMm, '.');
  b.Edit1 = "NEW";
  b.CheckBox1 = true;
  b.mergeChanged = true;
  b.Edit2 = "1";
  b.Edit3 = "1..2";
  b.sizesChanged = true;
  EXPECT_EQ(BadNetPropertyBox(b, '.'), "Edit3");
  const std::int32_t before = d_.UndoBuffer.current;
  EXPECT_FALSE(ApplyNetPropertiesCommand(d_, net_, b, kMm, '.', ui_));
  EXPECT_EQ(d_.Model.SchNets, kept.SchNets);
  EXPECT_EQ(d_.UndoBuffer.current, before);
  // Empty boxes are "not set", never refused.
  b.Edit2 = b.Edit3 = "";
  EXPECT_EQ(BadNetPropertyBox(b, '.'), "");
}

TEST_F(NetDialogs, MergeByNameJoinsTheNetsOfOneName) {
  Schematic& m = d_.Model;
  m.SchNets[other_].mergeByName = true;
  TNetPropertyBoxes b = NetPropertyBoxesOf(m, net_, kMm, '.');
  b.Edit1 = "DATA";
  b.CheckBox1 = true;
  b.mergeChanged = true;
  ASSERT_FALSE(ApplyNetProperties(m, net_, b, kMm, '.', d_.Options).has_value());
  int withName = 0;
  for (const TNet& n : m.SchNets)
    if (n.used && n.name == "DATA") {
      ++withName;
      EXPECT_TRUE(n.mergeByName);
    }
  EXPECT_EQ(withName, 1);  // merged by the connectivity pass
  EXPECT_EQ(m.SchElements[c_].pins[0].net, m.SchElements[a_].pins[1].net);
}

TEST_F(NetDialogs, WholeNetHidingMarksEveryWire) {
  Schematic& m = d_.Model;
  TNetPropertyBoxes b = NetPropertyBoxesOf(m, net_, kMm, '.');
  b.CheckBox2 = true;
  b.RadioButton2 = true;
  b.hidingChanged = true;
  ApplyNetProperties(m, net_, b, kMm, '.', d_.Options);
  for (const TNLine& w : m.SchNets[net_].wires) EXPECT_TRUE(w.power);
  for (const TNLine& w : m.SchNets[other_].wires) EXPECT_FALSE(w.power);
}

TEST_F(NetDialogs, ASizeBoxLeftAloneKeepsItsValueExactly) {
  // 0.25 mm shows as 0.01 in inches; typing the clearance must not make the width 0.254 mm.
  d_.Model.SchNets[net_].traceWidth = 0.75;
  TNetPropertyBoxes b = NetPropertyBoxesOf(d_.Model, net_, kInch, '.');
  EXPECT_EQ(b.Edit2, "0.01");
  b.Edit3 = "0.02";
  b.sizesChanged = true;
  ApplyNetPropertiesCommand(d_, net_, b, kInch, '.', ui_);
  EXPECT_EQ(d_.Model.SchNets[net_].traceWidth, 0.75);
  EXPECT_DOUBLE_EQ(d_.Model.SchNets[net_].traceClearance, 0.02 * kInch);
}

// A width or clearance typed not above 0 is "none" in every unit, never a length: -1 in inches
// kept as -76.2 would open from the file as -1. A set value becomes the net's none; one that
// was none stays as it was.
TEST_F(NetDialogs, ASizeTypedNotAboveNothingIsNoneInEveryUnit) {
  struct Case {
    double unit;
    const char* typed;
    double before, after;
  };
  const Case cases[] = {
      {kInch, "-1", 0.75, kNoTraceSize}, {kInch, "0", 0.75, kNoTraceSize},
      {0.0762, "-1", 0.75, kNoTraceSize}, {kMm, "-0.5", 0.75, kNoTraceSize},
      {kInch, "-1", kNoTraceSize, kNoTraceSize}, {kInch, "-1", 0.0, 0.0},
      {kInch, "0.01", kNoTraceSize, 0.01 * kInch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " over " + std::to_string(c.before));
    TNet& n = d_.Model.SchNets[net_];
    n.traceWidth = n.traceClearance = c.before;
    TNetPropertyBoxes b = NetPropertyBoxesOf(d_.Model, net_, c.unit, '.');
    b.Edit2 = b.Edit3 = c.typed;
    b.sizesChanged = true;
    ASSERT_TRUE(ApplyNetPropertiesCommand(d_, net_, b, c.unit, '.', ui_));
    EXPECT_DOUBLE_EQ(d_.Model.SchNets[net_].traceWidth, c.after);
    EXPECT_DOUBLE_EQ(d_.Model.SchNets[net_].traceClearance, c.after);
  }
}

// ---- TForm9

// A line 0.75 wide (0.25 mm) through `points`.
TPShape Line(std::vector<TDPoint> points, bool selected) {
  TPShape s;
  s.used = true;
  s.selected = selected;
  s.kind = 1;
  s.points = std::move(points);
  s.width = 0.75;
  return s;
}

TEST(ShapeDialog, PointsListInTheUnitWithYUpwards) {
  Schematic m;
  m.SchShapes.push_back(Line({{0, 0}, {30, 15}}, false));
  TShapeDialog d = OpenShapeDialog(m, 0, kMm, '.');
  EXPECT_EQ(ShapePointLines(d, kMm, '.'),
            (std::vector<std::string>{"1 - (0;  0)", "2 - (10;  -5)"}));
  EXPECT_EQ(d.Edit3, "0.25");
}

TEST(ShapeDialog, ChoosingRoundsTypingMovesAndOkWritesBack) {
  Schematic m;
  TPShape s = Line({{1.23456, 0}, {30, 15}}, true);
  s.lineColor = common::clBlack;
  m.SchShapes.push_back(s);
  TPShape other = s;
  other.points = {{5, 5}, {6, 6}};
  m.SchShapes.push_back(other);
  TShapeDialog d = OpenShapeDialog(m, 0, kMm, '.');
  const TPointBoxes boxes = ChooseShapePoint(d, 0, kMm, '.');
  EXPECT_EQ(boxes.Edit1, "0.412");
  EXPECT_DOUBLE_EQ(d.points[0].x, 1.236);
  EXPECT_FALSE(TypeShapePointY(d, "-", kMm, '.'));
  EXPECT_FALSE(TypeShapePointY(d, "", kMm, '.'));
  EXPECT_THROW(TypeShapePointY(d, "1x", kMm, '.'), common::ConversionError);
  EXPECT_DOUBLE_EQ(d.points[0].y, 0.0);
  EXPECT_TRUE(TypeShapePointY(d, "-2", kMm, '.'));
  EXPECT_DOUBLE_EQ(d.points[0].y, 6.0);
  // Only the points: widths and colours stay.
  ApplyShapeDialog(m, d, kMm, '.');
  EXPECT_DOUBLE_EQ(m.SchShapes[0].points[0].x, 1.236);
  EXPECT_DOUBLE_EQ(m.SchShapes[0].points[0].y, 6.0);
  EXPECT_DOUBLE_EQ(m.SchShapes[1].width, 0.75);
  // A touched colour gives width and colours to every selected shape, once the width reads.
  d.lineColor = common::RGB(255, 0, 0);
  d.Edit3 = "1,5";
  d.attributesChanged = true;
  d.points[0].x = 99.0;
  EXPECT_FALSE(ApplyShapeDialog(m, d, kMm, '.'));
  EXPECT_EQ(m.SchShapes[0].lineColor, common::clBlack);
  EXPECT_DOUBLE_EQ(m.SchShapes[0].points[0].x, 1.236);
  d.points[0].x = 1.236;
  d.Edit3 = "1";
  EXPECT_TRUE(ApplyShapeDialog(m, d, kMm, '.'));
  for (const TPShape& x : m.SchShapes) {
    EXPECT_EQ(x.lineColor, common::RGB(255, 0, 0));
    EXPECT_DOUBLE_EQ(x.width, 3.0);
  }
  EXPECT_EQ(m.SchShapes[1].points[0].x, 5.0);
}

TEST(ShapeDialog, AColourChangedAloneKeepsTheWidthExactly) {
  Schematic m;
  m.SchShapes.push_back(Line({{0, 0}, {30, 15}}, true));  // 0.25 mm wide, 0.01 in inches
  TShapeDialog d = OpenShapeDialog(m, 0, kInch, '.');
  EXPECT_EQ(d.Edit3, "0.01");
  d.lineColor = common::RGB(0, 0, 255);
  d.attributesChanged = true;
  EXPECT_TRUE(ApplyShapeDialog(m, d, kInch, '.'));
  EXPECT_EQ(m.SchShapes[0].lineColor, common::RGB(0, 0, 255));
  EXPECT_EQ(m.SchShapes[0].width, 0.75);
}

// ---- TForm17

TEST(LineWidths, ShownInTheUnitNegativeStoredAsZeroNonNumbersKept) {
  TLineWidths w{0.75, 2.0, 1.0, 1.0, 3.0};
  EXPECT_EQ(LineWidthTexts(w, kInch, '.')[0], "0.01");
  EXPECT_EQ(LineWidthTexts(w, kMm, '.')[4], "1");
  // A box that is no number refuses the whole OK.
  for (const std::array<std::string, 5>& bad :
       {std::array<std::string, 5>{"-1", "abc", "1", "2", "0.5"},
        std::array<std::string, 5>{"-1", "1", "", "2", "0.5"},
        std::array<std::string, 5>{"-1", "1", "1", "2", "-"}}) {
    EXPECT_GE(BadLineWidthBox(bad, '.'), 1);
    EXPECT_FALSE(ApplyLineWidths(w, bad, kMm, '.'));
    EXPECT_EQ(w, (TLineWidths{0.75, 2.0, 1.0, 1.0, 3.0}));
  }
  EXPECT_TRUE(ApplyLineWidths(w, {"-1", "2", "1", "2", "0.5"}, kMm, '.'));
  EXPECT_EQ(w, (TLineWidths{0.0, 6.0, 3.0, 6.0, 1.5}));
}

}  // namespace
}  // namespace rozararez
