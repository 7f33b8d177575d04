#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/recovery_file.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"

// The undo ring: whole-board snapshots taken after every completed edit, stepped through by Undo
// and Redo; every fifth push also leaves the snapshot as the recovery file.
namespace layout {

struct TUndoRedo {
  std::int32_t current = -1;  // slot that equals the live model; -1 when empty
  std::int32_t oldest = -1;   // oldest slot Undo may reach
  std::int32_t newest = -1;   // newest slot Redo may reach
  std::int32_t capacity = 50;
  std::int32_t pushesSinceRecovery = 0;
  std::vector<TBoard> snapshots;  // grows as far as used, at most capacity
  // Where each snapshot's records lived, so that loading it back gives every object its slot
  // again; one for each snapshot.
  std::vector<TSlotLayout> layouts;
  // The sheet (size, margins, zones, title blocks) as each step left it: the board file carries
  // it beside the board, so a change of it is a step like any other. None: a step taken without
  // a sheet in its context.
  std::vector<std::optional<sheets::TPageRec>> pages;
  // A failing recovery write is told once, not after every fifth edit; a good write re-arms it.
  bool recoveryFailureReported = false;
  // Counts the documents the ring served: each restart (New, Open, the recovery command) begins
  // another, while Undo and Redo stay within one. What a window found on a board (by its slots)
  // holds for as long as this stays.
  std::uint64_t document = 0;
};

// What the ring needs from the program.
struct UndoContext {
  MergeContext merge;
  // Where the recovery files lie: the program folder, or the user's own folder when the
  // program folder may not be written.
  std::filesystem::path programFolder;
  // The recovery file this copy of the program writes (common::RecoveryFileClaim); empty:
  // "recovery.tvq" in programFolder.
  std::filesystem::path recoveryFile;
  // Writes a bundle as a board file (WriteBoardFile with the program's view, pictures and
  // sheet settings). Throws on failure.
  std::function<void(TBoard&, const std::filesystem::path&)> writeBoardFile;
  // Tells the user that the recovery file could not be written, and why.
  std::function<void(const std::exception&)> reportRecoveryFailure;
  // The board's sheet, which a step stores and an undo or redo puts back; none: not kept.
  sheets::TPageRec* page = nullptr;
};

inline constexpr const char* kRecoveryFileName = "recovery.tvq";

std::filesystem::path RecoveryFilePath(const std::filesystem::path& programFolder);
// The file SaveRecoveryFile writes.
std::filesystem::path RecoveryFileOf(const UndoContext& ctx);

void ResetUndo(TUndoRedo& ring, Board& model);
// Stores a snapshot of the live model in the next slot, cutting off the redo history; the board
// counts as modified. Every fifth push writes the recovery file; a failed write is reported
// (once) and the edit stands.
void PushUndo(TUndoRedo& ring, Board& model, const UndoContext& ctx);
// One step back / forward, when possible, then the current snapshot is loaded. On an empty ring
// nothing happens.
void Undo(TUndoRedo& ring, Board& model, const UndoContext& ctx);
void Redo(TUndoRedo& ring, Board& model, const UndoContext& ctx);
bool CanUndo(const TUndoRedo& ring);
bool CanRedo(const TUndoRedo& ring);
// Loads the current snapshot into the model; nothing on an empty ring.
void LoadUndoSlot(TUndoRedo& ring, Board& model, const UndoContext& ctx);
// Writes the current snapshot as the recovery file; throws what the writer throws.
void SaveRecoveryFile(TUndoRedo& ring, const UndoContext& ctx);
// The same for a command that goes on without it (an autoroute run, every fifth undo step): a
// failure is told through ctx.reportRecoveryFailure, once until a write succeeds again.
void SaveRecoveryFileOrTell(TUndoRedo& ring, const UndoContext& ctx);

// What the command that restores the recovery file needs of the main window.
struct RecoveryCommandHost {
  std::function<bool()> boardModified;
  // Message 43 "Сохранить изменения в текущей плате?": 0 Yes, 1 No, 2 Cancel.
  std::function<int()> askSaveChanges;
  std::function<void()> saveBoard;              // the Save command
  std::function<void(int message)> showMessage;  // 116 "Файл не найден", 117 "Ошибка открытия файла"
  // Several copies left recovery files: the user picks one (newest first), or cancels.
  common::RecoveryFileChooser chooseFile;
  // After a good load of `file`: applies the view, sheet and label settings of `side` to the
  // program, names the document, resets the hover state and asks for a redraw.
  std::function<void(const BoardFileSide& side, bool labelsApplied,
                     const std::filesystem::path& file)>
      afterLoad;
};

// "Восстановить последний": reads the recovery file of the folder (the only one, or the one the
// user chooses when several copies of the program left theirs; a cancelled choice changes
// nothing) into fileBoard and loads it with its pictures; the undo ring restarts from it and
// the board counts as modified. Which name the board then has is the host's (afterLoad). When
// the file cannot be read, message 117 is shown and the board, its undo history and the
// program state are left exactly as they were. True when the board was loaded.
bool LoadRecoveryFile(TUndoRedo& ring, Board& model, TBoard& fileBoard, BoardFileSide& side,
                      const UndoContext& ctx, const RecoveryCommandHost& host);

}  // namespace layout
