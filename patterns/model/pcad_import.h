#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/patternlib.h"

// The pattern editor's P-CAD ASCII import: the patterns of the file, their pads named from the
// component definitions' pin references.
namespace patterns {

struct PcadPatternImportOptions {
  // New patterns go after the existing ones instead of into a new untitled library.
  bool append = false;
  std::function<void(int lines)> progress;  // every 100 lines
};

struct PcadPatternImportResult {
  bool ok = false;
  std::string error;  // the refusal, naming the line and the fault
};

// Reads the text into a scratch copy and, only when the whole file was read and gave at least
// one pattern, makes it the library; a refused text leaves the library exactly as it was.
PcadPatternImportResult ImportPcadPatterns(common::TLibrary& lib, std::string_view text,
                                           const PcadPatternImportOptions& options);
// The same on a file; a file that cannot be read or is too large is refused the same way.
PcadPatternImportResult ImportPcadPatternsFile(common::TLibrary& lib,
                                               const std::filesystem::path& path,
                                               const PcadPatternImportOptions& options);

}  // namespace patterns
