#include "patterns/dialogs/pad_dialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/numformat.h"
#include "common/patternlib.h"
#include "common/patternops.h"
#include "patterns/model/editing.h"
#include "patterns/model/model.h"

namespace patterns {
namespace {

// A polygon pad is drawn from its vertices, so the width and height typed for it take effect by
// stretching them to that size (their box always holds the centre, as PadSizeFromVertices
// measures it); otherwise the window would go on showing sizes the pad does not have.
void FitVerticesToSize(std::vector<common::TDPoint>& vertices, double width, double height) {
  if (vertices.empty()) return;
  common::TContact box;
  box.polygon = vertices;
  common::PadSizeFromVertices(box);
  const auto factor = [](double wanted, double span) {
    return span > 0.0 && wanted > 0.0 && std::abs(wanted - span) > 1e-9 ? wanted / span : 1.0;
  };
  const double fx = factor(width, box.width);
  const double fy = factor(height, box.height);
  for (common::TDPoint& v : vertices) v = {v.x * fx, v.y * fy};
}


// A count box passes digits only, but may still be empty or too long for a count.
std::int64_t ReadCount(std::string_view text) {
  std::int64_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw common::ConversionError(std::string(text));
  return v;
}

std::string MountingText(const std::array<const char*, 2>& items, bool surface) {
  return items[surface ? 1 : 0];
}

// Reads a spacing; one of 0 or below leaves the old value and is reported.
void ReadSpacing(double& spacing, std::string_view text, const TDialogUnit& unit, bool& refused) {
  const double v = unit.ReadKeeping(text, spacing);
  if (v <= 0.0) {
    refused = true;
    return;
  }
  spacing = v;
}

}  // namespace

// A window's OK that changed nothing is no undo step and leaves the library as saved.
void TPatternEdit::Snapshot() const { PushEditSnapshot(doc, undo, hooks); }

std::int32_t PadShapeOfText(std::string_view text) {
  for (std::size_t i = 0; i < kPadShapeNames.size(); ++i)
    if (text == kPadShapeNames[i]) return static_cast<std::int32_t>(i);
  return -1;
}

std::string PadShapeText(std::int32_t shape) {
  if (shape < 0 || static_cast<std::size_t>(shape) >= kPadShapeNames.size()) return {};
  return kPadShapeNames[static_cast<std::size_t>(shape)];
}

// ---- TForm12 ----------------------------------------------------------------------------------

TPadBoxes PadPropertyBoxes(const TContact& pad, const TDialogUnit& unit) {
  TPadBoxes b;
  b.numberText = pad.numberText;
  b.comment = pad.comment;
  b.x = unit.Len(pad.x);
  b.y = unit.LenY(pad.y);
  b.orientation = kPadOrientations[pad.orientation ? 1 : 0];
  b.followsDefaults = pad.followsDefaults;
  b.shape = PadShapeText(pad.shape);
  b.mounting = MountingText(kPadMounting, pad.surface);
  b.width = unit.Len(pad.width);
  b.height = unit.Len(pad.height);
  b.hole = unit.Len(pad.hole);
  b.shownWidth = pad.width;
  b.shownHeight = pad.height;
  b.shownHole = pad.hole;
  b.vertices = VerticesOfShape(pad.shape, pad.polygon);
  return b;
}

void LoadStandardIntoPadBoxes(TPadBoxes& b, const TComRecord& standard, const TDialogUnit& unit) {
  b.shape = PadShapeText(standard.padShape);
  b.mounting = MountingText(kPadMounting, standard.surface);
  b.width = unit.Len(standard.padWidth);
  b.height = unit.Len(standard.padHeight);
  b.hole = unit.Len(standard.padHole);
  b.shownWidth = standard.padWidth;
  b.shownHeight = standard.padHeight;
  b.shownHole = standard.padHole;
  b.vertices = VerticesOfShape(standard.padShape, standard.padPolygon);
}

bool ApplyPadProperties(const TPatternEdit& e, std::int32_t pad, const TPadBoxes& b,
                        bool shapeChanged, const TDialogUnit& unit) {
  TComRecord& p = e.doc.current;
  if (pad < 1 || !common::IsLivePad(p.pads, static_cast<std::size_t>(pad))) return false;
  TContact& edited = p.pads[static_cast<std::size_t>(pad)];
  // The boxes were filled from this pad: one still showing its value gives that value exactly.
  // Every box is read before anything is written: one that holds no number changes nothing.
  const TContact shown = edited;
  const double x = unit.ReadKeeping(b.x, shown.x);
  const double y = unit.ReadYKeeping(b.y, shown.y);
  const double width = shapeChanged ? unit.ReadKeeping(b.width, b.shownWidth) : shown.width;
  const double height = shapeChanged ? unit.ReadKeeping(b.height, b.shownHeight) : shown.height;
  const double hole = shapeChanged ? unit.ReadKeeping(b.hole, b.shownHole) : shown.hole;
  edited.numberText = b.numberText;
  edited.comment = b.comment;
  edited.x = x;
  edited.y = y;
  if (shapeChanged) {
    const std::int32_t shape = PadShapeOfText(b.shape);
    for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
      TContact& c = p.pads[i];
      if (!common::IsLivePad(p.pads, i) || !c.mark) continue;
      c.orientation = b.orientation != kPadOrientations[0];
      c.followsDefaults = b.followsDefaults;
      c.width = width;
      c.height = height;
      c.hole = hole;
      c.polygon = b.vertices;
      if (shape >= 0) c.shape = shape;
      if (c.shape == common::psPolygon) FitVerticesToSize(c.polygon, c.width, c.height);
      c.polygon = VerticesOfShape(c.shape, c.polygon);
      c.surface = b.mounting != kPadMounting[0];
    }
  }
  common::ApplyPadDefaults(p);
  CommitCurrentPattern(e.doc);
  e.Snapshot();
  return true;
}

