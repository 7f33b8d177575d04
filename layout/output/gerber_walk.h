#pragma once
#include <vector>

#include "layout/output/gerber.h"

// One walk of the board for the picked Gerber layers. The walk alone decides what each layer
// holds and in which order it comes; a sink turns each object into its output: the command
// list of the file, or the preview's picture. Both outputs thus show the same board.
namespace layout {

// Whose width rule a line or an outline follows. The file strokes every one of them with a
// round aperture of its width; the preview's pen follows the rule of each kind (a pour's lines
// a little wider, filled conductor shapes and the board outlined thinly), and a table frame
// starts with a move of its own in the file.
enum class TStroke { Trace, Pour, Marking, Shape, Fill, Table, Border };

class TGerberSink {
 public:
  virtual ~TGerberSink() = default;
  // A line from a to b (a segment of the file: no move when the pen is already at a).
  virtual void Segment(const TDPoint& a, const TDPoint& b, double width, TStroke use) = 0;
  // An open chain that always starts with a move.
  virtual void Path(const std::vector<TDPoint>& points, double width, TStroke use) = 0;
  // The outline of the box a..b.
  virtual void FrameRect(const TDPoint& a, const TDPoint& b, double width, TStroke use) = 0;
  virtual void Arc(const TDPoint& a, const TDPoint& b, const TDPoint& c, double width,
                   TStroke use) = 0;
  virtual void EllipseFrame(const TDPoint& a, const TDPoint& b, double width, TStroke use) = 0;
  virtual void FilledRect(const TDPoint& a, const TDPoint& b, double width, TStroke use) = 0;
  // The ellipse in the box a..b; the file flashes an aperture of the given width and height.
  virtual void FilledEllipse(const TDPoint& a, const TDPoint& b, double apertureWidth,
                             double apertureHeight, double width, TStroke use) = 0;
  virtual void Polygon(const std::vector<TDPoint>& points, double width, TStroke use) = 0;
  // A disc of diameter d at (x, y) with a hole of the given diameter (0: none).
  virtual void Disc(double x, double y, double d, double hole) = 0;
  // Pad i of the component, grown by grow along both axes; with its hole when hole is set.
  virtual void Pad(const TComponent& c, int i, double grow, bool hole) = 0;
  // The runs of texts and pictures found so far.
  virtual void Runs(const std::vector<TRasterRun>& runs) = 0;
  virtual void HoleSymbol(const TDrillHole& h, int symbol) = 0;
};

// Walks the board for the picked layers in the order of the file. In drill-mark mode only the
// hole symbols come, and the marking result is returned.
TMarkingResult WalkGerberLayers(TGerberExport& g, const Board& board, const TGerberOptions& o,
                                const TLayerFlags& f, TGerberSink& sink);

}  // namespace layout
