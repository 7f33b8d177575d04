#pragma once
#include <string>

#include "common/libedit/ui/layer_grid.h"
#include "symbols/model/component.h"
#include "symbols/model/pindraw.h"

namespace symbols {

// DrawGrid2 of the component editor: the shared layers grid over the live layers of the current
// part, each row with the layer's thumbnail.
class TLayerGrid : public libedit::TLayerGrid {
 public:
  TLayerGrid(ComponentDocument& doc, QWidget* parent = nullptr);

  PartDrawOptions Options;
  std::string LayerWord = "Слой";
};

}  // namespace symbols
