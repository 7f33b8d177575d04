/*
 * Gathers the drilled holes of pads, vias and mounting holes from a board, groups them by
 * diameter, gives each diameter a symbol number and marks each hole with its symbol, on screen or
 * as Gerber commands. The state lives in TGerberExport: CollectDrillHoles fills DrillHoles, and
 * CollectHoleDiameters must run after it, since it builds HoleSymbols from that list.
 * MarkDrillHoles then looks up each hole's symbol and hands both to a callback. Screen and file
 * output take their shapes from the same HoleSymbolStrokes.
 */
#include <cmath>

#include "layout/board/components.h"
#include "layout/output/gerber.h"
#include "layout/output/gerber_vias.h"

namespace layout {

// The index is the symbol number, in blocks of six: plain, boxed, diamond. HoleSymbolStrokes
// depends on this order; 8 is Box_Y because 8 - 6 = 2, the Y.
const char* const kHoleSymbolNames[kHoleSymbolCount] = {
    "Cross",         "X",          "Y",         "T",         "V",         "Clock",
    "Box_Cross",     "Box_X",      "Box_Y",     "Box_T",     "Box_V",     "Box_Clock",
    "Diamond_Cross", "Diamond_X",  "Diamond_Y", "Diamond_T", "Diamond_V", "Diamond_Clock"};

void CollectDrillHoles(TGerberExport& g, const Board& board, const TGerberOptions& o) {
  g.DrillHoles.clear();
  const std::size_t layers = board.BoardLayers.size();
  if (o.CB_Holes) {
    for (const TComponent& c : board.BoardComponents) {
      if (!c.alive) continue;
      // The first and last entries are skipped. Comparing i + 1 as a signed int keeps an empty
      // list from wrapping around.
      for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
        const TContact& pad = c.pads[static_cast<std::size_t>(i)];
        if (pad.number != i || pad.surface || !Drilled(pad.hole)) continue;
        g.DrillHoles.push_back({pad.hole, PadX(c, i), PadY(c, i), 1, 1, {}});
      }
    }
    for (const TNet& net : board.BoardNets) {
      if (!net.alive) continue;
      for (const TNLine& ch : net.chains)
        ForEachVia(net, ch, [&](const TViaSite& v) {
          if (!Drilled(v.Hole())) return;
          // A via that isn't through carries a mask of the layers it joins: layers 1 and 2 of four
          // give {0,1,1,0}.
          g.DrillHoles.push_back({v.Hole(), v.x, v.y, 1,
                                  static_cast<std::uint8_t>(v.through ? 1 : 0),
                                  ViaLayerMask(v, layers)});
        });
    }
  }
  if (o.CB_MtHoles)
    for (const TComponent& c : board.BoardComponents) {
      if (!c.alive) continue;
      for (int i = 1; i + 1 < static_cast<int>(c.holes.size()); ++i)
        if (c.holes[static_cast<std::size_t>(i)].live &&
            Drilled(c.holes[static_cast<std::size_t>(i)].holeDiameter))
          g.DrillHoles.push_back({c.holes[static_cast<std::size_t>(i)].holeDiameter,
                                  MountHoleX(c, i), MountHoleY(c, i), 0, 1, {}});
    }
  // Through holes were added with an empty layer list, which is filled here with one entry per
  // board layer. A via whose mask covers the whole board, such as {1,1} on two layers, turns into
  // a through hole.
  for (TDrillHole& h : g.DrillHoles) SettleHoleLayers(h.through, h.layers, layers);
}

bool SameHoleDiameter(const THoleSymbol& s, const TDrillHole& h) {
  return std::fabs(s.diameter - h.diameter) < 0.01;
}

