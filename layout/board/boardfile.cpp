#include "layout/board/boardfile.h"

#include <array>
#include <memory>
#include <set>
#include <utility>

#include "common/patternparts.h"
#include "layout/board/pour.h"
#include "platform/picture.h"
#include "sheets/stamp.h"

namespace layout {

using common::CodecError;
using common::GetBool;
using common::GetColor;
using common::GetCount;
using common::GetInt;
using common::GetPoints;
using common::GetReal;
using common::GetString;
using common::PutBool;
using common::PutColor;
using common::PutCount;
using common::PutInt;
using common::PutPoints;
using common::PutReal;
using common::PutString;
using common::TFileBuffer;

namespace {

const std::array<const char*, 4> kBoardSignatures = {"QVBOARD1.12", "QVBOARD1.13", "QVBOARD1.14",
                                                     "QVBOARD1.15"};
const std::array<const char*, 7> kSchematicSignatures = {
    "QVSCHEM1.00", "QVSCHEM1.01", "QVSCHEM1.02", "QVSCHEM1.03",
    "QVSCHEM1.04", "QVSCHEM1.05", "QVSCHEM1.06"};

// The fewest bytes one stored entry of each list can take: a count whose entries cannot fit in
// the rest of the file is refused before anything is allocated for it.
constexpr std::size_t kLayerBytes = 7;
constexpr std::size_t kComponentBytes = 64;
constexpr std::size_t kPadBytes = 28;
constexpr std::size_t kItemBytes = 20;
constexpr std::size_t kHoleBytes = 13;
constexpr std::size_t kConnectionBytes = 21;
constexpr std::size_t kNetBytes = 30;
constexpr std::size_t kPinBytes = 4;
constexpr std::size_t kChainBytes = 16;
constexpr std::size_t kTracePointBytes = 20;
constexpr std::size_t kShapeBytes = 33;
constexpr std::size_t kGroupBytes = 11;
constexpr std::size_t kTableBytes = 39;
constexpr std::size_t kCellBytes = 24;
constexpr std::size_t kRealBytes = 3;
constexpr std::size_t kPourBytes = 24;
constexpr std::size_t kFillLineBytes = 12;
constexpr std::size_t kPolygonBytes = 2;

void PutReals(TFileBuffer& buf, const std::vector<double>& v) {
  PutCount(buf, v.size());
  for (double d : v) PutReal(buf, d);
}

std::vector<double> GetReals(TFileBuffer& buf) {
  std::vector<double> v(GetCount(buf, kRealBytes));
  for (double& d : v) d = GetReal(buf);
  return v;
}

// What a record is called in the error of a value out of range; built only when one occurs.
struct RecordName {
  const char* kind;
  std::size_t index = 0;
  const std::string* name = nullptr;
  bool numbered = false;

