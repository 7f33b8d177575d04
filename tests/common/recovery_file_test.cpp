#include "common/recovery_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

TEST(RecoveryFile, EachRunningCopyKeepsItsOwnFile) {
  vqtest::TempFolder dir;
  const std::string pid = std::to_string(::getpid());
  fs::path second;
  {
    RecoveryFileClaim first(dir.Path(), "recovery.tvq");
    EXPECT_EQ(first.Path(), dir / "recovery.tvq");
    RecoveryFileClaim other(dir.Path(), "recovery.tvq");
    second = other.Path();
    EXPECT_EQ(second, dir / ("recovery." + pid + ".tvq"));
    RecoveryFileClaim third(dir.Path(), "recovery.tvq");
    EXPECT_EQ(third.Path(), dir / ("recovery." + pid + "-2.tvq"));
    // Another program's file in the same folder is its own matter.
    RecoveryFileClaim schematic(dir.Path(), "recovery.sxq");
    EXPECT_EQ(schematic.Path(), dir / "recovery.sxq");
  }
  // Once the first copy has ended, the next start has the plain name again.
  RecoveryFileClaim again(dir.Path(), "recovery.tvq");
  EXPECT_EQ(again.Path(), dir / "recovery.tvq");
  RecoveryFileClaim moved = std::move(again);
  EXPECT_EQ(moved.Path(), dir / "recovery.tvq");
  EXPECT_EQ(RecoveryFileClaim(dir.Path(), "recovery.tvq").Path(), second);
}

TEST(RecoveryFile, NamesOfRecoveryFiles) {
  struct Case { const char* name; bool recovery; };
  for (const Case c : {Case{"recovery.tvq", true}, Case{"recovery.123.tvq", true},
                       Case{"recovery.123-2.tvq", true}, Case{"/a/b/recovery.9.tvq", true},
                       Case{"recovery.tvqb0", false}, Case{"recovery.12.tvqb1", false},
                       Case{"recovery.sxq", false}, Case{"recovery.x.tvq", false},
                       Case{"recovery..tvq", false}, Case{"recovery.-1.tvq", false},
                       Case{"myrecovery.tvq", false}, Case{"board.tvq", false}}) {
    EXPECT_EQ(IsRecoveryFileName(c.name, "recovery.tvq"), c.recovery) << c.name;
  }
}

// Files written `ageSeconds` ago.
void Write(const fs::path& dir, std::initializer_list<std::pair<const char*, int>> files) {
  const auto now = fs::file_time_type::clock::now();
  for (const auto& [name, age] : files) {
    std::ofstream(dir / name) << "x";
    fs::last_write_time(dir / name, now - std::chrono::seconds(age));
  }
}

std::vector<std::string> Names(const std::vector<RecoveryFileEntry>& files) {
  std::vector<std::string> names;
  for (const RecoveryFileEntry& f : files) names.push_back(f.path.filename().string());
  return names;
}

TEST(RecoveryFile, RestoreOffersEveryCopysFileNewestFirst) {
  vqtest::TempFolder dir;
  EXPECT_TRUE(RecoveryFiles(dir.Path(), "recovery.tvq").empty());
  EXPECT_EQ(RecoveryFileToRestore({}, nullptr), std::nullopt);
  Write(dir.Path(), {{"recovery.tvq", 30}, {"recovery.41.tvq", 10}, {"recovery.42.tvq", 20},
                     {"recovery.41.tvqb0", 0}, {"board.tvq", 0}});
  const auto files = RecoveryFiles(dir.Path(), "recovery.tvq");
  EXPECT_EQ(Names(files),
            (std::vector<std::string>{"recovery.41.tvq", "recovery.42.tvq", "recovery.tvq"}));
  EXPECT_EQ(RecoveryFiles(dir.Path(), "recovery.tvq").front().path, dir / "recovery.41.tvq");

  // Without a chooser, or with one file only, the newest; else what the user picked.
  EXPECT_EQ(RecoveryFileToRestore(files, nullptr), dir / "recovery.41.tvq");
  std::vector<std::string> offered;
  const RecoveryFileChooser pickLast = [&](const std::vector<RecoveryFileEntry>& f) {
    offered = Names(f);
    return std::optional(f.back().path);
  };
  EXPECT_EQ(RecoveryFileToRestore(files, pickLast), dir / "recovery.tvq");
  EXPECT_EQ(offered, Names(files));
  EXPECT_EQ(RecoveryFileToRestore(files, [](const auto&) { return std::optional<fs::path>(); }),
            std::nullopt);
  offered.clear();
  EXPECT_EQ(RecoveryFileToRestore({files[1]}, pickLast), dir / "recovery.42.tvq");
  EXPECT_TRUE(offered.empty()) << "one file asks nothing";
}

// Further copies never reuse a name: eleven of their files leave the ten newest, the older one
// going with its pictures; the plain file and this copy's own file stay whatever their age.
TEST(RecoveryFile, ElevenFurtherCopiesFilesLeaveTen) {
  vqtest::TempFolder dir;
  for (int i = 0; i < 11; ++i) {
    const std::string name = "recovery." + std::to_string(100 + i) + ".tvq";
    Write(dir.Path(), {{name.c_str(), 100 - i}});
  }
  Write(dir.Path(), {{"recovery.tvq", 1000}, {"recovery.100.tvqb0", 0}, {"recovery.100.tvqb1", 0},
                     {"recovery.777.sxq", 5000}});
  PruneRecoveryFiles(dir.Path(), "recovery.tvq", dir / "recovery.tvq");
  EXPECT_EQ(RecoveryFiles(dir.Path(), "recovery.tvq").size(), 11u);  // ten and the plain one
  EXPECT_FALSE(fs::exists(dir / "recovery.100.tvq"));  // the oldest
  EXPECT_FALSE(fs::exists(dir / "recovery.100.tvqb0"));
  EXPECT_FALSE(fs::exists(dir / "recovery.100.tvqb1"));
  EXPECT_TRUE(fs::exists(dir / "recovery.101.tvq"));
  EXPECT_TRUE(fs::exists(dir / "recovery.tvq"));
  EXPECT_TRUE(fs::exists(dir / "recovery.777.sxq"));

  // This copy's own file is never taken, old as it may be; nor does it count among the ten.
  Write(dir.Path(), {{"recovery.5.tvq", 9000}});
  PruneRecoveryFiles(dir.Path(), "recovery.tvq", dir / "recovery.5.tvq");
  EXPECT_TRUE(fs::exists(dir / "recovery.5.tvq"));
  EXPECT_EQ(RecoveryFiles(dir.Path(), "recovery.tvq").size(), 12u);

  // A start clears them as well.
  Write(dir.Path(), {{"recovery.99.tvq", 8000}});
  { RecoveryFileClaim claim(dir.Path(), "recovery.tvq"); }
  EXPECT_FALSE(fs::exists(dir / "recovery.99.tvq"));
  EXPECT_FALSE(fs::exists(dir / "recovery.5.tvq"));
}

}  // namespace
}  // namespace common
