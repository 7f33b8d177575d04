// Writes the seed corpus of the schematic file fuzz target into the folder named by argv[1]: the
// tests' document of every record kind, and small files of every version with both short endings.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/filebuffer.h"
#include "tests/rozararez/files/old_files.h"
#include "tests/rozararez/files/schem_fixture.h"

int main(int argc, char** argv) {
  using namespace rozararez;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  auto save = [&](const std::vector<std::uint8_t>& bytes, const std::string& name) {
    common::TFileBuffer buf;
    buf.bytes = bytes;
    common::SaveFileBuffer(buf, folder / name);
  };
  for (int v = 1; v <= 7; ++v) {
    const std::string n = "v" + std::to_string(v);
    save(testdoc::OldFile(v, 15, 3), n + "-full.sxq");
    save(testdoc::OldFile(v, 0, 2, true), n + "-notables.sxq");
    save(testdoc::OldFile(v, 0, 2, false, true), n + "-stamp4.sxq");
  }
  const Schematic doc = testdoc::EveryKind();
  TSchem schem;
  StoreSchem(schem, doc);
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  PutSchemFile(buf, schem, testdoc::SideOf(doc));
  save(buf.bytes, "every-kind.sxq");
  return 0;
}
