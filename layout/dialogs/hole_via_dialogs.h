#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "layout/board/board.h"
#include "layout/dialogs/dialog_input.h"

// The logic of the hole properties (TForm33), net via (TForm18) and via defaults (TForm8)
// windows. Vias are stored as an outer diameter and a ring; the windows show the hole.
namespace layout {

// TForm33: "X:", "Y:" and, for a mounting hole, "Внешний диаметр:" and "Диаметр отверстия:".
struct THoleBoxes {
  std::string Edit3, Edit4;  // X, Y (Y grows upwards)
  std::string Edit1, Edit2;  // outer and hole diameter; empty for a free pad
};
bool IsMountHoleComponent(const TComponent& c);
THoleBoxes HoleBoxes(const TComponent& c, const TLengthUnit& unit);
// Every box is read before anything is stored. True in `changed` when the component moved or
// its hole changed (the caller then pushes one undo snapshot).
std::optional<TBoxError> ApplyHoleProperties(Board& board, int component, const THoleBoxes& boxes,
                                             const TLengthUnit& unit, bool& changed);

// The type and size controls of TForm18 and TForm8.
struct TViaBoxes {
  std::int32_t ComboBox1 = 0;  // 0 "Сквозные", 1 "Только в слоях"
  std::string Edit1;           // "Внешний диаметр:"
  std::string Edit2;           // "Отверстие:" / the hole
};
struct TVia {
  bool through = true;
  double diameter = 0.0;
  double ring = 0.0;
};
TViaBoxes ViaBoxes(const TVia& via, const TLengthUnit& unit);
// The diameter must be above 0 and the hole below it (a ring of 0 or less is no via). `filled`:
// the via the boxes were filled with; a box still showing its size keeps it exactly.
std::optional<TBoxError> ReadViaBoxes(const TViaBoxes& boxes, const TLengthUnit& unit,
                                      const TVia& filled, TVia& out);
// The rule ReadViaBoxes applies to the sizes read ("Edit1" the diameter, "Edit2" the hole); the
// settings reader holds the stored via defaults to it as well.
std::optional<TBoxError> ViaSizeError(double diameter, double hole);
bool SameVia(const TVia& a, const TVia& b);

// TForm18 on the net's selected point: the via it shows (the net's own data when the point has
// none) and whether it is the net's default (within the size tolerance).
TVia PointVia(const TNet& net, const TTracePoint& p);
// The via TForm18 shows for the net: its selected point's, else the net's default.
TVia ShownNetVia(const TNet& net);
bool IsNetDefaultVia(const TNet& net, const TVia& via);
// Scope 0 the selected point, 1 its chain, 2 every chain of the net; `makeDefault` also makes it
// the net's default via. True in `changed` when anything changed.
std::optional<TBoxError> ApplyNetVia(Board& board, int net, int scope, bool makeDefault,
                                     const TViaBoxes& boxes, const TLengthUnit& unit,
                                     bool& changed);

// TForm8: the program's via defaults.
struct TViaDefaults {
  double DefaultViaDiameter = 3.048;
  double DefaultViaRing = 0.7955;
  bool DefaultViaThrough = true;
  std::int32_t ViaApplyScope = 1;  // 0 none, 1 vias still of the old default, 2 every via
  friend bool operator==(const TViaDefaults&, const TViaDefaults&) = default;
};
// OK: the defaults, then every live net's default via size, then by the scope the existing vias
// (scope 1 recognises the old default within the size tolerance). True in `boardChanged` when a
// net or a via changed, whatever the scope: the caller then pushes one undo snapshot.
std::optional<TBoxError> ApplyViaDefaults(Board& board, const TViaBoxes& boxes,
                                          std::int32_t scope, const TLengthUnit& unit,
                                          TViaDefaults& defaults, bool& boardChanged);

}  // namespace layout
