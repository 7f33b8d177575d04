#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"

namespace platform {

using common::TColor;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The raster operation of the pen (and of the brush of the same call): Not inverts every pixel
// it touches, so a rubber band drawn twice leaves the picture as it was.
enum class PenMode { Copy, Not, Xor };
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct Pen {
  TColor color = common::clBlack;
  int width = 1;                // pixels; 0 draws as 1
  PenMode mode = PenMode::Copy;
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  TColor color = common::clWhite;
  BrushStyle style = BrushStyle::Solid;
  friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
  std::string name = "Arial";
  int size = 10;                // points at the canvas resolution (96 dpi on screen)
  unsigned style = 0;           // FontStyle bits
  TColor color = common::clBlack;
  int escapement = 0;           // tenths of a degree, counter-clockwise
  friend bool operator==(const Font&, const Font&) = default;
};

// A plain picture in memory: rows top to bottom, each pixel a TColor (red in the lowest byte).
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<TColor> pixels;
  TColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The drawing surface with the integer pixel semantics of the classic Windows canvas:
// - lines exclude their end pixel, so a chain of LineTo calls touches each pixel once;
// - rectangles and ellipses exclude their right and bottom edge (x2, y2);
// - filled figures are outlined with the pen and filled with the brush; polygons fill by the
//   alternate (even-odd) rule;
// - arcs run counter-clockwise from the radial through (x3, y3) to the radial through (x4, y4);
// - TextOut places the top-left corner of the text cell at (x, y), turned about that point by
//   the font's escapement; the cell's background is filled with the brush unless the background
//   mode is transparent or the brush style is Clear.
// Pen, brush, font and background mode are plain state read at each call, as in the original.
class Canvas {
 public:
  Pen pen;
  Brush brush;
  Font font;
  bool transparentBackground = false;

  virtual ~Canvas() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  Point PenPos() const { return penPos_; }
  // Draws from the pen position to (x, y), end pixel excluded, and moves the pen there.
  void LineTo(int x, int y);

  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // Brush only, no outline, whatever the pen.
  virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void Polygon(const std::vector<Point>& pts) = 0;
  // Open chain; the last point is excluded like the end of a line.
  virtual void Polyline(const std::vector<Point>& pts) = 0;

  virtual void TextOut(int x, int y, std::string_view utf8) = 0;
  virtual int TextWidth(std::string_view utf8) = 0;
  virtual int TextHeight(std::string_view utf8) = 0;

  virtual void SetPixel(int x, int y, TColor c) = 0;
  virtual TColor GetPixel(int x, int y) const = 0;

  virtual void Draw(int x, int y, const Bitmap& bmp) = 0;
  // Stretches the bitmap over the box; a box given right to left or bottom to top mirrors it.
  virtual void StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& bmp) = 0;

  // Direct access to a row of a raster surface as 32-bit 0xFFRRGGBB words (blue in the lowest
  // byte, unlike TColor; the top byte stays 0xFF), for code that writes many pixels; nullptr on
  // surfaces without rows (printers, the recording canvas) or for a row outside the surface.
  virtual std::uint32_t* ScanLine(int /*y*/) { return nullptr; }

  // A whole picture drawn between these two may have its lines, boxes and small figures put
  // off and laid down together, a band of the surface at a time, where that is faster; any
  // other call on the canvas lays down what is pending first, so the picture is the same either
  // way. The surface must not be read past the canvas until EndBatch.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

 protected:
  virtual void Line(int x1, int y1, int x2, int y2) = 0;

 private:
  Point penPos_;
};

// Keeps a canvas's pen, brush, font and background mode for the life of a drawing routine and
// puts them back when it ends, so that a routine's own colours and modes never reach the next
// routine on the same canvas. The pen position is left where the drawing took it.
class CanvasStateGuard {
 public:
  explicit CanvasStateGuard(Canvas& c)
      : c_(c), pen_(c.pen), brush_(c.brush), font_(c.font),
        transparent_(c.transparentBackground) {}
  ~CanvasStateGuard() {
    c_.pen = pen_;
    c_.brush = brush_;
    c_.font = font_;
    c_.transparentBackground = transparent_;
  }
  CanvasStateGuard(const CanvasStateGuard&) = delete;
  CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

 private:
  Canvas& c_;
  Pen pen_;
  Brush brush_;
  Font font_;
  bool transparent_;
};

// Converts between TColor and the 0xFFRRGGBB word of ScanLine.
constexpr std::uint32_t ToScanWord(TColor c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr TColor FromScanWord(std::uint32_t w) {
  return ((w >> 16) & 0xFF) | (w & 0xFF00) | ((w & 0xFF) << 16);
}

}  // namespace platform
