#include "common/libedit/list_name.h"

namespace libedit {

std::string FitListName(platform::Canvas& canvas, const std::string& name, int width) {
  if (canvas.TextWidth(name) <= width) return name;
  static const std::string kEllipsis = "\xE2\x80\xA6";
  std::string cut = name;
  while (!cut.empty()) {
    // One character off the end, however many bytes it takes.
    while (!cut.empty()) {
      const auto c = static_cast<unsigned char>(cut.back());
      cut.pop_back();
      if ((c & 0xC0) != 0x80) break;
    }
    if (canvas.TextWidth(cut + kEllipsis) <= width) break;
  }
  return cut + kEllipsis;
}

}  // namespace libedit
