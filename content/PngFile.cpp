/*
 * Builds a PNG file in memory: the signature, then an IHDR chunk, a single IDAT chunk holding
 * every row deflated together, and an empty IEND. WritePngFile writes those bytes to disk. zlib
 * provides the compression and each chunk's CRC.
 */
#include "content/PngFile.h"

#include <fstream>
#include <stdexcept>
#include <zlib.h>

namespace {

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t ColourTypeRgba = 6;

// Most significant byte first, as PNG lengths and sizes require.
void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk is its length, its type, its data and a checksum over type and data.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum starts at the type, after the length, so it covers type and data only.
  const uLong crc =
      crc32(crc32(0L, Z_NULL, 0), out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
  PutBigEndian32(out, static_cast<uint32_t>(crc));
}

// Each row starts with its filter type; filter 0 keeps the bytes as they are, which deflate handles
// well enough for pictures of a few hundred pixels.
std::vector<uint8_t> RgbaRows(int width, int height, const std::vector<uint8_t>& bgra) {
  std::vector<uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &bgra[(static_cast<std::size_t>(y) * width + x) * 4];
      rows.insert(rows.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  return rows;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  // compressBound is the largest size deflate can need; the buffer is then cut to what compress2
  // actually wrote.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) !=
      Z_OK)
    throw std::runtime_error("cannot compress the picture");
  packed.resize(size);
  return packed;
}

} // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& bgra) {
  // For example, a 2 x 2 picture needs exactly 16 bytes.
  if (width <= 0 || height <= 0 || bgra.size() != static_cast<std::size_t>(width) * height * 4)
    throw std::invalid_argument("the picture's size does not match its pixels");
  std::vector<uint8_t> out(std::begin(Signature), std::end(Signature));
  std::vector<uint8_t> header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
  header.insert(header.end(),
                {8, ColourTypeRgba, 0, 0, 0}); // depth, colour type, deflate, filters, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", Deflate(RgbaRows(width, height, bgra)));
  PutChunk(out, "IEND", {});
  return out;
}

void WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& bgra) {
  const std::vector<uint8_t> bytes = EncodePng(width, height, bgra);
  // If the file cannot be opened, the stream is already failed, so the test after write reports it
  // too.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}
