/*
 * Exercises the list of named pad standards that the pad window keeps in a file. TPadStandards
 * holds a library whose patterns are the standards, together with the selected row and a changed
 * flag. Loading fills it, the button functions edit it around the selection, and saving writes the
 * file only if something changed. A standard passes to and from the pad window through a working
 * record. Saving returns an empty text on success and the caller's own wording on failure.
 */
#include "patterns/dialogs/pad_standards.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/filebuffer.h"
#include "tests/patterns/dialogs/dialog_bench.h"
#include "tests/support/temp_folder.h"

namespace patterns {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
  vqtest::TempFolder folder;
  // Must stay declared after folder, because members are initialised in that order and this one
  // reads folder.
  fs::path path = folder.Path();
  // Creates only the folder, so the first load still finds no file.
  TempFolder() { fs::create_directories(path / "Data"); }
};

TComRecord Work(double w, double h, double hole) {
  TComRecord p;
  p.padWidth = w;
  p.padHeight = h;
  p.padHole = hole;
  p.padShape = common::psRectangle;
  p.surface = true;
  // A vertex on a rectangle is deliberate: it lets a test check that adding a standard drops it.
  p.padPolygon = {{1, 1}};
  return p;
}

// The program's wording of a failed write, as the window hands it down.
std::string Failed(const fs::path& file, const std::exception&) { return "failed: " + file.string(); }

TEST(PadStandards, NoFileGivesOneUnnamedStandard) {
  TempFolder t;
  TPadStandards s;
  EXPECT_EQ(LoadPadStandards(s, PadStandardsPath(t.path)), StandardsLoad::NoFile);
  ASSERT_EQ(PadStandardNames(s).size(), 1u);
  EXPECT_EQ(s.selected, -1);
}

TEST(PadStandards, ForeignOrDamagedFileKeepsTheOneStandard) {
  TempFolder t;
  const fs::path file = PadStandardsPath(t.path);
  for (const char* bytes : {"not a library at all", "QVCLIB1\x05"}) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load.
    std::ofstream(file, std::ios::binary) << bytes;
    TPadStandards s;
    EXPECT_EQ(LoadPadStandards(s, file), StandardsLoad::Refused) << bytes;
    EXPECT_EQ(PadStandardNames(s).size(), 1u) << bytes;
  }
}

TEST(PadStandards, ButtonsKeepEveryStandardInThePartsOrder) {
  TempFolder t;
  TPadStandards s;
  LoadPadStandards(s, PadStandardsPath(t.path));
  s.lib.patterns[0].name = "first";
  AddPadStandard(s, Work(3, 3, 1), "a");
  AddPadStandard(s, Work(3, 3, 1), "b");
  EXPECT_EQ(s.selected, -1);
  ASSERT_TRUE(SelectPadStandard(s, 1));
  // Inserts before the selected row: "ins" takes row 1 and pushes "a" down. The selection is then
  // cleared, so each further row command needs a new one.
  EXPECT_TRUE(InsertPadStandard(s, Work(6, 6, 0), "ins"));
  EXPECT_EQ(s.selected, -1);
  EXPECT_EQ(PadStandardNames(s), (std::vector<std::string>{"first", "ins", "a", "b"}));
  // Without a selection the row buttons do nothing.
  EXPECT_FALSE(MovePadStandardUp(s));
  EXPECT_FALSE(DeletePadStandard(s));
  EXPECT_FALSE(RenamePadStandard(s, "x"));
  SelectPadStandard(s, 0);
  EXPECT_FALSE(MovePadStandardUp(s));
  SelectPadStandard(s, 3);
  // A refused move keeps the selection, so the move up on the next line works without selecting
  // again. It swaps "a" and "b".
  EXPECT_FALSE(MovePadStandardDown(s));
  EXPECT_TRUE(MovePadStandardUp(s));
  EXPECT_EQ(s.selected, -1);
  EXPECT_FALSE(MovePadStandardUp(s));  // not selected again
  SelectPadStandard(s, 1);
  EXPECT_TRUE(RenamePadStandard(s, "renamed"));
  AddPadStandard(s, Work(3, 3, 1), "c");
  EXPECT_EQ(PadStandardNames(s),
            (std::vector<std::string>{"first", "renamed", "b", "a", "c"}));
  // Row 4 is the "c" just added at the end.
  SelectPadStandard(s, 4);
  EXPECT_TRUE(DeletePadStandard(s));
  EXPECT_EQ(PadStandardNames(s).size(), 4u);
  EXPECT_EQ(s.selected, -1);
}

