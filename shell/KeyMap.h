#pragma once
// The keys of play in one table: each row names an input, the command it gives and the words that
// say what it does. The key map below, the list of keys that the turn counter shows and the check
// against the README's table of keys are all read from it. The map only names the command; the gate
// (GameCommand.h) decides whether the game allows it at that moment.
//
// The buttons' underlined letters (Alt and the letter) come from the buttons' captions in the
// player's language, so they are rows without a key of their own: the main window hands the map
// the letters of the buttons that can be clicked now.

#include "platform/ui/Control.h"
#include "platform/ui/Messages.h"
#include "shell/GameCommand.h"

#include <span>
#include <string>
#include <vector>

// How the input of a row arrives.
enum class TKeyInput {
  Down,    // a key going down with exactly the modifiers of the row
  Typed,   // a typed character: "." and "," have no virtual-key code of their own
  Digits,  // the digit keys 1 to 8, each selecting its circle
  Letter,  // Alt and the underlined letter of the button whose command the row gives
  Pointer, // the mouse or a button held: listed for the player, not a key
};

struct TKeyRow {
  TKeyInput Input = TKeyInput::Down;
  WPARAM Key = 0;        // the virtual key (Down) or the character (Typed)
  TShiftState Shift = 0; // the modifiers held (Down)
  TGameCommand Command;  // for Digits, Select of the key's own digit
  const char* Name = ""; // the input as the player reads it, untranslated; Down keys are named from their key
  const char* Words = ""; // what the input does, untranslated; rows in a run with the same words share a line
};

// Every row, in the order the list shows them.
std::span<const TKeyRow> KeyTable();

// A button's underlined letter (upper-case, UpperLetter) and the command a click on the button gives.
struct TButtonLetter {
  char32_t Letter = 0;
  TCommandKind Command = TCommandKind::None;
};
using TButtonLetters = std::vector<TButtonLetter>;

// The command of a key going down, with its modifiers; None for no command. Alt and a letter give the
// command of the button that letter underlines, among the letters given (the ASCII ones: the key is
// named by its Latin letter).
TGameCommand KeyDownCommand(TKey key, TShiftState shift, const TButtonLetters& letters = {});
// The command of a character typed with Alt held whose letter is not ASCII (a Cyrillic one): the
// command of the button that letter underlines, among the letters given; None for any other.
TGameCommand AltLetterCommand(char32_t typed, const TButtonLetters& letters);
// The command of a typed character.
TGameCommand KeyPressCommand(char key);

// The name of a key with its modifiers, in the player's language: "Ctrl+Shift+Z".
std::string KeyName(WPARAM key, TShiftState shift);
// The lines of the list of keys, in the player's language: the inputs of a run of rows with the
// same words, then the words ("Ctrl+Z or Backspace: undo the last turn or restart"). Letter rows
// take the letters given; a button without one is left out, and so are the Pointer rows without
// withPointer (the keys alone, as the README's table lists them).
std::vector<std::string> KeyListLines(const TButtonLetters& letters, bool withPointer = true);
// The same lines as one text, a line each.
std::string KeyListText(const TButtonLetters& letters);
