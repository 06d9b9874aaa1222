#include "puzzle/kyPuzzlePicture.h"

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Arith.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Image.h"
#include "puzzle/kyPuzzle.h"
#include "skins/kySkin.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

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

// The colour code of every label, each looked up once per composition. All 256 labels are resolved
// up front: a lookup only reads three byte tables and cannot fail, so resolving a label that no pixel
// carries changes nothing, and the row loop becomes one plain table read a pixel.
class TColorCache {
public:
  explicit TColorCache(const TCircleComposition& layers) {
    for (int label = 0; label < 256; ++label)
      FCodes[label] = (*layers.Colors)[(*layers.Slots)[(*layers.SlotTable)[label]]];
  }

  uint8_t CodeOf(uint8_t label) const { return FCodes[label]; }

private:
  uint8_t FCodes[256];
};


// Sixteen pixels at a time. The 48 target bytes of 16 pixels are taken as three vectors of 16 bytes;
// each pixel's code, shading, opacity and erase byte is spread over its three channel bytes, and a
// constant per byte says which code bit lights that channel (blue 4, green 2, red 1). Every step is
// then the same for all bytes, without branches: a zero opacity keeps the old byte and 255 takes the
// new one exactly, so the blend formula covers both ends.
using TBytes16 = uint8_t __attribute__((vector_size(16)));
using TWords16 = uint16_t __attribute__((vector_size(32)));
constexpr int Chunk = 16;

constexpr TBytes16 Spread[3] = {
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5},
    {5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10},
    {10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15},
};
constexpr TBytes16 ChannelBit[3] = {
    {4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4},
    {2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2},
    {1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1},
};

TBytes16 Load16(const uint8_t* p) {
  TBytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Composes the first count pixels of a row, count a multiple of Chunk; codes holds each pixel's
// colour code, erase is nullptr when nothing is erased.
__attribute__((target_clones("avx2", "default"))) void ComposeChunks(uint8_t* pixel, int count, const uint8_t* codes,
                                                                      const uint8_t* pict, const uint8_t* alfa,
                                                                      const uint8_t* erase, const TBytes16 back[3],
                                                                      bool shaded, uint16_t level) {
  for (int k = 0; k < count; k += Chunk, pixel += 3 * Chunk) {
    const TBytes16 code = Load16(codes + k);
    const TBytes16 shading = Load16(pict + k);
    // A code that draws nothing behaves as opacity 0.
    const TBytes16 opacity = Load16(alfa + k) & (TBytes16)(code != NoColorCode);
    const TBytes16 erased = erase != nullptr ? (TBytes16)(Load16(erase + k) != 0) : TBytes16{};
    for (int part = 0; part < 3; ++part) {
      const TBytes16 lit = (TBytes16)((__builtin_shuffle(code, Spread[part]) & ChannelBit[part]) != 0);
      const TBytes16 value = __builtin_shuffle(shading, Spread[part]) & lit;
      const TBytes16 a = __builtin_shuffle(opacity, Spread[part]);
      const TBytes16 e = __builtin_shuffle(erased, Spread[part]);
      const TBytes16 old = (Load16(pixel + Chunk * part) & ~e) | (back[part] & e);

      TWords16 v = __builtin_convertvector(value, TWords16);
      if (shaded)
        v = (v + level) / 2;
      const TWords16 aw = __builtin_convertvector(a, TWords16);
      const TWords16 ow = __builtin_convertvector(old, TWords16);
      const TWords16 blended = (ow * (255 - aw) + v * aw + 127) / 255;
      const TBytes16 result = __builtin_convertvector(blended, TBytes16);
      std::memcpy(pixel + Chunk * part, &result, sizeof result);
    }
  }
}

} // namespace

