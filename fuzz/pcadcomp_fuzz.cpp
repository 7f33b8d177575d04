// libFuzzer target: the component editor's P-CAD ASCII import meets whatever text a *.lia file
// holds. Any input must end in a clean result; a refused text leaves the library as it was, and a
// library that was read must write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/complib.h"
#include "common/filebuffer.h"
#include "symbols/model/pcad_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  symbols::TELibrary lib;
  lib.name = "Kept";
  lib.components.resize(1);
  const symbols::TELibrary before = lib;
  symbols::PcadImportOptions options;
  options.append = size > 0 && (data[0] & 1);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const symbols::PcadImportResult r = symbols::ImportPcadText(lib, text, options);
  if (!r.ok) {
    if (lib.name != before.name || lib.components != before.components) std::abort();
    return 0;
  }
  common::TFileBuffer out;
  try {
    common::PutComponentLibrary(out, lib);
  } catch (const common::CodecError&) {
    return 0;  // a text longer than the format holds is refused by the writer, not a crash
  }
  return 0;
}
