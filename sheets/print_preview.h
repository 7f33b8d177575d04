#pragma once
// The arithmetic of both programs' print previews and printouts: the zoom and print-scale
// lists, how a scale is shown and typed, where a drag puts the drawing, and how the page lies
// on a printer's paper. Qt-free, so that it is tested without a window.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/printer_facts.h"
#include "sheets/page_settings.h"

namespace sheets {

// The preview's page zooms (pixels per world unit) and the print scales of its scale box.
inline constexpr std::array<double, 12> kPreviewZooms{0.1, 0.15, 0.2, 0.25, 0.5, 0.75,
                                                      1.0, 1.5,  2.0, 3.0,  4.0, 6.0};
inline constexpr std::array<double, 8> kPrintScales{0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};

// The steps of the scale buttons.
inline constexpr double kPrintScaleUp = 1.25;
inline constexpr double kPrintScaleDown = 0.8;

// round(value x 100) followed by "%".
std::string PercentText(double value);

// The largest print scale: past it the drawing's device coordinates leave what a canvas holds
// (a board of the whole reach at 10000% is some tens of metres of paper already).
inline constexpr double kPrintFactorMost = 100.0;

// Whether a print scale can be used: a positive, finite number (the drawing divides by it) of
// at most kPrintFactorMost.
bool UsablePrintFactor(double factor);
// The scale one press of a scale button (`step`, kPrintScaleUp or kPrintScaleDown) gives: held at
// kPrintFactorMost.
double SteppedPrintFactor(double factor, double step);

// The print scale typed into the input box: one trailing "%" dropped, the number / 100. A text
// that is no number (an empty one too) raises the conversion error; nothing for a number of 0
// or below, which the drawing could not divide by, or past the largest scale.
std::optional<double> ParsePrintScale(const std::string& text, char decimalSeparator);
// The start text of that box: the factor x 100 in the shortest form, then "%".
std::string PrintScaleText(double factor, char decimalSeparator);

// A position after dragging by `pixels` at the page zoom: the drawing follows the pointer,
// so at print scale f it moves 1/f as many world units.
std::int32_t DraggedOffset(std::int32_t start, int pixels, double zoom, double factor);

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

// The printer's paper for a sheet (SheetSizeFromPrinter's figures), the sheet left as it is: the
// sheet's own size when the printer tells none.
std::pair<double, double> PrinterPaper(platform::PrinterFactsSource& printer, const TPageRec& page);

// The sizes of sheets as they are, given back when it goes out of scope. The previews draw and
// print the sheet on the printer's paper, which the drawing and the printout read from the sheet;
// kept so, the document never holds the paper: a Save, the closing question, the undo ring and
// the page window meanwhile see every sheet as the user sized it.
class SheetSizesKept {
 public:
  explicit SheetSizesKept(SheetPages& pages);
  explicit SheetSizesKept(TPageRec& page);
  ~SheetSizesKept();
  SheetSizesKept(const SheetSizesKept&) = delete;
  SheetSizesKept& operator=(const SheetSizesKept&) = delete;

 private:
  struct Kept {
    TPageRec* page;
    double width, height;
  };
  std::vector<Kept> kept_;
};

// The preview's page zoom: the whole page fits the image. 0 for an empty page.
double PreviewPageScale(int imageWidth, int imageHeight, double pageWidth, double pageHeight);

// What the page check before printing takes in, from 10000 / -10000 world units: whether it all
// lies on a page of that size centred on the world origin. Nothing added fits any page.
struct TPageExtent {
  double minX = 10000.0, minY = 10000.0, maxX = -10000.0, maxY = -10000.0;
  void Add(double x, double y);
  bool FitsCentredPage(double width, double height) const;
};

// ---- The schematic program's preview (TForm23): what its controls change ------------------

struct TPreviewState {
  // What the printout takes from the preview.
  double PrintScale = 1.0;
  std::int32_t PrintOffsetX = 0;  // world units
  std::int32_t PrintOffsetY = 0;
  bool ScaleTables = true;  // CB_ScaleTables
  // The page on the image: pixels per world unit and the world point at the image's centre.
  double Zoom = 1.0;
  std::int32_t CentreX = 0;
  std::int32_t CentreY = 0;
  bool Ready = false;    // laid out; nothing is drawn before
  bool Drawing = false;  // the print command skips its page check meanwhile
  bool MoveMode = false; // SBMove down: a drag moves the drawing on the sheet, else pans
  bool Dragging = false;
  int PressX = 0, PressY = 0;
  std::int32_t StartX = 0, StartY = 0;
  // Made current again when the window closes.
  int SavedSheet = 0;
  // The printer's paper the shown sheet lies on (PrinterPaper): the preview's page, which the
  // document's sheet takes only while the preview draws (SheetSizesKept).
  double PaperWidth = 0.0;
  double PaperHeight = 0.0;
};

// FormShow: the current sheet kept, pan mode, scale 1 and no shift.
void PreviewShow(TPreviewState& s, int currentSheet);
// FormClose: the kept sheet current again (returned), scale 1, no shift.
int PreviewClose(TPreviewState& s);
// The whole paper in the image, centred; the state is ready.
void PreviewFit(TPreviewState& s, int imageWidth, int imageHeight);
// ComboBox3 and ComboBox2 items; an index outside the list changes nothing (false).
bool ChoosePreviewZoom(TPreviewState& s, int index);
bool ChoosePrintScale(TPreviewState& s, int index);
void PrintScaleUp(TPreviewState& s);
void PrintScaleDown(TPreviewState& s);
// The input box's answer. A number of 0 or below, an empty answer or a non-number is refused
// (false) and the scale kept.
bool TypePrintScale(TPreviewState& s, const std::string& answer, char decimalSeparator);
// Whether a refused answer was a number at all (one of a scale past what can be drawn) or not.
bool PrintScaleAnswerIsNumber(const std::string& answer, char decimalSeparator);
// Left press, move and release on the image. A move answers whether to draw now: only when the
// drawing timer has allowed a repaint since the last one (the flag is then used up), so a drag
// draws at most once a tick.
void PreviewPress(TPreviewState& s, int x, int y);
bool PreviewDrag(TPreviewState& s, int x, int y, bool& repaintAllowed);
bool PreviewRelease(TPreviewState& s);

}  // namespace sheets
