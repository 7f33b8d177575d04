/*
 * Checks the picture decoders and the BMP writer against pictures small enough to work out by
 * hand. Gradient makes the source pixels; they go through EncodeBmp or through libjpeg and come
 * back through the decoders for comparison. Layouts built by hand are zeroed byte vectors whose
 * header fields are set with Put32 and then followed by palette, masks or run-length data. Valid
 * files are also cut short, patched or scrambled to pin down which PictureError comes back. The
 * tests share no state, and those that touch the disk work in a TempFolder of their own.
 */
#include "platform/picture.h"

#include <jpeglib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// Pixels are pushed row by row from the top, the order the decoded pixel vectors are compared in.
// Red steps by 20 along x and green by 30 along y, so swapped axes or flipped rows show up as a
// mismatch.
Bitmap Gradient(int w, int h) {
  Bitmap b{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.pixels.push_back(common::RGB(x * 20, y * 30, 200 - x - y));
  return b;
}

// A JPEG of the picture, written by libjpeg itself.
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& b, bool grey) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it. The standard one ends the process on a fatal error, so no return codes are checked
  // below.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &mem, &size);
  info.image_width = static_cast<JDIMENSION>(b.width);
  info.image_height = static_cast<JDIMENSION>(b.height);
  // Component count and colour space must be set before jpeg_set_defaults, which picks the file's
  // colour space from them. The quality call comes after it, because the defaults would overwrite
  // the tables.
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row;
  for (int y = 0; y < b.height; ++y) {
    row.clear();
    for (int x = 0; x < b.width; ++x) {
      const TColor c = b.At(x, y);
      if (grey) {
        // A grey picture takes the green channel alone as its brightness, not a weighted mix of
        // the three.
        row.push_back(static_cast<JSAMPLE>(common::GreenOf(c)));
      } else {
        row.push_back(static_cast<JSAMPLE>(common::RedOf(c)));
        row.push_back(static_cast<JSAMPLE>(common::GreenOf(c)));
        row.push_back(static_cast<JSAMPLE>(common::BlueOf(c)));
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // Finishing flushes the last bytes and stores the final mem and size, so both are read only
  // after it. Destroying the compressor does not release the buffer, which libjpeg took with
  // malloc; hence the copy and the free.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> out(mem, mem + size);
  std::free(mem);
  return out;
}

bool Near(TColor a, TColor b, int tolerance) {
  return std::abs(common::RedOf(a) - common::RedOf(b)) <= tolerance &&
         std::abs(common::GreenOf(a) - common::GreenOf(b)) <= tolerance &&
         std::abs(common::BlueOf(a) - common::BlueOf(b)) <= tolerance;
}

// Writes x lowest byte first, as BMP headers need: 66 becomes 42 00 00 00 in hex. The vector must
// already hold at + 4 bytes, since nothing is grown or checked here.
void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<std::uint8_t>(x >> (8 * i));
}

TEST(BmpFiles, RoundTripKeepsEveryPixelAlsoWithRowPadding) {
  // BMP rows are filled up to a multiple of four bytes. At three bytes a pixel, widths 1 to 4 need
  // 1, 2, 3 and 0 filler bytes, so this range meets every remainder.
  for (int w : {1, 2, 3, 4, 5}) {
    const Bitmap b = Gradient(w, 3);
    const PictureResult r = DecodeBmp(EncodeBmp(b));
    ASSERT_EQ(r.error, PictureError::None) << w;
    EXPECT_EQ(r.bitmap.width, w);
    EXPECT_EQ(r.bitmap.height, 3);
    EXPECT_EQ(r.bitmap.pixels, b.pixels) << w;
  }
}

TEST(BmpFiles, WrittenFileReadsBackThroughTheLoader) {
  vqtest::TempFolder dir;
  const Bitmap b = Gradient(7, 5);
  const auto path = dir / "a.tvqb0";
  ASSERT_TRUE(WriteBmpFile(path, b));
  const PictureResult r = ReadPictureFile(path);
  ASSERT_EQ(r.error, PictureError::None);
  EXPECT_EQ(r.bitmap.pixels, b.pixels);
  // A missing parent folder must make the write return false; it is not created on the way.
  EXPECT_FALSE(WriteBmpFile(dir / "no" / "such" / "folder.bmp", b));
  EXPECT_EQ(ReadPictureFile(dir / "missing.bmp").error, PictureError::CannotOpen);
}

TEST(BmpFiles, PaletteAndTopDownAndBitFieldDepthsDecode) {
  // 8-bit palette, 2 x 2, bottom-up: indices 0 1 / 2 7 (7 lies past the palette: black).
  std::vector<std::uint8_t> pal(54 + 3 * 4 + 2 * 4, 0);
  pal[0] = 'B', pal[1] = 'M';
  Put32(pal, 10, 54 + 12);
  Put32(pal, 14, 40);
  Put32(pal, 18, 2);
  Put32(pal, 22, 2);
  pal[26] = 1, pal[28] = 8;
  Put32(pal, 46, 3);  // three palette entries
  // Palette entries are stored blue, green, red, spare, so 0, 0, 255, 0 is red.
  const std::uint8_t entries[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};  // red green blue
  std::copy(std::begin(entries), std::end(entries), pal.begin() + 54);
  // Pixel data starts at 54 + 12 = 66. A row of two one-byte pixels is filled to four bytes, so 68
  // and 69 are padding and the next row starts at 70.
  pal[66] = 2, pal[67] = 7;  // bottom row
  pal[70] = 0, pal[71] = 1;  // top row
  PictureResult r = DecodeBmp(pal);
  ASSERT_EQ(r.error, PictureError::None);
  EXPECT_EQ(r.bitmap.At(0, 0), common::RGB(255, 0, 0));
  EXPECT_EQ(r.bitmap.At(1, 0), common::RGB(0, 255, 0));
  EXPECT_EQ(r.bitmap.At(0, 1), common::RGB(0, 0, 255));
  EXPECT_EQ(r.bitmap.At(1, 1), common::clBlack);

  // 16-bit 5-6-5 bit fields, one pixel row given top-down.
  std::vector<std::uint8_t> bf(54 + 12 + 4, 0);
  bf[0] = 'B', bf[1] = 'M';
  Put32(bf, 10, 66);
  Put32(bf, 14, 40);
  Put32(bf, 18, 2);
  // A negative height marks rows stored from the top down; -1 is a single such row.
  Put32(bf, 22, static_cast<std::uint32_t>(-1));
  bf[26] = 1, bf[28] = 16;
  // Compression 3 means bit fields: the red, green and blue masks follow the 40-byte header at
  // offset 54, which pushes the pixels to 66.
  Put32(bf, 30, 3);
  Put32(bf, 54, 0xF800);
  Put32(bf, 58, 0x07E0);
  Put32(bf, 62, 0x001F);
  // Low byte first, this is 0xF800: all five red bits set, and the full 31 must widen to 255, not
  // to 248.
  bf[66] = 0x00, bf[67] = 0xF8;  // pure red
  bf[68] = 0x1F, bf[69] = 0x00;  // pure blue
  r = DecodeBmp(bf);
  ASSERT_EQ(r.error, PictureError::None);
  EXPECT_EQ(r.bitmap.At(0, 0), common::RGB(255, 0, 0));
  EXPECT_EQ(r.bitmap.At(1, 0), common::RGB(0, 0, 255));
}

TEST(BmpFiles, DamagedFilesAreRefusedWithoutReadingPastTheData) {
  const std::vector<std::uint8_t> good = EncodeBmp(Gradient(5, 4));
  // Every proper prefix is tried, from the empty file to one that lacks just its last byte.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + n);
    EXPECT_NE(DecodeBmp(cut).error, PictureError::None) << n;
  }
  std::vector<std::uint8_t> bad = good;
  // The offset is close to the 32-bit limit, so adding 16 or more to it in 32 bits would wrap to a
  // small number and seem to fit.
  Put32(bad, 10, 0xFFFFFFF0u);  // pixel data offset past the end
  EXPECT_EQ(DecodeBmp(bad).error, PictureError::NotAPicture);
  bad = good;
  bad[28] = 7;  // no such depth
  EXPECT_EQ(DecodeBmp(bad).error, PictureError::NotAPicture);
  bad = good;
  Put32(bad, 30, 1);  // run-length compression
  EXPECT_EQ(DecodeBmp(bad).error, PictureError::NotAPicture);
  EXPECT_EQ(DecodePicture(std::vector<std::uint8_t>{'G', 'I', 'F', '8'}).error,
            PictureError::NotAPicture);
}

