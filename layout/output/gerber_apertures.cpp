/*
 * Works out the apertures a Gerber file needs. CollectBoardApertures reads the board into
 * BoardApertures, tagged by usage; SelectLayerApertures copies and resizes those the picked layers
 * use into Apertures, and MergeApertures drops equal ones. AssignApertureCodes then numbers what
 * is left. The picks are matched to the layer list by position, so BuildGerberLayers has to run
 * before the picks are read. The matching functions share one tolerance with the command builder,
 * which finds its apertures again by shape and size.
 */
#include <algorithm>
#include <cmath>

#include "common/numformat.h"
#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/output/gerber.h"
#include "layout/output/gerber_vias.h"

namespace layout {

namespace {

// In internal units, three to the millimetre, so sizes up to about 0.0033 mm apart count as one.
constexpr double kTolerance = 0.01;

bool Near(double a, double b) { return std::fabs(a - b) <= kTolerance; }

TDAperture Round(double d, int usage, double hole = 0.0) {
  TDAperture a;
  a.Shape = 0;
  a.Width = d;
  a.Height = d;
  a.Hole = hole;
  a.Usage = usage;
  return a;
}

// The usage is part of the test, so one size can be listed once per usage; SelectLayerApertures
// picks by usage and needs both entries. Of sizes within the tolerance the first one met stays.
template <class Pred>
void AddUnique(std::vector<TDAperture>& list, const TDAperture& a, Pred matches) {
  for (const TDAperture& e : list)
    if (e.Usage == a.Usage && matches(e)) return;
  list.push_back(a);
}

// Route barriers would land in graphics here, so the caller skips them first.
int ShapeUsage(int layerKind) {
  switch (layerKind) {
    case lkTopMarking:
    case lkBottomMarking: return auMarking;
    case lkConductor: return auCopper;
    default: return auGraphics;
  }
}

// The name of the aperture of D code `code`. Appended rather than a literal + a temporary
// string, of which g++ 12 warns falsely (-Wrestrict) once it is inlined in an optimised build.
std::string ApertureName(int code) {
  std::string name = "D";
  name += std::to_string(code);
  return name;
}

}  // namespace

// The order is fixed, as GerberLayerFlags knows the top mask and top paste by their positions 2
// and 3. A board of two layers gives 12 entries: four for the top, two copper, four for the
// bottom, then border and filled board.
void BuildGerberLayers(TGerberExport& g, const Board& board, const TMessageLookup& messages) {
  auto msg = [&](int n) { return messages ? messages(n) : std::string(); };
  const int n = static_cast<int>(board.BoardLayers.size());
  g.GerberLayers.clear();
  g.GerberLayers.push_back({msg(33), 4, -1});
  g.GerberLayers.push_back({msg(34), 3, -1});
  g.GerberLayers.push_back({msg(35), 2, 0});
  g.GerberLayers.push_back({msg(36), 1, 0});
  for (int k = 0; k < n; ++k) g.GerberLayers.push_back({board.BoardLayers[k].name, 0, k});
  // A single layer is its own bottom, so it gets no second set of masks; GerberLayerFlags opens
  // both sides from the one entry.
  if (n > 1) {
    g.GerberLayers.push_back({msg(38), 1, n - 1});
    g.GerberLayers.push_back({msg(37), 2, n - 1});
    g.GerberLayers.push_back({msg(121), 3, n});
    g.GerberLayers.push_back({msg(120), 4, n});
  }
  g.GerberLayers.push_back({msg(127), 5, 1});
  g.GerberLayers.push_back({msg(39), 5, -1});
}

TLayerFlags GerberLayerFlags(const TGerberExport& g, const Board& board, const TGerberOptions& o) {
  TLayerFlags f;
  f.Copper.assign(board.BoardLayers.size(), false);
  // Stops at the shorter list, so entries without a switch count as not picked.
  for (std::size_t i = 0; i < g.GerberLayers.size() && i < o.Selected.size(); ++i) {
    if (!o.Selected[i]) continue;
    const TGLayer& l = g.GerberLayers[i];
    switch (l.Kind) {
      case 0:
        if (l.Index >= 0 && l.Index < static_cast<int>(f.Copper.size())) {
          f.Copper[l.Index] = true;
          f.AnyCopper = true;
        }
        break;
      // Side goes by list position, not by Index: an entry inserted ahead of the top paste would
      // turn it into the bottom paste here.
      case 1: (i == 3 ? f.TopPaste : f.BottomPaste) = true; break;
      case 2: (i == 2 ? f.TopMask : f.BottomMask) = true; break;
      case 3: (l.Index < 0 ? f.TopMarking : f.BottomMarking) = true; break;
      case 4: (l.Index < 0 ? f.TopGraphics : f.BottomGraphics) = true; break;
      case 5: (l.Index < 0 ? f.Board : f.Border) = true; break;
      default: break;
    }
  }
  // One copper layer is the top and the bottom at once: its mask and paste open the pads of the
  // components on either side, as its copper carries them.
  if (f.Copper.size() == 1) {
    f.TopMask = f.BottomMask = f.TopMask || f.BottomMask;
    f.TopPaste = f.BottomPaste = f.TopPaste || f.BottomPaste;
  }
  return f;
}

bool OpeningFits(double width, double height, double hole) {
  return width > 0.0 && height > 0.0 && hole < std::min(width, height);
}

bool SameAperture(const TDAperture& a, const TDAperture& b) {
  return a.Shape == b.Shape && Near(a.Width, b.Width) && Near(a.Height, b.Height) &&
         Near(a.Hole, b.Hole);
}

// Apertures lie along the board axes, so a pad 3 wide and 6 high that is turned matches an entry 6
// wide and 3 high. A surface pad asks for a hole of exactly 0, which is what CollectBoardApertures
// stores for it.
bool MatchPadAperture(const TDAperture& a, const TContact& pad, bool turned) {
  if (a.Shape != pad.shape) return false;
  const double w = turned ? pad.height : pad.width;
  const double h = turned ? pad.width : pad.height;
  if (!Near(a.Width, w) || !Near(a.Height, h)) return false;
  return pad.surface ? a.Hole == 0.0 : Near(a.Hole, pad.hole);
}

bool MatchViaAperture(const TDAperture& a, double diameter, double ring) {
  return a.Shape == 0 && Near(a.Width, diameter) && Near(a.Height, diameter) &&
         Near(a.Hole, diameter - 2.0 * ring);
}

// A hole up to the tolerance still passes as solid here, whereas MatchMountHoleAperture accepts
// only exactly 0.
bool MatchRoundAperture(const TDAperture& a, double diameter) {
  return a.Shape == 0 && Near(a.Width, diameter) && Near(a.Height, diameter) &&
         a.Hole <= kTolerance;
}

bool MatchMountHoleAperture(const TDAperture& a, double diameter) {
  return a.Shape == 0 && Near(a.Width, diameter) && Near(a.Height, diameter) && a.Hole == 0.0;
}

// Starts the list afresh and ignores which layers are picked. The silk, border and table widths
// and the table and hole switches are applied here, so a change to one of them needs this run
// again before SelectLayerApertures.
void CollectBoardApertures(TGerberExport& g, const Board& board, const TGerberOptions& o) {
  auto& list = g.BoardApertures;
  list.clear();
  list.push_back(Round(o.SilkWidth, auMarking));
  list.push_back(Round(o.BorderWidth, auBorder));
  auto addRound = [&](double d, int usage) {
    AddUnique(list, Round(d, usage), [&](const TDAperture& e) { return MatchRoundAperture(e, d); });
  };
  if (o.CB_Tables) {
    // A table on a marking side draws its frame with the marking apertures, so its width is
    // gathered under the usage of the side it lies on; otherwise its frame finds no aperture.
    for (const TPTable& t : board.BoardTables)
      if (t.alive) addRound(o.TableWidth, (t.layer == 1 || t.layer == 2) ? auMarking : auGraphics);
  }
  for (const TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    // Each stretch takes its width from its end point, so the loop starts at 1 and a chain of one
    // point adds nothing.
    for (const TNLine& ch : net.chains)
      for (std::size_t k = 1; k < ch.points.size(); ++k) addRound(ch.points[k].width, auCopper);
  }
  for (const TPlane& p : board.BoardPlanes)
    if (p.alive && p.poured) addRound(p.lineWidth, auCopper);
  for (const TPShape& s : board.BoardShapes) {
    if (!s.alive || s.layerKind == lkRouteBarrier) continue;
    const int usage = ShapeUsage(s.layerKind);
    // Texts and pictures are stroked with the raster square, and regions carry no aperture, so
    // such shapes add nothing.
    switch (s.type) {
      case stLine:
      case stArc3:
      case stRect:
      case stEllipse:
      case stPolyline: addRound(s.lineWidth, usage); break;
      case stFilledEllipse:
        if (s.points.size() >= 2) {
          TDAperture a;
          // The size of the box, whichever corner the drawing started from.
          a.Width = std::fabs(s.points[1].x - s.points[0].x);
          a.Height = std::fabs(s.points[1].y - s.points[0].y);
          a.Usage = usage;
          // Compared exactly, so two ellipses 0.005 apart are both listed; MergeApertures joins
          // them later.
          AddUnique(list, a, [&](const TDAperture& e) {
            return e.Shape == 0 && e.Hole == 0.0 && e.Width == a.Width && e.Height == a.Height;
          });
        }
        break;
      default: break;
    }
  }
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    // The first and last slots are passed over, as in the shape and hole lists below, so a list of
    // two entries or fewer gives nothing.
    for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
      const TContact& pad = c.pads[i];
      if (pad.number != i) continue;
      // Shapes 0 to 2 can be flashed in one go. Other pads go out as regions, and all they need
      // from this list is a round aperture to clear their hole.
      if (pad.shape <= 2) {
        TDAperture a;
        a.Shape = pad.shape;
        a.Width = PadSizeX(c, i, 10.0);
        a.Height = PadSizeY(c, i, 10.0);
        a.Hole = pad.surface ? 0.0 : pad.hole;
        a.Usage = auPads;
        const bool turned = IsPadTurned(c, i);
        AddUnique(list, a, [&](const TDAperture& e) { return MatchPadAperture(e, pad, turned); });
      } else if (!pad.surface && o.CB_Holes) {
        TDAperture a = Round(pad.hole, auPads);
        a.PadHole = true;
        AddUnique(list, a, [&](const TDAperture& e) { return SameAperture(e, a) && e.PadHole; });
      }
    }
    // Filled ellipses of the component graphics are flashed; their apertures are gathered here
    // so that the marking layers can draw them.
    for (std::size_t i = 1; i + 1 < c.shapes.size(); ++i) {
      const TComShape& s = c.shapes[i];
      if (s.kind != common::skFillEllipse) continue;
      // An odd quarter turn swaps the shares of the body: a shape 0.5 by 0.2 in a body 10 wide and
      // 20 high becomes 0.2 * 10 = 2 wide and 0.5 * 20 = 10 high.
      const bool odd = (c.rotation & 1) != 0;
      TDAperture a;
      a.Width = std::fabs(odd ? (s.y2 - s.y1) * c.bodyWidth : (s.x2 - s.x1) * c.bodyWidth);
      a.Height = std::fabs(odd ? (s.x2 - s.x1) * c.bodyHeight : (s.y2 - s.y1) * c.bodyHeight);
      a.Usage = auMarking;
      AddUnique(list, a, [&](const TDAperture& e) { return SameAperture(e, a); });
    }
  }
  for (const TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (const TNLine& ch : net.chains)
      ForEachVia(net, ch, [&](const TViaSite& v) {
        // The ring is taken off both sides: diameter 2.4 with ring 0.6 leaves a hole of 1.2.
        // MatchViaAperture uses the same sum.
        const double d = v.diameter, r = v.ring;
        AddUnique(list, Round(d, auVias, d - 2.0 * r),
                  [&](const TDAperture& e) { return MatchViaAperture(e, d, r); });
      });
  }
  for (const TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    for (std::size_t i = 1; i + 1 < c.holes.size(); ++i) {
      const TComHole& h = c.holes[i];
      if (!h.live) continue;
      const double d = h.holeDiameter;
      AddUnique(list, Round(d, auMountHoles),
                [&](const TDAperture& e) { return MatchMountHoleAperture(e, d); });
    }
  }
}

