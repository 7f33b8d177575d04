#pragma once
// The application of a window suite on an offscreen screen of a given size. The screen's
// description is a file of the process's own: suites and checkouts run side by side, and one
// rewriting a shared file while another's Qt reads it would start that one on no screen at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/support/qt_environment.h"

namespace vqtest {

class ScreenEnvironment : public QtEnvironment {
 public:
  ScreenEnvironment(int width, int height) : width_(width), height_(height) {}

  void SetUp() override {
    config_ = std::filesystem::temp_directory_path() /
              ("vq_test_screen_" + std::to_string(::getpid()) + ".json");
    std::ofstream(config_) << R"({"screens":[{"name":"Walk","x":0,"y":0,"width":)" << width_
                           << R"(,"height":)" << height_
                           << R"(,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
    const std::string platform = "offscreen:configfile=" + config_.string();
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    QtEnvironment::SetUp();
  }
  void TearDown() override {
    QtEnvironment::TearDown();
    std::error_code ec;
    std::filesystem::remove(config_, ec);
  }

 private:
  const int width_;
  const int height_;
  std::filesystem::path config_;
};

}  // namespace vqtest
