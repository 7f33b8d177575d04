/*
 * Fills a zoom box and turns the index of a chosen item into a view scale; both lists keep the
 * same order, so item 4, "150%", gives 1.5.
 */
#include "common/ui/preview_zoom.h"

#include <QComboBox>

#include <array>

namespace commonui {
namespace {

constexpr std::array<double, 8> kPreviewScales{0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};

}  // namespace

void FillPreviewZoom(QComboBox* box) {
  for (const char* item : {"25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%"})
    box->addItem(item);
  box->setCurrentIndex(3);
}

std::optional<double> PreviewZoomScale(int index) {
  if (index < 0 || index >= static_cast<int>(kPreviewScales.size())) return std::nullopt;
  return kPreviewScales[static_cast<std::size_t>(index)];
}

}  // namespace commonui
