#pragma once
// The finishing stage for the last wrong positions: short sequences that move only a few positions
// (commutators of two circles, A^i B^j A^-i B^-j), each moved where it is needed by a short setup and
// taken back after. Each step makes the exchange that puts the most positions right for its length.

#include "solver/Stop.h"
#include "solver/TurnSet.h"

#include <optional>

class TCommutators {
public:
  // Builds the library of small commutators and the setups of up to two rotations.
  explicit TCommutators(const TTurnSet& turns);

  // Turns that, applied to state, make it goal; nothing when no step of the library improves the state
  // before it is solved or the deadline passes.
  std::optional<TPlan> Finish(const TState& state, const TState& goal, const TStop& stop) const;

private:
  // A sequence and where it takes what: after it, index k holds what Source[k] held (only the indices
  // in Moved differ from k).
  struct TSequence {
    std::vector<int> Moves;
    std::vector<uint8_t> Source;
    std::vector<uint8_t> Moved;
    std::vector<uint8_t> Target; // the inverse of Source: what stands at k goes to Target[k]
  };

  struct TStep {
    const TSequence* Setup = nullptr;
    const TSequence* Macro = nullptr;
  };

  // The best step with a setup of FSetups[first..last), or none that puts more positions right.
  TStep BestStep(const TState& state, const TState& goal, std::size_t first, std::size_t last) const;
  // How many more positions are right after the step than before.
  int Gain(const TState& state, const TState& goal, const TSequence& setup, const TSequence& macro) const;
  std::optional<TPlan> FinishFrom(TState state, const TState& goal, const TStop& stop) const;
  TStep SidewaysStep(const TState& state, const TState& goal) const;
  // The moves of a step whose setup is searched for the wrong positions; empty when none helps.
  std::vector<int> AimedStep(const TState& state, const TState& goal) const;
  // Gain of a step whose setup is the moves given.
  int AimedGain(const TState& state, const TState& goal, const std::vector<int>& setup,
                const TSequence& macro) const;
  std::vector<int> StepMoves(const TStep& step) const;
  void Apply(TState& state, const TSequence& setup, const TSequence& macro) const;
  TSequence Make(std::vector<int> moves) const;
  std::vector<int> Inverse(const std::vector<int>& moves) const;
  std::vector<int> Rotation(int circle, int amount) const;

  const TTurnSet& FTurns;
  std::vector<TSequence> FMacros;
  std::vector<TSequence> FSetups; // the first is no setup at all, then one rotation, then two
  std::size_t FShortSetups = 0;   // how many have at most one rotation
  // [u * N + v]: the macros that move what stands at u to v.
  std::vector<std::vector<int>> FMacrosMoving;
};
