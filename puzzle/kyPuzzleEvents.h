#pragma once
// What happened to a puzzle, as it happens: the one way out of it. The game's play implements it and
// the main window attaches it to every puzzle it opens; the puzzle refers to it without owning it. A
// puzzle without events (tools, tests of the model) tells nobody.
//
// The puzzle reports only changes of its own state, after it has made them; what to show for them
// (the counter, the ring, the hints) is the receiver's business.

#include "model/kyTurn.h"

class TPuzzleEvents {
public:
  virtual ~TPuzzleEvents() = default;

  // Every turn of the colour state, silent or animated, the scramble's too, in the order they happen.
  virtual void ColorsTurned(const TTurn& turn) = 0;
  // The colours of another moment of the game were put at once (a restart, or taking one back).
  virtual void ColorsPut() = 0;
  // The turn just made brought the colours of a tangled puzzle home; the celebration follows.
  virtual void Solved() = 0;
  // The selected circle changed, or whether it shows: the initial order on show hides it.
  virtual void SelectionChanged() = 0;
  // The circles were placed anew for a skin: a selection stands somewhere else now.
  virtual void LaidOut() = 0;
};
