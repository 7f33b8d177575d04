/*
 * Checks how a list of library paths is saved, loaded and edited, using real library files in a
 * temporary folder. Display names come from the libraries' own headers when a list is loaded or a
 * path is added, so the chosen probe decides which entries get one. Loading has three outcomes
 * that treat the caller's list differently: a good file replaces it, a missing or foreign file
 * empties it, and a damaged file leaves it untouched. Saving either puts a complete file in place
 * or throws and keeps what was there, and it skips the write when the list still matches what was
 * read.
 */
#include "common/liblist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/filebuffer.h"
#include "common/patternlib.h"
#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

class LibraryListFile : public ::testing::Test {
 protected:
  // Writes two component libraries, one with a capital extension, and one pattern library. The
  // list file is not created here, so each test starts without one.
  LibraryListFile() {
    TELibrary comp;
    comp.name = "Компоненты";
    WriteComponentLibrary(comp, tmp_ / "parts.eli");
    WriteComponentLibrary(comp, tmp_ / "caps.ELI");
    TLibrary pat;
    InitPatternLibrary(pat);
    pat.name = "Корпуса";
    WritePatternLibrary(pat, tmp_ / "pads.lib");
  }
  std::string P(const char* name) const { return (tmp_ / name).string(); }
  fs::path ListFile() const { return tmp_ / "delist.dat"; }

  vqtest::TempFolder tmp_;
};

TEST_F(LibraryListFile, RoundTripNamesEachEntryByItsHeader) {
  TLibraryList list;
  // Holds a missing file and a repeated path on purpose: the missing one is kept under the name
  // "N/A", and the repeat stays a separate entry.
  list.paths = {P("parts.eli"), P("pads.lib"), P("caps.ELI"), P("gone.eli"), P("pads.lib")};
  SaveLibraryList(list, ListFile(), LibraryProbe::ByExtension);

  TLibraryList read;
  ASSERT_EQ(LoadLibraryList(read, ListFile(), LibraryProbe::ByExtension), ListRead::Ok);
  EXPECT_EQ(read.paths, list.paths);
  // Capital extension: probed as a pattern library, which it is not, so no name.
  EXPECT_EQ(read.names,
            (std::vector<std::string>{"Компоненты", "Корпуса", "", "N/A", "Корпуса"}));
  EXPECT_EQ(LibraryListRow(read, 1), "Корпуса (" + P("pads.lib") + ")");
  // An index past the five entries yields an empty row instead of an out-of-range access.
  EXPECT_EQ(LibraryListRow(read, 9), "");

  // With a fixed probe the extension no longer matters: the same file now names caps.ELI and
  // leaves pads.lib without a name.
  ASSERT_EQ(LoadLibraryList(read, ListFile(), LibraryProbe::Component), ListRead::Ok);
  EXPECT_EQ(read.names[2], "Компоненты");
  EXPECT_EQ(read.names[1], "");
  ASSERT_EQ(LoadLibraryList(read, ListFile(), LibraryProbe::Pattern), ListRead::Ok);
  EXPECT_EQ(read.names[0], "");
  EXPECT_EQ(read.names[1], "Корпуса");
}

TEST_F(LibraryListFile, EmptyListIsSignatureAndZeroCount) {
  TLibraryList none;
  SaveLibraryList(none, ListFile(), LibraryProbe::ByExtension);
  // The expected bytes are the signature as a string followed by the count, with nothing after
  // them.
  TFileBuffer expected;
  PutString(expected, "ELIBLIST1.0");
  PutInt(expected, 0);
  const auto bytes = vqtest::ReadBytes(ListFile());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected.bytes);
  // Stale entries show that a successful load of an empty list clears both vectors.
  TLibraryList list{{"x"}, {"y"}};
  EXPECT_EQ(LoadLibraryList(list, ListFile(), LibraryProbe::ByExtension), ListRead::Ok);
  EXPECT_TRUE(list.paths.empty());
  EXPECT_TRUE(list.names.empty());
  // Nothing of the write is left beside the list: the three libraries and the list alone.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp_.Path()), fs::directory_iterator()), 4);
}

TEST_F(LibraryListFile, MissingOrForeignFileGivesAnEmptyList) {
  TLibraryList list{{"x"}, {"y"}};
  EXPECT_EQ(LoadLibraryList(list, ListFile(), LibraryProbe::ByExtension), ListRead::NoList);
  EXPECT_TRUE(list.paths.empty());
  // An empty file, a signature cut short (its length byte promises 11 characters and four follow)
  // and a pattern library. None has the full signature, so they count as no list, not as a damaged
  // one.
  for (const std::vector<char>& bytes :
       {std::vector<char>{}, std::vector<char>{'\x0b', 'E', 'L', 'I', 'B'},
        vqtest::ReadBytes(tmp_ / "pads.lib")}) {
    vqtest::WriteBytes(ListFile(), bytes);
    list = {{"x"}, {"y"}};
    EXPECT_EQ(LoadLibraryList(list, ListFile(), LibraryProbe::ByExtension), ListRead::NoList);
    EXPECT_TRUE(list.paths.empty());
    EXPECT_TRUE(list.names.empty());
  }
}

