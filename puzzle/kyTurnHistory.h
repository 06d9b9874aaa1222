#pragma once
// The player's turns since the scramble ended, for taking turns back and playing them again. The
// history follows the colour state: every turn the player makes (by the mouse, the keyboard, an undo
// or a redo) is recorded as it happens, and the record decides what the turn was:
//  - a turn that exactly reverses the last turn of the history (same circle, other direction)
//    takes that turn back: it moves from the history to the redo list;
//  - a turn equal to the next one on the redo list plays it again: it moves back to the history;
//  - any other turn is new: it joins the history and the redo list is cleared.
// So an undo is just the reversing turn of the last one, and a redo the next turn of the redo list;
// the history never needs to be told which of them the player asked for.

#include "platform/rtl/CheckedArray.h"
#include "puzzle/kyFrame.h"

#include <optional>
#include <vector>

struct TTurnRecord {
  int Circle = 0; // 1..8
  TTurnDirection Direction = TTurnDirection::Clockwise;

  // The turn that takes this one back.
  TTurnRecord Reversed() const;
  bool operator==(const TTurnRecord&) const = default;
};

class TTurnHistory {
public:
  // A new game: the colours as the scramble left them, and no turns.
  void Start(const TByteTable<>& colors);
  // Back to the start of the game: no turns to undo or redo; the start colours stay.
  void Restart();
  // No game: nothing to undo, redo or restart.
  void Clear();

  bool Started() const { return FStarted; }
  // The colours the game started from, for a restart.
  const TByteTable<>& StartColors() const { return FStartColors; }

  // Records a turn the player made; see above for what it counts as.
  void Record(const TTurnRecord& turn);

  // The number of turns in the history: the player's turns that have not been taken back.
  int Count() const { return static_cast<int>(FDone.size()); }
  int RedoCount() const { return static_cast<int>(FUndone.size()); }
  // The turn that would take the last turn back, and the turn that would play the last undone turn
  // again; none when there is nothing to undo or redo.
  std::optional<TTurnRecord> UndoTurn() const;
  std::optional<TTurnRecord> RedoTurn() const;

private:
  bool FStarted = false;
  TByteTable<> FStartColors;
  std::vector<TTurnRecord> FDone;   // the oldest first
  std::vector<TTurnRecord> FUndone; // the most recently undone last
};
