#include "patterns/model/editing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/cp1251.h"
#include "common/pattern.h"
#include "common/rounding.h"
#include "patterns/model/parametric.h"

namespace patterns {
namespace {

bool HasSelection(const PatternDocument& doc) {
  return doc.library.selected >= 0 &&
         static_cast<std::size_t>(doc.library.selected) < doc.library.patterns.size();
}

void SyncCount(TLibrary& lib) { lib.count = static_cast<std::int32_t>(lib.patterns.size()); }

// A pattern as Add and Reset make it: cleared, then kind 0 with every parameter 0.
void BuildEmptyPattern(PatternDocument& doc, TComRecord& pattern) {
  common::ClearComRecord(pattern);
  BuildParametricPattern(doc, pattern, 0, 0.0, 0.0, 0.0, 0.0);
}

// A world point of a graphic item back into a fraction; an axis of no size keeps the fraction.
double ToFraction(double world, double size, double old) {
  return size > 0.0 && std::isfinite(size) ? world / size : old;
}

void ApplyDefaults(const PlacementDefaults& d, TContact& pad) {
  pad.shape = d.padShape;
  pad.width = d.padWidth;
  pad.height = d.padHeight;
  pad.hole = d.padHole;
  pad.surface = d.padSurface;
  pad.polygon = VerticesOfShape(d.padShape, d.padVertices);
}

// A placed pad follows the pattern's default pad only when it was made from it: with sizes of
// its own, a later OK in the pad window would otherwise turn it into the default pad.
bool MadeFromDefaultPad(const TComRecord& p, const TContact& pad) {
  return pad.shape == p.padShape && pad.width == p.padWidth && pad.height == p.padHeight &&
         pad.hole == p.padHole && pad.surface == p.surface &&
         pad.polygon == VerticesOfShape(p.padShape, p.padPolygon);
}

void ClearSelectionMarks(TComRecord& p) {
  for (TContact& pad : p.pads) pad.mark = false;
  for (TComShape& s : p.shapes) s.selected = false;
  for (TComHole& h : p.holes) h.selected = false;
}

bool SameBesidesSelection(TComRecord a, TComRecord b) {
  ClearSelectionMarks(a);
  ClearSelectionMarks(b);
  // Writing the working copy back makes layer 0 alive again (CopyComRecord): the layers panel's
  // pruning of an empty layer 0 is no change of the library, and no step.
  for (TComRecord* r : {&a, &b})
    if (!r->layers.empty()) r->layers.front().alive = true;
  return a == b;
}

// Two working copies that differ in nothing the user made: the selection and the grouping into
// layers aside.
bool SameContent(TComRecord a, TComRecord b) {
  a.layers.clear();
  b.layers.clear();
  return SameBesidesSelection(std::move(a), std::move(b));
}

bool UsableSpacing(double s) { return std::isfinite(s) && s > 0.0; }

// The whole spacings over |span|, plus 1, or -1 when that is beyond any array the editor lays
// out.
std::int64_t StepsOver(double span, double spacing) {
  const double n = common::WholeSteps(std::fabs(span), spacing) + 1.0;
  if (!std::isfinite(n) || n > static_cast<double>(kMaxArrayPads)) return -1;
  return static_cast<std::int64_t>(n);
}

}  // namespace

void MarkLibraryModified(PatternDocument& doc) {
  doc.saved = false;
  if (doc.savedChanged) doc.savedChanged();
}

void MarkLibrarySaved(PatternDocument& doc) {
  doc.saved = true;
  if (doc.savedChanged) doc.savedChanged();
}

bool CommitCurrentPattern(PatternDocument& doc) {
  if (!HasSelection(doc)) {
    // An empty library: the working copy becomes its pattern once it holds anything of the
    // user's, or a save would write nothing of it and report success.
    TLibrary& lib = doc.library;
    if (!lib.patterns.empty() || !doc.emptyLibraryCopy ||
        SameContent(doc.current, *doc.emptyLibraryCopy))
      return false;
    lib.patterns.emplace_back();
    SyncCount(lib);
    lib.selected = 0;
    doc.emptyLibraryCopy.reset();
    MarkLibraryModified(doc);
  }
  common::CopyComRecord(doc.library.patterns[static_cast<std::size_t>(doc.library.selected)],
                        doc.current, common::LayerCopy::CopyWithLayer0);
  return true;
}

void CopyPatternLayer(TComLayer& dst, const TComLayer& src) { dst = src; }

PatternUndoHooks EditingUndoHooks(PatternDocument& doc, const PatternUndoHooks& window) {
  PatternUndoHooks hooks = window;
  hooks.copy = [](TComRecord& dst, const TComRecord& src) {
    common::CopyComRecord(dst, src, common::LayerCopy::Copy);
  };
  hooks.modified = [&doc, w = window.modified] {
    MarkLibraryModified(doc);
    if (w) w();
  };
  return hooks;
}

// A step pushed at the index of a step undone before: what that step did to the placement
// defaults is gone with it.
void ForgetPlacementPadSteps(PatternDocument& doc, const PatternUndo& undo) {
  std::erase_if(doc.placementPadSteps, [&](const PatternDocument::PlacementPadStep& s) {
    return s.step >= undo.current;
  });
}

void PushItemSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window) {
  libedit::PushItemSnapshot(undo, doc.current, EditingUndoHooks(doc, window));
  ForgetPlacementPadSteps(doc, undo);
}

