#pragma once
#include <cstdint>
#include <string>

#include "common/color.h"
#include "common/pattern.h"
#include "sheets/field.h"

namespace vqtest {

// Gives every field it is handed a value no other field of the model has, within what the file
// codec holds, so that a field read into or written from the wrong member cannot go unseen.
// Flags become true: the models' flags start false, so a flag that is lost shows.
class DistinctValues {
 public:
  template <class... T> void Ints(T&... v) { ((v = static_cast<T>(Next())), ...); }
  template <class... T> void Reals(T&... v) { ((v = Next() + 0.125), ...); }
  template <class... T> void Strings(T&... v) { ((v = "v" + std::to_string(Next())), ...); }
  template <class... T> void Colors(T&... v) {
    ((v = static_cast<common::TColor>(Next() * 0x010307 & 0xFFFFFF)), ...);
  }
  template <class... T> void Flags(T&... v) { ((v = true), ...); }
  std::int32_t Next() { return ++n_; }

 private:
  std::int32_t n_ = 0;
};

// A pattern record with every stored field distinct, two entries in each list.
inline void FillDistinct(DistinctValues& d, common::TComRecord& p) {
  auto points = [&](std::vector<common::TDPoint>& pts) {
    pts.resize(2);
    for (common::TDPoint& pt : pts) d.Reals(pt.x, pt.y);
  };
  d.Ints(p.kind, p.count1, p.count2, p.padShape);
  d.Flags(p.flags[0], p.flags[1], p.flags[2], p.flags[3], p.surface);
  d.Reals(p.spacing1, p.spacing2, p.bodyWidth, p.bodyHeight, p.padWidth, p.padHeight, p.padHole);
  d.Strings(p.name);
  points(p.padPolygon);
  p.pads.resize(2);
  for (common::TContact& c : p.pads) {
    d.Flags(c.orientation, c.surface, c.followsDefaults);
    d.Ints(c.number, c.shape);
    d.Reals(c.x, c.y, c.width, c.height, c.hole);
    d.Strings(c.numberText, c.comment);
    points(c.polygon);
  }
  p.shapes.resize(2);
  for (common::TComShape& s : p.shapes) {
    d.Ints(s.kind);
    d.Reals(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
  }
  p.holes.resize(2);
  for (common::TComHole& h : p.holes) {
    d.Flags(h.live);
    d.Reals(h.x, h.y, h.outerDiameter, h.holeDiameter);
  }
  p.layers.resize(2);
  for (common::TComLayer& l : p.layers) {
    d.Flags(l.alive);
    d.Ints(l.number);
    for (auto* v : {&l.padIndexes, &l.shapeIndexes, &l.holeIndexes}) {
      v->resize(2);
      for (std::int32_t& i : *v) d.Ints(i);
    }
  }
}

// A table of either program: two columns and three rows, each width, height and cell text its own.
template <class Table> void FillDistinctCells(DistinctValues& d, Table& t) {
  t.columnWidths.resize(2);
  t.rowHeights.resize(3);
  for (double& w : t.columnWidths) d.Reals(w);
  for (double& h : t.rowHeights) d.Reals(h);
  t.cells.assign(2, std::vector<sheets::TSField>(3));
  for (auto& column : t.cells) {
    for (sheets::TSField& f : column) d.Strings(f.text);
  }
}

}  // namespace vqtest
