// Writes the seed corpus of the board file fuzz target into the folder named by argv[1]: the
// sample board of the tests, which reaches every list of the format, in every version and with
// every ending, and an empty board.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/filebuffer.h"
#include "layout/board/boardfile.h"
#include "tests/support/sample_board.h"

int main(int argc, char** argv) {
  using namespace layout;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const struct {
    BoardFileTail tail;
    const char* name;
  } tails[] = {{BoardFileTail::Full, "full"},
               {BoardFileTail::AfterPage, "page"},
               {BoardFileTail::AfterFifthStamp, "stamp5"}};
  for (int version = 1; version <= kBoardVersion; ++version) {
    for (const auto& t : tails) {
      TBoard board = vqtest::RichBoard();
      common::TFileBuffer buf;
      common::CreateFileBuffer(buf);
      PutBoardFileAs(buf, board, vqtest::RichSide(), version, t.tail);
      common::SaveFileBuffer(buf, folder / ("v" + std::to_string(version) + "-" + t.name + ".tvq"));
    }
  }
  TBoard empty;
  common::TFileBuffer buf;
  PutBoardFile(buf, empty, BoardFileSide{});
  common::SaveFileBuffer(buf, folder / "empty.tvq");
  return 0;
}
