#include "solver/StateSpace.h"

#include "solver/Binomials.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace {

// The search both numberings share, over a space that offers:
//   Count(), States() (the numbers that are states), MoveCount(), Index(state);
//   Decode(index, cursor): false for a number no state has; a cursor decodes the next number cheaply;
//   Turned(cursor, undone, numbers): the number of the state after each move, or after it is undone.
// A level is found outward, each state of the last level undoing every turn, while that costs less
// than looking inward, each state not yet reached trying turns until one leads into the last level.
// Either way the table itself says which states are which, so the search needs no memory of its own.
template <typename TSpace, typename TStore>
TLevelSizes BreadthFirst(const TSpace& space, const TState& goal, TStore& store, const TStop& stop) {
  typename TSpace::TCursor cursor;
  uint64_t visited = 0;
  const auto checkStop = [&] {
    if (++visited % 65536 == 0 && stop.Cancelled()) throw ESolverCancelled();
  };
  if constexpr (requires { store.SetGap(0); })
    if (space.States() < space.Count())
      for (uint64_t index = 0; index < space.Count(); ++index) {
        checkStop();
        if (!space.Decode(index, cursor)) store.SetGap(index);
      }
  store.Set(space.Index(goal), 0);
  TLevelSizes levels{1};
  uint64_t reached = 1;
  const int moves = space.MoveCount();
  // States go in batches: first every neighbour of the batch is worked out and its place in the table
  // asked for ahead, then the table is read, so that the reads wait for memory together.
  constexpr int Batch = 32;
  uint64_t batch[Batch];
  bool valid[Batch];
  int batched = 0;
  std::vector<uint64_t> turned(static_cast<std::size_t>(Batch) * moves);
  const auto prepare = [&](bool undone) {
    for (int i = 0; i < batched; ++i) {
      valid[i] = space.Decode(batch[i], cursor);
      if (!valid[i]) continue;
      space.Turned(cursor, undone, &turned[static_cast<std::size_t>(i) * moves]);
      for (int m = 0; m < moves; ++m)
        store.Prefetch(turned[static_cast<std::size_t>(i) * moves + m]);
    }
  };
  for (int distance = 1;; ++distance) {
    const int last = TStore::Mark(distance - 1);
    // The states that hold the last level's mark: that level's, and those of the levels it repeats.
    uint64_t marked = 0;
    for (int d = distance - 1; d >= 0; d -= TStore::Period) {
      marked += levels[d];
      if (TStore::Period == 0) break;
    }
    uint64_t found = 0;
    const auto outward = [&] {
      prepare(true);
      for (int i = 0; i < batched; ++i)
        for (int m = 0; valid[i] && m < moves; ++m)
          if (const uint64_t neighbour = turned[static_cast<std::size_t>(i) * moves + m];
              !store.Reached(neighbour)) {
            store.Set(neighbour, distance);
            ++found;
          }
      batched = 0;
    };
    // A state not yet reached lies at least this far, so a neighbour marked as the last level and
    // reached already lies exactly one turn nearer.
    const auto inward = [&] {
      prepare(false);
      for (int i = 0; i < batched; ++i) {
        bool nearer = false;
        for (int m = 0; valid[i] && m < moves; ++m)
          nearer |= store.Holds(turned[static_cast<std::size_t>(i) * moves + m], last);
        if (!nearer) continue;
        store.Set(batch[i], distance);
        ++found;
      }
      batched = 0;
    };
    // Outward costs a decoding and a write a neighbour, inward a little less for each turn tried; most
    // states not yet reached find their way in after a turn or two, so outward wins (as measured on the
    // bundled puzzles) while the last level has fewer than three times as many neighbours as states
    // wait.
    const bool out = marked * moves <= 3 * (space.States() - reached);
    store.ForEachHolding(out ? last : TStore::Unreached, space.Count(), [&](uint64_t index) {
      checkStop();
      batch[batched++] = index;
      if (batched == Batch) out ? outward() : inward();
    });
    out ? outward() : inward();
    if (!found) return levels;
    levels.push_back(found);
    reached += found;
  }
}

