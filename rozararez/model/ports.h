#pragma once
#include <cstdint>

#include "rozararez/model/drawstate.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

namespace rozararez {

struct TIntRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const TIntRect&, const TIntRect&) = default;
};

inline constexpr TColor kUniquePortColor = common::RGB(0, 0, 200);
inline constexpr TColor kLinkedPortColor = common::RGB(0, 255, 0);

// Takes a slot by the slot rule and builds a port there; returns the slot.
int NewPort(Schematic& doc, std::int32_t sheet, double x, double y);
// Named "Port " and the index, link and set -1, no group, no bus attached.
void CreatePort(TVia& port, std::int32_t index, std::int32_t sheet, double x, double y);
// Stem, connection circle (its colour tells whether the name is repeated), name in a frame; the
// caller's pen colour is kept. Nothing for a port of another sheet.
void DrawPort(const TVia& port, TView& v, std::int32_t curSheet, const SchMarkState& state);
// The hover and selection box round the name and the stem, measured in "Arial" 7 on mainView.
TIntRect PortLabelBox(const TVia& port, TView& mainView);
void MovePort(TVia& port, std::int32_t curSheet, double dx, double dy);
void RotatePort(TVia& port, double cx, double cy);
// Bus wire ends on the port are left attached to nothing (their points stay); frees the slot.
void DeletePort(Schematic& doc, int port);
// A port put on a free end of a bus wire of its sheet (the end within its dot) takes that end,
// as when the bus is drawn to the port: the end is attached and brought onto the port. True
// when an end was taken; the caller then runs the connectivity pass.
bool AttachFreeBusEnd(Schematic& doc, int port);

}  // namespace rozararez
