#pragma once
// An offscreen Symbrant main window on a scratch program folder and registry, its boxes answered
// by a hook that records them, its file dialogs replaced by lists of names, for the suites that
// drive the window as a user does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/support/temp_folder.h"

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

class SymbrantWindow : public ::testing::Test {
 protected:
  SymbrantWindow() : registry_(std::make_unique<platform::Registry>(folder_ / "settings.ini")) {
    fs::create_directories(folder_ / "Lib");
    fs::create_directories(folder_ / "Data");
  }
  ~SymbrantWindow() override {
    if (form_) {
      form_->Program().Doc.saved = true;  // no question while tearing down
      form_.reset();
    }
  }

  // The program started as from the command line, with its window shown.
  void Start(const fs::path& commandLineFile = {}) {
    form_ = std::make_unique<TForm1>(folder_.Path(), *registry_, starter_);
    InstallDialogs();
    form_->resize(1000, 700);
    form_->show();
    QCoreApplication::processEvents();
    StartMainWindow(*form_, commandLineFile);
    QCoreApplication::processEvents();
  }
  void InstallDialogs() {
    form_->FileUi().chooseOpenFile = [this](const std::string&) -> std::optional<fs::path> {
      return openName_;
    };
    form_->FileUi().chooseSaveFile = [this](const std::string&,
                                            const fs::path&) -> std::optional<fs::path> {
      ++saveDialogs_;
      if (saveNames_.empty()) return std::nullopt;
      const fs::path f = saveNames_.front();
      saveNames_.erase(saveNames_.begin());
      return f;
    };
  }

  SymbrantProgram& P() { return form_->Program(); }
  QAction* Action(const char* name) { return form_->findChild<QAction*>(name); }
  template <class W>
  W* Child(const char* name) {
    return form_->findChild<W*>(name);
  }
  void Tick() { form_->Frame().DrawTimerTimer(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& r : asked_) out.push_back(r.text);
    return out;
  }

  vqtest::TempFolder folder_;
  std::unique_ptr<platform::Registry> registry_;
  RecordingStarter starter_;
  std::vector<platform::MsgResult> replies_;  // in turn; Ok once they run out
  std::vector<platform::DialogRequest> asked_;
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    asked_.push_back(r);
    const platform::MsgResult a =
        asked_.size() <= replies_.size() ? replies_[asked_.size() - 1] : platform::MsgResult::Ok;
    return platform::DialogAnswer{a, r.value};
  }};
  std::optional<fs::path> openName_;
  std::vector<fs::path> saveNames_;
  int saveDialogs_ = 0;
  std::unique_ptr<TForm1> form_;
};

}  // namespace symbols::testing
