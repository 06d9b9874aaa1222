// The solver on every bundled puzzle, from 200 scrambles made as Start makes them (a thousand random
// turns, then the scramble's own, from fixed seeds so that runs compare). Prints, per puzzle: plans that
// solve (both the full and the quick plan), their mean and largest length, the share proved optimal, the
// quick plan's mean length, the time to a hint (the quick plan, whose first turn a hint shows) and to
// the full plan as shares of one turn's animation (2000 / TurnsPerRevolution ms), median and 99th
// percentile, the length of replaying the scramble backwards (what comparable games do), and how long
// the puzzle's tables take to build and how much memory they hold (with the commutators' library and
// the listing of states near solved on the large puzzles). Beside the mean plan stand the mean of the
// bounds the solver proves for each start and the puzzle's counting bound (what half its colour states
// need at least, see CountingBound.h), against which plans on puzzles too large to solve exactly are
// judged. Then one line each, with its target: the longest build, all builds together, and the slowest
// puzzle's hint at the 99th percentile.
//
// Then the largest designs a maker may make (eight rings of 32 places; random cycles over all 255
// positions), from a few scrambles each: the full plan's thread CPU without the history (as for a game
// loaded scrambled) and with it (as after Start), the hint's with it, and the tables' memory; and a
// line each for the slowest full plan with the history, the slowest hint and the largest tables.
//
// KY_SOLVER_SCRAMBLES sets the number of scrambles (20, so that `make bench` stays short; 200 for a
// fuller run), KY_SOLVER_LARGE_SCRAMBLES those of the large designs (5; 0 leaves them out);
// KY_SOLVER_PUZZLES, a comma-separated list of parts of file names, measures only the puzzles whose names
// hold one of them
// ("Flower,Rings", or "none" for the large designs alone).

#include "puzzle/kyPlainTurns.h"
#include "puzzle/kyPuzzle.h"
#include "solver/CountingBound.h"
#include "solver/PlanShortener.h"
#include "solver/Solver.h"
#include "solver/StartScramble.h"
#include "support/CyclePuzzles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The machine is shared: thread CPU time leaves out the time other processes take.
struct TClock {
  static std::chrono::nanoseconds now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  }
};

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const std::size_t at =
      std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())));
  return values[at];
}

struct TFigures {
  int Solved = 0;
  double MeanLength = 0;
  double MeanBound = 0;
  std::size_t LongestPlan = 0;
  int Optimal = 0;
  // Of one turn's animation, median and 99th percentile: to a hint (a quick plan's first turn) and to
  // the whole plan.
  double HintMedian = 0, HintWorst = 0, PlanMedian = 0, PlanWorst = 0;
  double QuickMeanLength = 0;
};

std::chrono::duration<double, std::milli> Timed(const auto& solve, TSolveResult& result) {
  const auto began = TClock::now();
  result = solve();
  return TClock::now() - began;
}

TFigures Measure(const TSolver& solver, const TPuzzleTurns& puzzle, int scrambles) {
  TFigures figures;
  const double turnMs = 2000.0 / puzzle.TurnsPerRevolution;
  std::vector<double> hints, plans;
  std::size_t total = 0, quickTotal = 0, bounds = 0;
  for (int s = 0; s < scrambles; ++s) {
    const std::array<uint8_t, 256> start = StartScramble(puzzle, 1000 + static_cast<uint64_t>(s));
    TSolveResult quick, result;
    hints.push_back(Timed([&] { return solver.QuickSolve(start); }, quick).count() / turnMs);
    plans.push_back(Timed([&] { return solver.Solve(start); }, result).count() / turnMs);
    quickTotal += quick.Plan.size();
    if (result.Status != TSolveResult::TStatus::Solved || quick.Status != TSolveResult::TStatus::Solved)
      continue;
    // Played through the model's own turns, as the game will.
    TState check = solver.Classes().StateOf(start, puzzle.PositionCount);
    solver.Turns().Apply(check, result.Plan);
    if (check != solver.Classes().Goal()) continue;
    ++figures.Solved;
    figures.Optimal += result.Optimal;
    total += result.Plan.size();
    bounds += static_cast<std::size_t>(result.LowerBound);
    figures.LongestPlan = std::max(figures.LongestPlan, result.Plan.size());
  }
  figures.MeanLength = figures.Solved ? static_cast<double>(total) / figures.Solved : 0;
  figures.MeanBound = figures.Solved ? static_cast<double>(bounds) / figures.Solved : 0;
  figures.QuickMeanLength = static_cast<double>(quickTotal) / scrambles;
  figures.HintMedian = Percentile(hints, 0.5);
  figures.HintWorst = Percentile(hints, 0.99);
  figures.PlanMedian = Percentile(plans, 0.5);
  figures.PlanWorst = Percentile(plans, 0.99);
  return figures;
}

