#include "platform/media/SafeSound.h"

#include "platform/media/MediaPlayer.h"

void SafeOpenSound(TMediaPlayer& player, const std::string& fileName) {
  try {
    player.SetWait(false);
    player.SetFileName(fileName);
    player.Open();
  } catch (...) {
    // Deliberately silent: the game goes on without this sound.
  }
}

void SafePlaySound(TMediaPlayer& player) {
  try {
    player.Play();
  } catch (...) {
    // Deliberately silent, as when opening failed.
  }
}
