#include "solver/Commutators.h"

#include <algorithm>
#include <climits>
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

// Making the library's commutators costs about this many position steps at most: every rotation of up
// to the largest amount paired with every other, each played through the positions. The bundled puzzles
// need a few million; a maker's puzzle of many long circles over 255 positions would need billions,
// so its rotations stop at a smaller amount.
constexpr double MaxMacroWork = 4e8;

int LargestAmount(const TTurnSet& turns) {
  int largest = 1;
  for (int c = 1; c <= turns.CircleCount(); ++c)
    largest = std::max(largest, std::min(turns.Order(c) / 2, 32));
  const auto work = [&](int amount) {
    const double rotations = 2.0 * turns.CircleCount() * amount;
    return rotations * rotations * 2.0 * amount * turns.PositionCount();
  };
  while (largest > 1 && work(largest) > MaxMacroWork)
    --largest;
  return largest;
}

// Steps weighed when the effects are made: every setup with every macro on the bundled puzzles (the
// Flowers have 4.7 million); on a maker's puzzle of many circles only the setups of the fewest turns, and
// at most this many effects in all (a few hundred thousand on the Flowers). The aimed search finds steps
// beyond them.
constexpr std::size_t MaxEffectSteps = 16'000'000;
constexpr std::size_t MaxEffects = 1'000'000;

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
  for (int k = 0; k < n; ++k)
    if (sequence.Source[k] != k) sequence.Moved.push_back(static_cast<uint8_t>(k));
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
  const int largest = LargestAmount(turns);
  for (int c = 1; c <= turns.CircleCount(); ++c) {
    const int half = std::min(turns.Order(c) / 2, largest);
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
  for (std::size_t r = 0; r < rotations.size(); ++r) {
    FSetups.push_back(Make(rotations[r]));
    FSetups.back().Last = 1 + r;
  }
  const std::size_t longest = LongestPairedRotation(rotations);
  for (const auto& a : rotations)
    for (std::size_t r = 0; r < rotations.size(); ++r) {
      const auto& b = rotations[r];
      if (a[0] / 2 == b[0] / 2 || a.size() > longest || b.size() > longest) continue;
      std::vector<int> moves = a;
      moves.insert(moves.end(), b.begin(), b.end());
      FSetups.push_back(Make(std::move(moves)));
      FSetups.back().Last = 1 + r;
    }
  MakeEffects();
  for (const auto* sequences : {&FMacros, &FSetups})
    for (const TSequence& sequence : *sequences) {
      int cost = 0;
      auto& runs = sequences == &FMacros ? FMacroRuns : FSetupRuns;
      runs.emplace_back();
      PushMoves(runs.back(), cost, sequence.Moves);
      if (sequences == &FSetups) {
        FUndoRuns.emplace_back();
        PushMoves(FUndoRuns.back(), cost, Inverse(sequence.Moves));
      }
    }
}

bool TCommutators::Redundant(const TSequence& setup, const TSequence& macro) const {
  // A setup whose last rotation leaves the macro's places alone does what the setup without it does;
  // one of two rotations whose first leaves them alone where the last brings them, what the last alone
  // does. Both are shorter, so the step is left out before it is weighed.
  const TSequence& last = FSetups[setup.Last];
  bool lastIdle = true, firstIdle = &last != &setup;
  for (uint8_t s : macro.Moved) {
    lastIdle = lastIdle && last.Source[s] == s;
    firstIdle = firstIdle && setup.Source[s] == last.Source[s];
  }
  return lastIdle || firstIdle;
}

