/*
 * Checks the pattern search from its text helpers up to whole runs over library files. Typed text
 * becomes ranges, size ranges are scaled from millimetres to world units, and a pattern passes
 * when its name, kind, counts, spacings and flags satisfy the filters. The file tests write real
 * libraries into a temporary folder, search them in path order and watch the hooks for matches,
 * skipped files and stop requests. Results and sources run in parallel, so sources[i] tells which
 * library patterns[i] came from.
 */
#include "common/patternsearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/cp1251.h"
#include "common/numformat.h"
#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

TEST(LowerCaseCp1251, FoldsLatinAndCyrillicCapitalsOnly) {
  EXPECT_EQ(LowerCaseCp1251("SO-8 Tsop"), "so-8 tsop");
  EXPECT_EQ(LowerCaseCp1251("АБВЖПРЯ"), "абвжпря");
  EXPECT_EQ(LowerCaseCp1251("Ёё"), "Ёё");  // outside the folded range of the code page
  EXPECT_EQ(LowerCaseCp1251("абв Ω 1"), "абв Ω 1");
  // 0xD0 starts a two-byte UTF-8 character, but the second byte is absent. The lone byte has to
  // come back unchanged, without a read past the end of the string.
  EXPECT_EQ(LowerCaseCp1251(std::string("\xD0", 1)), std::string("\xD0", 1));  // cut short
}

