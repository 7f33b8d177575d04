#pragma once

#include <filesystem>
#include <optional>

namespace layout {

class TForm1;

// Start-up after the main window and the splash exist: the language texts loaded and applied to
// every window built so far, the empty board, ApplySettings with the command-line file, and the
// end of start-up (drawing timer, unit labels). A command-line file that is a hand-over file of
// the schematic program in the private folder of `handOverBase` (empty: the user's run-time
// folder) is removed once read: nobody else reads it, and each conversion writes a new one. One
// refused is left where it is.
void StartMainWindow(TForm1& form1, const std::optional<std::filesystem::path>& commandLineFile,
                     const std::filesystem::path& handOverBase = {});

// The program block: the windows in their order, the language texts, the settings, the file
// named on the command line, then the message loop until the main window closes.
int RunLayoutProgram(int argc, char** argv);

}  // namespace layout
