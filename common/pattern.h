#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "common/geom/point.h"

namespace common {

// Pad shapes, as stored in TContact::shape and TComRecord::padShape.
enum PadShape : std::int32_t {
  psEllipse = 0,    // "Эллипс"
  psObround = 1,    // "Овал": a rectangle with half-circle ends along its longer side
  psRectangle = 2,  // "Прямоугольник"
  psPolygon = 3,    // "Многоугольник"
};

// One pad of a pattern or of a placed component.
// Pad lists: slot 0 is never a pad, slots 1 .. size-2 are pad slots, the last slot only closes
// the list. Slot i holds a live pad exactly when its number equals i.
struct TContact {
  bool orientation = false;      // true: turned a quarter (width along y); "Горизонтальная"
  bool followsDefaults = false;  // takes surface, shape, sizes, hole and polygon from the owner
  bool surface = false;          // surface-mount: copper on the owner's side only, no hole
  bool mark = false;             // transient: board merge mark, pattern editor's selection; not saved
  double x = 0.0;                // centre, relative to the owner's reference point, unturned frame
  double y = 0.0;
  double width = 0.0;            // along the pad's own x
  double height = 0.0;           // along the pad's own y
  double hole = 0.0;             // drill diameter of a through pad
  std::int32_t number = 0;       // the slot index while the slot holds a pad
  std::int32_t shape = psEllipse;
  std::int32_t net = -1;         // placed components only; -1 none
  std::int32_t island = 0;       // scratch label of the connectivity passes; not saved
  std::string numberText;        // pad name shown and used in net lists
  std::string comment;
  std::vector<TDPoint> polygon;  // vertices relative to the pad centre, pad's own unturned frame
  // Transient: the half turns and mirrors the editing commands gave the pad, as negations of its
  // own x and y. A polygon's vertices carry them too, and the file keeps them only there; a pad
  // of another shape needs them to point the way it was turned once its default becomes a polygon.
  // They record how the pad came to be, not what it is: two pads alike in every stored field are
  // the same pad, so that a pattern read back, or a command that changes nothing one can see or
  // save, compares equal.
  bool negatedX = false;
  bool negatedY = false;

 private:
  auto Stored() const {
    return std::tie(orientation, followsDefaults, surface, mark, x, y, width, height, hole, number,
                    shape, net, island, numberText, comment, polygon);
  }

 public:
  friend bool operator==(const TContact& a, const TContact& b) { return a.Stored() == b.Stored(); }
};

// Kinds of a graphic item; any other value is not drawn.
enum ComShapeKind : std::int32_t {
  skLine = 1,
  skFrameRect = 2,
  skFrameEllipse = 3,
  skFillRect = 4,
  skFillEllipse = 5,
  skArc3 = 6,
};

// One graphic item. Points are fractions of the body size: offset (x * bodyWidth, y * bodyHeight).
// Slots, like pads, are walked from 1 to size-2.
struct TComShape {
  std::int32_t kind = 0;
  bool selected = false;  // pattern editor's selection; not saved
  double x1 = 0.0, y1 = 0.0;
  double x2 = 0.0, y2 = 0.0;
  double x3 = 0.0, y3 = 0.0;
  friend bool operator==(const TComShape&, const TComShape&) = default;
};

// One mounting hole; slots 1 .. size-2 are walked and count when live.
struct TComHole {
  bool live = false;
  bool selected = false;  // pattern editor's selection; not saved
  double outerDiameter = 0.0;
  double holeDiameter = 0.0;
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const TComHole&, const TComHole&) = default;
};

// A group of a pattern's objects created together (the pattern editor's model); the other
// programs read, keep and write it without interpreting it.
struct TComLayer {
  bool alive = false;
  std::int32_t number = 0;
  std::vector<std::int32_t> padIndexes;
  std::vector<std::int32_t> shapeIndexes;
  std::vector<std::int32_t> holeIndexes;
  friend bool operator==(const TComLayer&, const TComLayer&) = default;
};

