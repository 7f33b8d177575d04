// Binding a placed component's pins to the pads of a pattern: sections, typed numbers, the two
// scopes of OK and the undo protocol of the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/pattern_lib_list.h"
#include "common/patternops.h"
#include "rozararez/editor/pattern_binding.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/editor/pad_row.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

using fixtures::PadRow;

// The tests run the pattern binding session on a real document, with no window. Section adds
// elements to d_.Model, Open pushes an undo state and opens the session s_, and the steps then
// choose a pattern, pick a pin row and type numbers. Typed numbers and pad indices land in the
// model at once, while elements take the pattern itself only in ApplyPatternBinding.
// CancelPatternBinding or an undo puts the model back. Order matters: FillPinGrid comes before
// SelectPinRow, and a pin must be selected before TypePinNumber does anything.
class PatternBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
  }
  // A section with pins numbered as given (an empty number: unnumbered).
  int Section(const std::string& label, const std::vector<std::string>& numbers,
              const std::string& type = "K155", int order = 0, const std::string& suffix = "",
              const std::string& part = "") {
    std::vector<fixtures::PinSpec> pins;
    for (const std::string& n : numbers) pins.emplace_back(0, 0, 0, 10.0, n);
    const int e = fixtures::AddElement(d_.Model, 0, 0, pins, label);
    TElement& el = d_.Model.SchElements[e];
    el.type = type;
    el.sectionOrder = order;
    el.sectionSuffix = suffix;
    // A section counts as one of several just when it has a suffix, so "U1" with suffix "1" does
    // and "R1" with none does not.
    el.multiSection = !suffix.empty();
    el.partName = part;
    // -1 means bound to no pad. Starting from it, an index of 1 or more found later can only come
    // from the binding under test.
    for (TECont& p : el.pins) p.padIndex = -1;
    return e;
  }
  // Tests keep element indices and look the element up anew, since adding a section or restoring
  // the model may replace what a held reference points at.
  TElement& El(int e) { return d_.Model.SchElements[e]; }
  // The document as the last edit left it: on the undo ring.
  void Open(int e) {
    // The push comes before the session opens, so the state that undo returns to already holds the
    // sections the test built.
    PushDocumentUndo(d_, ui_);
    // Set after the push, so that a false value seen later comes from the binding and not from
    // building the sections.
    d_.DocumentSaved = true;
    // A fatal assertion leaves only this helper; the calling test still runs on after a failed
    // open.
    ASSERT_TRUE(OpenPatternBinding(s_, d_, e, ui_));
  }

  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  TBindSession s_;
};

TEST_F(PatternBinding, SectionsOfTheLabelInSectionOrder) {
  // The sections are added in reverse, so sorting by element index would give {second, first}.
  // Only sorting by sectionOrder, 1 before 2, gives the expected list.
  const int second = Section("U1", {"1"}, "K155", 2, "2");
  Section("U2", {"1"});
  const int first = Section("U1", {"1"}, "K155", 1, "1");
  const int plain = Section("R1", {"1"});
  Open(second);
  EXPECT_EQ(s_.BindSections, (std::vector<int>{first, second}));
  // BindSection is a position in BindSections, not an element index: the opened section has order
  // 2 and so stands at position 1.
  EXPECT_EQ(s_.BindSection, 1);
  EXPECT_EQ(SectionCaption(El(first)), "U1.1");
  EXPECT_EQ(SectionCaption(El(plain)), "R1");
  // A blank suffix is dropped together with its dot, even though multiSection is still true here.
  El(first).sectionSuffix = " ";
  EXPECT_EQ(SectionCaption(El(first)), "U1");
}

TEST_F(PatternBinding, GridListsUsedPinsAndTypingBindsOnlyToLivePads) {
  const int e = Section("U1", {"1", "2", "3"});
  // Leaving out the middle pin makes grid rows and pin indices differ: the two rows stand for pins
  // 0 and 2.
  El(e).pins[1].used = false;
  El(e).pins[0].name = "A";
  Open(e);
  s_.BindPattern = PadRow(3, "SO3");
  // Pad 3 is dead but keeps its old name text.
  s_.BindPattern.pads[3].number = -1;

  const auto rows = FillPinGrid(s_, d_.Model);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::array<std::string, 2>{"A", "1"}));
  EXPECT_EQ(s_.BindPinRows, (std::vector<int>{0, 2}));
  EXPECT_FALSE(TypePinNumber(s_, d_.Model, "2"));  // no pin selected

  // Rows are selected counting from 1, while BindPinRows counts from 0: row 1 is BindPinRows[0],
  // which is pin 0, and its number "1" is returned.
  EXPECT_EQ(SelectPinRow(s_, d_.Model, 1), "1");
  struct Case {
    const char* typed;
    int pad;
  } cases[] = {{" 1 ", 1}, {"2", 2}, {"3", -1}, {"9", -1}, {"  ", -1}};
  // The cases run in order on one pin, so "3" after "2" also shows that the old index 2 is reset
  // to -1. Blanks around a number are ignored for matching, yet the pin keeps the text exactly as
  // typed: " 1 " binds to pad 1 and stays " 1 ".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(TypePinNumber(s_, d_.Model, c.typed));
    EXPECT_EQ(El(e).pins[0].number, c.typed);
    EXPECT_EQ(El(e).pins[0].padIndex, c.pad);
  }
}