struct TLargeFigures {
  int Solved = 0, Scrambles = 0;
  double PlanWorst = 0, PlanWorstKnown = 0, HintWorst = 0; // seconds, seconds, turns' animation
  double MeanLength = 0, MeanWayBack = 0;
};

TLargeFigures MeasureLarge(const TSolver& solver, const TPuzzleTurns& puzzle, int scrambles) {
  TLargeFigures figures;
  figures.Scrambles = scrambles;
  const double turnMs = 2000.0 / puzzle.TurnsPerRevolution;
  std::vector<double> plans, known, hints;
  std::size_t total = 0, back = 0;
  for (int s = 0; s < scrambles; ++s) {
    const auto seed = 1000 + static_cast<uint64_t>(s);
    const std::array<uint8_t, 256> start = StartScramble(puzzle, seed);
    const TPlan history = StartScrambleMoves(puzzle, seed);
    TSolveResult result, withHistory, hint;
    plans.push_back(Timed([&] { return solver.Solve(start); }, result).count() / 1000);
    known.push_back(Timed([&] { return solver.Solve(start, history); }, withHistory).count() / 1000);
    hints.push_back(Timed([&] { return solver.QuickSolve(start, history); }, hint).count() / turnMs);
    figures.Solved += result.Status == TSolveResult::TStatus::Solved;
    total += withHistory.Plan.size();
    back += WayBack(solver.Turns(), history).size();
  }
  figures.PlanWorst = Percentile(plans, 0.99);
  figures.PlanWorstKnown = Percentile(known, 0.99);
  figures.HintWorst = Percentile(hints, 0.99);
  figures.MeanLength = static_cast<double>(total) / scrambles;
  figures.MeanWayBack = static_cast<double>(back) / scrambles;
  return figures;
}

void ReportLargeDesigns(int scrambles) {
  const std::pair<const char*, TPuzzleTurns> designs[] = {
      {"eight rings of 32", EightRingsOf32()},
      {"8 random cycles of 32", RandomCycles(8, 32, 12)},
      {"2 random cycles of 255", RandomCycles(2, 255, 12)},
  };
  std::printf(
      "\n%d scrambles of each large design; plans in thread CPU seconds, the hint in turns' animation\n",
      scrambles);
  std::printf("%-24s %6s %8s %8s %7s | %8s %8s %8s %8s\n", "design", "build", "memory", "solved", "plan99",
              "known99", "hint99", "mean", "wayback");
  double slowestPlan = 0, slowestHint = 0, largest = 0;
  std::string planName, hintName, largestName;
  for (const auto& [name, puzzle] : designs) {
    const auto began = TClock::now();
    const TSolver solver(puzzle);
    const std::chrono::duration<double> build = TClock::now() - began;
    const double megabytes = static_cast<double>(solver.MemoryBytes()) / 1e6;
    const TLargeFigures f = MeasureLarge(solver, puzzle, scrambles);
    std::printf("%-24s %5.2fs %6.1fMB %4d/%-3d %6.2fs | %7.2fs %8.3f %8.0f %8.0f\n", name, build.count(),
                megabytes, f.Solved, f.Scrambles, f.PlanWorst, f.PlanWorstKnown, f.HintWorst, f.MeanLength,
                f.MeanWayBack);
    std::fflush(stdout);
    if (f.PlanWorstKnown >= slowestPlan) slowestPlan = f.PlanWorstKnown, planName = name;
    if (f.HintWorst >= slowestHint) slowestHint = f.HintWorst, hintName = name;
    if (megabytes >= largest) largest = megabytes, largestName = name;
  }
  std::printf("solver/large_design_plan99_cpu_s  %8.2f   (%s, the history known; target at most 2)\n",
              slowestPlan, planName.c_str());
  std::printf("solver/large_design_hint99_turns  %8.3f   (%s, of one turn's animation; target at most 0.5)\n",
              slowestHint, hintName.c_str());
  std::printf("solver/large_design_tables_mb     %8.1f   (%s; target at most 64)\n", largest,
              largestName.c_str());
}

