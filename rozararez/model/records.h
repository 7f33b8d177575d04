#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/complib.h"
#include "common/pattern.h"
#include "platform/canvas.h"
#include "sheets/table.h"

// The records of the live schematic. Every record of an object array starts with its used flag
// (a record whose flag is false is a free slot); a slot index is the object's identity while it
// lives and every cross reference is a slot index. A value-initialised record is the all-zero
// record a new slot starts as (no -1 defaults here on purpose: the constructors of the objects
// set what they need). "Transient" fields are scratch of one pass and are never stored.
namespace rozararez {

using common::TColor;
using common::TComRecord;
using common::TDPoint;
using common::TECont;   // a pin: the component library's record
using common::TPShape;  // a drawing shape: the component library's record

// ---------------------------------------------------------------------------------------------
// Placed component sections

struct TElement {
  bool used = false;
  bool selected = false;
  bool mark = false;          // transient copy mark
  bool multiSection = false;  // the component has more than one part
  std::int32_t symbolType = 0;  // carried from the library part
  std::int32_t pinsLeft = 0;    // carried
  std::int32_t pinsRight = 0;   // carried
  std::int32_t sheet = 0;       // -10 - sheet while a hidden power-and-ground part
  std::int32_t reserved = 0;    // odd: the mirror commands exchange their axes
  std::int32_t group = 0;       // SchGroups slot, -1 none
  std::int32_t index = 0;       // its own slot
  std::int32_t mainLabelPosition = 0;   // 0 follow the menu, 1..7
  std::int32_t mainLabelContent = 0;    // 0 follow the menu, 1..5
  std::int32_t extraLabelPosition = 0;
  std::int32_t extraLabelContent = 0;
  std::int32_t pinNumberMode = 0;  // 0 follow the menu, 1 shown, else hidden
  std::int32_t sectionOrder = 0;
  std::int32_t partType = 0;       // 0 normal, 1 power and ground
  double x = 0.0;                  // symbol origin
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  double mainLabelDx = 0.0;
  double mainLabelDy = 0.0;
  double extraLabelDx = 0.0;
  double extraLabelDy = 0.0;
  std::string type;
  std::string label;  // reference designator, shared by the sections of one package
  std::string value;
  std::string prefix;
  std::string component;
  std::string partName;
  std::string sectionSuffix;
  std::string partKey;
  TComRecord pattern;
  std::vector<TPShape> shapes;  // points relative to (x, y)
  std::vector<TECont> pins;
  friend bool operator==(const TElement&, const TElement&) = default;
};

// ---------------------------------------------------------------------------------------------
// Wires, nets and buses

// What a wire end is attached to.
enum WireEndKind : std::int32_t {
  ekFree = -1,
  ekPin = 0,        // net wire: ref element slot, sub pin position. A bus wire's 0: nothing
  ekNetWire = 1,    // net wire: ref wire position in the net, sub segment number
  ekBusWire = 2,    // bus wire: ref wire position in the bus, sub segment number
  ekBusEntry = 3,   // net wire: ref wire position in the bus, sub segment number, bus slot
  ekPort = 4,       // bus wire: ref port slot
};

struct TWirePoint {
  double x = 0.0;
  double y = 0.0;
  std::int32_t flags = 0;  // bit 0: the segment ending here is vertical
  friend bool operator==(const TWirePoint&, const TWirePoint&) = default;
};

struct TNLine {
  bool visited = false;   // transient: power flood; merge: start renumbered
  bool copyMark = false;  // transient: merge: end renumbered
  bool startCut = false;  // transient: paste drops the first segment
  bool endCut = false;    // transient: paste drops the last segment
  bool power = false;     // moves with the hidden power-and-ground parts
  std::int32_t startRef = 0;
  std::int32_t endRef = 0;
  std::int32_t startSub = 0;
  std::int32_t endSub = 0;
  std::int32_t startBus = 0;
  std::int32_t endBus = 0;
  std::int32_t sheet = 0;  // -1: a hidden connection by name, on no sheet
  std::int32_t startKind = 0;  // WireEndKind
  std::int32_t endKind = 0;
  std::int32_t owner = 0;  // net or bus slot
  std::int32_t set = 0;    // connected-set number of the connectivity pass
  std::int32_t index = 0;  // its position in the owner's wires
  std::vector<TWirePoint> points;
  friend bool operator==(const TNLine&, const TNLine&) = default;
};

struct TNet {
  bool used = false;
  bool selected = false;
  bool mark = false;  // transient copy mark
  bool mergeByName = false;
  bool connectPinsByName = false;
  std::int32_t currentWire = 0;
  std::int32_t currentPoint = 0;
  std::int32_t index = 0;
  std::int32_t group = 0;
  std::string name;
  double traceWidth = 0.0;      // not above 0: none
  double traceClearance = 0.0;  // not above 0: none
  std::vector<std::int32_t> pinElements;   // parallel to pinPositions
  std::vector<std::int32_t> pinPositions;
  std::vector<bool> pinMarks;  // transient, one per pin entry while a clipboard is merged
  std::vector<TNLine> wires;
  friend bool operator==(const TNet&, const TNet&) = default;
};

struct TBus {
  bool used = false;
  bool selected = false;
  bool mark = false;  // transient copy mark
  std::int32_t currentWire = 0;
  std::int32_t currentPoint = 0;
  std::int32_t index = 0;
  std::int32_t reserved = 0;  // working set of the connectivity pass; stored
  std::int32_t group = 0;
  std::vector<TNLine> wires;
  std::vector<std::int32_t> memberNets;
  std::vector<bool> memberMarks;  // transient, one per member while a clipboard is merged
  std::string name;
  friend bool operator==(const TBus&, const TBus&) = default;
};

// ---------------------------------------------------------------------------------------------
// Ports, tables, groups and images

// A port (page connector): buses of one name meet through it across sheets.
struct TVia {
  bool used = false;
  bool selected = false;
  bool busAttached = false;
  bool mark = false;  // transient copy mark
  double x = 0.0;
  double y = 0.0;
  std::int32_t sheet = 0;
  std::int32_t link = 0;   // shared by ports of a repeated name, -1 unique
  std::int32_t index = 0;
  std::int32_t set = 0;
  std::int32_t group = 0;
  std::string name;
  friend bool operator==(const TVia&, const TVia&) = default;
};

struct TPTable : sheets::TTable {
  bool used = false;
  bool selected = false;
  bool mark = false;  // transient copy mark
  std::int32_t reserved = 0;  // not 0: drawn green
  std::int32_t sheet = 0;
  friend bool operator==(const TPTable&, const TPTable&) = default;
};

struct TSchGroup {
  bool used = false;
  bool selected = false;
  bool mark = false;  // transient
  std::int32_t id = 0;  // its own slot
  double x = 0.0;       // reference point
  double y = 0.0;
  friend bool operator==(const TSchGroup&, const TSchGroup&) = default;
};

// The bitmap of one image slot. A loaded bitmap is never changed, so copies of the record (a
// snapshot of the document) may share it.
struct TSchImage {
  std::int32_t index = 0;
  bool used = false;  // recomputed when a slot is sought: a used image shape shows it
  std::shared_ptr<const platform::Bitmap> bitmap;
  friend bool operator==(const TSchImage&, const TSchImage&) = default;
};

}  // namespace rozararez
