#include "rozararez/editor/selection.h"

#include <algorithm>
#include <limits>

#include "common/view/hittest.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"
#include "sheets/page_settings.h"

namespace rozararez {

namespace {

bool GroupMarked(const Schematic& doc, std::int32_t group) {
  return group >= 0 && group < static_cast<std::int32_t>(doc.SchGroups.size()) &&
         doc.SchGroups[static_cast<std::size_t>(group)].mark;
}

void MarkGroup(Schematic& doc, std::int32_t group, bool selected) {
  if (group < 0 || group >= static_cast<std::int32_t>(doc.SchGroups.size())) return;
  SelectGroup(doc, group, selected);
  doc.SchGroups[static_cast<std::size_t>(group)].mark = true;
}

template <class Record>
void ClickSelect(Schematic& doc, std::vector<Record>& records, int slot, bool shiftDown) {
  if (slot < 0 || slot >= static_cast<int>(records.size())) return;
  if (!records[slot].used || GroupMarked(doc, records[slot].group)) return;
  if (!shiftDown && !records[slot].selected) DeselectAll(doc);
  Record& r = records[slot];
  r.selected = shiftDown ? !r.selected : true;
  if (r.group >= 0) MarkGroup(doc, r.group, r.selected);
}

template <class Record>
void ToggleInBand(Schematic& doc, Record& r) {
  if (GroupMarked(doc, r.group)) return;
  r.selected = !r.selected;
  if (r.group >= 0) MarkGroup(doc, r.group, r.selected);
}

struct Band {
  double x1, y1, x2, y2, scale;
  bool Holds(double x, double y) const {
    return view::PointNearSegmentBox({x, y}, {x1, y1}, {x2, y2}, scale);
  }
};

// At least one wire on the sheet and every point of those wires in the band.
bool WiresInBand(const std::vector<TNLine>& wires, std::int32_t sheet, const Band& band) {
  bool any = false;
  for (const TNLine& w : wires) {
    if (w.sheet != sheet) continue;
    any = true;
    for (const TWirePoint& p : w.points)
      if (!band.Holds(p.x, p.y)) return false;
  }
  return any;
}

// Calls f(record) for every used, selected element, port, shape and table on the current sheet,
// then every used, selected net and bus with a wire there, in that order.
template <class Doc, class F>
void ForEachSelectedOnSheet(Doc& doc, F&& f) {
  const std::int32_t sheet = doc.CurSheet;
  for (auto& r : doc.SchElements)
    if (r.used && r.selected && r.sheet == sheet) f(r);
  for (auto& r : doc.SchPorts)
    if (r.used && r.selected && r.sheet == sheet) f(r);
  for (auto& r : doc.SchShapes)
    if (r.used && r.selected && r.sheet == sheet) f(r);
  for (auto& r : doc.SchTables)
    if (r.used && r.selected && r.sheet == sheet) f(r);
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used && doc.SchNets[i].selected &&
        NetOnCurrentSheet(doc, static_cast<int>(i)))
      f(doc.SchNets[i]);
  for (std::size_t i = 0; i < doc.SchBuses.size(); ++i)
    if (doc.SchBuses[i].used && doc.SchBuses[i].selected &&
        BusOnCurrentSheet(doc, static_cast<int>(i)))
      f(doc.SchBuses[i]);
}

void ScrollBarChange(TEditorContext& ctx, TScrollBar& bar, double& scroll, int position) {
  bar.Position = position;
  if (ctx.Editor != nullptr && Panning(*ctx.Editor)) return;
  scroll = position * 10.0;
  ctx.View.Flags.RedrawFlag = true;
  if (ctx.State.AutoScrollDir < 0) return;
  bool widened = false;
  if (position == bar.Min) {
    --bar.Min;
    widened = true;
  }
  if (position == bar.Max && bar.Max < std::numeric_limits<std::int32_t>::max()) {
    ++bar.Max;
    widened = true;
  }
  if (widened) ctx.Host.ShowScrollBars();
}

}  // namespace

