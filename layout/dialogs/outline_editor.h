#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "layout/board/board.h"
#include "layout/dialogs/dialog_input.h"

// The logic of the board outline editor (TForm17). The window is modeless: the board stays
// usable, and a new board, an opened file or an undo step may replace it while the window is
// open. The saved copy therefore belongs to one board (its Generation); on any other board it
// is dropped and retaken, so that Cancel never writes one board's outline into another.
namespace layout {

struct TOutlineEditor {
  bool hasSaved = false;
  TBoardMatrix saved;            // the outline when the window was shown
  std::uint64_t generation = 0;  // the board the saved copy belongs to
  int selected = -1;             // the selected vertex
  bool relative = false;         // "Относительно"
  bool rectMode = false;         // "Создание прямоугольной платы"
  std::string width = "0";       // "Ширина:" and "Высота:" of the rectangle
  std::string height = "0";
  // The lengths those boxes were last written from (a change of the display unit rewrites them):
  // a box still showing one stands for it exactly, not for its rounded text.
  std::optional<double> widthLength;
  std::optional<double> heightLength;
};

// Showing the window: the saved copy, no selection.
void OpenOutlineEditor(TOutlineEditor& ed, const Board& board);
// When the board was replaced since the copy was taken, the copy is retaken from the board now
// live and the selection dropped. Every step below runs it first.
void SyncOutlineEditor(TOutlineEditor& ed, const Board& board);

// The X and Y a vertex shows (relative to the vertex before it from the second on, when asked).
std::pair<std::string, std::string> OutlineVertexBoxes(const TBoardMatrix& outline, int i,
                                                       bool relative, const TLengthUnit& unit);
// "1  -  X=10;  Y=20" for every vertex.
std::vector<std::string> OutlineVertexLines(const TBoardMatrix& outline, bool relative,
                                            const TLengthUnit& unit);

// FillOutlineVertices's rebuilding: in rectangle mode the outline becomes the rectangle of the
// width and height boxes (empty counts 0) anchored at vertex 0. A box that is not a number, or
// that puts a corner beyond the drawing's reach, leaves the outline alone and names the box. The
// selection is dropped when it no longer exists.
std::optional<TBoxError> RefreshOutline(TOutlineEditor& ed, Board& board, const TLengthUnit& unit);

// Edits of the selected vertex from the X box or the Y box (nullptr: that box is not edited). A
// box that is not a number, or a vertex beyond the drawing's reach (which no board file holds),
// changes nothing. True when the outline changed.
bool EditOutlineVertex(TOutlineEditor& ed, Board& board, const std::string* x,
                       const std::string* y, const TLengthUnit& unit);
// "Добавить", "Вставить", "Удалить". True when the outline changed.
bool AddOutlineVertexFromBoxes(TOutlineEditor& ed, Board& board, const std::string& x,
                               const std::string& y, const TLengthUnit& unit);
bool InsertOutlineVertexFromBoxes(TOutlineEditor& ed, Board& board, const std::string& x,
                                  const std::string& y, const TLengthUnit& unit);
bool DeleteSelectedOutlineVertex(TOutlineEditor& ed, Board& board);

// OK: the edits stay; true when the outline differs from the saved copy (the caller then pushes
// one undo snapshot, which marks the board modified). Cancel: the saved copy goes back.
bool OutlineEditorOk(TOutlineEditor& ed, Board& board);
void OutlineEditorCancel(TOutlineEditor& ed, Board& board);

}  // namespace layout
