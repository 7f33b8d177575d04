#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "layout/shell/program_state.h"
#include "platform/picture.h"

// The File menu's commands on the program state. Questions and messages go through the
// platform's message boxes (answered by a ScopedDialogHook in tests); the file dialogs and the
// window's refresh come from the window through FileCommandUi.
namespace layout {

struct FileCommandUi {
  // The open dialog with its filter; nothing when it is cancelled.
  std::function<std::optional<std::filesystem::path>(const std::string& filter)> chooseOpenFile;
  // The save dialog (default extension ".tvq") starting at the document's name.
  std::function<std::optional<std::filesystem::path>(const std::string& filter,
                                                     const std::filesystem::path& current)>
      chooseSaveFile;
  // The board, its name or its saved state changed: caption, Save, recent files, controls, a
  // full redraw.
  std::function<void()> documentChanged;
  // The editor's hover state after New and Open.
  std::function<void()> resetHoverState;
};

// "Файлы Vantorel (*.tvq; *.sxq)|*.tvq; *.sxq" and "Файлы Vantorel (*.tvq)|*.tvq".
std::string OpenFilter(const LayoutProgram& p);
std::string SaveFilter(const LayoutProgram& p);

// The save question (message 43 with Yes, No, Cancel) while the board is modified. True when
// the command may go on: No, or Yes with the save completed.
bool AskSaveChanges(LayoutProgram& p, const FileCommandUi& ui);

// N_NewClick. Nothing happens when the save question stops it.
void NewBoard(LayoutProgram& p, const FileCommandUi& ui);

// Reads a board file (a schematic through the board file's import hook) and makes it the live
// board. A refused or damaged file shows message 12 and leaves the board, its name, its saved
// state and its undo history as they were. True when the file was loaded; `schematic`, when
// given, tells whether what was read was a schematic (by what the file holds, not its name).
bool LoadBoardFile(LayoutProgram& p, const std::filesystem::path& path, bool* schematic = nullptr);

// A picture that did not read, as the user is told of it in the program's words: the heading,
// the file and why (messages 144 to 147).
std::string PictureRefusal(const LayoutProgram& p, const std::filesystem::path& file,
                           platform::PictureError error);

// The name of a board "Восстановить последний" loaded from `recoveryFile`: it keeps the
// document's name only when that file is this copy's own recovery file, written while the same
// board file was open; any other recovery file may hold another board (another copy's, or an
// earlier session's), and a plain Save would put it over this one. Otherwise the board has no
// name, so that Save asks where to write.
void NameRestoredBoard(LayoutProgram& p, const std::filesystem::path& recoveryFile);

// N_OpenClick: the save question, the open dialog, the load.
void OpenBoardCommand(LayoutProgram& p, const FileCommandUi& ui);
// NR_1Click .. NR_5Click: the file shown in recent item k (1..5).
void OpenRecentCommand(LayoutProgram& p, const FileCommandUi& ui, int k);

// N_SaveClick and N_SaveAsClick. True when the board was written; a failed write is reported
// with a message and leaves the board modified.
bool SaveBoardCommand(LayoutProgram& p, const FileCommandUi& ui);
// Throws the file's CodecError when the array paste of the selection at `offsets` would leave a
// board its file cannot hold (a copy beyond the board's reach). Tried on a copy of the board: the
// board, the clipboard and the undo history stay as they are.
void CheckArrayPasteFits(LayoutProgram& p, const std::vector<TDPoint>& offsets);
bool SaveBoardAsCommand(LayoutProgram& p, const FileCommandUi& ui);

// N_ExitClick's question. True when the window may close: the board was saved, or the answer
// was No; the board then counts as saved so that closing asks nothing more.
bool ConfirmExit(LayoutProgram& p, const FileCommandUi& ui);

// FormClose: the Yes/No save question while modified, the settings written back, and the
// recovery file for unsaved work (a failure to write it is reported). False, with nothing
// written, when the window stays: the question closed without an answer, or Yes with a save
// that did not happen.
bool CloseProgram(LayoutProgram& p, const FileCommandUi& ui,
                  const std::function<void()>& saveSettings);
// The end of the desktop session, or SIGTERM: what closing does, without the question (no one
// answers it then): the settings written back and unsaved work kept in the recovery file. A
// recovery file that could not be written is answered as its message, for the session's end to
// tell: a box now could stand in the way of the end.
std::optional<std::string> EndProgramSession(LayoutProgram& p,
                                             const std::function<void()>& saveSettings);

}  // namespace layout
