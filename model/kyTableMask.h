#pragma once
// The mask that hides a version-1 puzzle file's turn tables: the sum of all 256 initial colours,
// modulo 256. Entries 1..PositionCount of every turn table are stored XORed with it.

#include <cstdint>
#include <numeric>
#include <span>

inline uint8_t TableMask(std::span<const uint8_t, 256> initialColors) {
  return static_cast<uint8_t>(std::accumulate(initialColors.begin(), initialColors.end(), 0u) % 256);
}
