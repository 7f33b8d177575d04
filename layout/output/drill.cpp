/*
 * Gathers the holes of live components and nets into one list, groups them into tools by diameter
 * and turns both into a drill program or a preview. The steps share one TDrillExport and build on
 * each other: holes are collected first, tools are derived from them, and the tools need numbers
 * before DrillFileText accepts them. OrderDrillUnits regroups the holes by the tool list, so it
 * too runs after the tools are collected. The file and the preview pass the holes through the same
 * filter, DrillUnitTaken.
 */
#include "layout/output/drill.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "common/filebuffer.h"
#include "common/geom/gaps.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/output/decimal.h"
#include "layout/output/gerber_vias.h"
#include "layout/output/origin_marker.h"
#include "layout/view/helpers.h"

namespace layout {

namespace {

// Not transitive: 1.000 matches 1.006 and 1.006 matches 1.012, but 1.000 does not match 1.012.
bool SameDiameter(double a, double b) { return std::fabs(a - b) < kDrillTolerance; }

// A drill coordinate: the sign, then at least six digits.
std::string Coordinate(char axis, std::int64_t v) {
  // The sign comes off before padding so that the zeros stand between it and the digits: -42 on X
  // gives X-000042. Zero takes a plus, and longer numbers are written in full.
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  std::string out(1, axis);
  out += v < 0 ? '-' : '+';
  out += digits;
  return out;
}

}  // namespace

void CollectDrillUnits(TDrillExport& d, const Board& board, const TDrillOptions& o) {
  d.DrillUnits.clear();
  const std::size_t layers = board.BoardLayers.size();
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    if (o.CB_Pads)
      for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
        // The first and last slots are never read, and a pad counts only when its number equals
        // its slot.
        const TContact& pad = c.pads[static_cast<std::size_t>(i)];
        // A through pad without a drill is drilled nowhere: a tool of no diameter would stand
        // in the program, with hits where the drill drawing and the DXF file show no hole.
        if (pad.number != i || pad.surface || !Drilled(pad.hole)) continue;
        d.DrillUnits.push_back({PadX(c, i), PadY(c, i), pad.hole, 1, 1, {}});
      }
    if (o.CB_MtHoles)
      for (int i = 1; i + 1 < static_cast<int>(c.holes.size()); ++i) {
        const TComHole& h = c.holes[static_cast<std::size_t>(i)];
        if (h.live && Drilled(h.holeDiameter))
          d.DrillUnits.push_back({MountHoleX(c, i), MountHoleY(c, i), h.holeDiameter, 1, 0, {}});
      }
  }
  if (o.CB_Vias)
    for (const TNet& net : board.BoardNets) {
      if (!net.alive) continue;
      for (const TNLine& chain : net.chains)
        ForEachVia(net, chain, [&](const TViaSite& v) {
          if (!Drilled(v.Hole())) return;
          d.DrillUnits.push_back({v.x, v.y, v.Hole(), static_cast<std::uint8_t>(v.through ? 1 : 0),
                                  1, ViaLayerMask(v, layers)});
        });
    }
  // Runs over the whole list at the end, because pads and mounting holes were added with empty
  // layer lists.
  for (THUnit& h : d.DrillUnits) SettleHoleLayers(h.through, h.layers, layers);
}

void CollectDrillTools(TDrillExport& d) {
  d.DrillTools.clear();
  for (const THUnit& h : d.DrillUnits)
    if (ToolOfDiameter(d, h.diameter) < 0) d.DrillTools.push_back({h.diameter, -1});
}

void AutoNumberTools(TDrillExport& d) {
  for (std::size_t i = 0; i < d.DrillTools.size(); ++i)
    d.DrillTools[i].number = static_cast<std::int32_t>(i + 1);
}

bool SetToolNumber(TDrillExport& d, int index, int number) {
  if (index < 0 || index >= static_cast<int>(d.DrillTools.size())) return false;
  // Raised before the duplicate check, so asking for 0 is refused while another tool holds 1.
  if (number < 1) number = 1;
  for (int i = 0; i < static_cast<int>(d.DrillTools.size()); ++i)
    if (i != index && d.DrillTools[static_cast<std::size_t>(i)].number == number) return false;
  d.DrillTools[static_cast<std::size_t>(index)].number = number;
  return true;
}

