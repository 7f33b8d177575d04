#pragma once
#include <filesystem>
#include <optional>

// The file through which the schematic program hands a design to the layout program. Each
// conversion writes a file of its own ("tvqsxq.<pid>-<n>.sxq"), so that two schematic programs
// converting at once never replace each other's design before the layout program has read it;
// the layout program removes the file once read. The files lie in a folder of the user's
// run-time folder that only the user can reach.
namespace common {

inline constexpr const char* kHandOverFolderName = "vantorel-handover";

// The folder of the hand-over files inside `base` (the user's run-time folder): made when
// missing, readable and writable by its owner only. Another user's folder, a link in its place
// or one whose rights cannot be narrowed gives nothing: the schematic would be readable or
// replaceable by others between the write and the layout program's read.
std::optional<std::filesystem::path> PrivateHandOverFolder(const std::filesystem::path& base);

// True for the names hand-over files have: "tvqsxq.sxq" and "tvqsxq.<pid>-<n>.sxq".
bool IsHandOverFileName(const std::filesystem::path& file);

// A name in `folder` that no file has yet, for this process's next hand-over.
std::filesystem::path NewHandOverFile(const std::filesystem::path& folder);

// Removes a hand-over file the layout program has read. Only a file of that name that is
// itself (not through a link) in the private folder of `base` goes: a file the user named on
// the command line elsewhere is the user's own. True when it was removed.
bool RemoveReadHandOverFile(const std::filesystem::path& file, const std::filesystem::path& base);

}  // namespace common
