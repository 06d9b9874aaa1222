#pragma once
// One rotatable circle: where it stands on the base's lattice and which position each of its slots shows.

#include "model/kyObject.h"
#include "platform/rtl/CheckedArray.h"

#include <cstdint>

class TCircle : public TkyObject {
public:
  void ReadData(TByteFile& file) override;

  // Read from the file.
  int8_t LatticeU = 0;
  int8_t LatticeV = 0;
  uint8_t Spare = 0;
  // Slots[s] is the position shown in slot s; entry 0 is what an unlisted picture label resolves to.
  TByteTable<> Slots;

  // Drawing state, rebuilt from the skin: the pixel position of the circle's square cell inside the
  // puzzle picture, and the frame index last drawn for it (its opacity picture erases that frame).
  int32_t Left = 0;
  int32_t Top = 0;
  int8_t LastFrame = 0;
};
