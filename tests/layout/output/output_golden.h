#pragma once
// Reading the text of an export in the tests: its CR LF lines, and the comparison with its golden
// file under tests/layout/output/golden (run with VQ_UPDATE_GOLDEN=1 to write the file after a
// deliberate change of the output).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace layout::testing {

// The lines of a text whose lines end in CR LF (no empty line after the last one).
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t e = text.find("\r\n", start);
    out.push_back(text.substr(start, e - start));
    if (e == std::string::npos) break;
    start = e + 2;
  }
  return out;
}

inline void ExpectGolden(const std::string& got, const std::string& name) {
  const std::filesystem::path golden =
      std::filesystem::path(VQ_SOURCE_DIR) / "tests/layout/output/golden" / name;
  if (std::getenv("VQ_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << got;
  }
  std::ifstream want(golden, std::ios::binary);
  ASSERT_TRUE(want.good()) << "run with VQ_UPDATE_GOLDEN=1 to create " << golden;
  std::stringstream w;
  w << want.rdbuf();
  EXPECT_EQ(got, w.str()) << name;
}

}  // namespace layout::testing
