#include "platform/picture.h"

#include <jpeglib.h>
// After jpeglib.h: the message codes of its warnings.
#include <jerror.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "common/filebuffer.h"

namespace platform {
namespace {

// ---- Windows bitmap ---------------------------------------------------------------------------

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

// One colour channel under a bit-field mask, widened to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (m == 0) return;
    while (((m >> shift) & 1u) == 0) ++shift;
    max = m >> shift;
  }
  int Of(std::uint32_t v) const {
    if (max == 0) return 0;
    return static_cast<int>((((v & mask) >> shift) * 255u + max / 2) / max);
  }
};

PictureResult Fail(PictureError e) { return {e, {}}; }

bool TooLarge(std::int64_t w, std::int64_t h) { return w * h > kMaxPicturePixels; }

// The palette indices of a run-length picture (4 or 8 bits), bottom row first as stored.
// Pixels the runs skip keep index 0, as Windows leaves them; a stream that stops early (no
// end-of-picture mark) gives what it drew, and nothing is ever read past the data.
std::vector<std::uint8_t> DecodeRle(std::span<const std::uint8_t> data, std::int64_t width,
                                    std::int64_t height, bool four) {
  std::vector<std::uint8_t> index(static_cast<std::size_t>(width * height), 0);
  std::int64_t x = 0, y = 0;
  std::size_t at = 0;
  auto put = [&](unsigned v) {
    if (x < width && y < height) index[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(v);
    ++x;
  };
  while (at + 2 <= data.size() && y < height) {
    const unsigned count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {  // a run of one value (two alternating indices at 4 bits)
      for (unsigned i = 0; i < count; ++i) put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // move right and up
      if (at + 2 > data.size()) break;
      x += data[at];
      y += data[at + 1];
      at += 2;
    } else {  // `value` literal indices, padded to a 16-bit boundary
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      if (at + bytes > data.size()) break;
      for (unsigned i = 0; i < value; ++i)
        put(four ? (i % 2 == 0 ? data[at + i / 2] >> 4 : data[at + i / 2] & 0x0F) : data[at + i]);
      at += (bytes + 1) & ~std::size_t{1};
    }
  }
  return index;
}

}  // namespace

