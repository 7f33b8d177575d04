#pragma once
#include <vector>

#include "common/edit/tool.h"

// Figure entry: two-point figures (a drag from corner to corner), the arc by three points (a drag
// gives its ends, the next release its third point) and polylines and polygons (each release a
// vertex; a release near the first vertex closes the figure, a right release ends it). The
// finished figure goes to the program through its figure target; one undo step each.
namespace edit {

// Image is a picture in the box from corner to corner.
enum class TFigureKind {
  Line, Arrow, Rect, FillRect, Ellipse, FillEllipse, Arc, Polyline, Polygon, Image
};

// What the figure tool shows while a figure is being entered.
struct TFigurePreview {
  TFigureKind kind = TFigureKind::Line;
  // The points fixed so far: the press point of a two-point figure or the arc's first step; the
  // arc's two ends at its third step; the vertices of a polyline or polygon.
  std::vector<TDPoint> fixed;
  TDPoint current;  // the pointer
};

// The program's side: the figure made of its points, and how the one in progress is drawn.
class TFigureTarget {
 public:
  virtual ~TFigureTarget() = default;
  // Two points for the box and line kinds, three for the arc (its ends, then its third point),
  // the vertices for a polyline or polygon (a closed polyline repeats its first vertex).
  virtual void AddFigure(TFigureKind /*kind*/, const std::vector<TDPoint>& /*points*/) {}
  // The same for a target that may make nothing (a picture the user did not choose): false
  // then, and the tool records no step.
  virtual bool MakeFigure(TFigureKind kind, const std::vector<TDPoint>& points) {
    AddFigure(kind, points);
    return true;
  }
  virtual void DrawFigurePreview(platform::Canvas& /*canvas*/, const TViewMapping& /*view*/,
                                 const TFigurePreview& /*preview*/) {}
};

// Where a polyline or polygon is closed on its first vertex.
enum class TFigureClose {
  StepRelease,  // a release that makes a step (far enough from the last vertex) and lands near it
  Release,      // any left release near it, however near the last vertex too
  Press,        // a left press near it (the releases only add vertices)
};

// How "near" is measured.
enum class TDistanceRule {
  PerAxis,    // nearer than the distance in X and in Y
  Euclidean,  // nearer than the distance in a straight line
};

// What the tool shows of the figure in progress: the target draws it (Target), or the tool draws
// one of these itself with an inverting 1-pixel pen, so that it suits an incremental overlay.
enum class TFigurePicture {
  Target,
  Line,      // from the last fixed point to the pointer
  Frame,     // the rectangle from the press to the pointer
  Ellipse,   // the ellipse in that rectangle
  Arc,       // the chord to the pointer, then the arc from its two ends through the pointer
  Polyline,  // the fixed vertices and the segment on to the pointer
  Polygon,   // as Polyline, and from the pointer back to the first vertex once there are two
};

struct TFigureRules {
  // A release ends a step only this far from the step's start in X or in Y...
  double minStep = 1.0;
  // ...or exactly this far too.
  bool minStepInclusive = false;
  // A vertex nearer than this to the first one closes a polyline or polygon.
  double closingDistance = 4.0;
  TFigureClose closeOn = TFigureClose::StepRelease;
  TDistanceRule closeMeasure = TDistanceRule::PerAxis;
  // Closing on the first step's release counts from the press too: a first step that lands that
  // near it ends the figure with no vertex made (it would be a figure of no length).
  bool firstStepCloses = false;
  // A right press ends a polyline or polygon of its vertices (and the right release does
  // nothing); otherwise the right release does.
  bool endOnRightPress = false;
  // A right press drops a figure in progress that it does not end.
  bool dropOnRightPress = false;
  // The arc's third point must be a step from its first end; otherwise from its second.
  bool arcThirdFromFirstEnd = false;
  TFigurePicture picture = TFigurePicture::Target;
};

// The picture of a figure in progress as TFigurePicture names it, inverted, with a pen
// `penWidth` pixels wide (the tool's own drawing takes 1; a target that draws a vertex entry with
// a scaled pen calls this with its width); the canvas is left as it was. Target draws nothing.
void DrawFigurePicture(platform::Canvas& canvas, const TViewMapping& view, TFigurePicture picture,
                       const TFigurePreview& preview, int penWidth = 1);

class TFigureTool : public TTool {
 public:
  TFigureTool(TToolHost& host, TFigureTarget& target, TFigureKind kind, TFigureRules rules = {})
      : host_(host), target_(target), kind_(kind), rules_(rules) {}

  // A left press starts a figure; presses while one is in progress are ignored, but for the
  // closing press and the right press that ends or drops a figure when the rules say so.
  TToolAnswer Press(TMouseButton button, TDPoint at, TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  // A left release ends a step; a right release ends a polyline or polygon of its vertices.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // The figure in progress is dropped; the tool stays chosen (None).
  TToolAnswer Cancel() override;
  // A polyline or polygon is made of its vertices so far; any other figure is dropped.
  TToolAnswer Keep() override;
  // A polyline or polygon with a vertex fixed is a figure of its own; any other is an entry.
  TGestureKind Gesture() const override;
  void DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) override;
  bool Busy() const override { return inProgress_; }

  // The arc has its two ends and waits for its third point.
  bool ArcThirdPoint() const { return inProgress_ && kind_ == TFigureKind::Arc && arcEnds_; }
  TFigurePreview Preview() const;

 private:
  bool FarEnough(TDPoint from, TDPoint at) const;
  bool Near(TDPoint from, TDPoint at) const;
  bool NearFirst(TDPoint at) const;
  bool VertexKind() const { return kind_ == TFigureKind::Polyline || kind_ == TFigureKind::Polygon; }
  TToolAnswer Finish(const std::vector<TDPoint>& points);
  // The polyline or polygon closed on its first vertex.
  TToolAnswer Close();
  TToolAnswer VertexReleased(TDPoint at);

  TToolHost& host_;
  TFigureTarget& target_;
  TFigureKind kind_;
  TFigureRules rules_;
  bool inProgress_ = false;
  bool arcEnds_ = false;          // the arc's first step is done
  TDPoint start_;                 // the step's start: the press, later the last fixed point
  TDPoint arcFirst_;              // the arc's first end
  TDPoint current_;
  std::vector<TDPoint> vertices_;  // a polyline or polygon: empty until its first vertex is fixed
};

}  // namespace edit
