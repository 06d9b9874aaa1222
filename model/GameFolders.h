#pragma once
// The folders of the game's data, by name: the game folder beside the program holds all of them, and
// the player's own folder may hold Puzzles/ and Skins/ laid out the same way. The content generators
// write them, the game and kytool read them, and kytool's install commands add to the player's.
// Folder names end in "/".

#include <string>

constexpr const char* PuzzlesFolder = "Puzzles/";
constexpr const char* SkinsFolder = "Skins/";
constexpr const char* SoundFolder = "Sound/";
constexpr const char* ImagesFolder = "Images/";
// The look of the push buttons.
inline const std::string ButtonSkinFile = std::string(ImagesFolder) + "Button.bmp";
