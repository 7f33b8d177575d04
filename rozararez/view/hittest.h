#pragma once

namespace rozararez {

// The geometry every hit test of the schematic is built on. The tolerances follow the zoom of
// the main view: mainScale is its scale, so that the margin stays two pixels on the screen.

// Euclidean distance; 0 for equal points.
double PointDistance(double x1, double y1, double x2, double y2);
// P strictly inside the box of the segment grown on every side by 1 + 2 / mainScale.
bool PointNearSegmentBox(double px, double py, double x1, double y1, double x2, double y2,
                         double mainScale);
// P within the segment's grown box and closer than the tolerance to its line.
bool PointNearSegment(double px, double py, double x1, double y1, double x2, double y2,
                      double tolerance, double mainScale);
// P near the arc from (x1, y1) through (x2, y2) to (x3, y3): within the box tolerance of an end
// point, or within 1 + 2 / mainScale of the circle on the middle point's side of the chord.
bool PointOnArc3(double px, double py, double x1, double y1, double x2, double y2, double x3,
                 double y3, double mainScale);
// value := max(value, min(a, b) + margin), then min(value, max(a, b) - margin).
void ClampToSpan(double& value, double a, double b, double margin);

}  // namespace rozararez
