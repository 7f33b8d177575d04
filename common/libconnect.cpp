/*
 * Turns a list of library paths into the values of ten panel tabs, and maintains that list and the
 * list of known paths. ConnectLibraries rebuilds the connected list, then LoadLibraryTabs reads
 * the header of each library in the tabs' range. LibraryTabOffset ties list and tabs together, so
 * a changed list or offset shows only after another load. Loading makes tabs visible but hides
 * none; UpdateLibraryTabButtons hides the surplus ones from the count and belongs after it.
 */
#include "common/libconnect.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "common/complib.h"
#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "common/patternlib.h"

namespace common {
namespace fs = std::filesystem;

namespace {

bool HasExtension(const fs::path& file, LibraryKind kind) {
  // The + 1 skips the asterisk of the mask: "A.LIB" has the extension ".LIB", lowered to ".lib",
  // which equals "*.lib" without its first character.
  return LowerCaseCp1251(file.extension().string()) == LibraryExtension(kind) + 1;
}

int ConnectedCount(const std::vector<std::string>& connected) {
  // As int, the count compares correctly with indices that may be negative; against an unsigned
  // size, -1 would count as a huge number.
  return static_cast<int>(connected.size());
}

}  // namespace

const char* LibraryExtension(LibraryKind kind) {
  return kind == LibraryKind::Component ? "*.eli" : "*.lib";
}

bool LibraryFileExists(const std::string& path) {
  std::error_code ec;
  // With the error code a failed query answers false instead of throwing.
  if (path.empty() || !fs::is_regular_file(fs::path(path), ec)) return false;
  // A regular file may still refuse to be read, so only a successful open counts.
  std::ifstream probe(fs::path(path), std::ios::binary);
  return probe.is_open();
}

fs::path ResolveLibraryFolder(const fs::path& programFolder, const std::string& libraryFolder) {
  const fs::path folder(libraryFolder);
  // An empty libraryFolder is not absolute either and so gives the program folder itself.
  return folder.is_absolute() ? folder : programFolder / folder;
}

std::vector<std::string> ListLibraryFiles(const fs::path& folder, LibraryKind kind) {
  std::vector<fs::path> files;
  std::error_code ec;
  // An error ends the loop without throwing: a folder that cannot be opened gives an empty list, a
  // failure midway keeps the files found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so that one entry whose type cannot be read is skipped and does not
    // end the whole listing.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && HasExtension(it->path(), kind))
      files.push_back(it->path());
  }
  // By name in any letter case, as the folder list of a case-blind file system orders them;
  // names equal but for case keep a fixed order between them.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    const std::string na = a.filename().string(), nb = b.filename().string();
    const std::string la = LowerCaseCp1251(na), lb = LowerCaseCp1251(nb);
    // "a.lib" comes before "B.lib" by the lowered names; "B.lib" and "b.lib" tie there, and their
    // raw bytes put "B.lib" first.
    return la != lb ? la < lb : na < nb;
  });
  std::vector<std::string> paths;
  for (const fs::path& f : files) paths.push_back(f.string());
  return paths;
}

bool ConnectLibraries(TLibraryTabs& tabs, std::vector<std::string>& connected,
                      std::vector<std::string>& known, const fs::path& folder, bool manual,
                      LibraryKind kind) {
  tabs.LibraryTabOffset = 0;
  if (manual) {
    RemoveMissingLibraries(connected);
  } else {
    // Cleared before the folder test, so the list is empty on the false return too.
    connected.clear();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    connected = ListLibraryFiles(folder, kind);
    for (const std::string& path : connected)
      if (!IsKnownLibrary(known, path)) AddKnownLibrary(known, path);
  }
  // CurrentLibraryIndex is not changed here, so a tab loaded at that index is set down until the
  // caller picks another library.
  LoadLibraryTabs(tabs, connected, kind);
  return true;
}

