#include "layout/board/components.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "common/color.h"
#include "common/padgen.h"
#include "common/patternops.h"
#include "common/rounding.h"

namespace layout {

namespace {

constexpr TColor kTopMarking = common::RGB(0, 150, 0);
constexpr TColor kBottomMarking = common::RGB(0, 0, 150);
constexpr TColor kPaleWhite = common::RGB(240, 240, 240);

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

bool IsPadSlot(const TComponent& c, int pad) {
  return pad >= 1 && static_cast<std::size_t>(pad) + 1 < c.pads.size();
}

bool IsLive(const TComponent& c, std::size_t pad) { return common::IsLivePad(c.pads, pad); }

// Pad 1 names the first live pad; slot 1 itself when no pad is live.
int ResolvePad(const TComponent& c, int pad) {
  if (pad != 1) return pad;
  for (std::size_t i = 1; i + 1 < c.pads.size(); ++i)
    if (IsLive(c, i)) return static_cast<int>(i);
  return 1;
}

double PadSizeAlong(const TComponent& c, int pad, double scale, bool alongX) {
  if (!c.alive || !IsPadSlot(c, pad)) return 0.0;
  const TContact& p = c.pads[static_cast<std::size_t>(pad)];
  const bool turned = common::IsPadTurned(p, c.rotation);
  double size = (alongX != turned) ? p.width : p.height;
  if (scale > 0.0 && size * scale < 2.0) size = 2.0 / scale;
  return size;
}

bool IsPrintingOrPreview(const TView& v) {
  return v.Options != nullptr && (v.Options->IsPrinting || v.Options->PreviewDrawing);
}

bool IsInside(const TView& v, double x, double y) {
  return v.Options != nullptr && v.Options->IsInsideBoard && v.Options->IsInsideBoard(x, y);
}

// A colour of the caller counts as dark (an ordinary drawing colour) below 1000; any other is a
// highlight that the drawing keeps.
bool IsDark(TColor c) { return c < 1000; }

// The board point of a graphic item's point (fx, fy): fractions of the stored body size, turned
// with the component.
TDPoint ItemPoint(const TComponent& c, double fx, double fy) {
  const double w = c.bodyWidth, h = c.bodyHeight;
  switch (c.rotation & 3) {
    case 0: return {c.x + fx * w, c.y + fy * h};
    case 1: return {c.x + fy * w, c.y - fx * h};
    case 2: return {c.x - fx * w, c.y - fy * h};
    default: return {c.x - fy * w, c.y + fx * h};
  }
}

void DrawItems(const TComponent& c, TView& v) {
  for (std::size_t i = 1; i + 1 < c.shapes.size(); ++i) {
    const TComShape& s = c.shapes[i];
    const TDPoint a = ItemPoint(c, s.x1, s.y1);
    const TDPoint b = ItemPoint(c, s.x2, s.y2);
    switch (s.kind) {
      case common::skLine: ViewLine(v, a.x, a.y, b.x, b.y); break;
      case common::skFrameRect: ViewFrameRect(v, a.x, a.y, b.x, b.y); break;
      case common::skFrameEllipse: ViewEllipseFrame(v, a.x, a.y, b.x, b.y); break;
      case common::skFillRect: ViewRect(v, a.x, a.y, b.x, b.y); break;
      case common::skFillEllipse: ViewEllipse(v, a.x, a.y, b.x, b.y); break;
      case common::skArc3: {
        const TDPoint e = ItemPoint(c, s.x3, s.y3);
        ViewArc3(v, a, b, e);
        break;
      }
      default: break;
    }
  }
}

void DrawMountingHoles(const TComponent& c, TView& v, TColor penColor) {
  v.Canvas->pen.width = 1;
  for (std::size_t i = 1; i + 1 < c.holes.size(); ++i) {
    const TComHole& h = c.holes[i];
    if (!h.live) continue;
    const int slot = static_cast<int>(i);
    const double x = MountHoleX(c, slot), y = MountHoleY(c, slot);
    const double ro = h.outerDiameter / 2.0, ri = h.holeDiameter / 2.0;
    if (!IsPrintingOrPreview(v)) {
      ViewSetColor(v, common::clSilver);
      ViewEllipse(v, x - ro, y - ro, x + ro, y + ro);
    }
    v.Canvas->pen.color = penColor;
    v.Canvas->brush.color = common::clWhite;
    ViewEllipse(v, x - ri, y - ri, x + ri, y + ri);
    v.Canvas->pen.color = common::clGray;
    ViewLine(v, x - ro, y, x + ro, y);
    ViewLine(v, x, y - ro, x, y + ro);
  }
  ViewSetColor(v, common::clBlack);
}

void DrawSelectionMarks(const TComponent& c, TView& v, TColor callerColor) {
  v.Canvas->pen.width = 2;
  ViewSetColor(v, callerColor < 100 ? common::clBlue : callerColor);
  const double w = c.bodyWidth, h = c.bodyHeight;
  if (c.kind > 13) {
    v.Canvas->pen.width = 1;
    ViewFrameRect(v, c.x - w / 2.0, c.y - w / 2.0, c.x + w / 2.0, c.y + w / 2.0);
  } else {
    // Each square touches its corner of the body box diagonally, from outside.
    const double k = 4.0 / v.Scale + 1.2;
    const double left = c.x - w / 2.0, right = c.x + w / 2.0;
    const double top = c.y - h / 2.0, bottom = c.y + h / 2.0;
    ViewRect(v, left - k, top - k, left, top);
    ViewRect(v, right, top - k, right + k, top);
    ViewRect(v, left - k, bottom, left, bottom + k);
    ViewRect(v, right, bottom, right + k, bottom + k);
  }
  ViewSetColor(v, common::clBlack);
}

// ---------------------------------------------------------------------------------------------
// Label boxes

enum LabelSide { kSideTop, kSideBottom, kSideLeft, kSideRight };

struct LabelBox {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  int frame = 0;  // TLabelHover::HoverLabelFrame
};

struct LabelText {
  std::string_view text;
  double tw = 0.0;  // world units
  double th = 0.0;
};

// The text a label shows: content 2 type, 3 RefDes, 4 value, or for 0 the checked menu items,
// the later one winning. nullopt when the label is not shown at all.
std::optional<std::string_view> ChooseLabelText(const TComponent& c, std::int32_t content,
                                                bool noText, bool nameText, bool labelText,
                                                bool valueText) {
  if ((noText && content == 0) || content == 1) return std::nullopt;
  std::string_view text;
  if (content == 3 || (content == 0 && labelText)) text = c.refDes;
  if (content == 4 || (content == 0 && valueText)) text = c.value;
  if (content == 2 || (content == 0 && nameText)) text = c.type;
  return text;
}

LabelBox Centre(const TComponent& c, const LabelText& t, double ox, double oy) {
  if (c.bodyHeight > c.bodyWidth)
    return {c.x - oy - t.th / 2, c.y - ox - t.tw / 2, c.x - oy + t.th / 2, c.y - ox + t.tw / 2, 2};
  return {c.x + ox - t.tw / 2, c.y - oy - t.th / 2, c.x + ox + t.tw / 2, c.y - oy + t.th / 2, 0};
}
LabelBox Top(const TComponent& c, const LabelText& t, double ox, double oy) {
  const double bottom = c.y - c.bodyHeight / 2 - oy;
  return {c.x + ox - t.tw / 2, bottom - t.th, c.x + ox + t.tw / 2, bottom, 0};
}
LabelBox Bottom(const TComponent& c, const LabelText& t, double ox, double oy) {
  const double top = c.y + c.bodyHeight / 2 + oy;
  return {c.x + ox - t.tw / 2, top, c.x + ox + t.tw / 2, top + t.th, 1};
}
LabelBox Left(const TComponent& c, const LabelText& t, double ox, double oy) {
  const double right = c.x - c.bodyWidth / 2 - oy;
  return {right - t.th, c.y - ox - t.tw / 2, right, c.y - ox + t.tw / 2, 2};
}
LabelBox Right(const TComponent& c, const LabelText& t, double ox, double oy) {
  const double left = c.x + c.bodyWidth / 2 + oy;
  return {left, c.y - ox - t.tw / 2, left + t.th, c.y - ox + t.tw / 2, 3};
}
LabelBox Corner(const TComponent& c, const LabelText& t, double ox, double oy) {
  const double left = c.x + c.bodyWidth / 2 + ox, bottom = c.y - c.bodyHeight / 2 - oy;
  return {left, bottom - t.th, left + t.tw, bottom, 0};
}

// The placements 1..6 in the order they are tried; a later one that applies replaces an earlier
// one (only matters when the menu holds more than one check mark).
// The side is the one the additional label's opposite placement looks at: a centred or corner
// main label counts as on top.
struct PlacementRule {
  std::int32_t value;
  bool LabelMenuChecks::*mainItem;
  bool LabelMenuChecks::*addItem;
  LabelBox (*box)(const TComponent&, const LabelText&, double, double);
  LabelSide side;
};
constexpr PlacementRule kRules[] = {
    {1, &LabelMenuChecks::NF_Center, &LabelMenuChecks::NFA_Center, Centre, kSideTop},
    {2, &LabelMenuChecks::NF_Top, &LabelMenuChecks::NFA_Top, Top, kSideTop},
    {4, &LabelMenuChecks::NF_Left, &LabelMenuChecks::NFA_Left, Left, kSideLeft},
    {3, &LabelMenuChecks::NF_Bottom, &LabelMenuChecks::NFA_Bottom, Bottom, kSideBottom},
    {5, &LabelMenuChecks::NF_Right, &LabelMenuChecks::NFA_Right, Right, kSideRight},
    {6, &LabelMenuChecks::NF_Corner, &LabelMenuChecks::NFA_Corner, Corner, kSideTop},
};

bool Applies(std::int32_t placement, std::int32_t value, bool checked) {
  return placement == value || (placement == 0 && checked);
}

// Width and height of the text in world units, measured in the marking font at the size the
// view draws it (on paper: scaled by the print scale while the board is printed).
LabelText Measure(TView& view, std::string_view text, const TLabelOptions& o) {
  platform::Canvas& canvas = *view.Canvas;
  const platform::Font saved = canvas.font;
  canvas.font.name = o.MarkFontName;
  canvas.font.size = std::max(1, ViewTextSize(view, o.MarkFontSize));
  LabelText t;
  t.text = text;
  t.tw = canvas.TextWidth(text) / view.Scale;
  t.th = canvas.TextHeight(text) / view.Scale;
  canvas.font = saved;
  return t;
}

// The box of the main label (additional false; it also leaves the main label's side, top when it
// has none) or of the additional one, which may go opposite that side; `shown` gets the text.
std::optional<LabelBox> LabelBoxOf(const TComponent& c, TView& view, const TLabelOptions& o,
                                   bool additional, LabelSide& mainSide,
                                   std::string_view* shown = nullptr) {
  const LabelMenuChecks& m = o.Menu;
  if (!additional) mainSide = kSideTop;
  const std::int32_t placement = additional ? c.addLabelPlacement : c.mainLabelPlacement;
  const auto text =
      additional ? ChooseLabelText(c, c.addLabelContent, m.NA_NoText, m.NA_NameText,
                                   m.NA_LabelText, m.NA_ValueText)
                 : ChooseLabelText(c, c.mainLabelContent, m.N_NoText, m.N_NameText,
                                   m.N_LabelText, m.N_ValueText);
  if (!text) return std::nullopt;
  const LabelText t = Measure(view, *text, o);
  const double ox = additional ? c.addLabelDx : c.mainLabelDx;
  const double oy = additional ? c.addLabelDy : c.mainLabelDy;
  std::optional<LabelBox> box;
  LabelSide side = kSideTop;
  for (const PlacementRule& r : kRules)
    if (Applies(placement, r.value, m.*(additional ? r.addItem : r.mainItem))) {
      box = r.box(c, t, ox, oy);
      side = r.side;
    }
  if (Applies(placement, 7, additional ? m.NFA_Size : m.NF_Size)) {
    if (additional) {
      switch (mainSide) {
        case kSideTop: box = Bottom(c, t, ox, oy); break;
        case kSideBottom: box = Top(c, t, ox, oy); break;
        case kSideLeft: box = Right(c, t, ox, oy); break;
        case kSideRight: box = Left(c, t, ox, oy); break;
      }
    } else {
      const bool turned = c.bodyHeight > c.bodyWidth && t.tw > c.bodyWidth;
      box = turned ? Right(c, t, ox, oy) : Top(c, t, ox, oy);
      side = turned ? kSideRight : kSideTop;
    }
  }
  if (!additional) mainSide = side;
  if (shown != nullptr) *shown = t.text;
  return box;
}

bool HitsLabel(const std::optional<LabelBox>& box, TView& view, double x, double y) {
  if (!box || !(box->x1 < x && x < box->x2 && box->y1 < y && y < box->y2)) return false;
  platform::Canvas& canvas = *view.Canvas;
  const platform::Pen saved = canvas.pen;
  canvas.pen.color = common::clBlue;
  canvas.pen.width = view.Scale >= 3.0 ? 2 : 1;
  ViewFrameRect(view, box->x1, box->y1, box->x2, box->y2);
  canvas.pen = saved;
  return true;
}

// Runs a pattern routine on the component's lists and default pad; the lists are lent to a
// pattern record, not copied, and only they come back.
template <class Routine>
void AsPattern(TComponent& c, Routine routine) {
  TComRecord p;
  p.surface = c.surface;
  p.padShape = c.padShape;
  p.padWidth = c.padWidth;
  p.padHeight = c.padHeight;
  p.padHole = c.padHole;
  p.pads = std::move(c.pads);
  p.shapes = std::move(c.shapes);
  p.holes = std::move(c.holes);
  p.padPolygon = std::move(c.padPolygon);
  routine(p);
  c.pads = std::move(p.pads);
  c.shapes = std::move(p.shapes);
  c.holes = std::move(p.holes);
  c.padPolygon = std::move(p.padPolygon);
}

// The grid fit of MoveComponent for one axis.
double SnapFirstPad(TSnapGrid& grid, double ref, double padPos) {
  return GridSnap(grid, padPos) + ref - padPos;
}

}  // namespace

TDPoint ComponentItemPoint(const TComponent& c, double fx, double fy) {
  return ItemPoint(c, fx, fy);
}

// ---------------------------------------------------------------------------------------------
// Positions

double PadX(const TComponent& c, int pad) {
  pad = ResolvePad(c, pad);
  if (!HasPadSlot(c, pad)) return 0.0;
  const TContact& p = c.pads[static_cast<std::size_t>(pad)];
  double dx, dy;
  TurnOffset(c.rotation, p.x, p.y, dx, dy);
  return c.x + dx;
}

double PadY(const TComponent& c, int pad) {
  pad = ResolvePad(c, pad);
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

bool IsPadTurned(const TComponent& c, int pad) {
  if (pad < 0 || static_cast<std::size_t>(pad) >= c.pads.size()) return false;
  return common::IsPadTurned(c.pads[static_cast<std::size_t>(pad)], c.rotation);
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

// ---------------------------------------------------------------------------------------------
// Building and changing

void TakePatternParameters(TComponent& c, const TComRecord& pattern) {
  c.patternName = pattern.name;
  c.kind = pattern.kind;
  c.count1 = pattern.count1;
  c.count2 = pattern.count2;
  c.spacing1 = pattern.spacing1;
  c.spacing2 = pattern.spacing2;
  c.count1Editable = pattern.flags[0];
  c.count2Editable = pattern.flags[1];
  c.spacing1Editable = pattern.flags[2];
  c.spacing2Editable = pattern.flags[3];
  c.bodyWidth = pattern.bodyWidth;
  c.bodyHeight = pattern.bodyHeight;
  c.padShape = pattern.padShape;
  c.padWidth = pattern.padWidth;
  c.padHeight = pattern.padHeight;
  c.padHole = pattern.padHole;
  c.surface = pattern.surface;
  c.padPolygon = pattern.padPolygon;
}

void CreateComponentFromPattern(Board& board, int slot, double x, double y,
                                const TComRecord& pattern, const TPlaceOptions& options) {
  if (slot < 0) return;
  auto& comps = board.BoardComponents;
  const auto index = static_cast<std::size_t>(slot);
  if (index >= comps.size()) comps.resize(index + 1);
  // A fresh record, so that nothing of the slot's previous occupant (label modes, offsets,
  // value) survives.
  TComponent& c = comps[index];
  c = TComponent{};
  c.id = slot;
  // With the grid on, the grid fit below decides the place, from the press point as the ghost
  // was drawn (DrawPatternGhost snaps the unrounded point): rounding first could carry the first
  // pad over a grid midpoint, and the component would land a grid step away from its ghost.
  const bool gridFit = options.BoardGrid != nullptr && options.BoardGrid->Enabled;
  c.x = gridFit ? x : common::RoundHalfEvenReal(x);
  c.y = gridFit ? y : common::RoundHalfEvenReal(y);
  c.alive = true;
  c.group = -1;
  c.rotation = 0;

  c.type = pattern.name;
  c.patternName = pattern.name;  // the RefDes below follows the last one of this pattern
  std::string refDes = "U1";
  for (std::size_t i = comps.size(); i-- > 0;) {
    if (static_cast<int>(i) == slot || !comps[i].alive || comps[i].patternName != pattern.name)
      continue;
    refDes = comps[i].refDes;
    break;
  }
  c.refDes = NextFreeRefDes(board, RefDesPrefix(refDes), slot);

  c.pads.assign(pattern.pads.size(), TContact{});
  for (std::size_t i = 1; i < pattern.pads.size(); ++i) {
    c.pads[i] = pattern.pads[i];
    c.pads[i].net = -1;
  }
  c.shapes.assign(pattern.shapes.size(), TComShape{});
  for (std::size_t i = 1; i < pattern.shapes.size(); ++i) c.shapes[i] = pattern.shapes[i];
  c.holes = pattern.holes;
  TakePatternParameters(c, pattern);

  if (options.N_PlaceComp) {
    c.rotation = ((options.PlaceRotation % 4) + 4) % 4;
    if (c.rotation & 1) std::swap(c.bodyWidth, c.bodyHeight);
  }
  ComputeComponentExtents(c);
  c.bottomSide = options.PlaceOnBottom;
  if (c.bottomSide) FlipComponent(c);
  MoveComponent(c, 0.0, 0.0, options.BoardGrid);
}

bool GenerateParametricPads(TComponent& c) {
  if (!ParametricCountsFit(c.kind, c.count1, c.count2)) return false;
  // The generator lays pads out as on the top side; a part on the bottom keeps its pads mirrored
  // (FlipComponent), so they are taken back to the top side's frame first and mirrored again
  // after, each kept pad with its own polygon and every new one alike.
  const auto mirrorPads = [&c] {
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i)
      if (IsLive(c, i)) common::MirrorPadX(c.pads[i]);
  };
  if (c.bottomSide) mirrorPads();
  if (!common::LayoutParametricPads(c.pads, c.kind, c.count1, c.count2, c.spacing1, c.spacing2)) {
    if (c.bottomSide) mirrorPads();
    return false;
  }
  if (c.bottomSide) mirrorPads();
  // Entries the layout left dead are emptied: the number text, sizes or net of an earlier pad
  // must not come back when a later count brings the slot to life again.
  for (std::size_t i = 0; i < c.pads.size(); ++i) {
    if (IsLive(c, i)) continue;
    c.pads[i] = TContact{};
    c.pads[i].number = -1;
  }
  ApplyPadDefaults(c);
  RescaleBodyToExtents(c);
  return true;
}

void ComputeComponentExtents(TComponent& c) {
  if (!c.alive || c.kind > 7) {
    c.extentX = c.bodyWidth;
    c.extentY = c.bodyHeight;
    return;
  }
  const bool odd = (c.rotation & 1) != 0;
  const double a = odd ? c.bodyHeight : c.bodyWidth;
  const double b = odd ? c.bodyWidth : c.bodyHeight;
  // The reference point always counts.
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  const auto widen = [&](double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  // Slot 1 does not count: it is the pattern's anchor pad, whatever its size.
  if (c.pads.size() >= 4) {
    for (std::size_t i = 2; i + 1 < c.pads.size(); ++i) {
      if (!IsLive(c, i)) continue;
      const TContact& p = c.pads[i];
      const double hx = (p.orientation ? p.height : p.width) / 2.0;
      const double hy = (p.orientation ? p.width : p.height) / 2.0;
      widen(p.x - hx, p.y - hy);
      widen(p.x + hx, p.y + hy);
    }
  }
  for (std::size_t i = 1; i + 1 < c.shapes.size(); ++i) {
    const TComShape& s = c.shapes[i];
    if (s.kind <= 0) continue;
    widen(a * s.x1, b * s.y1);
    widen(a * s.x2, b * s.y2);
    if (s.kind == common::skArc3) widen(a * s.x3, b * s.y3);
  }
  for (std::size_t i = 1; i + 1 < c.holes.size(); ++i) {
    const TComHole& h = c.holes[i];
    if (!h.live) continue;
    const double r = h.holeDiameter / 2.0;
    widen(h.x - r, h.y - r);
    widen(h.x + r, h.y + r);
  }
  const double sizeX = maxX - minX, sizeY = maxY - minY;
  c.extentX = odd ? sizeY : sizeX;
  c.extentY = odd ? sizeX : sizeY;
}

void RescaleBodyToExtents(TComponent& c) {
  const double oldX = c.extentX, oldY = c.extentY;
  ComputeComponentExtents(c);
  // Body size and extents are both kept along the board's axes, so each body size follows the
  // extent along its own axis whatever the rotation.
  if (oldX != 0.0) c.bodyWidth = c.bodyWidth * c.extentX / oldX;
  if (oldY != 0.0) c.bodyHeight = c.bodyHeight * c.extentY / oldY;
}

void MoveComponent(TComponent& c, double dx, double dy, TSnapGrid* grid) {
  c.x += dx;
  c.y += dy;
  if (grid == nullptr || !grid->Enabled) return;
  c.x = SnapFirstPad(*grid, c.x, PadX(c, 1));
  c.y = SnapFirstPad(*grid, c.y, PadY(c, 1));
}

namespace {

// A placed part's pads take a default polygon mirrored by the side the part lies on and by
// nothing else, as a standard picked in a pad's window is: the board file keeps the side but not
// the mirrors a pad went through, so any other record would make the same choice give another
// pad once the board is opened again.
void MirrorsBySide(TComponent& c) {
  for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) common::SetPadMirror(c.pads[i], c.bottomSide);
}

}  // namespace

void ApplyPadDefaults(TComponent& c) {
  MirrorsBySide(c);
  AsPattern(c, [](TComRecord& p) { common::ApplyPadDefaults(p); });
}

void ApplyPadDefaults(TComponent& c, const std::vector<TDPoint>& previousDefault) {
  MirrorsBySide(c);
  AsPattern(c, [&](TComRecord& p) { common::ApplyPadDefaults(p, previousDefault); });
}

void FlipComponent(TComponent& c) {
  // The same mirror as for the pattern being placed.
  AsPattern(c, [](TComRecord& p) { common::MirrorPattern(p); });
}

void ClearComponent(TComponent& c) {
  c.alive = false;
  c.selected = false;
  c.pads.clear();
  c.shapes.clear();
  c.holes.clear();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void DrawComponent(TComponent& c, TView& view, const TComponentDrawOptions& o) {
  platform::Canvas& canvas = *view.Canvas;
  const TColor callerColor = canvas.pen.color;
  const bool dark = IsDark(callerColor);

  canvas.pen.width = 1;
  if (o.N_Pads) {
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
      if (!IsLive(c, i)) continue;
      TContact& p = c.pads[i];
      // A surface pad shows only while its own side's layer is the current one.
      if (p.surface && o.CurrentLayer != (c.bottomSide ? o.LastLayer : 0)) continue;
      bool coloured = false;
      if (dark) {
        if (p.surface) {
          ViewSetColor(view, c.bottomSide ? o.BottomLayerColor : o.TopLayerColor);
          coloured = true;
        }
        // Without a net being routed no pad is highlighted, also not the pads without a net.
        if (o.RouteStartNet >= 0 && p.net == o.RouteStartNet) {
          ViewSetColor(view, common::clRed);
          coloured = true;
        }
      }
      const int slot = static_cast<int>(i);
      DrawPadShape(p, view, c.rotation, PadX(c, slot), PadY(c, slot), o.Polygon);
      if (coloured) ViewSetColor(view, callerColor);
    }
    if (o.N_Holes) {
      ViewSetColor(view, common::clWhite);
      for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
        if (!IsLive(c, i)) continue;
        const TContact& p = c.pads[i];
        if (p.width * view.Scale <= 2.0 || p.height * view.Scale <= 2.0) continue;
        const int slot = static_cast<int>(i);
        DrawPadHole(p, view, PadX(c, slot), PadY(c, slot));
      }
    }
  }

  ViewSetColor(view, callerColor);
  if (o.N_Holes) DrawMountingHoles(c, view, callerColor);

  canvas.pen.width = common::RoundInt(o.MarkLineWidth * view.Scale);
  if (o.N_Components) {
    ViewSetColor(view, !dark ? callerColor : c.bottomSide ? kBottomMarking : kTopMarking);
    if (c.bottomSide != o.CurrentLayerIsBottom) {
      if (o.LayerShowMode == 2) ViewFadeColor(view);
      if (o.LayerShowMode == 0) {
        ViewSetColor(view, callerColor);
        return;
      }
    }
    DrawItems(c, view);
  }

  if ((o.N_Components || o.N_Pads) && c.selected && !IsPrintingOrPreview(view))
    DrawSelectionMarks(c, view, callerColor);
}

void GiveUndrawnPolygonPadsVertices(Board& board, TPolygonSource polygon) {
  if (polygon == nullptr) return;
  for (TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
      TContact& pad = c.pads[i];
      if (IsLive(c, i) && pad.shape == common::psPolygon && pad.polygon.empty())
        pad.polygon = common::MakeRegularPolygon(*polygon, pad.width, pad.height);
    }
  }
}