// ---- TForm3 -----------------------------------------------------------------------------------

void OpenPadParameters(TComRecord& work, const TComRecord& current) {
  common::CopyComRecord(work, current, common::LayerCopy::Copy);
  work.padPolygon = VerticesOfShape(work.padShape, work.padPolygon);
}

void SetDefaultPadWidth(TComRecord& work, std::string_view text, const TDialogUnit& unit) {
  if (!KeepsValue(text)) work.padWidth = unit.Read(text);
}

void SetDefaultPadHeight(TComRecord& work, std::string_view text, const TDialogUnit& unit) {
  if (!KeepsValue(text)) work.padHeight = unit.Read(text);
}

std::string SetDefaultPadHole(TComRecord& work, std::string_view text, const TDialogUnit& unit) {
  if (KeepsValue(text)) return {};
  try {
    work.padHole = unit.Read(text);
  } catch (const common::ConversionError&) {
    return {};
  }
  bool limited = false;
  if (work.padHole > work.padWidth) work.padHole = work.padWidth, limited = true;
  if (work.padHole > work.padHeight) work.padHole = work.padHeight, limited = true;
  return limited ? unit.Len(work.padHole) : std::string();
}

void LoadStandardIntoWork(TComRecord& work, const TComRecord& standard) {
  work.padWidth = standard.padWidth;
  work.padHeight = standard.padHeight;
  work.padShape = standard.padShape;
  work.surface = standard.surface;
  work.padHole = standard.padHole;
  work.padPolygon = VerticesOfShape(standard.padShape, standard.padPolygon);
}

