// libFuzzer target: the board file reader meets whatever bytes a *.tvq file holds (a damaged
// disk, a truncated download, a file of another program). Any input must end in a clean result
// without reading outside the buffer; a board that was read must load into a model, write and
// read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/filebuffer.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/import/import_schem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  buf.bytes.assign(data, data + size);
  layout::TBoard board;
  layout::BoardFileSide side;
  // Opening a file takes schematics too, through the import above the board.
  layout::BoardFileHooks hooks;
  hooks.importSchematic = [](layout::TBoard& b, common::TFileBuffer& image) {
    return layout::ImportRozararez(b, image, layout::NetDefaults{});
  };
  if (layout::GetBoardFile(buf, board, side, hooks).status != layout::BoardReadStatus::Ok) return 0;

  common::TFileBuffer out;
  common::CreateFileBuffer(out);
  try {
    layout::PutBoardFile(out, board, side);
  } catch (const common::CodecError&) {
    return 0;  // a value the reader accepted but the writer cannot hold is refused, not a crash
  }
  layout::TBoard again;
  layout::BoardFileSide sideAgain;
  if (layout::GetBoardFile(out, again, sideAgain).status != layout::BoardReadStatus::Ok) {
    std::abort();
  }
  common::TFileBuffer out2;
  layout::PutBoardFile(out2, again, sideAgain);
  if (out2.bytes != out.bytes) std::abort();

  // Whatever was read is merged into a live board, as opening the file does.
  layout::Board model;
  layout::LoadBoardIntoModel(model, board, layout::MergeContext{});
  return 0;
}
