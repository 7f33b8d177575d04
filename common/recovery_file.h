#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Recovery files of programs that may run more than once at a time. The first running copy of a
// program keeps the plain name ("recovery.tvq"); a further copy writes its own file with its
// process id in the name ("recovery.<pid>.tvq"), so that no copy overwrites the work of another.
// Restoring takes the newest of them.
namespace common {

class RecoveryFileClaim {
 public:
  RecoveryFileClaim() = default;
  // Claims a name in `folder` for `fileName` ("recovery.tvq"). The plain name is held through
  // a lock file beside it ("recovery.tvq.lock") for as long as the claim lives; the system drops
  // the lock of a copy that crashed, so the next start gets the plain name back.
  RecoveryFileClaim(const std::filesystem::path& folder, std::string_view fileName);
  ~RecoveryFileClaim();
  RecoveryFileClaim(RecoveryFileClaim&& other) noexcept;
  RecoveryFileClaim& operator=(RecoveryFileClaim&& other) noexcept;
  RecoveryFileClaim(const RecoveryFileClaim&) = delete;
  RecoveryFileClaim& operator=(const RecoveryFileClaim&) = delete;

  // The file this copy writes; empty when nothing was claimed.
  const std::filesystem::path& Path() const { return path_; }

 private:
  void Release();
  int lock_ = -1;
  std::filesystem::path path_;
};

// True for `fileName` itself and for the names further copies use ("recovery.123.tvq",
// "recovery.123-2.tvq"); the pictures beside them ("recovery.tvqb0") are not recovery files.
bool IsRecoveryFileName(const std::filesystem::path& name, std::string_view fileName);

// The most recently written recovery file in `folder`; empty when there is none.
std::filesystem::path NewestRecoveryFile(const std::filesystem::path& folder,
                                         std::string_view fileName);

}  // namespace common
