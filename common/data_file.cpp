/*
 * Decides whether a data file or dialog folder belongs in the program folder or in the run-time
 * folder. Separate makes that choice for reading, writing and dialogs alike; when it says no,
 * paths stay in the program folder and dialog folders are left alone. The other functions here
 * look after data files that did not read and the "Projects" folder.
 */
#include "common/data_file.h"

#include <cstdint>
#include <map>
#include <set>
#include <system_error>

#include "common/file_stamp.h"

namespace common {
namespace {

// The paths are compared as they are written, without asking the disk.
bool Separate(const DataFolders& f) { return !f.runTime.empty() && f.runTime != f.program; }

}  // namespace

std::filesystem::path DataFileToRead(const DataFolders& f, const std::filesystem::path& relative) {
  if (Separate(f)) {
    const std::filesystem::path own = f.runTime / relative;
    std::error_code ec;
    if (std::filesystem::exists(own, ec)) return own;
  }
  return f.program / relative;
}

std::filesystem::path DataFileToWrite(const DataFolders& f, const std::filesystem::path& relative) {
  const std::filesystem::path path = (Separate(f) ? f.runTime : f.program) / relative;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return path;
}

std::string UserDialogFolder(const DataFolders& f, const std::string& folder) {
  if (!Separate(f)) return folder;
  const std::filesystem::path chosen = std::filesystem::path(folder).lexically_normal();
  const std::filesystem::path program = f.program.lexically_normal();
  // Inside the program folder when the relative path does not climb out of it.
  const std::filesystem::path inside = chosen.lexically_relative(program);
  // With the program in /app, /app/Lib gives "Lib" and lies inside, while /home/x gives
  // "../home/x" and lies outside. An empty result means that no relative path exists, so the
  // folder is kept too.
  if (inside.empty() || *inside.begin() == "..") return folder;
  const std::filesystem::path projects = f.runTime / "Projects";
  std::error_code ec;
  std::filesystem::create_directories(projects, ec);  // a failure shows in the dialog
  return projects.string();
}

void KeepDialogFoldersWritable(const DataFolders& f, std::string& openFolder,
                               std::string& saveFolder) {
  openFolder = UserDialogFolder(f, openFolder);
  saveFolder = UserDialogFolder(f, saveFolder);
}

std::filesystem::path KeepAside(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  // += adds to the file name itself, where / would add a path element: list.txt becomes
  // list.txt.bak. An earlier copy of that name is overwritten.
  aside += ".bak";
  std::error_code ec;
  std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing, ec);
  return ec ? std::filesystem::path() : aside;
}

bool FirstMeetingOfDamage(const std::filesystem::path& file) {
  static std::map<std::filesystem::path, std::set<std::uint64_t>> met;
  // insert().second is true only for a digest not yet held for this path. The set lasts as long as
  // the program, so contents A, B, A answer true, true, false.
  return met[file].insert(StampOfFile(file).digest).second;
}

void MakeProjectsFolder(const DataFolders& f) {
  const std::filesystem::path& in = f.runTime.empty() ? f.program : f.runTime;
  if (in.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(in / "Projects", ec);
}

}  // namespace common
