#include "common/liblist.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "common/complib.h"
#include "common/cp1251.h"
#include "common/data_file.h"
#include "common/filebuffer.h"
#include "common/patternlib.h"

namespace common {
namespace {

// A stored path is at least its length byte.
constexpr std::size_t kMinPathBytes = 1;

bool IsComponentLibrary(const std::string& path, LibraryProbe probe) {
  if (probe != LibraryProbe::ByExtension) return probe == LibraryProbe::Component;
  return std::filesystem::path(path).extension() == ".eli";
}

}  // namespace

std::string LibraryDisplayName(const std::string& path, LibraryProbe probe) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::string(kMissingLibraryName);
  try {
    if (IsComponentLibrary(path, probe)) {
      TELibrary header;
      ReadComponentLibraryHeader(header, path);
      return header.name;
    }
    TLibrary header;
    ReadPatternLibraryHeader(header, path);
    return header.name;
  } catch (const FileIoError&) {
    return {};  // there, but unreadable (a folder, no permission): shown without a name
  }
}

namespace {

// The paths a list file holds; NoList and Damaged as LoadLibraryList tells them.
ListRead ReadListPaths(const std::filesystem::path& listFile, std::vector<std::string>& paths) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  try {
    LoadFileBuffer(buf, listFile);
    if (GetString(buf) != kLibraryListSignature) return ListRead::NoList;
  } catch (const std::runtime_error&) {
    return ListRead::NoList;
  }
  try {
    paths.resize(GetCount(buf, kMinPathBytes));
    for (std::string& p : paths) p = GetString(buf);
  } catch (const CodecError&) {
    return ListRead::Damaged;
  }
  return ListRead::Ok;
}

}  // namespace

ListRead LoadLibraryList(TLibraryList& list, const std::filesystem::path& listFile,
                         LibraryProbe probe) {
  std::error_code ec;
  const bool there = std::filesystem::exists(listFile, ec);
  // A folder in the file's place holds no list to keep; writing there is refused with its cause.
  list.keepFile = there && !std::filesystem::is_directory(listFile, ec);
  std::vector<std::string> paths;
  const ListRead read = there ? ReadListPaths(listFile, paths) : ListRead::NoList;
  if (read == ListRead::NoList) {
    list.paths.clear();
    list.names.clear();
    // Shown empty: a list file another program makes meanwhile is all its additions.
    list.read = {};
    if (!there) list.read.Shown({}, {listFile});
    return ListRead::NoList;
  }
  if (read == ListRead::Damaged) {
    list.read = {};
    return ListRead::Damaged;
  }
  std::vector<std::string> names;
  names.reserve(paths.size());
  for (const std::string& p : paths) names.push_back(LibraryDisplayName(p, probe));
  list.paths = std::move(paths);
  list.names = std::move(names);
  list.keepFile = false;
  list.read.Shown(list.paths, {listFile});
  return ListRead::Ok;
}

bool FitsLibraryList(std::string_view path) {
  if (Cp1251Length(path) > kStringMax) return false;
  return Cp1251ToUtf8(Utf8ToCp1251(path)) == path;
}

namespace {

// `list` becomes `paths` as the file now holds them, names and all: a path of its own keeps its
// name, one the other program listed is named by its header.
void HandBack(TLibraryList& list, std::vector<std::string> paths,
              const std::vector<std::string>& read, const std::filesystem::path& listFile,
              LibraryProbe probe) {
  std::vector<std::string> names;
  names.reserve(paths.size());
  for (const std::string& p : paths) {
    const auto at = std::find(list.paths.begin(), list.paths.end(), p);
    const auto i = static_cast<std::size_t>(at - list.paths.begin());
    names.push_back(at != list.paths.end() && i < list.names.size() ? list.names[i]
                                                                    : LibraryDisplayName(p, probe));
  }
  list.paths = std::move(paths);
  list.names = std::move(names);
  list.read.Shown(read, {listFile});
}

}  // namespace

std::filesystem::path SaveLibraryList(TLibraryList& list, const std::filesystem::path& listFile,
                                      LibraryProbe probe) {
  if (list.keepFile) return {};
  std::error_code ec;
  const bool there = std::filesystem::is_regular_file(listFile, ec);
  std::vector<std::string> onDisk;
  const bool readWhole = there && ReadListPaths(listFile, onDisk) == ListRead::Ok;
  if (!list.read.WriteBack(list.paths)) {
    // Nothing changed here: the file stays as it is, the other's changes and all.
    if (readWhole) HandBack(list, onDisk, onDisk, listFile, probe);
    return {};
  }
  for (const std::string& p : list.paths)
    if (!FitsLibraryList(p)) throw CodecError("path does not fit the list file: " + p);
  // A list the program made itself, not read from the file, is written as it is.
  std::vector<std::string> paths =
      readWhole && list.read.Shown() ? list.read.Merged(list.paths, onDisk) : list.paths;
  std::filesystem::path aside;
  if (there && !readWhole) {
    aside = KeepAside(listFile);
    if (aside.empty()) throw FileIoError("cannot keep the file aside", listFile, 0);
  }
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutString(buf, kLibraryListSignature);
  PutInt(buf, static_cast<long long>(paths.size()));
  for (const std::string& p : paths) PutString(buf, p);
  // The codec's save writes beside the list and moves the whole over it, and refuses a list the
  // user has made read-only like any save: the list file is never left half written.
  SaveFileBuffer(buf, listFile);
  HandBack(list, paths, paths, listFile, probe);
  return aside;
}

bool AddLibraryToList(TLibraryList& list, const std::string& path, LibraryProbe probe) {
  if (!FitsLibraryList(path)) return false;
  list.keepFile = false;
  list.paths.push_back(path);
  list.names.push_back(LibraryDisplayName(path, probe));
  return true;
}

void RemoveLibraryFromList(TLibraryList& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.paths.size()) return;
  list.keepFile = false;
  list.paths.erase(list.paths.begin() + index);
  if (static_cast<std::size_t>(index) < list.names.size())
    list.names.erase(list.names.begin() + index);
}

std::string LibraryListRow(const TLibraryList& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.paths.size()) return {};
  const std::size_t i = static_cast<std::size_t>(index);
  const std::string name = i < list.names.size() ? list.names[i] : std::string();
  return name + " (" + list.paths[i] + ")";
}

}  // namespace common