void RecordPlacementPadStep(PatternDocument& doc, const PatternUndo& undo,
                            const PlacementDefaults& before) {
  if (SamePlacementPad(before, doc.defaults) || undo.current < 1) return;
  ForgetPlacementPadSteps(doc, undo);
  doc.placementPadSteps.push_back({undo.current, before, doc.defaults});
}

void RetakeItemSnapshot(PatternDocument& doc, PatternUndo& undo) {
  libedit::RetakeItemSnapshot(undo, doc.current, EditingUndoHooks(doc, {}));
}

void PushTypingSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window,
                        std::int32_t box) {
  const std::int32_t at = undo.current;
  libedit::PushTypingSnapshot(undo, doc.current, EditingUndoHooks(doc, window), box);
  if (undo.current != at) ForgetPlacementPadSteps(doc, undo);
}

bool PushEditSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window) {
  const bool pushed = libedit::PushItemSnapshotIfChanged(
      undo, doc.current, EditingUndoHooks(doc, window),
      [](const TComRecord& a, const TComRecord& b) { return SameBesidesSelection(a, b); });
  if (pushed) ForgetPlacementPadSteps(doc, undo);
  return pushed;
}

// The placement defaults' pad as step `step` left it (`undone`: as it was before it), unless it
// was changed since by what records no step ("Параметры установки").
void StepPlacementPad(PatternDocument& doc, std::int32_t step, bool undone) {
  for (const PatternDocument::PlacementPadStep& s : doc.placementPadSteps) {
    if (s.step != step) continue;
    const PlacementDefaults& from = undone ? s.after : s.before;
    if (SamePlacementPad(doc.defaults, from)) CopyPlacementPad(doc.defaults, undone ? s.before : s.after);
  }
}

bool PushTypingEdit(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window,
                    std::int32_t box) {
  return libedit::PushTypingSnapshotIfChanged(
      undo, doc.current, EditingUndoHooks(doc, window), box,
      [](const TComRecord& a, const TComRecord& b) { return SameBesidesSelection(a, b); });
}

bool UndoItemSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window) {
  const std::int32_t step = undo.current;
  if (!libedit::CanUndoItem(undo)) return false;
  StepPlacementPad(doc, step, true);
  return libedit::UndoItemSnapshot(undo, doc.current, EditingUndoHooks(doc, window));
}

bool RedoItemSnapshot(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window) {
  if (!libedit::CanRedoItem(undo)) return false;
  StepPlacementPad(doc, undo.current + 1, false);
  return libedit::RedoItemSnapshot(undo, doc.current, EditingUndoHooks(doc, window));
}

