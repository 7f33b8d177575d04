#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The folder test looks at the permission bits as well, so a folder made read-only counts as
// read-only even for the administrator the tests may run as.
TEST(DataFolder, ReadOnlyProgramFolderSendsRunTimeFilesToTheUsersFolder) {
  vqtest::TempFolder tmp;
  const fs::path program = tmp / "program";
  const fs::path user = tmp / "user";
  fs::create_directories(program);
  fs::create_directories(user);
  const auto userFolder = [&] { return user; };

  EXPECT_TRUE(FolderWritable(program));
  EXPECT_EQ(RunTimeFolder(program, FolderWritable, userFolder), program);

  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec);
  EXPECT_FALSE(FolderWritable(program));
  // The same answer at every start: the files are found again.
  EXPECT_EQ(RunTimeFolder(program, FolderWritable, userFolder), user);
  EXPECT_EQ(RunTimeFolder(program, FolderWritable, userFolder), user);
  // Without a folder of the user's the program folder stays, and a write there says why.
  EXPECT_EQ(RunTimeFolder(program, FolderWritable, [] { return fs::path(); }), program);
  EXPECT_FALSE(FolderWritable(tmp / "missing"));
  fs::permissions(program, fs::perms::owner_all);
}

}  // namespace
}  // namespace platform
