#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// One drawing call as the recording canvas saw it, with the state it was drawn in.
struct CanvasCall {
  std::string op;         // "Line", "Rectangle", "FillRect", "Ellipse", "Arc", "Polygon",
                          // "Polyline", "TextOut", "SetPixel", "Draw", "StretchDraw"
  std::vector<int> args;  // pixel arguments in call order, point lists flattened x, y, x, y...
  std::string text;       // TextOut only
  Pen pen;
  Brush brush;
  Font font;
  bool transparentBackground = false;
};

// A canvas for tests: it records every call and answers text metrics from a fixed rule, so that
// expected positions can be computed by hand: a character is `font.size` pixels wide and a line
// of text is 2 x `font.size` pixels high. Pixels set are remembered; all others read as white.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int width = 1000, int height = 1000) : width_(width), height_(height) {}

  std::vector<CanvasCall> calls;

  // The calls of one kind, in order.
  std::vector<CanvasCall> CallsOf(const std::string& op) const;
  void Clear() { calls.clear(); pixels_.clear(); }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void Polygon(const std::vector<Point>& pts) override;
  void Polyline(const std::vector<Point>& pts) override;
  void TextOut(int x, int y, std::string_view utf8) override;
  int TextWidth(std::string_view utf8) override;
  int TextHeight(std::string_view utf8) override;
  void SetPixel(int x, int y, TColor c) override;
  TColor GetPixel(int x, int y) const override;
  void Draw(int x, int y, const Bitmap& bmp) override;
  void StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& bmp) override;

 protected:
  void Line(int x1, int y1, int x2, int y2) override;

 private:
  void Record(std::string op, std::vector<int> args, std::string text = {});
  int width_;
  int height_;
  std::map<std::pair<int, int>, TColor> pixels_;
};

}  // namespace platform
