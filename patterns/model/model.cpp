/*
 * Manages the numbered objects of a pattern (pads, graphic items, mounting holes), the layers that
 * group them, and the form a library takes before it is written. Objects sit in slot vectors whose
 * entry 0 and last entry hold no object; layers refer to them by slot number, so deleting marks a
 * slot dead instead of erasing it, and the slot search reuses it later. AddShape and AddHole fill
 * slots of the working copy, and a layer made through NewLayer also becomes doc.currentLayer.
 * SaveLibrary first centres and rounds every pattern in place, then hands the library to the
 * common writer.
 */
#include "patterns/model/model.h"

#include <algorithm>
#include <cmath>

#include "common/libedit/stored_real.h"
#include "patterns/model/parametric.h"

namespace patterns {
namespace {

using common::IsLivePad;

// A layer may list a slot that is out of range, so the index is tested before the kind is read.
// The end mark fails by its kind of -1.
bool IsLiveShapeAt(const TComRecord& p, std::int32_t i) {
  return InRange(p.shapes, i) && p.shapes[static_cast<std::size_t>(i)].kind >= 1;
}

bool IsLiveHoleAt(const TComRecord& p, std::int32_t i) {
  return InRange(p.holes, i) && p.holes[static_cast<std::size_t>(i)].live;
}

// A negative index is turned away before the cast, which would make it a huge slot number.
bool IsLivePadAt(const TComRecord& p, std::int32_t i) {
  return i >= 0 && IsLivePad(p.pads, static_cast<std::size_t>(i));
}

// The end marks the slot finders append.
TContact PadEndMark() {
  // The same -1 that DeleteLayerPad writes, so an end mark and a deleted pad both read as dead.
  TContact c;
  c.number = -1;
  return c;
}
TComShape ShapeEndMark() {
  TComShape s;
  s.kind = -1;
  return s;
}

// The slot is only found, not claimed: until the caller makes it live, a second call returns the
// same number. With four entries and slots 1 and 2 live, a fifth entry is appended and 3, the
// former end mark, is returned.
template <typename T, typename Live, typename Mark>
std::int32_t FindFreeSlot(std::vector<T>& v, Live isLive, Mark endMark) {
  if (v.size() < 2) v.resize(2, endMark());
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    if (!isLive(i)) return static_cast<std::int32_t>(i);
  }
  v.push_back(endMark());
  return static_cast<std::int32_t>(v.size() - 2);
}

// Removes the index from the list when it is there; true when it was.
bool RemoveIndex(std::vector<std::int32_t>& list, std::int32_t index) {
  // Only the first entry with this index goes; a duplicate would stay in the list.
  const auto it = std::find(list.begin(), list.end(), index);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// NaN and infinity fail as well as zero and negatives, so a value that passes can be divided by.
bool IsPositive(double v) { return std::isfinite(v) && v > 0.0; }

}  // namespace

// Array spacings and mounting hole diameters are left out, and sizes are compared exactly. A field
// added to the pad belongs both here and in CopyPlacementPad.
bool SamePlacementPad(const PlacementDefaults& a, const PlacementDefaults& b) {
  return a.padShape == b.padShape && a.padWidth == b.padWidth && a.padHeight == b.padHeight &&
         a.padHole == b.padHole && a.padSurface == b.padSurface && a.padVertices == b.padVertices;
}

void CopyPlacementPad(PlacementDefaults& dst, const PlacementDefaults& src) {
  dst.padShape = src.padShape;
  dst.padWidth = src.padWidth;
  dst.padHeight = src.padHeight;
  dst.padHole = src.padHole;
  dst.padSurface = src.padSurface;
  dst.padVertices = src.padVertices;
}

std::vector<common::TDPoint> VerticesOfShape(std::int32_t shape,
                                             const std::vector<common::TDPoint>& vertices) {
  return shape == common::psPolygon ? vertices : std::vector<common::TDPoint>{};
}

// The build gives the cleared record its layer 0 and its end marks, and sets doc.currentLayer to
// 0. The working copy doc.current is not touched, so it does not yet match the new library.
void NewUntitledLibrary(PatternDocument& doc) {
  TLibrary& lib = doc.library;
  lib.count = 1;
  lib.selected = 0;
  lib.name = "Untitled";
  lib.comment = "Untitled Library";
  lib.patterns.assign(1, TComRecord{});
  common::ClearComRecord(lib.patterns[0]);
  BuildParametricPattern(doc, lib.patterns[0], 0, 0.0, 0.0, 1.0, 1.0);
}

std::int32_t FindFreePadSlot(TComRecord& pattern) {
  return FindFreeSlot(pattern.pads, [&](std::size_t i) { return IsLivePad(pattern.pads, i); },
                      PadEndMark);
}

std::int32_t FindFreeShapeSlot(TComRecord& pattern) {
  return FindFreeSlot(pattern.shapes, [&](std::size_t i) { return pattern.shapes[i].kind >= 1; },
                      ShapeEndMark);
}

std::int32_t FindFreeHoleSlot(TComRecord& pattern) {
  return FindFreeSlot(pattern.holes, [&](std::size_t i) { return pattern.holes[i].live; },
                      [] { return TComHole{}; });
}

// Emptying the lists deletes no object: whatever was listed stays in its slot, no longer reached
// through this layer. The number becomes the current layer even when the layer belongs to a record
// other than doc.current.
void InitLayer(PatternDocument& doc, TComLayer& layer, std::int32_t number) {
  layer.alive = true;
  layer.number = number;
  layer.padIndexes.clear();
  layer.shapeIndexes.clear();
  layer.holeIndexes.clear();
  doc.currentLayer = number;
}

// Appending may move the layers in memory, so a reference to a layer taken before the call must
// not be used after it; hence an index is returned. With layers alive, dead, alive the result is
// 1.
std::int32_t NewLayer(PatternDocument& doc) {
  std::vector<TComLayer>& layers = doc.current.layers;
  std::size_t slot = 0;
  while (slot < layers.size() && layers[slot].alive) ++slot;
  if (slot == layers.size()) layers.emplace_back();
  InitLayer(doc, layers[slot], static_cast<std::int32_t>(slot));
  return static_cast<std::int32_t>(slot);
}

void ClearLayer(TComLayer& layer) {
  layer.padIndexes.clear();
  layer.shapeIndexes.clear();
  layer.holeIndexes.clear();
  layer.alive = false;
}

// When the layer is cleared its pad list goes too, while the pads themselves stay live in their
// slots.
void ClearLayerIfEmpty(const TComRecord& pattern, TComLayer& layer) {
  const bool anyShape = std::any_of(layer.shapeIndexes.begin(), layer.shapeIndexes.end(),
                                    [&](std::int32_t i) { return IsLiveShapeAt(pattern, i); });
  const bool anyHole = std::any_of(layer.holeIndexes.begin(), layer.holeIndexes.end(),
                                   [&](std::int32_t i) { return IsLiveHoleAt(pattern, i); });
  if (!anyShape && !anyHole) ClearLayer(layer);
}

void AddPadToLayer(TComLayer& layer, std::int32_t index) { layer.padIndexes.push_back(index); }
void AddShapeToLayer(TComLayer& layer, std::int32_t index) { layer.shapeIndexes.push_back(index); }
void AddHoleToLayer(TComLayer& layer, std::int32_t index) { layer.holeIndexes.push_back(index); }

// A pad the layer does not list is left alone, so a layer cannot delete objects of another. The
// number -1 is all that changes in the slot: its position and sizes remain until the slot is
// reused or ClearDeletedPlaces resets the position.
void DeleteLayerPad(TComRecord& pattern, TComLayer& layer, std::int32_t index) {
  if (!RemoveIndex(layer.padIndexes, index)) return;
  if (InRange(pattern.pads, index)) pattern.pads[static_cast<std::size_t>(index)].number = -1;
}

void DeleteLayerShape(TComRecord& pattern, TComLayer& layer, std::int32_t index) {
  if (!RemoveIndex(layer.shapeIndexes, index)) return;
  if (InRange(pattern.shapes, index)) pattern.shapes[static_cast<std::size_t>(index)].kind = -1;
}

void DeleteLayerHole(TComRecord& pattern, TComLayer& layer, std::int32_t index) {
  if (!RemoveIndex(layer.holeIndexes, index)) return;
  if (InRange(pattern.holes, index)) pattern.holes[static_cast<std::size_t>(index)].live = false;
}

// Only the range is checked, not whether the object is live, and an index listed twice would move
// twice.
void MoveLayerObjects(TComRecord& pattern, const TComLayer& layer, double dx, double dy) {
  for (std::int32_t i : layer.padIndexes) {
    if (!InRange(pattern.pads, i)) continue;
    pattern.pads[static_cast<std::size_t>(i)].x += dx;
    pattern.pads[static_cast<std::size_t>(i)].y += dy;
  }
  for (std::int32_t i : layer.holeIndexes) {
    if (!InRange(pattern.holes, i)) continue;
    pattern.holes[static_cast<std::size_t>(i)].x += dx;
    pattern.holes[static_cast<std::size_t>(i)].y += dy;
  }
  for (std::int32_t i : layer.shapeIndexes) {
    if (!InRange(pattern.shapes, i)) continue;
    // Graphic items are stored as fractions of the body size, so that size goes along with the
    // world offset.
    common::MoveShapeBy(pattern.shapes[static_cast<std::size_t>(i)], dx, dy, pattern.bodyWidth,
                        pattern.bodyHeight);
  }
}

void PruneLayers(TComRecord& pattern) {
  // An entry naming no live object only leaves the list: the slot it names is left as it is, for
  // slot 0 and the end mark are not objects and must not be marked deleted.
  auto prune = [](std::vector<std::int32_t>& indexes, auto live) {
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [&](std::int32_t i) { return !live(i); }),
                  indexes.end());
  };
  // A layer left empty is marked dead but stays in the vector, so the numbers of the layers after
  // it do not shift; NewLayer takes it again.
  for (TComLayer& layer : pattern.layers) {
    prune(layer.padIndexes, [&](std::int32_t i) { return IsLivePadAt(pattern, i); });
    prune(layer.shapeIndexes, [&](std::int32_t i) { return IsLiveShapeAt(pattern, i); });
    prune(layer.holeIndexes, [&](std::int32_t i) { return IsLiveHoleAt(pattern, i); });
    if (layer.padIndexes.empty() && layer.shapeIndexes.empty() && layer.holeIndexes.empty()) {
      ClearLayer(layer);
    }
  }
}

