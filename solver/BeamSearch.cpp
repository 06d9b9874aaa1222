#include "solver/BeamSearch.h"

#include "solver/RingGuide.h"
#include "solver/StateHash.h"

#include <algorithm>
#include <climits>

namespace {

struct TNode {
  int Estimate = 0;
  int Pieces = 0;  // the piece-distance part of the estimate, updated turn by turn
  int Parent = -1; // index in the previous layer
  int Move = -1;
  int Run = 0; // how many turns of the same circle in the same direction end here
  uint64_t Hash = 0;
};

// The hashes of the states seen, in open addressing: 0 stands for an empty slot.
class THashSet {
public:
  THashSet() : FSlots(1 << 12) {}
  bool Contains(uint64_t hash) const {
    hash |= 1;
    for (std::size_t i = Slot(hash);; i = (i + 1) & (FSlots.size() - 1)) {
      if (FSlots[i] == hash) return true;
      if (FSlots[i] == 0) return false;
    }
  }
  void Clear() {
    std::fill(FSlots.begin(), FSlots.end(), 0);
    FCount = 0;
  }
  // True when the hash was not in the set.
  bool Insert(uint64_t hash) {
    hash |= 1;
    if (2 * (FCount + 1) > FSlots.size()) Grow();
    for (std::size_t i = Slot(hash);; i = (i + 1) & (FSlots.size() - 1)) {
      if (FSlots[i] == hash) return false;
      if (FSlots[i] == 0) {
        FSlots[i] = hash;
        ++FCount;
        return true;
      }
    }
  }

private:
  std::size_t Slot(uint64_t hash) const { return static_cast<std::size_t>(hash >> 17) & (FSlots.size() - 1); }
  void Grow() {
    std::vector<uint64_t> old(FSlots.size() * 2);
    old.swap(FSlots);
    FCount = 0;
    for (uint64_t hash : old)
      if (hash) Insert(hash);
  }