// The first hole of a group sets its diameter, so the result depends on hole order: after 0.800,
// 0.808 joins it, but 0.816 is 0.016 away and opens a new entry. Rebuilding resets every symbol to
// -1, unassigned.
void CollectHoleDiameters(TGerberExport& g) {
  g.HoleSymbols.clear();
  for (const TDrillHole& h : g.DrillHoles) {
    bool found = false;
    for (const THoleSymbol& s : g.HoleSymbols)
      if (SameHoleDiameter(s, h)) {
        found = true;
        break;
      }
    if (!found) g.HoleSymbols.push_back({h.diameter, -1});
  }
}

int AutoAssignSymbols(TGerberExport& g) {
  // Diameters beyond the table get their own number too, which names no symbol: they are
  // assigned (and drawn without a mark) rather than left as "not assigned yet", which would
  // ask again at every drawing.
  int none = 0;
  for (std::size_t i = 0; i < g.HoleSymbols.size(); ++i) {
    g.HoleSymbols[i].symbol = static_cast<int>(i);
    if (i >= static_cast<std::size_t>(kHoleSymbolCount)) ++none;
  }
  return none;
}

// Returns -1 both for a diameter without an entry and for an entry not yet assigned.
int SymbolOfDiameter(const TGerberExport& g, double diameter) {
  // The same tolerance as the grouping: a hole that joined a diameter entry finds it again.
  for (const THoleSymbol& s : g.HoleSymbols)
    if (std::fabs(s.diameter - diameter) < 0.01) return s.symbol;
  return -1;
}

// Every stroke has at least two points, which the callers rely on when they read s[0] and s[1]. A
// number outside the table gives no strokes.
std::vector<std::vector<TDPoint>> HoleSymbolStrokes(int symbol, double X, double Y, double size) {
  const double h = size / 2.0, q = h / 2.0;
  using S = std::vector<TDPoint>;
  std::vector<S> out;
  const S cross1{{X, Y - h}, {X, Y + h}}, cross2{{X - h, Y}, {X + h, Y}};
  const S square{{X - h, Y - h}, {X + h, Y - h}, {X + h, Y + h}, {X - h, Y + h}, {X - h, Y - h}};
  const S diamond{{X, Y - h}, {X + h, Y}, {X, Y + h}, {X - h, Y}, {X, Y - h}};
  auto base = [&](int k) {
    switch (k) {
      case 0: out.push_back(cross1); out.push_back(cross2); break;
      case 1:
        out.push_back({{X - h, Y - h}, {X + h, Y + h}});
        out.push_back({{X + h, Y - h}, {X - h, Y + h}});
        break;
      case 2:
        out.push_back({{X - h, Y - h}, {X, Y}, {X + h, Y - h}});
        out.push_back({{X, Y}, {X, Y + h}});
        break;
      case 3: out.push_back(cross2); out.push_back({{X, Y}, {X, Y + h}}); break;
      case 4: out.push_back({{X - h, Y - h}, {X, Y}, {X + h, Y - h}}); break;
      case 5: out.push_back({{X, Y - h}, {X, Y}, {X + h, Y}}); break;
      default: break;
    }
  };
  if (symbol < 0 || symbol >= kHoleSymbolCount) return out;
  if (symbol < 6) {
    base(symbol);
  } else if (symbol < 12) {
    base(symbol - 6);
    // The outline goes last; DrawHoleSymbol recognises the box by that position.
    out.push_back(square);
  } else {
    switch (symbol) {
      // X, Y and V have diagonal arms that would stick out of the diamond at full size, so those
      // arms use q. With size 4, the arm end (1,1) lies exactly on the edge between (2,0) and
      // (0,2).
      case 13:
        out.push_back({{X - q, Y - q}, {X + q, Y + q}});
        out.push_back({{X + q, Y - q}, {X - q, Y + q}});
        break;
      case 14:
        out.push_back({{X - q, Y - q}, {X, Y}, {X + q, Y - q}});
        out.push_back({{X, Y}, {X, Y + h}});
        break;
      case 16: out.push_back({{X - q, Y - q}, {X, Y}, {X + q, Y - q}}); break;
      default: base(symbol - 12); break;  // Cross, T, Clock
    }
    out.push_back(diamond);
  }
  return out;
}