TEST_F(PatternBinding, HoverAndClickPickThePadUnderThePointer) {
  const int e = Section("U1", {""});
  Open(e);
  s_.BindPattern = PadRow(3, "SO3");
  FillPinGrid(s_, d_.Model);
  SelectPinRow(s_, d_.Model, 1);
  const common::TContact& pad2 = s_.BindPattern.pads[2];
  // HoverPad answers whether the hovered pad changed, so a second call on the same pad gives
  // false.
  EXPECT_TRUE(HoverPad(s_, pad2.x + 1, pad2.y - 1));
  EXPECT_FALSE(HoverPad(s_, pad2.x, pad2.y));  // same pad: no redraw
  EXPECT_EQ(HoveredPadName(s_), "2");
  // A click amounts to typing the hovered pad's name into the selected pin.
  TypePinNumber(s_, d_.Model, HoveredPadName(s_));
  EXPECT_EQ(El(e).pins[0].padIndex, 2);
  // The edge of a pad is outside it.
  EXPECT_TRUE(HoverPad(s_, pad2.x + pad2.width / 2, pad2.y));
  EXPECT_EQ(HoveredPadName(s_), "");
}

TEST_F(PatternBinding, OkOnTheSectionsGivesThemThePatternAndIsOneUndoStep) {
  const int a = Section("U1", {"1", "2"}, "K155", 1, "1");
  const int b = Section("U1", {"3", "4"}, "K155", 2, "2");
  const int other = Section("U2", {"1", "2"});
  Open(a);
  // Filling the session's library by hand lets index 0 be chosen without a library file.
  s_.BindLibrary.patterns = {PadRow(4, "SO4")};
  ASSERT_TRUE(ChooseBindPattern(s_, d_.Model, 0));
  EXPECT_EQ(El(b).pins[1].padIndex, 4);  // resolved at once, on every section
  // False as the last argument limits the binding to the sections of the label. The result is true
  // when pins are left without a pad; here 1 to 4 all have one in SO4.
  EXPECT_FALSE(ApplyPatternBinding(s_, d_, false));
  EXPECT_EQ(El(a).pattern.name, "SO4");
  EXPECT_EQ(El(b).pattern.name, "SO4");
  EXPECT_EQ(El(other).pattern.name, "");
  EXPECT_FALSE(d_.DocumentSaved);

  // One undo takes back both sections' patterns and also the pad indices that were resolved
  // earlier, when the pattern was chosen.
  UndoDocument(d_, ui_);
  EXPECT_EQ(d_.Model.SchElements[a].pattern.name, "");
  EXPECT_EQ(d_.Model.SchElements[b].pins[1].padIndex, -1);
}

TEST_F(PatternBinding, ComponentsOfTheSameTypeTakeThePatternAndMatchingPinNumbers) {
  const int src = Section("DD1", {"1", "2"}, "K155", 0, "", "A");
  // DD2 agrees with the source in type, part name and pin count; each of the next three differs in
  // just one of these.
  const int same = Section("DD2", {"7", "8"}, "K155", 0, "", "A");
  const int otherCount = Section("DD3", {"7", "8", "9"}, "K155", 0, "", "A");
  const int otherPart = Section("DD4", {"7", "8"}, "K155", 0, "", "B");
  const int otherType = Section("DD5", {"7", "8"}, "K176", 0, "", "A");
  Open(src);
  s_.BindLibrary.patterns = {PadRow(2, "SO2")};
  ChooseBindPattern(s_, d_.Model, 0);
  // DD3 and DD4 take the pattern with their pins numbered 7 and 8, which no pad of it carries:
  // they are told of as the sections are.
  EXPECT_TRUE(ApplyPatternBinding(s_, d_, true));
  // The type alone decides who takes the pattern; part name and pin count decide only whether the
  // pin numbers are copied too.
  for (int e : {src, same, otherCount, otherPart}) EXPECT_EQ(El(e).pattern.name, "SO2") << e;
  for (int e : {otherCount, otherPart}) EXPECT_EQ(El(e).pins[0].padIndex, -1) << e;
  EXPECT_EQ(El(otherType).pattern.name, "");
  // DD2 had "7" and "8"; its second pin takes "2" from the source's second pin and so binds to pad
  // 2.
  EXPECT_EQ(El(same).pins[1].number, "2");
  EXPECT_EQ(El(same).pins[1].padIndex, 2);
  EXPECT_EQ(El(otherCount).pins[0].number, "7");
  EXPECT_EQ(El(otherPart).pins[0].number, "7");
}