// One board aperture may go out several times, as copper, mask and paste size. The result carries
// no codes yet, so AssignApertureCodes must follow. A drill drawing needs none of this and leaves
// early with its symbol aperture.
void SelectLayerApertures(TGerberExport& g, const TGerberOptions& o) {
  if (o.CB_Drills) {
    SetSymbolAperture(g, o);
    return;
  }
  bool copper = false, paste = false, mask = false, marking = false, graphics = false,
       boardFill = false, border = false;
  for (std::size_t i = 0; i < g.GerberLayers.size() && i < o.Selected.size(); ++i) {
    if (!o.Selected[i]) continue;
    const TGLayer& l = g.GerberLayers[i];
    switch (l.Kind) {
      case 0: copper = true; break;
      case 1: paste = true; break;
      case 2: mask = true; break;
      case 3: marking = true; break;
      case 4: graphics = true; break;
      case 5: (l.Index < 0 ? boardFill : border) = true; break;
      default: break;
    }
  }
  const double s = o.Swell, m = o.PasteMargin;
  auto& out = g.Apertures;
  out.clear();
  for (const TDAperture& b : g.BoardApertures) {
    const bool padOrVia = (b.Usage == auPads && o.CB_Pads) || (b.Usage == auVias && o.CB_Vias);
    if (copper) {
      if (b.Usage == auCopper) out.push_back(b);
      if (padOrVia) {
        // Without holes, pads that differ only in their hole become equal, and the merge at the
        // end joins them.
        TDAperture a = b;
        if (!o.CB_Holes) a.Hole = 0.0;
        out.push_back(a);
      }
    }
    if (mask && padOrVia) {
      // The swell counts on each side: a pad 4.8 by 3 with swell 0.3 opens 5.4 by 3.6, with no
      // hole.
      TDAperture a = b;
      a.Width += 2.0 * s;
      a.Height += 2.0 * s;
      a.Hole = 0.0;
      if (OpeningFits(a.Width, a.Height)) out.push_back(a);
    }
    if (paste && padOrVia && !b.PadHole) {
      // The margin shrinks the outside but not the hole. A round pad of 2.0 with margin 0.3
      // becomes 1.4, so a hole of 1.0 stays and one of 1.5 leaves no opening.
      TDAperture a = b;
      a.Width -= 2.0 * m;
      a.Height -= 2.0 * m;
      if (!o.CB_Holes) a.Hole = 0.0;
      if (OpeningFits(a.Width, a.Height, a.Hole)) out.push_back(a);
    }
    if (paste && padOrVia && b.PadHole && o.CB_Holes) out.push_back(b);
    if (graphics && b.Usage == auGraphics) out.push_back(b);
    if (marking && b.Usage == auMarking) out.push_back(b);
    if (o.CB_MtHoles && (boardFill || mask) && b.Usage == auMountHoles) out.push_back(b);
    if (border && b.Usage == auBorder) out.push_back(b);
  }
  // Added whether or not a picked layer holds a text. Shape and size must agree with
  // RasterAperture in the command builder, or the runs are refused.
  if (o.CB_Text || o.CB_Pictures || o.CB_Tables) {
    TDAperture r;
    r.Shape = 2;
    r.Width = r.Height = o.RecognizeStep;
    r.Raster = true;
    out.push_back(r);
  }
  MergeApertures(out);
}

