/*
 * Turns drawing calls into entries of `calls` and paints nothing. The drawing methods all go
 * through Record, which adds the state current at that moment. SetPixel alone also feeds the map
 * GetPixel reads, so recorded figures never change a pixel's answer.
 */
#include "platform/recording_canvas.h"

#include "common/cp1251.h"

namespace platform {

void RecordingCanvas::Record(std::string op, std::vector<int> args, std::string text) {
  // The initialisers follow the field order of CanvasCall. Pen, brush and font are copied, so
  // changing them later leaves earlier entries as they were.
  calls.push_back({std::move(op), std::move(args), std::move(text), pen, brush, font,
                   transparentBackground});
}

std::vector<CanvasCall> RecordingCanvas::CallsOf(const std::string& op) const {
  std::vector<CanvasCall> out;
  for (const auto& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) { Record("Line", {x1, y1, x2, y2}); }
void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Record("Rectangle", {x1, y1, x2, y2});
}
void RecordingCanvas::FillRect(int x1, int y1, int x2, int y2) {
  Record("FillRect", {x1, y1, x2, y2});
}
void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Record("Ellipse", {x1, y1, x2, y2});
}
void RecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Record("Arc", {x1, y1, x2, y2, x3, y3, x4, y4});
}

// Points (1,2) and (3,4) become 1, 2, 3, 4, so point i starts at args[2 * i].
static std::vector<int> Flatten(const std::vector<Point>& pts) {
  std::vector<int> v;
  v.reserve(pts.size() * 2);
  for (const auto& p : pts) {
    v.push_back(p.x);
    v.push_back(p.y);
  }
  return v;
}

void RecordingCanvas::Polygon(const std::vector<Point>& pts) { Record("Polygon", Flatten(pts)); }
void RecordingCanvas::Polyline(const std::vector<Point>& pts) { Record("Polyline", Flatten(pts)); }

void RecordingCanvas::TextOut(int x, int y, std::string_view utf8) {
  Record("TextOut", {x, y}, std::string(utf8));
}

int RecordingCanvas::TextWidth(std::string_view utf8) {
  return static_cast<int>(common::Cp1251Length(utf8)) * font.size;
}

// The text is ignored, so an empty one is as high as any other: size 8 gives 16.
int RecordingCanvas::TextHeight(std::string_view) { return 2 * font.size; }

void RecordingCanvas::SetPixel(int x, int y, TColor c) {
  pixels_[{x, y}] = c;
  Record("SetPixel", {x, y, static_cast<int>(c)});
}

TColor RecordingCanvas::GetPixel(int x, int y) const {
  // find, unlike operator[], adds no entry for a pixel merely asked about.
  auto it = pixels_.find({x, y});
  return it == pixels_.end() ? common::clWhite : it->second;
}

void RecordingCanvas::Draw(int x, int y, const Bitmap& bmp) {
  // Only the bitmap's size is kept: two pictures of equal size leave equal entries.
  Record("Draw", {x, y, bmp.width, bmp.height});
}

void RecordingCanvas::StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& bmp) {
  Record("StretchDraw", {x1, y1, x2, y2, bmp.width, bmp.height});
}

}  // namespace platform
