#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "layout/board/board.h"
#include "layout/board/nets.h"
#include "layout/view/view.h"

// Signal layers: a layer's number is its slot in BoardLayers (0 the top side, the last slot the
// bottom side), and trace points, conductor and barrier shapes and pours name layers by number.
namespace layout {

// What the layer routines read and change of the editor and the texts.
struct TLayerContext {
  // The editor's current layer; it follows its layer when that is renumbered. nullptr: none.
  std::int32_t* CurrentLayer = nullptr;
  std::string LayerWord = "Слой";  // message 11, the stem of default layer names
};

// The stem, a blank and the number.
std::string DefaultLayerName(std::string_view layerWord, std::int32_t number);
// The automatic colour of layers 0 .. 11; none beyond the table.
std::optional<TColor> AutoLayerColor(std::int32_t number);

// Alive, name and number stored; the colour from the automatic table when layAutoColor ("Цвет
// автоматически") is checked and the number is in it, else the record's colour stays.
void CreateLayer(TLayer& layer, const std::string& name, std::int32_t number, bool layAutoColor);
// Marks the slot dead; CompactLayers closes the gap.
void DeleteLayer(TLayer& layer);
// Moves every trace point, shape and pour on the layer's number to the new number, the default
// name and the current layer along with it, then sets the number.
void RenumberLayer(Board& board, TLayer& layer, std::int32_t number, TLayerContext& context);
// Removes dead inner layers, renumbering the layers behind them; the top and bottom slots stay
// even when dead. The layer combo is refilled once.
void CompactLayers(Board& board, TLayerContext& context);
// A new inner layer named `name` just above the bottom one: in a dead inner slot when
// reuseDeadSlot and there is one, else the bottom layer moves to a new last slot and the new
// layer takes its old slot (with the bottom layer's colour unless the automatic one applies).
// Returns the new layer's number.
std::int32_t AddLayer(Board& board, const std::string& name, bool reuseDeadSlot,
                      bool layAutoColor, TLayerContext& context);

// A layer holds something when a trace point of a live net, a live conductor or route-barrier
// shape tied to it (not to all layers) or a live pour lies on it.
bool LayerInUse(const Board& board, std::int32_t number);
// Deletes every inner layer that holds nothing and closes the gaps (CompactLayers). An empty
// current layer goes only when confirmCurrent agrees; it is asked at most once. Returns the
// number of inner slots removed (dead slots left behind earlier included).
int DeleteEmptyLayers(Board& board, TLayerContext& context,
                      const std::function<bool()>& confirmCurrent);
// Every black layer gets the automatic colour of its number (none beyond the table). Returns
// whether any colour changed.
bool ApplyAutoLayerColors(Board& board);

// The layer's pours, trace segments, selection marks of selected nets and the vias touching it,
// on a copy of the view. The options carry the View menu items, the current layer, the show mode
// and the main view's scale.
void DrawLayerCopper(const Board& board, const TLayer& layer, const TView& view,
                     const TNetDrawOptions& options);
// Only the vias touching the layer (the last step of DrawLayerCopper).
void DrawLayerVias(const Board& board, const TLayer& layer, TView& view,
                   const TNetDrawOptions& options);

}  // namespace layout