void TCommutators::MakeEffects() {
  // The effects seen, by a hash of what they do, in open addressing (Empty marks a free slot).
  constexpr uint32_t Empty = ~uint32_t{0};
  std::vector<uint32_t> slots(1 << 16, Empty);
  const auto hash = [](const TEffect& e) {
    uint64_t to = e.Count, from = 0;
    for (std::size_t i = 0; i < e.Count; ++i) {
      to = to << 8 | e.To[i];
      from = from << 8 | e.From[i];
    }
    return (to * 0x9E3779B97F4A7C15u) ^ (from * 0xC2B2AE3D27D4EB4Fu);
  };
  const auto slotOf = [&](const TEffect& e) {
    std::size_t at = static_cast<std::size_t>(hash(e) >> 20) & (slots.size() - 1);
    for (; slots[at] != Empty; at = (at + 1) & (slots.size() - 1)) {
      const TEffect& seen = FEffects[slots[at]];
      if (seen.Count == e.Count && seen.To == e.To && seen.From == e.From) break;
    }
    return at;
  };
  const std::size_t setups = std::min(
      FSetups.size(), std::max<std::size_t>(1, MaxEffectSteps / std::max<std::size_t>(1, FMacros.size())));
  // Room for every effect at once: the list never moves while it grows (a move holds it twice), and the
  // system gives pages only to the part that is filled.
  FEffects.reserve(std::min(MaxEffects, setups * FMacros.size()));
  for (std::size_t x = 0; x < setups; ++x)
    for (std::size_t m = 0; m < FMacros.size(); ++m) {
      const TSequence &setup = FSetups[x], &macro = FMacros[m];
      if (x > 0 && Redundant(setup, macro)) continue;
      // The macro's index s is the state's index setup.Source[s], so the step gives that index what
      // index setup.Source[macro.Source[s]] held. In order of To, so that equal effects look equal.
      TEffect effect{static_cast<uint32_t>(x), static_cast<uint32_t>(m),
                     static_cast<uint16_t>(2 * setup.Moves.size() + macro.Moves.size()),
                     static_cast<uint8_t>(macro.Moved.size())};
      for (std::size_t i = 0; i < macro.Moved.size(); ++i) {
        const uint8_t s = macro.Moved[i];
        std::size_t at = i;
        for (; at > 0 && effect.To[at - 1] > setup.Source[s]; --at) {
          effect.To[at] = effect.To[at - 1];
          effect.From[at] = effect.From[at - 1];
        }
        effect.To[at] = setup.Source[s];
        effect.From[at] = setup.Source[macro.Source[s]];
      }
      const std::size_t at = slotOf(effect);
      if (slots[at] != Empty) {
        if (effect.Length < FEffects[slots[at]].Length) FEffects[slots[at]] = effect;
        continue;
      }
      if (FEffects.size() >= MaxEffects) continue;
      slots[at] = static_cast<uint32_t>(FEffects.size());
      FEffects.push_back(effect);
      if (2 * FEffects.size() > slots.size()) {
        slots.assign(slots.size() * 2, Empty);
        for (uint32_t id = 0; id < FEffects.size(); ++id)
          slots[slotOf(FEffects[id])] = id;
      }
    }
  // The lookup of the effects seen goes back before the index is made, so that building peaks little
  // above what is kept.
  std::vector<uint32_t>().swap(slots);
  // The index as one array, each pair's effects shortest first: filled in order of length.
  const int n = FTurns.PositionCount();
  std::vector<uint32_t> order(FEffects.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return FEffects[a].Length < FEffects[b].Length; });
  FMovingStart.assign(static_cast<std::size_t>(n) * n + 1, 0);
  for (const TEffect& effect : FEffects)
    for (std::size_t i = 0; i < effect.Count; ++i)
      ++FMovingStart[static_cast<std::size_t>(effect.From[i]) * n + effect.To[i] + 1];
  std::partial_sum(FMovingStart.begin(), FMovingStart.end(), FMovingStart.begin());
  FMoving.resize(FMovingStart.back());
  std::vector<uint32_t> filled(FMovingStart.begin(), FMovingStart.end() - 1);
  for (uint32_t id : order)
    for (std::size_t i = 0; i < FEffects[id].Count; ++i)
      FMoving[filled[static_cast<std::size_t>(FEffects[id].From[i]) * n + FEffects[id].To[i]]++] = id;
}

int TCommutators::Gain(const TState& state, const TState& goal, const TEffect& effect) {
  int gain = 0;
  for (std::size_t i = 0; i < effect.Count; ++i) {
    const int to = effect.To[i];
    gain += (state[effect.From[i]] == goal[to]) - (state[to] == goal[to]);
  }
  return gain;
}

template <class Visit>
void TCommutators::ForEachRighting(const TState& state, const TState& goal, Visit&& visit) const {
  const int n = FTurns.PositionCount();
  // The positions in order of the colour they hold: those of colour c at holders[first[c]..first[c+1]).
  std::array<int, 257> first{};
  std::array<uint8_t, 256> holders{};
  for (int q = 0; q < n; ++q)
    ++first[state[q] + 1];
  std::partial_sum(first.begin(), first.end(), first.begin());
  std::array<int, 256> next{};
  std::copy_n(first.begin(), 256, next.begin());
  for (int q = 0; q < n; ++q)
    holders[next[state[q]]++] = static_cast<uint8_t>(q);
  for (int p = 0; p < n; ++p) {
    if (state[p] == goal[p]) continue;
    for (int h = first[goal[p]]; h < first[goal[p] + 1]; ++h)
      visit(FMovingStart[static_cast<std::size_t>(holders[h]) * n + p],
            FMovingStart[static_cast<std::size_t>(holders[h]) * n + p + 1]);
  }
}