PictureResult DecodeBmp(std::span<const std::uint8_t> b) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return Fail(PictureError::NotAPicture);
  const std::uint32_t offBits = Le32(b, 10);
  const std::uint32_t headerSize = Le32(b, 14);
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bpp = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colorsUsed = 0;
  std::size_t paletteEntry = 4;
  std::uint32_t masks[3] = {0, 0, 0};
  if (headerSize == 12) {
    width = Le16(b, 18);
    height = static_cast<std::int16_t>(Le16(b, 20));
    bpp = Le16(b, 24);
    paletteEntry = 3;
  } else if (headerSize >= 40 && b.size() >= 14u + 40u) {
    width = static_cast<std::int32_t>(Le32(b, 18));
    height = static_cast<std::int32_t>(Le32(b, 22));
    bpp = Le16(b, 28);
    compression = Le32(b, 30);
    colorsUsed = Le32(b, 46);
    if (compression == kBiBitfields || compression == kBiAlphaBitfields) {
      // The masks follow a plain 40-byte header and are part of every longer one.
      if (b.size() < 14u + 40u + 12u) return Fail(PictureError::NotAPicture);
      for (int i = 0; i < 3; ++i) masks[i] = Le32(b, 54 + 4 * i);
    }
  } else {
    return Fail(PictureError::NotAPicture);
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) return Fail(PictureError::NotAPicture);
  if (TooLarge(width, height)) return Fail(PictureError::TooLarge);

  const bool bitfields = compression == kBiBitfields || compression == kBiAlphaBitfields;
  // Run-length data is stored bottom-up only, 8 bits with RLE8 and 4 bits with RLE4.
  const bool rle = (compression == kBiRle8 && bpp == 8) || (compression == kBiRle4 && bpp == 4);
  if (rle && topDown) return Fail(PictureError::NotAPicture);
  if (compression != kBiRgb && !rle && !(bitfields && (bpp == 16 || bpp == 32)))
    return Fail(PictureError::NotAPicture);  // embedded PNG/JPEG data and unknown kinds
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return Fail(PictureError::NotAPicture);
  if (!bitfields) {
    if (bpp == 16) {
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bpp == 32) {
      masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
  }

  // Palette of the indexed depths; indices past its end read as black.
  std::vector<TColor> palette;
  if (bpp <= 8) {
    std::size_t count = colorsUsed != 0 ? colorsUsed : (1u << bpp);
    if (count > 256) count = 256;
    std::size_t at = 14 + headerSize + (bitfields && headerSize == 40 ? 12 : 0);
    for (std::size_t i = 0; i < count && at + 3 <= b.size() && at + 3 <= offBits; ++i) {
      palette.push_back(common::RGB(b[at + 2], b[at + 1], b[at]));
      at += paletteEntry;
    }
  }

  if (offBits > b.size()) return Fail(PictureError::NotAPicture);
  Bitmap bmp;
  bmp.width = static_cast<int>(width);
  bmp.height = static_cast<int>(height);
  if (rle) {
    const std::vector<std::uint8_t> index =
        DecodeRle(b.subspan(offBits), width, height, compression == kBiRle4);
    bmp.pixels.resize(static_cast<std::size_t>(width * height));
    for (std::int64_t y = 0; y < height; ++y)
      for (std::int64_t x = 0; x < width; ++x) {
        const unsigned i = index[static_cast<std::size_t>((height - 1 - y) * width + x)];
        bmp.pixels[static_cast<std::size_t>(y * width + x)] =
            i < palette.size() ? palette[i] : common::clBlack;
      }
    return {PictureError::None, std::move(bmp)};
  }

  const std::int64_t stride = (width * bpp + 31) / 32 * 4;
  if (static_cast<std::int64_t>(b.size() - offBits) < stride * height)
    return Fail(PictureError::NotAPicture);

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  bmp.pixels.resize(static_cast<std::size_t>(width * height));
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* row = b.data() + offBits + (topDown ? y : height - 1 - y) * stride;
    TColor* out = bmp.pixels.data() + y * width;
    for (std::int64_t x = 0; x < width; ++x) {
      TColor c = common::clBlack;
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          const std::int64_t bit = x * bpp;
          const unsigned index =
              (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1u);
          if (index < palette.size()) c = palette[index];
          break;
        }
        case 16: {
          const std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
          c = common::RGB(red.Of(v), green.Of(v), blue.Of(v));
          break;
        }
        case 24:
          c = common::RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
          break;
        default: {
          const std::uint8_t* p = row + 4 * x;
          const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) |
                                  (static_cast<std::uint32_t>(p[3]) << 24);
          c = common::RGB(red.Of(v), green.Of(v), blue.Of(v));
          break;
        }
      }
      out[x] = c;
    }
  }
  return {PictureError::None, std::move(bmp)};
}

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bmp) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(bmp.width) * 3u + 3u) / 4u * 4u;
  const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(bmp.height);
  std::vector<std::uint8_t> out;
  out.reserve(54 + dataSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + dataSize);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(bmp.width));
  Put32(out, static_cast<std::uint32_t>(bmp.height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, kBiRgb);
  Put32(out, dataSize);
  Put32(out, 3780);  // 96 dpi
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = bmp.height - 1; y >= 0; --y) {
    for (int x = 0; x < bmp.width; ++x) {
      const TColor c = bmp.At(x, y);
      out.push_back(static_cast<std::uint8_t>(common::BlueOf(c)));
      out.push_back(static_cast<std::uint8_t>(common::GreenOf(c)));
      out.push_back(static_cast<std::uint8_t>(common::RedOf(c)));
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(bmp.width) * 3u; pad < stride; ++pad)
      out.push_back(0);
  }
  return out;
}

bool WriteBmpFile(const std::filesystem::path& path, const Bitmap& bmp) {
  // Through the same save as every other file: a failed write leaves the old picture whole.
  common::TFileBuffer buf;
  buf.bytes = EncodeBmp(bmp);
  try {
    common::SaveFileBuffer(buf, path);
  } catch (const common::FileIoError&) {
    return false;
  }
  return true;
}

// ---- JPEG -------------------------------------------------------------------------------------

namespace {

// libjpeg reports fatal errors through error_exit, which must not return; it jumps back into
// DecodeJpeg. Everything with a destructor lives in this context, which outlives the jump.
struct JpegContext {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  std::jmp_buf jump{};
  std::vector<JSAMPLE> row;
  Bitmap bmp;
  bool dataMissing = false;  // the picture data ended early: the rest would be made up grey
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  auto* ctx = static_cast<JpegContext*>(info->client_data);
  std::longjmp(ctx->jump, 1);
}

// Warnings of damaged data would go to stderr; the picture is decoded as far as it goes.
void JpegOutputMessage(j_common_ptr) {}

// Of the warnings, those that say the picture data ran out: the decoder fills in the rest
// itself, and a picture that cannot be decoded whole is refused, not placed half grey. Other
// warnings (stray bytes between markers) leave a picture that is all there.
void JpegEmitMessage(j_common_ptr info, int level) {
  if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
    static_cast<JpegContext*>(info->client_data)->dataMissing = true;
  if (level < 0) ++info->err->num_warnings;
}

}  // namespace

