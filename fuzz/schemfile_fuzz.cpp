// libFuzzer target: the schematic file reader meets whatever bytes a *.sxq file holds. Any input
// must end in a clean result without reading outside the buffer; a file that was read must write
// and read back to the same bytes, restore into a fresh document as opening it does, and import
// into a board as the layout program opens it; that board compared with the same schematic
// shows no difference.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/filebuffer.h"
#include "layout/import/compare_schem.h"
#include "layout/board/container.h"
#include "layout/import/import_schem.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rozararez;
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  buf.bytes.assign(data, data + size);
  TSchem schem;
  SchemFileSide side;
  if (ReadSchemBuffer(buf, {}, schem, side).status != SchemReadStatus::Ok) return 0;

  common::TFileBuffer out;
  common::CreateFileBuffer(out);
  try {
    PutSchemFile(out, schem, side);
  } catch (const common::CodecError&) {
    return 0;  // a value the reader accepted but the writer cannot hold is refused, not a crash
  }
  TSchem again;
  SchemFileSide sideAgain;
  if (ReadSchemBuffer(out, {}, again, sideAgain).status != SchemReadStatus::Ok) std::abort();
  common::TFileBuffer out2;
  PutSchemFile(out2, again, sideAgain);
  if (out2.bytes != out.bytes) std::abort();

  Schematic doc;
  doc.Pages = side.pages;
  doc.SchImages = side.images;
  RestoreSchem(doc, schem, side.hidePowerGnd);
  TSchem stored;
  StoreSchem(stored, doc);
  // The connectivity pass may split, join or free nets and buses; elements only take new slots.
  if (stored.elements.size() != schem.elements.size()) std::abort();

  layout::TBoard imported;
  layout::ImportRozararez(imported, out, layout::NetDefaults{});
  layout::TBoard compared = layout::ConvertRozararezBoard(imported, layout::NetDefaults{});
  layout::Board board;
  layout::LoadBoardIntoModel(board, imported, layout::MergeContext{});
  layout::TConnectivityContext context;
  layout::FinishRozararezLoad(board, imported, context);
  if (!layout::RozararezDifferences(board, compared).empty()) std::abort();
  return 0;
}
