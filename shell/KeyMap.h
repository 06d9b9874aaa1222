#pragma once
// The keys of keyboard play, and what each asks of the game. The map only names the command; the
// main window decides whether the game allows it at that moment.
//
//   1..8                 select circle 1..8
//   Tab, Shift+Tab       select the next, the previous circle (wrapping)
//   Escape               clear the selection
//   Right arrow, "."     turn the selected circle clockwise (as the right mouse button)
//   Left arrow, ","      turn it anticlockwise (as the left mouse button)
//   Ctrl+Z, Backspace    undo the last turn
//   Ctrl+Y, Ctrl+Shift+Z redo the last undone turn
//   Ctrl+R               restart from the colours the scramble left
//   Ctrl+N               Start (a new game)
//   Ctrl+O               Open
//   F1                   Help

#include "platform/ui/Control.h"
#include "platform/ui/Messages.h"

enum class TKeyCommand {
  None,
  SelectCircle, // the circle is in TKeyAction::Circle
  SelectNext,
  SelectPrevious,
  ClearSelection,
  TurnClockwise,
  TurnAnticlockwise,
  Undo,
  Redo,
  Restart,
  Start,
  Open,
  Help,
};

struct TKeyAction {
  TKeyCommand Command = TKeyCommand::None;
  int Circle = 0; // 1..8 for SelectCircle

  bool operator==(const TKeyAction&) const = default;
};

// The command of a key going down (a virtual-key code with its modifiers).
TKeyAction KeyDownAction(WPARAM key, TShiftState shift);
// The command of a typed character: "." and "," have no virtual-key code of their own.
TKeyAction KeyPressAction(char key);
