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
    list.read = {};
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

std::filesystem::path SaveLibraryList(const TLibraryList& list,
                                      const std::filesystem::path& listFile) {
  if (list.keepFile || !list.read.WriteBack(list.paths)) return {};
  for (const std::string& p : list.paths)
    if (!FitsLibraryList(p)) throw CodecError("path does not fit the list file: " + p);
  std::vector<std::string> paths = list.paths;
  std::filesystem::path aside;
  std::error_code ec;
  if (std::filesystem::is_regular_file(listFile, ec)) {
    std::vector<std::string> onDisk;
    if (ReadListPaths(listFile, onDisk) == ListRead::Ok) {
      if (list.read.Shown()) paths = list.read.Merged(list.paths, onDisk);
    } else {
      aside = KeepAside(listFile);
      if (aside.empty()) throw FileIoError("cannot keep the file aside", listFile, 0);
    }
  }
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutString(buf, kLibraryListSignature);
  PutInt(buf, static_cast<long long>(paths.size()));
  for (const std::string& p : paths) PutString(buf, p);
  // The codec's save writes beside the list and moves the whole over it, and refuses a list the
  // user has made read-only like any save: the list file is never left half written.
  SaveFileBuffer(buf, listFile);
  return aside;
}

void TakeInOthersLibraryList(TLibraryList& list, const std::filesystem::path& listFile,
                             LibraryProbe probe) {
  if (list.keepFile) return;
  TLibraryList onDisk;
  std::vector<std::string> paths = list.paths;
  if (!list.read.TakeInOthers(paths, LoadLibraryList(onDisk, listFile, probe) == ListRead::Ok,
                              onDisk.paths))
    return;
  // The names go with their paths: this list's for its own, the file's for the other's.
  const auto nameOf = [](const TLibraryList& in, const std::string& path, std::string& name) {
    const auto at = std::find(in.paths.begin(), in.paths.end(), path);
    if (at == in.paths.end() || static_cast<std::size_t>(at - in.paths.begin()) >= in.names.size())
      return false;
    name = in.names[static_cast<std::size_t>(at - in.paths.begin())];
    return true;
  };
  std::vector<std::string> names;
  for (const std::string& p : paths) {
    std::string name;
    if (!nameOf(list, p, name) && !nameOf(onDisk, p, name)) name = LibraryDisplayName(p, probe);
    names.push_back(std::move(name));
  }
  list.paths = std::move(paths);
  list.names = std::move(names);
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
