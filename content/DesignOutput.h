#pragma once
// What a design becomes: a puzzle file for each of its puzzles and a skin folder for each of the
// game's looks, laid out as the game folder keeps them (Puzzles/, Skins/Look.N/).

#include "content/Design.h"

#include <cstdint>
#include <string>
#include <vector>

class TSkinPainter;

struct TBuiltPuzzle {
  std::string FileName; // "08-Twins-Rainbow.KYP", or "Twins-Rainbow.KYP" for a puzzle without a rank
  std::vector<uint8_t> Bytes;
};

// "08-Twins-Rainbow.KYP": the rank, when the puzzle has one, sorts the file among the others.
std::string PuzzleFileName(const TDesign& design, const TPuzzleDesign& puzzle);

// Proves the design (its geometry, every puzzle's colours) and returns its puzzle files; raises
// EDesign naming the line at fault. Nothing is written.
std::vector<TBuiltPuzzle> BuildPuzzles(const TDesign& design);

// The skin folders a design gets: "Glass.N", "Wood.N".
std::vector<std::string> SkinFolderNames(const TDesign& design);

// Builds everything first, then writes the puzzles and the skins below folder (ending in "/"). A design
// that cannot be built leaves the folder untouched. Returns the puzzles written.
std::vector<TBuiltPuzzle> WriteDesign(const TDesign& design, const std::string& folder);

// One skin folder (created if needed): Skin.txt and three pictures for every frame.
void WriteSkinFolder(const TSkinPainter& painter, int frameCount, const std::string& folder);

void WriteFileBytes(const std::string& fileName, const void* data, std::size_t size);
