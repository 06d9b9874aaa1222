#include "platform/gdi/JpegFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ReadOnlyFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back to the
// setjmp of the step that called into the library. Only the small functions that hold the setjmp sit
// between the jump and its target, and they keep nothing that needs a destructor; everything with one
// lives in their callers, where the error becomes an exception.

namespace {

// The decoder's own working memory (progressive pictures keep all coefficients).
constexpr long MaxDecoderMemory = 512l << 20;

struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TJpegError*>(info->err)->Jump, 1);
}

// Warnings (a corrupt stretch of data, a missing end marker) are not shown; the decoder goes on.
void OutputMessage(j_common_ptr) {}

void InitError(TJpegError& error) {
  jpeg_std_error(&error.Manager);
  error.Manager.error_exit = ErrorExit;
  error.Manager.output_message = OutputMessage;
}

class TDecompressor {
public:
  TDecompressor() {
    InitError(FError);
    FInfo.err = &FError.Manager;
  }
  ~TDecompressor() {
    if (FCreated) jpeg_destroy_decompress(&FInfo);
  }
  TDecompressor(const TDecompressor&) = delete;
  TDecompressor& operator=(const TDecompressor&) = delete;

  jpeg_decompress_struct FInfo{};
  TJpegError FError{};
  bool FCreated = false;
};

// Each step returns 0 when it succeeded, else the decoder's message number.
int StartDecoding(TDecompressor* d, const uint8_t* data, std::size_t size) {
  if (setjmp(d->FError.Jump)) return d->FError.Manager.msg_code;
  jpeg_create_decompress(&d->FInfo);
  d->FCreated = true;
  d->FInfo.mem->max_memory_to_use = MaxDecoderMemory;
  jpeg_mem_src(&d->FInfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&d->FInfo, TRUE);
  // Pictures above the limit are refused before their pixels are allocated.
  if (static_cast<uint64_t>(d->FInfo.image_width) * d->FInfo.image_height > MaxPicturePixels)
    return JERR_IMAGE_TOO_BIG;
  // A colour picture is turned into its luminance by the decoder itself.
  d->FInfo.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&d->FInfo);
  return 0;
}

int ReadRows(TDecompressor* d, uint8_t* pixels, std::size_t rowBytes) {
  if (setjmp(d->FError.Jump)) return d->FError.Manager.msg_code;
  while (d->FInfo.output_scanline < d->FInfo.output_height) {
    JSAMPROW row = pixels + d->FInfo.output_scanline * rowBytes;
    jpeg_read_scanlines(&d->FInfo, &row, 1);
  }
  jpeg_finish_decompress(&d->FInfo);
  return 0;
}

class TCompressor {
public:
  TCompressor() {
    InitError(FError);
    FInfo.err = &FError.Manager;
  }
  ~TCompressor() {
    if (FCreated) jpeg_destroy_compress(&FInfo);
    std::free(FBuffer);
  }
  TCompressor(const TCompressor&) = delete;
  TCompressor& operator=(const TCompressor&) = delete;

  jpeg_compress_struct FInfo{};
  TJpegError FError{};
  bool FCreated = false;
  unsigned char* FBuffer = nullptr;
  unsigned long FLength = 0;
};

int Compress(TCompressor* c, const TBitmap* bitmap, int quality) {
  if (setjmp(c->FError.Jump)) return c->FError.Manager.msg_code;
  jpeg_create_compress(&c->FInfo);
  c->FCreated = true;
  jpeg_mem_dest(&c->FInfo, &c->FBuffer, &c->FLength);
  c->FInfo.image_width = static_cast<JDIMENSION>(bitmap->Width());
  c->FInfo.image_height = static_cast<JDIMENSION>(bitmap->Height());
  switch (bitmap->PixelFormat()) {
  case TPixelFormat::pf8bit:
    c->FInfo.input_components = 1;
    c->FInfo.in_color_space = JCS_GRAYSCALE;
    break;
  case TPixelFormat::pf24bit:
    c->FInfo.input_components = 3;
    c->FInfo.in_color_space = JCS_EXT_BGR;
    break;
  case TPixelFormat::pf32bit:
    c->FInfo.input_components = 4;
    c->FInfo.in_color_space = JCS_EXT_BGRX;
    break;
  }
  jpeg_set_defaults(&c->FInfo);
  jpeg_set_quality(&c->FInfo, quality, TRUE);
  jpeg_start_compress(&c->FInfo, TRUE);
  while (c->FInfo.next_scanline < c->FInfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(bitmap->Bits()) +
                   c->FInfo.next_scanline * static_cast<std::size_t>(bitmap->RowBytes());
    jpeg_write_scanlines(&c->FInfo, &row, 1);
  }
  jpeg_finish_compress(&c->FInfo);
  return 0;
}

std::vector<TColor> GrayPalette() {
  std::vector<TColor> palette(256);
  for (int i = 0; i < 256; ++i)
    palette[i] = RGB(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i));
  return palette;
}

} // namespace

TBitmap DecodeJpegGray(const uint8_t* data, std::size_t size) {
  TDecompressor decoder;
  if (const int code = StartDecoding(&decoder, data, size)) throw EJPEG(code);
  TBitmap bitmap(static_cast<int>(decoder.FInfo.output_width), static_cast<int>(decoder.FInfo.output_height),
                 TPixelFormat::pf8bit);
  if (const int code = ReadRows(&decoder, bitmap.Bits(), static_cast<std::size_t>(bitmap.RowBytes())))
    throw EJPEG(code);
  bitmap.Palette() = GrayPalette();
  return bitmap;
}

TBitmap LoadJpegGrayFile(const std::string& fileName) {
  std::vector<uint8_t> data;
  try {
    const TReadOnlyFile file(fileName);
    if (file.Size() > MaxPictureFileBytes) throw EJPEG(JERR_IMAGE_TOO_BIG);
    data = file.ReadAll();
  } catch (const EInOutError&) {
    throw EFOpenError(fileName);
  }
  return DecodeJpegGray(data.data(), data.size());
}

std::vector<uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality) {
  TCompressor encoder;
  if (const int code = Compress(&encoder, &bitmap, quality)) throw EJPEG(code);
  return std::vector<uint8_t>(encoder.FBuffer, encoder.FBuffer + encoder.FLength);
}

void SaveJpegFile(const TBitmap& bitmap, const std::string& fileName, int quality) {
  const std::vector<uint8_t> data = EncodeJpeg(bitmap, quality);
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!out) throw Exception("Cannot create file " + fileName);
}
