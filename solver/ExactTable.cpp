#include "solver/ExactTable.h"

#include <algorithm>
#include <numeric>

namespace {

std::vector<int> CountsOf(const TColorClasses& classes) {
  std::vector<int> counts;
  for (int c = 0; c < classes.ClassCount(); ++c)
    counts.push_back(classes.Count(c));
  return counts;
}

int LargestClass(const std::vector<int>& counts) {
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// A number for every state and no more: two bits a state is the whole table.
std::unique_ptr<TStateSpace> SpaceFor(const TTurnSet& turns, const TColorClasses& classes) {
  const std::vector<int> counts = CountsOf(classes);
  return MakeStateSpace(turns, counts, LargestClass(counts), classes.Arrangements(), TNumbering::Compact);
}

} // namespace

TExactTable::TExactTable(const TTurnSet& turns, const TColorClasses& classes, const TStop& stop)
    : FTurns(turns), FSpace(SpaceFor(turns, classes)), FStore(FSpace->Count()) {
  FGoalRank = FSpace->Index(classes.Goal());
  FLevels = FSpace->Search(classes.Goal(), FStore, stop);
}

uint64_t TExactTable::ReachableCount() const {
  return std::accumulate(FLevels.begin(), FLevels.end(), uint64_t{0});
}

std::optional<TPlan> TExactTable::Plan(const TState& start) const {
  TState state = start;
  uint64_t rank = FSpace->Index(state);
  if (!FStore.Reached(rank)) return std::nullopt;
  // Each neighbour lies one turn nearer, as far, or one turn further than the state, and the three
  // residues differ, so the neighbour one residue lower is one turn nearer. Solved is the only state
  // at distance 0, and every state nearer than the start is reached on the way.
  TPlan plan;
  while (rank != FGoalRank) {
    const int nearer = (FStore.Get(rank) + 2) % 3;
    for (int m = 0; m < FTurns.MoveCount(); ++m) {
      TState turned = state;
      FTurns.Apply(turned, m);
      const uint64_t next = FSpace->Index(turned);
      if (FStore.Get(next) != nearer) continue;
      state = std::move(turned);
      rank = next;
      plan.push_back(TTurnSet::MoveOf(m));
      break;
    }
  }
  return plan;
}