bool SelectPattern(PatternDocument& doc, PatternUndo& undo, std::int32_t row, bool force,
                   const PatternUndoHooks& window) {
  TLibrary& lib = doc.library;
  if (row < 0 || static_cast<std::size_t>(row) >= lib.patterns.size()) return false;
  const bool other = force || row != lib.selected;
  lib.selected = row;
  doc.emptyLibraryCopy.reset();
  common::CopyComRecord(doc.current, lib.patterns[static_cast<std::size_t>(row)],
                        common::LayerCopy::CopyWithLayer0);
  doc.currentLayer = -1;
  if (other) RestartPatternUndo(doc, undo, EditingUndoHooks(doc, window));
  return true;
}

void AddPattern(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window) {
  CommitCurrentPattern(doc);
  TLibrary& lib = doc.library;
  BuildEmptyPattern(doc, lib.patterns.emplace_back());
  SyncCount(lib);
  // With nothing selected the working copy belongs to no row; the new pattern becomes it.
  if (!HasSelection(doc)) {
    SelectPattern(doc, undo, static_cast<std::int32_t>(lib.patterns.size() - 1), true, window);
  }
  MarkLibraryModified(doc);
}

bool DeletePattern(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window) {
  if (!HasSelection(doc)) return false;
  TLibrary& lib = doc.library;
  const auto at = static_cast<std::size_t>(lib.selected);
  lib.patterns.erase(lib.patterns.begin() + static_cast<std::ptrdiff_t>(at));
  SyncCount(lib);
  std::int32_t next = lib.selected;
  if (static_cast<std::size_t>(next) >= lib.patterns.size()) --next;
  if (next >= 0) {
    // Another pattern now stands at the index: its own copy and its own undo.
    SelectPattern(doc, undo, next, true, window);
  } else {
    lib.selected = -1;
    BuildEmptyPattern(doc, doc.current);
    doc.emptyLibraryCopy = doc.current;
    RestartPatternUndo(doc, undo, EditingUndoHooks(doc, window));
  }
  MarkLibraryModified(doc);
  return true;
}

void InsertPattern(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window) {
  if (!HasSelection(doc)) {
    AddPattern(doc, undo, window);
    return;
  }
  CommitCurrentPattern(doc);
  TLibrary& lib = doc.library;
  const auto at = static_cast<std::size_t>(lib.selected);
  TComRecord cleared;
  common::ClearComRecord(cleared);
  lib.patterns.insert(lib.patterns.begin() + static_cast<std::ptrdiff_t>(at), std::move(cleared));
  SyncCount(lib);
  SelectPattern(doc, undo, lib.selected, true, window);
  MarkLibraryModified(doc);
}

namespace {
bool SwapWithNeighbour(PatternDocument& doc, int step) {
  if (!HasSelection(doc)) return false;
  TLibrary& lib = doc.library;
  const std::int64_t other = std::int64_t{lib.selected} + step;
  if (other < 0 || other >= static_cast<std::int64_t>(lib.patterns.size())) return false;
  CommitCurrentPattern(doc);
  std::swap(lib.patterns[static_cast<std::size_t>(lib.selected)],
            lib.patterns[static_cast<std::size_t>(other)]);
  lib.selected = static_cast<std::int32_t>(other);
  MarkLibraryModified(doc);
  return true;
}
}  // namespace

bool MovePatternUp(PatternDocument& doc) { return SwapWithNeighbour(doc, -1); }
bool MovePatternDown(PatternDocument& doc) { return SwapWithNeighbour(doc, +1); }

void ResetCurrentPattern(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window) {
  BuildEmptyPattern(doc, doc.current);
  CommitCurrentPattern(doc);
  MarkLibraryModified(doc);
  PushItemSnapshot(doc, undo, window);
}

