#include "rozararez/shell/hand_over.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "platform/process.h"

namespace rozararez {
namespace fs = std::filesystem;

namespace {

std::string NotStarted(std::string_view what) {
  return std::string("Не удалось запустить: ") + std::string(what);
}

}  // namespace

std::optional<fs::path> PrivateHandOverFolder(const fs::path& base) {
  if (base.empty()) return std::nullopt;
  const fs::path folder = base / "vantorel-handover";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::file_status st = fs::symlink_status(folder, ec);
  if (ec || !fs::is_directory(st)) return std::nullopt;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || info.st_uid != ::geteuid()) return std::nullopt;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) return std::nullopt;
  const fs::perms now = fs::status(folder, ec).permissions();
  if (ec || (now & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
    return std::nullopt;
  return folder;
}

StartFailure ConvertToBoard(SchemDocument& d, SchemDocumentUi& ui, platform::ProcessStarter& starter,
                            const fs::path& programFolder, const fs::path& privateBase) {
  const std::optional<fs::path> folder = PrivateHandOverFolder(privateBase);
  if (!folder) return "Нет личной папки для передачи схемы: " + privateBase.string();
  const fs::path file = WriteHandOverFile(d, ui, *folder);
  if (file.empty()) return std::nullopt;  // the write failure has been shown
  return StartSibling(starter, programFolder, kLayoutProgram, {file.string()});
}

StartFailure StartSibling(platform::ProcessStarter& starter, const fs::path& programFolder,
                          std::string_view program, const std::vector<std::string>& arguments) {
  const fs::path path = programFolder / program;
  if (starter.StartProgram(path, arguments)) return std::nullopt;
  return NotStarted(path.string());
}

StartFailure ExportLibraryToEditor(platform::ProcessStarter& starter, const fs::path& programFolder,
                                   const std::vector<std::string>& connectedLibraries, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= connectedLibraries.size() ||
      connectedLibraries[static_cast<std::size_t>(index)].empty())
    return std::string("Нет подключенной библиотеки компонентов");
  return StartSibling(starter, programFolder, kComponentEditorProgram,
                      {connectedLibraries[static_cast<std::size_t>(index)]});
}

StartFailure OpenHelp(platform::ProcessStarter& starter, const fs::path& programFolder) {
  const fs::path file = programFolder / kHelpFile;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return "Файл справки не найден: " + file.string();
  if (starter.OpenFile(file)) return std::nullopt;
  return NotStarted(file.string());
}

}  // namespace rozararez
