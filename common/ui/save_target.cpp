#include "common/ui/save_target.h"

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
    if (!std::filesystem::exists(*chosen, ec)) return chosen;
    const platform::MsgResult r = platform::MessageYesNoCancel(overwriteQuestion);
    if (r == platform::MsgResult::Yes) return chosen;
    if (r != platform::MsgResult::No) return std::nullopt;
  }
}

bool AskSaveChanges(std::string_view question, const std::function<bool()>& save) {
  switch (platform::MessageYesNoCancel(question)) {
    case platform::MsgResult::Yes:
      return save && save();
    case platform::MsgResult::No:
      return true;
    default:
      return false;
  }
}

}  // namespace commonui
