#include "layout/board/groups.h"

#include <algorithm>
#include <optional>

#include "layout/board/pour.h"
#include "layout/board/shapes.h"

namespace layout {

namespace {

constexpr double kMargin = 5.0;  // members are framed this far out; also the corner leg length

struct Box {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  bool set = false;

  void Add(double x1, double y1, double x2, double y2) {
    if (!set) {
      *this = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), true};
      return;
    }
    minX = std::min({minX, x1, x2});
    minY = std::min({minY, y1, y2});
    maxX = std::max({maxX, x1, x2});
    maxY = std::max({maxY, y1, y2});
  }
  void AddGrown(double x, double y) { Add(x - kMargin, y - kMargin, x + kMargin, y + kMargin); }
};

void AddBody(Box& box, const TComponent& c) {
  box.Add(c.x - c.bodyWidth / 2.0 - kMargin, c.y - c.bodyHeight / 2.0 - kMargin,
          c.x + c.bodyWidth / 2.0 + kMargin, c.y + c.bodyHeight / 2.0 + kMargin);
}

// The box the first member gives: searched through components, nets, shapes, tables and pours
// in that order; a table's frame is grown here, though not when it widens the box later.
Box SeedBox(const Board& board, std::int32_t g) {
  Box box;
  for (const TComponent& c : board.BoardComponents)
    if (c.alive && c.group == g) {
      AddBody(box, c);
      return box;
    }
  for (const TNet& n : board.BoardNets)
    if (n.alive && n.group == g && !n.chains.empty() && !n.chains[0].points.empty()) {
      box.AddGrown(n.chains[0].points[0].x, n.chains[0].points[0].y);
      return box;
    }
  for (const TPShape& s : board.BoardShapes)
    if (s.alive && s.group == g && !s.points.empty()) {
      box.AddGrown(s.points[0].x, s.points[0].y);
      return box;
    }
  for (const TPTable& t : board.BoardTables)
    if (t.alive && t.group == g) {
      box.Add(t.x1 - kMargin, t.y1 - kMargin, t.x2 + kMargin, t.y2 + kMargin);
      return box;
    }
  for (const TPlane& p : board.BoardPlanes)
    if (p.alive && p.group == g && !p.outline.empty()) {
      box.AddGrown(p.outline[0].x, p.outline[0].y);
      return box;
    }
  return box;
}

// (x, y) a quarter turn about (cx, cy).
void Turn(double& x, double& y, double cx, double cy) {
  const double nx = cx + (y - cy);
  const double ny = cy - (x - cx);
  x = nx;
  y = ny;
}

}  // namespace

void CreateGroup(TGroup& group, std::int32_t id) {
  group.alive = true;
  group.selected = false;
  group.visited = false;
  group.id = id;
}

void InitGroup(TGroup& group) {
  group.alive = false;
  group.selected = false;
  group.id = -1;
}

namespace {

// The frame box of the group's live members; its centre is stored. A group without members is
// cleared and gives no box.
std::optional<Box> MeasureGroup(const Board& board, TGroup& group) {
  // A free record's id -1 would name every object outside all groups.
  if (!group.alive || group.id < 0) return std::nullopt;
  const std::int32_t g = group.id;
  Box box = SeedBox(board, g);
  if (!box.set) {
    InitGroup(group);
    return std::nullopt;
  }
  for (const TComponent& c : board.BoardComponents)
    if (c.alive && c.group == g) AddBody(box, c);
  for (const TNet& n : board.BoardNets) {
    if (!n.alive || n.group != g) continue;
    for (const TNLine& chain : n.chains)
      for (const TTracePoint& p : chain.points) box.AddGrown(p.x, p.y);
  }
  for (const TPShape& s : board.BoardShapes)
    if (s.alive && s.group == g)
      for (const TDPoint& p : s.points) box.AddGrown(p.x, p.y);
  for (const TPTable& t : board.BoardTables)
    if (t.alive && t.group == g) box.Add(t.x1, t.y1, t.x2, t.y2);
  for (const TPlane& pour : board.BoardPlanes)
    if (pour.alive && pour.group == g)
      for (const TDPoint& p : pour.outline) box.AddGrown(p.x, p.y);

  const double cx = (box.minX + box.maxX) / 2.0;
  const double cy = (box.minY + box.maxY) / 2.0;
  group.centreX = cx;
  group.centreY = cy;
  return box;
}

}  // namespace

