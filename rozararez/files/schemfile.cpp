#include "rozararez/files/schemfile.h"

#include <algorithm>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "common/complib.h"
#include "common/fieldio.h"
#include "common/patternparts.h"
#include "common/view/zoom.h"
#include "platform/picture.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/pins.h"
#include "sheets/stamp.h"

namespace rozararez {

using common::CodecError;
using common::GetBool;
using common::GetCount;
using common::GetInt;
using common::GetReal;
using common::GetString;
using common::PutBool;
using common::PutCount;
using common::PutInt;
using common::PutReal;
using common::PutString;
using common::TFileBuffer;

namespace {

// Lower bounds of the bytes each list entry takes in the oldest version, so that a count the
// rest of the file cannot hold is refused before anything is allocated.
constexpr std::size_t kIntBytes = 2;
constexpr std::size_t kRealBytes = 3;
constexpr std::size_t kWirePointBytes = 8;
constexpr std::size_t kPinRefBytes = 4;
constexpr std::size_t kStringBytes = 1;
constexpr std::size_t kElementBytes = 60;
constexpr std::size_t kPinBytes = 19;
constexpr std::size_t kSymbolShapeBytes = 16;
constexpr std::size_t kPortBytes = 18;
constexpr std::size_t kSheetShapeBytes = 32;
constexpr std::size_t kNetBytes = 21;
constexpr std::size_t kWireBytes = 26;
constexpr std::size_t kBusBytes = 17;
constexpr std::size_t kGroupBytes = 10;
constexpr std::size_t kPageBytes = 18;
constexpr std::size_t kTableBytes = 40;
constexpr std::size_t kFieldBytes = 24;

constexpr std::int32_t kImageShapeKind = 11;
constexpr std::int32_t kOldShowNamePinType = 15;

// A value that is no text of the user's (a position beyond the file's reach, a size too large)
// is told by the name of its record (`name`), the one thing the user can find it by: such an
// object often lies far outside the view.
template <class Fn>
void Named(const std::string& what, Fn&& put, const std::string& name = {}) {
  try {
    put();
  } catch (const CodecError& e) {
    throw CodecError(what + ": " + e.what(), e.Text().empty() ? name : e.Text());
  }
}

std::string ItemName(const char* kind, std::size_t i, const std::string& name = {}) {
  std::string s = std::string(kind) + " " + std::to_string(i);
  if (!name.empty()) s += " \"" + name + "\"";
  return s;
}

// A damaged file: the reader stops at the first fault it finds.
[[noreturn]] void Damaged(const std::string& why) { throw CodecError(why); }

// --- bounds ----------------------------------------------------------------------------------
// Every bounded field of the schematic file, with what the program itself ever puts there. The
// field lists below name these; the shared records (symbols, patterns, title blocks, the page)
// take the bounds of their own files (common/complib.h, common/patternparts.h,
// sheets/page_settings.h).

using common::BeyondBound;
using common::FieldBound;

// The view opens where the drawing can be found: the zoom within the zoom list's smallest entry
// and the fit's limit, the centre (world units) within the drawing's reach. Brought within
// rather than refused: a view is no part of the design.
constexpr FieldBound kViewScale{"view scale", view::kMinOpenScale, view::kMaxOpenScale,
                                BeyondBound::Keep};
constexpr FieldBound kViewCentre{"view centre", -common::kCoordLimit, common::kCoordLimit,
                                 BeyondBound::Keep};
// The label menus' groups: five contents, seven positions; an element's own label adds 0, "as
// the menu says".
constexpr FieldBound kLabelContent{"label content", 0, 4};
constexpr FieldBound kLabelPosition{"label position", 0, 6};
constexpr FieldBound kElementLabelContent{"element label content", 0, 5};
constexpr FieldBound kElementLabelPosition{"element label position", 0, 7};
constexpr FieldBound kTableRotation{"table rotation", 0, 3};
constexpr FieldBound kTableAlignment{"table alignment", 0, 2};
// A net's trace width and clearance, handed on to the board: no length below nothing.
// Not above nothing: none (the board's routing default); far below is brought to -1, as the
// board file brings a net's.
constexpr FieldBound kNetTraceWidth{"net trace width", -1, common::kRealMax, BeyondBound::Keep};
constexpr FieldBound kNetTraceClearance{"net trace clearance", -1, common::kRealMax,
                                        BeyondBound::Keep};
constexpr FieldBound kTableCellSize = common::AnyReal("table cell size");
// Numbers the program hands out and references between records (checked against what the file
// holds once it is read whole), and fields kept for other programs.
constexpr FieldBound kSheetNumber = common::AnyInt("sheet number");
constexpr FieldBound kNetReference = common::AnyInt("net reference");
constexpr FieldBound kGroupReference = common::AnyInt("group reference");
constexpr FieldBound kObjectIndex = common::AnyInt("object index");
constexpr FieldBound kReserved = common::AnyInt("reserved");
constexpr FieldBound kElementReference = common::AnyInt("element reference");
constexpr FieldBound kPortLink = common::AnyInt("port link");
constexpr FieldBound kImageSlot = common::AnyInt("image slot");
constexpr FieldBound kWireEnd = common::AnyInt("wire end");
constexpr FieldBound kWirePointFlags = common::AnyInt("wire point flags");
constexpr FieldBound kCurrentWire = common::AnyInt("current wire");
constexpr FieldBound kSectionOrder = common::AnyInt("section order");

// --- records ---------------------------------------------------------------------------------
// Each record's layout is one field list, run by the reader (with the file's version) and by the
// writer (with the current one).

using common::FieldReader;
using common::FieldRef;
using common::FieldWriter;
using common::PointsFields;

constexpr int kCurrentVersion = 7;

template <class IO> void PinFields(IO& io, FieldRef<IO, TECont> pin, int v) {
  io.Bool(pin.used);
  io.Bounded(v >= 6 ? common::kPinTypeBound : common::kOldPinTypeBound, pin.pinType);
  io.Bounded(common::kPinOrientationBound, pin.orientation);
  io.Bounded(common::kPinPadBound, pin.padIndex);
  io.Bounded(kNetReference, pin.net);
  io.Coord(pin.x, pin.y);
  io.Bounded(common::kPinLengthBound, pin.length);
  io.String(pin.name);
  if (v >= 4) {
    io.String(pin.number);
    io.Bool(pin.attached);
  }
  if (v >= 6) {
    io.Bool(pin.showName);
    io.Bounded(common::kPinTextOffsetBound, pin.numberDx, pin.numberDy, pin.nameDx, pin.nameDy);
  } else if constexpr (IO::kReading) {
    pin.showName = pin.pinType == kOldShowNamePinType;
    if (pin.showName) pin.pinType = 0;
  }
}

template <class IO> void ElementFields(IO& io, FieldRef<IO, TElement> e, int v) {
  io.Bool(e.used, e.selected);
  io.Bounded(common::kSymbolKindBound, e.symbolType);
  io.Bounded(common::kSidePinsBound, e.pinsLeft, e.pinsRight);
  io.Bounded(kSheetNumber, e.sheet);
  io.Bounded(kReserved, e.reserved);
  io.Bounded(kGroupReference, e.group);
  io.Bounded(kObjectIndex, e.index);
  io.Coord(e.x, e.y);
  io.Bounded(common::kSymbolSizeBound, e.width, e.height);
  io.String(e.type, e.label, e.value, e.prefix, e.component);
  io.Bounded(kElementLabelContent, e.mainLabelContent);
  io.Bounded(kElementLabelPosition, e.mainLabelPosition);
  if (v >= 4) {
    io.Bounded(kSectionOrder, e.sectionOrder);
    io.Bounded(common::kPartTypeBound, e.partType);
    io.String(e.partName, e.sectionSuffix);
    io.Bool(e.multiSection);
    io.Bounded(kElementLabelContent, e.extraLabelContent);
    io.Bounded(kElementLabelPosition, e.extraLabelPosition);
    io.Bounded(common::kPinNumberModeBound, e.pinNumberMode);
    io.Coord(e.mainLabelDx, e.mainLabelDy, e.extraLabelDx, e.extraLabelDy);
  }
  if (v >= 5) io.String(e.partKey);
  io.List(e.pins, kPinBytes, [v](auto& f, auto& p) { PinFields(f, p, v); });
  io.List(e.shapes, kSymbolShapeBytes,
          [v](auto& f, auto& s) { common::SymbolShapeFields(f, s, v >= 2); });
  common::PartPatternFields(io, e.pattern, v >= 4, false);
}

template <class IO> void PortFields(IO& io, FieldRef<IO, TVia> p) {
  io.Bool(p.used, p.selected, p.busAttached);
  io.Coord(p.x, p.y);
  io.Bounded(kSheetNumber, p.sheet);
  io.Bounded(kPortLink, p.link);
  io.Bounded(kObjectIndex, p.index, p.set);
  io.Bounded(kGroupReference, p.group);
  io.String(p.name);
}

template <class IO> void SheetShapeFields(IO& io, FieldRef<IO, TPShape> s) {
  io.Bool(s.used, s.selected);
  io.Bounded(common::kSymbolShapeRotationBound, s.rotation);
  io.Bounded(common::kSymbolShapeKindBound, s.kind);
  io.Bounded(common::kFontSizeBound, s.fontSize);
  io.Color(s.textColor, s.lineColor, s.fillColor);
  io.Bounded(common::kTextSourceBound, s.textSource);
  io.Bounded(kSheetNumber, s.sheet);
  io.Bounded(kGroupReference, s.group);
  io.Bounded(common::kLineWidthBound, s.width);
  io.String(s.fontName, s.text);
  io.Bounded(kImageSlot, s.imageSlot);
  PointsFields(io, s.points);
}

// A net's wires carry a power flag (from the fourth version on); a bus's do not.
template <class IO> void WireFields(IO& io, FieldRef<IO, TNLine> w, bool net, int v) {
  io.Bounded(kWireEnd, w.startRef, w.endRef, w.startSub, w.endSub, w.startBus, w.endBus);
  io.Bounded(kSheetNumber, w.sheet);
  io.Bounded(kWireEnd, w.startKind, w.endKind);
  io.Bounded(kNetReference, w.owner);
  io.Bounded(kObjectIndex, w.set, w.index);
  if (net && v >= 4) io.Bool(w.power);
  io.List(w.points, kWirePointBytes, [](auto& f, auto& p) {
    f.Coord(p.x, p.y);
    f.Bounded(kWirePointFlags, p.flags);
  });
}

template <class IO> void NetFields(IO& io, FieldRef<IO, TNet> n, int v) {
  io.Bool(n.used, n.selected);
  if (v >= 3) io.Bool(n.mergeByName);
  if (v >= 7) io.Bool(n.connectPinsByName);
  io.Bounded(kCurrentWire, n.currentWire, n.currentPoint);
  io.Bounded(kObjectIndex, n.index);
  io.Bounded(kGroupReference, n.group);
  io.String(n.name);
  io.Bounded(kNetTraceWidth, n.traceWidth);
  io.Bounded(kNetTraceClearance, n.traceClearance);
  // The pins are stored as pairs of element and position under one count.
  if constexpr (IO::kReading) {
    const std::size_t pins = GetCount(io.buf(), kPinRefBytes);
    n.pinElements.resize(pins);
    n.pinPositions.resize(pins);
  } else {
    if (n.pinElements.size() != n.pinPositions.size())
      throw CodecError("pin list and pin positions differ in length");
    PutCount(io.buf(), n.pinElements.size());
  }
  for (std::size_t k = 0; k < n.pinElements.size(); ++k) {
    io.Bounded(kElementReference, n.pinElements[k]);
    io.Bounded(common::kPinPadBound, n.pinPositions[k]);
  }
  io.List(n.wires, kWireBytes, [v](auto& f, auto& w) { WireFields(f, w, true, v); });
}

template <class IO> void BusFields(IO& io, FieldRef<IO, TBus> b, int v) {
  io.Bool(b.used, b.selected);
  io.Bounded(kCurrentWire, b.currentWire, b.currentPoint);
  io.Bounded(kObjectIndex, b.index);
  io.Bounded(kReserved, b.reserved);
  io.Bounded(kGroupReference, b.group);
  io.String(b.name);
  io.List(b.memberNets, kIntBytes, [](auto& f, auto& m) { f.Bounded(kNetReference, m); });
  io.List(b.wires, kWireBytes - 1, [v](auto& f, auto& w) { WireFields(f, w, false, v); });
}

template <class IO> void GroupFields(IO& io, FieldRef<IO, TSchGroup> g) {
  io.Bool(g.used, g.selected);
  io.Bounded(kGroupReference, g.id);
  io.Coord(g.x, g.y);
}


template <class IO> void TableFields(IO& io, FieldRef<IO, TPTable> t) {
  io.Bool(t.used, t.selected);
  io.Bounded(kReserved, t.reserved);
  io.Bounded(kTableAlignment, t.alignment);
  io.Bounded(common::kFontSizeBound, t.fontSize);
  io.Bounded(kTableRotation, t.rotation);
  io.Bounded(kGroupReference, t.group);
  io.Bounded(kSheetNumber, t.sheet);
  io.Color(t.fontColor);
  io.Bounded(kTableCellSize, t.defaultColumnWidth, t.defaultRowHeight);
  io.Coord(t.x1, t.y1, t.x2, t.y2);
  io.String(t.fontName, t.name);
  io.List(t.columnWidths, kRealBytes, [](auto& f, auto& d) { f.Bounded(kTableCellSize, d); });
  io.List(t.rowHeights, kRealBytes, [](auto& f, auto& d) { f.Bounded(kTableCellSize, d); });
  // The matrix's shape is taken from the two lists.
  if constexpr (IO::kReading) {
    const std::size_t cols = t.columnWidths.size(), rows = t.rowHeights.size();
    if (cols != 0 && rows > common::FileBufferRemaining(io.buf()) / kFieldBytes / cols)
      Damaged("table cells beyond the end of the file");
    t.cells.assign(cols, std::vector<sheets::TSField>(rows));
    for (auto& column : t.cells)
      for (sheets::TSField& f : column) f = sheets::GetSField(io.buf());
    t.selectedColumn = -1;
    t.selectedRow = -1;
  } else {
    // A table held otherwise in memory would be read back shifted, so it is refused.
    if (t.cells.size() != t.columnWidths.size()) throw CodecError("cell columns do not match");
    for (const auto& column : t.cells) {
      if (column.size() != t.rowHeights.size()) throw CodecError("cell rows do not match");
      for (const sheets::TSField& f : column) sheets::PutSField(io.buf(), f);
    }
  }
}

// False when the file ends right after the fourth title block, the one short layout inside a
// sheet's block; the rest of the sheet then keeps its defaults.
bool GetPage(TFileBuffer& buf, sheets::TPageRec& p) {
  FieldReader io(buf);
  sheets::PageHeadFields(io, p);
  for (std::size_t i = 0; i < p.stamps.size(); ++i) {
    sheets::GetStamp(buf, p.stamps[i]);
    if (i == 3 && common::FileBufferAtEnd(buf)) return false;
  }
  // Zone widths are kept as the file holds them (the page window widens only what is typed
  // there): a schematic opened and saved unedited is the file it was.
  sheets::GetPageZones(buf, p);
  return true;
}

template <class T, class Fields>
std::vector<T> GetList(TFileBuffer& buf, std::size_t minBytes, Fields&& fields) {
  std::vector<T> list;
  FieldReader io(buf);
  io.List(list, minBytes, fields);
  return list;
}

// --- checks of what was read -----------------------------------------------------------------

template <class T, class Key>
std::unordered_map<std::int32_t, const T*> IndexOf(const std::vector<T>& list, Key key,
                                                   const char* kind) {
  std::unordered_map<std::int32_t, const T*> m;
  for (const T& item : list) {
    const std::int32_t k = key(item);
    if (k < 0 || !m.emplace(k, &item).second) Damaged(std::string("bad or repeated ") + kind);
  }
  return m;
}

struct WireEnd {
  std::int32_t kind, ref, sub, bus;
};

WireEnd EndOf(const TNLine& w, bool atEnd) {
  return atEnd ? WireEnd{w.endKind, w.endRef, w.endSub, w.endBus}
               : WireEnd{w.startKind, w.startRef, w.startSub, w.startBus};
}

void CheckSnapshot(const TSchem& s, std::size_t imageSlots) {
  const auto sheetCount = static_cast<std::int32_t>(s.sheetNames.size());
  auto onSheet = [&](std::int32_t sh) { return sh >= 0 && sh < sheetCount; };
  // A hidden power-and-ground object carries -10 - sheet.
  auto onOrHidden = [&](std::int32_t sh) { return onSheet(sh) || onSheet(PowerGndSheet(sh)); };
  if (!onSheet(s.currentSheet)) Damaged("current sheet");

  const auto elements = IndexOf(s.elements, [](const TElement& e) { return e.index; }, "element");
  const auto ports = IndexOf(s.ports, [](const TVia& p) { return p.index; }, "port");
  const auto nets = IndexOf(s.nets, [](const TNet& n) { return n.index; }, "net");
  const auto buses = IndexOf(s.buses, [](const TBus& b) { return b.index; }, "bus");
  const auto groups = IndexOf(s.groups, [](const TSchGroup& g) { return g.id; }, "group");
  auto group = [&](std::int32_t g) {
    if (g >= 0 && !groups.count(g)) Damaged("group reference");
  };
  auto used = [](bool u) {
    if (!u) Damaged("free slot stored");
  };

  for (const TElement& e : s.elements) {
    used(e.used);
    if (!onOrHidden(e.sheet)) Damaged("element sheet");
    group(e.group);
    for (const TECont& p : e.pins)
      if (p.net >= 0 && !nets.count(p.net)) Damaged("pin net");
  }
  for (const TVia& p : s.ports) {
    used(p.used);
    if (!onSheet(p.sheet)) Damaged("port sheet");
    group(p.group);
  }
  for (const TPShape& sh : s.shapes) {
    used(sh.used);
    if (!onSheet(sh.sheet)) Damaged("shape sheet");
    group(sh.group);
    if (sh.kind == kImageShapeKind &&
        (sh.imageSlot < 0 || static_cast<std::size_t>(sh.imageSlot) >= imageSlots))
      Damaged("image slot");
  }
  for (const TPTable& t : s.tables) {
    used(t.used);
    if (!onSheet(t.sheet)) Damaged("table sheet");
    group(t.group);
  }
  auto segment = [](const std::vector<TNLine>& wires, std::int32_t ref, std::int32_t sub) {
    if (ref < 0 || static_cast<std::size_t>(ref) >= wires.size()) Damaged("wire reference");
    if (sub < 0 || static_cast<std::size_t>(sub) >= wires[static_cast<std::size_t>(ref)].points.size())
      Damaged("wire segment");
  };
  auto wireSheet = [&](const TNLine& w) {
    if (!onOrHidden(w.sheet) && !IsHiddenLinkSheet(w.sheet)) Damaged("wire sheet");
  };
  for (const TNet& n : s.nets) {
    used(n.used);
    group(n.group);
    for (std::size_t k = 0; k < n.pinElements.size(); ++k) {
      auto it = elements.find(n.pinElements[k]);
      if (it == elements.end() || n.pinPositions[k] < 0 ||
          static_cast<std::size_t>(n.pinPositions[k]) >= it->second->pins.size())
        Damaged("net pin");
    }
    for (const TNLine& w : n.wires) {
      wireSheet(w);
      for (bool atEnd : {false, true}) {
        const auto [kind, ref, sub, bus] = EndOf(w, atEnd);
        switch (kind) {
          case ekFree: break;
          case ekPin: {
            auto it = elements.find(ref);
            if (it == elements.end() || sub < 0 ||
                static_cast<std::size_t>(sub) >= it->second->pins.size())
              Damaged("wire end on a pin");
            break;
          }
          case ekNetWire: segment(n.wires, ref, sub); break;
          case ekBusEntry: {
            auto it = buses.find(bus);
            if (it == buses.end()) Damaged("wire end on a bus");
            segment(it->second->wires, ref, sub);
            break;
          }
          default: Damaged("net wire end kind");
        }
      }
    }
  }
  for (const TBus& b : s.buses) {
    used(b.used);
    group(b.group);
    for (std::int32_t m : b.memberNets)
      if (!nets.count(m)) Damaged("bus member");
    for (const TNLine& w : b.wires) {
      wireSheet(w);
      for (bool atEnd : {false, true}) {
        const auto [kind, ref, sub, bus] = EndOf(w, atEnd);
        switch (kind) {
          case ekFree:
          case ekPin: break;  // a bus wire's kind 0 is attached to nothing
          case ekBusWire: segment(b.wires, ref, sub); break;
          case ekPort:
            if (!ports.count(ref)) Damaged("bus wire end on a port");
            break;
          default: Damaged("bus wire end kind");
        }
      }
    }
  }
  for (const TSchGroup& g : s.groups) used(g.used);
}

bool ImageSlotInUse(const TSchem& schem, std::int32_t slot) {
  for (const TPShape& s : schem.shapes)
    if (s.kind == kImageShapeKind && s.imageSlot == slot) return true;
  return false;
}

}  // namespace

int SchemSignatureVersion(const std::string& signature) {
  for (int v = 1; v <= 7; ++v)
    if (signature == "QVSCHEM1.0" + std::to_string(v - 1)) return v;
  return 0;
}

std::filesystem::path SchemImagePath(const std::filesystem::path& path, std::int32_t slot) {
  std::filesystem::path p = path;
  p += "b" + std::to_string(slot);
  return p;
}

void PutSchemFile(TFileBuffer& buf, const TSchem& schem, const SchemFileSide& side) {
  buf.boundedCoords = true;
  FieldWriter io(buf);
  Named("view", [&] {
    PutString(buf, kSchemSignature);
    common::PutBounded(buf, kViewScale, side.viewScale);
    common::PutBounded(buf, kViewCentre, side.scrollX);
    common::PutBounded(buf, kViewCentre, side.scrollY);
    common::PutBounded(buf, kSheetNumber, schem.currentSheet);
  });
  Named("sheet names", [&] {
    PutCount(buf, schem.sheetNames.size());
    for (const std::string& n : schem.sheetNames) PutString(buf, n);
  });
  Named("images", [&] { PutCount(buf, side.images.size()); });
  Named("label settings", [&] {
    common::PutBounded(buf, kLabelContent, schem.labelContent);
    common::PutBounded(buf, kLabelPosition, schem.labelPosition);
    common::PutBounded(buf, kLabelContent, schem.extraLabelContent);
    common::PutBounded(buf, kLabelPosition, schem.extraLabelPosition);
    PutBool(buf, side.hidePowerGnd);
  });
  PutCount(buf, schem.elements.size());
  for (std::size_t i = 0; i < schem.elements.size(); ++i)
    Named(ItemName("element", i, schem.elements[i].label),
          [&] { ElementFields(io, schem.elements[i], kCurrentVersion); }, schem.elements[i].label);
  PutCount(buf, schem.ports.size());
  for (std::size_t i = 0; i < schem.ports.size(); ++i)
    Named(ItemName("port", i, schem.ports[i].name), [&] { PortFields(io, schem.ports[i]); },
          schem.ports[i].name);
  PutCount(buf, schem.shapes.size());
  for (std::size_t i = 0; i < schem.shapes.size(); ++i)
    Named(ItemName("shape", i), [&] { SheetShapeFields(io, schem.shapes[i]); },
          schem.shapes[i].text);
  PutCount(buf, schem.nets.size());
  for (std::size_t i = 0; i < schem.nets.size(); ++i)
    Named(ItemName("net", i, schem.nets[i].name), [&] { NetFields(io, schem.nets[i], kCurrentVersion); },
          schem.nets[i].name);
  PutCount(buf, schem.buses.size());
  for (std::size_t i = 0; i < schem.buses.size(); ++i)
    Named(ItemName("bus", i, schem.buses[i].name), [&] { BusFields(io, schem.buses[i], kCurrentVersion); },
          schem.buses[i].name);
  PutCount(buf, schem.groups.size());
  for (std::size_t i = 0; i < schem.groups.size(); ++i)
    Named(ItemName("group", i), [&] { GroupFields(io, schem.groups[i]); });
  PutCount(buf, side.pages.Pages.size());
  for (std::size_t s = 0; s < side.pages.Pages.size(); ++s) {
    Named(ItemName("sheet settings", s + 1), [&] {
      const sheets::TPageRec& p = side.pages.Pages[s];
      sheets::PageHeadFields(io, p);
      for (const sheets::TStamp& st : p.stamps) sheets::PutStamp(buf, st);
      sheets::PutPageZones(buf, p);
    });
  }
  PutCount(buf, schem.tables.size());
  for (std::size_t i = 0; i < schem.tables.size(); ++i)
    Named(ItemName("table", i, schem.tables[i].name), [&] { TableFields(io, schem.tables[i]); },
          schem.tables[i].name);
}

void WriteSchemFile(const TSchem& schem, const SchemFileSide& side,
                    const std::filesystem::path& path) {
  WriteSchemFileWith(schem, side, path, {});
}

void WriteSchemFileWith(const TSchem& schem, const SchemFileSide& side,
                        const std::filesystem::path& path, const common::FileWriteFn& write) {
  auto save = [&](const TFileBuffer& b, const std::filesystem::path& p) {
    if (write) {
      common::SaveFileBufferWith(b, p, write);
    } else {
      common::SaveFileBuffer(b, p);
    }
  };
  // The reader takes a file only when every sheet name has its page record. A sheet without
  // its settings is written with the first sheet's, which a sheet added to the document takes
  // (the factory settings when no sheet has any); records beyond the last sheet belong to no
  // sheet.
  SchemFileSide fitted = side;
  if (fitted.pages.Pages.empty() && !schem.sheetNames.empty())
    fitted.pages.Pages.assign(1, sheets::FactoryPageRec());
  sheets::SetSheetCount(fitted.pages, static_cast<int>(schem.sheetNames.size()));
  // A file the reader would refuse loses the schematic at its next opening: such a document
  // is not written at all, and the save tells why.
  try {
    CheckSnapshot(schem, fitted.images.size());
  } catch (const CodecError& e) {
    throw CodecError(std::string("the document could not be read back: ") + e.what());
  }
  TFileBuffer buf;
  common::CreateFileBuffer(buf);
  PutSchemFile(buf, schem, fitted);
  // The pictures are staged beside their final names and put in place only once the file
  // itself is written, so a failure anywhere keeps the old file together with its old pictures.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> staged;
  auto unstage = [&] {
    std::error_code ec;
    for (const auto& st : staged) std::filesystem::remove(st.first, ec);
  };
  try {
    for (std::size_t k = 0; k < side.images.size(); ++k) {
      const auto slot = static_cast<std::int32_t>(k);
      if (!ImageSlotInUse(schem, slot)) continue;
      TFileBuffer b;
      const platform::Bitmap empty;
      const platform::Bitmap& bmp = side.images[k].bitmap ? *side.images[k].bitmap : empty;
      b.bytes = platform::EncodeBmp(bmp);
      const std::filesystem::path target = SchemImagePath(path, slot);
      std::filesystem::path temp = target;
      temp += ".new";
      staged.emplace_back(temp, target);
      save(b, temp);
    }
    save(buf, path);
  } catch (...) {
    unstage();
    throw;
  }
  for (const auto& [temp, target] : staged) {
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
      unstage();
      throw common::FileIoError("cannot put the picture in place: " + target.string());
    }
  }
  // Side files of slots no shape uses would show up under a reused slot number later.
  std::error_code ec;
  for (std::size_t k = 0; k < side.images.size(); ++k)
    if (!ImageSlotInUse(schem, static_cast<std::int32_t>(k)))
      std::filesystem::remove(SchemImagePath(path, static_cast<std::int32_t>(k)), ec);
}

