#pragma once
// The zoom box of the library windows' previews: "25%" to "400%".
#include <optional>

class QComboBox;

namespace commonui {

// Items "25%" to "400%", "100%" chosen.
void FillPreviewZoom(QComboBox* box);
// The view scale of zoom item `index`; nothing for no item.
std::optional<double> PreviewZoomScale(int index);

}  // namespace commonui
