#pragma once
// The pictures built into the executable (library ky_resources, generated at build time).
//
// Bitmap resources are the bytes of Windows bitmap files, to be decoded with DecodeBmp:
//   "DEFAULT_SKIN"   the skinned button's fallback skin, 62 x 100, 8 bits a pixel
//   "IDLEANI00" .. "IDLEANI11"  the idle animation, 160 x 160, 24 bits a pixel, looping
//   "SYSMENUGLYPH"   the main window's system-menu glyph, 50 x 50, 24 bits a pixel; its lower-left
//                    pixel is the transparent colour
//   "MAINICON"       the program's icon, 32 x 32, 24 bits a pixel, with the same transparent corner
// Pictures with soft edges also come with an opacity: "MAINICON" and "MAINICON16" (48, 64) as icons, and
// the frames of the animated turn pointer "TURNANI".

#include <cstddef>
#include <cstdint>
#include <string>

struct TResourceData {
  const uint8_t* Data = nullptr;
  std::size_t Size = 0;
};

// A bitmap resource by name; nullptr when there is none of that name.
const TResourceData* FindResource(const std::string& name);

// Blue, green, red and opacity bytes a pixel, rows top-down; the colour is not premultiplied.
struct TRgbaPicture {
  int Width = 0;
  int Height = 0;
  const uint8_t* Bgra = nullptr;
};

struct TAnimatedCursorResource {
  int FrameCount = 0;
  int HotSpotX = 0;
  int HotSpotY = 0;
  const int* Jiffies = nullptr; // how long each frame shows, in 1/60 s
  const TRgbaPicture* Frames = nullptr;
};

// "TURNANI": 4 frames of 32 x 32, 10/60 s each, hot spot (16, 16); nullptr for another name.
const TAnimatedCursorResource* FindAnimatedCursor(const std::string& name);
// "MAINICON" (32 x 32), "MAINICON16", "MAINICON48" and "MAINICON64"; nullptr for another name.
const TRgbaPicture* FindIcon(const std::string& name);

constexpr int IdleFrameCount = 12;
constexpr int IdleFrameMs = 100; // a frame of the idle animation shows this long
inline std::string IdleFrameName(int i) {
  return std::string("IDLEANI") + char('0' + i / 10) + char('0' + i % 10);
}