// A bottom-up run-length bitmap with the palette red, green, blue, white.
std::vector<std::uint8_t> RleBmp(int w, int h, int bpp, std::vector<std::uint8_t> data) {
  std::vector<std::uint8_t> v(54 + 16, 0);
  v[0] = 'B', v[1] = 'M';
  Put32(v, 10, 54 + 16);
  Put32(v, 14, 40);
  Put32(v, 18, static_cast<std::uint32_t>(w));
  Put32(v, 22, static_cast<std::uint32_t>(h));
  v[26] = 1, v[28] = static_cast<std::uint8_t>(bpp);
  // Compression 1 is the run-length form for 8 bits and 2 the one for 4 bits, so bpp has to be one
  // of these two.
  Put32(v, 30, bpp == 8 ? 1 : 2);
  Put32(v, 46, 4);
  const std::uint8_t entries[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
  std::copy(std::begin(entries), std::end(entries), v.begin() + 54);
  v.insert(v.end(), data.begin(), data.end());
  return v;
}

TEST(BmpFiles, RunLengthPicturesDecode) {
  const TColor R = common::RGB(255, 0, 0), G = common::RGB(0, 255, 0),
               B = common::RGB(0, 0, 255), W = common::RGB(255, 255, 255);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    int w, h;
    std::vector<TColor> pixels;  // top row first
  };
  // Pixels the stream skips or never reaches are expected as palette entry 0, red. In the first
  // case the bottom row is 3 x green, then one undrawn red. The middle row is the literal 2, 0, 1
  // plus a filler byte, then a run of nine whites of which one fits. In the second case 5, 0x12
  // alternates the two halves as 1 2 1 2 1, and the literal 0x31, 0x20 gives 3, 1, 2 with its last
  // half unused.
  const Case cases[] = {
      {"8 bits: a run, a padded literal, a run cut at the edge, a skip",
       RleBmp(4, 3, 8,
              {3, 1, 0, 0,                 // bottom row: three greens, end of line
               0, 3, 2, 0, 1, 0, 9, 3, 0, 0,  // literal blue red green, whites past the edge
               0, 2, 2, 0, 2, 3, 0, 1}),     // skip two, two whites, end of picture
       4, 3, {R, R, W, W, B, R, G, W, G, G, G, R}},
      {"4 bits: alternating runs and a literal of three",
       RleBmp(5, 2, 4, {5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1}), 5, 2,
       {W, G, B, R, R, G, B, G, B, G}},
      {"a stream that stops early keeps what it drew",
       RleBmp(2, 2, 8, {2, 2}), 2, 2, {R, R, B, B}},
  };
  // A shortened stream may still decode, as the third case shows, so the results for the cut files
  // are not compared; those calls just have to return.
  for (const Case& c : cases) {
    const PictureResult r = DecodeBmp(c.file);
    ASSERT_EQ(r.error, PictureError::None) << c.what;
    ASSERT_EQ(r.bitmap.width, c.w) << c.what;
    ASSERT_EQ(r.bitmap.height, c.h) << c.what;
    EXPECT_EQ(r.bitmap.pixels, c.pixels) << c.what;
    // Cut anywhere, the data is never read past its end.
    for (std::size_t n = 0; n < c.file.size(); ++n)
      DecodeBmp(std::vector<std::uint8_t>(c.file.begin(), c.file.begin() + n));
  }
  // Run-length rows are stored bottom-up only.
  std::vector<std::uint8_t> topDown = cases[0].file;
  Put32(topDown, 22, static_cast<std::uint32_t>(-3));
  EXPECT_EQ(DecodeBmp(topDown).error, PictureError::NotAPicture);
}