int ToolOfDiameter(const TDrillExport& d, double diameter) {
  for (std::size_t i = 0; i < d.DrillTools.size(); ++i)
    if (SameDiameter(d.DrillTools[i].diameter, diameter)) return static_cast<int>(i);
  return -1;
}

std::string ToolCode(int number) {
  if (number < 1) return {};
  return (number < 10 ? "T0" : "T") + std::to_string(number);
}

std::vector<std::pair<std::string, std::string>> ToolGridRows(
    const TDrillExport& d, double unitFactor, const std::string& unitLabel, char decimalSeparator,
    const std::function<std::string(int)>& messages) {
  std::vector<std::pair<std::string, std::string>> rows;
  rows.emplace_back(messages(28), messages(77));
  for (const TDrillTool& t : d.DrillTools)
    rows.emplace_back(messages(30) + " " +
                          common::FormatLength(t.diameter, unitFactor, decimalSeparator) + " " +
                          unitLabel,
                      ToolCode(t.number));
  if (d.DrillTools.empty()) rows.emplace_back();
  return rows;
}

void OrderDrillUnits(TDrillExport& d) {
  std::vector<std::vector<THUnit>> groups(d.DrillTools.size());
  // A hole within the tolerance of two tools joins the group of each: drilled again by a bit
  // that differs from its own by less than the tolerance, it comes out the same hole.
  for (const THUnit& h : d.DrillUnits)
    for (std::size_t t = 0; t < d.DrillTools.size(); ++t)
      if (SameDiameter(d.DrillTools[t].diameter, h.diameter)) groups[t].push_back(h);
  // The list is rebuilt from the groups, so a hole that fits no tool drops out here.
  d.DrillUnits.clear();
  for (auto& g : groups) {
    // Greedy chain: the group's first hole stays first, and each step swaps the nearest remaining
    // hole into the next place. Holes at x = 0, 5, 1 on one line come out as 0, 1, 5.
    for (std::size_t j = 0; j + 1 < g.size(); ++j) {
      std::size_t best = j + 1;
      double bestDistance = common::DistanceNonZero({g[j].x, g[j].y}, {g[best].x, g[best].y});
      for (std::size_t k = j + 2; k < g.size(); ++k) {
        const double dist = common::DistanceNonZero({g[j].x, g[j].y}, {g[k].x, g[k].y});
        if (dist < bestDistance) {
          bestDistance = dist;
          best = k;
        }
      }
      std::swap(g[j + 1], g[best]);
    }
    for (THUnit& h : g) d.DrillUnits.push_back(std::move(h));
  }
}

bool DrillUnitTaken(const THUnit& h, const TDrillOptions& o) {
  const bool kind = o.RG_HoleTypes == 0 || (o.RG_HoleTypes == 1 && h.plated) ||
                    (o.RG_HoleTypes == 2 && !h.plated);
  if (!kind) return false;
  // A through hole needs no layer selected. Another hole passes only if each layer it spans is
  // selected, so one spanning slots 0 and 1 fails when only 0 is; a slot past the end of
  // SelectedLayers counts as not selected.
  if (h.through) return true;
  for (std::size_t l = 0; l < h.layers.size(); ++l)
    if (h.layers[l] && (l >= o.SelectedLayers.size() || !o.SelectedLayers[l])) return false;
  return true;
}

TExportView DrillExportView(const Board& board, const TDrillOptions& o, const TView& source) {
  TExportView e;
  ExportViewCreate(e, source, o.CB_Mirror, o.OriginX, o.OriginY, DesignExtents(board));
  return e;
}