TEST_F(PatternBinding, UnboundPinsWarnAndClearedPatternDoesNot) {
  const int e = Section("U1", {"1", "5"});
  Open(e);
  s_.BindLibrary.patterns = {PadRow(2, "SO2")};
  ChooseBindPattern(s_, d_.Model, 0);
  // The copy keeps the chosen pattern as it was before the first apply. The document is shared, so
  // the second apply has to remove the SO2 that the first one gave.
  TBindSession cleared = s_;
  EXPECT_TRUE(ApplyPatternBinding(s_, d_, false));

  ClearBindPattern(cleared);
  // Pins without pads are expected when there is no pattern, so nothing is reported.
  EXPECT_FALSE(ApplyPatternBinding(cleared, d_, false));
  EXPECT_EQ(El(e).pattern.name, "");
  EXPECT_LE(El(e).pattern.pads.size(), 2u);
}

TEST_F(PatternBinding, CancelRestoresPinNumbersAndTheSavedFlag) {
  const int e = Section("U1", {"1", "2"});
  PushDocumentUndo(d_, ui_);
  const Schematic before = d_.Model;
  for (bool saved : {true, false}) {
    SCOPED_TRACE(saved);
    ASSERT_TRUE(OpenPatternBinding(s_, d_, e, ui_));
    // Overrides what opening recorded, so that Cancel is checked for restoring both values of the
    // flag.
    s_.savedAtOpen = saved;
    s_.BindPattern = PadRow(2, "SO2");
    FillPinGrid(s_, d_.Model);
    SelectPinRow(s_, d_.Model, 2);
    TypePinNumber(s_, d_.Model, "1");
    CancelPatternBinding(s_, d_, ui_);
    EXPECT_EQ(d_.Model.SchElements[e].pins[1].number, "2");
    EXPECT_EQ(d_.Model.SchElements[e].pins[1].padIndex, -1);
    EXPECT_EQ(d_.DocumentSaved, saved);
    // The cancelled typing must not come back through redo.
    EXPECT_FALSE(CanRedo(d_.UndoBuffer));
  }
  EXPECT_EQ(d_.Model.SchElements, before.SchElements);
}

TEST_F(PatternBinding, ParametersRebuildThePadsOrAreRefused) {
  const int e = Section("U1", {"1"});
  Open(e);
  s_.BindPattern = PadRow(3, "SO3");
  const auto texts = BindParameterTexts(s_, 3.0, '.');
  EXPECT_EQ(texts[0], "3");
  // Spacings are shown divided by the 3.0 passed in: a spacing of 10 reads 3.333, and a typed 3
  // becomes 9.0 below.
  EXPECT_EQ(texts[2], "3.333");
  EXPECT_EQ(ApplyBindParameters(s_, {"5", "1", "3", ""}, 3.0, '.'), BindParameters::Rebuilt);
  EXPECT_EQ(s_.BindPattern.count1, 5);
  EXPECT_DOUBLE_EQ(s_.BindPattern.spacing1, 9.0);
  EXPECT_TRUE(common::IsLivePad(s_.BindPattern.pads, 5));

  const common::TComRecord kept = s_.BindPattern;
  EXPECT_EQ(ApplyBindParameters(s_, {"x", "1", "", ""}, 3.0, '.'), BindParameters::NotANumber);
  EXPECT_EQ(ApplyBindParameters(s_, {"", "", "1,5.", ""}, 3.0, '.'), BindParameters::NotANumber);
  // A count of 1001 is refused as a bad number, before any question of whether the pads fit.
  EXPECT_EQ(ApplyBindParameters(s_, {"1001", "", "", ""}, 3.0, '.'),
            BindParameters::NotANumber);
  s_.BindPattern.kind = 5;  // rows of unequal length cannot be numbered
  EXPECT_EQ(ApplyBindParameters(s_, {"2", "5", "", ""}, 3.0, '.'), BindParameters::DoesNotFit);
  // The test changed the kind itself, so it is put back before comparing; any other difference
  // would come from a refused call.
  s_.BindPattern.kind = 7;
  EXPECT_EQ(s_.BindPattern, kept);
}

