#include "solver/CountingBound.h"

#include <algorithm>
#include <cmath>

int CountingBound(const TTurnSet& turns, const TColorClasses& classes) {
  // In logarithms: a maker's puzzle of 255 positions has states past any integer type.
  int positions = 0;
  long double logStates = 0;
  for (int c = 0; c < classes.ClassCount(); ++c) {
    positions += classes.Count(c);
    logStates -= std::lgamma(static_cast<long double>(classes.Count(c)) + 1);
  }
  logStates += std::lgamma(static_cast<long double>(positions) + 1);
  const long double half = logStates - std::log(2.0L);
  const long double moves = 2.0L * turns.CircleCount();
  // One circle: 1 + 2d sequences, which grow too slowly to count one by one.
  if (turns.CircleCount() == 1) {
    const long double d = std::ceil((std::exp(half) - 1) / 2);
    return d < 1e9L ? static_cast<int>(std::max(d, 0.0L)) : 1'000'000'000;
  }
  long double sequences = 1, layer = 1; // layer: the sequences of exactly d turns
  for (int d = 0;; ++d) {
    if (std::log(sequences) >= half) return d;
    layer *= d == 0 ? moves : moves - 1;
    sequences += layer;
  }
}
