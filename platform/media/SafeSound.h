#pragma once
// Sound is never essential to the game: these open and play a player and swallow every failure of it,
// so a missing file, a file that is not a wave file or a machine without an audio device only means
// silence.

#include <string>

class TMediaPlayer;

// Prepares the player for the file (wait for completion off); on failure the player stays closed.
void SafeOpenSound(TMediaPlayer& player, const std::string& fileName);
// Asks the player to play and returns at once.
void SafePlaySound(TMediaPlayer& player);
