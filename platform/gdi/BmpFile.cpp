/*
 * Decodes Windows bitmap files from a byte buffer into a TBitmap, and encodes a TBitmap back into
 * file bytes. DecodeBmp reads the header through TBmpCursor, whose every read is bounds-checked
 * and throws EInvalidGraphic through Invalid. CheckHeader then validates the header before
 * anything is allocated, and indexed pictures get their palette read. One of three decoders then
 * fills the bitmap: run-length, unpacked indices, or masked direct colour. Indexed pictures keep
 * their raw indices in an 8-bit bitmap with the palette attached afterwards; the others become
 * 24-bit with bytes in blue, green, red order.
 */
#include "platform/gdi/BmpFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LittleEndian.h"
#include "platform/rtl/ReadOnlyFile.h"

#include <bit>
#include <cstring>
#include <fstream>

namespace {

// Larger pictures are refused before anything is allocated: a compressed file of a few bytes can
// claim any size, and no picture of the game comes near this.
constexpr int64_t MaxSide = 1 << 16;

// Compression codes as stored in the info header; CheckHeader refuses every other value.
constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;

// The shared throw for malformed input, used by the cursor, the header checks and the file-size
// check.
[[noreturn]] void Invalid() {
  throw EInvalidGraphic();
}

// Reads little-endian fields at checked offsets of the file's bytes.
class TBmpCursor {
public:
  // The cursor only borrows the bytes: the buffer must outlive it and every pointer At returns.
  TBmpCursor(const uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

  std::size_t Size() const { return FSize; }
  // Checks offset first and then compares count against FSize - offset, so the test cannot wrap;
  // offset 10 with a huge count is refused instead of overflowing.
  bool Has(std::size_t offset, std::size_t count) const { return offset <= FSize && count <= FSize - offset; }
  // Returns a pointer to count readable bytes or throws, so callers index the result freely up to
  // count.
  const uint8_t* At(std::size_t offset, std::size_t count) const {
    if (!Has(offset, count)) Invalid();
    return FData + offset;
  }
  uint8_t U8(std::size_t offset) const { return *At(offset, 1); }
  uint16_t U16(std::size_t offset) const {
    const uint8_t* p = At(offset, 2);
    // The first byte is the low one: bytes 0x42, 0x4D read as 0x4D42.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
  }
  uint32_t U32(std::size_t offset) const {
    const uint8_t* p = At(offset, 4);
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
  // Reinterprets the bits, so 0xFFFFFFFF reads as -1; negative heights mark top-down pictures.
  int32_t S32(std::size_t offset) const { return static_cast<int32_t>(U32(offset)); }

private:
  const uint8_t* FData;
  std::size_t FSize;
};

// The fields decoding needs, gathered from either header layout into one form.
struct TBmpHeader {
  uint32_t PixelOffset = 0;
  uint32_t InfoSize = 0;
  int64_t Width = 0;
  int64_t Height = 0; // negative for a top-down picture
  int BitCount = 0;
  uint32_t Compression = BI_RGB;
  uint32_t ColorsUsed = 0;
  uint32_t Masks[3] = {0, 0, 0}; // red, green, blue
  // File offset of the first palette entry: the 14-byte file header plus the info header, plus the
  // masks when they follow a 40-byte header.
  std::size_t PaletteOffset = 0;
  // Distance between palette entries; only the first three bytes of each are read.
  int PaletteEntrySize = 4;
};

// Reads the fields without range checks beyond the header size, which decides the field layout;
// CheckHeader validates the rest.
TBmpHeader ReadHeader(const TBmpCursor& in) {
  TBmpHeader h;
  if (in.U16(0) != 0x4D42) // "BM"
    Invalid();
  h.PixelOffset = in.U32(10);
  h.InfoSize = in.U32(14);
  if (h.InfoSize == 12) { // the old OS/2 header: 16-bit sizes, palette entries of three bytes
    h.Width = in.U16(18);
    // The 12-byte header's height is a signed 16-bit value, so 0xFFFF reads as -1, while its width
    // stays unsigned.
    h.Height = static_cast<int16_t>(in.U16(20));
    h.BitCount = in.U16(24);
    h.PaletteEntrySize = 3;
  } else if (h.InfoSize >= 40 && h.InfoSize <= 4096) {
    h.Width = in.S32(18);
    h.Height = in.S32(22);
    h.BitCount = in.U16(28);
    h.Compression = in.U32(30);
    h.ColorsUsed = in.U32(46);
  } else {
    Invalid();
  }
  // With a 40-byte header the palette starts at 54.
  h.PaletteOffset = 14 + static_cast<std::size_t>(h.InfoSize);
  if (h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS) {
    // The masks follow a plain 40-byte header and lie inside every larger one.
    for (int i = 0; i < 3; ++i)
      h.Masks[i] = in.U32(54 + 4 * static_cast<std::size_t>(i));
    // In a 40-byte header the masks sit where the palette would be, so the palette moves past
    // three masks (12 bytes) or four (16 bytes, the last of which is not read).
    if (h.InfoSize == 40) h.PaletteOffset += h.Compression == BI_BITFIELDS ? 12 : 16;
  }
  return h;
}

// Rejects every header the decoders could not handle safely, before the bitmap or palette is
// allocated.
void CheckHeader(const TBmpHeader& h, const TBmpCursor& in) {
  const bool indexed = h.BitCount == 1 || h.BitCount == 4 || h.BitCount == 8;
  if (!indexed && h.BitCount != 16 && h.BitCount != 24 && h.BitCount != 32) Invalid();
  switch (h.Compression) {
  case BI_RGB:
    break;
  case BI_RLE8:
  case BI_RLE4:
    // Run-length pictures are stored bottom-up only.
    if (h.BitCount != (h.Compression == BI_RLE8 ? 8 : 4) || h.Height < 0) Invalid();
    break;
  case BI_BITFIELDS:
  case BI_ALPHABITFIELDS:
    if (h.BitCount != 16 && h.BitCount != 32) Invalid();
    break;
  default:
    Invalid();
  }
  // Height is held in 64 bits, so negating the most negative 32-bit height cannot overflow.
  const int64_t height = h.Height < 0 ? -h.Height : h.Height;
  // The product is taken in 64 bits, so 65536 x 65536 is compared against MaxPicturePixels without
  // wrapping.
  if (h.Width < 0 || h.Width > MaxSide || height > MaxSide ||
      static_cast<uint64_t>(h.Width) * static_cast<uint64_t>(height) > MaxPicturePixels)
    Invalid();
  // A palette may be shorter than the depth allows but not longer: an 8-bit picture claims at most
  // 256 entries.
  if (indexed && h.ColorsUsed > (1u << h.BitCount)) Invalid();
  // Pixels must start at or after the palette offset and inside the data; the palette's own end is
  // checked in ReadPalette.
  if (h.PixelOffset < h.PaletteOffset || h.PixelOffset > in.Size()) Invalid();
}

std::vector<TColor> ReadPalette(const TBmpHeader& h, const TBmpCursor& in) {
  // ColorsUsed 0 stands for a full palette: 16 entries for a 4-bit picture.
  const uint32_t count = h.ColorsUsed != 0 ? h.ColorsUsed : (1u << h.BitCount);
  std::vector<TColor> palette(count);
  const std::size_t entry = static_cast<std::size_t>(h.PaletteEntrySize);
  // The palette must end before the pixels start.
  if (h.PaletteOffset + count * entry > h.PixelOffset) Invalid();
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* p = in.At(h.PaletteOffset + i * entry, 3);
    // Entries are stored blue, green, red, while RGB takes red first.
    palette[i] = RGB(p[2], p[1], p[0]);
  }
  return palette;
}

// One stored row of an uncompressed picture, padded to four bytes.
std::size_t StoredRowBytes(const TBmpHeader& h) {
  // Bits per row rounded up to a multiple of 32, then turned into bytes: width 3 at 4 bits is 12
  // bits, rounded to 32, giving 4 bytes.
  return static_cast<std::size_t>((static_cast<uint64_t>(h.Width) * h.BitCount + 31) / 32 * 4);
}

// The stored row that holds displayed row y.
std::size_t StoredRowIndex(const TBmpHeader& h, int y, int height) {
  // Bottom-up files store the last displayed row first: with height 10, displayed row 0 is stored
  // row 9.
  return static_cast<std::size_t>(h.Height < 0 ? y : height - 1 - y);
}

void DecodeIndexed(const TBmpHeader& h, const TBmpCursor& in, TBitmap& bitmap) {
  const int width = bitmap.Width(), height = bitmap.Height();
  const std::size_t stride = StoredRowBytes(h);
  // Checks the whole pixel block once, so a short file fails before any row is written.
  in.At(h.PixelOffset, stride * static_cast<std::size_t>(height)); // the whole pixel block is present
  const int perByte = 8 / h.BitCount;
  const int mask = (1 << h.BitCount) - 1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = in.At(h.PixelOffset + StoredRowIndex(h, y, height) * stride, stride);
    uint8_t* dst = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      // Pixels fill each byte from its high bits: at 4 bits x = 0 uses shift 4 and x = 1 shift 0;
      // at 1 bit x = 3 uses shift 4.
      const int shift = 8 - h.BitCount * (x % perByte + 1);
      dst[x] = static_cast<uint8_t>((src[x / perByte] >> shift) & mask);
    }
  }
}

