#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/shown_file.h"

namespace common {

// A program's private list of library files, kept in a list file of the Data folder
// ("delist.dat", "selist.dat", "celist.dat", "telist.dat"): the paths in list order and, parallel
// to them, each library's display name. Only the paths are stored; names are read again at
// every load.
struct TLibraryList {
  std::vector<std::string> paths;
  std::vector<std::string> names;
  // The list file is there but did not read whole (cut short, of another format, unreadable):
  // it is not written over until the user changes the list, so that what it held is not
  // replaced unasked by a list the user never saw.
  bool keepFile = false;
  // The paths as the list file that read gave them: a list saved as it was read leaves its file
  // as it is, bytes and all (a file may hold more than its count names, which a list written
  // anew would drop).
  ShownFile<std::vector<std::string>> read{};
};

inline constexpr std::string_view kLibraryListSignature = "ELIBLIST1.0";
// The name of a listed file that no longer exists.
inline constexpr std::string_view kMissingLibraryName = "N/A";

// Which header names a listed library.
enum class LibraryProbe {
  ByExtension,  // ".eli" (exactly, lower case) a component library, anything else a pattern one
  Component,
  Pattern,
};

// A library's display name: "N/A" when no file exists at the path, empty when the probe does not
// recognise the file or it cannot be read.
std::string LibraryDisplayName(const std::string& path, LibraryProbe probe);

enum class ListRead {
  Ok,         // the list holds the file's entries
  NoList,     // missing file or another signature: the list is empty
  Damaged,    // the signature is right but the rest does not read: the list is as it was
};

// Reads a list file into `list`; keepFile tells whether a file there did not read.
ListRead LoadLibraryList(TLibraryList& list, const std::filesystem::path& listFile,
                         LibraryProbe probe);

// A window that shows a list of paths from a file and writes it back when it closes. (A
// TLibraryList keeps a file it could not read itself: keepFile.)
using ShownListFile = ShownFile<std::vector<std::string>>;

// Whether a path can be stored in a list file: at most 255 bytes in code page 1251, and every
// character in that code page (a "?" written in its place would name another file).
bool FitsLibraryList(std::string_view path);

// Writes the paths, replacing the file; a list read from a file that did not read (keepFile), or
// one read whole from a file still there, and not changed since writes nothing. A path that does
// not fit throws CodecError before anything is written; the file is replaced in one step, so a
// failed write (FileIoError) leaves the old list file whole.
// The file is shared by the programs that keep the list (and by their copies): when it was
// written since this list was read from it, what the other added there meanwhile stays beside
// what was changed here, and what it removed goes unless it was added here; what was removed here
// does not come back (ShownFile::Merged). `list` is then what the file holds, each path named by
// `probe`, as if read from it again, so that the window showing it shows the other's libraries too.
// A file there that does not read (cut short, of another format) is kept beside itself first
// (KeepAside): its path is returned, for the user to be told; empty when nothing was kept. A file
// that cannot be kept aside is not written over (FileIoError).
std::filesystem::path SaveLibraryList(TLibraryList& list, const std::filesystem::path& listFile,
                                      LibraryProbe probe);

// Appends a path with its display name. A path that does not fit the list file is refused:
// false, and the list is unchanged. A path already listed is added again. Adding and removing
// are the user's changes: the list is written at the next save (keepFile cleared).
bool AddLibraryToList(TLibraryList& list, const std::string& path, LibraryProbe probe);
// Removes entry `index` from both lists; an index out of range does nothing.
void RemoveLibraryFromList(TLibraryList& list, int index);

// One row of a list box: name, " (", path and ")".
std::string LibraryListRow(const TLibraryList& list, int index);

}  // namespace common
