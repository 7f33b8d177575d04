#pragma once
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
  // Whether closing writes `list` back.
  bool WriteBack(const List& list) const {
    if (list != list_) return true;
    std::error_code ec;
    for (const std::filesystem::path& f : files_)
      if (std::filesystem::is_regular_file(f, ec)) return false;
    return true;
  }

 private:
  List list_{};
  std::vector<std::filesystem::path> files_;
};

}  // namespace common
