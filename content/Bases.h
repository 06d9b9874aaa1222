#pragma once
// The puzzle bases the game ships with.

#include "content/BaseGeometry.h"

#include <vector>

// Twins (two rings), Triangle (three), Square (four), Flower (seven), with base numbers 1 to 4.
std::vector<TBaseDesign> BundledBases();
