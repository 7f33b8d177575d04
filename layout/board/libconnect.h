#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/libconnect.h"
#include "common/patternlib.h"
#include "layout/board/pads.h"
#include "platform/canvas.h"

// The board program's library panel: the connected pattern libraries (the shared connection
// routines with the pattern kind) and the pattern list with its preview.
namespace layout {

using common::AddConnectedToKnown;
using common::AddKnownLibrary;
using common::IsKnownLibrary;
using common::kLibraryTabCount;
using common::MoveConnectedLibrary;
using common::RemoveLibraryEntries;
using common::RemoveMissingLibraries;
using common::ResolveLibraryFolder;
using common::TLibraryTab;
using common::UpdateLibraryTabButtons;

// The panel's buttons and the pattern library it shows.
struct TLibraryPanel : common::TLibraryTabs {
  common::TLibrary CurrentLibrary;
};

inline constexpr common::LibraryKind kPatternKind = common::LibraryKind::Pattern;

inline std::vector<std::string> ListLibraryFiles(const std::filesystem::path& folder) {
  return common::ListLibraryFiles(folder, kPatternKind);
}
// The shared rebuild; a rebuilt panel starts with an empty current library.
void ConnectLibraries(TLibraryPanel& panel, std::vector<std::string>& connected,
                      std::vector<std::string>& known, const std::filesystem::path& folder,
                      bool manual);
inline void LoadLibraryTabs(TLibraryPanel& panel, const std::vector<std::string>& connected) {
  common::LoadLibraryTabs(panel, connected, kPatternKind);
}
inline void ScrollLibraryTabs(TLibraryPanel& panel, const std::vector<std::string>& connected,
                              int step) {
  common::ScrollLibraryTabs(panel, connected, step, kPatternKind);
}
// Reads the library of button k (1 .. 10) whole into CurrentLibrary and makes it current.
// A button beyond the list changes nothing and gives NotALibrary; a file that cannot be opened
// throws common::FileIoError, the library emptied (as before every read).
common::LibraryRead SelectLibraryTab(TLibraryPanel& panel,
                                     const std::vector<std::string>& connected, int k);
// The dialog's close: the panel back on the first connected library (read whole when its file
// exists), the buttons updated and L_Button1 set down.
common::LibraryRead ReloadFirstLibrary(TLibraryPanel& panel,
                                       const std::vector<std::string>& connected);
// The file begins with the pattern library signature. Throws common::FileIoError when it cannot
// be opened.
inline bool IsPatternLibraryFile(const std::filesystem::path& path) {
  return common::IsLibraryFile(path, kPatternKind);
}
// How a library is listed (message 16 for a missing or unreadable file).
inline std::string LibraryListText(const std::string& path, const std::string& missingText,
                                   const std::string& unreadableText) {
  return common::LibraryListText(path, missingText, kPatternKind, unreadableText);
}

// The pattern list DrawGrid1: one row per pattern (at least one row); the selected row is
// taller and shows the pattern.
inline constexpr int kPatternRowHeight = 24;
inline constexpr int kSelectedPatternRowHeight = 90;
int PatternListRowCount(const common::TLibrary& lib);

// The preview of the selected pattern in its cell of DrawGrid1: the pattern's largest absolute
// coordinate, from which the cell's scale is 25 / (extent + 0.000001) pixels per unit.
double PatternPreviewExtent(const common::TComRecord& pattern);
// Draws the library's selected pattern into its row of the grid's canvas: a view as wide as the
// column and 2 x rowTop + 70 pixels high, so centred 35 pixels below the row's top; mirrored
// left for right, as every view, while the main window's mirror is on.
void DrawSelectedPatternCell(common::TLibrary& lib, platform::Canvas& canvas, int columnWidth,
                             int rowTop, TPolygonSource polygon, bool mirror = false);
// One row of DrawGrid1 (row, its top and height in pixels): for a pattern of the library that
// is not an empty slot and a row over 20 pixels high, the selected pattern's preview first, then
// the name in black 8-point "Arial" centred on the row, its top 20 pixels above the row's bottom.
void DrawPatternListRow(common::TLibrary& lib, platform::Canvas& canvas, int row, int rowTop,
                        int rowHeight, int columnWidth, TPolygonSource polygon,
                        bool mirror = false);

}  // namespace layout
