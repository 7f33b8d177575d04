#include "common/data_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// An installed copy nobody may write: the user's change goes to the run-time folder and is what
// the program reads from then on; the installed file stays as it came.
TEST(DataFile, UsersCopyIsWrittenAndThenReadFirst) {
  vqtest::TempFolder tmp;
  const DataFolders folders{tmp / "program", tmp / "user"};
  const fs::path list = fs::path("Data") / "selist.dat";
  fs::create_directories(tmp / "program" / "Data");
  std::ofstream(tmp / "program" / list) << "installed";

  EXPECT_EQ(DataFileToRead(folders, list), tmp / "program" / list);
  const fs::path written = DataFileToWrite(folders, list);
  EXPECT_EQ(written, tmp / "user" / list);
  EXPECT_TRUE(fs::is_directory(tmp / "user" / "Data"));
  EXPECT_EQ(DataFileToRead(folders, list), tmp / "program" / list) << "nothing written yet";
  std::ofstream(written) << "mine";
  EXPECT_EQ(DataFileToRead(folders, list), written);

  // A writable program folder is its own run-time folder: everything stays there.
  for (const DataFolders& same : {DataFolders{tmp / "program", tmp / "program"},
                                 DataFolders{tmp / "program", {}}}) {
    EXPECT_EQ(DataFileToRead(same, list), tmp / "program" / list);
    EXPECT_EQ(DataFileToWrite(same, list), tmp / "program" / list);
  }
}

TEST(DataFile, DialogsLeaveAProgramFolderNobodyMayWrite) {
  vqtest::TempFolder tmp;
  const DataFolders folders{tmp / "program", tmp / "user"};
  const std::string projects = (tmp / "user" / "Projects").string();
  struct Case { fs::path folder; std::string start; } cases[] = {
      {tmp / "program" / "Lib", projects},
      {tmp / "program", projects},
      {tmp / "program" / "Lib" / ".." / "Data", projects},
      {tmp / "elsewhere", (tmp / "elsewhere").string()},
      {tmp / "programs", (tmp / "programs").string()},  // a name that merely begins the same
      {tmp / "program" / ".." / "x", (tmp / "program" / ".." / "x").string()},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserDialogFolder(folders, c.folder.string()), c.start) << c.folder;
  EXPECT_TRUE(fs::is_directory(tmp / "user" / "Projects"));
  const std::string lib = (tmp / "program" / "Lib").string();
  EXPECT_EQ(UserDialogFolder({tmp / "program", tmp / "program"}, lib), lib);
}

}  // namespace
}  // namespace common
