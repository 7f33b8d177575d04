#pragma once
// A registry on a settings file in a scratch folder, for the programs' settings tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/registry.h"
#include "tests/support/temp_folder.h"

namespace vqtest {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { Reopen(); }
  void TearDown() override { reg_.reset(); }
  // A fresh registry object on the same file, as at the next program start.
  void Reopen() {
    if (reg_) reg_->Flush();
    reg_.reset();
    reg_ = std::make_unique<platform::Registry>(dir_ / "settings.ini");
  }
  TempFolder tmp_;
  const std::filesystem::path dir_ = tmp_.Path();
  std::unique_ptr<platform::Registry> reg_;
};

}  // namespace vqtest
