/*
 * Updates a recent-file list in place, leaving it untouched for names that must not be listed.
 */
#include "common/recent_files.h"

#include "common/cp1251.h"
#include "common/hand_over_file.h"
#include "common/recovery_file.h"

namespace common {

void AddRecentFile(std::span<std::string> recent, const std::filesystem::path& recoveryFolder,
                   std::string_view recoveryName, const std::string& path) {
  if (recent.empty()) return;
  const std::filesystem::path file(path);
  if (IsHandOverFileName(file)) return;
  // The folder is compared as written, and a recovery name in another folder is listed like an
  // ordinary file.
  if (file.parent_path() == recoveryFolder && IsRecoveryFileName(file, recoveryName)) return;
  const std::size_t n = recent.size();
  // Copying from the end keeps each entry from being overwritten before it has moved; the empty
  // check keeps n - 1 from wrapping.
  for (std::size_t i = n - 1; i > 0; --i) recent[i] = recent[i - 1];
  recent[0] = path;
  const std::string lower = LowerCaseCp1251(path);
  for (std::size_t i = 1; i < n; ++i) {
    if (LowerCaseCp1251(recent[i]) != lower) continue;
    // A duplicate in the last entry stays: nothing lies below it to move up.
    for (std::size_t j = i; j + 1 < n; ++j) recent[j] = recent[j + 1];
  }
}

}  // namespace common
