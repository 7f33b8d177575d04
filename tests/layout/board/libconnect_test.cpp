/*
 * Checks how pattern library files are found, listed, shown on tab buttons and previewed. Most
 * tests write real files to a temporary folder and pass two lists of paths, connected and known,
 * together with one panel. ConnectLibraries settles the lists, ReloadFirstLibrary then loads the
 * first entry and fills the buttons, and scrolling and selecting go on from the offset and current
 * index kept in the panel. The remaining tests cover list edits, the extent of a pattern and the
 * rows of the pattern list, drawn on a recording canvas.
 */
#include "layout/board/libconnect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp1251.h"
#include "platform/recording_canvas.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

// A pattern library file named `name` with one pattern.
std::string MakeLibrary(const fs::path& folder, const std::string& file, const std::string& name,
                        const std::string& comment = "c") {
  // The library name goes inside the file and is independent of the file name, so a caption such
  // as "A" proves that the header was read. The path is returned in the form in which the lists
  // hold it.
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.name = name;
  lib.comment = comment;
  lib.patterns.resize(1);
  lib.patterns[0].name = name + "-1";
  const fs::path path = folder / file;
  common::WritePatternLibrary(lib, path);
  return path.string();
}

// GoogleTest builds a new fixture for each test, so the panel and both lists start in their
// default state and no files carry over.
class LibraryFolder : public ::testing::Test {
 protected:
  vqtest::TempFolder tmp;
  TLibraryPanel panel;
  std::vector<std::string> connected;
  std::vector<std::string> known;
};

TEST_F(LibraryFolder, AutomaticModeConnectsExactlyTheLibraryFilesOfTheFolder) {
  const std::string b = MakeLibrary(tmp.Path(), "b.lib", "B");
  const std::string a = MakeLibrary(tmp.Path(), "a.LIB", "A");  // the mask ignores case
  const std::string c = MakeLibrary(tmp.Path(), "c.Lib", "C");
  vqtest::WriteBytes(tmp / "notes.txt", {'x'});
  fs::create_directory(tmp / "sub.lib");  // a folder is no library file
  // An entry from outside the folder, which the automatic mode must drop because it rebuilds the
  // list from the folder.
  connected = {"/elsewhere/old.lib"};
  known = {common::LowerCaseCp1251(b)};  // already known under another case

  ConnectLibraries(panel, connected, known, tmp.Path(), false);
  // Sorted by name although b.lib was written first; the text file and the folder sub.lib are left
  // out.
  EXPECT_EQ(connected, (std::vector<std::string>{a, b, c}));
  // The entry for b keeps its old lower-case spelling and is not added a second time; a and c are
  // appended after it.
  EXPECT_EQ(known, (std::vector<std::string>{common::LowerCaseCp1251(b), a, c}));

  ReloadFirstLibrary(panel, connected);
  EXPECT_EQ(panel.CurrentLibrary.name, "A");
  for (int k = 0; k < kLibraryTabCount; ++k) EXPECT_EQ(panel.L_Button[k].visible, k < 3) << k;
  EXPECT_EQ(panel.L_Button[1].caption, "B");
  EXPECT_EQ(panel.L_Button[1].hint, "c");
  EXPECT_TRUE(panel.L_Button[0].down);
  // Three libraries fit on the buttons, so there is nothing to scroll to on either side.
  EXPECT_FALSE(panel.SBLibLeftEnabled);
  EXPECT_FALSE(panel.SBLibRightEnabled);
}

TEST_F(LibraryFolder, AutomaticModeWithoutFolderLeavesTheButtonsAlone) {
  panel.L_Button[0].caption = "kept";
  panel.CurrentLibrary.name = "current";
  connected = {"x"};
  // The missing folder empties the connected list, but the panel keeps its caption and its current
  // library.
  ConnectLibraries(panel, connected, known, tmp / "missing", false);
  EXPECT_TRUE(connected.empty());
  EXPECT_EQ(panel.L_Button[0].caption, "kept");
  EXPECT_EQ(panel.CurrentLibrary.name, "current");
  // A relative folder is joined to the program's folder, while an absolute one is used as it
  // stands.
  EXPECT_EQ(ResolveLibraryFolder("/prog", "Lib"), fs::path("/prog/Lib"));
  EXPECT_EQ(ResolveLibraryFolder("/prog", "/abs/Lib"), fs::path("/abs/Lib"));
}

TEST_F(LibraryFolder, ManualModeKeepsItsListAndOrderLessTheMissingFiles) {
  const std::string z = MakeLibrary(tmp.Path(), "z.lib", "Z");
  const std::string a = MakeLibrary(tmp.Path(), "a.lib", "A");
  // One missing file and one duplicate: the missing one is dropped, the second z stays, and the
  // order is not sorted.
  connected = {z, (tmp / "gone.lib").string(), a, z};
  ConnectLibraries(panel, connected, known, tmp.Path(), true);
  EXPECT_EQ(connected, (std::vector<std::string>{z, a, z}));
  EXPECT_TRUE(known.empty());  // only the automatic mode learns libraries here
  // Unlike the connected list, the known list takes each path once, so the second z adds nothing.
  AddConnectedToKnown(connected, known);
  EXPECT_EQ(known, (std::vector<std::string>{z, a}));
}

