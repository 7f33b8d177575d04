#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/data_file.h"
#include "common/file_stamp.h"
#include "common/save_failure.h"
#include "platform/process.h"

// What the two library editors' file commands share: the questions before replacing or closing
// a modified library, the Save As dialog with its overwrite question, and help. Questions go
// through the platform's boxes (a ScopedDialogHook answers them in tests); the file dialogs come
// from the window.
namespace libedit {

struct LibraryFileUi {
  // The open dialog with its filter ("text (*.eli)|*.eli"); nothing when it is cancelled.
  std::function<std::optional<std::filesystem::path>(const std::string& filter)> chooseOpenFile;
  // The save dialog with its filter, starting at the library's file; nothing when cancelled.
  std::function<std::optional<std::filesystem::path>(const std::string& filter,
                                                     const std::filesystem::path& current)>
      chooseSaveFile;
  // The library, its file name or its saved flag changed: caption, list, Save, a repaint.
  std::function<void()> libraryChanged;
  // Another library was taken (new, opened, imported), before libraryChanged: the view and the
  // status bar start over.
  std::function<void()> libraryReplaced;
};

// The ask-to-save step of New, Open, Open standards and the import: while the library is
// modified, `question` with Yes, No and Cancel; Yes runs `save`. True when the command may go on
// (No, or Yes with the library saved).
bool AskSaveLibrary(bool saved, std::string_view question, const std::function<bool()>& save);

// The closing question: Yes and No only; Yes runs `save`. True when the window may close: No,
// or Yes with the library saved. A save that failed or was cancelled, or the box closed without
// an answer, keeps the window and its unsaved library: these editors keep no recovery file.
bool AskSaveOnClose(bool saved, std::string_view question, const std::function<bool()>& save);

// The Save As dialog until a name is settled: an existing file asks `overwriteQuestion` with Yes,
// No and Cancel (only Yes and No without `offerCancel`); No shows the dialog again, Cancel gives
// nothing (no file is written).
std::optional<std::filesystem::path> ChooseSaveTarget(const LibraryFileUi& ui,
                                                      const std::string& filter,
                                                      const std::filesystem::path& current,
                                                      std::string_view overwriteQuestion,
                                                      bool offerCancel = true);

// ---- The Library menu over a program's document -----------------------------------------

// What the file commands need of a program: its library as a whole, its file and its texts.
struct LibraryDocument {
  std::function<bool()> saved;
  std::function<void()> markSaved;
  // A new untitled library: row 0 selected, undo restarted, saved.
  std::function<void()> newLibrary;
  // Reads the file into a scratch library and takes it (row 0, undo restarted, saved); false,
  // with the library untouched, for a foreign, damaged or unreadable file. May throw.
  std::function<bool(const std::filesystem::path&)> read;
  // Writes the library (the working item committed first), its items tidied in the library as
  // they are written; true when that tidying changed the library. Throws on failure.
  std::function<bool(const std::filesystem::path&)> write;
  std::function<void()> markModified;
  // The standards file was written: the program reads its standards list anew.
  std::function<void()> standardsWritten;
  // The program's text of a failed write: the file and why (required).
  common::SaveFailureTextFn saveFailed;
  std::filesystem::path* file = nullptr;  // the library's file; empty while it has none
  // What that file held when this copy last read or wrote it (a save over another copy's later
  // write asks `changedQuestion` first).
  common::FileStamp* stamp = nullptr;
  // The standards file below the program folder ("Data/..."), read and written through
  // common::DataFileToRead and DataFileToWrite in `folders`.
  std::filesystem::path standardsFile;
  common::DataFolders folders;
  // Save's question about a colliding name: Yes and No only, or Yes, No and Cancel as Save As.
  bool saveOffersCancel = true;
  std::string filter;            // "text (*.ext)|*.ext"
  std::string saveQuestion;      // save the current library?
  std::string overwriteQuestion; // the file exists: replace it?
  std::string badLibrary;        // not a library of this program
  std::string noStandards;       // the standards file is missing
  std::string standardsWarning;  // editing the standards changes the program's settings
  std::string changedQuestion;   // the file was written by another copy since: replace it?
};

// The numbers of a program's messages that the file commands show.
struct LibraryMessages {
  int saveChanges, overwrite, badLibrary, noStandards, standardsWarning, changedOnDisk;
};

// The part of a program's LibraryDocument that both editors build alike from their program state
// (its document's saved flag, its file, folders and texts, its standards list read anew); the
// program adds how a library is made, read, written and a failed write told.
template <class Program>
LibraryDocument ProgramLibraryDocument(Program& p, const std::filesystem::path& standardsFile,
                                       std::string filter, const LibraryMessages& m) {
  LibraryDocument d;
  d.saved = [&p] { return p.Doc.saved; };
  d.markSaved = [&p] { MarkLibrarySaved(p.Doc); };
  d.markModified = [&p] { MarkLibraryModified(p.Doc); };
  d.standardsWritten = [&p] { LoadStandardsList(p); };
  d.file = &p.LibraryFile;
  d.stamp = &p.LibraryStamp;
  d.standardsFile = standardsFile;
  d.folders = {p.ProgramFolder, p.RunTimeFolder};
  d.filter = std::move(filter);
  d.saveQuestion = p.Message(m.saveChanges);
  d.overwriteQuestion = p.Message(m.overwrite);
  d.badLibrary = p.Message(m.badLibrary);
  d.noStandards = p.Message(m.noStandards);
  d.standardsWarning = p.Message(m.standardsWarning);
  d.changedQuestion = p.Message(m.changedOnDisk);
  return d;
}

// A library file refused by the reader, said with the bad-library text and the file's path: by
// Open, by the command line's file and by the standards read at the start alike.
void SayBadLibrary(const std::string& badLibrary, const std::filesystem::path& path);

// The ask-to-save step. True when the command may go on.
bool AskSaveChanges(LibraryDocument& d, const LibraryFileUi& ui);
// New: a new untitled library without a file, saved, undo restarted.
void NewLibraryCommand(LibraryDocument& d, const LibraryFileUi& ui);
// Reads a library file and makes it the library being edited with that file. A refused file
// shows the bad-library text and leaves the library, its file and its saved flag as they were.
bool LoadLibraryFile(LibraryDocument& d, const std::filesystem::path& path);
// FormShow: the command line's file, when it exists; silence when it does not. True when it
// exists (read, or refused with the bad-library text).
bool LoadCommandLineLibrary(LibraryDocument& d, const std::filesystem::path& path);
void OpenLibraryCommand(LibraryDocument& d, const LibraryFileUi& ui);
// Save: to the library's file while it exists, else the dialog. True when written.
bool SaveLibraryCommand(LibraryDocument& d, const LibraryFileUi& ui);
// Save As: the dialog, the overwrite question (No asks again, Cancel writes nothing).
bool SaveLibraryAsCommand(LibraryDocument& d, const LibraryFileUi& ui);
// Open standards: the standards file becomes the library being edited and its file, so that
// Save writes the standards and never puts them over the library opened before. A missing file
// shows the no-standards text and changes nothing.
void OpenStandardsCommand(LibraryDocument& d, const LibraryFileUi& ui);
// Save standards: the library written to the standards file, after the overwrite question when
// that file exists and is not the library's own. Marks saved only when the library's file is the
// standards file (either copy; it becomes the written one). True when written.
bool SaveStandardsCommand(LibraryDocument& d, const LibraryFileUi& ui);
// FormClose: the settings first, then, while modified, the save question with Yes and No.
// True when the window may close (AskSaveOnClose).
bool CloseLibraryProgram(LibraryDocument& d, const LibraryFileUi& ui,
                         const std::function<void()>& saveSettings);

// Help: the program's help page handed to the desktop's viewer, or the maker's pages to the
// browser. What failed (the file or the address) when nothing took it, told by the window after
// its message table's text; nothing on success.
std::optional<std::string> OpenHelpFile(platform::ProcessStarter& starter,
                                        const std::filesystem::path& file);
std::optional<std::string> OpenWebPage(platform::ProcessStarter& starter, const std::string& url);

inline constexpr const char* kMakerHomePage = "https://www.quorsen.example/";
inline constexpr const char* kProductPage = "https://www.quorsen.example/vantorel/";

}  // namespace libedit
