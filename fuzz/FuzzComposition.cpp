// Composition: a bundled puzzle drawn with a random small skin through the same code as `kytool
// render`. The bytes choose the puzzle, the skin's description (frames, cell size, lattice steps,
// ellipse inset and outset, slot labels), the pictures' sizes and pixels, the turns, one animation
// frame and marks on the pieces; the skin is written as real files, so the readers run too.

#include "content/BundledDesigns.h"
#include "content/PuzzleFile.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"
#include "platform/rtl/Exceptions.h"
#include "tools/PuzzleRender.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Hands out the input's bytes one at a time, zeros once they run out.
class TByteSource {
public:
  TByteSource(const uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
  uint8_t Next() { return FPos < FSize ? FData[FPos++] : 0; }
  int Between(int low, int high) { return low + Next() % (high - low + 1); }

private:
  const uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const std::string& WorkFolder() {
  static const std::string folder = [] {
    char name[] = "/tmp/fuzz-composition-XXXXXX";
    const char* made = ::mkdtemp(name);
    return std::string(made ? made : "/tmp") + "/";
  }();
  return folder;
}

TBitmap RandomPicture(TByteSource& bytes, int cellSize) {
  TBitmap picture(cellSize + bytes.Between(0, 2), cellSize + bytes.Between(0, 2), TPixelFormat::pf8bit);
  for (int row = 0; row < picture.Height(); ++row)
    for (int x = 0; x < picture.Width(); ++x)
      picture.ScanLine(row)[x] = bytes.Next();
  for (int i = 0; i < 256; ++i)
    picture.Palette().push_back(static_cast<TColor>(i * 0x010101));
  return picture;
}

std::string FrameNumber(int frame) {
  return (frame < 10 ? "0" : "") + std::to_string(frame);
}

// Writes the puzzle file and returns the base's slot count.
int WritePuzzle(TByteSource& bytes, const std::string& fileName) {
  static const std::vector<TBundledPuzzle> puzzles = BundledPuzzles();
  const TBundledPuzzle& puzzle = puzzles[bytes.Next() % puzzles.size()];
  WriteFile(fileName, EncodePuzzleFile(TBaseGeometry(puzzle.Base), puzzle.Colours));
  return puzzle.Base.Places;
}

void WriteSkin(TByteSource& bytes, const std::string& folder, int slotCount) {
  const int frameCount = bytes.Between(1, 3);
  const int cellSize = bytes.Between(1, 24);
  std::string text = "1\r\n" + std::to_string(frameCount) + "\r\n" + std::to_string(cellSize) + "\r\n";
  for (int i = 0; i < 4; ++i) // the lattice steps
    text += std::to_string(bytes.Between(-24, 24)) + "\r\n";
  text += std::to_string(bytes.Between(0, 1)) + "\r\n";
  for (int i = 0; i < 2; ++i) // ellipse inset and outset
    text += std::to_string(bytes.Between(-8, 8)) + "\r\n";
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < slotCount; ++slot)
      text += std::to_string(bytes.Next()) + " ";
    text += "\r\n";
  }
  WriteFile(folder + "Skin.txt", std::vector<uint8_t>(text.begin(), text.end()));
  for (int frame = 0; frame < frameCount; ++frame) {
    const std::string number = FrameNumber(frame);
    WriteFile(folder + "Pict" + number + ".jpg", EncodeJpeg(RandomPicture(bytes, cellSize), 90));
    WriteFile(folder + "Alfa" + number + ".bmp", EncodeBmp(RandomPicture(bytes, cellSize)));
    WriteFile(folder + "Beta" + number + ".bmp", EncodeBmp(RandomPicture(bytes, cellSize)));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TByteSource bytes(data, size);
  const std::string puzzleFile = WorkFolder() + "Puzzle.KYP";
  const int slotCount = WritePuzzle(bytes, puzzleFile);

  std::vector<TRenderTurn> turns(static_cast<std::size_t>(bytes.Between(0, 3)));
  for (TRenderTurn& turn : turns)
    turn = {bytes.Between(1, 8), static_cast<TTurnDirection>(bytes.Between(0, 1))};
  std::optional<TRenderFrame> frame;
  // One byte chooses an animation frame (bit 0) and marks on the pieces (bit 1).
  const uint8_t choice = bytes.Next();
  if (choice & 1)
    frame = TRenderFrame{bytes.Between(1, 8), static_cast<int8_t>(bytes.Next()), bytes.Between(0, 1)};
  const bool marks = (choice & 2) != 0;

  WriteSkin(bytes, WorkFolder(), slotCount);
  try {
    const TRendering rendering = RenderPuzzle(puzzleFile, WorkFolder(), turns, frame, marks);
    (void)rendering.Picture.Width();
  } catch (const Exception&) {
  }
  return 0;
}
