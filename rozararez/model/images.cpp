/*
 * Fills image slots from picture files and tells whether a shape still refers to a slot.
 */
#include "rozararez/model/images.h"

#include <memory>

namespace rozararez {

platform::PictureError CreateImage(TSchImage& slot, std::int32_t index,
                                   const std::filesystem::path& file) {
  platform::PictureResult r = platform::ReadPictureFile(file);
  if (r.error != platform::PictureError::None) return r.error;
  slot.used = true;
  slot.index = index;
  // Replacing the pointer drops only this slot's hold: a shared pointer copied from the slot
  // earlier keeps the old bitmap alive.
  slot.bitmap = std::make_shared<const platform::Bitmap>(std::move(r.bitmap));
  return platform::PictureError::None;
}

bool ImageInUse(const Schematic& doc, std::int32_t slot) {
  for (const TPShape& s : doc.SchShapes) {
    if (s.kind == 11 && s.imageSlot == slot) return true;
  }
  return false;
}

}  // namespace rozararez
