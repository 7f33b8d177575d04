#pragma once
// The zoom box under the pattern previews of the library windows: items "25%" to "400%".
#include <optional>

class QComboBox;

namespace commonui {

// The items, "100%" chosen.
void FillPreviewZoom(QComboBox* box);
// The view scale of zoom item `index`; nothing for no item.
std::optional<double> PreviewZoomScale(int index);

}  // namespace commonui
