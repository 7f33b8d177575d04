#pragma once
// The hand-written P-CAD ASCII fixtures under tests/common/data/pcad, shared by the reader's,
// the two imports' and the window's suites.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vqtest {

inline std::filesystem::path PcadFixturePath(const char* name) {
  return std::filesystem::path(VQ_SOURCE_DIR) / "tests/common/data/pcad" / name;
}

inline std::string PcadFixture(const char* name) {
  std::ifstream in(PcadFixturePath(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vqtest
