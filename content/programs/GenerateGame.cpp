// kycontentgen GAMEFOLDER: writes the game's puzzles, skins, sounds and button skin.
#include "content/GameFolder.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kycontentgen GAMEFOLDER\n";
    return 2;
  }
  try {
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/') folder += '/';
    GenerateGameFolder(folder);
  } catch (const std::exception& e) {
    std::cerr << "kycontentgen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
