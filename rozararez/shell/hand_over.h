#pragma once
// Handing the schematic to the layout program, and starting the suite's other programs and the
// help from the schematic program. Qt-free: the processes start through platform::ProcessStarter.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/hand_over_file.h"
#include "rozararez/files/document.h"

namespace platform {
class ProcessStarter;
}

namespace rozararez {

// File names of the suite's programs in the program folder, and the help beside them.
inline constexpr const char* kLayoutProgram = "vantorel";
inline constexpr const char* kComponentEditorProgram = "symbrant";
inline constexpr const char* kPatternEditorProgram = "padrenn";
inline constexpr const char* kHelpFile = "rozararez.html";

using common::PrivateHandOverFolder;

// What went wrong when a command started nothing: a text of the message table and what it is
// about (the program, file or folder; empty for none). Told as the text, a blank and the
// detail, so that a language file reaches it.
struct StartProblem {
  int message = 0;
  std::string detail;
  friend bool operator==(const StartProblem&, const StartProblem&) = default;
};
// Nothing when it started.
using StartFailure = std::optional<StartProblem>;

// The message table's texts of the problems.
inline constexpr int kMsgNotStarted = 106;        // "Не удалось запустить:"
inline constexpr int kMsgNoPrivateFolder = 107;   // "Нет личной папки для передачи схемы:"
inline constexpr int kMsgNoLibraryToExport = 108;  // "Нет подключенной библиотеки компонентов"
inline constexpr int kMsgNoHelpFile = 109;        // "Файл справки не найден:"

// "Преобразовать в плату": the document written as a hand-over file of its own into the private
// folder (a failed write is shown by the document and starts nothing), then the layout program
// started with that file's path as its one argument. When the program does not start, nobody
// will read the file, so it goes again.
StartFailure ConvertToBoard(SchemDocument& d, SchemDocumentUi& ui, platform::ProcessStarter& starter,
                            const std::filesystem::path& programFolder,
                            const std::filesystem::path& privateBase);

// A sibling program from the program folder with the arguments.
StartFailure StartSibling(platform::ProcessStarter& starter,
                          const std::filesystem::path& programFolder, std::string_view program,
                          const std::vector<std::string>& arguments = {});

// "Экспорт в редактор": the component editor with the connected library `index` as its one
// argument. With no such library nothing starts and the report says so.
StartFailure ExportLibraryToEditor(platform::ProcessStarter& starter,
                                   const std::filesystem::path& programFolder,
                                   const std::vector<std::string>& connectedLibraries, int index);

// "Справка по Rozararez": the HTML help beside the program; a missing file is reported.
StartFailure OpenHelp(platform::ProcessStarter& starter,
                      const std::filesystem::path& programFolder);

}  // namespace rozararez