PictureResult DecodeJpeg(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
    return Fail(PictureError::NotAPicture);
  auto ctx = std::make_unique<JpegContext>();
  ctx->info.err = jpeg_std_error(&ctx->errors);
  ctx->errors.error_exit = JpegErrorExit;
  ctx->errors.output_message = JpegOutputMessage;
  ctx->errors.emit_message = JpegEmitMessage;
  ctx->info.client_data = ctx.get();
  if (setjmp(ctx->jump) != 0) {
    jpeg_destroy_decompress(&ctx->info);
    return Fail(PictureError::NotAPicture);
  }
  jpeg_create_decompress(&ctx->info);
  jpeg_mem_src(&ctx->info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&ctx->info, TRUE);
  if (TooLarge(ctx->info.image_width, ctx->info.image_height)) {
    jpeg_destroy_decompress(&ctx->info);
    return Fail(PictureError::TooLarge);
  }
  const bool cmyk =
      ctx->info.jpeg_color_space == JCS_CMYK || ctx->info.jpeg_color_space == JCS_YCCK;
  ctx->info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&ctx->info);
  const int width = static_cast<int>(ctx->info.output_width);
  const int height = static_cast<int>(ctx->info.output_height);
  const int comps = ctx->info.output_components;
  if (width <= 0 || height <= 0 || (comps != 3 && comps != 4)) {
    jpeg_destroy_decompress(&ctx->info);
    return Fail(PictureError::NotAPicture);
  }
  // Adobe writes CMYK inverted; the marker tells.
  const bool inverted = cmyk && ctx->info.saw_Adobe_marker;
  ctx->row.resize(static_cast<std::size_t>(width) * comps);
  ctx->bmp.width = width;
  ctx->bmp.height = height;
  ctx->bmp.pixels.resize(static_cast<std::size_t>(width) * height);
  while (ctx->info.output_scanline < ctx->info.output_height) {
    const int y = static_cast<int>(ctx->info.output_scanline);
    JSAMPROW rows[1] = {ctx->row.data()};
    if (jpeg_read_scanlines(&ctx->info, rows, 1) != 1 || ctx->dataMissing) break;
    TColor* out = ctx->bmp.pixels.data() + static_cast<std::size_t>(y) * width;
    const JSAMPLE* p = ctx->row.data();
    for (int x = 0; x < width; ++x, p += comps) {
      if (comps == 3) {
        out[x] = common::RGB(p[0], p[1], p[2]);
      } else {
        int c = p[0], m = p[1], yel = p[2], k = p[3];
        if (!inverted) c = 255 - c, m = 255 - m, yel = 255 - yel, k = 255 - k;
        out[x] = common::RGB(c * k / 255, m * k / 255, yel * k / 255);
      }
    }
  }
  if (ctx->dataMissing || ctx->info.output_scanline < ctx->info.output_height) {
    jpeg_destroy_decompress(&ctx->info);
    return Fail(PictureError::NotAPicture);
  }
  jpeg_finish_decompress(&ctx->info);
  jpeg_destroy_decompress(&ctx->info);
  if (ctx->dataMissing) return Fail(PictureError::NotAPicture);
  return {PictureError::None, std::move(ctx->bmp)};
}

PictureResult DecodePicture(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes);
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes);
  return Fail(PictureError::NotAPicture);
}

std::string PictureRefusalText(const PictureRefusalTexts& texts, const std::filesystem::path& file,
                               PictureError error) {
  const std::string& why = error == PictureError::CannotOpen ? texts.cannotOpen
                           : error == PictureError::TooLarge ? texts.tooLarge
                                                             : texts.notAPicture;
  return texts.heading + "\n" + file.string() + "\n" + why;
}

PictureResult ReadPictureFile(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return Fail(PictureError::CannotOpen);
  // No file of an allowed picture is larger than its 32-bit bitmap and a generous header.
  if (size > static_cast<std::uintmax_t>(4 * kMaxPicturePixels + (1 << 20)))
    return Fail(PictureError::TooLarge);
  std::ifstream f(path, std::ios::binary);
  if (!f) return Fail(PictureError::CannotOpen);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                  std::istreambuf_iterator<char>());
  if (f.bad()) return Fail(PictureError::CannotOpen);
  return DecodePicture(bytes);
}

}  // namespace platform
