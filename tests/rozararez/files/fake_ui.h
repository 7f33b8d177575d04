/*
 * Callbacks append what they are told to public lists or bump a counter, so a test can run a
 * command and then inspect them; the entries pile up until the test assigns a fresh FakeUi.
 */
#pragma once
// The program around the document commands, recording what they tell it.
#include <filesystem>
#include <string>
#include <vector>

#include "rozararez/files/document.h"

namespace rozararez {

struct FakeUi : SchemDocumentUi {
  std::vector<int> messages;
  std::vector<std::string> writeErrors;
  std::vector<std::filesystem::path> captions;
  std::vector<std::filesystem::path> recent;
  int recoveryFailures = 0;
  void ShowMessage(int n) override { messages.push_back(n); }
  void ShowWriteError(const std::filesystem::path& file, const std::exception& e) override {
    // Path and message are joined into one string, so a test can search it for part of the
    // exception's text.
    writeErrors.push_back(file.string() + ": " + e.what());
  }
  void SetCaption(const std::filesystem::path& p) override { captions.push_back(p); }
  void AddRecentFile(const std::filesystem::path& p) override { recent.push_back(p); }
  void UpdateRecentMenu() override {}
  void SyncScaleControls() override {}
  void ReportRecoveryFailure(const std::filesystem::path&, const std::exception&) override {
    ++recoveryFailures;
  }
};

}  // namespace rozararez
