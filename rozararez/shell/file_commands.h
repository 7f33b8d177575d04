#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/recovery_file.h"
#include "rozararez/shell/program_state.h"

// The File menu's commands on the program state. Questions and messages go through the
// platform's message boxes (answered by a ScopedDialogHook in tests); the file dialogs and what
// the window shows of the document come from the window through FileCommandUi.
namespace rozararez {

struct FileCommandUi {
  // What the document commands tell the program: the main window.
  SchemDocumentUi* document = nullptr;
  // The open dialog with its filter; nothing when it is cancelled.
  std::function<std::optional<std::filesystem::path>(const std::string& filter)> chooseOpenFile;
  // The save dialog (default extension ".sxq") starting at the document's name.
  std::function<std::optional<std::filesystem::path>(const std::string& filter,
                                                     const std::filesystem::path& current)>
      chooseSaveFile;
  // The document was replaced: sheet tabs, scroll bars and view follow it.
  std::function<void()> documentReplaced;
  // Several copies left recovery files: the user picks one (newest first), or cancels.
  common::RecoveryFileChooser chooseRecoveryFile;
};

// The save question (message 22 with Yes, No, Cancel) while the schematic is unsaved. True when
// the command may go on: No, or Yes with the save completed; a cancelled Save As or a failed
// write ends the command.
bool AskSaveChanges(RozararezProgram& p, const FileCommandUi& ui);

// N_NewClick: one sheet named by message 25, no objects, a restarted undo ring, no file.
void NewCommand(RozararezProgram& p, const FileCommandUi& ui);
// N_OpenClick: the save question, the open dialog, the file read through OpenDocument.
void OpenCommand(RozararezProgram& p, const FileCommandUi& ui);
// NR_1Click .. NR_5Click: the file shown in recent item k (1..5). A file that is gone shows
// message 28 and stays in the list.
void OpenRecentCommand(RozararezProgram& p, const FileCommandUi& ui, int k);
// N_SaveClick (Save As for an untitled schematic) and N_SaveAsClick. True when the schematic
// was written.
bool SaveCommand(RozararezProgram& p, const FileCommandUi& ui);
bool SaveAsCommand(RozararezProgram& p, const FileCommandUi& ui);
// N_RecoveryClick: the recovery file (message 86 when there is none; the user's choice when
// several copies left theirs, a cancelled choice changing nothing), after the save question.
void RecoveryCommand(RozararezProgram& p, const FileCommandUi& ui);

// FormClose: the Yes/No save question while unsaved, the settings written back, and the
// recovery file for work that is still unsaved. False, with nothing written, when the window
// stays: the question closed without an answer, or Yes with a save that did not happen.
bool CloseProgram(RozararezProgram& p, const FileCommandUi& ui,
                  const std::function<void()>& saveSettings);

}  // namespace rozararez
