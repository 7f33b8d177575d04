/*
 * Holds the small steps the pointer handlers share: coordinate conversion and snapping, the
 * inverting pen, hint texts, and the repaint and undo calls that end a gesture. It keeps no state
 * of its own and works on the view, document or context it is given.
 */
#include "rozararez/editor/pointer_common.h"

#include "common/numformat.h"
#include "common/refdes.h"
#include "common/rounding.h"
#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/repaint.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/pins.h"
#include "rozararez/view/grid.h"

namespace rozararez {

TDPoint PixelToWorld(const TSchViewState& views, int x, int y) {
  return {view::ViewWorldX(views.MainView, x), view::ViewWorldY(views.MainView, y)};
}

// Changes the caller's coordinates in place; with the grid off they stay as they are.
void SnapPoint(TSchViewState& views, double& x, double& y) {
  TSnapGrid& g = views.SchGrid;
  if (!g.Enabled) return;
  x = GridSnap(g, x);
  y = GridSnap(g, y);
}

// Pair it with RestorePen, or later drawing goes on inverting. The canvas is used unchecked, so
// test HasCanvas first where there may be none.
void InvertPen(TView& v) {
  v.Canvas->pen.mode = platform::PenMode::Not;
  v.Canvas->pen.width = 1;
}

void RestorePen(TView& v) {
  v.Canvas->pen.mode = platform::PenMode::Copy;
  ViewScaledPenWidth(v);
}

std::string HintCoordinate(double v, double unitFactor, bool negate) {
  // With a factor of 3, 100 shows as 33.33. Ties go to the even digit: 0.375 gives 0.125, shown as
  // 0.12. The factor must not be zero.
  double shown = common::RoundHalfEvenReal(v / unitFactor * 100) / 100;
  if (negate) shown = -shown;
  if (shown == 0.0) shown = 0.0;  // no "-0"
  return common::FormatReal(shown, common::LocaleDecimalSeparator());
}

std::string ElementHintName(const TElement& e) {
  std::string s = e.label;
  // Spaces are removed only for the test, so a blank suffix adds no dot; a real one is appended
  // unchanged.
  if (e.multiSection && !common::RemoveSpaces(e.sectionSuffix).empty())
    s += "." + e.sectionSuffix;
  return s;
}

std::string PinHintText(const Schematic& doc, int element, int pin, double unitFactor,
                        const std::string& pinWord) {
  if (!ValidIndex(doc.SchElements.size(), element)) return {};
  const TElement& e = doc.SchElements[static_cast<std::size_t>(element)];
  if (!ValidIndex(e.pins.size(), pin)) return {};
  const TECont& p = e.pins[static_cast<std::size_t>(pin)];
  std::string pinText = view::RemoveTildes(p.name);
  const auto& pads = e.pattern.pads;
  // The last entry of `pads` gives no number: with three entries, only indices 0 and 1 do.
  if (p.padIndex >= 0 && static_cast<std::size_t>(p.padIndex) + 1 < pads.size())
    pinText += "(" + pads[static_cast<std::size_t>(p.padIndex)].numberText + ")";
  // The coordinates are the element's, not the pin's.
  std::string s = ElementHintName(e) + "  X=" + HintCoordinate(e.x, unitFactor, false) +
                  "  Y=" + HintCoordinate(e.y, unitFactor, true) + "   " + pinWord + " " + pinText;
  if (p.connected && ValidIndex(doc.SchNets.size(), p.net))
    s += "   " + doc.SchNets[static_cast<std::size_t>(p.net)].name;
  return s;
}

void Repaint(TPointerContext& ctx) {
  // Raised before the call, so that it is already set when the window repaints.
  ctx.Ed.View.Flags.RepaintDue = true;
  ctx.Pointer.RepaintNow();
}

// Pins, port ends and title-block fields are not looked at; StampFieldPressed relies on this to
// test a field separately.
bool NothingHovered(const TEditorState& s) {
  return s.HoverElement < 0 && s.HoverNet < 0 && s.HoverBus < 0 && s.HoverPort < 0 &&
         s.HoverShape < 0 && s.HoverTable < 0;
}

ShapeCreateInput ShapeInput(TPointerContext& ctx) {
  ShapeCreateInput in;
  // The callbacks capture the host pointer, not `ctx`, so they can outlive a context built for one
  // event, though not the host.
  TPointerHost* host = &ctx.Pointer;
  in.ChoosePicture = [host] { return host->ChoosePicture(); };
  in.ImageSlotHeld = [host](std::int32_t slot) { return host->ImageSlotHeld(slot); };
  in.PictureRefused = [host](const std::filesystem::path& file, platform::PictureError error) {
    host->PictureRefused(file, error);
  };
  return in;
}

double SectionGap(double heightAbove, double heightBelow) {
  return heightAbove / 2 + heightBelow / 2 + 25;
}

// Call it after the document has been changed, once per gesture, since each call records a step.
void CommitStep(TPointerContext& ctx) {
  if (ctx.Editor != nullptr)
    edit::Apply(edit::TToolAnswer::Commit, *ctx.Editor);
  else
    ctx.Ed.Host.PushUndo();  // a context of no editor: its host records the step
}

}  // namespace rozararez