std::string DrillFileText(const TDrillExport& d, const Board& board, const TDrillOptions& o) {
  std::set<int> numbers;
  for (const TDrillTool& t : d.DrillTools) {
    if (t.number < 1) throw DrillWriteError("tool without a number");
    if (!numbers.insert(t.number).second)
      throw DrillWriteError("tool number used twice: " + ToolCode(t.number));
  }
  const bool mm = o.RG_Metric == 1;
  std::string out;
  auto line = [&](const std::string& s) {
    out += s;
    out += "\r\n";
  };
  line("M48");
  line(mm ? "METRIC,0000.00" : "INCH");
  for (const TDrillTool& t : d.DrillTools) {
    // Three internal units make a millimetre. A diameter of 2.4 becomes 0.8 in metric, or 0.0315
    // in inches after rounding to four decimals.
    const double v = mm ? common::RoundHalfEvenReal(t.diameter / 3.0 * 1000.0) / 1000.0
                        : common::RoundHalfEvenReal(t.diameter / 25.4 / 3.0 * 10000.0) / 10000.0;
    line(ToolCode(t.number) + "C" + FormatDecimal(v));
  }
  line("%");
  const TExportView e = DrillExportView(board, o);
  // Coordinates are whole hundredths of a millimetre or ten-thousandths of an inch: 30 units from
  // the edge give 1000 in metric and 3937 in inches.
  const double s = mm ? 100.0 : 10000.0;
  const double unit = mm ? 3.0 : 3.0 * 25.4;
  int current = -1;
  // The last coordinates written under the current tool (none yet: `have…` false). Not
  // std::optional: g++ 12 warns falsely (-Wmaybe-uninitialized) of its comparison once inlined.
  std::int64_t lastX = 0, lastY = 0;
  bool haveX = false, haveY = false;
  for (const THUnit& h : d.DrillUnits) {
    if (!DrillUnitTaken(h, o)) continue;
    // The current tool stays in use as long as it fits the hole, so a tool line appears only on a
    // change.
    if (current < 0 || !SameDiameter(d.DrillTools[static_cast<std::size_t>(current)].diameter,
                                     h.diameter)) {
      const int t = ToolOfDiameter(d, h.diameter);
      if (t < 0) continue;  // no tool drills it: the list is stale
      current = t;
      line(ToolCode(d.DrillTools[static_cast<std::size_t>(t)].number));
      // Forces both coordinates out for the first hole under the new tool, even where they repeat
      // the last ones.
      haveX = haveY = false;
    }
    // Y is measured from MaxY, so it grows in the file as the board's y falls; mirroring measures
    // X from MaxX instead of MinX.
    const double X = (o.CB_Mirror ? e.MaxX - h.x : h.x - e.MinX) / unit;
    const double Y = (e.MaxY - h.y) / unit;
    const std::int64_t x = common::RoundHalfEven(X * s), y = common::RoundHalfEven(Y * s);
    // An axis that has not moved is left out. The rounded integers are compared, so a shift too
    // small to show in the file counts as none.
    if (!haveX || x != lastX) {
      out += Coordinate('X', x);
      lastX = x;
      haveX = true;
    }
    if (!haveY || y != lastY) {
      out += Coordinate('Y', y);
      lastY = y;
      haveY = true;
    }
    out += "\r\n";
  }
  line("T00");
  line("M30");
  return out;
}

void WriteDrillFile(const TDrillExport& d, const Board& board, const TDrillOptions& o,
                    const std::filesystem::path& path) {
  // The text is complete before the target is touched, so a refused tool list cannot damage an
  // existing file.
  const std::string text = DrillFileText(d, board, o);
  common::TFileBuffer buf;
  buf.bytes.assign(text.begin(), text.end());
  common::SaveFileBuffer(buf, path);
}

// Needs only the collected holes, so it works before any tool exists or has a number.
void DrawDrillPreview(const TDrillExport& d, const TDrillOptions& o, TExportView& view) {
  ViewSetColor(view.View, common::clBlack);
  for (const THUnit& h : d.DrillUnits) {
    if (!DrillUnitTaken(h, o)) continue;
    const double r = h.diameter / 2.0;
    ExportViewEllipse(view, h.x - r, h.y - r, h.x + r, h.y + r);
  }
  DrawOriginMarker(view);
}

}  // namespace layout