// Both strings are written only after a header was read. On false they keep their values, which is
// why LoadLibraryTabs can start with empty ones and fill in just the name.
bool ReadLibraryHeaderText(const fs::path& path, LibraryKind kind, std::string& name,
                           std::string& description) {
  if (kind == LibraryKind::Component) {
    TELibrary header;
    InitELibrary(header);
    if (!ReadComponentLibraryHeader(header, path)) return false;
    name = header.name;
    description = header.description;
    return true;
  }
  TLibrary header;
  InitPatternLibrary(header);
  if (!ReadPatternLibraryHeader(header, path)) return false;
  name = header.name;
  description = header.comment;
  return true;
}

void LoadLibraryTabs(TLibraryTabs& tabs, const std::vector<std::string>& connected,
                     LibraryKind kind) {
  bool anyDown = false;
  for (int k = 0; k < kLibraryTabCount; ++k) {
    // k counts tabs and i counts connected libraries: with offset 3, tab k = 2 shows entry 5.
    const int i = tabs.LibraryTabOffset + k;
    if (i >= ConnectedCount(connected)) continue;
    const std::string& path = connected[static_cast<std::size_t>(i)];
    if (!LibraryFileExists(path)) continue;
    std::string name, description;
    try {
      // A header that is no library's still gets a button the user can tell by its file.
      if (!ReadLibraryHeaderText(path, kind, name, description))
        name = fs::path(path).filename().string();
    } catch (const FileIoError&) {
      continue;  // gone or unreadable since the test: as a missing file
    }
    TLibraryTab& tab = tabs.L_Button[static_cast<std::size_t>(k)];
    tab.visible = true;
    tab.caption = name;
    tab.hint = description;
    // Compared by list index, so the mark follows the library while scrolling: current library 12
    // is down on k = 7 at offset 5, and on no tab at offset 0.
    tab.down = i == tabs.CurrentLibraryIndex;
    anyDown = anyDown || tab.down;
  }
  if (anyDown) {
    tabs.SBLibUp = false;
  } else {
    // One button of the group is always down: the hidden one, so that no library shows pressed.
    for (TLibraryTab& tab : tabs.L_Button) tab.down = false;
    tabs.SBLibUp = true;
  }
}

void UpdateLibraryTabButtons(TLibraryTabs& tabs, int connectedCount) {
  // With no library the first tab stays visible but blank; the loop below starts at 2 and so never
  // hides it. With 3 libraries it hides L_Button[3] to L_Button[9].
  if (connectedCount == 0) {
    tabs.L_Button[0].visible = true;
    tabs.L_Button[0].caption.clear();
    tabs.L_Button[0].hint.clear();
  }
  for (int k = 2; k <= kLibraryTabCount; ++k)
    if (connectedCount < k) tabs.L_Button[static_cast<std::size_t>(k - 1)].visible = false;
  // With 15 libraries, offset 4 leaves 11 from the first tab on and scrolling right is possible;
  // offset 5 leaves exactly 10 and it is not.
  tabs.SBLibRightEnabled = connectedCount - tabs.LibraryTabOffset > kLibraryTabCount;
  tabs.SBLibLeftEnabled = tabs.LibraryTabOffset > 0;
}

void ScrollLibraryTabs(TLibraryTabs& tabs, const std::vector<std::string>& connected, int step,
                       LibraryKind kind) {
  // 14 libraries give a last offset of 4, 6 give 0. Without the max the upper bound could fall
  // below 0, which std::clamp does not allow.
  const int last = std::max(0, ConnectedCount(connected) - kLibraryTabCount);
  tabs.LibraryTabOffset = std::clamp(tabs.LibraryTabOffset + step, 0, last);
  LoadLibraryTabs(tabs, connected, kind);
  tabs.SBLibRightEnabled = ConnectedCount(connected) - tabs.LibraryTabOffset > kLibraryTabCount;
  tabs.SBLibLeftEnabled = tabs.LibraryTabOffset > 0;
}

