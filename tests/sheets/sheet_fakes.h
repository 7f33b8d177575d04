#pragma once
// A view and a host for the sheet code: the view draws on a RecordingCanvas by the schematic
// view's rule (pixel = round((world - centre) x scale) + device centre) and also keeps the
// world coordinates of every call, so that expected positions come straight from the formulas.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/rounding.h"
#include "platform/recording_canvas.h"
#include "sheets/host.h"

namespace sheets::test {

// The calls below fill this with positional braces, so the order of the members matters. A text
// leaves x2 and y2 at 0.
struct WorldCall {
  std::string op;  // "Line", "FrameRect", "Text"
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
  int angle = 0;
  double size = 0;
  platform::Pen pen;
  platform::Font font;
};

class FakeView : public SheetView {
 public:
  explicit FakeView(double scale = 1.0, int width = 2000, int height = 1000)
      : canvas(width, height), scale_(scale) {}

  platform::RecordingCanvas canvas;
  std::vector<WorldCall> calls;
  bool printing = false;
  bool mirror = false;
  std::vector<bool> mirrorWhileDrawing;  // the mirror state at each drawing call

  platform::Canvas& Canvas() override { return canvas; }
  double Scale() const override { return scale_; }
  void SetScale(double s) override { scale_ = s; }
  double DeviceCentreX() const override { return canvas.Width() / 2.0; }
  double DeviceCentreY() const override { return canvas.Height() / 2.0; }
  bool IsPrinting() const override { return printing; }
  // Returns the previous state, so a caller can switch mirroring off and later put back what it
  // found.
  bool SetMirror(bool on) override { return std::exchange(mirror, on); }

  void Line(double x1, double y1, double x2, double y2) override {
    Record({"Line", x1, y1, x2, y2});
    canvas.MoveTo(PX(x1), PY(y1));
    canvas.LineTo(PX(x2), PY(y2));
  }
  void FrameRect(double x1, double y1, double x2, double y2) override {
    Record({"FrameRect", x1, y1, x2, y2});
    canvas.MoveTo(PX(x1), PY(y1));
    canvas.LineTo(PX(x2), PY(y1));
    canvas.LineTo(PX(x2), PY(y2));
    canvas.LineTo(PX(x1), PY(y2));
    canvas.LineTo(PX(x1), PY(y1));
  }
  void Text(int angle, std::string_view text, double x, double y, double size) override {
    const int fs = common::RoundInt(size * scale_ / 1.2);
    // On screen the size follows the scale and never falls below 1; while printing the points are
    // used as they are. Size 12 gives 10 at scale 1, 20 at scale 2 and 12 when printing.
    canvas.font.size = printing ? common::RoundInt(size) : (fs < 1 ? 1 : fs);
    // Set before Record so that the stored font carries the angle, in tenths of a degree, and put
    // back to 0 after the text is out.
    canvas.font.escapement = angle * 10;
    WorldCall c{"Text", x, y, 0, 0, std::string(text), angle, size};
    Record(std::move(c));
    canvas.transparentBackground = true;
    canvas.TextOut(PX(x), PY(y), text);
    canvas.font.escapement = 0;
  }

  // Returns copies in drawing order, so an index counts calls of this one kind only.
  std::vector<WorldCall> Of(const std::string& op) const {
    std::vector<WorldCall> r;
    for (const WorldCall& c : calls)
      if (c.op == op) r.push_back(c);
    return r;
  }

 private:
  // World 0 falls on the middle of the canvas: at scale 1 and the default width of 2000, x = 234
  // becomes pixel 1234.
  int PX(double x) const { return common::RoundInt(x * scale_) + canvas.Width() / 2; }
  int PY(double y) const { return common::RoundInt(y * scale_) + canvas.Height() / 2; }
  void Record(WorldCall c) {
    c.pen = canvas.pen;
    c.font = canvas.font;
    calls.push_back(std::move(c));
    // Grows together with calls, so entry i is the mirror state of call i.
    mirrorWhileDrawing.push_back(mirror);
  }
  double scale_;
};

class FakeHost : public SheetHost {
 public:
  // Handed out by reference through CurrentPage, so what the sheet code changes can be read here
  // afterwards.
  TPageRec page = FactoryPageRec();
  double frameLineWidth = 1.0;
  std::string sheetName = "Лист 1";
  std::string fileName;
  bool hoverUsesFrameWidth = true;
  std::vector<std::pair<double, double>> shownSizes;

  TPageRec& CurrentPage() override { return page; }
  double FrameLineWidth() const override { return frameLineWidth; }
  std::string CurrentSheetName() const override { return sheetName; }
  std::string DocumentFileName() const override { return fileName; }
  std::string Text(SheetText id) const override {
    switch (id) {
      case SheetText::kSheet: return "Лист";
      case SheetText::kNewTemplate: return "Новый";
      case SheetText::kNone: return "Нет";
    }
    return {};
  }
  bool HoverOutlineUsesFrameWidth() const override { return hoverUsesFrameWidth; }
  void ShowSheetSize(double w, double h) override { shownSizes.emplace_back(w, h); }
};

}  // namespace sheets::test
