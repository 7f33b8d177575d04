#pragma once
// Handing the schematic to the layout program, and starting the suite's other programs and the
// help from the schematic program. Qt-free: the processes start through platform::ProcessStarter.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The folder of the hand-over file inside `base` (the user's run-time folder): made when
// missing, readable and writable by its owner only. Another user's folder, a link in its place
// or one whose rights cannot be narrowed gives nothing: the schematic would be readable or
// replaceable by others between the write and the layout program's read.
std::optional<std::filesystem::path> PrivateHandOverFolder(const std::filesystem::path& base);

// What went wrong when a command started nothing; nothing when it started.
using StartFailure = std::optional<std::string>;

// "Преобразовать в плату": the document written as tvqsxq.sxq into the private folder (a failed
// write is shown by the document and starts nothing), then the layout program started with that
// file's path as its one argument.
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
