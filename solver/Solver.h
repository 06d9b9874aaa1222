#pragma once
// Plans from any colour state of one puzzle. Made once per puzzle: the exact table for a small puzzle,
// the pattern tables, commutators and the states near solved for a large one; then Solve answers for
// any state, always with the same plan for the same state, within its limits of time and memory. On a
// large puzzle it first searches for the fewest turns, and where that search cannot finish in its
// work, a guided search and commutators make a plan that is then shortened.

#include "solver/BeamSearch.h"
#include "solver/ColorClasses.h"
#include "solver/Commutators.h"
#include "solver/ExactTable.h"
#include "solver/FewestTurns.h"
#include "solver/PatternTables.h"
#include "solver/WindowShortener.h"

#include <memory>
#include <string>

struct TSolverLimits {
  // The largest puzzle (in colour states) that gets an exact table: two bits a state.
  uint64_t MaxExactStates = TExactTable::MaxStates;
  // Pattern tables: a byte an arrangement, each and in all. The tables, the commutators and the
  // listing that shortens plans share MaxPatternBytes.
  uint64_t MaxPatternEntries = 16'000'000;
  std::size_t MaxPatternBytes = 64'000'000;
  // The states near solved that end every search: at most this much of the room the tables leave.
  // Small, so that the game's whole memory stays under 64 MB with any bundled puzzle open (a 32 MB
  // listing proves half of Rings Halves' plans fewest, but takes the game to 87 MB).
  std::size_t MaxNearSolvedBytes = 4'000'000;
  // The work of making it (see TNearSolved): where the search for the fewest turns could finish from
  // half the states, the deeper listing, which it needs; elsewhere it only ends plans.
  uint64_t NearSolvedWork = 80'000'000;
  uint64_t DeepNearSolvedWork = 250'000'000;
  // The work the search for the fewest turns may do (see WorkPerState), for a full plan and a quick
  // one: up to about three quarters of a second, and a fiftieth of one.
  uint64_t FewestWork = 16'000'000;
  uint64_t QuickFewestWork = 400'000;
  // The work for finding the fewest turns home from the plan's last states, ever further back: up to
  // about half a second.
  uint64_t TailWork = 10'000'000;
  TBeamSettings Beam;
  // How far a full plan is shortened stretch by stretch (quick plans are not).
  TWindowSettings Windows;
  // A plan in hand is made shorter (the beam's other ends finished, stretches searched again) only
  // this long after the search began, so that a maker's largest puzzle has its plan within two seconds;
  // the bundled puzzles' plans take up to about 1.5 s here.
  std::chrono::milliseconds ImproveTime{1'800};
  // After this the solver says it found no plan. The search's own limits make it end far sooner on
  // every puzzle we know; this bound only stops a maker's puzzle from holding anyone up. Both times are
  // the CPU time of the searching thread.
  std::chrono::milliseconds Time{10'000};
  // Set by another thread to stop the solver: building the tables ends with ESolverCancelled, a
  // plan with no plan. Not owned; it must outlive the solver.
  const std::atomic<bool>* Cancel = nullptr;
};

struct TSolveResult {
  enum class TStatus {
    Solved,      // Plan leads to solved
    Unreachable, // proved: Reason says why
    NoPlan,      // none found within the limits
  };
  TStatus Status = TStatus::NoPlan;
  TPlan Plan;
  bool Optimal = false; // the plan has the fewest turns possible
  std::string Reason;
  // No plan from the state has fewer turns: what the tables prove (on a small puzzle the plan's own
  // length, as it is optimal).
  int LowerBound = 0;
};

class TSolver {
public:
  // Raises ESolverInput when the turn tables are not permutations, ESolverCancelled when stopped.
  explicit TSolver(const TPuzzleTurns& puzzle, TSolverLimits limits = {});

  // A plan from the colours of positions 1..N. history, when known, is the turns that led to them
  // from solved (a scramble and a player's turns): the plan is never longer than taking them back,
  // once that way is shortened.
  TSolveResult Solve(const std::array<uint8_t, 256>& colors, const TPlan& history = {}) const;
  // The same, soon enough to hint from: on large puzzles a narrower search, so a longer plan.
  TSolveResult QuickSolve(const std::array<uint8_t, 256>& colors, const TPlan& history = {}) const;
  // The most turns the tables prove a plan from the state needs at least.
  int LowerBound(const TState& state) const;

  const TTurnSet& Turns() const { return FTurns; }
  const TColorClasses& Classes() const { return FClasses; }
  // The exact table, for small puzzles only.
  const TExactTable* Exact() const { return FExact.get(); }
  const TPatternTables* Patterns() const { return FPatterns.get(); }
  // The commutators that finish a large puzzle's plans, for large puzzles only.
  const TCommutators* Commutators() const { return FCommutators.get(); }
  // The states near solved, for large puzzles where there is room.
  const TNearSolved* NearSolved() const { return FNear.get(); }

  // What its tables hold, and what the tables of a solver for the puzzle would hold (known before
  // they are built, so that room can be made first; the commutators' few bytes left out).
  std::size_t MemoryBytes() const;
  static std::size_t PlannedBytes(const TPuzzleTurns& puzzle, const TSolverLimits& limits = {});

private:
  TSolveResult Solve(const std::array<uint8_t, 256>& colors, const TPlan& history, bool quick) const;
  TSolveResult SolveLarge(const TState& start, bool quick) const;
  // The plan from the beam's ends finished by commutators, the shortest taken: where the beam stalls
  // far from solved on a puzzle the size of the bundled ones, the finish is searched for from all its
  // ends (and a ring-guided beam's on two rings); the best end is finished step by step whatever the
  // time, the others while improve allows.
  std::optional<TPlan> BeamPlan(const TState& start, bool quick, const TStop& stop,
                                const TStop& improve) const;
  // The way back along history, shortened; nothing when history is empty or does not lead to solved.
  std::optional<TPlan> WayBackFrom(const TState& start, const TPlan& history) const;
  // plan, which reaches the state reached, finished by commutators and shortened; nothing when the
  // commutators find no finish.
  std::optional<TPlan> Finished(TPlan plan, const TState& reached, const TStop& stop,
                                std::size_t longest) const;
  // Whether the plan leads from start to solved.
  bool Proved(const TState& start, const TPlan& plan) const;
  // plan from start, its last stretch replaced by the fewest turns from a state it passes, as far back
  // as TailWork allows.
  TPlan ShortenedTail(const TState& start, TPlan plan, const TStop& stop) const;
  // A reason why no turns reach the state that checking the orbits proves, or empty.
  std::string OrbitObstacle(const TState& state) const;
  // The room for the states near solved beside tables of tableBytes.
  static std::size_t NearSolvedRoom(const TSolverLimits& limits, std::size_t tableBytes);

  TTurnSet FTurns;
  TColorClasses FClasses;
  TSolverLimits FLimits;
  std::vector<std::vector<int>> FOrbits;
  std::unique_ptr<TExactTable> FExact;
  std::unique_ptr<TPatternTables> FPatterns;
  std::unique_ptr<TCommutators> FCommutators;
  std::unique_ptr<TNearSolved> FNear;
  // Whether the search for the fewest turns from the start can finish on a good share of states.
  bool FFewestWorthTrying = false;
  // Whether the puzzle is no more work a step than the bundled ones: there a quick plan's search fits
  // in a hint's wait, and the finish is searched for. On a far larger one a hint takes the way back
  // when it is known, and commutators finish the plan step by step.
  bool FModestSize = true;
};

// "No plan was found within the limits." and the other texts a player or maker may see.
extern const char* const NoPlanText;
