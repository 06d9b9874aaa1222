#include "solver/PatternTables.h"

#include "solver/Binomials.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <numeric>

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

// The state with the kept colours as classes 0 (and 1) and the rest forgotten as the last class.
TState Projected(const TState& goal, const std::vector<int>& kept) {
  TState projected(goal.size());
  for (std::size_t p = 0; p < goal.size(); ++p) {
    const auto at = std::find(kept.begin(), kept.end(), goal[p]);
    projected[p] = static_cast<uint8_t>(at - kept.begin());
  }
  return projected;
}

uint64_t EntriesOf(int n, const TColorClasses& classes, const std::vector<int>& group) {
  uint64_t entries = 1;
  for (int c : group) {
    const uint64_t size = Binomial(n, classes.Count(c));
    if (size == 0 || entries > ~uint64_t{0} / size) return ~uint64_t{0};
    entries *= size;
  }
  return entries;
}

// Which colours share a table. A table of two colours guides far better than two of one, so where the
// fast numbering serves (up to 64 positions) colours go in pairs while a pair's table stays within the
// limits; the rest alone.
std::vector<std::vector<int>> Groups(const TTurnSet& turns, const TColorClasses& classes, uint64_t maxEntries,
                                     std::size_t maxBytes) {
  const int n = turns.PositionCount();
  std::vector<int> order(classes.ClassCount());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return classes.Count(a) < classes.Count(b); });
  std::size_t bytes = 0;
  for (int c : order)
    bytes += Binomial(n, classes.Count(c));
  // The fewest colour goes with the most colour whose pair still fits, so that as many colours as
  // possible share a table.
  std::vector<std::vector<int>> groups;
  std::vector<bool> used(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    std::vector<int> group{order[i]};
    for (std::size_t j = order.size(); n <= 64 && j-- > i + 1;) {
      if (used[j]) continue;
      const std::vector<int> pair{order[i], order[j]};
      const uint64_t entries = EntriesOf(n, classes, pair);
      const std::size_t instead = Binomial(n, classes.Count(order[i])) + Binomial(n, classes.Count(order[j]));
      if (entries > maxEntries || bytes - instead + entries > maxBytes) continue;
      bytes = bytes - instead + entries;
      used[j] = true;
      group = pair;
      break;
    }
    groups.push_back(group);
  }
  return groups;
}

} // namespace

std::unique_ptr<TPatternTables::TTable> TPatternTables::MakeTable(const TTurnSet& turns,
                                                                  const TColorClasses& classes,
                                                                  const std::vector<int>& group,
                                                                  const TStop& stop) {
  const int n = turns.PositionCount();
  std::vector<int> counts;
  for (int c : group)
    counts.push_back(classes.Count(c));
  counts.push_back(n - std::accumulate(counts.begin(), counts.end(), 0));
  const uint64_t entries = EntriesOf(n, classes, group);
  // Numbered by the kept colours' ranks, the first's weighing one, as PatternDistance ranks them.
  auto table = std::make_unique<TTable>(
      TTable{group, Binomial(n, counts[0]),
             MakeStateSpace(turns, counts, static_cast<int>(group.size()), entries), TByteStore(entries)});
  table->Space->Search(Projected(classes.Goal(), group), table->Store, stop);
  return table;
}

std::vector<std::vector<int>> TPatternTables::TableGroups(const TTurnSet& turns, const TColorClasses& classes,
                                                          uint64_t maxEntries, std::size_t maxBytes) {
  // Pattern distances and piece distances count in different units and mislead the search when mixed,
  // so either every colour gets a table or none does.
  const int n = turns.PositionCount();
  std::size_t bytes = 0;
  bool allFit = classes.ClassCount() > 1;
  for (int c = 0; c < classes.ClassCount(); ++c) {
    const uint64_t entries = Binomial(n, classes.Count(c));
    allFit = allFit && entries <= maxEntries && bytes + entries <= maxBytes;
    bytes += allFit ? entries : 0;
  }
  if (!allFit) return {};
  return Groups(turns, classes, maxEntries, maxBytes);
}

