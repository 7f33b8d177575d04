// OK of the component properties window: labels through the conflict question, the display
// groups on the selection, and nothing at all when a length box is not a number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rozararez/editor/component_properties.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

// Fixture with an empty one-sheet document. Tests hold elements by index, not by reference,
// because adding another element may move the SchElements storage.
class ComponentProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
  }
  int Add(const std::string& label, const std::string& pattern = "", bool multi = false,
          const std::string& suffix = "") {
    const int e = fixtures::AddElement(d_.Model, 0, 0, {}, label);
    TElement& el = d_.Model.SchElements[e];
    // Each element gets a type derived from its first label, so that after a rename a test can
    // still tell whose type a package has taken.
    el.type = "T" + label;
    el.pattern.name = pattern;
    el.multiSection = multi;
    el.sectionSuffix = suffix;
    return e;
  }
  std::string Label(int e) const { return d_.Model.SchElements[e].label; }
  // OK with the label box changed; the question's proposal is recorded and answered.
  void Relabel(int e, const std::string& label, bool yes) {
    // The boxes start from the element's present values and no group is flagged as changed, so the
    // label is the only thing this OK can alter. The false result means that no box was refused.
    TPropertyBoxes b = PropertyBoxes(d_.Model.SchElements[e], 3.0, '.');
    b.Edit2 = label;
    EXPECT_FALSE(ApplyComponentProperties(d_, e, b, 3.0, '.',
                                          [&](const std::string& proposed) {
                                            // Recording the proposals also lets a test check that
                                            // no question was asked, by finding the list empty.
                                            asked_.push_back(proposed);
                                            return yes;
                                          },
                                          ui_));
  }

  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  std::vector<std::string> asked_;
};

TEST_F(ComponentProperties, BlanksLeaveTheLabel) {
  const int e = Add("R3");
  // The blank inside the text is dropped before the label is compared, giving R5. That label is
  // free, so the prepared answer is never used.
  Relabel(e, "R 5", true);
  EXPECT_EQ(Label(e), "R5");
  EXPECT_TRUE(asked_.empty());
}

TEST_F(ComponentProperties, TakenLabelShiftsOrTakesTheNextFree) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    // Both answers run in one test body, so the second pass needs a new document and an empty list
    // of questions; otherwise the labels and proposals of the first pass would still be there.
    SetUp();
    d_.Model.SchElements.clear();
    asked_.clear();
    const int r3 = Add("R3");
    const int r5 = Add("R5");
    const int r6 = Add("R6");
    Relabel(r3, "R5", yes);
    // With R3, R5 and R6 in use the lowest free label is R1, and that is what the question
    // proposes, whichever answer follows.
    EXPECT_EQ(asked_, std::vector<std::string>{"R1"});
    if (yes) {
      // Yes does not mean taking the proposed R1: the renamed part gets R5 as typed, and the
      // labels in its way move up by one, R5 to R6 and R6 to R7. No gives it R1 and leaves the
      // others alone.
      EXPECT_EQ(Label(r3), "R5");
      EXPECT_EQ(Label(r5), "R6");
      EXPECT_EQ(Label(r6), "R7");
    } else {
      EXPECT_EQ(Label(r3), "R1");
      EXPECT_EQ(Label(r5), "R5");
      EXPECT_EQ(Label(r6), "R6");
    }
  }
}

TEST_F(ComponentProperties, SectionJoinsAPackageOfTheSamePatternWithoutAQuestion) {
  // Both are sections of multi-section parts with the same pattern, which lets a taken label mean
  // joining that package instead of a conflict. They start with the same suffix, so joining must
  // also part the suffixes.
  const int u1a = Add("U1", "SO14", true, "1");
  const int u2 = Add("U2", "SO14", true, "1");
  Relabel(u1a, "U2", true);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Label(u1a), "U2");
  EXPECT_EQ(Label(u2), "U2");
  // The two sections of U2 no longer share a suffix.
  EXPECT_NE(d_.Model.SchElements[u1a].sectionSuffix, d_.Model.SchElements[u2].sectionSuffix);
  // The package takes the type of the renamed section.
  EXPECT_EQ(d_.Model.SchElements[u2].type, "TU1");
}

TEST_F(ComponentProperties, FreeLabelTakesTheOtherSectionsAlong) {
  const int a = Add("U1", "SO14", true, "1");
  const int b = Add("U1", "SO14", true, "2");
  // Only the first section is renamed by hand; the second follows because it shared the label U1,
  // so the package is not split.
  Relabel(a, "U4", true);
  EXPECT_EQ(Label(a), "U4");
  EXPECT_EQ(Label(b), "U4");
}

