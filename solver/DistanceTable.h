#pragma once
// How many turns each colour state lies from solved, in one of two stores: two bits a state (the
// distance modulo 3, enough to walk an optimal plan home) for the exact table of a whole puzzle, and a
// byte a state (the distance itself) for the pattern tables that guide the search on large puzzles.

#include "solver/ArrangementIndex.h"
#include "solver/TurnSet.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Distances modulo 3 in two bits; 3 marks an arrangement no plan reaches.
class TResidueStore {
public:
  static constexpr int Unreached = 3;
  explicit TResidueStore(uint64_t count) : FBits((count + 31) / 32, ~uint64_t{0}) {}
  int Get(uint64_t index) const { return static_cast<int>(FBits[index / 32] >> (index % 32 * 2)) & 3; }
  bool Reached(uint64_t index) const { return Get(index) != Unreached; }
  void Set(uint64_t index, int distance) {
    uint64_t& word = FBits[index / 32];
    const int shift = static_cast<int>(index % 32 * 2);
    word = (word & ~(uint64_t{3} << shift)) | (uint64_t(distance % 3) << shift);
  }
  std::size_t Bytes() const { return FBits.size() * sizeof(uint64_t); }

private:
  std::vector<uint64_t> FBits;
};

// Distances in a byte; 255 marks an arrangement no plan reaches (and distances stop at 254).
class TByteStore {
public:
  static constexpr int Unreached = 255;
  explicit TByteStore(uint64_t count) : FBytes(count, Unreached) {}
  int Get(uint64_t index) const { return FBytes[index]; }
  bool Reached(uint64_t index) const { return FBytes[index] != Unreached; }
  void Set(uint64_t index, int distance) { FBytes[index] = static_cast<uint8_t>(std::min(distance, 254)); }
  std::size_t Bytes() const { return FBytes.size(); }

private:
  std::vector<uint8_t> FBytes;
};

// How many states lie at each distance from solved; its size less one is the largest distance.
using TLevelSizes = std::vector<uint64_t>;
