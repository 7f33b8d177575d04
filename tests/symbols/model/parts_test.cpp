/*
 * Checks the commands on parts and components, and the writing and reading of library files.
 * Commands work on doc.current, the copy of the selected component, and a commit carries that copy
 * back to its row in doc.library; many tests therefore look at both. Parts with equal names form a
 * group that shares one symbol, while part 0 carries the name, label and pattern of the whole
 * component. The first commit after a selection is skipped, which the setup has to allow for.
 */
#include "symbols/model/parts.h"

#include <gtest/gtest.h>

#include "common/filebuffer.h"
#include "symbols/model/editing.h"
#include "symbols/shell/texts.h"
#include "tests/support/temp_folder.h"

namespace symbols {
namespace {

// A document whose library holds one component with parts of the given part names, selected.
ComponentDocument WithParts(const std::vector<std::string>& names) {
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  TRecAr& c = doc.library.components[0];
  // The untitled library already comes with a part; without the clear it would stand before the
  // named ones and shift every index the tests use.
  c.clear();
  for (const std::string& n : names) {
    TERecord part = NewEmptyPart(doc);
    part.partName = n;
    c.push_back(part);
  }
  doc.library.currentComponent = -1;
  SelectComponent(doc, 0);
  // This commit is the one skipped after a selection. Spending it here lets the first commit of a
  // test reach the library.
  CommitCurrentComponent(doc);  // the repaint after a selection
  return doc;
}

std::vector<std::string> PartNames(const TRecAr& c) {
  std::vector<std::string> names;
  for (const TERecord& r : c) names.push_back(r.partName);
  return names;
}

std::vector<std::string> TabTexts(const std::vector<PartTab>& tabs) {
  std::vector<std::string> texts;
  for (const PartTab& t : tabs) texts.push_back(t.text);
  return texts;
}

TEST(PartGroup, GroupOfThreeOnTheMiddlePart) {
  ComponentDocument doc = WithParts({"A", "B", "C"});
  doc.currentPart = 1;
  doc.current[1].value = "74HC00";
  // The count is the size of the finished group, not the number of copies: 3 adds two parts behind
  // the current one, so B fills indexes 1 to 3 and C moves from 2 to 4.
  ASSERT_TRUE(MakePartGroup(doc, 3));
  EXPECT_EQ(PartNames(doc.current), (std::vector<std::string>{"A", "B", "B", "B", "C"}));
  EXPECT_EQ(doc.current[3].value, "74HC00") << "deep copies of the part";
  const std::vector<PartTab> tabs = RebuildPartTabs(doc);
  EXPECT_EQ(TabTexts(tabs),
            (std::vector<std::string>{"A", "B (1)", "B (2)", "B (3)", "C"}));
  // An ordinal counts from 1 within a group; -1 marks a part that stands alone and whose tab shows
  // the bare name.
  const std::vector<std::int32_t> ordinals{-1, 1, 2, 3, -1};
  for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i].ordinal, ordinals[i]);
  EXPECT_EQ(doc.library.components[0].size(), 5u) << "committed";
  EXPECT_TRUE(CanUndoItem(doc));
}

TEST(PartGroup, RefusedCounts) {
  ComponentDocument doc = WithParts({"A"});
  EXPECT_FALSE(MakePartGroup(doc, 1));
  EXPECT_FALSE(MakePartGroup(doc, -5));
  EXPECT_FALSE(MakePartGroup(doc, 40000)) << "more parts than a library file can count";
  // The count of 2 is valid in itself, so the refusal below can only come from the part type.
  doc.current[0].partType = kPartPower;
  EXPECT_FALSE(MakePartGroup(doc, 2)) << "a power part is made normal first";
  EXPECT_EQ(doc.current.size(), 1u);
  EXPECT_FALSE(CanUndoItem(doc));

  // Parsing and range are separate checks: blanks around the number are dropped and -2 parses,
  // though MakePartGroup refuses negative counts. Anything left over after the digits, or a value
  // too big for 32 bits, gives no result.
  EXPECT_EQ(ParsePartCount("3"), 3);
  EXPECT_EQ(ParsePartCount(" -2 "), -2);
  for (const char* bad : {"", "abc", "2.5", "3x", "99999999999"}) {
    EXPECT_FALSE(ParsePartCount(bad).has_value()) << bad;
  }
}

