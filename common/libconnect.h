#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The connected libraries of a main window's library panel, for both kinds of library: the
// board program connects pattern libraries ("*.lib"), the schematic program component libraries
// ("*.eli"). The lists themselves (connected and known), the folder and the mode belong to the
// program's settings and are passed in; the panel's buttons are plain values that the main
// window mirrors onto its widgets.
namespace common {

enum class LibraryKind { Pattern, Component };

inline constexpr int kLibraryTabCount = 10;  // L_Button1 .. L_Button10

// One library button of the panel.
struct TLibraryTab {
  bool visible = true;
  bool down = false;
  std::string caption;  // the library's name
  std::string hint;     // its comment (description)
};

struct TLibraryTabs {
  std::array<TLibraryTab, kLibraryTabCount> L_Button;  // L_Button[0] is L_Button1
  bool SBLibUp = true;  // the hidden button of the group: down while no library button is
  bool SBLibLeftEnabled = false;
  bool SBLibRightEnabled = false;
  int LibraryTabOffset = 0;     // index in the connected list of the library on L_Button1
  int CurrentLibraryIndex = 0;  // index in the connected list of the library shown
};

// "*.lib" or "*.eli".
const char* LibraryExtension(LibraryKind kind);

// The library folder as a path: a relative folder is taken from the program folder, so that
// nothing depends on the process's working folder.
std::filesystem::path ResolveLibraryFolder(const std::filesystem::path& programFolder,
                                           const std::string& libraryFolder);

// Every library file of the kind in the folder (the mask matched without regard to case), as
// full paths sorted by file name; nothing when the folder does not exist.
std::vector<std::string> ListLibraryFiles(const std::filesystem::path& folder, LibraryKind kind);

// Whether the file is there and can be read: a library that cannot be read counts as missing.
bool LibraryFileExists(const std::string& path);

// Rebuilds the connected list: the manual list loses the files that no longer exist; the
// automatic list becomes the library files of the folder, each one not yet known added to the
// known list. Then the tabs start at the first library. True when the panel was rebuilt (the
// caller then empties its current library); false when the folder of the automatic mode does not
// exist: the list stays empty, the buttons and the current library as they are.
bool ConnectLibraries(TLibraryTabs& tabs, std::vector<std::string>& connected,
                      std::vector<std::string>& known, const std::filesystem::path& folder,
                      bool manual, LibraryKind kind);

// Fills the ten buttons from LibraryTabOffset on; a button whose file is missing keeps what it
// showed. The current library's button is set down, else the hidden SBLibUp.
void LoadLibraryTabs(TLibraryTabs& tabs, const std::vector<std::string>& connected,
                     LibraryKind kind);
// Hides the buttons beyond the connected count and enables the scroll buttons.
void UpdateLibraryTabButtons(TLibraryTabs& tabs, int connectedCount);
// SBLibLeft (-1) and SBLibRight (+1): the offset within 0 .. count - 10, the tabs refilled and
// the scroll buttons enabled again.
void ScrollLibraryTabs(TLibraryTabs& tabs, const std::vector<std::string>& connected, int step,
                       LibraryKind kind);
// The connected index of button k (1 .. 10), or -1 when the button is beyond the list.
int LibraryTabIndex(const TLibraryTabs& tabs, const std::vector<std::string>& connected, int k);
// The dialog's close: the buttons updated for the list and L_Button1 set down.
void ResetLibraryTabs(TLibraryTabs& tabs, int connectedCount);

// Drops the connected entries whose files no longer exist, keeping the order of the rest.
void RemoveMissingLibraries(std::vector<std::string>& connected);
// Appends every non-empty connected path that is not yet known.
void AddConnectedToKnown(const std::vector<std::string>& connected,
                         std::vector<std::string>& known);
// A known path equals this one after both are lowered as code page 1251 lowers letters.
bool IsKnownLibrary(const std::vector<std::string>& known, const std::string& path);
void AddKnownLibrary(std::vector<std::string>& known, const std::string& path);
// The file's first block begins with the kind's signature (a component library of any of its
// four versions). Throws common::FileIoError when it cannot be opened.
bool IsLibraryFile(const std::filesystem::path& path, LibraryKind kind);

// Name and description from the file's header (first block only); false for a file of another
// kind or a header that does not fit. Throws common::FileIoError when it cannot be opened.
bool ReadLibraryHeaderText(const std::filesystem::path& path, LibraryKind kind, std::string& name,
                           std::string& description);

// How a library is listed: its name, " (", its comment, ")", from the file's header; a file that
// is missing or cannot be read gives `missingText`; one whose header is no library of the kind
// its file name, " (", `unreadableText`, ")", so that the user can tell which file it is.
std::string LibraryListText(const std::string& path, const std::string& missingText,
                            LibraryKind kind, const std::string& unreadableText);

// Swaps connected entry i with i - 1 (up) or i + 1 (down) when both exist; false otherwise.
bool MoveConnectedLibrary(std::vector<std::string>& connected, int index, bool up);
// Removes the entries at the given indices (any order, duplicates ignored).
void RemoveLibraryEntries(std::vector<std::string>& list, std::vector<int> indices);

}  // namespace common