std::int32_t AddShape(PatternDocument& doc, std::int32_t kind, double x1, double y1, double x2,
                      double y2, double x3, double y3) {
  TComRecord& p = doc.current;
  if (p.shapes.size() < 2) p.shapes.resize(2, ShapeEndMark());
  // The search stops at the end mark when every slot before it is live; the shape then takes the
  // place of that mark.
  std::size_t slot = 1;
  while (slot + 1 < p.shapes.size() && p.shapes[slot].kind >= 1) ++slot;
  // A pattern of no size cannot hold a shape as fractions of its size.
  if (!IsPositive(p.bodyWidth) || !IsPositive(p.bodyHeight)) {
    // This comes before the divisions below, which need both sizes above zero. A side that is
    // already good is kept: width 0 and height 10 become the fallback width and 10.
    common::ResizeBodyKeepingShapes(
        p, IsPositive(p.bodyWidth) ? p.bodyWidth : common::kFallbackBodySize,
        IsPositive(p.bodyHeight) ? p.bodyHeight : common::kFallbackBodySize);
  }
  TComShape& s = p.shapes[slot];
  s.selected = false;
  s.kind = kind;
  // World to fraction: x1 = 5 on a body 20 wide is stored as 0.25.
  s.x1 = x1 / p.bodyWidth;
  s.y1 = y1 / p.bodyHeight;
  s.x2 = x2 / p.bodyWidth;
  s.y2 = y2 / p.bodyHeight;
  s.x3 = x3 / p.bodyWidth;
  s.y3 = y3 / p.bodyHeight;
  const std::int32_t layer = NewLayer(doc);
  AddShapeToLayer(p.layers[static_cast<std::size_t>(layer)], static_cast<std::int32_t>(slot));
  // The shape took the end mark's slot, so a new mark is appended. This may move the vector, so
  // the reference s must not be used from here on.
  if (slot + 1 == p.shapes.size()) p.shapes.push_back(ShapeEndMark());
  return static_cast<std::int32_t>(slot);
}

