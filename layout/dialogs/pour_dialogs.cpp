/*
 * Turns the copper pour dialogs' boxes into planes on the board and back. Box texts become checked
 * values, with nets translated between their place in the dialog's list and their index on the
 * board. Those values then create a new plane or alter an existing one, and a fill that cannot be
 * made is turned into an error for the dialog. A new plane enters the board only after it was
 * made, and an edited one is put back as it was when its fill is refused.
 */
#include "layout/dialogs/pour_dialogs.h"

#include <algorithm>
#include <utility>

#include "layout/board/model_ops.h"

namespace layout {

std::optional<TBoxError> ReadPourBoxes(const Board& board, const TPourBoxes& boxes,
                                       const TLengthUnit& unit, TPourValues& out, bool newPour) {
  double clearance = 0.0;
  double width = 0.0;
  double region = 0.0;
  if (auto e = ReadLengthBox(boxes.Edit1, "Edit1", unit, clearance)) return e;
  // Copper closer than nothing to another net's is a short, whatever either window's limits.
  if (clearance < 0.0) return TBoxError{"Edit1", kMsgBadValue};
  if (auto e = ReadLengthBox(boxes.Edit2, "Edit2", unit, width)) return e;
  if (auto e = ReadLengthBox(boxes.Edit3, "Edit3", unit, region)) return e;
  TPourValues v;
  // Only a new pour has its clearance and region forced into the limits. An existing pour may hold
  // values outside them, and editing it must not pull those in. The line width is limited in both
  // cases.
  v.clearance = newPour ? std::clamp(clearance, kMinPourClearance, kMaxPourClearance) : clearance;
  v.lineWidth = std::clamp(width, kMinPourLineWidth, kMaxPourLineWidth);
  // The box holds the full region size and the plane stores half of it, so 3.81 in the box becomes
  // 1.905.
  v.halfRegion = newPour ? std::clamp(region / 2.0, 0.0, kMaxPourHalfRegion) : region / 2.0;
  v.net = -1;
  int live = 0;
  // Item 0 means no net, and item n is the n-th live net. With nets live, dead, live, item 2 gives
  // index 2. An item beyond the live nets leaves -1.
  for (std::size_t i = 0; i < board.BoardNets.size() && boxes.ComboBox1 > 0; ++i) {
    if (!board.BoardNets[i].alive) continue;
    if (++live == boxes.ComboBox1) {
      v.net = static_cast<std::int32_t>(i);
      break;
    }
  }
  v.poured = boxes.ComboBox2 == 0;
  out = v;
  return std::nullopt;
}

// The inverse of the net search in ReadPourBoxes. A net that is out of range or no longer alive
// shows as item 0, the entry for no net.
std::int32_t PourNetItem(const Board& board, std::int32_t net) {
  if (net < 0 || static_cast<std::size_t>(net) >= board.BoardNets.size() ||
      !board.BoardNets[static_cast<std::size_t>(net)].alive)
    return 0;
  std::int32_t item = 0;
  // Counts the live nets up to and including this one, so with live, dead, live, index 2 gives
  // item 2.
  for (std::int32_t i = 0; i <= net; ++i) item += board.BoardNets[static_cast<std::size_t>(i)].alive;
  return item;
}

std::optional<TBoxError> PourRefusal(TPlaneFillResult result) {
  switch (result) {
    case TPlaneFillResult::RasterTooLarge: return TBoxError{"Edit2", kMsgPourTooLarge};
    case TPlaneFillResult::TooManyLines: return TBoxError{"Edit2", kMsgPourTooManyLines};
    // Too few outline points is no box's fault, so the error names none.
    case TPlaneFillResult::TooFewPoints: return TBoxError{"", kMsgBadValue};
    case TPlaneFillResult::Poured:
    // An outline without fill is an accepted result, not a refusal, just like a finished pour.
    case TPlaneFillResult::OutlineOnly: break;
  }
  return std::nullopt;
}

TPourBoxes NewPourBoxes(double pourLineWidth, const TLengthUnit& unit) {
  TPourBoxes b;
  b.Edit1 = LengthText(1.143, unit);
  b.Edit2 = LengthText(pourLineWidth, unit);
  b.Edit3 = LengthText(3.81, unit);
  return b;
}

std::optional<TBoxError> CreatePourFromBoxes(Board& board, const std::vector<TDPoint>& outline,
                                             std::int32_t layer, const TPourBoxes& boxes,
                                             const TLengthUnit& unit, double& pourLineWidth,
                                             const TPlaneFillOptions& options, int& slot) {
  slot = -1;
  TPourValues v;
  if (auto e = ReadPourBoxes(board, boxes, unit, v, true)) return e;
  // Built outside the board, so a refusal needs no undoing: the board has no half-made plane, slot
  // stays -1 and the remembered line width is unchanged.
  TPlane made;
  if (auto e = PourRefusal(CreatePlane(board, made, layer, v.net, v.clearance, v.halfRegion,
                                       outline, v.poured, v.lineWidth, options)))
    return e;
  // The width is remembered after limiting, so the next new pour starts from the value really
  // used, not from the text typed.
  pourLineWidth = v.lineWidth;
  slot = NewPlaneSlot(board);
  // The slot may lie at or past the end of the list, in which case the list grows just enough to
  // hold it.
  if (static_cast<std::size_t>(slot) >= board.BoardPlanes.size())
    board.BoardPlanes.resize(static_cast<std::size_t>(slot) + 1);
  board.BoardPlanes[static_cast<std::size_t>(slot)] = std::move(made);
  return std::nullopt;
}

TPourBoxes PourBoxes(const Board& board, const TPlane& plane, const TLengthUnit& unit) {
  TPourBoxes b;
  b.Edit1 = LengthText(plane.clearance, unit);
  b.Edit2 = LengthText(plane.lineWidth, unit);
  // Doubled to undo the halving in ReadPourBoxes.
  b.Edit3 = LengthText(2.0 * plane.halfMinRegion, unit);
  b.ComboBox1 = PourNetItem(board, plane.net);
  b.ComboBox2 = plane.poured ? 0 : 1;
  return b;
}

std::optional<TBoxError> ApplyPourProperties(Board& board, int plane, const TPourBoxes& boxes,
                                             const TLengthUnit& unit,
                                             const TPlaneFillOptions& options, bool& changed) {
  changed = false;
  if (plane < 0 || static_cast<std::size_t>(plane) >= board.BoardPlanes.size()) return std::nullopt;
  TPourValues v;
  if (auto e = ReadPourBoxes(board, boxes, unit, v, false)) return e;
  TPlane& p = board.BoardPlanes[static_cast<std::size_t>(plane)];
  // Must be taken before the plane is written. It is the text the dialog would show for the stored
  // values, so equal text means the user left that box alone.
  const TPourBoxes shown = PourBoxes(board, p, unit);
  // Boxes still showing the pour's own values keep them exactly (a pour read from a file may
  // lie outside the limits, and a display rounded to three decimals is not the stored value).
  if (boxes.Edit1 == shown.Edit1) v.clearance = p.clearance;
  if (boxes.Edit2 == shown.Edit2) v.lineWidth = p.lineWidth;
  if (boxes.Edit3 == shown.Edit3) v.halfRegion = p.halfMinRegion;
  // Exact comparison works here because untouched boxes were given back their stored values above.
  const bool parameters = v.clearance != p.clearance || v.lineWidth != p.lineWidth ||
                          v.halfRegion != p.halfMinRegion || v.net != p.net;
  const bool wasPoured = p.poured;
  // The whole plane is copied, not just its parameters, since a refused fill has to bring back the
  // old fill too.
  TPlane was = p;
  p.clearance = v.clearance;
  p.lineWidth = v.lineWidth;
  p.halfMinRegion = v.halfRegion;
  p.net = v.net;
  changed = parameters;
  // When the pour was an outline and stays one, only the parameters are stored and nothing is
  // filled.
  if (!v.poured) {
    if (wasPoured) {
      UnpourPlane(p);
      changed = true;
    }
  } else if (!wasPoured || boxes.CheckBox1 || parameters) {
    // Also without "Обновить" when a parameter changed: a fill kept from the old clearance or the
    // old net would lie closer to other nets' copper than the pour now says, or join the wrong net.
    if (auto e = PourRefusal(FillPlane(board, p, options))) {
      p = std::move(was);
      changed = false;
      return e;
    }
    changed = true;
  }
  return std::nullopt;
}

std::optional<TBoxError> PourAgain(Board& board, int plane, const TPlaneFillOptions& options,
                                   bool& changed) {
  changed = false;
  // A dead or nonexistent plane is passed over silently: no error, and changed stays false.
  if (plane < 0 || static_cast<std::size_t>(plane) >= board.BoardPlanes.size() ||
      !board.BoardPlanes[static_cast<std::size_t>(plane)].alive)
    return std::nullopt;
  if (auto e = PourRefusal(RefillPlane(board, board.BoardPlanes[static_cast<std::size_t>(plane)],
                                       options)))
    return e;
  changed = true;
  return std::nullopt;
}

}  // namespace layout
