// Resident memory over a long session: the game of the soak test (open, Start, random turns, Show,
// Skin, the next puzzle) played headlessly for 10,000 turns and 500 skin changes, every bundled
// puzzle opened many times; the player lets the solver finish the tables before playing on. The baseline is
// the resident size once every puzzle has been played once, when every cache the game keeps has been filled
// once (the solver keeps the tables of puzzles opened before, within its cap); the growth is the resident
// size at the end of the last whole round through the puzzles against it. Prints the growth (target under
// 1024 KiB) and the peak over the whole session against the baseline (target 64 MiB).
//
// KY_SOAK_GAMES sets the number of games: 72 (four rounds), so that `make bench` stays short; 500 for
// the whole session.

#include "platform/backend/Audio.h"
#include "puzzle/kyPuzzle.h"
#include "soak/SoakGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Turns = 10000;
constexpr int SkinChanges = 500;
constexpr int TurnsPerGame = Turns / SkinChanges; // one skin change a game

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM").
double StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1);
  throw std::runtime_error("no " + field + " in /proc/self/status");
}

// Waits until the solver's thread rests, as a player who looks at the puzzle for a moment lets it:
// the process spends less than a fiftieth of its time computing for a while.
void WaitForRest() {
  const auto cpu = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
  for (int calm = 0; calm < 2;) {
    const double before = cpu();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    calm = cpu() - before < 0.002 ? calm + 1 : 0;
  }
}

void PlayGame(TSoakGame& game) {
  game.OpenNext();
  WaitForRest(); // the tables built
  game.Start();
  for (int turn = 0; turn < TurnsPerGame && game.Main().Puzzle()->Tangled(); ++turn)
    game.TurnRandomCircle();
  game.HoldShow();
  game.ChangeSkin();
  if (!game.Errors().empty()) throw std::runtime_error("the game reported: " + game.Errors().front());
}

int PuzzleCount() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KY_BENCH_GAME_DIR "Puzzles"))
    count += entry.path().extension() == ".KYP";
  return count;
}

} // namespace

int main() {
  SetAudioService(nullptr);
  const char* games = std::getenv("KY_SOAK_GAMES");
  const int total = games ? std::atoi(games) : 72;
  const int round = PuzzleCount();
  if (total < 2 * round) {
    std::printf("memory: %d games are fewer than two rounds of %d puzzles; nothing measured\n", total, round);
    return 0;
  }
  const auto began = std::chrono::steady_clock::now();
  TSoakGame game(KY_BENCH_GAME_DIR);
  double baseline = 0, end = 0;
  const int lastRoundEnd = total / round * round;
  for (int g = 1; g <= total; ++g) {
    PlayGame(game);
    if (g == round || g == lastRoundEnd) {
      WaitForRest(); // the par's plan found
      (g == round ? baseline : end) = StatusKiB("VmRSS");
    }
  }
  const double peak = StatusKiB("VmHWM");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("memory/soak_games                 %8d   (%d puzzles a round, %.0f s)\n", total, round,
              seconds);
  std::printf("memory/baseline_KiB               %8.0f   (after the first round)\n", baseline);
  std::printf(
      "memory/soak_growth_KiB            %8.0f   (after round %d against round 1; target under 1024)\n",
      end - baseline, lastRoundEnd / round);
  std::printf("memory/soak_peak_growth_MiB       %8.1f   (the session's peak against the baseline; target "
              "within 64)\n",
              (peak - baseline) / 1024);
  return 0;
}
