#pragma once
#include <cstdint>
#include <vector>

#include "common/filebuffer.h"
#include "common/pattern.h"

namespace common {

// The lists of a pattern that the pattern library file and the component library file store
// alike: a count, then the entries. Counts are checked against the bytes left before anything is
// allocated (GetCount).

std::vector<TDPoint> GetPoints(TFileBuffer& buf);  // count, then x and y of each point
void PutPoints(TFileBuffer& buf, const std::vector<TDPoint>& pts);

std::vector<std::int32_t> GetIndexes(TFileBuffer& buf);  // count, then the ints
void PutIndexes(TFileBuffer& buf, const std::vector<std::int32_t>& v);

// The part of a pad record both formats store in the same order, after the number, the centre
// and the orientation: number text, comment, width, height, hole, surface flag, shape,
// follows-defaults flag and polygon.
void GetPadBody(TFileBuffer& buf, TContact& pad);
void PutPadBody(TFileBuffer& buf, const TContact& pad);

// Graphic items: kind, x1, y1, x2, y2, x3, y3.
std::vector<TComShape> GetComShapes(TFileBuffer& buf);
void PutComShapes(TFileBuffer& buf, const std::vector<TComShape>& shapes);

// Mounting holes: live, x, y, outer diameter, hole diameter.
std::vector<TComHole> GetComHoles(TFileBuffer& buf);
void PutComHoles(TFileBuffer& buf, const std::vector<TComHole>& holes);

// Layer lists: alive, number, pad, shape and hole indexes.
std::vector<TComLayer> GetComLayers(TFileBuffer& buf);
void PutComLayers(TFileBuffer& buf, const std::vector<TComLayer>& layers);

}  // namespace common
