#include "common/save_failure.h"

#include <cerrno>
#include <cstring>

#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "common/langtables.h"

namespace common {
namespace {

// A refused text as the message quotes it: whole when short, else its start, so that a text of
// hundreds of characters does not fill the box.
std::string QuotedText(const std::string& utf8) {
  constexpr std::size_t kShownCharacters = 40;
  const std::string_view shown = FirstCharacters(utf8, kShownCharacters);
  return "\"" + std::string(shown) + (shown.size() < utf8.size() ? "…" : "") + "\"";
}

}  // namespace

std::string SaveFailureCause(const TLanguage& lang, const SaveFailureMessages& m,
                             const std::exception& error) {
  if (const auto* codec = dynamic_cast<const CodecError*>(&error)) {
    // A text the file cannot hold is named, so that the user knows which one to change.
    if (!codec->Text().empty()) return LangMessage(lang, m.badValue) + ": " + QuotedText(codec->Text());
    return LangMessage(lang, m.badValue);
  }
  const auto* io = dynamic_cast<const FileIoError*>(&error);
  if (io == nullptr || io->Error() == 0) return {};
  switch (io->Error()) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return LangMessage(lang, m.noSpace);
    case EACCES:
    case EPERM:
      return LangMessage(lang, m.accessDenied);
    case EROFS:
      return LangMessage(lang, m.readOnlyDisk);
    case ENOENT:
    case ENOTDIR: {
      // A folder that is there but holds no files of ours (the kernel's /proc, say) answers
      // "no such file" too: that folder was found, it just may not be written.
      std::error_code ec;
      const std::filesystem::path folder = io->File().parent_path();
      if (!folder.empty() && std::filesystem::is_directory(folder, ec))
        return LangMessage(lang, m.accessDenied);
      return LangMessage(lang, m.noFolder);
    }
    default:
      return std::strerror(io->Error());
  }
}

std::string RefusedCharacterText(const TLanguage& lang, int badValue, const std::string& character) {
  return LangMessage(lang, badValue) + ": " + QuotedText(character);
}

std::string FileRefusal(const TLanguage& lang, const SaveFailureMessages& m,
                        const std::function<void()>& trial) {
  try {
    trial();
  } catch (const CodecError& e) {
    return SaveFailureCause(lang, m, e);
  }
  return {};
}

std::string SaveFailureText(const TLanguage& lang, const SaveFailureMessages& m,
                            const std::filesystem::path& file, const std::exception& error) {
  const auto* io = dynamic_cast<const FileIoError*>(&error);
  const std::filesystem::path& named = io != nullptr && !io->File().empty() ? io->File() : file;
  std::string text = LangMessage(lang, m.failed) + ": " + named.string();
  const std::string cause = SaveFailureCause(lang, m, error);
  if (!cause.empty()) text += "\n" + cause;
  return text;
}

}  // namespace common
