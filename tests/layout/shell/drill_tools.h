#pragma once
// The tools of the drill file a board gives, read from the file's text as a drilling machine
// reads them: the diameter after each "Tnn C", in the file's unit.
#include <sstream>
#include <string>
#include <vector>

#include "layout/output/drill.h"

namespace layout::testing {

struct DrilledKinds {
  bool pads = false;
  bool vias = false;
  bool mountingHoles = false;
};

inline std::vector<double> DrillFileTools(const Board& board, DrilledKinds kinds, bool mm) {
  TDrillExport d;
  TDrillOptions o;
  o.CB_Pads = kinds.pads;
  o.CB_Vias = kinds.vias;
  o.CB_MtHoles = kinds.mountingHoles;
  o.RG_Metric = mm ? 1 : 0;
  o.SelectedLayers.assign(board.BoardLayers.size(), true);
  CollectDrillUnits(d, board, o);
  CollectDrillTools(d);
  AutoNumberTools(d);
  std::vector<double> tools;
  std::istringstream in(DrillFileText(d, board, o));
  for (std::string line; std::getline(in, line);)
    if (line.size() > 3 && line[0] == 'T' && line.find('C') != std::string::npos)
      tools.push_back(std::stod(line.substr(line.find('C') + 1)));
  return tools;
}

}  // namespace layout::testing
