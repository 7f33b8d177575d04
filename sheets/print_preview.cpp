/*
 * Works out the scales, offsets and drag steps of the print preview; it draws nothing itself.
 * PreviewShow clears the state, then PreviewFit needs the paper size already in it and marks it
 * ready, and drags are ignored until then. A press stores the starting point, moves are measured
 * from it and a release ends the drag. PreviewClose hands back the sheet number given to
 * PreviewShow.
 */
#include "sheets/print_preview.h"

#include <algorithm>
#include <cmath>

#include "common/numformat.h"
#include "common/rounding.h"

namespace sheets {

std::string PercentText(double value) { return std::to_string(common::RoundInt(value * 100)) + "%"; }

bool UsablePrintFactor(double factor) {
  return std::isfinite(factor) && factor > 0.0 && factor <= kPrintFactorMost;
}

double SteppedPrintFactor(double factor, double step) {
  return std::min(factor * step, kPrintFactorMost);
}

// One trailing percent sign is optional: "150%" and "150" both give 1.5. A number out of range,
// such as 0, gives nullopt, while text that is no number leaves as a ConversionError.
std::optional<double> ParsePrintScale(const std::string& text, char decimalSeparator) {
  std::string t = text;
  if (!t.empty() && t.back() == '%') t.pop_back();
  const double factor = common::ParseReal(t, decimalSeparator) / 100.0;
  if (!UsablePrintFactor(factor)) return std::nullopt;
  return factor;
}

std::string PrintScaleText(double factor, char decimalSeparator) {
  return common::FormatReal(factor * 100.0, decimalSeparator) + "%";
}

// Turns pixels into units and subtracts them, so dragging right lowers the offset. With start 100,
// 30 pixels, zoom 2 and factor 1.5 the result is 100 - 30 / 2 / 1.5 = 90.
std::int32_t DraggedOffset(std::int32_t start, int pixels, double zoom, double factor) {
  return common::RoundInt(start - pixels / zoom / factor);
}

std::optional<TPrinterPageView> PrinterPageView(const platform::PrinterFacts& f,
                                                double pageWidth) {
  if (f.physicalWidth <= 0 || f.physicalHeight <= 0 || !std::isfinite(pageWidth) ||
      pageWidth <= 0.0)
    return std::nullopt;
  TPrinterPageView page;
  page.Width = f.physicalWidth;
  page.Height = f.physicalHeight;
  // Printer pixels per world unit, taken from the width alone. For 4200 pixels over 840 units it
  // is 5, and an unprintable edge of 100 pixels becomes an origin of 20 units.
  page.Scale = f.physicalWidth / pageWidth;
  page.OriginX = common::RoundInt(f.physicalOffsetX / page.Scale);
  page.OriginY = common::RoundInt(f.physicalOffsetY / page.Scale);
  return page;
}

double PreviewPageScale(int imageWidth, int imageHeight, double pageWidth, double pageHeight) {
  // Written as a negation so that NaN is refused too; PreviewFit turns the 0 into a zoom of 1.
  if (!(pageWidth > 0.0) || !(pageHeight > 0.0)) return 0.0;
  // The smaller ratio lets the whole page fit: an 800 x 600 image and a 400 x 200 page give min(2,
  // 3) = 2.
  return std::min(imageWidth / pageWidth, imageHeight / pageHeight);
}


void TPageExtent::Add(double x, double y) {
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

// The page is centred on the origin, so a width of 200 allows x from -100 to 100, edges included.
bool TPageExtent::FitsCentredPage(double w, double h) const {
  return minX >= -w / 2 && minY >= -h / 2 && maxX <= w / 2 && maxY <= h / 2;
}

std::pair<double, double> PrinterPaper(platform::PrinterFactsSource& printer, const TPageRec& page) {
  platform::PrinterFacts f;
  double w = 0.0, h = 0.0;
  if (!printer.Query(f) || !PrinterSheetSize(f, w, h)) return {page.sheetWidth, page.sheetHeight};
  return {w, h};
}

// Keeps pointers into the vector, so sheets must not be added or removed while this object lives.
SheetSizesKept::SheetSizesKept(SheetPages& pages) {
  for (TPageRec& p : pages.Pages) kept_.push_back({&p, p.sheetWidth, p.sheetHeight});
}

SheetSizesKept::SheetSizesKept(TPageRec& page) {
  kept_.push_back({&page, page.sheetWidth, page.sheetHeight});
}

SheetSizesKept::~SheetSizesKept() {
  for (const Kept& k : kept_) {
    k.page->sheetWidth = k.width;
    k.page->sheetHeight = k.height;
  }
}

void PreviewShow(TPreviewState& s, int currentSheet) {
  s.SavedSheet = currentSheet;
  s.Ready = false;
  s.Dragging = false;
  s.MoveMode = false;
  s.PrintScale = 1.0;
  s.PrintOffsetX = s.PrintOffsetY = 0;
}

int PreviewClose(TPreviewState& s) {
  s.Ready = false;
  s.Dragging = false;
  s.PrintScale = 1.0;
  s.PrintOffsetX = s.PrintOffsetY = 0;
  return s.SavedSheet;
}

void PreviewFit(TPreviewState& s, int imageWidth, int imageHeight) {
  const double zoom = PreviewPageScale(imageWidth, imageHeight, s.PaperWidth, s.PaperHeight);
  s.Zoom = zoom > 0.0 ? zoom : 1.0;
  s.CentreX = s.CentreY = 0;
  s.Ready = true;
}

bool ChoosePreviewZoom(TPreviewState& s, int index) {
  if (index < 0 || index >= static_cast<int>(kPreviewZooms.size())) return false;
  s.Zoom = kPreviewZooms[static_cast<std::size_t>(index)];
  return true;
}

bool ChoosePrintScale(TPreviewState& s, int index) {
  if (index < 0 || index >= static_cast<int>(kPrintScales.size())) return false;
  s.PrintScale = kPrintScales[static_cast<std::size_t>(index)];
  return true;
}

void PrintScaleUp(TPreviewState& s) { s.PrintScale = SteppedPrintFactor(s.PrintScale, kPrintScaleUp); }
void PrintScaleDown(TPreviewState& s) {
  s.PrintScale = SteppedPrintFactor(s.PrintScale, kPrintScaleDown);
}

bool TypePrintScale(TPreviewState& s, const std::string& answer, char decimalSeparator) {
  std::optional<double> factor;
  try {
    factor = ParsePrintScale(answer, decimalSeparator);
  } catch (const common::ConversionError&) {
    return false;
  }
  if (!factor) return false;
  s.PrintScale = *factor;
  return true;
}

// Tells the two refusals of TypePrintScale apart: "0" is a number but no usable scale, "abc" is no
// number at all.
bool PrintScaleAnswerIsNumber(const std::string& answer, char decimalSeparator) {
  std::string t = answer;
  if (!t.empty() && t.back() == '%') t.pop_back();
  try {
    common::ParseReal(t, decimalSeparator);
  } catch (const common::ConversionError&) {
    return false;
  }
  return true;
}

void PreviewPress(TPreviewState& s, int x, int y) {
  s.Dragging = true;
  s.PressX = x;
  s.PressY = y;
  // The same drag moves either the print offset or the view centre, so the start value comes from
  // the one that MoveMode selects.
  s.StartX = s.MoveMode ? s.PrintOffsetX : s.CentreX;
  s.StartY = s.MoveMode ? s.PrintOffsetY : s.CentreY;
}

bool PreviewDrag(TPreviewState& s, int x, int y, bool& repaintAllowed) {
  if (!s.Dragging || !s.Ready) return false;
  if (s.MoveMode) {
    // Counted from the press, not from the previous move, so rounding errors do not add up over a
    // long drag.
    s.PrintOffsetX = DraggedOffset(s.StartX, x - s.PressX, s.Zoom, s.PrintScale);
    s.PrintOffsetY = DraggedOffset(s.StartY, y - s.PressY, s.Zoom, s.PrintScale);
  } else {
    s.CentreX = DraggedOffset(s.StartX, x - s.PressX, s.Zoom, 1.0);
    s.CentreY = DraggedOffset(s.StartY, y - s.PressY, s.Zoom, 1.0);
  }
  // The position is already updated here, so a move without a repaint is not lost. Returning true
  // uses up the permission, and the caller has to grant it again before another move can ask for a
  // repaint.
  if (!repaintAllowed) return false;
  repaintAllowed = false;
  return true;
}

bool PreviewRelease(TPreviewState& s) {
  if (!s.Dragging) return false;
  s.Dragging = false;
  return true;
}

}  // namespace sheets