TEST(BmpFiles, WritingReplacesTheFileAsAWhole) {
  // A second name of the old file keeps the old picture: the new one is written beside it and
  // renamed over the path, never written into the old file in place.
  vqtest::TempFolder dir;
  const auto path = dir / "a.bmp";
  const auto other = dir / "b.bmp";
  ASSERT_TRUE(WriteBmpFile(path, Gradient(3, 3)));
  // Both names now share one file on disk, so an in-place write would turn the picture under the
  // other name 5 wide too.
  std::filesystem::create_hard_link(path, other);
  ASSERT_TRUE(WriteBmpFile(path, Gradient(5, 2)));
  EXPECT_EQ(ReadPictureFile(path).bitmap.width, 5);
  EXPECT_EQ(ReadPictureFile(other).bitmap.width, 3);
  // No temporary file may stay behind once the rename is done.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_TRUE(e.path() == path || e.path() == other) << e.path();
}

TEST(PictureLimits, HugePicturesAreRefusedBeforeTheirMemoryIsTaken) {
  std::vector<std::uint8_t> bmp = EncodeBmp(Gradient(2, 2));
  // 100000 x 100000 is 10,000,000,000 pixels, more than 32 bits can hold. The data is still that
  // of a 2 x 2 picture, yet the answer must be TooLarge and not NotAPicture.
  Put32(bmp, 18, 100000);
  Put32(bmp, 22, 100000);
  EXPECT_EQ(DecodeBmp(bmp).error, PictureError::TooLarge);

  // A JPEG whose frame header claims 60000 x 60000 pixels.
  std::vector<std::uint8_t> jpg = EncodeJpeg(Gradient(8, 8), false);
  bool patched = false;
  for (std::size_t i = 0; i + 8 < jpg.size(); ++i) {
    // Looks for the frame header marker. After its two bytes come a two-byte length and one
    // precision byte, which puts height at i + 5 and width at i + 7, high byte first: 0xEA60 is
    // 60000.
    if (jpg[i] == 0xFF && (jpg[i + 1] == 0xC0 || jpg[i + 1] == 0xC1 || jpg[i + 1] == 0xC2)) {
      jpg[i + 5] = 0xEA, jpg[i + 6] = 0x60;  // height
      jpg[i + 7] = 0xEA, jpg[i + 8] = 0x60;  // width
      patched = true;
      break;
    }
  }
  // Without a match the picture would still be 8 x 8 and the next check would fail for a
  // misleading reason.
  ASSERT_TRUE(patched);
  EXPECT_EQ(DecodeJpeg(jpg).error, PictureError::TooLarge);
}

