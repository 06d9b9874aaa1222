#include "solver/PatternTables.h"

#include "solver/Binomials.h"

#include <algorithm>
#include <deque>

namespace {

// Turns from each position to the nearest position of the colour when solved, by a search backwards
// from those positions over single pieces.
std::vector<int> PieceDistancesTo(const TTurnSet& turns, const TState& goal, int colorClass) {
  const int n = turns.PositionCount();
  std::vector<int> distance(n, -1);
  std::deque<int> queue;
  for (int p = 0; p < n; ++p)
    if (goal[p] == colorClass) {
      distance[p] = 0;
      queue.push_back(p);
    }
  while (!queue.empty()) {
    const int k = queue.front();
    queue.pop_front();
    for (int m = 0; m < turns.MoveCount(); ++m) {
      const int from = turns.Source(m)[k]; // the piece at `from` reaches k in one turn
      if (distance[from] >= 0) continue;
      distance[from] = distance[k] + 1;
      queue.push_back(from);
    }
  }
  // A piece that can never reach its colour's positions makes the state unreachable; the solver checks
  // the orbits before it searches, so a large number is enough here.
  for (int& d : distance)
    if (d < 0) d = 1000;
  return distance;
}

// The state with one colour kept as class 0 and the rest forgotten as class 1.
TState Projected(const TState& goal, int colorClass) {
  TState projected(goal.size());
  for (std::size_t p = 0; p < goal.size(); ++p)
    projected[p] = goal[p] == colorClass ? 0 : 1;
  return projected;
}

} // namespace

TPatternTables::TPatternTables(const TTurnSet& turns, const TColorClasses& classes, uint64_t maxEntries,
                               std::size_t maxBytes) {
  const int n = turns.PositionCount();
  int largestMoved = 1;
  for (int m = 0; m < turns.MoveCount(); ++m)
    largestMoved = std::max(largestMoved, static_cast<int>(turns.Moved(m).size()));
  // A turn moves up to largestMoved pieces one step each, so a pattern distance counts like about as
  // many piece steps as half that.
  FPatternWeight = std::max(1, largestMoved / 2);
  // Pattern distances and piece distances count in different units and mislead the search when mixed,
  // so either every colour gets a table or none does.
  std::size_t bytes = 0;
  bool allFit = classes.ClassCount() > 1;
  for (int c = 0; c < classes.ClassCount(); ++c) {
    const uint64_t entries = Binomial(n, classes.Count(c));
    allFit = allFit && entries <= maxEntries && bytes + entries <= maxBytes;
    bytes += allFit ? entries : 0;
  }
  for (int c = 0; c < classes.ClassCount(); ++c) {
    std::unique_ptr<TTable> table;
    if (allFit) {
      const uint64_t entries = Binomial(n, classes.Count(c));
      // Numbered by the positions of the kept colour alone, as PatternDistance ranks them.
      table = std::make_unique<TTable>(TTable{
          MakeStateSpace(turns, {classes.Count(c), n - classes.Count(c)}, 1, entries), TByteStore(entries)});
      table->Space->Search(Projected(classes.Goal(), c), table->Store);
      FPieceDistances.emplace_back(n, 0);
    } else {
      FPieceDistances.push_back(PieceDistancesTo(turns, classes.Goal(), c));
    }
    FTables.push_back(std::move(table));
  }
  FTableCount = static_cast<int>(
      std::count_if(FTables.begin(), FTables.end(), [](const auto& t) { return t != nullptr; }));
  FStride = n + 1;
  for (int p = 0; p <= n; ++p)
    for (int k = 0; k <= n; ++k)
      FBinomials.push_back(Binomial(p, k));
}

int TPatternTables::PatternDistance(const TState& state) const {
  // One pass gives the rank of every colour's positions: the sum of C(p, i) over its i-th position p.
  if (FTableCount == 0) return 0;
  uint64_t ranks[256];
  int seen[256];
  std::fill_n(ranks, FTables.size(), 0);
  std::fill_n(seen, FTables.size(), 0);
  for (std::size_t p = 0; p < state.size(); ++p) {
    const int c = state[p];
    ranks[c] += FBinomials[p * FStride + ++seen[c]];
  }
  int total = 0;
  for (std::size_t c = 0; c < FTables.size(); ++c)
    if (FTables[c]) total += FTables[c]->Store.Get(ranks[c]);
  return total * FPatternWeight;
}

int TPatternTables::PieceDistance(const TState& state) const {
  int total = 0;
  for (std::size_t p = 0; p < state.size(); ++p)
    total += FPieceDistances[state[p]][p];
  return total;
}

int TPatternTables::Estimate(const TState& state) const {
  return PatternDistance(state) + PieceDistance(state);
}

std::size_t TPatternTables::MemoryBytes() const {
  std::size_t bytes = 0;
  for (const auto& table : FTables)
    if (table) bytes += table->Store.Bytes();
  return bytes;
}