std::int32_t AddHole(PatternDocument& doc, bool join, double x, double y) {
  TComRecord& p = doc.current;
  if (p.holes.size() < 2) p.holes.resize(2);
  std::size_t slot = 1;
  while (slot + 1 < p.holes.size() && p.holes[slot].live) ++slot;
  TComHole& h = p.holes[slot];
  h.live = true;
  h.selected = false;
  h.x = x;
  h.y = y;
  h.outerDiameter = doc.defaults.holeOuterDiameter;
  h.holeDiameter = doc.defaults.holeDiameter;
  // Without join the hole is listed in no layer, so the layer routines do not reach it, and the
  // current hole and layer stay as they were.
  if (join) {
    doc.currentHole = static_cast<std::int32_t>(slot);
    const std::int32_t layer = NewLayer(doc);
    AddHoleToLayer(p.layers[static_cast<std::size_t>(layer)], static_cast<std::int32_t>(slot));
  }
  if (slot + 1 == p.holes.size()) p.holes.emplace_back();
  return static_cast<std::int32_t>(slot);
}

void CenterPatternOnOrigin(TComRecord& pattern) {
  common::ShiftPatternToCentre(pattern, common::PadReach::Size);
}

void CenterPattern(TComRecord& pattern) { common::CenterPattern(pattern, common::PadReach::Size); }

