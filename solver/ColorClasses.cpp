/*
 * Groups positions by colour code into classes and counts each class's positions in the solved
 * puzzle, then checks states or counts arrangements against those counts. Colour tables are
 * indexed from position 1, while states are indexed from 0.
 */
#include "solver/ColorClasses.h"

#include "solver/BigNumber.h"
#include "solver/Binomials.h"

TColorClasses::TColorClasses(const TPuzzleTurns& turns) {
  FClassOf.fill(-1);
  std::array<int, 256> counts{};
  for (int p = 1; p <= turns.PositionCount; ++p)
    ++counts[turns.InitialColors[p]];
  for (int code = 0; code < 256; ++code)
    if (counts[code]) {
      // Scanning codes upward numbers the classes in increasing code order; FClassOf maps a code
      // back, and holds -1 for absent codes.
      FClassOf[code] = static_cast<int>(FCodes.size());
      FCodes.push_back(static_cast<uint8_t>(code));
      FCounts.push_back(counts[code]);
    }
  for (int p = 1; p <= turns.PositionCount; ++p)
    FGoal.push_back(static_cast<uint8_t>(FClassOf[turns.InitialColors[p]]));
}

TState TColorClasses::StateOf(const std::array<uint8_t, 256>& colors, int positionCount) const {
  TState state;
  std::vector<int> counts(FCodes.size());
  for (int p = 1; p <= positionCount; ++p) {
    const int colorClass = FClassOf[colors[p]];
    if (colorClass < 0)
      throw ESolverInput("Position " + std::to_string(p) + " holds colour " + std::to_string(colors[p]) +
                         ", which the solved puzzle does not have.");
    ++counts[colorClass];
    state.push_back(static_cast<uint8_t>(colorClass));
  }
  // Counts are checked only after the whole table is read, so an unknown colour is reported before
  // a count mismatch.
  for (int c = 0; c < ClassCount(); ++c)
    if (counts[c] != FCounts[c])
      throw ESolverInput("Colour " + std::to_string(FCodes[c]) + " is held by " + std::to_string(counts[c]) +
                         " positions, not " + std::to_string(FCounts[c]) +
                         " as when solved: no turn changes that.");
  return state;
}

uint64_t TColorClasses::Arrangements() const {
  // N! / (n1! n2! ...) as a product of binomials: C(n1, n1) C(n1 + n2, n2) ...
  uint64_t total = 1;
  int placed = 0;
  for (int count : FCounts) {
    placed += count;
    const uint64_t factor = Binomial(placed, count);
    // Checks total * factor for overflow before multiplying; counts {2, 2} give C(2, 2) * C(4, 2)
    // = 6.
    if (factor == Saturated || (factor && total > Saturated / factor)) return Saturated;
    total *= factor;
  }
  return total;
}

std::string TColorClasses::ArrangementsText() const {
  TBigNumber total(1);
  int placed = 0;
  for (int count : FCounts) {
    for (int i = 1; i <= count; ++i) {
      // Multiplying by (placed + i) / i one step at a time keeps every partial result a whole number.
      total.Multiply(static_cast<uint32_t>(placed + i));
      total.Divide(static_cast<uint32_t>(i));
    }
    placed += count;
  }
  return total.ToString();
}