TEST_F(LibraryListFile, DamagedFileLeavesTheListAsItWas) {
  TLibraryList good;
  good.paths = {P("parts.eli"), P("pads.lib")};
  SaveLibraryList(good, ListFile(), LibraryProbe::ByExtension);
  const std::vector<char> whole = vqtest::ReadBytes(ListFile());
  // One length byte plus the 11 characters of the signature.
  const std::size_t sig = 12;  // the signature's bytes
  std::vector<std::vector<char>> damaged;
  // Cuts begin right after the signature, where even the count is gone, and end one byte short of
  // the whole file. Each must be reported as damaged, including those that still hold a complete
  // first path.
  for (std::size_t n = sig; n < whole.size(); ++n) damaged.emplace_back(whole.begin(), whole.begin() + n);
  std::vector<char> negative = whole;
  negative[sig] = '\x7f';  // count -1
  negative[sig + 1] = '\xff';
  damaged.push_back(negative);
  std::vector<char> huge = whole;
  huge[sig] = '\xff';  // 32767 paths in a few dozen bytes
  damaged.push_back(huge);
  for (const auto& bytes : damaged) {
    vqtest::WriteBytes(ListFile(), bytes);
    // Placeholder entries reveal a loader that fills the caller's list before it has read the
    // whole file.
    TLibraryList list{{"keep"}, {"name"}};
    EXPECT_EQ(LoadLibraryList(list, ListFile(), LibraryProbe::ByExtension), ListRead::Damaged)
        << bytes.size();
    EXPECT_EQ(list.paths, std::vector<std::string>{"keep"});
    EXPECT_EQ(list.names, std::vector<std::string>{"name"});
  }
}

// A list saved as its file gave it leaves the file as it is, a record past the file's count
// too (a list written anew would drop it); a list changed since is written.
TEST_F(LibraryListFile, AListSavedAsItWasReadLeavesItsFile) {
  // Saves a fresh list of these paths and returns the resulting bytes.
  const auto written = [this](std::vector<std::string> paths) {
    TLibraryList list;
    list.paths = std::move(paths);
    SaveLibraryList(list, ListFile(), LibraryProbe::ByExtension);
    return vqtest::ReadBytes(ListFile());
  };
  const std::vector<char> one = written({P("parts.eli")});
  std::vector<char> longer = written({P("parts.eli"), P("pads.lib")});
  // Both files share their layout up to the end of the first path, so copying the shorter over the
  // longer changes the count to one and leaves the second path as a trailing record.
  std::copy(one.begin(), one.end(), longer.begin());  // the count says one
  vqtest::WriteBytes(ListFile(), longer);

  TLibraryList list;
  ASSERT_EQ(LoadLibraryList(list, ListFile(), LibraryProbe::ByExtension), ListRead::Ok);
  EXPECT_EQ(list.paths, std::vector<std::string>{P("parts.eli")});
  // Writing the list anew would produce the bytes of `one`, so finding the longer file intact
  // proves that no write took place.
  SaveLibraryList(list, ListFile(), LibraryProbe::ByExtension);
  EXPECT_EQ(vqtest::ReadBytes(ListFile()), longer);
  // Added and taken away again: the list is as read.
  ASSERT_TRUE(AddLibraryToList(list, P("pads.lib"), LibraryProbe::ByExtension));
  // What counts is the list's content at the time of saving, not whether it was edited in between.
  RemoveLibraryFromList(list, 1);
  SaveLibraryList(list, ListFile(), LibraryProbe::ByExtension);
  EXPECT_EQ(vqtest::ReadBytes(ListFile()), longer);

  ASSERT_TRUE(AddLibraryToList(list, P("caps.ELI"), LibraryProbe::ByExtension));
  SaveLibraryList(list, ListFile(), LibraryProbe::ByExtension);
  // Loading again makes this the list as read, so the save after the file's removal shows that an
  // unchanged list is still written when its file is missing.
  ASSERT_EQ(LoadLibraryList(list, ListFile(), LibraryProbe::ByExtension), ListRead::Ok);
  EXPECT_EQ(list.paths, (std::vector<std::string>{P("parts.eli"), P("caps.ELI")}));
  // The file gone since it was read: the list makes it again.
  fs::remove(ListFile());
  SaveLibraryList(list, ListFile(), LibraryProbe::ByExtension);
  EXPECT_TRUE(fs::exists(ListFile()));
}