TEST(NameContains, MatchesAnyCaseAsASubstring) {
  struct Case {
    const char* key;
    const char* name;
    bool match;
  };
  // An empty key matches any name, and a key longer than the name cannot match. Because the
  // folding leaves Ё alone, that letter matches only in the same case.
  const Case cases[] = {
      {"so", "SO-8", true},       {"so", "TSOP", true},       {"so", "msop", true},
      {"", "anything", true},     {"DIP14", "DIP", false},    {"корпус", "КОРПУС-1", true},
      {"ё", "Ё", false},          {"Ё", "Ёлка", true},        {"qfn", "QFP", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NameContains(c.key, c.name), c.match) << c.key << " " << c.name;
}

// One row of the parser table: the typed text, the expected return value and the ranges left in
// the filter, which are checked for failed input too.
struct ParseCase {
  const char* text;
  bool ok;
  TFilter ranges;
};

TEST(ParseRangeList, Table) {
  // A single value becomes a range with equal ends, empty items are passed over, and reversed ends
  // are kept as typed. A dash after a semicolon joins onto the range before it, so "1;-5" gives 1
  // to 5. On a fault the ranges read so far remain, and an unfinished one has 0 as its high end:
  // "3;4-" leaves {3, 3} and {4, 0}.
  const ParseCase cases[] = {
      {"", true, {}},
      {"8-16", true, {{8, 16}}},
      {"16-8", true, {{16, 8}}},
      {"1.27-2.54;5", true, {{1.27, 2.54}, {5, 5}}},
      {"1;2;;3", true, {{1, 1}, {2, 2}, {3, 3}}},
      {"1;-5", true, {{1, 5}}},
      {" 8 pins - 1 0", true, {{8, 10}}},  // blanks and letters are ignored
      {"5-", false, {{5, 0}}},             // the unfinished range stays, matching nothing
      {"1-2-3", false, {{1, 0}}},
      {"1-;4", false, {{1, 0}}},
      {"-5", false, {}},                   // nothing to close onto
      {"-", false, {}},
      {"3;4-", false, {{3, 3}, {4, 0}}},
  };
  for (const ParseCase& c : cases) {
    TFilter f{{99, 99}};  // replaced, never appended to
    EXPECT_EQ(ParseRangeList(f, c.text, '.'), c.ok) << c.text;
    EXPECT_EQ(f, c.ranges) << c.text;
  }
}

TEST(ParseRangeList, ForeignSeparatorIsAConversionError) {
  TFilter f;
  // A wrong decimal separator throws instead of returning false, so callers have two kinds of
  // failure to handle.
  EXPECT_THROW(ParseRangeList(f, "1,5", '.'), ConversionError);
  EXPECT_TRUE(ParseRangeList(f, "1,5", ','));
  EXPECT_EQ(f, (TFilter{{1.5, 1.5}}));
}

TEST(InRanges, Table) {
  // Both ends are inclusive, and 17 falls into the gap between the two ranges. An empty list
  // accepts every value, whereas a reversed range accepts none, because no number is both at least
  // 16 and at most 8.
  const TFilter r{{8, 16}, {20, 20}};
  EXPECT_TRUE(InRanges({}, 123.0));
  EXPECT_TRUE(InRanges(r, 8));
  EXPECT_TRUE(InRanges(r, 16));
  EXPECT_TRUE(InRanges(r, 20));
  EXPECT_FALSE(InRanges(r, 17));
  EXPECT_FALSE(InRanges(r, 7.9999));
  EXPECT_FALSE(InRanges({{16, 8}}, 10));
  EXPECT_FALSE(InRanges({{5, 0}}, 5));
  // The tolerance widens the range slightly at its ends: 0.0004 above the limit still passes and
  // 0.0006 does not.
  EXPECT_TRUE(InRanges({{1.0, 1.0}}, 1.0004, kSizeTolerance));
  EXPECT_FALSE(InRanges({{1.0, 1.0}}, 1.0006, kSizeTolerance));
}

TEST(KindRanges, NeighboursShareARange) {
  EXPECT_EQ(KindRanges({true, true, true, false, false, true, false, false}),
            (TFilter{{0, 2}, {5, 5}}));
  EXPECT_EQ(KindRanges({true, true, true, true, true, true, true, true}), (TFilter{{0, 7}}));
  EXPECT_EQ(KindRanges({false, true, false, true, false, false, false, true}),
            (TFilter{{1, 1}, {3, 3}, {7, 7}}));
  // With nothing checked the list is empty, which InRanges would take as no restriction.
  // AnyKindChecked lets a caller tell that state apart.
  EXPECT_TRUE(KindRanges({}).empty());
  EXPECT_FALSE(AnyKindChecked({}));
}

// Builds a record without real pads, shapes or holes. The two entries in each list are the unused
// entry 0 and the end mark.
TComRecord Pattern(const std::string& name, int kind, int c1, int c2, double s1, double s2,
                   std::array<bool, 4> flags = {}) {
  TComRecord p;
  p.name = name;
  p.kind = kind;
  p.count1 = c1;
  p.count2 = c2;
  p.spacing1 = s1;
  p.spacing2 = s2;
  p.flags = flags;
  p.pads.resize(2);
  p.shapes.resize(2);
  p.holes.resize(2);
  return p;
}

TEST(PatternPasses, Filters) {
  constexpr double mm = 3.0;  // world units per millimetre
  TSearchFilters f;
  ASSERT_TRUE(ParseRangeList(f.size1, "1.27-2.54;5", '.'));
  // Patterns store spacings in world units, so the typed millimetres are multiplied by 3: 1.27 to
  // 2.54 becomes 3.81 to 7.62, and 5 becomes 15. A spacing of 5.0 passes because it lies inside
  // the first range, not because 5 was typed.
  ScaleRanges(f.size1, mm);
  struct Case {
    double spacing;
    bool pass;
  };
  for (const Case c : {Case{3.81, true}, Case{7.62, true}, Case{15.0, true}, Case{5.0, true},
                       Case{3.8, false}, Case{7.63, false}, Case{14.99, false}})
    EXPECT_EQ(PatternPasses(Pattern("P", 0, 0, 0, c.spacing, 0), f), c.pass) << c.spacing;

  // A typed 0.65 mm is 1.9500000000000002 units; the file holds 1.95.
  TSearchFilters pitch;
  ASSERT_TRUE(ParseRangeList(pitch.size2, "0.65", '.'));
  ScaleRanges(pitch.size2, mm);
  // Makes sure the rounding difference is really there. Without it the next check would pass even
  // with an exact comparison.
  EXPECT_NE(pitch.size2[0].low, 1.95);
  EXPECT_TRUE(PatternPasses(Pattern("SSOP", 1, 0, 0, 0, 1.95), pitch));

  TSearchFilters fixed;
  // A set filter entry rejects patterns that have the flag at the same index. Flags 1 to 3 do not
  // matter here, since their filter entries are off.
  fixed.fixed[0] = true;
  EXPECT_FALSE(PatternPasses(Pattern("DIP", 1, 8, 0, 0, 0, {true, false, false, false}), fixed));
  EXPECT_TRUE(PatternPasses(Pattern("DIP", 1, 8, 0, 0, 0, {false, true, true, true}), fixed));
  TSearchFilters loose;
  EXPECT_TRUE(PatternPasses(Pattern("DIP", 1, 8, 0, 0, 0, {true, true, true, true}), loose));

  TSearchFilters counts;
  // The filters combine, so a pattern must pass them all. DIP-14 does, and each of the three
  // others breaks exactly one: the kind, the count or the name.
  ASSERT_TRUE(ParseRangeList(counts.count1, "8-16", '.'));
  counts.kinds = KindRanges({false, true, false, false, false, false, false, false});
  counts.key = "dip";
  EXPECT_TRUE(PatternPasses(Pattern("DIP-14", 1, 14, 0, 0, 0), counts));
  EXPECT_FALSE(PatternPasses(Pattern("DIP-14", 2, 14, 0, 0, 0), counts));
  EXPECT_FALSE(PatternPasses(Pattern("DIP-20", 1, 20, 0, 0, 0), counts));
  EXPECT_FALSE(PatternPasses(Pattern("SO-14", 1, 14, 0, 0, 0), counts));
}

// Gives each test its own temporary folder, as the test framework creates a new fixture object per
// test. Write turns a list of records into a library file there and returns its path.
class PatternSearchFiles : public ::testing::Test {
 protected:
  std::string Write(const char* file, const std::string& name, std::vector<TComRecord> patterns) {
    TLibrary lib;
    InitPatternLibrary(lib);
    lib.name = name;
    lib.comment = name + " comment";
    lib.patterns = std::move(patterns);
    // The count is kept apart from the vector, so it must be brought into line before the library
    // is written.
    lib.count = static_cast<std::int32_t>(lib.patterns.size());
    const fs::path p = tmp_.Path() / file;
    WritePatternLibrary(lib, p);
    return p.string();
  }
  vqtest::TempFolder tmp_;
};

TEST_F(PatternSearchFiles, SearchesLibrariesInOrderAndSkipsBadOnes) {
  const std::string a = Write("a.lib", "Первая", {Pattern("DIP-8", 1, 8, 0, 7.62, 0),
                                                  Pattern("SO-8", 1, 8, 0, 3.81, 0),
                                                  Pattern("Корпус", 0, 0, 0, 0, 0)});
  const std::string b = Write("b.lib", "Вторая", {Pattern("TSOP-48", 1, 48, 0, 1.5, 0),
                                                  Pattern("msop-10", 1, 10, 0, 1.5, 0)});
  const fs::path bad = tmp_.Path() / "bad.lib";
  std::ofstream(bad) << "NOTALIB";
  const fs::path folder = tmp_.Path() / "folder.lib";
  fs::create_directory(folder);

  TSearchFilters f;
  f.key = "SO";
  TLibrary results;
  std::vector<TSearchSource> sources;
  std::vector<std::pair<std::string, SearchSkip>> skipped;
  std::vector<int> counts;
  TSearchHooks hooks;
  hooks.skipped = [&](const std::string& p, SearchSkip why) { skipped.emplace_back(p, why); };
  hooks.found = [&](int n) { counts.push_back(n); };
  // The missing file and the folder are passed over without a call to the skipped hook. Only the
  // existing file with foreign content is reported, and the search still goes on to b.lib.
  const std::vector<std::string> paths{a, bad.string(), (tmp_.Path() / "gone.lib").string(),
                                       folder.string(), b};
  EXPECT_EQ(SearchPatternLibraries(paths, f, results, sources, hooks), SearchEnd::Done);
  ASSERT_EQ(results.count, 3);
  EXPECT_EQ(results.selected, 0);
  EXPECT_EQ(results.patterns[0].name, "SO-8");
  EXPECT_EQ(results.patterns[1].name, "TSOP-48");
  EXPECT_EQ(results.patterns[2].name, "msop-10");
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources[0].name, "Первая");
  EXPECT_EQ(sources[2].path, b);
  // The found hook receives the running total across libraries, not a count per library.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].first, bad.string());
  EXPECT_EQ(skipped[0].second, SearchSkip::NotALibrary);

  // The results save as a library of their own and read back.
  results.name = "Search";
  const fs::path saved = tmp_.Path() / "found.lib";
  WritePatternLibrary(results, saved);
  TLibrary back;
  ASSERT_EQ(ReadPatternLibrary(back, saved), LibraryRead::Ok);
  EXPECT_EQ(back.count, 3);
  EXPECT_EQ(back.patterns[1].name, "TSOP-48");

  // A truncated library is skipped as damaged.
  const fs::path cut = tmp_.Path() / "cut.lib";
  fs::copy_file(a, cut);
  fs::resize_file(cut, fs::file_size(cut) / 2);
  // The hook only appends, so the entry for bad.lib has to go before the next search is checked.
  skipped.clear();
  SearchPatternLibraries({cut.string(), b}, f, results, sources, hooks);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].second, SearchSkip::Damaged);
  // Each search starts its results afresh: the two matches from b.lib remain, and neither the
  // earlier three nor anything from the damaged file is kept.
  EXPECT_EQ(results.count, 2);
}

