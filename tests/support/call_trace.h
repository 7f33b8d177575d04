#pragma once
// A recording canvas's calls as short lines ("Line 10 20 30 40 pen 0/1/0"), so that a test can
// pin a whole picture call for call and a failure shows where it first differs.
#include <string>
#include <vector>

#include "platform/recording_canvas.h"

namespace vqtest {

inline std::vector<std::string> CallTrace(const platform::RecordingCanvas& canvas) {
  std::vector<std::string> lines;
  for (const platform::CanvasCall& c : canvas.calls) {
    std::string s = c.op;
    for (int a : c.args) s += " " + std::to_string(a);
    if (!c.text.empty()) s += " \"" + c.text + "\"";
    s += " pen " + std::to_string(c.pen.color) + "/" + std::to_string(c.pen.width) + "/" +
         std::to_string(static_cast<int>(c.pen.mode));
    s += " brush " + std::to_string(c.brush.color);
    lines.push_back(std::move(s));
  }
  return lines;
}

}  // namespace vqtest