// The boxes apply at each key: a spacing that would lay pads out beyond a position's reach is
// refused like counts the generator cannot number, for every kind, and what was applied before
// still saves.
TEST_F(PatternBinding, ASpacingThatPutsPadsOutOfReachIsRefused) {
  const int e = Section("U1", {"1"});
  Open(e);
  // Counts under which both spacings place pads (kind 4 uses only the first).
  const std::pair<const char*, const char*> counts[] = {{"0", "0"}, {"0", "0"}, {"0", "0"},
                                                        {"4", "0"}, {"2", "8"}, {"16", "0"},
                                                        {"4", "4"}};
  for (int kind = 1; kind <= 7; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    s_.BindPattern = PadRow(3, "SO3");
    s_.BindPattern.kind = kind;
    const auto& [c1, c2] = counts[kind - 1];
    ASSERT_EQ(ApplyBindParameters(s_, {c1, c2, "2", "2"}, 3.0, '.'), BindParameters::Rebuilt);
    const common::TComRecord kept = s_.BindPattern;
    for (const char* far : {"99999", "-99999"}) {
      EXPECT_EQ(ApplyBindParameters(s_, {"", "", far, ""}, 3.0, '.'), BindParameters::DoesNotFit);
      // Kind 4 does not use the second spacing, so a far value there cannot move a pad and is
      // accepted.
      EXPECT_EQ(ApplyBindParameters(s_, {"", "", "", far}, 3.0, '.'),
                kind == 4 ? BindParameters::Rebuilt : BindParameters::DoesNotFit);
      // For kind 4 the accepted call leaves the far spacing in the pattern, so the next value must
      // start from the kept copy.
      s_.BindPattern = kept;
    }
    ApplyPatternBinding(s_, d_, false);
    EXPECT_TRUE(SaveDocument(d_, folder_.Path() / "bound.sxq", ui_));
  }
}

TEST_F(PatternBinding, LibrariesOfTheListAndTheSearch) {
  const std::filesystem::path dir = folder_.Path() / "Lib";
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.patterns = {PadRow(2, "SOT-23"), PadRow(8, "DIP-8")};
  lib.count = 2;
  std::filesystem::create_directories(dir);
  std::filesystem::create_directories(PatternLibListFile(d_).parent_path());
  common::WritePatternLibrary(lib, dir / "a.lib");
  {
    // This file exists but is no library, which tells Refused apart from Missing; gone.lib is
    // never written.
    std::FILE* f = std::fopen((dir / "bad.lib").c_str(), "wb");
    std::fputs("junk", f);
    std::fclose(f);
  }
  common::WritePatternLibList(
      {(dir / "gone.lib").string(), (dir / "a.lib").string(), (dir / "bad.lib").string()},
      PatternLibListFile(d_));
  // The list is written first because the session takes its library files when it opens.
  Open(Section("U1", {"1"}));
  ASSERT_EQ(s_.PatternLibFiles.size(), 3u);
  EXPECT_EQ(OpenBindLibrary(s_, 0), BindLibraryOpen::Missing);
  EXPECT_EQ(OpenBindLibrary(s_, 2), BindLibraryOpen::Refused);
  EXPECT_TRUE(s_.BindLibrary.patterns.empty());
  EXPECT_EQ(OpenBindLibrary(s_, 1), BindLibraryOpen::Opened);
  EXPECT_EQ(s_.BindLibrary.patterns.size(), 2u);
  EXPECT_EQ(s_.BindLibIndex, 1);

  std::vector<std::string> unreadable;
  // The search ignores case, so "dip" finds DIP-8. It reports bad.lib as unreadable but leaves the
  // missing gone.lib out.
  SearchBindLibraries(s_, "dip", &unreadable);
  ASSERT_EQ(s_.BindLibrary.patterns.size(), 1u);
  EXPECT_EQ(s_.BindLibrary.patterns[0].name, "DIP-8");
  // A search result belongs to no single file, so a special index replaces the position in the
  // list.
  EXPECT_EQ(s_.BindLibIndex, kBindSearchIndex);
  EXPECT_EQ(unreadable, std::vector<std::string>{(dir / "bad.lib").string()});

  // A list cut short offers no library at all.
  std::filesystem::resize_file(PatternLibListFile(d_), 5);
  CancelPatternBinding(s_, d_, ui_);
  Open(Section("U2", {"1"}));
  EXPECT_TRUE(s_.PatternLibFiles.empty());
}

}  // namespace
}  // namespace rozararez
