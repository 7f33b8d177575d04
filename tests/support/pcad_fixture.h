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

// The fixture written into a folder, as a user's file the import's dialog picks.
inline std::filesystem::path CopyPcadFixture(const char* name, const std::filesystem::path& folder) {
  const std::filesystem::path to = folder / name;
  std::ofstream(to, std::ios::binary) << PcadFixture(name);
  return to;
}

}  // namespace vqtest
