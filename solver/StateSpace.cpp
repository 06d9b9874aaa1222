#include "solver/StateSpace.h"

#include "solver/Binomials.h"

#include <algorithm>
#include <bit>

namespace {

// One bit a number: the states first reached at the current distance.
class TFrontier {
public:
  explicit TFrontier(uint64_t count) : FWords((count + 63) / 64) {}
  void Add(uint64_t index) { FWords[index / 64] |= uint64_t{1} << (index % 64); }
  void Clear() { std::fill(FWords.begin(), FWords.end(), 0); }
  void Swap(TFrontier& other) { FWords.swap(other.FWords); }
  template <typename TVisit> void ForEach(TVisit visit) const {
    for (std::size_t w = 0; w < FWords.size(); ++w)
      for (uint64_t bits = FWords[w]; bits; bits &= bits - 1)
        visit(w * 64 + static_cast<uint64_t>(std::countr_zero(bits)));
  }

private:
  std::vector<uint64_t> FWords;
};

// The search both numberings share: expand(index, report) calls report(neighbour) for every state one
// undone turn away.
template <typename TStore, typename TExpand>
TLevelSizes BreadthFirst(uint64_t count, uint64_t start, TStore& store, const TStop& stop, TExpand expand) {
  TLevelSizes levels{1};
  TFrontier current(count), next(count);
  store.Set(start, 0);
  current.Add(start);
  for (int distance = 1;; ++distance) {
    uint64_t found = 0, expanded = 0;
    current.ForEach([&](uint64_t index) {
      if (++expanded % 65536 == 0 && stop.Cancelled()) throw ESolverCancelled();
      expand(index, [&](uint64_t neighbour) {
        if (store.Reached(neighbour)) return;
        store.Set(neighbour, distance);
        next.Add(neighbour);
        ++found;
      });
    });
    if (!found) return levels;
    levels.push_back(found);
    current.Swap(next);
    next.Clear();
  }
}

class TCompactSpace : public TStateSpace {
public:
  TCompactSpace(const TTurnSet& turns, std::vector<int> counts, int impliedClass)
      : FTurns(turns), FOrder(Order(counts.size(), impliedClass)), FIndex(Reordered(counts, FOrder)) {}

  uint64_t Count() const override { return FIndex.Count(); }
  uint64_t Index(const TState& state) const override {
    TState renamed(state.size());
    for (std::size_t p = 0; p < state.size(); ++p)
      renamed[p] = FRename[state[p]];
    return FIndex.Rank(renamed.data());
  }
  TLevelSizes Search(const TState& goal, TResidueStore& store, const TStop& stop) const override {
    return Run(goal, store, stop);
  }
  TLevelSizes Search(const TState& goal, TByteStore& store, const TStop& stop) const override {
    return Run(goal, store, stop);
  }

private:
  // The implied class goes last, where the numbering leaves it out.
  std::vector<int> Order(std::size_t classes, int implied) {
    std::vector<int> order;
    for (int c = 0; c < static_cast<int>(classes); ++c)
      if (c != implied) order.push_back(c);
    order.push_back(implied);
    FRename.assign(classes, 0);
    for (std::size_t i = 0; i < order.size(); ++i)
      FRename[order[i]] = static_cast<uint8_t>(i);
    return order;
  }
  static std::vector<int> Reordered(const std::vector<int>& counts, const std::vector<int>& order) {
    std::vector<int> reordered;
    for (int c : order)
      reordered.push_back(counts[c]);
    return reordered;
  }

  template <typename TStore> TLevelSizes Run(const TState& goal, TStore& store, const TStop& stop) const {
    TState state(goal.size()), turned(goal.size());
    return BreadthFirst(Count(), Index(goal), store, stop, [&](uint64_t index, auto report) {
      FIndex.Unrank(index, state.data());
      for (int m = 0; m < FTurns.MoveCount(); ++m) {
        turned = state;
        for (uint8_t k : FTurns.Moved(m))
          turned[k] = state[FTurns.InverseSource(m)[k]];
        report(FIndex.Rank(turned.data()));
      }
    });
  }

  const TTurnSet& FTurns;
  std::vector<uint8_t> FRename;
  std::vector<int> FOrder;
  TArrangementIndex FIndex;
};

class TMaskSpace : public TStateSpace {
public:
  TMaskSpace(const TTurnSet& turns, const std::vector<int>& counts, int impliedClass) : FTurns(turns) {
    const int n = turns.PositionCount();
    FBytes = (n + 7) / 8;
    int largest = 0;
    uint64_t stride = 1;
    for (int c = 0; c < static_cast<int>(counts.size()); ++c) {
      if (c == impliedClass) continue;
      FClasses.push_back({c, counts[c], Binomial(n, counts[c]), stride});
      stride *= FClasses.back().Size;
      largest = std::max(largest, counts[c]);
    }
    FCount = stride;
    FRankStride = largest + 1;
    for (int t = 0; t <= n; ++t)
      for (int i = 0; i < FRankStride; ++i)
        FBinomials.push_back(Binomial(t, i));
    for (unsigned byte = 0; byte < 256; ++byte)
      FBitCounts[byte] = static_cast<uint8_t>(std::popcount(byte));
    BuildRankTables();
    BuildMoveTables();
  }