// A channel from a bit mask, scaled to 0..255.
struct TChannel {
  // Shift is the position of the mask's lowest set bit and Bits its number of set bits; a zero
  // mask gives a channel that always reads 0.
  explicit TChannel(uint32_t mask) : Mask(mask) {
    if (mask == 0) return;
    Shift = std::countr_zero(mask);
    Bits = std::popcount(mask);
  }
  uint8_t From(uint32_t pixel) const {
    if (Mask == 0) return 0;
    const uint32_t v = (pixel & Mask) >> Shift;
    // Wide channels keep their top 8 bits: a 10-bit value of 1023 gives 255.
    if (Bits >= 8) return static_cast<uint8_t>(v >> (Bits - 8));
    const uint32_t max = (1u << Bits) - 1;
    // Narrow channels are scaled with rounding: a 5-bit 31 gives (7905 + 15) / 31 = 255, and 16
    // gives (4080 + 15) / 31 = 132.
    return static_cast<uint8_t>((v * 255 + max / 2) / max);
  }
  uint32_t Mask;
  int Shift = 0;
  int Bits = 0;
};

void DecodeDirect(const TBmpHeader& h, const TBmpCursor& in, TBitmap& bitmap) {
  const int width = bitmap.Width(), height = bitmap.Height();
  const std::size_t stride = StoredRowBytes(h);
  in.At(h.PixelOffset, stride * static_cast<std::size_t>(height));
  // Bit-field headers supply their own masks; uncompressed 16- and 32-bit pictures get the fixed
  // ones below.
  uint32_t masks[3] = {h.Masks[0], h.Masks[1], h.Masks[2]};
  if (h.Compression == BI_RGB) {
    if (h.BitCount == 16) {
      // Five bits per channel for 16-bit pixels; for 32-bit pixels the top byte is not used.
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else {
      masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
  }
  const TChannel red(masks[0]), green(masks[1]), blue(masks[2]);
  // Only 2 or 4 here, since 24-bit rows are copied whole below.
  const std::size_t bytesPerPixel = static_cast<std::size_t>(h.BitCount / 8);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = in.At(h.PixelOffset + StoredRowIndex(h, y, height) * stride, stride);
    uint8_t* dst = bitmap.ScanLine(y);
    if (h.BitCount == 24) {
      // Stored 24-bit rows are already blue, green, red, the target's byte order, so a row is
      // copied as is.
      std::memcpy(dst, src, static_cast<std::size_t>(width) * 3);
      continue;
    }
    for (int x = 0; x < width; ++x, src += bytesPerPixel, dst += 3) {
      // Assembled low byte first; only 2- and 4-byte pixels reach this loop.
      uint32_t pixel = src[0] | (src[1] << 8);
      if (bytesPerPixel == 4)
        pixel |= (static_cast<uint32_t>(src[2]) << 16) | (static_cast<uint32_t>(src[3]) << 24);
      dst[0] = blue.From(pixel);
      dst[1] = green.From(pixel);
      dst[2] = red.From(pixel);
    }
  }
}

// Run-length data: pairs of (count, index) and escapes (0, 0) end of line, (0, 1) end of picture,
// (0, 2, dx, dy) a jump, (0, n) n literal indices padded to a whole word. Pixels outside the picture
// are dropped; data that stops without an end marker ends the picture there. A jump
// or run past the last row ends the picture too.
void DecodeRle(const TBmpHeader& h, const TBmpCursor& in, TBitmap& bitmap) {
  const int width = bitmap.Width(), height = bitmap.Height();
  const bool rle4 = h.Compression == BI_RLE4;
  std::size_t pos = h.PixelOffset;
  // Rows count up from the bottom, so row 0 is the bitmap's last scan line.
  int x = 0, row = 0; // row counts from the bottom
  auto put = [&](uint8_t index) {
    // Pixels outside the picture are dropped but still advance x, so later pixels of the same line
    // keep their places.
    if (x < width && row < height) bitmap.ScanLine(height - 1 - row)[x] = index;
    ++x;
  };
  // Stops once every row is done or when fewer than two bytes are left for the next pair.
  while (row < height && in.Has(pos, 2)) {
    const uint8_t count = in.U8(pos), value = in.U8(pos + 1);
    pos += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i)
        put(rle4 ? static_cast<uint8_t>(i % 2 == 0 ? value >> 4 : value & 15) : value);
      continue;
    }
    if (value == 0) { // end of line
      x = 0;
      ++row;
    } else if (value == 1) { // end of picture
      break;
    } else if (value == 2) {
      // The jump bytes are read through U8, which throws if the data ends inside the escape.
      x += in.U8(pos);
      row += in.U8(pos + 1);
      pos += 2;
    } else {
      // Bytes taken by the literal: 5 four-bit indices need 3.
      const std::size_t bytes = rle4 ? (value + 1u) / 2 : value;
      const uint8_t* literal = in.At(pos, bytes);
      for (int i = 0; i < value; ++i)
        put(rle4 ? static_cast<uint8_t>(i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 15) : literal[i]);
      // Literal blocks are padded to an even length: 3 bytes advance pos by 4.
      pos += (bytes + 1) & ~std::size_t{1};
    }
  }
}

} // namespace