std::size_t TPatternTables::PlannedBytes(const TTurnSet& turns, const TColorClasses& classes,
                                         uint64_t maxEntries, std::size_t maxBytes,
                                         uint64_t minSharedEntries) {
  const std::vector<std::vector<int>> groups = TableGroups(turns, classes, maxEntries, maxBytes);
  const std::vector<TSharing> sharing =
      Sharing(classes, minSharedEntries, groups, UsefulSymmetries(turns, classes, minSharedEntries, groups));
  std::size_t bytes = 0;
  for (std::size_t g = 0; g < groups.size(); ++g)
    if (sharing[g].Group < 0) bytes += EntriesOf(turns.PositionCount(), classes, groups[g]);
  return bytes;
}

TPatternTables::TPatternTables(const TTurnSet& turns, const TColorClasses& classes, uint64_t maxEntries,
                               std::size_t maxBytes, const TStop& stop, uint64_t minSharedEntries) {
  const int n = turns.PositionCount();
  int largestMoved = 1;
  for (int m = 0; m < turns.MoveCount(); ++m)
    largestMoved = std::max(largestMoved, static_cast<int>(turns.Moved(m).size()));
  // A turn moves up to largestMoved pieces one step each, so a pattern distance counts like about as
  // many piece steps as half that.
  FPatternWeight = std::max(1, largestMoved / 2);
  FLargestMoved = largestMoved;
  const std::vector<std::vector<int>> groups = TableGroups(turns, classes, maxEntries, maxBytes);
  if (!groups.empty()) {
    FSymmetries = UsefulSymmetries(turns, classes, minSharedEntries, groups);
    for (const TSymmetry& symmetry : FSymmetries) {
      TSymmetry& inverse = FInverses.emplace_back(symmetry.size());
      for (std::size_t k = 0; k < symmetry.size(); ++k)
        inverse[symmetry[k]] = static_cast<uint8_t>(k);
    }
    const std::vector<TSharing> sharing = Sharing(classes, minSharedEntries, groups, FSymmetries);
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (sharing[g].Group < 0) {
        FTables.push_back(MakeTable(turns, classes, groups[g], stop));
        continue;
      }
      const TTable& shared = *FTables[sharing[g].Group];
      FTables.push_back(std::make_unique<TTable>(
          TTable{groups[g], shared.SecondStride, nullptr, TByteStore(0), &shared, sharing[g].Symmetry}));
    }
    FPieceDistances.assign(classes.ClassCount(), std::vector<int>(n, 0));
  } else {
    for (int c = 0; c < classes.ClassCount(); ++c)
      FPieceDistances.push_back(PieceDistancesTo(turns, classes.Goal(), c));
  }
  FGoal = classes.Goal();
  FClassCount = classes.ClassCount();
  FTableCount = static_cast<int>(FTables.size());
  FStride = n + 1;
  for (int p = 0; p <= n; ++p)
    for (int k = 0; k <= n; ++k)
      FBinomials.push_back(Binomial(p, k));
}

namespace {

bool SameCounts(const TColorClasses& classes, const std::vector<int>& a, const std::vector<int>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (classes.Count(a[i]) != classes.Count(b[i])) return false;
  return true;
}

// Whether the symmetry takes each colour of group where the other group's colour in its place stands
// when solved.
bool Carries(const TState& goal, const TSymmetry& symmetry, const std::vector<int>& group,
             const std::vector<int>& onto) {
  for (std::size_t p = 0; p < goal.size(); ++p)
    for (std::size_t i = 0; i < group.size(); ++i)
      if (goal[p] == group[i] && goal[symmetry[p]] != onto[i]) return false;
  return true;
}

} // namespace