int LibraryTabIndex(const TLibraryTabs& tabs, const std::vector<std::string>& connected, int k) {
  // k counts from 1: offset 4 and k = 3 give index 6, valid only with at least 7 libraries
  // connected.
  const int index = tabs.LibraryTabOffset + k - 1;
  if (k < 1 || k > kLibraryTabCount || index >= ConnectedCount(connected)) return -1;
  return index;
}

// Reads no headers: the captions stay those of the last load. SBLibUp is released because the
// first tab takes over as the group's pressed button.
void ResetLibraryTabs(TLibraryTabs& tabs, int connectedCount) {
  UpdateLibraryTabButtons(tabs, connectedCount);
  for (TLibraryTab& tab : tabs.L_Button) tab.down = false;
  tabs.L_Button[0].down = true;
  tabs.SBLibUp = false;
}

// Uses the same test as the tabs, so a file that exists but cannot be opened is dropped too.
void RemoveMissingLibraries(std::vector<std::string>& connected) {
  std::erase_if(connected, [](const std::string& p) { return !LibraryFileExists(p); });
}

void AddConnectedToKnown(const std::vector<std::string>& connected,
                         std::vector<std::string>& known) {
  // The known list is searched again after each append, so two connected paths that differ only in
  // case add one entry.
  for (const std::string& path : connected)
    if (!path.empty() && !IsKnownLibrary(known, path)) AddKnownLibrary(known, path);
}

// Compares text only: a relative and an absolute path to the same file count as different.
bool IsKnownLibrary(const std::vector<std::string>& known, const std::string& path) {
  const std::string lowered = LowerCaseCp1251(path);
  return std::any_of(known.begin(), known.end(),
                     [&](const std::string& k) { return LowerCaseCp1251(k) == lowered; });
}

// Does not test for duplicates; the callers here ask IsKnownLibrary first.
void AddKnownLibrary(std::vector<std::string>& known, const std::string& path) {
  known.push_back(path);
}

bool IsLibraryFile(const fs::path& path, LibraryKind kind) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  // Stands outside the try, so a failure to open reaches the caller, while a signature that cannot
  // be decoded just means the file is no library.
  PeekFileBuffer(buf, path);
  try {
    const std::string signature = GetString(buf);
    if (kind == LibraryKind::Pattern) return signature == kPatternLibrarySignature;
    return signature == "QVELIB1" || signature == "QVELIB2" || signature == "QVELIB3" ||
           signature == "QVELIB4";
  } catch (const CodecError&) {
    return false;
  }
}

std::string LibraryListText(const std::string& path, const std::string& missingText,
                            LibraryKind kind, const std::string& unreadableText) {
  if (!LibraryFileExists(path)) return missingText;
  std::string name, description;
  try {
    if (!ReadLibraryHeaderText(path, kind, name, description))
      return fs::path(path).filename().string() + " (" + unreadableText + ")";
  } catch (const FileIoError&) {
    return missingText;
  }
  // The brackets stay even when the description is empty, as in "Caps ()".
  return name + " (" + description + ")";
}

bool MoveConnectedLibrary(std::vector<std::string>& connected, int index, bool up) {
  // Moving entry 0 up gives -1 and moving the last one down gives the count; both are refused
  // below and the list stays as it is.
  const int other = up ? index - 1 : index + 1;
  if (index < 0 || other < 0 || index >= ConnectedCount(connected) ||
      other >= ConnectedCount(connected))
    return false;
  std::swap(connected[static_cast<std::size_t>(index)], connected[static_cast<std::size_t>(other)]);
  return true;
}

void RemoveLibraryEntries(std::vector<std::string>& list, std::vector<int> indices) {
  // Sorted and freed of duplicates, {3, 1, 3} becomes {1, 3}. Erasing from the highest down keeps
  // the lower indices valid; indices outside the list are skipped.
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  for (auto it = indices.rbegin(); it != indices.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(list.size())) list.erase(list.begin() + *it);
}

}  // namespace common
