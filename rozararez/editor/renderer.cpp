#include "rozararez/editor/renderer.h"

#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/pointer_common.h"
#include "rozararez/editor/wire_tools.h"

#include <cmath>
#include <string>

#include "common/rounding.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/pins.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"
#include "rozararez/model/wires.h"
#include "sheets/frame.h"

namespace rozararez {

namespace {

constexpr common::TColor kNavy = common::RGB(0, 0, 128);

// Position codes of the labels.
enum : std::int32_t { lpCenter = 1, lpTop = 2, lpBottom = 3, lpLeft = 4, lpRight = 5 };

// Whether the label's content is the no-label choice: code 1, or 0 with "no text" checked.
bool NoLabel(std::int32_t content, bool noTextItem) {
  return content == 1 || (content == 0 && noTextItem);
}

struct LabelText {
  std::string text;
  double tw = 0.0, th = 0.0;  // pixels, in the label font on the view's canvas
};

LabelText MeasureLabel(TView& v, const TElement& e, int kind, const SchOptions& opt) {
  LabelText t;
  t.text = ElementLabelText(e, kind, opt);
  platform::Canvas& c = *v.Canvas;
  c.font.size = view::ViewTextSize(v, opt.LabelFontSize);
  t.tw = c.TextWidth(t.text);
  t.th = c.TextHeight(t.text);
  return t;
}

// Writes the text at the anchor of a position (centre, top, left, bottom, right, corner).
void LabelAt(TView& v, const TElement& e, std::int32_t position, const LabelText& t, double dx,
             double dy, const SchOptions& opt) {
  const double s = v.Scale;
  const double x = e.x, y = e.y, W = e.width, H = e.height;
  const double tw = t.tw / s, th = t.th / s;
  double ax = 0.0, ay = 0.0;
  int angle = 0;
  switch (position) {
    case lpCenter:
      if (H > W) {
        angle = 90;
        ax = x - th / 2 - dy;
        ay = y + tw / 2 - dx;
      } else {
        ax = x - tw / 2 + dx;
        ay = y - th / 2 - dy;
      }
      break;
    case lpTop: ax = x - tw / 2 + dx; ay = y - H / 2 - th - dy; break;
    case lpLeft: angle = 90; ax = x - W / 2 - th - dy; ay = y + tw / 2 - dx; break;
    case lpBottom: ax = x - tw / 2 + dx; ay = y + H / 2 + dy; break;
    case lpRight: angle = 90; ax = x + W / 2 + dy; ay = y + tw / 2 - dx; break;
    default: ax = x + W / 2 + dx; ay = y - H / 2 - th - 2 - dy; break;  // corner
  }
  view::ViewText(v, angle, t.text, ax, ay, opt.LabelFontSize);
}

void DrawLabelsOf(TView& v, const Schematic& doc, const TElement& e, const SchOptions& opt) {
  if (!e.used || e.sheet != doc.CurSheet) return;
  // The places come from the same rule the label tool finds the labels by.
  const bool mainShown = !NoLabel(e.mainLabelContent, opt.NF_NoText);
  if (mainShown) v.Canvas->pen.color = v.Canvas->brush.color = common::clWhite;
  const LabelText main = mainShown ? MeasureLabel(v, e, 1, opt) : LabelText{};
  const bool upright = e.height > e.width && main.tw / v.Scale > e.width;
  for (const std::int32_t at : LabelPlaces(e, 1, opt, upright))
    LabelAt(v, e, at, main, e.mainLabelDx, e.mainLabelDy, opt);
  if (NoLabel(e.extraLabelContent, opt.NFA_NoText)) return;
  const LabelText extra = MeasureLabel(v, e, 2, opt);
  for (const std::int32_t at : LabelPlaces(e, 2, opt, upright))
    LabelAt(v, e, at, extra, e.extraLabelDx, e.extraLabelDy, opt);
}

void SetBlack(TView& v) { view::ViewSetColor(v, common::clBlack); }

void DrawShapes(const Schematic& doc, TView& v, const SchMarkState& marks) {
  for (const TPShape& s : doc.SchShapes)
    if (s.used && s.sheet == doc.CurSheet) DrawShape(s, v, doc.SchImages, marks);
}

void DrawNetsAndBuses(const Schematic& doc, TView& v, const SchOptions& opt,
                      const SchMarkState& marks) {
  SetBlack(v);
  const int nets = static_cast<int>(doc.SchNets.size());
  for (int i = 0; i < nets; ++i)
    if (doc.SchNets[i].used) DrawNetBusLabels(doc, i, v, opt);
  for (int i = 0; i < nets; ++i)
    if (doc.SchNets[i].used) DrawNetWires(doc, i, v, opt, marks);
  for (int i = 0; i < static_cast<int>(doc.SchBuses.size()); ++i)
    if (doc.SchBuses[i].used) DrawBusWires(doc, i, v, opt, marks);
}

void DrawPorts(const Schematic& doc, TView& v, const SchMarkState& marks) {
  view::ViewScaledPenWidth(v);
  for (const TVia& p : doc.SchPorts)
    if (p.used && p.sheet == doc.CurSheet) DrawPort(p, v, doc.CurSheet, marks);
}

void DrawTables(const Schematic& doc, TView& v, const SchOptions& opt,
                const SchMarkState& marks) {
  for (const TPTable& t : doc.SchTables)
    if (t.used && t.sheet == doc.CurSheet) DrawTable(t, v, opt.TableLineWidth, marks);
}

void DrawLineInProgress(const TSheetToolHost& editor, TView& v, const SchOptions& opt) {
  if (const TLineEntry* entry = LineEntry(editor)) entry->Draw(v, opt);
}

void DrawPage(TView& v, const TSchPaintState& paint, SchematicSheetHost* page) {
  if (page == nullptr || !page->HasPage() || (!paint.N_PageBorder && !paint.N_Stamp)) return;
  SchematicSheetView sheetView(v);
  sheets::DrawSheetPage(*page, sheetView, sheets::PageDrawOptions{paint.N_PageBorder,
                                                                  paint.N_Stamp});
}

}  // namespace

void DrawElementLabels(const Schematic& doc, TView& v, const SchOptions& opt) {
  platform::Canvas& c = *v.Canvas;
  c.font.name = opt.LabelFontName;
  c.font.color = kNavy;
  for (const TElement& e : doc.SchElements) DrawLabelsOf(v, doc, e, opt);
}

void DrawRozararez(const Schematic& doc, TSchViewState& views, const TSheetToolHost& editor,
                   const SchOptions& opt, const TSchPaintState& paint,
                   SchematicSheetHost* page) {
  TView& v = views.MainView;
  if (v.Canvas == nullptr) return;
  const SchMarkState& marks = paint.Marks;
  view::ViewScaledPenWidth(v);
  view::GridDraw(views.SchGrid, v);

  view::ViewSetRGB(v, 250, 210, 210);
  for (int i = 0; i < static_cast<int>(doc.SchGroups.size()); ++i)
    if (doc.SchGroups[i].used) DrawGroupFrameOnly(doc, i, v);

  DrawShapes(doc, v, marks);
  DrawNetsAndBuses(doc, v, opt, marks);
  DrawPorts(doc, v, marks);
  // The labels stay while a wire, bus or figure is drawn: the picture during a gesture is the
  // document's, plus the gesture.
  DrawElementLabels(doc, v, opt);

  SetBlack(v);
  for (int i = 0; i < static_cast<int>(doc.SchElements.size()); ++i) {
    const TElement& e = doc.SchElements[i];
    if (!e.used || e.sheet != doc.CurSheet) continue;
    if (!view::ViewSpanVisibleX(v, e.x, e.width / 1.6) ||
        !view::ViewSpanVisibleY(v, e.y, e.height / 1.6))
      continue;
    DrawElement(doc, i, v, opt, marks);
  }
  DrawTables(doc, v, opt, marks);
  DrawPage(v, paint, page);

  // What is fixed of the wire or bus being drawn, in black; its rubber line is the tools'
  // overlay, which the editor draws again on the fresh picture (TEditor::Repainted).
  DrawLineInProgress(editor, v, opt);
}

void PrintRozararez(const Schematic& doc, TView& v, const SchOptions& opt,
                    const TSchPaintState& paint, const TSchPrintLayout& layout,
                    SchematicSheetHost* page) {
  if (v.Canvas == nullptr) return;
  const double factor =
      std::isfinite(layout.PrintFactor) && layout.PrintFactor > 0.0 ? layout.PrintFactor : 1.0;
  view::TViewOptions fallback;
  view::TViewOptions& o = v.Options != nullptr ? *v.Options : fallback;
  view::TViewOptions* savedOptions = v.Options;
  v.Options = &o;
  const double savedX = v.OriginX, savedY = v.OriginY;
  const double savedScale = v.Scale;
  const double savedFactor = o.PrintFactor;
  const bool savedActive = o.PrintFactorActive;
  // Marks are never printed, whatever the caller's state says.
  SchMarkState marks = paint.Marks;
  marks.PreviewDrawing = true;

  v.Scale = savedScale * factor;
  v.OriginX = common::RoundInt(savedX / factor + layout.PrintShiftX);
  v.OriginY = common::RoundInt(savedY / factor + layout.PrintShiftY);
  o.PrintFactor = factor;
  o.PrintFactorActive = true;
  auto restore = [&] {
    v.Scale = savedScale;
    v.OriginX = savedX;
    v.OriginY = savedY;
    o.PrintFactorActive = savedActive;
    o.PrintFactor = savedFactor;
  };

  view::ViewScaledPenWidth(v);
  DrawShapes(doc, v, marks);
  DrawNetsAndBuses(doc, v, opt, marks);
  DrawPorts(doc, v, marks);
  DrawElementLabels(doc, v, opt);
  SetBlack(v);
  for (int i = 0; i < static_cast<int>(doc.SchElements.size()); ++i) {
    const TElement& e = doc.SchElements[i];
    if (e.used && e.sheet == doc.CurSheet) DrawElement(doc, i, v, opt, marks);
  }
  if (layout.CB_ScaleTables) {
    DrawTables(doc, v, opt, marks);
    restore();
  } else {
    restore();
    DrawTables(doc, v, opt, marks);
  }
  DrawPage(v, TSchPaintState{false, paint.N_Stamp, marks}, page);
  v.Options = savedOptions;
}

}  // namespace rozararez