  std::vector<uint64_t> FSlots;
  std::size_t FCount = 0;
};

// The layer being widened: its nodes and their states, N bytes each.
struct TLayer {
  std::vector<TNode> Nodes;
  std::vector<uint8_t> States;
  std::vector<uint8_t> Rings; // each node's ring mismatches, TRingGuide::Width() each
};

// What a past layer keeps of a node: the way back to the start. Its state is made again from the start
// when needed, so that a long search on a large puzzle holds a few bytes a node, not a state.
struct TLink {
  int32_t Parent = -1;
  int32_t Move = -1;
};

bool WorthTrying(const TTurnSet& turns, const TNode& node, int move) {
  if (node.Move < 0) return true;
  // Never undo the last turn; never go more than half way round one circle in one direction.
  if (node.Move == (move ^ 1) && turns.Reversible(move / 2 + 1)) return false;
  if (node.Move == move && 2 * (node.Run + 1) > turns.Order(move / 2 + 1)) return false;
  return true;
}

// The work of a step grows with the width, the moves and the positions. A quick search gets this many
// units a step, which keeps it inside half a turn's animation on every bundled puzzle; a full one gets
// ten times as many, within widths that still shorten plans (beyond 4,000 they no longer did).
constexpr int QuickWorkPerStep = 60'000;
constexpr int FullWorkPerStep = 600'000;
constexpr int FullWidth = 2000;
constexpr int WidestWidth = 4000;

// A step is never more work than the full and the quick step on the Flowers, the largest bundled
// puzzles (14 moves over 60 positions): a maker's puzzle of hundreds of positions and many circles gets
// a narrower beam rather than a longer wait, and a search's whole work stays within MaxSteps of these.
constexpr int LargestFullStep = FullWidth * 14 * 60;
constexpr int QuickWidth = 100;
constexpr int LargestQuickStep = QuickWidth * 14 * 60;

int WidthFor(const TTurnSet& turns, const TBeamSettings& settings) {
  if (settings.Width > 0) return settings.Width;
  const int work = turns.MoveCount() * turns.PositionCount();
  if (!settings.Quick)
    return std::min(std::clamp(FullWorkPerStep / work, FullWidth, WidestWidth),
                    std::max(1, LargestFullStep / work));
  return std::min(std::clamp(QuickWorkPerStep / work, QuickWidth, FullWidth),
                  std::max(1, LargestQuickStep / work));
}

// Made twice, with the rings and without, so that a search without them (every quick one) runs the
// same inner loop as before they were known.
template <bool Ringed>
TBeamResult Search(const TTurnSet& turns, const TPatternTables& guide, const TState& start,
                   const TBeamSettings& settings, const TStop& stop, const TNearSolved* nearSolved) {
  const int n = turns.PositionCount();
  // The listing's hash where there is one, so that a state's hash is looked up there as it is.
  const TStateHash own(nearSolved ? 1 : n, nearSolved ? 1 : ClassesOf(start));
  const TStateHash& zobrist = nearSolved ? nearSolved->Hash() : own;
  const int width = WidthFor(turns, settings);
  const int ringWeight = settings.RingWeight, pieceWeight = settings.PieceWeight;
  const TRingGuide rings(turns, guide.Goal(), ringWeight > 0);
  const int rw = rings.Width();

  TLayer layer;
  layer.Rings.resize(rw);
  rings.Fill(start, layer.Rings.data());
  layer.Nodes.push_back({guide.PatternDistance(start) + pieceWeight * guide.PieceDistance(start) +
                             ringWeight * rings.Term(layer.Rings.data()),
                         guide.PieceDistance(start), -1, -1, 0, zobrist.Hash(start)});
  layer.States = start;
  std::vector<std::vector<TLink>> links{{TLink{}}};
  // The states kept in the beam so far, and the states tried in this step: a state once kept is not
  // kept again, and a state reached twice in one step is tried once.
  THashSet kept, tried;
  kept.Insert(layer.Nodes[0].Hash);
  int bestLayer = 0, bestIndex = 0, bestEstimate = layer.Nodes[0].Estimate, sinceBetter = 0;

  TState state(n), child(n);
  std::vector<std::pair<TNode, int>> candidates; // node and its place in childStates
  std::vector<uint8_t> childStates, childRings;
  std::vector<int> patterns;
  // The shortest way home through a listed state: the node it is a turn from, and that turn.
  struct THome {
    int Length = INT_MAX;
    int Layer = 0, Index = 0, Move = 0;
  } home;
  int homeSteps = 0;
  for (int step = 0; step < settings.MaxSteps && bestEstimate > 0 && sinceBetter < settings.Patience;
       ++step) {
    if (stop.Reached()) break;
    if (home.Length != INT_MAX && (++homeSteps > settings.HomeSteps || step + 1 >= home.Length)) break;
    candidates.clear();
    childStates.clear();
    childRings.clear();
    tried.Clear();
    for (std::size_t i = 0; i < layer.Nodes.size(); ++i) {
      const TNode& node = layer.Nodes[i];
      std::copy_n(layer.States.begin() + static_cast<std::ptrdiff_t>(i * n), n, state.begin());
      for (int m = 0; m < turns.MoveCount(); ++m) {
        if (!WorthTrying(turns, node, m)) continue;
        child = state;
        uint64_t hash = node.Hash;
        int pieces = node.Pieces;
        for (uint8_t k : turns.Moved(m)) {
          const uint8_t colour = state[turns.Source(m)[k]];
          hash ^= zobrist.Key(k, state[k]) ^ zobrist.Key(k, colour);
          pieces += guide.PieceDistance(k, colour) - guide.PieceDistance(k, state[k]);
          child[k] = colour;
        }
        if (kept.Contains(hash) || !tried.Insert(hash)) continue;
        if (nearSolved) {
          const int d = nearSolved->Distance(hash);
          if (d >= 0 && step + 1 + d < home.Length)
            home = {step + 1 + d, static_cast<int>(links.size()) - 1, static_cast<int>(i), m};
        }
        const int run = node.Move == m ? node.Run + 1 : 1;
        int ringPart = 0;
        if constexpr (Ringed) {
          childRings.resize(childRings.size() + rw);
          uint8_t* ringsAfter = childRings.data() + childRings.size() - rw;
          rings.Update(turns, m, state, child, layer.Rings.data() + i * rw, ringsAfter);
          ringPart = ringWeight * rings.Term(ringsAfter);
        }
        // The pattern part is added below, for all candidates at once.
        candidates.push_back({{pieceWeight * pieces + ringPart, pieces, static_cast<int>(i), m, run, hash},
                              static_cast<int>(childStates.size())});
        childStates.insert(childStates.end(), child.begin(), child.end());
      }
    }
    if (candidates.empty()) break;
    patterns.resize(candidates.size());
    guide.PatternDistances(childStates.data(), candidates.size(), n, patterns.data());
    for (std::size_t c = 0; c < candidates.size(); ++c)
      candidates[c].first.Estimate += patterns[c];
    const auto better = [](const auto& a, const auto& b) {
      if (a.first.Estimate != b.first.Estimate) return a.first.Estimate < b.first.Estimate;
      return a.second < b.second; // the order of generation: deterministic
    };
    const std::size_t keep = std::min(candidates.size(), static_cast<std::size_t>(width));
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(keep),
                      candidates.end(), better);
    TLayer next;
    std::vector<TLink>& keptLinks = links.emplace_back();
    for (std::size_t i = 0; i < keep; ++i) {
      kept.Insert(candidates[i].first.Hash);
      next.Nodes.push_back(candidates[i].first);
      keptLinks.push_back({candidates[i].first.Parent, candidates[i].first.Move});
      next.States.insert(next.States.end(), childStates.begin() + candidates[i].second,
                         childStates.begin() + candidates[i].second + n);
      const auto ringsAt = childRings.begin() + candidates[i].second / n * rw;
      next.Rings.insert(next.Rings.end(), ringsAt, ringsAt + rw);
    }
    layer = std::move(next);
    if (layer.Nodes[0].Estimate < bestEstimate) {
      bestEstimate = layer.Nodes[0].Estimate;
      bestLayer = static_cast<int>(links.size()) - 1;
      bestIndex = 0;
      sinceBetter = 0;
    } else {
      ++sinceBetter;
    }
  }

