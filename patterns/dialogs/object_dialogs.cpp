/*
 * Carries values between the text boxes of the object dialogs and the current pattern: holes,
 * shapes, the objects of a layer and the library's names. Numbers pass through a TDialogUnit, X
 * and lengths by Len and Read, Y by LenY and ReadY, and the two kinds must not be mixed. Shape
 * points are stored as fractions of the body size, holes and pads as plain coordinates. Functions
 * that take a TPatternEdit commit the pattern and then take a snapshot; those that take just the
 * document leave the snapshot to the caller.
 */
#include "patterns/dialogs/object_dialogs.h"

#include "common/libedit/editing.h"
#include "common/numformat.h"
#include "patterns/model/editing.h"

namespace patterns {
namespace {

template <typename T>
bool InList(const std::vector<T>& list, std::int32_t i) {
  // Objects are kept from slot 1 to the last but one; the first and last slots are not objects. A
  // list of size 5 has the valid indexes 1, 2 and 3, and one of size 2 has none.
  return i >= 1 && static_cast<std::size_t>(i) + 1 < list.size();
}

bool LiveShape(const TComRecord& p, std::int32_t i) {
  // A slot inside the list may still be unused: a kind below 1 marks no shape.
  return InList(p.shapes, i) && p.shapes[static_cast<std::size_t>(i)].kind >= 1;
}

}  // namespace

// ---- The diameters of a mounting hole --------------------------------------------------------

bool DrillWiderThanRing(std::string_view outer, std::string_view hole, const TDialogUnit& unit) {
  try {
    // Equal diameters give false. So does a box that holds no number, since there is nothing to
    // compare.
    return unit.Read(hole) > unit.Read(outer);
  } catch (const common::ConversionError&) {
    return false;
  }
}

int HoleDiameterOfNoSize(std::string_view outer, std::string_view hole, const TDialogUnit& unit) {
  // Tells whether the text was a number; `v` is looked at only after true, so a failed read raises
  // no complaint about size.
  const auto read = [&](std::string_view text, double& v) {
    try {
      v = unit.Read(text);
      return true;
    } catch (const common::ConversionError&) {
      return false;
    }
  };
  double v = 0.0;
  // The outer diameter must be above 0, while a hole of 0 is accepted: "0" outside gives 1, "2"
  // with "-1" gives 2, "2" with "0" gives 0.
  if (read(outer, v) && v <= 0.0) return 1;
  if (read(hole, v) && v < 0.0) return 2;
  return 0;
}

// ---- TForm16 ----------------------------------------------------------------------------------

THoleBoxes HoleBoxes(const TComHole& h, const TDialogUnit& unit) {
  return {unit.Len(h.outerDiameter), unit.Len(h.holeDiameter)};
}

void ApplyHoleProperties(const TPatternEdit& e, const THoleBoxes& b, bool changeMark,
                         const TDialogUnit& unit, std::int32_t opened) {
  // Without changeMark no hole is altered, but the commit and the snapshot below still run.
  if (changeMark) {
    try {
      std::vector<TComHole>& holes = e.doc.current.holes;
      // A copy, not a reference: the opened hole may itself be selected, and the loop would then
      // overwrite the values that later holes are read against.
      const TComHole shown = InList(holes, opened) ? holes[static_cast<std::size_t>(opened)]
                                                   : TComHole{};
      const auto read = [&](const std::string& text, double value) {
        // Without a valid opened hole there is no value to keep, so the text alone decides.
        return InList(holes, opened) ? unit.ReadKeeping(text, value) : unit.Read(text);
      };
      for (std::size_t i = 1; i + 1 < holes.size(); ++i) {
        if (!holes[i].live || !holes[i].selected) continue;
        holes[i].outerDiameter = read(b.outer, shown.outerDiameter);
        holes[i].holeDiameter = read(b.hole, shown.holeDiameter);
      }
    } catch (const common::ConversionError&) {
    }
  }
  CommitCurrentPattern(e.doc);
  e.Snapshot();
}

// ---- TForm6 -----------------------------------------------------------------------------------

void FillHolePlacementBoxes(THolePlacementBoxes& b, const PlacementDefaults& d,
                            const TDialogUnit& unit) {
  // The coordinate boxes are left as they are; only the diameters come from the defaults.
  b.outer = unit.Len(d.holeOuterDiameter);
  b.hole = unit.Len(d.holeDiameter);
}

std::int32_t PlaceHoleByCoordinates(const TPatternEdit& e, const THolePlacementBoxes& b,
                                    const TDialogUnit& unit) {
  PlacementDefaults& d = e.doc.defaults;
  // AddHole is not handed the diameters, so they go into the document's defaults before the call.
  d.holeDiameter = unit.ReadKeeping(b.hole, d.holeDiameter);
  d.holeOuterDiameter = unit.ReadKeeping(b.outer, d.holeOuterDiameter);
  // Text that is no number throws here, before a hole is added, and the caller has to catch it.
  const double x = unit.Read(b.x);
  const double y = unit.ReadY(b.y);
  const std::int32_t slot = AddHole(e.doc, true, x, y);
  CommitCurrentPattern(e.doc);
  e.Snapshot();
  return slot;
}

// ---- TForm2 -----------------------------------------------------------------------------------

std::int32_t AddShapeByCoordinates(const TPatternEdit& e, const TShapeBoxes& b,
                                   const TDialogUnit& unit) {
  // Kinds count from 1 and list rows from 0, so row 2 is kind 3. No selection (-1) or a row past
  // the names falls back to kind 1.
  const std::int32_t kind =
      (b.listIndex < 0 || b.listIndex >= static_cast<std::int32_t>(kShapeKindNames.size()))
          ? 1
          : b.listIndex + 1;
  std::array<double, 6> v{};
  // Even places hold X and odd ones Y, so v[4] and v[5] are the third point.
  for (std::size_t i = 0; i < 6; ++i) v[i] = i % 2 ? unit.ReadY(b.xy[i]) : unit.Read(b.xy[i]);
  const common::TDPoint points[3] = {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}};
  // The third point counts for an arc alone; for other kinds it must not lend extent to two
  // coinciding points. The test comes before AddShape, so a refused figure leaves the pattern
  // unchanged.
  if (!libedit::FigureHasExtent(std::span<const common::TDPoint>(points, kind == common::skArc3 ? 3 : 2)))
    return kShapeWithoutExtent;
  const std::int32_t slot = AddShape(e.doc, kind, v[0], v[1], v[2], v[3], v[4], v[5]);
  CommitCurrentPattern(e.doc);
  e.Snapshot();
  return slot;
}

