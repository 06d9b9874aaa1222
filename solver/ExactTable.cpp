#include "solver/ExactTable.h"

#include "solver/BigNumber.h"
#include "solver/GroupAnalysis.h"

#include <algorithm>
#include <bit>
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

// Whether the turns rearrange the positions of each orbit in every way, independently of the other
// orbits: then every arrangement of the colours that keeps each orbit's colours is reachable. The order
// found is never more than the group's, so an order equal to the largest possible proves it.
bool EveryArrangementReachable(const TTurnSet& turns) {
  TBigNumber largest(1);
  for (const std::vector<int>& orbit : Orbits(turns))
    for (uint32_t k = 2; k <= orbit.size(); ++k)
      largest.Multiply(k);
  return GroupOrder(turns) == largest.ToString();
}

constexpr uint32_t EmptySlot = ~uint32_t{0};
// Distances kept near solved fit in five bits.
constexpr int DistanceBits = 5;
constexpr int LongestNear = (1 << DistanceBits) - 1;

std::size_t SlotOf(uint64_t rank, std::size_t slots) {
  return static_cast<std::size_t>((rank * 0x9E37'79B9'7F4A'7C15u) >> 32) & (slots - 1);
}

} // namespace

TExactTable::TExactTable(const TTurnSet& turns, const TColorClasses& classes, const TStop& stop,
                         uint64_t wholeStates, uint64_t nearStates)
    : FTurns(turns) {
  if (KeepsNear(turns, classes, wholeStates)) {
    FKeptNear = true;
    FWhole = false;
    BuildNear(classes, nearStates, stop);
    return;
  }
  FSpace = SpaceFor(turns, classes);
  FStore = TResidueStore(FSpace->Count());
  FGoalRank = FSpace->Index(classes.Goal());
  FLevels = FSpace->Search(classes.Goal(), FStore, stop);
}

bool TExactTable::KeepsNear(const TTurnSet& turns, const TColorClasses& classes, uint64_t wholeStates) {
  // The numbers of the states kept fit in the bits above the distance.
  return classes.Arrangements() > wholeStates && classes.Arrangements() <= (uint64_t{1} << 27) &&
         classes.ClassCount() > 1 && EveryArrangementReachable(turns);
}

std::size_t TExactTable::NearSlots(uint64_t nearStates) {
  return std::bit_ceil(static_cast<std::size_t>(std::max<uint64_t>(nearStates, 3) * 4 / 3 + 1));
}

std::size_t TExactTable::PlannedBytes(const TTurnSet& turns, const TColorClasses& classes,
                                      uint64_t wholeStates, uint64_t nearStates) {
  if (KeepsNear(turns, classes, wholeStates)) return NearSlots(nearStates) * sizeof(uint32_t);
  return TResidueStore::BytesFor(classes.Arrangements());
}

std::size_t TExactTable::MemoryBytes() const {
  return FKeptNear ? FNear.size() * sizeof(uint32_t) : FStore.Bytes();
}

uint64_t TExactTable::ReachableCount() const {
  return std::accumulate(FLevels.begin(), FLevels.end(), uint64_t{0});
}

std::optional<TPlan> TExactTable::Plan(const TState& start) const {
  if (FKeptNear) return NearPlan(start);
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

// ---- Near solved ----

int TExactTable::NearDistance(uint64_t rank) const {
  for (std::size_t slot = SlotOf(rank, FNear.size());; slot = (slot + 1) & (FNear.size() - 1)) {
    const uint32_t entry = FNear[slot];
    if (entry == EmptySlot) return -1;
    if (entry >> DistanceBits == rank) {
      const int distance = static_cast<int>(entry & LongestNear);
      return distance <= FRadius ? distance : -1;
    }
  }
}

bool TExactTable::KeepNear(uint64_t rank, int distance) {
  for (std::size_t slot = SlotOf(rank, FNear.size());; slot = (slot + 1) & (FNear.size() - 1)) {
    uint32_t& entry = FNear[slot];
    if (entry == EmptySlot) {
      entry = static_cast<uint32_t>(rank << DistanceBits | static_cast<uint64_t>(distance));
      return true;
    }
    if (entry >> DistanceBits == rank) return false;
  }
}

void TExactTable::BuildNear(const TColorClasses& classes, uint64_t nearStates, const TStop& stop) {
  FIndex.emplace(CountsOf(classes));
  FOrbits = Orbits(FTurns);
  for (int a = 1; a <= FTurns.CircleCount(); ++a)
    for (int b = 1; b <= FTurns.CircleCount(); ++b)
      FDisjoint.push_back(a != b && FTurns.Commute(a, b));
  FGoal = classes.Goal();
  FNear.assign(NearSlots(nearStates), EmptySlot);
  // Level by level from solved; a level cut short by the cap stays in the table, a turn past the radius.
  std::vector<uint32_t> last{static_cast<uint32_t>(FIndex->Rank(FGoal.data()))}, next;
  KeepNear(last.front(), 0);
  FLevels = {1};
  uint64_t kept = 1, visited = 0;
  TState state(FGoal.size()), turned(FGoal.size());
  for (int distance = 1; distance <= LongestNear; ++distance) {
    next.clear();
    for (uint32_t rank : last) {
      if (++visited % 65536 == 0 && stop.Cancelled()) throw ESolverCancelled();
      FIndex->Unrank(rank, state.data());
      for (int m = 0; m < FTurns.MoveCount(); ++m) {
        turned = state;
        FTurns.Apply(turned, m);
        const uint64_t neighbour = FIndex->Rank(turned.data());
        if (!KeepNear(neighbour, distance)) continue;
        next.push_back(static_cast<uint32_t>(neighbour));
        if (++kept >= nearStates) {
          FRadius = distance - 1;
          return;
        }
      }
    }
    if (next.empty()) {
      // Every reachable state is kept.
      FRadius = distance - 1;
      FWhole = true;
      return;
    }
    FLevels.push_back(next.size());
    std::swap(last, next);
  }
  FRadius = LongestNear;
}

std::optional<TPlan> TExactTable::NearPlan(const TState& start) const {
  // Colours a turn cannot bring into an orbit: no search would end.
  for (const std::vector<int>& orbit : FOrbits) {
    std::vector<int> balance(256);
    for (int p : orbit) {
      ++balance[start[p - 1]];
      --balance[FGoal[p - 1]];
    }
    if (std::any_of(balance.begin(), balance.end(), [](int b) { return b != 0; })) return std::nullopt;
  }
  TPlan plan;
  const int distance = NearDistance(FIndex->Rank(start.data()));
  if (distance >= 0) {
    WalkNear(start, distance, plan);
    return plan;
  }
  if (FWhole) return std::nullopt;
  // Every arrangement the orbits allow is reachable, so some depth ends near.
  std::vector<TState> states{start};
  for (int depth = 1;; ++depth) {
    states.resize(depth + 1, start);
    if (EndsNear(states, 0, depth, -1, 0, plan)) return plan;
  }
}

bool TExactTable::EndsNear(std::vector<TState>& states, int level, int depth, int last, int run,
                           TPlan& plan) const {
  const TState& state = states[level];
  if (level == depth) {
    const int distance = NearDistance(FIndex->Rank(state.data()));
    if (distance < 0) return false;
    WalkNear(state, distance, plan);
    return true;
  }
  for (int m = 0; m < FTurns.MoveCount(); ++m) {
    // A plan as short as any never undoes its last turn, and never turns a circle further one way than
    // the other way would take it: clockwise at most half a revolution, anticlockwise less than half.
    // Of two circles that share no position, turned one after the other, the lower is turned first.
    const int circle = m / 2 + 1;
    const int repeated = m == last ? run + 1 : 1;
    if (last >= 0 && FTurns.Undo(last).size() == 1 && FTurns.Undo(last).front() == m) continue;
    if (last >= 0 && circle < last / 2 + 1 && FDisjoint[(circle - 1) * FTurns.CircleCount() + last / 2])
      continue;
    if (FTurns.Reversible(circle) &&
        repeated > (m % 2 == 0 ? FTurns.Order(circle) / 2 : (FTurns.Order(circle) - 1) / 2))
      continue;
    TState& turned = states[level + 1];
    const std::vector<uint8_t>& source = FTurns.Source(m);
    std::copy(state.begin(), state.end(), turned.begin());
    for (uint8_t k : FTurns.Moved(m))
      turned[k] = state[source[k]];
    plan.push_back(TTurnSet::MoveOf(m));
    if (EndsNear(states, level + 1, depth, m, repeated, plan)) return true;
    plan.pop_back();
  }
  return false;
}

void TExactTable::WalkNear(TState state, int distance, TPlan& plan) const {
  for (; distance > 0; --distance)
    for (int m = 0; m < FTurns.MoveCount(); ++m) {
      TState turned = state;
      FTurns.Apply(turned, m);
      if (NearDistance(FIndex->Rank(turned.data())) != distance - 1) continue;
      state = std::move(turned);
      plan.push_back(TTurnSet::MoveOf(m));
      break;
    }
}
