#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/pattern.h"
#include "layout/board/board.h"
#include "layout/dialogs/dialog_input.h"

// The logic of the pad parameters (TForm19), pad properties (TForm25) and placement parameters
// (TForm32) windows. Sizes must be above 0 and a through pad's hole smaller than the pad.
namespace layout {

// The shape, mounting and size controls the three windows share.
struct TPadBoxes {
  std::int32_t shape = 0;     // "Форма:" item 0-3
  std::int32_t mounting = 0;  // "На плате:" item: 0 through, 1 surface
  std::string width, height, hole;
};

// A pad read from the boxes.
struct TPadValues {
  std::int32_t shape = 0;
  bool surface = false;
  double width = 0.0, height = 0.0, hole = 0.0;
};

// Reads and checks the boxes; `names` are the object names of the width, height and hole boxes.
// `filled`: the sizes the boxes were filled with, kept exactly while a box still shows them.
std::optional<TBoxError> ReadPadBoxes(const TPadBoxes& boxes, const char* const names[3],
                                      const TLengthUnit& unit, const TPadValues& filled,
                                      TPadValues& out);
// The sizes every pad window takes: a width and a height above nothing, a hole of nothing or more
// that leaves copper around it on a through pad. The error names the box of `names` (width,
// height, hole) at fault.
std::optional<TBoxError> PadValuesError(const TPadValues& v, const char* const names[3]);
// What a chosen standard writes into the controls (its polygon goes to the working list).
TPadBoxes StandardPadBoxes(const common::TComRecord& standard, const TLengthUnit& unit);
// The standard's polygon as pad `pad` of the part holds it: on the bottom side mirrored across
// the part, along the axis the pad's own turn puts there, as the pad's other vertices are.
std::vector<TDPoint> StandardPolygonOnPad(const common::TComRecord& standard, const TComponent& c,
                                          const common::TContact& pad);
// The chosen standard's exact sizes, behind what StandardPadBoxes shows.
TPadValues StandardPadValues(const common::TComRecord& standard);
TPadBoxes PadBoxes(std::int32_t shape, bool surface, double width, double height, double hole,
                   const TLengthUnit& unit);

// TForm19 OK: the component's default pad from the boxes and the working polygon; with
// `applyToAll` every pad follows the defaults. True when the component changed (the caller then
// pushes one undo snapshot); a refused box changes nothing. `filled` is what the size boxes were
// last filled with when that is not the component's default pad (a standard picked): a box still
// showing it gives it back exactly, not as rounded for the box.
bool ApplyPadParameters(Board& board, int component, const TPadBoxes& boxes,
                        const std::vector<TDPoint>& polygon, bool applyToAll,
                        const TLengthUnit& unit, std::optional<TBoxError>& error,
                        const std::optional<TPadValues>& filled = std::nullopt);

// TForm25's controls besides the shared ones.
struct TPadPropertyBoxes {
  std::string Edit1;            // "Номер:"
  std::string Edit2;            // "Комментарий:"
  std::int32_t ComboBox1 = 0;   // orientation: 0 "Вертикальная", 1 "Горизонтальная"
  bool CheckBox1 = false;       // "Стандартный для корпуса"
  TPadBoxes pad;                // Edit3, Edit4, Edit5 and the two combo boxes
};
TPadPropertyBoxes PadPropertyBoxes(const common::TContact& pad, const TLengthUnit& unit);
// TForm25 OK. A pad that follows the defaults takes them at once, and its own size boxes (shown
// disabled) are neither checked nor stored. `filled` as for ApplyPadParameters, when the boxes
// hold other sizes than the pad's own.
bool ApplyPadProperties(Board& board, int component, int pad, const TPadPropertyBoxes& boxes,
                        const std::vector<TDPoint>& polygon, const TLengthUnit& unit,
                        std::optional<TBoxError>& error,
                        const std::optional<TPadValues>& filled = std::nullopt);

// TForm32: the settings the object tool places free pads and mounting holes with.
struct TPlacementDefaults {
  std::int32_t PlacePadShape = 0;
  bool PlacePadSurface = false;
  double PlacePadWidth = 4.5;
  double PlacePadHeight = 4.5;
  double PlacePadHole = 2.7;
  std::vector<TDPoint> PlacePadPolygon;
  double PlaceHoleOuter = 6.0;
  double PlaceHoleInner = 3.0;
  friend bool operator==(const TPlacementDefaults&, const TPlacementDefaults&) = default;
};
struct TPlacementBoxes {
  TPadBoxes pad;      // ComboBox1, ComboBox2, Edit3, Edit4, Edit5
  std::string Edit6;  // "Внешний:"
  std::string Edit7;  // "Отверстие:"
};
TPlacementBoxes PlacementBoxes(const TPlacementDefaults& d, const TLengthUnit& unit);
// A mounting hole's drill may equal its outer diameter (a hole without copper) but not exceed
// it. A refused box changes nothing.
std::optional<TBoxError> ApplyPlacementDefaults(const TPlacementBoxes& boxes,
                                                const std::vector<TDPoint>& polygon,
                                                const TLengthUnit& unit,
                                                TPlacementDefaults& d);
// The rule OK above applies to the values read: what it refuses, and the box named for it
// ("Edit3".."Edit7"). The settings reader holds the stored placement to it as well.
std::optional<TBoxError> PlacementDefaultsError(const TPlacementDefaults& d);

}  // namespace layout
