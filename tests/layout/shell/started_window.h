#pragma once
// A board window started as the program starts it, in a folder of its own, every question it
// asks answered No: for tests that reach a command through the window's menus.
#include <optional>

#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "tests/support/temp_folder.h"

namespace layout::testing {

struct StartedBoardWindow {
  StartedBoardWindow() { StartMainWindow(form, std::nullopt); }

  vqtest::TempFolder folder;
  platform::Registry registry{folder / "settings.ini"};
  platform::ScopedDialogHook quiet{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::No, {}};
  }};
  TForm1 form{folder.Path(), registry};
};

}  // namespace layout::testing
