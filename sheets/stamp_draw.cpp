/*
 * Draws a title block into a slot of the sheet, finds the field under a point and paints over that
 * field's outline again. All three turn the slot number into a StampPlacement and use it to map
 * the block's own coordinates onto the sheet. Texts and hit testing use the rectangles stored in
 * the fields, so LayoutStampFields must have run before, while the borders are walked from the
 * column widths and row heights. FindStampFieldAt returns an index in the form that
 * EraseStampFieldMark takes.
 */
#include "sheets/stamp_draw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/rounding.h"

namespace sheets {

namespace {

constexpr int kFirstTurnedSlot = 5;
constexpr double kFieldMargin = 3.0;  // 1 mm between a field's edge and its text, and hover inset
const common::TColor kHoverColor = common::RGB(0, 255, 0);

bool UsableScale(double s) { return std::isfinite(s) && s > 0.0; }

bool SlotHidden(const TPageRec& page, int slot) {
  // Any number from 5 up counts here, so with zone marking on a slot 7 is hidden too, while slot 0
  // still gives a preview.
  return slot >= kFirstTurnedSlot && page.zoneMarking;
}

// Placement for the hover test and its erasure: slots outside 1..6 sit at the origin.
StampPlacement HitPlacement(const TPageRec& page, const TStamp& s, int slot) {
  return SlotPlacement(page, s, slot).value_or(StampPlacement{});
}

struct Box {
  double x1, y1, x2, y2;
};

// A field's rectangle in sheet coordinates, inset by `inset` on every side.
Box FieldBox(const StampPlacement& p, const TSField& f, double inset) {
  if (!p.turned) {
    return {p.x0 + f.left + inset, p.y0 + f.top + inset, p.x0 + f.right - inset,
            p.y0 + f.bottom - inset};
  }
  // Left and right swap places on the y axis because u runs up the sheet: at x0 10 and y0 100, a
  // field with left 20, right 60, top 0 and bottom 5 covers x 10 to 15 and y 40 to 80 without
  // inset.
  return {p.x0 + f.top + inset, p.y0 - f.right + inset, p.x0 + f.bottom - inset,
          p.y0 - f.left - inset};
}

// The pieces point into `text`, which has to outlive them. One closing line break adds no line,
// and an empty text gives one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', from);
    if (lf == std::string_view::npos) {
      lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, lf - from));
    from = lf + 1;
  }
  if (lines.size() >= 2 && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string FileNameOnly(const std::string& path) {
  const std::size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

void DrawFieldTexts(SheetHost& host, const TStamp& s, SheetView& v, const StampPlacement& p) {
  platform::Canvas& c = v.Canvas();
  const double sc = v.Scale();
  const std::string fileName = FileNameOnly(host.DocumentFileName());
  for (const TSField& f : s.fields) {
    if (f.text.empty()) continue;
    const std::vector<std::string_view> lines = SplitLines(f.text);
    // A size of 0 would give the platform's default font, far too big for a small preview.
    c.font.size = v.IsPrinting() ? f.fontSize
                                 : std::max(1, common::RoundInt(f.fontSize * sc / 1.2));
    c.font.name = f.fontName;
    c.font.color = f.color;
    const double lineH = c.TextHeight(f.text);
    const double n = static_cast<double>(lines.size());
    std::string shown;
    if (f.content == 1) shown = host.CurrentSheetName();
    else if (f.content == 2 && !fileName.empty()) shown = fileName;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const double wi = c.TextWidth(lines[i]) / sc;
      // Centres the lines as a group; the line height is in pixels and is divided by the scale.
      // Two lines of 12 pixels at scale 2 between top 0 and bottom 20 start at 4 and 10, filling 4
      // to 16 around the middle.
      const double across = (f.top + f.bottom) / 2 - (n * lineH / 2 - i * lineH) / sc;
      const std::string_view text =
          (f.content == 1 || (f.content == 2 && !fileName.empty())) ? std::string_view(shown)
                                                                     : lines[i];
      if (!p.turned) {
        double x = p.x0 + f.left + kFieldMargin;
        if (f.alignment == 1) x = (f.left + f.right) / 2 + p.x0 - wi / 2;
        else if (f.alignment == 2) x = p.x0 + f.right - wi - kFieldMargin;
        v.Text(0, text, x, across + p.y0, f.fontSize);
      } else {
        double y = p.y0 - f.left - kFieldMargin;
        if (f.alignment == 1) y = p.y0 - (f.left + f.right) / 2 + wi / 2;
        else if (f.alignment == 2) y = p.y0 - f.right + wi + kFieldMargin;
        v.Text(90, text, across + p.x0, y, f.fontSize);
      }
    }
  }
}

void DrawBorders(const TStamp& s, SheetView& v, const StampPlacement& p) {
  const std::size_t cols = s.colWidths.size();
  const std::size_t rows = s.rowHeights.size();
  double colStart = p.turned ? p.y0 : p.x0;  // along the block's columns
  for (std::size_t c = 0; c < cols; ++c) {
    const double cw = s.colWidths[c];
    double rowStart = p.turned ? p.x0 : p.y0;  // along the block's rows
    for (std::size_t r = 0; r < rows; ++r) {
      const double rh = s.rowHeights[r];
      const bool top = StampFlag(s.topLine, c, r);
      const bool bottom = StampFlag(s.bottomLine, c, r);
      const bool left = StampFlag(s.leftLine, c, r);
      const bool right = StampFlag(s.rightLine, c, r);
      if (!p.turned) {
        const double x = colStart, y = rowStart;
        if (top) v.Line(x, y, x + cw, y);
        if (bottom) v.Line(x, y + rh, x + cw, y + rh);
        if (left) v.Line(x, y, x, y + rh);
        if (right) v.Line(x + cw, y, x + cw, y + rh);
      } else {
        const double x = rowStart, y = colStart;
        if (top) v.Line(x, y, x, y - cw);
        if (bottom) v.Line(x + rh, y, x + rh, y - cw);
        if (left) v.Line(x, y, x + rh, y);
        if (right) v.Line(x, y - cw, x + rh, y - cw);
      }
      rowStart += rh;
    }
    colStart += p.turned ? -cw : cw;
  }
}

// Restores a view's scale on every way out.
class ScaleKeeper {
 public:
  // Must be created before the scale is changed, as it notes the scale in force at that moment.
  explicit ScaleKeeper(SheetView& v) : view_(v), scale_(v.Scale()) {}
  ~ScaleKeeper() { view_.SetScale(scale_); }
  ScaleKeeper(const ScaleKeeper&) = delete;
  ScaleKeeper& operator=(const ScaleKeeper&) = delete;

 private:
  SheetView& view_;
  double scale_;
};

}  // namespace

