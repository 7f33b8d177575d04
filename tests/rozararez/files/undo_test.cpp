/*
 * Checks how the undo ring stores, restores and limits states of a schematic. Each test empties
 * the ring with ResetUndo, pushes whole documents, then steps with Undo and Redo and reads what
 * lands in the document passed in. A document is pushed after its edit, so the current entry
 * matches the document as it stands. A recording UI takes the place of the window: it counts the
 * calls made to it and decides whether a recovery file can be written.
 */
#include "rozararez/files/undo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rozararez/model/replace_component.h"
#include "tests/rozararez/files/schem_fixture.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

struct RecordingUi : UndoUi {
  int unsaved = 0;
  int failures = 0;
  int scaleSyncs = 0;
  fs::path recovery;
  SchemFileSide side;
  void SyncScaleControls() override { ++scaleSyncs; }
  void MarkUnsaved() override { ++unsaved; }
  bool RecoveryTarget(fs::path& p, SchemFileSide& s) override {
    // An empty path means there is no recovery file. The outputs stay untouched then, and tests
    // that leave `recovery` unset write nothing to disk.
    if (recovery.empty()) return false;
    p = recovery;
    s = side;
    return true;
  }
  void ReportRecoveryFailure(const std::filesystem::path&, const std::exception&) override {
    ++failures;
  }
};

// A document whose one element's x tells which edit it is.
Schematic Numbered(int n) {
  Schematic doc;
  // One sheet name goes with one page record; a test that adds a sheet has to grow both lists.
  doc.SheetNames = {"1"};
  doc.Pages.Pages.assign(1, sheets::FactoryPageRec());
  fixtures::AddElement(doc, n, 0, {});
  return doc;
}

// at() throws on a document without elements, so a step that restored nothing fails the test
// instead of reading past the end.
double Shown(const Schematic& doc) { return doc.SchElements.at(0).x; }

// GoogleTest builds a new fixture for each test, so ring, counters and document never carry over
// from one to the next.
class UndoTest : public ::testing::Test {
 protected:
  void Push(int n) { PushUndo(ring_, Numbered(n), ui_); }
  TUndoRedo ring_;
  RecordingUi ui_;
  Schematic doc_;
};

TEST_F(UndoTest, ThreeEditsAfterOpening) {
  ResetUndo(ring_, ui_);
  EXPECT_EQ(ui_.scaleSyncs, 1);
  EXPECT_FALSE(CanUndo(ring_));
  // The first store is the state as opened and the other three are the edits, which fill slots 0
  // to 3.
  for (int i = 0; i < 4; ++i) Push(i);
  EXPECT_EQ(ring_.current, 3);
  EXPECT_EQ(ring_.oldest, 0);
  EXPECT_EQ(ring_.newest, 3);
  EXPECT_TRUE(CanUndo(ring_));
  EXPECT_FALSE(CanRedo(ring_));
  EXPECT_EQ(ui_.unsaved, 4);
}

TEST_F(UndoTest, SixtyStoresWrapAndLimitUndo) {
  ResetUndo(ring_, ui_);
  // Store i lands in slot i % 50, so the last one, 59, is in slot 9. Edits 0 to 9 are overwritten
  // by 50 to 59, which leaves edit 10 in slot 10 as the oldest.
  for (int i = 0; i < 60; ++i) Push(i);
  EXPECT_EQ(ring_.current, 9);
  EXPECT_EQ(ring_.newest, 9);
  EXPECT_EQ(ring_.oldest, 10);
  EXPECT_EQ(ring_.entries.size(), 50u);
  for (int i = 0; i < 9; ++i) Undo(ring_, doc_, false, ui_);
  EXPECT_EQ(ring_.current, 0);
  Undo(ring_, doc_, false, ui_);
  EXPECT_EQ(ring_.current, 49);  // from slot 0 after the wrap
  EXPECT_EQ(Shown(doc_), 49);
  // With the ten steps above this makes 49, the limit for 50 entries, since the current state
  // takes one of them.
  for (int i = 0; i < 39; ++i) Undo(ring_, doc_, false, ui_);
  EXPECT_EQ(ring_.current, 10);
  EXPECT_EQ(Shown(doc_), 10);
  EXPECT_FALSE(CanUndo(ring_));
  // At the oldest entry a further Undo must stay put and not step on into slot 9, which holds the
  // newest edit.
  Undo(ring_, doc_, false, ui_);
  EXPECT_EQ(ring_.current, 10);
  // Redo goes forward again across the wrap.
  for (int i = 0; i < 39; ++i) Redo(ring_, doc_, false, ui_);
  EXPECT_EQ(ring_.current, 49);
  Redo(ring_, doc_, false, ui_);
  EXPECT_EQ(ring_.current, 0);
  EXPECT_EQ(Shown(doc_), 50);
}

TEST_F(UndoTest, EditAfterUndoDropsRedo) {
  ResetUndo(ring_, ui_);
  for (int i = 0; i < 5; ++i) Push(i);
  // Two steps back from edit 4 show edit 2, with 3 and 4 still ahead for Redo until the next store
  // cuts them off.
  Undo(ring_, doc_, false, ui_);
  Undo(ring_, doc_, false, ui_);
  EXPECT_EQ(Shown(doc_), 2);
  EXPECT_TRUE(CanRedo(ring_));
  Push(7);
  EXPECT_EQ(ring_.newest, ring_.current);
  EXPECT_FALSE(CanRedo(ring_));
}

