#include "symbols/dialogs/pattern_attach.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/numformat.h"
#include "common/patternlib.h"
#include "common/patternops.h"
#include "platform/recording_canvas.h"
#include "symbols/model/editing.h"
#include "tests/support/temp_folder.h"
#include "tests/symbols/dialogs/attach_bench.h"
#include "tests/symbols/dialogs/dialog_bench.h"

namespace symbols::testing {
namespace {

namespace fs = std::filesystem;
using L = TPinPadLink;

TComRecord Row(std::int32_t pads, const char* name = "ROW") { return PadRow(pads, name); }

TECont Pin(const char* name, const char* number, double y) { return PlainPin(name, y, number); }

// Three parts: A, B (numbered " 2 ", blanks around the pad's name) and an unnumbered C; D in
// the second part; E in the third.
TRecAr Component(const TComRecord& pattern) {
  TRecAr c = NamedComponent("U", 3);
  c[0].pattern = pattern;
  c[0].pins = {Pin("A", "1", 0), Pin("B", " 2 ", 10), Pin("C", "", 20)};
  c[1].pins = {Pin("D", "9", 0)};
  c[2].pins = {Pin("E", "", 0)};
  return c;
}

class Attach : public ::testing::Test {
 protected:
  Attach() : canvas_(kAttachImageWidth, kAttachImageHeight), v_(CreateAttachViews(canvas_)) {
    OpenAttachSession(s_, Component(Row(4)), 0);
  }
  // The pixel of a pin's connection end and of a pad's centre.
  std::pair<int, int> PinAt(std::int32_t pin) {
    const TDPoint e = PinEnd(
        s_.parts[static_cast<std::size_t>(s_.currentPart)].pins[static_cast<std::size_t>(pin)]);
    return {libedit::ViewX(v_.part, e.x), libedit::ViewY(v_.part, e.y)};
  }
  std::pair<int, int> PadAt(std::int32_t pad) {
    const common::TContact& p = s_.workingPattern.pads[static_cast<std::size_t>(pad)];
    return {libedit::ViewX(v_.pattern, p.x), libedit::ViewY(v_.pattern, p.y)};
  }
  TAttachPointerShow Move(std::pair<int, int> at) {
    return AttachMouseMove(s_, v_, at.first, at.second, "Вывод ");
  }
  TAttachPointerShow Press(std::pair<int, int> at, bool left = true) {
    Move(at);
    return AttachMouseDown(s_, v_, left, at.first, at.second, "Вывод ");
  }
  TAttachPointerShow Release(std::pair<int, int> at) {
    Move(at);
    return AttachMouseUp(s_, v_, true, at.first, at.second, "Вывод ");
  }
  void Drag(std::pair<int, int> from, std::pair<int, int> to) {
    Press(from);
    Release(to);
  }