void AcceptPadParameters(const TPatternEdit& e, TComRecord& work, const TComRecord& opened) {
  // The window is modeless: while it was open pads may have been placed, or another pattern
  // chosen. Only the default-pad fields the window changed go into the pattern current now;
  // copying the whole working copy back would undo that work or overwrite the other pattern.
  TComRecord& p = e.doc.current;
  const std::vector<common::TDPoint> previousPolygon = p.padPolygon;
  if (work.padShape != opened.padShape) p.padShape = work.padShape;
  if (work.padWidth != opened.padWidth) p.padWidth = work.padWidth;
  if (work.padHeight != opened.padHeight) p.padHeight = work.padHeight;
  if (work.padHole != opened.padHole) p.padHole = work.padHole;
  if (work.surface != opened.surface) p.surface = work.surface;
  // A shape chosen here brings the window's vertices with it, not what the pattern may still
  // hold from an older version.
  if (work.padPolygon != opened.padPolygon || work.padShape != opened.padShape)
    p.padPolygon = work.padPolygon;
  if (p.padShape == common::psPolygon) FitVerticesToSize(p.padPolygon, p.padWidth, p.padHeight);
  p.padPolygon = VerticesOfShape(p.padShape, p.padPolygon);
  common::ClearComRecord(work);
  common::ApplyPadDefaults(p, previousPolygon);
  PlacementDefaults& d = e.doc.defaults;
  const PlacementDefaults before = d;
  d.padShape = p.padShape;
  d.padWidth = p.padWidth;
  d.padHeight = p.padHeight;
  d.padSurface = p.surface;
  d.padHole = p.padHole;
  d.padVertices = p.padPolygon;
  CommitCurrentPattern(e.doc);
  e.Snapshot();
  RecordPlacementPadStep(e.doc, e.undo, before);
}

// ---- TForm4 -----------------------------------------------------------------------------------

TPlacementBoxes PlacementBoxes(const PlacementDefaults& d, const TDialogUnit& unit) {
  TPlacementBoxes b;
  b.spacingX = unit.Len(d.spacingX);
  b.spacingY = unit.Len(d.spacingY);
  b.shape = PadShapeText(d.padShape);
  b.mounting = MountingText(kPadsMounting, d.padSurface);
  b.width = unit.Len(d.padWidth);
  b.height = unit.Len(d.padHeight);
  b.hole = unit.Len(d.padHole);
  b.outer = unit.Len(d.holeOuterDiameter);
  b.holeDiameter = unit.Len(d.holeDiameter);
  b.vertices = VerticesOfShape(d.padShape, d.padVertices);
  return b;
}

bool ApplyPlacementBoxes(PlacementDefaults& defaults, const TPlacementBoxes& b,
                         const TDialogUnit& unit) {
  // Every box is read before the defaults change: one that holds no number changes nothing.
  PlacementDefaults d = defaults;
  bool refused = false;
  ReadSpacing(d.spacingX, b.spacingX, unit, refused);
  ReadSpacing(d.spacingY, b.spacingY, unit, refused);
  if (const std::int32_t shape = PadShapeOfText(b.shape); shape >= 0) d.padShape = shape;
  d.padSurface = b.mounting != kPadsMounting[0];
  d.padWidth = unit.ReadKeeping(b.width, d.padWidth);
  d.padHeight = unit.ReadKeeping(b.height, d.padHeight);
  d.padHole = unit.ReadKeeping(b.hole, d.padHole);
  if (d.padHole > d.padWidth) d.padHole = d.padWidth;
  if (d.padHole > d.padHeight) d.padHole = d.padHeight;
  d.padVertices = VerticesOfShape(d.padShape, b.vertices);
  if (d.padShape == common::psPolygon) FitVerticesToSize(d.padVertices, d.padWidth, d.padHeight);
  d.holeOuterDiameter = unit.ReadKeeping(b.outer, d.holeOuterDiameter);
  d.holeDiameter = unit.ReadKeeping(b.holeDiameter, d.holeDiameter);
  defaults = std::move(d);
  return refused;
}

// ---- TForm5 -----------------------------------------------------------------------------------

common::TDPoint PadArrayFarCorner(PadGroupKind kind, double x1, double y1, std::int64_t countX,
                                  std::int64_t countY, double spacingX, double spacingY) {
  double x2 = static_cast<double>(countX - 1) * spacingX + x1;
  double y2 = static_cast<double>(countY - 1) * spacingY + y1;
  if (x2 < x1) x2 += 2.0 * spacingX;
  if (y2 < y1) y2 += 2.0 * spacingY;
  if (kind == PadGroupKind::Rectangle) {
    x2 += 2.0 * spacingX;
    y2 += 2.0 * spacingY;
  }
  return {x2, y2};
}

