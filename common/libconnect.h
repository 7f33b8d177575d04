#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/patternlib.h"
#include "layout/board/pads.h"
#include "platform/canvas.h"

namespace layout {

inline constexpr int kLibraryTabCount = 10;  // L_Button1 .. L_Button10

// One library button of the main window's library panel.
struct TLibraryTab {
  bool visible = true;
  bool down = false;
  std::string caption;  // the library's name
  std::string hint;     // its comment
};

// The library panel as the connection routines leave it; the main window mirrors it onto its
// buttons. The lists themselves (ConnectedLibraries, KnownLibraries), the folder and the mode
// belong to the program's settings and are passed in.
struct TLibraryPanel {
  std::array<TLibraryTab, kLibraryTabCount> L_Button;  // L_Button[0] is L_Button1
  bool SBLibUp = true;  // the hidden button of the group: down while no library button is
  bool SBLibLeftEnabled = false;
  bool SBLibRightEnabled = false;
  int LibraryTabOffset = 0;     // index in ConnectedLibraries of the library on L_Button1
  int CurrentLibraryIndex = 0;  // index in ConnectedLibraries of CurrentLibrary
  common::TLibrary CurrentLibrary;
};

// The library folder as a path: a relative folder is taken from the program folder, so that
// nothing depends on the process's working folder.
std::filesystem::path ResolveLibraryFolder(const std::filesystem::path& programFolder,
                                           const std::string& libraryFolder);

// Every "*.lib" file of the folder (the mask matched without regard to case), as full paths
// sorted by file name; nothing when the folder does not exist.
std::vector<std::string> ListLibraryFiles(const std::filesystem::path& folder);

// Rebuilds the connected list: the manual list loses the files that no longer exist; the
// automatic list becomes the library files of the folder, each one not yet known added to the
// known list. Then the tabs start at the first library and the current library is emptied.
// When the folder of the automatic mode does not exist the list stays empty and the buttons and
// the current library are left as they are.
void ConnectLibraries(TLibraryPanel& panel, std::vector<std::string>& connected,
                      std::vector<std::string>& known, const std::filesystem::path& folder,
                      bool manual);

// Fills the ten buttons from LibraryTabOffset on; a button whose file is missing keeps what it
// showed. The current library's button is set down, else the hidden SBLibUp.
void LoadLibraryTabs(TLibraryPanel& panel, const std::vector<std::string>& connected);
// Hides the buttons beyond the connected count and enables the scroll buttons.
void UpdateLibraryTabButtons(TLibraryPanel& panel, int connectedCount);
// SBLibLeft (-1) and SBLibRight (+1): the offset within 0 .. count - 10, the tabs refilled and
// the scroll buttons enabled again.
void ScrollLibraryTabs(TLibraryPanel& panel, const std::vector<std::string>& connected,
                       int step);
// Reads the library of button k (1 .. 10) whole into CurrentLibrary and makes it current.
// A button beyond the list changes nothing and gives NotALibrary; a file that cannot be opened
// throws common::FileIoError, the library emptied (as before every read).
common::LibraryRead SelectLibraryTab(TLibraryPanel& panel,
                                     const std::vector<std::string>& connected, int k);
// The dialog's close: the panel back on the first connected library (read whole when its file
// exists), the buttons updated and L_Button1 set down.
common::LibraryRead ReloadFirstLibrary(TLibraryPanel& panel,
                                       const std::vector<std::string>& connected);

// Drops the connected entries whose files no longer exist, keeping the order of the rest.
void RemoveMissingLibraries(std::vector<std::string>& connected);
// Appends every non-empty connected path that is not yet known.
void AddConnectedToKnown(const std::vector<std::string>& connected,
                         std::vector<std::string>& known);
// A known path equals this one after both are lowered as code page 1251 lowers letters.
bool IsKnownLibrary(const std::vector<std::string>& known, const std::string& path);
void AddKnownLibrary(std::vector<std::string>& known, const std::string& path);
// The file begins with the pattern library signature. Throws common::FileIoError when it cannot
// be opened.
bool IsPatternLibraryFile(const std::filesystem::path& path);

// How a library is listed: its name, " (", its comment, ")", from the file's header; a file that
// is missing gives `missingText` (message 16), one that is no library an empty name and comment.
std::string LibraryListText(const std::string& path, const std::string& missingText);

// Swaps connected entry i with i - 1 (up) or i + 1 (down) when both exist; false otherwise.
bool MoveConnectedLibrary(std::vector<std::string>& connected, int index, bool up);
// Removes the entries at the given indices (any order, duplicates ignored).
void RemoveLibraryEntries(std::vector<std::string>& list, std::vector<int> indices);

// The pattern list DrawGrid1: one row per pattern (at least one row); the selected row is
// taller and shows the pattern.
inline constexpr int kPatternRowHeight = 24;
inline constexpr int kSelectedPatternRowHeight = 90;
int PatternListRowCount(const common::TLibrary& lib);

// The preview of the selected pattern in its cell of DrawGrid1: the pattern's largest absolute
// coordinate, from which the cell's scale is 25 / (extent + 0.000001) pixels per unit.
double PatternPreviewExtent(const common::TComRecord& pattern);
// Draws the library's selected pattern into its row of the grid's canvas: a view as wide as the
// column and 2 x rowTop + 70 pixels high, so centred 35 pixels below the row's top.
void DrawSelectedPatternCell(common::TLibrary& lib, platform::Canvas& canvas, int columnWidth,
                             int rowTop, TPolygonSource polygon);
// One row of DrawGrid1 (row, its top and height in pixels): for a pattern of the library that
// is not an empty slot and a row over 20 pixels high, the selected pattern's preview first, then
// the name in black 8-point "Arial" centred on the row, its top 20 pixels above the row's bottom.
void DrawPatternListRow(common::TLibrary& lib, platform::Canvas& canvas, int row, int rowTop,
                        int rowHeight, int columnWidth, TPolygonSource polygon);

}  // namespace layout
