#include "solver/Solver.h"

#include "platform/rtl/Translation.h"
#include "solver/CountingBound.h"
#include "solver/GroupAnalysis.h"
#include "solver/PlanShortener.h"

#include <algorithm>
#include <cmath>

namespace {

// Shortening takes back a few turns where the beam's part and the commutators' part of a plan meet,
// rarely more: a finish that grows past the shortest plan so far by more than this is given up.
constexpr std::size_t Slack = 6;

// A beam that stalls with at most this many positions wrong is finished step by step: the steps are
// then nearly the shortest, and searching for the finish among the many steps of a puzzle of many
// circles costs more time than it saves turns.
constexpr int FewWrong = 4;

} // namespace

// Marked for the game's catalogue; the game shows it translated, kytool as it is.
const char* const NoPlanText = N_("No plan was found within the limits.");

TSolver::TSolver(const TPuzzleTurns& puzzle, TSolverLimits limits)
    : FTurns(puzzle), FClasses(puzzle), FLimits(limits), FOrbits(Orbits(FTurns)) {
  // Building the tables has no deadline, as the game builds them once per puzzle away from its window.
  const TStop stop(TStop::TClock::time_point::max(), limits.Cancel);
  if (FClasses.Arrangements() <= FLimits.MaxExactStates) {
    FExact = std::make_unique<TExactTable>(FTurns, FClasses, stop);
  } else {
    FPatterns = std::make_unique<TPatternTables>(FTurns, FClasses, FLimits.MaxPatternEntries,
                                                 FLimits.MaxPatternBytes, stop);
    FCommutators = std::make_unique<TCommutators>(FTurns);
    FModestSize = QuickSearchFits(FTurns);
    const std::size_t room = NearSolvedRoom(FLimits, FPatterns->MemoryBytes());
    if (room >= TNearSolved::MinBytes) {
      FNear = std::make_unique<TNearSolved>(FTurns, FClasses.Goal(), room, FLimits.NearSolvedWork, stop);
      // The search from the start ends where the listing begins, and it reaches about twice as deep as
      // breadth-first search would with its work (the tables cut most branches), and a layer or two
      // further with the deeper listing: where half the states lie farther than all that, it is not
      // worth its time.
      const double branches = std::max(2, FTurns.MoveCount() - 1);
      const double states = static_cast<double>(FLimits.FewestWork / WorkPerState(FTurns, FPatterns.get()));
      const double deeper =
          std::log(static_cast<double>(std::max(FLimits.DeepNearSolvedWork, FLimits.NearSolvedWork)) /
                   static_cast<double>(std::max<uint64_t>(FLimits.NearSolvedWork, 1))) /
          std::log(branches);
      const double reach = FNear->Radius() + deeper + 2 * std::log(states) / std::log(branches);
      FFewestWorthTrying = CountingBound(FTurns, FClasses) <= reach;
      if (FFewestWorthTrying && FLimits.DeepNearSolvedWork > FLimits.NearSolvedWork) {
        FNear.reset();
        FNear =
            std::make_unique<TNearSolved>(FTurns, FClasses.Goal(), room, FLimits.DeepNearSolvedWork, stop);
      }
    }
  }
}

std::size_t TSolver::NearSolvedRoom(const TSolverLimits& limits, std::size_t tableBytes) {
  // What the tables leave, less the room of the listing that shortens plans stretch by stretch.
  const std::size_t windows = limits.Windows.MaxStates * 32 / 2;
  const std::size_t left =
      tableBytes + windows < limits.MaxPatternBytes ? limits.MaxPatternBytes - tableBytes - windows : 0;
  return std::min(limits.MaxNearSolvedBytes, left);
}

std::size_t TSolver::MemoryBytes() const {
  if (FExact) return FExact->MemoryBytes();
  return FPatterns->MemoryBytes() + FCommutators->MemoryBytes() + (FNear ? FNear->MemoryBytes() : 0);
}

