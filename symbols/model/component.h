#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/color.h"
#include "common/complib.h"
#include "common/libedit/undo.h"
#include "common/patternops.h"
#include "platform/canvas.h"

namespace symbols {

using common::TComRecord;
using common::TDPoint;
using common::TECont;
using common::TELayer;
using common::TELibrary;
using common::TERecord;
using common::TPShape;
using common::TRecAr;

// Symbol kinds of a part.
inline constexpr std::int32_t kKindFree = 0;
inline constexpr std::int32_t kKindRectangle = 1;
inline constexpr std::int32_t kKindChip = 2;
// Part types.
inline constexpr std::int32_t kPartNormal = 0;
inline constexpr std::int32_t kPartPower = 1;
// Shape kinds: 1 line, 2 arc, 3 arrow, 4/5 rectangle, 6/7 ellipse, 8 polyline, 9 polygon, 10 text.
inline constexpr std::int32_t kShapeArc = 2;
inline constexpr std::int32_t kShapeRectOutline = 4;
inline constexpr std::int32_t kShapePolyline = 8;
inline constexpr std::int32_t kShapePolygon = 9;
inline constexpr std::int32_t kShapeText = 10;

// The Component menu's per-part pin-number items: which of them carries its check mark.
enum class PinNumberMenu { General, Show, Hide };

// What new pins and texts get (the editor's settings keep and store them).
struct PlacementDefaults {
  double spacingX = 7.62;  // pitch of the pin tools along X
  double spacingY = 7.62;  // along Y; also the pin spacing of the rectangle and chip kinds
  std::int32_t pinType = 0;
  bool showName = false;
  double pinLength = 11.43;
  bool alignToConnection = false;
  std::int32_t fontSize = 6;
  common::TColor fontColor = 0x800000;
};

// The editor's clipboard: copies of pins and shapes of one part; it outlives changes of
// component and part.
struct TClipBoard {
  std::vector<TECont> pins;
  std::vector<TPShape> shapes;
};

// The component editor's document: the library, the working copy of the selected component and
// the editor state that the model routines change along with them.
struct ComponentDocument {
  TELibrary library;       // its current component is the selected row of the list
  TRecAr current;          // the working component, written back by CommitCurrentComponent
  std::int32_t currentPart = 0;
  std::int32_t newObjectsLayer = 0;  // the layer that receives new pins and shapes
  std::int32_t currentLayer = 0;     // the layer selected in the layers panel
  std::int32_t lastAddedShape = -1;
  PlacementDefaults defaults;
  bool saved = true;
  bool skipCommit = false;  // the freshly selected copy is not written back before an edit
  bool selecting = false;   // a selection is running: a nested one is ignored
  libedit::TUndoRedo<TRecAr> undo;
  // The window's reactions to the stack (buttons, the Save command, panel refresh). The model
  // adds the group sync and the deep copy itself.
  libedit::UndoHooks<TRecAr> undoHooks;
  TClipBoard clipboard;
  // The Save command and its button follow `saved`.
  std::function<void()> savedChanged;
};

// The working component's current part, or nullptr when the index names none.
TERecord* CurrentPart(ComponentDocument& doc);
// The Component menu's pin-number item that carries the check: the current part's own mode.
PinNumberMenu CheckedPinNumberMenu(ComponentDocument& doc);

// ---- Initialising routines ----------------------------------------------------------------

// One component of one free part named "Untitled", current 0, "Untitled" / "Untitled Library".
void NewUntitledELibrary(ComponentDocument& doc);
using common::ClearELibrary;
// A new part of the kind: layers emptied (a layer opened for kinds 1 and 2), live, normal, the
// pin-number mode from the menu's check, "Untitled", 8 pins each side and width 32 for kinds 1
// and 2, then BuildKindPins.
void InitPart(ComponentDocument& doc, TERecord& part, std::int32_t kind, PinNumberMenu menu);
// Pins, shapes and layers emptied; dead; name and part name emptied.
void ClearPart(TERecord& part);
// The part keeps one layer, which receives new objects and holds the whole symbol laid out anew.
void ResetPartLayers(ComponentDocument& doc, TERecord& part);
// Whether the part lies within the drawing's reach: its body, every pin to its far end and every
// shape point. A part laid out past it would leave a library no file can hold.
bool PartWithinReach(const TERecord& part);
void InitPin(const ComponentDocument& doc, TECont& pin, std::int32_t signalType,
             std::int32_t orientation, std::int32_t positionIndex, double x, double y);
void InitShape(const ComponentDocument& doc, TPShape& shape, std::int32_t kind, double x1,
               double y1, double x2, double y2, double x3, double y3);
void ClearShape(TPShape& shape);
void InitELayer(TELayer& layer, std::int32_t number);
void ClearELayer(TELayer& layer);
using common::ClearComRecord;
using common::InitOnePatternLibrary;

// ---- Objects of a part --------------------------------------------------------------------

std::int32_t NewPinSlot(TERecord& part);
std::int32_t NewShapeSlot(TERecord& part);
// Reuses the first dead slot or appends one; the new object joins the layer for new objects.
std::int32_t AddPin(ComponentDocument& doc, TERecord& part, std::int32_t signalType,
                    std::int32_t orientation, double x, double y);
// A pin the user places (one or a group of them): a new pin that shows its name as the placement
// defaults say.
std::int32_t AddPlacedPin(ComponentDocument& doc, TERecord& part, std::int32_t signalType,
                          std::int32_t orientation, double x, double y);
std::int32_t AddShape(ComponentDocument& doc, TERecord& part, std::int32_t kind, double x1,
                      double y1, double x2, double y2, double x3, double y3);
void AddShapePoint(TPShape& shape, double x, double y);
void DeletePin(TECont& pin);
void MovePin(TECont& pin, double dx, double dy);
void MoveShape(TPShape& shape, double dx, double dy);
// A quarter turn about (0, 0): (x, y) -> (-y, x); the vertical flag toggles.
void RotateShape(TPShape& shape);
// Text shapes: the first corner gets the smaller X and the smaller Y.
void NormalizeShape(TPShape& shape);
// The text a bound text shape shows, from the component's first part (name, label) or the
// given part (value, part name); then its box refitted on the canvas.
void UpdateTextShape(TPShape& shape, const TRecAr& component, const TERecord& part,
                     platform::Canvas& canvas, double scale);
void UpdateTextShapes(TERecord& part, const TRecAr& component, platform::Canvas& canvas,
                      double scale);
// The text box from the text's size on the canvas at the view's scale.
void FitTextShapeBox(TPShape& shape, platform::Canvas& canvas, double scale);
// Moves handle 1, 3, 5, 7 (box corners) or 9 + i (vertex i) to (x, y); a text refits its font
// size to the new box. A text's corners are put in order after; the handle that then holds the
// moved point is returned, for the drag's next step.
std::int32_t MoveShapeHandle(TPShape& shape, std::int32_t handle, double x, double y,
                     platform::Canvas& canvas, double scale);
bool ShapeHitTest(const TPShape& shape, double x, double y, double scale);
// 1, 3, 5, 7 for box corners, 9 + i for vertex i, -1 for none.
std::int32_t ShapeHandleHitTest(const TPShape& shape, double x, double y, double scale);
bool PinHitTest(const TECont& pin, double x, double y, double scale);
// The connection end of a pin.
TDPoint PinEnd(const TECont& pin);
double PinEndX(const TERecord& part, std::int32_t pinIndex);
double PinEndY(const TERecord& part, std::int32_t pinIndex);

// ---- Layers -------------------------------------------------------------------------------

void AddLayerPin(TELayer& layer, std::int32_t index);
void AddLayerShape(TELayer& layer, std::int32_t index);
// Removes the first occurrence of the index and deletes the object itself.
void RemoveLayerPin(TERecord& part, TELayer& layer, std::int32_t index);
void RemoveLayerShape(TERecord& part, TELayer& layer, std::int32_t index);
// Deletes every pin and shape of the layer, then the layer itself.
void DeleteLayerObjects(TERecord& part, TELayer& layer);
// Moves a live layer's pins and shapes.
void MoveLayer(TERecord& part, const TELayer& layer, double dx, double dy);
// The first dead layer of the part, or a new one, numbered by its slot; it becomes the current
// layer and the layer for new objects. Returns its slot.
std::int32_t NewLayer(ComponentDocument& doc, TERecord& part);
// Drops layer references to dead or missing objects and deletes layers left empty.
void PruneLayers(TERecord& part);

// ---- The whole part -----------------------------------------------------------------------

// Lays out the pins (and, for the chip kind, the body outline) of kinds 1 and 2; kind 0 loses
// every pin and shape.
void BuildKindPins(ComponentDocument& doc, TERecord& part);
// The middle of the box of the live pins' body points and live shapes' points; (0, 0) for a
// part with no live object.
TDPoint PartCentre(const TERecord& part);
// Centres the box of the live pins' body points and live shapes' points on (0, 0).
// With `step` above 0 the move is a whole number of steps, none when less than one step, so that
// values on the file's grid stay on it and a part centred to within a step stays where it is.
void CenterPart(TERecord& part, double step = 0.0);
// Width and height: twice the largest absolute X and Y of the live objects.
void UpdatePartSize(TERecord& part);
// The thumbnail extent, connection ends included and the origin always inside.
void UpdatePartExtent(TERecord& part);
// A quarter turn of the live objects about (0, 0).
void RotatePart(TERecord& part);
// Mirror images: across the X axis (orientations 1 and 3 swap) and across the Y axis (0 and 2).
void MirrorPartVertically(TERecord& part);
void MirrorPartHorizontally(TERecord& part);
// Binds numbered pins to the live pads of the pattern whose number text matches (blanks
// ignored); a binding to a pad that is not live is dropped.
void LinkPinsToPadsByName(TERecord& part, const TComRecord& pattern);
// Gives every pin without a number text its position + 1, or the number text of the live pad
// of the component's pattern it is bound to.
void FillPinPadNumbers(TELibrary& lib);

}  // namespace symbols