TEST_F(LibraryListFile, PathsTheFileCannotHoldAreRefused) {
  // A slash and 254 letters make 255 characters, the longest path that fits; one more is refused.
  const std::string longest = "/" + std::string(254, 'a');
  const std::string tooLong = "/" + std::string(255, 'a');
  const std::string cyrillic = "/" + std::string(127, 'a') + std::string(127, 'a') + "ж";  // 256
  struct Case {
    std::string path;
    bool fits;
  };
  // Cyrillic letters can be stored, Japanese ones and a malformed byte cannot. The path with a
  // real question mark must pass, so a refusal cannot rest on finding '?' in the converted text.
  const Case cases[] = {
      {longest, true},   {tooLong, false},        {cyrillic, false},
      {"/lib/Ёлка.lib", true}, {"/lib/日本.lib", false}, {"/lib/a\xff.lib", false},
      {"/lib/why?.lib", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitsLibraryList(c.path), c.fits) << c.path;
    TLibraryList list;
    // A refused path adds neither a path nor a name, which keeps the two vectors the same length.
    EXPECT_EQ(AddLibraryToList(list, c.path, LibraryProbe::ByExtension), c.fits) << c.path;
    EXPECT_EQ(list.paths.size(), c.fits ? 1u : 0u);
    EXPECT_EQ(list.names.size(), list.paths.size());

    // Saving a list that holds such a path refuses it and keeps the old file whole.
    TLibraryList old;
    old.paths = {P("parts.eli")};
    SaveLibraryList(old, ListFile(), LibraryProbe::ByExtension);
    const auto before = vqtest::ReadBytes(ListFile());
    TLibraryList bad;
    // The good path comes first, so a writer that put out entries as it went would already have
    // changed the file on reaching the bad one.
    bad.paths = {P("pads.lib"), c.path};
    if (c.fits) {
      SaveLibraryList(bad, ListFile(), LibraryProbe::ByExtension);
      ASSERT_EQ(LoadLibraryList(old, ListFile(), LibraryProbe::ByExtension), ListRead::Ok);
      EXPECT_EQ(old.paths, bad.paths);
    } else {
      EXPECT_THROW(SaveLibraryList(bad, ListFile(), LibraryProbe::ByExtension), CodecError)
          << c.path;
      EXPECT_EQ(vqtest::ReadBytes(ListFile()), before);
    }
  }
}

TEST_F(LibraryListFile, FailedWriteKeepsTheOldFile) {
  TLibraryList old;
  old.paths = {P("parts.eli")};
  SaveLibraryList(old, ListFile(), LibraryProbe::ByExtension);
  const auto before = vqtest::ReadBytes(ListFile());
  // A list the user made read-only is not replaced.
  fs::permissions(ListFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Names a different library from the saved one, so a write that went through would show in the
  // bytes.
  TLibraryList pads{{P("pads.lib")}, {}};
  EXPECT_THROW(SaveLibraryList(pads, ListFile(), LibraryProbe::ByExtension), FileIoError);
  EXPECT_EQ(vqtest::ReadBytes(ListFile()), before);
  // A folder in its place: nothing is written into it.
  fs::permissions(ListFile(), fs::perms::owner_all);
  fs::remove(ListFile());
  fs::create_directory(ListFile());
  EXPECT_THROW(SaveLibraryList(pads, ListFile(), LibraryProbe::ByExtension), FileIoError);
  // An empty folder also shows that no temporary file was left inside it.
  EXPECT_TRUE(fs::is_empty(ListFile()));
}

TEST_F(LibraryListFile, AddAndRemove) {
  TLibraryList list;
  ASSERT_TRUE(AddLibraryToList(list, P("parts.eli"), LibraryProbe::ByExtension));
  // The same path may be listed twice; adding does not look for duplicates.
  ASSERT_TRUE(AddLibraryToList(list, P("parts.eli"), LibraryProbe::ByExtension));  // twice
  ASSERT_TRUE(AddLibraryToList(list, P("pads.lib"), LibraryProbe::ByExtension));
  EXPECT_EQ(list.names, (std::vector<std::string>{"Компоненты", "Компоненты", "Корпуса"}));
  RemoveLibraryFromList(list, 0);
  // After the first removal two entries remain, so both -1 and 2 are out of range and are ignored.
  // Names are removed together with their paths.
  RemoveLibraryFromList(list, -1);
  RemoveLibraryFromList(list, 2);
  EXPECT_EQ(list.paths, (std::vector<std::string>{P("parts.eli"), P("pads.lib")}));
  EXPECT_EQ(list.names, (std::vector<std::string>{"Компоненты", "Корпуса"}));
  EXPECT_TRUE(fs::exists(P("parts.eli")));  // the library file itself is not touched
}

}  // namespace
}  // namespace common
