#pragma once
// The small services the windows and the puzzle use: the program's folder and the layout of the data
// folders beside it, sounds that never disturb the game, opening an address with the desktop's
// default handler. They hold no state of their own.

#include "model/GameFolders.h"
#include "platform/media/SafeSound.h"
#include "platform/rtl/Files.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/MessageBox.h"

#include <string>

// The open dialog's places: the game's puzzles and the player's own.
constexpr const char* GamePuzzlesPlace = "Game puzzles";
constexpr const char* PlayerPuzzlesPlace = "My puzzles";
