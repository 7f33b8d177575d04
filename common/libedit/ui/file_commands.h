#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process.h"

// What the two library editors' file commands share: the questions before replacing or closing
// a modified library, the Save As dialog with its overwrite question, and help. Questions go
// through the platform's boxes (a ScopedDialogHook answers them in tests); the file dialogs come
// from the window.
namespace libedit {

struct LibraryFileUi {
  // The open dialog with its filter ("text (*.eli)|*.eli"); nothing when it is cancelled.
  std::function<std::optional<std::filesystem::path>(const std::string& filter)> chooseOpenFile;
  // The save dialog with its filter, starting at the library's file; nothing when cancelled.
  std::function<std::optional<std::filesystem::path>(const std::string& filter,
                                                     const std::filesystem::path& current)>
      chooseSaveFile;
  // The library, its file name or its saved flag changed: caption, list, Save, a repaint.
  std::function<void()> libraryChanged;
};

// The ask-to-save step of New, Open, Open standards and the import: while the library is
// modified, `question` with Yes, No and Cancel; Yes runs `save`. True when the command may go on
// (No, or Yes with the library saved).
bool AskSaveLibrary(bool saved, std::string_view question, const std::function<bool()>& save);

// The closing question: Yes and No only, the window closes either way; Yes runs `save`.
void AskSaveOnClose(bool saved, std::string_view question, const std::function<bool()>& save);

// The Save As dialog until a name is settled: an existing file asks `overwriteQuestion` with Yes,
// No and Cancel; No shows the dialog again, Cancel gives nothing (no file is written).
std::optional<std::filesystem::path> ChooseSaveTarget(const LibraryFileUi& ui,
                                                      const std::string& filter,
                                                      const std::filesystem::path& current,
                                                      std::string_view overwriteQuestion);

// Help: the program's help page handed to the desktop's viewer, or the maker's pages to the
// browser. The text to show when nothing took it; nothing on success.
std::optional<std::string> OpenHelpFile(platform::ProcessStarter& starter,
                                        const std::filesystem::path& file);
std::optional<std::string> OpenWebPage(platform::ProcessStarter& starter, const std::string& url);

inline constexpr const char* kMakerHomePage = "https://www.quorsen.example/";
inline constexpr const char* kProductPage = "https://www.quorsen.example/vantorel/";

}  // namespace libedit
