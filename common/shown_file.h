#pragma once
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace common {

// A window that shows what a data file of the program folder holds (a list of libraries,
// standards, templates, title blocks) and writes it back as it closes. While what it holds is as
// it showed it, closing leaves a file that is there untouched: a file read whole holds it already,
// and one that did not read (cut short, blanked, another program's) would otherwise be replaced,
// unasked, by what the user never changed. With no file there, closing writes what it shows, so
// that the file is made.
template <class List>
class ShownFile {
 public:
  // After the window showed `list`, read from `files` (a library kept in two files names both).
  void Shown(const List& list, std::vector<std::filesystem::path> files) {
    list_ = list;
    files_ = std::move(files);
  }
  // Whether a list was shown from files at all (a list made by the program alone was not).
  bool Shown() const { return !files_.empty(); }
  // Whether closing writes `list` back.
  bool WriteBack(const List& list) const {
    if (list != list_) return true;
    std::error_code ec;
    for (const std::filesystem::path& f : files_)
      if (std::filesystem::is_regular_file(f, ec)) return false;
    return true;
  }
  // What to write when the files, read again whole as `onDisk`, are no longer what the window
  // showed: another program or copy sharing them wrote meanwhile. `list` keeps what this window
  // made, and what the other writer added stays; an entry the other removed or replaced goes,
  // unless this window made it. Written whole over the files, `list` alone would drop the
  // other's work without a word.
  List Merged(const List& list, const List& onDisk) const {
    const auto holds = [](const List& in, const auto& item) {
      return std::find(in.begin(), in.end(), item) != in.end();
    };
    List out;
    for (const auto& item : list)
      if (!holds(list_, item) || holds(onDisk, item)) out.push_back(item);
    for (const auto& item : onDisk)
      if (!holds(list_, item) && !holds(list, item)) out.push_back(item);
    return out;
  }
  // Before `list` is written over the files: when they read again whole (`readWhole`) as
  // `onDisk`, `list` takes in what another writer put there since (Merged). Whether it changed.
  bool TakeInOthers(List& list, bool readWhole, const List& onDisk) const {
    if (!readWhole) return false;
    List merged = Merged(list, onDisk);
    if (merged == list) return false;
    list = std::move(merged);
    return true;
  }

 private:
  List list_{};
  std::vector<std::filesystem::path> files_;
};

}  // namespace common
