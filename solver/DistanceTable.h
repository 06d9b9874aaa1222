#pragma once
// How many turns each colour state lies from solved, in one of two stores: two bits a state (the
// distance modulo 3, enough to walk an optimal plan home) for the exact table of a whole puzzle, and a
// byte a state (the distance itself) for the pattern tables that guide the search on large puzzles.

#include "solver/ArrangementIndex.h"
#include "solver/TurnSet.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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
  static std::size_t BytesFor(uint64_t count) { return (count + 31) / 32 * sizeof(uint64_t); }

  // What the search keeps for a distance, and how often that repeats: the states of the last level
  // share their mark with those three, six, ... levels nearer.
  static int Mark(int distance) { return distance % 3; }
  static constexpr int Period = 3;
  bool Holds(uint64_t index, int mark) const { return Get(index) == mark; }
  void Prefetch(uint64_t index) const { __builtin_prefetch(&FBits[index / 32]); }
  // Calls visit(index) for every index below count that holds mark, in increasing order: 32 at a time,
  // so that the levels of a large table are found without a list of their own.
  template <typename TVisit> void ForEachHolding(int mark, uint64_t count, TVisit visit) const {
    const uint64_t pattern = 0x5555'5555'5555'5555u * static_cast<uint64_t>(mark);
    for (std::size_t w = 0; w < FBits.size(); ++w) {
      const uint64_t differ = FBits[w] ^ pattern;
      // One bit at the low end of every two-bit entry equal to mark.
      for (uint64_t hits = ~differ & ~differ >> 1 & 0x5555'5555'5555'5555u; hits; hits &= hits - 1) {
        const uint64_t index = w * 32 + static_cast<uint64_t>(std::countr_zero(hits)) / 2;
        if (index >= count) return;
        visit(index);
      }
    }
  }

private:
  std::vector<uint64_t> FBits;
};

// Distances in a byte; 255 marks an arrangement no plan reaches (and distances stop at 254).
class TByteStore {
public:
  static constexpr int Unreached = 255;
  explicit TByteStore(uint64_t count) : FBytes(count, Unreached) {}
  int Get(uint64_t index) const { return FBytes[index]; }
  const uint8_t* At(uint64_t index) const { return &FBytes[index]; }
  bool Reached(uint64_t index) const { return FBytes[index] != Unreached; }
  void Set(uint64_t index, int distance) { FBytes[index] = static_cast<uint8_t>(std::min(distance, 254)); }
  std::size_t Bytes() const { return FBytes.size(); }

  static int Mark(int distance) { return std::min(distance, 254); }
  static constexpr int Period = 0; // every level has a mark of its own
  bool Holds(uint64_t index, int mark) const { return FBytes[index] == mark; }
  void Prefetch(uint64_t index) const { __builtin_prefetch(&FBytes[index]); }
  // Numbers no state has are marked as far as can be, so that no level looks at them again.
  void SetGap(uint64_t index) { FBytes[index] = 254; }
  template <typename TVisit> void ForEachHolding(int mark, uint64_t count, TVisit visit) const {
    const uint64_t pattern = 0x0101'0101'0101'0101u * static_cast<uint64_t>(mark);
    const uint64_t end = std::min<uint64_t>(count, FBytes.size());
    uint64_t index = 0;
    // Eight at a time: a word with no byte equal to mark is passed over at once.
    for (; index + 8 <= end; index += 8) {
      uint64_t word;
      std::memcpy(&word, &FBytes[index], 8);
      const uint64_t differ = word ^ pattern;
      if (!((differ - 0x0101'0101'0101'0101u) & ~differ & 0x8080'8080'8080'8080u)) continue;
      for (uint64_t i = index; i < index + 8; ++i)
        if (FBytes[i] == mark) visit(i);
    }
    for (; index < end; ++index)
      if (FBytes[index] == mark) visit(index);
  }

private:
  std::vector<uint8_t> FBytes;
};

// How many states lie at each distance from solved; its size less one is the largest distance.
using TLevelSizes = std::vector<uint64_t>;
