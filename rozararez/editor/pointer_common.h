#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/complib.h"
#include "common/pointer.h"
#include "rozararez/editor/editor_context.h"
#include "rozararez/editor/repaint.h"
#include "rozararez/model/drawstate.h"
#include "rozararez/model/shapes.h"
#include "rozararez/view/grid.h"

// What the schematic editor's pointer and key handlers share: the window around them, the
// context they run in and the small pieces every one of them uses (the inverting pen of bands
// and outlines, grid snapping, the numbers shown to the user).
namespace rozararez {

using common::TMouseButton;

// Which context menu a right click asks the window to open.
enum class PopupMenuKind { None, Port, Shape, Table, Net, Bus, Element, Pin };

// What the handlers read of the window's settings and controls, as plain values.
struct TPointerSettings {
  double UnitFactor = 3.0;
  std::string UnitLabel = "mm";
  bool N_Stamp = false;  // frames and title blocks shown: their fields can be hovered
  // The library of the library panel; nothing for a host without one.
  const common::TELibrary* PanelLibrary = nullptr;
};

// What the pointer handlers ask of the main window besides the editor host: status texts,
// dialogs, the tool buttons and menus, timers. Everything defaults to doing nothing, so that a
// test host overrides only what it watches.
class TPointerHost {
 public:
  virtual ~TPointerHost() = default;
  // The window's settings and controls as they now stand: the editor reads them where an event
  // needs them, so that nothing has to be handed over before each event.
  virtual TPointerSettings Settings() const { return {}; }
  // Status panel 0 and the image's hint.
  virtual void ShowStatusHint(const std::string& /*text*/) {}
  // Status panels 1 and 2.
  virtual void ShowCoordinates(const std::string& /*x*/, const std::string& /*y*/) {}
  // The title-block field under the point outlined (slot 1..6 and field, -1 none); true when
  // a field is hovered.
  virtual bool TrackStampHover(double /*x*/, double /*y*/, int& slot, int& field) {
    slot = field = -1;
    return false;
  }
  // The field dialog of the hovered title-block field, modal.
  virtual void ShowStampFieldDialog() {}
  // Whether the field dialog was closed with its second button since the last move.
  virtual bool TakeFieldDialogClosed() { return false; }
  // The cell dialog of the table's selected cell, and the create-table dialog at a point.
  virtual void ShowTableCellDialog(int /*table*/) {}
  virtual void ShowCreateTableDialog(double /*x*/, double /*y*/) {}
  // The picture of a new image shape; nothing: cancelled.
  virtual std::optional<std::filesystem::path> ChoosePicture() { return std::nullopt; }
  // The chosen picture could not be read (the file and why): the user is told.
  virtual void PictureRefused(const std::filesystem::path& /*file*/, platform::PictureError) {}
  // Whether an undo snapshot or the clipboard still names the image slot.
  virtual bool ImageSlotHeld(std::int32_t /*slot*/) { return false; }
  // The zoom-area button pops up (the hidden SBZoomDown pressed).
  virtual void ReleaseZoomArea() {}
  virtual void ZoomToRect(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {}
  // A tool button shown pressed (SBEditMode, SBWire).
  virtual void PressToolButton(const char* /*name*/) {}
  // No tool button down, label positioning (NF_ChangePosition) unchecked.
  virtual void ReleaseToolButtons() {}
  virtual void ShowContextMenu(PopupMenuKind /*kind*/) {}
  // The edge-scroll timer follows the editor's AutoScrollDir.
  virtual void EnableScrollTimer(bool /*on*/) {}
  // The text timer runs while a text is typed.
  virtual bool TextTimerEnabled() { return typing_; }
  virtual void EnableTextTimer(bool on) { typing_ = on; }
  // The typed text shown at once, without waiting for the caret tick.
  virtual void TextTimerTick() {}
  // Menu commands the keys run.
  virtual void ZoomIn() {}
  virtual void ZoomOut() {}
  virtual void RotateSelection() {}
  // The sheet drawn again at once (DrawRozararez), hover marks gone.
  virtual void RepaintNow() {}
  // The add-to-bus window for a wire ending on the bus: the name accepted (preset first), false
  // when it was cancelled. `joining` is the net the wire started on (-1: a pin).
  virtual bool AskBusNetName(const Schematic& /*doc*/, int /*bus*/, const std::string& /*preset*/,
                             int /*joining*/, std::string& /*name*/) {
    return false;
  }
  // A release failed half way: the live document back to the last undo snapshot.
  virtual void RestoreLastSnapshot() {}
  virtual void ReportFailure(const std::string& /*text*/) {}

 private:
  bool typing_ = false;
};

struct TPointerContext {
  TEditorContext Ed;
  TPointerHost& Pointer;
  TPointerSettings Settings;
  TRepaintHooks* Hooks = nullptr;  // ClearView and RedrawAll of a drawing tick; none: nothing
  TSheetToolHost* Editor = nullptr;  // the editor whose tools take the events
};

// Messages the handlers show.
inline constexpr int kMsgPinWord = 23;       // "Вывод:"
inline constexpr int kMsgEditFailed = 101;  // a release that failed half way

inline bool HasCanvas(const TPointerContext& ctx) { return ctx.Ed.View.MainView.Canvas != nullptr; }

// The marks the handlers draw with: no selection marks, the hovered shape's handle.
inline SchMarkState HandlerMarks(const TEditorState& s) {
  return SchMarkState{false, s.HoverShapeHandle};
}
// The whole sheet redrawn through the repaint hooks, when there are any.
inline void RedrawAllNow(TPointerContext& ctx) {
  if (ctx.Hooks != nullptr) RedrawAll(ctx.Ed.View, *ctx.Hooks);
}

// Whether `i` names a slot of a container of `size` slots; the editor keeps -1 for none.
inline bool ValidIndex(std::size_t size, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < size;
}

// The world point under a pixel of the drawing area.
TDPoint PixelToWorld(const TSchViewState& views, int x, int y);
// The point on the grid while the grid is on.
void SnapPoint(TSchViewState& views, double& x, double& y);
// Bands and outlines invert pixels with a 1-pixel pen, so drawing one twice erases it.
void InvertPen(TView& v);
// Copy mode and the scaled pen width again.
void RestorePen(TView& v);
// round(v / unitFactor x 100) / 100 in the shortest decimal form; `negate` for Y, which grows
// upwards for the user.
std::string HintCoordinate(double v, double unitFactor, bool negate);
// The element as the hints name it: its label and, for a section of a multi-section component,
// "." and its suffix.
std::string ElementHintName(const TElement& e);
// The hint of a hovered pin: element, origin, message 23 and the pin with its pad number, and
// the net when the pin is connected.
std::string PinHintText(const Schematic& doc, int element, int pin, double unitFactor,
                        const std::string& pinWord);
// The sheet repainted at once through the repaint hooks of the window.
void Repaint(TPointerContext& ctx);
// Whether nothing is hovered: no element, net, bus, port, shape or table.
bool NothingHovered(const TEditorState& s);
// The shape input of a new sheet shape: the typed text, the picture dialog, held image slots.
ShapeCreateInput ShapeInput(TPointerContext& ctx);
// The gap from one stacked section to the next: half of each height and 25.
double SectionGap(double heightAbove, double heightBelow);

// A step of the chosen tools' own gestures (a part or port placed, a shape, a text, a wire, a
// bus) finished: its Commit, the one undo step, recorded where the step ends.
void CommitStep(TPointerContext& ctx);

// The tracking of the pointer, the editor's at every move whichever tool takes it: the object
// under it marked with its hint, as the chosen tool's rules say. True when the move went all the
// way (the gesture's step follows): not while a move is being tracked already, nor where the
// select tool's marks end it.
bool TrackPointer(TPointerContext& ctx, double x, double y);

}  // namespace rozararez
