#pragma once
#include <cstdint>
#include <vector>

#include "common/filebuffer.h"
#include "common/pattern.h"

namespace common {

// The most pads one parametric layout makes: the pad list, with its unused slot 0 and its end
// mark, must still fit the count of a pattern library file.
inline constexpr std::int64_t kMaxParametricPads = kIntMax - 2;

// Lays out the pads of a parametric pattern of kind 1..7 from its two counts and two spacings,
// the one generator of every program:
//   1, 2, 3  three pads (right corner, left corner, perpendicular)
//   4        count1 pads on a circle of radius spacing1, pad 1 on +x, numbers clockwise on screen
//   5        count1 rows of round(count2 / count1) pads, numbered along the first row and back
//            along the next, as on a dual-in-line package
//   6        count1 pads on the four sides of a square spacing2 wide, pitch spacing1
//   7        a grid of count1 columns by count2 rows, numbers rising left to right from the top
// The list is resized to the pads of the kind plus slot 0 and the end mark; every generated pad
// is set up by InitPad with `reuse`; every entry the kind does not write (slot 0, the gaps of
// kind 6 with a count that is no multiple of 4, the end mark) is dead (number -1). A count of 0
// or below makes no pad. Number texts and default pad settings are left to the caller.
// Returns false, and leaves the pads untouched, for any other kind and for a layout of more
// than kMaxParametricPads pads.
bool LayoutParametricPads(std::vector<TContact>& pads, std::int32_t kind, std::int32_t count1,
                          std::int32_t count2, double spacing1, double spacing2,
                          PadSlotReuse reuse = PadSlotReuse::KeepSettings);

// Whether kind 1..7 with these counts gives every pad its own number: kind 5 needs count 2 to be
// a multiple of count 1, kind 6 a count whose four sides neither share a number nor pass the
// last one (SquareSidesFit); negative counts never fit; 0 makes no pads. Other kinds have
// nothing to lay out and give false.
bool ParametricCountsFit(std::int32_t kind, std::int32_t count1, std::int32_t count2);

// Whether the four sides of a square of `count` pads take numbers of their own: a multiple of 4
// does, and so does 4k + 2, which leaves two numbers unused (10 pads: 1-2, 3-4, 6-7, 9-10); 4k + 1
// and 4k + 3 give two sides one number.
bool SquareSidesFit(std::int64_t count);

}  // namespace common
