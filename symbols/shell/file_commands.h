#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "common/libedit/ui/file_commands.h"
#include "symbols/shell/program_state.h"

// The Library menu's file commands on the program state. Questions and messages go through the
// platform's boxes; the file dialogs and the window's refresh come through LibraryFileUi.
namespace symbols {

using libedit::LibraryFileUi;

// Message 6 + " (*.eli)|*.eli".
std::string LibraryFilter(const SymbrantProgram& p);

// The Library menu's view of the program (the shared file commands): messages 2, 5, 7, 8, 9,
// Save asking Yes, No and Cancel on a colliding name. The commands below run through it.
libedit::LibraryDocument FileDocument(SymbrantProgram& p);

// Ask-to-save (message 5, Yes, No, Cancel). True when the command may go on.
bool AskSaveChanges(SymbrantProgram& p, const LibraryFileUi& ui);

// N_NewClick: a new untitled library without a file, saved, undo restarted.
void NewLibrary(SymbrantProgram& p, const LibraryFileUi& ui);

// Reads a library file and makes it the library being edited, row 0 selected, undo restarted,
// saved. A refused file (foreign, damaged, unreadable) shows message 2 and leaves the library,
// its file name and its saved flag as they were; false then.
bool LoadLibraryFile(SymbrantProgram& p, const std::filesystem::path& path);
// FormShow: the command line's first argument, when that file exists; silence when it does not.
void LoadCommandLineLibrary(SymbrantProgram& p, const std::filesystem::path& path);

// The search window's "Открыть компонент": after the save question (Cancel changes nothing)
// the library at `path` becomes the edited one, component `index` selected, undo restarted,
// saved. A refused file is reported as LoadLibraryFile does. True when the library was opened.
bool OpenFoundComponent(SymbrantProgram& p, const LibraryFileUi& ui,
                        const std::filesystem::path& path, int index);

// N_OpenClick.
void OpenLibraryCommand(SymbrantProgram& p, const LibraryFileUi& ui);
// N_SaveClick: to the library's file while it exists, else Save As. True when written.
bool SaveLibraryCommand(SymbrantProgram& p, const LibraryFileUi& ui);
// N_SaveAsClick: the dialog, the overwrite question (No asks again, Cancel writes nothing).
bool SaveLibraryAsCommand(SymbrantProgram& p, const LibraryFileUi& ui);

// N_OpenStandClick: Data/elstand.dat becomes the library being edited and its file, so that
// Save writes the standards and never puts them over the library opened before; undo restarts.
// A missing file shows message 8 and changes nothing.
void OpenStandardsCommand(SymbrantProgram& p, const LibraryFileUi& ui);
// N_SaveStandClick: the library written to Data/elstand.dat, after message 7 when that file
// exists and is not the library's own file. Marks saved only when the library's file is the
// standards file. Then LoadStandardsList. True when written.
bool SaveStandardsCommand(SymbrantProgram& p, const LibraryFileUi& ui);
// The standards library and ComboBox2's names, from Data/elstand.dat; nothing changes when it
// is missing or unreadable.
void LoadStandardsList(SymbrantProgram& p);
// ComboBox2: the working component := a copy of standard `index`, committed, one snapshot.
// False for an index naming no standard.
bool PickStandard(SymbrantProgram& p, int index);

// FormClose: the settings first (`saveSettings`), then, while modified, message 5 with Yes and
// No; Yes saves. True when the window may close: a failed or cancelled save, or the question
// closed without an answer, keeps it open with the library unsaved.
bool CloseProgram(SymbrantProgram& p, const LibraryFileUi& ui,
                  const std::function<void()>& saveSettings);

}  // namespace symbols
