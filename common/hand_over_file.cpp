/*
 * Keeps the folder through which a design passes from one program to another private to its owner,
 * names the files in it and deletes them once read. The folder is made and checked first, then a
 * free name in it is picked. Removal takes a path only when its name has the expected form and its
 * parent resolves to that same folder. The folder check and the removal report file-system
 * failures as an empty optional or false.
 */
#include "common/hand_over_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace common {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStem = "tvqsxq";
constexpr std::string_view kExtension = ".sxq";

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<fs::path> PrivateHandOverFolder(const fs::path& base) {
  if (base.empty()) return std::nullopt;
  const fs::path folder = base / kHandOverFolderName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // symlink_status does not follow a link, so a link in the folder's place fails the directory
  // test even when it points to a directory. A failed creation also ends here, as there is then no
  // directory to find.
  const fs::file_status st = fs::symlink_status(folder, ec);
  if (ec || !fs::is_directory(st)) return std::nullopt;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || info.st_uid != ::geteuid()) return std::nullopt;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) return std::nullopt;
  // The rights are read back because a file system can accept the change without applying it.
  const fs::perms now = fs::status(folder, ec).permissions();
  if (ec || (now & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
    return std::nullopt;
  return folder;
}

bool IsHandOverFileName(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name == std::string(kStem) + std::string(kExtension)) return true;
  // "tvqsxq." <pid> "-" <n> ".sxq"
  const std::string_view n(name);
  // The name must be longer than 6 + 1 + 4 = 11 characters, which leaves at least one for the
  // middle and keeps the subtraction below from wrapping. "tvqsxq.120-3.sxq" has 16, so its middle
  // is the 5 characters "120-3".
  if (n.size() <= kStem.size() + 1 + kExtension.size() || n.substr(0, kStem.size()) != kStem ||
      n[kStem.size()] != '.' || n.substr(n.size() - kExtension.size()) != kExtension)
    return false;
  const std::string_view middle =
      n.substr(kStem.size() + 1, n.size() - kStem.size() - 1 - kExtension.size());
  const std::size_t dash = middle.find('-');
  // A second dash lands in the part after the first and fails the digit test, as "1-2-3" splits
  // into "1" and "2-3". An empty part fails too.
  return dash != std::string_view::npos && AllDigits(middle.substr(0, dash)) &&
         AllDigits(middle.substr(dash + 1));
}

fs::path NewHandOverFile(const fs::path& folder) {
  const std::string prefix = std::string(kStem) + "." + std::to_string(::getpid()) + "-";
  std::error_code ec;
  for (unsigned n = 1;; ++n) {
    fs::path file = folder / (prefix + std::to_string(n) + std::string(kExtension));
    // The entry's own status is asked for, so a link whose target is gone still counts as a taken
    // name.
    if (!fs::exists(fs::symlink_status(file, ec))) return file;
  }
}

bool RemoveReadHandOverFile(const fs::path& file, const fs::path& base) {
  if (base.empty() || !IsHandOverFileName(file)) return false;
  std::error_code ec;
  // Both sides resolved, so that a relative or differently spelled path of the same folder
  // counts, while the file itself must be no link.
  const fs::path folder = fs::weakly_canonical(base / kHandOverFolderName, ec);
  if (ec) return false;
  // A bare file name has an empty parent path, so it is made absolute before the parent is taken.
  const fs::path parent = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
  if (ec || parent != folder) return false;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
  return fs::remove(file, ec) && !ec;
}

}  // namespace common
