#pragma once
// The audio service on SDL2_mixer. The mixer is opened the first time a sound is loaded and only then:
// when that fails (no audio device), every later load fails at once, so a program without sound
// starts as quickly as one with it.

#include "platform/backend/Audio.h"

#include <memory>
#include <string>

class TMixerSession;

class TSdlAudio : public TAudio {
public:
  TSdlAudio();
  ~TSdlAudio() override;
  TSdlAudio(const TSdlAudio&) = delete;
  TSdlAudio& operator=(const TSdlAudio&) = delete;

  std::unique_ptr<TAudioSound> LoadWave(const std::string& fileName) override;

private:
  // The open mixer, shared with every sound loaded through it so that the device is closed only
  // after the last of them is gone, whichever of the service and its sounds goes first.
  std::shared_ptr<TMixerSession> FSession;
  bool FOpenTried = false;
  std::string FOpenError;
};

// The program's SDL audio service, made on first use; the start of the program installs it with
// SetAudioService.
TSdlAudio& SdlAudio();