  const auto end = [&](int l, int i) {
    TBeamEnd e;
    for (; l > 0; i = links[l][i].Parent, --l)
      e.Plan.push_back(TTurnSet::MoveOf(links[l][i].Move));
    std::reverse(e.Plan.begin(), e.Plan.end());
    e.State = start;
    turns.Apply(e.State, e.Plan);
    return e;
  };
  TBeamResult result;
  if (home.Length != INT_MAX) {
    TBeamEnd reached = end(home.Layer, home.Index);
    turns.Apply(reached.State, home.Move);
    reached.Plan.push_back(TTurnSet::MoveOf(home.Move));
    if (std::optional<TPlan> way = nearSolved->WayHome(reached.State)) {
      reached.Plan.insert(reached.Plan.end(), way->begin(), way->end());
      result.Home = std::move(reached.Plan);
    }
  }
  result.Solved = bestEstimate == 0;
  TBeamEnd best = end(bestLayer, bestIndex);
  result.Plan = std::move(best.Plan);
  result.Best = std::move(best.State);
  if (result.Solved || settings.Quick) return result;
  const int last = static_cast<int>(links.size()) - 1;
  for (int l = std::max(1, last - settings.EndLayers + 1); l <= last; ++l)
    for (int i = 0; i < std::min(settings.EndsPerLayer, static_cast<int>(links[l].size())); ++i)
      if (l != bestLayer || i != bestIndex) result.Ends.push_back(end(l, i));
  return result;
}

} // namespace

bool QuickSearchFits(const TTurnSet& turns) {
  return turns.MoveCount() * turns.PositionCount() * QuickWidth <= LargestQuickStep;
}

TBeamResult BeamSearch(const TTurnSet& turns, const TPatternTables& guide, const TState& start,
                       const TBeamSettings& settings, const TStop& stop, const TNearSolved* nearSolved) {
  if (settings.RingWeight > 0) return Search<true>(turns, guide, start, settings, stop, nearSolved);
  return Search<false>(turns, guide, start, settings, stop, nearSolved);
}
