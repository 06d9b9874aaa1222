#include "puzzle/kyPuzzlePicture.h"

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Exceptions.h"

namespace {

// The mark of a label whose colour has not been looked up yet in this call.
constexpr uint8_t Unresolved = 254;

void CheckPicture(const TBitmap* picture, int cell) {
  if (picture == nullptr || picture->PixelFormat() != TPixelFormat::pf8bit || picture->Width() < cell ||
      picture->Height() < cell)
    throw ERangeError();
}

void CheckLayers(const TBitmap& target, TPoint at, int cell, const TCircleComposition& layers) {
  if (target.PixelFormat() != TPixelFormat::pf24bit || cell < 0 || at.X < 0 || at.Y < 0 ||
      at.X > target.Width() - cell || at.Y > target.Height() - cell)
    throw ERangeError();
  CheckPicture(layers.Pict, cell);
  CheckPicture(layers.Alfa, cell);
  CheckPicture(layers.Beta, cell);
  if (layers.Erase != nullptr)
    CheckPicture(layers.Erase, cell);
  if (layers.SlotTable == nullptr || layers.Slots == nullptr || layers.Colors == nullptr)
    throw ERangeError();
  if (layers.Shade < NoShade || layers.Shade > 255)
    throw ERangeError();
}

// Looks labels up lazily: a label's colour is resolved the first time a pixel carries it. A colour
// code that happens to equal the mark is looked up again each time, which gives the same code.
class TColorCache {
public:
  explicit TColorCache(const TCircleComposition& layers)
      : FSlotTable(layers.SlotTable->Data()), FSlots(layers.Slots->Data()), FColors(layers.Colors->Data()) {
    for (uint8_t& entry : FCodes)
      entry = Unresolved;
  }

  uint8_t CodeOf(uint8_t label) {
    uint8_t code = FCodes[label];
    if (code == Unresolved) {
      code = FColors[FSlots[FSlotTable[label]]];
      FCodes[label] = code;
    }
    return code;
  }

private:
  const uint8_t* FSlotTable;
  const uint8_t* FSlots;
  const uint8_t* FColors;
  uint8_t FCodes[256];
};

} // namespace

void ComposeCircle(TBitmap& target, TPoint at, int cell, const TCircleComposition& layers) {
  CheckLayers(target, at, cell, layers);
  TColorCache cache(layers);
  const uint8_t backBlue = GetBValue(layers.BackColor);
  const uint8_t backGreen = GetGValue(layers.BackColor);
  const uint8_t backRed = GetRValue(layers.BackColor);
  const bool shaded = layers.Shade != NoShade;
  const unsigned level = shaded ? static_cast<unsigned>(layers.Shade) : 0;

  for (int r = 0; r < cell; ++r) {
    uint8_t* pixel = target.ScanLine(at.Y + r) + 3 * at.X;
    const uint8_t* pict = layers.Pict->ScanLine(r);
    const uint8_t* alfa = layers.Alfa->ScanLine(r);
    const uint8_t* beta = layers.Beta->ScanLine(r);
    const uint8_t* erase = layers.Erase != nullptr ? layers.Erase->ScanLine(r) : nullptr;
    for (int k = 0; k < cell; ++k, pixel += 3) {
      if (erase != nullptr && erase[k] != 0) {
        pixel[0] = backBlue;
        pixel[1] = backGreen;
        pixel[2] = backRed;
      }
      const uint8_t code = cache.CodeOf(beta[k]);
      const unsigned opacity = alfa[k];
      if (code == NoColorCode || opacity == 0)
        continue;
      const unsigned v = pict[k];
      unsigned red = (code & 1) ? v : 0;
      unsigned green = (code & 2) ? v : 0;
      unsigned blue = (code & 4) ? v : 0;
      if (shaded) {
        red = ShadeChannel(red, level);
        green = ShadeChannel(green, level);
        blue = ShadeChannel(blue, level);
      }
      pixel[0] = BlendChannel(pixel[0], blue, opacity);
      pixel[1] = BlendChannel(pixel[1], green, opacity);
      pixel[2] = BlendChannel(pixel[2], red, opacity);
    }
  }
}
