// Printing to a PDF file the user already has, from each program's File menu, as the user gives
// it: the print dialog answered with that file. A job that cannot be finished leaves the earlier
// printout as it was and says which file; a job that finishes replaces it with a whole PDF.
#include <gtest/gtest.h>

#include <QAction>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/command_walk.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The disk fills while the job writes: every write past `bytes` into a file fails, as it does
// on a full disk or past a quota.
class DiskFullAfter {
 public:
  explicit DiskFullAfter(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFullAfter() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  DiskFullAfter(const DiskFullAfter&) = delete;
  DiskFullAfter& operator=(const DiskFullAfter&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = SIG_DFL;
};

std::string Bytes(const fs::path& file) {
  const std::vector<char> b = vqtest::ReadBytes(file);
  return std::string(b.begin(), b.end());
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::string kEarlier = "%PDF-1.4\n% the user's earlier printout\n%%EOF\n";

// Gives `print` (the program's print command) with its print dialog answered by `pdf`, once on
// a disk that fills as the job writes and once as it should go, and checks what became of the
// user's earlier printout.
void PrintOverAnEarlierPdf(QWidget* main, QAction* print, const fs::path& pdf) {
  ASSERT_NE(print, nullptr);
  const fs::path folder = pdf.parent_path();
  fs::create_directories(folder);
  vqtest::AnsweringDriver driver(main);
  driver.FileAnswer = [&pdf](QWidget*) { return std::optional<std::string>(pdf.string()); };
  const auto told = [&driver, &pdf] {
    return std::count_if(driver.Told.begin(), driver.Told.end(), [&pdf](const std::string& t) {
      return t.find(pdf.string()) != std::string::npos;
    });
  };
  {
    SCOPED_TRACE("the disk fills during the job");
    vqtest::WriteBytes(pdf, std::vector<char>(kEarlier.begin(), kEarlier.end()));
    const std::vector<std::string> before = FilesIn(folder);
    {
      DiskFullAfter full(200);
      driver.Run([print] { print->trigger(); });
    }
    EXPECT_EQ(Bytes(pdf), kEarlier) << "the earlier printout is kept";
    EXPECT_EQ(told(), 1) << "the failure names the file";
    EXPECT_EQ(FilesIn(folder), before) << "nothing is left beside it";
  }
  {
    SCOPED_TRACE("the job goes well");
    driver.Told.clear();
    const std::vector<std::string> before = FilesIn(folder);
    driver.Run([print] { print->trigger(); });
    const std::string printed = Bytes(pdf);
    EXPECT_EQ(printed.rfind("%PDF", 0), 0u);
    EXPECT_NE(printed, kEarlier);
    EXPECT_NE(printed.find("%%EOF", printed.size() > 8 ? printed.size() - 8 : 0), std::string::npos)
        << "a whole PDF";
    EXPECT_EQ(told(), 0);
    EXPECT_EQ(FilesIn(folder), before);
  }
}

// Gives `print` with its print dialog answered by a file that nothing can be written to: a device
// that takes no byte (as a full disk), a pipe, and a file in a folder that cannot be made (its
// place holds a file). The user is told which file, once; a device or a pipe stays what it was.
void PrintWhereNothingCanBeWritten(QWidget* main, QAction* print, const fs::path& folder) {
  ASSERT_NE(print, nullptr);
  fs::create_directories(folder);
  struct Target {
    std::string what;
    fs::path pdf;
  };
  std::vector<Target> targets;
  // Made here: the system's own devices are never a test's target. Making a device takes the
  // administrator's right; a pipe does not.
  if (::mknod((folder / "full.pdf").c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0)
    targets.push_back({"a device that takes nothing", folder / "full.pdf"});
  ASSERT_EQ(::mkfifo((folder / "pipe.pdf").c_str(), 0666), 0);
  targets.push_back({"a pipe", folder / "pipe.pdf"});
  vqtest::WriteBytes(folder / "file", std::vector<char>{'x'});
  targets.push_back({"a folder that cannot be made", folder / "file" / "board.pdf"});
  for (const Target& t : targets) {
    SCOPED_TRACE(t.what);
    const fs::file_type type = fs::symlink_status(t.pdf).type();
    vqtest::AnsweringDriver driver(main);
    driver.FileAnswer = [&t](QWidget*) { return std::optional<std::string>(t.pdf.string()); };
    const std::vector<std::string> before = FilesIn(folder);
    driver.Run([print] { print->trigger(); });
    const auto told = std::count_if(driver.Told.begin(), driver.Told.end(), [&t](const std::string& m) {
      return m.find(t.pdf.string()) != std::string::npos;
    });
    EXPECT_EQ(told, 1) << "the failure names the file";
    EXPECT_EQ(FilesIn(folder), before) << "nothing is left beside it";
    EXPECT_EQ(fs::symlink_status(t.pdf).type(), type) << "what was there is still there";
  }
}

using LayoutPrintToFile = layout::testing::EditorWindow;

TEST_F(LayoutPrintToFile, AJobThatCannotFinishKeepsTheEarlierPdfAndSaysSo) {
  PrintOverAnEarlierPdf(form_.get(), form_->findChild<QAction*>("N_Print"),
                        folder_.Path() / "printout" / "board.pdf");
}

TEST_F(LayoutPrintToFile, AFileThatCannotBeWrittenIsNamed) {
  PrintWhereNothingCanBeWritten(form_.get(), form_->findChild<QAction*>("N_Print"),
                                folder_.Path() / "printout");
}

using SchematicPrintToFile = rozararez::PointerWindow;

TEST_F(SchematicPrintToFile, AJobThatCannotFinishKeepsTheEarlierPdfAndSaysSo) {
  PrintOverAnEarlierPdf(form_.get(), form_->findChild<QAction*>("N_Print"),
                        folder_.Path() / "printout" / "scheme.pdf");
}

TEST_F(SchematicPrintToFile, AFileThatCannotBeWrittenIsNamed) {
  PrintWhereNothingCanBeWritten(form_.get(), form_->findChild<QAction*>("N_Print"),
                                folder_.Path() / "printout");
}

}  // namespace
