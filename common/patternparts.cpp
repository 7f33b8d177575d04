/*
 * Turns the stored lists of a pattern, and the shared part of a pad record, into bytes and back
 * through a TFileBuffer. Each Get and Put pair runs the same field template from the header, once
 * with a FieldReader and once with a FieldWriter, so the order and bounds of the fields are stated
 * in one place and a change there reaches both directions.
 */
#include "common/patternparts.h"

namespace common {
namespace {

// The callers pass vector types, so v starts as an empty list.
template <class T, class Fn> T ReadAs(TFileBuffer& buf, Fn&& fields) {
  T v;
  FieldReader io(buf);
  fields(io, v);
  return v;
}

template <class T, class Fn> void WriteAs(TFileBuffer& buf, const T& v, Fn&& fields) {
  FieldWriter io(buf);
  fields(io, v);
}

}  // namespace

std::vector<TDPoint> GetPoints(TFileBuffer& buf) {
  return ReadAs<std::vector<TDPoint>>(buf, [](auto& io, auto& v) { PointsFields(io, v); });
}

void PutPoints(TFileBuffer& buf, const std::vector<TDPoint>& pts) {
  WriteAs(buf, pts, [](auto& io, auto& v) { PointsFields(io, v); });
}

std::vector<std::int32_t> GetIndexes(TFileBuffer& buf) {
  return ReadAs<std::vector<std::int32_t>>(buf, [](auto& io, auto& v) { IndexesFields(io, v); });
}

void PutIndexes(TFileBuffer& buf, const std::vector<std::int32_t>& v) {
  WriteAs(buf, v, [](auto& io, auto& r) { IndexesFields(io, r); });
}

// Fills the caller's pad instead of returning a new one: the number, centre and orientation,
// stored ahead of this part, are left as they were.
void GetPadBody(TFileBuffer& buf, TContact& pad) {
  FieldReader io(buf);
  PadBodyFields(io, pad);
}

void PutPadBody(TFileBuffer& buf, const TContact& pad) {
  FieldWriter io(buf);
  PadBodyFields(io, pad);
}

std::vector<TComShape> GetComShapes(TFileBuffer& buf) {
  return ReadAs<std::vector<TComShape>>(buf, [](auto& io, auto& v) { ComShapesFields(io, v); });
}

void PutComShapes(TFileBuffer& buf, const std::vector<TComShape>& shapes) {
  WriteAs(buf, shapes, [](auto& io, auto& v) { ComShapesFields(io, v); });
}

std::vector<TComHole> GetComHoles(TFileBuffer& buf) {
  return ReadAs<std::vector<TComHole>>(buf, [](auto& io, auto& v) { ComHolesFields(io, v); });
}

void PutComHoles(TFileBuffer& buf, const std::vector<TComHole>& holes) {
  WriteAs(buf, holes, [](auto& io, auto& v) { ComHolesFields(io, v); });
}

std::vector<TComLayer> GetComLayers(TFileBuffer& buf) {
  return ReadAs<std::vector<TComLayer>>(buf, [](auto& io, auto& v) { ComLayersFields(io, v); });
}

void PutComLayers(TFileBuffer& buf, const std::vector<TComLayer>& layers) {
  WriteAs(buf, layers, [](auto& io, auto& v) { ComLayersFields(io, v); });
}

}  // namespace common
