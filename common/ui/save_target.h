#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace commonui {

// The Save As dialog until a file is settled: a chosen file that exists asks
// `overwriteQuestion` with Yes, No and Cancel; No shows the dialog again, Cancel (or a cancelled
// dialog) gives nothing, Yes gives the file.
std::optional<std::filesystem::path> ChooseSaveTarget(
    const std::function<std::optional<std::filesystem::path>()>& chooseFile,
    std::string_view overwriteQuestion);

}  // namespace commonui