namespace {


void SnapPoint(common::TDPoint& v) {
  v.x = libedit::StoredReal(v.x);
  v.y = libedit::StoredReal(v.y);
}

// A deleted object's slot is still written, but centring and sizing follow the live objects
// only: a slot left where its object was, or moved along with the live ones, may lie beyond
// what the file holds, and the library would no longer save. It holds no place at all.
void ClearDeletedPlaces(TComRecord& p) {
  // Slot 0 and the end mark are skipped. Writing i + 1 < size instead of i < size - 1 keeps an
  // empty list from wrapping round to a huge bound.
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
    if (!common::IsLivePad(p.pads, i)) p.pads[i].x = p.pads[i].y = 0.0;
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    TComShape& s = p.shapes[i];
    if (s.kind < 1) s.x1 = s.y1 = s.x2 = s.y2 = s.x3 = s.y3 = 0.0;
  }
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i)
    if (!p.holes[i].live) p.holes[i].x = p.holes[i].y = 0.0;
}

// The pattern as a reader gets it back from the file.
void SnapPatternToFile(TComRecord& p) {
  using libedit::StoredReal;
  // Dead slots, slot 0 and end marks are rounded too; nothing here tests for live objects.
  for (double* v : {&p.spacing1, &p.spacing2, &p.bodyWidth, &p.bodyHeight, &p.padWidth,
                    &p.padHeight, &p.padHole})
    *v = StoredReal(*v);
  for (common::TDPoint& v : p.padPolygon) SnapPoint(v);
  for (TContact& c : p.pads) {
    for (double* v : {&c.x, &c.y, &c.width, &c.height, &c.hole}) *v = StoredReal(*v);
    for (common::TDPoint& v : c.polygon) SnapPoint(v);
  }
  for (TComShape& s : p.shapes)
    for (double* v : {&s.x1, &s.y1, &s.x2, &s.y2, &s.x3, &s.y3}) *v = StoredReal(*v);
  for (TComHole& h : p.holes)
    for (double* v : {&h.outerDiameter, &h.holeDiameter, &h.x, &h.y}) *v = StoredReal(*v);
}

}  // namespace

void PrepareLibraryForWrite(TLibrary& lib) {
  UpdateLibraryCount(lib);
  // Centring and sizing derive the body from the objects. What is written must come out the same
  // when it is opened and saved again, or every save would move a size by a thousandth: the
  // derivation works in the file's steps on the values as the file holds them, and is repeated
  // on its own result until that stands still.
  constexpr int kPasses = 8;
  for (TComRecord& p : lib.patterns) {
    common::CenterPattern(p, common::PadReach::Size, libedit::kFileStep);
    // Clearing follows centring, which may have shifted the dead slots; rounding comes last so
    // that the record ends up holding stored values only.
    ClearDeletedPlaces(p);
    SnapPatternToFile(p);
    // Rounding the body size and the fractions can shift a graphic item slightly, and with it the
    // extent the next centring measures. The loop ends at the first round that changes nothing; if
    // none does, the result of the eighth is kept.
    for (int pass = 0; pass < kPasses; ++pass) {
      TComRecord again = p;
      common::CenterPattern(again, common::PadReach::Size, libedit::kFileStep);
      ClearDeletedPlaces(again);
      SnapPatternToFile(again);
      if (again == p) break;
      p = std::move(again);
    }
  }
}

// The caller's library itself is changed, and it stays centred and rounded even when the writer
// throws.
void SaveLibrary(TLibrary& lib, const std::filesystem::path& path) {
  PrepareLibraryForWrite(lib);
  common::WritePatternLibrary(lib, path);
}

}  // namespace patterns
