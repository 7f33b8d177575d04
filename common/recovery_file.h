#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Recovery files of programs that may run more than once at a time. The first running copy of a
// program keeps the plain name ("recovery.tvq"); a further copy writes its own file with its
// process id in the name ("recovery.<pid>.tvq"), so that no copy overwrites the work of another.
// Restoring offers all of them, newest first.
namespace common {

class RecoveryFileClaim {
 public:
  RecoveryFileClaim() = default;
  // Claims a name in `folder` for `fileName` ("recovery.tvq"). The plain name is held through
  // a lock file beside it ("recovery.tvq.lock") for as long as the claim lives, and the file is
  // removed when the claim ends; the system drops the lock of a copy that crashed, so the next
  // start gets the plain name back.
  RecoveryFileClaim(const std::filesystem::path& folder, std::string_view fileName);
  ~RecoveryFileClaim();
  RecoveryFileClaim(RecoveryFileClaim&& other) noexcept;
  RecoveryFileClaim& operator=(RecoveryFileClaim&& other) noexcept;
  RecoveryFileClaim(const RecoveryFileClaim&) = delete;
  RecoveryFileClaim& operator=(const RecoveryFileClaim&) = delete;

  // The file this copy writes; empty when nothing was claimed.
  const std::filesystem::path& Path() const { return path_; }

 private:
  void Claim(const std::filesystem::path& folder, std::string_view fileName);
  void Release();
  int lock_ = -1;
  std::filesystem::path path_;
};

// True for `fileName` itself and for the names further copies use ("recovery.123.tvq",
// "recovery.123-2.tvq"); the pictures beside them ("recovery.tvqb0") are not recovery files.
bool IsRecoveryFileName(const std::filesystem::path& name, std::string_view fileName);

// One recovery file found in a folder and when it was last written.
struct RecoveryFileEntry {
  std::filesystem::path path;
  std::filesystem::file_time_type written;
};

// Every recovery file in `folder` (the plain one and the further copies'), newest first, so
// that the work of any copy can be restored.
std::vector<RecoveryFileEntry> RecoveryFiles(const std::filesystem::path& folder,
                                             std::string_view fileName);

// The user's choice among several recovery files (newest first); nothing when cancelled.
using RecoveryFileChooser = std::function<std::optional<std::filesystem::path>(
    const std::vector<RecoveryFileEntry>& files)>;

// The file "Восстановить последний" restores: the only one, or the one `choose` picks when
// there are several (the newest without a chooser); nothing when there is none or the choice
// was cancelled.
std::optional<std::filesystem::path> RecoveryFileToRestore(
    const std::vector<RecoveryFileEntry>& files, const RecoveryFileChooser& choose);

// How many files of further copies a folder keeps.
inline constexpr std::size_t kKeptFurtherRecoveryFiles = 10;

// Further copies name their files by process id, so the names never repeat: of these files only
// the `keep` newest stay, the older ones go with the pictures beside them ("<file>b0", ...).
// `own` (the file this copy writes) always stays; the plain file is never touched.
void PruneRecoveryFiles(const std::filesystem::path& folder, std::string_view fileName,
                        const std::filesystem::path& own,
                        std::size_t keep = kKeptFurtherRecoveryFiles);

}  // namespace common
