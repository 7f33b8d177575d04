#pragma once
#include <cstdint>
#include <string_view>

#include "common/pattern.h"
#include "common/patternlib.h"

namespace common {

// Routines on a pattern record that both library editors run: the component editor on the
// patterns attached to its components, the pattern editor on the patterns of its library. Where
// the two differ, the difference is a parameter without a default, so that each editor can wrap
// a routine under its own name.

// Clears a pattern: kind, counts, spacings, name, the four changeable marks and the surface flag
// cleared; every pad, graphic item and mounting hole killed and the three lists cut to two
// entries; the layer lists emptied. The body size and the default pad stay.
void ClearComRecord(TComRecord& pattern);

// A library of one cleared pattern: count 1, selected 0; the name and comment are emptied.
void InitOnePatternLibrary(TLibrary& lib);

// Every pad 1 .. last - 1 that follows the defaults takes the pattern's default pad: surface
// flag, shape, hole, width, height and, for a polygon, a copy of the default polygon. The turns
// and mirrors of the editors negate a pad's own x or y besides turning its orientation (a half
// turn both, a mirror one); the pad takes the default negated as it was, so that it keeps
// pointing where it did, whatever its shape was when it turned. What the pad records of its
// negations decides, unless its vertices are the previous default otherwise negated (a pattern
// read from a file). `previousDefault` is the default polygon the pads took before; the
// one-argument form is for callers that did not change it.
void ApplyPadDefaults(TComRecord& pattern, const std::vector<TDPoint>& previousDefault);
void ApplyPadDefaults(TComRecord& pattern);

// The pad's width and height from its polygon: the extremes start at 0, so the box always holds
// the pad centre.
void PadSizeFromVertices(TContact& pad);
// The component editor's name of the same routine.
inline void PadSizeFromPolygon(TContact& pad) { PadSizeFromVertices(pad); }

// What the pad generator does besides laying out the pads.
enum class PadRingLayers {
  Untouched,  // the component editor: the layer lists are left alone
  // The pattern editor: after the end mark, every entry 1 .. last - 1 without a number text gets
  // its index as text, and layer 0 (made when missing) lists exactly the live pads.
  FillLayer0,
};

// Regenerates the pads from the pattern's kind, counts and spacings. Kind 0 cuts the pads to two
// dead entries; kinds 1..7 are laid out by LayoutParametricPads with every slot reset as a fresh
// pad; any other kind lays out nothing. Then the last entry becomes the end mark, the layers are
// filled as `layers` says and ApplyPadDefaults runs.
void GeneratePadRing(TComRecord& pattern, PadRingLayers layers);

// GeneratePadRing, then the body size from the live pads: width := max x - min x + 5 and height
// likewise from y, both ranges starting at pad 1's position whether pad 1 is live or not.
void RebuildParametricPads(TComRecord& pattern, PadRingLayers layers);

// Whether every live pad and the body of a laid-out pattern lie within a position's reach
// (common::kCoordLimit): a spacing beyond it would leave a pattern no file can hold.
bool PatternWithinReach(const TComRecord& pattern);

// How a pad widens the extent the centring routines measure.
enum class PadReach {
  Centre,  // the component editor: the pad centre only
  Size,    // the pattern editor: the centre plus half the pad's own size, by its orientation
};

// Moves the pattern so that the box of its live pads (as `reach` says), live graphic items and
// live mounting holes (outer diameter) is centred on (0, 0). Every slot 1 .. last - 1 moves, live
// or not; graphic items by the move over the body size. An axis nothing widens does not move; a
// graphic item's fraction does not move along an axis of no body size.
// With `step` above 0 the move is a whole number of steps, and none when it is less than what
// the file tells apart (a step, plus a step of the graphic items' fractions of the body size):
// values on the step's grid stay on it, and centring what is already centred that closely moves
// nothing.
void ShiftPatternToCentre(TComRecord& pattern, PadReach reach = PadReach::Centre,
                          double step = 0.0);

// A world move along an axis as a fraction of the body size along it; none along an axis of no
// size, so that no fraction ever becomes infinite.
double FractionStep(double d, double size);

// Moves a graphic item's three points by the world offset (dx, dy) of a pattern of the given
// body size (see FractionStep).
void MoveShapeBy(TComShape& shape, double dx, double dy, double bodyWidth, double bodyHeight);

// Re-expresses a graphic item's fractions of a body of size (fromWidth, fromHeight) as fractions
// of one of size (toWidth, toHeight), so that its world points stay; a size of 1 stands for
// world units. An axis of no target size keeps no fraction (see FractionStep).
void RescaleShape(TComShape& shape, double fromWidth, double fromHeight, double toWidth,
                  double toHeight);

// The body size a pattern takes when its objects give it none.
inline constexpr double kFallbackBodySize = 5.0;

// Centres the pattern (ShiftPatternToCentre with `reach`), then sets the body size from the live
// pads (the default pad's size around each centre), the live graphic items and the live mounting
// holes, and rescales the graphic items so that their world positions stay. An axis that no
// object widens, or that comes out as 0 (objects on one line), keeps its old size when that is
// positive and takes kFallbackBodySize otherwise, so the size stays positive and every fraction
// finite.
// With `step` above 0 (the file's resolution) the move is as ShiftPatternToCentre's, a size that
// differs from the old one by less than the file tells apart keeps the old one, and a new size is
// a whole number of steps: deriving again from what the file holds changes nothing.
void CenterPattern(TComRecord& pattern, PadReach reach, double step = 0.0);

// Sets the body size to (width, height), both positive, rescaling every live graphic item so
// that its world position stays.
void ResizeBodyKeepingShapes(TComRecord& pattern, double width, double height);

// The first live pad 1 .. last - 1 whose name equals the text, blanks ignored on both sides; -1
// for none and for a text of blanks only (a pin without a number names no pad).
std::int32_t PadByName(const TComRecord& pattern, std::string_view text);

// The first live pad whose box (centre +- half its size, as turned) holds the world point
// strictly; -1 for none.
std::int32_t PadAtPoint(const TComRecord& pattern, double x, double y);

}  // namespace common
