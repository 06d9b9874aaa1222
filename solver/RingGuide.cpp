/*
 * Keeps, per ring, the mismatch count of every rotation against the goal in one byte array, ring
 * after ring from each ring's Offset. Fill builds it from scratch, Update derives a child's array
 * from its parent's, and Term reduces it to the guide's value; all three rely on the rings and
 * shifts the constructor finds.
 */
#include "solver/RingGuide.h"

#include <algorithm>
#include <climits>

TRingGuide::TRingGuide(const TTurnSet& turns, const TState& goal, bool used) : FGoal(goal) {
  // Unused, FWidth stays 0 and there are no rings: Fill and Update write nothing and Term returns
  // 0.
  if (!used) return;
  const int n = turns.PositionCount();
  FMembers.resize(n);
  // A circle's clockwise turn may carry its positions round in more than one cycle: each is a ring.
  for (int c = 0; c < turns.CircleCount(); ++c) {
    const int move = 2 * c;
    std::vector<bool> seen(n);
    for (uint8_t first : turns.Moved(move)) {
      if (seen[first]) continue;
      TRing ring;
      ring.Offset = FWidth;
      // The ring follows InverseSource of move 2 * c until a seen position closes the cycle;
      // indices along the ring keep this order.
      for (int p = first; !seen[p]; p = turns.InverseSource(move)[p]) {
        seen[p] = true;
        FMembers[p].push_back({static_cast<int>(FRings.size()), static_cast<int>(ring.Positions.size())});
        ring.Positions.push_back(static_cast<uint8_t>(p));
      }
      FWidth += static_cast<int>(ring.Positions.size());
      FRings.push_back(std::move(ring));
    }
  }
  const std::size_t rings = FRings.size();
  FShifts.assign(static_cast<std::size_t>(turns.MoveCount()) * rings, NotShifted);
  for (int m = 0; m < turns.MoveCount(); ++m)
    for (std::size_t r = 0; r < rings; ++r) {
      const std::vector<uint8_t>& at = FRings[r].Positions;
      const int l = static_cast<int>(at.size());
      const std::vector<uint8_t>& to = turns.InverseSource(m);
      // Takes the smallest fitting s: on a ring of 4, s = 1 when each position receives the next
      // one along. A move leaving the ring alone gives 0; one that breaks it up fits no s and
      // stays NotShifted.
      for (int s = 0; s < l; ++s) {
        bool shift = true;
        for (int i = 0; i < l && shift; ++i)
          shift = to[at[i]] == at[(i + s) % l];
        if (!shift) continue;
        FShifts[m * rings + r] = s;
        break;
      }
    }
}

void TRingGuide::Fill(const TState& state, uint8_t* mismatches) const {
  // After r clockwise steps of the ring, what stands at index i stands at index i + r.
  for (const TRing& ring : FRings) {
    const int l = static_cast<int>(ring.Positions.size());
    for (int r = 0; r < l; ++r) {
      int count = 0;
      for (int i = 0; i < l; ++i)
        count += state[ring.Positions[i]] != FGoal[ring.Positions[(i + r) % l]];
      mismatches[ring.Offset + r] = static_cast<uint8_t>(count);
    }
  }
}

void TRingGuide::Update(const TTurnSet& turns, int move, const TState& parent, const TState& child,
                        const uint8_t* from, uint8_t* to) const {
  const std::size_t rings = FRings.size();
  // A move that shifts a ring's contents by s: the mismatches of rotation r are those of r + s before.
  for (std::size_t r = 0; r < rings; ++r) {
    const TRing& ring = FRings[r];
    const int l = static_cast<int>(ring.Positions.size());
    const int shift = FShifts[move * rings + r];
    if (shift == NotShifted) {
      std::copy_n(from + ring.Offset, l, to + ring.Offset);
      continue;
    }
    // Rotation k after the move is rotation k + shift before; with l = 5 and shift = 2, to[4]
    // takes from[1].
    for (int k = 0; k < l; ++k)
      to[ring.Offset + k] = from[ring.Offset + (k + shift) % l];
  }
  // Elsewhere, position by position where the colour changed.
  for (uint8_t p : turns.Moved(move)) {
    if (parent[p] == child[p]) continue;
    for (const auto& [r, i] : FMembers[p]) {
      if (FShifts[move * rings + r] != NotShifted) continue;
      const TRing& ring = FRings[r];
      const int l = static_cast<int>(ring.Positions.size());
      for (int k = 0; k < l; ++k) {
        const uint8_t goal = FGoal[ring.Positions[(i + k) % l]];
        to[ring.Offset + k] =
            static_cast<uint8_t>(to[ring.Offset + k] + (child[p] != goal) - (parent[p] != goal));
      }
    }
  }
}

int TRingGuide::Term(const uint8_t* mismatches) const {
  int total = 0;
  for (const TRing& ring : FRings) {
    const int l = static_cast<int>(ring.Positions.size());
    int best = INT_MAX;
    for (int r = 0; r < l; ++r)
      best = std::min(best, mismatches[ring.Offset + r] + std::min(r, l - r));
    total += best;
  }
  return total;
}
