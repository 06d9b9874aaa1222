#pragma once
// The designs of the puzzles the game ships with, from content/designs/: the build keeps their text
// in the program, so the game folder and the tests are made from the same files a maker would write.

#include "content/Design.h"

#include <string>
#include <vector>

struct TDesignText {
  const char* FileName; // "Twins.txt"
  const char* Text;
};

// Every file of content/designs/, by name; written by the build.
const std::vector<TDesignText>& BundledDesignTexts();

// Each of them read (in the order of their file names).
std::vector<TDesign> BundledDesigns();

// Their bases, and every puzzle with its base and its colour table (entry 0 the track colour).
std::vector<TBaseDesign> BundledBases();
struct TBundledPuzzle {
  std::string FileName; // "01-Twins-Easy.KYP"
  TBaseDesign Base;
  TTable256 Colours;
};
std::vector<TBundledPuzzle> BundledPuzzles();