SchemReadResult ReadSchemBuffer(TFileBuffer& buf, const std::filesystem::path& imagesOf,
                                TSchem& schem, SchemFileSide& side) {
  buf.boundedCoords = true;
  SchemReadResult r;
  std::string sig;
  try {
    sig = GetString(buf);
  } catch (const CodecError&) {
  }
  r.version = SchemSignatureVersion(sig);
  if (r.version == 0) {
    r.status = SchemReadStatus::BadFormat;
    return r;
  }
  const int v = r.version;
  TSchem s;
  SchemFileSide d;
  try {
    common::GetBounded(buf, kViewScale, d.viewScale);
    common::GetBounded(buf, kViewCentre, d.scrollX);
    common::GetBounded(buf, kViewCentre, d.scrollY);
    common::GetBounded(buf, kSheetNumber, s.currentSheet);
    s.sheetNames.resize(GetCount(buf, kStringBytes));
    for (std::string& n : s.sheetNames) n = GetString(buf);
    if (s.sheetNames.empty()) Damaged("no sheets");
    const int imageCount = GetInt(buf);
    if (imageCount < 0) Damaged("image count");
    if (v >= 4) {
      common::GetBounded(buf, kLabelContent, s.labelContent);
      common::GetBounded(buf, kLabelPosition, s.labelPosition);
      common::GetBounded(buf, kLabelContent, s.extraLabelContent);
      common::GetBounded(buf, kLabelPosition, s.extraLabelPosition);
      d.hidePowerGnd = GetBool(buf);
    }
    s.elements = GetList<TElement>(
        buf, kElementBytes, [v](FieldReader& io, TElement& e) { ElementFields(io, e, v); });
    s.ports = GetList<TVia>(buf, kPortBytes, PortFields<FieldReader>);
    s.shapes = GetList<TPShape>(buf, kSheetShapeBytes, SheetShapeFields<FieldReader>);
    s.nets = GetList<TNet>(buf, kNetBytes,
                           [v](FieldReader& io, TNet& n) { NetFields(io, n, v); });
    s.buses = GetList<TBus>(buf, kBusBytes,
                            [v](FieldReader& io, TBus& b) { BusFields(io, b, v); });
    s.groups = GetList<TSchGroup>(buf, kGroupBytes, GroupFields<FieldReader>);

    const std::size_t pageCount = v >= 4 ? GetCount(buf, kPageBytes) : 1;
    if (v >= 4 && pageCount != s.sheetNames.size()) Damaged("sheet pages and sheet names differ");
    d.pages.Pages.assign(pageCount, sheets::FactoryPageRec());
    bool complete = true;
    for (sheets::TPageRec& p : d.pages.Pages) {
      if (!GetPage(buf, p)) {
        complete = false;
        break;
      }
    }
    if (complete && v <= 3) {
      sheets::SetSheetCount(d.pages, static_cast<int>(s.sheetNames.size()));
    } else if (!complete && v <= 3) {
      d.pages.Pages.resize(s.sheetNames.size(), sheets::FactoryPageRec());
    }
    if (complete && !common::FileBufferAtEnd(buf)) {
      s.tables = GetList<TPTable>(buf, kTableBytes, TableFields<FieldReader>);
      if (!common::FileBufferAtEnd(buf)) Damaged("data after the tables");
      // Layouts before the fourth hold no label codes: their menus stay as a new document
      // leaves them.
      d.labelsRead = v >= 4;
    }
    if (!d.labelsRead) {
      // What the file lacks takes defaults, never the previous document's values.
      s.labelContent = s.labelPosition = s.extraLabelContent = s.extraLabelPosition = 0;
    }
    CheckSnapshot(s, static_cast<std::size_t>(imageCount));
    // Kept with the values a placed element gets, so that drawing never has to mend a record.
    for (TElement& e : s.elements) NormalizeSymbolElement(e);

    d.images.resize(static_cast<std::size_t>(imageCount));
    for (int k = 0; k < imageCount; ++k) {
      TSchImage& img = d.images[static_cast<std::size_t>(k)];
      img.index = k;
      img.used = true;
      platform::Bitmap bmp;
      if (!imagesOf.empty()) {
        const std::filesystem::path f = SchemImagePath(imagesOf, k);
        std::error_code ec;
        if (std::filesystem::exists(f, ec)) {
          platform::PictureResult pr = platform::ReadPictureFile(f);
          if (pr.error != platform::PictureError::None) Damaged("image file " + f.string());
          bmp = std::move(pr.bitmap);
        }
      }
      img.bitmap = std::make_shared<const platform::Bitmap>(std::move(bmp));
    }
  } catch (const CodecError& e) {
    r.status = SchemReadStatus::Damaged;
    r.detail = e.what();
    return r;
  }
  schem = std::move(s);
  side = std::move(d);
  return r;
}

