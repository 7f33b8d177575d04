#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/model_ops.h"
#include "layout/view/view.h"
#include "platform/canvas.h"

// The Gerber export: the export layer list, the apertures the board and the picked layers need,
// the flat command list built from the board, the drill symbols and the preview drawing. The
// export window keeps one TGerberExport and hands in its switches as a TGerberOptions; nothing
// here reads a widget or changes the board.
namespace layout {

// One entry of the export layer list.
struct TGLayer {
  std::string Name;
  std::int32_t Kind = 0;  // 0 copper, 1 paste mask, 2 solder mask, 3 marking, 4 graphics, 5 board
  // copper: board layer; masks: the copper layer they belong to; marking and graphics: -1 top,
  // the layer count for the bottom; board: -1 the filled board, 1 the border
  std::int32_t Index = 0;
};

enum ApertureUsage : std::int32_t {
  auGraphics = 0,
  auMarking = 1,
  auCopper = 2,
  auPads = 3,
  auVias = 4,
  auMountHoles = 5,
  auBorder = 6,
};

struct TDAperture {
  std::int32_t Shape = 0;  // 0 ellipse (round when width = height), 1 obround, 2 rectangle
  std::int32_t DCode = 0;  // 10 and above once assigned
  std::int32_t Usage = 0;
  double Width = 0.0;      // internal units
  double Height = 0.0;
  double Hole = 0.0;
  std::string Name;        // "D" + code, empty until assigned
  // The hole of a polygon pad: cut out of the paste opening at its own size, as the hole of
  // every other pad is, rather than shrunk with the pad.
  bool PadHole = false;
  // The square that strokes the runs of texts and pictures, one row apart: the file gives it no
  // less than the row step, so that neighbouring rows meet.
  bool Raster = false;
};

enum GerberCommandKind : std::int32_t { gcMove = 0, gcDraw = 1, gcArc = 2, gcFlash = 3, gcRegion = 4 };

struct TGCommand {
  std::int32_t Kind = gcMove;
  std::int32_t Aperture = -1;  // index into Apertures
  std::uint8_t Polarity = 0;   // 0 dark, 1 clear
  std::vector<TDPoint> Points; // output units
};

// AddGerberCommand request kinds.
enum GerberRequest : int {
  grMove = 0,
  grDraw = 1,
  grSegment = 2,
  grArc = 3,
  grEllipse = 4,
  grFlash = 5,
  grRegion = 6,
};

// A horizontal stroke of dark pixels found by the text and picture rasterisers (board units).
struct TRasterRun {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TDrillHole {
  double diameter = 0.0;
  double x = 0.0;
  double y = 0.0;
  std::uint8_t plated = 0;
  std::uint8_t through = 0;
  std::vector<std::uint8_t> layers;
};

struct THoleSymbol {
  double diameter = 0.0;
  std::int32_t symbol = -1;  // 0..17 a symbol, -1 not assigned, 18 and more none
};

inline constexpr int kHoleSymbolCount = 18;
extern const char* const kHoleSymbolNames[kHoleSymbolCount];

// Renders text for the rasteriser: a white canvas of the given pixel size with real pixels.
// The model stays free of any toolkit; the program hands in a maker on its image type, tests a
// fake. A null maker turns no text into strokes.
using TRasterCanvasMaker = std::function<std::unique_ptr<platform::Canvas>(int width, int height)>;
// The pixel size of a text in a font, on a canvas of the maker; false (the sizes untouched) when
// there is none.
bool MeasureExportText(const TRasterCanvasMaker& maker, const std::string& font, int pixelSize,
                       const std::string& text, int& width, int& height);

// What the export window holds, as plain values (lengths already in internal units).
struct TGerberOptions {
  std::vector<bool> Selected;  // per GerberLayers entry
  bool CB_Pads = true;
  bool CB_Vias = true;
  bool CB_Holes = true;
  bool CB_MtHoles = true;
  bool CB_Text = true;
  bool CB_Tables = true;
  bool CB_Pictures = true;
  int RG_Metric = 0;  // 0 inches, 1 millimetres
  bool G54Aperture = false;
  bool CB_Mirror = false;
  bool CB_FlipText = false;
  bool CB_Drills = false;
  int RadioGroup1 = 0;  // hole filter: 0 all, 1 plated, 2 not plated
  double Swell = 0.3;          // pmask
  double PasteMargin = 0.3;    // ppaste
  double RecognizeStep = 0.3;  // recognizestep
  double BorderWidth = 0.75;   // boutlinewidth
  double OriginX = 30.0;       // gerberdx
  double OriginY = 30.0;       // gerberdy
  double SilkWidth = 0.75;     // silkwidth
  double TableWidth = 0.75;    // tablewidth
  double SymbolSize = 3.6;     // drill symbol size
  double SymbolLineWidth = 0.6;
  std::string MarkFontName = "Arial Black";
  int MarkFontSize = 5;
  LabelMenuChecks Menu;
  TRasterCanvasMaker RasterCanvas;
  // The width of a marking text in world units as the main view measures it at its zoom, which
  // decides a label placed "by size" on screen, and so on film too. Unset (no view): the text is
  // measured at the raster step.
  std::function<double(const std::string& text)> MarkTextWidthOnView;
};

// True when the options choose at least one layer: without one the file would hold no more
// than its header.
bool AnyGerberLayerChosen(const TGerberOptions& o);


// Which layers the picked list entries stand for.
struct TLayerFlags {
  std::vector<bool> Copper;  // per board layer slot
  bool AnyCopper = false;
  bool TopPaste = false, BottomPaste = false;
  bool TopMask = false, BottomMask = false;
  bool TopMarking = false, BottomMarking = false;
  bool TopGraphics = false, BottomGraphics = false;
  bool Board = false, Border = false;
  bool CopperAt(int layer) const {
    return layer >= 0 && layer < static_cast<int>(Copper.size()) && Copper[layer];
  }
};

struct TMarkingResult {
  bool AutoAssigned = false;  // some diameter had no symbol (message 40 is due)
  int Unmarked = 0;           // diameters that got no symbol (more than 18)
  int UnmarkedHoles = 0;      // holes left without a symbol
};

struct TGerberExport {
  std::vector<TGLayer> GerberLayers;
  std::vector<TDAperture> BoardApertures;
  std::vector<TDAperture> Apertures;
  std::vector<TGCommand> GerberCommands;
  std::vector<TRasterRun> RasterRuns;
  std::vector<TDrillHole> DrillHoles;
  std::vector<THoleSymbol> HoleSymbols;
  TExportView GerberView;
  TDPoint GerberPen;
  int MetricMode = 0;
  // Requests refused because no aperture of the picked layers fits them; the export reports it.
  int RefusedObjects = 0;
  TMarkingResult LastMarking;  // of the last drill drawing built
};

// Message N of the program's message table (the window passes its language's messages).
using TMessageLookup = std::function<std::string(int number)>;

// --- layers and apertures ---
void BuildGerberLayers(TGerberExport& g, const Board& board, const TMessageLookup& messages);
TLayerFlags GerberLayerFlags(const TGerberExport& g, const Board& board, const TGerberOptions& o);
void CollectBoardApertures(TGerberExport& g, const Board& board, const TGerberOptions& o);
void SelectLayerApertures(TGerberExport& g, const TGerberOptions& o);
void MergeApertures(std::vector<TDAperture>& apertures);
void AssignApertureCodes(std::vector<TDAperture>& apertures);
// Gives aperture i the code and its name; codes below 10 become 10. False when there is no
// aperture i.
bool SetApertureCode(std::vector<TDAperture>& apertures, int index, int code);
// Whether another aperture with a code has the code of aperture i: two tools of one number make a
// wrong file.
bool ApertureCodeTaken(const std::vector<TDAperture>& apertures, int index);
bool SameAperture(const TDAperture& a, const TDAperture& b);
// Whether a mask or paste opening of this size is there at all: a swell or margin that takes
// the whole pad (or leaves no more than its hole) opens nothing, where an aperture of no size
// or a hole wider than its flash would make a file readers take in different ways.
bool OpeningFits(double width, double height, double hole = 0.0);
bool MatchPadAperture(const TDAperture& a, const TContact& pad, bool turned);
bool MatchViaAperture(const TDAperture& a, double diameter, double ring);
bool MatchRoundAperture(const TDAperture& a, double diameter);
bool MatchMountHoleAperture(const TDAperture& a, double diameter);
// The two columns of each aperture row of the aperture list window.
std::vector<std::pair<std::string, std::string>> ApertureGridRows(
    const std::vector<TDAperture>& apertures, double unitFactor, const std::string& unitLabel,
    char decimalSeparator, const TMessageLookup& messages);

// --- commands ---
// The export view of the board with the option margins and mirror (extents only).
void CreateGerberView(TGerberExport& g, const Board& board, const TGerberOptions& o,
                      const TView& source = TView{});
TDPoint GerberTransform(const TGerberExport& g, double x, double y);
void AddGerberCommand(TGerberExport& g, int kind, const std::vector<TDPoint>& points,
                      const TDAperture& aperture, std::uint8_t polarity = 0);
void AddGerberSegment(TGerberExport& g, const TDAperture& aperture, std::size_t index, double x1,
                      double y1, double x2, double y2);
void BuildGerberCommands(TGerberExport& g, const Board& board, const TGerberOptions& o);
void VectorizeText(TGerberExport& g, const TGerberOptions& o, double size, int anchor, int angle,
                   double x, double y, const std::string& fontName, const std::string& text);
void VectorizePicture(TGerberExport& g, const Board& board, const TGerberOptions& o, int slot,
                      double x1, double y1, double x2, double y2);
// The runs of texts, tables and pictures (component labels, table cells, text shapes, pictures)
// of the picked layers, into RasterRuns; table frames go to the callback.
void CollectRasterRuns(TGerberExport& g, const Board& board, const TGerberOptions& o,
                       const TLayerFlags& f,
                       const std::function<void(const TDPoint& a, const TDPoint& b)>& frameLine);

// The text of a component's main (addl false) or additional marking label for its content mode
// (0: by the menu's check marks); empty when the label shows nothing.
std::string ExportLabelText(const TComponent& c, int mode, bool addl, const LabelMenuChecks& m);
// The menu's checked placement of the label, 1 (centre) .. 7 (by size); 1 when none is checked.
int ExportLabelPlacement(bool addl, const LabelMenuChecks& m);

// Whether an arc through three points (board units) is straight for the outputs: its centre,
// found as the board's view finds it, lies so far off (three points in a line) that the view
// draws the two chords, and no file could hold it. The outputs then draw the chords too.
bool StraightArc(const TDPoint& a, const TDPoint& b, const TDPoint& c);

// Whether a drawing shape lies on a picked layer (route barriers never do).
bool GerberShapePicked(const TPShape& s, const TLayerFlags& f);

// --- drill symbols ---
void CollectDrillHoles(TGerberExport& g, const Board& board, const TGerberOptions& o);
void CollectHoleDiameters(TGerberExport& g);
bool SameHoleDiameter(const THoleSymbol& s, const TDrillHole& h);
// Entry i gets symbol i: the first 18 diameters a symbol, the rest a number that names none
// (not "unassigned"). Returns how many got none.
int AutoAssignSymbols(TGerberExport& g);
// The symbol of the diameter (same tolerance as the grouping), -1 when none.
int SymbolOfDiameter(const TGerberExport& g, double diameter);
// The straight strokes of a symbol centred on (x, y), each a point chain (board units).
std::vector<std::vector<TDPoint>> HoleSymbolStrokes(int symbol, double x, double y, double size);
void DrawHoleSymbol(TExportView view, int symbol, bool fit, double x, double y, double size,
                    double lineWidth);
void EmitHoleSymbol(TGerberExport& g, const TGerberOptions& o, int symbol, double x, double y);
void SetSymbolAperture(TGerberExport& g, const TGerberOptions& o);
// The marking rule: every passing hole gets the symbol of its diameter through mark.
TMarkingResult MarkDrillHoles(TGerberExport& g, const Board& board, const TGerberOptions& o,
                              const TLayerFlags& f,
                              const std::function<void(const TDrillHole&, int symbol)>& mark);

// --- preview ---
// Draws every picked layer onto the view (black on white, holes white, origin marker red).
// The board is read only: pads are drawn from copies.
TMarkingResult DrawGerberPreview(TGerberExport& g, const Board& board, const TGerberOptions& o,
                                 TExportView& view);

}  // namespace layout