std::vector<TSymmetry> TPatternTables::UsefulSymmetries(const TTurnSet& turns, const TColorClasses& classes,
                                                        uint64_t minSharedEntries,
                                                        const std::vector<std::vector<int>>& groups) {
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (std::size_t h = 0; h < g; ++h)
      if (SameCounts(classes, groups[g], groups[h]) &&
          EntriesOf(turns.PositionCount(), classes, groups[g]) >= minSharedEntries)
        return Symmetries(turns);
  return {};
}

std::vector<TPatternTables::TSharing> TPatternTables::Sharing(const TColorClasses& classes,
                                                              uint64_t minSharedEntries,
                                                              const std::vector<std::vector<int>>& groups,
                                                              const std::vector<TSymmetry>& symmetries) {
  const int n = static_cast<int>(classes.Goal().size());
  std::vector<TSharing> sharing(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (std::size_t h = 0; h < g && sharing[g].Group < 0; ++h) {
      if (sharing[h].Group >= 0 || !SameCounts(classes, groups[g], groups[h]) ||
          EntriesOf(n, classes, groups[g]) < minSharedEntries)
        continue;
      for (std::size_t s = 0; s < symmetries.size(); ++s)
        if (Carries(classes.Goal(), symmetries[s], groups[g], groups[h])) {
          sharing[g] = {static_cast<int>(h), static_cast<int>(s)};
          break;
        }
    }
  return sharing;
}

int TPatternTables::BuiltCount() const {
  return static_cast<int>(
      std::count_if(FTables.begin(), FTables.end(), [](const auto& t) { return !t->Shared; }));
}

uint64_t TPatternTables::RankOf(uint64_t mask) const {
  // The sum of C(p, i) over the i-th position p of the mask.
  uint64_t rank = 0;
  for (int i = 1; mask; ++i, mask &= mask - 1)
    rank += FBinomials[static_cast<std::size_t>(std::countr_zero(mask)) * FStride + i];
  return rank;
}

template <typename TVisit>
void TPatternTables::ForEachEntry(const uint8_t* state, std::size_t positions, TVisit visit) const {
  if (positions <= 64) {
    // One pass over the state gives each colour's rank and positions; a table read through a symmetry
    // takes its colours' positions where the symmetry carries them, a few bits each.
    uint64_t ranks[256], masks[256];
    int seen[256];
    std::fill_n(ranks, FClassCount, 0);
    std::fill_n(masks, FClassCount, 0);
    std::fill_n(seen, FClassCount, 0);
    for (std::size_t p = 0; p < positions; ++p) {
      const int c = state[p];
      ranks[c] += FBinomials[p * FStride + ++seen[c]];
      masks[c] |= uint64_t{1} << p;
    }
    const auto carried = [&](int colorClass, int symmetry) {
      uint64_t mask = 0;
      for (uint64_t from = masks[colorClass]; from; from &= from - 1)
        mask |= uint64_t{1} << FSymmetries[symmetry][std::countr_zero(from)];
      return RankOf(mask);
    };
    for (const auto& table : FTables) {
      if (table->Symmetry < 0) {
        visit(*table, IndexOf(*table, ranks));
        continue;
      }
      uint64_t index = carried(table->Classes[0], table->Symmetry);
      if (table->Classes.size() == 2)
        index += carried(table->Classes[1], table->Symmetry) * table->SecondStride;
      visit(*table, index);
    }
    return;
  }
  uint64_t ranks[256], carried[256];
  // The first symmetry a table is read through is worked out in the same pass as the state's own ranks.
  int carriedBy = -1;
  for (std::size_t t = 0; t < FTables.size() && carriedBy < 0; ++t)
    carriedBy = FTables[t]->Symmetry;
  if (carriedBy < 0)
    Ranks(state, positions, ranks);
  else
    Ranks(state, positions, FInverses[carriedBy], ranks, carried);
  for (const auto& table : FTables) {
    if (table->Symmetry < 0) {
      visit(*table, IndexOf(*table, ranks));
      continue;
    }
    if (table->Symmetry != carriedBy) {
      uint64_t unused[256];
      carriedBy = table->Symmetry;
      Ranks(state, positions, FInverses[carriedBy], unused, carried);
    }
    visit(*table, IndexOf(*table, carried));
  }
}

void TPatternTables::Ranks(const uint8_t* state, std::size_t positions, const TSymmetry& inverse,
                           uint64_t* ranks, uint64_t* carried) const {
  // Position q of the rearranged state holds what stood at inverse[q]; both passes in one loop.
  int seen[256], carriedSeen[256];
  std::fill_n(ranks, FClassCount, 0);
  std::fill_n(carried, FClassCount, 0);
  std::fill_n(seen, FClassCount, 0);
  std::fill_n(carriedSeen, FClassCount, 0);
  for (std::size_t p = 0; p < positions; ++p) {
    const int c = state[p], d = state[inverse[p]];
    ranks[c] += FBinomials[p * FStride + ++seen[c]];
    carried[d] += FBinomials[p * FStride + ++carriedSeen[d]];
  }
}

void TPatternTables::Ranks(const uint8_t* state, std::size_t positions, uint64_t* ranks) const {
  // One pass gives the rank of every colour's positions: the sum of C(p, i) over its i-th position p.
  int seen[256];
  std::fill_n(ranks, FClassCount, 0);
  std::fill_n(seen, FClassCount, 0);
  for (std::size_t p = 0; p < positions; ++p) {
    const int c = state[p];
    ranks[c] += FBinomials[p * FStride + ++seen[c]];
  }
}

uint64_t TPatternTables::IndexOf(const TTable& table, const uint64_t* ranks) {
  uint64_t index = ranks[table.Classes[0]];
  if (table.Classes.size() == 2) index += ranks[table.Classes[1]] * table.SecondStride;
  return index;
}

int TPatternTables::PatternDistance(const TState& state) const {
  if (FTableCount == 0) return 0;
  int total = 0;
  ForEachEntry(state.data(), state.size(),
               [&](const TTable& table, uint64_t index) { total += table.Distances().Get(index); });
  return total * FPatternWeight;
}

void TPatternTables::PatternDistances(const uint8_t* states, std::size_t count, std::size_t positions,
                                      int* distances) const {
  if (FTableCount == 0) {
    std::fill_n(distances, count, 0);
    return;
  }
  // The tables are megabytes read at random: each batch's entries are all asked for first, so that the
  // reads wait for memory together rather than one after another.
  constexpr std::size_t Batch = 16;
  std::vector<const uint8_t*> entries(Batch * FTables.size());
  for (std::size_t first = 0; first < count; first += Batch) {
    const std::size_t last = std::min(count, first + Batch);
    const uint8_t** entry = entries.data();
    for (std::size_t i = first; i < last; ++i)
      ForEachEntry(states + i * positions, positions, [&](const TTable& table, uint64_t index) {
        *entry = table.Distances().At(index);
        __builtin_prefetch(*entry++);
      });
    entry = entries.data();
    for (std::size_t i = first; i < last; ++i) {
      int total = 0;
      for (std::size_t t = 0; t < FTables.size(); ++t)
        total += **entry++;
      distances[i] = total * FPatternWeight;
    }
  }
}

int TPatternTables::LowerBound(const TState& state) const {
  int bound = 0;
  if (FTableCount > 0)
    ForEachEntry(state.data(), state.size(), [&](const TTable& table, uint64_t index) {
      if (table.Distances().Reached(index)) bound = std::max(bound, table.Distances().Get(index));
    });
  int farthest = 0, total = 0;
  for (std::size_t p = 0; p < state.size(); ++p) {
    const int d = FPieceDistances[state[p]][p];
    farthest = std::max(farthest, d);
    total += d;
  }
  return std::max({bound, farthest, (total + FLargestMoved - 1) / FLargestMoved});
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
    bytes += table->Store.Bytes();
  return bytes;
}
