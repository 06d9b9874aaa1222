#include "solver/FewestTurns.h"

#include <algorithm>
#include <climits>

namespace {

class TSearch {
public:
  TSearch(const TTurnSet& turns, const TPatternTables* guide, const TNearSolved& nearSolved,
          uint64_t maxNodes, const TStop& stop)
      : FTurns(turns), FGuide(guide), FNear(nearSolved), FMaxNodes(maxNodes), FStop(stop) {}

  uint64_t Nodes() const { return FNodes; }

  TFewestResult Run(const TState& start, int atLeast) {
    TFewestResult result;
    if (std::optional<TPlan> way = FNear.WayHome(start)) {
      result.LowerBound = static_cast<int>(way->size());
      result.Plan = std::move(way);
      return result;
    }
    FStates.assign(1, start);
    FBound = std::max(FNear.Radius() + 1, atLeast);
    if (FGuide) FBound = std::max(FBound, FGuide->LowerBound(start));
    const uint64_t hash = FNear.Hash().Hash(start);
    uint64_t last = 0, before = 0;
    while (true) {
      result.LowerBound = FBound;
      FNext = INT_MAX;
      const uint64_t began = FNodes;
      if (Visit(0, -1, 0, hash)) {
        result.Plan = std::move(FFound);
        return result;
      }
      // Nothing further is reachable, or the work allowed is spent.
      if (FAborted || FNext == INT_MAX) return result;
      before = last;
      last = FNodes - began;
      // Each round costs about as many times the last as the last did the one before it; one that
      // would not finish is not worth beginning, as only a finished round proves anything.
      const double growth =
          before ? std::max(1.0, static_cast<double>(last) / static_cast<double>(before)) : 1.0;
      if (static_cast<double>(FNodes) + growth * static_cast<double>(last) > static_cast<double>(FMaxNodes)) {
        result.LowerBound = FNext;
        return result;
      }
      FBound = FNext;
    }
  }

private:
  // Whether move m is worth making after last, made run times in a row.
  bool Worth(int last, int run, int m) const {
    if (last < 0) return true;
    const int circle = m / 2 + 1, lastCircle = last / 2 + 1;
    if (circle != lastCircle) return !(circle < lastCircle && FTurns.Commute(circle, lastCircle));
    if (!FTurns.Reversible(circle)) return true;
    // One direction a run, never past half way round, and a half turn clockwise only.
    const int order = FTurns.Order(circle);
    if (m != last || 2 * (run + 1) > order) return false;
    return !(2 * (run + 1) == order && m % 2 == 1);
  }

  bool Visit(int g, int last, int run, uint64_t hash) {
    if (++FNodes > FMaxNodes || ((FNodes & 4095) == 1 && FStop.Reached())) {
      FAborted = true;
      return false;
    }
    const TState& state = FStates[g];
    const int d = FNear.Distance(hash);
    int h = 0;
    if (d >= 0) {
      if (g + d > FBound) {
        FNext = std::min(FNext, g + d);
        return false;
      }
      if (std::optional<TPlan> way = FNear.WayHome(state)) {
        FFound.clear();
        for (int i = 0; i < g; ++i)
          FFound.push_back(TTurnSet::MoveOf(FPath[i]));
        FFound.insert(FFound.end(), way->begin(), way->end());
        return true;
      }
      // Only its hash was listed: nothing is known of the state but what the tables say.
      h = FGuide ? FGuide->LowerBound(state) : 0;
    } else {
      h = FNear.Radius() + 1;
      if (g + h <= FBound && FGuide) h = std::max(h, FGuide->LowerBound(state));
    }
    if (g + h > FBound) {
      FNext = std::min(FNext, g + h);
      return false;
    }
    if (static_cast<int>(FStates.size()) <= g + 1) FStates.emplace_back(state.size());
    if (static_cast<int>(FPath.size()) <= g) FPath.resize(g + 1);
    for (int m = 0; m < FTurns.MoveCount(); ++m) {
      if (!Worth(last, run, m)) continue;
      TState& child = FStates[g + 1];
      const TState& parent = FStates[g]; // FStates may have grown: no reference kept across the call
      child = parent;
      uint64_t turned = hash;
      for (uint8_t k : FTurns.Moved(m)) {
        const uint8_t colour = parent[FTurns.Source(m)[k]];
        turned ^= FNear.Hash().Key(k, parent[k]) ^ FNear.Hash().Key(k, colour);
        child[k] = colour;
      }
      FPath[g] = m;
      if (Visit(g + 1, m, m == last ? run + 1 : 1, turned)) return true;
      if (FAborted) return false;
    }
    return false;
  }

  const TTurnSet& FTurns;
  const TPatternTables* FGuide;
  const TNearSolved& FNear;
  const uint64_t FMaxNodes;
  const TStop& FStop;
  std::vector<TState> FStates; // the state at each depth of the branch being searched
  std::vector<int> FPath;      // the moves that lead there
  TPlan FFound;
  uint64_t FNodes = 0;
  int FBound = 0, FNext = INT_MAX;
  bool FAborted = false;
};

} // namespace

TFewestResult FewestTurns(const TTurnSet& turns, const TPatternTables* guide, const TNearSolved& nearSolved,
                          const TState& start, uint64_t maxWork, const TStop& stop, int atLeast) {
  TSearch search(turns, guide, nearSolved, maxWork / WorkPerState(turns, guide), stop);
  TFewestResult result = search.Run(start, atLeast);
  result.Nodes = search.Nodes();
  return result;
}

uint64_t WorkPerState(const TTurnSet& turns, const TPatternTables* guide) {
  // A table look-up is a miss in the cache most times.
  const uint64_t n = static_cast<uint64_t>(turns.PositionCount());
  return 2 + n / 16 + (guide ? n / 16 + 2 * guide->BuiltCount() : 0);
}
