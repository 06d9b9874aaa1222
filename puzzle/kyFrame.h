#pragma once
// The circles of a puzzle and their turn tables. For circle c and direction d, entry k of the turn
// table names the position whose colour moves to position k when c turns in direction d. Positions
// are 1..PositionCount; entry 0 and the entries above PositionCount are not positions.

#include "model/kyObject.h"
#include "model/kyTurn.h"
#include "platform/rtl/CheckedArray.h"
#include "puzzle/kyCircle.h"

#include <cstdint>
#include <memory>

class TFrame : public TkyObject {
public:
  static constexpr int MaxCircles = 8;

  void ReadData(TByteFile& file) override;

  uint8_t PositionCount() const { return FPositionCount; }
  // The count the file gives. After a read that stopped early fewer circles exist; asking for one that
  // does not raises the range error.
  uint8_t CircleCount() const { return FCircleCount; }
  // Circles 1..8; a number outside that range, or of a circle that was never read, is a range error.
  TCircle& Circle(int number);
  const TCircle& Circle(int number) const;
  bool HasCircle(int number) const;

  // The turn table of circle 1..8 in a direction; a circle number outside 1..8 is a range error.
  const TByteTable<>& TurnTable(int circle, TTurnDirection direction) const;

  // XORs entries 1..PositionCount of both tables of every read circle with mask; doing it twice with
  // the same mask gives the stored bytes back.
  void XorTables(uint8_t mask);

  // One turn of circle 1..8 applied to a colour table as one simultaneous rearrangement: every entry
  // 1..PositionCount is taken from a copy of the table as it was before the turn. Entry 0 and the
  // entries above PositionCount are left alone. Tables that are not permutations are applied as they
  // are; every entry is a byte, so no read leaves the table.
  void Permute(TByteTable<>& table, int circle, TTurnDirection direction) const;

private:
  using TTablePair = TCheckedArray<TByteTable<>, 0, 1>;

  uint8_t FPositionCount = 0;
  uint8_t FCircleCount = 0;
  TCheckedArray<std::unique_ptr<TCircle>, 1, MaxCircles> FCircles;
  TCheckedArray<TTablePair, 1, MaxCircles> FTurnTables;
};
