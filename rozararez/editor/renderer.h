#pragma once
#include <cstdint>

#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/sheet_view.h"
#include "rozararez/editor/view_state.h"
#include "rozararez/model/drawstate.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"

namespace rozararez {

class TSheetToolHost;

// What the sheet shows besides the settings of SchOptions: the View menu's page items and the
// editor's say on selection marks.
struct TSchPaintState {
  bool N_PageBorder = false;  // "Границы листа": the sheet's outline (screen only)
  bool N_Stamp = false;       // "Рамка и штамп": frame, zones and title blocks
  SchMarkState Marks;
};

// Where the sheet goes on the paper: the print preview's print scale, the placement shift and
// "Масштабировать таблицы". The frame and title blocks keep the page's own scale.
struct TSchPrintLayout {
  double PrintFactor = 1.0;       // the print percentage / 100
  std::int32_t PrintShiftX = 0;   // world units
  std::int32_t PrintShiftY = 0;
  bool CB_ScaleTables = true;
};

// The element label texts of the current sheet, in navy in the label font, at the anchors their
// position codes and the menu give; both renderers draw them.
void DrawElementLabels(const Schematic& doc, view::TSchematicView& v, const SchOptions& opt);

// The current sheet into the main view, on a bitmap the caller has cleared: grid, group frames,
// shapes, net labels and wires, buses, ports, element labels (not while a wire is drawn), the
// elements in the window, tables, then the page (`page`, nullptr or without a page record: none)
// and the editor's rubber wires and component outline. The schematic is left as it was.
void DrawRozararez(const Schematic& doc, TSchViewState& views, const TSheetToolHost& editor,
                   const SchOptions& opt, const TSchPaintState& paint,
                   SchematicSheetHost* page);

// The printable content of the current sheet into the print view: everything but the editing
// aids, scaled by the print factor about the shifted scroll point, the frame and title blocks at
// the page scale and the tables scaled only with CB_ScaleTables. The view gets its scale and
// scroll back. A print factor that is not a positive number prints at 1:1.
void PrintRozararez(const Schematic& doc, view::TSchematicView& printView, const SchOptions& opt,
                    const TSchPaintState& paint, const TSchPrintLayout& layout,
                    SchematicSheetHost* page);

}  // namespace rozararez