void DrawHoleSymbol(TExportView view, int symbol, bool fit, double x, double y, double size,
                    double lineWidth) {
  if (fit) {
    ViewClear(view.View);
    // Set before the pen width, which is multiplied by it. Height 240 and size 2 give a scale of
    // 100, so the symbol spans 200 and leaves 40 free.
    if (size > 0.0) view.View.Scale = (view.View.Height - 40) / size;
    ViewSetColor(view.View, common::clBlack);
  }
  ExportViewPenWidth(view, lineWidth * view.View.Scale);
  const bool boxed = symbol >= 6 && symbol < 12;
  auto strokes = HoleSymbolStrokes(symbol, x, y, size);
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const auto& s = strokes[i];
    if (boxed && i + 1 == strokes.size()) {
      const double h = size / 2.0;
      ExportViewFrameRect(view, x - h, y - h, x + h, y + h);
      continue;
    }
    ExportViewLine(view, s[0].x, s[0].y, s[1].x, s[1].y);
    for (std::size_t k = 2; k < s.size(); ++k) ExportViewLineTo(view, s[k].x, s[k].y);
  }
}

void SetSymbolAperture(TGerberExport& g, const TGerberOptions& o) {
  TDAperture a;
  a.DCode = 10;
  a.Name = "D10";
  a.Width = a.Height = o.SymbolLineWidth;
  // Replaces the whole aperture list; EmitHoleSymbol draws with this same width.
  g.Apertures = {a};
}

void EmitHoleSymbol(TGerberExport& g, const TGerberOptions& o, int symbol, double x, double y) {
  TDAperture a;
  a.Width = a.Height = o.SymbolLineWidth;
  for (const auto& s : HoleSymbolStrokes(symbol, x, y, o.SymbolSize)) {
    // The first two points form a segment and each later point continues from the last, so a
    // five-point box becomes one segment and three draws.
    AddGerberCommand(g, grSegment, {s[0], s[1]}, a);
    for (std::size_t k = 2; k < s.size(); ++k) AddGerberCommand(g, grDraw, {s[k]}, a);
  }
}

// Unmarked counts diameters without a symbol, UnmarkedHoles the holes passed over for that reason.
// The callback runs while DrillHoles is being iterated, so it must not add to or clear that list.
TMarkingResult MarkDrillHoles(TGerberExport& g, const Board& board, const TGerberOptions& o,
                              const TLayerFlags& f,
                              const std::function<void(const TDrillHole&, int symbol)>& mark) {
  TMarkingResult r;
  for (const THoleSymbol& s : g.HoleSymbols)
    if (s.symbol < 0) r.AutoAssigned = true;
  // One unassigned diameter is enough to renumber them all, including those already assigned. The
  // holes are collected afresh but the diameter list is kept, so a hole with a new diameter counts
  // as unmarked.
  if (r.AutoAssigned) {
    CollectDrillHoles(g, board, o);
    r.Unmarked = AutoAssignSymbols(g);
  }
  for (const TDrillHole& h : g.DrillHoles) {
    const bool pass = o.RadioGroup1 == 0 || (o.RadioGroup1 == 1 && h.plated) ||
                      (o.RadioGroup1 == 2 && !h.plated);
    if (!pass) continue;
    // A hole that isn't through is marked only if CopperAt holds for every layer it touches:
    // {0,1,1,0} needs both 1 and 2.
    if (!h.through) {
      bool all = true;
      for (std::size_t l = 0; l < h.layers.size(); ++l)
        if (h.layers[l] && !f.CopperAt(static_cast<int>(l))) all = false;
      if (!all) continue;
    }
    const int symbol = SymbolOfDiameter(g, h.diameter);
    if (symbol < 0 || symbol >= kHoleSymbolCount) {
      ++r.UnmarkedHoles;
      continue;
    }
    mark(h, symbol);
  }
  return r;
}

}  // namespace layout
