/*
 * Draws the current page's border, frame, zone marks and title blocks in world units, with the
 * origin at the sheet's centre and y growing downwards. DrawSheetPage sets the order and, before
 * the frame, the pen colour and width. DrawFrameZones sets only the font, so its ticks and outer
 * border rely on the pen its caller left.
 */
#include "sheets/frame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/cp1251.h"
#include "common/rounding.h"
#include "sheets/stamp_draw.h"

namespace sheets {

namespace {

constexpr double kTickLength = 15.0;  // 5 mm
constexpr double kMarkGapAcross = 2.0;  // numbers above and below the frame
constexpr double kMarkGapAlong = 4.0;   // letters left and right of the frame

// The row mark of zone n: "A" for 1, "B" for 2 and on through the code page (the character
// code kept to one byte, as a damaged file may hold any count).
std::string RowLetter(int n) {
  // Past "Z" the marks follow the code page: 64 + 27 = 91 is "[".
  const char code = static_cast<char>((64 + n) & 0xFF);
  return common::Cp1251ToUtf8(std::string(1, code));
}

}  // namespace

void DrawFrameZones(SheetHost& host, SheetView& v) {
  const double s = v.Scale();
  // The scale divides the measured text sizes below, so zero or a non-finite value must stop here.
  if (!std::isfinite(s) || s <= 0.0) return;
  const TPageRec& p = host.CurrentPage();
  MirrorOff mirror(v);
  platform::Canvas& c = v.Canvas();
  const int measureSize =
      v.IsPrinting() ? p.zoneFontSize : std::max(1, common::RoundInt(p.zoneFontSize * s / 1.2));
  // Run again before each measurement, as v.Text may leave another font on the canvas.
  auto setMeasureFont = [&] {
    c.font.name = p.zoneFontName;
    c.font.color = common::clBlack;
    c.font.size = measureSize;
  };
  setMeasureFont();

  const double W = p.sheetWidth, H = p.sheetHeight;
  const double fl = -W / 2 + p.left, fr = W / 2 - p.right;
  const double ft = -H / 2 + p.top, fb = H / 2 - p.bottom;
  const int zx = p.zoneCountX, zy = p.zoneCountY;
  double tx = kTickLength, ty = kTickLength;
  if (p.zoneBorders) {
    // zoneWidthX is the depth of the strips above and below, zoneWidthY that of the side strips.
    // Ticks are cut to it so they don't cross the outer border.
    if (p.zoneWidthX < kTickLength) tx = p.zoneWidthX;
    if (p.zoneWidthY < kTickLength) ty = p.zoneWidthY;
  }

  const bool ansi = p.zoneStandard == kZoneAnsi;
  // ANSI divides the frame grown by the strips and counts from the bottom right; ISO divides
  // the frame itself and counts from the top left.
  const double dir = ansi ? -1.0 : 1.0;
  double x0 = fl, y0 = ft, spanX = W - p.left - p.right, spanY = H - p.top - p.bottom;
  if (ansi) {
    x0 = fr + p.zoneWidthY;
    y0 = fb + p.zoneWidthX;
    spanX += 2 * p.zoneWidthY;
    spanY += 2 * p.zoneWidthX;
  }

  if (zx >= 1) {
    const double stepX = spanX / zx;
    // Ticks stand only between zones, so zx zones have zx - 1 of them.
    for (int k = 1; k < zx; ++k) {
      const double x = x0 + dir * k * stepX;
      v.Line(x, ft - tx, x, ft);
      v.Line(x, fb + tx, x, fb);
    }
    for (int n = 1; n <= zx; ++n) {
      const std::string text = std::to_string(n);
      setMeasureFont();
      // Canvas pixels divided by the scale give the world units that v.Text positions need.
      const double w = c.TextWidth(text) / s, h = c.TextHeight(text) / s;
      // The middle of zone n lies n - 1/2 steps from x0: with steps of 100, zone 1 is centred 50
      // from the start, to the right for ISO and to the left for ANSI. Half the text width then
      // centres the number.
      const double x = x0 - dir * stepX / 2 + dir * n * stepX - w / 2;
      v.Text(0, text, x, ft - h - kMarkGapAcross, p.zoneFontSize);
      v.Text(0, text, x, fb + kMarkGapAcross, p.zoneFontSize);
    }
  }
  if (zy >= 1) {
    const double stepY = spanY / zy;
    for (int k = 1; k < zy; ++k) {
      const double y = y0 + dir * k * stepY;
      v.Line(fl - ty, y, fl, y);
      v.Line(fr + ty, y, fr, y);
    }
    for (int n = 1; n <= zy; ++n) {
      const std::string text = RowLetter(n);
      setMeasureFont();
      const double w = c.TextWidth(text) / s, h = c.TextHeight(text) / s;
      const double y = y0 - dir * stepY / 2 + dir * n * stepY - h / 2;
      v.Text(0, text, fl - w - kMarkGapAlong, y, p.zoneFontSize);
      v.Text(0, text, fr + kMarkGapAlong, y, p.zoneFontSize);
    }
  }
  if (p.zoneBorders)
    v.FrameRect(fl - p.zoneWidthY, ft - p.zoneWidthX, fr + p.zoneWidthY, fb + p.zoneWidthX);
}

void DrawSheetPage(SheetHost& host, SheetView& v, const PageDrawOptions& o) {
  const TPageRec& p = host.CurrentPage();
  platform::Canvas& c = v.Canvas();
  const double halfW = p.sheetWidth / 2, halfH = p.sheetHeight / 2;
  if (o.pageBorder) {
    c.pen.color = common::RGB(192, 192, 192);
    v.FrameRect(-halfW, -halfH, halfW, halfH);
  }
  // This option governs the frame and the zones as well as the title blocks.
  if (!o.stamp) return;
  MirrorOff mirror(v);
  c.pen.color = common::clBlack;
  // Scaled by hand because the canvas pen is set directly, in whole pixels.
  c.pen.width = common::RoundInt(v.Scale() * host.FrameLineWidth());
  v.FrameRect(-halfW + p.left, -halfH + p.top, halfW - p.right, halfH - p.bottom);
  if (p.zoneMarking) DrawFrameZones(host, v);
  for (int slot = 1; slot <= kStampSlots; ++slot)
    DrawStamp(host, p.stamps[static_cast<std::size_t>(slot - 1)], v, slot);
}

}  // namespace sheets
