/*
 * Tests grey JPEG encoding and decoding through files and memory buffers, the EJPEG and
 * EFOpenError failures, and the size limit on files read from disk. Gradient builds the same 40 ×
 * 24 picture in each pixel format, so round trips can be compared pixel by pixel within a
 * tolerance.
 */
#include "platform/gdi/JpegFile.h"

#include "platform/rtl/Exceptions.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TBitmap Gradient(TPixelFormat format) {
  TBitmap b(40, 24, format);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      // x * 6 reaches at most 39 * 6 = 234 and y * 10 at most 230, so neither wraps in uint8_t.
      const auto v = static_cast<uint8_t>(x * 6);
      if (format == TPixelFormat::pf8bit)
        b.ScanLine(y)[x] = v;
      else
        b.SetPixel(x, y, RGB(v, static_cast<uint8_t>(y * 10), 128));
    }
  return b;
}

int Luma(TColor c) {
  // The weights sum to 1000, and adding 500 rounds to nearest: white gives (1000 * 255 + 500) /
  // 1000 = 255.
  return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c) + 500) / 1000;
}

TEST(JpegFile, GrayscaleRoundTrip) {
  TTempDir dir;
  const TBitmap gray = Gradient(TPixelFormat::pf8bit);
  const std::string file = (dir.Path() / "Pict00.jpg").string();
  SaveJpegFile(gray, file, 95);
  const TBitmap back = LoadJpegGrayFile(file);
  ASSERT_EQ(back.PixelFormat(), TPixelFormat::pf8bit);
  ASSERT_EQ(back.Width(), 40);
  ASSERT_EQ(back.Height(), 24);
  // An 8-bit result reads back through GetPixel as the grey with its index in all three channels.
  EXPECT_EQ(back.GetPixel(0, 0), RGB(back.ScanLine(0)[0], back.ScanLine(0)[0], back.ScanLine(0)[0]));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x)
      EXPECT_NEAR(back.ScanLine(y)[x], gray.ScanLine(y)[x], 4) << x << "," << y;
}

TEST(JpegFile, ColourFilesDecodeToTheirLuminance) {
  for (TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
    const TBitmap colour = Gradient(format);
    const std::vector<uint8_t> bytes = EncodeJpeg(colour, 95);
    const TBitmap back = DecodeJpegGray(bytes.data(), bytes.size());
    ASSERT_EQ(back.PixelFormat(), TPixelFormat::pf8bit);
    for (int y = 0; y < 24; y += 5)
      for (int x = 0; x < 40; x += 7)
        EXPECT_NEAR(back.ScanLine(y)[x], Luma(colour.GetPixel(x, y)), 6) << x << "," << y;
  }
}

TEST(JpegFile, UndecodableDataRaisesTheDecodersMessageNumber) {
  const std::vector<uint8_t> notJpeg = {'B', 'M', 1, 2, 3, 4, 5, 6};
  try {
    DecodeJpegGray(notJpeg.data(), notJpeg.size());
    FAIL();
  } catch (const EJPEG& e) {
    EXPECT_GT(e.ErrorNumber, 0);
    EXPECT_EQ(e.Message(), "JPEG error #" + std::to_string(e.ErrorNumber));
  }
  EXPECT_THROW(DecodeJpegGray(nullptr, 0), EJPEG);
  EXPECT_THROW(EncodeJpeg(TBitmap(), 90), EJPEG); // nothing to encode

  // Cut short, or with bytes flipped, a file decodes to something or raises EJPEG, and never crashes.
  const std::vector<uint8_t> good = EncodeJpeg(Gradient(TPixelFormat::pf8bit), 80);
  // Tries every seventh prefix length, starting with an empty buffer.
  for (std::size_t n = 0; n < good.size(); n += 7) {
    try {
      DecodeJpegGray(good.data(), n);
    } catch (const EJPEG&) {
    }
  }
  // A fixed seed keeps the corrupted inputs the same on every run.
  std::srand(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> bytes = good;
    // XOR with a value from 1 to 255 changes the byte it hits.
    for (int k = 0; k < 4; ++k)
      bytes[static_cast<std::size_t>(std::rand()) % bytes.size()] ^=
          static_cast<uint8_t>(1 + std::rand() % 255);
    try {
      DecodeJpegGray(bytes.data(), bytes.size());
    } catch (const EJPEG&) {
    }
  }
}

TEST(JpegFile, OversizedFilesAndPipesAreRefusedUnread) {
  TTempDir dir;
  const std::vector<uint8_t> valid = EncodeJpeg(Gradient(TPixelFormat::pf8bit), 80);
  // The sparse files put the valid data in front of a declared size; 1 MiB is accepted, while one
  // byte over MaxPictureFileBytes and 2^40 bytes are refused.
  EXPECT_NO_THROW(LoadJpegGrayFile(dir.WriteSparse("Pict00.jpg", valid, 1 << 20)));
  EXPECT_THROW(LoadJpegGrayFile(dir.WriteSparse("Pict01.jpg", valid, MaxPictureFileBytes + 1)), EJPEG);
  EXPECT_THROW(LoadJpegGrayFile(dir.WriteSparse("Pict02.jpg", valid, uint64_t{1} << 40)), EJPEG);
  const TTimeLimit limit(30);
  const std::string pipe = dir.MakePipe("Pict03.jpg");
  try {
    // A named pipe must be refused as a file that cannot be opened, not read.
    LoadJpegGrayFile(pipe);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file " + pipe);
  }
}

TEST(JpegFile, MissingFile) {
  try {
    LoadJpegGrayFile("/nonexistent/Pict00.jpg");
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file /nonexistent/Pict00.jpg");
  }
}

} // namespace
