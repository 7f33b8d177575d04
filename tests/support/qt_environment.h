#pragma once
// The application object for test suites that build windows: the program's own, so that errors
// escaping a handler are absorbed as they are in the programs. A suite file registers it under a
// name of its own (the CI build compiles several suite files as one unit):
//   const auto* const kMySuiteEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);
#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"

namespace vqtest {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Another suite file of the same executable may have made the application already.
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "vq_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<platform::Application>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<platform::Application> app_;
};

}  // namespace vqtest
