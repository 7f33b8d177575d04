/*
 * Builds small pattern and component libraries in a temporary folder, then walks the insert
 * dialogs' logic over them without any window. The order is browse or search, choose, insert:
 * browsing fills the list of names, choosing picks one of them, and inserting replaces the pattern
 * being edited, failing if nothing is chosen. Unreadable libraries are reported while the rest are
 * still searched. The last test covers the stored list of library paths and what happens to a file
 * already in its place.
 */
#include "patterns/dialogs/insert_dialogs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/complib.h"
#include "tests/patterns/dialogs/dialog_bench.h"
#include "tests/support/temp_folder.h"

namespace patterns {
namespace {

namespace fs = std::filesystem;
using testing::DialogBench;

// A pattern of three pads commented "c1" .. "c3", named `name`.
TComRecord ThreePads(const std::string& name) {
  DialogBench b;
  for (int i = 0; i < 3; ++i) {
    // Pads are 3 wide and placed 6 apart, so they do not overlap. The comment carries the index
    // returned for the pad, which is how later checks tell which pads were renamed.
    const std::int32_t pad = b.Pad(i * 6.0, 0);
    b.P().pads[static_cast<std::size_t>(pad)].comment = "c" + std::to_string(pad);
  }
  b.P().name = name;
  // All four flags are set so that a test can see them cleared when a component is inserted;
  // starting from false would prove nothing.
  b.P().flags = {true, true, true, true};
  return b.P();
}

fs::path PatternLibrary(const fs::path& folder, const char* file,
                        const std::vector<std::string>& names) {
  TLibrary lib;
  common::InitPatternLibrary(lib);
  for (const std::string& n : names) lib.patterns.push_back(ThreePads(n));
  // The count is a field of its own that adding to the vector does not update, so it is set before
  // saving.
  lib.count = static_cast<std::int32_t>(lib.patterns.size());
  const fs::path path = folder / file;
  SaveLibrary(lib, path);
  return path;
}

// "К561ЛА7": pins 1 and 2 bound to pads 1 and 2, a pin bound to nothing.
common::TRecAr Component(const std::string& name) {
  common::TERecord part;
  part.present = true;
  part.componentName = name;
  part.partName = "A";
  part.pattern = ThreePads("DIP");
  // Pad index 0 means no pad. Pad 3 is left without a pin on purpose, so the insert test can show
  // that an unbound pad keeps its comment.
  for (int pad : {1, 2, 0}) {
    common::TECont pin;
    pin.used = true;
    pin.padIndex = pad;
    pin.name = "P" + std::to_string(pad);
    part.pins.push_back(pin);
  }
  return {part};
}

fs::path ComponentLibrary(const fs::path& folder, const char* file,
                          const std::vector<std::string>& names) {
  common::TELibrary lib;
  common::InitELibrary(lib);
  for (const std::string& n : names) lib.components.push_back(Component(n));
  const fs::path path = folder / file;
  common::WriteComponentLibrary(lib, path);
  return path;
}

TEST(InsertPattern, BrowseChooseAndInsertADeepCopyWithOneSnapshot) {
  vqtest::TempFolder t;
  TPatternInsertState s;
  // The first path names a file that does not exist. Browsing it gives the same answer as an index
  // past the end of the list: None, not Refused.
  s.list.paths = {(t / "gone.lib").string(), PatternLibrary(t.Path(), "a.lib", {"SO8", "DIP8"}).string()};
  EXPECT_EQ(BrowsePatternLibrary(s, 0), BrowseResult::None);
  EXPECT_EQ(BrowsePatternLibrary(s, 7), BrowseResult::None);
  ASSERT_EQ(BrowsePatternLibrary(s, 1), BrowseResult::Read);
  EXPECT_EQ(PatternNames(s), (std::vector<std::string>{"SO8", "DIP8"}));
  DialogBench b;
  // With nothing chosen the insert must leave the document untouched, so it still counts as saved.
  EXPECT_FALSE(InsertChosenPattern(b.Edit(), s));
  EXPECT_TRUE(b.doc.saved);
  ASSERT_NE(ChoosePattern(s, 1), nullptr);
  const std::size_t snapshots = b.Snapshots();
  ASSERT_TRUE(InsertChosenPattern(b.Edit(), s));
  EXPECT_EQ(b.P().name, "DIP8");
  // The new pattern has to reach both the pattern being edited and its entry in the library;
  // updating only one would leave the two out of step.
  EXPECT_EQ(b.doc.library.patterns[0].name, "DIP8");
  // One snapshot for the whole replacement lets a single undo bring back the previous pattern.
  EXPECT_EQ(b.Snapshots(), snapshots + 1);
  EXPECT_FALSE(b.doc.saved);
}

TEST(InsertPattern, RefusedFileListsTheUntitledPatternAndSearchGoesOn) {
  vqtest::TempFolder t;
  std::ofstream(t / "bad.lib", std::ios::binary) << "QVCLIB1 truncated";
  TPatternInsertState s;
  s.list.paths = {PatternLibrary(t.Path(), "a.lib", {"so8", "dip8"}).string(), (t / "bad.lib").string(),
                  PatternLibrary(t.Path(), "b.lib", {"SOIC8", "qfp"}).string(), (t / "gone.lib").string()};
  ASSERT_EQ(BrowsePatternLibrary(s, 1), BrowseResult::Refused);
  // A refused pattern file still leaves one name in the list, whereas a refused component library
  // leaves none.
  EXPECT_EQ(PatternNames(s).size(), 1u);
  std::vector<std::string> refused;
  // Matching ignores case, so "So" finds both "so8" and "SOIC8". The damaged file is reported and
  // the search goes on to the next library; the missing file is passed over without a report.
  SearchPatterns(s, "So", [&](const std::string& p) { refused.push_back(p); });
  EXPECT_EQ(PatternNames(s), (std::vector<std::string>{"so8", "SOIC8"}));
  EXPECT_EQ(refused, std::vector<std::string>{(t / "bad.lib").string()});
  // A search replaces the list, so an earlier choice would point at the wrong entry and is reset
  // to -1.
  EXPECT_EQ(s.chosen, -1);
}

TEST(InsertComponent, BoundPadsTakeTheComponentNameAndTheMarksAreCleared) {
  vqtest::TempFolder t;
  TComponentInsertState s;
  s.list.paths = {ComponentLibrary(t.Path(), "a.eli", {"К561ЛА7", "КТ315"}).string()};
  ASSERT_EQ(BrowseComponentLibrary(s, 0), BrowseResult::Read);
  EXPECT_EQ(ComponentNames(s), (std::vector<std::string>{"К561ЛА7", "КТ315"}));
  const TComRecord* preview = ChooseComponent(s, 0);
  ASSERT_NE(preview, nullptr);
  // The preview still carries the pattern's own name; the component's name is only put in on
  // insertion.
  EXPECT_EQ(preview->name, "DIP");
  DialogBench b;
  ASSERT_TRUE(InsertChosenComponent(b.Edit(), s));
  const TComRecord& p = b.P();
  EXPECT_EQ(p.name, "К561ЛА7");
  // Pins 1 and 2 are bound to pads 1 and 2, so those comments are replaced. Pad 3 has no pin and
  // keeps "c3".
  EXPECT_EQ(p.pads[1].comment, "К561ЛА7");
  EXPECT_EQ(p.pads[2].comment, "К561ЛА7");
  EXPECT_EQ(p.pads[3].comment, "c3");
  EXPECT_EQ(p.flags, (std::array<bool, 4>{}));
  EXPECT_FALSE(b.doc.saved);
}

TEST(InsertComponent, SearchAndRefusedLibraries) {
  vqtest::TempFolder t;
  std::ofstream(t / "bad.eli", std::ios::binary) << "QVELIB4";
  TComponentInsertState s;
  s.list.paths = {(t / "bad.eli").string(), ComponentLibrary(t.Path(), "a.eli", {"К561ЛА7", "КТ315"}).string()};
  EXPECT_EQ(BrowseComponentLibrary(s, 0), BrowseResult::Refused);
  EXPECT_TRUE(ComponentNames(s).empty());
  std::vector<std::string> refused;
  // The lower-case Cyrillic text finds "КТ315", so ignoring case must work beyond the Latin
  // letters.
  SearchComponents(s, "кт", [&](const std::string& p) { refused.push_back(p); });
  EXPECT_EQ(ComponentNames(s), std::vector<std::string>{"КТ315"});
  EXPECT_EQ(refused.size(), 1u);
  DialogBench b;
  // The search found a component but did not choose it, so there is nothing to insert.
  EXPECT_FALSE(InsertChosenComponent(b.Edit(), s));
}

TEST(InsertLists, MissingOrForeignListIsEmptyAndAWrittenOneReadsBack) {
  vqtest::TempFolder t;
  common::TLibraryList list;
  // The list starts with an entry so that loading from a missing file has to empty it, not just
  // leave it as it was.
  list.paths = {"x"};
  LoadInsertList(list, PatternLibraryListPath(t.Path()), common::LibraryProbe::Pattern);
  EXPECT_TRUE(list.paths.empty());
  // Opening a stream for writing does not create folders, so the list's folder has to exist first.
  fs::create_directories(t / "Data");
  std::ofstream(PatternLibraryListPath(t.Path())) << "something else";
  LoadInsertList(list, PatternLibraryListPath(t.Path()), common::LibraryProbe::Pattern);
  EXPECT_TRUE(list.paths.empty());
  // A file there that is no list is not written over by the list the user has not changed.
  const auto failed = [](const fs::path& file, const std::exception&) { return file.string(); };
  // An empty result means there is nothing to tell the user. The list has no changes, so the
  // foreign file stays as it is.
  EXPECT_EQ(SaveInsertList(list, PatternLibraryListPath(t.Path()), failed, "kept as"), "");
  const std::vector<char> kept = vqtest::ReadBytes(PatternLibraryListPath(t.Path()));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "something else");
  const fs::path lib = PatternLibrary(t.Path(), "a.lib", {"A"});
  ASSERT_TRUE(common::AddLibraryToList(list, lib.string(), common::LibraryProbe::Pattern));
  // Changed, the list is written: what the file held is kept beside it first, and said.
  fs::path aside = PatternLibraryListPath(t.Path());
  aside += ".bak";
  EXPECT_EQ(SaveInsertList(list, PatternLibraryListPath(t.Path()), failed, "kept as"),
            "kept as " + aside.string());
  EXPECT_EQ(vqtest::ReadBytes(aside), kept);
  common::TLibraryList back;
  LoadInsertList(back, PatternLibraryListPath(t.Path()), common::LibraryProbe::Pattern);
  EXPECT_EQ(back.paths, list.paths);
  // A changed list that cannot be written is told with its file.
  ASSERT_TRUE(common::AddLibraryToList(list, lib.string(), common::LibraryProbe::Pattern));
  EXPECT_EQ(SaveInsertList(list, t / "no" / "such" / "list.dat", failed, "kept as"),
            (t / "no" / "such" / "list.dat").string());
}

}  // namespace
}  // namespace patterns
