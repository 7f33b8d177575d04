#include "common/refdes.h"

namespace common {
namespace {

// Digits and blanks are ASCII, so walking bytes never splits a UTF-8 character.
bool IsDigitOrBlank(char c) { return (c >= '0' && c <= '9') || c == ' '; }

std::size_t TrailingRunStart(std::string_view label) {
  std::size_t end = label.size();
  while (end > 0 && IsDigitOrBlank(label[end - 1])) --end;
  return end;
}

}  // namespace

std::string RemoveSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string RefDesPrefix(std::string_view label) {
  return std::string(label.substr(0, TrailingRunStart(label)));
}

std::string RefDesDigits(std::string_view label) {
  return RemoveSpaces(label.substr(TrailingRunStart(label)));
}

}  // namespace common
