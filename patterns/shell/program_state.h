#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "common/langtables.h"
#include "common/libedit/editor_program.h"
#include "common/libedit/editor_view.h"
#include "common/libedit/ui/file_commands.h"
#include "patterns/dialogs/pad_standards.h"
#include "patterns/model/clipboard.h"
#include "patterns/model/model.h"
#include "patterns/shell/settings.h"

namespace patterns {

inline constexpr const char* kProgramName = "Padrenn";
// The standards library, below the program folder.
inline const std::filesystem::path kStandardsFile = std::filesystem::path("Data") / "comstand.dat";

// The pattern editor's program state, owned by its main window: the document being edited
// (library, working pattern, undo, clipboard), the library's file, the settings, the texts, the
// main view and the standards list. The window's handlers call plain functions on it.
// Its standards library is Data/comstand.dat.
struct PadrennProgram : libedit::TLibraryProgram<PadrennSettings, PatternDocument, TLibrary> {
  PatternUndo Undo;
  PatternUndoHooks UndoHooks;  // the window's part: buttons, panels, repaint
  TClipBoard Clip;
  TPadStandards PadStandards;  // Data/comcont.dat, read at start-up

  PadrennProgram();
};

// The placement defaults of new pads, pad arrays and mounting holes from the settings, and back
// (libedit::PlacementFromSettings, PlacementToSettings): each default beside the setting that
// stores it, handed to `copy(default, setting)`.
template <class Copy>
void EachPlacementSetting(PlacementDefaults& d, PadrennSettings& s, Copy copy) {
  copy(d.padShape, s.cctype);
  copy(d.padWidth, s.ccwidth);
  copy(d.padHeight, s.ccheight);
  copy(d.padHole, s.cct);
  copy(d.padSurface, s.cccont);
  copy(d.padVertices, s.ccp);
  copy(d.spacingX, s.crx);
  copy(d.spacingY, s.cry);
  copy(d.holeOuterDiameter, s.houtdiam);
  copy(d.holeDiameter, s.holediam);
}

// The Library menu's view of the program (common file commands): messages 3, 9, 10, 11, 16, 17,
// Save asking Yes and No only on a colliding name.
libedit::LibraryDocument FileDocument(PadrennProgram& p);

// A new untitled library: row 0, undo restarted, saved.
void NewPadrennLibrary(PadrennProgram& p);
// Reads a library file into a scratch library and takes it: row 0 selected (an empty file gets
// one "Untitled" pattern), undo restarted, saved. False, with nothing changed, for a foreign or
// damaged file; throws when it cannot be opened.
bool ReadPadrennLibrary(PadrennProgram& p, const std::filesystem::path& path);
// The working pattern committed, then the library written (recounted, every pattern centred).
// True when the centring changed the library.
bool WritePadrennLibrary(PadrennProgram& p, const std::filesystem::path& path);

// The standards library and ComboBox2's names, from Data/comstand.dat; nothing changes when it
// is missing or unreadable.
void LoadStandardsList(PadrennProgram& p);
// ComboBox2: the working pattern := a copy of standard `index`, one snapshot. False for an index
// naming no standard.
bool PickStandard(PadrennProgram& p, int index);

}  // namespace patterns
