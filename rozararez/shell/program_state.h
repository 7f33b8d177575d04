#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/langfile.h"
#include "common/view/zoom.h"
#include "rozararez/files/document.h"
#include "rozararez/shell/settings.h"

// The schematic program's state: one object that the main window owns and hands to every
// routine of the shell. Nothing here touches a widget.
namespace rozararez {

// Message numbers the shell shows (the program's name and a refused file are document.h's).
inline constexpr int kMsgLibraryFilter = 7;   // "Библиотеки компонентов"
inline constexpr int kMsgSearching = 9;       // "Идет поиск..."
inline constexpr int kMsgBadLibrary = 11;     // "Некорректный формат библиотеки!"
inline constexpr int kMsgSaveChanges = 22;    // "Сохранить изменения в текущей схеме?"
inline constexpr int kMsgFirstSheet = 25;     // "Лист 1"
inline constexpr int kMsgFilesFilter = 26;    // "Файлы схемотехники"
inline constexpr int kMsgOverwrite = 27;      // "Файл с таким именем уже существует..."
inline constexpr int kMsgRecentMissing = 28;  // "Файл с таким именем не найден!"
inline constexpr int kMsgSheetWord = 34;      // "Лист"
inline constexpr int kMsgRecoveryMissing = 86;  // "Файл не найден."

inline constexpr int kRecentMenuItems = 5;  // NR_1..NR_5; the sixth entry is only kept
inline constexpr int kZoomHistoryCount = 5;

// The shell's own flags; the repaint flags, the mouse-move guard and the edge-scroll direction
// are the editor's (TSchViewState, TEditorState).
struct TShellFlags {
  bool TextCaretVisible = false;
  bool IsPrinting = false;
  view::TZoomHistory ZoomHistory{};  // newest last
  std::string LastStatusHint;   // what ShowStatusHint showed last
};

struct RozararezProgram {
  std::filesystem::path ProgramFolder;
  RozararezSettings Settings;
  common::TLanguage Lang;
  SchemDocument Document;
  TShellFlags Flags;

  RozararezProgram() = default;
  RozararezProgram(const RozararezProgram&) = delete;
  RozararezProgram& operator=(const RozararezProgram&) = delete;

  const std::string& Message(int n) const;
};

// The program folder, and the run-time folder where the recovery and hand-over files and a
// language file made at the first start go (empty: the program folder).
void UseProgramFolders(RozararezProgram& p, const std::filesystem::path& programFolder,
                       const std::filesystem::path& runTimeFolder = {});

// Message 14 without a file, message 14 + " - " + the file's name (no folder) with one.
std::string SchemCaption(const RozararezProgram& p, const std::filesystem::path& documentFile);

// The file dialogs' filter: message 26 + " (*.sxq)|*.sxq".
std::string SchemFilter(const RozararezProgram& p);

// Puts a path at the top of the recent files (six kept, five shown), dropping a duplicate that
// differs only in letter case; the hand-over file and this program's recovery files never enter.
void AddRecentFile(RozararezProgram& p, const std::filesystem::path& path);

// The recent files the menu shows: NR_(k + 1) shows entry k when it is not empty.
struct RecentMenuState {
  bool saveEnabled = false;  // N_Save and SBSave: only while there are unsaved changes
  std::array<std::string, kRecentMenuItems> items;  // empty: the item keeps its state
};
RecentMenuState RecentMenu(const RozararezProgram& p);

// What the model reads of the loaded settings (widths, fonts, colours, placement and pin and bus
// marks) and of the texts (the stems of new net and bus names, messages 12 and 13).
void ApplySettingsToOptions(const RozararezProgram& p, SchOptions& o);

// The first sheet's name as the texts give it (record 150 of the main window; message 25 when
// a short language file lacks it).
std::string FirstSheetName(const RozararezProgram& p);

}  // namespace rozararez