TEST_F(PatternSearchFiles, StoppingEndsAfterTheLibraryWithNoResults) {
  const std::string a = Write("a.lib", "A", {Pattern("X1", 0, 0, 0, 0, 0), Pattern("X2", 0, 0, 0, 0, 0)});
  const std::string b = Write("b.lib", "B", {Pattern("X3", 0, 0, 0, 0, 0)});
  int yields = 0;
  TSearchHooks hooks;
  // Returns false from the first call on, because yields is already 1 when compared. The second
  // call shows that the request takes effect at the end of the library, not at once.
  hooks.yield = [&] { return ++yields < 1; };
  TLibrary results;
  std::vector<TSearchSource> sources;
  EXPECT_EQ(SearchPatternLibraries({a, b}, {}, results, sources, hooks), SearchEnd::Stopped);
  EXPECT_EQ(yields, 2);  // the library under way was finished, the next one not begun
  // The empty filter lets X1 and X2 through, yet a stopped search hands back neither patterns nor
  // sources.
  EXPECT_EQ(results.count, 0);
  EXPECT_TRUE(results.patterns.empty());
  EXPECT_TRUE(sources.empty());
}

TEST_F(PatternSearchFiles, LibraryRowsAndScopes) {
  const std::string a = Write("a.lib", "Имя", {});
  std::string row;
  ASSERT_TRUE(SearchLibraryRow(a, row));
  EXPECT_EQ(row, "Имя (Имя comment)");
  const fs::path other = tmp_.Path() / "other.lib";
  std::ofstream(other) << "something else";
  // A file that exists but is no library still gets a row, with name and comment empty. Only the
  // missing file makes the call return false.
  ASSERT_TRUE(SearchLibraryRow(other.string(), row));
  EXPECT_EQ(row, " ()");
  EXPECT_FALSE(SearchLibraryRow((tmp_.Path() / "none.lib").string(), row));

  // Connected drops the empty slot. Selected follows the order of the given indexes and ignores 7
  // and -1, which lie outside the known list, so {2, 7, -1, 0} gives k2 and then k0.
  const std::vector<std::string> connected{"c1", "", "c3"};
  const std::vector<std::string> known{"k0", "k1", "k2"};
  EXPECT_EQ(CollectSearchLibraries(SearchScope::Connected, connected, known, {}),
            (std::vector<std::string>{"c1", "c3"}));
  EXPECT_EQ(CollectSearchLibraries(SearchScope::Selected, connected, known, {2, 7, -1, 0}),
            (std::vector<std::string>{"k2", "k0"}));
  EXPECT_EQ(CollectSearchLibraries(SearchScope::All, connected, known, {}), known);
}

}  // namespace
}  // namespace common

