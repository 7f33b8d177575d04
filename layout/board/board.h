#pragma once
#include <cstdint>
#include <vector>

#include "layout/board/records.h"

namespace layout {

// What the board model asks of the program around it (the main window implements it). The
// model works without one: tests and scratch boards leave it unset.
class BoardUi {
 public:
  virtual ~BoardUi() = default;
  // Refreshes the caption, the Save command and the recent-file menu from BoardSaved.
  virtual void UpdateRecentMenu() = 0;
  // Refills the main window's layer combo after layers were renumbered or removed.
  virtual void FillLayerCombo() {}
  // A connection was just made in the slot by a routine asked to report it: the editor shows it
  // on the screen at once, before the next repaint.
  virtual void ConnectionCreated(int /*slot*/) {}
};

// The live board: one array per kind of object plus the outline and the saved flag. Edits
// change single records in place; a new board, an opened file, undo and redo replace the
// arrays as a whole from a TBoard.
struct Board {
  std::vector<TComponent> BoardComponents;
  std::vector<TConnection> BoardConnections;
  std::vector<TNet> BoardNets;
  std::vector<TPShape> BoardShapes;
  std::vector<TGroup> BoardGroups;
  std::vector<TLayer> BoardLayers;  // slot 0 the top side, the last slot the bottom side
  std::vector<TPTable> BoardTables;
  std::vector<TPlane> BoardPlanes;
  std::vector<TBoardPicture> BoardPictures;  // kept across loads; reused once no shape shows them
  std::vector<TNetTie> NetTies;              // left by the last schematic import
  TBoardMatrix BoardOutline;
  // True while the board equals the file it was last opened from or saved to.
  bool BoardSaved = true;
  // Counts the times the arrays were replaced as a whole (a loaded bundle: open, undo, redo,
  // recovery; a restarted undo history: new). A window that keeps copies of board objects
  // while the board stays usable compares it, so that it never writes them into another board.
  std::uint64_t Generation = 0;

  BoardUi* ui = nullptr;  // not owned
};

}  // namespace layout
