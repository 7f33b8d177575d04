/*
 * Carries out the operations on the component model: filling, editing, laying out, measuring and
 * hit-testing parts, and tying pins to pads. Layers refer to pins and shapes by slot index, so
 * deleting one object only marks its slot unused and the other indexes stay right. New objects
 * take the first free slot and are filed in the layer that NewLayer made current. PruneLayers then
 * drops indexes that no longer name a live object and releases layers left empty. Adding may grow
 * a vector, so references into it must not be kept across an add.
 */
#include "symbols/model/component.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "common/fieldio.h"
#include "common/frame_handles.h"
#include "common/libedit/hittest.h"
#include "common/rounding.h"

namespace symbols {
namespace {

template <typename T>
bool InRange(const std::vector<T>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

// Removes the space character only; tabs and other white space stay. "A 1" becomes "A1".
std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += c;
  }
  return out;
}

// The index belongs to the document but the layers to a part, so it may not fit this part. On null
// the callers still create the object, and it belongs to no layer. The pointer goes stale once the
// part's layer list grows.
TELayer* LayerForNewObjects(ComponentDocument& doc, TERecord& part) {
  if (!InRange(part.layers, doc.newObjectsLayer)) return nullptr;
  TELayer& layer = part.layers[static_cast<std::size_t>(doc.newObjectsLayer)];
  return layer.flag ? &layer : nullptr;
}

bool RemoveFirst(std::vector<std::int32_t>& list, std::int32_t index) {
  const auto it = std::find(list.begin(), list.end(), index);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Calls f(point) for every body point of a live pin and every point of a live shape.
template <typename F>
void ForEachLivePoint(TERecord& part, F f) {
  for (TECont& pin : part.pins) {
    if (!pin.used) continue;
    // A pin keeps x and y as separate fields, so f works on a copy that is written back. Shape
    // points are handed over directly, and f may change either. The pin's outer end is not
    // visited.
    TDPoint p{pin.x, pin.y};
    f(p);
    pin.x = p.x;
    pin.y = p.y;
  }
  for (TPShape& s : part.shapes) {
    if (!s.used) continue;
    for (TDPoint& p : s.points) f(p);
  }
}

// The font size a text is drawn and measured at: round(font size x scale / 1.2).
int ViewFontSize(std::int32_t fontSize, double scale) {
  return common::RoundInt(fontSize * scale / 1.2);
}

struct TextMetrics {
  double width = 0.0;
  double height = 0.0;
};

// The text's size in pixels on the canvas in the shape's font; the canvas font is left as found.
TextMetrics MeasureText(const TPShape& shape, platform::Canvas& canvas, double scale) {
  const platform::Font saved = canvas.font;
  canvas.font.name = shape.fontName;
  canvas.font.size = ViewFontSize(shape.fontSize, scale);
  TextMetrics m{static_cast<double>(canvas.TextWidth(shape.text)),
                static_cast<double>(canvas.TextHeight(shape.text))};
  canvas.font = saved;
  return m;
}

// Only the lowest bit counts: rotations 1 and 3 are vertical, 0 and 2 horizontal.
bool IsVertical(const TPShape& shape) { return (shape.rotation & 1) != 0; }

void EnsureTwoPoints(TPShape& shape) {
  if (shape.points.size() < 2) shape.points.resize(2);
}

}  // namespace

// The pointer leads into doc.current and is valid only until that list is changed or replaced. It
// is null when no part is current.
TERecord* CurrentPart(ComponentDocument& doc) {
  if (!InRange(doc.current, doc.currentPart)) return nullptr;
  return &doc.current[static_cast<std::size_t>(doc.currentPart)];
}

// Any mode other than 1 or 2, and a missing part, count as General. InitPart maps the choice back
// to the same numbers.
PinNumberMenu CheckedPinNumberMenu(ComponentDocument& doc) {
  const TERecord* part = CurrentPart(doc);
  const std::int32_t mode = part ? part->pinNumberMode : 0;
  return mode == 1 ? PinNumberMenu::Show : mode == 2 ? PinNumberMenu::Hide : PinNumberMenu::General;
}

// ---- Initialising routines ----------------------------------------------------------------

void NewUntitledELibrary(ComponentDocument& doc) {
  TELibrary& lib = doc.library;
  lib.components.assign(1, TRecAr(1));
  // The number mode is read from the part being edited in doc.current, not from the library just
  // reset, so the new part takes it over.
  InitPart(doc, lib.components[0][0], kKindFree, CheckedPinNumberMenu(doc));
  lib.components[0][0].componentName = "Untitled";
  lib.currentComponent = 0;
  lib.name = "Untitled";
  lib.description = "Untitled Library";
}

void InitPart(ComponentDocument& doc, TERecord& part, std::int32_t kind, PinNumberMenu menu) {
  part.layers.clear();
  // The layer has to be open before BuildKindPins runs at the end, because the pins it adds are
  // filed there.
  if (kind == kKindRectangle || kind == kKindChip) NewLayer(doc, part);
  part.present = true;
  part.partType = kPartNormal;
  part.pinNumberMode = menu == PinNumberMenu::Show ? 1 : menu == PinNumberMenu::Hide ? 2 : 0;
  part.componentName = "Untitled";
  part.symbolKind = kind;
  if (kind == kKindRectangle || kind == kKindChip) {
    part.pinsLeft = 8;
    part.pinsRight = 8;
    // The height is left out here, since BuildKindPins derives it from the pin counts and the
    // spacing.
    part.width = 32.0;
  } else {
    part.pinsLeft = 0;
    part.pinsRight = 0;
    part.width = 0.0;
    part.height = 0.0;
  }
  BuildKindPins(doc, part);
}

void ClearPart(TERecord& part) {
  part.pins.clear();
  part.shapes.clear();
  part.layers.clear();
  part.present = false;
  part.componentName.clear();
  part.partName.clear();
}

// A pin is tested by coordinate plus length, which covers its outer end in whichever direction it
// points: x = -90 with length 20 is tested as 110. Unused slots are tested as well.
bool PartWithinReach(const TERecord& part) {
  if (!common::InReach(part.width) || !common::InReach(part.height)) return false;
  for (const TECont& pin : part.pins)
    if (!common::InReach(std::fabs(pin.x) + std::fabs(pin.length)) ||
        !common::InReach(std::fabs(pin.y) + std::fabs(pin.length)))
      return false;
  for (const TPShape& shape : part.shapes)
    for (const common::TDPoint& p : shape.points)
      if (!common::InReach(p.x) || !common::InReach(p.y)) return false;
  return true;
}

void ResetPartLayers(ComponentDocument& doc, TERecord& part) {
  part.layers.assign(1, TELayer{});
  InitELayer(part.layers[0], 0);
  doc.newObjectsLayer = 0;
  doc.currentLayer = 0;
  BuildKindPins(doc, part);
  // The kept pins were laid out again in place, not added: the one layer holds them too, so the
  // symbol stays reachable from the layers panel.
  if (part.layers.empty()) return;
  TELayer& layer = part.layers[0];
  // If BuildKindPins only moved pins that were already there, it added none to this layer, and its
  // pruning released the layer as empty. It is then set up again before the indexes go in.
  if (!layer.flag) InitELayer(layer, 0);
  for (std::size_t i = 0; i < part.pins.size(); ++i) {
    const auto idx = static_cast<std::int32_t>(i);
    // Pins that BuildKindPins has just added are already listed. A second entry would make
    // MoveLayer shift the pin twice.
    if (part.pins[i].used && std::find(layer.pinIndexes.begin(), layer.pinIndexes.end(), idx) ==
                                 layer.pinIndexes.end()) {
      layer.pinIndexes.push_back(idx);
    }
  }
  for (std::size_t i = 0; i < part.shapes.size(); ++i) {
    const auto idx = static_cast<std::int32_t>(i);
    if (part.shapes[i].used &&
        std::find(layer.shapeIndexes.begin(), layer.shapeIndexes.end(), idx) ==
            layer.shapeIndexes.end()) {
      layer.shapeIndexes.push_back(idx);
    }
  }
  // Releases the layer again if the part has no live object.
  PruneLayers(part);
}

void InitPin(const ComponentDocument& doc, TECont& pin, std::int32_t signalType,
             std::int32_t orientation, std::int32_t positionIndex, double x, double y) {
  pin.used = true;
  pin.selected = false;
  pin.showName = false;
  pin.pinType = signalType;
  pin.orientation = orientation;
  pin.x = x;
  pin.y = y;
  pin.length = doc.defaults.pinLength;
  // Pads are counted from 1, so slot 4 gives pad 5, name "5" and number "5".
  pin.padIndex = positionIndex + 1;
  pin.numberDx = pin.numberDy = pin.nameDx = pin.nameDy = 0.0;
  pin.name = std::to_string(positionIndex + 1);
  pin.number = pin.name;
}

void InitShape(const ComponentDocument& doc, TPShape& shape, std::int32_t kind, double x1,
               double y1, double x2, double y2, double x3, double y3) {
  shape.used = true;
  shape.selected = false;
  shape.kind = kind;
  shape.rotation = 0;
  shape.width = 0.75;
  shape.points = {{x1, y1}, {x2, y2}};
  // The third point is used by arcs only; for other kinds x3 and y3 are ignored.
  if (kind == kShapeArc) shape.points.push_back({x3, y3});
  // The text itself is not set here, so a slot used before may still hold an old one until the
  // caller stores its own.
  if (kind == kShapeText) {
    shape.textColor = doc.defaults.fontColor;
    shape.fontSize = doc.defaults.fontSize;
    shape.textSource = 0;
    shape.fontName = "Arial";
  }
}

// The slot stays in the vector, so layer indexes of later shapes keep their meaning.
void ClearShape(TPShape& shape) {
  shape.used = false;
  shape.kind = 0;
  shape.points.clear();
}

void InitELayer(TELayer& layer, std::int32_t number) {
  layer.flag = true;
  layer.number = number;
  layer.pinIndexes.clear();
  layer.shapeIndexes.clear();
}

// The cleared flag is what lets NewLayer take this slot again.
void ClearELayer(TELayer& layer) {
  layer.pinIndexes.clear();
  layer.shapeIndexes.clear();
  layer.flag = false;
  layer.number = -1;
}

// ---- Objects of a part --------------------------------------------------------------------

std::int32_t NewPinSlot(TERecord& part) {
  // The lowest free slot is used first: with slot 1 of three deleted the result is 1, with none
  // free it is 3. A free slot stays free until it is initialised, so two calls in a row would
  // return the same one.
  for (std::size_t i = 0; i < part.pins.size(); ++i) {
    if (!part.pins[i].used) return static_cast<std::int32_t>(i);
  }
  part.pins.emplace_back();
  return static_cast<std::int32_t>(part.pins.size() - 1);
}

std::int32_t NewShapeSlot(TERecord& part) {
  for (std::size_t i = 0; i < part.shapes.size(); ++i) {
    if (!part.shapes[i].used) return static_cast<std::int32_t>(i);
  }
  part.shapes.emplace_back();
  return static_cast<std::int32_t>(part.shapes.size() - 1);
}

std::int32_t AddPin(ComponentDocument& doc, TERecord& part, std::int32_t signalType,
                    std::int32_t orientation, double x, double y) {
  const std::int32_t slot = NewPinSlot(part);
  // The slot doubles as the position index, so a pin in slot 2 is named "3" and gets pad 3.
  InitPin(doc, part.pins[static_cast<std::size_t>(slot)], signalType, orientation, slot, x, y);
  if (TELayer* layer = LayerForNewObjects(doc, part)) AddLayerPin(*layer, slot);
  return slot;
}

std::int32_t AddPlacedPin(ComponentDocument& doc, TERecord& part, std::int32_t signalType,
                          std::int32_t orientation, double x, double y) {
  const std::int32_t slot = AddPin(doc, part, signalType, orientation, x, y);
  // InitPin hides the name; a pin placed by the user follows the document's default instead.
  part.pins[static_cast<std::size_t>(slot)].showName = doc.defaults.showName;
  return slot;
}

std::int32_t AddShape(ComponentDocument& doc, TERecord& part, std::int32_t kind, double x1,
                      double y1, double x2, double y2, double x3, double y3) {
  const std::int32_t slot = NewShapeSlot(part);
  InitShape(doc, part.shapes[static_cast<std::size_t>(slot)], kind, x1, y1, x2, y2, x3, y3);
  doc.lastAddedShape = slot;
  if (TELayer* layer = LayerForNewObjects(doc, part)) AddLayerShape(*layer, slot);
  return slot;
}

void AddShapePoint(TPShape& shape, double x, double y) { shape.points.push_back({x, y}); }

// The position and the selected flag remain, so loops over the pins must test used. The index also
// stays in its layer until RemoveLayerPin or PruneLayers takes it out.
void DeletePin(TECont& pin) {
  pin.used = false;
  pin.padIndex = -1;
}

void MovePin(TECont& pin, double dx, double dy) {
  pin.x += dx;
  pin.y += dy;
}

void MoveShape(TPShape& shape, double dx, double dy) {
  for (TDPoint& p : shape.points) {
    p.x += dx;
    p.y += dy;
  }
}

// A quarter turn about the origin: (3, 1) becomes (-1, 3). The rotation's lowest bit flips, so a
// text goes from 0 to 1 and back to 0, never to 2. The turned corners may be out of order, hence
// the last step.
void RotateShape(TPShape& shape) {
  for (TDPoint& p : shape.points) p = {-p.y, p.x};
  shape.rotation = IsVertical(shape) ? shape.rotation & ~1 : shape.rotation | 1;
  NormalizeShape(shape);
}

// Sorts x and y separately, so a text's first point holds the smaller value of each: (5, 1) and
// (2, 4) become (2, 1) and (5, 4). Other kinds are left alone, as the order of their points can
// matter, as it does for an arc.
void NormalizeShape(TPShape& shape) {
  if (shape.kind != kShapeText || shape.points.size() < 2) return;
  TDPoint& a = shape.points[0];
  TDPoint& b = shape.points[1];
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
}

// Sources 1 and 2 read the component's first part, 3 and 4 the part itself; any other source, such
// as the 0 that InitShape sets, keeps the text. The box is fitted last because its size depends on
// the final text.
void UpdateTextShape(TPShape& shape, const TRecAr& component, const TERecord& part,
                     platform::Canvas& canvas, double scale) {
  switch (shape.textSource) {
    case 1:
      if (!component.empty()) shape.text = component[0].componentName;
      break;
    case 2:
      if (!component.empty()) shape.text = component[0].prefix;
      break;
    case 3:
      shape.text = part.value;
      break;
    case 4:
      shape.text = part.partName;
      break;
    default:
      break;
  }
  FitTextShapeBox(shape, canvas, scale);
}

void UpdateTextShapes(TERecord& part, const TRecAr& component, platform::Canvas& canvas,
                      double scale) {
  for (TPShape& s : part.shapes) {
    if (s.used && s.kind == kShapeText) UpdateTextShape(s, component, part, canvas, scale);
  }
}

void FitTextShapeBox(TPShape& shape, platform::Canvas& canvas, double scale) {
  EnsureTwoPoints(shape);
  const TextMetrics m = MeasureText(shape, canvas, scale);
  TDPoint& a = shape.points[0];
  TDPoint& b = shape.points[1];
  // Pixels are divided by the scale to give units. A text of 40 x 10 pixels at scale 2 takes 20 x
  // 5 units. Horizontal text keeps its first point. Vertical text keeps the first point's x and
  // the second's y, and its run extends towards smaller y, so with both at 0 the box goes from (0,
  // -20) to (5, 0).
  if (IsVertical(shape)) {
    a.y = b.y - m.width / scale;
    b.x = a.x + m.height / scale;
  } else {
    b = {a.x + m.width / scale, a.y + m.height / scale};
  }
}

// Handles 1, 3, 5 and 7 are box corners: 1 is the first point, 5 the second, and 3 and 7 take one
// coordinate from each. From 9 on a handle names a single point, so 11 moves points[2]. Other
// numbers move nothing. The result is the handle to go on dragging with, which can differ from the
// one passed in.
std::int32_t MoveShapeHandle(TPShape& shape, std::int32_t handle, double x, double y,
                             platform::Canvas& canvas, double scale) {
  if (handle >= 9) {
    const std::size_t i = static_cast<std::size_t>(handle - 9);
    if (i < shape.points.size()) shape.points[i] = {x, y};
  } else if (handle == 1 || handle == 3 || handle == 5 || handle == 7) {
    EnsureTwoPoints(shape);
    TDPoint& a = shape.points[0];
    TDPoint& b = shape.points[1];
    if (handle == 1) a = {x, y};
    if (handle == 3) b.x = x, a.y = y;
    if (handle == 5) b = {x, y};
    if (handle == 7) a.x = x, b.y = y;
  }
  if (shape.kind == kShapeText && shape.points.size() >= 2) {
    // A size of zero would stay zero under any factor, so it starts from 1.
    if (shape.fontSize <= 0) shape.fontSize = 1;
    const TextMetrics m = MeasureText(shape, canvas, scale);
    // Across the text's run, then along it: the larger factor that still fits, at most 10.
    double w = m.width;
    double h = m.height;
    if (IsVertical(shape)) std::swap(w, h);
    // The corners may be crossed at this stage, as they are put in order only at the end, so the
    // absolute distance is taken.
    const double bw = std::abs(shape.points[1].x - shape.points[0].x) * scale;
    const double bh = std::abs(shape.points[1].y - shape.points[0].y) * scale;
    // A text of 40 x 10 pixels in a box of 100 x 20 first gets 100 / 40 = 2.5; its height would
    // then be 25, so the factor drops to 20 / 10 = 2 and size 8 becomes 16. A text of zero width
    // or height fails the comparison, so nothing is divided by zero.
    double d = 10.0;
    if (w * 10.0 > bw) d = bw / w;
    if (h * d > bh) d = bh / h;
    shape.fontSize = static_cast<std::int32_t>(common::RoundInt(shape.fontSize * d));
  }
  const bool ordered = shape.kind == kShapeText && shape.points.size() >= 2;
  // The crossing must be read before NormalizeShape swaps the coordinates. If corner 1 is dragged
  // beyond the right-hand side, the swap leaves the dragged point where corner 3 belongs.
  const std::int32_t held = common::FrameHandleAfterOrdering(
      handle, ordered && shape.points[0].x > shape.points[1].x,
      ordered && shape.points[0].y > shape.points[1].y);
  NormalizeShape(shape);
  return held;
}

// A shape with fewer points than its kind needs is never hit, and the size tests come before the
// subscripts for that reason. Frames and texts are tested through the box between their two
// corners.
bool ShapeHitTest(const TPShape& shape, double x, double y, double scale) {
  const TDPoint t{x, y};
  const std::vector<TDPoint>& p = shape.points;
  switch (shape.kind) {
    case 1:
    case 3:
      return p.size() >= 2 && libedit::NearSegment(p[0], p[1], t, scale);
    case kShapeArc:
      return p.size() >= 3 && libedit::NearArc(p[0], p[1], p[2], t, scale);
    case 4:
    case 5:
    case 6:
    case 7:
    case kShapeText:
      return p.size() >= 2 && libedit::InToleranceBox(p[0], p[1], t, scale);
    case kShapePolyline:
    case kShapePolygon:
      for (std::size_t i = 1; i < p.size(); ++i) {
        if (libedit::NearSegment(p[i - 1], p[i], t, scale)) return true;
      }
      // A polygon also has the edge from its last point back to its first: for A, B and C the loop
      // tests AB and BC, and this tests CA.
      return shape.kind == kShapePolygon && p.size() >= 2 &&
             libedit::NearSegment(p.back(), p.front(), t, scale);
    default:
      return false;
  }
}

// Returns the numbers MoveShapeHandle takes, or -1 for no handle. Where several points lie within
// tolerance, the first one tested wins.
std::int32_t ShapeHandleHitTest(const TPShape& shape, double x, double y, double scale) {
  const TDPoint t{x, y};
  const std::vector<TDPoint>& p = shape.points;
  switch (shape.kind) {
    case 1:
    case kShapeArc:
    case 3:
    case kShapePolyline:
    case kShapePolygon:
      for (std::size_t i = 0; i < p.size(); ++i) {
        if (libedit::InToleranceBox(p[i], p[i], t, scale)) return 9 + static_cast<std::int32_t>(i);
      }
      return -1;
    case 4:
    case 5:
    case 6:
    case 7:
    case kShapeText: {
      if (p.size() < 2) return -1;
      // On a box so small that its corners overlap within the tolerance, this order decides, and
      // corner 7 comes first.
      const std::pair<TDPoint, std::int32_t> corners[] = {{{p[0].x, p[1].y}, 7},
                                                          {{p[1].x, p[1].y}, 5},
                                                          {{p[1].x, p[0].y}, 3},
                                                          {{p[0].x, p[0].y}, 1}};
      for (const auto& [c, handle] : corners) {
        if (libedit::InToleranceBox(c, c, t, scale)) return handle;
      }
      return -1;
    }
    default:
      return -1;
  }
}

// x and y are the pin's body point, and the orientation says which way the pin leaves it. A pin at
// (10, 5) with length 3 ends at (7, 5) for orientation 0 and at (13, 5) for 2. An unknown
// orientation gives the body point itself.
TDPoint PinEnd(const TECont& pin) {
  switch (pin.orientation) {
    case 0:
      return {pin.x - pin.length, pin.y};
    case 1:
      return {pin.x, pin.y - pin.length};
    case 2:
      return {pin.x + pin.length, pin.y};
    case 3:
      return {pin.x, pin.y + pin.length};
    default:
      return {pin.x, pin.y};
  }
}

// An index out of range gives 0.0, which a caller can't tell from a real coordinate.
double PinEndX(const TERecord& part, std::int32_t pinIndex) {
  return InRange(part.pins, pinIndex) ? PinEnd(part.pins[static_cast<std::size_t>(pinIndex)]).x
                                      : 0.0;
}

double PinEndY(const TERecord& part, std::int32_t pinIndex) {
  return InRange(part.pins, pinIndex) ? PinEnd(part.pins[static_cast<std::size_t>(pinIndex)]).y
                                      : 0.0;
}

bool PinHitTest(const TECont& pin, double x, double y, double scale) {
  if (pin.orientation < 0 || pin.orientation > 3) return false;
  return libedit::InToleranceBox({pin.x, pin.y}, PinEnd(pin), {x, y}, scale);
}

// ---- Layers -------------------------------------------------------------------------------

void AddLayerPin(TELayer& layer, std::int32_t index) { layer.pinIndexes.push_back(index); }
void AddLayerShape(TELayer& layer, std::int32_t index) { layer.shapeIndexes.push_back(index); }

// The pin is deleted even if this layer did not list it.
void RemoveLayerPin(TERecord& part, TELayer& layer, std::int32_t index) {
  RemoveFirst(layer.pinIndexes, index);
  if (InRange(part.pins, index)) DeletePin(part.pins[static_cast<std::size_t>(index)]);
}

void RemoveLayerShape(TERecord& part, TELayer& layer, std::int32_t index) {
  RemoveFirst(layer.shapeIndexes, index);
  if (InRange(part.shapes, index)) ClearShape(part.shapes[static_cast<std::size_t>(index)]);
}

void DeleteLayerObjects(TERecord& part, TELayer& layer) {
  for (std::int32_t i : layer.pinIndexes) {
    if (InRange(part.pins, i)) DeletePin(part.pins[static_cast<std::size_t>(i)]);
  }
  for (std::int32_t i : layer.shapeIndexes) {
    if (InRange(part.shapes, i)) ClearShape(part.shapes[static_cast<std::size_t>(i)]);
  }
  // Comes last, since it empties the index lists that the loops above run over.
  ClearELayer(layer);
}

// Each entry moves its object once, so an index must not stand in the list twice.
void MoveLayer(TERecord& part, const TELayer& layer, double dx, double dy) {
  if (!layer.flag) return;
  for (std::int32_t i : layer.pinIndexes) {
    if (InRange(part.pins, i)) MovePin(part.pins[static_cast<std::size_t>(i)], dx, dy);
  }
  for (std::int32_t i : layer.shapeIndexes) {
    if (InRange(part.shapes, i)) MoveShape(part.shapes[static_cast<std::size_t>(i)], dx, dy);
  }
}

// Takes the first released slot: with layers 0 and 2 live and 1 free, the result is 1. Both
// document indexes then point to it, so later adds go there. The layer counts as live even while
// empty, until PruneLayers releases it.
std::int32_t NewLayer(ComponentDocument& doc, TERecord& part) {
  std::size_t slot = 0;
  while (slot < part.layers.size() && part.layers[slot].flag) ++slot;
  if (slot == part.layers.size()) part.layers.emplace_back();
  const auto index = static_cast<std::int32_t>(slot);
  InitELayer(part.layers[slot], index);
  doc.newObjectsLayer = index;
  doc.currentLayer = index;
  return index;
}

// Layer slots are released, not erased, so the indexes of other layers stay right. It has to run
// before a slot freed without RemoveLayerPin or RemoveLayerShape is used again: the test sees only
// that the slot is live, and the old layer would claim the new object.
void PruneLayers(TERecord& part) {
  for (TELayer& layer : part.layers) {
    std::erase_if(layer.pinIndexes, [&](std::int32_t i) {
      return !InRange(part.pins, i) || !part.pins[static_cast<std::size_t>(i)].used;
    });
    std::erase_if(layer.shapeIndexes, [&](std::int32_t i) {
      return !InRange(part.shapes, i) || !part.shapes[static_cast<std::size_t>(i)].used;
    });
    if (layer.flag && layer.pinIndexes.empty() && layer.shapeIndexes.empty()) ClearELayer(layer);
  }
}

// ---- The whole part -----------------------------------------------------------------------

void BuildKindPins(ComponentDocument& doc, TERecord& part) {
  // A free-form symbol has no generated layout, so its pins and shapes are all dropped here.
  if (part.symbolKind <= kKindFree) {
    part.pins.clear();
    part.shapes.clear();
    PruneLayers(part);
    return;
  }
  const double p = doc.defaults.spacingY;
  const std::int32_t left = std::max<std::int32_t>(part.pinsLeft, 0);
  const std::int32_t right = std::max<std::int32_t>(part.pinsRight, 0);
  // The taller side decides, with half a spacing to spare. At spacing 4, eight pins on each side
  // give 8.5 x 4 = 34; with nine on the right, 36 exceeds 34 and the height becomes 9.5 x 4 = 38.
  part.height = (left + 0.5) * p;
  if (right * p > part.height) part.height = (right + 0.5) * p;

  auto place = [&](std::int32_t index, double x, double y, std::int32_t orientation) {
    // A pin already in this slot keeps its name, number, pad and length, and only its place and
    // direction change.
    if (InRange(part.pins, index)) {
      TECont& pin = part.pins[static_cast<std::size_t>(index)];
      pin.orientation = orientation;
      pin.x = x;
      pin.y = y;
    } else {
      // A place beyond the array gets a slot of its own index, even where a deleted pin left a
      // slot free below it: that pin stays deleted in its own place.
      part.pins.resize(static_cast<std::size_t>(index) + 1);
      InitPin(doc, part.pins.back(), 0, orientation, index, x, y);
      if (TELayer* layer = LayerForNewObjects(doc, part)) AddLayerPin(*layer, index);
    }
  };
  for (std::int32_t k = 1; k <= left; ++k) {
    // The column is centred on y = 0: three pins at spacing 4 lie at -4, 0 and 4. Orientation 0
    // points them away from the body.
    place(k - 1, -part.width / 2.0, -(left + 1) * p / 2.0 + k * p, 0);
  }
  for (std::int32_t k = right; k >= 1; --k) {
    // k counts down while the index goes up, so the numbering continues round the body: after
    // three pins on the left, slots 3, 4 and 5 lie at y = 4, 0 and -4.
    place(left + (right - k), part.width / 2.0, -(right + 1) * p / 2.0 + k * p, 2);
  }
  const auto total = static_cast<std::size_t>(left) + static_cast<std::size_t>(right);
  // Surplus pins are cut off at the end of the vector, and the pruning that follows removes their
  // indexes from the layers.
  if (part.pins.size() > total) part.pins.resize(total);
  PruneLayers(part);
  if (part.symbolKind == kKindChip) {
    // The outline will take slot 0 again, so old shape indexes are pruned first; otherwise a layer
    // that listed the former shape 0 would hold the new outline too.
    part.shapes.clear();
    PruneLayers(part);
    AddShape(doc, part, kShapeRectOutline, -part.width / 2.0, -part.height / 2.0,
             part.width / 2.0, part.height / 2.0, 0.0, 0.0);
  }
}

namespace {

// The box of the live pins' body points and live shapes' points; empty (min above max) for a
// part with no live object. It starts empty rather than at +-1000, so that a part lying wholly
// beyond 1000 units counts too.
struct PointBox {
  double minX = std::numeric_limits<double>::infinity();
  double minY = minX;
  double maxX = -minX;
  double maxY = -minX;
};

PointBox LivePointBox(const TERecord& part) {
  PointBox b;
  auto add = [&b](const TDPoint& p) {
    b.minX = std::min(b.minX, p.x);
    b.maxX = std::max(b.maxX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxY = std::max(b.maxY, p.y);
  };
  for (const TECont& pin : part.pins)
    if (pin.used) add({pin.x, pin.y});
  for (const TPShape& s : part.shapes)
    if (s.used)
      for (const TDPoint& p : s.points) add(p);
  return b;
}

}  // namespace

TDPoint PartCentre(const TERecord& part) {
  const PointBox b = LivePointBox(part);
  // Minimum above maximum marks an empty box. Without this test the sum of the two infinities
  // would not be a number.
  if (b.minX > b.maxX) return {0.0, 0.0};
  return {(b.minX + b.maxX) / 2.0, (b.minY + b.maxY) / 2.0};
}

void CenterPart(TERecord& part, double step) {
  const PointBox b = LivePointBox(part);
  if (b.minX > b.maxX) return;
  // Shifts by whole steps, so points on the grid stay on it. At step 4 a centre at 10 gives -10 /
  // 4 = -2.5, rounded to -2, a shift of -8. A centre at 3 doesn't move, though 3 / 4 would round
  // to a full step. Without a positive step the shift is exact.
  auto move = [step](double d) {
    if (!(step > 0.0)) return d;
    return std::abs(d) < step ? 0.0 : common::RoundHalfEvenReal(d / step) * step;
  };
  const double dx = move(-(b.minX + b.maxX) / 2.0);
  const double dy = move(-(b.minY + b.maxY) / 2.0);
  ForEachLivePoint(part, [&](TDPoint& p) {
    p.x += dx;
    p.y += dy;
  });
}

// The size is taken symmetrically about the origin: points at x = -3 and 5 give a width of 10, not
// 8. Pins count with their body points only, and the points themselves are not changed.
void UpdatePartSize(TERecord& part) {
  double mx = 0.0;
  double my = 0.0;
  ForEachLivePoint(part, [&](TDPoint& p) {
    mx = std::max(mx, std::abs(p.x));
    my = std::max(my, std::abs(p.y));
  });
  part.width = 2.0 * mx;
  part.height = 2.0 * my;
}

// Starting from zero keeps the origin inside the extent. Unlike UpdatePartSize it counts the pins'
// outer ends as well: a body point at x = 5 with length 3 and orientation 2 reaches 8, which gives
// a measured width of 16.
void UpdatePartExtent(TERecord& part) {
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  auto take = [&](const TDPoint& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  };
  for (const TPShape& s : part.shapes) {
    if (!s.used) continue;
    for (const TDPoint& p : s.points) take(p);
  }
  for (const TECont& pin : part.pins) {
    if (!pin.used) continue;
    take({pin.x, pin.y});
    take(PinEnd(pin));
  }
  part.measuredWidth = 2.0 * std::max(std::abs(minX), maxX);
  part.measuredHeight = 2.0 * std::max(std::abs(minY), maxY);
}

void RotatePart(TERecord& part) {
  for (TECont& pin : part.pins) {
    if (!pin.used) continue;
    // The old x is saved because the next assignment overwrites it.
    const double x = pin.x;
    pin.x = -pin.y;
    pin.y = x;
    // One step up matches the quarter turn of the points. The double remainder brings negative
    // values into 0 to 3 as well: -3 becomes 2.
    pin.orientation = ((pin.orientation + 1) % 4 + 4) % 4;
  }
  for (TPShape& s : part.shapes) {
    if (s.used) RotateShape(s);
  }
}

namespace {
// Mirrors the live objects: Y := -Y with orientations 1 and 3 swapped, or X := -X with 0 and 2.
void MirrorPart(TERecord& part, bool vertically) {
  const std::int32_t a = vertically ? 1 : 0;
  const std::int32_t b = a + 2;
  for (TECont& pin : part.pins) {
    if (!pin.used) continue;
    // The else keeps a pin that has just been turned round from being turned back.
    if (pin.orientation == a) {
      pin.orientation = b;
    } else if (pin.orientation == b) {
      pin.orientation = a;
    }
    (vertically ? pin.y : pin.x) *= -1.0;
  }
  for (TPShape& s : part.shapes) {
    if (!s.used) continue;
    for (TDPoint& p : s.points) (vertically ? p.y : p.x) *= -1.0;
    // Negating reverses the order of a text's corners: x values 2 and 6 become -2 and -6 and are
    // sorted to -6 and -2.
    NormalizeShape(s);
  }
}
}  // namespace

void MirrorPartVertically(TERecord& part) { MirrorPart(part, true); }
void MirrorPartHorizontally(TERecord& part) { MirrorPart(part, false); }

// A pin tied to a live pad keeps it. The others are matched by number with spaces ignored, so "A
// 1" finds pad "A1", and the first match wins. A pin that finds none stays without a pad.
void LinkPinsToPadsByName(TERecord& part, const TComRecord& pattern) {
  const std::vector<common::TContact>& pads = pattern.pads;
  for (TECont& pin : part.pins) {
    if (!pin.used) continue;
    const bool bound = pin.padIndex >= 1 && common::IsLivePad(pads, static_cast<std::size_t>(pin.padIndex));
    if (bound) continue;
    // A binding to a slot that holds no pad names nothing: it would tie the pin to whatever
    // pad takes that slot later.
    if (pin.padIndex >= 1) pin.padIndex = -1;
    const std::string number = WithoutBlanks(pin.number);
    if (number.empty()) continue;
    // The first and last entries of the pad list are not tried. Writing k + 1 < size() avoids the
    // wrap-around that size() - 1 would have on an empty list.
    for (std::size_t k = 1; k + 1 < pads.size(); ++k) {
      if (common::IsLivePad(pads, k) && WithoutBlanks(pads[k].numberText) == number) {
        pin.padIndex = static_cast<std::int32_t>(k);
        break;
      }
    }
  }
}

// Fills in missing numbers only. The pads come from the first part's pattern and serve all parts
// of the component.
void FillPinPadNumbers(TELibrary& lib) {
  for (TRecAr& component : lib.components) {
    if (component.empty()) continue;
    const std::vector<common::TContact>& pads = component[0].pattern.pads;
    for (TERecord& part : component) {
      for (std::size_t i = 0; i < part.pins.size(); ++i) {
        TECont& pin = part.pins[i];
        if (!pin.number.empty()) continue;
        // The position is the fallback, which the pad's own text replaces if there is one: the pin
        // in slot 2 gets "3", or "B4" if its pad is live and says so.
        pin.number = std::to_string(i + 1);
        if (pin.padIndex > 0 && common::IsLivePad(pads, static_cast<std::size_t>(pin.padIndex)) &&
            !pads[static_cast<std::size_t>(pin.padIndex)].numberText.empty()) {
          pin.number = pads[static_cast<std::size_t>(pin.padIndex)].numberText;
        }
      }
    }
  }
}

}  // namespace symbols
