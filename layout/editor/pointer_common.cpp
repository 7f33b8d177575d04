/*
 * Gives the pointer handlers their shared drawing helpers and their view of the current tool.
 * Bands are drawn between InvertPen and RestorePen, while MakeShape turns finished points into a
 * board shape. The lookups at the end ask the editor for its chosen tool or its gestures, and each
 * has an answer ready for a context without an editor.
 */
#include "layout/editor/pointer_common.h"

#include "layout/board/components.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/editor/chosen_tools.h"
#include "layout/editor/hover.h"
#include "layout/view/grid.h"

namespace layout {

// Pair with RestorePen: the mode stays on the canvas, so whatever is drawn next would invert too.
void InvertPen(TView& v, int widthPixels) {
  v.Canvas->pen.mode = platform::PenMode::Not;
  v.Canvas->pen.width = widthPixels;
}

void RestorePen(TView& v) {
  v.Canvas->pen.mode = platform::PenMode::Copy;
  ViewScaledPenWidth(v);
}

int ThinPenWidth(double scale) { return scale < 3.0 ? 1 : 2; }

TTraceEditState EditState(const TEditorContext& ctx) {
  TTraceEditState e;
  e.DefaultTraceWidth = ctx.Settings.DefaultTraceWidth;
  e.CurrentLayer = ctx.Settings.Layers.CurrentLayer;
  return e;
}

void RepaintNow(TEditorContext& ctx, bool clear) {
  ctx.View.Flags.RepaintAllowed = true;
  if (clear) ClearView(ctx.View);
  RedrawAll(ctx.View, ctx.Hooks);
}

void SnapPoint(TEditorContext& ctx, double& x, double& y) {
  TSnapGrid& g = ctx.View.BoardGrid;
  if (!g.Enabled) return;
  x = GridSnap(g, x);
  y = GridSnap(g, y);
}

// The slot is reported through slotOut even on failure, so only the returned value tells whether a
// shape exists.
bool MakeShape(TEditorContext& ctx, int kind, TDPoint p1, TDPoint p2, TDPoint p3, int* slotOut) {
  const int slot = NewShapeSlot(ctx.Model);
  // Creation works on a copy, so the editor's own shape settings stay as they are.
  ShapeCreateSettings settings = ctx.Settings.Shapes;
  const ShapeDrawContext drawing{ctx.Settings.Layers, ctx.Model.BoardLayers,
                                 ctx.Model.BoardPictures, ctx.State.Hover.HoverShapeHandle};
  // Keeps the path the callback hands out, so that a refusal can name the file; it stays empty
  // when no picture was asked for or chosen.
  std::optional<std::filesystem::path> chosen;
  const ShapeCreateResult r =
      CreateShape(ctx.Model, slot, kind, p1, p2, p3, settings, ctx.View.MainView, drawing,
                  [&ctx, &chosen] { return chosen = ctx.Host.ChoosePicture(); });
  if (slotOut != nullptr) *slotOut = slot;
  // The result says only that the picture was unreadable, so the file is read again for the exact
  // error; too large needs no second read.
  if (chosen && (r == ShapeCreateResult::PictureUnreadable || r == ShapeCreateResult::PictureTooLarge))
    ctx.Host.PictureRefused(*chosen, r == ShapeCreateResult::PictureTooLarge
                                         ? platform::PictureError::TooLarge
                                         : platform::ReadPictureFile(*chosen).error);
  return r == ShapeCreateResult::Created;
}

void DrawFigureBand(TView& v, int kind, double x1, double y1, double x2, double y2) {
  switch (kind) {
    case 0:
    case 1: ViewLine(v, x1, y1, x2, y2); break;
    case 2:
    case 3:
    case 7: ViewFrameRect(v, x1, y1, x2, y2); break;
    case 4:
    case 5: ViewEllipseFrame(v, x1, y1, x2, y2); break;
    default: break;
  }
}

TPointerRules RulesOf(const TEditorContext& ctx) {
  if (ctx.Editor != nullptr) return ctx.Editor->Rules();
  return SelectRules(false);
}

bool LaysTracesOf(const TEditorContext& ctx) {
  const TButtonSteps* chosen = ctx.Editor != nullptr ? ctx.Editor->Chosen() : nullptr;
  return chosen != nullptr && chosen->LaysTraces();
}

// The two fallbacks differ: no editor means the select tool's stages, an editor with no tool
// chosen means none.
const TOwnTracking& TrackingOf(const TEditorContext& ctx) {
  if (ctx.Editor == nullptr) return SelectTracking();
  const TButtonSteps* chosen = ctx.Editor->Chosen();
  return chosen != nullptr ? chosen->Tracking() : NoOwnTracking();
}

void GoOnAs(TEditorContext& ctx, TChosenTool tool) {
  if (ctx.Editor == nullptr) return;
  if (TButtonSteps* chosen = ctx.Editor->Chosen()) chosen->GoOnAs(tool);
}

const TPinDragSource* PinDragOf(const TEditorContext& ctx) {
  return ctx.Editor != nullptr ? ctx.Editor->Gestures().PinDrag() : nullptr;
}

// Null without an editor, so callers test the pointer before using the route.
TRouteTool* RouteOf(const TEditorContext& ctx) {
  return ctx.Editor != nullptr ? ctx.Editor->Gestures().Route() : nullptr;
}

TDragKind DraggingOf(const TEditorContext& ctx) {
  return ctx.Editor != nullptr ? ctx.Editor->Gestures().Dragging() : TDragKind::None;
}

}  // namespace layout
