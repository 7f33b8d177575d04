/*
 * Finds the folder for files written at run time. RunTimeFolder settles the choice through its two
 * callables, and each lookup reports failure as an empty path or false.
 */
#include "platform/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>

namespace platform {

bool FolderWritable(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // Mode 0555 & 0222 is 0, so such a folder is refused before the access check, which would pass
  // for root.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  // Creating an entry needs search permission as well as write; AT_EACCESS tests the effective
  // ids, which file creation uses.
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::filesystem::path UserDataFolder() {
  const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (location.isEmpty()) return {};
  const std::filesystem::path folder(location.toStdString());
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // This check alone decides: an existing folder counts as success, and a failed creation yields
  // an empty path.
  return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

std::filesystem::path UserRunTimeLocation() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
}

std::filesystem::path RunTimeFolder(
    const std::filesystem::path& programFolder,
    const std::function<bool(const std::filesystem::path&)>& writable,
    const std::function<std::filesystem::path()>& userFolder) {
  if (writable(programFolder)) return programFolder;
  const std::filesystem::path user = userFolder ? userFolder() : std::filesystem::path();
  return user.empty() ? programFolder : user;
}

}  // namespace platform