// ---- TForm17 ----------------------------------------------------------------------------------

std::array<std::string, 6> ShapePointBoxes(const TComRecord& p, const TComShape& s,
                                           const TDialogUnit& unit) {
  // A fraction times the body size gives the coordinate: 0.25 on a body 8 wide shows 2. The last
  // two boxes stay empty unless the shape is an arc.
  std::array<std::string, 6> xy{unit.Len(s.x1 * p.bodyWidth), unit.LenY(s.y1 * p.bodyHeight),
                                unit.Len(s.x2 * p.bodyWidth), unit.LenY(s.y2 * p.bodyHeight)};
  if (s.kind == common::skArc3) {
    xy[4] = unit.Len(s.x3 * p.bodyWidth);
    xy[5] = unit.LenY(s.y3 * p.bodyHeight);
  }
  return xy;
}

void ApplyShapePointBoxes(TComRecord& p, TComShape& s, const std::array<std::string, 6>& xy,
                          const TDialogUnit& unit) {
  // The order must match that of the boxes, X and Y in turn, since one index serves both.
  double* fields[6] = {&s.x1, &s.y1, &s.x2, &s.y2, &s.x3, &s.y3};
  // Made from the same point and unit as the boxes were, so equal text means an untouched box.
  // Reading it back could move the point, as text may carry fewer digits than the stored fraction.
  const std::array<std::string, 6> shown = ShapePointBoxes(p, s, unit);
  // Every box is read before any point moves: one that holds no number changes nothing.
  std::array<double, 6> read{};
  // Starts from the present values, so the boxes skipped below write back what was there.
  for (std::size_t i = 0; i < 6; ++i) read[i] = *fields[i];
  for (std::size_t i = 0; i < 6; ++i) {
    // A box still showing its point as it is leaves the point exactly where it is.
    if (KeepsValue(xy[i]) || (!shown[i].empty() && xy[i] == shown[i])) continue;
    const double value = i % 2 ? unit.ReadY(xy[i]) : unit.Read(xy[i]);
    // The reverse of ShapePointBoxes: 2 on a body 8 wide is stored as 0.25.
    const double size = i % 2 ? p.bodyHeight : p.bodyWidth;
    // A body of no size holds no fractions; the point keeps its value rather than turn infinite.
    if (size > 0.0) read[i] = value / size;
  }
  for (std::size_t i = 0; i < 6; ++i) *fields[i] = read[i];
}

