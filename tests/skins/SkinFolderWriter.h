#pragma once
// Writes small skin folders for the tests and benchmarks: a description and made-up pictures for every
// frame. Each opacity picture carries its frame number in its top-left pixel and each label picture
// 100 + the frame number, so a test can tell which file a frame came from.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct TSkinFixture {
  int Version = 1;
  int FrameCount = 3;
  int CellSize = 8;
  int UStepX = 8;
  int UStepY = 0;
  int VStepX = 4;
  int VStepY = 7;
  int FrameDirection = 0;
  int EllipseInset = 1;
  int EllipseOutset = -1;
  std::vector<int> SlotsTrue{5, 6, 7};
  std::vector<int> SlotsFalse{7, 6, 5};

  std::string Description() const {
    std::string text;
    for (int value : {Version, FrameCount, CellSize, UStepX, UStepY, VStepX, VStepY, FrameDirection,
                      EllipseInset, EllipseOutset})
      text += std::to_string(value) + "\r\n";
    for (const std::vector<int>* line : {&SlotsTrue, &SlotsFalse}) {
      for (int label : *line)
        text += std::to_string(label) + " ";
      text += "\r\n";
    }
    return text;
  }
};

inline std::string FixtureFrameNumber(int frame) {
  return (frame < 10 ? "0" : "") + std::to_string(frame);
}

// An 8-bit picture with a gray palette whose pixels come from value(x, y).
template <typename TValue> TBitmap FixturePicture(int width, int height, TValue value) {
  TBitmap picture(width, height, TPixelFormat::pf8bit);
  for (int i = 0; i < 256; ++i)
    picture.Palette().push_back(
        RGB(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)));
  for (int y = 0; y < height; ++y) {
    uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < width; ++x)
      row[x] = static_cast<uint8_t>(value(x, y));
  }
  return picture;
}

inline void WriteFramePictures(const std::string& folder, int frame, int size) {
  const std::string number = FixtureFrameNumber(frame);
  SaveJpegFile(FixturePicture(size, size, [&](int x, int y) { return (x * 7 + y * 3 + frame * 11) & 0xFF; }),
               folder + "Pict" + number + ".jpg", 90);
  SaveBmpFile(
      FixturePicture(size, size,
                     [&](int x, int y) { return x == 0 && y == 0 ? frame : (x + y < size ? 255 : 0); }),
      folder + "Alfa" + number + ".bmp");
  SaveBmpFile(FixturePicture(size, size,
                             [&](int x, int y) { return x == 0 && y == 0 ? 100 + frame : 5 + x * 3 / size; }),
              folder + "Beta" + number + ".bmp");
}

// Writes folder (ending in "/") with "Skin.txt" and the pictures of frames 0..FrameCount-1.
inline void WriteSkinFolder(const std::string& folder, const TSkinFixture& fixture) {
  std::filesystem::create_directories(folder);
  {
    std::FILE* file = std::fopen((folder + "Skin.txt").c_str(), "wb");
    const std::string text = fixture.Description();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  for (int frame = 0; frame < fixture.FrameCount; ++frame)
    WriteFramePictures(folder, frame, fixture.CellSize);
}
