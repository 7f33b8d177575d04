/*
 * Turns box texts into the coordinates of shapes, points and layer objects, and formats those
 * coordinates back into list lines and grid rows. Values go out through X and Y, and most come
 * back through Apply, which writes a coordinate only when its box was really edited. Grid rows are
 * numbered by LayerObjects, so display and deletion must both take their order from it. The
 * functions work on the document's current part or on a point list the caller owns; here only
 * adding a shape takes an undo snapshot.
 */
#include "symbols/dialogs/shape_dialogs.h"

#include <algorithm>
#include <cmath>

#include "common/libedit/editing.h"
#include "common/numformat.h"
#include "symbols/model/editing.h"

namespace symbols {
namespace {

std::string X(double v, const TDialogUnit& u) { return common::FormatLength(v, u.factor, u.separator); }
std::string Y(double v, const TDialogUnit& u) { return common::FormatLengthY(v, u.factor, u.separator); }

// A coordinate box: kept when it keeps its value, or still shows it as it is (a box shows a
// value rounded to 0.001 of the unit, and writing that back would move what nobody typed);
// raises when it is no number.
void Apply(double& value, std::string_view text, const TDialogUnit& unit, bool negate) {
  if (KeepsValue(text) || text == (negate ? Y(value, unit) : X(value, unit))) return;
  const double v = ReadDialogLength(text, unit);
  // Y boxes count upwards and stored y downwards, so a Y box read as 5 is stored as -5.
  value = negate ? -v : v;
}

// Tests bounds only: an index whose object is no longer in use still passes.
template <class T>
bool InRange(const std::vector<T>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

}  // namespace

// ---- TForm6 / TForm7 ---------------------------------------------------------------------------

TShapeBoxStates ShapeBoxStates(std::int32_t kind) {
  TShapeBoxStates s;
  // Relies on the order of the kinds: those below kShapePolyline are entered through boxes, with
  // X3 and Y3 for an arc alone. A kind above it other than the polygon enables nothing.
  if (kind < kShapePolyline) s.edits = {true, true, true, true, kind == kShapeArc, kind == kShapeArc};
  s.points = kind == kShapePolyline || kind == kShapePolygon;
  return s;
}

std::int32_t AddShapeByCoordinates(ComponentDocument& doc, const TShapeBoxes& b,
                                   std::vector<TDPoint>& points, const TDialogUnit& unit) {
  TERecord* part = CurrentPart(doc);
  if (!part || b.kind < 1 || b.kind > kShapePolygon) return -1;
  const bool poly = b.kind == kShapePolyline || b.kind == kShapePolygon;
  if (poly && points.size() < 2) return -1;  // a polyline needs two points to exist
  // Work goes on in a copy, so a conversion error or a refused shape leaves the caller's points as
  // they were. A box that keeps its value keeps the coordinate copied from that list.
  std::vector<TDPoint> p = points;
  if (!poly) {
    p.resize(3);
    Apply(p[0].x, b.xy[0], unit, false);
    Apply(p[0].y, b.xy[1], unit, true);
    Apply(p[1].x, b.xy[2], unit, false);
    Apply(p[1].y, b.xy[3], unit, true);
    // X3 is read before Y3: a bad X3 leaves both old values, a bad Y3 leaves only y old.
    try {
      Apply(p[2].x, b.xy[4], unit, false);
      Apply(p[2].y, b.xy[5], unit, true);
    } catch (const common::ConversionError&) {
      // The third point only matters to an arc, and the window has always let it pass.
    }
  }
  // Only points the kind uses may give it extent. A line from (0, 0) to (0, 0) is refused even
  // when X3 reads 5.
  const std::size_t used = poly ? p.size() : b.kind == kShapeArc ? 3 : 2;
  if (!libedit::FigureHasExtent(std::span<const TDPoint>(p.data(), used))) return kShapeWithoutExtent;
  points = std::move(p);
  // The layer is made after the last refusal, so a refused shape leaves no empty layer behind.
  NewLayer(doc, *part);
  const std::int32_t slot =
      AddShape(doc, *part, b.kind, points[0].x, points[0].y, points[1].x, points[1].y,
               poly ? 0.0 : points[2].x, poly ? 0.0 : points[2].y);
  // AddShape has taken points 0 and 1; of four points, 2 and 3 are appended here.
  if (poly)
    for (std::size_t i = 2; i < points.size(); ++i)
      AddShapePoint(part->shapes[static_cast<std::size_t>(slot)], points[i].x, points[i].y);
  // Taken once the last point is in, so that one undo step covers the whole shape.
  PushItemSnapshot(doc);
  return slot;
}

std::string PolyPointLine(std::size_t index, TDPoint p, const TDialogUnit& unit,
                          std::string_view unitLabel) {
  std::string s = std::to_string(index) + " - (" + X(p.x, unit);
  s += unitLabel;
  s += "; " + Y(p.y, unit);
  s += unitLabel;
  return s + ")";
}

bool ReadPointBoxes(std::string_view x, std::string_view y, const TDialogUnit& unit, TDPoint& out) {
  try {
    // Both boxes are read before out is written, so a bad Y cannot leave a new x beside an old y.
    const double vx = ReadDialogLength(x, unit);
    const double vy = -ReadDialogLength(y, unit);
    out = {vx, vy};
    return true;
  } catch (const common::ConversionError&) {
    return false;
  }
}

void DeletePoints(std::vector<TDPoint>& points, std::vector<std::size_t> selected) {
  // Erasing from the back keeps the smaller indexes valid, and a duplicate would erase the point
  // that moved into the gap. With five points, {1, 3, 1} becomes {1, 3}; erasing 3 and then 1
  // leaves the old points 0, 2 and 4. Indexes past the end are skipped.
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    if (*it < points.size()) points.erase(points.begin() + static_cast<std::ptrdiff_t>(*it));
}

// ---- TForm4 ------------------------------------------------------------------------------------

int ShapePointsCaptionMessage(std::int32_t kind) {
  if (kind == kShapePolyline) return 47;
  if (kind == kShapePolygon) return 48;
  return 49;
}

std::string ShapePointLine(std::size_t index, TDPoint p, const TDialogUnit& unit) {
  return std::to_string(index) + " - (" + X(p.x, unit) + ";  " + Y(p.y, unit) + ")";
}

void ApplyPointBoxes(TDPoint& p, std::string_view x, std::string_view y, const TDialogUnit& unit) {
  // X is written first, so it stays changed when the Y box raises.
  Apply(p.x, x, unit, false);
  Apply(p.y, y, unit, true);
}

// ---- TForm3 ------------------------------------------------------------------------------------

TELayer* CurrentLayer(ComponentDocument& doc) {
  TERecord* part = CurrentPart(doc);
  if (!part || !InRange(part->layers, doc.currentLayer)) return nullptr;
  TELayer& layer = part->layers[static_cast<std::size_t>(doc.currentLayer)];
  // A slot inside the list may still hold no live layer; flag tells them apart.
  return layer.flag ? &layer : nullptr;
}

std::vector<TLayerObject> LayerObjects(const TELayer& layer) {
  std::vector<TLayerObject> out;
  for (std::int32_t i : layer.pinIndexes) out.push_back({true, i});
  for (std::int32_t i : layer.shapeIndexes) out.push_back({false, i});
  return out;
}

std::vector<TLayerRow> LayerObjectRows(const TERecord& part, const TELayer* layer,
                                       const TDialogUnit& unit, const TLayerRow& header,
                                       const std::string& pinWord, const TKindNames& kinds) {
  std::vector<TLayerRow> rows{header};
  for (const TLayerObject& o : layer ? LayerObjects(*layer) : std::vector<TLayerObject>{}) {
    // The row is added before its index is checked. An object out of range still takes up its row,
    // and later rows keep matching LayerObjects.
    TLayerRow& r = rows.emplace_back();
    if (o.pin) {
      r[0] = pinWord + " " + std::to_string(o.index);
      if (InRange(part.pins, o.index)) {
        const TECont& pin = part.pins[static_cast<std::size_t>(o.index)];
        r[1] = X(pin.x, unit);
        r[2] = Y(pin.y, unit);
      }
      continue;
    }
    if (!InRange(part.shapes, o.index)) continue;
    const TPShape& s = part.shapes[static_cast<std::size_t>(o.index)];
    if (s.kind >= 1 && s.kind <= 10) r[0] = kinds[static_cast<std::size_t>(s.kind - 1)];
    // Point k fills columns 1 + 2k and 2 + 2k, so the third point lands in 5 and 6. A text shows
    // no second point, leaving 3 and 4 empty.
    for (std::size_t k = 0; k < 3 && k < s.points.size(); ++k) {
      if (k == 1 && s.kind == kShapeText) continue;
      if (k == 2 && s.points.size() <= 2) continue;
      r[1 + 2 * k] = X(s.points[k].x, unit);
      r[2 + 2 * k] = Y(s.points[k].y, unit);
    }
  }
  if (rows.size() == 1) rows.emplace_back();
  return rows;
}

void ApplyLayerObjectBoxes(ComponentDocument& doc, TLayerObject object,
                           const std::array<std::string, 6>& xy, const TDialogUnit& unit,
                           platform::Canvas* canvas, double scale) {
  TERecord* part = CurrentPart(doc);
  if (!part) return;
  if (object.pin) {
    if (!InRange(part->pins, object.index)) return;
    TECont& pin = part->pins[static_cast<std::size_t>(object.index)];
    // Boxes apply in order and an error passes to the caller: earlier coordinates stay changed,
    // and a text is then not refitted.
    Apply(pin.x, xy[0], unit, false);
    Apply(pin.y, xy[1], unit, true);
    return;
  }
  if (!InRange(part->shapes, object.index)) return;
  TPShape& s = part->shapes[static_cast<std::size_t>(object.index)];
  for (std::size_t k = 0; k < 3 && k < s.points.size(); ++k) {
    Apply(s.points[k].x, xy[2 * k], unit, false);
    Apply(s.points[k].y, xy[2 * k + 1], unit, true);
  }
  if (s.kind == kShapeText && canvas) FitTextShapeBox(s, *canvas, scale);
}

void DeleteLayerRows(ComponentDocument& doc, std::int32_t top, std::int32_t bottom) {
  TERecord* part = CurrentPart(doc);
  TELayer* layer = CurrentLayer(doc);
  if (!part || !layer || top < 1 || bottom < top) return;
  // The list is taken before anything is removed, so row numbers keep their meaning while the
  // layer shrinks. With pins {4, 7} and shape {0}, rows 2 to 3 remove pin 7 and shape 0. This
  // needs removal to leave the part's other indexes unchanged.
  const std::vector<TLayerObject> objects = LayerObjects(*layer);
  for (std::int32_t row = 1; row <= static_cast<std::int32_t>(objects.size()); ++row) {
    if (row < top || row > bottom) continue;
    const TLayerObject& o = objects[static_cast<std::size_t>(row - 1)];
    if (o.pin) RemoveLayerPin(*part, *layer, o.index);
    else RemoveLayerShape(*part, *layer, o.index);
  }
}

// ---- TForm10 -----------------------------------------------------------------------------------

void ApplyLibraryNames(ComponentDocument& doc, const std::string& name, const std::string& comment) {
  // OK on the names as they were changes nothing: no mark, no closing question.
  if (doc.library.name == name && doc.library.description == comment) return;
  // A difference in either text is enough to get here.
  doc.library.name = name;
  doc.library.description = comment;
  MarkLibraryModified(doc);
}

}  // namespace symbols
