#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "common/file_stamp.h"
#include "common/langtables.h"
#include "common/libedit/editor_view.h"

namespace libedit {

// What both library editors' program states hold beside their document and settings: the
// folders, the texts, the library's file, the main view, the standards' names and the shown
// panels. Owned, as part of the program's state, by its main window.
struct TEditorProgram {
  std::filesystem::path ProgramFolder;
  // Where the user's changes of data files go when the program folder may not be written
  // (platform::RunTimeFolder); empty: the program folder.
  std::filesystem::path RunTimeFolder;
  common::TLanguage Lang;
  std::filesystem::path LibraryFile;  // empty: the library has no file yet
  common::FileStamp LibraryStamp;     // what LibraryFile held when last read or written here
  // The caption the window's texts give it (the language file may name the window), shown from
  // the start until a library command names or clears a library; empty then.
  std::string StartCaption;
  TEditorViewState View;
  std::vector<std::string> StandardNames;  // ComboBox2's items
  bool ShowPanel = true;                   // the properties panel's View item
  bool ShowControlsBar = true;
  bool ShowDrawingBar = true;

  // The program's built-in texts and the number of its editor's name among their messages.
  TEditorProgram(const common::LangProgram& texts, int captionMessage);
  TEditorProgram(const TEditorProgram&) = delete;
  TEditorProgram& operator=(const TEditorProgram&) = delete;

  const std::string& Message(int n) const;
  // The caption of the texts before any library command; else the editor's name, with " - " and
  // the file's name when the library has one.
  std::string Caption() const;

 private:
  int captionMessage_;
};

// A library editor's program state over its own settings, document and standards library.
template <class SettingsType, class DocumentType, class LibraryType>
struct TLibraryProgram : TEditorProgram {
  using TEditorProgram::TEditorProgram;
  SettingsType Settings;
  DocumentType Doc;
  LibraryType Standards;  // the standards file as last read
};

// The program's data files: installed in the program folder, the user's copies in the run-time
// folder (common::DataFileToRead, DataFileToWrite).
common::DataFolders DataFoldersOf(const TEditorProgram& p);

// The placement defaults of new objects (the document's) from the settings that store them, and
// back, through the program's EachPlacementSetting(defaults, settings, copy).
template <class Program>
void PlacementFromSettings(Program& p) {
  EachPlacementSetting(p.Doc.defaults, p.Settings, [](auto& d, const auto& s) { d = s; });
}
template <class Program>
void PlacementToSettings(Program& p) {
  EachPlacementSetting(p.Doc.defaults, p.Settings, [](const auto& d, auto& s) { s = d; });
}

}  // namespace libedit
