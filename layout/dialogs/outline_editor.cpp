/*
 * Runs the board outline editing session against the live board. Edits go straight into the
 * board's outline, while the editor state keeps a copy to compare with on OK and to restore on
 * Cancel. The refresh and edit steps and OK first match that copy to the board's generation, so a
 * replaced board restarts the session instead of mixing two outlines. Box texts are turned into
 * world lengths, checked for reach and stored as vertices, after which the derived outline data is
 * renewed.
 */
#include "layout/dialogs/outline_editor.h"

#include "common/fieldio.h"
#include "layout/board/container.h"
#include "layout/board/outline.h"

namespace layout {
namespace {

// Order counts: the same rectangle listed from another corner is a different outline.
bool SameVertices(const std::vector<TDPoint>& a, const std::vector<TDPoint>& b) { return a == b; }

// A vertex beyond the drawing's reach, or past what the board file's real holds (a rectangle's
// far corner below it), is taken from no box: no board file holds it.
bool Reachable(const TDPoint& p) {
  const auto held = [](double v) { return common::InReach(v) && common::Within(common::kLengthBound, v); };
  return held(p.x) && held(p.y);
}

// Must follow each direct write to the vertices, because the mask and the bounds are derived from
// them. The mask is only marked stale here, while the bounds are recomputed at once.
void Changed(TBoardMatrix& o) {
  o.maskValid = false;
  UpdateOutlineBounds(o);
}

// The world point of the boxes, relative to vertex `base` when asked and it exists.
std::optional<TDPoint> BoxPoint(const TBoardMatrix& o, int base, bool relative,
                                const std::string& x, const std::string& y,
                                const TLengthUnit& unit) {
  const auto wx = ReadLength(x, unit);
  const auto wy = ReadLengthY(y, unit);
  if (!wx || !wy) return std::nullopt;
  TDPoint p{*wx, *wy};
  // A base of -1 (an empty outline, or an insert before vertex 0) has no vertex to measure from,
  // so the boxes are then read as absolute even in relative mode.
  if (relative && base >= 0 && base < static_cast<int>(o.vertices.size())) {
    p.x += o.vertices[static_cast<std::size_t>(base)].x;
    p.y += o.vertices[static_cast<std::size_t>(base)].y;
  }
  if (!Reachable(p)) return std::nullopt;
  return p;
}

}  // namespace

void OpenOutlineEditor(TOutlineEditor& ed, const Board& board) {
  // The index counts into the outline shown before, so it means nothing for the one now copied.
  ed.selected = -1;
  ed.saved = TBoardMatrix{};
  CopyBoardOutline(ed.saved, board.BoardOutline);
  ed.hasSaved = true;
  ed.generation = board.Generation;
}

void SyncOutlineEditor(TOutlineEditor& ed, const Board& board) {
  // OK and Cancel clear hasSaved, so the first step after either of them takes a new copy even on
  // the same board.
  if (ed.hasSaved && ed.generation == board.Generation) return;
  OpenOutlineEditor(ed, board);
}

std::pair<std::string, std::string> OutlineVertexBoxes(const TBoardMatrix& outline, int i,
                                                       bool relative, const TLengthUnit& unit) {
  if (i < 0 || i >= static_cast<int>(outline.vertices.size())) return {"0", "0"};
  TDPoint p = outline.vertices[static_cast<std::size_t>(i)];
  // With vertices (10, 20) and (15, 18) the second one gives the lengths 5 and -2 in relative
  // mode. Vertex 0 has no predecessor and is given as absolute.
  if (relative && i > 0) {
    p.x -= outline.vertices[static_cast<std::size_t>(i - 1)].x;
    p.y -= outline.vertices[static_cast<std::size_t>(i - 1)].y;
  }
  return {LengthText(p.x, unit), LengthTextY(p.y, unit)};
}

std::vector<std::string> OutlineVertexLines(const TBoardMatrix& outline, bool relative,
                                            const TLengthUnit& unit) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < outline.vertices.size(); ++i) {
    const auto [x, y] = OutlineVertexBoxes(outline, static_cast<int>(i), relative, unit);
    lines.push_back(std::to_string(i + 1) + "  -  X=" + x + ";  Y=" + y);
  }
  return lines;
}

std::optional<TBoxError> RefreshOutline(TOutlineEditor& ed, Board& board,
                                        const TLengthUnit& unit) {
  SyncOutlineEditor(ed, board);
  TBoardMatrix& o = board.BoardOutline;
  if (ed.rectMode) {
    // A blank box is settled here as 0 before ReadLengthBox sees it. For other text the length the
    // box was last written from goes along, so that an untouched box keeps its exact value.
    const auto read = [&](const std::string& text, const char* box,
                          const std::optional<double>& written, double& out)
        -> std::optional<TBoxError> {
      if (IsBlank(text)) {
        out = 0.0;
        return std::nullopt;
      }
      return ReadLengthBox(text, box, unit, out, false, written);
    };
    double w = 0.0;
    double h = 0.0;
    if (auto e = read(ed.width, "Edit3", ed.widthLength, w)) return e;
    if (auto e = read(ed.height, "Edit4", ed.heightLength, h)) return e;
    if (o.vertices.empty()) AddOutlineVertex(o, 0.0, 0.0);
    // Taken by value, since the assignment below replaces the vector it comes from.
    const TDPoint v0 = o.vertices.front();
    // The height runs towards negative y. From (0, 0) with width 10 and height 5 the corners are
    // (0, 0), (10, 0), (10, -5) and (0, -5).
    const std::vector<TDPoint> rect{v0, {v0.x + w, v0.y}, {v0.x + w, v0.y - h}, {v0.x, v0.y - h}};
    // Corner 2 carries both the new x and the new y, so testing it covers both boxes. If corner 1,
    // which has only the width added, is already out of reach, the width box is named, otherwise
    // the height box.
    if (!Reachable(rect[2])) return TBoxError{Reachable(rect[1]) ? "Edit4" : "Edit3"};
    // A refresh that yields the same corners leaves the mask valid.
    if (!SameVertices(rect, o.vertices)) {
      o.vertices = rect;
      Changed(o);
    }
  }
  if (ed.selected >= static_cast<int>(o.vertices.size())) ed.selected = -1;
  return std::nullopt;
}

