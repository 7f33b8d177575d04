// The application of the window walk, on an offscreen screen of 1280 x 800 pixels: the smallest
// screen every window must fit on whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/application.h"

namespace {

class ScreenEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / "vq_window_walk_screen.json";
    std::ofstream(config) << R"({"screens":[{"name":"Walk","x":0,"y":0,"width":1280,)"
                             R"("height":800,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
    const std::string platform = "offscreen:configfile=" + config.string();
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    static int argc = 1;
    static char name[] = "vq_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<platform::Application>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<platform::Application> app_;
};

const auto* const kScreenEnvironment = ::testing::AddGlobalTestEnvironment(new ScreenEnvironment);

}  // namespace
