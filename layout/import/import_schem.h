#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/filebuffer.h"
#include "layout/board/board.h"
#include "layout/board/boardfile.h"
#include "layout/board/connectivity.h"
#include "layout/board/model_ops.h"

namespace rozararez {
struct TSchem;
}

// A schematic turned into a new board: one component per part with the pattern the schematic
// attached to it, its pads on the schematic's nets, and one board net per schematic net. Traces,
// wires, shapes and tables of the schematic are not taken.
namespace layout {

// Replaces `board`'s components, nets and ties by the schematic snapshot of file version 1..7
// (sections of one RefDes become one component from version 4 on). The bundle's nets are the
// schematic's in file order, numbered 0, 1, 2, ...; pads and ties name those positions, whatever
// slot numbers the schematic gave its nets. Only live components are kept.
RozararezImportReport ImportRozararez(TBoard& board, const rozararez::TSchem& schem, int version,
                                      const NetDefaults& nets);

// The same from a whole schematic file image (read from its first byte, wherever the position
// stands) through the schematic reader. A file the reader refuses throws common::CodecError
// naming why, and leaves `board` as it was.
RozararezImportReport ImportRozararez(TBoard& board, common::TFileBuffer& buf,
                                      const NetDefaults& nets);

// The message texts: each non-empty list as `components` (message 13), a blank, the RefDes
// quoted together and separated by ", ", a blank and the list's own text (message 14 for the
// dropped parts, 129 for the unbound pins).
std::vector<std::string> RozararezImportMessages(const RozararezImportReport& report,
                                                 std::string_view components,
                                                 std::string_view withoutPads,
                                                 std::string_view unboundPins);

// What follows LoadBoardIntoModel of an imported bundle: the model's ties (the bundle's net
// positions taken to the slots the load gave them; the ties of an earlier import go) and the
// ratsnest of the pads' nets and ties, with connectivity rebuilt.
void FinishRozararezLoad(Board& model, const TBoard& loaded, TConnectivityContext& context);

}  // namespace layout
