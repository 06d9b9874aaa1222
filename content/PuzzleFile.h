#pragma once
// Writing puzzle files: the byte layout the game reads, with the turn tables of a version-1 file
// scrambled by the colour mask.

#include "content/BaseGeometry.h"

#include <cstdint>
#include <vector>

// The mask that scrambles a version-1 file's turn tables: the sum of all 256 colour bytes, modulo 256.
uint8_t ColourMask(const TTable256& initialColors);

// The whole file for a puzzle of the given base and solved colour order. Version 1 files have entries
// 1..N of every turn table XORed with ColourMask(initialColors); other versions are stored plain.
std::vector<uint8_t> EncodePuzzleFile(const TBaseGeometry& base, const TTable256& initialColors,
                                      uint8_t edition = 1, uint8_t version = 1);