void SortPatternsByName(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& window) {
  CommitCurrentPattern(doc);
  TLibrary& lib = doc.library;
  auto less = [](const TComRecord& a, const TComRecord& b) {
    const std::string ka = common::Utf8ToCp1251(a.name), kb = common::Utf8ToCp1251(b.name);
    return std::lexicographical_compare(
        ka.begin(), ka.end(), kb.begin(), kb.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  };
  std::stable_sort(lib.patterns.begin(), lib.patterns.end(), less);
  SelectPattern(doc, undo, 0, true, window);
  MarkLibraryModified(doc);
}

namespace {

// A pad turned a quarter about its centre the way every other point of the pattern turns,
// (x, y) -> (-y, x). Its orientation flag alone turns its vertices the other way, (x, y) ->
// (y, -x), so a pad that becomes turned takes its vertices half round as well, and records the
// half turn for a polygon it may take later; one that becomes unturned keeps them. An uneven pad
// (a triangle) so keeps pointing where it did.
void TurnPadQuarter(TContact& pad) {
  pad.orientation = !pad.orientation;
  if (!pad.orientation) return;
  for (common::TDPoint& v : pad.polygon) v = {-v.x, -v.y};
  pad.negatedX = !pad.negatedX;
  pad.negatedY = !pad.negatedY;
}

}  // namespace

void RotatePatternQuarter(TComRecord& p) {
  for (TContact& pad : p.pads) {
    const double x = pad.x;
    pad.x = -pad.y;
    pad.y = x;
    TurnPadQuarter(pad);
  }
  const double w = p.bodyWidth, h = p.bodyHeight;
  for (TComShape& s : p.shapes) {
    for (auto [fx, fy] : {std::pair{&s.x1, &s.y1}, std::pair{&s.x2, &s.y2}, std::pair{&s.x3, &s.y3}}) {
      const double wx = *fx * w, wy = *fy * h;
      const double nx = ToFraction(-wy, w, *fx), ny = ToFraction(wx, h, *fy);
      *fx = nx;
      *fy = ny;
    }
  }
  for (TComHole& hole : p.holes) {
    const double x = hole.x;
    hole.x = -hole.y;
    hole.y = x;
  }
}

bool RotateSelectionQuarter(TComRecord& p) {
  bool turned = false;
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    if (!common::IsLivePad(p.pads, i) || !p.pads[i].mark) continue;
    TurnPadQuarter(p.pads[i]);
    turned = true;
  }
  const double w = p.bodyWidth, h = p.bodyHeight;
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    TComShape& s = p.shapes[i];
    if (s.kind < 1 || !s.selected) continue;
    const int n = s.kind == common::skArc3 ? 3 : 2;
    std::array<std::pair<double*, double*>, 3> pts{
        std::pair{&s.x1, &s.y1}, std::pair{&s.x2, &s.y2}, std::pair{&s.x3, &s.y3}};
    double cx = 0.0, cy = 0.0;
    for (int k = 0; k < n; ++k) cx += *pts[k].first * w, cy += *pts[k].second * h;
    cx /= n;
    cy /= n;
    for (auto [fx, fy] : pts) {
      const double wx = *fx * w, wy = *fy * h;
      const double nx = ToFraction(cx - (wy - cy), w, *fx), ny = ToFraction(cy + (wx - cx), h, *fy);
      *fx = nx;
      *fy = ny;
    }
    turned = true;
  }
  return turned;
}

// A pad's polygon is mirrored with it, or an asymmetric pad would keep pointing the old way.
void MirrorPatternY(TComRecord& p) {
  for (TContact& pad : p.pads) common::MirrorPadY(pad);
  for (TComShape& s : p.shapes) s.y1 = -s.y1, s.y2 = -s.y2, s.y3 = -s.y3;
  for (TComHole& h : p.holes) h.y = -h.y;
}

void MirrorPatternX(TComRecord& p) {
  for (TContact& pad : p.pads) common::MirrorPadX(pad);
  for (TComShape& s : p.shapes) s.x1 = -s.x1, s.x2 = -s.x2, s.x3 = -s.x3;
  for (TComHole& h : p.holes) h.x = -h.x;
}

std::int32_t PlaceSinglePad(PatternDocument& doc, double x, double y) {
  TContact pad;
  pad.x = x;
  pad.y = y;
  const std::vector<std::int32_t> slots = CommitPadArray(doc, {pad});
  return slots.front();
}

