#pragma once
#include <cstdint>
#include <string>

#include "common/color.h"

namespace sheets {

// One text field of a title block; the tables of the board and of the schematic reuse it for
// their cells. The field order is the record's own; the files store the colour before the two
// strings (see the title-block record layout).
struct TSField {
  bool flag = false;           // carried through files and copies; no meaning to the title block
  std::int32_t fontSize = 0;   // points
  std::int32_t content = 0;    // 0 own text, 1 the sheet's name, 2 the document's file name
  std::int32_t alignment = 0;  // 0 left, 1 centred, 2 right
  std::string text;            // lines separated by a line feed
  std::string fontName;
  // The field's rectangle in world units; -1 while not yet laid out. Table cells keep their
  // box on the board here (left = x1, top = y1, right = x2, bottom = y2).
  double left = -1.0;
  double top = -1.0;
  double right = -1.0;
  double bottom = -1.0;
  common::TColor color = common::clBlack;

  bool operator==(const TSField&) const = default;
};

}  // namespace sheets
