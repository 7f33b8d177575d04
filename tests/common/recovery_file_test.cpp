#include "common/recovery_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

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

TEST(RecoveryFile, RestoreTakesTheNewest) {
  vqtest::TempFolder dir;
  EXPECT_TRUE(NewestRecoveryFile(dir.Path(), "recovery.tvq").empty());
  const auto now = fs::file_time_type::clock::now();
  const struct { const char* name; int ageSeconds; } files[] = {
      {"recovery.tvq", 30}, {"recovery.41.tvq", 10}, {"recovery.42.tvq", 20},
      {"recovery.41.tvqb0", 0}, {"board.tvq", 0}};
  for (const auto& f : files) {
    std::ofstream(dir / f.name) << "x";
    fs::last_write_time(dir / f.name, now - std::chrono::seconds(f.ageSeconds));
  }
  EXPECT_EQ(NewestRecoveryFile(dir.Path(), "recovery.tvq"), dir / "recovery.41.tvq");
  fs::last_write_time(dir / "recovery.tvq", now);
  EXPECT_EQ(NewestRecoveryFile(dir.Path(), "recovery.tvq"), dir / "recovery.tvq");
}

}  // namespace
}  // namespace common