// Keeps the first of each group and the order of the rest. Usage is not compared, since commands
// look apertures up by shape, size and hole.
void MergeApertures(std::vector<TDAperture>& apertures) {
  std::vector<TDAperture> kept;
  for (const TDAperture& a : apertures) {
    bool dup = false;
    for (const TDAperture& k : kept)
      if (SameAperture(k, a)) {
        dup = true;
        break;
      }
    if (!dup) kept.push_back(a);
  }
  apertures = std::move(kept);
}

// Shapes from 3 up get no code and leave no gap: if the third of four entries is one, the codes
// are 10, 11 and 12. Codes set earlier through SetApertureCode are overwritten.
void AssignApertureCodes(std::vector<TDAperture>& apertures) {
  int k = 0;
  for (TDAperture& a : apertures) {
    if (a.Shape >= 3) continue;
    a.DCode = 10 + k++;
    a.Name = ApertureName(a.DCode);
  }
}

// Accepts a code that another aperture has; ApertureCodeTaken is the test for that.
bool SetApertureCode(std::vector<TDAperture>& apertures, int index, int code) {
  if (index < 0 || index >= static_cast<int>(apertures.size())) return false;
  if (code < 10) code = 10;
  apertures[static_cast<std::size_t>(index)].DCode = code;
  apertures[static_cast<std::size_t>(index)].Name = ApertureName(code);
  return true;
}

