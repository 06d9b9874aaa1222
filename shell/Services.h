#pragma once
// The small services the windows and the puzzle use: the program's folder and the layout of the data
// folders beside it, sounds that never disturb the game, opening an address with the desktop's
// default handler. They hold no state of their own.

#include "model/GameFolders.h"
#include "platform/media/SafeSound.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Translation.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/MessageBox.h"

#include <string>

// Pixels kept free on each side of a skinned button's caption; a longer caption of another language
// is drawn in a smaller size of the button's face.
constexpr int CaptionInset = 4;

// The open dialog's places: the game's puzzles and the player's own.
constexpr const char* GamePuzzlesPlace = N_("Game puzzles");
constexpr const char* PlayerPuzzlesPlace = N_("My puzzles");