SchemReadResult ReadSchemFile(const std::filesystem::path& path, TSchem& schem,
                              SchemFileSide& side) {
  TFileBuffer buf;
  try {
    common::LoadFileBuffer(buf, path);
  } catch (const common::FileIoError& e) {
    SchemReadResult r;
    r.status = SchemReadStatus::CannotOpen;
    r.detail = e.what();
    return r;
  }
  return ReadSchemBuffer(buf, path, schem, side);
}

void CheckCopiesFitFileCounts(const Schematic& doc, const TSchem& snapshot, std::size_t copies) {
  const auto check = [copies](const char* kind, const auto& live, std::size_t each) {
    std::size_t n = 0;
    for (const auto& r : live) n += r.used ? 1 : 0;
    const auto most = static_cast<std::size_t>(common::kIntMax);
    // Written so that no product overflows, whatever the count asked.
    if (each > 0 && (n > most || copies > (most - n) / each))
      throw CodecError(std::string(kind) + ": too many entries");
  };
  check("elements", doc.SchElements, snapshot.elements.size());
  check("ports", doc.SchPorts, snapshot.ports.size());
  check("shapes", doc.SchShapes, snapshot.shapes.size());
  check("nets", doc.SchNets, snapshot.nets.size());
  check("buses", doc.SchBuses, snapshot.buses.size());
  check("groups", doc.SchGroups, snapshot.groups.size());
  check("tables", doc.SchTables, snapshot.tables.size());
}

}  // namespace rozararez