TEST_F(LibraryFolder, TwelveLibrariesScrollByOneUpToTheLastTen) {
  // Captions run from L1 to L12, so the library at list index i is called L(i + 1).
  for (int i = 1; i <= 12; ++i)
    connected.push_back(MakeLibrary(tmp.Path(), "l" + std::to_string(100 + i) + ".lib",
                                    "L" + std::to_string(i)));
  ReloadFirstLibrary(panel, connected);
  EXPECT_TRUE(panel.SBLibRightEnabled);
  EXPECT_FALSE(panel.SBLibLeftEnabled);
  ScrollLibraryTabs(panel, connected, +1);
  ScrollLibraryTabs(panel, connected, +1);
  // Twelve libraries less ten buttons gives 2 as the largest offset; button 0 then shows index 2
  // (L3) and button 9 index 11 (L12).
  EXPECT_EQ(panel.LibraryTabOffset, 2);
  EXPECT_EQ(panel.L_Button[0].caption, "L3");
  EXPECT_EQ(panel.L_Button[9].caption, "L12");
  EXPECT_FALSE(panel.SBLibRightEnabled);
  EXPECT_TRUE(panel.SBLibLeftEnabled);
  // The current library (index 0) is scrolled out of view: no library button shows pressed.
  for (const TLibraryTab& tab : panel.L_Button) EXPECT_FALSE(tab.down);
  EXPECT_TRUE(panel.SBLibUp);
  ScrollLibraryTabs(panel, connected, +1);  // at the end already
  EXPECT_EQ(panel.LibraryTabOffset, 2);

  // The tab argument counts from 1: tab 4 at offset 2 is list index 4 - 1 + 2 = 5, which is L6.
  ASSERT_EQ(SelectLibraryTab(panel, connected, 4), common::LibraryRead::Ok);
  EXPECT_EQ(panel.CurrentLibraryIndex, 5);
  EXPECT_EQ(panel.CurrentLibrary.name, "L6");
  // Tab 11 would be index 12, one past the last entry; the failed choice leaves the current
  // library as it was.
  EXPECT_EQ(SelectLibraryTab(panel, connected, 11), common::LibraryRead::NotALibrary);
  EXPECT_EQ(panel.CurrentLibraryIndex, 5);
}

TEST_F(LibraryFolder, ButtonsBeyondTheListHideAndAnEmptyListBlanksTheFirst) {
  panel.L_Button[0].caption = "old";
  // With no libraries the first button stays visible but loses its old caption, and the other nine
  // are hidden.
  UpdateLibraryTabButtons(panel, 0);
  EXPECT_TRUE(panel.L_Button[0].visible);
  EXPECT_EQ(panel.L_Button[0].caption, "");
  for (int k = 1; k < kLibraryTabCount; ++k) EXPECT_FALSE(panel.L_Button[k].visible);
}

TEST_F(LibraryFolder, KnownLibrariesCompareWithoutCaseAndListWithTheirHeaders) {
  known = {"/Lib/Библиотека.lib"};
  // Folder, name and extension all differ in case, including the Cyrillic letters, so folding
  // ASCII alone would not match them.
  EXPECT_TRUE(IsKnownLibrary(known, "/lib/БИБЛИОТЕКА.LIB"));
  EXPECT_FALSE(IsKnownLibrary(known, "/lib/other.lib"));

  const std::string lib = MakeLibrary(tmp.Path(), "x.lib", "Имя", "Комментарий");
  EXPECT_TRUE(IsPatternLibraryFile(lib));
  vqtest::WriteBytes(tmp / "bad.lib", {'\x03', 'A', 'B', 'C'});
  EXPECT_FALSE(IsPatternLibraryFile(tmp / "bad.lib"));
  vqtest::WriteBytes(tmp / "empty.lib", {});
  EXPECT_FALSE(IsPatternLibraryFile(tmp / "empty.lib"));
  // A missing file throws, while an empty file or one with the wrong content just gives false;
  // callers have to handle both outcomes.
  EXPECT_THROW(IsPatternLibraryFile(tmp / "none.lib"), common::FileIoError);

  EXPECT_EQ(LibraryListText(lib, "N/A", "?"), "Имя (Комментарий)");
  // The two fallbacks differ: a missing file gives the second argument alone, a file that is no
  // library gives its file name with the third argument in brackets.
  EXPECT_EQ(LibraryListText((tmp / "none.lib").string(), "N/A", "?"), "N/A");
  EXPECT_EQ(LibraryListText((tmp / "bad.lib").string(), "N/A", "?"), "bad.lib (?)");
}

