#pragma once
// Runs an external checker (pdftotext, pdfinfo, ...) and gives back what it printed.
#include <cstdio>
#include <string>

namespace vqtest {

inline std::string RunCommand(const std::string& command) {
  std::string out;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    ::pclose(p);
  }
  return out;
}

}  // namespace vqtest
