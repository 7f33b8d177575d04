#pragma once
#include "common/pattern.h"
#include "common/polygon.h"
#include "layout/view/grid.h"
#include "layout/view/view.h"

namespace layout {

// The vertex generator's settings for polygon pads that have no vertices yet: the count and the
// alignment the polygon vertex dialog holds. nullptr when the generator cannot run (the dialog
// does not exist, or its count box does not hold a count); such a pad is then not drawn.
using TPolygonSource = const common::TPolygonStyle*;

// One pad's copper, filled with the view's current pen and brush, centred on (x, y) in board
// coordinates. rotation is the owner's (only its parity counts, against the pad's orientation).
// A polygon pad without vertices is given the generator's vertices first and keeps them.
void DrawPadShape(common::TContact& pad, TView& view, int rotation, double x, double y,
                  TPolygonSource polygon);
// The drill hole with the view's current brush; nothing for a surface pad or a pad below two
// pixels across.
void DrawPadHole(const common::TContact& pad, TView& view, double x, double y);

// The same on an export view (its scale, its primitives, its mirror).
void ExportViewPadShape(common::TContact& pad, TExportView& view, int rotation, double x,
                        double y, TPolygonSource polygon);
void ExportViewPadHole(const common::TContact& pad, TExportView& view, double x, double y);

// A library pattern at the view's scale around its origin (library list cell and the pattern
// dialogs). A polygon default pad without vertices gets the generator's vertices; a default pad
// of another shape loses its vertices.
void DrawPatternPreview(common::TComRecord& pattern, TView& view, TPolygonSource polygon);

// The pattern being placed, as an inverted outline with its origin at (x, y): drawn once to show
// it and once more at the same place to erase it. With the grid on, the ghost moves so that its
// first live pad lies on the grid. markLineWidth is the graphic items' line width (world units).
void DrawPatternGhost(const common::TComRecord& pattern, TView& view, double x, double y,
                      TSnapGrid& grid, double markLineWidth);

}  // namespace layout