const TCommutators::TEffect* TCommutators::BestEffect(const TState& state, const TState& goal) const {
  // An effect gains only where it brings a wrong position its colour. Among equal rates the first
  // effect wins, so the choice does not depend on the order of the lookups.
  // No effect puts more positions right than it moves or than are wrong.
  const long mostGain =
      std::min(static_cast<long>(MaxMacroSupport), static_cast<long>(WrongPositions(state, goal)));
  const TEffect* best = nullptr;
  long bestGain = 0, bestLength = 1;
  ForEachRighting(state, goal, [&](uint32_t from, uint32_t to) {
    for (uint32_t k = from; k < to; ++k) {
      const TEffect& effect = FEffects[FMoving[k]];
      // Rates compared as fractions: gain / Length against bestGain / bestLength. Longer effects
      // follow, so once no effect of this length can beat the best, none after can.
      const long better = bestGain * effect.Length;
      if (mostGain * bestLength < better) break;
      if (static_cast<long>(effect.Count) * bestLength < better) continue;
      const long gain = Gain(state, goal, effect);
      const long rate = gain * bestLength;
      if (gain <= 0 || rate < better || (rate == better && &effect >= best)) continue;
      best = &effect;
      bestGain = gain;
      bestLength = effect.Length;
    }
  });
  return best;
}

