#pragma once
#include <cstdint>
#include <vector>

#include "common/fieldio.h"
#include "common/filebuffer.h"
#include "common/pattern.h"

namespace common {

// The lists of a pattern that the pattern library file and the component library file store
// alike: a count, then the entries. Counts are checked against the bytes left before anything is
// allocated (GetCount).

// The fewest bytes one stored entry can take.
inline constexpr std::size_t kMinIntBytes = 2;
inline constexpr std::size_t kMinPointBytes = 6;
inline constexpr std::size_t kMinComPadBytes = 26;
inline constexpr std::size_t kMinComShapeBytes = 20;
inline constexpr std::size_t kMinComHoleBytes = 13;
inline constexpr std::size_t kMinComLayerBytes = 9;

// The bounds of the pattern fields both library formats, the board and the schematic store: the
// four pad shapes, the graphic item kinds (0 an unused slot, -1 a deleted item), the pattern
// kinds (ordinary 0, parametric 1..7, free pad 14, mounting hole 15; a negative kind is an empty
// library slot).
inline constexpr FieldBound kPadShapeBound{"pad shape", psEllipse, psPolygon};
inline constexpr FieldBound kComShapeKindBound{"graphic item kind", -1, skArc3};
inline constexpr FieldBound kPatternKindBound{"pattern kind", kIntMin, 15};
// The numbers both library formats and the documents' copies of a pattern store. The files of
// earlier programs hold sizes and counts below nothing, which the editors show as they are: the
// readers keep them.
inline constexpr FieldBound kPadSizeBound = AnyReal("pad size");
inline constexpr FieldBound kHoleSizeBound = AnyReal("hole diameter");
inline constexpr FieldBound kBodySizeBound = AnyReal("body size");
inline constexpr FieldBound kParametricCountBound = AnyInt("parametric count");
inline constexpr FieldBound kRowSpacingBound = AnyReal("row spacing");
inline constexpr FieldBound kPadNumberBound = AnyInt("pad number");  // -1: a free slot
inline constexpr FieldBound kPatternLayerNumberBound = AnyInt("pattern layer number");
// Slots of the pattern's pads, items and holes; the editors check them against the lists.
inline constexpr FieldBound kSlotIndexBound = AnyInt("slot index");
// A library's positions keep the codec's whole range (the documents' go through Coord).
inline constexpr FieldBound kPadPositionBound = AnyReal("pad position");
inline constexpr FieldBound kFontSizeBound = AnyInt("font size");
// A line has no width below nothing: a file holding one opens with none rather than drawing,
// exporting and printing a line of negative width.
inline constexpr FieldBound kLineWidthBound = NonNegativeReal("line width");

// Count, then x and y of each point.
template <class IO> void PointsFields(IO& io, FieldRef<IO, std::vector<TDPoint>> pts) {
  io.List(pts, kMinPointBytes, [](auto& f, auto& p) { f.Coord(p.x, p.y); });
}
std::vector<TDPoint> GetPoints(TFileBuffer& buf);
void PutPoints(TFileBuffer& buf, const std::vector<TDPoint>& pts);

// Count, then the ints.
template <class IO> void IndexesFields(IO& io, FieldRef<IO, std::vector<std::int32_t>> v) {
  io.List(v, kMinIntBytes, [](auto& f, auto& i) { f.Bounded(kSlotIndexBound, i); });
}
std::vector<std::int32_t> GetIndexes(TFileBuffer& buf);
void PutIndexes(TFileBuffer& buf, const std::vector<std::int32_t>& v);

// The part of a pad record both formats store in the same order, after the number, the centre
// and the orientation.
template <class IO> void PadBodyFields(IO& io, FieldRef<IO, TContact> pad) {
  io.String(pad.numberText, pad.comment);
  io.Bounded(kPadSizeBound, pad.width, pad.height);
  io.Bounded(kHoleSizeBound, pad.hole);
  io.Bool(pad.surface);
  io.Bounded(kPadShapeBound, pad.shape);
  io.Bool(pad.followsDefaults);
  PointsFields(io, pad.polygon);
}
void GetPadBody(TFileBuffer& buf, TContact& pad);
void PutPadBody(TFileBuffer& buf, const TContact& pad);

// Graphic items.
template <class IO> void ComShapesFields(IO& io, FieldRef<IO, std::vector<TComShape>> shapes) {
  io.List(shapes, kMinComShapeBytes, [](auto& f, auto& s) {
    f.Bounded(kComShapeKindBound, s.kind);
    f.Coord(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
  });
}
std::vector<TComShape> GetComShapes(TFileBuffer& buf);
void PutComShapes(TFileBuffer& buf, const std::vector<TComShape>& shapes);

// Mounting holes.
template <class IO> void ComHolesFields(IO& io, FieldRef<IO, std::vector<TComHole>> holes) {
  io.List(holes, kMinComHoleBytes, [](auto& f, auto& h) {
    f.Bool(h.live);
    f.Coord(h.x, h.y);
    f.Bounded(kHoleSizeBound, h.outerDiameter, h.holeDiameter);
  });
}
std::vector<TComHole> GetComHoles(TFileBuffer& buf);
void PutComHoles(TFileBuffer& buf, const std::vector<TComHole>& holes);

// Layer lists.
template <class IO> void ComLayersFields(IO& io, FieldRef<IO, std::vector<TComLayer>> layers) {
  io.List(layers, kMinComLayerBytes, [](auto& f, auto& l) {
    f.Bool(l.alive);
    f.Bounded(kPatternLayerNumberBound, l.number);
    IndexesFields(f, l.padIndexes);
    IndexesFields(f, l.shapeIndexes);
    IndexesFields(f, l.holeIndexes);
  });
}
std::vector<TComLayer> GetComLayers(TFileBuffer& buf);
void PutComLayers(TFileBuffer& buf, const std::vector<TComLayer>& layers);

}  // namespace common
