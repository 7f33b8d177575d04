#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "common/langtables.h"
#include "common/libedit/editor_view.h"
#include "symbols/model/component.h"
#include "symbols/shell/settings.h"

namespace symbols {

inline constexpr const char* kProgramName = "Symbrant";
inline constexpr const char* kHelpFile = "symbrant.html";
// The standards library, below the program folder.
inline const std::filesystem::path kStandardsFile = std::filesystem::path("Data") / "elstand.dat";

// The component editor's program state, owned by its main window: the document being edited
// (library, working component, undo, clipboard), the library's file, the settings, the texts,
// the main view and the standards list. The window's handlers call the plain functions of
// file_commands.h and menu_commands.h on it.
struct SymbrantProgram {
  std::filesystem::path ProgramFolder;
  // Where the user's changes of data files go when the program folder may not be written
  // (platform::RunTimeFolder); empty: the program folder.
  std::filesystem::path RunTimeFolder;
  common::TLanguage Lang;
  SymbrantSettings Settings;
  ComponentDocument Doc;
  std::filesystem::path LibraryFile;  // empty: the library has no file yet
  libedit::TEditorViewState View;
  TELibrary Standards;                      // Data/elstand.dat as last read
  std::vector<std::string> StandardNames;   // ComboBox2's items
  bool ShowPanel = true;                    // N_SymPan
  bool ShowControlsBar = true;              // N_Standart
  bool ShowDrawingBar = true;               // N_Objects

  SymbrantProgram();
  SymbrantProgram(const SymbrantProgram&) = delete;
  SymbrantProgram& operator=(const SymbrantProgram&) = delete;

  const std::string& Message(int n) const;
  // "Редактор Компонентов", with " - " and the file's name when the library has one.
  std::string Caption() const;
};

// The program's data files: installed in the program folder, the user's copies in the run-time
// folder (common::DataFileToRead, DataFileToWrite).
common::DataFolders DataFoldersOf(const SymbrantProgram& p);

// The placement defaults of new pins and texts from the settings, and back.
void PlacementFromSettings(SymbrantProgram& p);
void PlacementToSettings(SymbrantProgram& p);

}  // namespace symbols
