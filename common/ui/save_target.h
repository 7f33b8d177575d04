#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "common/file_stamp.h"

namespace commonui {

// The Save As dialog until a file is settled: a chosen file that exists asks
// `overwriteQuestion` with Yes, No and Cancel; No shows the dialog again, Cancel (or a cancelled
// dialog) gives nothing, Yes gives the file.
std::optional<std::filesystem::path> ChooseSaveTarget(
    const std::function<std::optional<std::filesystem::path>()>& chooseFile,
    std::string_view overwriteQuestion);

// The save question of a command that would replace unsaved work, with Yes, No and Cancel. True
// when the command may go on: No, or Yes with `save` completed (a cancelled or failed save ends
// the command as Cancel does).
bool AskSaveChanges(std::string_view question, const std::function<bool()>& save);

// The save question of a closing program window, with Yes and No. True when the window may
// close: No, or Yes with `save` completed. Escape or the box's close button answer neither, and
// a save that failed or was cancelled stays as well: closing never throws work away that the
// user did not choose to drop.
bool AskSaveOnClose(std::string_view question, const std::function<bool()>& save);

// A save over the document's own file that another copy of a program wrote after this one read
// or saved it: `question` (Yes and No) with the file on a line of its own. True when the save
// may go on: the file is unchanged, or Yes.
bool ConfirmSaveOverChanged(const common::FileStamp& stamp, const std::filesystem::path& target,
                            std::string_view question);

}  // namespace commonui
