#pragma once
// A file image with each byte set in turn to the largest values a string's length byte or the
// high byte of a count can take, for the walks that read every such image back.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vqtest {

// Calls visit(changed, n) once per byte n of `bytes` and value 0xFF and 0x7F it does not hold.
template <class Byte, class Visit>
void ForEachOversizedByte(const std::vector<Byte>& bytes, Visit visit) {
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    for (const std::uint8_t value : {std::uint8_t{0xFF}, std::uint8_t{0x7F}}) {
      if (static_cast<std::uint8_t>(bytes[n]) == value) continue;
      std::vector<Byte> changed = bytes;
      changed[n] = static_cast<Byte>(value);
      visit(changed, n);
    }
  }
}

}  // namespace vqtest
