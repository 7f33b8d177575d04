#pragma once
#include <cstdint>
#include <vector>

#include "common/libedit/view.h"
#include "common/pattern.h"
#include "common/polygon.h"

namespace libedit {

using common::TComRecord;
using common::TComShape;
using common::TContact;

inline constexpr TColor kShapeColor = common::RGB(0, 150, 0);
inline constexpr TColor kSelectionColor = common::RGB(0, 0, 255);
inline constexpr TColor kHoleColor = common::RGB(192, 192, 192);
inline constexpr TColor kCrossColor = common::RGB(128, 128, 128);

// What the pattern editor adds to the component editor's pattern drawing.
struct PatternDrawOptions {
  // Blue frames around selected pads and mounting holes, handles on selected shapes.
  bool selectionMarks = false;
  // Shape handles are left out while a shape point is being dragged.
  bool shapeHandles = true;
  // The main view's scale, which sizes the shape handles.
  double mainScale = 1.0;
  // When set, a polygon pad (and the default pad) without vertices gets a regular polygon of
  // its size, stored in the pattern.
  const common::TPolygonStyle* defaultPolygon = nullptr;
};

// Side of the selection frame's pen: 2 pixels above scale 3.
int SelectionPenWidth(double scale);

// The pad's shape in the current colour, never under 2 pixels; a polygon pad's vertices may be
// generated (see PatternDrawOptions).
void DrawPadShape(TContact& pad, TView v, const PatternDrawOptions& o = {});
// The hole as a filled circle in the current colour, keeping at least one pixel of ring.
void DrawPadHole(const TContact& pad, TView v);
// The listed pads (an index counts when the pad's number equals it) and their holes, unless
// `holes` is false; shapes in the caller's colour, holes white, then the scaled pen.
void DrawPads(std::vector<TContact>& pads, const std::vector<std::int32_t>& indexes, TView v,
              bool holes, const PatternDrawOptions& o = {});
void DrawPatternPads(TComRecord& pattern, TView v, const std::vector<std::int32_t>& indexes,
                     const PatternDrawOptions& o = {});
// One graphic item at its world points (fractions x width and height), with its handles.
void DrawShapeItem(const TComShape& shape, TView v, double width, double height,
                   const PatternDrawOptions& o = {});
// Pads, holes, mounting holes and graphic items. The default pad polygon is emptied unless the
// default shape is a polygon.
void DrawPatternPreview(TComRecord& pattern, TView v, const PatternDrawOptions& o = {});

}  // namespace libedit
