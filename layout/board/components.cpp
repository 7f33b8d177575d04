#include "layout/board/components.h"

namespace layout {

namespace {

// The offset (px, py) turned by the component's rotation, as a board offset.
void TurnOffset(int rotation, double px, double py, double& dx, double& dy) {
  switch (rotation & 3) {
    case 0: dx = px; dy = py; break;
    case 1: dx = py; dy = -px; break;
    case 2: dx = -px; dy = -py; break;
    default: dx = -py; dy = px; break;
  }
}

bool HasPadSlot(const TComponent& c, int pad) {
  return c.alive && pad >= 0 && static_cast<std::size_t>(pad) < c.pads.size();
}

bool HasHoleSlot(const TComponent& c, int hole) {
  return c.alive && hole >= 0 && static_cast<std::size_t>(hole) < c.holes.size();
}

double PadSizeAlong(const TComponent& c, int pad, double scale, bool alongX) {
  if (!c.alive || pad < 1 || static_cast<std::size_t>(pad) + 1 >= c.pads.size()) return 0.0;
  const TContact& p = c.pads[static_cast<std::size_t>(pad)];
  const bool turned = common::IsPadTurned(p, c.rotation);
  double size = (alongX != turned) ? p.width : p.height;
  if (scale > 0.0 && size * scale < 2.0) size = 2.0 / scale;
  return size;
}

}  // namespace

double PadX(const TComponent& c, int pad) {
  if (!HasPadSlot(c, pad)) return 0.0;
  const TContact& p = c.pads[static_cast<std::size_t>(pad)];
  double dx, dy;
  TurnOffset(c.rotation, p.x, p.y, dx, dy);
  return c.x + dx;
}

double PadY(const TComponent& c, int pad) {
  if (!HasPadSlot(c, pad)) return 0.0;
  const TContact& p = c.pads[static_cast<std::size_t>(pad)];
  double dx, dy;
  TurnOffset(c.rotation, p.x, p.y, dx, dy);
  return c.y + dy;
}

double PadSizeX(const TComponent& c, int pad, double scale) {
  return PadSizeAlong(c, pad, scale, true);
}

double PadSizeY(const TComponent& c, int pad, double scale) {
  return PadSizeAlong(c, pad, scale, false);
}

double MountHoleX(const TComponent& c, int hole) {
  if (!HasHoleSlot(c, hole)) return 0.0;
  const TComHole& h = c.holes[static_cast<std::size_t>(hole)];
  double dx, dy;
  TurnOffset(c.rotation, h.x, h.y, dx, dy);
  return c.x + dx;
}

double MountHoleY(const TComponent& c, int hole) {
  if (!HasHoleSlot(c, hole)) return 0.0;
  const TComHole& h = c.holes[static_cast<std::size_t>(hole)];
  double dx, dy;
  TurnOffset(c.rotation, h.x, h.y, dx, dy);
  return c.y + dy;
}

}  // namespace layout
