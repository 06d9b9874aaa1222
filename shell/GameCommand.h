#pragma once
// The player's commands. Every button, press on the puzzle picture and key becomes one
// TGameCommand, which the main window carries out in one place (TMainForm::Perform) once the gate
// has said that the game allows it now.
//
// A new command is a local change: its kind below, its key in KeyMap.cpp, its rule in GateOf
// (GameCommand.cpp) and its action in TMainForm::Perform.

#include "puzzle/kyFrame.h"

class TPuzzle;

enum class TCommandKind {
  None,
  Open,
  Start,
  ShowDown, // Show pressed: the initial order on show
  ShowUp,   // Show released: the game's colours back
  Skin,
  Help,
  Select, // the circle in Circle
  SelectNext,
  SelectPrevious,
  ClearSelection,
  Turn,       // the selected circle, in Direction
  TurnCircle, // the circle in Circle, in Direction, whatever is selected
  Undo,
  Redo,
  Restart,
  Hint,     // mark the next turn of a plan from the colours on the screen
  PlayHint, // make the marked turn
  SolveAll, // the game plays a plan to the end
  Marks,    // marks on the pieces on or off (kyPieceMarks.h)
};

struct TGameCommand {
  TCommandKind Kind = TCommandKind::None;
  int Circle = 0; // 1..8
  TTurnDirection Direction = TTurnDirection::Clockwise;

  static TGameCommand Make(TCommandKind kind) { return {kind}; }
  static TGameCommand Select(int circle) { return {TCommandKind::Select, circle}; }
  static TGameCommand Turn(TTurnDirection direction) { return {TCommandKind::Turn, 0, direction}; }
  static TGameCommand TurnCircle(int circle, TTurnDirection direction) {
    return {TCommandKind::TurnCircle, circle, direction};
  }
  bool operator==(const TGameCommand&) const = default;
};

// When the game allows a command, from the widest rule to the narrowest.
enum class TGate {
  Always, // it ends what an earlier command began (Show's release), or changes only the look
  AtRest, // no animation runs and the game's own colours show, with or without a puzzle
  Puzzle, // at rest with a puzzle open
  NoGame, // at rest with a puzzle open and not tangled: before Start and after success
  InGame, // at rest with a tangled puzzle: exactly where a turn may start
};

TGate GateOf(TCommandKind kind);
// The gate: whether the command may run now, with this puzzle open (nullptr for none). The one
// place that answers it; the commands' actions do not ask again.
bool Permitted(const TGameCommand& command, const TPuzzle* puzzle);