TEST_F(UndoTest, SheetsAndPageSettingsComeBack) {
  ResetUndo(ring_, ui_);
  Schematic doc = Numbered(1);
  doc.Pages.Pages[0].sheetWidth = 500;
  PushUndo(ring_, doc, ui_);
  // The same document is changed after its store, so this also shows that the ring holds a copy of
  // its own: width 500 must survive the change to 700.
  doc.SheetNames.push_back("2");
  sheets::SetSheetCount(doc.Pages, 2);
  doc.Pages.Pages[0].sheetWidth = 700;
  PushUndo(ring_, doc, ui_);
  Undo(ring_, doc, false, ui_);
  EXPECT_EQ(doc.SheetNames.size(), 1u);
  ASSERT_EQ(doc.Pages.Pages.size(), 1u);
  EXPECT_EQ(doc.Pages.Pages[0].sheetWidth, 500);
  Redo(ring_, doc, false, ui_);
  EXPECT_EQ(doc.SheetNames.size(), 2u);
  EXPECT_EQ(doc.Pages.Pages[0].sheetWidth, 700);
}

TEST_F(UndoTest, ReplaceKeepsThePosition) {
  ResetUndo(ring_, ui_);
  Push(1);
  Push(2);
  const int unsaved = ui_.unsaved;
  ReplaceUndoSnapshot(ring_, Numbered(3));
  EXPECT_EQ(ring_.current, 1);
  EXPECT_EQ(ui_.unsaved, unsaved);
  // Replacing writes only to the ring. Stepping away and back loads the replaced entry into doc_,
  // where it can be read.
  Undo(ring_, doc_, false, ui_);
  Redo(ring_, doc_, false, ui_);
  EXPECT_EQ(Shown(doc_), 3);
}

// A pattern whose pads 1..4 are named `stem`1..`stem`4.
common::TComRecord FourPads(const std::string& name, const std::string& stem) {
  common::TComRecord pattern;
  pattern.name = name;
  // Pads are indexed by their number, so slot 0 stays blank, as does slot 5 past the last pad.
  pattern.pads.resize(6);
  for (int k = 1; k <= 4; ++k) {
    pattern.pads[k].number = k;
    pattern.pads[k].numberText = stem + std::to_string(k);
  }
  return pattern;
}

// A replaced part shows its pins numbered as the next Undo, Redo or reopen numbers them: by the
// pads of the pattern it has after the replacement, kept or taken from the library.
TEST_F(UndoTest, AReplacedPartComesBackFromUndoAsItWasReplaced) {
  for (const bool replacePattern : {false, true}) {
    SCOPED_TRACE(replacePattern ? "pattern replaced" : "pattern kept");
    std::vector<fixtures::PinSpec> pins;
    for (int k = 0; k < 4; ++k) pins.push_back(fixtures::PinEndingAt(-10.0, 10.0 * k, 0));
    Schematic doc = Numbered(0);
    // Numbered already filled slot 0, so the part under test is a second element.
    const int e = fixtures::AddElement(doc, 100.0, 100.0, pins, "DD1");
    doc.SchElements[e].pattern = FourPads("DIP", "A");
    common::TERecord section;
    section.present = true;
    section.pattern = FourPads("SOIC", "B");
    for (int k = 0; k < 4; ++k) {
      TECont pin;
      pin.used = true;
      pin.x = -10.0;
      pin.y = 10.0 * k;
      pin.length = 10.0;
      // Pin 0 goes to pad 4 and pin 3 to pad 1. The shown numbers must therefore run 4, 3, 2, 1
      // and not follow the library's own 1 to 4.
      pin.padIndex = 4 - k;  // the library binds its pins to pads in another order
      pin.number = std::to_string(k + 1);
      section.pins.push_back(pin);
    }
    ResetUndo(ring_, ui_);
    PushUndo(ring_, doc, ui_);
    ASSERT_TRUE(ReplaceElementSection(doc, e, section, replacePattern, SchOptions{}));
    PushUndo(ring_, doc, ui_);
    std::vector<std::string> shown;
    for (const TECont& pin : doc.SchElements[e].pins) shown.push_back(pin.number);
    const std::string stem = replacePattern ? "B" : "A";
    EXPECT_EQ(shown, (std::vector<std::string>{stem + "4", stem + "3", stem + "2", stem + "1"}));

    // A third state is stored so that one Undo lands on the state just after the replacement, not
    // on the one before it.
    doc.SchElements[e].x += 20.0;
    PushUndo(ring_, doc, ui_);
    Undo(ring_, doc, false, ui_);
    std::vector<std::string> back;
    for (const TECont& pin : doc.SchElements[e].pins) back.push_back(pin.number);
    EXPECT_EQ(back, shown);
  }
}

TEST_F(UndoTest, RecoveryFileEveryFifthStoreAndFailureReportedOnce) {
  const vqtest::TempFolder folder;
  const fs::path& dir = folder.Path();
  ui_.recovery = dir / "recovery.sxq";
  ui_.side.pages.Pages.assign(1, sheets::FactoryPageRec());
  ResetUndo(ring_, ui_);
  for (int i = 0; i < 4; ++i) Push(i);
  EXPECT_FALSE(fs::exists(ui_.recovery));
  Push(4);
  ASSERT_TRUE(fs::exists(ui_.recovery));
  TSchem read;
  SchemFileSide side;
  ASSERT_EQ(ReadSchemFile(ui_.recovery, read, side).status, SchemReadStatus::Ok);
  EXPECT_EQ(read.elements.at(0).x, 4);

  // A folder that cannot take the file: the edits go on and the fault is told once.
  ui_.recovery = dir / "missing" / "recovery.sxq";
  // These are stores 6 to 20, so the 10th, 15th and 20th fall due for a recovery file, yet one
  // failure is reported. The 20 stores end in slot 19.
  for (int i = 0; i < 15; ++i) Push(10 + i);
  EXPECT_EQ(ui_.failures, 1);
  EXPECT_EQ(ring_.current, 19);
}

}  // namespace
}  // namespace rozararez
