#include "layout/shell/file_commands.h"

#include <exception>

#include "layout/board/connectivity.h"
#include "layout/board/outline.h"
#include "layout/editor/edit_commands.h"
#include "layout/shell/compare_commands.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/texts.h"
#include "common/ui/save_target.h"
#include "platform/dialogs.h"

namespace layout {
namespace {

void Changed(const FileCommandUi& ui) {
  if (ui.documentChanged) ui.documentChanged();
}

void ResetHover(const FileCommandUi& ui) {
  if (ui.resetHoverState) ui.resetHoverState();
}

bool HasLiveLayer(const TBoard& board) {
  for (const TLayer& l : board.layers)
    if (l.alive) return true;
  return false;
}

bool WriteBoardTo(LayoutProgram& p, const std::filesystem::path& path) {
  InitBoard(p.FileBoard);
  SnapshotBoard(p.FileBoard, p.Model);
  TakeSideFromProgram(p);
  if (!commonui::ConfirmSaveOverChanged(p.DocumentStamp, path, p.Message(kMsgChangedOnDisk)))
    return false;
  try {
    WriteBoardFile(p.FileBoard, path, p.Side, MakeBoardFileHooks(p));
  } catch (const std::exception& e) {
    platform::ShowMessage(WriteFailureText(p.Lang, path, e));
    return false;
  }
  p.DocumentStamp = common::StampOfFile(path);
  return true;
}

bool SaveBoard(LayoutProgram& p, const FileCommandUi& ui, bool askName) {
  std::filesystem::path target;
  if (!askName && !p.DocumentFile.empty()) {
    target = p.DocumentFile;
  } else {
    // Cancel keeps the name the board had, so a later Save goes where it went before.
    const auto chosen = commonui::ChooseSaveTarget(
        [&]() -> std::optional<std::filesystem::path> {
          if (!ui.chooseSaveFile) return std::nullopt;
          return ui.chooseSaveFile(SaveFilter(p), p.DocumentFile);
        },
        p.Message(kMsgOverwrite));
    if (!chosen) return false;
    target = *chosen;
  }
  if (!WriteBoardTo(p, target)) return false;
  p.DocumentFile = target;
  p.SetBoardModified(false);
  Changed(ui);
  return true;
}

}  // namespace

std::string OpenFilter(const LayoutProgram& p) {
  return p.Message(kMsgFilesFilter) + " (*.tvq; *.sxq)|*.tvq; *.sxq";
}

std::string SaveFilter(const LayoutProgram& p) {
  return p.Message(kMsgFilesFilter) + " (*.tvq)|*.tvq";
}

bool AskSaveChanges(LayoutProgram& p, const FileCommandUi& ui) {
  if (!p.BoardModified()) return true;
  return commonui::AskSaveChanges(p.Message(kMsgSaveChanges),
                                  [&] { return SaveBoardCommand(p, ui); });
}

void NewBoard(LayoutProgram& p, const FileCommandUi& ui) {
  if (!AskSaveChanges(p, ui)) return;
  Board& b = p.Model;
  b.BoardComponents.clear();
  b.BoardConnections.clear();
  b.BoardNets.clear();
  b.BoardShapes.clear();
  b.BoardTables.clear();
  b.BoardPlanes.clear();
  KeepLayerColours(p);
  MakeTwoLayers(p);
  b.BoardGroups.clear();
  b.BoardPictures.clear();
  ClearBoardOutline(b.BoardOutline);
  InitBoardOutline(b.BoardOutline);
  p.DrcErrors.clear();
  RestartUndo(p);
  p.SetBoardModified(false);
  p.DocumentFile.clear();
  p.DocumentStamp = {};
  Changed(ui);
  ResetHover(ui);
}

bool LoadBoardFile(LayoutProgram& p, const std::filesystem::path& path, bool* schematic) {
  // Read into scratch copies: a refused file must leave everything as it was.
  TBoard incoming;
  // The oldest files hold no label settings: reading them must leave the menu as it is.
  StoreMenuLabelSettings(p, incoming);
  BoardFileSide side = p.Side;
  BoardFileHooks hooks = MakeBoardFileHooks(p);
  auto addRecent = std::move(hooks.addRecentFile);
  hooks.addRecentFile = nullptr;
  const BoardReadResult r = ReadBoardFile(incoming, side, path, hooks);
  // A schematic brings no layers: the board keeps its own.
  if (r.status != BoardReadStatus::Ok || (!r.schematic && !HasLiveLayer(incoming))) {
    platform::ShowMessage(p.Message(kMsgBadFormat) + "\n" + path.string());
    return false;
  }
  if (r.schematic) ShowRozararezImportMessages(p, r.import);
  // The board opens with a blank in the place of a picture that did not read; the user is told
  // which, so that he does not take the blank for his picture.
  for (const auto& [file, error] : r.unreadPictures) platform::ShowMessage(PictureRefusal(p, file, error));
  try {
    LoadBoardIntoModel(p.Model, incoming, MakeMergeContext(p));
  } catch (const std::exception&) {
    // The model may be half replaced: fall back to an empty board without a name.
    platform::ShowMessage(p.Message(kMsgBadFormat) + "\n" + path.string());
    KeepLayerColours(p);
    ResetToEmptyBoard(p);
    return false;
  }
  // The editor's hover and drags named the old board's objects: the window forgets them, and
  // drops the trace being laid on it, once the board is in (every caller tells it the document
  // changed). The rebuild below is given no start net of it, so it prunes none of the new board's
  // nets.
  p.FileBoard = std::move(incoming);
  p.Side = std::move(side);
  // A board file brings its pictures (a schematic none: the board's stay, as its layers do).
  if (!r.schematic) p.Model.BoardPictures = p.Side.pictures;
  ApplySideToProgram(p, r.labelsApplied);
  if (addRecent) addRecent(path);
  TConnectivityContext ctx = MakeConnectivityContext(p);
  if (r.schematic) {
    // A schematic brings nets but no traces: their pads are tied by the ratsnest.
    FinishRozararezLoad(p.Model, p.FileBoard, ctx);
  } else {
    // A board file may list a pad in a net that none of its traces or connections reaches
    // (written by hand or by another program): it is tied by a connection, as an imported net
    // is, so that the net holds it through every later edit, a paste of it included.
    ConnectUnreachedNetPads(p.Model, ctx);
  }
  RestartUndo(p);
  // Only a board file named ".tvq" becomes the document; anything else (a schematic, a board
  // under another extension) leaves the board without a name, so that Save asks where to write
  // and never puts it over the board file that was open before.
  if (!r.schematic && path.extension() == ".tvq") {
    p.DocumentFile = path;
    p.DocumentStamp = common::StampOfFile(path);
    p.SetBoardModified(false);
  } else {
    p.DocumentFile.clear();
    p.SetBoardModified(true);
  }
  if (schematic != nullptr) *schematic = r.schematic;
  return true;
}

std::string PictureRefusal(const LayoutProgram& p, const std::filesystem::path& file,
                           platform::PictureError error) {
  return platform::PictureRefusalText({p.Message(kMsgPictureRefused), p.Message(kMsgPictureCannotOpen),
                                       p.Message(kMsgPictureNotAPicture), p.Message(kMsgPictureTooLarge)},
                                      file, error);
}

void NameRestoredBoard(LayoutProgram& p, const std::filesystem::path& recoveryFile) {
  std::error_code ec;
  const bool sameBoard =
      !p.DocumentFile.empty() && p.RecoveryOf == p.DocumentFile &&
      std::filesystem::equivalent(recoveryFile, RecoveryFileOf(MakeUndoContext(p)), ec);
  if (!sameBoard) p.DocumentFile.clear();
}

void OpenBoardCommand(LayoutProgram& p, const FileCommandUi& ui) {
  if (AskSaveChanges(p, ui) && ui.chooseOpenFile) {
    if (const auto chosen = ui.chooseOpenFile(OpenFilter(p)); chosen && !chosen->empty()) {
      LoadBoardFile(p, *chosen);
      Changed(ui);
    }
  }
  ResetHover(ui);
}

void OpenRecentCommand(LayoutProgram& p, const FileCommandUi& ui, int k) {
  if (k < 1 || k > 5) return;
  const std::string path = p.Settings.RecentFiles[static_cast<std::size_t>(k - 1)];
  if (path.empty()) return;
  if (!AskSaveChanges(p, ui)) return;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    platform::ShowMessage(p.Message(kMsgRecentMissing));
    p.View.Flags.RedrawNeeded = true;
    return;
  }
  LoadBoardFile(p, path);
  Changed(ui);
}