TEST(PadStandards, RowTextAndLoadingIntoTheWorkingCopy) {
  TPadStandards s;
  AddPadStandard(s, Work(4.5, 2.4, 0), "SMD");
  // 4.5 / 3 = 1.5 and 2.4 / 3 = 0.8, followed by the hole diameter. Nothing was loaded here, so
  // the added standard is row 0.
  EXPECT_EQ(PadStandardRow(s.lib.patterns[0], {3.0, '.'}), "SMD (1.5x0.8 d0)");
  TComRecord work;
  LoadStandardIntoWork(work, s.lib.patterns[0]);
  EXPECT_DOUBLE_EQ(work.padWidth, 4.5);
  EXPECT_EQ(work.padShape, common::psRectangle);
  EXPECT_TRUE(work.surface);
  // Vertices come along with a polygon only: a rectangle's, left in a file by an older version,
  // would come back when the pad is made a polygon; "+" stores none for it either.
  EXPECT_TRUE(s.lib.patterns[0].padPolygon.empty());
  s.lib.patterns[0].padPolygon = {{1, 1}};
  LoadStandardIntoWork(work, s.lib.patterns[0]);
  EXPECT_TRUE(work.padPolygon.empty());
  s.lib.patterns[0].padShape = common::psPolygon;
  s.lib.patterns[0].padPolygon = {{1, 1}};
  LoadStandardIntoWork(work, s.lib.patterns[0]);
  EXPECT_EQ(work.padPolygon, (std::vector<common::TDPoint>{{1, 1}}));
}

TEST(PadStandards, WrittenOnlyWhenChangedAndReadBackInOrder) {
  TempFolder t;
  const fs::path file = PadStandardsPath(t.path);
  TPadStandards s;
  LoadPadStandards(s, file);
  EXPECT_EQ(SavePadStandardsIfChanged(s, file, Failed), "");
  // Opening and closing the window without an edit must not create a file.
  EXPECT_FALSE(fs::exists(file));
  AddPadStandard(s, Work(4.5, 2.4, 0), "SMD");
  AddPadStandard(s, Work(6, 6, 3), "DIP");
  EXPECT_EQ(SavePadStandardsIfChanged(s, file, Failed), "");
  EXPECT_FALSE(s.changed);
  TPadStandards back;
  ASSERT_EQ(LoadPadStandards(back, file), StandardsLoad::Read);
  EXPECT_EQ(PadStandardNames(back), PadStandardNames(s));
  // Index 2 is "DIP", because the unnamed standard from the first load is written too and stays at
  // index 0.
  EXPECT_DOUBLE_EQ(back.lib.patterns[2].padHole, 3.0);
}

TEST(PadStandards, AFailedWriteIsReportedAndKeepsTheOldFile) {
  TempFolder t;
  const fs::path file = PadStandardsPath(t.path);
  TPadStandards s;
  LoadPadStandards(s, file);
  AddPadStandard(s, Work(3, 3, 1), "a");
  ASSERT_EQ(SavePadStandardsIfChanged(s, file, Failed), "");
  const auto size = fs::file_size(file);
  AddPadStandard(s, Work(3, 3, 1), "b");
  // Read-only makes the second write fail while the file from the first one is still there.
  fs::permissions(file, fs::perms::owner_read);
  const std::string text = SavePadStandardsIfChanged(s, file, Failed);
  // Restored before the checks, so a failing expectation cannot leave the file read-only.
  fs::permissions(file, fs::perms::owner_all);
  EXPECT_EQ(text, "failed: " + file.string());
  EXPECT_EQ(fs::file_size(file), size);
  // Still set, so a later save tries again instead of dropping "b".
  EXPECT_TRUE(s.changed);
}

}  // namespace
}  // namespace patterns
