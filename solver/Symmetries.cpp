#include "solver/Symmetries.h"

#include <algorithm>
#include <numeric>

namespace {

// Positions looked at before the search gives up looking for more: a few milliseconds.
constexpr long Budget = 5'000'000;

// A symmetry under construction: positions and circles mapped so far. Move 2c + d goes to move
// 2 Circles[c] + (d ^ Flip): a mirror turns every direction round.
struct TPartial {
  std::vector<int> Positions; // -1 while open
  std::vector<bool> Taken;
  std::vector<int> Circles; // -1 while open
  std::vector<bool> CircleTaken;
  int Flip = 0;
};

class TSymmetrySearch {
public:
  TSymmetrySearch(const TTurnSet& turns, std::size_t limit) : FTurns(turns), FLimit(limit) {
    const int n = turns.PositionCount();
    FCirclesAt.resize(n);
    for (int c = 0; c < turns.CircleCount(); ++c)
      for (uint8_t k : turns.Moved(2 * c))
        FCirclesAt[k].push_back(c);
  }

  std::vector<TSymmetry> Run() {
    const int n = FTurns.PositionCount();
    const auto first =
        std::find_if(FCirclesAt.begin(), FCirclesAt.end(), [](const auto& c) { return !c.empty(); });
    if (first == FCirclesAt.end()) return {};
    const int seed = static_cast<int>(first - FCirclesAt.begin());
    for (int flip = 0; flip < 2; ++flip)
      for (int image = 0; image < n; ++image) {
        TPartial start{std::vector<int>(n, -1), std::vector<bool>(n),
                       std::vector<int>(FTurns.CircleCount(), -1), std::vector<bool>(FTurns.CircleCount()),
                       flip};
        Place(start, seed, image);
        Search(std::move(start));
      }
    return std::move(FFound);
  }

private:
  bool Done() const { return FSteps > Budget || FFound.size() >= FLimit; }

  static bool Place(TPartial& partial, int from, int to) {
    if (partial.Positions[from] >= 0) return partial.Positions[from] == to;
    if (partial.Taken[to]) return false;
    partial.Positions[from] = to;
    partial.Taken[to] = true;
    return true;
  }

  // Every position the mapped circles reach from a mapped position, until nothing changes; false when
  // two images clash.
  bool Propagate(TPartial& partial) {
    for (bool changed = true; changed && FSteps <= Budget;) {
      changed = false;
      FSteps += FTurns.PositionCount();
      for (int k = 0; k < FTurns.PositionCount(); ++k) {
        const int image = partial.Positions[k];
        if (image < 0) continue;
        for (int c : FCirclesAt[k]) {
          if (partial.Circles[c] < 0) continue;
          for (int d = 0; d < 2; ++d) {
            const int from = FTurns.Source(2 * c + d)[k];
            const int to = FTurns.Source(2 * partial.Circles[c] + (d ^ partial.Flip))[image];
            const bool open = partial.Positions[from] < 0;
            if (!Place(partial, from, to)) return false;
            changed = changed || open;
          }
        }
      }
    }
    return true;
  }

  // Whether every move of position k goes where the move it becomes takes k's image.
  bool Keeps(const TPartial& partial, int k) const {
    for (int m = 0; m < FTurns.MoveCount(); ++m) {
      if (partial.Circles[m / 2] < 0) return false; // a circle that moves nothing
      const int image = 2 * partial.Circles[m / 2] + ((m % 2) ^ partial.Flip);
      if (partial.Positions[FTurns.Source(m)[k]] != FTurns.Source(image)[partial.Positions[k]]) return false;
    }
    return true;
  }

  void Search(TPartial partial) {
    if (Done() || !Propagate(partial) || Done()) return;
    // A circle through a mapped position goes to a circle through its image.
    for (int k = 0; k < FTurns.PositionCount(); ++k) {
      if (partial.Positions[k] < 0) continue;
      for (int c : FCirclesAt[k]) {
        if (partial.Circles[c] >= 0) continue;
        for (int image : FCirclesAt[partial.Positions[k]]) {
          if (partial.CircleTaken[image] || FTurns.Moved(2 * image).size() != FTurns.Moved(2 * c).size())
            continue;
          TPartial next = partial;
          next.Circles[c] = image;
          next.CircleTaken[image] = true;
          Search(std::move(next));
        }
        return;
      }
    }
    // A position no mapped position leads to (another circle, or another cycle of a circle): it may go
    // anywhere open.
    for (int k = 0; k < FTurns.PositionCount(); ++k) {
      if (partial.Positions[k] >= 0 || FCirclesAt[k].empty()) continue;
      for (int image = 0; image < FTurns.PositionCount(); ++image) {
        TPartial next = partial;
        if (Place(next, k, image)) Search(std::move(next));
      }
      return;
    }
    // Positions no circle moves stay where they are.
    for (int k = 0; k < FTurns.PositionCount(); ++k)
      if (partial.Positions[k] < 0 && !Place(partial, k, k)) return;
    for (int k = 0; k < FTurns.PositionCount(); ++k)
      if (!Keeps(partial, k)) return;
    TSymmetry symmetry(partial.Positions.begin(), partial.Positions.end());
    bool identity = true;
    for (std::size_t k = 0; k < symmetry.size(); ++k)
      identity = identity && symmetry[k] == k;
    if (!identity && std::find(FFound.begin(), FFound.end(), symmetry) == FFound.end())
      FFound.push_back(std::move(symmetry));
  }

  const TTurnSet& FTurns;
  std::size_t FLimit;
  std::vector<std::vector<int>> FCirclesAt; // the circles that move each position
  std::vector<TSymmetry> FFound;
  long FSteps = 0;
};

} // namespace

std::vector<TSymmetry> Symmetries(const TTurnSet& turns, std::size_t limit) {
  return TSymmetrySearch(turns, limit).Run();
}

TState Rearranged(const TState& state, const TSymmetry& symmetry) {
  TState rearranged(state.size());
  for (std::size_t k = 0; k < state.size(); ++k)
    rearranged[symmetry[k]] = state[k];
  return rearranged;
}
