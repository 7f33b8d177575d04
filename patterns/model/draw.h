#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "common/libedit/patterndraw.h"
#include "patterns/model/model.h"

namespace patterns {

using libedit::CellRect;
using libedit::PatternDrawOptions;
using libedit::TView;

// The pattern editor's drawing options: selection marks on, shape handles sized by the main
// view and left out while a shape point is dragged, and polygon pads without vertices filled by
// the vertex dialog's generator once that dialog exists (nullptr before).
PatternDrawOptions EditorDrawOptions(double mainScale, bool draggingShapePoint,
                                     const common::TPolygonStyle* polygonDialog);

// Shapes in black, then holes in white, then the scaled pen.
void DrawPadList(TComRecord& pattern, TView v, const std::vector<std::int32_t>& indexes,
                 const PatternDrawOptions& o);
// The pads a placement tool is about to add: those whose number equals their index; holes
// unless the placement pads are surface-mount.
void DrawPadPreview(std::vector<TContact>& pads, bool surface, TView v,
                    const PatternDrawOptions& o);

// The scale the list draws a pattern's thumbnail at: 25 / the largest extent, 1000 when empty.
double PatternThumbnailScale(const TComRecord& pattern);
// A row of the pattern list other than the selected one: the name, when the row has room.
void DrawPatternListCell(const TComRecord& pattern, platform::Canvas& canvas, CellRect cell);
// The selected row: white cell, name and thumbnail.
void DrawSelectedPatternCell(TComRecord& pattern, platform::Canvas& canvas, CellRect cell,
                             const PatternDrawOptions& o);

// The scale of a layers panel cell: 18 / the largest extent of the layer's objects (at least 5).
double LayerCellScale(const TComRecord& pattern, const TComLayer& layer);
void DrawLayerCell(TComRecord& pattern, const TComLayer& layer, platform::Canvas& canvas,
                   CellRect cell, const PatternDrawOptions& o);
// One layer's cell: its picture, captioned with `layerWord` and its number when the cell is tall.
void DrawLayerRow(TComRecord& pattern, const TComLayer& layer, platform::Canvas& canvas,
                  CellRect cell, std::string_view layerWord, const PatternDrawOptions& o);
// Every live layer in the next row's cell, captioned with `layerWord` and its number.
void DrawLayerCells(TComRecord& pattern, platform::Canvas& canvas,
                    const std::function<CellRect(int row)>& rowCell, std::string_view layerWord,
                    const PatternDrawOptions& o);

}  // namespace patterns