// Header reading and validation come first, so nothing is allocated for a rejected file.
TBitmap DecodeBmp(const uint8_t* data, std::size_t size) {
  const TBmpCursor in(data, size);
  const TBmpHeader h = ReadHeader(in);
  CheckHeader(h, in);
  // CheckHeader bounded both sides by MaxSide, so the casts to int fit.
  const int width = static_cast<int>(h.Width);
  const int height = static_cast<int>(h.Height < 0 ? -h.Height : h.Height);
  // After CheckHeader, BitCount is one of 1, 4, 8, 16, 24 or 32, so this agrees with the indexed
  // test there.
  const bool indexed = h.BitCount <= 8;
  std::vector<TColor> palette;
  if (indexed) palette = ReadPalette(h, in);
  TBitmap bitmap(width, height, indexed ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
  if (h.Compression == BI_RLE8 || h.Compression == BI_RLE4)
    DecodeRle(h, in, bitmap);
  else if (indexed)
    DecodeIndexed(h, in, bitmap);
  else
    DecodeDirect(h, in, bitmap);
  // The palette is attached after decoding, since the decoders write raw indices only.
  bitmap.Palette() = std::move(palette);
  return bitmap;
}

// The size is checked before the whole file is read; input/output errors while opening or reading
// are reported as EFOpenError with the file name.
TBitmap LoadBmpFile(const std::string& fileName) {
  std::vector<uint8_t> data;
  try {
    const TReadOnlyFile file(fileName);
    if (file.Size() > MaxPictureFileBytes) Invalid();
    data = file.ReadAll();
  } catch (const EInOutError&) {
    throw EFOpenError(fileName);
  }
  return DecodeBmp(data.data(), data.size());
}

// Writes an uncompressed, bottom-up file with a 40-byte info header: 8-bit with its palette from
// an 8-bit bitmap, 24-bit from any other.
std::vector<uint8_t> EncodeBmp(const TBitmap& bitmap) {
  const bool indexed = bitmap.PixelFormat() == TPixelFormat::pf8bit;
  const int bitCount = indexed ? 8 : 24;
  std::vector<TColor> palette;
  if (indexed) {
    palette = bitmap.Palette();
    if (palette.empty()) // an 8-bit bitmap without a palette holds gray levels
      for (int i = 0; i < 256; ++i)
        palette.push_back(RGB(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)));
    // At most 256 entries are written, as many as an 8-bit index can reach.
    palette.resize(std::min<std::size_t>(palette.size(), 256));
  }
  // Same rounding as StoredRowBytes: width 5 at 24 bits is 120 bits, rounded to 128, giving 16
  // bytes.
  const std::size_t stride = (static_cast<std::size_t>(bitmap.Width()) * bitCount + 31) / 32 * 4;
  // With a full palette the pixels start at 14 + 40 + 1024 = 1078.
  const std::size_t pixelOffset = 14 + 40 + palette.size() * 4;
  const std::size_t fileSize = pixelOffset + stride * static_cast<std::size_t>(bitmap.Height());
  std::vector<uint8_t> out;
  out.reserve(fileSize);
  PutLE16(out, 0x4D42);
  PutLE32(out, static_cast<uint32_t>(fileSize));
  PutLE32(out, 0);
  PutLE32(out, static_cast<uint32_t>(pixelOffset));
  PutLE32(out, 40);
  PutLE32(out, static_cast<uint32_t>(bitmap.Width()));
  PutLE32(out, static_cast<uint32_t>(bitmap.Height()));
  PutLE16(out, 1);
  PutLE16(out, static_cast<uint32_t>(bitCount));
  PutLE32(out, BI_RGB);
  // Size of the pixel block, then the resolution fields.
  PutLE32(out, static_cast<uint32_t>(stride * static_cast<std::size_t>(bitmap.Height())));
  PutLE32(out, 2835); // 72 dots per inch
  PutLE32(out, 2835);
  // The number of palette entries written, followed by a zero count of important colours.
  PutLE32(out, static_cast<uint32_t>(palette.size()));
  PutLE32(out, 0);
  for (TColor c : palette) {
    out.push_back(GetBValue(c));
    out.push_back(GetGValue(c));
    out.push_back(GetRValue(c));
    out.push_back(0);
  }
  const std::size_t srcBpp = static_cast<std::size_t>(BytesPerPixel(bitmap.PixelFormat()));
  // The last scan line goes first, matching the positive height in the header.
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    const uint8_t* row = bitmap.ScanLine(y);
    const std::size_t start = out.size();
    // 8-bit and 24-bit rows already have the file's byte layout; wider pixels contribute only
    // their first three bytes.
    if (indexed || srcBpp == 3) {
      out.insert(out.end(), row, row + bitmap.RowBytes());
    } else {
      for (int x = 0; x < bitmap.Width(); ++x)
        out.insert(out.end(), row + x * srcBpp, row + x * srcBpp + 3);
    }
    // Pads each row with zero bytes up to the four-byte-aligned stride.
    out.resize(start + stride, 0);
  }
  return out;
}

// Encodes completely before opening the file, then truncates and writes it, throwing Exception if
// opening or writing fails.
void SaveBmpFile(const TBitmap& bitmap, const std::string& fileName) {
  const std::vector<uint8_t> data = EncodeBmp(bitmap);
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw Exception("Cannot create file " + fileName);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!out) throw Exception("Cannot create file " + fileName);
}
