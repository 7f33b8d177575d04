#pragma once
#include <cstdint>
#include <string_view>

#include "common/edit/figure.h"
#include "rozararez/editor/chosen_tools.h"

// Figure entry with the shape tool: the shared figure tool with the schematic's rules, over the
// select tool. A press fixes the start, the moves drag the other end, and a release at least two
// units from the start makes the shape (its one undo step). The arc takes two releases: the
// first fixes its chord, the next moves bend it. A polyline or polygon takes a vertex at each
// release; a release near its first vertex ends it, and the right button keeps it. Its points are on
// the grid. Its outline is the editor's overlay, inverted on the live picture: a repaint of the
// sheet meanwhile (a zoom, a scroll) gets it drawn again, and the next step takes it away.
namespace rozararez {

class TShapeFigureTool final : public edit::TFigureTool {
 public:
  // `kind`: the shape kind of the button (the arc's first phase, 3, is the arc); the shape is
  // made through `target`.
  TShapeFigureTool(TSheetToolHost& e, edit::TFigureTarget& target, std::int32_t kind);
  TShapeFigureTool(const TShapeFigureTool&) = delete;
  TShapeFigureTool& operator=(const TShapeFigureTool&) = delete;

  // The figure's steps: a move tracks what lies under the pointer as every move does; a left
  // press or release it goes on with is its own. A press it leaves (a title-block field's, one
  // that dropped it) and a right release (the menu) are the chosen tool's too. The figure leaves
  // the stack when it is made or dropped.
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // Given up: nothing made, nothing recorded.
  TToolAnswer Cancel() override;
  // A polyline or polygon made of its vertices (its one undo step); any other figure dropped.
  TToolAnswer Keep() override;

  // A polyline or polygon, entered vertex by vertex.
  bool VertexEntry() const { return vertexEntry_; }

 private:
  TDPoint OnGrid(TDPoint at) const;
  // The answer of the figure as a gesture over the select tool.
  TToolAnswer AsGesture(TToolAnswer answer);
  // The shape kind of the arc's button says its phase: the arc (2) while its third point is
  // being bent, else its first phase (3).
  void FollowArcPhase();

  // The shape tool it was started in is still chosen.
  bool OverChosen() const;

  TSheetToolHost& e_;
  bool vertexEntry_;
  std::uint64_t over_;  // the choice of the shape tool it is drawn with
};

// The shared figure kind of a shape kind (the arc's first phase is the arc), and back.
edit::TFigureKind FigureKindOf(std::int32_t shapeKind);
std::int32_t ShapeKindOf(edit::TFigureKind kind);

// A wire, a bus or a figure is being drawn.
bool Drawing(const TSheetToolHost& e);
// What is being entered as a line: the wire's route since its last corner or the bus; null
// when neither is.
TNLine* LineInProgress(const TSheetToolHost& e);
// The figure being drawn is given up, recording nothing (none: nothing).
void EndFigureEntry(TSheetToolHost& e);

}  // namespace rozararez