const TCommutators::TEffect* TCommutators::SidewaysEffect(const TState& state, const TState& goal) const {
  // No step puts a position right: take one that moves wrong pieces without putting a right position
  // wrong, after which a step does. Each such pair puts at least one position right, so the finish
  // still ends.
  constexpr int MaxTried = 4000;
  int tried = 0;
  for (const TEffect& effect : FEffects) {
    bool movesWrong = false;
    for (std::size_t i = 0; i < effect.Count; ++i) {
      const int to = effect.To[i];
      movesWrong |= state[to] != goal[to] && state[effect.From[i]] != state[to];
    }
    if (!movesWrong || Gain(state, goal, effect) != 0) continue;
    if (++tried > MaxTried) return nullptr;
    TState after = state;
    for (std::size_t i = 0; i < effect.Count; ++i)
      after[effect.To[i]] = state[effect.From[i]];
    if (BestEffect(after, goal)) return &effect;
  }
  return nullptr;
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

std::size_t TCommutators::MemoryBytes() const {
  std::size_t bytes =
      (FMovingStart.size() + FMoving.size()) * sizeof(uint32_t) + FEffects.size() * sizeof(TEffect);
  for (const auto* sequences : {&FMacros, &FSetups})
    for (const TSequence& sequence : *sequences)
      bytes += sequence.Moves.size() * sizeof(int) + sequence.Source.size() + sequence.Moved.size();
  return bytes;
}

std::vector<int> TCommutators::StepMoves(const TEffect& effect) const {
  return StepMoves({&FSetups[effect.Setup], &FMacros[effect.Macro]});
}

std::optional<TPlan> TCommutators::Finish(const TState& state, const TState& goal, const TStop& stop,
                                          std::size_t longest) const {
  // Without a single commutator of few positions (turns that move nearly everything) no step exists.
  if (FMacros.empty()) return state == goal ? std::optional<TPlan>(TPlan{}) : std::nullopt;
  TPlan plan;
  TOutcome outcome = FinishFrom(state, goal, stop, longest, plan);
  // Stuck where no step helps: the wrong positions lie where no setup brings them together. A turn or
  // two first moves them elsewhere; try those in a fixed order until one finishes.
  for (int first = 0; first < FTurns.MoveCount() && outcome == TOutcome::Stuck; ++first)
    for (int second = -1; second < FTurns.MoveCount() && outcome == TOutcome::Stuck; ++second) {
      plan = {TTurnSet::MoveOf(first)};
      if (second >= 0) plan.push_back(TTurnSet::MoveOf(second));
      TState moved = state;
      FTurns.Apply(moved, plan);
      outcome = FinishFrom(moved, goal, stop, longest, plan);
    }
  if (outcome != TOutcome::Finished) return std::nullopt;
  return plan;
}

TCommutators::TOutcome TCommutators::FinishFrom(TState state, const TState& goal, const TStop& stop,
                                                std::size_t longest, TPlan& plan) const {
  while (state != goal) {
    if (stop.Reached() || plan.size() > longest) return TOutcome::GaveUp;
    std::vector<int> moves;
    if (const TEffect* effect = BestEffect(state, goal)) {
      moves = StepMoves(*effect);
    } else {
      moves = AimedStep(state, goal);
      if (moves.empty()) effect = SidewaysEffect(state, goal);
      if (moves.empty() && !effect) return TOutcome::Stuck;
      if (moves.empty()) moves = StepMoves(*effect);
    }
    for (int m : moves) {
      FTurns.Apply(state, m);
      plan.push_back(TTurnSet::MoveOf(m));
    }
  }
  return plan.size() > longest ? TOutcome::GaveUp : TOutcome::Finished;
}

namespace {

// TTurnSet::Order gives this for every larger order: such circles' turns are never merged.
constexpr int MaxMergedOrder = 1'000'000;

} // namespace

int TCommutators::RunCost(const TRun& run) const {
  if (run.Circle < 0) return 1;
  return std::min<int>(run.Amount, FTurns.Order(run.Circle + 1) - run.Amount);
}

void TCommutators::Push(std::vector<TRun>& runs, int& cost, TRun run) const {
  if (run.Circle >= 0 && !runs.empty() && runs.back().Circle == run.Circle) {
    TRun& last = runs.back();
    cost -= RunCost(last);
    last.Amount = (last.Amount + run.Amount) % FTurns.Order(run.Circle + 1);
    if (last.Amount == 0) {
      runs.pop_back();
      return;
    }
    cost += RunCost(last);
    return;
  }
  runs.push_back(run);
  cost += RunCost(run);
}

void TCommutators::PushMoves(std::vector<TRun>& runs, int& cost, const std::vector<int>& moves) const {
  for (int m : moves) {
    const int circle = m / 2;
    if (!FTurns.Reversible(circle + 1) || FTurns.Order(circle + 1) >= MaxMergedOrder) {
      Push(runs, cost, {-1 - m, 1});
      continue;
    }
    const int order = FTurns.Order(circle + 1);
    Push(runs, cost, {circle, m % 2 ? order - 1 : 1});
  }
}

int TCommutators::AddedCost(const std::vector<TRun>& runs, const std::vector<TRun>& step) const {
  // The step's runs follow each other on different circles, so only those that cancel the plan's last
  // runs one by one, and the first that does not, merge.
  int added = 0;
  std::ptrdiff_t top = static_cast<std::ptrdiff_t>(runs.size()) - 1;
  std::size_t i = 0;
  for (; i < step.size() && top >= 0 && step[i].Circle >= 0 && runs[top].Circle == step[i].Circle; ++i) {
    const TRun merged{step[i].Circle,
                      ((runs[top].Amount + step[i].Amount) % FTurns.Order(step[i].Circle + 1))};
    added -= RunCost(runs[top]);
    if (merged.Amount != 0) {
      added += RunCost(merged);
      ++i;
      break;
    }
    --top;
  }
  for (; i < step.size(); ++i)
    added += RunCost(step[i]);
  return added;
}

std::vector<TCommutators::TRun> TCommutators::StepRuns(const TEffect& effect) const {
  std::vector<TRun> runs;
  int cost = 0;
  for (const auto* part : {&FSetupRuns[effect.Setup], &FMacroRuns[effect.Macro], &FUndoRuns[effect.Setup]})
    for (const TRun& run : *part)
      Push(runs, cost, run);
  return runs;
}

TPlan TCommutators::PlanOf(const std::vector<TRun>& runs) const {
  TPlan plan;
  for (const TRun& run : runs) {
    if (run.Circle < 0) {
      plan.push_back(TTurnSet::MoveOf(-1 - run.Circle));
      continue;
    }
    const int order = FTurns.Order(run.Circle + 1);
    const bool clockwise = 2 * run.Amount <= order;
    const TMove move = TTurnSet::MoveOf(2 * run.Circle + (clockwise ? 0 : 1));
    plan.insert(plan.end(), clockwise ? run.Amount : order - run.Amount, move);
  }
  return plan;
}

std::optional<TPlan> TCommutators::SearchFinish(const std::vector<TBeamEnd>& starts, const TState& goal,
                                                const TNearSolved* nearSolved,
                                                const TSearchSettings& settings, const TStop& stop) const {
  struct TNode {
    TState State;
    std::vector<TRun> Runs;
    int Cost = 0;
    int Wrong = 0;
  };
  const auto hashOf = [&](const TState& state) {
    if (nearSolved) return nearSolved->Hash().Hash(state);
    uint64_t h = 1469598103934665603u;
    for (uint8_t c : state)
      h = (h ^ c) * 1099511628211u;
    return h;
  };
  // The best finish so far: its runs and where they end, and the way home from there.
  int bestCost = INT_MAX;
  std::vector<TRun> bestRuns;
  TPlan bestHome;
  const int beyond = nearSolved ? nearSolved->Radius() + 1 : 1;
  std::vector<TNode> beam;
  std::set<uint64_t> seen;
  // Takes a node into the beam, or records it as a finish; false when it is neither.
  const auto consider = [&](TNode& node, std::vector<TNode>& into) {
    if (!seen.insert(hashOf(node.State)).second) return false;
    if (node.Wrong == 0) {
      if (node.Cost < bestCost) {
        bestCost = node.Cost;
        bestRuns = node.Runs;
        bestHome.clear();
      }
      return false;
    }
    if (nearSolved) {
      const int d = nearSolved->Distance(nearSolved->Hash().Hash(node.State));
      if (d >= 0 && node.Cost + d < bestCost) {
        if (std::optional<TPlan> home = nearSolved->WayHome(node.State)) {
          bestCost = node.Cost + static_cast<int>(home->size());
          bestRuns = node.Runs;
          bestHome = std::move(*home);
          return false;
        }
      }
    }
    if (node.Cost + beyond >= bestCost) return false;
    into.push_back(std::move(node));
    return true;
  };
  for (const TBeamEnd& start : starts) {
    TNode node{start.State, {}, 0, WrongPositions(start.State, goal)};
    std::vector<int> moves;
    for (const TMove& move : start.Plan)
      moves.push_back(TTurnSet::IndexOf(move));
    PushMoves(node.Runs, node.Cost, moves);
    consider(node, beam);
  }
  struct TChild {
    int F = 0;
    int Parent = 0;
    uint32_t Effect = 0;
  };
  std::vector<TChild> children, own;
  uint64_t work = 0;
  for (int step = 0; step < settings.MaxSteps && !beam.empty() && !stop.Reached() && work < settings.MaxWork;
       ++step) {
    children.clear();
    for (std::size_t b = 0; b < beam.size(); ++b) {
      const TNode& node = beam[b];
      const TState& state = node.State;
      own.clear();
      // The node's best few steps by their estimate, worst first once the list is full.
      const auto worse = [](const TChild& x, const TChild& y) { return x.F < y.F; };
      ForEachRighting(state, goal, [&](uint32_t from, uint32_t to) {
        for (uint32_t k = from; k < to; ++k) {
          ++work;
          const uint32_t id = FMoving[k];
          const TEffect& effect = FEffects[id];
          if (static_cast<int>(own.size()) >= settings.PerNode &&
              node.Cost + settings.PerWrong * (node.Wrong - effect.Count) >= own.front().F)
            continue;
          const int gain = Gain(state, goal, effect);
          if (gain <= 0) continue;
          const int f =
              node.Cost + AddedCost(node.Runs, StepRuns(effect)) + settings.PerWrong * (node.Wrong - gain);
          if (static_cast<int>(own.size()) >= settings.PerNode && f >= own.front().F) continue;
          if (std::any_of(own.begin(), own.end(), [&](const TChild& c) { return c.Effect == id; })) continue;
          own.push_back({f, static_cast<int>(b), id});
          std::push_heap(own.begin(), own.end(), worse);
          if (static_cast<int>(own.size()) > settings.PerNode) {
            std::pop_heap(own.begin(), own.end(), worse);
            own.pop_back();
          }
        }
      });
      children.insert(children.end(), own.begin(), own.end());
    }
    std::sort(children.begin(), children.end(), [](const TChild& x, const TChild& y) {
      return x.F != y.F ? x.F < y.F : x.Parent != y.Parent ? x.Parent < y.Parent : x.Effect < y.Effect;
    });
    std::vector<TNode> nextBeam;
    for (const TChild& child : children) {
      if (static_cast<int>(nextBeam.size()) >= settings.Width) break;
      const TNode& parent = beam[child.Parent];
      const TEffect& effect = FEffects[child.Effect];
      TNode node{parent.State, parent.Runs, parent.Cost, parent.Wrong};
      for (std::size_t i = 0; i < effect.Count; ++i)
        node.State[effect.To[i]] = parent.State[effect.From[i]];
      node.Wrong += -Gain(parent.State, goal, effect);
      for (const TRun& run : StepRuns(effect))
        Push(node.Runs, node.Cost, run);
      consider(node, nextBeam);
    }
    beam = std::move(nextBeam);
  }
  // Past the deadline the solver hands out nothing, whatever was found before it.
  if (bestCost == INT_MAX || stop.Reached()) return std::nullopt;
  TPlan plan = PlanOf(bestRuns);
  plan.insert(plan.end(), bestHome.begin(), bestHome.end());
  return plan;
}
