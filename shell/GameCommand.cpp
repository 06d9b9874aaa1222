#include "shell/GameCommand.h"

#include "puzzle/kyPuzzle.h"

TGate GateOf(TCommandKind kind) {
  switch (kind) {
  case TCommandKind::None:
  case TCommandKind::ShowUp:
  case TCommandKind::Marks:
    return TGate::Always;
  case TCommandKind::Open:
  case TCommandKind::Help:
    return TGate::AtRest;
  case TCommandKind::Skin:
    return TGate::Puzzle;
  case TCommandKind::Start:
    return TGate::NoGame;
  case TCommandKind::ShowDown:
  case TCommandKind::Select:
  case TCommandKind::SelectNext:
  case TCommandKind::SelectPrevious:
  case TCommandKind::ClearSelection:
  case TCommandKind::Turn:
  case TCommandKind::TurnCircle:
  case TCommandKind::Undo:
  case TCommandKind::Redo:
  case TCommandKind::Restart:
  case TCommandKind::Hint:
  case TCommandKind::PlayHint:
  case TCommandKind::SolveAll:
    return TGate::InGame;
  }
  return TGate::InGame;
}

bool Permitted(const TGameCommand& command, const TPuzzle* puzzle) {
  const TGate gate = GateOf(command.Kind);
  if (gate == TGate::Always) return true;
  // Whatever pumps messages during an animation or while Show is held may bring a command here;
  // none of them may change the puzzle, the skin or the window under it.
  if (puzzle && !puzzle->AcceptsCommands()) return false;
  switch (gate) {
  case TGate::Always:
  case TGate::AtRest:
    return true;
  case TGate::Puzzle:
    return puzzle != nullptr;
  case TGate::NoGame:
    return puzzle && !puzzle->Tangled();
  case TGate::InGame:
    return puzzle && puzzle->Tangled();
  }
  return false;
}
