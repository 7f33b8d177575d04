#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "common/langtables.h"
#include "common/libedit/editor_program.h"
#include "common/libedit/editor_view.h"
#include "symbols/model/component.h"
#include "symbols/shell/settings.h"

namespace symbols {

inline constexpr const char* kProgramName = "Symbrant";
// The standards library, below the program folder.
inline const std::filesystem::path kStandardsFile = std::filesystem::path("Data") / "elstand.dat";

// The component editor's program state, owned by its main window: the document being edited
// (library, working component, undo, clipboard), the library's file, the settings, the texts,
// the main view and the standards list. The window's handlers call the plain functions of
// file_commands.h and menu_commands.h on it.
// Its standards library is Data/elstand.dat.
struct SymbrantProgram : libedit::TLibraryProgram<SymbrantSettings, ComponentDocument, TELibrary> {
  SymbrantProgram();
};

// The placement defaults of new pins and texts from the settings, and back
// (libedit::PlacementFromSettings, PlacementToSettings): each default beside the setting that
// stores it, handed to `copy(default, setting)`.
template <class Copy>
void EachPlacementSetting(PlacementDefaults& d, SymbrantSettings& s, Copy copy) {
  copy(d.spacingX, s.contdx);
  copy(d.spacingY, s.contdy);
  copy(d.pinType, s.conttp);
  copy(d.showName, s.contname);
  copy(d.pinLength, s.pinlength);
  copy(d.alignToConnection, s.contalign);
  copy(d.fontSize, s.fontsize);
  copy(d.fontColor, s.fontcolor);
}

}  // namespace symbols