bool ApplyShapePoints(const TPatternEdit& e, std::int32_t index,
                      const std::array<std::string, 6>& xy, const TDialogUnit& unit) {
  TComRecord& p = e.doc.current;
  // A slot without a live shape returns before the commit, so no snapshot is taken for it.
  if (!LiveShape(p, index)) return false;
  ApplyShapePointBoxes(p, p.shapes[static_cast<std::size_t>(index)], xy, unit);
  CommitCurrentPattern(e.doc);
  e.Snapshot();
  return true;
}

// ---- TForm10 ----------------------------------------------------------------------------------

TComLayer* CurrentPatternLayer(PatternDocument& doc) {
  std::vector<TComLayer>& layers = doc.current.layers;
  if (doc.currentLayer < 0 || static_cast<std::size_t>(doc.currentLayer) >= layers.size())
    return nullptr;
  TComLayer& l = layers[static_cast<std::size_t>(doc.currentLayer)];
  // The pointer leads into doc.current.layers and holds only until that vector is resized or
  // replaced.
  return l.alive ? &l : nullptr;
}

std::vector<std::int32_t> LayerRowKeys(const TComLayer& layer) {
  std::vector<std::int32_t> keys;
  // A key is the place in the layer's own index list, not the slot in the pattern. Two pads and a
  // shape give 0, 1 and kShapeRowKey for rows 1, 2 and 3, in the order LayerObjectRows and
  // DeleteLayerRows also follow.
  for (std::size_t i = 0; i < layer.padIndexes.size(); ++i) keys.push_back(static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < layer.shapeIndexes.size(); ++i)
    keys.push_back(kShapeRowKey + static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < layer.holeIndexes.size(); ++i)
    keys.push_back(kHoleRowKey + static_cast<std::int32_t>(i));
  return keys;
}

std::vector<TLayerRow> LayerObjectRows(const TComRecord& p, const TComLayer* layer,
                                       const TDialogUnit& unit, const TLayerTexts& texts) {
  std::vector<TLayerRow> rows{{texts.object, "X1", "Y1", "X2", "Y2", "X3", "Y3"}};
  if (layer != nullptr) {
    for (std::int32_t i : layer->padIndexes) {
      // An index that names no pad still gets a row, from an empty pad, or the later rows would no
      // longer match their keys.
      const TContact c = InList(p.pads, i) ? p.pads[static_cast<std::size_t>(i)] : TContact{};
      // The pad's number as the panel and the pad window show it, not its slot.
      rows.push_back({texts.pad + " " + c.numberText, unit.Len(c.x), unit.LenY(c.y)});
    }
    for (std::int32_t i : layer->shapeIndexes) {
      const TComShape s = InList(p.shapes, i) ? p.shapes[static_cast<std::size_t>(i)] : TComShape{};
      const std::array<std::string, 6> xy = ShapePointBoxes(p, s, unit);
      // Kinds 1 to 6 take the text one place lower; any other value gets an empty name.
      const std::string kind = s.kind >= 1 && s.kind <= 6 ? texts.kinds[static_cast<std::size_t>(s.kind - 1)]
                                                          : std::string();
      rows.push_back({kind, xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]});
    }
    for (std::int32_t i : layer->holeIndexes) {
      const TComHole h = InList(p.holes, i) ? p.holes[static_cast<std::size_t>(i)] : TComHole{};
      // A hole has no second point, so its diameters use the X2 and Y2 columns, both through Len
      // because they are lengths.
      rows.push_back({texts.hole, unit.Len(h.x), unit.LenY(h.y), unit.Len(h.outerDiameter),
                      unit.Len(h.holeDiameter)});
    }
  }
  // With no layer or an empty one, a blank row follows the heading; LayerRowKeys gives no key for
  // it.
  if (rows.size() == 1) rows.emplace_back();
  return rows;
}

