// The libraries the build puts into Lib/ beside the programs, read back as the programs read
// them: a generator that wrote a file its own reader refuses would leave a new user's library
// panels empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/complib.h"
#include "common/pattern.h"
#include "common/patternlib.h"
#include "common/patternops.h"

namespace {

const std::filesystem::path kLib = std::filesystem::path(VQ_BIN_DIR) / "Lib";

TEST(DefaultLibraries, ComponentLibraryReadsWithItsComponentsAndSections) {
  common::TELibrary lib;
  common::InitELibrary(lib);
  ASSERT_EQ(common::ReadComponentLibrary(lib, kLib / "Основные.eli"), common::LibraryRead::Ok);
  std::vector<std::string> names;
  for (const common::TRecAr& c : lib.components) {
    ASSERT_FALSE(c.empty());
    names.push_back(c[0].componentName);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Резистор", "Конденсатор", "Диод", "74HC00",
                                             "Разъем 2", "Разъем 4"}));
  const common::TRecAr& gates = lib.components[3];
  ASSERT_EQ(gates.size(), 5u) << "four gates and the power section";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gates[static_cast<std::size_t>(i)].partName, "&");
  EXPECT_EQ(gates[4].partType, 1);
  EXPECT_EQ(gates[4].pins.size(), 2u);

  // Each component carries its pattern, and every pin of every section is bound to the pad of
  // its number.
  std::vector<std::string> patterns;
  for (const common::TRecAr& c : lib.components) {
    patterns.push_back(c[0].pattern.name);
    for (const common::TERecord& part : c) {
      for (const common::TECont& pin : part.pins) {
        ASSERT_TRUE(common::IsLivePad(c[0].pattern.pads, static_cast<std::size_t>(pin.padIndex)))
            << c[0].componentName << " pin " << pin.number;
        EXPECT_EQ(c[0].pattern.pads[static_cast<std::size_t>(pin.padIndex)].numberText,
                  pin.number);
      }
    }
  }
  EXPECT_EQ(patterns, (std::vector<std::string>{"R0805", "C0805", "DO-35", "DIP14", "PLS-2",
                                                "PLS-4"}));
  // Every pin and shape lies in a live layer, so the layers panel shows each part.
  for (const common::TRecAr& c : lib.components)
    for (const common::TERecord& part : c) {
      std::vector<int> pins(part.pins.size()), shapes(part.shapes.size());
      for (const common::TELayer& l : part.layers) {
        if (!l.flag) continue;
        for (std::int32_t i : l.pinIndexes) ++pins.at(static_cast<std::size_t>(i));
        for (std::int32_t i : l.shapeIndexes) ++shapes.at(static_cast<std::size_t>(i));
      }
      EXPECT_EQ(pins, std::vector<int>(part.pins.size(), 1)) << part.componentName;
      EXPECT_EQ(shapes, std::vector<int>(part.shapes.size(), 1)) << part.componentName;
    }
}

TEST(DefaultLibraries, PatternLibraryReads) {
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  ASSERT_EQ(common::ReadPatternLibrary(lib, kLib / "Основные.lib"), common::LibraryRead::Ok);
  EXPECT_FALSE(lib.patterns.empty());
  // Every pattern, the diode's among them, has its body outline on the marking layer.
  bool diode = false;
  for (const common::TComRecord& p : lib.patterns) {
    diode = diode || p.name == "DO-35";
    ASSERT_FALSE(p.layers.empty()) << p.name;
    EXPECT_EQ(p.layers[0].shapeIndexes.size(), 1u) << p.name;
  }
  EXPECT_TRUE(diode);
  // A pad that follows its pattern's default pad is that pad already: OK in the pad window or
  // the pad parameters window changes no shipped pad.
  for (const common::TComRecord& p : lib.patterns) {
    common::TComRecord applied = p;
    common::ApplyPadDefaults(applied);
    EXPECT_EQ(applied.pads, p.pads) << p.name;
  }
}

}  // namespace
