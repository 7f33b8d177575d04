#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/chains.h"
#include "layout/board/connectivity.h"
#include "layout/dialogs/dialog_input.h"

// The logic of the net windows: net properties (TForm13), the connection table (TForm10), the
// net pick (TForm9) and the width pick (TForm12). Nets are chosen by their slot, never by the
// first net of a name.
namespace layout {

// A name that may be given to net `net` (-1: a new net): not empty and borne by no other live
// net.
std::optional<TBoxError> CheckNetName(const Board& board, int net, std::string_view name,
                                      const char* box = "");
// The live nets in array order: the lists of the net boxes.
std::vector<int> LiveNets(const Board& board);

// ---- TForm13 ----
struct TNetPropertyBoxes {
  std::int32_t ComboBox1 = 0;  // routing mode 0-3
  std::string Edit1;           // "Ширина сети:"
  std::string Edit2;           // "Между дорожками:"
  bool CheckBox1 = true;       // "Установить для сети по умолчанию"
  bool CheckBox2 = true;       // "Не изменять ширину элементов сети"
  bool modeChanged = false;
  bool sizesChanged = false;
  // The sizes a trace standard chosen wrote into the boxes: a box still showing one gives it
  // exactly (the box shows it rounded).
  std::optional<double> standardWidth{};
  std::optional<double> standardClearance{};
};
TNetPropertyBoxes NetPropertyBoxes(const TNet& net, const TLengthUnit& unit);
// The text under "Для сети по умолчанию:": the length and the unit, or `none` for 0 or less.
std::string NetOwnSizeText(double value, const TLengthUnit& unit, std::string_view unitLabel,
                           std::string_view none);
// OK: the mode and sizes to every live selected net and the target. Empty boxes are skipped;
// a box that is not a number, or a width of 0 or less, refuses the whole OK.
std::optional<TBoxError> ApplyNetProperties(Board& board, int net, const TNetPropertyBoxes& boxes,
                                            const TLengthUnit& unit, bool& changed);

// ---- TForm10 ----
// The pins of a net in the table's order: live components in array order, their live pads.
std::vector<TNetPin> NetTablePins(const Board& board, int net);
// Takes the pins of grid rows top..bottom (1 = the first pin) out of the net; true when any.
bool RemoveNetTableRows(Board& board, int net, int top, int bottom, TConnectivityContext& ctx,
                        TTraceEditState& edit);
// The live pad slots of a component (the pad box's list).
std::vector<int> LivePadSlots(const TComponent& c);
std::vector<int> LiveComponents(const Board& board);

// ---- TForm9 ----
int PickedNet(const std::vector<int>& slots, int item);

// ---- TForm12 ----
enum class WidthPickMode { Route, Net, Segment };
WidthPickMode WidthPickModeFor(bool routePopupOpen, const TNet& net);
struct TWidthBoxes {
  std::string Edit1;  // "Ширина:"
  std::string Edit2;  // "Между:"
  // As in TNetPropertyBoxes: the sizes of the trace standard chosen.
  std::optional<double> standardWidth{};
  std::optional<double> standardClearance{};
};
TWidthBoxes WidthPickBoxes(WidthPickMode mode, double routeWidth, const TNet& net,
                           double defaultWidth, double defaultClearance, const TLengthUnit& unit);
// OK. Route: routeWidth. Net: the width and clearance of the target and every selected net.
// Segment: the width of the net's selected point. Boxes that must be read and are not a number
// refuse the whole OK.
std::optional<TBoxError> ApplyWidthPick(Board& board, int net, WidthPickMode mode,
                                        const TWidthBoxes& boxes, const TLengthUnit& unit,
                                        double& routeWidth, bool& changed);

}  // namespace layout
