#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/pattern.h"
#include "platform/canvas.h"
#include "sheets/table.h"

// The records of the live board. Every record of an object array starts with its alive flag (a
// dead record is a free slot) and, except layers and ratsnest connections, a selected flag. A
// slot index is the object's identity while it lives; records refer to one another only by slot
// index (component slot and pad number, net number, layer number, group id, picture slot).
// Fields marked "transient" are scratch of one pass and are never saved.
namespace layout {

using common::TColor;
using common::TComHole;
using common::TComRecord;
using common::TComShape;
using common::TContact;
using common::TDPoint;

// ---------------------------------------------------------------------------------------------
// Placed components

// Kinds of pattern a component was made from.
enum ComponentKind : std::int32_t {
  ckOrdinary = 0,     // 1..7: parametric, pads generated from counts and spacings
  ckFreePad = 14,     // a single pad placed by the object tool
  ckMountHole = 15,   // a mounting hole placed by the object tool
};

struct TComponent {
  bool alive = false;
  bool selected = false;
  // Transient marks of the board merge: the group reference was rewritten, and the component
  // arrived in the merge under way. The second one also serves the component dialog as the
  // visited mark of its RefDes renumbering. The first is cleared at creation.
  bool groupRemapped = false;
  bool mergedInCall = false;
  std::string type;         // the pattern name at creation; shown by the label content "Тип"
  std::string refDes;       // unique among live components
  std::string value;
  std::string patternName;
  std::int32_t kind = ckOrdinary;
  std::int32_t count1 = 0;  // parametric counts
  std::int32_t count2 = 0;
  std::int32_t rotation = 0;  // quarter turns 0..3
  std::int32_t group = -1;    // group id, -1 none
  std::int32_t id = -1;       // own slot index
  std::int32_t padShape = common::psEllipse;  // default pad
  // Label overrides; 0 means "as the menu says".
  // content: 1 none, 2 type, 3 RefDes, 4 value;
  // placement: 1 centre, 2 top, 3 bottom, 4 left, 5 right, 6 corner, 7 by size (additional
  // label: 7 opposite the main label).
  std::int32_t mainLabelContent = 0;
  std::int32_t mainLabelPlacement = 0;
  std::int32_t addLabelContent = 0;
  std::int32_t addLabelPlacement = 0;
  bool surface = false;     // from the pattern; the surface flag of pads that follow the defaults
  bool bottomSide = false;
  double x = 0.0;           // reference point on the board
  double y = 0.0;
  double spacing1 = 0.0;    // parametric spacings
  double spacing2 = 0.0;
  double bodyWidth = 0.0;   // along the board's x (exchanged with the height for odd rotations
  double bodyHeight = 0.0;  // at creation); also the scale of the graphic items
  double extentX = 0.0;     // computed, not saved
  double extentY = 0.0;
  double padWidth = 0.0;    // default pad
  double padHeight = 0.0;
  double padHole = 0.0;
  double mainLabelDx = 0.0;  // label offsets, in the label's own frame
  double mainLabelDy = 0.0;
  double addLabelDx = 0.0;
  double addLabelDy = 0.0;
  // The pattern's four flags: whether the component dialog lets these parameters change.
  bool count1Editable = false;
  bool count2Editable = false;
  bool spacing1Editable = false;
  bool spacing2Editable = false;
  std::vector<TContact> pads;       // pad list rule of common/pattern.h; slot 0 left empty
  std::vector<TComShape> shapes;    // graphic items, unturned frame, fractions of the body size
  std::vector<TComHole> holes;      // mounting holes, unturned frame
  std::vector<TDPoint> padPolygon;  // default pad polygon
  friend bool operator==(const TComponent&, const TComponent&) = default;
};

// ---------------------------------------------------------------------------------------------
// Nets, trace chains and ratsnest connections

// One point of a trace chain. Segment i runs from point i-1 to point i and carries the layer,
// direction mode, display kind and width of point i.
struct TTracePoint {
  std::int32_t layer = 0;    // layer of the segment ending here; -1 for a jumper wire
  // 0 none, 1 horizontal, 2 vertical, 3 diagonal dx = dy, 4 diagonal dx = -dy, -1 not yet known
  std::int32_t mode = 0;
  std::int32_t display = 0;  // 0 copper, 1 jumper on the top side, 2 on the bottom; not saved
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;        // of the segment ending here
  double viaDiameter = 0.0;  // via here when the layer changes; <= 0: the net's via data
  double viaRing = 0.0;      // annular ring; the hole is diameter - 2 * ring
  bool through = false;      // the via passes every layer
  friend bool operator==(const TTracePoint&, const TTracePoint&) = default;
};

// One trace chain of a net. An end sits on a pad (owner = component slot, pad = pad slot) or,
// when joined, on a point of another chain of the same net (owner = net number, pad = chain
// index, point = point index in that chain).
struct TNLine {
  bool startJoined = false;
  bool endJoined = false;
  bool startRemapped = false;   // transient marks of the board merge
  bool endRemapped = false;
  bool startDangling = false;   // the end's component did not come along in a merge; transient
  bool endDangling = false;
  // Autorouter marks, both clear in a new chain: kept (the router's "locked": not ripped up,
  // not deleted by its optimisation passes) and fixed (not moved by the trace correction).
  bool kept = false;
  bool fixed = false;
  std::int32_t startOwner = -1;
  std::int32_t endOwner = -1;
  std::int32_t startPad = -1;
  std::int32_t endPad = -1;
  std::int32_t startPoint = -1;
  std::int32_t endPoint = -1;
  // Transient: the island / connected-group label of the connectivity passes and of the
  // autorouter, and the part mark of segment deletion.
  std::int32_t label = 0;
  std::vector<TTracePoint> points;  // point 0 is the start, the last point the end
  friend bool operator==(const TNLine&, const TNLine&) = default;
};

// One pin of a net: a pad of a placed component.
struct TNetPin {
  std::int32_t component = -1;
  std::int32_t pad = -1;
  bool remapped = false;  // transient mark of the board merge: the component was rewritten
  friend bool operator==(const TNetPin&, const TNetPin&) = default;
};

struct TNet {
  bool alive = false;
  bool selected = false;
  bool throughVias = false;     // via kind of trace points without their own via data
  bool groupRemapped = false;   // transient mark of the board merge
  std::int32_t selectedPoint = 0;  // the point ending the segment last hit or picked
  std::int32_t selectedChain = 0;  // the chain of that segment
  std::int32_t group = -1;
  std::int32_t number = -1;     // = its slot; pads and chain joins refer to it
  // 0 "Только связи", 1 "Коррекция трасс", 2 "Полностью", 3 "Не трассировать"; read by the
  // autorouter
  std::int32_t routingMode = 0;
  // Autorouter state, used only while it runs; not saved.
  bool routed = false;           // the net's pads and traces form one island
  std::int32_t ripUpCount = 0;   // how often other nets ripped this one up
  std::int32_t attemptCount = 0; // routing attempts that left the net incomplete
  std::string name;
  std::vector<TNetPin> pins;
  std::vector<TNLine> chains;
  double width = -1.0;       // trace width; -1: the routing default
  double clearance = -1.0;   // -1: the routing default
  double viaDiameter = 0.0;  // outer diameter of the net's vias
  double viaRing = 0.0;      // ring width; the via hole is diameter - 2 * ring
  friend bool operator==(const TNet&, const TNet&) = default;
};

// A ratsnest connection: a straight line from pad A of component A to pad B of component B of
// one net that no trace joins yet.
struct TConnection {
  bool alive = false;
  bool aRemapped = false;  // transient marks of the board merge
  bool bRemapped = false;
  double x1 = 0.0;         // current positions of the two pads
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  std::int32_t label = 0;  // transient label of the connectivity passes
  std::int32_t componentA = -1;
  std::int32_t componentB = -1;
  std::int32_t padA = -1;
  std::int32_t padB = -1;
  friend bool operator==(const TConnection&, const TConnection&) = default;
};

// ---------------------------------------------------------------------------------------------
// Layers and groups

// A signal layer; its number is its slot (0 the top side, the last slot the bottom side).
struct TLayer {
  bool alive = false;
  std::string name;  // default: "Слой" (message 11), a blank and the number
  TColor color = common::clBlack;
  std::int32_t number = 0;
  friend bool operator==(const TLayer&, const TLayer&) = default;
};

struct TGroup {
  bool alive = false;
  bool selected = false;
  bool visited = false;  // turned once per rotate command
  std::int32_t id = -1;  // = its slot; -1 in a cleared record
  double centreX = 0.0;  // centre of the group's frame, the pivot of a rotation
  double centreY = 0.0;
  friend bool operator==(const TGroup&, const TGroup&) = default;
};

// ---------------------------------------------------------------------------------------------
// Shapes, texts and pictures

enum ShapeType : std::int32_t {
  stNone = -1,  // a cleared record
  stLine = 0,
  stArc3 = 1,   // through three points
  stRect = 2,
  stFilledRect = 3,
  stEllipse = 4,
  stFilledEllipse = 5,
  stText = 6,
  stPicture = 7,
  stPolyline = 8,
  stPolygon = 9,
};

enum ShapeLayerKind : std::int32_t {
  lkTopGraphics = 0,
  lkTopMarking = 1,
  lkRouteBarrier = 2,
  lkConductor = 3,
  lkBottomMarking = 4,
  lkBottomGraphics = 5,
};

struct TPShape {
  bool alive = false;
  bool selected = false;
  bool groupRemapped = false;  // transient mark of the board merge
  bool allLayers = false;      // a barrier or conductor acting on every signal layer ("Все слои")
  std::int32_t type = stNone;
  std::int32_t fontSize = 0;   // at least 1 when drawn
  std::int32_t picture = 0;    // BoardPictures slot of a picture shape
  std::int32_t group = -1;
  std::int32_t signalLayer = 0;  // layer number of the barrier and conductor kinds
  std::int32_t layerKind = lkTopGraphics;
  std::int32_t rotation = 0;   // text direction 0..3: 0, 90, 180, 270 degrees
  double lineWidth = 1.0;
  std::string text;            // a text shape's text; any other shape's name
  std::string fontName;
  std::vector<TDPoint> points; // two for a line and the box types, three for an arc, any for
                               // polylines and polygons
  TColor lineColor = common::clBlack;
  TColor fillColor = common::clBlack;
  TColor textColor = common::clBlack;
  std::uint8_t fontStyle = 0;  // platform::FontStyle bits; not saved
  friend bool operator==(const TPShape&, const TPShape&) = default;
};

// The bitmap one picture slot holds. The bitmap is never changed once loaded, so copies of the
// record may share it.
struct TBoardPicture {
  std::int32_t index = 0;  // = its slot
  bool used = false;       // a live picture shape shows this slot (recomputed on allocation)
  // A picture shape of an undo snapshot shows this slot: reusing it would make undo bring back
  // the shape with another picture. Kept by the undo ring.
  bool heldByUndo = false;
  std::shared_ptr<const platform::Bitmap> bitmap;
  // The picture file beside the board that did not read (cut short, not a picture): the blank
  // shown in its place is not written over it, so that what the file held is not lost unasked.
  // Empty once the slot holds a picture of its own.
  std::filesystem::path unread{};
};

// ---------------------------------------------------------------------------------------------
// Tables

struct TPTable : sheets::TTable {
  bool alive = false;
  bool selected = false;
  bool groupRemapped = false;  // transient mark of the board merge
  // 0 top graphics, 1 top marking, 2 bottom marking, 3 bottom graphics
  std::int32_t layer = 0;
  friend bool operator==(const TPTable&, const TPTable&) = default;
};

// ---------------------------------------------------------------------------------------------
// Board outline

struct TBoardMatrix {
  bool present = false;     // the outline exists and is drawn
  bool maskValid = false;   // the inside mask matches the vertices
  bool selected = false;
  std::vector<TDPoint> vertices;  // implicitly closed
  double minX = 0.0;        // bounding box of the vertices
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  // 1 inside, 0 outside; mask[i][j] is the world point (minX + i, minY + j). Filled by our own
  // scan-line fill, so that the inside test does not depend on a painter.
  std::vector<std::vector<std::uint8_t>> mask;
  friend bool operator==(const TBoardMatrix&, const TBoardMatrix&) = default;
};

// ---------------------------------------------------------------------------------------------
// Copper pours

struct TPlaneLine {
  double x1 = 0.0;  // y1 = y2, x1 <= x2
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  bool startUsed = false;  // transient flags of the edge tracing
  bool endUsed = false;
  friend bool operator==(const TPlaneLine&, const TPlaneLine&) = default;
};

struct TPoly {
  std::vector<TDPoint> points;
  friend bool operator==(const TPoly&, const TPoly&) = default;
};

struct TPlane {
  bool alive = false;
  bool selected = false;
  bool groupRemapped = false;  // transient marks of the board merge
  bool netRemapped = false;
  bool poured = false;         // the fill is computed and current
  std::int32_t layer = 0;      // signal layer number
  std::int32_t net = -1;       // the net the pour joins
  std::int32_t group = -1;
  double clearance = 0.0;      // gap to conductors of other nets
  double lineWidth = 0.0;      // fill-line width
  double halfMinRegion = 0.0;  // regions narrower than twice this are dropped
  std::vector<TPlaneLine> lines;
  std::vector<TPoly> polygons;
  std::vector<TDPoint> outline;  // the user's polygon, implicitly closed
  friend bool operator==(const TPlane&, const TPlane&) = default;
};

// ---------------------------------------------------------------------------------------------
// Schematic import

// Two nets joined by a pad that pins of both claim (left by the schematic import).
struct TNetTie {
  std::int32_t net1 = -1;
  std::int32_t net2 = -1;
};

// ---------------------------------------------------------------------------------------------
// The bundle of a whole board or of a selection (files, undo snapshots, clipboard, comparison).

// Board-wide component labels, as the menu groups hold them.
// content: 0 none, 1 type, 2 RefDes, 3 value;
// placement: 0 centre, 1 top, 2 bottom, 3 left, 4 right, 5 corner, 6 by size (additional label:
// by the main label).
struct TBoard {
  std::vector<TComponent> components;
  std::vector<TConnection> connections;
  std::vector<TNet> nets;
  std::vector<TPShape> shapes;
  std::vector<TGroup> groups;
  std::vector<TLayer> layers;
  std::vector<TPTable> tables;
  std::vector<TPlane> planes;
  std::vector<TNetTie> netTies;    // filled only by the schematic import: positions in `nets`
  TBoardMatrix outline;            // present false when the bundle carries none
  // The bitmaps of a copied selection's picture shapes, by the picture slot each shape names:
  // the clipboard may be pasted into another board, or after its slot took another picture.
  // Snapshots and files leave it empty (their pictures stay with the board).
  std::map<std::int32_t, std::shared_ptr<const platform::Bitmap>> pictures;
  // The names of the nets that a copied selection's pads and pours belong to but that were not
  // copied, by net slot: a paste keeps such a net only where that slot still holds it, since the
  // clipboard may be pasted into another board, or after the slot took another net. Snapshots
  // and files leave it empty.
  std::map<std::int32_t, std::string> outsideNets;
  // The layer count of the board a copied selection came from (0: unknown), so that its bottom
  // copper lands on the bottom of the board it is pasted into.
  std::int32_t sourceLayers = 0;
  std::int32_t mainLabelContent = 0;
  std::int32_t mainLabelPlacement = 0;
  std::int32_t addLabelContent = 0;
  std::int32_t addLabelPlacement = 0;
};

}  // namespace layout
