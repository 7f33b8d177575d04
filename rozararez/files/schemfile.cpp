#include "rozararez/files/schemfile.h"

#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "common/complib.h"
#include "common/patternparts.h"
#include "platform/picture.h"
#include "rozararez/model/arrays.h"
#include "sheets/stamp.h"

namespace rozararez {

using common::CodecError;
using common::GetBool;
using common::GetColor;
using common::GetCount;
using common::GetInt;
using common::GetReal;
using common::GetString;
using common::PutBool;
using common::PutColor;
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
constexpr std::size_t kPointBytes = 6;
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

template <class Fn>
void Named(const std::string& what, Fn&& put) {
  try {
    put();
  } catch (const CodecError& e) {
    throw CodecError(what + ": " + e.what());
  }
}

std::string ItemName(const char* kind, std::size_t i, const std::string& name = {}) {
  std::string s = std::string(kind) + " " + std::to_string(i);
  if (!name.empty()) s += " \"" + name + "\"";
  return s;
}

// A damaged file: the reader stops at the first fault it finds.
[[noreturn]] void Damaged(const std::string& why) { throw CodecError(why); }

// --- records ---------------------------------------------------------------------------------

void PutPin(TFileBuffer& buf, const TECont& pin) {
  PutBool(buf, pin.used);
  PutInt(buf, pin.pinType);
  PutInt(buf, pin.orientation);
  PutInt(buf, pin.padIndex);
  PutInt(buf, pin.net);
  PutReal(buf, pin.x);
  PutReal(buf, pin.y);
  PutReal(buf, pin.length);
  PutString(buf, pin.name);
  PutString(buf, pin.number);
  PutBool(buf, pin.attached);
  PutBool(buf, pin.showName);
  for (double d : {pin.numberDx, pin.numberDy, pin.nameDx, pin.nameDy}) PutReal(buf, d);
}

void GetPin(TFileBuffer& buf, TECont& pin, int v) {
  pin.used = GetBool(buf);
  pin.pinType = GetInt(buf);
  pin.orientation = GetInt(buf);
  pin.padIndex = GetInt(buf);
  pin.net = GetInt(buf);
  pin.x = GetReal(buf);
  pin.y = GetReal(buf);
  pin.length = GetReal(buf);
  pin.name = GetString(buf);
  if (v >= 4) {
    pin.number = GetString(buf);
    pin.attached = GetBool(buf);
  }
  if (v >= 6) {
    pin.showName = GetBool(buf);
    for (double* d : {&pin.numberDx, &pin.numberDy, &pin.nameDx, &pin.nameDy}) *d = GetReal(buf);
  } else {
    pin.showName = pin.pinType == kOldShowNamePinType;
    if (pin.showName) pin.pinType = 0;
  }
}

void PutElement(TFileBuffer& buf, const TElement& e) {
  PutBool(buf, e.used);
  PutBool(buf, e.selected);
  for (std::int32_t i : {e.symbolType, e.pinsLeft, e.pinsRight, e.sheet, e.reserved, e.group,
                         e.index})
    PutInt(buf, i);
  for (double d : {e.x, e.y, e.width, e.height}) PutReal(buf, d);
  for (const std::string* s : {&e.type, &e.label, &e.value, &e.prefix, &e.component})
    PutString(buf, *s);
  PutInt(buf, e.mainLabelContent);
  PutInt(buf, e.mainLabelPosition);
  PutInt(buf, e.sectionOrder);
  PutInt(buf, e.partType);
  PutString(buf, e.partName);
  PutString(buf, e.sectionSuffix);
  PutBool(buf, e.multiSection);
  PutInt(buf, e.extraLabelContent);
  PutInt(buf, e.extraLabelPosition);
  PutInt(buf, e.pinNumberMode);
  for (double d : {e.mainLabelDx, e.mainLabelDy, e.extraLabelDx, e.extraLabelDy}) PutReal(buf, d);
  PutString(buf, e.partKey);
  PutCount(buf, e.pins.size());
  for (const TECont& p : e.pins) PutPin(buf, p);
  PutCount(buf, e.shapes.size());
  for (const TPShape& s : e.shapes) common::PutSymbolShape(buf, s);
  common::PutPartPattern(buf, e.pattern, false);
}

void GetElement(TFileBuffer& buf, TElement& e, int v) {
  e.used = GetBool(buf);
  e.selected = GetBool(buf);
  for (std::int32_t* i : {&e.symbolType, &e.pinsLeft, &e.pinsRight, &e.sheet, &e.reserved,
                          &e.group, &e.index})
    *i = GetInt(buf);
  for (double* d : {&e.x, &e.y, &e.width, &e.height}) *d = GetReal(buf);
  for (std::string* s : {&e.type, &e.label, &e.value, &e.prefix, &e.component})
    *s = GetString(buf);
  e.mainLabelContent = GetInt(buf);
  e.mainLabelPosition = GetInt(buf);
  if (v >= 4) {
    e.sectionOrder = GetInt(buf);
    e.partType = GetInt(buf);
    e.partName = GetString(buf);
    e.sectionSuffix = GetString(buf);
    e.multiSection = GetBool(buf);
    e.extraLabelContent = GetInt(buf);
    e.extraLabelPosition = GetInt(buf);
    e.pinNumberMode = GetInt(buf);
    for (double* d : {&e.mainLabelDx, &e.mainLabelDy, &e.extraLabelDx, &e.extraLabelDy})
      *d = GetReal(buf);
  }
  if (v >= 5) e.partKey = GetString(buf);
  e.pins.resize(GetCount(buf, kPinBytes));
  for (TECont& p : e.pins) GetPin(buf, p, v);
  e.shapes.resize(GetCount(buf, kSymbolShapeBytes));
  for (TPShape& s : e.shapes) common::GetSymbolShape(buf, s, v >= 2);
  common::GetPartPattern(buf, e.pattern, v >= 4, false);
}

void PutPort(TFileBuffer& buf, const TVia& p) {
  PutBool(buf, p.used);
  PutBool(buf, p.selected);
  PutBool(buf, p.busAttached);
  PutReal(buf, p.x);
  PutReal(buf, p.y);
  for (std::int32_t i : {p.sheet, p.link, p.index, p.set, p.group}) PutInt(buf, i);
  PutString(buf, p.name);
}

void GetPort(TFileBuffer& buf, TVia& p) {
  p.used = GetBool(buf);
  p.selected = GetBool(buf);
  p.busAttached = GetBool(buf);
  p.x = GetReal(buf);
  p.y = GetReal(buf);
  for (std::int32_t* i : {&p.sheet, &p.link, &p.index, &p.set, &p.group}) *i = GetInt(buf);
  p.name = GetString(buf);
}

void PutSheetShape(TFileBuffer& buf, const TPShape& s) {
  PutBool(buf, s.used);
  PutBool(buf, s.selected);
  PutInt(buf, s.rotation);
  PutInt(buf, s.kind);
  PutInt(buf, s.fontSize);
  PutColor(buf, s.textColor);
  PutColor(buf, s.lineColor);
  PutColor(buf, s.fillColor);
  PutInt(buf, s.textSource);
  PutInt(buf, s.sheet);
  PutInt(buf, s.group);
  PutReal(buf, s.width);
  PutString(buf, s.fontName);
  PutString(buf, s.text);
  PutInt(buf, s.imageSlot);
  common::PutPoints(buf, s.points);
}

void GetSheetShape(TFileBuffer& buf, TPShape& s) {
  s.used = GetBool(buf);
  s.selected = GetBool(buf);
  s.rotation = GetInt(buf);
  s.kind = GetInt(buf);
  s.fontSize = GetInt(buf);
  s.textColor = GetColor(buf);
  s.lineColor = GetColor(buf);
  s.fillColor = GetColor(buf);
  s.textSource = GetInt(buf);
  s.sheet = GetInt(buf);
  s.group = GetInt(buf);
  s.width = GetReal(buf);
  s.fontName = GetString(buf);
  s.text = GetString(buf);
  s.imageSlot = GetInt(buf);
  s.points = common::GetPoints(buf);
}

void PutWire(TFileBuffer& buf, const TNLine& w, bool net) {
  for (std::int32_t i : {w.startRef, w.endRef, w.startSub, w.endSub, w.startBus, w.endBus,
                         w.sheet, w.startKind, w.endKind, w.owner, w.set, w.index})
    PutInt(buf, i);
  if (net) PutBool(buf, w.power);
  PutCount(buf, w.points.size());
  for (const TWirePoint& p : w.points) {
    PutReal(buf, p.x);
    PutReal(buf, p.y);
    PutInt(buf, p.flags);
  }
}

void GetWire(TFileBuffer& buf, TNLine& w, bool net, int v) {
  for (std::int32_t* i : {&w.startRef, &w.endRef, &w.startSub, &w.endSub, &w.startBus,
                          &w.endBus, &w.sheet, &w.startKind, &w.endKind, &w.owner, &w.set,
                          &w.index})
    *i = GetInt(buf);
  if (net && v >= 4) w.power = GetBool(buf);
  w.points.resize(GetCount(buf, kWirePointBytes));
  for (TWirePoint& p : w.points) {
    p.x = GetReal(buf);
    p.y = GetReal(buf);
    p.flags = GetInt(buf);
  }
}

void PutNet(TFileBuffer& buf, const TNet& n) {
  PutBool(buf, n.used);
  PutBool(buf, n.selected);
  PutBool(buf, n.mergeByName);
  PutBool(buf, n.connectPinsByName);
  for (std::int32_t i : {n.currentWire, n.currentPoint, n.index, n.group}) PutInt(buf, i);
  PutString(buf, n.name);
  PutReal(buf, n.traceWidth);
  PutReal(buf, n.traceClearance);
  if (n.pinElements.size() != n.pinPositions.size())
    throw CodecError("pin list and pin positions differ in length");
  PutCount(buf, n.pinElements.size());
  for (std::size_t k = 0; k < n.pinElements.size(); ++k) {
    PutInt(buf, n.pinElements[k]);
    PutInt(buf, n.pinPositions[k]);
  }
  PutCount(buf, n.wires.size());
  for (const TNLine& w : n.wires) PutWire(buf, w, true);
}

void GetNet(TFileBuffer& buf, TNet& n, int v) {
  n.used = GetBool(buf);
  n.selected = GetBool(buf);
  if (v >= 3) n.mergeByName = GetBool(buf);
  if (v >= 7) n.connectPinsByName = GetBool(buf);
  for (std::int32_t* i : {&n.currentWire, &n.currentPoint, &n.index, &n.group}) *i = GetInt(buf);
  n.name = GetString(buf);
  n.traceWidth = GetReal(buf);
  n.traceClearance = GetReal(buf);
  const std::size_t pins = GetCount(buf, kPinRefBytes);
  n.pinElements.resize(pins);
  n.pinPositions.resize(pins);
  for (std::size_t k = 0; k < pins; ++k) {
    n.pinElements[k] = GetInt(buf);
    n.pinPositions[k] = GetInt(buf);
  }
  n.wires.resize(GetCount(buf, kWireBytes));
  for (TNLine& w : n.wires) GetWire(buf, w, true, v);
}

void PutBus(TFileBuffer& buf, const TBus& b) {
  PutBool(buf, b.used);
  PutBool(buf, b.selected);
  for (std::int32_t i : {b.currentWire, b.currentPoint, b.index, b.reserved, b.group})
    PutInt(buf, i);
  PutString(buf, b.name);
  PutCount(buf, b.memberNets.size());
  for (std::int32_t m : b.memberNets) PutInt(buf, m);
  PutCount(buf, b.wires.size());
  for (const TNLine& w : b.wires) PutWire(buf, w, false);
}

void GetBus(TFileBuffer& buf, TBus& b, int v) {
  b.used = GetBool(buf);
  b.selected = GetBool(buf);
  for (std::int32_t* i : {&b.currentWire, &b.currentPoint, &b.index, &b.reserved, &b.group})
    *i = GetInt(buf);
  b.name = GetString(buf);
  b.memberNets.resize(GetCount(buf, kIntBytes));
  for (std::int32_t& m : b.memberNets) m = GetInt(buf);
  b.wires.resize(GetCount(buf, kWireBytes - 1));
  for (TNLine& w : b.wires) GetWire(buf, w, false, v);
}

void PutGroup(TFileBuffer& buf, const TSchGroup& g) {
  PutBool(buf, g.used);
  PutBool(buf, g.selected);
  PutInt(buf, g.id);
  PutReal(buf, g.x);
  PutReal(buf, g.y);
}

void GetGroup(TFileBuffer& buf, TSchGroup& g) {
  g.used = GetBool(buf);
  g.selected = GetBool(buf);
  g.id = GetInt(buf);
  g.x = GetReal(buf);
  g.y = GetReal(buf);
}

void PutPageHead(TFileBuffer& buf, const sheets::TPageRec& p) {
  for (double d : {p.sheetWidth, p.sheetHeight, p.left, p.top, p.right, p.bottom}) PutReal(buf, d);
}

// False when the file ends right after the fourth title block, the one short layout inside a
// sheet's block; the rest of the sheet then keeps its defaults.
bool GetPage(TFileBuffer& buf, sheets::TPageRec& p) {
  for (double* d : {&p.sheetWidth, &p.sheetHeight, &p.left, &p.top, &p.right, &p.bottom})
    *d = GetReal(buf);
  for (std::size_t i = 0; i < p.stamps.size(); ++i) {
    sheets::GetStamp(buf, p.stamps[i]);
    if (i == 3 && common::FileBufferAtEnd(buf)) return false;
  }
  sheets::GetPageZones(buf, p);
  return true;
}

void PutTable(TFileBuffer& buf, const TPTable& t) {
  PutBool(buf, t.used);
  PutBool(buf, t.selected);
  for (std::int32_t i : {t.reserved, t.alignment, t.fontSize, t.rotation, t.group, t.sheet})
    PutInt(buf, i);
  PutColor(buf, t.fontColor);
  for (double d : {t.defaultColumnWidth, t.defaultRowHeight, t.x1, t.y1, t.x2, t.y2})
    PutReal(buf, d);
  PutString(buf, t.fontName);
  PutString(buf, t.name);
  PutCount(buf, t.columnWidths.size());
  for (double d : t.columnWidths) PutReal(buf, d);
  PutCount(buf, t.rowHeights.size());
  for (double d : t.rowHeights) PutReal(buf, d);
  // The reader takes the matrix's shape from the two lists: a table held otherwise in memory
  // would be read back shifted, so it is refused.
  if (t.cells.size() != t.columnWidths.size()) throw CodecError("cell columns do not match");
  for (const auto& column : t.cells) {
    if (column.size() != t.rowHeights.size()) throw CodecError("cell rows do not match");
    for (const sheets::TSField& f : column) sheets::PutSField(buf, f);
  }
}

void GetTable(TFileBuffer& buf, TPTable& t) {
  t.used = GetBool(buf);
  t.selected = GetBool(buf);
  for (std::int32_t* i : {&t.reserved, &t.alignment, &t.fontSize, &t.rotation, &t.group,
                          &t.sheet})
    *i = GetInt(buf);
  t.fontColor = GetColor(buf);
  for (double* d : {&t.defaultColumnWidth, &t.defaultRowHeight, &t.x1, &t.y1, &t.x2, &t.y2})
    *d = GetReal(buf);
  t.fontName = GetString(buf);
  t.name = GetString(buf);
  t.columnWidths.resize(GetCount(buf, kRealBytes));
  for (double& d : t.columnWidths) d = GetReal(buf);
  t.rowHeights.resize(GetCount(buf, kRealBytes));
  for (double& d : t.rowHeights) d = GetReal(buf);
  const std::size_t cols = t.columnWidths.size(), rows = t.rowHeights.size();
  if (cols != 0 && rows > common::FileBufferRemaining(buf) / kFieldBytes / cols)
    Damaged("table cells beyond the end of the file");
  t.cells.assign(cols, std::vector<sheets::TSField>(rows));
  for (auto& column : t.cells)
    for (sheets::TSField& f : column) f = sheets::GetSField(buf);
  t.selectedColumn = -1;
  t.selectedRow = -1;
}

template <class T, class Fn>
std::vector<T> GetList(TFileBuffer& buf, std::size_t minBytes, Fn&& get) {
  std::vector<T> list(GetCount(buf, minBytes));
  for (T& item : list) get(item);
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
    if (!onOrHidden(w.sheet) && w.sheet != -1) Damaged("wire sheet");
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
  Named("view", [&] {
    PutString(buf, kSchemSignature);
    PutReal(buf, side.viewScale);
    PutInt(buf, side.scrollX);
    PutInt(buf, side.scrollY);
    PutInt(buf, schem.currentSheet);
  });
  Named("sheet names", [&] {
    PutCount(buf, schem.sheetNames.size());
    for (const std::string& n : schem.sheetNames) PutString(buf, n);
  });
  Named("images", [&] { PutCount(buf, side.images.size()); });
  Named("label settings", [&] {
    for (std::int32_t i : {schem.labelContent, schem.labelPosition, schem.extraLabelContent,
                           schem.extraLabelPosition})
      PutInt(buf, i);
    PutBool(buf, side.hidePowerGnd);
  });
  PutCount(buf, schem.elements.size());
  for (std::size_t i = 0; i < schem.elements.size(); ++i)
    Named(ItemName("element", i, schem.elements[i].label),
          [&] { PutElement(buf, schem.elements[i]); });
  PutCount(buf, schem.ports.size());
  for (std::size_t i = 0; i < schem.ports.size(); ++i)
    Named(ItemName("port", i, schem.ports[i].name), [&] { PutPort(buf, schem.ports[i]); });
  PutCount(buf, schem.shapes.size());
  for (std::size_t i = 0; i < schem.shapes.size(); ++i)
    Named(ItemName("shape", i), [&] { PutSheetShape(buf, schem.shapes[i]); });
  PutCount(buf, schem.nets.size());
  for (std::size_t i = 0; i < schem.nets.size(); ++i)
    Named(ItemName("net", i, schem.nets[i].name), [&] { PutNet(buf, schem.nets[i]); });
  PutCount(buf, schem.buses.size());
  for (std::size_t i = 0; i < schem.buses.size(); ++i)
    Named(ItemName("bus", i, schem.buses[i].name), [&] { PutBus(buf, schem.buses[i]); });
  PutCount(buf, schem.groups.size());
  for (std::size_t i = 0; i < schem.groups.size(); ++i)
    Named(ItemName("group", i), [&] { PutGroup(buf, schem.groups[i]); });
  PutCount(buf, side.pages.Pages.size());
  for (std::size_t s = 0; s < side.pages.Pages.size(); ++s) {
    Named(ItemName("sheet settings", s + 1), [&] {
      const sheets::TPageRec& p = side.pages.Pages[s];
      PutPageHead(buf, p);
      for (const sheets::TStamp& st : p.stamps) sheets::PutStamp(buf, st);
      sheets::PutPageZones(buf, p);
    });
  }
  PutCount(buf, schem.tables.size());
  for (std::size_t i = 0; i < schem.tables.size(); ++i)
    Named(ItemName("table", i, schem.tables[i].name), [&] { PutTable(buf, schem.tables[i]); });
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
    d.viewScale = GetReal(buf);
    d.scrollX = GetInt(buf);
    d.scrollY = GetInt(buf);
    s.currentSheet = GetInt(buf);
    s.sheetNames.resize(GetCount(buf, kStringBytes));
    for (std::string& n : s.sheetNames) n = GetString(buf);
    if (s.sheetNames.empty()) Damaged("no sheets");
    const int imageCount = GetInt(buf);
    if (imageCount < 0) Damaged("image count");
    if (v >= 4) {
      for (std::int32_t* i : {&s.labelContent, &s.labelPosition, &s.extraLabelContent,
                              &s.extraLabelPosition})
        *i = GetInt(buf);
      d.hidePowerGnd = GetBool(buf);
    }
    s.elements = GetList<TElement>(buf, kElementBytes, [&](TElement& e) { GetElement(buf, e, v); });
    s.ports = GetList<TVia>(buf, kPortBytes, [&](TVia& p) { GetPort(buf, p); });
    s.shapes = GetList<TPShape>(buf, kSheetShapeBytes, [&](TPShape& sh) { GetSheetShape(buf, sh); });
    s.nets = GetList<TNet>(buf, kNetBytes, [&](TNet& n) { GetNet(buf, n, v); });
    s.buses = GetList<TBus>(buf, kBusBytes, [&](TBus& b) { GetBus(buf, b, v); });
    s.groups = GetList<TSchGroup>(buf, kGroupBytes, [&](TSchGroup& g) { GetGroup(buf, g); });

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
      s.tables = GetList<TPTable>(buf, kTableBytes, [&](TPTable& t) { GetTable(buf, t); });
      if (!common::FileBufferAtEnd(buf)) Damaged("data after the tables");
      d.labelsRead = true;
    }
    if (!d.labelsRead) {
      // What the file lacks takes defaults, never the previous document's values.
      s.labelContent = s.labelPosition = s.extraLabelContent = s.extraLabelPosition = 0;
    }
    CheckSnapshot(s, static_cast<std::size_t>(imageCount));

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

}  // namespace rozararez
