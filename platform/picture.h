#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// The largest picture the programs take, in pixels (width x height): 40 million pixels make a
// 160 MB bitmap in memory. Larger files are refused before any pixel memory is taken, so that a
// huge or damaged picture cannot exhaust the memory of the program.
inline constexpr std::int64_t kMaxPicturePixels = 40'000'000;

enum class PictureError {
  None,
  CannotOpen,   // the file cannot be opened or read
  NotAPicture,  // neither a bitmap nor a JPEG file we can decode, or a damaged one
  TooLarge,     // more than kMaxPicturePixels
};

struct PictureResult {
  PictureError error = PictureError::None;
  Bitmap bitmap;  // empty unless error is None
};

// Windows bitmap files (.bmp): uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel, run-length
// 4 and 8 bits (RLE4, RLE8), bit-field masks, bottom-up and top-down rows.
PictureResult DecodeBmp(std::span<const std::uint8_t> bytes);
// JPEG through libjpeg: greyscale, colour and CMYK pictures.
PictureResult DecodeJpeg(std::span<const std::uint8_t> bytes);
// Either of the two, told apart by the first bytes of the data (not by the file's extension).
PictureResult DecodePicture(std::span<const std::uint8_t> bytes);
PictureResult ReadPictureFile(const std::filesystem::path& path);

// A refused picture as the user is told of it: the heading, the file, and why. The texts are
// the program's own (its message table); the error picks which of the three causes is said.
struct PictureRefusalTexts {
  std::string heading, cannotOpen, notAPicture, tooLarge;
};
std::string PictureRefusalText(const PictureRefusalTexts& texts, const std::filesystem::path& file,
                               PictureError error);

// A 24-bit uncompressed Windows bitmap file of the picture.
std::vector<std::uint8_t> EncodeBmp(const Bitmap& bmp);
// False when the file cannot be written.
bool WriteBmpFile(const std::filesystem::path& path, const Bitmap& bmp);

}  // namespace platform
