// Opening a library and saving it again gives the bytes it was saved with: a size the save
// derives from the objects must come out the same when derived from what the file holds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "common/patternlib.h"
#include "common/patternops.h"
#include "patterns/model/editing.h"
#include "patterns/model/model.h"
#include "tests/support/temp_folder.h"

namespace patterns {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saves `lib` to a, opens a, saves that to b: a and b must hold the same bytes.
void ExpectStableSave(TLibrary lib, const fs::path& folder, const std::string& what) {
  SaveLibrary(lib, folder / "a.lib");
  TLibrary back;
  common::InitPatternLibrary(back);
  ASSERT_EQ(common::ReadPatternLibrary(back, folder / "a.lib"), common::LibraryRead::Ok) << what;
  SaveLibrary(back, folder / "b.lib");
  if (Bytes(folder / "a.lib") == Bytes(folder / "b.lib")) return;
  // Name the pattern and the field that moved rather than print two whole files.
  TLibrary again;
  common::InitPatternLibrary(again);
  ASSERT_EQ(common::ReadPatternLibrary(again, folder / "b.lib"), common::LibraryRead::Ok);
  ASSERT_EQ(again.patterns.size(), back.patterns.size()) << what;
  TLibrary first;
  common::InitPatternLibrary(first);
  ASSERT_EQ(common::ReadPatternLibrary(first, folder / "a.lib"), common::LibraryRead::Ok);
  for (std::size_t i = 0; i < first.patterns.size(); ++i) {
    const TComRecord& x = first.patterns[i];
    const TComRecord& y = again.patterns[i];
    if (x == y) continue;
    ADD_FAILURE() << what << ": pattern " << x.name << " body " << x.bodyWidth << " x "
                  << x.bodyHeight << " -> " << y.bodyWidth << " x " << y.bodyHeight
                  << (x.pads == y.pads ? "" : ", pads moved")
                  << (x.shapes == y.shapes ? "" : ", shapes moved")
                  << (x.holes == y.holes ? "" : ", holes moved")
                  << (x.layers == y.layers ? "" : ", layers differ");
    return;
  }
  ADD_FAILURE() << what << ": the files differ outside the patterns";
}

TEST(SaveRoundTrip, ShippedPatternLibraryReopensAndSavesToTheSameBytes) {
  vqtest::TempFolder folder;
  TLibrary lib;
  common::InitPatternLibrary(lib);
  ASSERT_EQ(common::ReadPatternLibrary(lib, fs::path(VQ_BIN_DIR) / "Lib" / "Основные.lib"),
            common::LibraryRead::Ok);
  ExpectStableSave(lib, folder.Path(), "as shipped");
}

// Random edits of every shipped pattern: pads moved and placed off the file's grid, shapes
// drawn anywhere, the default pad resized. Each edited library saves, reopens and saves
// to the same bytes.
TEST(SaveRoundTrip, RandomEditsReopenAndSaveToTheSameBytes) {
  vqtest::TempFolder folder;
  TLibrary shipped;
  common::InitPatternLibrary(shipped);
  ASSERT_EQ(common::ReadPatternLibrary(shipped, fs::path(VQ_BIN_DIR) / "Lib" / "Основные.lib"),
            common::LibraryRead::Ok);
  std::mt19937 random(95);
  std::uniform_real_distribution<double> at(-40.0, 40.0);
  std::uniform_real_distribution<double> size(0.3, 9.0);
  for (int round = 0; round < 40; ++round) {
    PatternDocument doc;
    doc.library = shipped;
    const auto row = static_cast<std::int32_t>(static_cast<std::size_t>(round) %
                                               doc.library.patterns.size());
    PatternUndo undo;
    ASSERT_TRUE(SelectPattern(doc, undo, row, true));
    TComRecord& p = doc.current;
    for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
      p.pads[i].x += at(random) / 7.0;
      p.pads[i].y += at(random) / 11.0;
    }
    PlaceSinglePad(doc, at(random), at(random));
    AddShape(doc, common::skLine, at(random), at(random), at(random), at(random), 0.0, 0.0);
    if (round % 3 == 0) AddHole(doc, true, at(random), at(random));
    p.padWidth = size(random);
    p.padHeight = size(random);
    CommitCurrentPattern(doc);
    ExpectStableSave(doc.library, folder.Path(), "round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace patterns
