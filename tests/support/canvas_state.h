#pragma once
// What a drawing routine leaves on a canvas: its pen, brush, font and background mode, checked
// to be as the routine found them, and the clear of a library editor's view checked to be one
// solid white fill of the whole canvas whatever the drawing before it left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"

namespace vqtest {

struct CanvasState {
  platform::Pen pen;
  platform::Brush brush;
  platform::Font font;
  bool transparentBackground = false;
};

inline CanvasState StateOf(const platform::Canvas& c) {
  return {c.pen, c.brush, c.font, c.transparentBackground};
}

inline void ExpectStateKept(const platform::Canvas& c, const CanvasState& was,
                            const std::string& what) {
  EXPECT_EQ(c.pen, was.pen) << what;
  EXPECT_EQ(c.brush, was.brush) << what;
  EXPECT_EQ(c.font, was.font) << what;
  EXPECT_EQ(c.transparentBackground, was.transparentBackground) << what;
}

// Every caption written with a background writes it on white.
inline void ExpectCaptionsOnWhite(const platform::RecordingCanvas& c) {
  for (const platform::CanvasCall& call : c.CallsOf("TextOut"))
    if (!call.transparentBackground)
      EXPECT_EQ(call.brush, (platform::Brush{common::clWhite, platform::BrushStyle::Solid}))
          << call.text << ": a caption on white, never on a black bar";
}

// `clear` run after a drawing that left an inverting pen and a clear brush.
inline void ExpectClearFills(platform::RecordingCanvas& c, const std::function<void()>& clear) {
  c.brush.style = platform::BrushStyle::Clear;
  c.pen.mode = platform::PenMode::Not;
  c.calls.clear();
  clear();
  ASSERT_EQ(c.calls.size(), 1u);
  const platform::CanvasCall& fill = c.calls[0];
  EXPECT_EQ(fill.op, "Rectangle");
  EXPECT_EQ(fill.args, (std::vector<int>{0, 0, c.Width(), c.Height()}));
  EXPECT_EQ(fill.brush, (platform::Brush{common::clWhite, platform::BrushStyle::Solid}));
  EXPECT_EQ(fill.pen.mode, platform::PenMode::Copy);
  EXPECT_EQ(fill.pen.color, common::clWhite);
}

}  // namespace vqtest
