#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "patterns/dialogs/pad_dialogs.h"

// The mounting-hole, shape, point, layer-object and library-name windows of the pattern editor:
// their box texts and what their buttons do, as plain functions. Boxes that keep their value and
// the conversion errors follow pad_dialogs.h.
namespace patterns {

// Shape kinds 1 .. 6 by list position.
inline constexpr std::array<const char*, 6> kShapeKindNames{
    "Линия", "Прямоугольник", "Эллипс", "Залитый прям.", "Залитый эллипс", "Дуга"};

// ---- The diameters of a mounting hole --------------------------------------------------------

// Whether the drill's box asks for a drill wider than the ring's box: no hole at all, wherever
// the two are typed. Boxes that are no number yet decide nothing (the window says so itself).
bool DrillWiderThanRing(std::string_view outer, std::string_view hole, const TDialogUnit& unit);
// Which diameter box asks for a hole of no size: a ring of none or less (nothing would be drawn
// or could be picked), a drill below none. 1 the ring's, 2 the drill's, 0 neither.
int HoleDiameterOfNoSize(std::string_view outer, std::string_view hole, const TDialogUnit& unit);

// ---- TForm16 "Свойства отверстия" -----------------------------------------------------------

struct THoleBoxes {
  std::string outer;  // Edit1
  std::string hole;   // Edit2
};
THoleBoxes HoleBoxes(const TComHole& h, const TDialogUnit& unit);
// OK: with the change mark every selected live hole takes both diameters (a box that is no
// number ends that quietly, holes already done keep theirs); marked or not, one snapshot. A box
// still showing the diameter of the hole the window was opened for (`opened`) gives that
// diameter exactly.
void ApplyHoleProperties(const TPatternEdit& e, const THoleBoxes& b, bool changeMark,
                         const TDialogUnit& unit, std::int32_t opened = -1);

// ---- TForm6 "Установка отверстия" -----------------------------------------------------------

struct THolePlacementBoxes {
  std::string outer, hole;        // Edit3, Edit4
  std::string x = "0", y = "0";   // Edit1, Edit2
};
// The diameters from the placement defaults; X and Y stay as they are.
void FillHolePlacementBoxes(THolePlacementBoxes& b, const PlacementDefaults& d,
                            const TDialogUnit& unit);
// OK: the diameters into the defaults, a mounting hole in a layer of its own, the pattern written
// back, one snapshot. Its slot.
std::int32_t PlaceHoleByCoordinates(const TPatternEdit& e, const THolePlacementBoxes& b,
                                    const TDialogUnit& unit);

// ---- TForm2 "Фигура" --------------------------------------------------------------------------

struct TShapeBoxes {
  std::int32_t listIndex = -1;    // ComboBox1; none takes the first item
  std::array<std::string, 6> xy{"0", "0", "0", "0", "0", "0"};  // X1, Y1, X2, Y2, X3, Y3
};
// OK: the shape in a layer of its own (X3 and Y3 for every kind), the pattern written back, one
// snapshot. Its slot; kShapeWithoutExtent, and nothing changed, when the points the kind draws
// through all coincide (nobody could see or pick it).
inline constexpr std::int32_t kShapeWithoutExtent = -2;
std::int32_t AddShapeByCoordinates(const TPatternEdit& e, const TShapeBoxes& b,
                                   const TDialogUnit& unit);

// ---- TForm17 "Координаты точек" -------------------------------------------------------------

// X1 .. Y3 of a shape in the display unit; X3 and Y3 empty unless it is an arc.
std::array<std::string, 6> ShapePointBoxes(const TComRecord& pattern, const TComShape& s,
                                           const TDialogUnit& unit);
// The six boxes into one shape's fractions, each unless it keeps its value; a box that holds no
// number raises before any point moves.
void ApplyShapePointBoxes(TComRecord& pattern, TComShape& s, const std::array<std::string, 6>& xy,
                          const TDialogUnit& unit);
// OK: the boxes into the shape of `index`, one snapshot. False for an index naming no shape;
// raises, with nothing changed, for a box that holds no number.
bool ApplyShapePoints(const TPatternEdit& e, std::int32_t index,
                      const std::array<std::string, 6>& xy, const TDialogUnit& unit);

// ---- TForm10 "Объекты - Слой" -----------------------------------------------------------------

// Row keys: a pad's position in the layer's pad list, 10000 + a shape's position, 20000 + a
// mounting hole's.
inline constexpr std::int32_t kShapeRowKey = 10000;
inline constexpr std::int32_t kHoleRowKey = 20000;

// The current layer of the current pattern; nullptr when it does not exist.
TComLayer* CurrentPatternLayer(PatternDocument& doc);
// The keys of the grid's data rows, in table order.
std::vector<std::int32_t> LayerRowKeys(const TComLayer& layer);

using TLayerRow = std::array<std::string, 7>;
struct TLayerTexts {
  std::string object;  // message 22 "Объект"
  std::string pad;     // message 5 "Вывод"
  std::string hole;    // message 29 "Отверстие"
  std::array<std::string, 6> kinds;  // messages 23 .. 28
};
// The header, then a row per object; a missing or empty layer gives one empty data row.
std::vector<TLayerRow> LayerObjectRows(const TComRecord& pattern, const TComLayer* layer,
                                       const TDialogUnit& unit, const TLayerTexts& texts);
// A key released in a box: the six boxes applied to the object of the row key, boxes that keep
// their value skipped; the library is marked modified. No snapshot.
void ApplyLayerRowBoxes(PatternDocument& doc, const TComLayer& layer, std::int32_t key,
                        const std::array<std::string, 6>& xy, const TDialogUnit& unit);
// "Удалить": the objects of data rows top .. bottom (counted from 1) deleted, then one snapshot,
// which marks the library modified. The number deleted; nothing without a current layer.
std::size_t DeleteLayerRows(const TPatternEdit& e, std::int32_t top, std::int32_t bottom);

// ---- TForm11 "Представление библиотеки" -------------------------------------------------------

void ApplyLibraryNames(PatternDocument& doc, const std::string& name, const std::string& comment);

}  // namespace patterns
