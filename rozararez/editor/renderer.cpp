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
enum : std::int32_t { lpMenu = 0, lpCenter = 1, lpTop = 2, lpBottom = 3, lpLeft = 4,
                      lpRight = 5, lpCorner = 6, lpSize = 7 };

// One label's menu items: content "no label" and the positions.
struct LabelItems {
  bool noText, center, top, bottom, left, right, corner, size;
};

LabelItems MainItems(const SchOptions& o) {
  return {o.NF_NoText, o.NF_Center, o.NF_Top,    o.NF_Bottom,
          o.NF_Left,   o.NF_Right,  o.NF_Corner, o.NF_Size};
}
LabelItems ExtraItems(const SchOptions& o) {
  return {o.NFA_NoText, o.NFA_Center, o.NFA_Top,    o.NFA_Bottom,
          o.NFA_Left,   o.NFA_Right,  o.NFA_Corner, o.NFA_Size};
}

// Whether the label's content is the no-label choice: code 1, or 0 with "no text" checked.
bool NoLabel(std::int32_t content, const LabelItems& m) {
  return content == 1 || (content == 0 && m.noText);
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

// Top, left, bottom, right and corner, each where its item (with r = 0) or r itself says.
void LabelAtSides(TView& v, const TElement& e, std::int32_t r, const LabelItems& m,
                  const LabelText& t, double dx, double dy, const SchOptions& opt) {
  if ((m.top && r == lpMenu) || r == lpTop) LabelAt(v, e, lpTop, t, dx, dy, opt);
  if ((m.left && r == lpMenu) || r == lpLeft) LabelAt(v, e, lpLeft, t, dx, dy, opt);
  if ((m.bottom && r == lpMenu) || r == lpBottom) LabelAt(v, e, lpBottom, t, dx, dy, opt);
  if ((m.right && r == lpMenu) || r == lpRight) LabelAt(v, e, lpRight, t, dx, dy, opt);
  if ((m.corner && r == lpMenu) || r == lpCorner) LabelAt(v, e, lpCorner, t, dx, dy, opt);
}

// The additional label following the main one (position 7, or 0 with its size item): the side
// across from where the main label went. A centred main label keeps r at 1, so the additional
// label is not drawn.
std::int32_t FollowMain(std::int32_t r, const SchOptions& o) {
  switch (r) {
    case lpMenu: {
      std::int32_t f = lpMenu;
      if (o.NF_Top) f = lpBottom;
      if (o.NF_Bottom) f = lpTop;
      if (o.NF_Left) f = lpRight;
      if (o.NF_Right) f = lpLeft;
      if (o.NF_Corner) f = lpBottom;
      return f;
    }
    case lpTop: return lpBottom;
    case lpBottom: return lpTop;
    case lpLeft: return lpRight;
    case lpRight: return lpLeft;
    case lpCorner: return lpBottom;
    default: return r;
  }
}

void DrawLabelsOf(TView& v, const Schematic& doc, const TElement& e, const SchOptions& opt) {
  std::int32_t r = lpTop;
  if (!e.used || e.sheet != doc.CurSheet) return;
  const LabelItems main = MainItems(opt);
  if (!NoLabel(e.mainLabelContent, main)) {
    v.Canvas->pen.color = v.Canvas->brush.color = common::clWhite;
    const LabelText t = MeasureLabel(v, e, 1, opt);
    const std::int32_t code = e.mainLabelPosition;
    const double dx = e.mainLabelDx, dy = e.mainLabelDy;
    if (code == lpCenter || (code == lpMenu && main.center))
      LabelAt(v, e, lpCenter, t, dx, dy, opt);
    if (code == lpSize || (code == lpMenu && main.size)) {
      const bool upright = e.height > e.width && t.tw / v.Scale > e.width;
      r = FreeLabelSide(e, upright ? lpRight : lpTop);
    } else {
      r = code;
    }
    LabelAtSides(v, e, r, main, t, dx, dy, opt);
  }
  const LabelItems extra = ExtraItems(opt);
  if (NoLabel(e.extraLabelContent, extra)) return;
  const LabelText t = MeasureLabel(v, e, 2, opt);
  const std::int32_t code = e.extraLabelPosition;
  const double dx = e.extraLabelDx, dy = e.extraLabelDy;
  if (code == lpCenter || (code == lpMenu && extra.center))
    LabelAt(v, e, lpCenter, t, dx, dy, opt);
  r = code == lpSize || (code == lpMenu && extra.size) ? FollowMain(r, opt) : code;
  LabelAtSides(v, e, r, extra, t, dx, dy, opt);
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