void UpdateGroupCentre(const Board& board, TGroup& group) { MeasureGroup(board, group); }

void DrawGroupFrame(const Board& board, TGroup& group, TView& view) {
  const std::optional<Box> measured = MeasureGroup(board, group);
  if (!measured) return;
  const Box& box = *measured;
  const double cx = group.centreX;
  const double cy = group.centreY;
  ViewLine(view, cx - 3.0, cy - 3.0, cx + 3.0, cy + 3.0);
  ViewLine(view, cx - 3.0, cy + 3.0, cx + 3.0, cy - 3.0);
  // One L per corner, its legs running along the box's sides towards the other corners.
  for (const double x : {box.minX, box.maxX}) {
    for (const double y : {box.minY, box.maxY}) {
      const double dx = x == box.minX ? kMargin : -kMargin;
      const double dy = y == box.minY ? kMargin : -kMargin;
      ViewMoveTo(view, x, y + dy);
      ViewLineTo(view, x, y);
      ViewLineTo(view, x + dx, y);
    }
  }
}

void SelectGroup(Board& board, const TGroup& group) {
  if (!group.alive || group.id < 0) return;
  const std::int32_t g = group.id;
  const bool on = group.selected;
  for (TComponent& c : board.BoardComponents)
    if (c.alive && c.group == g) c.selected = on;
  for (TNet& n : board.BoardNets)
    if (n.alive && n.group == g) n.selected = on;
  for (TPShape& s : board.BoardShapes)
    if (s.alive && s.group == g) s.selected = on;
  for (TPTable& t : board.BoardTables)
    if (t.alive && t.group == g) t.selected = on;
  for (TPlane& p : board.BoardPlanes)
    if (p.alive && p.group == g) p.selected = on;
}

void RotateGroup(Board& board, TGroup& group) {
  if (group.visited || !group.alive || group.id < 0) return;
  group.visited = true;
  const std::int32_t g = group.id;
  const double cx = group.centreX;
  const double cy = group.centreY;
  // The rotate command turns each component's pads and rotation itself; here only the
  // positions move round the group's centre.
  for (TComponent& c : board.BoardComponents)
    if (c.alive && c.group == g) Turn(c.x, c.y, cx, cy);
  for (TNet& n : board.BoardNets) {
    if (!n.alive || n.group != g) continue;
    for (TNLine& chain : n.chains)
      for (TTracePoint& p : chain.points) {
        Turn(p.x, p.y, cx, cy);
        // Horizontal and vertical trade places, as do the two diagonals.
        if (p.mode == 1 || p.mode == 2) p.mode = 3 - p.mode;
        else if (p.mode == 3 || p.mode == 4) p.mode = 7 - p.mode;
      }
  }
  for (TPShape& s : board.BoardShapes) {
    if (!s.alive || s.group != g || !s.selected) continue;
    for (TDPoint& p : s.points) Turn(p.x, p.y, cx, cy);
    if (s.type == stText) s.rotation = (s.rotation + 1) % 4;
    NormalizeShape(s);
  }
  for (TPTable& t : board.BoardTables) {
    if (!t.alive || t.group != g || !t.selected) continue;
    Turn(t.x1, t.y1, cx, cy);
    Turn(t.x2, t.y2, cx, cy);
  }
  // A pour turns about the group's centre, not about its own as RotatePlane turns it alone.
  for (TPlane& pour : board.BoardPlanes) {
    if (!pour.alive || pour.group != g || !pour.selected) continue;
    for (TDPoint& p : pour.outline) Turn(p.x, p.y, cx, cy);
    UnpourPlane(pour);
  }
}

}  // namespace layout
