#pragma once
#include <string_view>

#include "common/numformat.h"

namespace rozararez {

// Whether a number box's text reads as a number (the one parser of common/numformat.h), so that
// "OK" can check every box before it changes anything.
inline bool IsNumberText(std::string_view text, char decimalSeparator) {
  try {
    common::ParseReal(text, decimalSeparator);
    return true;
  } catch (const common::ConversionError&) {
    return false;
  }
}

}  // namespace rozararez
