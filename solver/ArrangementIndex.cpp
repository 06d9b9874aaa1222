/*
 * Ranks and unranks arrangements through one mixed-radix number. The digit for class c is the
 * combinatorial number of its positions among those not taken by lower classes, and class 0 is the
 * lowest digit. The constructor precomputes the binomials and radices that both directions read.
 */
#include "solver/ArrangementIndex.h"

#include "solver/Binomials.h"

#include <algorithm>
#include <numeric>

TArrangementIndex::TArrangementIndex(std::vector<int> counts) : FCounts(std::move(counts)) {
  FPositionCount = std::accumulate(FCounts.begin(), FCounts.end(), 0);
  // Rank and Unrank never ask for C(n, k) with k above the largest count, so each row needs only
  // that many columns.
  FStride = *std::max_element(FCounts.begin(), FCounts.end()) + 1;
  for (int n = 0; n <= FPositionCount; ++n)
    for (int k = 0; k < FStride; ++k)
      FBinomials.push_back(Binomial(n, k));
  int left = FPositionCount;
  for (std::size_t c = 0; c + 1 < FCounts.size(); ++c) {
    FRadices.push_back(Choose(left, FCounts[c]));
    FCount *= FRadices.back();
    left -= FCounts[c];
  }
}

uint64_t TArrangementIndex::Rank(const uint8_t* state) const {
  const int last =
      static_cast<int>(FRadices.size()); // classes 0..last-1 are numbered; class last is the rest
  uint64_t digits[256];
  int index[256], seen[256];
  std::fill_n(digits, last, 0);
  std::fill_n(index, last, 0);
  std::fill_n(seen, last, 0);
  for (int p = 0; p < FPositionCount; ++p) {
    const int c = state[p];
    const int top = std::min(c, last);
    for (int j = 0; j < top; ++j)
      ++index[j];
    // index[c] counts the earlier positions open to class c, those holding c or a higher class.
    // With counts {2, 2}, class 0 at positions 1 and 3 gives C(1,1) + C(3,2) = 4.
    if (c < last) {
      digits[c] += Choose(index[c], ++seen[c]);
      ++index[c];
    }
  }
  uint64_t rank = 0;
  for (int j = last - 1; j >= 0; --j)
    rank = rank * FRadices[j] + digits[j];
  return rank;
}

void TArrangementIndex::Unrank(uint64_t rank, uint8_t* state) const {
  const int last = static_cast<int>(FRadices.size());
  uint8_t free[256];
  int freeCount = FPositionCount;
  for (int p = 0; p < FPositionCount; ++p)
    free[p] = static_cast<uint8_t>(p);
  for (int c = 0; c < last; ++c) {
    uint64_t digit = rank % FRadices[c];
    rank /= FRadices[c];
    // The largest combination element first: the greatest t with C(t, i) <= digit.
    int t = freeCount;
    for (int i = FCounts[c]; i >= 1; --i) {
      do
        --t;
      while (Choose(t, i) > digit);
      digit -= Choose(t, i);
      state[free[t]] = static_cast<uint8_t>(c);
      free[t] = 255;
    }
    // 255 marks a taken slot; remove keeps the rest in order, so local index t means what Rank
    // counted.
    freeCount = static_cast<int>(std::remove(free, free + freeCount, 255) - free);
  }
  for (int k = 0; k < freeCount; ++k)
    state[free[k]] = static_cast<uint8_t>(last);
}
