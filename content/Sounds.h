#pragma once
// The game's six sounds, synthesized: clicks for a button going down and up, a blip for selecting a
// circle, a whoosh as long as a turn, a drum roll for tangling and applause for a solved puzzle.

#include <string>
#include <vector>

constexpr int SoundRate = 22050; // samples a second

struct TSoundFile {
  std::string FileName; // "bDown.wav"
  std::vector<double> Samples;
};

std::vector<TSoundFile> GameSounds();
