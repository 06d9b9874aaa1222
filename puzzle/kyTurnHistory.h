#pragma once
// The steps of a game since the scramble ended, the player's turns and restarts, for taking them
// back and making them again. The history follows the colour state: every turn the player makes (by
// the mouse, the keyboard, an undo or a redo) is recorded as it happens, and the record decides what
// the turn was:
//  - a turn that exactly reverses the last step, when that is a turn (same circle, other direction),
//    takes it back: it moves from the history to the redo list;
//  - a turn equal to the next step of the redo list plays it again: it moves back to the history;
//  - any other turn is new: it joins the history and the redo list is cleared.
// So an undo of a turn is just its reversing turn, and a redo the next turn of the redo list; the
// history never needs to be told which of them the player asked for.
//
// A restart puts the start colours back at once. It is a step of its own, holding the colours it
// replaced, so that taking it back brings back the game's position and the steps before it; the
// history moves a restart itself, since no turn of the colour state stands for it.

#include "platform/rtl/CheckedArray.h"
#include "puzzle/kyFrame.h"

#include <optional>
#include <variant>
#include <vector>

class TTurnHistory {
public:
  // A new game: the colours as the scramble left them, and no steps.
  void Start(const TByteTable<>& colors);
  // No game: nothing to undo, redo or restart.
  void Clear();

  bool Started() const { return FStarted; }
  // The colours the game started from, which a restart puts back.
  const TByteTable<>& StartColors() const { return FStartColors; }

  // Records a turn the player made; see above for what it counts as.
  void Record(const TTurn& turn);
  // Records a restart from `replaced`, the colours the game had, and clears the redo list. With no
  // turn in effect the colours are the start colours already: nothing is recorded, and false says so.
  bool Restart(const TByteTable<>& replaced);

  // The turns in effect, which the turn counter shows: the player's turns since the start, or since
  // the last restart in the history, that have not been taken back.
  int Count() const { return FCount; }
  // The steps that can be made again.
  int RedoCount() const { return static_cast<int>(FUndone.size()); }
  // The turn that would take the last step back, and the turn that would make the last undone step
  // again; none when that step is no turn or there is none.
  std::optional<TTurn> UndoTurn() const;
  std::optional<TTurn> RedoTurn() const;
  // When the last step is a restart: takes it back and gives the colours to put back, those it
  // replaced. When the next step to redo is a restart: makes it again and gives the start colours.
  // None, and nothing changed, otherwise.
  std::optional<TByteTable<>> UndoRestart();
  std::optional<TByteTable<>> RedoRestart();

private:
  struct TRestartRecord {
    TByteTable<> Replaced;
    int TurnsBefore = 0; // the turns in effect that the restart set aside
  };
  using TStep = std::variant<TTurn, TRestartRecord>;

  void ForgetSteps();

  bool FStarted = false;
  TByteTable<> FStartColors;
  std::vector<TStep> FDone;   // the oldest first
  std::vector<TStep> FUndone; // the most recently undone last
  int FCount = 0;
};
