#pragma once
// A registry on a settings file in a scratch folder, for the programs' settings tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <memory>

#include "platform/registry.h"
#include "tests/support/temp_folder.h"

namespace vqtest {

// Something in the settings file's place that is no settings file (a picture copied over it).
inline const std::string kNoSettingsFile =
    std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(300, '\xff');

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
  // The settings file replaced by `content`, and opened as at the next program start.
  void ReplaceFile(const std::string& content) {
    reg_.reset();
    std::ofstream(dir_ / "settings.ini", std::ios::binary | std::ios::trunc) << content;
    Reopen();
  }
  TempFolder tmp_;
  const std::filesystem::path dir_ = tmp_.Path();
  std::unique_ptr<platform::Registry> reg_;
};

}  // namespace vqtest
