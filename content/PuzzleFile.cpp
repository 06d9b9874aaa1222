/*
 * Builds a puzzle file's bytes in one pass: an eight-byte header, then for each circle its two
 * lattice offsets, a spare byte, its 256-entry slot table and its two turn tables, then the
 * 256-entry colour table. Only version 1 scrambles the turn tables.
 */
#include "content/PuzzleFile.h"

#include "model/kyTableMask.h"

std::vector<uint8_t> EncodePuzzleFile(const TBaseGeometry& base, const TTable256& initialColors,
                                      uint8_t edition, uint8_t version) {
  const TBaseDesign& design = base.Design();
  int n = base.PositionCount();
  // For any version other than 1 the mask is 0, so the XOR below leaves the turn tables unchanged.
  uint8_t mask = version == 1 ? TableMask(initialColors) : 0;

  std::vector<uint8_t> out;
  // 264 is the 8-byte header plus the 256-byte colour table; 771 is each circle's 3 bytes plus
  // three 256-byte tables.
  out.reserve(264 + 771 * static_cast<std::size_t>(base.CircleCount()));
  out.push_back(edition);
  out.push_back(version);
  out.push_back(design.BaseNumber);
  out.push_back(static_cast<uint8_t>(design.Places)); // TurnsPerRevolution: one turn is one place
  out.push_back(0);                                   // spare
  out.push_back(static_cast<uint8_t>(design.Places)); // SlotCount
  out.push_back(static_cast<uint8_t>(n));
  out.push_back(static_cast<uint8_t>(base.CircleCount()));
  for (int c = 1; c <= base.CircleCount(); ++c) {
    const TLatticePoint& l = design.Circles[static_cast<std::size_t>(c - 1)];
    // The int8_t step stores a negative offset as its two's-complement byte, so -1 becomes 255.
    out.push_back(static_cast<uint8_t>(static_cast<int8_t>(l.U)));
    out.push_back(static_cast<uint8_t>(static_cast<int8_t>(l.V)));
    out.push_back(0);
    const TTable256& slots = base.Slots(c);
    out.insert(out.end(), slots.begin(), slots.end());
    for (int d = 0; d < 2; ++d) {
      TTable256 table = base.TurnTable(c, d);
      // Only entries 1..n are masked; entry 0 and the entries past n stay plain.
      for (int k = 1; k <= n; ++k)
        table[static_cast<std::size_t>(k)] ^= mask;
      out.insert(out.end(), table.begin(), table.end());
    }
  }
  out.insert(out.end(), initialColors.begin(), initialColors.end());
  return out;
}
