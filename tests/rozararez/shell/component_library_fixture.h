#pragma once
// Small component libraries written through the library writer, for the windows that browse,
// search, insert and replace components.
#include <filesystem>
#include <string>
#include <vector>

#include "common/complib.h"

namespace rozararez::fixtures {

struct PartSpec {
  std::string partName;
  int pins = 2;
  int partType = 0;
};

// A component whose parts carry the name, prefix, value and pattern; each part has `pins` used
// pins ending at (-10, 10k) and a box.
inline common::TRecAr LibComponent(const std::string& name, std::vector<PartSpec> parts = {{}},
                                   const std::string& prefix = "DD", const std::string& value = "",
                                   const std::string& pattern = "DIP14") {
  common::TRecAr c;
  for (const PartSpec& spec : parts) {
    common::TERecord& r = c.emplace_back();
    r.present = true;
    r.componentName = name;
    r.prefix = prefix;
    r.value = value;
    r.partName = spec.partName.empty() ? name : spec.partName;
    r.partType = spec.partType;
    r.pattern.name = pattern;
    for (int k = 0; k < spec.pins; ++k) {
      common::TECont& p = r.pins.emplace_back();
      p.used = true;
      p.x = 0.0;
      p.y = 10.0 * k;
      p.length = 10.0;
      p.orientation = 0;
      p.number = std::to_string(k + 1);
    }
    common::TPShape& box = r.shapes.emplace_back();
    box.used = true;
    box.kind = 2;
    box.width = 0.5;
    box.points = {{0.0, -5.0}, {20.0, 10.0 * spec.pins}};
  }
  return c;
}

inline std::string WriteLibrary(const std::filesystem::path& file, const std::string& name,
                                std::vector<common::TRecAr> components) {
  common::TELibrary lib;
  common::InitELibrary(lib);
  lib.name = name;
  lib.description = name + " parts";
  lib.components = std::move(components);
  common::WriteComponentLibrary(lib, file);
  return file.string();
}

}  // namespace rozararez::fixtures
