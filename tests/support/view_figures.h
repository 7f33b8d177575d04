#pragma once
// The figures every program's view draws alike by name, drawn with awkward coordinates (halves
// at every scale, corners either way round, arcs of every kind) for the saved pictures.
#include <ostream>
#include <vector>

#include "common/view/view.h"
#include "platform/recording_canvas.h"
#include "tests/support/picture_record.h"

namespace vqtest {

inline void Step(std::ostream& out, platform::RecordingCanvas& c, const char* what) {
  out << " " << what << '\n';
  TakeCalls(out, c);
}

inline void DrawLines(std::ostream& out, platform::RecordingCanvas& c, view::TView& v) {
  view::ViewLine(v, 0.5, 1.5, 100.25, -33.5);
  view::ViewLine(v, -10.2, 3.3, -10.2, 3.3);
  Step(out, c, "line");
  view::ViewMoveTo(v, 3.5, 7.5);
  view::ViewLineTo(v, 40.5, 7.5);
  view::ViewLineTo(v, 40.5, 81.25);
  Step(out, c, "moveto");
}

inline void DrawBoxesArcsAndLists(std::ostream& out, platform::RecordingCanvas& c,
                                  view::TView& v) {
  view::ViewFrameRect(v, -20.5, -10.5, 30.5, 40.5);
  Step(out, c, "frame");
  view::ViewRect(v, 30.5, 40.5, -20.5, -10.5);
  Step(out, c, "rect");
  view::ViewEllipse(v, -5.5, -5.5, 5.5, 7.5);
  Step(out, c, "ellipse");
  view::ViewEllipseFrame(v, 2.5, 3.5, 12.5, 9.5);
  Step(out, c, "ellipseframe");
  const view::TDPoint arcs[][3] = {
      {{0, 0}, {10, 10}, {20, 0}},                    // bulging down
      {{20, 0}, {10, 10}, {0, 0}},                    // the other way round
      {{0, 0}, {7.5, -7.5}, {15, 0}},                 // bulging up
      {{0, 0}, {50, 0.001}, {100, 0}},                // nearly straight: a huge radius
      {{0, 0}, {50, 0}, {100, 0}},                    // straight
      {{1, 1}, {1.5, 1.2}, {2, 1}},                   // close points: the centre pulled in
      {{0, 0}, {0, 0}, {0, 0}},                       // one point
      {{10.5, 3.25}, {33.5, 40.75}, {5.5, 60.5}},
  };
  for (const auto& a : arcs) view::ViewArc3(v, a[0], a[1], a[2]);
  Step(out, c, "arc3");
  const std::vector<view::TDPoint> pts{{0, 0}, {10.5, 2.5}, {20.25, -7.5}, {-3.5, 15.5}};
  view::ViewPolyline(v, pts, 3);
  view::ViewPolyline(v, pts, 1);
  view::ViewPolyline(v, pts, 9);
  view::ViewPolyline(v, pts, -1);
  view::ViewPolyline(v, {}, 3);
  Step(out, c, "polyline");
  view::ViewPolygon(v, pts, 3);
  view::ViewPolygon(v, pts, 2);
  view::ViewPolygon(v, pts, -1);
  Step(out, c, "polygon");
}

inline void DrawObrounds(std::ostream& out, platform::RecordingCanvas& c, view::TView& v) {
  view::ViewObround(v, 0, 0, 10, 30);      // tall
  view::ViewObround(v, 10, 30, 0, 0);      // corners the other way
  view::ViewObround(v, 0, 0, 30.5, 10.5);  // wide
  view::ViewObround(v, 5, 5, 15, 15);      // round
  view::ViewObround(v, -3.3, 1.1, 4.4, 2.7);
  Step(out, c, "obround");
}

inline void DrawArrows(std::ostream& out, platform::RecordingCanvas& c, view::TView& v) {
  view::ViewArrow(v, 0, 0, 30.5, 10.5, 4);
  view::ViewArrow(v, 10, 10, 10, -20, 3.5);
  view::ViewArrow(v, 5, 5, 5, 5, 2);
  Step(out, c, "arrow");
}

}  // namespace vqtest