namespace {

// Whether the pattern with these pads added can still be written: the library's writer is asked
// on a copy, centred and sized as a save does.
bool PatternHoldsPads(const TComRecord& pattern, const std::vector<TContact>& pads) {
  TLibrary lib;
  common::InitPatternLibrary(lib);
  TComRecord& copy = lib.patterns.emplace_back(pattern);
  if (copy.pads.empty()) copy.pads.resize(1);
  copy.pads.pop_back();  // the end mark, put back after the new pads
  for (const TContact& pad : pads) {
    TContact& added = copy.pads.emplace_back(pad);
    added.number = static_cast<std::int32_t>(copy.pads.size() - 1);
  }
  copy.pads.emplace_back().number = -1;
  lib.count = 1;
  PrepareLibraryForWrite(lib);
  common::TFileBuffer buf;
  try {
    common::PutPatternLibrary(buf, lib);
  } catch (const common::CodecError&) {
    return false;
  }
  return true;
}

// The count of the array's longer side: the one that took it past a bound.
TPadPlacementResult::Count CountAlongLongerSide(const std::vector<TContact>& pads,
                                                std::int64_t nx, std::int64_t ny) {
  using Count = TPadPlacementResult::Count;
  if (pads.empty()) return ny > nx ? Count::Y : Count::X;
  double minX = pads[0].x, maxX = minX, minY = pads[0].y, maxY = minY;
  for (const TContact& p : pads) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return maxY - minY > maxX - minX ? Count::Y : Count::X;
}

}  // namespace

TPadPlacementResult PlacePadsByCoordinates(const TPatternEdit& e, const TPadPlacementBoxes& b,
                                           const TDialogUnit& unit) {
  TPadPlacementResult r;
  PlacementDefaults& d = e.doc.defaults;
  // Every box is read before anything changes: one that holds no number changes nothing.
  double spacingX = d.spacingX, spacingY = d.spacingY;
  ReadSpacing(spacingX, b.spacingX, unit, r.spacingRefused);
  ReadSpacing(spacingY, b.spacingY, unit, r.spacingRefused);
  PadGroupKind kind = PadGroupKind::Single;
  for (std::size_t i = 0; i < kPadGroupNames.size(); ++i)
    if (b.kind == kPadGroupNames[i]) kind = static_cast<PadGroupKind>(i);
  const double x1 = unit.Read(b.x);
  const double y1 = unit.ReadY(b.y);
  const bool single = kind == PadGroupKind::Single;
  const std::int64_t nx = single ? 1 : ReadCount(b.countX);
  const std::int64_t ny = single ? 1 : ReadCount(b.countY);
  const common::TDPoint saved{d.spacingX, d.spacingY};
  d.spacingX = spacingX;
  d.spacingY = spacingY;
  if (single) {
    PlaceSinglePad(e.doc, x1, y1);
    r.padsAdded = 1;
  } else {
    const common::TDPoint far = PadArrayFarCorner(kind, x1, y1, nx, ny, d.spacingX, d.spacingY);
    const std::vector<TContact> preview =
        PlacePadArray(d, static_cast<int>(kind), x1, y1, far.x, far.y);
    // The counts are typed, not dragged: an array the layout will not make, or one the pattern's
    // file could not hold, is refused by its count rather than dropped or placed unsavable.
    if (preview.empty() || !PatternHoldsPads(e.doc.current, preview)) {
      r.countRefused = CountAlongLongerSide(preview, nx, ny);
      d.spacingX = saved.x;
      d.spacingY = saved.y;
      return r;
    }
    r.padsAdded = CommitPadArray(e.doc, preview).size();
  }
  CommitCurrentPattern(e.doc);
  e.Snapshot();
  return r;
}

}  // namespace patterns
