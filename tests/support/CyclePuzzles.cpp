/*
 * Builds solver test puzzles whose every turn is one cycle of positions. Unturned sets the
 * position count, turns per revolution and starting colours. Each maker then adds one turn per
 * cycle through AddCycleTurn, which appends a pair of 256-entry tables, one for each direction.
 * EightRingsOf32 links its rings by reusing two positions of the ring before. RandomCycles draws
 * its cycles from a std::mt19937 seeded with the given seed.
 */
#include "support/CyclePuzzles.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// A puzzle of positions positions, their colours given, and no turns yet.
TPuzzleTurns Unturned(int positions, const std::vector<int>& colors, int turnsPerRevolution) {
  TPuzzleTurns puzzle;
  puzzle.PositionCount = positions;
  puzzle.TurnsPerRevolution = turnsPerRevolution;
  // Positions count from 1, so colors[0] colours position 1 and entry 0 of InitialColors is left
  // as it was.
  for (int p = 1; p <= positions; ++p)
    puzzle.InitialColors[p] = static_cast<uint8_t>(colors[p - 1]);
  return puzzle;
}

} // namespace

void AddCycleTurn(TPuzzleTurns& puzzle, const std::vector<int>& cycle) {
  auto& tables = puzzle.Tables.emplace_back();
  // Both tables start as the identity, so positions outside the cycle keep their colour. For cycle
  // {3, 7, 9}, table 0 sets entry 7 to 3, 9 to 7 and 3 to 9, and table 1 sets entry 3 to 7, 7 to 9
  // and 9 to 3.
  for (int k = 0; k < 256; ++k)
    tables[0][k] = tables[1][k] = static_cast<uint8_t>(k);
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    const int from = cycle[i], to = cycle[(i + 1) % cycle.size()];
    tables[0][to] = static_cast<uint8_t>(from);
    tables[1][from] = static_cast<uint8_t>(to);
  }
}

TPuzzleTurns EightRingsOf32() {
  std::vector<std::vector<int>> rings(8, std::vector<int>(32));
  int next = 1;
  for (int r = 0; r < 8; ++r)
    for (int s = 0; s < 32; ++s) {
      // Slots 0 and 8 are the previous ring's slots 24 and 16: the two places where they cross.
      if (r > 0 && s == 0)
        rings[r][s] = rings[r - 1][24];
      else if (r > 0 && s == 8)
        rings[r][s] = rings[r - 1][16];
      else
        rings[r][s] = next++;
    }
  // Ring 0 takes 32 new numbers and each of the seven others takes 30, so positions is 32 + 7 x 30
  // = 242.
  const int positions = next - 1;
  std::vector<int> colors;
  for (int p = 0; p < positions; ++p)
    colors.push_back(1 + p * 9 / positions);
  TPuzzleTurns puzzle = Unturned(positions, colors, 32);
  for (const auto& ring : rings)
    AddCycleTurn(puzzle, ring);
  return puzzle;
}

TPuzzleTurns RandomCycles(int circles, int length, uint32_t seed) {
  std::vector<int> colors(255);
  for (int p = 0; p < 255; ++p)
    colors[p] = 1 + p % 7;
  TPuzzleTurns puzzle = Unturned(255, colors, 16);
  std::mt19937 random(seed);
  for (int c = 0; c < circles; ++c) {
    std::vector<int> cycle(255);
    std::iota(cycle.begin(), cycle.end(), 1);
    std::shuffle(cycle.begin(), cycle.end(), random);
    // Keeps only the first entries of the shuffled positions, so the cycle repeats no position. A
    // length of 1 becomes 2, and 300 becomes 255.
    cycle.resize(std::clamp(length, 2, 255));
    AddCycleTurn(puzzle, cycle);
  }
  return puzzle;
}
