#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "patterns/model/clipboard.h"
#include "patterns/model/model.h"

namespace patterns {

// ---- Library state ------------------------------------------------------------------------

// saved := false / true, then the window's savedChanged hook.
void MarkLibraryModified(PatternDocument& doc);
void MarkLibrarySaved(PatternDocument& doc);

// The working copy written back into the library at the selected index (layer 0 made when it has
// none). In a library left empty by deleting its only pattern, a working copy that was changed
// becomes the library's pattern, selected, so that nothing drawn is lost. False, and nothing
// written, while no pattern holds the working copy.
bool CommitCurrentPattern(PatternDocument& doc);

// Alive flag, number and the three index lists duplicated.
void CopyPatternLayer(TComLayer& dst, const TComLayer& src);

// ---- Undo ---------------------------------------------------------------------------------
// The window's hooks with what the model adds: the deep copy and the saved flag.
PatternUndoHooks EditingUndoHooks(PatternDocument& doc, const PatternUndoHooks& window);
void PushItemSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window = {});
// The working copy changed by what is no step (a save): the snapshot it matches takes it again.
void RetakeItemSnapshot(PatternDocument& doc, PatternUndo& undo);
// Typing in a box of the properties panel: one step per edit of that box (libedit's rule).
void PushTypingSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window,
                        std::int32_t box);
// The snapshot of an edit: pushed only when the working copy differs from the snapshot it
// matches in more than the selection, so that a gesture or a window that changed nothing leaves
// no undo step. True when it pushed.
bool PushEditSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window = {});
// Typing in a box of a window that applies it at once: one step per edit of that box, pushed as
// soon as the working copy differs in more than the selection. True when it pushed.
bool PushTypingEdit(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window,
                    std::int32_t box);
// The step just pushed also changed the placement defaults' pad from `before`: its Undo and Redo
// take that back and bring it again.
void RecordPlacementPadStep(PatternDocument& doc, const PatternUndo& undo,
                            const PlacementDefaults& before);
bool UndoItemSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window = {});
bool RedoItemSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window = {});

// ---- The pattern list ---------------------------------------------------------------------
// Every command keeps the working copy and the selected index in step: a command that changes
// which pattern the index names selects anew, so no stale copy is ever written over another
// pattern, and none works on index -1.

// Row `row` selected: the working copy := a copy of that pattern, the current layer -1, and undo
// restarted when the row differs from the selected one (or `force`). False for a row naming no
// pattern.
bool SelectPattern(PatternDocument& doc, PatternUndo& undo, std::int32_t row, bool force = false,
                   const PatternUndoHooks& window = {});
// N_Add: a new last pattern built as kind 0 ("Untitled", the placement defaults as its pad).
// The selection stays; a library without a selected pattern selects the new one.
void AddPattern(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window = {});
// N_DeleteComp: the selected pattern removed; the index stays, or steps back from the end; the
// pattern now at it is selected. Deleting the only pattern leaves an empty library with nothing
// selected. False when nothing is selected.
bool DeletePattern(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window = {});
// N_Insert: a cleared pattern inserted at the selected index and selected; with nothing
// selected, Add.
void InsertPattern(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window = {});
// N_Up / N_Down: the selected pattern exchanges places with its neighbour and stays selected.
bool MovePatternUp(PatternDocument& doc);
bool MovePatternDown(PatternDocument& doc);
// N_NewComp: the working copy cleared and built as kind 0 with zeros; one snapshot.
void ResetCurrentPattern(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window = {});
// Button1: the patterns ordered by their names as code-page-1251 bytes (a prefix first), equal
// names keeping their order; row 0 selected, the library modified.
void SortPatternsByName(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window = {});

// ---- Whole-pattern commands ---------------------------------------------------------------

// N_Rotate: pads and mounting holes (x, y) -> (-y, x), each pad turned with its place
// (orientation toggled, its vertices pointing the same way relative to the body); graphic items
// turned alike in world units and stored back as fractions of the unchanged body size.
void RotatePatternQuarter(TComRecord& pattern);
// N_RotateSelect: every selected live pad turns a quarter about its centre the way the graphic
// items do (orientation toggled, vertices following); every selected live graphic item turns a
// quarter about the mean of its points, in world units and stored back as fractions, so it keeps
// its form in a pattern that is not square; mounting holes stay. True when anything turned.
bool RotateSelectionQuarter(TComRecord& pattern);
// N_Horizontal negates every Y, N_Vertical every X, of pads, graphic items and mounting holes.
void MirrorPatternY(TComRecord& pattern);
void MirrorPatternX(TComRecord& pattern);

// ---- Pad placement ------------------------------------------------------------------------

// Pad arrays of more pads than this are not laid out: a tiny spacing dragged across the view
// would otherwise make millions.
inline constexpr std::int64_t kMaxArrayPads = 10000;

// One pad with the placement defaults at (x, y) in a new layer; its slot.
std::int32_t PlaceSinglePad(PatternDocument& doc, double x, double y);
// The preview pads of a line (kind 1), rectangle (2) or circle (3) of pads dragged from (x1, y1)
// to (x2, y2) at the placement spacings, each numbered by its preview index. Nothing for another
// kind, a spacing of 0 or below, or more than kMaxArrayPads pads.
std::vector<TContact> PlacePadArray(const PlacementDefaults& d, int kind, double x1, double y1,
                                    double x2, double y2);
// The preview pads added to the working copy in one new layer, each in the first free slot and
// numbered by it, with the placement defaults and the preview's orientation; the slots placed.
// A pad follows the pattern's default pad only when the placement defaults are that very pad.
std::vector<std::int32_t> CommitPadArray(PatternDocument& doc, const std::vector<TContact>& preview);

// "Номер...": the pad's number text := the answer cut to its first five characters. False for
// an index naming no live pad.
inline constexpr std::size_t kPadNumberLength = 5;
bool SetPadNumberText(TComRecord& pattern, std::int32_t index, std::string_view text);

}  // namespace patterns