std::size_t TSolver::PlannedBytes(const TPuzzleTurns& puzzle, const TSolverLimits& limits) {
  const TTurnSet turns(puzzle);
  const TColorClasses classes(puzzle);
  if (classes.Arrangements() <= limits.MaxExactStates) return TExactTable::PlannedBytes(turns, classes);
  const std::size_t tables =
      TPatternTables::PlannedBytes(turns, classes, limits.MaxPatternEntries, limits.MaxPatternBytes);
  const std::size_t room = NearSolvedRoom(limits, tables);
  return tables + (room >= TNearSolved::MinBytes ? TNearSolved::PlannedBytes(room) : 0);
}

std::string TSolver::OrbitObstacle(const TState& state) const {
  const TState& goal = FClasses.Goal();
  for (const auto& orbit : FOrbits) {
    std::vector<int> balance(FClasses.ClassCount());
    for (int p : orbit) {
      ++balance[state[p - 1]];
      --balance[goal[p - 1]];
    }
    for (int c = 0; c < FClasses.ClassCount(); ++c)
      if (balance[c])
        return "Colour " + std::to_string(FClasses.Code(c)) + " is held by " +
               std::to_string(balance[c] > 0 ? balance[c] : -balance[c]) +
               (balance[c] > 0 ? " more" : " fewer") + " of positions " + std::to_string(orbit.front()) +
               " to " + std::to_string(orbit.back()) +
               " (which turns carry into each other) than when solved.";
  }
  return {};
}

TSolveResult TSolver::Solve(const std::array<uint8_t, 256>& colors, const TPlan& history) const {
  return Solve(colors, history, false);
}

TSolveResult TSolver::QuickSolve(const std::array<uint8_t, 256>& colors, const TPlan& history) const {
  return Solve(colors, history, true);
}

int TSolver::LowerBound(const TState& state) const {
  if (FExact) {
    const std::optional<TPlan> plan = FExact->Plan(state);
    return plan ? static_cast<int>(plan->size()) : 0;
  }
  int bound = FPatterns->LowerBound(state);
  if (FNear) {
    // A listed state's distance is exact (or, where two states share a hash, smaller); one not listed
    // lies farther than the listing reaches.
    const int d = FNear->Distance(FNear->Hash().Hash(state));
    bound = std::max(bound, d >= 0 ? d : FNear->Radius() + 1);
  }
  return bound;
}

TSolveResult TSolver::Solve(const std::array<uint8_t, 256>& colors, const TPlan& history, bool quick) const {
  TSolveResult result;
  TState start;
  try {
    start = FClasses.StateOf(colors, FTurns.PositionCount());
  } catch (const ESolverInput& e) {
    result.Status = TSolveResult::TStatus::Unreachable;
    result.Reason = e.Message();
    return result;
  }
  if (std::string obstacle = OrbitObstacle(start); !obstacle.empty()) {
    result.Status = TSolveResult::TStatus::Unreachable;
    result.Reason = obstacle;
    return result;
  }
  if (FExact) {
    std::optional<TPlan> plan = FExact->Plan(start);
    if (!plan) {
      result.Status = TSolveResult::TStatus::Unreachable;
      result.Reason = "No sequence of turns reaches these colours from the solved puzzle.";
      return result;
    }
    const int length = static_cast<int>(plan->size());
    return {TSolveResult::TStatus::Solved, std::move(*plan), true, {}, length};
  }
  // A way back as short as the bound cannot be beaten: no search is needed.
  std::optional<TPlan> way = WayBackFrom(start, history);
  const int bound = LowerBound(start);
  if (way && static_cast<int>(way->size()) <= bound)
    return {TSolveResult::TStatus::Solved, std::move(*way), true, {}, static_cast<int>(way->size())};
  if (way && quick && !FModestSize) return {TSolveResult::TStatus::Solved, std::move(*way), false, {}, bound};
  result = SolveLarge(start, quick);
  const int proven = std::max(bound, result.LowerBound);
  if (way && (result.Status != TSolveResult::TStatus::Solved || way->size() < result.Plan.size()))
    result = {TSolveResult::TStatus::Solved, std::move(*way), false, {}};
  if (result.Status == TSolveResult::TStatus::Solved) {
    result.LowerBound = std::min(proven, static_cast<int>(result.Plan.size()));
    result.Optimal = static_cast<int>(result.Plan.size()) == result.LowerBound;
  }
  return result;
}

