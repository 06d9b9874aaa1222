#include "platform/gdi/BmpFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LittleEndian.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// A bitmap file as other programs write them: a 40-byte header, optional masks, a palette of four-byte
// entries and the pixel bytes given (already padded, in stored order).
struct TBmpSpec {
  int32_t Width = 0;
  int32_t Height = 0;
  int BitCount = 24;
  uint32_t Compression = 0;
  std::vector<TColor> Palette;
  std::vector<uint32_t> Masks;
  std::vector<uint8_t> Pixels;
};

std::vector<uint8_t> MakeBmp(const TBmpSpec& s) {
  std::vector<uint8_t> out;
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(s.Masks.size() * 4 + s.Palette.size() * 4);
  PutLE16(out, 0x4D42);
  PutLE32(out, offset + static_cast<uint32_t>(s.Pixels.size()));
  PutLE32(out, 0);
  PutLE32(out, offset);
  PutLE32(out, 40);
  PutLE32(out, static_cast<uint32_t>(s.Width));
  PutLE32(out, static_cast<uint32_t>(s.Height));
  PutLE16(out, 1);
  PutLE16(out, static_cast<uint32_t>(s.BitCount));
  PutLE32(out, s.Compression);
  PutLE32(out, static_cast<uint32_t>(s.Pixels.size()));
  PutLE32(out, 0);
  PutLE32(out, 0);
  PutLE32(out, static_cast<uint32_t>(s.Palette.size()));
  PutLE32(out, 0);
  for (uint32_t m : s.Masks)
    PutLE32(out, m);
  for (TColor c : s.Palette)
    PutLE32(out, GetBValue(c) | (GetGValue(c) << 8) | (GetRValue(c) << 16));
  out.insert(out.end(), s.Pixels.begin(), s.Pixels.end());
  return out;
}

TBitmap Decode(const std::vector<uint8_t>& bytes) {
  return DecodeBmp(bytes.data(), bytes.size());
}

std::vector<uint8_t> Indices(const TBitmap& b) {
  std::vector<uint8_t> v;
  for (int y = 0; y < b.Height(); ++y)
    v.insert(v.end(), b.ScanLine(y), b.ScanLine(y) + b.Width());
  return v;
}

const std::vector<TColor> Four = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