void ApplyLayerRowBoxes(PatternDocument& doc, const TComLayer& layer, std::int32_t key,
                        const std::array<std::string, 6>& xy, const TDialogUnit& unit) {
  TComRecord& p = doc.current;
  auto set = [&](double& field, std::size_t box, bool y) {
    if (!KeepsValue(xy[box]))
      field = y ? unit.ReadYKeeping(xy[box], field) : unit.ReadKeeping(xy[box], field);
  };
  // Tested from the highest key range down, so that a hole's key is not taken for a shape's or a
  // pad's.
  if (key >= kHoleRowKey) {
    const std::size_t at = static_cast<std::size_t>(key - kHoleRowKey);
    // A key past the list, or an entry naming no hole, returns before the commit and the modified
    // mark.
    if (at >= layer.holeIndexes.size() || !InList(p.holes, layer.holeIndexes[at])) return;
    TComHole& h = p.holes[static_cast<std::size_t>(layer.holeIndexes[at])];
    set(h.x, 0, false);
    set(h.y, 1, true);
    set(h.outerDiameter, 2, false);
    set(h.holeDiameter, 3, false);
  } else if (key >= kShapeRowKey) {
    const std::size_t at = static_cast<std::size_t>(key - kShapeRowKey);
    if (at >= layer.shapeIndexes.size() || !InList(p.shapes, layer.shapeIndexes[at])) return;
    ApplyShapePointBoxes(p, p.shapes[static_cast<std::size_t>(layer.shapeIndexes[at])], xy, unit);
  } else if (key >= 0) {
    const std::size_t at = static_cast<std::size_t>(key);
    if (at >= layer.padIndexes.size() || !InList(p.pads, layer.padIndexes[at])) return;
    TContact& c = p.pads[static_cast<std::size_t>(layer.padIndexes[at])];
    set(c.x, 0, false);
    set(c.y, 1, true);
  } else {
    return;
  }
  CommitCurrentPattern(doc);
  MarkLibraryModified(doc);
}

std::size_t DeleteLayerRows(const TPatternEdit& e, std::int32_t top, std::int32_t bottom) {
  TComLayer* layer = CurrentPatternLayer(e.doc);
  if (layer == nullptr) return 0;
  TComRecord& p = e.doc.current;
  std::size_t deleted = 0;
  // Row 0 is the heading. The count runs on through pads, shapes and holes, in the order of
  // LayerObjectRows.
  std::int32_t row = 1;
  auto walk = [&](std::vector<std::int32_t>& list, auto erase) {
    std::size_t k = 0;
    while (k < list.size()) {
      // `row` counts the rows as they were shown, so it advances after a deletion too, while k
      // stays. With 3 pads and 1 shape, rows 2 to 4 delete pads 2 and 3, both at place 1, and then
      // the shape at place 0.
      if (row >= top && row <= bottom) {
        erase(p, *layer, list[k]);  // the next entry moves into place k
        ++deleted;
      } else {
        ++k;
      }
      ++row;
    }
  };
  walk(layer->padIndexes, DeleteLayerPad);
  walk(layer->shapeIndexes, DeleteLayerShape);
  walk(layer->holeIndexes, DeleteLayerHole);
  // A range that hits no object leaves no commit and no snapshot behind.
  if (deleted > 0) {
    CommitCurrentPattern(e.doc);
    e.Snapshot();
  }
  return deleted;
}

// ---- TForm11 ----------------------------------------------------------------------------------

void ApplyLibraryNames(PatternDocument& doc, const std::string& name, const std::string& comment) {
  // OK on the names as they were changes nothing: no mark, no closing question.
  if (doc.library.name == name && doc.library.comment == comment) return;
  // A change to either text stores both. The current pattern is not involved, so there is nothing
  // to commit.
  doc.library.name = name;
  doc.library.comment = comment;
  MarkLibraryModified(doc);
}

}  // namespace patterns
