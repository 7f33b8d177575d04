#pragma once
#include <filesystem>
#include <functional>

// Where a program writes what it makes at run time (recovery files, the language file written at
// the first start, the hand-over file, the "Projects" folder). A copy installed where its users
// may not write uses a folder of each user's own instead, and finds it again at every start.
namespace platform {

// True when new files can be made in the folder: the system allows it and the folder has a
// write permission bit (the administrator is allowed everything, but a folder made read-only
// is treated as read-only for every user).
bool FolderWritable(const std::filesystem::path& folder);

// The user's data folder of this program (QStandardPaths::AppDataLocation), created when it is
// missing; empty when there is none.
std::filesystem::path UserDataFolder();

// The user's own run-time folder (QStandardPaths::RuntimeLocation), where the schematic program
// hands designs to the layout program; empty when there is none.
std::filesystem::path UserRunTimeLocation();

// The program folder when it is writable, else the user's data folder (and the program folder
// again when that cannot be had, so that failures are reported where they always were).
std::filesystem::path RunTimeFolder(
    const std::filesystem::path& programFolder,
    const std::function<bool(const std::filesystem::path&)>& writable = FolderWritable,
    const std::function<std::filesystem::path()>& userFolder = UserDataFolder);

}  // namespace platform
