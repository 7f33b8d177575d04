/*
 * Moves pad and mounting hole sizes between the dialogs' text boxes and the model. The apply
 * functions read the boxes into temporary values, check them, and write to the component, the pad
 * or the placement defaults only once nothing was refused. The size rules are kept apart from the
 * reading, so values that come from elsewhere can be held to them as well. After a write to a
 * component or pad, the defaults are passed on to the pads, the extents are recomputed, and a
 * comparison with the earlier state tells whether anything changed.
 */
#include "layout/dialogs/pad_dialogs.h"

#include <algorithm>

#include "layout/board/components.h"

namespace layout {
namespace {

// Both arrays list the boxes as width, height, hole. ReadPadBoxes and PadValuesError index them by
// that order, so it must not change.
constexpr const char* kSharedNames[3] = {"Edit1", "Edit2", "Edit3"};    // TForm19
constexpr const char* kPadNames[3] = {"Edit3", "Edit4", "Edit5"};       // TForm25, TForm32

}  // namespace

std::optional<TBoxError> ReadPadBoxes(const TPadBoxes& boxes, const char* const names[3],
                                      const TLengthUnit& unit, const TPadValues& filled,
                                      TPadValues& out) {
  TPadValues v;
  // A combo index outside the list is pulled to its nearest end: -1 becomes 0 and 5 becomes 3.
  v.shape = std::clamp(boxes.shape, 0, 3);
  v.surface = boxes.mounting != 0;
  if (auto e = ReadLengthBox(boxes.width, names[0], unit, v.width, true, filled.width)) return e;
  if (auto e = ReadLengthBox(boxes.height, names[1], unit, v.height, true, filled.height))
    return e;
  if (auto e = ReadLengthBox(boxes.hole, names[2], unit, v.hole, false, filled.hole)) return e;
  // The sizes are checked against each other only after all three have been read. The caller's
  // values are written last, so a refusal leaves them untouched.
  if (auto e = PadValuesError(v, names)) return e;
  out = v;
  return std::nullopt;
}

std::optional<TBoxError> PadValuesError(const TPadValues& v, const char* const names[3]) {
  // Written as a negated comparison so that a NaN, for which every ordering test is false, is
  // refused too. The same form is used for the height and the hole.
  if (!(v.width > 0.0)) return TBoxError{names[0], kMsgSizeNotPositive};
  if (!(v.height > 0.0)) return TBoxError{names[1], kMsgSizeNotPositive};
  if (!(v.hole >= 0.0)) return TBoxError{names[2], kMsgSizeNotPositive};
  // A surface pad has no drill; a through pad's drill must leave copper around it.
  if (!v.surface && v.hole >= std::min(v.width, v.height))
    return TBoxError{names[2], kMsgHoleTooLarge};
  return std::nullopt;
}

TPadBoxes PadBoxes(std::int32_t shape, bool surface, double width, double height, double hole,
                   const TLengthUnit& unit) {
  return {shape, surface ? 1 : 0, LengthText(width, unit), LengthText(height, unit),
          LengthText(hole, unit)};
}

TPadValues StandardPadValues(const common::TComRecord& standard) {
  return {standard.padShape, standard.surface, standard.padWidth, standard.padHeight,
          standard.padHole};
}

// The mirror works on a copy of the whole pad, not on the bare polygon, because it depends on the
// pad's own turn. Only the polygon is handed back, and the pad passed in stays as it was.
std::vector<TDPoint> StandardPolygonOnPad(const common::TComRecord& standard, const TComponent& c,
                                          const common::TContact& pad) {
  // The standard's polygon on a copy of the pad, mirrored as turning the part over mirrors it.
  common::TContact placed = pad;
  // Set before the mirror, so that the standard's vertices are the ones mirrored.
  placed.polygon = standard.padPolygon;
  if (c.bottomSide) common::MirrorPadX(placed);
  return placed.polygon;
}

TPadBoxes StandardPadBoxes(const common::TComRecord& standard, const TLengthUnit& unit) {
  return PadBoxes(standard.padShape, standard.surface, standard.padWidth, standard.padHeight,
                  standard.padHole, unit);
}

bool ApplyPadParameters(Board& board, int component, const TPadBoxes& boxes,
                        const std::vector<TDPoint>& polygon, bool applyToAll,
                        const TLengthUnit& unit, std::optional<TBoxError>& error,
                        const std::optional<TPadValues>& filled) {
  // Cleared first, so a false return with no error means a missing component or no change, and a
  // false return with an error means a refused box.
  error.reset();
  TComponent* c = LiveComponent(board, component);
  if (!c) return false;
  TPadValues v;
  // The component's present sizes stand behind the boxes unless the caller passes others, for
  // example after picking a standard.
  const TPadValues shown{c->padShape, c->surface != 0, c->padWidth, c->padHeight, c->padHole};
  if ((error = ReadPadBoxes(boxes, kSharedNames, unit, filled.value_or(shown), v))) return false;
  // A full copy taken before the first write. It supplies the old polygon to ApplyPadDefaults and
  // the state for the final comparison.
  const TComponent before = *c;
  c->surface = v.surface;
  c->padShape = v.shape;
  c->padWidth = v.width;
  c->padHeight = v.height;
  c->padHole = v.hole;
  c->padPolygon = polygon;
  // The first and last entries of the pad list are skipped, and ApplyPadProperties refuses the
  // same two. With 4 entries, pads 1 and 2 are set. Adding to i instead of subtracting from the
  // size keeps an empty list from wrapping around.
  if (applyToAll)
    for (std::size_t i = 1; i + 1 < c->pads.size(); ++i) c->pads[i].followsDefaults = true;
  ApplyPadDefaults(*c, before.padPolygon);
  ComputeComponentExtents(*c);
  // The pads are compared as well as the defaults, since applying to all can alter pads while the
  // default sizes stay the same.
  return c->surface != before.surface || c->padShape != before.padShape ||
         c->padWidth != before.padWidth || c->padHeight != before.padHeight ||
         c->padHole != before.padHole || c->padPolygon != before.padPolygon ||
         c->pads != before.pads;
}

TPadPropertyBoxes PadPropertyBoxes(const common::TContact& pad, const TLengthUnit& unit) {
  TPadPropertyBoxes b;
  b.Edit1 = pad.numberText;
  b.Edit2 = pad.comment;
  b.ComboBox1 = pad.orientation ? 1 : 0;
  b.CheckBox1 = pad.followsDefaults;
  b.pad = PadBoxes(pad.shape, pad.surface, pad.width, pad.height, pad.hole, unit);
  return b;
}

bool ApplyPadProperties(Board& board, int component, int pad, const TPadPropertyBoxes& boxes,
                        const std::vector<TDPoint>& polygon, const TLengthUnit& unit,
                        std::optional<TBoxError>& error, const std::optional<TPadValues>& filled) {
  error.reset();
  TComponent* c = LiveComponent(board, component);
  // Only entries between the first and the last can be edited. With 4 entries, pad 3 is refused
  // because 3 + 1 reaches the size.
  if (!c || pad < 1 || static_cast<std::size_t>(pad) + 1 >= c->pads.size()) return false;
  TPadValues v;
  const common::TContact& own = c->pads[static_cast<std::size_t>(pad)];
  const TPadValues shown{own.shape, own.surface != 0, own.width, own.height, own.hole};
  // With the defaults followed, v stays unread and is not used below, so unreadable text in the
  // disabled boxes cannot block OK.
  if (!boxes.CheckBox1 &&
      (error = ReadPadBoxes(boxes.pad, kPadNames, unit, filled.value_or(shown), v)))
    return false;
  const std::vector<common::TContact> before = c->pads;
  common::TContact& p = c->pads[static_cast<std::size_t>(pad)];
  p.numberText = boxes.Edit1;
  p.comment = boxes.Edit2;
  p.orientation = boxes.ComboBox1 != 0;
  p.followsDefaults = boxes.CheckBox1;
  if (!boxes.CheckBox1) {
    p.width = v.width;
    p.height = v.height;
    p.hole = v.hole;
    p.polygon = polygon;
    p.shape = v.shape;
    p.surface = v.surface;
  }
  // A pad on the bottom side holds its mirror across the part along the axis its own turn puts
  // there; turned the other way, that axis changes: the pad goes back to the top side's image
  // under its old turn and is mirrored again under the new one (its place stays).
  const bool turned = p.orientation;
  if (c->bottomSide && turned != before[static_cast<std::size_t>(pad)].orientation) {
    p.orientation = !turned;
    common::MirrorPadX(p);
    p.orientation = turned;
    common::MirrorPadX(p);
  }
  // Runs after followsDefaults and the turn are stored, as those are what the pad now has to be
  // brought in line with. The extents come last because they depend on the final pads.
  ApplyPadDefaults(*c);
  ComputeComponentExtents(*c);
  return c->pads != before;
}

TPlacementBoxes PlacementBoxes(const TPlacementDefaults& d, const TLengthUnit& unit) {
  return {PadBoxes(d.PlacePadShape, d.PlacePadSurface, d.PlacePadWidth, d.PlacePadHeight,
                   d.PlacePadHole, unit),
          LengthText(d.PlaceHoleOuter, unit), LengthText(d.PlaceHoleInner, unit)};
}

std::optional<TBoxError> ApplyPlacementDefaults(const TPlacementBoxes& boxes,
                                                const std::vector<TDPoint>& polygon,
                                                const TLengthUnit& unit,
                                                TPlacementDefaults& d) {
  TPadValues v;
  const TPadValues shown{d.PlacePadShape, d.PlacePadSurface, d.PlacePadWidth, d.PlacePadHeight,
                         d.PlacePadHole};
  if (auto e = ReadPadBoxes(boxes.pad, kPadNames, unit, shown, v)) return e;
  double outer = 0.0;
  double inner = 0.0;
  if (auto e = ReadLengthBox(boxes.Edit6, "Edit6", unit, outer, true, d.PlaceHoleOuter)) return e;
  if (auto e = ReadLengthBox(boxes.Edit7, "Edit7", unit, inner, true, d.PlaceHoleInner)) return e;
  // Positional initialisation: the order must match the field order of TPlacementDefaults.
  // Building a complete candidate lets the rules see all the values together before the caller's
  // settings are replaced.
  const TPlacementDefaults taken{v.shape, v.surface, v.width, v.height, v.hole, polygon, outer, inner};
  if (auto e = PlacementDefaultsError(taken)) return e;
  d = taken;
  return std::nullopt;
}

std::optional<TBoxError> PlacementDefaultsError(const TPlacementDefaults& d) {
  const TPadValues pad{d.PlacePadShape, d.PlacePadSurface, d.PlacePadWidth, d.PlacePadHeight,
                       d.PlacePadHole};
  // The pad is judged before the mounting hole, so when both are wrong the pad's box is the one
  // named.
  if (auto e = PadValuesError(pad, kPadNames)) return e;
  if (!(d.PlaceHoleOuter > 0.0)) return TBoxError{"Edit6", kMsgSizeNotPositive};
  if (!(d.PlaceHoleInner > 0.0)) return TBoxError{"Edit7", kMsgSizeNotPositive};
  // An outer diameter of 3 accepts a drill of 3 but refuses 3.5, and the drill's box is named. A
  // pad's hole rule is stricter, as it refuses equality on a through pad.
  if (d.PlaceHoleInner > d.PlaceHoleOuter) return TBoxError{"Edit7", kMsgHoleTooLarge};
  return std::nullopt;
}

}  // namespace layout