void ComposeCircle(TBitmap& target, TPoint at, int cell, const TCircleComposition& layers) {
  CheckLayers(target, at, cell, layers);
  TColorCache cache(layers);
  const uint8_t backBlue = GetBValue(layers.BackColor);
  const uint8_t backGreen = GetGValue(layers.BackColor);
  const uint8_t backRed = GetRValue(layers.BackColor);
  const bool shaded = layers.Shade != NoShade;
  const unsigned level = shaded ? static_cast<unsigned>(layers.Shade) : 0;
  std::vector<uint8_t> codes(static_cast<std::size_t>(cell));
  TBytes16 back[3];
  for (int part = 0; part < 3; ++part) {
    for (int i = 0; i < Chunk; ++i) {
      const int channel = (Chunk * part + i) % 3;
      back[part][i] = channel == 0 ? backBlue : channel == 1 ? backGreen : backRed;
    }
  }

  for (int r = 0; r < cell; ++r) {
    uint8_t* pixel = target.ScanLine(at.Y + r) + 3 * at.X;
    const uint8_t* pict = layers.Pict->ScanLine(r);
    const uint8_t* alfa = layers.Alfa->ScanLine(r);
    const uint8_t* beta = layers.Beta->ScanLine(r);
    const uint8_t* erase = layers.Erase != nullptr ? layers.Erase->ScanLine(r) : nullptr;
    // Labels first, so each is resolved at most once and the vector steps read plain codes.
    for (int k = 0; k < cell; ++k)
      codes[k] = cache.CodeOf(beta[k]);
    const int chunked = cell - cell % Chunk;
    ComposeChunks(pixel, chunked, codes.data(), pict, alfa, erase, back, shaded, static_cast<uint16_t>(level));
    pixel += 3 * chunked;
    for (int k = chunked; k < cell; ++k, pixel += 3) {
      const bool erased = erase != nullptr && erase[k] != 0;
      const uint8_t code = codes[k];
      const unsigned opacity = alfa[k];
      if (code == NoColorCode || opacity == 0) {
        if (erased) {
          pixel[0] = backBlue;
          pixel[1] = backGreen;
          pixel[2] = backRed;
        }
        continue;
      }
      const unsigned v = pict[k];
      unsigned red = (code & 1) ? v : 0;
      unsigned green = (code & 2) ? v : 0;
      unsigned blue = (code & 4) ? v : 0;
      if (shaded) {
        red = ShadeChannel(red, level);
        green = ShadeChannel(green, level);
        blue = ShadeChannel(blue, level);
      }
      if (opacity == 255) {
        // Fully opaque: the new colour replaces whatever the erase left, so neither matters.
        pixel[0] = static_cast<uint8_t>(blue);
        pixel[1] = static_cast<uint8_t>(green);
        pixel[2] = static_cast<uint8_t>(red);
        continue;
      }
      pixel[0] = BlendChannel(erased ? backBlue : pixel[0], blue, opacity);
      pixel[1] = BlendChannel(erased ? backGreen : pixel[1], green, opacity);
      pixel[2] = BlendChannel(erased ? backRed : pixel[2], red, opacity);
    }
  }
}

// TPuzzle's picture: layout, drawing and the double buffer.

TPuzzle::TPuzzle(TImage& image1, TImage& image2) {
  FImages[1] = &image1;
  FImages[2] = &image2;
  for (TImage* image : FImages)
    image->SetBounds(ImageLeft, ImageTop, image->Width(), image->Height());
  image2.Hide();
}

bool TPuzzle::Drawable() const { return FLoaded && FSkin != nullptr && FImages[1] != nullptr && FImages[2] != nullptr; }