void ClearGroupMarks(Schematic& doc) {
  for (TSchGroup& g : doc.SchGroups)
    if (g.used) g.mark = false;
}

void ClickSelectElement(Schematic& doc, int slot, bool shiftDown) {
  ClickSelect(doc, doc.SchElements, slot, shiftDown);
}
void ClickSelectNet(Schematic& doc, int slot, bool shiftDown) {
  ClickSelect(doc, doc.SchNets, slot, shiftDown);
}
void ClickSelectBus(Schematic& doc, int slot, bool shiftDown) {
  ClickSelect(doc, doc.SchBuses, slot, shiftDown);
}
void ClickSelectPort(Schematic& doc, int slot, bool shiftDown) {
  ClickSelect(doc, doc.SchPorts, slot, shiftDown);
}
void ClickSelectShape(Schematic& doc, int slot, bool shiftDown) {
  ClickSelect(doc, doc.SchShapes, slot, shiftDown);
}
void ClickSelectTable(Schematic& doc, int slot, bool shiftDown) {
  ClickSelect(doc, doc.SchTables, slot, shiftDown);
}

void SelectInRect(Schematic& doc, double x1, double y1, double x2, double y2, double mainScale) {
  const Band band{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                  mainScale};
  const std::int32_t sheet = doc.CurSheet;
  for (TElement& e : doc.SchElements)
    if (e.used && e.sheet == sheet && band.Holds(e.x, e.y)) ToggleInBand(doc, e);
  for (TNet& n : doc.SchNets)
    if (n.used && WiresInBand(n.wires, sheet, band)) ToggleInBand(doc, n);
  for (TBus& b : doc.SchBuses)
    if (b.used && WiresInBand(b.wires, sheet, band)) ToggleInBand(doc, b);
  for (TVia& p : doc.SchPorts)
    if (p.used && p.sheet == sheet && band.Holds(p.x, p.y)) ToggleInBand(doc, p);
  for (TPShape& s : doc.SchShapes) {
    if (!s.used || s.sheet != sheet) continue;
    if (std::all_of(s.points.begin(), s.points.end(),
                    [&](const TDPoint& p) { return band.Holds(p.x, p.y); }))
      ToggleInBand(doc, s);
  }
  for (TPTable& t : doc.SchTables) {
    if (!t.used || t.sheet != sheet) continue;
    if (band.x1 <= t.x1 && band.x2 >= t.x2 && band.y1 <= t.y1 && band.y2 >= t.y2)
      ToggleInBand(doc, t);
  }
}

void GroupSelection(Schematic& doc) {
  const std::int32_t g = NewGroup(doc);
  ForEachSelectedOnSheet(doc, [g](auto& r) { r.group = g; });
  PurgeEmptyGroups(doc);
}

void UngroupSelection(Schematic& doc) {
  ForEachGroupMemberRecord(doc, [](auto& r) {
    if (r.used && r.selected) r.group = -1;
  });
  PurgeEmptyGroups(doc);
}

bool CanGroupSelection(const Schematic& doc) {
  bool first = true;
  bool result = false;
  std::int32_t group = -1;
  ForEachSelectedOnSheet(doc, [&](const auto& r) {
    if (first) {
      group = r.group;
      first = false;
    } else if (r.group != group || r.group == -1) {
      result = true;
    }
  });
  return result;
}

bool AnyGroupSelected(const Schematic& doc) {
  return std::any_of(doc.SchGroups.begin(), doc.SchGroups.end(),
                     [](const TSchGroup& g) { return g.used && g.selected; });
}

bool AnySelectedOnSheet(const Schematic& doc) {
  bool any = false;
  ForEachSelectedOnSheet(doc, [&](const auto&) { any = true; });
  return any;
}

