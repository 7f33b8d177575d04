#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/patternlib.h"
#include "symbols/model/component.h"

namespace platform {
class Canvas;
}

// The component editor's P-CAD ASCII import: symbols, pins, texts, component definitions with
// their parts, the power part, the attached pattern and the pin-to-pad map, on top of the shared
// pattern reader.
namespace symbols {

struct PcadImportOptions {
  // New components go after the existing ones instead of into a new untitled library.
  bool append = false;
  bool keepWithPatterns = false;     // "Импортировать с корпусами"
  bool keepWithoutPatterns = false;  // "Импортировать без корпусов"
  // Pattern libraries loaded for the import: their patterns (graphic items as lengths) join the
  // file's at the first component definition, except those whose name begins with "PGA".
  const std::vector<common::TLibrary>* loadedLibraries = nullptr;
  // The main view, on which texts refit their font size to their box; none leaves the size.
  platform::Canvas* canvas = nullptr;
  double scale = 1.0;
  std::function<void(int lines)> progress;  // every 100 lines
};

struct PcadImportResult {
  bool ok = false;
  std::string error;                         // the refusal, naming the line and the fault
  std::vector<std::string> missingPatterns;  // "No Patterns: " list
};

// Reads the text into a scratch copy and, only when the whole file was read and gave at least
// one component, makes it the library (a new untitled one, or the old one with the new components
// appended). A refused text leaves the library exactly as it was.
PcadImportResult ImportPcadText(TELibrary& lib, std::string_view text,
                                const PcadImportOptions& options);
// The same on a file; a file that cannot be read or is too large is refused the same way.
PcadImportResult ImportPcadLibrary(TELibrary& lib, const std::filesystem::path& path,
                                   const PcadImportOptions& options);

// The finishing pass on components [first, end): closed polygons, number-only texts cleared,
// long pins shortened, duplicate pins of parts below 70 pins removed, pads whose hole equals
// their width (or mounting-hole pads) made mounting holes, pins bound to pads by name.
void FinishPcadImport(TELibrary& lib, std::size_t first);

// "No Patterns: " and the names, each after a blank.
std::string MissingPatternsMessage(const std::vector<std::string>& names);

}  // namespace symbols