TEST(JpegFiles, ColourAndGreyPicturesDecodeToTheirSizeAndColours) {
  // 9 x 6 is no multiple of the 8 x 8 JPEG block, so the decoder has to crop the filled-up edge.
  // The tolerance of 24 allows for JPEG loss, including colour that libjpeg by default stores at
  // half resolution.
  const Bitmap b = Gradient(9, 6);
  PictureResult r = DecodePicture(EncodeJpeg(b, false));
  ASSERT_EQ(r.error, PictureError::None);
  ASSERT_EQ(r.bitmap.width, 9);
  ASSERT_EQ(r.bitmap.height, 6);
  ASSERT_EQ(r.bitmap.pixels.size(), 54u);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_TRUE(Near(r.bitmap.At(x, y), b.At(x, y), 24)) << x << y;

  r = DecodePicture(EncodeJpeg(b, true));
  ASSERT_EQ(r.error, PictureError::None);
  const TColor c = r.bitmap.At(4, 3);
  EXPECT_EQ(common::RedOf(c), common::GreenOf(c));
  EXPECT_EQ(common::GreenOf(c), common::BlueOf(c));
}

TEST(JpegFiles, DamagedDataNeverCrashes) {
  const std::vector<std::uint8_t> good = EncodeJpeg(Gradient(16, 16), false);
  for (std::size_t n = 0; n < good.size(); n += 7) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + n);
    // Cut in the headers or inside the scan, the picture cannot be decoded whole: refused,
    // never placed with a grey remainder.
    EXPECT_EQ(DecodeJpeg(cut).error, PictureError::NotAPicture) << n << " of " << good.size();
  }
  // The uncut data must decode, which shows that the refusals above come from the cutting.
  EXPECT_EQ(DecodeJpeg(good).error, PictureError::None);
  std::vector<std::uint8_t> noise = good;
  // Starting at 2 keeps the opening FF D8, so the data still begins like a JPEG and the damage
  // falls further in.
  for (std::size_t i = 2; i < noise.size(); i += 3) noise[i] ^= 0x5A;
  const PictureResult r = DecodeJpeg(noise);
  // Scrambled data may be refused or may decode to something; if it decodes, the pixel count must
  // still match the stated size.
  if (r.error == PictureError::None) {
    EXPECT_EQ(r.bitmap.pixels.size(),
              static_cast<std::size_t>(r.bitmap.width) * r.bitmap.height);
  }
}

}  // namespace
}  // namespace platform