void TPuzzle::Layout() {
  if (!FLoaded || FSkin == nullptr)
    return;
  const TSkin& skin = *FSkin;
  TFrame& frame = *FPuzzleFrame;
  int32_t minX = std::numeric_limits<int32_t>::max(), minY = std::numeric_limits<int32_t>::max();
  int32_t maxX = std::numeric_limits<int32_t>::min(), maxY = std::numeric_limits<int32_t>::min();
  for (int i = 1; i <= frame.CircleCount(); ++i) {
    TCircle& circle = frame.Circle(i);
    const TPoint p = skin.CirclePosition(circle.LatticeU, circle.LatticeV);
    circle.Left = p.X;
    circle.Top = p.Y;
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  }

  FRegionFragment.clear();
  const int32_t cell = skin.CellSize();
  for (int i = 1; i <= frame.CircleCount(); ++i) {
    TCircle& circle = frame.Circle(i);
    circle.Top = CheckedSub(circle.Top, minY);
    circle.Left = CheckedSub(circle.Left, minX);
    const int32_t left = CheckedAdd(circle.Left, ImageLeft + WindowBorderWidth);
    const int32_t top = CheckedAdd(circle.Top, ImageTop + WindowBorderWidth);
    FRegionFragment += "\r\nE" + std::to_string(CheckedAdd(left, skin.EllipseInset())) + "," +
                       std::to_string(CheckedAdd(top, skin.EllipseInset())) + "," +
                       std::to_string(CheckedAdd(CheckedAdd(left, cell), skin.EllipseOutset())) + "," +
                       std::to_string(CheckedAdd(CheckedAdd(top, cell), skin.EllipseOutset()));
  }

  TSize size;
  try {
    // Without circles the extent keeps its start values, and this overflows.
    size.Height = CheckedAdd(CheckedSub(maxY, minY), cell);
    size.Width = CheckedAdd(CheckedSub(maxX, minX), cell);
  } catch (const EIntOverflow&) {
    // Whatever an earlier puzzle left in the pictures must not stay on show.
    FPictureSize = {};
    for (TImage* image : FImages) {
      if (image != nullptr)
        image->SetPicture(TBitmap());
    }
    throw;
  }
  FPictureSize = size;
  for (TImage* image : FImages) {
    if (image != nullptr)
      image->SetPictureSize(size.Width, size.Height, TPixelFormat::pf24bit);
  }
}

void TPuzzle::Redraw() {
  if (!Drawable())
    return;
  TBitmap& picture = FImages[FBackImage]->Picture();
  const TColor back = ColorToRGB(FBackColor);
  for (int y = 0; y < picture.Height(); ++y) {
    uint8_t* pixel = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x, pixel += 3) {
      pixel[0] = GetBValue(back);
      pixel[1] = GetGValue(back);
      pixel[2] = GetRValue(back);
    }
  }
  for (int i = 1; i <= FPuzzleFrame->CircleCount(); ++i)
    DrawCircle(i, 0, 1, NoShade);
  Flip();
}

void TPuzzle::DrawCircle(int circleNumber, int frame, int slotTable, int shade) {
  TCircle& circle = FPuzzleFrame->Circle(circleNumber);
  CheckRange(frame, -128, 127);
  CheckRange(slotTable, 0, 1);
  if (!Drawable())
    return;
  const TSkin& skin = *FSkin;
  TCircleComposition layers;
  layers.Pict = skin.Pict(frame);
  layers.Alfa = skin.Alfa(frame);
  layers.Beta = skin.Beta(frame);
  // A frame the skin has no picture for (a circle left mid-turn by an error, then a skin with fewer
  // frames) has nothing to erase.
  layers.Erase = skin.Alfa(circle.LastFrame);
  layers.SlotTable = &skin.SlotTables(slotTable == 1);
  layers.Slots = &circle.Slots;
  layers.Colors = &FColors;
  layers.Shade = shade;
  layers.BackColor = ColorToRGB(FBackColor);
  ComposeCircle(FImages[FBackImage]->Picture(), {circle.Left, circle.Top}, skin.CellSize(), layers);
  circle.LastFrame = static_cast<int8_t>(frame);
}

void TPuzzle::Flip() {
  if (FImages[1] == nullptr || FImages[2] == nullptr)
    return;
  TImage& drawn = *FImages[FBackImage];
  FImages[2]->SetVisible(!FImages[2]->Visible());
  FImages[1]->SetVisible(!FImages[2]->Visible());
  // At once, so every frame of an animation reaches the screen even when its loop has no time left
  // for the message queue.
  drawn.Repaint();
  FBackImage = 3 - FBackImage;
}

void TPuzzle::CopyFrontToBack() {
  if (FImages[1] == nullptr || FImages[2] == nullptr)
    return;
  TImage& back = *FImages[FBackImage];
  const TImage& front = *FImages[3 - FBackImage];
  const TBitmap& source = front.Picture();
  TBitmap& target = back.Picture();
  if (target.Width() == source.Width() && target.Height() == source.Height() &&
      target.PixelFormat() == source.PixelFormat()) {
    // The usual case during play: both pictures have the layout's size, so no new picture is made.
    std::memcpy(target.Bits(), source.Bits(), static_cast<std::size_t>(source.RowBytes()) * source.Height());
    back.PictureChanged();
  } else {
    back.AssignPicture(front);
  }
}
