#pragma once
// The four programs started as the user starts them, on a program folder and a settings file,
// their main windows shown; and the boxes they show, answered as the user who takes a message
// and keeps what is on the disk. Shared by the walks that start whole programs.
#include <QCoreApplication>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/langfile.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "tests/support/quiet_starter.h"

namespace vqtest {

// Every box shown while it lives, its text kept; a message taken, a question answered No.
struct AnsweredBoxes {
  std::vector<std::string> shown;
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    shown.push_back(r.text);
    using K = platform::DialogRequest::Kind;
    return platform::DialogAnswer{r.kind == K::Message ? platform::MsgResult::Ok
                                                       : platform::MsgResult::No,
                                  {}};
  }};
};

inline std::unique_ptr<layout::TForm1> StartBoardProgram(const std::filesystem::path& folder,
                                                         platform::Registry& reg,
                                                         QuietStarter& starter) {
  auto form = std::make_unique<layout::TForm1>(folder, reg);
  form->SetProcessStarter(starter);
  form->resize(1000, 800);
  form->show();
  layout::StartMainWindow(*form, std::nullopt, folder);
  QCoreApplication::processEvents();
  return form;
}

// The schematic program's window over its program state (which it refers to).
struct StartedSchematic {
  std::unique_ptr<rozararez::RozararezProgram> program;
  std::unique_ptr<rozararez::TForm1> form;
};

inline StartedSchematic StartSchematicProgram(const std::filesystem::path& folder,
                                              platform::Registry& reg, QuietStarter& starter) {
  StartedSchematic s;
  s.program = std::make_unique<rozararez::RozararezProgram>();
  std::filesystem::create_directories(folder / "Data");
  rozararez::UseProgramFolders(*s.program, folder);
  s.program->Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
  s.form = std::make_unique<rozararez::TForm1>(*s.program, reg);
  s.form->Starter = &starter;
  s.form->resize(1000, 800);
  s.form->show();
  rozararez::StartMainWindow(*s.form, reg, std::nullopt);
  QCoreApplication::processEvents();
  return s;
}

// A library editor (Symbrant's or Padrenn's TForm1) with a new untitled library.
template <class Form>
std::unique_ptr<Form> StartLibraryEditor(const std::filesystem::path& folder,
                                         platform::Registry& reg, QuietStarter& starter) {
  std::filesystem::create_directories(folder / "Data");
  auto form = std::make_unique<Form>(folder, reg, starter);
  form->resize(1000, 700);
  form->show();
  QCoreApplication::processEvents();
  StartMainWindow(*form, std::filesystem::path());
  QCoreApplication::processEvents();
  return form;
}

}  // namespace vqtest
