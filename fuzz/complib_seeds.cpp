// Writes the seed corpus of the component library fuzz target into the folder named by argv[1]:
// small libraries of the current version that reach every list of the format.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/complib.h"
#include "common/filebuffer.h"

namespace {

// Fills every list of the record and its pattern with at least one real entry; a list left empty
// would leave its entry code out of the seeds.
common::TERecord Part(const char* component, const char* partName) {
  common::TERecord r;
  r.present = true;
  r.symbolKind = 1;
  r.pinsLeft = 1;
  r.pinsRight = 1;
  r.width = 32.0;
  r.height = 20.0;
  r.componentName = component;
  r.prefix = "DD";
  r.value = "К155ЛА3";
  r.partName = partName;
  common::TComRecord& p = r.pattern;
  p.kind = 1;
  p.flags = {true, false, true, false};
  p.name = "DIP-2";
  p.padPolygon = {{0.5, 0.5}, {-0.5, 0.5}};
  // Four slots hold two pads: the loop fills 1 and 2 at x = 2.54 and 5.08, slot 0 stays as resize
  // made it, and slot 3 gets the number -1.
  p.pads.resize(4);
  for (int i = 1; i <= 2; ++i) {
    common::InitPad(p.pads[static_cast<std::size_t>(i)], i, i * 2.54, 0.0);
    p.pads[static_cast<std::size_t>(i)].polygon = {{1.0, 0.0}};
  }
  p.pads[3].number = -1;
  p.shapes.resize(3);
  p.shapes[1] = {common::skLine, false, -0.5, 0.0, 0.5, 0.0, 0.0, 0.0};
  p.holes.resize(3);
  p.holes[1] = {true, false, 3.0, 1.5, 0.0, 4.0};
  // The index lists match the slots filled above: pads 1 and 2, shape 1, hole 1.
  p.layers = {{true, 0, {1, 2}, {1}, {1}}};
  common::TECont pin;
  pin.used = true;
  pin.padIndex = 1;
  pin.length = 10.0;
  pin.name = "A";
  pin.number = "1";
  r.pins = {pin, pin};
  // Both pins are copies of one, so the second is moved to pad 2; its name and number stay "A" and
  // "1".
  r.pins[1].padIndex = 2;
  common::TPShape s;
  s.used = true;
  s.kind = 10;
  s.fontName = "Arial";
  s.text = "T";
  s.points = {{0.0, 0.0}, {5.0, 5.0}};
  r.shapes = {s};
  // Pins and symbol shapes are listed from 0, unlike the pattern's lists, which start at 1.
  r.layers = {{true, 0, {0, 1}, {0}}};
  return r;
}

void Write(const std::filesystem::path& folder, const char* name, const common::TELibrary& lib) {
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  common::PutComponentLibrary(buf, lib);
  common::SaveFileBuffer(buf, folder / name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);

  common::TELibrary empty;
  empty.name = "Empty";
  Write(folder, "empty.eli", empty);

  common::TELibrary gates;
  gates.name = "Логика";
  gates.description = "three parts of one component, one of another";
  // Each inner list is one component, so this makes two: three parts, then one.
  gates.components = {{Part("7400", "Gate"), Part("7400", "Gate"), Part("7400", "Power")},
                      {Part("R", "Part 1")}};
  Write(folder, "gates.eli", gates);
  return 0;
}
