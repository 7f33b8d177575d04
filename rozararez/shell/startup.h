#pragma once
#include <filesystem>
#include <optional>

namespace platform {
class Registry;
}

namespace rozararez {

class TForm1;

// Start-up after the main window and the splash exist: the language texts, the first sheet's
// name from them, the settings, the texts applied to every window built so far, ApplySettings
// with the command-line file, and the end of start-up (the timers).
void StartMainWindow(TForm1& form1, platform::Registry& registry,
                     const std::optional<std::filesystem::path>& commandLineFile);

// The program block: the windows in their order, the texts, the settings, the file named on the
// command line, then the message loop until the main window closes.
int RunRozararezProgram(int argc, char** argv);

}  // namespace rozararez
