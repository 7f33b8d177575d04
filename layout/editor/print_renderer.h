#pragma once
#include <cstdint>
#include <optional>

#include "layout/editor/board_renderer.h"
#include "platform/printer_facts.h"

namespace layout {

// Where the board goes on the paper: the print preview's print scale and board position. The
// page frame and title blocks keep the page's own scale whatever these say.
struct TPrintLayout {
  double PrintFactor = 1.0;       // the print percentage / 100
  std::int32_t PrintOffsetX = 0;  // the board point printed at the page centre, world units
  std::int32_t PrintOffsetY = 0;
  bool C_TableMs = true;          // "Масштабировать таблицы": near-side tables follow the scale
};

// Whether a print scale can be used: a positive, finite number (the board transform divides by
// it).
bool UsablePrintFactor(double factor);

// Draws the board for paper onto the print view (the printer's page, or the preview's image of
// it): the objects in nearly the screen's order, the ratsnest below the near side, the board
// scaled by the print factor about the page centre with the offset point on that centre, then
// the frame and the title blocks at the page's scale. Nothing of editing is drawn: no grid,
// group frames, highlight, page border, design-rule markers, ghost or rubber bands. The view
// gets its scale and origin back and PrintFactorActive is cleared before it returns. A print
// factor that is not usable draws the board at 1:1.
void PrintBoard(Board& board, TView& printView, const TBoardPaintState& state,
                const TBoardPainters& painters, const TPrintLayout& layout);

// The print view on a printer's page: the canvas spans the physical paper, a world unit is
// physical width / page width device pixels (the page fills the paper's width), and the origin
// is moved by the printable area's offset, so that the world origin lands at the centre of the
// paper although the device's pixel 0 is the printable corner.
struct TPrinterPageView {
  int Width = 0;   // physical width in device pixels
  int Height = 0;  // physical height
  double Scale = 1.0;
  int OriginX = 0;  // round(physical offset X / Scale)
  int OriginY = 0;
};
// Nothing for a page or paper without size (no usable printer).
std::optional<TPrinterPageView> PrinterPageView(const platform::PrinterFacts& facts,
                                                double pageWidth);

// The preview's page zoom: the whole page fits the image. 0 for an empty page.
double PreviewPageScale(int imageWidth, int imageHeight, double pageWidth, double pageHeight);

}  // namespace layout
