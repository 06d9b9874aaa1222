#pragma once
// The colours of a puzzle as classes 0..K-1, in increasing order of colour code. Positions that share a
// colour are interchangeable, so the solver works on classes and never on pieces.

#include "solver/TurnSet.h"

#include <array>
#include <cstdint>
#include <string>

class TColorClasses {
public:
  explicit TColorClasses(const TPuzzleTurns& turns);

  int ClassCount() const { return static_cast<int>(FCodes.size()); }
  int Count(int colorClass) const { return FCounts[colorClass]; }
  uint8_t Code(int colorClass) const { return FCodes[colorClass]; }
  // The solved state.
  const TState& Goal() const { return FGoal; }

  // The state of colour table entries 1..N. Raises ESolverInput when a colour is not one of the
  // puzzle's or a colour is held by more or fewer positions than when solved: no turn changes that.
  TState StateOf(const std::array<uint8_t, 256>& colors, int positionCount) const;
  // The number of distinct arrangements of the colours, N! / (n1! n2! ...), or Saturated when it is
  // larger.
  static constexpr uint64_t Saturated = ~uint64_t{0};
  uint64_t Arrangements() const;
  // The same as a decimal number, however large.
  std::string ArrangementsText() const;

private:
  std::array<int, 256> FClassOf{};
  std::vector<uint8_t> FCodes;
  std::vector<int> FCounts;
  TState FGoal;
};