void DrawFarSidePads(TComponent& c, TView& view, const TComponentDrawOptions& o) {
  const bool farSide = c.bottomSide ? o.CurrentLayer != o.LastLayer : o.CurrentLayer != 0;
  if (!farSide) return;
  view.Canvas->pen.width = 1;
  ViewSetColor(view, c.bottomSide ? o.BottomLayerColor : o.TopLayerColor);
  if (o.N_Pads) {
    if (o.LayerShowMode == 0) ViewSetColor(view, common::clWhite);
    if (o.LayerShowMode == 2) ViewFadeColor(view);
    if (view.Canvas->pen.color == common::clWhite && IsInside(view, c.x, c.y))
      ViewSetColor(view, kPaleWhite);
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
      if (!IsLive(c, i) || !c.pads[i].surface) continue;
      const int slot = static_cast<int>(i);
      DrawPadShape(c.pads[i], view, c.rotation, PadX(c, slot), PadY(c, slot), o.Polygon);
    }
  }
  ViewScaledPenWidth(view);
}

void DrawComponentPad(TComponent& c, TView& view, int pad, const TComponentDrawOptions& o) {
  if (!IsPadSlot(c, pad) || !IsLive(c, static_cast<std::size_t>(pad))) return;
  platform::Canvas& canvas = *view.Canvas;
  const platform::Pen savedPen = canvas.pen;
  const platform::Brush savedBrush = canvas.brush;
  TContact& p = c.pads[static_cast<std::size_t>(pad)];
  canvas.pen.width = 1;
  if (o.RouteStartNet >= 0 && p.net == o.RouteStartNet) ViewSetColor(view, common::clRed);
  const bool farSide = c.bottomSide ? o.CurrentLayer < o.LastLayer : o.CurrentLayer > 0;
  if (p.surface && farSide) {
    if (o.LayerShowMode == 0) ViewSetColor(view, common::clWhite);
    if (o.LayerShowMode == 2) ViewFadeColor(view);
  }
  if (canvas.pen.color == common::clWhite && IsInside(view, c.x, c.y))
    ViewSetColor(view, kPaleWhite);
  const double x = PadX(c, pad), y = PadY(c, pad);
  DrawPadShape(p, view, c.rotation, x, y, o.Polygon);
  if (c.padWidth * view.Scale > 2.0 && c.padHeight * view.Scale > 2.0) {
    ViewSetColor(view, common::clWhite);
    DrawPadHole(p, view, x, y);
  }
  ViewScaledPenWidth(view);
  const int width = canvas.pen.width;
  canvas.pen = savedPen;
  canvas.pen.width = width;
  canvas.brush = savedBrush;
}

