#pragma once
#include <vector>

#include "common/view/view.h"

namespace layout {

// The board views draw through the shared view in the board style: the origin at the middle of
// the canvas, every pixel rounded after adding it, the mirror of the main window applied to X.
using common::TColor;
using common::TDPoint;
using TView = view::TBoardView;
using view::TArc3Geometry;
using view::TViewOptions;

using view::Arc3Geometry;
using view::FadedColor;
using view::ViewArc3;
using view::ViewClear;
using view::ViewCreate;
using view::ViewDone;
using view::ViewEllipse;
using view::ViewEllipseFrame;
using view::ViewFadeColor;
using view::ViewFontAngle;
using view::ViewFrameRect;
using view::ViewInit;
using view::ViewLine;
using view::ViewLine45;
using view::ViewLineTo;
using view::ViewMoveTo;
using view::ViewObround;
using view::ViewPixelX;
using view::ViewPixelY;
using view::ViewPolygon;
using view::ViewPolyline;
using view::ViewRect;
using view::ViewScaledPenWidth;
using view::ViewSetColor;
using view::ViewSetRGB;
using view::ViewSpanVisibleX;
using view::ViewSpanVisibleY;
using view::ViewText;

// The view of the manufacturing exports and their previews.
struct TExportView {
  bool Mirror = false;  // X of every point negated before drawing
  double MinX = 0.0;    // design extents, margins included
  double MaxY = 0.0;
  double MaxX = 0.0;
  double MinY = 0.0;
  TView View;           // copy of a view, centred on the extents
};

// The box of everything on the board, as the board model gathers it (components by their
// extents, trace points, shapes, tables, pours, the outline). An empty board keeps the start
// values, so its box is turned inside out.
struct TDesignExtents {
  double MinX = 10000.0;
  double MinY = 10000.0;
  double MaxX = -10000.0;
  double MaxY = -10000.0;
};

// View copied from the source (canvas, size and scale kept), Mirror stored, the extents grown
// by the margins and the origin put at their centre (X negated when mirrored).
void ExportViewCreate(TExportView& e, const TView& source, bool mirror, double marginX,
                      double marginY, const TDesignExtents& extents);
void ExportViewPenWidth(TExportView& e, double width);
void ExportViewLine(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewMoveTo(TExportView& e, double x, double y);
void ExportViewLineTo(TExportView& e, double x, double y);
void ExportViewArc3(TExportView& e, TDPoint p1, TDPoint p2, TDPoint p3);
void ExportViewFrameRect(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewRect(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewEllipseFrame(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewEllipse(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewObround(TExportView& e, double x1, double y1, double x2, double y2);
void ExportViewPolyline(TExportView& e, const std::vector<TDPoint>& points, int lastIndex);
void ExportViewPolygon(TExportView& e, const std::vector<TDPoint>& points, int lastIndex);

}  // namespace layout
