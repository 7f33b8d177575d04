#pragma once
// Small schematics for the layout program's import and comparison tests, built as snapshots and
// written through the schematic program's own writer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "sheets/page_settings.h"

namespace vqtest {

class SchematicBuilder {
 public:
  SchematicBuilder() {
    schem.sheetNames = {"Лист 1"};
    side.pages.Pages = {sheets::FactoryPageRec()};
  }

  // A part whose pattern has `pads` pads numbered and named 1..pads; its slot number is the next
  // free one unless given. Returns its position in the file.
  std::size_t Part(const std::string& refDes, int pads, const std::string& pattern = "P",
                   std::int32_t slot = -1) {
    rozararez::TElement e;
    e.used = true;
    e.group = -1;
    e.index = slot >= 0 ? slot : static_cast<std::int32_t>(schem.elements.size());
    e.x = 30.0 * static_cast<double>(schem.elements.size());
    e.y = 20.0;
    e.type = pattern + "-type";
    e.label = refDes;
    e.value = "v";
    e.pattern.name = pattern;
    e.pattern.padWidth = e.pattern.padHeight = 2.0;
    e.pattern.pads.resize(static_cast<std::size_t>(pads) + 2);
    for (int k = 1; k <= pads; ++k) {
      common::TContact& pad = e.pattern.pads[static_cast<std::size_t>(k)];
      pad.number = k;
      pad.numberText = std::to_string(k);
      pad.x = 3.0 * k;
      pad.width = pad.height = 2.0;
      pad.hole = 1.0;
    }
    schem.elements.push_back(e);
    return schem.elements.size() - 1;
  }

  // A pin of the part at `part` bound to pad `pad` (0: none) in the net of slot `net` (-1 none).
  void Pin(std::size_t part, std::int32_t pad, std::int32_t net, const std::string& name = "") {
    common::TECont pin;
    pin.used = true;
    pin.padIndex = pad;
    pin.net = net;
    pin.name = name.empty() ? "p" + std::to_string(pad) : name;
    schem.elements[part].pins.push_back(pin);
  }

  // A net of that slot number (as a schematic numbers its nets, with gaps after deletions).
  void Net(const std::string& name, std::int32_t slot, double width = 0.0) {
    rozararez::TNet n;
    n.used = true;
    n.group = -1;
    n.index = slot;
    n.name = name;
    n.traceWidth = width;
    schem.nets.push_back(n);
  }

  common::TFileBuffer Image() const {
    common::TFileBuffer buf;
    common::CreateFileBuffer(buf);
    rozararez::PutSchemFile(buf, schem, side);
    return buf;
  }
  void Write(const std::filesystem::path& path) const {
    rozararez::WriteSchemFile(schem, side, path);
  }

  rozararez::TSchem schem;
  rozararez::SchemFileSide side;
};

// U1 (3 pads), R1, R2, R3 (2 pads): N1 = U1.1 R1.1, N2 = U1.2 R1.2, N3 = U1.3 R2.1,
// N4 = R3.1 R3.2; R2.2 in no net. The net slots have gaps, as after deleted nets.
inline SchematicBuilder SmallDesign() {
  SchematicBuilder s;
  const auto u1 = s.Part("U1", 3);
  const auto r1 = s.Part("R1", 2);
  const auto r2 = s.Part("R2", 2);
  const auto r3 = s.Part("R3", 2);
  s.Net("N1", 0);
  s.Net("N2", 4);
  s.Net("N3", 7);
  s.Net("N4", 8);
  s.Pin(u1, 1, 0);
  s.Pin(u1, 2, 4);
  s.Pin(u1, 3, 7);
  s.Pin(r1, 1, 0);
  s.Pin(r1, 2, 4);
  s.Pin(r2, 1, 7);
  s.Pin(r2, 2, -1);
  s.Pin(r3, 1, 8);
  s.Pin(r3, 2, 8);
  return s;
}

}  // namespace vqtest
