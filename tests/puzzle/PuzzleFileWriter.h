#pragma once
// Writes small puzzle files for the tests: the caller gives the plain turn tables, and the writer
// stores them as a version-1 file does, entries 1..N XORed with the sum of the colour table.

#include "model/kyTableMask.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

using TRawTable = std::array<uint8_t, 256>;

struct TRawCircle {
  int8_t U = 0;
  int8_t V = 0;
  uint8_t Spare = 0;
  TRawTable Slots{};
  TRawTable Clockwise{};
  TRawTable Anticlockwise{};
};

struct TRawPuzzle {
  uint8_t Edition = 1;
  uint8_t Version = 1;
  uint8_t BaseNumber = 3;
  uint8_t TurnsPerRevolution = 6;
  uint8_t Spare = 0;
  uint8_t SlotCount = 3;
  uint8_t PositionCount = 0;
  std::vector<TRawCircle> Circles;
  TRawTable InitialColors{};
};

// Every entry names itself: a position not on a circle keeps its colour.
inline TRawTable IdentityTable() {
  TRawTable table{};
  for (int k = 0; k < 256; ++k)
    table[k] = static_cast<uint8_t>(k);
  return table;
}

// The table that moves the colour of each listed position to the next one, the last to the first.
inline TRawTable CycleTable(std::initializer_list<uint8_t> cycle) {
  TRawTable table = IdentityTable();
  const std::vector<uint8_t> order(cycle);
  for (std::size_t i = 0; i < order.size(); ++i)
    table[order[(i + 1) % order.size()]] = order[i];
  return table;
}

inline std::vector<uint8_t> PuzzleFileBytes(const TRawPuzzle& puzzle) {
  std::vector<uint8_t> bytes{
      puzzle.Edition, puzzle.Version,   puzzle.BaseNumber,    puzzle.TurnsPerRevolution,
      puzzle.Spare,   puzzle.SlotCount, puzzle.PositionCount, static_cast<uint8_t>(puzzle.Circles.size())};
  const uint8_t mask = puzzle.Version == 1 ? TableMask(puzzle.InitialColors) : 0;
  auto appendTable = [&](const TRawTable& table, bool scrambled) {
    for (int k = 0; k < 256; ++k)
      bytes.push_back(scrambled && k >= 1 && k <= puzzle.PositionCount ? table[k] ^ mask : table[k]);
  };
  for (const TRawCircle& circle : puzzle.Circles) {
    bytes.push_back(static_cast<uint8_t>(circle.U));
    bytes.push_back(static_cast<uint8_t>(circle.V));
    bytes.push_back(circle.Spare);
    appendTable(circle.Slots, false);
    appendTable(circle.Clockwise, true);
    appendTable(circle.Anticlockwise, true);
  }
  appendTable(puzzle.InitialColors, false);
  return bytes;
}

// Two circles over six positions: circle 1 cycles 1 -> 2 -> 3, circle 2 cycles 3 -> 4 -> 5 -> 6. The
// entries that are not positions hold marks that no unscrambling may touch.
inline TRawPuzzle SamplePuzzle() {
  TRawPuzzle puzzle;
  puzzle.PositionCount = 6;
  TRawCircle first;
  first.U = -1;
  first.V = 2;
  first.Spare = 7;
  first.Slots = IdentityTable();
  first.Clockwise = CycleTable({1, 2, 3});
  first.Anticlockwise = CycleTable({3, 2, 1});
  TRawCircle second = first;
  second.U = 1;
  second.V = 0;
  second.Clockwise = CycleTable({3, 4, 5, 6});
  second.Anticlockwise = CycleTable({6, 5, 4, 3});
  for (TRawCircle* circle : {&first, &second}) {
    circle->Clockwise[0] = circle->Anticlockwise[0] = 0xAB;
    circle->Clockwise[7] = circle->Anticlockwise[200] = 0xCD;
  }
  puzzle.Circles = {first, second};
  puzzle.InitialColors = {0, 1, 1, 2, 3, 4, 255};
  puzzle.InitialColors[255] = 9; // outside the positions, still counted by the mask
  return puzzle;
}
