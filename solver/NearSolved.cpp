/*
 * Lists the states within a few turns of the goal by hash and distance, searching backwards from
 * the goal a layer at a time, and follows those distances down to give a way home. Only the layer
 * being expanded and the next one are kept as packed states. The slot table keeps hash and
 * distance + 1 together, with 0 marking an empty slot. A layer is not begun when its predicted
 * size or its work would pass their limits, and a layer that overflows the table is withdrawn.
 */
#include "solver/NearSolved.h"

#include <algorithm>

namespace {

// The states of a layer, packed a few bits a position so that more of them fit: 1, 2, 4 or 8 bits,
// so that no position straddles two words.
class TPackedStates {
public:
  // 3 classes take 2 bits and 5 take 4, so 40 positions at 2 bits need two words.
  TPackedStates(int positions, int classes)
      : FPositions(positions), FBits(classes <= 2    ? 1
                                     : classes <= 4  ? 2
                                     : classes <= 16 ? 4
                                                     : 8),
        FWords((positions * FBits + 63) / 64) {}

  std::size_t Size() const { return FWords ? FData.size() / FWords : 0; }
  std::size_t BytesEach() const { return FWords * sizeof(uint64_t); }
  void Clear() { FData.clear(); }
  void Swap(TPackedStates& other) { FData.swap(other.FData); }

  // Colours are OR-ed into zeroed words, so each must be below 2^FBits.
  void Push(const TState& state) {
    const std::size_t at = FData.size();
    FData.resize(at + FWords, 0);
    for (int p = 0; p < FPositions; ++p) {
      const int bit = p * FBits;
      FData[at + bit / 64] |= uint64_t{state[p]} << (bit % 64);
    }
  }
  void Get(std::size_t i, TState& state) const {
    const uint64_t mask = (uint64_t{1} << FBits) - 1;
    const uint64_t* words = FData.data() + i * FWords;
    for (int p = 0; p < FPositions; ++p) {
      const int bit = p * FBits;
      state[p] = static_cast<uint8_t>(words[bit / 64] >> (bit % 64) & mask);
    }
  }

private:
  int FPositions, FBits;
  std::size_t FWords;
  std::vector<uint64_t> FData;
};

} // namespace