TEST(PartGroup, SyncCopiesTheSymbolButKeepsPinNumbers) {
  ComponentDocument doc = WithParts({"B", "B"});
  TERecord& src = doc.current[0];
  src.symbolKind = kKindChip;
  src.pinsLeft = 1;
  src.pinsRight = 1;
  src.width = 20;
  BuildKindPins(doc, src);
  src.pins[0].name = "IN";
  TERecord& dst = doc.current[1];
  // The target has one pin against the source's two, so the sync must both keep what slot 0 holds
  // of its own and create slot 1.
  dst.pins.resize(1);
  dst.pins[0].number = "5";
  dst.pins[0].padIndex = 5;
  dst.pins[0].selected = true;
  // The number, pad binding and selection belong to each part of a group, since every section uses
  // other pins of the package; names, places, shapes and layers come from part 0.
  SyncSectionGroup(doc.current, 0);
  ASSERT_EQ(dst.pins.size(), 2u);
  EXPECT_EQ(dst.symbolKind, kKindChip);
  EXPECT_EQ(dst.pins[0].name, "IN");
  EXPECT_EQ(dst.pins[0].x, src.pins[0].x);
  EXPECT_EQ(dst.pins[0].number, "5");
  EXPECT_EQ(dst.pins[0].padIndex, 5);
  EXPECT_TRUE(dst.pins[0].selected);
  EXPECT_EQ(dst.shapes, src.shapes);
  EXPECT_EQ(dst.layers, src.layers);
}

TEST(PartTabs, NamesFilledAndCurrentPartClamped) {
  ComponentDocument doc = WithParts({"A", "Part 1", "C"});
  doc.current[0].partName.clear();
  doc.current[2].partName.clear();
  doc.current[2].partType = kPartPower;
  doc.currentPart = 7;
  const std::vector<PartTab> tabs = RebuildPartTabs(doc);
  // An unnamed normal part gets the first free number: "Part 1" is taken by the middle part, so
  // part 0 becomes "Part 2". An unnamed power part gets a fixed name instead.
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"Part 2", "Part 1", "Power and GND"}));
  // An index past the end becomes the last part, here 7 to 2.
  EXPECT_EQ(doc.currentPart, 2);
  doc.current.clear();
  EXPECT_EQ(TabTexts(RebuildPartTabs(doc)), (std::vector<std::string>{"Part 1"}));
  // Every trailing number goes, not just the last: "Gate 12 3" loses 3 and then 12. A text of
  // digits alone leaves nothing.
  EXPECT_EQ(StripTrailingNumber("Gate 12 3"), "Gate");
  EXPECT_EQ(StripTrailingNumber("7"), "");
}

struct RenameCase {
  std::vector<std::string> parts;
  std::size_t part;
  std::string proposed;
  std::vector<std::string> expected;
};

TEST(RenameSection, Rules) {
  // The third case tries "Gate" and "Gate 1", both borne by other parts, and settles on "Gate 2".
  // In the first, "Part 1" is taken and "Part 2" is the part's own name, which counts as free;
  // otherwise each repeat of the rename would raise the number.
  const RenameCase cases[] = {
      // The unique-name search ends at the part's own name.
      {{"Part 1", "Part 2"}, 1, "Part 1", {"Part 1", "Part 2"}},
      // A new name goes to the whole group.
      {{"A", "B", "B"}, 1, "Gate", {"A", "Gate", "Gate"}},
      // A name another group bears becomes base + " " + n.
      {{"Gate", "B", "Gate 1"}, 1, "Gate", {"Gate", "Gate 2", "Gate 1"}},
      // An empty name changes nothing.
      {{"A", "B"}, 1, "", {"A", "B"}},
  };
  for (const RenameCase& c : cases) {
    TRecAr component(c.parts.size());
    for (std::size_t i = 0; i < c.parts.size(); ++i) component[i].partName = c.parts[i];
    RenameSection(component, c.part, c.proposed);
    EXPECT_EQ(PartNames(component), c.expected) << c.proposed;
  }
}

