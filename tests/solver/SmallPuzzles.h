#pragma once
// Small puzzles made by hand for the solver's tests: circles as cycles of positions, the anticlockwise
// table the reverse of the clockwise one.

#include "model/kyPuzzleTurns.h"
#include "support/CyclePuzzles.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

// A puzzle's colours, position by position (index 0 unused).
using TColors = std::array<uint8_t, 256>;

inline TPuzzleTurns SmallPuzzle(int positions, std::initializer_list<std::vector<int>> circles,
                                std::vector<int> colors) {
  TPuzzleTurns puzzle;
  puzzle.PositionCount = positions;
  puzzle.TurnsPerRevolution = 4;
  for (const std::vector<int>& cycle : circles)
    AddCycleTurn(puzzle, cycle);
  for (int p = 1; p <= positions; ++p)
    puzzle.InitialColors[p] = static_cast<uint8_t>(colors[p - 1]);
  return puzzle;
}

inline std::array<uint8_t, 256> Turned(const TPuzzleTurns& puzzle,
                                       const std::vector<std::pair<int, int>>& turns) {
  std::array<uint8_t, 256> colors = puzzle.InitialColors;
  for (auto [circle, direction] : turns) {
    const std::array<uint8_t, 256> before = colors;
    for (int k = 1; k <= puzzle.PositionCount; ++k)
      colors[k] = before[puzzle.Tables[circle - 1][direction][k]];
  }
  return colors;
}

// The fewest turns to solved from every colour table that turns reach, by a breadth-first search over
// the tables themselves: it shares nothing with the solver's numbering.
inline std::map<TColors, int> AllDistances(const TPuzzleTurns& puzzle) {
  std::map<TColors, int> distance{{puzzle.InitialColors, 0}};
  std::vector<TColors> queue{puzzle.InitialColors};
  for (std::size_t i = 0; i < queue.size(); ++i)
    for (int c = 1; c <= puzzle.CircleCount(); ++c)
      for (int d = 0; d < 2; ++d) {
        TColors turned = queue[i];
        for (int k = 1; k <= puzzle.PositionCount; ++k)
          turned[k] = queue[i][puzzle.Tables[c - 1][1 - d][k]];
        if (distance.emplace(turned, distance[queue[i]] + 1).second) queue.push_back(turned);
      }
  return distance;
}