class TCompactSpace : public TStateSpace {
public:
  TCompactSpace(const TTurnSet& turns, std::vector<int> counts, int impliedClass)
      : FTurns(turns), FOrder(Order(counts.size(), impliedClass)), FIndex(Reordered(counts, FOrder)) {}

  using TCursor = TState;

  uint64_t Count() const override { return FIndex.Count(); }
  uint64_t States() const { return Count(); }
  int MoveCount() const { return FTurns.MoveCount(); }
  uint64_t Index(const TState& state) const override {
    TState renamed(state.size());
    for (std::size_t p = 0; p < state.size(); ++p)
      renamed[p] = FRename[state[p]];
    return FIndex.Rank(renamed.data());
  }
  bool Decode(uint64_t index, TCursor& state) const {
    state.resize(FTurns.PositionCount());
    FIndex.Unrank(index, state.data());
    return true;
  }
  void Turned(const TCursor& state, bool undone, uint64_t* numbers) const {
    for (int m = 0; m < FTurns.MoveCount(); ++m) {
      uint8_t turned[256];
      std::copy(state.begin(), state.end(), turned);
      const std::vector<uint8_t>& source = undone ? FTurns.InverseSource(m) : FTurns.Source(m);
      for (uint8_t k : FTurns.Moved(m))
        turned[k] = state[source[k]];
      numbers[m] = FIndex.Rank(turned);
    }
  }
  TLevelSizes Search(const TState& goal, TResidueStore& store, const TStop& stop) const override {
    return BreadthFirst(*this, goal, store, stop);
  }
  TLevelSizes Search(const TState& goal, TByteStore& store, const TStop& stop) const override {
    return BreadthFirst(*this, goal, store, stop);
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

  const TTurnSet& FTurns;
  std::vector<uint8_t> FRename;
  std::vector<int> FOrder;
  TArrangementIndex FIndex;
};

// Takes the positions in used out of mask, closing the gaps (mask holds none of them).
uint64_t Compress(uint64_t mask, uint64_t used) {
  for (; used; used &= ~(uint64_t{1} << (63 - std::countl_zero(used)))) {
    const uint64_t below = (uint64_t{1} << (63 - std::countl_zero(used))) - 1;
    mask = (mask & below) | ((mask >> 1) & ~below);
  }
  return mask;
}

// The reverse: spreads mask over the positions outside used.
uint64_t Expand(uint64_t mask, uint64_t used) {
  for (; used; used &= used - 1) {
    const uint64_t below = (used & -used) - 1;
    mask = (mask & below) | ((mask & ~below) << 1);
  }
  return mask;
}

// The next larger number with as many bits: the next subset in the order of their ranks.
uint64_t NextSubset(uint64_t subset) {
  const uint64_t carried = subset + (subset & -subset);
  return ((carried ^ subset) >> (2 + std::countr_zero(subset))) | carried;
}

// Bytes: eight positions a byte, so that the loops over them unroll.
template <int Bytes> class TMaskSpace : public TStateSpace {
public:
  // A state's classes as masks, outer classes first; the last one's subset steps from one number to
  // the next. The numbers that share the outer classes' masks form a block; within it a move is the
  // same for every state: a fixed sum for the outer classes and a fixed rearrangement of the inner
  // class's positions, kept here for the block while it lasts (both ways: a move and its undoing).
  struct TCursor {
    uint64_t Index = ~uint64_t{0};
    uint64_t Block = ~uint64_t{0};
    bool OuterValid = false;
    uint64_t Outer = 0; // the positions the outer classes hold
    uint64_t Inner = 0; // the inner class's subset of the positions it may hold
    uint64_t InnerRank = 0;
    uint64_t Masks[64] = {};
    bool Built[2] = {};
    std::vector<uint64_t> OuterIndex[2]; // [move]
    std::vector<uint64_t> InnerMoves[2]; // [move][byte index][byte]
  };

  TMaskSpace(const TTurnSet& turns, const std::vector<int>& counts, int impliedClass, TNumbering numbering)
      : FTurns(turns), FCompact(numbering == TNumbering::Compact) {
    const int n = turns.PositionCount();
    std::vector<int> classes;
    for (int c = 0; c < static_cast<int>(counts.size()); ++c)
      if (c != impliedClass) classes.push_back(c);
    // Compact: the fewest positions outermost, where a turn's neighbours stay near in the table. Ranks:
    // the first class innermost.
    if (FCompact)
      std::stable_sort(classes.begin(), classes.end(), [&](int a, int b) { return counts[a] < counts[b]; });
    else
      std::reverse(classes.begin(), classes.end());
    int free = n, largest = 0;
    for (int c : classes) {
      FClasses.push_back({c, counts[c], FCompact ? free : n, Binomial(FCompact ? free : n, counts[c]), 1});
      free -= counts[c];
      largest = std::max(largest, counts[c]);
    }
    for (std::size_t c = FClasses.size(); c-- > 0;) {
      FClasses[c].Stride = FCount;
      FCount *= FClasses[c].Size;
    }
    // The states themselves: each class placed among the positions the ones before it leave.
    for (int c = 0, left = n; c < static_cast<int>(counts.size()); ++c)
      if (c != impliedClass) {
        FStates *= Binomial(left, counts[c]);
        left -= counts[c];
      }
    FRankStride = largest + 1;
    for (int t = 0; t <= n; ++t)
      for (int i = 0; i < FRankStride; ++i)
        FBinomials.push_back(Binomial(t, i));
    for (unsigned byte = 0; byte < 256; ++byte)
      FBitCounts[byte] = static_cast<uint8_t>(std::popcount(byte));
    BuildRankTables();
    FApplyTables = MoveTables(false);
    FUndoTables = MoveTables(true);
    // A block's moves pay for themselves where a block holds many more states than they have entries.
    FBlockMoves = !FClasses.empty() && FClasses.back().Size >= 4 * FApplyTables.size();
  }

  uint64_t Count() const override { return FCount; }
  uint64_t States() const { return FStates; }
  int MoveCount() const { return FTurns.MoveCount(); }
  uint64_t Index(const TState& state) const override {
    uint64_t masks[64];
    for (std::size_t c = 0; c < FClasses.size(); ++c) {
      masks[c] = 0;
      for (std::size_t p = 0; p < state.size(); ++p)
        if (state[p] == FClasses[c].Class) masks[c] |= uint64_t{1} << p;
    }
    return IndexOf(masks, FClasses.size(), nullptr);
  }
  bool Decode(uint64_t index, TCursor& cursor) const {
    if (FClasses.empty()) return true;
    const TClass& inner = FClasses.back();
    // A few numbers on within the block: the next subsets, cheaper than ranking anew.
    if (const uint64_t ahead = index - cursor.Index;
        index > cursor.Index && ahead <= 24 && cursor.InnerRank + ahead < inner.Size) {
      for (uint64_t step = 0; step < ahead; ++step)
        cursor.Inner = NextSubset(cursor.Inner);
      cursor.InnerRank += ahead;
    } else {
      if (const uint64_t block = index / inner.Size; block != cursor.Block) {
        cursor.Block = block;
        cursor.Built[0] = cursor.Built[1] = false;
        cursor.Outer = 0;
        cursor.OuterValid = true;
        for (std::size_t c = 0; c + 1 < FClasses.size(); ++c) {
          const TClass& outer = FClasses[c];
          const uint64_t subset = Unrank(index / outer.Stride % outer.Size, outer.Count, outer.Free);
          cursor.Masks[c] = FCompact ? Expand(subset, cursor.Outer) : subset;
          cursor.OuterValid = cursor.OuterValid && !(cursor.Masks[c] & cursor.Outer);
          cursor.Outer |= cursor.Masks[c];
        }
      }
      cursor.InnerRank = index % inner.Size;
      cursor.Inner = Unrank(cursor.InnerRank, inner.Count, inner.Free);
    }
    cursor.Index = index;
    cursor.Masks[FClasses.size() - 1] = FCompact ? Expand(cursor.Inner, cursor.Outer) : cursor.Inner;
    return FCompact || (cursor.OuterValid && !(cursor.Inner & cursor.Outer));
  }
  [[gnu::always_inline]] void Turned(TCursor& cursor, bool undone, uint64_t* numbers) const {
    const int moves = FTurns.MoveCount();
    if (FClasses.empty()) {
      std::fill_n(numbers, moves, 0);
    } else if (!FBlockMoves) {
      const uint64_t* table = (undone ? FUndoTables : FApplyTables).data();
      for (int m = 0; m < moves; ++m, table += Bytes * 256)
        numbers[m] = IndexOf(cursor.Masks, FClasses.size(), table);
    } else {
      if (!cursor.Built[undone]) BuildBlockMoves(cursor, undone);
      const uint64_t* outer = cursor.OuterIndex[undone].data();
      const uint64_t* table = cursor.InnerMoves[undone].data();
      for (int m = 0; m < moves; ++m, table += Bytes * 256)
        numbers[m] = outer[m] + Rank(Moved(cursor.Inner, table));
    }
  }
  TLevelSizes Search(const TState& goal, TResidueStore& store, const TStop& stop) const override {
    return BreadthFirst(*this, goal, store, stop);
  }
  TLevelSizes Search(const TState& goal, TByteStore& store, const TStop& stop) const override {
    return BreadthFirst(*this, goal, store, stop);
  }

private:
  struct TClass {
    int Class;
    int Count;
    int Free;        // the positions it is ranked among
    uint64_t Size;   // C(Free, Count)
    uint64_t Stride; // the weight of its rank in a state's number
  };

  // The part of a state's number that the first classes give, each of their masks moved by a move's
  // table first if given.
  uint64_t IndexOf(const uint64_t* masks, std::size_t classes, const uint64_t* move,
                   uint64_t* usedAfter = nullptr) const {
    uint64_t index = 0, used = 0;
    for (std::size_t c = 0; c < classes; ++c) {
      const uint64_t mask = move ? Moved(masks[c], move) : masks[c];
      index += Rank(FCompact ? Compress(mask, used) : mask) * FClasses[c].Stride;
      used |= mask;
    }
    if (usedAfter) *usedAfter = used;
    return index;
  }
  // For the cursor's block, each move (or its undoing) as the outer classes' part of the number and as
  // where it takes each of the inner class's positions, a byte of them at a time.
  void BuildBlockMoves(TCursor& cursor, bool undone) const {
    const std::vector<uint64_t>& tables = undone ? FUndoTables : FApplyTables;
    const TClass& inner = FClasses.back();
    cursor.OuterIndex[undone].resize(FTurns.MoveCount());
    cursor.InnerMoves[undone].resize(tables.size());
    for (int m = 0; m < FTurns.MoveCount(); ++m) {
      const uint64_t* table = &tables[static_cast<std::size_t>(m) * Bytes * 256];
      uint64_t used = 0;
      cursor.OuterIndex[undone][m] = IndexOf(cursor.Masks, FClasses.size() - 1, table, &used);
      uint64_t image[64] = {};
      for (int j = 0; j < inner.Free; ++j) {
        const uint64_t moved =
            Moved(FCompact ? Expand(uint64_t{1} << j, cursor.Outer) : uint64_t{1} << j, table);
        image[j] = FCompact ? Compress(moved, used) : moved;
      }
      uint64_t* bytes = &cursor.InnerMoves[undone][static_cast<std::size_t>(m) * Bytes * 256];
      for (int b = 0; b < Bytes; ++b, bytes += 256) {
        bytes[0] = 0;
        for (unsigned byte = 1; byte < 256; ++byte)
          bytes[byte] = bytes[byte & (byte - 1)] | image[8 * b + std::countr_zero(byte)];
      }
    }
    cursor.Built[undone] = true;
  }
  // Sum of C(p, i) over the i-th set bit p, a byte at a time.
  uint64_t Rank(uint64_t mask) const {
    uint64_t rank = 0;
    int before = 0;
    for (int b = 0; b < Bytes; ++b) {
      const unsigned byte = (mask >> (8 * b)) & 255;
      rank += FRankTables[(static_cast<std::size_t>(b) * 256 + byte) * FRankStride + before];
      before += FBitCounts[byte];
    }
    return rank;
  }
  uint64_t Unrank(uint64_t rank, int count, int free) const {
    uint64_t mask = 0;
    int t = free;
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
  uint64_t Moved(uint64_t mask, const uint64_t* table) const {
    uint64_t moved = 0;
    for (int b = 0; b < Bytes; ++b)
      moved |= table[b * 256 + ((mask >> (8 * b)) & 255)];
    return moved;
  }

  void BuildRankTables() {
    FRankTables.assign(static_cast<std::size_t>(Bytes) * 256 * FRankStride, 0);
    for (int b = 0; b < Bytes; ++b)
      for (unsigned byte = 0; byte < 256; ++byte)
        for (int before = 0; before < FRankStride; ++before) {
          uint64_t sum = 0;
          int i = before;
          for (int j = 0; j < 8; ++j)
            if (byte >> j & 1) sum += Binomial(8 * b + j, ++i);
          FRankTables[(static_cast<std::size_t>(b) * 256 + byte) * FRankStride + before] = sum;
        }
  }
  // [move][byte index][byte]: where a move, or its undoing, takes the positions of a byte.
  std::vector<uint64_t> MoveTables(bool undone) const {
    // After move m, position k holds what stood at Source(m)[k]; undoing it sends k back there.
    std::vector<uint64_t> tables(static_cast<std::size_t>(FTurns.MoveCount()) * Bytes * 256, 0);
    for (int m = 0; m < FTurns.MoveCount(); ++m)
      for (int k = 0; k < FTurns.PositionCount(); ++k) {
        const int from = undone ? k : FTurns.Source(m)[k], to = undone ? FTurns.Source(m)[k] : k;
        for (unsigned byte = 0; byte < 256; ++byte)
          if (byte >> (from % 8) & 1)
            tables[(static_cast<std::size_t>(m) * Bytes + from / 8) * 256 + byte] |= uint64_t{1} << to;
      }
    return tables;
  }

  const TTurnSet& FTurns;
  bool FCompact;
  std::vector<TClass> FClasses; // outer first; the last one's rank weighs one
  uint64_t FCount = 1;
  uint64_t FStates = 1;
  int FRankStride = 1;
  std::vector<uint64_t> FBinomials; // C(t, i) for i < FRankStride
  uint8_t FBitCounts[256] = {};
  std::vector<uint64_t> FRankTables; // [byte index][byte][set bits before]
  std::vector<uint64_t> FApplyTables, FUndoTables;
  bool FBlockMoves = false;
};

} // namespace

std::unique_ptr<TStateSpace> MakeStateSpace(const TTurnSet& turns, const std::vector<int>& counts,
                                            int impliedClass, uint64_t maxCount, TNumbering numbering) {
  if (turns.PositionCount() <= 64) {
    uint64_t product = 1;
    bool fits = true;
    int left = turns.PositionCount();
    for (int c = 0; c < static_cast<int>(counts.size()) && fits; ++c) {
      if (c == impliedClass) continue;
      const uint64_t size =
          Binomial(numbering == TNumbering::Compact ? left : turns.PositionCount(), counts[c]);
      fits = size != ~uint64_t{0} && product <= maxCount / std::max<uint64_t>(size, 1);
      product *= size;
      left -= counts[c];
    }
    if (fits && product <= maxCount) switch ((turns.PositionCount() + 7) / 8) {
      case 1:
        return std::make_unique<TMaskSpace<1>>(turns, counts, impliedClass, numbering);
      case 2:
        return std::make_unique<TMaskSpace<2>>(turns, counts, impliedClass, numbering);
      case 3:
        return std::make_unique<TMaskSpace<3>>(turns, counts, impliedClass, numbering);
      case 4:
        return std::make_unique<TMaskSpace<4>>(turns, counts, impliedClass, numbering);
      case 5:
        return std::make_unique<TMaskSpace<5>>(turns, counts, impliedClass, numbering);
      case 6:
        return std::make_unique<TMaskSpace<6>>(turns, counts, impliedClass, numbering);
      case 7:
        return std::make_unique<TMaskSpace<7>>(turns, counts, impliedClass, numbering);
      default:
        return std::make_unique<TMaskSpace<8>>(turns, counts, impliedClass, numbering);
      }
  }
  return std::make_unique<TCompactSpace>(turns, counts, impliedClass);
}
