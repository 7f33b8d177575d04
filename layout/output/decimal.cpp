/*
 * Formats a real through FormatReal and appends ".0" when no point appears.
 */
#include "layout/output/decimal.h"

#include "common/numformat.h"

namespace layout {

std::string FormatDecimal(double value) {
  std::string t = common::FormatReal(value, '.');
  if (t.find('.') == std::string::npos) t += ".0";
  return t;
}

}  // namespace layout