TEST(BmpFile, IndexedPicturesKeepTheirIndicesAndPalette) {
  // 3 x 2, bottom-up: the stored first row is the displayed bottom row.
  struct TCase {
    int BitCount;
    std::vector<uint8_t> Pixels;
  };
  const TCase cases[] = {
      {1, {0b01000000, 0, 0, 0, 0b10100000, 0, 0, 0}},
      {4, {0x01, 0x00, 0, 0, 0x10, 0x10, 0, 0}},
      {8, {0, 1, 0, 0, 1, 0, 1, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.BitCount);
    const TBitmap b = Decode(MakeBmp({3, 2, c.BitCount, 0, {RGB(9, 9, 9), RGB(200, 100, 50)}, {}, c.Pixels}));
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(Indices(b), (std::vector<uint8_t>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(b.Palette(), (std::vector<TColor>{RGB(9, 9, 9), RGB(200, 100, 50)}));
    EXPECT_EQ(b.GetPixel(0, 0), RGB(200, 100, 50));
  }
  // An index beyond a short palette is kept as stored: opacity and label pictures are read by index.
  const TBitmap labels = Decode(MakeBmp({2, 1, 8, 0, {RGB(0, 0, 0)}, {}, {7, 255, 0, 0}}));
  EXPECT_EQ(Indices(labels), (std::vector<uint8_t>{7, 255}));
}

TEST(BmpFile, DirectColourPicturesBottomUpAndTopDown) {
  const std::vector<uint8_t> rows24 = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  const TBitmap bottomUp = Decode(MakeBmp({2, 2, 24, 0, {}, {}, rows24}));
  const TBitmap topDown = Decode(MakeBmp({2, -2, 24, 0, {}, {}, rows24}));
  EXPECT_EQ(bottomUp.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(bottomUp.GetPixel(0, 0), RGB(9, 8, 7));
  EXPECT_EQ(bottomUp.GetPixel(1, 1), RGB(6, 5, 4));
  EXPECT_EQ(topDown.GetPixel(0, 0), RGB(3, 2, 1));
  EXPECT_EQ(topDown.GetPixel(1, 1), RGB(12, 11, 10));

  const TBitmap b32 = Decode(MakeBmp({1, 1, 32, 0, {}, {}, {30, 20, 10, 99}}));
  EXPECT_EQ(b32.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(b32.GetPixel(0, 0), RGB(10, 20, 30));

  // 16 bits: five bits a channel unless masks say otherwise (here five, six and five).
  const TBitmap b555 = Decode(MakeBmp({2, 1, 16, 0, {}, {}, {0x00, 0x7C, 0x1F, 0x00}}));
  EXPECT_EQ(b555.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(b555.GetPixel(1, 0), RGB(0, 0, 255));
  const TBitmap b565 = Decode(MakeBmp({1, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {0xE0, 0x07, 0, 0}}));
  EXPECT_EQ(b565.GetPixel(0, 0), RGB(0, 255, 0));
}

TEST(BmpFile, RunLengthPictures) {
  // RLE8 4 x 3, from the bottom row: a jump one right, a run of two 5s, end of line; a literal 1, 2, 3
  // (padded to a word), a run of one 9, end of line; end of picture, leaving the top row 0.
  const std::vector<uint8_t> rle8 = {0, 2, 1, 0, 2, 5, 0, 0, 0, 3, 1, 2, 3, 0, 1, 9, 0, 0, 0, 1};
  const TBitmap b8 = Decode(MakeBmp({4, 3, 8, 1, Four, {}, rle8}));
  EXPECT_EQ(Indices(b8), (std::vector<uint8_t>{0, 0, 0, 0, 1, 2, 3, 9, 0, 5, 5, 0}));
  // RLE4 4 x 1: a run of four alternating 1 and 2, end of line, end of picture.
  const std::vector<uint8_t> rle4 = {4, 0x12, 0, 0, 0, 1};
  const TBitmap b4 = Decode(MakeBmp({4, 1, 4, 2, Four, {}, rle4}));
  EXPECT_EQ(Indices(b4), (std::vector<uint8_t>{1, 2, 1, 2}));
  // Runs longer than the row are cut, never written past it.
  const TBitmap cut = Decode(MakeBmp({2, 1, 8, 1, Four, {}, {200, 3, 0, 1}}));
  EXPECT_EQ(Indices(cut), (std::vector<uint8_t>{3, 3}));
}

TEST(BmpFile, MalformedFilesAreRefused) {
  const TBmpSpec good = {3, 2, 24, 0, {}, {}, std::vector<uint8_t>(24, 7)};
  const std::vector<uint8_t> valid = MakeBmp(good);
  ASSERT_NO_THROW(Decode(valid));

  // Every truncation of a valid file is refused with the same text.
  for (std::size_t n = 0; n < valid.size(); ++n) {
    try {
      DecodeBmp(valid.data(), n);
      ADD_FAILURE() << "a file cut to " << n << " bytes was accepted";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), "Bitmap image is not valid");
    }
  }

  auto patched = [&](std::size_t offset, uint32_t value) {
    std::vector<uint8_t> bytes = valid;
    for (int i = 0; i < 4; ++i)
      bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
  };
  const std::vector<std::vector<uint8_t>> bad = {
      patched(18, 0x7FFFFFFF),                     // a huge width
      patched(18, 0x80000000),                     // a negative width
      patched(22, 0x80000000),                     // the most negative height
      patched(18, 50000),      patched(22, 50000), // sizes the data cannot hold
      patched(10, 0xFFFFFFF0),                     // pixels beyond the end of the file
      patched(10, 20),                             // pixels inside the header
      patched(14, 7),                              // an unknown header size
      patched(28, 0x00070001),                     // 7 bits a pixel
      patched(30, 4),                              // an unknown compression
      patched(30, 1),                              // run lengths on a 24-bit picture
      patched(0, 0x00004D41),                      // no "BM"
  };
  for (std::size_t i = 0; i < bad.size(); ++i)
    EXPECT_THROW(Decode(bad[i]), EInvalidGraphic) << "case " << i;

  // A palette claiming more colours than the bit count allows, or than the file holds.
  EXPECT_THROW(Decode(MakeBmp({1, 1, 1, 0, Four, {}, {0, 0, 0, 0}})), EInvalidGraphic);
  std::vector<uint8_t> longPalette = MakeBmp({1, 1, 8, 0, Four, {}, {0, 0, 0, 0}});
  longPalette[46] = 200; // colours used
  EXPECT_THROW(Decode(longPalette), EInvalidGraphic);
  // A top-down run-length picture does not exist.
  EXPECT_THROW(Decode(MakeBmp({1, -1, 8, 1, Four, {}, {0, 1}})), EInvalidGraphic);
  // A literal run that reaches past the data.
  EXPECT_THROW(Decode(MakeBmp({8, 1, 8, 1, Four, {}, {0, 8, 1, 2}})), EInvalidGraphic);
}

TEST(BmpFile, WritesTwentyFourAndEightBitFilesThatReadBack) {
  TTempDir dir;
  TBitmap colour(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      colour.SetPixel(x, y, RGB(static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7));
  const std::string colourFile = (dir.Path() / "colour.bmp").string();
  SaveBmpFile(colour, colourFile);
  const TBitmap colourBack = LoadBmpFile(colourFile);
  ASSERT_EQ(colourBack.PixelFormat(), TPixelFormat::pf24bit);
  ASSERT_EQ(colourBack.Width(), 5);
  ASSERT_EQ(colourBack.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(colourBack.GetPixel(x, y), colour.GetPixel(x, y));

  TBitmap wide(2, 2, TPixelFormat::pf32bit);
  wide.SetPixel(1, 1, RGB(1, 2, 3));
  EXPECT_EQ(Decode(EncodeBmp(wide)).GetPixel(1, 1), RGB(1, 2, 3));

  TBitmap labels(3, 2, TPixelFormat::pf8bit);
  labels.Palette() = Four;
  labels.ScanLine(0)[2] = 3;
  labels.ScanLine(1)[0] = 200;
  const TBitmap labelsBack = Decode(EncodeBmp(labels));
  EXPECT_EQ(labelsBack.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(Indices(labelsBack), Indices(labels));
  EXPECT_EQ(labelsBack.Palette(), Four);
  // Without a palette the picture is written with the gray levels.
  TBitmap gray(1, 1, TPixelFormat::pf8bit);
  gray.ScanLine(0)[0] = 90;
  EXPECT_EQ(Decode(EncodeBmp(gray)).GetPixel(0, 0), RGB(90, 90, 90));
}

// A picture file longer than any picture the reader accepts is refused from its size, unread: here
// a valid picture followed by a terabyte of nothing. A pipe is refused as a file that cannot be opened.
TEST(BmpFile, OversizedFilesAndPipesAreRefusedUnread) {
  TTempDir dir;
  TBitmap labels(2, 2, TPixelFormat::pf8bit);
  const std::vector<uint8_t> valid = EncodeBmp(labels);
  EXPECT_NO_THROW(LoadBmpFile(dir.WriteSparse("Alfa00.bmp", valid, MaxPictureFileBytes)));
  EXPECT_THROW(LoadBmpFile(dir.WriteSparse("Alfa01.bmp", valid, MaxPictureFileBytes + 1)), EInvalidGraphic);
  EXPECT_THROW(LoadBmpFile(dir.WriteSparse("Alfa02.bmp", valid, uint64_t{1} << 40)), EInvalidGraphic);
  const TTimeLimit limit(30);
  const std::string pipe = dir.MakePipe("Beta00.bmp");
  try {
    LoadBmpFile(pipe);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file " + pipe);
  }
}

TEST(BmpFile, MissingFile) {
  try {
    LoadBmpFile("/nonexistent/Alfa00.bmp");
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file /nonexistent/Alfa00.bmp");
  }
}

} // namespace
