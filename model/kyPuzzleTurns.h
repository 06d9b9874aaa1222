#pragma once
// What a puzzle's turns do, as plain tables: the part of a loaded puzzle that a solver or an analysis
// needs, without pictures, skins or windows.

#include <array>
#include <cstdint>
#include <vector>

struct TPuzzleTurns {
  // Positions are 1..PositionCount.
  int PositionCount = 0;
  // One full revolution of a circle takes this many turns.
  int TurnsPerRevolution = 0;
  // Tables[c - 1][d] is the turn table of circle c in direction d (0 clockwise, 1 anticlockwise):
  // entry k names the position whose colour moves to position k.
  std::vector<std::array<std::array<uint8_t, 256>, 2>> Tables;
  // The colour each position holds when the puzzle is solved; entry 0 is no position.
  std::array<uint8_t, 256> InitialColors{};

  int CircleCount() const { return static_cast<int>(Tables.size()); }
};
