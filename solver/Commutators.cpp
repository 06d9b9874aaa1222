#include "solver/Commutators.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>

namespace {

// Setups of two rotations: every pair on the bundled puzzles (the Flowers have about 5,000); on a
// maker's puzzle of many long circles only the rotations by the fewest turns, so that the setups stay
// within this many (each holds a table of the positions).
constexpr std::size_t MaxTwoRotationSetups = 8192;

// The largest amount of turns a rotation may have to take part in a two-rotation setup.
std::size_t LongestPairedRotation(const std::vector<std::vector<int>>& rotations) {
  std::size_t longest = 0;
  for (const auto& r : rotations)
    longest = std::max(longest, r.size());
  for (;; --longest) {
    std::size_t pairs = 0;
    for (const auto& a : rotations)
      for (const auto& b : rotations)
        pairs += a.size() <= longest && b.size() <= longest && a[0] / 2 != b[0] / 2;
    if (pairs <= MaxTwoRotationSetups || longest <= 1) return longest;
  }
}

// Commutators that move more positions than this are rarely the best step; leaving them out keeps each
// step's choice quick.
constexpr std::size_t MaxMacroSupport = 5;

} // namespace

TCommutators::TSequence TCommutators::Make(std::vector<int> moves) const {
  const int n = FTurns.PositionCount();
  TSequence sequence;
  sequence.Source.resize(n);
  std::iota(sequence.Source.begin(), sequence.Source.end(), 0);
  TState tracked = sequence.Source; // tracked[k]: the index whose content is at k now
  for (int m : moves)
    FTurns.Apply(tracked, m);
  sequence.Source = tracked;
  sequence.Target.resize(n);
  for (int k = 0; k < n; ++k) {
    if (sequence.Source[k] != k) sequence.Moved.push_back(static_cast<uint8_t>(k));
    sequence.Target[sequence.Source[k]] = static_cast<uint8_t>(k);
  }
  sequence.Moves = std::move(moves);
  return sequence;
}

std::vector<int> TCommutators::Inverse(const std::vector<int>& moves) const {
  std::vector<int> inverse;
  for (auto m = moves.rbegin(); m != moves.rend(); ++m)
    for (int undo : FTurns.Undo(*m))
      inverse.push_back(undo);
  return inverse;
}

// amount turns of circle, clockwise for positive amounts.
std::vector<int> TCommutators::Rotation(int circle, int amount) const {
  const int move = (circle - 1) * 2 + (amount < 0 ? 1 : 0);
  return std::vector<int>(static_cast<std::size_t>(std::abs(amount)), move);
}

TCommutators::TCommutators(const TTurnSet& turns) : FTurns(turns) {
  // Rotations by every amount up to half way round, both ways (one way for circles whose directions do
  // not undo each other).
  std::vector<std::vector<int>> rotations;
  for (int c = 1; c <= turns.CircleCount(); ++c) {
    const int half = std::min(turns.Order(c) / 2, 32);
    for (int a = 1; a <= half; ++a) {
      rotations.push_back(Rotation(c, a));
      if (turns.Reversible(c) && 2 * a != turns.Order(c)) rotations.push_back(Rotation(c, -a));
    }
  }
  std::set<std::vector<uint8_t>> effects;
  for (const auto& a : rotations)
    for (const auto& b : rotations) {
      if (a[0] / 2 == b[0] / 2 || turns.Commute(a[0] / 2 + 1, b[0] / 2 + 1)) continue;
      std::vector<int> moves = a;
      moves.insert(moves.end(), b.begin(), b.end());
      // A B A^-1 B^-1: undo A then B after A B, in the order that brings each back.
      const std::vector<int> undoA = Inverse(a), undoB = Inverse(b);
      moves.insert(moves.end(), undoA.begin(), undoA.end());
      moves.insert(moves.end(), undoB.begin(), undoB.end());
      TSequence macro = Make(std::move(moves));
      if (macro.Moved.empty() || macro.Moved.size() > MaxMacroSupport || !effects.insert(macro.Source).second)
        continue;
      FMacros.push_back(std::move(macro));
    }
  // Shorter macros first, so that among equal steps the shorter wins.
  std::stable_sort(FMacros.begin(), FMacros.end(),
                   [](const TSequence& x, const TSequence& y) { return x.Moves.size() < y.Moves.size(); });
  const int n = turns.PositionCount();
  FMacrosMoving.resize(static_cast<std::size_t>(n) * n);
  for (std::size_t i = 0; i < FMacros.size(); ++i)
    for (uint8_t k : FMacros[i].Moved)
      FMacrosMoving[static_cast<std::size_t>(FMacros[i].Source[k]) * n + k].push_back(static_cast<int>(i));

  FSetups.push_back(Make({}));
  for (const auto& a : rotations)
    FSetups.push_back(Make(a));
  FShortSetups = FSetups.size();
  const std::size_t longest = LongestPairedRotation(rotations);
  for (const auto& a : rotations)
    for (const auto& b : rotations) {
      if (a[0] / 2 == b[0] / 2 || a.size() > longest || b.size() > longest) continue;
      std::vector<int> moves = a;
      moves.insert(moves.end(), b.begin(), b.end());
      FSetups.push_back(Make(std::move(moves)));
    }
}

