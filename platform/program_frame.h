#pragma once
#include <string>

namespace platform {

// Starts a program's main window (maximised, captioned, with a drawing area) and runs the event
// loop until it closes; the exit code of the loop is returned. Programs whose own main window
// is not built yet start through this.
int RunProgramFrame(int argc, char** argv, const std::string& caption);

}  // namespace platform
