// The solver on every bundled puzzle, from 200 scrambles made as Start makes them (a thousand random
// turns, then the scramble's own, from fixed seeds so that runs compare). Prints, per puzzle: plans that
// solve, their mean and largest length, the share proved optimal, the time to a plan as a share of one
// turn's animation (2000 / TurnsPerRevolution ms; a hint needs the plan's first turn, which comes with
// the whole plan), the length of replaying the scramble backwards (what comparable games do), and how
// long the puzzle's tables take to build and how much memory they hold.
//
// KY_SOLVER_SCRAMBLES sets the number of scrambles (200).

#include "platform/rtl/Random.h"
#include "puzzle/kyPuzzle.h"
#include "puzzle/kyPuzzleTurns.h"
#include "solver/Solver.h"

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

// As Start: a thousand silent random turns, then the scramble's ten turns a frame for at least 1750 ms
// at 30 ms a frame, drawn from the run time's generator (the direction before the circle).
constexpr int ScrambleTurns = 1000 + 590;

std::array<uint8_t, 256> Scrambled(const TPuzzleTurns& puzzle, uint64_t seed) {
  RandSeed(seed);
  std::array<uint8_t, 256> colors = puzzle.InitialColors;
  for (int i = 0; i < ScrambleTurns; ++i) {
    const int direction = Random() < 0.5 ? 1 : 0;
    const int circle = 1 + Random(puzzle.CircleCount());
    const std::array<uint8_t, 256> before = colors;
    for (int k = 1; k <= puzzle.PositionCount; ++k)
      colors[k] = before[puzzle.Tables[circle - 1][direction][k]];
  }
  return colors;
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())));
  return values[at];
}

struct TFigures {
  int Solved = 0;
  double MeanLength = 0;
  std::size_t LongestPlan = 0;
  int Optimal = 0;
  double MedianShare = 0, WorstShare = 0; // of one turn's animation; WorstShare at the 99th percentile
};

TFigures Measure(const TSolver& solver, const TPuzzleTurns& puzzle, int scrambles) {
  TFigures figures;
  const double turnMs = 2000.0 / puzzle.TurnsPerRevolution;
  std::vector<double> shares;
  std::size_t total = 0;
  for (int s = 0; s < scrambles; ++s) {
    const std::array<uint8_t, 256> start = Scrambled(puzzle, 1000 + static_cast<uint64_t>(s));
    const auto began = TClock::now();
    const TSolveResult result = solver.Solve(start);
    const std::chrono::duration<double, std::milli> took = TClock::now() - began;
    shares.push_back(took.count() / turnMs);
    if (result.Status != TSolveResult::TStatus::Solved) continue;
    // Played through the model's own turns, as the game will.
    TState check = solver.Classes().StateOf(start, puzzle.PositionCount);
    solver.Turns().Apply(check, result.Plan);
    if (check != solver.Classes().Goal()) continue;
    ++figures.Solved;
    figures.Optimal += result.Optimal;
    total += result.Plan.size();
    figures.LongestPlan = std::max(figures.LongestPlan, result.Plan.size());
  }
  figures.MeanLength = figures.Solved ? static_cast<double>(total) / figures.Solved : 0;
  figures.MedianShare = Percentile(shares, 0.5);
  figures.WorstShare = Percentile(shares, 0.99);
  return figures;
}

} // namespace

int main() {
  const char* count = std::getenv("KY_SOLVER_SCRAMBLES");
  const int scrambles = count ? std::max(1, std::atoi(count)) : 200;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(KY_BENCH_GAME_DIR "Puzzles"))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  std::printf("%d scrambles of %d random turns a puzzle; times as a share of one turn's animation\n", scrambles, ScrambleTurns);
  std::printf("%-26s %8s %9s %7s %8s %8s %8s %8s %10s %8s %9s\n", "puzzle", "solved", "mean", "max", "optimal",
              "median", "p99", "replay", "tables", "build", "memory");
  for (const auto& file : files) {
    TPuzzle loaded;
    loaded.LoadFromFile(file.string());
    const TPuzzleTurns puzzle = PuzzleTurns(loaded);
    const auto began = TClock::now();
    const TSolver solver(puzzle);
    const std::chrono::duration<double> build = TClock::now() - began;
    const std::size_t bytes = solver.Exact() ? solver.Exact()->MemoryBytes() : solver.Patterns()->MemoryBytes();
    const TFigures f = Measure(solver, puzzle, scrambles);
    std::printf("%-26s %4d/%-3d %9.1f %7zu %7.0f%% %8.3f %8.3f %8d %10s %7.2fs %7.1fMB\n", file.stem().c_str(), f.Solved,
                scrambles, f.MeanLength, f.LongestPlan, 100.0 * f.Optimal / scrambles, f.MedianShare, f.WorstShare,
                ScrambleTurns, solver.Exact() ? "exact" : "patterns", build.count(), static_cast<double>(bytes) / 1e6);
    std::fflush(stdout);
  }
  return 0;
}