std::optional<StampPlacement> SlotPlacement(const TPageRec& page, const TStamp& s, int slot) {
  const double w = s.width, h = s.height;
  const double halfW = page.sheetWidth / 2, halfH = page.sheetHeight / 2;
  switch (slot) {
    // Coordinates have the sheet's centre as origin, with y growing downwards.
    case 1: return StampPlacement{halfW - page.right - w, halfH - page.bottom - h, false};
    case 2: return StampPlacement{-halfW + page.left, halfH - page.bottom - h, false};
    case 3: return StampPlacement{halfW - page.right - w, -halfH + page.top, false};
    case 4: return StampPlacement{-halfW + page.left, -halfH + page.top, false};
    // The turned block lies outside the left margin, h wide and w tall, and y0 is its lower end.
    // On a 400 x 300 sheet with left 20, top 5, w 100 and h 12 it starts at (-192, -45) and
    // reaches up to y -145.
    case 5: return StampPlacement{-halfW + page.left - h, -halfH + page.top + w, true};
    case 6: return StampPlacement{-halfW + page.left - h, halfH - page.bottom, true};
    default: return std::nullopt;
  }
}

bool PointNearBox(double x1, double y1, double x2, double y2, double px, double py,
                  double scale) {
  // Dividing the pixel part by the scale keeps its reach on the screen the same: the box grows by
  // 2 units at scale 2 and by 5 at scale 0.5. The scale must not be 0.
  const double grow = 1.0 + 2.0 / scale;
  const double lx = std::min(x1, x2) - grow, hx = std::max(x1, x2) + grow;
  const double ly = std::min(y1, y2) - grow, hy = std::max(y1, y2) + grow;
  return px > lx && px < hx && py > ly && py < hy;
}