TNearSolved::TNearSolved(const TTurnSet& turns, const TState& goal, std::size_t maxBytes, uint64_t maxWork,
                         const TStop& stop)
    : FTurns(turns), FHash(turns.PositionCount(), ClassesOf(goal)), FGoal(goal) {
  const std::size_t slots = SlotsFor(maxBytes);
  FSlots.assign(slots, 0);
  // The table is at most five eighths full, so a probe always meets an empty slot: 1024 slots hold
  // 640 states.
  const std::size_t capacity = slots / 2 + slots / 8;
  const std::size_t layerBytes =
      maxBytes > slots * sizeof(uint64_t) ? maxBytes - slots * sizeof(uint64_t) : 0;

  const int n = turns.PositionCount();
  TPackedStates layer(n, ClassesOf(goal)), next(n, ClassesOf(goal));
  layer.Push(goal);
  Insert(FHash.Hash(goal), 0, capacity);
  TState state(n), child(n);
  double growth = 1;
  // The work of going on from one state: reading it, and making each state a turn away.
  uint64_t perState = 2 * static_cast<uint64_t>(n), work = 0;
  for (int m = 0; m < turns.MoveCount(); ++m)
    perState += 2 * turns.Moved(m).size() + static_cast<uint64_t>(n);
  // Distances are stored as d + 1, which this bound keeps below DistanceBits.
  for (int d = 1; d < static_cast<int>(DistanceBits) - 1 && layer.Size() > 0; ++d) {
    // Stopped, the listing is as deep as it got: what it holds is still true.
    if (stop.Cancelled()) break;
    // A layer that will not fit is not begun.
    if (static_cast<double>(FCount) + growth * static_cast<double>(layer.Size()) >
        static_cast<double>(capacity))
      break;
    // Work is charged before the layer runs, so a layer that would pass maxWork is not begun.
    work += perState * layer.Size();
    if (work > maxWork) break;
    const std::size_t before = FCount;
    bool fits = true, goOn = true;
    next.Clear();
    for (std::size_t i = 0; i < layer.Size() && fits; ++i) {
      layer.Get(i, state);
      const uint64_t hash = FHash.Hash(state);
      for (int m = 0; m < turns.MoveCount(); ++m) {
        // The states one turn before: the turn undone.
        const std::vector<uint8_t>& source = turns.InverseSource(m);
        uint64_t turned = hash;
        for (uint8_t k : turns.Moved(m))
          turned ^= FHash.Key(k, state[k]) ^ FHash.Key(k, state[source[k]]);
        const TInsert inserted = Insert(turned, d, capacity);
        // The state is already listed at this or a lesser distance, so each state keeps its least
        // distance.
        if (inserted == TInsert::Present) continue;
        if (inserted == TInsert::Full) {
          fits = false;
          break;
        }
        // Once the layer memory is spent, hashes are still listed so that layer d stays complete,
        // but no more states are kept to expand.
        if (!goOn) continue;
        child = state;
        for (uint8_t k : turns.Moved(m))
          child[k] = state[source[k]];
        next.Push(child);
        goOn = (next.Size() + layer.Size()) * next.BytesEach() <= layerBytes;
      }
    }
    if (!fits) {
      // Part of a layer proves nothing about the states left out: it is withdrawn.
      for (uint64_t& slot : FSlots)
        if (slot && (slot & DistanceBits) == static_cast<uint64_t>(d) + 1) slot |= Withdrawn;
      break;
    }
    // Every state is listed: none lies farther.
    if (FCount == before) break;
    // The radius is raised only for a complete layer; after a withdrawal it stays at d - 1.
    FRadius = d;
    // 1000 states expanding into 3000 new ones give a growth of 3, so the next layer of 3000 is
    // expected to add 9000.
    growth = static_cast<double>(FCount - before) / static_cast<double>(layer.Size());
    if (!goOn) break;
    layer.Swap(next);
  }
}

TNearSolved::TInsert TNearSolved::Insert(uint64_t hash, int distance, std::size_t capacity) {
  for (std::size_t i = SlotOf(hash);; i = After(i)) {
    if (FSlots[i] == 0) {
      // Full is checked only for a new entry, so states already listed are still found as Present.
      if (FCount == capacity) return TInsert::Full;
      FSlots[i] = (hash & ~DistanceBits) | static_cast<uint64_t>(distance + 1);
      ++FCount;
      return TInsert::Added;
    }
    if ((FSlots[i] & ~DistanceBits) == (hash & ~DistanceBits)) return TInsert::Present;
  }
}

int TNearSolved::Distance(uint64_t hash) const {
  for (std::size_t i = SlotOf(hash);; i = After(i)) {
    const uint64_t slot = FSlots[i];
    if (slot == 0) return -1;
    if ((slot & ~DistanceBits) == (hash & ~DistanceBits)) {
      const uint64_t d = slot & DistanceBits;
      return d == Withdrawn ? -1 : static_cast<int>(d) - 1;
    }
  }
}

std::optional<TPlan> TNearSolved::WayHome(const TState& state) const {
  int d = Distance(FHash.Hash(state));
  if (d < 0) return std::nullopt;
  TState at = state;
  TPlan way;
  while (d > 0) {
    const uint64_t hash = FHash.Hash(at);
    int step = -1;
    for (int m = 0; m < FTurns.MoveCount() && step < 0; ++m)
      if (Distance(FHash.Turned(FTurns, at, hash, m)) == d - 1) step = m;
    if (step < 0) return std::nullopt;
    FTurns.Apply(at, step);
    way.push_back(TTurnSet::MoveOf(step));
    --d;
  }
  // Different states can share a hash, so the end of the walk is checked against the goal itself.
  if (at != FGoal) return std::nullopt;
  return way;
}
