#pragma once
// The puzzles the game ships with, from easy (two rings, two colours) to hard (seven rings, seven
// colours), and their solved colour orders.

#include "content/BaseGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

// Colour codes: bit 0 lights red, bit 1 green, bit 2 blue.
enum TColourCode : uint8_t {
  ccRed = 1,
  ccGreen = 2,
  ccYellow = 3,
  ccBlue = 4,
  ccMagenta = 5,
  ccCyan = 6,
  ccWhite = 7
};

// The tracks and hubs of every ring show colour table entry 0 (slot 0 of every circle is position 0),
// which no turn ever moves.
constexpr uint8_t TrackColour = ccWhite;

struct TBundledPuzzle {
  std::string FileName; // "01-Twins-Easy.KYP"
  uint8_t BaseNumber = 0;
  // The colour of position p (1..N) in solved order.
  uint8_t (*Colour)(const TBaseGeometry& base, int p) = nullptr;
};

std::vector<TBundledPuzzle> BundledPuzzles();

// The full 256-entry table: entry 0 the track colour, 1..N the puzzle's colours, the rest 0.
TTable256 SolvedColours(const TBundledPuzzle& puzzle, const TBaseGeometry& base);
