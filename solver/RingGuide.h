#pragma once
// Each circle's positions in the order its clockwise turn carries them round. On a ring, a colour's
// arc that lies displaced along the ring is nearly right (one rotation brings it home) where the piece
// distances count every piece of it: the guide weighs, per ring, the mismatches left after the best
// rotation of the ring plus that rotation's turns. A search keeps each ring's mismatches for every
// rotation beside each state, which a turn updates cheaply: a turn of the ring itself shifts them, a
// turn of another circle changes them only at the positions the two share.

#include "solver/TurnSet.h"

#include <utility>
#include <vector>

class TRingGuide {
public:
  // Without rings when not used: no state carries any then.
  TRingGuide(const TTurnSet& turns, const TState& goal, bool used = true);

  // Bytes of mismatches each state carries: one for every rotation of every ring.
  int Width() const { return FWidth; }
  // The mismatches of state, into Width() bytes.
  void Fill(const TState& state, uint8_t* mismatches) const;
  // A child's mismatches from its parent's, for the move that makes the child of the parent.
  void Update(const TTurnSet& turns, int move, const TState& parent, const TState& child, const uint8_t* from,
              uint8_t* to) const;
  // The guide's part: per ring, the fewest mismatches of a rotation plus the rotation's turns; 0 exactly
  // when every position on a ring is right.
  int Term(const uint8_t* mismatches) const;

private:
  // A move that carries a ring other than by a shift of its positions.
  static constexpr int NotShifted = -1;
  struct TRing {
    std::vector<uint8_t> Positions;
    int Offset = 0;
  };
  TState FGoal;
  std::vector<TRing> FRings;
  std::vector<std::vector<std::pair<int, int>>> FMembers; // [position]: (ring, index in it)
  // [move * rings + ring]: how far the move shifts the ring's contents (0 for not at all).
  std::vector<int> FShifts;
  int FWidth = 0;
};