bool EditOutlineVertex(TOutlineEditor& ed, Board& board, const std::string* x,
                       const std::string* y, const TLengthUnit& unit) {
  SyncOutlineEditor(ed, board);
  TBoardMatrix& o = board.BoardOutline;
  if (ed.selected < 0 || ed.selected >= static_cast<int>(o.vertices.size())) return false;
  TDPoint& v = o.vertices[static_cast<std::size_t>(ed.selected)];
  // Kept because x is written before y is parsed: a bad y must also take back the x already
  // stored.
  const TDPoint before = v;
  const bool rel = ed.relative && ed.selected > 0;
  const TDPoint base = rel ? o.vertices[static_cast<std::size_t>(ed.selected - 1)] : TDPoint{};
  if (x) {
    const auto wx = ReadLength(*x, unit);
    if (!wx) return false;
    v.x = base.x + *wx;
  }
  if (y) {
    const auto wy = ReadLengthY(*y, unit);
    if (!wy) {
      v = before;
      return false;
    }
    v.y = base.y + *wy;
  }
  if (!Reachable(v)) v = before;
  // Retyping the same position, or a vertex put back by the reach check, reports no change, so the
  // mask and bounds stay as they are.
  if (v.x == before.x && v.y == before.y) return false;
  Changed(o);
  return true;
}

bool AddOutlineVertexFromBoxes(TOutlineEditor& ed, Board& board, const std::string& x,
                               const std::string& y, const TLengthUnit& unit) {
  SyncOutlineEditor(ed, board);
  TBoardMatrix& o = board.BoardOutline;
  // A new vertex is measured from the current last one. Unlike an insert, a point that cannot be
  // read or reached adds nothing.
  const auto p = BoxPoint(o, static_cast<int>(o.vertices.size()) - 1, ed.relative, x, y, unit);
  if (!p) return false;
  AddOutlineVertex(o, p->x, p->y);
  Changed(o);
  return true;
}

bool InsertOutlineVertexFromBoxes(TOutlineEditor& ed, Board& board, const std::string& x,
                                  const std::string& y, const TLengthUnit& unit) {
  SyncOutlineEditor(ed, board);
  TBoardMatrix& o = board.BoardOutline;
  // The boxes are measured from the vertex before the selected one, as that will be the new
  // vertex's predecessor too. A point out of reach falls back to the copy just as an unreadable
  // box does.
  const int at = ed.selected;
  if (at < 0 || at >= static_cast<int>(o.vertices.size())) return false;
  // A box that is not a number inserts a copy of the selected vertex.
  const TDPoint p = BoxPoint(o, at - 1, ed.relative, x, y, unit)
                        .value_or(o.vertices[static_cast<std::size_t>(at)]);
  InsertOutlineVertex(o, at, p.x, p.y);
  Changed(o);
  return true;
}

bool DeleteSelectedOutlineVertex(TOutlineEditor& ed, Board& board) {
  SyncOutlineEditor(ed, board);
  TBoardMatrix& o = board.BoardOutline;
  if (ed.selected < 0 || ed.selected >= static_cast<int>(o.vertices.size())) return false;
  DeleteOutlineVertex(o, ed.selected);
  Changed(o);
  // Deleting the last vertex leaves the index past the end, so the selection is dropped. Otherwise
  // the same index stays selected.
  if (ed.selected >= static_cast<int>(o.vertices.size())) ed.selected = -1;
  return true;
}

bool OutlineEditorOk(TOutlineEditor& ed, Board& board) {
  // On a replaced board this retakes the copy, so the comparison below finds no difference and no
  // edit is reported.
  SyncOutlineEditor(ed, board);
  const bool changed = !SameVertices(ed.saved.vertices, board.BoardOutline.vertices) ||
                       ed.saved.present != board.BoardOutline.present;
  ed.hasSaved = false;
  return changed;
}

void OutlineEditorCancel(TOutlineEditor& ed, Board& board) {
  // The generation is tested here without a sync. A copy from another board is simply dropped, and
  // a second Cancel finds no copy and leaves the outline alone.
  if (ed.hasSaved && ed.generation == board.Generation)
    CopyBoardOutline(board.BoardOutline, ed.saved);
  ed.hasSaved = false;
  ed.selected = -1;
}

}  // namespace layout
