#include "platform/media/MediaPlayer.h"

#include "platform/backend/Audio.h"
#include "platform/rtl/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

TMPDeviceTypes DeviceTypeOf(const std::string& fileName) {
  const std::string extension = LowerCaseAscii(std::filesystem::path(fileName).extension().string());
  if (extension == ".wav") return TMPDeviceTypes::WaveAudio;
  throw EMCIDeviceError("No device for the media type of " + fileName);
}

} // namespace

TMediaPlayer::TMediaPlayer() = default;
TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::Open() {
  Close();
  if (FFileName.empty()) throw EMCIDeviceError("No file name given");
  if (FDeviceType == TMPDeviceTypes::AutoSelect)
    DeviceTypeOf(FFileName); // only wave audio is known, so the answer is only checked
  TAudio* audio = AudioService();
  if (!audio) throw EMCIDeviceError("No audio device");
  try {
    FSound = audio->LoadWave(FFileName);
  } catch (const Exception& e) {
    throw EMCIDeviceError(e.Message());
  }
}

void TMediaPlayer::Close() {
  FSound.reset();
}

void TMediaPlayer::Play() {
  if (!FSound) throw EMCIDeviceError("The device is not open");
  // A sound shorter than a millisecond is not played at all: it would be inaudible, and a player
  // reporting that it plays a sound of length 0 invites a division by that length.
  if (FSound->IsPlaying() || FSound->Length() == 0) return;
  // A sound that is not playing is at its start (never played) or at its end; playing from the end
  // means rewinding first.
  const bool ended = FSound->Position() >= FSound->Length();
  if (ended && !FAutoRewind) return;
  try {
    FSound->Play();
  } catch (const Exception& e) {
    throw EMCIDeviceError(e.Message());
  }
  while (FWait && FSound->IsPlaying())
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TMPModes TMediaPlayer::Mode() const {
  if (!FSound) return TMPModes::NotReady;
  return FSound->IsPlaying() ? TMPModes::Playing : TMPModes::Stopped;
}

uint32_t TMediaPlayer::Position() const {
  return FSound ? FSound->Position() : 0;
}

uint32_t TMediaPlayer::Length() const {
  return FSound ? FSound->Length() : 0;
}
