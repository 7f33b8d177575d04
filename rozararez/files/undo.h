#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/model/schematic.h"

// The undo ring: whole-document snapshots, 50 of them, and the recovery file written from it.
namespace rozararez {

// What the ring asks of the program: the shell implements it (the saved flag and the menus it
// drives, the zoom controls, the state written beside a recovery snapshot, messages).
class UndoUi {
 public:
  virtual ~UndoUi() = default;
  virtual void SyncScaleControls() {}
  // DocumentSaved := false.
  virtual void MarkUnsaved() {}
  // Refreshes the Save command and the recent-files menu.
  virtual void UpdateRecentMenu() {}
  // The recovery file's path and what the file carries besides the snapshot (view, image slots,
  // hide-power-and-ground setting, page settings) at this moment; false: nothing to write.
  virtual bool RecoveryTarget(std::filesystem::path& /*path*/, SchemFileSide& /*side*/) {
    return false;
  }
  // The View menu's label codes into the snapshot about to be written.
  virtual void StoreLabelSettings(TSchem& /*schem*/) {}
  // The recovery file now holds the snapshot.
  virtual void RecoveryWritten() {}
  // The recovery file could not be written: the file and the error, for a message in the
  // program's own words.
  virtual void ReportRecoveryFailure(const std::filesystem::path& /*file*/,
                                     const std::exception& /*error*/) {}
};

inline constexpr std::int32_t kUndoCapacity = 50;
inline constexpr std::int32_t kRecoveryEvery = 5;

struct TUndoRedo {
  std::int32_t current = -1;  // slot matching the live document; -1 while empty
  std::int32_t oldest = -1;
  std::int32_t newest = -1;
  std::int32_t capacity = kUndoCapacity;
  std::int32_t saveCounter = 0;  // stores since the recovery file was last written
  std::vector<TSchem> entries;   // grows up to capacity
  // A recovery file that cannot be written is reported once, until a write succeeds again.
  bool recoveryFailureReported = false;
};

void ResetUndo(TUndoRedo& ring, UndoUi& ui);
// Stores the live document, with one page record per sheet, as the new current entry; every
// fifth store after a reset also writes the recovery file.
void PushUndo(TUndoRedo& ring, const Schematic& doc, UndoUi& ui);
// Stores the live document over the current entry without moving in the ring.
void ReplaceUndoSnapshot(TUndoRedo& ring, const Schematic& doc);
bool CanUndo(const TUndoRedo& ring);
bool CanRedo(const TUndoRedo& ring);
// Step back or forward and replace the live document (with its sheets and page settings) by the
// entry; the view, image slots and label menu stay.
// `opt` is what the restore's merge reads (its N_PowerGnd the hide-power-and-ground setting).
void Undo(TUndoRedo& ring, Schematic& doc, const SchOptions& opt, UndoUi& ui);
void Redo(TUndoRedo& ring, Schematic& doc, const SchOptions& opt, UndoUi& ui);
void Undo(TUndoRedo& ring, Schematic& doc, bool hidePowerGnd, UndoUi& ui);
void Redo(TUndoRedo& ring, Schematic& doc, bool hidePowerGnd, UndoUi& ui);
// The live document as an entry holds it, the page settings of every sheet included.
TSchem UndoSnapshot(const Schematic& doc);
// Whether the current step holds the document as it stands.
bool CurrentUndoHolds(const TUndoRedo& ring, const Schematic& doc);
// Puts the current entry back into the live document without moving in the ring, so that what a
// command failing half-way had changed is gone. False, and nothing touched, when the ring is
// empty or the document still matches the entry.
bool RestoreCurrentUndo(const TUndoRedo& ring, Schematic& doc, const SchOptions& opt);
// Writes the current entry as the recovery file. A failure is reported (once) and never thrown:
// the edit that caused the write goes on.
void SaveRecoveryFile(TUndoRedo& ring, UndoUi& ui);

// Whether an undo snapshot or the clipboard still names the image slot: a new picture must not
// go there, or undoing (or pasting) would show it in place of the old one.
bool ImageSlotHeld(const TUndoRedo& ring, const TSchem& clip, std::int32_t slot);

}  // namespace rozararez
