// JPEG data from anywhere: decoding either gives a one-byte-a-pixel picture or raises EJPEG.
#include "platform/gdi/JpegFile.h"
#include "platform/rtl/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const TBitmap bitmap = DecodeJpegGray(data, size);
    unsigned sum = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        sum += bitmap.ScanLine(y)[x];
    (void)sum;
  } catch (const EJPEG&) {
  }
  return 0;
}