TEST(PartType, OnePowerPartPerComponent) {
  ComponentDocument doc = WithParts({"A", "B", "C"});
  doc.current[0].partType = kPartPower;
  doc.currentPart = 2;
  // The result is the index of the part that lost the power type, here 0, so that the caller can
  // name it in a notice; -1 means that no other part changed.
  EXPECT_EQ(SetPartType(doc, kPartPower), 0);
  EXPECT_EQ(doc.current[0].partType, kPartNormal);
  EXPECT_EQ(doc.current[2].partType, kPartPower);
  EXPECT_FALSE(doc.saved);
  EXPECT_EQ(doc.library.components[0][2].partType, kPartPower) << "committed";
  EXPECT_EQ(PowerPartNotice(common::BuiltInLanguage(LanguageProgram()), doc.current[0].partName),
            "У компонента может быть только одна секция питания и земли. Для секции \"A\" "
            "будет установлен тип \"Нормальная\".");
  EXPECT_EQ(SetPartType(doc, kPartNormal), -1);
}

TEST(PartCommands, AddInsertDelete) {
  ComponentDocument doc = WithParts({"A", "B"});
  doc.current[0].prefix = "DD";
  doc.current[0].value = "v0";
  doc.current[0].componentName = "Chip";
  // The new part goes to the end and becomes current. It takes the prefix and value of part 0, and
  // "Part 1" is free because the others are called A and B.
  AddPart(doc);
  EXPECT_EQ(doc.currentPart, 2);
  EXPECT_EQ(doc.current[2].prefix, "DD");
  EXPECT_EQ(doc.current[2].value, "v0");
  EXPECT_EQ(doc.current[2].partName, "Part 1");

  // Inserting at index 0 keeps the component's name and label on part 0 and an empty value.
  doc.currentPart = 0;
  InsertPart(doc);
  EXPECT_EQ(doc.current.size(), 4u);
  EXPECT_EQ(doc.current[0].componentName, "Chip");
  EXPECT_EQ(doc.current[0].prefix, "DD");
  EXPECT_EQ(doc.current[0].value, "");

  // Inserting inside a group joins the group instead of splitting it.
  ComponentDocument g = WithParts({"A", "B", "B"});
  g.currentPart = 2;
  InsertPart(g);
  EXPECT_EQ(PartNames(g.current), (std::vector<std::string>{"A", "B", "B", "B"}));

  // Deleting part 0 hands its name, label and pattern to the next part.
  ComponentDocument d = WithParts({"A", "B"});
  d.current[0].componentName = "Chip";
  d.current[0].pattern.name = "DIP14";
  d.currentPart = 0;
  DeletePart(d);
  ASSERT_EQ(d.current.size(), 1u);
  EXPECT_EQ(d.current[0].partName, "B");
  EXPECT_EQ(d.current[0].componentName, "Chip");
  EXPECT_EQ(d.current[0].pattern.name, "DIP14");
}

TEST(PartCommands, DeletingTheOnlyPartLeavesAnEmptyFreePart) {
  ComponentDocument doc = WithParts({"A"});
  RegeneratePartKind(doc, kKindChip);
  ASSERT_EQ(doc.current[0].pins.size(), 16u);
  // A component keeps at least one part, so the only one is replaced by an empty part rather than
  // removed.
  DeletePart(doc);
  ASSERT_EQ(doc.current.size(), 1u);
  EXPECT_EQ(doc.current[0].symbolKind, kKindFree);
  EXPECT_TRUE(doc.current[0].present);
  EXPECT_TRUE(doc.current[0].pins.empty());
  EXPECT_TRUE(doc.current[0].shapes.empty());
}

