#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/pour.h"
#include "layout/dialogs/dialog_input.h"

// The logic of the copper pour windows: new pour (TForm40) and pour properties (TForm47). Both
// hold the parameters within the same limits, and a pour's fill always matches its parameters.
namespace layout {

struct TPourBoxes {
  std::string Edit1;          // "Отступ от проводников:"
  std::string Edit2;          // "Ширина линий:"
  std::string Edit3;          // "Минимальный регион:" (twice the half region)
  std::int32_t ComboBox1 = 0; // 0 "Нет", k the k-th live net
  std::int32_t ComboBox2 = 0; // 0 "Заливка", 1 "Границы"
  bool CheckBox1 = false;     // "Обновить"
};

// The parameters a pour takes from the boxes, held within the limits.
struct TPourValues {
  double clearance = 0.0;
  double lineWidth = 0.0;
  double halfRegion = 0.0;
  std::int32_t net = -1;
  bool poured = true;
};
// `newPour`: the new pour window holds clearance and region within its limits; the properties
// window stores them as typed. Both refuse a clearance below zero.
std::optional<TBoxError> ReadPourBoxes(const Board& board, const TPourBoxes& boxes,
                                       const TLengthUnit& unit, TPourValues& out, bool newPour);
// The net box's item of a net slot (0 "Нет" for none or a dead net).
std::int32_t PourNetItem(const Board& board, std::int32_t net);

// A pour that cannot be made at its line width (its raster would not fit in memory), and one
// with more fill lines than a board file holds ("Данные не помещаются в формат файла").
inline constexpr int kMsgPourTooLarge = 141;
inline constexpr int kMsgPourTooManyLines = 139;

// Why a fill was refused, as the windows tell it (on the line width box); nothing for a fill
// that was made or not asked for.
std::optional<TBoxError> PourRefusal(TPlaneFillResult result);

// TForm40's boxes at opening.
TPourBoxes NewPourBoxes(double pourLineWidth, const TLengthUnit& unit);
// OK: the pour on `layer` from the entered outline; the line width goes back into
// pourLineWidth. A refused box or a refused fill creates nothing.
std::optional<TBoxError> CreatePourFromBoxes(Board& board, const std::vector<TDPoint>& outline,
                                             std::int32_t layer, const TPourBoxes& boxes,
                                             const TLengthUnit& unit, double& pourLineWidth,
                                             const TPlaneFillOptions& options, int& slot);

// TForm47.
TPourBoxes PourBoxes(const Board& board, const TPlane& plane, const TLengthUnit& unit);
// OK: a pour left poured is filled anew when it was not poured, "Обновить" is checked, or its
// net, clearance, width or region changed, so no fill outlives its parameters. A refused fill
// leaves the pour as it was.
std::optional<TBoxError> ApplyPourProperties(Board& board, int plane, const TPourBoxes& boxes,
                                             const TLengthUnit& unit,
                                             const TPlaneFillOptions& options, bool& changed);

// The context menu's "Обновить" and "Заливка": the pour filled anew; a refused fill leaves it
// as it was and says why. `changed` tells whether an undo step is due.
std::optional<TBoxError> PourAgain(Board& board, int plane, const TPlaneFillOptions& options,
                                   bool& changed);

}  // namespace layout
