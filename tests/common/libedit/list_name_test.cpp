#include "common/libedit/list_name.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace libedit {
namespace {

// A name wider than its cell is cut at a whole character and ends with "…" within the width; one
// that fits stays whole. The recording canvas measures font size pixels a character.
TEST(FitListName, LongNamesAreCutAtACharacterWithinTheWidth) {
  struct Case {
    const char* name;
    int width;
    const char* shown;
  };
  const Case cases[] = {
      {"DIP8", 40, "DIP8"},
      {"ЖЖЖЖЖЖЖЖ", 64, "ЖЖЖЖЖЖЖЖ"},
      {"ЖЖЖЖЖЖЖЖ", 40, "ЖЖЖЖ…"},
      {"SOIC-16W-wide", 48, "SOIC-…"},
      {"AB", 4, "…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RecordingCanvas canvas;
    canvas.font.size = 8;
    const std::string shown = FitListName(canvas, c.name, c.width);
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
}  // namespace libedit
