#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/model_ops.h"

// The board compared with a schematic: the schematic is converted as opening it would convert
// it, in a model of its own, and its components and nets are matched against the live board.
namespace layout {

enum RozararezDifferenceKind : std::int32_t {
  rdMissingComponent = 0,  // no live component carries the RefDes
  rdPadCount = 1,          // the live component of that RefDes has another number of pads
  rdPins = 2,              // the pins of a net do not match
  rdJoinedNets = 3,        // several schematic nets lie in one board net
};

struct TRozararezDifference {
  std::int32_t kind = rdMissingComponent;
  // Kinds 0 and 1: the component's position in the converted board; kinds 2 and 3: the net's,
  // -1 for a board net no net of the schematic corresponds to (kind 2 only).
  std::int32_t compared = -1;
  // Kinds 0 and 1: the matched live component's slot (always -1 for kind 0); kinds 2 and 3: the
  // corresponding live net's slot (never -1 for kind 3); -1 none.
  std::int32_t board = -1;
  friend bool operator==(const TRozararezDifference&, const TRozararezDifference&) = default;
};

// The imported bundle loaded into a scratch model with its ties, its ratsnest and connectivity
// built there, and snapshotted back: the schematic with the nets a board would give it. Nothing
// of the program's live board is read or changed.
TBoard ConvertRozararezBoard(TBoard imported, const NetDefaults& nets);

// The differences of the live board against the converted schematic: components first (in the
// converted board's order), then nets; each component or net is reported once, with the kind
// found first. `compared` is normalised first: every net's number becomes its position and
// every pad names the position of its net (-1 for a net the board does not hold).
std::vector<TRozararezDifference> RozararezDifferences(const Board& live, TBoard& compared);

// The pins of net `net` among `components`: for every live component in order and every live
// pad of that net in pad order, "RefDes - number text" in double quotes, joined by "," and put
// in brackets; "()" for no net.
std::string NetPinList(const std::vector<TComponent>& components, std::int32_t net);

}  // namespace layout
