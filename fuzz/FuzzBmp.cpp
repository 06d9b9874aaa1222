// Bitmap files from anywhere: decoding either gives a picture whose rows are all readable, or raises
// "Bitmap image is not valid". A decoded picture is written and read back as a further check.
#include "platform/gdi/BmpFile.h"
#include "platform/rtl/Exceptions.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const TBitmap bitmap = DecodeBmp(data, size);
    unsigned sum = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.RowBytes(); ++x)
        sum += bitmap.ScanLine(y)[x];
    const std::vector<uint8_t> again = EncodeBmp(bitmap);
    const TBitmap back = DecodeBmp(again.data(), again.size());
    if (back.Width() != bitmap.Width() || back.Height() != bitmap.Height()) std::abort();
    (void)sum;
  } catch (const EInvalidGraphic&) {
  }
  return 0;
}