int TCommutators::Gain(const TState& state, const TState& goal, const TSequence& setup,
                       const TSequence& macro) const {
  // With the setup X, the macro's index s is the state's index X.Source[s], so the step gives that
  // index what index X.Source[macro.Source[s]] held.
  int gain = 0;
  for (uint8_t s : macro.Moved) {
    const int to = setup.Source[s];
    const uint8_t colour = state[setup.Source[macro.Source[s]]];
    gain += (colour == goal[to]) - (state[to] == goal[to]);
  }
  return gain;
}

TCommutators::TStep TCommutators::BestStep(const TState& state, const TState& goal, std::size_t first,
                                           std::size_t last) const {
  // The step that puts the most positions right per turn: setup, macro, setup undone. A step gains
  // only where it brings a wrong position its colour, so for each setup only the macros that carry a
  // piece of the right colour onto a wrong position are weighed: looked up, not scanned. Among equal
  // rates the first setup, then the first macro, wins, so the choice does not depend on the lookup.
  const int n = FTurns.PositionCount();
  std::vector<int> wrong;
  for (int p = 0; p < n; ++p)
    if (state[p] != goal[p]) wrong.push_back(p);
  TStep best;
  int bestGain = 0, bestLength = 1, bestMacro = 0;
  for (std::size_t x = first; x < last; ++x) {
    const TSequence& setup = FSetups[x];
    const int setupLength = 2 * static_cast<int>(setup.Moves.size());
    for (int p : wrong)
      for (int q = 0; q < n; ++q) {
        if (q == p || state[q] != goal[p]) continue;
        for (int m : FMacrosMoving[static_cast<std::size_t>(setup.Target[q]) * n + setup.Target[p]]) {
          const TSequence& macro = FMacros[m];
          const int length = setupLength + static_cast<int>(macro.Moves.size());
          // Rates compared as fractions: gain / length against bestGain / bestLength.
          const long better = static_cast<long>(bestGain) * length;
          if (static_cast<long>(macro.Moved.size()) * bestLength < better) continue; // cannot beat it
          const int gain = Gain(state, goal, setup, macro);
          const long rate = static_cast<long>(gain) * bestLength;
          if (gain <= 0 || rate < better || (rate == better && (best.Setup != &setup || m >= bestMacro)))
            continue;
          best = {&setup, &macro};
          bestGain = gain;
          bestLength = length;
          bestMacro = m;
        }
      }
  }
  return best;
}

TCommutators::TStep TCommutators::SidewaysStep(const TState& state, const TState& goal) const {
  // No step puts a position right: take one that moves wrong pieces without putting a right position
  // wrong, after which a step of one rotation's setup does. Each such pair puts at least one position
  // right, so the finish still ends.
  constexpr int MaxTried = 4000;
  int tried = 0;
  for (const TSequence& setup : FSetups)
    for (const TSequence& macro : FMacros) {
      int gain = 0;
      bool movesWrong = false;
      for (uint8_t s : macro.Moved) {
        const int to = setup.Source[s];
        const uint8_t colour = state[setup.Source[macro.Source[s]]];
        gain += (colour == goal[to]) - (state[to] == goal[to]);
        movesWrong |= state[to] != goal[to] && colour != state[to];
      }
      if (gain != 0 || !movesWrong) continue;
      if (++tried > MaxTried) return {};
      TState after = state;
      Apply(after, setup, macro);
      if (BestStep(after, goal, 0, FShortSetups).Macro) return {&setup, &macro};
    }
  return {};
}

