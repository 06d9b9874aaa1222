#pragma once
// The finishing stage for the last wrong positions: short sequences that move only a few positions
// (commutators of two circles, A^i B^j A^-i B^-j), each moved where it is needed by a short setup and
// taken back after. Each step makes the exchange that puts the most positions right for its length.

#include "solver/BeamSearch.h"
#include "solver/NearSolved.h"
#include "solver/Stop.h"
#include "solver/TurnSet.h"

#include <array>
#include <cstdint>
#include <optional>

class TCommutators {
public:
  // Builds the library of small commutators and the setups of up to two rotations.
  explicit TCommutators(const TTurnSet& turns);

  // Turns that, applied to state, make it goal; nothing when no step of the library improves the state
  // before it is solved or the deadline passes, or when the turns would be more than longest.
  std::optional<TPlan> Finish(const TState& state, const TState& goal, const TStop& stop,
                              std::size_t longest = SIZE_MAX) const;

  // The shortest finish a search over steps finds from any of the starts (each a plan and the state it
  // reaches): the whole plan, start's turns and all, with runs of one circle merged. The search keeps
  // the Width most promising partial finishes a step, by turns so far plus PerWrong turns for each
  // position still wrong, and ends a finish where it reaches the states near solved when given.
  struct TSearchSettings {
    int Width = 300;
    int PerNode = 16;
    int PerWrong = 5;
    int MaxSteps = 40;
    // Effects weighed in all, after which the search ends with the best finish it has.
    uint64_t MaxWork = 20'000'000;
  };
  std::optional<TPlan> SearchFinish(const std::vector<TBeamEnd>& starts, const TState& goal,
                                    const TNearSolved* nearSolved, const TSearchSettings& settings,
                                    const TStop& stop) const;

  std::size_t MemoryBytes() const;

  // Commutators that move more positions than this are rarely the best step; leaving them out keeps
  // each step's choice quick.
  static constexpr std::size_t MaxMacroSupport = 5;

private:
  // A sequence and where it takes what: after it, index k holds what Source[k] held (only the indices
  // in Moved differ from k).
  struct TSequence {
    std::vector<int> Moves;
    std::vector<uint8_t> Source;
    std::vector<uint8_t> Moved;
    // For a setup: the setup of its last rotation alone (itself when it has one).
    std::size_t Last = 0;
  };

  struct TStep {
    const TSequence* Setup = nullptr;
    const TSequence* Macro = nullptr;
  };

  // What a step (setup, macro, setup undone) does to the state, whatever setup and macro make it:
  // after it, To[i] holds what From[i] held. Of the steps with the same effect only the shortest is
  // kept, so the library is a few hundred thousand effects where setups times macros are millions.
  struct TEffect {
    uint32_t Setup = 0, Macro = 0;
    uint16_t Length = 0; // turns in all
    uint8_t Count = 0;
    std::array<uint8_t, MaxMacroSupport> To{}, From{};
  };

  // A plan kept as runs of one circle: Circle the circle (from 0) and Amount its clockwise turns modulo
  // its order, or, for a turn whose reverse is no single turn or of a circle whose order is too large
  // to count (see TTurnSet::Order), Circle -1 - move and Amount 1.
  struct TRun {
    int Circle = 0;
    int Amount = 0;
  };
  int RunCost(const TRun& run) const;
  // Appends a run, merged with the last where they turn the same circle; cost follows the turns.
  void Push(std::vector<TRun>& runs, int& cost, TRun run) const;
  void PushMoves(std::vector<TRun>& runs, int& cost, const std::vector<int>& moves) const;
  // The turns appending steps would add to runs, without changing them.
  int AddedCost(const std::vector<TRun>& runs, const std::vector<TRun>& step) const;
  std::vector<TRun> StepRuns(const TEffect& effect) const;
  TPlan PlanOf(const std::vector<TRun>& runs) const;

  void MakeEffects();
  // True when a shorter step does what the setup and macro do.
  bool Redundant(const TSequence& setup, const TSequence& macro) const;
  // The effect that puts the most positions right per turn, or none that puts more right than wrong.
  const TEffect* BestEffect(const TState& state, const TState& goal) const;
  // Calls visit(from, to) for each stretch FMoving[from, to) of the effects that carry a piece of the
  // right colour onto a position wrong in state, shortest first within each stretch. Only such effects
  // can gain: they are looked up, not scanned.
  template <class Visit> void ForEachRighting(const TState& state, const TState& goal, Visit&& visit) const;
  // How many more positions are right after the effect than before.
  static int Gain(const TState& state, const TState& goal, const TEffect& effect);
  enum class TOutcome { Finished, Stuck, GaveUp };
  // Appends to plan the steps that take state to goal; gives up past the deadline or past longest turns
  // in all.
  TOutcome FinishFrom(TState state, const TState& goal, const TStop& stop, std::size_t longest,
                      TPlan& plan) const;
  const TEffect* SidewaysEffect(const TState& state, const TState& goal) const;
  // The moves of a step whose setup is searched for the wrong positions; empty when none helps.
  std::vector<int> AimedStep(const TState& state, const TState& goal) const;
  // Gain of a step whose setup is the moves given.
  int AimedGain(const TState& state, const TState& goal, const std::vector<int>& setup,
                const TSequence& macro) const;
  std::vector<int> StepMoves(const TStep& step) const;
  std::vector<int> StepMoves(const TEffect& effect) const;
  TSequence Make(std::vector<int> moves) const;
  std::vector<int> Inverse(const std::vector<int>& moves) const;
  std::vector<int> Rotation(int circle, int amount) const;

  const TTurnSet& FTurns;
  std::vector<TSequence> FMacros;
  std::vector<TSequence> FSetups; // the first is no setup at all, then one rotation, then two
  // Each macro's and each setup's runs, and those of each setup undone.
  std::vector<std::vector<TRun>> FMacroRuns, FSetupRuns, FUndoRuns;
  // [u * N + v]: the macros that move what stands at u to v.
  std::vector<std::vector<int>> FMacrosMoving;
  std::vector<TEffect> FEffects;
  // FMoving[FMovingStart[u * N + v] ..  FMovingStart[u * N + v + 1]): the effects that move what stands
  // at u to v, shortest first.
  std::vector<uint32_t> FMovingStart, FMoving;
};
