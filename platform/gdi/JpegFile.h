#pragma once
// JPEG pictures through libjpeg-turbo. Decoding gives one byte per pixel: a grayscale file as it is,
// a colour file converted to its luminance by the decoder. A file that cannot be decoded raises
// EJPEG ("JPEG error #" + the decoder's message number); one that cannot be opened EFOpenError.

#include "platform/gdi/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

TBitmap LoadJpegGrayFile(const std::string& fileName); // an 8-bit bitmap with a gray palette
TBitmap DecodeJpegGray(const uint8_t* data, std::size_t size);

// Encodes an 8-bit bitmap as a grayscale JPEG (its indices taken as gray levels) or a 24-bit one as
// a colour JPEG. Used by the content generators and the tests.
std::vector<uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality);
void SaveJpegFile(const TBitmap& bitmap, const std::string& fileName, int quality);
