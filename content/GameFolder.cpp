#include "content/GameFolder.h"

#include "content/BundledDesigns.h"
#include "content/ButtonSkins.h"
#include "content/DesignOutput.h"
#include "content/Sounds.h"
#include "content/WaveFile.h"
#include "model/GameFolders.h"
#include "platform/gdi/BmpFile.h"

#include <filesystem>

void GenerateGameFolder(const std::string& gameFolder) {
  for (const TDesign& design : BundledDesigns())
    WriteDesign(design, gameFolder);

  std::filesystem::create_directories(gameFolder + SoundFolder);
  for (const TSoundFile& sound : GameSounds()) {
    std::vector<uint8_t> bytes = EncodeWave(sound.Samples, SoundRate);
    WriteFileBytes(gameFolder + SoundFolder + sound.FileName, bytes.data(), bytes.size());
  }

  std::filesystem::create_directories(gameFolder + ImagesFolder);
  SaveBmpFile(PaintButtonSkin(), gameFolder + ButtonSkinFile);
}