  std::string Text() const {
    std::string s = kind;
    if (numbered) s += " " + std::to_string(index);
    if (name != nullptr && !name->empty()) s += " \"" + *name + "\"";
    return s;
  }
};

RecordName Whole(const char* kind) { return {kind}; }
RecordName Item(const char* kind, std::size_t index, const std::string* name = nullptr) {
  return {kind, index, name, true};
}

// Runs one record's writer and names the record in the error of a value out of range.
template <class Fn>
void Named(const RecordName& what, Fn&& put) {
  try {
    put();
  } catch (const CodecError& e) {
    throw CodecError(what.Text() + ": " + e.what());
  }
}

// --- records ---------------------------------------------------------------------------------

void PutLayer(TFileBuffer& buf, const TLayer& l) {
  PutBool(buf, l.alive);
  PutInt(buf, l.number);
  PutColor(buf, l.color);
  PutString(buf, l.name);
}

TLayer GetLayer(TFileBuffer& buf) {
  TLayer l;
  l.alive = GetBool(buf);
  l.number = GetInt(buf);
  l.color = GetColor(buf);
  l.name = GetString(buf);
  return l;
}

void PutPad(TFileBuffer& buf, const TContact& c) {
  PutBool(buf, c.orientation);
  PutInt(buf, c.number);
  PutInt(buf, c.net);
  PutReal(buf, c.x);
  PutReal(buf, c.y);
  PutString(buf, c.numberText);
  PutString(buf, c.comment);
  PutReal(buf, c.width);
  PutReal(buf, c.height);
  PutReal(buf, c.hole);
  PutBool(buf, c.surface);
  PutInt(buf, c.shape);
  PutBool(buf, c.followsDefaults);
  PutPoints(buf, c.polygon);
}

TContact GetPad(TFileBuffer& buf) {
  TContact c;
  c.orientation = GetBool(buf);
  c.number = GetInt(buf);
  c.net = GetInt(buf);
  c.x = GetReal(buf);
  c.y = GetReal(buf);
  c.numberText = GetString(buf);
  c.comment = GetString(buf);
  c.width = GetReal(buf);
  c.height = GetReal(buf);
  c.hole = GetReal(buf);
  c.surface = GetBool(buf);
  c.shape = GetInt(buf);
  c.followsDefaults = GetBool(buf);
  c.polygon = GetPoints(buf);
  return c;
}

void PutComponent(TFileBuffer& buf, const TComponent& c, int version) {
  PutBool(buf, c.alive);
  PutBool(buf, c.selected);
  for (std::int32_t v : {c.kind, c.count1, c.count2, c.rotation, c.group, c.id, c.padShape}) {
    PutInt(buf, v);
  }
  PutBool(buf, c.surface);
  PutInt(buf, c.mainLabelContent);
  PutInt(buf, c.mainLabelPlacement);
  if (version >= 2) {
    PutInt(buf, c.addLabelContent);
    PutInt(buf, c.addLabelPlacement);
    for (double v : {c.mainLabelDx, c.mainLabelDy, c.addLabelDx, c.addLabelDy}) PutReal(buf, v);
  }
  if (version >= 4) PutBool(buf, c.bottomSide);
  PutPoints(buf, c.padPolygon);
  for (bool v : {c.count1Editable, c.count2Editable, c.spacing1Editable, c.spacing2Editable}) {
    PutBool(buf, v);
  }
  for (double v : {c.x, c.y, c.spacing1, c.spacing2, c.bodyWidth, c.bodyHeight, c.padWidth,
                   c.padHeight, c.padHole}) {
    PutReal(buf, v);
  }
  for (const std::string* s : {&c.type, &c.refDes, &c.value, &c.patternName}) PutString(buf, *s);
  PutCount(buf, c.pads.size());
  for (const TContact& pad : c.pads) PutPad(buf, pad);
  PutCount(buf, c.shapes.size());
  for (const TComShape& s : c.shapes) {
    PutInt(buf, s.kind);
    for (double v : {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}) PutReal(buf, v);
  }
  PutCount(buf, c.holes.size());
  for (const TComHole& h : c.holes) {
    PutBool(buf, h.live);
    for (double v : {h.x, h.y, h.outerDiameter, h.holeDiameter}) PutReal(buf, v);
  }
}

TComponent GetComponent(TFileBuffer& buf, int version) {
  TComponent c;
  c.alive = GetBool(buf);
  c.selected = GetBool(buf);
  for (std::int32_t* v : {&c.kind, &c.count1, &c.count2, &c.rotation, &c.group, &c.id,
                          &c.padShape}) {
    *v = GetInt(buf);
  }
  c.surface = GetBool(buf);
  c.mainLabelContent = GetInt(buf);
  c.mainLabelPlacement = GetInt(buf);
  if (version >= 2) {
    c.addLabelContent = GetInt(buf);
    c.addLabelPlacement = GetInt(buf);
    for (double* v : {&c.mainLabelDx, &c.mainLabelDy, &c.addLabelDx, &c.addLabelDy}) {
      *v = GetReal(buf);
    }
  }
  if (version >= 4) c.bottomSide = GetBool(buf);
  c.padPolygon = GetPoints(buf);
  for (bool* v : {&c.count1Editable, &c.count2Editable, &c.spacing1Editable,
                  &c.spacing2Editable}) {
    *v = GetBool(buf);
  }
  for (double* v : {&c.x, &c.y, &c.spacing1, &c.spacing2, &c.bodyWidth, &c.bodyHeight,
                    &c.padWidth, &c.padHeight, &c.padHole}) {
    *v = GetReal(buf);
  }
  for (std::string* s : {&c.type, &c.refDes, &c.value, &c.patternName}) *s = GetString(buf);
  c.pads.resize(GetCount(buf, kPadBytes));
  for (TContact& pad : c.pads) pad = GetPad(buf);
  c.shapes.resize(GetCount(buf, kItemBytes));
  for (TComShape& s : c.shapes) {
    s.kind = GetInt(buf);
    for (double* v : {&s.x1, &s.y1, &s.x2, &s.y2, &s.x3, &s.y3}) *v = GetReal(buf);
  }
  c.holes.resize(GetCount(buf, kHoleBytes));
  for (TComHole& h : c.holes) {
    h.live = GetBool(buf);
    for (double* v : {&h.x, &h.y, &h.outerDiameter, &h.holeDiameter}) *v = GetReal(buf);
  }
  return c;
}

void PutConnection(TFileBuffer& buf, const TConnection& c) {
  PutBool(buf, c.alive);
  for (double v : {c.x1, c.y1, c.x2, c.y2}) PutReal(buf, v);
  for (std::int32_t v : {c.componentA, c.componentB, c.padA, c.padB}) PutInt(buf, v);
}

TConnection GetConnection(TFileBuffer& buf) {
  TConnection c;
  c.alive = GetBool(buf);
  for (double* v : {&c.x1, &c.y1, &c.x2, &c.y2}) *v = GetReal(buf);
  for (std::int32_t* v : {&c.componentA, &c.componentB, &c.padA, &c.padB}) *v = GetInt(buf);
  return c;
}

void PutChain(TFileBuffer& buf, const TNLine& chain) {
  for (std::int32_t v : {chain.startOwner, chain.startPad, chain.startPoint, chain.endOwner,
                         chain.endPad, chain.endPoint}) {
    PutInt(buf, v);
  }
  PutBool(buf, chain.startJoined);
  PutBool(buf, chain.endJoined);
  PutCount(buf, chain.points.size());
  for (const TTracePoint& p : chain.points) {
    PutReal(buf, p.x);
    PutReal(buf, p.y);
    PutInt(buf, p.layer);
    PutInt(buf, p.mode);
    for (double v : {p.width, p.viaDiameter, p.viaRing}) PutReal(buf, v);
    PutBool(buf, p.through);
  }
}

TNLine GetChain(TFileBuffer& buf) {
  TNLine chain;
  for (std::int32_t* v : {&chain.startOwner, &chain.startPad, &chain.startPoint, &chain.endOwner,
                          &chain.endPad, &chain.endPoint}) {
    *v = GetInt(buf);
  }
  chain.startJoined = GetBool(buf);
  chain.endJoined = GetBool(buf);
  chain.points.resize(GetCount(buf, kTracePointBytes));
  for (TTracePoint& p : chain.points) {
    p.x = GetReal(buf);
    p.y = GetReal(buf);
    p.layer = GetInt(buf);
    p.mode = GetInt(buf);
    for (double* v : {&p.width, &p.viaDiameter, &p.viaRing}) *v = GetReal(buf);
    p.through = GetBool(buf);
  }
  return chain;
}

void PutNet(TFileBuffer& buf, const TNet& n) {
  PutBool(buf, n.alive);
  PutBool(buf, n.selected);
  for (std::int32_t v : {n.selectedPoint, n.selectedChain, n.group, n.number, n.routingMode}) {
    PutInt(buf, v);
  }
  PutReal(buf, n.width);
  PutReal(buf, n.clearance);
  PutString(buf, n.name);
  PutReal(buf, n.viaDiameter);
  PutReal(buf, n.viaRing);
  PutBool(buf, n.throughVias);
  PutCount(buf, n.pins.size());
  for (const TNetPin& pin : n.pins) {
    PutInt(buf, pin.component);
    PutInt(buf, pin.pad);
  }
  PutCount(buf, n.chains.size());
  for (const TNLine& chain : n.chains) PutChain(buf, chain);
}

TNet GetNet(TFileBuffer& buf) {
  TNet n;
  n.alive = GetBool(buf);
  n.selected = GetBool(buf);
  for (std::int32_t* v : {&n.selectedPoint, &n.selectedChain, &n.group, &n.number,
                          &n.routingMode}) {
    *v = GetInt(buf);
  }
  n.width = GetReal(buf);
  n.clearance = GetReal(buf);
  n.name = GetString(buf);
  n.viaDiameter = GetReal(buf);
  n.viaRing = GetReal(buf);
  n.throughVias = GetBool(buf);
  n.pins.resize(GetCount(buf, kPinBytes));
  for (TNetPin& pin : n.pins) {
    pin.component = GetInt(buf);
    pin.pad = GetInt(buf);
  }
  n.chains.resize(GetCount(buf, kChainBytes));
  for (TNLine& chain : n.chains) chain = GetChain(buf);
  return n;
}

void PutShape(TFileBuffer& buf, const TPShape& s) {
  PutBool(buf, s.alive);
  PutBool(buf, s.selected);
  PutInt(buf, s.rotation);
  PutBool(buf, s.allLayers);
  for (std::int32_t v : {s.layerKind, s.signalLayer, s.type, s.fontSize, s.picture, s.group}) {
    PutInt(buf, v);
  }
  PutColor(buf, s.lineColor);
  PutColor(buf, s.fillColor);
  PutColor(buf, s.textColor);
  PutReal(buf, s.lineWidth);
  PutPoints(buf, s.points);
  PutString(buf, s.text);
  PutString(buf, s.fontName);
}

TPShape GetShape(TFileBuffer& buf) {
  TPShape s;
  s.alive = GetBool(buf);
  s.selected = GetBool(buf);
  s.rotation = GetInt(buf);
  s.allLayers = GetBool(buf);
  for (std::int32_t* v : {&s.layerKind, &s.signalLayer, &s.type, &s.fontSize, &s.picture,
                          &s.group}) {
    *v = GetInt(buf);
  }
  s.lineColor = GetColor(buf);
  s.fillColor = GetColor(buf);
  s.textColor = GetColor(buf);
  s.lineWidth = GetReal(buf);
  s.points = GetPoints(buf);
  s.text = GetString(buf);
  s.fontName = GetString(buf);
  return s;
}

void PutGroup(TFileBuffer& buf, const TGroup& g) {
  PutBool(buf, g.alive);
  PutBool(buf, g.selected);
  PutBool(buf, g.visited);
  PutInt(buf, g.id);
  PutReal(buf, g.centreX);
  PutReal(buf, g.centreY);
}

TGroup GetGroup(TFileBuffer& buf) {
  TGroup g;
  g.alive = GetBool(buf);
  g.selected = GetBool(buf);
  g.visited = GetBool(buf);
  g.id = GetInt(buf);
  g.centreX = GetReal(buf);
  g.centreY = GetReal(buf);
  return g;
}

void PutTable(TFileBuffer& buf, const TPTable& t) {
  PutBool(buf, t.alive);
  PutBool(buf, t.selected);
  for (std::int32_t v : {t.layer, t.alignment, t.fontSize, t.rotation, t.group}) PutInt(buf, v);
  PutColor(buf, t.fontColor);
  for (double v : {t.defaultColumnWidth, t.defaultRowHeight, t.x1, t.y1, t.x2, t.y2}) {
    PutReal(buf, v);
  }
  PutString(buf, t.fontName);
  PutString(buf, t.name);
  PutReals(buf, t.columnWidths);
  PutReals(buf, t.rowHeights);
  // The cells follow the widths and heights without counts of their own.
  if (t.cells.size() != t.columnWidths.size()) throw CodecError("cells do not match the columns");
  for (const auto& column : t.cells) {
    if (column.size() != t.rowHeights.size()) throw CodecError("cells do not match the rows");
    for (const sheets::TSField& cell : column) sheets::PutSField(buf, cell);
  }
}

TPTable GetTable(TFileBuffer& buf) {
  TPTable t;
  t.alive = GetBool(buf);
  t.selected = GetBool(buf);
  for (std::int32_t* v : {&t.layer, &t.alignment, &t.fontSize, &t.rotation, &t.group}) {
    *v = GetInt(buf);
  }
  t.fontColor = GetColor(buf);
  for (double* v : {&t.defaultColumnWidth, &t.defaultRowHeight, &t.x1, &t.y1, &t.x2, &t.y2}) {
    *v = GetReal(buf);
  }
  t.fontName = GetString(buf);
  t.name = GetString(buf);
  t.columnWidths = GetReals(buf);
  t.rowHeights = GetReals(buf);
  const std::size_t cols = t.columnWidths.size(), rows = t.rowHeights.size();
  // Both are at most 32767, so the product cannot overflow.
  if (cols * rows * kCellBytes > common::FileBufferRemaining(buf)) {
    throw CodecError("table cells larger than the file");
  }
  t.cells.assign(cols, std::vector<sheets::TSField>(rows));
  for (auto& column : t.cells) {
    for (sheets::TSField& cell : column) cell = sheets::GetSField(buf);
  }
  return t;
}

void PutPlane(TFileBuffer& buf, const TPlane& p) {
  PutBool(buf, p.alive);
  PutBool(buf, p.selected);
  PutBool(buf, p.poured);
  for (double v : {p.lineWidth, p.clearance, p.halfMinRegion}) PutReal(buf, v);
  for (std::int32_t v : {p.group, p.layer, p.net}) PutInt(buf, v);
  PutPoints(buf, p.outline);
  PutCount(buf, p.lines.size());
  for (const TPlaneLine& l : p.lines) {
    for (double v : {l.x1, l.y1, l.x2, l.y2}) PutReal(buf, v);
  }
  PutCount(buf, p.polygons.size());
  for (const TPoly& poly : p.polygons) PutPoints(buf, poly.points);
}

TPlane GetPlane(TFileBuffer& buf) {
  TPlane p;
  p.alive = GetBool(buf);
  p.selected = GetBool(buf);
  p.poured = GetBool(buf);
  for (double* v : {&p.lineWidth, &p.clearance, &p.halfMinRegion}) *v = GetReal(buf);
  for (std::int32_t* v : {&p.group, &p.layer, &p.net}) *v = GetInt(buf);
  p.outline = GetPoints(buf);
  p.lines.resize(GetCount(buf, kFillLineBytes));
  for (TPlaneLine& l : p.lines) {
    for (double* v : {&l.x1, &l.y1, &l.x2, &l.y2}) *v = GetReal(buf);
  }
  p.polygons.resize(GetCount(buf, kPolygonBytes));
  for (TPoly& poly : p.polygons) poly.points = GetPoints(buf);
  // The windows never store values beyond their limits; a file that holds them (a line width
  // near zero would ask the next fill for an enormous raster) is held to the same limits.
  ClampPlaneValues(p);
  return p;
}

template <class Record, class Get>
std::vector<Record> GetList(TFileBuffer& buf, std::size_t minBytes, Get get) {
  std::vector<Record> v(GetCount(buf, minBytes));
  for (Record& r : v) r = get(buf);
  return v;
}

// --- checks of what the counts and references name ---------------------------------------------

const TComponent* FindComponent(const TBoard& b, std::int32_t id) {
  for (const TComponent& c : b.components) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// A pad reference of a component that is in the bundle must name one of its pad slots; one of a
// component that is not there is a loose end the merge cuts.
bool PadFits(const TBoard& b, std::int32_t component, std::int32_t pad) {
  const TComponent* c = FindComponent(b, component);
  return c == nullptr || (pad >= 1 && static_cast<std::size_t>(pad) + 1 < c->pads.size());
}

bool LayerFits(const TBoard& b, std::int32_t layer) {
  // A file without layers keeps the program's; their number is not known here.
  return layer >= -1 && (b.layers.empty() || static_cast<std::size_t>(layer) < b.layers.size() ||
                         layer == -1);
}

// Throws CodecError for a reference that would send a later pass outside an array.
void CheckReferences(const TBoard& b, std::size_t pictureCount) {
  for (const TNet& n : b.nets) {
    if (!n.alive) continue;
    for (const TNetPin& pin : n.pins) {
      if (!PadFits(b, pin.component, pin.pad)) throw CodecError("net pin names no pad");
    }
    for (const TNLine& chain : n.chains) {
      const auto end = [&](bool joined, std::int32_t owner, std::int32_t pad, std::int32_t point) {
        if (!joined) return PadFits(b, owner, pad);
        // A joined end lies on a point of another chain of the same net.
        if (owner != n.number || pad < 0 || static_cast<std::size_t>(pad) >= n.chains.size()) {
          return false;
        }
        return point >= 0 &&
               static_cast<std::size_t>(point) < n.chains[static_cast<std::size_t>(pad)].points.size();
      };
      if (!end(chain.startJoined, chain.startOwner, chain.startPad, chain.startPoint) ||
          !end(chain.endJoined, chain.endOwner, chain.endPad, chain.endPoint)) {
        throw CodecError("trace chain end names nothing");
      }
      for (const TTracePoint& p : chain.points) {
        if (!LayerFits(b, p.layer)) throw CodecError("trace point on a missing layer");
      }
    }
  }
  for (const TConnection& c : b.connections) {
    if (c.alive && (!PadFits(b, c.componentA, c.padA) || !PadFits(b, c.componentB, c.padB))) {
      throw CodecError("connection names no pad");
    }
  }
  for (const TPShape& s : b.shapes) {
    if (!s.alive) continue;
    if (s.type == stPicture &&
        (s.picture < 0 || static_cast<std::size_t>(s.picture) >= pictureCount)) {
      throw CodecError("picture shape names no picture");
    }
    if ((s.layerKind == lkRouteBarrier || s.layerKind == lkConductor) && !s.allLayers &&
        !LayerFits(b, s.signalLayer)) {
      throw CodecError("shape on a missing layer");
    }
  }
  for (const TPlane& p : b.planes) {
    if (p.alive && !LayerFits(b, p.layer)) throw CodecError("pour on a missing layer");
  }
}

std::shared_ptr<const platform::Bitmap> BlankPicture() {
  auto bmp = std::make_shared<platform::Bitmap>();
  bmp->width = 10;
  bmp->height = 10;
  bmp->pixels.assign(100, common::clWhite);
  return bmp;
}

}  // namespace

int BoardSignatureVersion(const std::string& signature) {
  for (std::size_t i = 0; i < kBoardSignatures.size(); ++i) {
    if (signature == kBoardSignatures[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

int SchematicSignatureVersion(const std::string& signature) {
  for (std::size_t i = 0; i < kSchematicSignatures.size(); ++i) {
    if (signature == kSchematicSignatures[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::filesystem::path BoardPicturePath(const std::filesystem::path& boardPath, std::size_t i) {
  std::filesystem::path p = boardPath;
  p += "b" + std::to_string(i);
  return p;
}

void PutBoardFile(TFileBuffer& buf, TBoard& board, const BoardFileSide& side) {
  PutBoardFileAs(buf, board, side, kBoardVersion, BoardFileTail::Full);
}

void PutBoardFileAs(TFileBuffer& buf, TBoard& board, const BoardFileSide& side, int version,
                    BoardFileTail tail) {
  StoreLabelSettings(side.labels, board);
  PutString(buf, kBoardSignatures.at(static_cast<std::size_t>(version - 1)));
  Named(Whole("view"), [&] {
    PutReal(buf, side.viewScale);
    PutInt(buf, side.viewCentreX);
    PutInt(buf, side.viewCentreY);
  });
  Named(Whole("board outline"), [&] {
    const TBoardMatrix& o = board.outline;
    PutBool(buf, o.present);
    for (double v : {o.minX, o.minY, o.maxX, o.maxY}) PutReal(buf, v);
    PutPoints(buf, o.vertices);
  });
  Named(Whole("layers"), [&] { PutCount(buf, board.layers.size()); });
  for (std::size_t i = 0; i < board.layers.size(); ++i) {
    Named(Item("layer", i, &board.layers[i].name), [&] { PutLayer(buf, board.layers[i]); });
  }
  Named(Whole("pictures"), [&] { PutCount(buf, side.pictures.size()); });
  if (version >= 2) Named(Whole("label settings"), [&] {
    for (std::int32_t v : {board.mainLabelContent, board.mainLabelPlacement,
                           board.addLabelContent, board.addLabelPlacement}) {
      PutInt(buf, v);
    }
  });
  Named(Whole("components"), [&] { PutCount(buf, board.components.size()); });
  for (std::size_t i = 0; i < board.components.size(); ++i) {
    const TComponent& c = board.components[i];
    Named(Item("component", i, &c.refDes), [&] { PutComponent(buf, c, version); });
  }
  Named(Whole("connections"), [&] { PutCount(buf, board.connections.size()); });
  for (std::size_t i = 0; i < board.connections.size(); ++i) {
    Named(Item("connection", i), [&] { PutConnection(buf, board.connections[i]); });
  }
  Named(Whole("nets"), [&] { PutCount(buf, board.nets.size()); });
  for (std::size_t i = 0; i < board.nets.size(); ++i) {
    Named(Item("net", i, &board.nets[i].name), [&] { PutNet(buf, board.nets[i]); });
  }
  Named(Whole("shapes"), [&] { PutCount(buf, board.shapes.size()); });
  for (std::size_t i = 0; i < board.shapes.size(); ++i) {
    Named(Item("shape", i, &board.shapes[i].text), [&] { PutShape(buf, board.shapes[i]); });
  }
  Named(Whole("groups"), [&] { PutCount(buf, board.groups.size()); });
  for (std::size_t i = 0; i < board.groups.size(); ++i) {
    Named(Item("group", i), [&] { PutGroup(buf, board.groups[i]); });
  }
  const sheets::TPageRec& page = side.page;
  Named(Whole("sheet settings"), [&] {
    for (double v : {page.sheetWidth, page.sheetHeight, page.left, page.top, page.right,
                     page.bottom}) {
      PutReal(buf, v);
    }
  });
  const std::size_t stamps = tail == BoardFileTail::AfterFifthStamp ? 5 : page.stamps.size();
  for (std::size_t i = 0; i < stamps; ++i) {
    Named(Item("title block", i + 1, &page.stamps[i].name),
          [&] { sheets::PutStamp(buf, page.stamps[i]); });
  }
  if (tail == BoardFileTail::AfterFifthStamp) return;
  Named(Whole("zone settings"), [&] { sheets::PutPageZones(buf, page); });
  if (tail == BoardFileTail::AfterPage) return;
  Named(Whole("tables"), [&] { PutCount(buf, board.tables.size()); });
  for (std::size_t i = 0; i < board.tables.size(); ++i) {
    Named(Item("table", i, &board.tables[i].name), [&] { PutTable(buf, board.tables[i]); });
  }
  if (version < 3) return;
  Named(Whole("copper pours"), [&] { PutCount(buf, board.planes.size()); });
  for (std::size_t i = 0; i < board.planes.size(); ++i) {
    Named(Item("copper pour", i), [&] { PutPlane(buf, board.planes[i]); });
  }
}

BoardReadResult GetBoardFile(TFileBuffer& buf, TBoard& board, BoardFileSide& side,
                             const BoardFileHooks& hooks) {
  BoardReadResult result;
  std::string signature;
  try {
    signature = GetString(buf);
  } catch (const CodecError&) {
    result.status = BoardReadStatus::NotABoard;
    return result;
  }
  const int version = BoardSignatureVersion(signature);
  const int schematicVersion = SchematicSignatureVersion(signature);
  if (version == 0 && (schematicVersion == 0 || !hooks.importSchematic)) {
    result.status = BoardReadStatus::NotABoard;
    return result;
  }

  // Everything goes into copies first: the caller's bundle and program state change only once
  // the whole file has been read and checked.
  TBoard b;
  b.mainLabelContent = board.mainLabelContent;
  b.mainLabelPlacement = board.mainLabelPlacement;
  b.addLabelContent = board.addLabelContent;
  b.addLabelPlacement = board.addLabelPlacement;
  BoardFileSide s = side;
  try {
    if (version == 0) {
      result.import = hooks.importSchematic(b, buf);
      result.schematic = true;
      result.version = schematicVersion;
      board = std::move(b);
      return result;
    }
    result.version = version;
    s.viewScale = GetReal(buf);
    s.viewCentreX = GetInt(buf);
    s.viewCentreY = GetInt(buf);
    if (!(s.viewScale > 0.0)) throw CodecError("view scale not above zero");
    b.outline.present = GetBool(buf);
    for (double* v : {&b.outline.minX, &b.outline.minY, &b.outline.maxX, &b.outline.maxY}) {
      *v = GetReal(buf);
    }
    b.outline.vertices = GetPoints(buf);
    b.layers = GetList<TLayer>(buf, kLayerBytes, GetLayer);
    const int pictures = GetInt(buf);
    if (pictures < 0) throw CodecError("negative picture count");
    if (version >= 2) {
      for (std::int32_t* v : {&b.mainLabelContent, &b.mainLabelPlacement, &b.addLabelContent,
                              &b.addLabelPlacement}) {
        *v = GetInt(buf);
      }
    }
    b.components = GetList<TComponent>(buf, kComponentBytes,
                                       [&](TFileBuffer& f) { return GetComponent(f, version); });
    b.connections = GetList<TConnection>(buf, kConnectionBytes, GetConnection);
    b.nets = GetList<TNet>(buf, kNetBytes, GetNet);
    b.shapes = GetList<TPShape>(buf, kShapeBytes, GetShape);
    b.groups = GetList<TGroup>(buf, kGroupBytes, GetGroup);
    sheets::TPageRec& page = s.page;
    for (double* v : {&page.sheetWidth, &page.sheetHeight, &page.left, &page.top, &page.right,
                      &page.bottom}) {
      *v = GetReal(buf);
    }
    for (std::size_t i = 0; i < 5; ++i) sheets::GetStamp(buf, page.stamps[i]);
    // Older files end after the fifth title block, or after the page settings.
    if (!common::FileBufferAtEnd(buf)) {
      sheets::GetStamp(buf, page.stamps[5]);
      sheets::GetPageZones(buf, page);
      if (!common::FileBufferAtEnd(buf)) {
        b.tables = GetList<TPTable>(buf, kTableBytes, GetTable);
        if (version >= 3) b.planes = GetList<TPlane>(buf, kPourBytes, GetPlane);
        ApplyLabelSettings(b, s.labels);
        result.labelsApplied = true;
      }
    }
    CheckReferences(b, static_cast<std::size_t>(pictures));
    s.pictures.assign(static_cast<std::size_t>(pictures), TBoardPicture{});
    for (std::size_t i = 0; i < s.pictures.size(); ++i) {
      s.pictures[i].index = static_cast<std::int32_t>(i);
      s.pictures[i].used = true;
    }
  } catch (const CodecError& e) {
    result.status = BoardReadStatus::Damaged;
    result.detail = e.what();
    return result;
  }
  board = std::move(b);
  side = std::move(s);
  return result;
}

void WriteBoardFile(TBoard& board, const std::filesystem::path& path, const BoardFileSide& side,
                    const BoardFileHooks& hooks) {
  TFileBuffer buf;
  common::CreateFileBuffer(buf);
  PutBoardFile(buf, board, side);
  // A protected board keeps its pictures too: refused before any of them is replaced.
  common::CheckReplaceable(path);

  // Only the pictures that a picture shape shows get a file.
  std::set<std::size_t> shown;
  for (const TPShape& s : board.shapes) {
    if (s.type == stPicture && s.picture >= 0 &&
        static_cast<std::size_t>(s.picture) < side.pictures.size()) {
      shown.insert(static_cast<std::size_t>(s.picture));
    }
  }
  for (std::size_t i : shown) {
    const auto& bitmap = side.pictures[i].bitmap;
    if (!bitmap) continue;
    TFileBuffer picture;
    picture.bytes = platform::EncodeBmp(*bitmap);
    common::SaveFileBuffer(picture, BoardPicturePath(path, i));
  }
  common::SaveFileBuffer(buf, path);
  if (hooks.addRecentFile) hooks.addRecentFile(path);
}

BoardReadResult ReadBoardFile(TBoard& board, BoardFileSide& side,
                              const std::filesystem::path& path, const BoardFileHooks& hooks) {
  TFileBuffer buf;
  common::CreateFileBuffer(buf);
  try {
    common::LoadFileBuffer(buf, path);
  } catch (const common::FileIoError& e) {
    BoardReadResult result;
    result.status = BoardReadStatus::CannotOpen;
    result.detail = e.what();
    return result;
  }
  BoardFileSide read = side;
  BoardReadResult result = GetBoardFile(buf, board, read, hooks);
  if (result.status != BoardReadStatus::Ok) return result;
  if (!result.schematic) {
    const auto blank = BlankPicture();
    for (std::size_t i = 0; i < read.pictures.size(); ++i) {
      const auto file = BoardPicturePath(path, i);
      std::error_code ec;
      platform::PictureResult picture;
      if (std::filesystem::is_regular_file(file, ec)) picture = platform::ReadPictureFile(file);
      read.pictures[i].bitmap =
          picture.error == platform::PictureError::None && picture.bitmap.width > 0
              ? std::make_shared<const platform::Bitmap>(std::move(picture.bitmap))
              : blank;
    }
    side = std::move(read);
  }
  if (hooks.addRecentFile) hooks.addRecentFile(path);
  return result;
}

}  // namespace layout
