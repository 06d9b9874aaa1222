#include "content/GameFolder.h"

#include "content/Bases.h"
#include "content/ButtonSkins.h"
#include "content/PuzzleFile.h"
#include "content/Puzzles.h"
#include "content/SkinPainter.h"
#include "content/Sounds.h"
#include "content/WaveFile.h"
#include "model/GameFolders.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Shading pictures are smooth; at this quality the compression leaves no visible blocks.
constexpr int PictQuality = 92;

void WriteBytes(const std::string& fileName, const void* data, std::size_t size) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + fileName);
}

std::string TwoDigits(int i) {
  char buf[12]; // room for any int
  std::snprintf(buf, sizeof buf, "%02d", i);
  return buf;
}

} // namespace

void WriteSkinFolder(const TSkinPainter& painter, int frameCount, const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::string text = painter.Description();
  WriteBytes(folder + "Skin.txt", text.data(), text.size());
  for (int k = 0; k < frameCount; ++k) {
    TFramePictures f = painter.PaintFrame(k);
    std::string nn = TwoDigits(k);
    SaveJpegFile(f.Pict, folder + "Pict" + nn + ".jpg", PictQuality);
    SaveBmpFile(f.Alfa, folder + "Alfa" + nn + ".bmp");
    SaveBmpFile(f.Beta, folder + "Beta" + nn + ".bmp");
  }
}

void GenerateGameFolder(const std::string& gameFolder) {
  namespace fs = std::filesystem;
  std::vector<TBaseDesign> bases = BundledBases();

  fs::create_directories(gameFolder + PuzzlesFolder);
  for (const TBundledPuzzle& puzzle : BundledPuzzles())
    for (const TBaseDesign& design : bases)
      if (design.BaseNumber == puzzle.BaseNumber) {
        TBaseGeometry base(design);
        std::vector<uint8_t> bytes = EncodePuzzleFile(base, SolvedColours(puzzle, base));
        WriteBytes(gameFolder + PuzzlesFolder + puzzle.FileName, bytes.data(), bytes.size());
      }

  for (const TBaseDesign& design : bases)
    for (const TSkinLook& look : BundledLooks())
      WriteSkinFolder(TSkinPainter(design, look), look.FrameCount,
                      gameFolder + SkinsFolder + look.Name + "." + std::to_string(design.BaseNumber) + "/");

  fs::create_directories(gameFolder + SoundFolder);
  for (const TSoundFile& sound : GameSounds()) {
    std::vector<uint8_t> bytes = EncodeWave(sound.Samples, SoundRate);
    WriteBytes(gameFolder + SoundFolder + sound.FileName, bytes.data(), bytes.size());
  }

  fs::create_directories(gameFolder + ImagesFolder);
  SaveBmpFile(PaintButtonSkin(), gameFolder + ButtonSkinFile);
}
