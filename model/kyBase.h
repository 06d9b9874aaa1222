#pragma once
// The geometry family shared by a puzzle and the skins that can draw it: four bytes of the puzzle file.

#include "model/kyObject.h"

#include <cstdint>

class TBase : public TkyObject {
public:
  void ReadData(TByteFile& file) override;

  // Selects the skin folders: their names end in "." and this number.
  uint8_t BaseNumber = 0;
  // Turns in one full revolution of a circle; a turn lasts 2000 / TurnsPerRevolution milliseconds.
  uint8_t TurnsPerRevolution = 0;
  uint8_t Spare = 0;
  // Labels on each slot-table line of a skin description.
  uint8_t SlotCount = 0;
};
