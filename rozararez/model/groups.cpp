/*
 * Groups schematic records by a number that each record carries, so a group holds no member list
 * and its members are found by scanning the document. That number is the group's slot, which
 * creation also stores as its id. The frame is measured afresh from the members on the current
 * sheet, and both drawing and the stored reference point take it from there. Selecting and
 * dissolving reach members on every sheet.
 */
#include "rozararez/model/groups.h"

#include <algorithm>

#include "rozararez/model/arrays.h"

namespace rozararez {

namespace {

bool HasUsedMember(Schematic& doc, std::int32_t group) {
  bool found = false;
  ForEachGroupMemberRecord(doc,
                           [&](const auto& r) { found = found || (r.used && r.group == group); });
  return found;
}

// The sides start inside out, so the first point added sets all four, given coordinates within
// 100000 of zero. An empty box is told by `any`, not by its sides.
struct Box {
  double left = 100000.0, top = 100000.0, right = -100000.0, bottom = -100000.0;
  bool any = false;
  void Add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    any = true;
  }
};

// The sheet is tested wire by wire because one net or bus can have wires on several sheets.
void AddWires(Box& box, const std::vector<TNLine>& wires, std::int32_t sheet) {
  for (const TNLine& w : wires) {
    if (w.sheet != sheet) continue;
    for (const TWirePoint& p : w.points) box.Add(p.x, p.y);
  }
}

}  // namespace

int NewGroup(Schematic& doc) {
  const int slot = TakeSlot(doc.SchGroups);
  CreateGroup(doc.SchGroups[slot], slot);
  return slot;
}

// The reference point is not set here; UpdateGroupPoint fills it once there are members.
void CreateGroup(TSchGroup& g, std::int32_t index) {
  g.used = true;
  g.id = index;
  g.selected = false;
  g.mark = false;
}

bool GroupFrameOf(const Schematic& doc, int group, TView& v, TGroupFrame& frame) {
  if (group < 0 || group >= static_cast<int>(doc.SchGroups.size())) return false;
  const std::int32_t sheet = doc.CurSheet;
  Box box;
  for (const TElement& e : doc.SchElements) {
    if (!e.used || e.group != group || e.sheet != sheet) continue;
    box.Add(e.x - e.width / 2.0, e.y - e.height / 2.0);
    box.Add(e.x + e.width / 2.0, e.y + e.height / 2.0);
  }
  for (const TVia& p : doc.SchPorts) {
    if (!p.used || p.group != group || p.sheet != sheet) continue;
    const double tw = v.Canvas->TextWidth(p.name);
    const double th = v.Canvas->TextHeight(p.name);
    // The name reaches left and up from the port: a text 30 wide spans x - 27 to x + 8.
    box.Add(p.x - tw + 3.0, p.y - 8.0 - th);
    box.Add(p.x + 8.0, p.y + 5.0);
  }
  for (const TPShape& s : doc.SchShapes) {
    if (!s.used || s.group != group || s.sheet != sheet) continue;
    for (const TDPoint& p : s.points) box.Add(p.x, p.y);
  }
  for (const TPTable& t : doc.SchTables) {
    if (!t.used || t.group != group || t.sheet != sheet) continue;
    box.Add(t.x1, t.y1);
    box.Add(t.x2, t.y2);
  }
  for (const TNet& n : doc.SchNets) {
    if (n.used && n.group == group) AddWires(box, n.wires, sheet);
  }
  for (const TBus& b : doc.SchBuses) {
    if (b.used && b.group == group) AddWires(box, b.wires, sheet);
  }
  if (!box.any) return false;
  frame.left = box.left - 3.0;
  frame.top = box.top - 3.0;
  frame.right = box.right + 3.0;
  frame.bottom = box.bottom + 3.0;
  frame.x = (frame.left + frame.right) / 2.0;
  frame.y = (frame.top + frame.bottom) / 2.0;
  return true;
}

void DrawGroupFrameOnly(const Schematic& doc, int group, TView& v) {
  if (group < 0 || group >= static_cast<int>(doc.SchGroups.size())) return;
  // The pen width is set before the frame is looked for, so it changes even when nothing is drawn.
  ViewScaledPenWidth(v);
  TGroupFrame f;
  if (!GroupFrameOf(doc, group, v, f)) return;
  ViewLine(v, f.x - 3.0, f.y - 3.0, f.x + 3.0, f.y + 3.0);
  ViewLine(v, f.x - 3.0, f.y + 3.0, f.x + 3.0, f.y - 3.0);
  // `sx` and `sy` point into the frame: 1, 1 at the top left draws arms of 5 down and to the
  // right.
  auto corner = [&](double cx, double cy, double sx, double sy) {
    ViewMoveTo(v, cx, cy + 5.0 * sy);
    ViewLineTo(v, cx, cy);
    ViewLineTo(v, cx + 5.0 * sx, cy);
  };
  corner(f.left, f.top, 1.0, 1.0);
  corner(f.right, f.top, -1.0, 1.0);
  corner(f.right, f.bottom, -1.0, -1.0);
  corner(f.left, f.bottom, 1.0, -1.0);
}

void UpdateGroupPoint(Schematic& doc, int group, TView& v) {
  if (group < 0 || group >= static_cast<int>(doc.SchGroups.size())) return;
  TGroupFrame f;
  TSchGroup& g = doc.SchGroups[group];
  const bool any = GroupFrameOf(doc, group, v, f);
  g.x = any ? f.x : 0.0;
  g.y = any ? f.y : 0.0;
}

void DrawGroupFrame(Schematic& doc, int group, TView& v) {
  if (group < 0 || group >= static_cast<int>(doc.SchGroups.size())) return;
  UpdateGroupPoint(doc, group, v);
  DrawGroupFrameOnly(doc, group, v);
}

void DeselectAll(Schematic& doc) {
  for (TElement& e : doc.SchElements) e.selected = false;
  for (TNet& n : doc.SchNets) n.selected = false;
  for (TBus& b : doc.SchBuses) b.selected = false;
  for (TVia& p : doc.SchPorts) p.selected = false;
  for (TPShape& sh : doc.SchShapes) sh.selected = false;
  for (TPTable& t : doc.SchTables) t.selected = false;
  for (TSchGroup& g : doc.SchGroups) g.selected = false;
}

void SelectGroup(Schematic& doc, std::int32_t group, bool value) {
  if (group < 0 || group >= static_cast<std::int32_t>(doc.SchGroups.size())) return;
  doc.SchGroups[group].selected = value;
  ForEachGroupMemberRecord(doc, [&](auto& r) {
    if (r.used && r.group == group) r.selected = value;
  });
}

void DissolveGroup(Schematic& doc, int group) {
  if (group < 0 || group >= static_cast<int>(doc.SchGroups.size())) return;
  // Unused records are released too, so none still carries the number when the slot is taken
  // again.
  const std::int32_t id = doc.SchGroups[group].id;
  ForEachGroupMemberRecord(doc, [&](auto& r) {
    if (r.group == id) r.group = -1;
  });
  doc.SchGroups[group].used = false;
}

void PurgeEmptyGroups(Schematic& doc) {
  // Dissolving only clears flags and links and removes no slot, so the index stays valid through
  // the loop.
  for (std::size_t i = 0; i < doc.SchGroups.size(); ++i) {
    if (doc.SchGroups[i].used && !HasUsedMember(doc, static_cast<std::int32_t>(i)))
      DissolveGroup(doc, static_cast<int>(i));
  }
}

}  // namespace rozararez
