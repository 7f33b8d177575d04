#pragma once
// A board for the printing tests: two layers and one straight trace whose copper is easy to find
// on a printed page. Header-only and free of GoogleTest.
#include "common/color.h"
#include "layout/board/board.h"
#include "platform/printer_facts.h"

namespace vqtest {

inline constexpr common::TColor kPrintTraceColour = common::RGB(200, 0, 0);
// The trace runs along y = kPrintTraceY from x = kPrintTraceX1 to kPrintTraceX2 on the top
// layer, kPrintTraceWidth wide (world units).
inline constexpr double kPrintTraceX1 = 10.0;
inline constexpr double kPrintTraceX2 = 70.0;
inline constexpr double kPrintTraceY = 20.0;
inline constexpr double kPrintTraceWidth = 3.0;

inline layout::Board PrintFixtureBoard() {
  layout::Board b;
  b.BoardLayers.resize(2);
  b.BoardLayers[0] = {true, "Верхний", kPrintTraceColour, 0};
  b.BoardLayers[1] = {true, "Нижний", common::RGB(0, 0, 200), 1};
  layout::TNet net;
  net.alive = true;
  net.name = "N1";
  net.width = kPrintTraceWidth;
  layout::TNLine chain;
  for (double x : {kPrintTraceX1, kPrintTraceX2}) {
    layout::TTracePoint p;
    p.x = x;
    p.y = kPrintTraceY;
    p.layer = 0;
    p.width = kPrintTraceWidth;
    p.mode = 1;
    chain.points.push_back(p);
  }
  net.chains.push_back(chain);
  b.BoardNets.push_back(net);
  return b;
}

// An A4 landscape printer at 300 dpi whose device is the whole paper, as the print command sets
// it up.
inline platform::PrinterFacts A4LandscapeAt300Dpi() {
  platform::PrinterFacts f;
  f.horzSizeMm = 297;
  f.vertSizeMm = 210;
  f.horzRes = f.physicalWidth = 3508;
  f.vertRes = f.physicalHeight = 2480;
  f.logPixelsX = f.logPixelsY = 300;
  return f;
}

}  // namespace vqtest
