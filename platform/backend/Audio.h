#pragma once
// Sound output as the platform layer sees it: wave files loaded into memory, each played on a channel of
// its own so that several sounds overlap, asynchronously, with the playing state and the play position
// readable at any time. No SDL type shows here; the SDL implementation lives in sdl/SdlAudio.

#include <cstdint>
#include <memory>
#include <string>

// One loaded wave file bound to its own channel. Times are milliseconds of sound.
class TAudioSound {
public:
  virtual ~TAudioSound() = default;

  // Starts playing from the beginning and returns at once; a sound already playing starts over.
  virtual void Play() = 0;
  virtual bool IsPlaying() const = 0;
  // Time since the last Play, never past Length; Length once the playback has ended, 0 before any Play.
  virtual uint32_t Position() const = 0;
  // The length of the whole sound as the device plays it.
  virtual uint32_t Length() const = 0;
};

class TAudio {
public:
  virtual ~TAudio() = default;

  // Loads a wave file for playing. Raises an Exception when no audio device can be opened or the file
  // cannot be read as a wave file; nothing is left behind then.
  virtual std::unique_ptr<TAudioSound> LoadWave(const std::string& fileName) = 0;
};

// The audio service the sound players use, installed by the program's start; null means no sound at all,
// which is also what tests of the windows get unless they install one.
inline TAudio* AudioServiceInstance = nullptr;
inline TAudio* AudioService() {
  return AudioServiceInstance;
}
inline void SetAudioService(TAudio* audio) {
  AudioServiceInstance = audio;
}
