#pragma once
// An invisible sound player: a file name, a device opened for it, and play requests that return at once
// while the sound plays on by itself. Positions and lengths are milliseconds.

#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <memory>
#include <string>

class TAudioSound;

// Any failure of a player's command: no audio device, a file that is missing or is not a wave file.
class EMCIDeviceError : public Exception {
public:
  explicit EMCIDeviceError(const std::string& message) : Exception(message) {}
};

// AutoSelect picks the device from the file name's extension when the player is opened.
enum class TMPDeviceTypes { AutoSelect, WaveAudio };
enum class TMPModes { NotReady, Stopped, Playing };

class TMediaPlayer {
public:
  TMediaPlayer();
  ~TMediaPlayer();
  TMediaPlayer(const TMediaPlayer&) = delete;
  TMediaPlayer& operator=(const TMediaPlayer&) = delete;

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& fileName) { FFileName = fileName; }
  TMPDeviceTypes DeviceType() const { return FDeviceType; }
  void SetDeviceType(TMPDeviceTypes deviceType) { FDeviceType = deviceType; }
  // With Wait on, Play returns only when the sound has ended.
  bool Wait() const { return FWait; }
  void SetWait(bool wait) { FWait = wait; }
  // With AutoRewind on, a Play after the end of the sound starts it again from the beginning.
  bool AutoRewind() const { return FAutoRewind; }
  void SetAutoRewind(bool autoRewind) { FAutoRewind = autoRewind; }

  // Opens the device for FileName through the installed audio service, closing what was open before.
  // Raises EMCIDeviceError and leaves the player closed when that fails.
  void Open();
  void Close();
  // Plays from the current position: a sound still playing goes on untouched, one that has ended
  // rewinds first (AutoRewind). Raises EMCIDeviceError on a closed player.
  void Play();

  bool IsOpen() const { return FSound != nullptr; }
  // NotReady while closed.
  TMPModes Mode() const;
  bool IsPlaying() const { return Mode() == TMPModes::Playing; }
  // Both are 0 while closed, so that a player without its sound answers without failing.
  uint32_t Position() const;
  uint32_t Length() const;

private:
  std::string FFileName;
  TMPDeviceTypes FDeviceType = TMPDeviceTypes::AutoSelect;
  bool FWait = false;
  bool FAutoRewind = true;
  std::unique_ptr<TAudioSound> FSound;
};
