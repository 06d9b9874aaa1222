/*
 * Reads a frame's position count, its circle count and, for each circle in turn, the circle's own
 * data followed by its two turn tables. It then serves those tables for lookup, for unmasking and
 * for applying to a colour table. XorTables works on the tables as read and uses the position
 * count read with them. Permute applies the tables as they stand, masked or not.
 */
#include "puzzle/kyFrame.h"

#include "platform/rtl/ByteFile.h"

void TFrame::ReadData(TByteFile& file) {
  FPositionCount = file.ReadByte();
  FCircleCount = file.ReadByte();
  for (int i = 1; i <= FCircleCount; ++i) {
    // A ninth circle has no place: storing it raises the range error with eight circles read.
    std::unique_ptr<TCircle>& slot = FCircles[i];
    slot = std::make_unique<TCircle>();
    slot->ReadData(file);
    // Direction 0 comes before direction 1, each table read whole (Count bytes), entry 0 and the
    // entries above the position count included.
    for (int d = 0; d <= 1; ++d) {
      TByteTable<>& table = FTurnTables[i][d];
      file.Read(table.Data(), table.Count);
    }
  }
}

TCircle& TFrame::Circle(int number) {
  if (!HasCircle(number)) throw ERangeError();
  return *FCircles[number];
}

const TCircle& TFrame::Circle(int number) const {
  if (!HasCircle(number)) throw ERangeError();
  return *FCircles[number];
}

bool TFrame::HasCircle(int number) const {
  return FCircles.InRange(number) && FCircles[number] != nullptr;
}

const TByteTable<>& TFrame::TurnTable(int circle, TTurnDirection direction) const {
  return FTurnTables[circle][static_cast<int>(direction)];
}

void TFrame::XorTables(uint8_t mask) {
  // Circles are read in order from 1, so stopping at the first one never read still covers every
  // circle a stopped read left.
  for (int c = 1; c <= MaxCircles && HasCircle(c); ++c) {
    for (TByteTable<>& table : FTurnTables[c]) {
      for (int k = 1; k <= FPositionCount; ++k)
        table[k] ^= mask;
    }
  }
}

void TFrame::Permute(TByteTable<>& table, int circle, TTurnDirection direction) const {
  const TByteTable<>& turn = TurnTable(circle, direction);
  // The copy matters for a cycle: with turn[1] = 2 and turn[2] = 1, writing in place would set
  // table[2] from the already overwritten table[1] and lose position 1's colour.
  const TByteTable<> before = table;
  for (int k = 1; k <= FPositionCount; ++k)
    table[k] = before[turn[k]];
}