TEST(PartCommands, RegenerateKeepsPatternAndNames) {
  ComponentDocument doc = WithParts({"Gate"});
  doc.current[0].componentName = "Chip";
  doc.current[0].pattern.name = "SO8";
  RegeneratePartKind(doc, kKindChip);
  const TERecord& part = doc.current[0];
  EXPECT_EQ(part.componentName, "Chip");
  EXPECT_EQ(part.partName, "Gate");
  EXPECT_EQ(part.pattern.name, "SO8");
  EXPECT_EQ(part.pins.size(), 16u);
  EXPECT_DOUBLE_EQ(part.height, 8.5 * 7.62);
}

TEST(WholePart, MirrorsAndCentre) {
  ComponentDocument doc = WithParts({"A"});
  TERecord& part = doc.current[0];
  NewLayer(doc, part);
  // Both mirrors are about the origin: a vertical one negates y and swaps orientations 1 and 3, a
  // horizontal one negates x and swaps 0 and 2.
  AddPin(doc, part, 0, 1, 4, 6);
  AddPin(doc, part, 0, 0, -2, 1);
  AddShape(doc, part, kShapeText, 1, 2, 5, 4, 0, 0);
  MirrorCurrentPartVertically(doc);
  EXPECT_EQ(part.pins[0].orientation, 3);
  EXPECT_EQ(part.pins[0].y, -6);
  EXPECT_EQ(part.pins[1].orientation, 0);
  // The box from (1, 2) to (5, 4) becomes (1, -2) to (5, -4); its corners are then sorted so that
  // the first point again holds the smaller x and y.
  EXPECT_EQ(part.shapes[0].points[0], (TDPoint{1, -4})) << "text box back in order";
  MirrorCurrentPartHorizontally(doc);
  EXPECT_EQ(part.pins[1].orientation, 2);
  EXPECT_EQ(part.pins[1].x, 2);
  EXPECT_EQ(part.shapes[0].points[0], (TDPoint{-5, -4}));
  CenterCurrentPart(doc);
  RotateCurrentPart(doc);
  // Two mirrors, the centring and the rotation each push one snapshot.
  EXPECT_EQ(doc.undo.current, 4);
}

TEST(ComponentList, DeletingTheOnlyComponentLeavesAnEmptyOne) {
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  SelectComponent(doc, 0, true);
  RegeneratePartKind(doc, kKindRectangle);
  // One commit after a selection is skipped, so a second makes sure that the library row holds the
  // 16 pins before the delete.
  CommitCurrentComponent(doc);
  CommitCurrentComponent(doc);
  ASSERT_EQ(doc.library.components[0][0].pins.size(), 16u);
  DeleteComponent(doc);
  ASSERT_EQ(doc.library.components.size(), 1u);
  EXPECT_EQ(doc.library.components[0].size(), 1u);
  EXPECT_EQ(doc.library.components[0][0].symbolKind, kKindFree);
  EXPECT_TRUE(doc.library.components[0][0].pins.empty());
  EXPECT_TRUE(doc.current[0].pins.empty());
  EXPECT_EQ(doc.current[0].partName, "Part 1");
  EXPECT_FALSE(CanUndoItem(doc)) << "the row holds another component: the stack restarted";
}

