#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "layout/board/board.h"
#include "layout/view/view.h"

// The N/C drill export: the board's holes, the drill tools they group into by diameter, the
// drilling order and the drill program text. The export window keeps one TDrillExport and hands
// in its switches as a TDrillOptions; nothing here reads a widget or changes the board.
namespace layout {

struct THUnit {
  double x = 0.0;
  double y = 0.0;
  double diameter = 0.0;
  std::uint8_t through = 0;
  std::uint8_t plated = 0;
  std::vector<std::uint8_t> layers;  // one per board layer slot: 1 where the hole spans it
};

struct TDrillTool {
  double diameter = 0.0;
  std::int32_t number = -1;  // -1: not assigned yet
};

struct TDrillExport {
  std::vector<THUnit> DrillUnits;
  std::vector<TDrillTool> DrillTools;
};

// What the export window holds, as plain values (lengths in internal units).
struct TDrillOptions {
  bool CB_Pads = true;
  bool CB_Vias = true;
  bool CB_MtHoles = true;
  int RG_HoleTypes = 0;  // 0 all, 1 plated only, 2 not plated only
  int RG_Metric = 0;     // 0 inches, 1 millimetres
  bool CB_Mirror = false;
  double OriginX = 30.0;  // drilldx
  double OriginY = 30.0;  // drilldy
  std::vector<bool> SelectedLayers;  // ListBox1, per board layer slot
};

// A tool list the writer will not put into a file: a tool without a number, or two tools with
// one number (the machine would drill both diameters with one bit). Nothing is written then.
class DrillWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr double kDrillTolerance = 0.01;

void CollectDrillUnits(TDrillExport& d, const Board& board, const TDrillOptions& o);
void CollectDrillTools(TDrillExport& d);
// Tool i gets number i + 1.
void AutoNumberTools(TDrillExport& d);
// Gives tool i the number (raised to 1 when below 1); refused (false, nothing changed) when
// another tool has that number already.
bool SetToolNumber(TDrillExport& d, int index, int number);
// The index of the first tool whose diameter is within the tolerance, -1 when none.
int ToolOfDiameter(const TDrillExport& d, double diameter);
// "T01", "T12"; empty for a number below 1.
std::string ToolCode(int number);
// The tool grid: the heading row (messages 28 and 77), then one row per tool; a single empty
// row when there is no tool.
std::vector<std::pair<std::string, std::string>> ToolGridRows(
    const TDrillExport& d, double unitFactor, const std::string& unitLabel, char decimalSeparator,
    const std::function<std::string(int)>& messages);
// Groups the holes by tool (a hole within the tolerance of two tools under each), nearest neighbour
// within each group.
void OrderDrillUnits(TDrillExport& d);
// The hole filter of the writer and the preview.
bool DrillUnitTaken(const THUnit& h, const TDrillOptions& o);
// The export view with the origin margins and the mirror (extents only, no canvas).
TExportView DrillExportView(const Board& board, const TDrillOptions& o,
                            const TView& source = TView{});
// The whole file, lines ending in CR LF. Throws DrillWriteError.
std::string DrillFileText(const TDrillExport& d, const Board& board, const TDrillOptions& o);
// Writes the file through a temporary file renamed on success. Throws DrillWriteError or
// common::FileIoError; the target is then left as it was.
void WriteDrillFile(const TDrillExport& d, const Board& board, const TDrillOptions& o,
                    const std::filesystem::path& path);
// The holes in black and the red origin mark, on the view's canvas.
void DrawDrillPreview(const TDrillExport& d, const TDrillOptions& o, TExportView& view);

}  // namespace layout