  platform::RecordingCanvas canvas_;
  TAttachViews v_;
  TAttachSession s_;
};

TEST_F(Attach, OpeningBindsByNameBlanksIgnoredAndTheLastPadToo) {
  // Pad 4 is the last: the spare entry after it is never found.
  EXPECT_EQ(s_.workingPattern.pads.size(), 6u);
  EXPECT_EQ(s_.PinPadLinks, (std::vector<L>{{0, 1, 0}, {1, 2, 0}}));
  EXPECT_EQ(PadByName(s_.workingPattern, "4"), 4);
  EXPECT_EQ(PadByName(s_.workingPattern, " 4"), 4);
  EXPECT_EQ(PadByName(s_.workingPattern, "5"), -1);
  EXPECT_EQ(PadByName(s_.workingPattern, "  "), -1);
  EXPECT_TRUE(AttachPatternHasPads(s_));

  // A pin bound before keeps its live pad whatever its number says.
  TRecAr c = Component(Row(4));
  c[2].pins[0].padIndex = 4;
  c[1].pins[0].padIndex = 7;  // no such pad: dropped
  OpenAttachSession(s_, c, 2);
  EXPECT_EQ(s_.PinPadLinks, (std::vector<L>{{0, 1, 0}, {1, 2, 0}, {0, 4, 2}}));
  EXPECT_EQ(s_.currentPart, 2);
}

TEST_F(Attach, TheLatestBindingOfAPadWinsWithinAPartOnly) {
  struct Case {
    const char* what;
    std::vector<L> links;
    std::int32_t part;
    std::vector<L> kept;
  };
  const Case cases[] = {
      {"A then B to pad 3 in one part", {{0, 3, 0}, {1, 3, 0}}, 0, {{1, 3, 0}}},
      {"A to 3 in part 1, C to 3 in part 2", {{0, 3, 1}, {2, 3, 2}}, 2, {{0, 3, 1}, {2, 3, 2}}},
      {"a pin moved to another pad", {{0, 1, 0}, {0, 2, 0}}, 0, {{0, 2, 0}}},
      {"other parts are not looked at",
       {{0, 3, 1}, {1, 3, 1}, {0, 3, 0}},
       0,
       {{0, 3, 1}, {1, 3, 1}, {0, 3, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<L> links = c.links;
    DedupePadLinks(links, c.part);
    EXPECT_EQ(links, c.kept) << c.what;
  }
}

TEST_F(Attach, DraggingBindsAndARightClickUnbindsInTheCurrentPartOnly) {
  s_.PinPadLinks.clear();
  // Pin A to pad 3, then pin B to pad 3: only B-3 stays.
  Drag(PinAt(0), PadAt(3));
  Drag(PinAt(1), PadAt(3));
  EXPECT_EQ(s_.PinPadLinks, (std::vector<L>{{1, 3, 0}}));
  // From a pad to a pin works the same way.
  Drag(PadAt(4), PinAt(2));
  EXPECT_EQ(s_.PinPadLinks, (std::vector<L>{{1, 3, 0}, {2, 4, 0}}));

  // Released over empty space the gesture goes on; a later click over a pad completes it.
  Press(PinAt(0));
  Release({100, 190});
  EXPECT_EQ(s_.dragPin, 0);
  Release({300, 190});
  EXPECT_EQ(s_.dragPin, 0);
  Press(PadAt(1));
  const TAttachPointerShow done = Release(PadAt(1));
  EXPECT_TRUE(done.linksChanged);
  EXPECT_EQ(s_.dragPin, -1);
  EXPECT_EQ(s_.PinPadLinks.back(), (L{0, 1, 0}));

  // Part 1 binds pad 3 too; a right click over pad 3 in part 0 removes part 0's binding only.
  ChooseAttachPart(s_, 1);
  Drag(PinAt(0), PadAt(3));
  ChooseAttachPart(s_, 0);
  const TAttachPointerShow hover = Move(PadAt(3));
  EXPECT_EQ(hover.padText, "Вывод 3");
  EXPECT_EQ(hover.pinText, "Вывод B");
  EXPECT_TRUE(hover.hint);
  Press(PadAt(3), false);
  EXPECT_EQ(s_.PinPadLinks, (std::vector<L>{{2, 4, 0}, {0, 1, 0}, {0, 3, 1}}));
  // Over a pin the right button removes that pin's binding.
  Press(PinAt(2), false);
  EXPECT_EQ(s_.PinPadLinks, (std::vector<L>{{0, 1, 0}, {0, 3, 1}}));
  // Off both, the boxes empty again.
  EXPECT_EQ(Move({100, 190}).pinText, "");
}

TEST_F(Attach, PadsArePickedOnlyWhileAPatternIsChosen) {
  const fs::path none = vqtest::TempFolder().Path() / "none.lib";
  s_.libraryPaths = {none.string()};
  EXPECT_EQ(OpenAttachLibrary(s_, 0), AttachLibraryOpen::Missing);
  EXPECT_EQ(s_.selectedPattern, 0);
  SearchAttachLibraries(s_, "x");  // nothing exists: an empty list, no pattern chosen
  EXPECT_TRUE(s_.patternRows.empty());
  EXPECT_EQ(s_.selectedPattern, -1);
  EXPECT_EQ(Move(PadAt(2)).padText, "");
  EXPECT_EQ(s_.hoveredPad, -1);
}

TEST_F(Attach, TypedPadNamesBindMoveAndRemove) {
  struct Step {
    std::int32_t pin;
    const char* text;
    std::vector<L> links;
  };
  const Step steps[] = {
      {2, " 3", {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}}},  // blanks around: pad 3
      {0, "4 ", {{0, 4, 0}, {1, 2, 0}, {2, 3, 0}}},  // moved
      {1, "7", {{0, 4, 0}, {2, 3, 0}}},              // no such pad: unbound
      {2, "   ", {{0, 4, 0}}},                       // blanks only: unbound
      {1, "", {{0, 4, 0}}},                          // nothing to remove
      {5, "1", {{0, 4, 0}}},                         // no such pin
  };
  for (const Step& st : steps) {
    TypePadName(s_, st.pin, st.text);
    EXPECT_EQ(s_.PinPadLinks, st.links) << st.text;
  }
  const auto rows = FillLinkGrid(s_, "Вывод", "Номер");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::array<std::string, 2>{"Вывод", "Номер"}));
  EXPECT_EQ(rows[1], (std::array<std::string, 2>{"A", "4"}));
  EXPECT_EQ(rows[2], (std::array<std::string, 2>{"B", ""}));
  EXPECT_EQ(s_.rowPins, (std::vector<std::int32_t>{0, 1, 2}));
  // A part without pins keeps one empty row.
  TRecAr bare = NamedComponent("X", 1);
  OpenAttachSession(s_, bare, 0);
  EXPECT_EQ(FillLinkGrid(s_, "Вывод", "Номер").size(), 2u);
  EXPECT_TRUE(s_.rowPins.empty());
}

TEST_F(Attach, ACountChangeKeepsEveryPartsBindingsToPadsThatRemain) {
  s_.PinPadLinks = {{0, 1, 0}, {1, 3, 0}, {0, 2, 1}, {0, 4, 2}, {0, 0, 2}};
  const TDialogUnit mm{3.0, '.'};
  // The bindings in force: those to live pads.
  const auto live = [this] {
    std::vector<L> in;
    for (const L& l : s_.PinPadLinks)
      if (l.pad >= 0 && common::IsLivePad(s_.workingPattern.pads, static_cast<std::size_t>(l.pad)))
        in.push_back(l);
    return in;
  };
  // Two pads: the bindings to pads 3 and 4 (and to entry 0, no pad) are out of force; part 1's
  // binding stays. Four pads again, as a count typed key by key passes through two: those to
  // pads 3 and 4 are back.
  ApplyAttachParameters(s_, {"2", "-", "", ""}, mm);
  EXPECT_EQ(s_.workingPattern.count1, 2);
  EXPECT_EQ(s_.workingPattern.pads.size(), 4u);
  EXPECT_EQ(live(), (std::vector<L>{{0, 1, 0}, {0, 2, 1}}));
  ApplyAttachParameters(s_, {"4", "-", "", ""}, mm);
  EXPECT_EQ(live(), (std::vector<L>{{0, 1, 0}, {1, 3, 0}, {0, 2, 1}, {0, 4, 2}}));
  ApplyAttachParameters(s_, {"2", "-", "", ""}, mm);
  // Spacing in the display unit.
  ApplyAttachParameters(s_, {"", "", "3", ""}, mm);
  EXPECT_DOUBLE_EQ(s_.workingPattern.spacing1, 9.0);
  EXPECT_EQ(AttachParameterTexts(s_, mm)[2], "3");
  EXPECT_DOUBLE_EQ(s_.workingPattern.pads[2].x - s_.workingPattern.pads[1].x, 9.0);

  // A text that is no number stops there: what came before stays, the pads are not laid out.
  EXPECT_THROW(ApplyAttachParameters(s_, {"3", "x", "", ""}, mm), common::ConversionError);
  EXPECT_EQ(s_.workingPattern.count1, 3);
  EXPECT_EQ(s_.workingPattern.pads.size(), 4u);
  // A count beyond the up-down's range is refused the same way.
  EXPECT_THROW(ApplyAttachParameters(s_, {"1001", "", "", ""}, mm), common::ConversionError);
  EXPECT_THROW(ApplyAttachParameters(s_, {"", "", "1,5", ""}, mm), common::ConversionError);
  EXPECT_EQ(s_.workingPattern.pads.size(), 4u);
  // A spacing that lays pads out beyond reach is refused and changes nothing: no file could
  // hold the library.
  const TComRecord kept = s_.workingPattern;
  EXPECT_FALSE(ApplyAttachParameters(s_, {"", "", "99999", ""}, mm));
  EXPECT_EQ(s_.workingPattern, kept);
}

// A square of 10 pads is laid out as the pattern editor lays it out, two a side with the gaps at
// 5 and 8; only a count whose sides would take one number twice (7) is refused.
TEST_F(Attach, ASquareTakesTheCountsThePatternEditorLaysOut) {
  const TDialogUnit mm{3.0, '.'};
  TComRecord& p = s_.workingPattern;
  p.kind = 6;
  p.count1 = 16;
  p.count2 = 0;
  p.spacing1 = 6.0;
  p.spacing2 = 30.0;
  ASSERT_TRUE(ApplyAttachParameters(s_, {"10", "", "", ""}, mm));
  EXPECT_EQ(p.count1, 10);
  std::vector<int> live;
  for (std::size_t i = 0; i < p.pads.size(); ++i)
    if (common::IsLivePad(p.pads, i)) live.push_back(static_cast<int>(i));
  EXPECT_EQ(live, (std::vector<int>{1, 2, 3, 4, 6, 7, 9, 10}));
  EXPECT_FALSE(ApplyAttachParameters(s_, {"7", "", "", ""}, mm));
  EXPECT_EQ(p.count1, 10);
}

TEST_F(Attach, OkStoresThePatternAndBindingsAndCountsUnboundPins) {
  DialogBench b;
  b.doc.current = Component(Row(1, "OLD"));
  b.doc.current[1].pins[0].padIndex = 1;  // bound in the stored component
  b.doc.currentPart = 0;
  OpenAttachSession(s_, b.doc.current, 0);
  // The session's copy is the one bound by name: the document is untouched until OK.
  EXPECT_EQ(b.doc.current[0].pins[0].padIndex, -1);
  s_.workingPattern = Row(4, "NEW");
  s_.PinPadLinks = {{0, 3, 0}, {1, 2, 0}, {2, 1, 0}, {0, 4, 1}};
  const std::size_t before = b.Snapshots();
  // E of the third part stays unbound: the warning is due once, the rest is stored.
  EXPECT_TRUE(ConfirmAttach(b.doc, s_));
  EXPECT_TRUE(s_.PinPadLinks.empty());
  const TRecAr& c = b.doc.current;
  EXPECT_EQ(c[0].pattern.name, "NEW");
  EXPECT_EQ(c[0].pins[0].padIndex, 3);
  EXPECT_EQ(c[0].pins[0].number, "3");
  EXPECT_EQ(c[0].pins[1].number, "2");
  EXPECT_EQ(c[1].pins[0].padIndex, 4);
  EXPECT_EQ(c[2].pins[0].padIndex, -1);
  EXPECT_EQ(b.Snapshots(), before + 1);
  EXPECT_FALSE(b.doc.saved);
  EXPECT_EQ(b.doc.library.components[0][0].pattern.name, "NEW");

  // A pattern without pads never warns.
  OpenAttachSession(s_, b.doc.current, 0);
  common::ClearComRecord(s_.workingPattern);
  s_.PinPadLinks.clear();
  EXPECT_FALSE(ConfirmAttach(b.doc, s_));
}

TEST_F(Attach, OkKeepsTheBindingsOfPartsNeverShownThroughACountChange) {
  DialogBench b;
  b.doc.current = Component(Row(4));
  // Bound before, though the number text names no pad.
  b.doc.current[2].pins[0].number = "X";
  b.doc.current[2].pins[0].padIndex = 3;
  OpenAttachSession(s_, b.doc.current, 0);
  ApplyAttachParameters(s_, {"3", "", "", ""}, {3.0, '.'});
  EXPECT_TRUE(ConfirmAttach(b.doc, s_));  // C and D stay without pads
  EXPECT_EQ(b.doc.current[2].pins[0].padIndex, 3);
  EXPECT_EQ(b.doc.current[2].pins[0].number, "3");
  EXPECT_EQ(b.doc.current[0].pins[0].padIndex, 1);
  EXPECT_EQ(b.doc.current[0].pins[2].padIndex, -1);
  EXPECT_EQ(b.doc.current[0].pattern.count1, 3);
}

TEST_F(Attach, LibrariesAreListedSearchedAndAPatternBindsByName) {
  vqtest::TempFolder tmp;
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.name = "Корпуса";
  lib.patterns = {Row(2, "SOT-23"), Row(3, "sot-89"), Row(4, "DIP-4")};
  lib.count = 3;
  const fs::path good = tmp.Path() / "a.lib";
  common::WritePatternLibrary(lib, good);
  const fs::path bad = tmp.Path() / "bad.lib";
  std::ofstream(bad) << "QVCLIB1 damaged";
  s_.libraryPaths = {bad.string(), (tmp.Path() / "gone.lib").string(), good.string()};

  EXPECT_EQ(OpenAttachLibrary(s_, 0), AttachLibraryOpen::Refused);
  EXPECT_TRUE(s_.patternRows.empty());
  EXPECT_EQ(OpenAttachLibrary(s_, 1), AttachLibraryOpen::Missing);
  EXPECT_EQ(OpenAttachLibrary(s_, 2), AttachLibraryOpen::Opened);
  EXPECT_EQ(s_.workingLibrary.name, "Корпуса");
  EXPECT_EQ(s_.patternRows.size(), 3u);
  EXPECT_EQ(s_.selectedPattern, -1);

  std::vector<std::string> unreadable;
  SearchAttachLibraries(s_, "SOT", &unreadable);
  EXPECT_EQ(unreadable, std::vector<std::string>{bad.string()});
  ASSERT_EQ(s_.patternRows.size(), 2u);
  EXPECT_EQ(s_.workingLibrary.patterns[1].name, "sot-89");
  EXPECT_EQ(s_.selectedLibrary, -1);

  // The pattern chosen: the old bindings go, the pins bind to the new pads by name.
  s_.PinPadLinks = {{2, 4, 0}};
  ASSERT_TRUE(ChooseAttachPattern(s_, 0));
  EXPECT_EQ(s_.workingPattern.name, "SOT-23");
  EXPECT_EQ(s_.PinPadLinks, (std::vector<L>{{0, 1, 0}, {1, 2, 0}}));
  EXPECT_FALSE(ChooseAttachPattern(s_, 2));
}

TEST_F(Attach, ThePreviewsShowTheBindingsTheHoverAndTheRubberLine) {
  canvas_.Clear();
  DrawAttachPreviews(s_, v_, {});
  auto blueLines = [this] {
    int n = 0;
    for (const auto& c : canvas_.CallsOf("Line")) n += c.pen.color == common::RGB(0, 0, 255);
    return n;
  };
  ASSERT_FALSE(canvas_.calls.empty());
  EXPECT_EQ(canvas_.calls.front().op, "FillRect");
  const auto [ax, ay] = PinAt(0);
  const auto [px, py] = PadAt(1);
  bool found = false;
  for (const auto& c : canvas_.CallsOf("Line"))
    found = found ||
            (c.pen.color == common::RGB(0, 0, 255) && c.args == std::vector<int>{ax, ay, px, py});
  EXPECT_TRUE(found);
  const int links = blueLines();

  // A gesture from pin C adds its rubber line to the pointer; the hovered pad turns red.
  canvas_.Clear();
  Press(PinAt(2));
  Move(PadAt(3));
  DrawAttachPreviews(s_, v_, {});
  EXPECT_EQ(blueLines(), links + 1);
  bool red = false;
  for (const auto& c : canvas_.calls) red = red || c.brush.color == common::RGB(255, 0, 0);
  EXPECT_TRUE(red);
}

}  // namespace
}  // namespace symbols::testing
