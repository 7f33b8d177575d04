#include "common/libedit/ui/file_commands.h"

#include <system_error>

#include "platform/dialogs.h"

namespace libedit {
namespace {

std::string StartFailureText(std::string_view what) {
  return "Не удалось запустить: " + std::string(what);
}

}  // namespace

bool AskSaveLibrary(bool saved, std::string_view question, const std::function<bool()>& save) {
  if (saved) return true;
  switch (platform::MessageYesNoCancel(question)) {
    case platform::MsgResult::Yes:
      return save && save();
    case platform::MsgResult::No:
      return true;
    default:
      return false;
  }
}

void AskSaveOnClose(bool saved, std::string_view question, const std::function<bool()>& save) {
  if (saved) return;
  if (platform::MessageYesNo(question) == platform::MsgResult::Yes && save) save();
}

std::optional<std::filesystem::path> ChooseSaveTarget(const LibraryFileUi& ui,
                                                      const std::string& filter,
                                                      const std::filesystem::path& current,
                                                      std::string_view overwriteQuestion) {
  if (!ui.chooseSaveFile) return std::nullopt;
  for (;;) {
    const std::optional<std::filesystem::path> chosen = ui.chooseSaveFile(filter, current);
    if (!chosen || chosen->empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::exists(*chosen, ec)) return chosen;
    switch (platform::MessageYesNoCancel(overwriteQuestion)) {
      case platform::MsgResult::Yes:
        return chosen;
      case platform::MsgResult::No:
        continue;
      default:
        return std::nullopt;
    }
  }
}

std::optional<std::string> OpenHelpFile(platform::ProcessStarter& starter,
                                        const std::filesystem::path& file) {
  if (starter.OpenFile(file)) return std::nullopt;
  return StartFailureText(file.string());
}

std::optional<std::string> OpenWebPage(platform::ProcessStarter& starter, const std::string& url) {
  if (starter.OpenUrl(url)) return std::nullopt;
  return StartFailureText(url);
}

}  // namespace libedit
