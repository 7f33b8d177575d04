#pragma once
// Pictures as text: the calls a recording canvas saw, one per line with the pen, brush and font
// they were drawn with, compared against a saved fixture, so that a refactoring of the drawing
// code can show it draws the same calls as before.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"

namespace vqtest {

inline void WriteCanvasState(std::ostream& out, const platform::Pen& pen,
                             const platform::Brush& brush, const platform::Font& font,
                             bool transparent) {
  out << " pen=" << pen.color << '/' << pen.width << '/' << static_cast<int>(pen.mode) << '/'
      << static_cast<int>(pen.style) << " brush=" << brush.color << '/'
      << static_cast<int>(brush.style) << " font=" << font.name << '/' << font.size << '/'
      << font.style << '/' << font.color << '/' << font.escapement << " bk=" << transparent;
}

// The recorded calls of the canvas, then the state they leave behind; the calls are cleared.
inline void TakeCalls(std::ostream& out, platform::RecordingCanvas& c) {
  for (const platform::CanvasCall& call : c.calls) {
    out << "  " << call.op;
    for (std::size_t i = 0; i < call.args.size(); ++i) out << (i == 0 ? ' ' : ',') << call.args[i];
    if (call.op == "TextOut") out << " \"" << call.text << '"';
    // A dot's colour is in its arguments; its pen and brush say nothing.
    if (call.op != "SetPixel")
      WriteCanvasState(out, call.pen, call.brush, call.font, call.transparentBackground);
    out << '\n';
  }
  out << "  after";
  WriteCanvasState(out, c.pen, c.brush, c.font, c.transparentBackground);
  out << '\n';
  c.calls.clear();
}

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether the picture equals the saved one. When it does not, the picture drawn is written next
// to the fixture with ".actual" appended, for a diff.
inline bool SameAsFixture(const std::string& picture, const std::string& path) {
  if (ReadTextFile(path) == picture) return true;
  std::ofstream(path + ".actual", std::ios::binary) << picture;
  return false;
}

}  // namespace vqtest
