#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/libedit/ui/file_commands.h"

class QWidget;

// "Импорт" of a P-CAD ASCII library, the one command of both library editors: the ask-to-save
// step, the open dialog, the read with its progress in the caption, and the library taken or the
// refusal shown. What the file becomes is the program's (components or patterns).
namespace libedit {

// What the command needs of the window besides the file dialogs.
struct PcadImportCommandUi {
  bool append = false;  // the window's modifier flag (Shift or Ctrl held), not read here
  std::function<void(const std::string& caption)> setCaption;  // progress
};

// What the program's read of the file told.
struct PcadImportOutcome {
  bool ok = false;
  std::string error;   // the refusal, naming the line and the fault
  std::string notice;  // shown after a good import when not empty (what the file lacked)
};

// The program's part of the import.
struct PcadImportSteps {
  std::string filter;     // PcadImportFilter of the program's text
  std::string caption;    // the window's caption, restored after the progress
  std::string importWord; // the progress caption: caption - importWord (*.lia) N linesWord
  std::string linesWord;
  // Append mode: the edits of the working item go into the library the new ones join.
  std::function<void()> commitWorking;
  // Reads the file into a scratch copy and takes it only when it was read whole; `progress`
  // gets the lines read so far.
  std::function<PcadImportOutcome(const std::filesystem::path&,
                                  const std::function<void(int lines)>& progress)>
      read;
  // The read library is taken: row 0 selected, undo restarted, modified, a redraw asked.
  std::function<void()> take;
};

// `text` + " (*.lia)|*.lia".
std::string PcadImportFilter(std::string_view text);

// PCADASCIIlia1Click: unless appending, the ask-to-save step; the open dialog; the read. A read
// file becomes the library without a file name, unsaved; a refused file is named with its line
// and fault and changes nothing (caption included). True when a file was imported.
bool PcadImportCommand(LibraryDocument& files, const LibraryFileUi& ui,
                       const PcadImportCommandUi& importUi, const PcadImportSteps& steps);

// The menu item's window side: Shift or Ctrl held appends; the progress goes to `window`'s title.
PcadImportCommandUi WindowPcadImportUi(QWidget& window);

}  // namespace libedit
