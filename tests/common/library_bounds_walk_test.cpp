// Values beyond what the library editors themselves keep, read from a pattern or a component
// library: each is refused as a damaged library, never used as read.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "common/complib.h"
#include "common/patternlib.h"
#include "tests/support/bound_walk.h"
#include "tests/support/temp_folder.h"

namespace common {
namespace {

// A pattern with a pad of every list slot filled: a polygon pad, a graphic item, a hole, a layer.
TComRecord SamplePattern() {
  TComRecord p;
  p.name = "DIP";
  // Kind 0 makes the record a pattern; the writer takes a kind of -1 for an empty slot.
  p.kind = 0;
  p.padShape = psRectangle;
  p.bodyWidth = p.bodyHeight = 10.0;
  p.padWidth = p.padHeight = 1.5;
  // Three slots hold one pad: the first and the last slot are never live, so the pad goes in slot
  // 1, and its number must equal that index.
  p.pads.resize(3);
  TContact& pad = p.pads[1];
  pad.number = 1;
  pad.shape = psPolygon;
  pad.width = pad.height = 1.0;
  pad.polygon = {{0, 0}, {1, 0}, {0, 1}};
  p.shapes.resize(3);
  p.shapes[1].kind = skLine;
  p.shapes[1].x2 = 1.0;
  p.holes.resize(3);
  p.holes[1].live = true;
  p.holes[1].outerDiameter = 3.0;
  p.holes[1].holeDiameter = 2.0;
  TComLayer& layer = p.layers.emplace_back();
  layer.alive = true;
  // Refers to the pad in slot 1, so this list has an entry in the file.
  layer.padIndexes = {1};
  return p;
}

// The writer builds a new library on each call and the reader starts from an empty one, so nothing
// carries over from one step of the walk to the next.
vqtest::BoundWalkFormat PatternLibraryFormat() {
  return {
      [](TFileBuffer& buf) {
        TLibrary lib;
        InitPatternLibrary(lib);
        lib.name = "Walk";
        lib.patterns = {SamplePattern()};
        lib.count = 1;
        PutPatternLibrary(buf, lib);
      },
      [](const std::filesystem::path& path, TFileBuffer& back) {
        TLibrary lib;
        InitPatternLibrary(lib);
        // Any result but Ok counts as refused, NotALibrary included. A missing file throws instead
        // of returning false.
        if (ReadPatternLibrary(lib, path) != LibraryRead::Ok) return false;
        PutPatternLibrary(back, lib);
        return true;
      },
  };
}

TELibrary SampleComponentLibrary() {
  TELibrary lib;
  InitELibrary(lib);
  lib.name = "Walk";
  TERecord part;
  part.present = true;
  part.componentName = "K155LA3";
  part.partName = "Part 1";
  part.symbolKind = 1;
  part.partType = 1;
  part.pinNumberMode = 2;
  part.width = 20.0;
  part.height = 30.0;
  // The part carries a whole pattern, so the pattern's own bounds are walked inside the component
  // format as well.
  part.pattern = SamplePattern();
  TECont& pin = part.pins.emplace_back();
  pin.used = true;
  pin.pinType = 3;
  pin.orientation = 2;
  pin.length = 5.0;
  TPShape& shape = part.shapes.emplace_back();
  shape.used = true;
  shape.kind = 10;
  shape.rotation = 1;
  shape.textSource = 2;
  shape.points = {{0, 0}, {5, 5}};
  lib.components = {{part}};
  return lib;
}

vqtest::BoundWalkFormat ComponentLibraryFormat() {
  return {
      [](TFileBuffer& buf) { PutComponentLibrary(buf, SampleComponentLibrary()); },
      [](const std::filesystem::path& path, TFileBuffer& back) {
        TELibrary lib;
        InitELibrary(lib);
        if (ReadComponentLibrary(lib, path) != LibraryRead::Ok) return false;
        PutComponentLibrary(back, lib);
        return true;
      },
  };
}

// The walk of one library format; `reached` names bounds the sample must reach.
void ExpectEveryBoundHeld(const vqtest::BoundWalkFormat& format, const char* file,
                          std::initializer_list<const char*> reached) {
  vqtest::TempFolder folder;
  const vqtest::BoundWalkResult walk = vqtest::WalkBounds(format, folder / file);
  // Without this check a walk that reached no bound at all would report no faults and pass.
  for (const char* name : reached) EXPECT_TRUE(walk.walked.count(name)) << name;
  std::string faults;
  // Joined into one text so that a failing run lists every fault at once.
  for (const std::string& f : walk.faults) faults += f + "\n";
  EXPECT_TRUE(walk.faults.empty()) << faults;
}

TEST(PatternLibraryBounds, EveryBoundedFieldJustBeyondItsBoundIsRefused) {
  ExpectEveryBoundHeld(PatternLibraryFormat(), "walk.lib",
                       {"pattern kind", "pad shape", "graphic item kind"});
}

// The first three names come from the pattern inside the part, the other eight from the component
// format's own part, pin and symbol fields.
TEST(ComponentLibraryBounds, EveryBoundedFieldJustBeyondItsBoundIsRefused) {
  ExpectEveryBoundHeld(ComponentLibraryFormat(), "walk.eli",
                       {"pattern kind", "pad shape", "graphic item kind", "pin type",
                        "pin orientation", "symbol shape rotation", "symbol shape kind",
                        "text source", "symbol kind", "part type", "pin number mode"});
}

}  // namespace
}  // namespace common
