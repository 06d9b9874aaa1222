#pragma once
// PNG files: the program's icon for the desktop's icon theme, and kytool's drawings. Written with zlib's
// deflate and checksums; the chunks are laid out here, so nothing but zlib is needed at build time.

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a PNG file: 8-bit RGBA, not interlaced. bgra holds blue, green, red and opacity
// bytes a pixel, rows top-down, straight (not premultiplied) opacity, width * height * 4 bytes.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& bgra);

// Writes EncodePng's bytes to path; a runtime_error when the file cannot be written.
void WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& bgra);
