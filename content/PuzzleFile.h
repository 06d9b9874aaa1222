#pragma once
// Writing puzzle files: the byte layout the game reads, with the turn tables of a version-1 file
// scrambled by the colour mask.

#include "content/BaseGeometry.h"

#include <cstdint>
#include <vector>

// The whole file for a puzzle of the given base and solved colour order. Version 1 files have entries
// 1..N of every turn table XORed with TableMask(initialColors) (model/kyTableMask.h); other versions are
// stored plain.
std::vector<uint8_t> EncodePuzzleFile(const TBaseGeometry& base, const TTable256& initialColors,
                                      uint8_t edition = 1, uint8_t version = 1);
