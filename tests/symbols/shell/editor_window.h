#pragma once
// The offscreen Symbrant main window of the suites that drive the window as a user does, with a
// process starter that records what it was asked to start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/process.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"

namespace symbols::testing {

namespace fs = std::filesystem;

struct RecordingStarter : platform::ProcessStarter {
  bool succeed = true;
  std::vector<std::string> calls;
  bool StartProgram(const fs::path& p, const std::vector<std::string>&) override {
    calls.push_back(p.string());
    return succeed;
  }
  bool OpenUrl(const std::string& url) override {
    calls.push_back(url);
    return succeed;
  }
  bool OpenFile(const fs::path& f) override {
    calls.push_back(f.string());
    return succeed;
  }
};

using SymbrantWindow = libedit::testing::LibraryEditorWindow<TForm1, RecordingStarter>;

}  // namespace symbols::testing
