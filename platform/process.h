#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Starting other programs and handing pages to the desktop. The programs hold one of these by
// reference so that tests can put a recorder in its place.
class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the program on its own, each argument passed as it is (no shell, no command line to
  // split). False when the program could not be started.
  virtual bool StartProgram(const std::filesystem::path& program,
                            const std::vector<std::string>& arguments) = 0;
  // Hands a web address to the desktop's browser. False when nothing took it.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Opens a local file (the help pages) with the desktop's viewer for its type. False when the
  // file does not exist or nothing took it.
  virtual bool OpenFile(const std::filesystem::path& file) = 0;
};

// The real one: QProcess::startDetached and QDesktopServices.
class DesktopProcessStarter : public ProcessStarter {
 public:
  bool StartProgram(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments) override;
  bool OpenUrl(const std::string& url) override;
  bool OpenFile(const std::filesystem::path& file) override;
};

}  // namespace platform
