// Resident memory over a long session: the game of the soak test (open, Start, random turns, Show,
// Skin, the next puzzle) played headlessly for 10,000 turns and 500 skin changes. The baseline is the
// resident size after the first game, when every cache the game keeps has been filled once; the
// figures are the growth after it ("growth_KiB", target under 1024) and that growth as a ratio of the
// baseline ("growth_ratio").

#include "platform/backend/Audio.h"
#include "puzzle/kyPuzzle.h"
#include "soak/SoakGame.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr int Turns = 10000;
constexpr int SkinChanges = 500;
constexpr int TurnsPerGame = Turns / SkinChanges; // one skin change a game

// Resident set size in KiB, from the kernel's count of resident pages.
double ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

void PlayGame(TSoakGame& game) {
  game.OpenNext();
  game.Start();
  for (int turn = 0; turn < TurnsPerGame && game.Main().Puzzle()->Tangled(); ++turn)
    game.TurnRandomCircle();
  game.HoldShow();
  game.ChangeSkin();
  if (!game.Errors().empty()) throw std::runtime_error("the game reported: " + game.Errors().front());
}

void ResidentMemory(benchmark::State& state) {
  SetAudioService(nullptr);
  for (auto _ : state) {
    TSoakGame game(KY_BENCH_GAME_DIR);
    PlayGame(game);
    const double baseline = ResidentKiB();
    double peak = baseline;
    for (int g = 1; g < SkinChanges; ++g) {
      PlayGame(game);
      peak = std::max(peak, ResidentKiB());
    }
    const double end = ResidentKiB();
    state.counters["baseline_KiB"] = baseline;
    state.counters["growth_KiB"] = end - baseline;
    state.counters["peak_growth_KiB"] = peak - baseline;
    state.counters["growth_ratio"] = (end - baseline) / baseline;
  }
}
BENCHMARK(ResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