bool Chosen(const std::string& name, const std::string& parts) {
  if (parts.empty()) return true;
  std::size_t at = 0;
  while (at <= parts.size()) {
    const std::size_t end = std::min(parts.find(',', at), parts.size());
    const std::string part = parts.substr(at, end - at);
    if (!part.empty() && name.find(part) != std::string::npos) return true;
    at = end + 1;
  }
  return false;
}

} // namespace

int main() {
  const char* count = std::getenv("KY_SOLVER_SCRAMBLES");
  const int scrambles = count ? std::max(1, std::atoi(count)) : 20;
  std::vector<std::filesystem::path> files;
  const char* only = std::getenv("KY_SOLVER_PUZZLES");
  for (const auto& entry : std::filesystem::directory_iterator(KY_BENCH_GAME_DIR "Puzzles"))
    if (Chosen(entry.path().filename().string(), only ? only : "")) files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  std::printf("%d scrambles of %d random turns a puzzle; times as a share of one turn's animation\n",
              scrambles, StartScrambleTurns);
  std::printf("%-24s %8s %6s %5s %6s %5s %5s %7s %6s | %6s %6s | %6s %6s | %6s %8s %7s %8s\n", "puzzle",
              "solved", "mean", "max", "bound", "count", "ratio", "optimal", "quick", "hint50", "hint99",
              "plan50", "plan99", "replay", "tables", "build", "memory");
  double longestBuild = 0, allBuilds = 0, slowestHint = 0;
  std::string longestName, slowestName;
  for (const auto& file : files) {
    TPuzzle loaded;
    loaded.LoadFromFile(file.string());
    const TPuzzleTurns puzzle = PuzzleTurns(loaded);
    const auto began = TClock::now();
    const TSolver solver(puzzle);
    const std::chrono::duration<double> build = TClock::now() - began;
    const std::size_t bytes = solver.MemoryBytes();
    const TFigures f = Measure(solver, puzzle, scrambles);
    const int counting = std::max(1, CountingBound(solver.Turns(), solver.Classes()));
    std::printf("%-24s %4d/%-3d %6.1f %5zu %6.1f %5d %5.2f %6.0f%% %6.1f | %6.3f %6.3f | %6.3f %6.3f | %6d "
                "%8s %6.2fs "
                "%6.1fMB\n",
                file.stem().c_str(), f.Solved, scrambles, f.MeanLength, f.LongestPlan, f.MeanBound, counting,
                f.MeanLength / counting, 100.0 * f.Optimal / scrambles, f.QuickMeanLength, f.HintMedian,
                f.HintWorst, f.PlanMedian, f.PlanWorst, StartScrambleTurns,
                solver.Exact() ? "exact" : "patterns", build.count(), static_cast<double>(bytes) / 1e6);
    std::fflush(stdout);
    allBuilds += build.count();
    if (build.count() >= longestBuild) {
      longestBuild = build.count();
      longestName = file.stem().string();
    }
    if (f.HintWorst >= slowestHint) {
      slowestHint = f.HintWorst;
      slowestName = file.stem().string();
    }
  }
  std::printf("solver/longest_table_build_cpu_s  %8.2f   (%s; target at most 2)\n", longestBuild,
              longestName.c_str());
  std::printf("solver/all_table_builds_cpu_s     %8.2f   (%zu puzzles; target at most 10)\n", allBuilds,
              files.size());
  std::printf("solver/slowest_hint99_turns       %8.3f   (%s, of one turn's animation; target at most 0.5)\n",
              slowestHint, slowestName.c_str());
  const char* large = std::getenv("KY_SOLVER_LARGE_SCRAMBLES");
  if (const int count = large ? std::max(0, std::atoi(large)) : 5; count > 0) ReportLargeDesigns(count);
  return 0;
}
