/*
 * Turns the board into a flat list of moves, draws, arcs, flashes and regions in output units.
 * BuildGerberCommands sets up the view and has WalkGerberLayers hand the objects to CommandSink,
 * which turns them into AddGerberCommand requests. There the points are converted, the aperture is
 * looked up and the pen position is kept, so that a move is added where a stroke starts elsewhere.
 * Texts and pictures become horizontal runs of dark cells first. Apertures must be selected
 * beforehand, because a request without a fitting one is refused and counted.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geom/arc3.h"
#include "common/rounding.h"
#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/output/gerber.h"
#include "layout/output/gerber_walk.h"

namespace layout {

namespace {

constexpr double kPenTolerance = 0.01;  // output units

// Each axis is tested by itself, so a pen off by 0.009 on both still counts as in place and no
// move is added.
bool PenAway(const TDPoint& pen, const TDPoint& p) {
  return std::fabs(pen.x - p.x) > kPenTolerance || std::fabs(pen.y - p.y) > kPenTolerance;
}

// The result is a position in Apertures, so sorting or merging that list after the commands are
// built would make them point at other tools.
int FindAperture(const TGerberExport& g, const TDAperture& t) {
  for (std::size_t i = 0; i < g.Apertures.size(); ++i)
    if (SameAperture(g.Apertures[i], t)) return static_cast<int>(i);
  return -1;
}

TGCommand Command(int kind, int aperture, std::uint8_t polarity, std::vector<TDPoint> pts) {
  TGCommand c;
  c.Kind = kind;
  c.Aperture = aperture;
  c.Polarity = polarity;
  c.Points = std::move(pts);
  return c;
}

TDAperture RoundAperture(double d, double hole = 0.0) {
  TDAperture a;
  a.Width = a.Height = d;
  a.Hole = hole;
  return a;
}

// Has to equal the raster entry SelectLayerApertures adds, so both take the step from the same
// option.
TDAperture RasterAperture(const TGerberOptions& o) {
  TDAperture a;
  a.Shape = 2;
  a.Width = a.Height = o.RecognizeStep;
  return a;
}

}  // namespace

bool StraightArc(const TDPoint& a, const TDPoint& b, const TDPoint& c) {
  // Over 30 m: no board has such an arc, and an inch file's 4.4 words end at 250 m.
  constexpr double kStraightRadius = 100000.0;
  TDPoint centre = common::Arc3Centre(a, b, c);
  common::Arc3PullInCentre(centre, a, b, c);
  // The limit is about 33 m at three units to the millimetre. The negated comparison also takes a
  // centre that is not a number as straight, which a plain >= would not.
  return !(common::PlainDistance(centre, a) < kStraightRadius);
}

bool GerberShapePicked(const TPShape& s, const TLayerFlags& f) {
  switch (s.layerKind) {
    case lkTopGraphics: return f.TopGraphics;
    case lkTopMarking: return f.TopMarking;
    case lkBottomGraphics: return f.BottomGraphics;
    case lkBottomMarking: return f.BottomMarking;
    // A shape on all layers goes out once any copper layer is picked, whatever its own signalLayer
    // says.
    case lkConductor: return f.CopperAt(s.signalLayer) || (s.allLayers && f.AnyCopper);
    default: return false;
  }
}

namespace {

// Sides 1 and 2 are the marking ones; CollectBoardApertures files the frame width by the same
// numbers.
bool TableSidePicked(int side, const TLayerFlags& f) {
  switch (side) {
    case 0: return f.TopGraphics;
    case 1: return f.TopMarking;
    case 2: return f.BottomMarking;
    case 3: return f.BottomGraphics;
    default: return false;
  }
}

// Every maximal run of dark cells in rows 1..h-2 and columns 1..w-2; place turns a cell into a
// board point.
template <class Dark, class Place>
void ScanRuns(std::vector<TRasterRun>& out, int w, int h, Dark dark, Place place) {
  for (int r = 1; r <= h - 2; ++r) {
    int c = 1;
    while (c <= w - 2) {
      if (!dark(c, r)) {
        ++c;
        continue;
      }
      // Dark cells 3, 4, 5 and 8 of a row give two runs, 3 to 5 and 8 to 8; a lone cell has both
      // ends on one point. The outermost cells are not looked at, so a raster under three cells
      // either way gives nothing.
      const int c1 = c;
      while (c + 1 <= w - 2 && dark(c + 1, r)) ++c;
      const TDPoint a = place(c1, r), b = place(c, r);
      out.push_back({a.x, a.y, b.x, b.y});
      ++c;
    }
  }
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  // A closing line feed adds no line, so "a\nb\n" gives two. An empty text still gives one empty
  // line.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// The pixel size of a text in a font, by the same sizing rule as the rasteriser.
bool MeasureText(const TGerberOptions& o, const std::string& font, int pixelSize,
                 const std::string& text, int& width, int& height) {
  return MeasureExportText(o.RasterCanvas, font, pixelSize, text, width, height);
}

}  // namespace

bool MeasureExportText(const TRasterCanvasMaker& maker, const std::string& font, int pixelSize,
                       const std::string& text, int& width, int& height) {
  if (!maker) return false;
  // One pixel is enough, since the canvas is only asked for the size of the text.
  auto canvas = maker(1, 1);
  if (!canvas) return false;
  canvas->font.name = font;
  canvas->font.size = std::max(1, pixelSize);
  width = canvas->TextWidth(text);
  height = canvas->TextHeight(text);
  return true;
}

// In mode 0 the order of the checks decides when several are set: no text wins, then refDes, value
// and type. Mode 1 falls through to an empty text.
std::string ExportLabelText(const TComponent& c, int mode, bool addl, const LabelMenuChecks& m) {
  if (mode == 0) {
    if (addl ? m.NA_NoText : m.N_NoText) return {};
    if (addl ? m.NA_LabelText : m.N_LabelText) return c.refDes;
    if (addl ? m.NA_ValueText : m.N_ValueText) return c.value;
    if (addl ? m.NA_NameText : m.N_NameText) return c.type;
    return {};
  }
  switch (mode) {
    case 2: return c.type;
    case 3: return c.refDes;
    case 4: return c.value;
    default: return {};
  }
}

int ExportLabelPlacement(bool addl, const LabelMenuChecks& m) {
  // The order of this array is the placement numbering that ComponentLabels switches on; the first
  // checked entry wins.
  const bool v[7] = {addl ? m.NFA_Center : m.NF_Center, addl ? m.NFA_Top : m.NF_Top,
                     addl ? m.NFA_Bottom : m.NF_Bottom, addl ? m.NFA_Left : m.NF_Left,
                     addl ? m.NFA_Right : m.NF_Right,   addl ? m.NFA_Corner : m.NF_Corner,
                     addl ? m.NFA_Size : m.NF_Size};
  for (int i = 0; i < 7; ++i)
    if (v[i]) return i + 1;
  return 1;
}

namespace {

enum class Place { Top, Bottom, Left, Right };

// Places the main label first, then the additional one. The side the main label took is kept in
// state, so that an additional label placed by size can go opposite to it.
void ComponentLabels(TGerberExport& g, const TGerberOptions& o, const TComponent& c) {
  const double X = c.x, Y = c.y, W = c.bodyWidth, H = c.bodyHeight;
  Place state = Place::Top;
  const double size = o.MarkFontSize;
  // Offset a runs along the text and b across it, away from the body for the side placements.
  // Board y grows downwards, so a label above the body subtracts b and one below adds it. Labels
  // left and right are turned by 90 degrees and read upwards, which is why a is subtracted from y
  // there.
  auto put = [&](int align, const std::string& text, double a, double b) {
    int anchor = 8, angle = 0;
    double x = X, y = Y;
    switch (align) {
      case 1:
        // A centred label turns with a body that is taller than wide.
        if (H > W) {
          angle = 90;
          x = X - b;
          y = Y - a;
        } else {
          x = X + a;
          y = Y - b;
        }
        break;
      case 2: anchor = 5; x = X + a; y = Y - H / 2 - b; break;
      case 4: anchor = 3; angle = 90; x = X - W / 2 - b; y = Y - a; state = Place::Left; break;
      case 3: anchor = 1; x = X + a; y = Y + H / 2 + b; state = Place::Bottom; break;
      case 5: anchor = 7; angle = 90; x = X + W / 2 + b; y = Y - a; state = Place::Right; break;
      case 6: anchor = 6; x = X + W / 2 + a; y = Y - H / 2 - b; break;
      // Placement 7 must be resolved to a side before this call, as it would draw nothing here.
      default: return;
    }
    VectorizeText(g, o, size, anchor, angle, x, y, o.MarkFontName, text);
  };
  for (int which = 0; which < 2; ++which) {
    const bool addl = which == 1;
    const int mode = addl ? c.addLabelContent : c.mainLabelContent;
    if (mode == 1) continue;
    const std::string text = ExportLabelText(c, mode, addl, o.Menu);
    if (text.empty()) continue;
    int align = addl ? c.addLabelPlacement : c.mainLabelPlacement;
    if (align == 0) align = ExportLabelPlacement(addl, o.Menu);
    const double a = addl ? c.addLabelDx : c.mainLabelDx;
    const double b = addl ? c.addLabelDy : c.mainLabelDy;
    if (align == 7 && !addl) {
      // Pixels per board unit. With a step of 0.3, size 5 gives 5 / 0.3 / 1.2 = 13.9, so 14
      // pixels, the size VectorizeText will use; a text 30 pixels wide is then 9 units.
      const double f = 1.0 / o.RecognizeStep;
      int tw = 0, th = 0;
      const bool wider =
          o.MarkTextWidthOnView
              ? o.MarkTextWidthOnView(text) > W
              : MeasureText(o, o.MarkFontName, common::RoundInt(size * f / 1.2), text, tw, th) &&
                    tw / f > W;
      // Only a tall body too narrow for its text sends the label to the right: 6 wide and 12 high
      // with a text of 9 does, while 12 by 12 keeps it on top. If the text cannot be measured it
      // goes on top as well.
      align = (H > W && wider) ? 5 : 2;
    } else if (align == 7) {
      // Takes the opposite side. Top is the starting value, so with a main label that is hidden,
      // centred or at the corner the additional one goes below.
      switch (state) {
        case Place::Top: align = 3; break;
        case Place::Bottom: align = 2; break;
        case Place::Left: align = 5; break;
        case Place::Right: align = 4; break;
      }
    }
    put(align, text, a, b);
  }
}

// Each line becomes a text of its own, since alignment depends on the width of that line. The line
// pitch is measured once for the whole cell.
void TableTexts(TGerberExport& g, const TGerberOptions& o, const TPTable& t,
                const sheets::TSField& cell) {
  const std::vector<std::string> lines = SplitLines(cell.text);
  const double p = o.RecognizeStep;
  const int px = common::RoundInt(cell.fontSize / p / 1.2);
  int tw = 0, th = 0;
  if (!MeasureText(o, cell.fontName, px, cell.text, tw, th)) return;
  const double TH = th * p;
  const double x1 = cell.left, y1 = cell.top, x2 = cell.right, y2 = cell.bottom;
  const double n = static_cast<double>(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    int lw = 0, lh = 0;
    MeasureText(o, cell.fontName, px, lines[k], lw, lh);
    const double TW = lw * p;
    // Offset of the line's top edge from the middle of the cell: three lines with a pitch of 6
    // start at -9, -3 and 3, which centres the block.
    const double across = (static_cast<double>(k) - n / 2.0) * TH;
    // Values outside 0 to 2 are pulled in, so 5 aligns like 2. Alignments 0 and 2 keep 3 units,
    // one millimetre, from the cell edge.
    const int al = std::clamp(cell.alignment, 0, 2);
    double x = 0, y = 0;
    int angle = 0, anchor = 0;
    // In each turn the anchor names the corner of the raster where the turned text has its own top
    // left corner. At 90 degrees the text runs upwards from the bottom left, so alignment 0 starts
    // at y2 - 3 and later lines move right. At 180 and 270 degrees later lines move the other way,
    // hence the minus before across.
    switch (t.rotation & 3) {
      case 0:
        y = across + (y1 + y2) / 2;
        x = al == 0 ? x1 + 3 : al == 1 ? (x1 + x2) / 2 - TW / 2 : x2 - 3 - TW;
        break;
      case 1:
        angle = 90; anchor = 6;
        x = across + (x1 + x2) / 2;
        y = al == 0 ? y2 - 3 : al == 1 ? (y1 + y2) / 2 + TW / 2 : y1 + 3 + TW;
        break;
      case 2:
        angle = 180; anchor = 4;
        y = (y1 + y2) / 2 - across;
        x = al == 0 ? x2 - 3 : al == 1 ? (x1 + x2) / 2 + TW / 2 : x1 + 3 + TW;
        break;
      default:
        angle = 270; anchor = 2;
        x = (x1 + x2) / 2 - across;
        y = al == 0 ? y1 + 3 : al == 1 ? (y1 + y2) / 2 - TW / 2 : y2 - 3 - TW;
        break;
    }
    VectorizeText(g, o, cell.fontSize, anchor, angle, x, y, cell.fontName, lines[k]);
  }
}

}  // namespace

// Has to come before any command is added, because GerberTransform reads both the extents and the
// unit mode stored here.
void CreateGerberView(TGerberExport& g, const Board& board, const TGerberOptions& o,
                      const TView& source) {
  ExportViewCreate(g.GerberView, source, o.CB_Mirror, o.OriginX, o.OriginY,
                   DesignExtents(board));
  g.MetricMode = o.RG_Metric;
}

// Board y grows downwards and output y upwards, so y is measured from MaxY; a mirrored view
// measures x from its right edge. Division by 3 gives millimetres and by 25.4 inches: 228.6 units
// from the left edge are 76.2 mm or 3 inches.
TDPoint GerberTransform(const TGerberExport& g, double x, double y) {
  const TExportView& v = g.GerberView;
  double ox = v.Mirror ? v.MaxX - x : x - v.MinX;
  double oy = v.MaxY - y;
  ox /= 3.0;
  oy /= 3.0;
  if (g.MetricMode == 0) {
    ox /= 25.4;
    oy /= 25.4;
  }
  return {ox, oy};
}

void AddGerberCommand(TGerberExport& g, int kind, const std::vector<TDPoint>& points,
                      const TDAperture& aperture, std::uint8_t polarity) {
  std::vector<TDPoint> p;
  p.reserve(points.size());
  for (const TDPoint& q : points) p.push_back(GerberTransform(g, q.x, q.y));
  int ap = -1;
  // Relies on the order of GerberRequest: everything from grDraw to grFlash needs an aperture,
  // while moves and regions carry -1. A new request that draws with a tool must lie within this
  // range.
  if (kind >= grDraw && kind <= grFlash) {
    ap = FindAperture(g, aperture);
    // Drawing with whatever aperture happens to be selected would put copper of the wrong size
    // on the board; the object is left out and counted so that the export can say so.
    if (ap < 0) {
      ++g.RefusedObjects;
      return;
    }
  }
  auto& out = g.GerberCommands;
  TDPoint& pen = g.GerberPen;
  switch (kind) {
    case grMove:
      if (p.empty()) return;
      out.push_back(Command(gcMove, -1, polarity, {p[0]}));
      pen = p[0];
      break;
    case grDraw:
      if (p.empty()) return;
      // Starts wherever the pen is, so the caller must have put it there with a move or an earlier
      // stroke.
      out.push_back(Command(gcDraw, ap, polarity, {p[0]}));
      pen = p[0];
      break;
    case grSegment:
      if (p.size() < 2) return;
      // Segments that join share their point: A to B and B to C give one move and two draws.
      if (PenAway(pen, p[0])) out.push_back(Command(gcMove, -1, polarity, {p[0]}));
      out.push_back(Command(gcDraw, ap, polarity, {p[1]}));
      pen = p[1];
      break;
    case grArc:
      if (p.size() < 3) return;
      if (PenAway(pen, p[0])) out.push_back(Command(gcMove, -1, polarity, {p[0]}));
      // Holds a point on the way and the end point; the start is the pen position, which the line
      // above ensures.
      out.push_back(Command(gcArc, ap, polarity, {p[1], p[2]}));
      pen = p[2];
      break;
    case grEllipse: {
      if (p.size() < 2) return;
      const TDPoint c{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
      const double rx = std::fabs(p[1].x - p[0].x) / 2, ry = std::fabs(p[1].y - p[0].y) / 2;
      // The outline starts at mid height on the side of the first corner.
      const TDPoint s{p[0].x, c.y};
      if (PenAway(pen, s)) out.push_back(Command(gcMove, -1, polarity, {s}));
      // Equal sides within 0.01 output units make a circle, written as one arc through the
      // opposite side and back to its start.
      if (std::fabs(std::fabs(p[1].x - p[0].x) - std::fabs(p[1].y - p[0].y)) < 0.01) {
        out.push_back(Command(gcArc, ap, polarity, {{p[1].x, c.y}, s}));
        pen = s;
      } else {
        // The strokes go round from the side the move went to, so that a box given right to
        // left does not start with a stroke across the ellipse.
        const double a0 = p[0].x <= p[1].x ? std::numbers::pi : 0.0;
        // Ninety strokes of 4 degrees each; the last one comes back to the starting point and
        // closes the outline.
        for (int i = 1; i <= 90; ++i) {
          const double a = a0 - i * std::numbers::pi / 45.0;
          out.push_back(
              Command(gcDraw, ap, polarity, {{c.x + rx * std::cos(a), c.y + ry * std::sin(a)}}));
        }
        pen = out.back().Points[0];
      }
      break;
    }
    case grFlash:
      if (p.empty()) return;
      out.push_back(Command(gcFlash, ap, polarity, {p[0]}));
      pen = p[0];
      break;
    case grRegion:
      if (p.empty()) return;
      out.push_back(Command(gcRegion, -1, polarity, std::move(p)));
      break;
    default: break;
  }
}

// Fills a move and a draw into two slots that must exist already; at() throws otherwise. It always
// moves, without asking where the pen is, and it neither refuses nor counts a missing aperture, so
// the caller checks that first. Polarity is left as found, which is dark for fresh slots.
void AddGerberSegment(TGerberExport& g, const TDAperture& aperture, std::size_t index, double x1,
                      double y1, double x2, double y2) {
  const TDPoint a = GerberTransform(g, x1, y1), b = GerberTransform(g, x2, y2);
  const int ap = FindAperture(g, aperture);
  TGCommand& m = g.GerberCommands.at(index);
  TGCommand& d = g.GerberCommands.at(index + 1);
  m.Kind = gcMove;
  m.Aperture = -1;
  m.Points = {a};
  d.Kind = gcDraw;
  d.Aperture = ap;
  d.Points = {b};
  g.GerberPen = b;
}

// Draws the text black on white at one pixel per raster step, reads the pixels back and adds their
// dark runs to RasterRuns. Without a canvas maker, a text or a positive step it adds nothing.
void VectorizeText(TGerberExport& g, const TGerberOptions& o, double size, int anchor, int angle,
                   double x, double y, const std::string& fontName, const std::string& text) {
  if (!o.RasterCanvas || text.empty() || o.RecognizeStep <= 0.0) return;
  const double p = o.RecognizeStep, f = 1.0 / p;
  const int px = std::max(1, common::RoundInt(size * f / 1.2));
  int tw = 0, th = 0;
  if (!MeasureText(o, fontName, px, text, tw, th)) return;
  // Leaves 8 pixels free on each side; the start points and anchors below count on that border.
  int w = tw + 16, h = th + 16;
  if (angle == 90 || angle == 270) std::swap(w, h);
  auto canvas = o.RasterCanvas(w, h);
  if (!canvas) return;
  canvas->brush.color = common::clWhite;
  canvas->brush.style = platform::BrushStyle::Solid;
  canvas->FillRect(0, 0, w, h);
  canvas->font.name = fontName;
  canvas->font.size = px;
  canvas->font.color = common::clBlack;
  // The font takes its angle in tenths of a degree.
  canvas->font.escapement = angle * 10;
  canvas->transparentBackground = true;
  // The start is the corner of the raster where the turned text begins, 8 pixels in from both
  // edges.
  switch (angle) {
    case 90: canvas->TextOut(8, h - 8, text); break;
    case 180: canvas->TextOut(w - 8, h - 8, text); break;
    case 270: canvas->TextOut(w - 8, 8, text); break;
    default: canvas->TextOut(8, 8, text); break;
  }
  // Anchors 0 to 7 go clockwise round the text from its top left corner, and 8 is its middle. With
  // a step of 0.3 and a raster 100 pixels wide, anchor 2 at x = 100 gives x0 = 100 - 92 * 0.3 =
  // 72.4, so the text ends at pixel 92, exactly on x.
  double x0 = x - 8 * p, y0 = y - 8 * p;
  if (anchor == 1 || anchor == 5 || anchor == 8) x0 = x - (w / 2.0) * p;
  if (anchor == 2 || anchor == 3 || anchor == 4) x0 = x - (w - 8) * p;
  if (anchor == 3 || anchor == 7 || anchor == 8) y0 = y - (h / 2.0) * p;
  if (anchor == 4 || anchor == 5 || anchor == 6) y0 = y - (h - 8) * p;
  // In a mirrored view the pixels are reversed here and GerberTransform turns them back, so the
  // text stays readable. With both switches on it is mirrored along with the board.
  const bool flip = o.CB_Mirror != o.CB_FlipText;
  std::vector<std::uint8_t> dark(static_cast<std::size_t>(w) * h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const int src = flip ? w - 1 - c : c;
      // Black on white has about the same value in every channel, so the low byte is enough. The
      // limit lies above half of 255, so that grey edge pixels of thin strokes still count as
      // dark.
      dark[static_cast<std::size_t>(r) * w + c] = (canvas->GetPixel(src, r) & 0xFF) < 156;
    }
  ScanRuns(
      g.RasterRuns, w, h, [&](int c, int r) { return dark[static_cast<std::size_t>(r) * w + c] != 0; },
      [&](int c, int r) { return TDPoint{x0 + c * p, y0 + r * p}; });
}

void VectorizePicture(TGerberExport& g, const Board& board, const TGerberOptions& o, int slot,
                      double x1, double y1, double x2, double y2) {
  if (slot < 0 || slot >= static_cast<int>(board.BoardPictures.size())) return;
  const auto& bmp = board.BoardPictures[static_cast<std::size_t>(slot)].bitmap;
  if (!bmp || bmp->width <= 0 || bmp->height <= 0 || o.RecognizeStep <= 0.0) return;
  const double p = o.RecognizeStep;
  // A box drawn from right to left or upwards shows the picture mirrored, as the board draws
  // it: the raster covers the box and reads the bitmap from its far side.
  const bool flipX = x2 < x1, flipY = y2 < y1;
  if (flipX) std::swap(x1, x2);
  if (flipY) std::swap(y1, y2);
  // A box narrower or lower than half a step rounds to no cells and draws nothing.
  const int w = common::RoundInt((x2 - x1) / p), h = common::RoundInt((y2 - y1) / p);
  if (w <= 0 || h <= 0) return;
  // Nearest-pixel stretch, as a plain stretch of the bitmap gives without smoothing.
  auto dark = [&](int c, int r) {
    if (flipX) c = w - 1 - c;
    if (flipY) r = h - 1 - r;
    // The product is formed in 64 bits so that a large bitmap on a fine raster does not overflow.
    // Cell 9 of 10 on a bitmap 4 wide reads pixel 9 * 4 / 10 = 3.
    const int sx = std::min(bmp->width - 1, static_cast<int>(static_cast<long long>(c) * bmp->width / w));
    const int sy = std::min(bmp->height - 1, static_cast<int>(static_cast<long long>(r) * bmp->height / h));
    const common::TColor px = bmp->At(sx, sy);
    // Dark means that the three channels add up to less than 376 of 765, an average of about 125.
    return static_cast<int>(px & 0xFF) + static_cast<int>((px >> 8) & 0xFF) +
               static_cast<int>((px >> 16) & 0xFF) < 376;
  };
  ScanRuns(g.RasterRuns, w, h, dark, [&](int c, int r) {
    // Spreads the cells over the real box instead of multiplying by the step, so rounding does not
    // change the picture's size: a box 1.0 wide at step 0.3 has 3 cells, 0.333 apart.
    return TDPoint{x1 + (x2 - x1) * c / w, y1 + (y2 - y1) * r / h};
  });
}

// Starts from an empty RasterRuns, so repeated calls do not pile up. The runs follow a fixed
// order: labels, table cells, text shapes, then pictures.
void CollectRasterRuns(TGerberExport& g, const Board& board, const TGerberOptions& o,
                       const TLayerFlags& f,
                       const std::function<void(const TDPoint& a, const TDPoint& b)>& frameLine) {
  g.RasterRuns.clear();
  if (o.CB_Text)
    for (const TComponent& c : board.BoardComponents)
      if (c.alive && (c.bottomSide ? f.BottomMarking : f.TopMarking)) ComponentLabels(g, o, c);
  if (o.CB_Tables)
    for (const TPTable& t : board.BoardTables) {
      if (!t.alive || !TableSidePicked(t.layer, f)) continue;
      for (const auto& column : t.cells)
        for (const sheets::TSField& cell : column) {
          // The frame goes out before the text and does not depend on it, so a cell whose text
          // cannot be measured still gets its frame. A null callback leaves frames out.
          if (frameLine) frameLine({cell.left, cell.top}, {cell.right, cell.bottom});
          TableTexts(g, o, t, cell);
        }
    }
  for (const TPShape& s : board.BoardShapes) {
    if (!s.alive || !GerberShapePicked(s, f) || s.points.empty()) continue;
    if (s.type == stText && o.CB_Text)
      VectorizeText(g, o, s.fontSize, 0, (s.rotation & 3) * 90, s.points[0].x, s.points[0].y,
                    s.fontName, s.text);
  }
  for (const TPShape& s : board.BoardShapes) {
    // A picture needs two corners, where a text shape needs just its one point.
    if (!s.alive || !GerberShapePicked(s, f) || s.points.size() < 2) continue;
    if (s.type == stPicture && o.CB_Pictures)
      VectorizePicture(g, board, o, s.picture, s.points[0].x, s.points[0].y, s.points[1].x,
                       s.points[1].y);
  }
}

namespace {

// The pad's vertices on the board, sized by (sx, sy) along the board axes: the turn is the one
// every pad drawing uses.
std::vector<TDPoint> PadPolygon(const TComponent& c, int i, double sx, double sy) {
  const TContact& pad = c.pads[static_cast<std::size_t>(i)];
  const double x = PadX(c, i), y = PadY(c, i);
  std::vector<TDPoint> pts;
  for (const TDPoint& v : pad.polygon) {
    // The vertex is turned first and scaled afterwards, so sx and sy act along the board axes
    // whatever the rotation.
    const TDPoint d = common::PadVertexOffset(v, pad, c.rotation);
    pts.push_back({x + d.x * sx, y + d.y * sy});
  }
  return pts;
}

// The growth is added once to each dimension, so 0.3 per side means 0.6 here. It has to agree with
// what SelectLayerApertures added or took off, or FindAperture finds nothing.
TDAperture PadAperture(const TComponent& c, int i, double grow, double hole) {
  TDAperture a;
  a.Shape = c.pads[static_cast<std::size_t>(i)].shape;
  a.Width = PadSizeX(c, i, 10.0) + grow;
  a.Height = PadSizeY(c, i, 10.0) + grow;
  a.Hole = hole;
  return a;
}

// The file's side of the walk: every object becomes the requests of the command list.
class CommandSink final : public TGerberSink {
 public:
  CommandSink(TGerberExport& g, const TGerberOptions& o) : g_(g), o_(o) {}

  void Segment(const TDPoint& a, const TDPoint& b, double width, TStroke) override {
    AddGerberCommand(g_, grSegment, {a, b}, RoundAperture(width));
  }
  // Needs at least one point. Unlike Segment it always begins with a move, even if the pen is
  // there already.
  void Path(const std::vector<TDPoint>& points, double width, TStroke) override {
    const TDAperture a = RoundAperture(width);
    AddGerberCommand(g_, grMove, {points[0]}, a);
    for (std::size_t i = 1; i < points.size(); ++i) AddGerberCommand(g_, grDraw, {points[i]}, a);
  }
  void FrameRect(const TDPoint& p1, const TDPoint& p2, double width, TStroke use) override {
    const TDAperture a = RoundAperture(width);
    // A table frame always starts with a move; an outline goes on from where the pen is.
    if (use == TStroke::Table) {
      AddGerberCommand(g_, grMove, {p1}, a);
      AddGerberCommand(g_, grDraw, {{p2.x, p1.y}}, a);
    } else {
      AddGerberCommand(g_, grSegment, {p1, {p2.x, p1.y}}, a);
    }
    // Each draw goes on from the corner before it, so the order of corners matters; the last one
    // returns to p1 and closes the frame.
    AddGerberCommand(g_, grDraw, {p2}, a);
    AddGerberCommand(g_, grDraw, {{p1.x, p2.y}}, a);
    AddGerberCommand(g_, grDraw, {p1}, a);
  }
  void Arc(const TDPoint& a, const TDPoint& b, const TDPoint& c, double width, TStroke) override {
    const TDAperture ap = RoundAperture(width);
    if (StraightArc(a, b, c)) {
      AddGerberCommand(g_, grSegment, {a, b}, ap);
      AddGerberCommand(g_, grDraw, {c}, ap);
      return;
    }
    AddGerberCommand(g_, grArc, {a, b, c}, ap);
  }
  void EllipseFrame(const TDPoint& a, const TDPoint& b, double width, TStroke) override {
    AddGerberCommand(g_, grEllipse, {a, b}, RoundAperture(width));
  }
  void FilledRect(const TDPoint& a, const TDPoint& b, double, TStroke) override {
    // Corners go round the box in turn, as two swapped ones would make the region cross itself.
    // The empty aperture is only a filler, since regions look none up.
    AddGerberCommand(g_, grRegion, {a, {b.x, a.y}, b, {a.x, b.y}}, {});
  }
  // The box gives only the centre; the size looked up is the separate aperture size.
  void FilledEllipse(const TDPoint& a, const TDPoint& b, double apertureWidth,
                     double apertureHeight, double, TStroke) override {
    TDAperture e;
    e.Width = apertureWidth;
    e.Height = apertureHeight;
    AddGerberCommand(g_, grFlash, {{(a.x + b.x) / 2, (a.y + b.y) / 2}}, e);
  }
  void Polygon(const std::vector<TDPoint>& points, double, TStroke) override {
    AddGerberCommand(g_, grRegion, points, {});
  }
  void Disc(double x, double y, double d, double hole) override {
    AddGerberCommand(g_, grFlash, {{x, y}}, RoundAperture(d, hole));
  }
  void Pad(const TComponent& c, int i, double grow, bool hole) override {
    const TContact& pad = c.pads[static_cast<std::size_t>(i)];
    const double x = PadX(c, i), y = PadY(c, i);
    if (pad.shape == common::psPolygon) {
      // Turns the growth into a factor per axis: a pad 6 wide with 0.6 of growth is scaled by 1.1.
      const double w0 = PadSizeX(c, i, 10.0), h0 = PadSizeY(c, i, 10.0);
      AddGerberCommand(g_, grRegion, PadPolygon(c, i, (w0 + grow) / w0, (h0 + grow) / h0), {});
      // The clear flash must follow the region, as it takes away only what is already laid down.
      // Other pads carry the hole in their aperture instead.
      if (hole) AddGerberCommand(g_, grFlash, {{x, y}}, RoundAperture(pad.hole), 1);
    } else {
      AddGerberCommand(g_, grFlash, {{x, y}}, PadAperture(c, i, grow, hole ? pad.hole : 0.0));
    }
  }
  void Runs(const std::vector<TRasterRun>& runs) override {
    if (runs.empty()) return;
    const TDAperture ra = RasterAperture(o_);
    // Looked up once for all runs, because AddGerberSegment does not refuse by itself; without the
    // aperture every run counts as refused.
    if (FindAperture(g_, ra) < 0) {
      g_.RefusedObjects += static_cast<int>(runs.size());
      return;
    }
    const std::size_t base = g_.GerberCommands.size();
    // Grows the list once, with two slots per run: run 3 fills base + 6 and base + 7.
    g_.GerberCommands.resize(base + 2 * runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const TRasterRun& r = runs[i];
      AddGerberSegment(g_, ra, base + 2 * i, r.x1, r.y1, r.x2, r.y2);
    }
  }
  void HoleSymbol(const TDrillHole& h, int symbol) override {
    EmitHoleSymbol(g_, o_, symbol, h.x, h.y);
  }

 private:
  // Both are references, so the export and the options must outlive the sink.
  TGerberExport& g_;
  const TGerberOptions& o_;
};

}  // namespace

bool AnyGerberLayerChosen(const TGerberOptions& o) {
  return std::find(o.Selected.begin(), o.Selected.end(), true) != o.Selected.end();
}

// Rebuilds the list from GerberLayers and Apertures as they stand, so both must be up to date. The
// view comes before the walk because every point passes through it. The pen starts at the output
// origin, so a first segment that begins there gets no move.
void BuildGerberCommands(TGerberExport& g, const Board& board, const TGerberOptions& o) {
  g.GerberPen = {0.0, 0.0};
  CreateGerberView(g, board, o);
  g.GerberCommands.clear();
  g.RefusedObjects = 0;
  CommandSink sink(g, o);
  const TMarkingResult r = WalkGerberLayers(g, board, o, GerberLayerFlags(g, board, o), sink);
  // Other exports leave the result of the last drill drawing in place.
  if (o.CB_Drills) g.LastMarking = r;
}

}  // namespace layout
