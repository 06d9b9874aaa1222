// The six sounds: valid 16-bit PCM wave files of the lengths the game's moments need.

#include "content/Sounds.h"

#include "content/WaveFile.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

uint32_t Read32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(WaveFile, WritesPcmHeaderAndClipsSamples) {
  std::vector<uint8_t> w = EncodeWave({0.0, 1.0, -1.0, 2.0, -0.5}, 22050);
  ASSERT_EQ(w.size(), 44u + 10);
  EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
  EXPECT_EQ(Read32(w, 4), w.size() - 8);
  EXPECT_EQ(std::memcmp(w.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(Read32(w, 16), 16u);
  EXPECT_EQ(w[20] | w[21] << 8, 1); // PCM
  EXPECT_EQ(w[22] | w[23] << 8, 1); // one channel
  EXPECT_EQ(Read32(w, 24), 22050u);
  EXPECT_EQ(Read32(w, 28), 44100u);
  EXPECT_EQ(w[34] | w[35] << 8, 16); // bits a sample
  EXPECT_EQ(std::memcmp(w.data() + 36, "data", 4), 0);
  EXPECT_EQ(Read32(w, 40), 10u);
  auto sample = [&](int i) { return static_cast<int16_t>(w[44 + 2 * i] | w[45 + 2 * i] << 8); };
  EXPECT_EQ(sample(1), 32767);
  EXPECT_EQ(sample(2), -32767);
  EXPECT_EQ(sample(3), 32767); // clipped
  EXPECT_EQ(sample(4), -16384);
}

TEST(Sounds, SixSoundsOfFittingLengths) {
  // Seconds: clicks short, the whoosh about as long as a turn of a 12- or 8-place ring (167 to
  // 250 ms), the drum roll about 2 s, the applause 3 to 4 s.
  const std::map<std::string, std::pair<double, double>> lengths{
      {"bDown.wav", {0.01, 0.06}}, {"bUp.wav", {0.01, 0.06}}, {"Select.wav", {0.04, 0.15}},
      {"Turn.wav", {0.15, 0.3}},   {"Drum.wav", {1.8, 2.3}},  {"Applause.wav", {3.0, 4.0}}};
  std::vector<TSoundFile> sounds = GameSounds();
  ASSERT_EQ(sounds.size(), 6u);
  for (const TSoundFile& s : sounds) {
    SCOPED_TRACE(s.FileName);
    ASSERT_TRUE(lengths.count(s.FileName));
    double seconds = static_cast<double>(s.Samples.size()) / SoundRate;
    EXPECT_GE(seconds, lengths.at(s.FileName).first);
    EXPECT_LE(seconds, lengths.at(s.FileName).second);
    double peak = 0;
    for (double v : s.Samples)
      peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3);
    EXPECT_LE(peak, 0.9);
    EXPECT_LT(std::abs(s.Samples.back()), 0.01); // ends without a click
  }
}

} // namespace
