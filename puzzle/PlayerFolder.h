#pragma once
// The player's own folder of puzzles and skins, beside the game's: "kelyorvin/" in the user's data
// folder ($XDG_DATA_HOME, else ~/.local/share). It holds Puzzles/ and Skins/ (model/GameFolders.h) as the
// game's own. The game only reads it; kytool's install commands create it.

#include <string>

// The folder, ending in "/"; empty when the user has no data folder (no absolute $HOME either).
std::string PlayerFolder();
