#pragma once
// Lays out the game's data beside the executable: Puzzles/, Skins/, Sound/ and Images/Button.bmp.
// The same sources always produce the same bytes.

#include <string>

class TSkinPainter;

// Writes one skin folder (created if needed): Skin.txt and three pictures for every frame.
void WriteSkinFolder(const TSkinPainter& painter, int frameCount, const std::string& folder);

// Writes everything below `gameFolder`, which ends in a separator.
void GenerateGameFolder(const std::string& gameFolder);
