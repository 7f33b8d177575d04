#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/model_ops.h"
#include "layout/output/gerber.h"

// The DXF export: the export layers with their primitives, built from the board, turned into
// inches from the output origin and written as one DXF R12 file. The export window keeps one
// TDxfExport and hands in its switches as a TDxfOptions; nothing here reads a widget or changes
// the board.
namespace layout {

enum DxfLayerKind : std::int32_t {
  dlCopper = 0,
  dlHoles = 1,
  dlTopGraphics = 2,
  dlTopMarking = 3,
  dlTopMask = 4,
  dlTopPaste = 5,
  dlBottomPaste = 6,
  dlBottomMask = 7,
  dlBottomMarking = 8,
  dlBottomGraphics = 9,
  dlOutline = 10,
};

enum DxfPrimitiveKind : std::int32_t {
  dpLine = 0,
  dpCircle = 1,
  dpEllipse = 2,
  dpRectangle = 3,
  dpPolyline = 4,
  dpFilledPolygon = 5,  // never stored: split into filled quadrilaterals
  dpArc = 6,
  dpFilledRectangle = 7,
  dpText = 8,
  dpDisc = 9,
  dpQuad = 10,
};

struct TPrimitive {
  std::int32_t Kind = dpLine;
  double Width = 0.0;
  std::string Text;
  // text: insertion point; (height, rotation in degrees); (horizontal code, vertical code)
  std::vector<TDPoint> Points;
};

struct TDLayer {
  std::string Name;
  std::int32_t Kind = dlCopper;
  std::int32_t LayerIndex = -1;  // board layer slot of the copper and holes kinds
  std::vector<TPrimitive> Primitives;
};

struct TDxfExport {
  std::vector<TDLayer> DxfLayers;
  double DxfMinX = 10000.0, DxfMinY = 10000.0, DxfMaxX = -10000.0, DxfMaxY = -10000.0;
  double DxfOriginX = 0.0, DxfOriginY = 0.0;
  // What the header states as the drawing's extents: the design's, grown by half the width of
  // the board outline's line, which reaches that far past its vertices. The origin and the
  // mirror axis stay with the design's.
  double HeadMinX = 10000.0, HeadMinY = 10000.0, HeadMaxX = -10000.0, HeadMaxY = -10000.0;
};

// What the export window holds, as plain values (lengths in internal units).
struct TDxfOptions {
  std::vector<bool> Selected;  // per DxfLayers entry
  bool CB_Pads = true;
  bool CB_Vias = true;
  bool CB_Holes = true;
  bool CB_MtHoles = true;
  bool CB_Text = true;
  bool CB_Tables = true;
  bool CB_Pictures = true;
  int RG_Holes = 0;  // 0 all, 1 plated only, 2 not plated only
  bool CB_Mirror = false;
  bool CB_FlipText = false;
  double Swell = 0.0;          // pmask
  double PasteMargin = 0.0;    // ppaste
  double BorderWidth = 0.03;   // boutlinewidth
  double OffsetX = 0.0;        // Edit3 x UnitFactor
  double OffsetY = 0.0;        // Edit4 x UnitFactor
  double SilkWidth = 0.75;     // silkwidth
  double TableWidth = 0.75;    // tablewidth
  double RecognizeStep = 0.3;  // recognizestep
  std::string MarkFontName = "Arial Black";
  int MarkFontSize = 5;
  LabelMenuChecks Menu;
  // Measures texts (the program hands in its image canvas, tests a recording one); a null maker
  // measures every text as 0 pixels.
  TRasterCanvasMaker RasterCanvas;
};

// --- layers and primitives ---
void BuildDxfLayers(TDxfExport& x, const Board& board, const TMessageLookup& messages);
void InitDxfLayer(TDLayer& layer, int kind, int layerIndex, const std::string& name);
void AddDxfPrimitive(TDLayer& layer, int kind, double width, const std::vector<TDPoint>& points,
                     const std::string& text = {}, bool roundEnds = false);
void TrimDxfLayer(TDLayer& layer);
// The triangles (as index triples, in the polygon's own turning sense) that cover a simple
// polygon by ear clipping; repeated and in-line vertices are tolerated.
std::vector<std::array<std::size_t, 3>> TriangulatePolygon(const std::vector<TDPoint>& points);
// A name DXF takes as a layer name: blanks, full stops, the characters DXF forbids and control
// characters become "_"; an empty name becomes "_".
std::string DxfLayerName(const std::string& name);
// A TEXT value: line breaks and other control characters removed.
std::string DxfTextValue(const std::string& text);
void ComputeDxfExtents(TDxfExport& x, const Board& board, const TDxfOptions& o);
// The layers' names as written: cleaned by DxfLayerName, in code page 1251, and made unique
// (readers take layer names without regard to case) by a "_2", "_3", ... suffix on repeats.
std::vector<std::string> DxfFileLayerNames(const std::vector<TDLayer>& layers);
void ConvertDxfUnits(TDxfExport& x);

// --- board conversion ---
void BuildDxfPrimitives(TDxfExport& x, const Board& board, const TDxfOptions& o);
void VectorizeDxfPicture(TDLayer& layer, const Board& board, const TDxfOptions& o, int slot,
                         double x0, double y0, double x1, double y1);

// --- writer ---
// The whole file, lines ending in CR LF, names and texts in code page 1251.
std::string DxfFileText(const TDxfExport& x, const TDxfOptions& o);
// Writes the file through a temporary file renamed on success. Throws common::FileIoError; the
// target is then left as it was.
void WriteDxfFile(const TDxfExport& x, const TDxfOptions& o, const std::filesystem::path& path);
// The vertices of an arc through three points (inches), 21 of them.
std::vector<TDPoint> DxfArcVertices(const TDPoint& a, const TDPoint& b, const TDPoint& c);

}  // namespace layout