std::optional<TPlan> TSolver::WayBackFrom(const TState& start, const TPlan& history) const {
  const auto foreign = [&](const TMove& move) {
    return move.Circle < 1 || move.Circle > FTurns.CircleCount() || DirectionIndex(move.Direction) > 1;
  };
  if (history.empty() || std::any_of(history.begin(), history.end(), foreign)) return std::nullopt;
  TPlan way = WayBack(FTurns, history);
  // The history is the caller's word: it counts only when it really leads back.
  TState check = start;
  FTurns.Apply(check, way);
  if (check != FClasses.Goal()) return std::nullopt;
  return way;
}

TSolveResult TSolver::SolveLarge(const TState& start, bool quick) const {
  const auto began = TStop::TClock::now();
  const TStop stop(began + FLimits.Time, FLimits.Cancel);
  const TStop improve(began + std::min(FLimits.ImproveTime, FLimits.Time), FLimits.Cancel);
  int proven = 0;
  if (FNear && FFewestWorthTrying) {
    TFewestResult fewest = FewestTurns(FTurns, FPatterns.get(), *FNear, start,
                                       quick ? FLimits.QuickFewestWork : FLimits.FewestWork, improve);
    if (fewest.Plan && Proved(start, *fewest.Plan)) {
      const int length = static_cast<int>(fewest.Plan->size());
      return {TSolveResult::TStatus::Solved, std::move(*fewest.Plan), true, {}, length};
    }
    proven = fewest.LowerBound;
  }
  std::optional<TPlan> plan = BeamPlan(start, quick, stop, improve);
  if (!plan) return {TSolveResult::TStatus::NoPlan, {}, false, NoPlanText, proven};
  if (!quick) {
    // The listing shares the room of the tables: sixteen bytes a slot, two slots a state.
    TWindowSettings windows = FLimits.Windows;
    const std::size_t used = MemoryBytes();
    const std::size_t room = used < FLimits.MaxPatternBytes ? FLimits.MaxPatternBytes - used : 0;
    windows.MaxStates = std::min(windows.MaxStates, room / 32);
    plan = ShortenedByWindows(FTurns, start, *plan, windows, improve);
    if (FNear) plan = ShortenedTail(start, std::move(*plan), improve);
  }
  // Every plan is proved by playing it before it is handed out.
  if (!Proved(start, *plan)) return {TSolveResult::TStatus::NoPlan, {}, false, NoPlanText, proven};
  return {TSolveResult::TStatus::Solved, std::move(*plan), false, {}, proven};
}

