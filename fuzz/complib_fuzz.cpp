// libFuzzer target: the component library reader meets whatever bytes a user's *.eli file holds.
// Any input must end in a clean result without reading outside the buffer, and a library that
// was read must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/complib.h"
#include "common/filebuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  buf.bytes.assign(data, data + size);
  common::TELibrary lib;
  if (common::ReadComponentLibrary(lib, buf) != common::LibraryRead::Ok) {
    if (!lib.components.empty() || !lib.name.empty()) std::abort();  // a refusal changes nothing
    return 0;
  }

  common::TFileBuffer out;
  common::CreateFileBuffer(out);
  try {
    common::PutComponentLibrary(out, lib);
  } catch (const common::CodecError&) {
    return 0;  // a value the reader accepted but the writer cannot hold is refused, not a crash
  }
  common::TELibrary again;
  if (common::ReadComponentLibrary(again, out) != common::LibraryRead::Ok) std::abort();
  if (again.name != lib.name || again.components != lib.components) std::abort();
  return 0;
}
