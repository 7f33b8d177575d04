// Writes the seed corpus of the pattern library fuzz target into the folder named by argv[1]:
// small libraries that reach every list of the format.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/filebuffer.h"
#include "common/patternlib.h"

namespace {

// Apart from name and kind, each call gives the same content, so the patterns in a seed differ
// only in those two.
common::TComRecord Pattern(const char* name, int kind) {
  common::TComRecord p;
  p.kind = kind;
  p.count1 = 2;
  p.padShape = common::psPolygon;
  p.bodyWidth = 10.0;
  p.bodyHeight = 5.0;
  p.padWidth = 1.5;
  p.padHeight = 1.5;
  p.padHole = 0.8;
  p.flags = {true, false, true, false};
  p.name = name;
  p.padPolygon = {{0.5, 0.5}, {-0.5, 0.5}, {0.0, -0.5}};
  p.pads.resize(4);
  for (int i = 1; i <= 2; ++i) {
    common::InitPad(p.pads[static_cast<std::size_t>(i)], i, i * 2.54, 0.0);
    p.pads[static_cast<std::size_t>(i)].width = 1.5;
    p.pads[static_cast<std::size_t>(i)].height = 2.0;
    p.pads[static_cast<std::size_t>(i)].comment = "pin";
  }
  // Pad 2 alone gets an outline here, three points long, while pad 1 keeps what InitPad gave it.
  p.pads[2].shape = common::psPolygon;
  p.pads[2].polygon = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}};
  p.pads[3].number = -1;
  p.shapes.resize(3);
  p.shapes[1] = {common::skArc3, false, -0.5, 0.0, 0.0, 0.5, 0.5, 0.0};
  // The last shape slot is marked with kind -1, as the last pad slot is with number -1; the real
  // shape sits in slot 1.
  p.shapes[2].kind = -1;
  p.holes.resize(3);
  p.holes[1] = {true, false, 3.0, 1.5, 0.0, 4.0};
  p.layers = {{true, 0, {1, 2}, {1}, {1}}};
  return p;
}

// The library comes by value, so nothing the writer does to it reaches the caller's object.
void Write(const std::filesystem::path& folder, const char* name, common::TLibrary lib) {
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  common::PutPatternLibrary(buf, lib);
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

  common::TLibrary empty;
  common::InitPatternLibrary(empty);
  empty.name = "Empty";
  Write(folder, "empty.lib", empty);

  common::TLibrary two;
  two.name = "Разъёмы";
  two.comment = "two patterns and an empty slot";
  // The middle entry stands for the empty slot: no name and kind -1, though its pads and shapes
  // are filled like its neighbours'.
  two.patterns = {Pattern("DIP-2", 1), Pattern("", -1), Pattern("SMD", 0)};
  Write(folder, "two.lib", two);

  common::TLibrary one;
  one.name = "one";
  // The temporary string lives until the end of this statement, so the pointer stays valid for the
  // whole call to Pattern.
  one.patterns = {Pattern(std::string(255, 'N').c_str(), 14)};
  Write(folder, "long-name.lib", one);
  return 0;
}
