#pragma once
// Compares an export's text with its golden file under tests/layout/output/golden; run with
// VQ_UPDATE_GOLDEN=1 to write the file after a deliberate change of the output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace layout::testing {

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
