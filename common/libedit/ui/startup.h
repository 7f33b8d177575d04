#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

#include "common/langtables.h"

class QWidget;

namespace libedit {

class TEditorFrame;

// The texts of a library editor applied to its main window and to the frame's shared dialogs;
// with a Cyrillic language Qt's own texts are Russian too. `window` finds the program's own
// other windows by their form names.
void ApplyEditorTexts(QWidget& form1, TEditorFrame& frame, const common::TLanguage& lang,
                      const common::LangProgram& texts,
                      const std::function<QWidget*(std::string_view)>& window = {});

// The command line's first argument as a file name; empty without one.
std::filesystem::path CommandLineFile(int argc, char** argv);

// The main window over the whole screen, maximized.
void ShowMainWindow(QWidget& form1);

}  // namespace libedit
