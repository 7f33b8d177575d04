/*
 * Starts the neighbouring programs and the help through the process starter, turning a refused
 * start into a message number with the path concerned. An empty result means there is nothing to
 * report, a filled one is for the caller to show. Converting to a board is the longest path: find
 * the private folder, write the file, start the program, and delete the file again if the start
 * fails.
 */
#include "rozararez/shell/hand_over.h"

#include <system_error>

#include "platform/process.h"

namespace rozararez {
namespace fs = std::filesystem;

namespace {

// Copies the text, since callers pass a temporary string that ends with their return statement.
StartProblem NotStarted(std::string_view what) { return {kMsgNotStarted, std::string(what)}; }

}  // namespace

// An empty result also follows a failed write, so it doesn't prove that the layout program runs.
StartFailure ConvertToBoard(SchemDocument& d, SchemDocumentUi& ui, platform::ProcessStarter& starter,
                            const fs::path& programFolder, const fs::path& privateBase) {
  const std::optional<fs::path> folder = PrivateHandOverFolder(privateBase);
  // The folder itself is named: its parent is there, it is the folder that could not be made
  // (a file in its place, a link, another user's).
  if (!folder)
    return StartProblem{kMsgNoPrivateFolder,
                        privateBase.empty() ? std::string()
                                            : (privateBase / common::kHandOverFolderName).string()};
  const fs::path file = WriteHandOverFile(d, ui, *folder);
  if (file.empty()) return std::nullopt;  // the write failure has been shown
  StartFailure failure = StartSibling(starter, programFolder, kLayoutProgram, {file.string()});
  if (failure) {
    // The error code keeps a failed deletion from throwing, so the start failure still reaches the
    // caller.
    std::error_code ec;
    fs::remove(file, ec);
  }
  return failure;
}

StartFailure StartSibling(platform::ProcessStarter& starter, const fs::path& programFolder,
                          std::string_view program, const std::vector<std::string>& arguments) {
  const fs::path path = programFolder / program;
  if (starter.StartProgram(path, arguments)) return std::nullopt;
  return NotStarted(path.string());
}

StartFailure ExportLibraryToEditor(platform::ProcessStarter& starter, const fs::path& programFolder,
                                   const std::vector<std::string>& connectedLibraries, int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index. With two libraries,
  // indexes 0 and 1 pass and 2 is refused; an empty name counts as no library.
  if (index < 0 || static_cast<std::size_t>(index) >= connectedLibraries.size() ||
      connectedLibraries[static_cast<std::size_t>(index)].empty())
    return StartProblem{kMsgNoLibraryToExport, {}};
  return StartSibling(starter, programFolder, kComponentEditorProgram,
                      {connectedLibraries[static_cast<std::size_t>(index)]});
}

StartFailure OpenHelp(platform::ProcessStarter& starter, const fs::path& programFolder) {
  const fs::path file = programFolder / kHelpFile;
  std::error_code ec;
  // A folder of that name, or a path that can't be examined, is reported as missing too.
  if (!fs::is_regular_file(file, ec)) return StartProblem{kMsgNoHelpFile, file.string()};
  if (starter.OpenFile(file)) return std::nullopt;
  return NotStarted(file.string());
}

}  // namespace rozararez
