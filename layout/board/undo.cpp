#include "layout/board/undo.h"

#include <exception>

#include "common/recovery_file.h"
#include "layout/board/nets.h"

namespace layout {
namespace {

// Pictures are not part of a snapshot, so a slot that a snapshot's picture shape names must
// keep its bitmap while that snapshot can come back.
void HoldSnapshotPictures(const TUndoRedo& ring, Board& model) {
  for (TBoardPicture& picture : model.BoardPictures) picture.heldByUndo = false;
  for (const TBoard& snapshot : ring.snapshots) {
    for (const TPShape& s : snapshot.shapes) {
      if (s.alive && s.type == stPicture && s.picture >= 0 &&
          static_cast<std::size_t>(s.picture) < model.BoardPictures.size()) {
        model.BoardPictures[static_cast<std::size_t>(s.picture)].heldByUndo = true;
      }
    }
  }
}

bool IsEmpty(const TUndoRedo& ring) {
  return ring.current < 0 || static_cast<std::size_t>(ring.current) >= ring.snapshots.size();
}

}  // namespace

std::filesystem::path RecoveryFilePath(const std::filesystem::path& programFolder) {
  return programFolder / kRecoveryFileName;
}

std::filesystem::path RecoveryFileOf(const UndoContext& ctx) {
  return ctx.recoveryFile.empty() ? RecoveryFilePath(ctx.programFolder) : ctx.recoveryFile;
}

void ResetUndo(TUndoRedo& ring, Board& model) {
  ++model.Generation;
  ++ring.document;
  ring.snapshots.clear();
  ring.layouts.clear();
  ring.pages.clear();
  ring.current = ring.oldest = ring.newest = -1;
  ring.capacity = 50;
  ring.pushesSinceRecovery = 0;
  HoldSnapshotPictures(ring, model);
}

void PushUndo(TUndoRedo& ring, Board& model, const UndoContext& ctx) {
  // First, so that nothing below can leave an edited board marked saved.
  MarkModified(model);

  ring.current += 1;
  if (ring.current > ring.capacity - 1) ring.current = 0;
  ring.newest = ring.current;
  if (ring.current == ring.oldest) ring.oldest += 1;
  if (ring.oldest > ring.capacity - 1 || ring.oldest == -1) ring.oldest = 0;
  const auto slot = static_cast<std::size_t>(ring.current);
  if (ring.snapshots.size() < slot + 1) ring.snapshots.resize(slot + 1);
  if (ring.layouts.size() < slot + 1) ring.layouts.resize(slot + 1);
  if (ring.pages.size() < slot + 1) ring.pages.resize(slot + 1);
  ring.pages[slot] = ctx.page != nullptr ? std::optional<sheets::TPageRec>(*ctx.page) : std::nullopt;
  // The step holds the board as its drawing leaves it: a point a step made without a via's size
  // gets it at the next drawing, which would otherwise be a change that Undo and Redo lose.
  for (TNet& net : model.BoardNets)
    if (net.alive) SettleNetPoints(net);
  TBoard& snapshot = ring.snapshots[slot];
  InitBoard(snapshot);
  SnapshotBoard(snapshot, model);
  SnapshotSlots(ring.layouts[slot], model);
  HoldSnapshotPictures(ring, model);

  ring.pushesSinceRecovery += 1;
  if (ring.pushesSinceRecovery > 4) {
    ring.pushesSinceRecovery = 0;
    // The edit itself has succeeded; losing the recovery copy must not undo or block it.
    SaveRecoveryFileOrTell(ring, ctx);
  }
}

void SaveRecoveryFileOrTell(TUndoRedo& ring, const UndoContext& ctx) {
  try {
    SaveRecoveryFile(ring, ctx);
    ring.recoveryFailureReported = false;
  } catch (const std::exception& e) {
    if (!ring.recoveryFailureReported && ctx.reportRecoveryFailure) ctx.reportRecoveryFailure(e);
    ring.recoveryFailureReported = true;
  }
}

bool CanUndo(const TUndoRedo& ring) { return ring.current != ring.oldest; }
bool CanRedo(const TUndoRedo& ring) { return ring.current != ring.newest; }

void LoadUndoSlot(TUndoRedo& ring, Board& model, const UndoContext& ctx) {
  if (IsEmpty(ring)) return;
  // Loading rewrites the bundle it reads (nets, components, pins) in place; the stored step
  // must stay as it was, or the next undo or redo of the same step would read pads' nets
  // against net numbers that are no longer theirs.
  const auto current = static_cast<std::size_t>(ring.current);
  TBoard step = ring.snapshots[current];
  // Every object goes back to the slot it had: a renumbered board saves otherwise than the one
  // the user had, and its next new object takes another slot.
  LoadBoardIntoModel(model, step, ctx.merge,
                     current < ring.layouts.size() ? &ring.layouts[current] : nullptr);
  if (ctx.page != nullptr && current < ring.pages.size() && ring.pages[current])
    *ctx.page = *ring.pages[current];
}

void Undo(TUndoRedo& ring, Board& model, const UndoContext& ctx) {
  if (IsEmpty(ring)) return;
  if (CanUndo(ring)) {
    ring.current -= 1;
    if (ring.current < 0) ring.current = static_cast<std::int32_t>(ring.snapshots.size()) - 1;
    MarkModified(model);
  }
  LoadUndoSlot(ring, model, ctx);
}

void Redo(TUndoRedo& ring, Board& model, const UndoContext& ctx) {
  if (IsEmpty(ring)) return;
  if (CanRedo(ring)) {
    ring.current += 1;
    if (static_cast<std::size_t>(ring.current) >= ring.snapshots.size()) ring.current = 0;
    MarkModified(model);
  }
  LoadUndoSlot(ring, model, ctx);
}

void SaveRecoveryFile(TUndoRedo& ring, const UndoContext& ctx) {
  if (IsEmpty(ring) || !ctx.writeBoardFile) return;
  ctx.writeBoardFile(ring.snapshots[static_cast<std::size_t>(ring.current)],
                     RecoveryFileOf(ctx));
}

bool LoadRecoveryFile(TUndoRedo& ring, Board& model, TBoard& fileBoard, BoardFileSide& side,
                      const UndoContext& ctx, const RecoveryCommandHost& host) {
  const auto show = [&](int message) {
    if (host.showMessage) host.showMessage(message);
  };
  const std::vector<common::RecoveryFileEntry> files =
      common::RecoveryFiles(ctx.programFolder, kRecoveryFileName);
  if (files.empty()) {
    show(116);
    return false;
  }
  const std::optional<std::filesystem::path> chosen =
      common::RecoveryFileToRestore(files, host.chooseFile);
  if (!chosen) return false;
  const std::filesystem::path& path = *chosen;
  if (host.boardModified && host.boardModified()) {
    const int answer = host.askSaveChanges ? host.askSaveChanges() : 1;
    if (answer == 2) return false;
    if (answer == 0 && host.saveBoard) host.saveBoard();
  }
  // The recovery file is never a recent file.
  const BoardReadResult read = ReadBoardFile(fileBoard, side, path, BoardFileHooks{});
  if (read.status != BoardReadStatus::Ok || read.schematic) {
    show(117);
    return false;
  }
  LoadBoardIntoModel(model, fileBoard, ctx.merge);
  model.BoardPictures = side.pictures;
  ResetUndo(ring, model);
  PushUndo(ring, model, ctx);
  if (host.afterLoad) host.afterLoad(side, read.labelsApplied, path);
  return true;
}

}  // namespace layout
