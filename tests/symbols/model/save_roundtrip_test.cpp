// Opening a component library and saving it again gives the bytes it was saved with: the part
// sizes the save derives must come out the same when derived from what the file holds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "symbols/model/component.h"
#include "symbols/model/parts.h"
#include "tests/support/temp_folder.h"

namespace symbols {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kShipped = fs::path(VQ_BIN_DIR) / "Lib" / "Основные.eli";

// Saves `lib` to a, opens a, saves that to b: a and b must hold the same bytes.
void ExpectStableSave(TELibrary lib, const fs::path& folder, const std::string& what) {
  WriteLibraryFile(lib, folder / "a.eli");
  ComponentDocument back;
  ASSERT_EQ(ReadLibraryFile(back, folder / "a.eli"), common::LibraryRead::Ok) << what;
  WriteLibraryFile(back.library, folder / "b.eli");
  EXPECT_EQ(FileBytes(folder / "a.eli"), FileBytes(folder / "b.eli")) << what;
}

// The shipped library as it is, then with random edits: pins moved and added off the file's
// grid, shapes drawn anywhere.
TEST(SaveRoundTrip, ComponentLibraryReopensAndSavesToTheSameBytes) {
  vqtest::TempFolder folder;
  ComponentDocument shipped;
  ASSERT_EQ(ReadLibraryFile(shipped, kShipped), common::LibraryRead::Ok);
  ExpectStableSave(shipped.library, folder.Path(), "as shipped");

  std::mt19937 random(95);
  std::uniform_real_distribution<double> at(-40.0, 40.0);
  for (int round = 0; round < 40; ++round) {
    ComponentDocument doc;
    doc.library = shipped.library;
    TRecAr& component =
        doc.library.components[static_cast<std::size_t>(round) % doc.library.components.size()];
    TERecord& part = component[static_cast<std::size_t>(round) % component.size()];
    for (TECont& pin : part.pins) MovePin(pin, at(random) / 7.0, at(random) / 11.0);
    AddPin(doc, part, 0, round % 4, at(random), at(random));
    AddShape(doc, part, 1, at(random), at(random), at(random), at(random), 0.0, 0.0);
    ExpectStableSave(doc.library, folder.Path(), "round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace symbols
