#include "content/GameFolder.h"

#include "content/BundledDesigns.h"
#include "content/ButtonSkins.h"
#include "content/DesignOutput.h"
#include "content/Sounds.h"
#include "content/WaveFile.h"
#include "model/GameFolders.h"
#include "platform/gdi/BmpFile.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// The list of puzzle files the generator wrote last time, so that a puzzle renamed or taken out of the
// designs does not stay behind in a build's game folder (and in what is installed from it).
constexpr const char* WrittenPuzzlesList = ".bundled-puzzles";

void RemovePuzzlesNoLongerBundled(const std::string& gameFolder, const std::set<std::string>& written) {
  std::ifstream last(gameFolder + WrittenPuzzlesList);
  for (std::string name; std::getline(last, name);)
    if (!written.count(name) && name.find('/') == std::string::npos && !name.starts_with("."))
      std::filesystem::remove(gameFolder + PuzzlesFolder + name);
  std::ofstream list(gameFolder + WrittenPuzzlesList, std::ios::trunc);
  for (const std::string& name : written)
    list << name << '\n';
}

} // namespace

void GenerateGameFolder(const std::string& gameFolder) {
  std::set<std::string> puzzles;
  for (const TDesign& design : BundledDesigns())
    for (const TBuiltPuzzle& puzzle : WriteDesign(design, gameFolder))
      puzzles.insert(puzzle.FileName);
  RemovePuzzlesNoLongerBundled(gameFolder, puzzles);

  std::filesystem::create_directories(gameFolder + SoundFolder);
  for (const TSoundFile& sound : GameSounds()) {
    std::vector<uint8_t> bytes = EncodeWave(sound.Samples, SoundRate);
    WriteFileBytes(gameFolder + SoundFolder + sound.FileName, bytes.data(), bytes.size());
  }

  std::filesystem::create_directories(gameFolder + ImagesFolder);
  SaveBmpFile(PaintButtonSkin(), gameFolder + ButtonSkinFile);
}
