#pragma once
// A painter table for renderer tests: every routine reports its call by name and slot, so that a
// test sees what the renderer handed over, in which order and with which view.
#include <functional>
#include <string>
#include <utility>

#include "layout/editor/board_renderer.h"

namespace layout::testing {

// The names: "Outline", "Group i", "FarSidePads i", "Component i", "Pad i.k", "Shape i",
// "Table i", "Net i", "NetHighlight i", "Connection i", "Plane i", "Copper l", "Vias l",
// "Page" with " border" and " stamp", "Drc", "Ghost x,y" (whole units), "Labels i".
inline TBoardPainters NamedPainters(std::function<void(TView&, std::string)> add) {
  auto one = [add](const char* name) {
    return [add, name](TView& v, int i) { add(v, std::string(name) + " " + std::to_string(i)); };
  };
  TBoardPainters p;
  p.DrawBoardOutline = [add](TView& v) { add(v, "Outline"); };
  p.DrawGroupFrame = one("Group");
  p.DrawFarSidePads = one("FarSidePads");
  p.DrawComponent = one("Component");
  p.DrawComponentPad = [add](TView& v, int i, int pad) {
    add(v, "Pad " + std::to_string(i) + "." + std::to_string(pad));
  };
  p.DrawShape = one("Shape");
  p.DrawTable = one("Table");
  p.DrawNet = one("Net");
  p.DrawNetHighlight = one("NetHighlight");
  p.DrawConnection = one("Connection");
  p.DrawPlane = one("Plane");
  p.DrawLayerCopper = one("Copper");
  p.DrawLayerVias = one("Vias");
  p.DrawPage = [add](TView& v, bool border, bool stamp) {
    add(v, std::string("Page") + (border ? " border" : "") + (stamp ? " stamp" : ""));
  };
  p.DrawDrcErrors = [add](TView& v) { add(v, "Drc"); };
  p.DrawPatternGhost = [add](TView& v, double x, double y) {
    add(v, "Ghost " + std::to_string(int(x)) + "," + std::to_string(int(y)));
  };
  p.DrawComponentLabels = one("Labels");
  return p;
}

}  // namespace layout::testing
