/*
 * Checks the component search in two parts: the matching of one component against a query, and the
 * walk over library files. The walk test writes real libraries to a temporary folder, then
 * searches them by path beside a damaged and a missing one.
 */
#include "common/componentsearch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace common {
namespace {

// Builds a component of one section, the smallest that can match.
TRecAr Part(const std::string& name, const std::string& prefix, const std::string& value,
            const std::string& pattern) {
  TRecAr c(1);
  c[0].present = true;
  c[0].componentName = name;
  c[0].prefix = prefix;
  c[0].value = value;
  c[0].pattern.name = pattern;
  return c;
}

TEST(ComponentSearch, FieldsMatchInAnyCaseEmptyMatchesAll) {
  const TRecAr r = Part("Резистор", "R", "10k", "SOIC-8");
  struct Case {
    TComponentQuery q;
    bool match;
  };
  // All filled fields must match: "10K" fits the value, yet pattern "x" fails the case. The query
  // must lie within the field, so the longer "резисторы" misses.
  for (const Case& c : {Case{{}, true}, Case{{"РЕЗ", "", "", ""}, true}, Case{{"", "r", "", ""}, true},
                        Case{{"", "", "", "soic"}, true}, Case{{"", "", "10K", "x"}, false},
                        Case{{"резисторы", "", "", ""}, false}})
    EXPECT_EQ(ComponentMatches(r, c.q), c.match) << c.q.name << c.q.prefix << c.q.pattern;
  // A component without sections fails even the empty query.
  EXPECT_FALSE(ComponentMatches({}, {}));
}

TEST(ComponentSearch, LibrariesInListOrderDamagedOnesReportedAndSkipped) {
  vqtest::TempFolder tmp;
  auto write = [&](const char* file, const char* libName, std::vector<TRecAr> comps) {
    TELibrary lib;
    InitELibrary(lib);
    lib.name = libName;
    lib.components = std::move(comps);
    WriteComponentLibrary(lib, tmp / file);
    return (tmp / file).string();
  };
  const std::string a = write("a.eli", "A", {Part("K155", "D", "", ""), Part("Cap", "C", "", "")});
  const std::string b = write("b.eli", "B", {Part("k561", "D", "", "")});
  const std::string bad = (tmp / "bad.eli").string();
  std::ofstream(bad) << "QVELIB4 but cut";
  TComponentSearch s;
  int ticks = 0;
  // The order b, then a shows in the results: k561 comes first, K155 second.
  SearchComponentLibraries(s, {b, bad, (tmp / "gone.eli").string(), a}, {"K", "", "", ""},
                           [&] { ++ticks; });
  ASSERT_EQ(s.found.components.size(), 2u);
  EXPECT_EQ(s.found.components[0][0].componentName, "k561");
  EXPECT_EQ(s.hits[1].libraryPath, a);
  EXPECT_EQ(s.hits[1].libraryName, "A");
  EXPECT_EQ(s.hits[1].index, 0);
  // The missing file is not listed here, unlike the damaged one.
  EXPECT_EQ(s.unreadable, std::vector<std::string>{bad});
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace common
