// Writes the pattern library that a new installation shows in its pattern list: chip resistors
// and capacitors, an axial diode, DIP and SOIC packages and pin headers, all laid out by the suite's own pad
// generator. Usage: make_default_library <output.lib>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "common/pattern.h"
#include "common/patternlib.h"
#include "common/patternops.h"

namespace {

constexpr double kMm = 3.0;  // world units per millimetre

struct Dual {
  const char* name;
  int rows;        // 1 or 2
  int pads;        // all pads
  double pitchMm;  // along a row
  double rowMm;    // between the rows
  double padW, padH, holeMm;  // hole 0: surface pads
  common::PadShape shape;
};

// The body outline on the marking layer, as a designer expects of a footprint: a rectangle
// clear of every pad by a quarter millimetre. Graphic items are stored as fractions of the body
// size, so the body takes the outline's size.
void AddBodyOutline(common::TComRecord& p) {
  constexpr double kClear = 0.25 * kMm;
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  bool any = false;
  for (std::size_t i = 0; i < p.pads.size(); ++i) {
    if (!common::IsLivePad(p.pads, i)) continue;
    const common::TContact& pad = p.pads[i];
    const bool turned = common::IsPadTurned(pad, 0);
    const double hx = (turned ? pad.height : pad.width) / 2.0;
    const double hy = (turned ? pad.width : pad.height) / 2.0;
    if (!any) {
      minX = pad.x - hx, maxX = pad.x + hx, minY = pad.y - hy, maxY = pad.y + hy;
      any = true;
    }
    minX = std::min(minX, pad.x - hx);
    maxX = std::max(maxX, pad.x + hx);
    minY = std::min(minY, pad.y - hy);
    maxY = std::max(maxY, pad.y + hy);
  }
  if (!any) return;
  minX -= kClear, maxX += kClear, minY -= kClear, maxY += kClear;
  p.bodyWidth = maxX - minX;
  p.bodyHeight = maxY - minY;
  common::TComShape outline;
  outline.kind = 2;  // rectangle outline
  outline.x1 = minX / p.bodyWidth;
  outline.y1 = minY / p.bodyHeight;
  outline.x2 = maxX / p.bodyWidth;
  outline.y2 = maxY / p.bodyHeight;
  // The list keeps an unused slot at each end.
  p.shapes.assign(3, common::TComShape{});
  p.shapes[1] = outline;
  if (!p.layers.empty()) p.layers[0].shapeIndexes = {1};
}

common::TComRecord Make(const Dual& d) {
  common::TComRecord p;
  p.kind = 5;
  p.count1 = d.rows;
  p.count2 = d.pads;
  p.spacing1 = d.pitchMm * kMm;
  p.spacing2 = d.rowMm * kMm;
  p.padShape = d.shape;
  p.padWidth = d.padW * kMm;
  p.padHeight = d.padH * kMm;
  p.padHole = d.holeMm * kMm;
  p.surface = d.holeMm <= 0;
  p.name = d.name;
  common::RebuildParametricPads(p, common::PadRingLayers::FillLayer0);
  for (common::TContact& pad : p.pads)
    if (pad.number > 0) pad.followsDefaults = true;
  common::ApplyPadDefaults(p);
  common::RebuildParametricPads(p, common::PadRingLayers::FillLayer0);
  AddBodyOutline(p);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.lib>\n", argv[0]);
    return 2;
  }
  using common::psEllipse;
  using common::psRectangle;
  const Dual patterns[] = {
      {"R0402", 2, 2, 0, 1.0, 0.6, 0.6, 0, psRectangle},
      {"R0603", 2, 2, 0, 1.6, 0.9, 0.9, 0, psRectangle},
      {"R0805", 2, 2, 0, 2.0, 1.3, 1.2, 0, psRectangle},
      {"R1206", 2, 2, 0, 3.2, 1.7, 1.4, 0, psRectangle},
      {"C0402", 2, 2, 0, 1.0, 0.6, 0.6, 0, psRectangle},
      {"C0603", 2, 2, 0, 1.6, 0.9, 0.9, 0, psRectangle},
      {"C0805", 2, 2, 0, 2.0, 1.3, 1.2, 0, psRectangle},
      {"C1206", 2, 2, 0, 3.2, 1.7, 1.4, 0, psRectangle},
      {"DO-35", 2, 2, 0, 7.62, 1.6, 1.6, 0.8, psEllipse},
      {"DIP8", 2, 8, 2.54, 7.62, 1.6, 1.6, 0.8, psEllipse},
      {"DIP14", 2, 14, 2.54, 7.62, 1.6, 1.6, 0.8, psEllipse},
      {"DIP16", 2, 16, 2.54, 7.62, 1.6, 1.6, 0.8, psEllipse},
      {"DIP20", 2, 20, 2.54, 7.62, 1.6, 1.6, 0.8, psEllipse},
      {"SOIC8", 2, 8, 1.27, 5.4, 0.6, 1.5, 0, psRectangle},
      {"SOIC14", 2, 14, 1.27, 5.4, 0.6, 1.5, 0, psRectangle},
      {"SOIC16", 2, 16, 1.27, 5.4, 0.6, 1.5, 0, psRectangle},
      {"PLS-2", 1, 2, 2.54, 0, 1.7, 1.7, 1.0, psEllipse},
      {"PLS-3", 1, 3, 2.54, 0, 1.7, 1.7, 1.0, psEllipse},
      {"PLS-4", 1, 4, 2.54, 0, 1.7, 1.7, 1.0, psEllipse},
      {"PLS-6", 1, 6, 2.54, 0, 1.7, 1.7, 1.0, psEllipse},
      {"PLS-10", 1, 10, 2.54, 0, 1.7, 1.7, 1.0, psEllipse},
      {"PLD-10", 2, 10, 2.54, 2.54, 1.7, 1.7, 1.0, psEllipse},
      {"PLD-20", 2, 20, 2.54, 2.54, 1.7, 1.7, 1.0, psEllipse},
  };
  common::TLibrary lib;
  lib.name = "Основные";
  lib.comment = "Чип-резисторы и конденсаторы, DIP, SOIC, штыревые разъёмы";
  for (const Dual& d : patterns) lib.patterns.push_back(Make(d));
  lib.count = static_cast<std::int32_t>(lib.patterns.size());
  lib.selected = 0;
  try {
    common::WritePatternLibrary(lib, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