TDPoint ComponentReach(const TComponent& c, double scale) {
  // One pixel of any pen or minimum size, and the selection marks outside the body's corners.
  const double pixel = scale > 0.0 ? 1.0 / scale : 0.0;
  const double marks = c.selected ? 4.0 * pixel + 1.2 : 0.0;
  double rx = std::abs(c.bodyWidth) / 2.0 + marks;
  double ry = std::abs(c.bodyHeight) / 2.0 + marks;
  if (c.selected && c.kind > 13) ry = std::max(ry, std::abs(c.bodyWidth) / 2.0 + marks);
  const auto reach = [&](double x, double y, double hx, double hy) {
    rx = std::max(rx, std::abs(x - c.x) + hx);
    ry = std::max(ry, std::abs(y - c.y) + hy);
  };
  for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
    if (!IsLive(c, i)) continue;
    const TContact& p = c.pads[i];
    const int slot = static_cast<int>(i);
    // A pad is drawn at least two pixels across; a polygon pad by its own vertices.
    double h = std::max({std::abs(p.width), std::abs(p.height), 2.0 * pixel}) / 2.0;
    for (const TDPoint& v : p.polygon) h = std::max({h, std::abs(v.x), std::abs(v.y)});
    reach(PadX(c, slot), PadY(c, slot), h + pixel, h + pixel);
  }
  for (std::size_t i = 1; i + 1 < c.holes.size(); ++i) {
    const TComHole& h = c.holes[i];
    if (!h.live) continue;
    const int slot = static_cast<int>(i);
    const double r = std::max(std::abs(h.outerDiameter), std::abs(h.holeDiameter)) / 2.0 + pixel;
    reach(MountHoleX(c, slot), MountHoleY(c, slot), r, r);
  }
  for (std::size_t i = 1; i + 1 < c.shapes.size(); ++i) {
    const TComShape& s = c.shapes[i];
    const TDPoint a = ItemPoint(c, s.x1, s.y1);
    const TDPoint b = ItemPoint(c, s.x2, s.y2);
    double grow = 2.0 * pixel + 1.0;  // the marking pen's half width and more
    if (s.kind == common::skArc3) {
      // An arc bulges beyond its three points, at most to its circle.
      const TDPoint e = ItemPoint(c, s.x3, s.y3);
      const view::TArc3Geometry g = view::Arc3Geometry(a, b, e);
      if (std::isfinite(g.Radius) && std::isfinite(g.CentreX) && std::isfinite(g.CentreY))
        reach(g.CentreX, g.CentreY, g.Radius + grow, g.Radius + grow);
      reach(e.x, e.y, grow, grow);
    }
    reach(a.x, a.y, grow, grow);
    reach(b.x, b.y, grow, grow);
  }
  return {rx, ry};
}

