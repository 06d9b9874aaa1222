#pragma once
// The keys of keyboard play, and the command each gives. The map only names the command; the gate
// (GameCommand.h) decides whether the game allows it at that moment.
//
//   1..8                 select circle 1..8
//   Tab, Shift+Tab       select the next, the previous circle (wrapping)
//   Escape               clear the selection
//   Right arrow, "."     turn the selected circle clockwise (as the right mouse button)
//   Left arrow, ","      turn it anticlockwise (as the left mouse button)
//   Ctrl+Z, Backspace    undo the last turn or restart
//   Ctrl+Y, Ctrl+Shift+Z redo the last undone turn or restart
//   Ctrl+R               restart from the colours the scramble left
//   Ctrl+N               Start (a new game)
//   Ctrl+O               Open
//   F1                   Help
//   M                    marks on the pieces on or off, at any moment

#include "platform/ui/Control.h"
#include "platform/ui/Messages.h"
#include "shell/GameCommand.h"

// The command of a key going down, with its modifiers; None for no command.
TGameCommand KeyDownCommand(TKey key, TShiftState shift);
// The command of a typed character: "." and "," have no virtual-key code of their own.
TGameCommand KeyPressCommand(char key);
