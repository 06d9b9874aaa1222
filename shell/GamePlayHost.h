#pragma once
// What the game's play (TGamePlay) needs of the window it plays in, beyond the services every puzzle
// has of it (sounds, boxes): the open puzzle, the window's outline when the counter panel comes or
// goes, the wait pointer and the gate. The main window implements it; the play knows nothing else of
// the window.

#include "puzzle/kyPuzzleHost.h"
#include "shell/GameCommand.h"

class TPuzzle;

class TGamePlayHost : public TPuzzleHost {
public:
  // The open puzzle, or nullptr.
  virtual TPuzzle* Puzzle() const = 0;
  // Rebuilds the window's outline, which takes in the counter panel's piece while it shows.
  virtual void UpdateRegion() = 0;
  // Whether the game may turn the puzzle now, as a turn command would be allowed: at rest, in a game,
  // with no modal window up.
  virtual bool MayPlay() const = 0;
  // The wait pointer while a plan is on its way.
  virtual void ShowWaiting(bool waiting) = 0;
  // Carries out a command through the window's gate, as a key would: the game's own play starts
  // there like every other animation, so the gate knows of it.
  virtual void Perform(const TGameCommand& command) = 0;
};