// ---------------------------------------------------------------------------------------------
// Labels

double MarkTextWidth(TView& view, std::string_view text, const TLabelOptions& o) {
  return Measure(view, text, o).tw;
}

std::array<std::optional<TLabelPlacement>, 2> ComponentLabelPlacements(const TComponent& c,
                                                                        TView& view,
                                                                        const TLabelOptions& o) {
  std::array<std::optional<TLabelPlacement>, 2> placements;
  LabelSide mainSide = kSideTop;
  for (int k = 0; k < 2; ++k) {
    std::string_view text;
    const std::optional<LabelBox> box = LabelBoxOf(c, view, o, k == 1, mainSide, &text);
    if (!box) continue;
    // A turned text reads upwards, so its unturned cell starts at the box's bottom-left corner.
    const bool turned = box->frame >= 2;
    placements[static_cast<std::size_t>(k)] =
        TLabelPlacement{text, box->x1, turned ? box->y2 : box->y1, turned ? 90 : 0};
  }
  return placements;
}

bool ComponentLabelHitTest(const TComponent& c, TView& view, double x, double y,
                           const TLabelOptions& o, TLabelHover& hover) {
  if (!c.alive) return false;
  LabelSide mainSide = kSideTop;
  std::optional<LabelBox> box = LabelBoxOf(c, view, o, false, mainSide);
  int kind = 1;
  if (!HitsLabel(box, view, x, y)) {
    box = LabelBoxOf(c, view, o, true, mainSide);
    kind = 2;
    if (!HitsLabel(box, view, x, y)) return false;
  }
  hover.HoverLabelComponent = c.id;
  hover.HoverLabelKind = kind;
  hover.HoverLabelFrame = box->frame;
  return true;
}

void MoveComponentLabel(TComponent& c, double dx, double dy, const TLabelHover& hover) {
  double* ox = nullptr;
  double* oy = nullptr;
  if (hover.HoverLabelKind == 1) {
    ox = &c.mainLabelDx;
    oy = &c.mainLabelDy;
  } else if (hover.HoverLabelKind == 2) {
    ox = &c.addLabelDx;
    oy = &c.addLabelDy;
  } else {
    return;
  }
  switch (hover.HoverLabelFrame) {
    case 0: *ox += dx; *oy -= dy; break;
    case 1: *ox += dx; *oy += dy; break;
    case 2: *ox -= dy; *oy -= dx; break;
    case 3: *ox -= dy; *oy += dx; break;
    default: break;
  }
}

}  // namespace layout