TEST_F(ComponentProperties, ChangedGroupsGoToTheSelectionAndOthersStay) {
  const int a = Add("R1");
  const int b = Add("R2");
  const int c = Add("R3");
  // The third element stays unselected although it is set up like the others, to show that the
  // changed group reaches the selection and goes no further.
  for (int e : {a, b}) d_.Model.SchElements[e].selected = true;
  for (int e : {a, b, c}) {
    d_.Model.SchElements[e].extraLabelPosition = 4;
    d_.Model.SchElements[e].pinNumberMode = 2;
  }
  TPropertyBoxes boxes = PropertyBoxes(d_.Model.SchElements[a], 3.0, '.');
  boxes.ComboBox1 = 3;
  // Lengths are typed in the shown unit and stored multiplied by it: 2 at 3.0 per unit becomes an
  // offset of 6.0.
  boxes.Edit6 = "2";
  boxes.mainLabelChanged = true;
  boxes.ComboBox3 = 1;  // not flagged: ignored
  boxes.ComboBox5 = 1;
  const int steps = d_.UndoBuffer.newest;
  // The label box still holds the element's own label, so no conflict can arise and the question
  // may be null.
  EXPECT_FALSE(ApplyComponentProperties(d_, a, boxes, 3.0, '.', nullptr, ui_));
  for (int e : {a, b}) {
    const TElement& el = d_.Model.SchElements[e];
    EXPECT_EQ(el.mainLabelPosition, 3);
    EXPECT_DOUBLE_EQ(el.mainLabelDy, 6.0);
    EXPECT_EQ(el.extraLabelPosition, 4);
    EXPECT_EQ(el.pinNumberMode, 2);
  }
  EXPECT_EQ(d_.Model.SchElements[c].mainLabelPosition, 0);
  // Two elements were changed, yet the whole OK makes one undo step.
  EXPECT_EQ(d_.UndoBuffer.newest, steps + 1);
}

TEST_F(ComponentProperties, AnAlignmentChosenLeavesTheDraggedOffsetsAsTheyWere) {
  // Offsets a label drag made are no round numbers; the boxes show them rounded.
  const int a = Add("R1");
  d_.Model.SchElements[a].selected = true;
  for (const double unit : {1.0, 3.0, 25.4}) {
    SCOPED_TRACE(unit);
    TElement& el = d_.Model.SchElements[a];
    el.mainLabelDy = 1.234567;
    el.mainLabelDx = -0.7777777;
    el.extraLabelDy = 0.0004321;
    el.extraLabelDx = 12.3456789;
    // A copy, because the reference above sees whatever the OK writes and could not serve as the
    // value to compare with.
    const TElement dragged = el;
    TPropertyBoxes boxes = PropertyBoxes(el, unit, '.');
    boxes.ComboBox1 = 2;
    boxes.mainLabelChanged = true;
    boxes.ComboBox3 = 3;
    boxes.extraLabelChanged = true;
    EXPECT_FALSE(ApplyComponentProperties(d_, a, boxes, unit, '.', nullptr, ui_));
    const TElement& after = d_.Model.SchElements[a];
    EXPECT_EQ(after.mainLabelPosition, 2);
    EXPECT_EQ(after.extraLabelPosition, 3);
    // Exact equality on purpose: reading the rounded box text back would give a slightly different
    // number. The flagged group stores its new alignment, while offsets whose boxes were not
    // touched keep their full precision.
    EXPECT_EQ(after.mainLabelDy, dragged.mainLabelDy);
    EXPECT_EQ(after.mainLabelDx, dragged.mainLabelDx);
    EXPECT_EQ(after.extraLabelDy, dragged.extraLabelDy);
    EXPECT_EQ(after.extraLabelDx, dragged.extraLabelDx);
  }
}

TEST_F(ComponentProperties, ABoxThatIsNoNumberChangesNothing) {
  const int a = Add("R1");
  d_.Model.SchElements[a].selected = true;
  const Schematic before = d_.Model;
  TPropertyBoxes boxes = PropertyBoxes(d_.Model.SchElements[a], 3.0, '.');
  boxes.Edit2 = "R9";
  boxes.Edit3 = "10k";
  boxes.Edit4 = "A";
  boxes.extraLabelChanged = true;
  // The one bad box sits in a flagged group, next to a label that would be accepted by itself. The
  // boxes therefore have to be checked before anything is written, or R9 would already be in the
  // model when the refusal comes.
  boxes.Edit9 = "1.2.3";
  const auto error = ApplyComponentProperties(d_, a, boxes, 3.0, '.', nullptr, ui_);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->box, "Edit9");
  EXPECT_NE(error->text.find("1.2.3"), std::string::npos);
  EXPECT_EQ(d_.Model.SchElements, before.SchElements);
  // A box of a group left alone is not read.
  boxes.extraLabelChanged = false;
  // Edit9 still holds 1.2.3, but its group is no longer flagged, so the OK goes through and the
  // label is applied. R9 is free, so the null question is not needed.
  EXPECT_FALSE(ApplyComponentProperties(d_, a, boxes, 3.0, '.', nullptr, ui_));
  EXPECT_EQ(Label(a), "R9");
}

}  // namespace
}  // namespace rozararez
