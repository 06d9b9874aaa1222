#pragma once
// Wave files: 16-bit PCM, one channel.

#include <cstdint>
#include <vector>

// Samples in -1..1 (values outside are clipped), written as a RIFF "WAVE" file with a "fmt " chunk
// (PCM, 1 channel, `rate` samples a second, 16 bits) and a "data" chunk.
std::vector<uint8_t> EncodeWave(const std::vector<double>& samples, int rate);
