#include "common/recovery_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <set>

namespace common {
namespace {

// Copies inside one process (tests, a second document) have one process id between them: the
// names they took are kept here.
std::mutex gTakenMutex;
std::set<std::filesystem::path> gTaken;

bool Take(const std::filesystem::path& p) {
  std::lock_guard<std::mutex> lock(gTakenMutex);
  return gTaken.insert(p).second;
}

void Give(const std::filesystem::path& p) {
  std::lock_guard<std::mutex> lock(gTakenMutex);
  gTaken.erase(p);
}

// "recovery" and ".tvq" of "recovery.tvq".
std::pair<std::string, std::string> Split(std::string_view fileName) {
  const std::filesystem::path p(fileName);
  return {p.stem().string(), p.extension().string()};
}

std::string Numbered(std::string_view fileName, const std::string& number) {
  const auto [stem, ext] = Split(fileName);
  return stem + "." + number + ext;
}

}  // namespace

RecoveryFileClaim::RecoveryFileClaim(const std::filesystem::path& folder,
                                     std::string_view fileName) {
  Claim(folder, fileName);
  // Further copies add names that no later start reuses: the old ones are cleared at every
  // start, so that a folder never fills with them.
  if (!path_.empty()) PruneRecoveryFiles(folder, fileName, path_);
}

void RecoveryFileClaim::Claim(const std::filesystem::path& folder, std::string_view fileName) {
  const std::filesystem::path plain = folder / fileName;
  std::filesystem::path lockPath = plain;
  lockPath += ".lock";
  int fd = -1;
  // The holder removes the lock file when it lets go: a lock won on a file that was removed
  // meanwhile holds nothing, so the claim is tried again on the file now at the path.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // flock belongs to the open file, so a second claim in this same process is refused as well.
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) break;
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      lock_ = fd;
      path_ = plain;
      return;
    }
    ::close(fd);
    fd = -1;
  }
  if (fd >= 0) ::close(fd);
  if (fd < 0 && errno != EWOULDBLOCK && Take(plain)) {
    // No lock file can be made (a folder that allows no new file): the plain name, as before;
    // a recovery write there will fail and say so anyway.
    path_ = plain;
    return;
  }
  const std::string pid = std::to_string(::getpid());
  for (int n = 1; n < 1000; ++n) {
    const std::filesystem::path p =
        folder / Numbered(fileName, n == 1 ? pid : pid + "-" + std::to_string(n));
    if (Take(p)) {
      path_ = p;
      return;
    }
  }
}

RecoveryFileClaim::~RecoveryFileClaim() { Release(); }

RecoveryFileClaim::RecoveryFileClaim(RecoveryFileClaim&& other) noexcept
    : lock_(other.lock_), path_(std::move(other.path_)) {
  other.lock_ = -1;
  other.path_.clear();
}

RecoveryFileClaim& RecoveryFileClaim::operator=(RecoveryFileClaim&& other) noexcept {
  if (this != &other) {
    Release();
    lock_ = other.lock_;
    path_ = std::move(other.path_);
    other.lock_ = -1;
    other.path_.clear();
  }
  return *this;
}

void RecoveryFileClaim::Release() {
  if (lock_ >= 0) {
    // Removed while still held, so that no other copy takes a lock on a file that is going; a
    // normal end of the program leaves no lock file behind.
    std::filesystem::path lockPath = path_;
    lockPath += ".lock";
    ::unlink(lockPath.c_str());
    ::close(lock_);
  } else if (!path_.empty()) {
    Give(path_);
  }
  lock_ = -1;
  path_.clear();
}

bool IsRecoveryFileName(const std::filesystem::path& name, std::string_view fileName) {
  const std::string n = name.filename().string();
  if (n == fileName) return true;
  const auto [stem, ext] = Split(fileName);
  const std::string head = stem + ".";
  if (n.size() <= head.size() + ext.size() || n.compare(0, head.size(), head) != 0 ||
      n.compare(n.size() - ext.size(), ext.size(), ext) != 0)
    return false;
  const std::string middle = n.substr(head.size(), n.size() - head.size() - ext.size());
  return std::isdigit(static_cast<unsigned char>(middle.front())) &&
         std::all_of(middle.begin(), middle.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

std::vector<RecoveryFileEntry> RecoveryFiles(const std::filesystem::path& folder,
                                             std::string_view fileName) {
  std::vector<RecoveryFileEntry> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!IsRecoveryFileName(it->path(), fileName)) continue;
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    const auto t = it->last_write_time(fec);
    if (fec) continue;
    files.push_back({it->path(), t});
  }
  // Equal times (a coarse clock) keep one order by name, so the list never jumps.
  std::sort(files.begin(), files.end(), [](const RecoveryFileEntry& a, const RecoveryFileEntry& b) {
    return a.written != b.written ? a.written > b.written : a.path < b.path;
  });
  return files;
}

std::optional<std::filesystem::path> RecoveryFileToRestore(
    const std::vector<RecoveryFileEntry>& files, const RecoveryFileChooser& choose) {
  if (files.empty()) return std::nullopt;
  if (files.size() == 1 || !choose) return files.front().path;
  return choose(files);
}

void PruneRecoveryFiles(const std::filesystem::path& folder, std::string_view fileName,
                        const std::filesystem::path& own, std::size_t keep) {
  std::size_t kept = 0;
  for (const RecoveryFileEntry& f : RecoveryFiles(folder, fileName)) {
    if (f.path.filename() == fileName || f.path == own) continue;
    if (kept < keep) {
      ++kept;
      continue;
    }
    std::error_code ec;
    std::filesystem::remove(f.path, ec);
    // The pictures of a board are numbered from 0 without gaps.
    for (int i = 0;; ++i) {
      std::filesystem::path picture = f.path;
      // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) of the insert that a
      // literal + a temporary string makes, once inlined in an optimised build.
      picture += "b";
      picture += std::to_string(i);
      if (!std::filesystem::remove(picture, ec)) break;
    }
  }
}

}  // namespace common
