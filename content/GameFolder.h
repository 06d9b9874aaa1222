#pragma once
// Lays out the game's data beside the executable: Puzzles/ and Skins/ from the bundled designs, Sound/
// and Images/Button.bmp. The same sources always produce the same bytes.

#include <string>

// Writes everything below `gameFolder`, which ends in a separator.
void GenerateGameFolder(const std::string& gameFolder);
