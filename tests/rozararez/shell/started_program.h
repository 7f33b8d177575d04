#pragma once
// The schematic program started in a temporary folder with its built-in texts, as the window
// tests drive it. Its boxes are answered in order from `answers_` (then with OK) and what they
// said is kept in `asked_`.
// Before Qt's headers: the model's arrays name a variable `slots`.
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPrinter>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "tests/support/temp_folder.h"

namespace rozararez::test {

class StartedProgram : public ::testing::Test {
 protected:
  StartedProgram() {
    std::filesystem::create_directories(folder_.Path() / "Data");
    Start();
  }

  // A fresh program and window over the same folder and registry, with the command line's file.
  void Start(std::optional<std::filesystem::path> file = std::nullopt) {
    form_.reset();
    program_ = std::make_unique<RozararezProgram>();
    UseProgramFolders(*program_, folder_.Path());
    program_->Lang = common::BuiltInLanguage(LanguageProgram());
    form_ = std::make_unique<TForm1>(*program_, registry_);
    StartMainWindow(*form_, registry_, file);
  }

  SchemDocument& Doc() { return program_->Document; }
  QAction* Item(const char* name) { return form_->MenuItem(name); }

  // The Print item run with its printer dialog answered by a PDF file at `pdf`.
  void PrintToPdf(const std::filesystem::path& pdf) {
    form_->PrintDialog = [pdf](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf.string()));
      return true;
    };
    Item("N_Print")->trigger();
  }

  vqtest::TempFolder folder_;
  platform::Registry registry_{folder_.Path() / "settings.ini"};
  std::unique_ptr<RozararezProgram> program_;
  std::unique_ptr<TForm1> form_;
  std::vector<std::string> asked_;
  std::vector<platform::DialogAnswer> answers_;
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    asked_.push_back(r.text);
    if (answers_.empty()) return platform::DialogAnswer{};
    platform::DialogAnswer a = answers_.front();
    answers_.erase(answers_.begin());
    return a;
  }};
};

}  // namespace rozararez::test
