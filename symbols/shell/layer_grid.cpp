/*
 * Feeds the shared layers grid from the document: one row per live layer of the current part,
 * looked up again at each call.
 */
#include "symbols/shell/layer_grid.h"

#include "symbols/editor/machine.h"

namespace symbols {

TLayerGrid::TLayerGrid(ComponentDocument& doc, QWidget* parent)
    : libedit::TLayerGrid(
          Source{[&doc] { return static_cast<int>(LiveLayerSlots(doc).size()); },
                 [this, &doc](int row, platform::Canvas& canvas, CellRect cell) {
                   // A row counts live layers, not slots: with live slots 0 and 3, row 1 draws
                   // layers[3].
                   TERecord* part = CurrentPart(doc);
                   const std::vector<std::int32_t> live = LiveLayerSlots(doc);
                   if (part == nullptr || static_cast<std::size_t>(row) >= live.size()) return;
                   DrawLayerThumbnail(*part,
                                      part->layers[static_cast<std::size_t>(live[static_cast<std::size_t>(row)])],
                                      canvas, cell, LayerWord, Options);
                 }},
          parent) {}

}  // namespace symbols