TEST(LibraryLists, MovesAndRemovals) {
  std::vector<std::string> l{"a", "b", "c", "d"};
  // The flag true moves an entry up, so the first entry cannot move up and the last cannot move
  // down; both calls return false.
  EXPECT_FALSE(MoveConnectedLibrary(l, 0, true));
  EXPECT_FALSE(MoveConnectedLibrary(l, 3, false));
  EXPECT_TRUE(MoveConnectedLibrary(l, 2, true));
  EXPECT_EQ(l, (std::vector<std::string>{"a", "c", "b", "d"}));
  // Indexes may be unsorted, repeated or out of range. From a, c, b, d, the indexes 3 and 0 remove
  // d and a, the second 3 must not remove another entry, and 9 is ignored.
  RemoveLibraryEntries(l, {3, 0, 3, 9});
  EXPECT_EQ(l, (std::vector<std::string>{"c", "b"}));
}

TEST(PatternPreview, ExtentCoversBodyItemsPadsAndHoles) {
  common::TComRecord p;
  p.bodyWidth = 10;
  p.bodyHeight = 4;
  // The extent is measured from the origin, so the larger side counts by half: 10 / 2 = 5.
  EXPECT_DOUBLE_EQ(PatternPreviewExtent(p), 5);
  p.shapes.resize(3);
  p.shapes[1] = {common::skArc3, false, 0, 0, 0.1, 0.1, 0.2, -2.0};  // third point y: -8
  EXPECT_DOUBLE_EQ(PatternPreviewExtent(p), 8);
  p.padHole = 1;
  p.pads.resize(3);
  p.pads[1].number = 1;
  // A negative position counts by its distance from the origin, so this pad pushes the extent past
  // the 8 reached by the arc.
  p.pads[1].x = -9;
  EXPECT_DOUBLE_EQ(PatternPreviewExtent(p), 10);
  p.pads[1].number = 0;  // a dead slot does not count
  p.holes.resize(3);
  p.holes[1] = {true, false, 6, 3, 0, 7.5};
  EXPECT_DOUBLE_EQ(PatternPreviewExtent(p), 10.5);
}

TEST(PatternList, RowsShowNamesAndTheSelectedPatternIsDrawnInItsRow) {
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  // A library without patterns still has one row.
  EXPECT_EQ(PatternListRowCount(lib), 1);
  lib.patterns.resize(3);
  lib.patterns[0].name = "DIP8";
  lib.patterns[1].name = "R0805";
  lib.patterns[1].bodyWidth = 10;  // extent 5: 5 pixels per unit
  lib.patterns[1].padWidth = lib.patterns[1].padHeight = 2;
  lib.patterns[1].pads.resize(3);
  lib.patterns[1].pads[1].number = 1;
  lib.patterns[1].pads[1].x = 4;
  lib.patterns[1].pads[1].width = lib.patterns[1].pads[1].height = 2;
  lib.patterns[2].kind = -1;  // an empty slot shows nothing
  lib.selected = 1;
  // The empty slot keeps its row, so row numbers and pattern indexes stay the same.
  EXPECT_EQ(PatternListRowCount(lib), 3);

  platform::RecordingCanvas canvas;
  DrawPatternListRow(lib, canvas, 0, 0, kPatternRowHeight, 100, nullptr);
  ASSERT_EQ(canvas.CallsOf("TextOut").size(), 1u);
  // 8-pixel characters on the recording canvas: "DIP8" is 32 wide, centred on 50.
  EXPECT_EQ(canvas.calls.back().args, (std::vector<int>{34, 4}));
  EXPECT_EQ(canvas.calls.back().font.size, 8);

  canvas.Clear();
  DrawPatternListRow(lib, canvas, 1, kPatternRowHeight, kSelectedPatternRowHeight, 100, nullptr);
  const std::vector<platform::CanvasCall> pads = canvas.CallsOf("Ellipse");
  ASSERT_FALSE(pads.empty());  // the pad, then its hole
  // Pad centre 4 units right of the origin at (50, 24 + 35), 2 units across.
  EXPECT_EQ(pads[0].args, (std::vector<int>{65, 54, 75, 64}));
  EXPECT_EQ(canvas.calls.back().op, "TextOut");
  // The name comes after the drawing, 20 pixels above the bottom of the selected row, which starts
  // at 24 and is 90 high.
  EXPECT_EQ(canvas.calls.back().args[1], 24 + 90 - 20);

  canvas.Clear();
  // Row 2 starts at 24 + 90 = 114, below the taller selected row.
  DrawPatternListRow(lib, canvas, 2, 114, kPatternRowHeight, 100, nullptr);
  DrawPatternListRow(lib, canvas, 0, 0, 20, 100, nullptr);  // too low for a name
  EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
}  // namespace layout