std::optional<TPlan> TSolver::BeamPlan(const TState& start, bool quick, const TStop& stop,
                                       const TStop& improve) const {
  TBeamSettings settings = FLimits.Beam;
  settings.Quick = quick;
  // A quick search leaves the listing out: a look-up a state is a miss in the cache most times.
  // The beam's work is bounded by its width and steps: it runs to its end, as the plan starts there.
  TBeamResult beam = BeamSearch(FTurns, *FPatterns, start, settings, stop, quick ? nullptr : FNear.get());
  std::optional<TPlan> plan;
  if (!quick && FModestSize && !beam.Solved && !beam.Home &&
      WrongPositions(beam.Best, FClasses.Goal()) > FewWrong) {
    // The guide stalled far from the states near solved: the finish is where most turns go, so it is
    // searched for from the beam's ends rather than taken step by step.
    std::vector<TBeamEnd> starts{{beam.Plan, beam.Best}};
    starts.insert(starts.end(), beam.Ends.begin(), beam.Ends.end());
    if (FTurns.CircleCount() == 2) {
      // On two rings a second beam, guided by the rings' rotations instead of the pieces, stalls
      // nearer solved as often as not: both beams' ends are finished.
      TBeamSettings ringed = settings;
      ringed.RingWeight = 1;
      ringed.PieceWeight = 0;
      // Narrower than the first: as short in all, and the plan stays within its time on the largest.
      ringed.Width = 2000;
      TBeamResult other = BeamSearch(FTurns, *FPatterns, start, ringed, stop, FNear.get());
      if (other.Home) beam.Home = std::move(other.Home);
      starts.push_back({std::move(other.Plan), std::move(other.Best)});
      starts.insert(starts.end(), other.Ends.begin(), other.Ends.end());
    }
    if (std::optional<TPlan> found =
            FCommutators->SearchFinish(starts, FClasses.Goal(), FNear.get(), {}, stop))
      plan = Shortened(FTurns, *found);
  }
  if (!plan) plan = Finished(beam.Plan, beam.Best, stop, SIZE_MAX);
  if (beam.Home && (!plan || beam.Home->size() < plan->size())) plan = Shortened(FTurns, *beam.Home);
  // A full search's other ends, finished in turn: the shortest plan wins, the first among equals.
  for (const TBeamEnd& end : beam.Ends) {
    if (plan && improve.Reached()) break;
    const std::size_t longest = plan ? plan->size() + Slack : SIZE_MAX;
    if (end.Plan.size() >= longest) continue;
    std::optional<TPlan> other =
        Finished(end.Plan, end.State, plan ? improve : stop, longest - end.Plan.size());
    if (other && (!plan || other->size() < plan->size())) plan = std::move(other);
  }
  return plan;
}

TPlan TSolver::ShortenedTail(const TState& start, TPlan plan, const TStop& stop) const {
  std::vector<TState> states{start};
  for (const TMove& move : plan) {
    states.push_back(states.back());
    FTurns.Apply(states.back(), TTurnSet::IndexOf(move));
  }
  uint64_t work = FLimits.TailWork;
  const uint64_t perState = WorkPerState(FTurns, FPatterns.get());
  // The fewest turns from the state after it, less one: none from the state can be fewer.
  int after = 0;
  for (int k = static_cast<int>(plan.size()) - FNear->Radius() - 1; k >= 0 && work > 0; --k) {
    TFewestResult fewest = FewestTurns(FTurns, FPatterns.get(), *FNear, states[k], work, stop, after - 1);
    if (!fewest.Plan) break;
    work -= std::min(work, fewest.Nodes * perState);
    after = static_cast<int>(fewest.Plan->size());
    if (k + fewest.Plan->size() < plan.size()) {
      plan.resize(k);
      plan.insert(plan.end(), fewest.Plan->begin(), fewest.Plan->end());
      states.resize(k + 1);
      for (const TMove& move : *fewest.Plan) {
        states.push_back(states.back());
        FTurns.Apply(states.back(), TTurnSet::IndexOf(move));
      }
    }
  }
  return plan;
}

bool TSolver::Proved(const TState& start, const TPlan& plan) const {
  TState check = start;
  FTurns.Apply(check, plan);
  return check == FClasses.Goal();
}

std::optional<TPlan> TSolver::Finished(TPlan plan, const TState& reached, const TStop& stop,
                                       std::size_t longest) const {
  if (reached != FClasses.Goal()) {
    std::optional<TPlan> rest = FCommutators->Finish(reached, FClasses.Goal(), stop, longest);
    if (!rest) return std::nullopt;
    plan.insert(plan.end(), rest->begin(), rest->end());
  }
  return Shortened(FTurns, plan);
}
