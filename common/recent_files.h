#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace common {

// Puts `path` at the top of a recent-file list (newest first; the list keeps its length, the
// last entry falls out), then drops a later entry that differs from it only in letter case
// (LowerCaseCp1251). The layout program's hand-over files (IsHandOverFileName, in any folder) and the
// recovery files `recoveryName` of `recoveryFolder` never enter the list.
void AddRecentFile(std::span<std::string> recent, const std::filesystem::path& recoveryFolder,
                   std::string_view recoveryName, const std::string& path);

}  // namespace common
