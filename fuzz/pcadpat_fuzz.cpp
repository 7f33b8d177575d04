// libFuzzer target: the pattern editor's P-CAD ASCII import meets whatever text a *.lia file
// holds. Any input must end in a clean result; a refused text leaves the library as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/filebuffer.h"
#include "common/patternlib.h"
#include "patterns/model/pcad_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  common::TLibrary lib;
  lib.name = "Kept";
  lib.count = 1;
  lib.patterns.resize(1);
  const common::TLibrary before = lib;
  patterns::PcadPatternImportOptions options;
  options.append = size > 0 && (data[0] & 1);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const patterns::PcadPatternImportResult r = patterns::ImportPcadPatterns(lib, text, options);
  if (!r.ok) {
    if (lib.name != before.name || lib.count != before.count || lib.patterns != before.patterns)
      std::abort();
    return 0;
  }
  common::TFileBuffer out;
  try {
    common::PutPatternLibrary(out, lib);
  } catch (const common::CodecError&) {
    return 0;
  }
  return 0;
}