void DeleteSelection(Schematic& doc, TSheetToolHost* editor, const SchOptions& opt) {
  // Hidden power and ground parts sit on no sheet; shown, their wires go with the rest.
  {
    const ShownPowerGnd shown(doc, opt);
    const std::int32_t sheet = doc.CurSheet;
    for (int i = 0; i < static_cast<int>(doc.SchElements.size()); ++i) {
      const TElement& e = doc.SchElements[i];
      if (e.used && e.selected && e.sheet == sheet) DeleteElement(doc, i);
    }
    for (int i = 0; i < static_cast<int>(doc.SchPorts.size()); ++i) {
      const TVia& p = doc.SchPorts[i];
      if (p.used && p.selected && p.sheet == sheet) DeletePort(doc, i);
    }
    for (TPShape& s : doc.SchShapes)
      if (s.used && s.selected && s.sheet == sheet) InitShape(s);
    for (TPTable& t : doc.SchTables)
      if (t.used && t.selected && t.sheet == sheet) InitTable(t);
    for (int i = 0; i < static_cast<int>(doc.SchNets.size()); ++i)
      if (doc.SchNets[i].used && doc.SchNets[i].selected && NetOnCurrentSheet(doc, i))
        DeleteNetOnSheet(doc, i);
    for (int i = 0; i < static_cast<int>(doc.SchBuses.size()); ++i)
      if (doc.SchBuses[i].used && doc.SchBuses[i].selected && BusOnCurrentSheet(doc, i))
        DeleteBusOnSheet(doc, i);
    for (int i = 0; i < static_cast<int>(doc.SchNets.size()); ++i)
      if (doc.SchNets[i].used) RebuildNetPins(doc, i);
  }
  PurgeEmptyGroups(doc);
  UpdatePortLinks(doc, opt);
  // A wire being drawn no longer starts at a pin that may be gone.
  if (TLineEntry* entry = editor != nullptr ? LineEntry(*editor) : nullptr) entry->ForgetStart();
}

void AddSheet(Schematic& doc, const std::string& sheetWord) {
  const int count = static_cast<int>(doc.SheetNames.size()) + 1;
  doc.SheetNames.push_back(sheetWord + " " + std::to_string(count));
  sheets::SetSheetCount(doc.Pages, count);
}

bool SheetHasObjects(const Schematic& doc, std::int32_t sheet) {
  // Drawings and tables count too: a sheet deleted with them is lost work, and the question
  // before deleting a sheet that holds anything is the only warning the user gets.
  // Hidden power and ground parts and their wires belong to the sheet they were hidden on.
  const std::int32_t hidden = PowerGndSheet(sheet);
  auto on = [&](std::int32_t s) { return s == sheet || s == hidden; };
  auto wiresOn = [&](const std::vector<TNLine>& wires) {
    return std::any_of(wires.begin(), wires.end(), [&](const TNLine& w) { return on(w.sheet); });
  };
  return std::any_of(doc.SchElements.begin(), doc.SchElements.end(),
                     [&](const TElement& e) { return e.used && on(e.sheet); }) ||
         std::any_of(doc.SchPorts.begin(), doc.SchPorts.end(),
                     [&](const TVia& p) { return p.used && p.sheet == sheet; }) ||
         std::any_of(doc.SchShapes.begin(), doc.SchShapes.end(),
                     [&](const TPShape& s) { return s.used && s.sheet == sheet; }) ||
         std::any_of(doc.SchTables.begin(), doc.SchTables.end(),
                     [&](const TPTable& t) { return t.used && t.sheet == sheet; }) ||
         std::any_of(doc.SchNets.begin(), doc.SchNets.end(),
                     [&](const TNet& n) { return n.used && wiresOn(n.wires); }) ||
         std::any_of(doc.SchBuses.begin(), doc.SchBuses.end(),
                     [&](const TBus& b) { return b.used && wiresOn(b.wires); });
}

void ScrollBar1Change(TEditorContext& ctx, int position) {
  ScrollBarChange(ctx, ctx.View.ScrollBar1, ctx.View.MainView.OriginX, position);
}

void ScrollBar2Change(TEditorContext& ctx, int position) {
  ScrollBarChange(ctx, ctx.View.ScrollBar2, ctx.View.MainView.OriginY, position);
}

void TabSet1Change(TEditorContext& ctx, int index) {
  ctx.Model.CurSheet = index;
  ctx.View.Flags.RedrawFlag = true;
}

}  // namespace rozararez
