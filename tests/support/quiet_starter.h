#pragma once
// A process starter that starts nothing and says it did: windows under test may offer help,
// web pages and the other programs without anything leaving the test.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"

namespace vqtest {

struct QuietStarter : platform::ProcessStarter {
  bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override {
    return true;
  }
  bool OpenUrl(const std::string&) override { return true; }
  bool OpenFile(const std::filesystem::path&) override { return true; }
};

}  // namespace vqtest