// One pattern (footprint); the same record in all four programs.
struct TComRecord {
  // 0 ordinary; 1..7 parametric; 14 free pad, 15 mounting hole of the object tool; negative: an
  // empty library slot.
  std::int32_t kind = 0;
  std::int32_t count1 = 0;
  std::int32_t count2 = 0;
  std::int32_t padShape = psEllipse;  // default pad
  double spacing1 = 0.0;
  double spacing2 = 0.0;
  double bodyWidth = 0.0;   // also the scale of the graphic items' x
  double bodyHeight = 0.0;  // and of their y
  double padWidth = 0.0;    // default pad
  double padHeight = 0.0;
  double padHole = 0.0;
  // Whether count 1, count 2, spacing 1 and spacing 2 may be changed; carried, not interpreted.
  std::array<bool, 4> flags{};
  bool surface = false;  // surface-mount pattern: its default pad is a surface pad
  std::string name;
  std::vector<TContact> pads;
  std::vector<TComShape> shapes;
  std::vector<TComHole> holes;
  std::vector<TComLayer> layers;
  std::vector<TDPoint> padPolygon;  // default pad's vertices when padShape is psPolygon
  friend bool operator==(const TComRecord&, const TComRecord&) = default;
};

// Whether pad slot i of a pad list holds a live pad.
inline bool IsLivePad(const std::vector<TContact>& pads, std::size_t i) {
  return i >= 1 && i + 1 < pads.size() && pads[i].number == static_cast<std::int32_t>(i);
}

// A pad counts as turned when its orientation differs from the parity of its owner's rotation
// (quarter turns 0..3): an unturned pad spans width along x, a turned one along y.
inline bool IsPadTurned(const TContact& pad, int rotation) {
  return pad.orientation != ((rotation & 1) != 0);
}

// Offset of polygon vertex v from the pad centre as drawn: unturned (vx, vy), turned (vy, -vx).
inline TDPoint PadVertexOffset(const TDPoint& v, bool turned) {
  return turned ? TDPoint{v.y, -v.x} : v;
}

// Offset of polygon vertex v from the pad centre on a part turned by `rotation` quarter turns:
// the pad's own quarter turn in its pattern, then each of the part's, the way the pad's place
// turns. The parity alone would leave an uneven pad (a triangle, a D) pointing the old way on a
// part turned twice.
inline TDPoint PadVertexOffset(const TDPoint& v, const TContact& pad, int rotation) {
  TDPoint d = v;
  for (int i = 0, n = ((pad.orientation ? 1 : 0) + rotation) & 3; i < n; ++i) d = {d.y, -d.x};
  return d;
}

// How InitPad treats a slot that already held a pad.
enum class PadSlotReuse {
  // The layout program: a slot that was a pad (number >= 1) keeps its orientation, surface flag,
  // shape, sizes, hole and polygon; only a fresh slot (number < 1) gets the defaults.
  KeepSettings,
  // The library editors: every slot starts over as a fresh pad that follows the defaults, with
  // sizes -1 (not yet set), unturned, through-hole, ellipse, no polygon and not selected.
  Reset,
};

// Sets up one pad slot as the parametric generator does: position and number; a slot that is
// (re)initialised gets follows defaults, through-hole, ellipse, unturned (see PadSlotReuse). An
// empty number text becomes the decimal number; a number text and a comment already there stay.
void InitPad(TContact& pad, std::int32_t number, double x, double y,
             PadSlotReuse reuse = PadSlotReuse::KeepSettings);

// A pad mirrored in its owner's frame, x negated (MirrorPadX) or y negated (MirrorPadY), its
// copper drawn as the mirror image: a turned pad's vertices lie with their own y along the
// owner's x, so it is that coordinate of them that is negated. Orientation and sizes stay.
void MirrorPadX(TContact& pad);
void MirrorPadY(TContact& pad);
// The negations of a pad set to those one MirrorPadX of an unmirrored pad leaves when `mirrored`,
// to none otherwise.
void SetPadMirror(TContact& pad, bool mirrored);

// Mirrors the pattern left-right in place (placing on the bottom side): live pads (MirrorPadX),
// graphic items of kind > 0 and live mounting holes. Orientations, the default pad polygon and
// the body size are unchanged.
void MirrorPattern(TComRecord& pattern);

// Turns the pattern being placed a quarter in place: body size exchanged, live pads toggled and
// moved (x, y) -> (y, -x), graphic items of kind >= 0 turned likewise. Pad polygons follow the
// toggled orientation when drawn; mounting holes are not moved.
void RotatePattern90(TComRecord& pattern);

}  // namespace common
