#include "layout/board/boardfile.h"

#include <array>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

#include "common/fieldio.h"
#include "common/patternparts.h"
#include "common/view/zoom.h"
#include "layout/board/pour.h"
#include "platform/picture.h"
#include "sheets/page_settings.h"
#include "sheets/stamp.h"

namespace layout {

using common::CodecError;
using common::GetInt;
using common::GetReal;
using common::GetString;
using common::PutCount;
using common::PutInt;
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

// Runs one record's writer and names the record in the error of a value out of range. A value
// that is no text of the user's (a position beyond the file's reach, a size too large) is told
// by the name of its record, the one thing the user can find it by: such an object often lies
// far outside the view.
template <class Fn>
void Named(const RecordName& what, Fn&& put) {
  try {
    put();
  } catch (const CodecError& e) {
    const bool named = e.Text().empty() && what.name != nullptr;
    throw CodecError(what.Text() + ": " + e.what(), named ? *what.name : e.Text());
  }
}

// --- bounds ----------------------------------------------------------------------------------
// Every bounded field of the board file, with what the program itself ever puts there. The field
// lists below name these; the shared records (pads, patterns, title blocks, the page) take the
// bounds of their own files (common/patternparts.h, sheets/page_settings.h).

using common::BeyondBound;
using common::FieldBound;

// The view opens where the board can be found: the zoom within the zoom list's smallest entry
// and the fit's limit, the centre's scroll positions (tenths of world units) within the board's
// reach. Brought within rather than refused: a view is no part of the design.
constexpr FieldBound kViewScale{"view scale", view::kMinOpenScale, view::kMaxOpenScale,
                                BeyondBound::Keep};
constexpr FieldBound kViewCentre{"view centre", -common::kCoordLimit / 10.0,
                                 common::kCoordLimit / 10.0, BeyondBound::Keep};
// The label menus' groups: items 0..3 of the content, 0..6 of the placement.
// The board's label menu settings: a value beyond its menu group opens with that group
// unchecked (ApplyLabelSettings), so the reader takes any; the board then holds what the menu
// shows.
constexpr FieldBound kLabelContent = common::AnyInt("board label content");
constexpr FieldBound kLabelPlacement = common::AnyInt("board label placement");
// A component's own label: 0 follows the menu, then one more than the menu's items.
constexpr FieldBound kComponentLabelContent{"component label content", 0, 4};
constexpr FieldBound kComponentLabelPlacement{"component label placement", 0, 7};
// Ordinary 0, parametric 1..7, free pad 14, mounting hole 15.
constexpr FieldBound kComponentKind{"component kind", ckOrdinary, ckMountHole};
constexpr FieldBound kComponentRotation{"component rotation", 0, 3};
constexpr FieldBound kTraceMode{"trace point direction mode", -1, 4};
constexpr FieldBound kRoutingMode{"net routing mode", 0, 3};
constexpr FieldBound kShapeRotation{"shape rotation", 0, 3};
constexpr FieldBound kShapeLayerKind{"shape layer kind", lkTopGraphics, lkBottomGraphics};
constexpr FieldBound kShapeType{"shape type", stNone, stPolygon};
constexpr FieldBound kTableRotation{"table rotation", 0, 3};
constexpr FieldBound kTableAlignment{"table alignment", 0, 2};
// A table lies on a side, not on a signal layer: top graphics, top marking, bottom marking,
// bottom graphics.
constexpr FieldBound kTableLayer{"table layer", 0, 3};
// Widths, clearances and via sizes of copper: no length below nothing. An older board whose
// window took a negative clearance opens with none rather than being lost; the writer never
// puts one again.
constexpr FieldBound kTraceWidth = common::NonNegativeReal("trace width");
// A trace point beyond the drawing's reach is held to it, as the net's routines hold it.
constexpr FieldBound kTracePointPosition{"trace point position", -common::kCoordLimit,
                                         common::kCoordLimit, BeyondBound::Keep};
constexpr FieldBound kViaSize = common::NonNegativeReal("via size");
// A net's width and clearance: -1 (or any value below nothing) takes the routing default.
constexpr FieldBound kNetWidth{"net trace width", -1, common::kRealMax, BeyondBound::Keep};
constexpr FieldBound kNetClearance{"net clearance", -1, common::kRealMax, BeyondBound::Keep};
constexpr FieldBound kPourLineWidth = common::NonNegativeReal("pour line width");
constexpr FieldBound kPourClearance = common::NonNegativeReal("pour clearance");
// The pour window sets the smallest region without limits; below nothing drops no region.
constexpr FieldBound kPourMinRegion = common::AnyReal("pour smallest region");
constexpr FieldBound kTableCellSize = common::AnyReal("table cell size");
// Numbers the program hands out and references between records: the references are checked
// once the whole file is read (CheckReferences), against what the file holds.
constexpr FieldBound kLayerNumber = common::AnyInt("layer number");
constexpr FieldBound kNetReference = common::AnyInt("net reference");
constexpr FieldBound kGroupReference = common::AnyInt("group reference");
constexpr FieldBound kObjectId = common::AnyInt("object id");
constexpr FieldBound kPadReference = common::AnyInt("pad reference");
constexpr FieldBound kChainEnd = common::AnyInt("trace chain end");
constexpr FieldBound kNetSelection = common::AnyInt("net selection");
constexpr FieldBound kPictureSlot = common::AnyInt("picture slot");

// --- records ---------------------------------------------------------------------------------
// Each record's layout is one field list, run by the reader and by the writer alike.

using common::FieldReader;
using common::ReadList;
using common::WriteRecord;
using common::FieldRef;
using common::FieldWriter;
using common::PointsFields;

constexpr auto RealsFields = []<class IO>(IO& io, FieldRef<IO, std::vector<double>> v) {
  io.List(v, kRealBytes, [](auto& f, auto& d) { f.Bounded(kTableCellSize, d); });
};

constexpr auto OutlineFields = []<class IO>(IO& io, FieldRef<IO, TBoardMatrix> o) {
  io.Bool(o.present);
  io.Coord(o.minX, o.minY, o.maxX, o.maxY);
  PointsFields(io, o.vertices);
};

// The board-wide label settings (from the second version on).
constexpr auto LabelSettingsFields = []<class IO>(IO& io, FieldRef<IO, TBoard> b) {
  io.Bounded(kLabelContent, b.mainLabelContent);
  io.Bounded(kLabelPlacement, b.mainLabelPlacement);
  io.Bounded(kLabelContent, b.addLabelContent);
  io.Bounded(kLabelPlacement, b.addLabelPlacement);
};


constexpr auto LayerFields = []<class IO>(IO& io, FieldRef<IO, TLayer> l) {
  io.Bool(l.alive);
  io.Bounded(kLayerNumber, l.number);
  io.Color(l.color);
  io.String(l.name);
};

constexpr auto PadFields = []<class IO>(IO& io, FieldRef<IO, TContact> c) {
  io.Bool(c.orientation);
  io.Bounded(common::kPadNumberBound, c.number);
  io.Bounded(kNetReference, c.net);
  io.Coord(c.x, c.y);
  common::PadBodyFields(io, c);
};

constexpr auto ComponentFields = []<class IO>(IO& io, FieldRef<IO, TComponent> c,
                                              int version) {
  io.Bool(c.alive, c.selected);
  io.Bounded(kComponentKind, c.kind);
  io.Bounded(common::kParametricCountBound, c.count1, c.count2);
  io.Bounded(kComponentRotation, c.rotation);
  io.Bounded(kGroupReference, c.group);
  io.Bounded(kObjectId, c.id);
  io.Bounded(common::kPadShapeBound, c.padShape);
  io.Bool(c.surface);
  io.Bounded(kComponentLabelContent, c.mainLabelContent);
  io.Bounded(kComponentLabelPlacement, c.mainLabelPlacement);
  if (version >= 2) {
    io.Bounded(kComponentLabelContent, c.addLabelContent);
    io.Bounded(kComponentLabelPlacement, c.addLabelPlacement);
    io.Coord(c.mainLabelDx, c.mainLabelDy, c.addLabelDx, c.addLabelDy);
  }
  if (version >= 4) io.Bool(c.bottomSide);
  PointsFields(io, c.padPolygon);
  io.Bool(c.count1Editable, c.count2Editable, c.spacing1Editable, c.spacing2Editable);
  io.Coord(c.x, c.y);
  io.Bounded(common::kRowSpacingBound, c.spacing1, c.spacing2);
  io.Bounded(common::kBodySizeBound, c.bodyWidth, c.bodyHeight);
  io.Bounded(common::kPadSizeBound, c.padWidth, c.padHeight);
  io.Bounded(common::kHoleSizeBound, c.padHole);
  io.String(c.type, c.refDes, c.value, c.patternName);
  io.List(c.pads, kPadBytes, PadFields);
  common::ComShapesFields(io, c.shapes);
  common::ComHolesFields(io, c.holes);
};

constexpr auto ConnectionFields = []<class IO>(IO& io, FieldRef<IO, TConnection> c) {
  io.Bool(c.alive);
  io.Coord(c.x1, c.y1, c.x2, c.y2);
  io.Bounded(kObjectId, c.componentA, c.componentB);
  io.Bounded(kPadReference, c.padA, c.padB);
};

constexpr auto ChainFields = []<class IO>(IO& io, FieldRef<IO, TNLine> chain) {
  io.Bounded(kChainEnd, chain.startOwner, chain.startPad, chain.startPoint, chain.endOwner,
             chain.endPad, chain.endPoint);
  io.Bool(chain.startJoined, chain.endJoined);
  io.List(chain.points, kTracePointBytes, [](auto& f, auto& p) {
    f.Bounded(kTracePointPosition, p.x, p.y);
    f.Bounded(kLayerNumber, p.layer);
    f.Bounded(kTraceMode, p.mode);
    f.Bounded(kTraceWidth, p.width);
    f.Bounded(kViaSize, p.viaDiameter, p.viaRing);
    f.Bool(p.through);
  });
};

constexpr auto NetFields = []<class IO>(IO& io, FieldRef<IO, TNet> n) {
  io.Bool(n.alive, n.selected);
  io.Bounded(kNetSelection, n.selectedPoint, n.selectedChain);
  io.Bounded(kGroupReference, n.group);
  io.Bounded(kNetReference, n.number);
  io.Bounded(kRoutingMode, n.routingMode);
  io.Bounded(kNetWidth, n.width);
  io.Bounded(kNetClearance, n.clearance);
  io.String(n.name);
  io.Bounded(kViaSize, n.viaDiameter, n.viaRing);
  io.Bool(n.throughVias);
  io.List(n.pins, kPinBytes, [](auto& f, auto& pin) {
    f.Bounded(kObjectId, pin.component);
    f.Bounded(kPadReference, pin.pad);
  });
  io.List(n.chains, kChainBytes, ChainFields);
};

constexpr auto ShapeFields = []<class IO>(IO& io, FieldRef<IO, TPShape> s) {
  io.Bool(s.alive, s.selected);
  io.Bounded(kShapeRotation, s.rotation);
  io.Bool(s.allLayers);
  io.Bounded(kShapeLayerKind, s.layerKind);
  io.Bounded(kLayerNumber, s.signalLayer);
  io.Bounded(kShapeType, s.type);
  io.Bounded(common::kFontSizeBound, s.fontSize);
  io.Bounded(kPictureSlot, s.picture);
  io.Bounded(kGroupReference, s.group);
  io.Color(s.lineColor, s.fillColor, s.textColor);
  io.Bounded(common::kLineWidthBound, s.lineWidth);
  PointsFields(io, s.points);
  io.String(s.text, s.fontName);
};

constexpr auto GroupFields = []<class IO>(IO& io, FieldRef<IO, TGroup> g) {
  io.Bool(g.alive, g.selected, g.visited);
  io.Bounded(kGroupReference, g.id);
  io.Coord(g.centreX, g.centreY);
};

constexpr auto TableFields = []<class IO>(IO& io, FieldRef<IO, TPTable> t) {
  io.Bool(t.alive, t.selected);
  io.Bounded(kTableLayer, t.layer);
  io.Bounded(kTableAlignment, t.alignment);
  io.Bounded(common::kFontSizeBound, t.fontSize);
  io.Bounded(kTableRotation, t.rotation);
  io.Bounded(kGroupReference, t.group);
  io.Color(t.fontColor);
  io.Bounded(kTableCellSize, t.defaultColumnWidth, t.defaultRowHeight);
  io.Coord(t.x1, t.y1, t.x2, t.y2);
  io.String(t.fontName, t.name);
  RealsFields(io, t.columnWidths);
  RealsFields(io, t.rowHeights);
  // The cells follow the widths and heights without counts of their own.
  if constexpr (IO::kReading) {
    const std::size_t cols = t.columnWidths.size(), rows = t.rowHeights.size();
    // Both are at most 32767, so the product cannot overflow.
    if (cols * rows * kCellBytes > common::FileBufferRemaining(io.buf())) {
      throw CodecError("table cells larger than the file");
    }
    t.cells.assign(cols, std::vector<sheets::TSField>(rows));
    for (auto& column : t.cells) {
      for (sheets::TSField& cell : column) cell = sheets::GetSField(io.buf());
    }
  } else {
    if (t.cells.size() != t.columnWidths.size()) throw CodecError("cells do not match the columns");
    for (const auto& column : t.cells) {
      if (column.size() != t.rowHeights.size()) throw CodecError("cells do not match the rows");
      for (const sheets::TSField& cell : column) sheets::PutSField(io.buf(), cell);
    }
  }
};

constexpr auto PlaneFields = []<class IO>(IO& io, FieldRef<IO, TPlane> p) {
  io.Bool(p.alive, p.selected, p.poured);
  io.Bounded(kPourLineWidth, p.lineWidth);
  io.Bounded(kPourClearance, p.clearance);
  io.Bounded(kPourMinRegion, p.halfMinRegion);
  io.Bounded(kGroupReference, p.group);
  io.Bounded(kLayerNumber, p.layer);
  io.Bounded(kNetReference, p.net);
  PointsFields(io, p.outline);
  io.List(p.lines, kFillLineBytes, [](auto& f, auto& l) { f.Coord(l.x1, l.y1, l.x2, l.y2); });
  io.List(p.polygons, kPolygonBytes, [](auto& f, auto& poly) { PointsFields(f, poly.points); });
};

// --- checks of what the counts and references name ---------------------------------------------

// The bundle's components by their stored id, the first of each id as a search in file order
// would find it. Every pin, chain end and connection asks: a search per question grew with the
// square of the board.
class ComponentsById {
 public:
  explicit ComponentsById(const TBoard& b) {
    byId_.reserve(b.components.size());
    for (const TComponent& c : b.components) byId_.try_emplace(c.id, &c);
  }
  const TComponent* Find(std::int32_t id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::int32_t, const TComponent*> byId_;
};

// A pad reference of a component that is in the bundle must name one of its pad slots; one of a
// component that is not there is a loose end the merge cuts.
bool PadFits(const ComponentsById& components, std::int32_t component, std::int32_t pad) {
  const TComponent* c = components.Find(component);
  return c == nullptr || (pad >= 1 && static_cast<std::size_t>(pad) + 1 < c->pads.size());
}

bool LayerFits(const TBoard& b, std::int32_t layer) {
  // A file without layers keeps the program's; their number is not known here.
  return layer >= -1 && (b.layers.empty() || static_cast<std::size_t>(layer) < b.layers.size() ||
                         layer == -1);
}

// Throws CodecError for a reference that would send a later pass outside an array.
void CheckReferences(const TBoard& b, std::size_t pictureCount) {
  const ComponentsById components(b);
  for (const TNet& n : b.nets) {
    if (!n.alive) continue;
    for (const TNetPin& pin : n.pins) {
      if (!PadFits(components, pin.component, pin.pad)) throw CodecError("net pin names no pad");
    }
    for (const TNLine& chain : n.chains) {
      const auto end = [&](bool joined, std::int32_t owner, std::int32_t pad, std::int32_t point) {
        if (!joined) return PadFits(components, owner, pad);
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
    if (c.alive && (!PadFits(components, c.componentA, c.padA) ||
                    !PadFits(components, c.componentB, c.padB))) {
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

// Opening a board gives its components the slots 0, 1, 2, ... in file order, whatever slots they
// held when it was saved (a deleted component leaves its slot free): numbered so in the file, the
// board saved is the board its opening gives back, and saved again, the same bytes. A reference
// to a component the file does not hold names none, as it did.
void NumberComponentsInFileOrder(TBoard& b) {
  std::unordered_map<std::int32_t, std::int32_t> order;
  for (std::size_t i = 0; i < b.components.size(); ++i)
    order.try_emplace(b.components[i].id, static_cast<std::int32_t>(i));
  const auto renumber = [&order](std::int32_t& id) {
    const auto at = order.find(id);
    id = at == order.end() ? -1 : at->second;
  };
  for (std::size_t i = 0; i < b.components.size(); ++i)
    b.components[i].id = static_cast<std::int32_t>(i);
  for (TNet& n : b.nets) {
    for (TNetPin& pin : n.pins) renumber(pin.component);
    for (TNLine& chain : n.chains) {
      if (!chain.startJoined) renumber(chain.startOwner);
      if (!chain.endJoined) renumber(chain.endOwner);
    }
  }
  for (TConnection& c : b.connections) {
    renumber(c.componentA);
    renumber(c.componentB);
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
  buf.boundedCoords = true;
  StoreLabelSettings(side.labels, board);
  PutString(buf, kBoardSignatures.at(static_cast<std::size_t>(version - 1)));
  Named(Whole("view"), [&] {
    common::PutBounded(buf, kViewScale, side.viewScale);
    common::PutBounded(buf, kViewCentre, side.viewCentreX);
    common::PutBounded(buf, kViewCentre, side.viewCentreY);
  });
  Named(Whole("board outline"), [&] {
    WriteRecord(buf, board.outline, OutlineFields);
  });
  Named(Whole("layers"), [&] { PutCount(buf, board.layers.size()); });
  for (std::size_t i = 0; i < board.layers.size(); ++i) {
    Named(Item("layer", i, &board.layers[i].name),
          [&] { WriteRecord(buf, board.layers[i], LayerFields); });
  }
  Named(Whole("pictures"), [&] { PutCount(buf, side.pictures.size()); });
  if (version >= 2) Named(Whole("label settings"), [&] {
    WriteRecord(buf, board, LabelSettingsFields);
  });
  Named(Whole("components"), [&] { PutCount(buf, board.components.size()); });
  for (std::size_t i = 0; i < board.components.size(); ++i) {
    const TComponent& c = board.components[i];
    Named(Item("component", i, &c.refDes), [&] {
      FieldWriter io(buf);
      ComponentFields(io, c, version);
    });
  }
  Named(Whole("connections"), [&] { PutCount(buf, board.connections.size()); });
  for (std::size_t i = 0; i < board.connections.size(); ++i) {
    Named(Item("connection", i), [&] { WriteRecord(buf, board.connections[i], ConnectionFields); });
  }
  Named(Whole("nets"), [&] { PutCount(buf, board.nets.size()); });
  for (std::size_t i = 0; i < board.nets.size(); ++i) {
    Named(Item("net", i, &board.nets[i].name), [&] { WriteRecord(buf, board.nets[i], NetFields); });
  }
  Named(Whole("shapes"), [&] { PutCount(buf, board.shapes.size()); });
  for (std::size_t i = 0; i < board.shapes.size(); ++i) {
    Named(Item("shape", i, &board.shapes[i].text),
          [&] { WriteRecord(buf, board.shapes[i], ShapeFields); });
  }
  Named(Whole("groups"), [&] { PutCount(buf, board.groups.size()); });
  for (std::size_t i = 0; i < board.groups.size(); ++i) {
    Named(Item("group", i), [&] { WriteRecord(buf, board.groups[i], GroupFields); });
  }
  const sheets::TPageRec& page = side.page;
  Named(Whole("sheet settings"), [&] {
    FieldWriter io(buf);
    sheets::PageHeadFields(io, page);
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
    Named(Item("table", i, &board.tables[i].name),
          [&] { WriteRecord(buf, board.tables[i], TableFields); });
  }
  if (version < 3) return;
  Named(Whole("copper pours"), [&] { PutCount(buf, board.planes.size()); });
  for (std::size_t i = 0; i < board.planes.size(); ++i) {
    Named(Item("copper pour", i), [&] { WriteRecord(buf, board.planes[i], PlaneFields); });
  }
}

BoardReadResult GetBoardFile(TFileBuffer& buf, TBoard& board, BoardFileSide& side,
                             const BoardFileHooks& hooks) {
  BoardReadResult result;
  buf.boundedCoords = true;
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
    common::GetBounded(buf, kViewScale, s.viewScale);
    common::GetBounded(buf, kViewCentre, s.viewCentreX);
    common::GetBounded(buf, kViewCentre, s.viewCentreY);
    FieldReader io(buf);
    OutlineFields(io, b.outline);
    ReadList(buf, b.layers, kLayerBytes, LayerFields);
    const int pictures = GetInt(buf);
    if (pictures < 0) throw CodecError("negative picture count");
    if (version >= 2) LabelSettingsFields(io, b);
    ReadList(buf, b.components, kComponentBytes,
             [version](FieldReader& io, TComponent& c) { ComponentFields(io, c, version); });
    ReadList(buf, b.connections, kConnectionBytes, ConnectionFields);
    ReadList(buf, b.nets, kNetBytes, NetFields);
    ReadList(buf, b.shapes, kShapeBytes, ShapeFields);
    ReadList(buf, b.groups, kGroupBytes, GroupFields);
    sheets::TPageRec& page = s.page;
    sheets::PageHeadFields(io, page);
    for (std::size_t i = 0; i < 5; ++i) sheets::GetStamp(buf, page.stamps[i]);
    // Older files end after the fifth title block, or after the page settings.
    if (!common::FileBufferAtEnd(buf)) {
      sheets::GetStamp(buf, page.stamps[5]);
      sheets::GetPageZones(buf, page);
      if (!common::FileBufferAtEnd(buf)) {
        ReadList(buf, b.tables, kTableBytes, TableFields);
        if (version >= 3) {
          ReadList(buf, b.planes, kPourBytes, PlaneFields);
          for (TPlane& p : b.planes) {
            // A line width beyond the windows' limits (near zero it would ask the next fill for
            // an enormous raster) is held to them.
            ClampPlaneValues(p);
            if (!PlaneFillFitsOutline(p)) throw CodecError("pour fill outside its outline");
          }
        }
        ApplyLabelSettings(b, s.labels);
        StoreLabelSettings(s.labels, b);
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
  TBoard numbered = board;
  NumberComponentsInFileOrder(numbered);
  PutBoardFile(buf, numbered, side);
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
    // The blank standing for a picture file that did not read is not put over that file; under
    // another name (Save As, the recovery copy) the picture goes as those bytes, not as the blank:
    // a board restored from the copy and saved under its own name then leaves the user's file.
    const std::filesystem::path target = BoardPicturePath(path, i);
    const std::filesystem::path& unread = side.pictures[i].unread;
    TFileBuffer picture;
    bool copied = false;
    if (!unread.empty()) {
      std::error_code ec;
      if (std::filesystem::equivalent(unread, target, ec)) continue;
      try {
        copied = common::LoadFileBuffer(picture, unread);
      } catch (const common::FileIoError&) {
        // Gone or unreadable meanwhile: the blank is all there is.
      }
    }
    if (!copied) picture.bytes = platform::EncodeBmp(*bitmap);
    common::SaveFileBuffer(picture, target);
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
      if (std::filesystem::is_regular_file(file, ec)) {
        picture = platform::ReadPictureFile(file);
        if (picture.error != platform::PictureError::None) {
          result.unreadPictures.emplace_back(file, picture.error);
          read.pictures[i].unread = file;
        }
      }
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

void CheckCopiesFitFileCounts(const Board& model, const TBoard& bundle, std::size_t copies) {
  const auto check = [copies](const char* kind, const auto& live, std::size_t each) {
    std::size_t n = 0;
    for (const auto& r : live) n += r.alive ? 1 : 0;
    const auto most = static_cast<std::size_t>(common::kIntMax);
    // Written so that no product overflows, whatever the count asked.
    if (each > 0 && (n > most || copies > (most - n) / each))
      throw CodecError(std::string(kind) + ": too many entries");
  };
  check("components", model.BoardComponents, bundle.components.size());
  check("connections", model.BoardConnections, bundle.connections.size());
  check("nets", model.BoardNets, bundle.nets.size());
  check("shapes", model.BoardShapes, bundle.shapes.size());
  check("groups", model.BoardGroups, bundle.groups.size());
  check("tables", model.BoardTables, bundle.tables.size());
  check("copper pours", model.BoardPlanes, bundle.planes.size());
}

}  // namespace layout
