#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "common/pattern.h"
#include "common/patternlib.h"
#include "common/patternops.h"

namespace patterns {

using common::TComHole;
using common::TComLayer;
using common::TComRecord;
using common::TComShape;
using common::TContact;
using common::TLibrary;

// A slot number of the vector (a numbered object, dead or alive).
template <typename T>
bool InRange(const std::vector<T>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

// What new pads, pad arrays and mounting holes get (the editor's settings keep and store them).
struct PlacementDefaults {
  std::int32_t padShape = common::psEllipse;
  double padWidth = 4.5;
  double padHeight = 4.5;
  double padHole = 2.7;
  bool padSurface = false;
  std::vector<common::TDPoint> padVertices;
  double spacingX = 7.62;  // pitch of pad arrays
  double spacingY = 7.62;
  double holeOuterDiameter = 6.0;
  double holeDiameter = 3.0;
};

// The pattern editor's document: the library, the working copy of the selected pattern, and the
// editor state the model routines change along with them.
struct PatternDocument {
  TLibrary library;
  TComRecord current;  // the selected pattern, written back into the library on commit
  PlacementDefaults defaults;
  std::int32_t currentLayer = 0;  // the layer of the layers panel; every new layer becomes it
  std::int32_t currentHole = 0;   // the last mounting hole placed with a layer of its own
  bool saved = true;              // the library has no unsaved changes
  std::function<void()> savedChanged;  // the window's Save controls follow `saved`
  // The working copy as it was made when the only pattern was deleted; while the library is
  // empty, the first change of the working copy makes it a pattern (CommitCurrentPattern).
  std::optional<TComRecord> emptyLibraryCopy;
  // The placement defaults before and after each undo step that also set their pad (the pad
  // parameters' OK), by the step's snapshot index: Undo and Redo of that step take them back and
  // bring them again, as they do the pattern.
  struct PlacementPadStep {
    std::int32_t step = -1;
    PlacementDefaults before, after;
  };
  std::vector<PlacementPadStep> placementPadSteps;
};

// The pad of the placement defaults: shape, sizes, mounting and vertices.
bool SamePlacementPad(const PlacementDefaults& a, const PlacementDefaults& b);
void CopyPlacementPad(PlacementDefaults& dst, const PlacementDefaults& src);
// A pad holds the vertices of a polygon only while its shape is the polygon: a polygon tried and
// left for another shape must not ride along in every pad (and every undo snapshot) unseen, nor
// come back when the pad is made a polygon again: libraries written by older versions carry such
// vertices, and the pad windows start from what this gives.
std::vector<common::TDPoint> VerticesOfShape(std::int32_t shape, const std::vector<common::TDPoint>& vertices);

// A library of one free pattern: count 1, selected 0, "Untitled", "Untitled Library".
void NewUntitledLibrary(PatternDocument& doc);
using common::UpdateLibraryCount;

// The first slot 1 .. last - 1 that holds no live object; when there is none the list grows by
// one end mark and the former last index is returned. A list of fewer than two entries is first
// brought to two.
std::int32_t FindFreePadSlot(TComRecord& pattern);
std::int32_t FindFreeShapeSlot(TComRecord& pattern);
std::int32_t FindFreeHoleSlot(TComRecord& pattern);

// Layers group the objects placed together; they list slot indexes.
void InitLayer(PatternDocument& doc, TComLayer& layer, std::int32_t number);
// The first dead layer of the current pattern, or a new one, initialised with its index; it
// becomes the current layer. Returns its index.
std::int32_t NewLayer(PatternDocument& doc);
void ClearLayer(TComLayer& layer);
// Clears a layer that lists no live shape and no live mounting hole; its pads do not count.
void ClearLayerIfEmpty(const TComRecord& pattern, TComLayer& layer);
void AddPadToLayer(TComLayer& layer, std::int32_t index);
void AddShapeToLayer(TComLayer& layer, std::int32_t index);
void AddHoleToLayer(TComLayer& layer, std::int32_t index);
// When the layer lists the index: the object is deleted and the index leaves the list.
void DeleteLayerPad(TComRecord& pattern, TComLayer& layer, std::int32_t index);
void DeleteLayerShape(TComRecord& pattern, TComLayer& layer, std::int32_t index);
void DeleteLayerHole(TComRecord& pattern, TComLayer& layer, std::int32_t index);
// Moves the listed pads and holes by (dx, dy) and the listed shapes by the same world offset.
void MoveLayerObjects(TComRecord& pattern, const TComLayer& layer, double dx, double dy);
// Drops every layer entry whose object is no longer live and clears layers left without one.
void PruneLayers(TComRecord& pattern);

// Adds a shape of the given kind at world points to the current pattern, in a layer of its own.
// Returns its slot.
std::int32_t AddShape(PatternDocument& doc, std::int32_t kind, double x1, double y1, double x2,
                      double y2, double x3, double y3);
// Adds a mounting hole with the placement defaults at (x, y) to the current pattern; with `join`
// it becomes the current hole in a layer of its own. Returns its slot.
std::int32_t AddHole(PatternDocument& doc, bool join, double x, double y);

using common::ApplyPadDefaults;
using common::PadSizeFromVertices;

// Centres the pattern on (0, 0) by the extent of its objects, pads with their own size.
void CenterPatternOnOrigin(TComRecord& pattern);
// CenterPatternOnOrigin, then the body size from the objects (the default pad's size around every
// pad), graphic items keeping their world positions.
void CenterPattern(TComRecord& pattern);

// The pass before a library is written: the count brought up to date, then every pattern of the
// array centred, those beyond the count too.
void PrepareLibraryForWrite(TLibrary& lib);
// The pass, then the common writer. Throws as common::WritePatternLibrary.
void SaveLibrary(TLibrary& lib, const std::filesystem::path& path);

}  // namespace patterns
