#pragma once
#include "common/file_stamp.h"
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/langfile.h"
#include "common/recovery_file.h"
#include "common/patternlib.h"
#include "common/polygon.h"
#include "layout/board/board.h"
#include "layout/board/boardfile.h"
#include "layout/board/connectivity.h"
#include "layout/board/container.h"
#include "layout/board/undo.h"
#include "layout/editor/board_renderer.h"
#include "layout/editor/editor_state.h"
#include "layout/shell/settings.h"
#include "layout/view/mainview.h"

// The layout program's state: one object that the main window owns and hands to every routine.
namespace layout {

inline constexpr const char* kProgramName = "Vantorel";
inline constexpr const char* kProgramTitle = "Vantorel 1.20";

// Message numbers the shell shows.
inline constexpr int kMsgBadLibrary = 10;       // "Некорректный формат библиотеки"
inline constexpr int kMsgBadFormat = 12;        // "Некорректный формат"
inline constexpr int kMsgTopLayer = 17;         // "Верхний"
inline constexpr int kMsgBottomLayer = 18;      // "Нижний"
inline constexpr int kMsgOverwrite = 41;        // "Файл с таким именем уже существует..."
inline constexpr int kMsgSaveChanges = 43;      // "Сохранить изменения в текущей плате?"
inline constexpr int kMsgNetCaption = 49;       // "Имя сети", the menus' net name query
inline constexpr int kMsgNetPrompt = 50;
inline constexpr int kMsgNetExists = 51;
inline constexpr int kMsgFilesFilter = 65;      // "Файлы Vantorel"
inline constexpr int kMsgRecentMissing = 66;    // "Файл с таким именем не найден!"
inline constexpr int kMsgWriteError = 134;      // "Не удалось сохранить файл"

// What the vertex window of polygon pads keeps between its showings: its count box and its
// alignment item, however it was closed. Pads drawn without vertices take their polygon from
// them; Style is nothing while the count box holds no count.
struct TPolygonWindowState {
  std::string CountText = "8";
  int Alignment = 1;  // "Грань"
  std::optional<common::TPolygonStyle> Style = common::TPolygonStyle{};
};

struct LayoutProgram {
  std::filesystem::path ProgramFolder;
  // Where the recovery file goes (and the language file made at the first start): the program
  // folder, or the user's own folder when the program folder may not be written. Empty: the
  // program folder. Set through UseRunTimeFolder.
  std::filesystem::path RunTimeFolder;
  common::RecoveryFileClaim Recovery;  // this copy's recovery file in the run-time folder
  std::string ProgramTitle = kProgramTitle;
  bool StartingUp = true;

  LayoutSettings Settings;
  common::TLanguage Lang;

  Board Model;           // the live board; BoardModified is !Model.BoardSaved
  TBoard FileBoard;      // the bundle that files are read into and written from
  TBoard ClipboardBoard; // the program's own clipboard: copy, cut, paste and the array paste
  BoardFileSide Side;    // what the board file carries besides the bundle
  TUndoRedo Undo;
  TMainViewState View;

  // The View menu's picture options not kept in the settings, and the editor's layer.
  TBoardShowOptions Show;
  TPolygonWindowState PolygonWindow;
  bool N_Holes = true;  // "Отверстия": read by the pads' and vias' own drawing
  LayerShowState Layers;
  // Design-rule check: the markers of the last check, drawn until the list is emptied.
  TDrcErrors DrcErrors;

  // The document's file name (the save dialog's file name); empty: the board has no file yet.
  std::filesystem::path DocumentFile;
  // What DocumentFile held when this copy last read or wrote it (a save over another copy's
  // later write asks first).
  common::FileStamp DocumentStamp;
  // The document file that this copy's own recovery file holds a state of, as it was named at
  // the last write of the recovery file; nothing before this copy has written it.
  std::optional<std::filesystem::path> RecoveryOf;

  LayoutProgram() = default;
  LayoutProgram(const LayoutProgram&) = delete;
  LayoutProgram& operator=(const LayoutProgram&) = delete;

  bool BoardModified() const { return !Model.BoardSaved; }
  void SetBoardModified(bool modified) { Model.BoardSaved = !modified; }
  const std::string& Message(int n) const;
};

// "Vantorel" without a file, "Vantorel - " and the file's name with one.
std::string BoardCaption(const std::filesystem::path& documentFile);

// Makes `folder` the run-time folder and claims this copy's recovery file in it: the plain
// "recovery.tvq" for the first copy running, a name with the process id for a further one.
void UseRunTimeFolder(LayoutProgram& p, const std::filesystem::path& folder);
const std::filesystem::path& RunTimeFolderOf(const LayoutProgram& p);

// Puts a path at the top of the recent files, dropping a duplicate that differs only in letter
// case; the schematic program's hand-over file and the recovery files of `recoveryFolder` are
// not listed.
void AddRecentFile(std::array<std::string, kRecentFileCount>& recent,
                   const std::filesystem::path& recoveryFolder, const std::string& path);

// What merges, undo and board files need of the program.
MergeContext MakeMergeContext(LayoutProgram& p);
UndoContext MakeUndoContext(LayoutProgram& p);
// `routeStartNet`: the start net of the trace being laid by hand, which the rebuild prunes of the
// ratsnest lines the trace replaces and then forgets; null: none.
TConnectivityContext MakeConnectivityContext(LayoutProgram& p,
                                             std::int32_t* routeStartNet = nullptr);
BoardFileHooks MakeBoardFileHooks(LayoutProgram& p);

// The view and the sheet of the program into the side state before a write, and back after a
// good read.
void TakeSideFromProgram(LayoutProgram& p);
// The label settings the menu shows, as a board holds them: what a file without label settings
// leaves the menu with.
void StoreMenuLabelSettings(const LayoutProgram& p, TBoard& board);
void ApplySideToProgram(LayoutProgram& p, bool labelsApplied);

// What the board picture reads of the program: the View menu's check marks (those the settings
// keep come from them), the current layer, the marking options and the grid.
TBoardPaintState MakePaintState(LayoutProgram& p);

// Two layers, "Верхний" and "Нижний", numbered 0 and 1, in the registry's layer colours.
void MakeTwoLayers(LayoutProgram& p);

// The registry's layer colours become those of the board's first and last live layers (a dead
// slot's colour is no side's); a board without live layers leaves them.
void KeepLayerColours(LayoutProgram& p);

// The board after a file failed to load: empty arrays, a fresh outline, the two layers, no file
// name. The pictures stay.
void ResetToEmptyBoard(LayoutProgram& p);

// Empties the undo ring and pushes the board as its first snapshot (which marks it modified).
void RestartUndo(LayoutProgram& p);

}  // namespace layout
