/*
 * Keeps whole-document snapshots in a ring of slots and moves the live document between them. A
 * push stores the document in the slot after current and gives up the redo steps; undo and redo
 * only move current and copy that slot back, so current names the entry last stored or restored.
 * FillSlot and RestoreSlot are the matching pair for the two directions, carrying the page records
 * along with the model. Pushes also drive the periodic recovery write, which takes its content
 * from the current slot.
 */
#include "rozararez/files/undo.h"

#include <algorithm>
#include <stdexcept>

namespace rozararez {

namespace {

void FillSlot(TSchem& slot, const Schematic& doc) {
  StoreSchem(slot, doc);  // empties the slot first
  const int sheets = sheets::SheetCount(doc.Pages);
  // The page records must come after StoreSchem, which empties the slot. Their number also serves
  // as the sheet count that RestoreSlot reads back.
  slot.pages.resize(static_cast<std::size_t>(sheets));
  for (int s = 0; s < sheets; ++s) sheets::StorePageRec(doc.Pages, slot.pages[s], s);
}

void RestoreSlot(const TSchem& slot, Schematic& doc, const SchOptions& opt) {
  RestoreSchem(doc, slot, opt);
  sheets::SetSheetCount(doc.Pages, static_cast<int>(slot.pages.size()));
  for (std::size_t s = 0; s < slot.pages.size(); ++s)
    sheets::RestorePageRec(doc.Pages, slot.pages[s], static_cast<int>(s));
}

}  // namespace

void ResetUndo(TUndoRedo& ring, UndoUi& ui) {
  ring.entries.clear();
  ring.current = ring.oldest = ring.newest = -1;
  ring.capacity = kUndoCapacity;
  ring.saveCounter = 0;
  ui.SyncScaleControls();
}

void PushUndo(TUndoRedo& ring, const Schematic& doc, UndoUi& ui) {
  ++ring.current;
  if (ring.current > ring.capacity - 1) ring.current = 0;
  // Whatever lay ahead of current can no longer be redone, though those entries stay in the vector
  // until overwritten.
  ring.newest = ring.current;
  // A full ring gives up its oldest step. With capacity 50, the 51st push wraps current from 49 to
  // 0, meets oldest at 0 and moves it to 1. On the first push oldest is still -1 and the next line
  // sets it to 0.
  if (ring.current == ring.oldest) ++ring.oldest;
  if (ring.oldest > ring.capacity - 1 || ring.oldest == -1) ring.oldest = 0;
  if (static_cast<std::int32_t>(ring.entries.size()) <= ring.current)
    ring.entries.resize(static_cast<std::size_t>(ring.current) + 1);
  FillSlot(ring.entries[static_cast<std::size_t>(ring.current)], doc);
  // The slot is already filled here, since the recovery file is written from it. The counter
  // restarts even when the write failed, so the next try comes five pushes later.
  if (++ring.saveCounter >= kRecoveryEvery) {
    SaveRecoveryFile(ring, ui);
    ring.saveCounter = 0;
  }
  ui.MarkUnsaved();
  ui.UpdateRecentMenu();
}

void ReplaceUndoSnapshot(TUndoRedo& ring, const Schematic& doc) {
  if (ring.current < 0 || ring.current >= static_cast<std::int32_t>(ring.entries.size())) return;
  FillSlot(ring.entries[static_cast<std::size_t>(ring.current)], doc);
}

// An empty ring has all three indices at -1, so neither direction is possible.
bool CanUndo(const TUndoRedo& ring) { return ring.current != ring.oldest; }
bool CanRedo(const TUndoRedo& ring) { return ring.current != ring.newest; }

void Undo(TUndoRedo& ring, Schematic& doc, const SchOptions& opt, UndoUi& ui) {
  if (!CanUndo(ring) || ring.entries.empty()) return;
  // The step taken back was stored on the sheet its edit was made on: that sheet is shown, so
  // that the user sees what was undone, wherever the user went since.
  const std::int32_t edited = ring.entries[static_cast<std::size_t>(ring.current)].currentSheet;
  --ring.current;
  // Going below 0 happens only once the ring has wrapped, so the last element is then slot 49 of a
  // full ring.
  if (ring.current < 0) ring.current = static_cast<std::int32_t>(ring.entries.size()) - 1;
  ui.MarkUnsaved();
  RestoreSlot(ring.entries[static_cast<std::size_t>(ring.current)], doc, opt);
  // Set after the restore, which replaces the document. If the undone edit had added the sheet,
  // the index may now be out of range, and the restored current sheet stays.
  if (edited >= 0 && edited < static_cast<std::int32_t>(doc.SheetNames.size())) doc.CurSheet = edited;
  ui.UpdateRecentMenu();
}

void Redo(TUndoRedo& ring, Schematic& doc, const SchOptions& opt, UndoUi& ui) {
  if (!CanRedo(ring) || ring.entries.empty()) return;
  ++ring.current;
  if (ring.current >= static_cast<std::int32_t>(ring.entries.size())) ring.current = 0;
  ui.MarkUnsaved();
  RestoreSlot(ring.entries[static_cast<std::size_t>(ring.current)], doc, opt);
  ui.UpdateRecentMenu();
}

TSchem UndoSnapshot(const Schematic& doc) {
  TSchem s;
  FillSlot(s, doc);
  return s;
}

bool CurrentUndoHolds(const TUndoRedo& ring, const Schematic& doc) {
  if (ring.current < 0 || ring.current >= static_cast<std::int32_t>(ring.entries.size()))
    return false;
  const TSchem& slot = ring.entries[static_cast<std::size_t>(ring.current)];
  // The label settings a recovery file took into the slot are the document's, not its model's.
  TSchem now = UndoSnapshot(doc);
  now.labelContent = slot.labelContent;
  now.labelPosition = slot.labelPosition;
  now.extraLabelContent = slot.extraLabelContent;
  now.extraLabelPosition = slot.extraLabelPosition;
  return now == slot;
}

bool RestoreCurrentUndo(const TUndoRedo& ring, Schematic& doc, const SchOptions& opt) {
  if (ring.current < 0 || ring.current >= static_cast<std::int32_t>(ring.entries.size()))
    return false;
  // A document that still matches keeps its slots: the editor's indices stay valid.
  if (CurrentUndoHolds(ring, doc)) return false;
  RestoreSlot(ring.entries[static_cast<std::size_t>(ring.current)], doc, opt);
  return true;
}

void Undo(TUndoRedo& ring, Schematic& doc, bool hidePowerGnd, UndoUi& ui) {
  SchOptions opt;
  opt.N_PowerGnd = hidePowerGnd;
  Undo(ring, doc, opt, ui);
}

void Redo(TUndoRedo& ring, Schematic& doc, bool hidePowerGnd, UndoUi& ui) {
  SchOptions opt;
  opt.N_PowerGnd = hidePowerGnd;
  Redo(ring, doc, opt, ui);
}

void SaveRecoveryFile(TUndoRedo& ring, UndoUi& ui) {
  if (ring.current < 0 || ring.current >= static_cast<std::int32_t>(ring.entries.size())) return;
  std::filesystem::path path;
  SchemFileSide side;
  if (!ui.RecoveryTarget(path, side)) return;
  TSchem& slot = ring.entries[static_cast<std::size_t>(ring.current)];
  // This changes the ring entry itself, not a copy, which is why CurrentUndoHolds leaves the label
  // fields out of its comparison.
  ui.StoreLabelSettings(slot);
  try {
    WriteSchemFile(slot, side, path);
    ring.recoveryFailureReported = false;
    ui.RecoveryWritten();
  } catch (const std::exception& e) {
    if (!ring.recoveryFailureReported) ui.ReportRecoveryFailure(path, e);
    ring.recoveryFailureReported = true;
  }
}

bool ImageSlotHeld(const TUndoRedo& ring, const TSchem& clip, std::int32_t slot) {
  if (SchemNamesImage(clip, slot)) return true;
  // Looks at all stored entries, including redo steps given up by a later push, so a slot may
  // count as held until those entries are overwritten.
  return std::any_of(ring.entries.begin(), ring.entries.end(),
                     [slot](const TSchem& s) { return SchemNamesImage(s, slot); });
}

}  // namespace rozararez
