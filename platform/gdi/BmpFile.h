#pragma once
// Windows bitmap files. Reading accepts 1-, 4- and 8-bit indexed pictures (the stored indices and the
// palette are kept: an 8-bit TBitmap results), 16-, 24- and 32-bit pictures (24-bit results), bottom-up
// and top-down, uncompressed and RLE4/RLE8. A file that is not a valid bitmap raises
// EInvalidGraphic ("Bitmap image is not valid"); nothing is ever read outside the file's data.

#include "platform/gdi/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

// A file that cannot be opened raises EFOpenError ("Cannot open file " + name).
TBitmap LoadBmpFile(const std::string& fileName);
TBitmap DecodeBmp(const uint8_t* data, std::size_t size);

// Writes a 24-bit file from a 24- or 32-bit bitmap, or an 8-bit file with its palette from an 8-bit one.
void SaveBmpFile(const TBitmap& bitmap, const std::string& fileName);
std::vector<uint8_t> EncodeBmp(const TBitmap& bitmap);