bool SaveBoardCommand(LayoutProgram& p, const FileCommandUi& ui) { return SaveBoard(p, ui, false); }

bool SaveBoardAsCommand(LayoutProgram& p, const FileCommandUi& ui) {
  return SaveBoard(p, ui, true);
}

bool ConfirmExit(LayoutProgram& p, const FileCommandUi& ui) {
  if (!p.BoardModified()) return true;
  if (!commonui::AskSaveChanges(p.Message(kMsgSaveChanges),
                                [&] { return SaveBoardCommand(p, ui); }))
    return false;
  p.SetBoardModified(false);
  return true;
}

bool CloseProgram(LayoutProgram& p, const FileCommandUi& ui,
                  const std::function<void()>& saveSettings) {
  if (p.BoardModified() && !commonui::AskSaveOnClose(p.Message(kMsgSaveChanges),
                                                     [&] { return SaveBoardCommand(p, ui); }))
    return false;
  if (saveSettings) saveSettings();
  if (!p.BoardModified()) return true;
  const UndoContext ctx = MakeUndoContext(p);
  try {
    SaveRecoveryFile(p.Undo, ctx);
  } catch (const std::exception& e) {
    platform::ShowMessage(WriteFailureText(p.Lang, RecoveryFileOf(ctx), e));
  }
  return true;
}

std::optional<std::string> EndProgramSession(LayoutProgram& p,
                                             const std::function<void()>& saveSettings) {
  if (saveSettings) saveSettings();
  if (!p.BoardModified()) return std::nullopt;
  const UndoContext ctx = MakeUndoContext(p);
  try {
    SaveRecoveryFile(p.Undo, ctx);
  } catch (const std::exception& e) {
    return WriteFailureText(p.Lang, RecoveryFileOf(ctx), e);
  }
  return std::nullopt;
}

void CheckArrayPasteFits(LayoutProgram& p, const std::vector<TDPoint>& offsets) {
  // The counts first, at once: a trial of tens of thousands of copies only to learn that the
  // file holds fewer would keep the user waiting for nothing.
  TBoard selection;
  CopySelectionToBoard(selection, p.Model);
  CheckCopiesFitFileCounts(p.Model, selection, offsets.size());
  Board trial = p.Model;
  trial.ui = nullptr;
  TBoard clipboard;
  MergeContext merge = MakeMergeContext(p);
  merge.clearDrcErrors = nullptr;  // the program's rule-check marks belong to the live board
  PasteArray(trial, clipboard, offsets, merge, TEditContext{});
  TBoard file;
  InitBoard(file);
  SnapshotBoard(file, trial);
  BoardFileSide side = p.Side;
  side.pictures = trial.BoardPictures;
  common::TFileBuffer buf;
  PutBoardFile(buf, file, side);
}

}  // namespace layout