bool ApertureCodeTaken(const std::vector<TDAperture>& apertures, int index) {
  if (index < 0 || index >= static_cast<int>(apertures.size())) return false;
  const int code = apertures[static_cast<std::size_t>(index)].DCode;
  // An empty name marks an aperture without a code, so its DCode does not count as taken.
  for (int i = 0; i < static_cast<int>(apertures.size()); ++i)
    if (i != index && !apertures[static_cast<std::size_t>(i)].Name.empty() &&
        apertures[static_cast<std::size_t>(i)].DCode == code)
      return true;
  return false;
}

std::vector<std::pair<std::string, std::string>> ApertureGridRows(
    const std::vector<TDAperture>& apertures, double unitFactor, const std::string& unitLabel,
    char decimalSeparator, const TMessageLookup& messages) {
  auto msg = [&](int n) { return messages ? messages(n) : std::string(); };
  auto len = [&](double v) {
    return common::FormatLength(v, unitFactor, decimalSeparator);
  };
  std::vector<std::pair<std::string, std::string>> rows;
  // One row per aperture in list order, so a row number is also the index SetApertureCode expects.
  for (const TDAperture& a : apertures) {
    // Appended piece by piece, as ApertureName is.
    std::string t = a.Shape == 0 ? msg(2) : a.Shape == 1 ? msg(3) : msg(4);
    t.append(" ").append(len(a.Width)).append(" ").append(unitLabel);
    t.append("  X  ").append(len(a.Height)).append(" ").append(unitLabel);
    if (a.Hole > 0.01) t.append(",  ").append(msg(5)).append(": D ").append(len(a.Hole)).append(" ").append(unitLabel);
    rows.emplace_back(t, a.Name);
  }
  return rows;
}

}  // namespace layout
