#pragma once

namespace layout {

// The program block: the windows in their order, the language texts, the settings, the file
// named on the command line, then the message loop until the main window closes.
int RunLayoutProgram(int argc, char** argv);

}  // namespace layout