TEST(ComponentList, DeleteInsertAndMove) {
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  for (const char* name : {"R", "C", "L"}) {
    AddComponent(doc);
    doc.library.components.back()[0].componentName = name;
  }
  auto names = [&] {
    std::vector<std::string> n;
    for (const TRecAr& c : doc.library.components) n.push_back(c[0].componentName);
    return n;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Untitled", "R", "C", "L"}));
  SelectComponent(doc, 3);
  doc.current[0].value = "edit";
  PushItemSnapshot(doc);
  // Row 3 was the last of four, so the selection falls back to row 2.
  DeleteComponent(doc);
  EXPECT_EQ(names(), (std::vector<std::string>{"Untitled", "R", "C"}));
  EXPECT_EQ(doc.library.currentComponent, 2) << "past the last: the last";
  EXPECT_EQ(doc.current[0].componentName, "C");
  // An undo must not bring the deleted component back over the one now selected.
  EXPECT_FALSE(UndoItemSnapshot(doc));

  SelectComponent(doc, 1);
  // The new component takes row 1, pushes R down to row 2 and becomes the current one.
  InsertComponent(doc);
  EXPECT_EQ(names(), (std::vector<std::string>{"Untitled", "Untitled", "R", "C"}));
  EXPECT_EQ(doc.library.currentComponent, 1);
  // Rows 1 and 2 change places and currentComponent follows the moved component from 1 to 2.
  MoveComponentDown(doc);
  EXPECT_EQ(names(), (std::vector<std::string>{"Untitled", "R", "Untitled", "C"}));
  EXPECT_EQ(doc.library.currentComponent, 2);
  SelectComponent(doc, 0);
  MoveComponentUp(doc);
  EXPECT_EQ(doc.library.currentComponent, 0) << "the first stays";
  EXPECT_FALSE(doc.saved);
}

TEST(ComponentList, SelectionDoesNotWriteBackTheFreshCopy) {
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  AddComponent(doc);
  SelectComponent(doc, 1);
  EXPECT_TRUE(doc.skipCommit);
  // The refused commit uses up skipCommit, so the next one, after the edit, writes to row 1.
  EXPECT_FALSE(CommitCurrentComponent(doc));
  doc.current[0].value = "1k";
  EXPECT_TRUE(CommitCurrentComponent(doc));
  EXPECT_EQ(doc.library.components[1][0].value, "1k");
  // The reset reaches the library row at once, with no commit in between.
  ResetCurrentComponent(doc);
  EXPECT_EQ(doc.library.components[1][0].value, "");
}

TEST(LibraryFile, WriteCentresAndSizesReadNumbersPins) {
  vqtest::TempFolder folder;
  const auto path = folder / "lib.eli";
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  TERecord& part = doc.library.components[0][0];
  TECont pin;
  pin.used = true;
  pin.x = 30;
  pin.y = 10;
  pin.selected = true;
  part.pins = {pin, pin};
  // The pins span x 30 to 40 at y 10, so the centre is (35, 10): they move to x -5 and 5, and the
  // part becomes 10 wide and 0 high.
  part.pins[1].x = 40;
  // This value, like the selected flag above, is set only to show that it does not come back from
  // the file.
  part.measuredWidth = 77;
  WriteLibraryFile(doc.library, path);
  EXPECT_EQ(part.pins[0].x, -5.0) << "centred in memory too";
  EXPECT_EQ(part.width, 10.0);
  EXPECT_EQ(part.height, 0.0);

  ComponentDocument read;
  ASSERT_EQ(ReadLibraryFile(read, path), common::LibraryRead::Ok);
  const TERecord& back = read.library.components[0][0];
  EXPECT_EQ(back.pins[0].number, "1") << "unnumbered pins numbered after the read";
  EXPECT_EQ(back.pins[1].number, "2");
  EXPECT_FALSE(back.pins[0].selected) << "run-time fields are not stored";
  EXPECT_EQ(back.measuredWidth, 0.0);
  EXPECT_EQ(back.pins[0].x, -5.0);
}

TEST(LibraryFile, ARefusedFileChangesNothing) {
  vqtest::TempFolder folder;
  const auto bad = folder / "bad.eli";
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  // The file holds two strings and then ends, so the reader fails after it has already read
  // something.
  common::PutString(buf, "QVELIB4");
  common::PutString(buf, "cut short");
  common::SaveFileBuffer(buf, bad);
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  const TELibrary before = doc.library;
  EXPECT_EQ(ReadLibraryFile(doc, bad), common::LibraryRead::Damaged);
  // A missing file gives the same result as a damaged one; callers cannot tell them apart by it.
  EXPECT_EQ(ReadLibraryFile(doc, folder / "missing.eli"), common::LibraryRead::Damaged);
  EXPECT_EQ(doc.library.name, before.name);
  EXPECT_EQ(doc.library.components, before.components);
}

}  // namespace
}  // namespace symbols
