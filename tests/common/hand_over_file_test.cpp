// The names and the removal of the schematic program's hand-over files.
#include "common/hand_over_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The pattern reads only the last path component, so the /run/u/ prefix does no harm. A numbered
// name needs digits on both sides of the dash: 12-3 passes, while 12, 12-, a-1 and -1 fail.
TEST(HandOverFile, Names) {
  const struct {
    const char* name;
    bool handOver;
  } cases[] = {
      {"tvqsxq.sxq", true},         {"/run/u/tvqsxq.12-3.sxq", true},
      {"tvqsxq.12.sxq", false},     {"tvqsxq.12-.sxq", false},
      {"tvqsxq.a-1.sxq", false},    {"tvqsxq.12-3.tvq", false},
      {"design.sxq", false},        {"tvqsxq.sxq.bak", false},
      {"mytvqsxq.1-1.sxq", false},  {"tvqsxq.-1.sxq", false},
  };
  for (const auto& c : cases) EXPECT_EQ(common::IsHandOverFileName(c.name), c.handOver) << c.name;
}

TEST(HandOverFile, NewNamesAreFreeAndOnlyAReadHandOverFileIsRemoved) {
  vqtest::TempFolder temp;
  const fs::path base = temp.Path() / "run";
  const auto folder = common::PrivateHandOverFolder(base);
  ASSERT_TRUE(folder.has_value());
  const fs::path first = common::NewHandOverFile(*folder);
  EXPECT_TRUE(common::IsHandOverFileName(first));
  std::ofstream(first) << "x";
  // The first name is already taken on disk when the second is asked for, so the two must differ.
  const fs::path second = common::NewHandOverFile(*folder);
  EXPECT_NE(first, second);
  std::ofstream(second) << "x";

  // Another name in the folder, a hand-over name elsewhere, a link: all stay.
  const fs::path other = *folder / "design.sxq";
  // This copy has a valid hand-over name, which leaves its place outside the folder as the only
  // ground for refusal.
  const fs::path elsewhere = temp.Path() / first.filename();
  std::ofstream(other) << "x";
  std::ofstream(elsewhere) << "x";
  // The link's name fits the pattern and it lies in the right folder, so only its being a link can
  // make the removal fail.
  const fs::path link = *folder / "tvqsxq.1-1.sxq";
  fs::create_symlink(elsewhere, link);
  EXPECT_FALSE(common::RemoveReadHandOverFile(other, base));
  EXPECT_FALSE(common::RemoveReadHandOverFile(elsewhere, base));
  EXPECT_FALSE(common::RemoveReadHandOverFile(link, base));
  // The same file is removed further down once the real base is given; an empty base must refuse
  // it.
  EXPECT_FALSE(common::RemoveReadHandOverFile(first, {}));
  EXPECT_TRUE(fs::exists(other) && fs::exists(elsewhere) && fs::exists(first));

  // The hand-over file itself, also named through a roundabout path.
  EXPECT_TRUE(common::RemoveReadHandOverFile(first, base));
  EXPECT_TRUE(common::RemoveReadHandOverFile(*folder / ".." / common::kHandOverFolderName /
                                                 second.filename(),
                                             base));
  EXPECT_FALSE(fs::exists(first) || fs::exists(second));
}

}  // namespace
