#pragma once
#include <filesystem>

namespace patterns {

class TForm1;

// After the main window exists: the texts applied to every window, the unit labels, the file of
// the command line (FormShow) and the drawing timer.
void StartMainWindow(TForm1& form1, const std::filesystem::path& commandLineFile);

// The program block: the main window, the texts, the message loop until it closes.
int RunPadrenn(int argc, char** argv);

}  // namespace patterns