  uint64_t Count() const override { return FCount; }
  uint64_t Index(const TState& state) const override {
    uint64_t index = 0;
    for (const TClass& c : FClasses) {
      uint64_t mask = 0;
      for (std::size_t p = 0; p < state.size(); ++p)
        if (state[p] == c.Class) mask |= uint64_t{1} << p;
      index += Rank(mask) * c.Stride;
    }
    return index;
  }
  TLevelSizes Search(const TState& goal, TResidueStore& store, const TStop& stop) const override {
    return Run(goal, store, stop);
  }
  TLevelSizes Search(const TState& goal, TByteStore& store, const TStop& stop) const override {
    return Run(goal, store, stop);
  }

private:
  struct TClass {
    int Class;
    int Count;
    uint64_t Size;   // C(N, Count)
    uint64_t Stride; // the weight of its rank in a state's number
  };

  // Sum of C(p, i) over the i-th set bit p, a byte at a time.
  uint64_t Rank(uint64_t mask) const {
    uint64_t rank = 0;
    int before = 0;
    for (int b = 0; b < FBytes; ++b) {
      const unsigned byte = (mask >> (8 * b)) & 255;
      rank += FRankTables[(static_cast<std::size_t>(b) * 256 + byte) * FRankStride + before];
      before += FBitCounts[byte];
    }
    return rank;
  }
  uint64_t Unrank(uint64_t rank, int count) const {
    uint64_t mask = 0;
    int t = FTurns.PositionCount();
    for (int i = count; i >= 1; --i) {
      do
        --t;
      while (Choose(t, i) > rank);
      rank -= Choose(t, i);
      mask |= uint64_t{1} << t;
    }
    return mask;
  }
  uint64_t Choose(int t, int i) const { return FBinomials[static_cast<std::size_t>(t) * FRankStride + i]; }
  // The mask after move m is undone.
  uint64_t Undo(uint64_t mask, int move) const {
    uint64_t moved = 0;
    const uint64_t* table = &FMoveTables[static_cast<std::size_t>(move) * FBytes * 256];
    for (int b = 0; b < FBytes; ++b)
      moved |= table[b * 256 + ((mask >> (8 * b)) & 255)];
    return moved;
  }

  void BuildRankTables() {
    FRankTables.assign(static_cast<std::size_t>(FBytes) * 256 * FRankStride, 0);
    for (int b = 0; b < FBytes; ++b)
      for (unsigned byte = 0; byte < 256; ++byte)
        for (int before = 0; before < FRankStride; ++before) {
          uint64_t sum = 0;
          int i = before;
          for (int j = 0; j < 8; ++j)
            if (byte >> j & 1) sum += Binomial(8 * b + j, ++i);
          FRankTables[(static_cast<std::size_t>(b) * 256 + byte) * FRankStride + before] = sum;
        }
  }
  void BuildMoveTables() {
    // Undoing move m takes what stands at position q to position Source(m)[q].
    FMoveTables.assign(static_cast<std::size_t>(FTurns.MoveCount()) * FBytes * 256, 0);
    for (int m = 0; m < FTurns.MoveCount(); ++m)
      for (int b = 0; b < FBytes; ++b)
        for (unsigned byte = 0; byte < 256; ++byte) {
          uint64_t moved = 0;
          for (int j = 0; j < 8 && 8 * b + j < FTurns.PositionCount(); ++j)
            if (byte >> j & 1) moved |= uint64_t{1} << FTurns.Source(m)[8 * b + j];
          FMoveTables[(static_cast<std::size_t>(m) * FBytes + b) * 256 + byte] = moved;
        }
  }

  template <typename TStore> TLevelSizes Run(const TState& goal, TStore& store, const TStop& stop) const {
    uint64_t masks[256];
    return BreadthFirst(FCount, Index(goal), store, stop, [&](uint64_t index, auto report) {
      for (std::size_t c = 0; c < FClasses.size(); ++c)
        masks[c] = Unrank(index / FClasses[c].Stride % FClasses[c].Size, FClasses[c].Count);
      for (int m = 0; m < FTurns.MoveCount(); ++m) {
        uint64_t neighbour = 0;
        for (std::size_t c = 0; c < FClasses.size(); ++c)
          neighbour += Rank(Undo(masks[c], m)) * FClasses[c].Stride;
        report(neighbour);
      }
    });
  }

  const TTurnSet& FTurns;
  std::vector<TClass> FClasses;
  uint64_t FCount = 1;
  int FBytes = 0;
  int FRankStride = 1;
  std::vector<uint64_t> FBinomials; // C(t, i) for i < FRankStride
  uint8_t FBitCounts[256] = {};
  std::vector<uint64_t> FRankTables; // [byte index][byte][set bits before]
  std::vector<uint64_t> FMoveTables; // [move][byte index][byte]
};

} // namespace

std::unique_ptr<TStateSpace> MakeStateSpace(const TTurnSet& turns, const std::vector<int>& counts,
                                            int impliedClass, uint64_t maxCount) {
  if (turns.PositionCount() <= 64) {
    uint64_t product = 1;
    bool fits = true;
    for (int c = 0; c < static_cast<int>(counts.size()) && fits; ++c) {
      if (c == impliedClass) continue;
      const uint64_t size = Binomial(turns.PositionCount(), counts[c]);
      fits = size != ~uint64_t{0} && product <= maxCount / std::max<uint64_t>(size, 1);
      product *= size;
    }
    if (fits && product <= maxCount) return std::make_unique<TMaskSpace>(turns, counts, impliedClass);
  }
  return std::make_unique<TCompactSpace>(turns, counts, impliedClass);
}
