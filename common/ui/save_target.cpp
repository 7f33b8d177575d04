/*
 * Holds the questions asked around saving: which file to write, whether to keep unsaved changes,
 * and whether to write over a file changed elsewhere. An unclear or missing answer counts as a
 * refusal.
 */
#include "common/ui/save_target.h"

#include <string>

#include "platform/dialogs.h"

namespace commonui {

std::optional<std::filesystem::path> ChooseSaveTarget(
    const std::function<std::optional<std::filesystem::path>()>& chooseFile,
    std::string_view overwriteQuestion) {
  if (!chooseFile) return std::nullopt;
  for (;;) {
    const auto chosen = chooseFile();
    if (!chosen || chosen->empty()) return std::nullopt;
    std::error_code ec;
    // The error code keeps a failed check from throwing. A name not in use is accepted without a
    // question.
    if (!std::filesystem::exists(*chosen, ec)) return chosen;
    const platform::MsgResult r = platform::MessageYesNoCancel(overwriteQuestion);
    if (r == platform::MsgResult::Yes) return chosen;
    // No falls through to the next turn of the loop and shows the file dialog again.
    if (r != platform::MsgResult::No) return std::nullopt;
  }
}

namespace {

// Yes goes on once `save` has worked, No goes on, anything else (Cancel, no answer) stops.
bool GoOnAfter(platform::MsgResult answer, const std::function<bool()>& save) {
  switch (answer) {
    case platform::MsgResult::Yes:
      // An empty `save` counts as a save that did not work.
      return save && save();
    case platform::MsgResult::No:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool AskSaveChanges(std::string_view question, const std::function<bool()>& save) {
  return GoOnAfter(platform::MessageYesNoCancel(question), save);
}

bool AskSaveOnClose(std::string_view question, const std::function<bool()>& save) {
  return GoOnAfter(platform::MessageYesNoOrDismiss(question), save);
}

bool ConfirmSaveOverChanged(const common::FileStamp& stamp, const std::filesystem::path& target,
                            std::string_view question) {
  // The question appears only when the stamp no longer matches the target.
  if (!common::ChangedSinceStamp(stamp, target)) return true;
  return platform::MessageYesNo(std::string(question) + "\n" + target.string()) ==
         platform::MsgResult::Yes;
}

}  // namespace commonui
