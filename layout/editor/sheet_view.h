#pragma once
#include "layout/view/view.h"
#include "sheets/host.h"

namespace layout {

// The sheet code's view over a view of the layout program: its pixels, text sizes and mirror are
// the view's own, so the page, the frame and the title blocks line up with the board.
class LayoutSheetView : public sheets::SheetView {
 public:
  explicit LayoutSheetView(TView& view) : view_(view) {}

  platform::Canvas& Canvas() override { return *view_.Canvas; }
  double Scale() const override { return view_.Scale; }
  void SetScale(double scale) override { view_.Scale = scale; }
  double DeviceCentreX() const override { return view_.Width / 2.0; }
  double DeviceCentreY() const override { return view_.Height / 2.0; }
  bool IsPrinting() const override {
    return view_.Options != nullptr && view_.Options->IsPrinting;
  }
  bool SetMirror(bool on) override;

  void Line(double x1, double y1, double x2, double y2) override;
  void FrameRect(double x1, double y1, double x2, double y2) override;
  void Text(int angle, std::string_view text, double x, double y, double size) override;

 private:
  TView& view_;
};

}  // namespace layout
