// Writes the seed corpus of the two P-CAD ASCII import targets into the folder named by argv[1]:
// the hand-written fixtures of the tests, and a few small texts that reach the refusals.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  for (const auto& entry : std::filesystem::directory_iterator(VQ_PCAD_FIXTURES))
    std::filesystem::copy_file(entry.path(), out / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  const char* small[] = {
      "(library \"L\" (padStyleDef \"S\" (holeDiam 32mi)))",
      "(asciiHeader (fileUnits MM)) (library \"L\" (padStyleDef \"S\" (holeDiam 30mil mm)))",
      "(library \"L\" (patternDef \"P\" (multiLayer (pad (padNum 1) (pt 1, 2 mils mm)))))",
      "(library \"L\"\n)\n)\n",
      "(library \"L\" (x \"open",
      "(library \"L\" (compDef \"C\" (compAlias \"D\" \"c\")))",
  };
  int n = 0;
  for (const char* s : small) std::ofstream(out / ("small" + std::to_string(n++) + ".lia")) << s;
  return 0;
}
