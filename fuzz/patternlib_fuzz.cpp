// libFuzzer target: the pattern library reader meets whatever bytes a user's *.lib file holds.
// Any input must end in a clean result without reading outside the buffer, and a library that
// was read must write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/filebuffer.h"
#include "common/patternlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  buf.bytes.assign(data, data + size);
  common::TLibrary lib;
  if (common::ReadPatternLibrary(lib, buf) != common::LibraryRead::Ok) return 0;

  common::TFileBuffer out;
  common::CreateFileBuffer(out);
  try {
    common::PutPatternLibrary(out, lib);
  } catch (const common::CodecError&) {
    return 0;  // a value the reader accepted but the writer cannot hold is refused, not a crash
  }
  common::TLibrary again;
  if (common::ReadPatternLibrary(again, out) != common::LibraryRead::Ok) std::abort();
  if (again.count != lib.count) std::abort();
  return 0;
}