std::vector<TContact> PlacePadArray(const PlacementDefaults& d, int kind, double x1, double y1,
                                    double x2, double y2) {
  std::vector<TContact> pads;
  const double sx = d.spacingX, sy = d.spacingY;
  if (!UsableSpacing(sx) || !UsableSpacing(sy) || kind < 1 || kind > 3) return pads;
  const std::int64_t nx = StepsOver(x2 - x1, sx), ny = StepsOver(y2 - y1, sy);
  if (nx < 0 || ny < 0) return pads;
  const double dirx = x1 > x2 ? -1.0 : 1.0, diry = y1 > y2 ? -1.0 : 1.0;
  auto put = [&](double x, double y, bool turned) {
    TContact& pad = pads.emplace_back();
    pad.number = static_cast<std::int32_t>(pads.size() - 1);
    pad.x = x;
    pad.y = y;
    pad.orientation = turned;
    ApplyDefaults(d, pad);
  };
  switch (kind) {
    case 1: {
      const std::int64_t m = std::max(nx, ny);
      const bool turned = std::fabs(x2 - x1) < std::fabs(y2 - y1);
      for (std::int64_t j = 0; j < m; ++j) {
        const double t = static_cast<double>(j) / static_cast<double>(m);
        if (nx == m && ny == m) {
          put(x1 + j * sx * dirx, y1 + j * sy * diry, turned);
        } else if (nx == m) {
          put(x1 + j * sx * dirx, y1 + (y2 - y1) * t, turned);
        } else {
          put(x1 + (x2 - x1) * t, y1 + j * sy * diry, turned);
        }
      }
      break;
    }
    case 2:
      if (nx * ny > kMaxArrayPads) return {};
      for (std::int64_t j = 0; j < nx; ++j) {
        for (std::int64_t k = 0; k < ny; ++k) {
          const int edges = (j == 0) + (k == 0) + (j == nx - 1) + (k == ny - 1);
          if (edges % 2 == 1) put(x1 + j * sx * dirx, y1 + k * sy * diry, j == 0 || j == nx - 1);
        }
      }
      break;
    default: {
      const auto n = static_cast<std::int64_t>(std::trunc(static_cast<double>(std::min(nx, ny)) *
                                                          std::numbers::pi));
      const double radius = static_cast<double>(n) * sx / (2.0 * std::numbers::pi);
      const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
      for (std::int64_t j = 0; j < n; ++j) {
        const double phi = 2.0 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(n);
        put(cx + std::cos(phi) * radius, cy + std::sin(phi) * radius, false);
      }
      break;
    }
  }
  return pads;
}

std::vector<std::int32_t> CommitPadArray(PatternDocument& doc, const std::vector<TContact>& preview) {
  std::vector<std::int32_t> placed;
  if (preview.empty()) return placed;
  TComRecord& p = doc.current;
  const auto layer = static_cast<std::size_t>(NewLayer(doc));
  for (const TContact& src : preview) {
    const std::int32_t slot = FindFreePadSlot(p);
    TContact& pad = p.pads[static_cast<std::size_t>(slot)];
    common::InitPad(pad, slot, src.x, src.y, common::PadSlotReuse::Reset);
    ApplyDefaults(doc.defaults, pad);
    pad.followsDefaults = MadeFromDefaultPad(p, pad);
    pad.orientation = src.orientation;
    AddPadToLayer(p.layers[layer], slot);
    placed.push_back(slot);
  }
  return placed;
}

bool SetPadNumberText(TComRecord& pattern, std::int32_t index, std::string_view text) {
  if (index < 0 || !common::IsLivePad(pattern.pads, static_cast<std::size_t>(index))) return false;
  // Characters, not bytes: a Cyrillic letter is two bytes of UTF-8.
  pattern.pads[static_cast<std::size_t>(index)].numberText =
      std::string(common::FirstCharacters(text, kPadNumberLength));
  return true;
}

}  // namespace patterns
