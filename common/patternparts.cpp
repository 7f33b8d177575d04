#include "common/patternparts.h"

namespace common {
namespace {

// The fewest bytes one stored entry can take.
constexpr std::size_t kMinIntBytes = 2;
constexpr std::size_t kMinPointBytes = 6;
constexpr std::size_t kMinShapeBytes = 20;
constexpr std::size_t kMinHoleBytes = 13;
constexpr std::size_t kMinLayerBytes = 9;


}  // namespace

std::vector<TDPoint> GetPoints(TFileBuffer& buf) {
  std::vector<TDPoint> pts(GetCount(buf, kMinPointBytes));
  for (TDPoint& p : pts) {
    p.x = GetReal(buf);
    p.y = GetReal(buf);
  }
  return pts;
}

void PutPoints(TFileBuffer& buf, const std::vector<TDPoint>& pts) {
  PutCount(buf, pts.size());
  for (const TDPoint& p : pts) {
    PutReal(buf, p.x);
    PutReal(buf, p.y);
  }
}

std::vector<std::int32_t> GetIndexes(TFileBuffer& buf) {
  std::vector<std::int32_t> v(GetCount(buf, kMinIntBytes));
  for (std::int32_t& i : v) i = GetInt(buf);
  return v;
}

void PutIndexes(TFileBuffer& buf, const std::vector<std::int32_t>& v) {
  PutCount(buf, v.size());
  for (std::int32_t i : v) PutInt(buf, i);
}

void GetPadBody(TFileBuffer& buf, TContact& pad) {
  pad.numberText = GetString(buf);
  pad.comment = GetString(buf);
  pad.width = GetReal(buf);
  pad.height = GetReal(buf);
  pad.hole = GetReal(buf);
  pad.surface = GetBool(buf);
  pad.shape = GetInt(buf);
  pad.followsDefaults = GetBool(buf);
  pad.polygon = GetPoints(buf);
}

void PutPadBody(TFileBuffer& buf, const TContact& pad) {
  PutString(buf, pad.numberText);
  PutString(buf, pad.comment);
  PutReal(buf, pad.width);
  PutReal(buf, pad.height);
  PutReal(buf, pad.hole);
  PutBool(buf, pad.surface);
  PutInt(buf, pad.shape);
  PutBool(buf, pad.followsDefaults);
  PutPoints(buf, pad.polygon);
}

std::vector<TComShape> GetComShapes(TFileBuffer& buf) {
  std::vector<TComShape> shapes(GetCount(buf, kMinShapeBytes));
  for (TComShape& s : shapes) {
    s.kind = GetInt(buf);
    s.x1 = GetReal(buf);
    s.y1 = GetReal(buf);
    s.x2 = GetReal(buf);
    s.y2 = GetReal(buf);
    s.x3 = GetReal(buf);
    s.y3 = GetReal(buf);
  }
  return shapes;
}

void PutComShapes(TFileBuffer& buf, const std::vector<TComShape>& shapes) {
  PutCount(buf, shapes.size());
  for (const TComShape& s : shapes) {
    PutInt(buf, s.kind);
    PutReal(buf, s.x1);
    PutReal(buf, s.y1);
    PutReal(buf, s.x2);
    PutReal(buf, s.y2);
    PutReal(buf, s.x3);
    PutReal(buf, s.y3);
  }
}

std::vector<TComHole> GetComHoles(TFileBuffer& buf) {
  std::vector<TComHole> holes(GetCount(buf, kMinHoleBytes));
  for (TComHole& h : holes) {
    h.live = GetBool(buf);
    h.x = GetReal(buf);
    h.y = GetReal(buf);
    h.outerDiameter = GetReal(buf);
    h.holeDiameter = GetReal(buf);
  }
  return holes;
}

void PutComHoles(TFileBuffer& buf, const std::vector<TComHole>& holes) {
  PutCount(buf, holes.size());
  for (const TComHole& h : holes) {
    PutBool(buf, h.live);
    PutReal(buf, h.x);
    PutReal(buf, h.y);
    PutReal(buf, h.outerDiameter);
    PutReal(buf, h.holeDiameter);
  }
}

std::vector<TComLayer> GetComLayers(TFileBuffer& buf) {
  std::vector<TComLayer> layers(GetCount(buf, kMinLayerBytes));
  for (TComLayer& l : layers) {
    l.alive = GetBool(buf);
    l.number = GetInt(buf);
    l.padIndexes = GetIndexes(buf);
    l.shapeIndexes = GetIndexes(buf);
    l.holeIndexes = GetIndexes(buf);
  }
  return layers;
}

void PutComLayers(TFileBuffer& buf, const std::vector<TComLayer>& layers) {
  PutCount(buf, layers.size());
  for (const TComLayer& l : layers) {
    PutBool(buf, l.alive);
    PutInt(buf, l.number);
    PutIndexes(buf, l.padIndexes);
    PutIndexes(buf, l.shapeIndexes);
    PutIndexes(buf, l.holeIndexes);
  }
}

}  // namespace common