std::vector<int> TCommutators::AimedStep(const TState& state, const TState& goal) const {
  // For a wrong position p and a position q holding p's colour, search the setups turn by turn for one
  // that brings the pieces of q and p to where a macro moves the one onto the other, and take the step
  // that puts the most positions right per turn. The search follows only the two pieces, so it covers
  // every setup while its states stay few (N^2).
  const int n = FTurns.PositionCount();
  constexpr int MaxPairs = 48;
  int pairs = 0;
  double bestRate = 0;
  std::vector<int> best, setup;
  // parent[u * n + v]: the pair before and the move, for the pieces of q at u and of p at v.
  std::vector<std::pair<int, int>> parent(static_cast<std::size_t>(n) * n);
  std::vector<int> queue;
  for (int p = 0; p < n && pairs < MaxPairs; ++p) {
    if (state[p] == goal[p]) continue;
    for (int q = 0; q < n && pairs < MaxPairs; ++q) {
      if (q == p || state[q] != goal[p]) continue;
      ++pairs;
      std::fill(parent.begin(), parent.end(), std::pair{-1, -1});
      queue.assign(1, q * n + p);
      parent[queue[0]] = {queue[0], -1};
      for (std::size_t i = 0; i < queue.size(); ++i) {
        const int u = queue[i] / n, v = queue[i] % n;
        const std::vector<int>& macros = FMacrosMoving[static_cast<std::size_t>(u) * n + v];
        if (!macros.empty()) {
          setup.clear();
          for (int at = queue[i]; parent[at].second >= 0; at = parent[at].first)
            setup.push_back(parent[at].second);
          std::reverse(setup.begin(), setup.end());
        }
        for (int m : macros) {
          const TSequence& macro = FMacros[m];
          const int gain = AimedGain(state, goal, setup, macro);
          const double rate = gain / static_cast<double>(2 * setup.size() + macro.Moves.size());
          if (gain <= 0 || rate <= bestRate) continue;
          bestRate = rate;
          const TSequence x = Make(setup);
          best = StepMoves({&x, &macro});
        }
        for (int move = 0; move < FTurns.MoveCount(); ++move) {
          const int next = FTurns.InverseSource(move)[u] * n + FTurns.InverseSource(move)[v];
          if (parent[next].first >= 0) continue;
          parent[next] = {queue[i], move};
          queue.push_back(next);
        }
      }
    }
  }
  return best;
}

int TCommutators::AimedGain(const TState& state, const TState& goal, const std::vector<int>& setup,
                            const TSequence& macro) const {
  // The setup's Source at the few indices the macro moves, traced back through its moves rather than
  // made whole: what stands at s after the setup stood at Traced(s) before it.
  const auto traced = [&](int s) {
    for (auto m = setup.rbegin(); m != setup.rend(); ++m)
      s = FTurns.Source(*m)[s];
    return s;
  };
  int gain = 0;
  for (uint8_t s : macro.Moved) {
    const int to = traced(s);
    const uint8_t colour = state[traced(macro.Source[s])];
    gain += (colour == goal[to]) - (state[to] == goal[to]);
  }
  return gain;
}

std::vector<int> TCommutators::StepMoves(const TStep& step) const {
  std::vector<int> moves = step.Setup->Moves;
  moves.insert(moves.end(), step.Macro->Moves.begin(), step.Macro->Moves.end());
  const std::vector<int> undo = Inverse(step.Setup->Moves);
  moves.insert(moves.end(), undo.begin(), undo.end());
  return moves;
}

void TCommutators::Apply(TState& state, const TSequence& setup, const TSequence& macro) const {
  for (int m : StepMoves({&setup, &macro}))
    FTurns.Apply(state, m);
}

std::optional<TPlan> TCommutators::Finish(const TState& state, const TState& goal, const TStop& stop) const {
  if (std::optional<TPlan> plan = FinishFrom(state, goal, stop)) return plan;
  // Stuck where no step helps: the wrong positions lie where no setup brings them together. A turn or
  // two first moves them elsewhere; try those in a fixed order until one finishes.
  for (int first = 0; first < FTurns.MoveCount(); ++first)
    for (int second = -1; second < FTurns.MoveCount(); ++second) {
      if (stop.Reached()) return std::nullopt;
      TPlan prefix{TTurnSet::MoveOf(first)};
      if (second >= 0) prefix.push_back(TTurnSet::MoveOf(second));
      TState moved = state;
      FTurns.Apply(moved, prefix);
      if (std::optional<TPlan> rest = FinishFrom(moved, goal, stop)) {
        prefix.insert(prefix.end(), rest->begin(), rest->end());
        return prefix;
      }
    }
  return std::nullopt;
}

std::optional<TPlan> TCommutators::FinishFrom(TState state, const TState& goal, const TStop& stop) const {
  TPlan plan;
  while (state != goal) {
    if (stop.Reached()) return std::nullopt;
    // Setups of one rotation first; those of two only when they find no step.
    TStep step = BestStep(state, goal, 0, FShortSetups);
    if (!step.Macro) step = BestStep(state, goal, FShortSetups, FSetups.size());
    std::vector<int> moves;
    if (step.Macro) {
      moves = StepMoves(step);
    } else {
      moves = AimedStep(state, goal);
      if (moves.empty()) step = SidewaysStep(state, goal);
      if (moves.empty() && !step.Macro) return std::nullopt;
      if (moves.empty()) moves = StepMoves(step);
    }
    for (int m : moves) {
      FTurns.Apply(state, m);
      plan.push_back(TTurnSet::MoveOf(m));
    }
  }
  return plan;
}
