#pragma once
#include <cstdint>
#include <optional>

#include "layout/editor/board_renderer.h"
#include "platform/printer_facts.h"
#include "sheets/print_preview.h"

namespace layout {

// Where the board goes on the paper: the print preview's print scale and board position. The
// page frame and title blocks keep the page's own scale whatever these say.
struct TPrintLayout {
  double PrintFactor = 1.0;       // the print percentage / 100
  std::int32_t PrintOffsetX = 0;  // the board point printed at the page centre, world units
  std::int32_t PrintOffsetY = 0;
  bool C_TableMs = true;          // "Масштабировать таблицы": near-side tables follow the scale
};

using sheets::UsablePrintFactor;

// Draws the board for paper onto the print view (the printer's page, or the preview's image of
// it): the objects in nearly the screen's order, the ratsnest below the near side, the board
// scaled by the print factor about the page centre with the offset point on that centre, then
// the frame and the title blocks at the page's scale. Nothing of editing is drawn: no grid,
// group frames, highlight, page border, design-rule markers, ghost or rubber bands. The view
// gets its scale and origin back and PrintFactorActive is cleared before it returns. A print
// factor that is not usable draws the board at 1:1.
void PrintBoard(Board& board, TView& printView, const TBoardPaintState& state,
                const TBoardPainters& painters, const TPrintLayout& layout);

// The page on the paper and in the preview: the sheet code's, shared with the schematic
// program.
using sheets::PreviewPageScale;
using sheets::PrinterPageView;
using sheets::TPrinterPageView;

}  // namespace layout
