#pragma once
// Numbers every arrangement of a multiset of colour classes over N positions as 0..Count-1 without gaps,
// so a table of all arrangements needs no hashing: the positions of class 0 as a combination of all N
// positions, those of class 1 as a combination of the positions left, and so on; the last class takes
// what remains.

#include "solver/TurnSet.h"

#include <cstdint>
#include <vector>

class TArrangementIndex {
public:
  // counts[c] positions hold class c; their sum is the number of positions. Count() must fit in 64 bits.
  explicit TArrangementIndex(std::vector<int> counts);

  uint64_t Count() const { return FCount; }
  int PositionCount() const { return FPositionCount; }
  uint64_t Rank(const uint8_t* state) const;
  void Unrank(uint64_t rank, uint8_t* state) const;

private:
  uint64_t Choose(int n, int k) const { return FBinomials[static_cast<std::size_t>(n) * FStride + k]; }

  std::vector<int> FCounts;
  std::vector<uint64_t> FRadices; // C(positions left for class c, counts[c])
  std::vector<uint64_t> FBinomials;
  int FStride = 0;
  int FPositionCount = 0;
  uint64_t FCount = 1;
};
