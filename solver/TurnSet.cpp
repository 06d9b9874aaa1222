/*
 * Turns the puzzle's 1-based turn tables into 0-based source permutations, one for each circle and
 * direction, and rejects any table that is not a permutation. From each source it works out the
 * inverse, the indices the move changes, how the move is undone, and the circle's order. Move m is
 * stored at index m, so m ^ 1 is the same circle turned the other way. Apply and ApplyInverse read
 * from a copy of the state, because a position's new colour comes from another position that may
 * already have been overwritten.
 */
#include "solver/TurnSet.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

using TPermutation = std::vector<uint8_t>;

TPermutation Inverse(const TPermutation& source) {
  TPermutation inverse(source.size());
  for (std::size_t k = 0; k < source.size(); ++k)
    inverse[source[k]] = static_cast<uint8_t>(k);
  return inverse;
}

// The least number of applications that give the identity: the lcm of the cycle lengths.
int OrderOf(const TPermutation& source) {
  std::vector<bool> seen(source.size());
  long long order = 1;
  for (std::size_t k = 0; k < source.size(); ++k) {
    long long length = 0;
    // Each cycle is walked once, from its first unseen index. Later indices in the same cycle give
    // length 0 and are skipped, so cycles of lengths 2 and 3 give order 6.
    for (std::size_t p = k; !seen[p]; p = source[p], ++length)
      seen[p] = true;
    if (length) order = std::lcm(order, length);
    if (order > 1'000'000) return 1'000'000; // only run merging uses it; such circles are never merged
  }
  return static_cast<int>(order);
}

TPermutation CheckedSource(const TPuzzleTurns& turns, int circle, int direction) {
  const int n = turns.PositionCount;
  const auto& table = turns.Tables[circle - 1][direction];
  TPermutation source(n);
  std::vector<bool> used(n);
  for (int k = 1; k <= n; ++k) {
    const int from = table[k];
    // A value outside 1..n, or one already used, would make two positions draw from the same
    // place, so the table would not rearrange the positions among themselves.
    if (from < 1 || from > n || used[from - 1])
      throw ESolverInput("The turn table of circle " + std::to_string(circle) +
                         (direction ? " anticlockwise" : " clockwise") +
                         " does not rearrange the positions among themselves.");
    used[from - 1] = true;
    source[k - 1] = static_cast<uint8_t>(from - 1);
  }
  return source;
}

} // namespace

TTurnSet::TTurnSet(const TPuzzleTurns& turns)
    : FPositionCount(turns.PositionCount), FTurnsPerRevolution(turns.TurnsPerRevolution) {
  // Indices are kept in uint8_t, so a puzzle can have at most 255 positions.
  if (FPositionCount < 1 || FPositionCount > 255) throw ESolverInput("The puzzle has no positions.");
  if (turns.CircleCount() < 1 || turns.CircleCount() > 8)
    throw ESolverInput("The puzzle has no circles to turn.");
  for (int c = 1; c <= turns.CircleCount(); ++c)
    for (int d = 0; d < 2; ++d) {
      // Pushing circle by circle, clockwise then anticlockwise, puts circle c and direction d at
      // index (c - 1) * 2 + d, which matches IndexOf.
      FSources.push_back(CheckedSource(turns, c, d));
      FInverseSources.push_back(Inverse(FSources.back()));
      std::vector<uint8_t> moved;
      for (int k = 0; k < FPositionCount; ++k)
        if (FSources.back()[k] != k) moved.push_back(static_cast<uint8_t>(k));
      FMoved.push_back(std::move(moved));
    }
  for (int m = 0; m < MoveCount(); ++m) {
    const int other = m ^ 1;
    // When the other direction's source equals this move's inverse, one turn of it undoes m.
    // Otherwise m is repeated order - 1 times, at most 255: a move of order 4 is undone by three
    // more turns of itself.
    if (FSources[other] == FInverseSources[m]) {
      FUndo.push_back({other});
    } else {
      const int order = OrderOf(FSources[m]);
      FUndo.emplace_back(static_cast<std::size_t>(std::min(order, 256) - 1), m);
    }
  }
  for (int c = 1; c <= CircleCount(); ++c)
    FOrders.push_back(OrderOf(FSources[(c - 1) * 2]));
}

bool TTurnSet::Commute(int circle1, int circle2) const {
  const auto& a = FMoved[(circle1 - 1) * 2];
  const auto& b = FMoved[(circle2 - 1) * 2];
  std::vector<uint8_t> shared;
  // set_intersection needs sorted input, and FMoved lists are built in increasing k.
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
  return shared.empty();
}

void TTurnSet::Apply(TState& state, int move) const {
  const TState before = state;
  for (uint8_t k : FMoved[move])
    state[k] = before[FSources[move][k]];
}

void TTurnSet::ApplyInverse(TState& state, int move) const {
  const TState before = state;
  for (uint8_t k : FMoved[move])
    state[k] = before[FInverseSources[move][k]];
}

void TTurnSet::Apply(TState& state, const TPlan& plan) const {
  for (const TMove& move : plan)
    Apply(state, IndexOf(move));
}