void DrawStamp(SheetHost& host, const TStamp& s, SheetView& v, int slot) {
  const TPageRec& page = host.CurrentPage();
  if (SlotHidden(page, slot) || StampIsEmpty(s)) return;
  MirrorOff mirror(v);
  ScaleKeeper keep(v);
  std::optional<StampPlacement> p = SlotPlacement(page, s, slot);
  if (!p) {
    // A block without area has nothing to fit, and a tiny view no room for it.
    if (!(s.width > 0.0) || !(s.height > 0.0)) return;
    // The tighter direction decides, and 4 pixels stay free. A view smaller than that gives a
    // negative scale, which the UsableScale check below turns away.
    v.SetScale(std::min((2 * v.DeviceCentreX() - 4) / (s.width + 0.0001),
                        (2 * v.DeviceCentreY() - 4) / (s.height + 0.0001)));
    p = StampPlacement{-s.width / 2, -s.height / 2, false};
  }
  if (!UsableScale(v.Scale())) return;
  DrawFieldTexts(host, s, v, *p);
  platform::Canvas& c = v.Canvas();
  c.pen.color = common::clBlack;
  c.pen.width = common::RoundInt(v.Scale() * host.FrameLineWidth());
  DrawBorders(s, v, *p);
}

int FindStampFieldAt(SheetHost& host, const TStamp& s, SheetView& v, int slot, double x,
                     double y) {
  const TPageRec& page = host.CurrentPage();
  if (SlotHidden(page, slot) || !UsableScale(v.Scale())) return -1;
  const StampPlacement p = HitPlacement(page, s, slot);
  for (std::size_t i = 0; i < s.fields.size(); ++i) {
    const Box b = FieldBox(p, s.fields[i], kFieldMargin);
    // The lowest matching index wins. The inset of 3 and the growth in PointNearBox cancel out at
    // scale 1; at larger scales the sensitive area ends inside the field's edges.
    if (!PointNearBox(b.x1, b.y1, b.x2, b.y2, x, y, v.Scale())) continue;
    MirrorOff mirror(v);
    if (host.HoverOutlineUsesFrameWidth())
      v.Canvas().pen.width = common::RoundInt(v.Scale() * host.FrameLineWidth());
    v.SetColor(kHoverColor);
    // The outline follows the field's full edge, not the inset box tested above;
    // EraseStampFieldMark retraces the same rectangle.
    const Box o = FieldBox(p, s.fields[i], 0.0);
    v.FrameRect(o.x1, o.y1, o.x2, o.y2);
    return static_cast<int>(i);
  }
  return -1;
}

void EraseStampFieldMark(SheetHost& host, const TStamp& s, SheetView& v, int slot, int field) {
  const TPageRec& page = host.CurrentPage();
  if (SlotHidden(page, slot)) return;
  if (field < 0 || static_cast<std::size_t>(field) >= s.fields.size()) return;
  MirrorOff mirror(v);
  v.SetColor(common::clWhite);
  // White can also cover cell borders that lie under the outline; they come back when the block is
  // drawn again.
  const Box o = FieldBox(HitPlacement(page, s, slot), s.fields[static_cast<std::size_t>(field)],
                         0.0);
  v.FrameRect(o.x1, o.y1, o.x2, o.y2);
}

}  // namespace sheets
