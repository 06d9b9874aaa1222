#pragma once
// What the row loops of composing share (kyCircleComposition.cpp): the composition resolved once, a
// row's pictures and how to step them, the one-at-a-time and portable loops that finish a row, and
// the x86 loops (kyCircleCompositionX86.cpp) that ComposeCircle dispatches to. Only those two files
// include it.

#include "puzzle/kyCircleComposition.h"

#include <cstddef>
#include <cstdint>

// What every row loop needs: the colour code of every label, each looked up once per composition, the
// background colour and the shade. All 256 labels are resolved up front: a lookup only reads three
// byte tables and cannot fail, so resolving a label that no pixel carries changes nothing, and the row
// loops read plain codes.
struct TComposeSetup {
  explicit TComposeSetup(const TCircleComposition& layers)
      : Back{GetBValue(layers.BackColor), GetGValue(layers.BackColor), GetRValue(layers.BackColor)},
        Shaded(layers.Shade != NoShade), Level(Shaded ? static_cast<uint8_t>(layers.Shade) : 0) {
    // Byte indexes are always in range, so the unchecked storage is safe here.
    const uint8_t* slotTable = layers.SlotTable->Data();
    const uint8_t* slots = layers.Slots->Data();
    const uint8_t* colors = layers.Colors->Data();
    for (int label = 0; label < 256; ++label)
      Codes[label] = colors[slots[slotTable[label]]];
  }

  uint8_t Codes[256];
  uint8_t Back[3]; // blue, green, red
  bool Shaded;
  uint8_t Level;
};

// One row's pictures from the cell's first column; Erase is nullptr when nothing is erased.
struct TRowPictures {
  const uint8_t* Pict;
  const uint8_t* Alfa;
  const uint8_t* Beta;
  const uint8_t* Erase;
};

// How far each picture's next row lies.
struct TPicturePitches {
  std::ptrdiff_t Pict, Alfa, Beta, Erase;

  void Advance(TRowPictures& in) const {
    in.Pict += Pict;
    in.Alfa += Alfa;
    in.Beta += Beta;
    if (in.Erase != nullptr) in.Erase += Erase;
  }
};

// Pixels from..to-1 of a row, one at a time: the tail the vector loops leave.
void ComposePixels(uint8_t* row, int from, int to, const TRowPictures& in, const TComposeSetup& setup);
// Pixels from..cell-1 of a row that a wider loop left: the portable loop, then one at a time.
void ComposeRest(uint8_t* row, int from, int cell, const TRowPictures& in, const TComposeSetup& setup);

// The x86 loops over a whole cell, and whether the processor has what they need; on other processors
// they are never asked for.
bool HasAvx2();
bool HasAvx512();
void ComposeCellWide(uint8_t* row, std::ptrdiff_t rowBytes, int cell, const TRowPictures& in,
                     const TPicturePitches& pitches, const TComposeSetup& setup);
void ComposeCell512Any(uint8_t* row, std::ptrdiff_t rowBytes, int cell, const TRowPictures& in,
                       const TPicturePitches& pitches, const TComposeSetup& setup);