namespace common {
namespace {

TEST(BuildPatternFilters, ReadsEveryEditAndTellsEachFaultOnce) {
  TSearchInput in;
  in.name = "dip";
  in.kinds = {true, true, true, false, false, true, false, false};
  in.count1 = "8-16";
  in.count2 = "5-";
  in.size1 = "1.27-2.54;5";
  in.size2 = "-5";
  in.fixed = {true, false, false, true};
  int faults = 0;
  // The faults come from "5-" and "-5", one call each, and the remaining edits are still read.
  // Only the sizes are scaled by 3; the counts stay 8 to 16. The faulty count keeps {5, 0}, which
  // matches nothing, while the faulty size is left empty and so restricts nothing.
  const TSearchFilters f = BuildPatternFilters(in, 3.0, '.', [&] { ++faults; });
  EXPECT_EQ(faults, 2);
  EXPECT_EQ(f.key, "dip");
  EXPECT_EQ(f.kinds, (TFilter{{0, 2}, {5, 5}}));
  EXPECT_EQ(f.count1, (TFilter{{8, 16}}));
  EXPECT_EQ(f.count2, (TFilter{{5, 0}}));
  ASSERT_EQ(f.size1.size(), 2u);
  EXPECT_DOUBLE_EQ(f.size1[0].low, 3.81);
  EXPECT_DOUBLE_EQ(f.size1[1].high, 15.0);
  EXPECT_TRUE(f.size2.empty());
  EXPECT_EQ(f.fixed, in.fixed);
  in.size1 = "1,5";
  // A conversion error is not counted as a fault but passes through to the caller, so no filters
  // are returned.
  EXPECT_THROW(BuildPatternFilters(in, 3.0, '.', {}), ConversionError);
}

}  // namespace
}  // namespace common
