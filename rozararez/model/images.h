#pragma once
#include <cstdint>
#include <filesystem>

#include "platform/picture.h"
#include "rozararez/model/schematic.h"

namespace rozararez {

// Loads a picture file (bitmap or JPEG) into the slot, which then owns it; a slot's earlier
// bitmap is released. A file that cannot be read, is no picture or is too large leaves the slot
// as it was and says why.
platform::PictureError CreateImage(TSchImage& slot, std::int32_t index,
                                   const std::filesystem::path& file);
// Whether some shape of kind 11 names the slot, used or not: the file writer keeps its bitmap.
bool ImageInUse(const Schematic& doc, std::int32_t slot);

}  // namespace rozararez
