#pragma once
// Whether a puzzle is one its base's skins can draw. A skin is painted for one geometry: so many
// circles of so many places, at given lattice points, meeting at given places. The skin's files do not
// say which: the puzzles of the base installed beside it do. A puzzle that differs from them is
// reported in one line that says what the skins draw and what the puzzle has, instead of a problem for
// every frame that the skins then draw wrong.

#include "puzzle/kyPuzzle.h"

#include <memory>
#include <string>
#include <vector>

class TCheckReport;

// The playable puzzles of base `number` in the puzzle folders (each ending in "/"), in the order given
// and of their names, leaving out `except` (a file that is the puzzle being checked). Files that do not
// read are passed over, as the game could not play them anyway.
std::vector<std::unique_ptr<TPuzzle>> PuzzlesOfBase(int number, const std::vector<std::string>& folders,
                                                    const std::string& except = "");

// The game's and the player's puzzle folders under game (ending in "/").
std::vector<std::string> InstalledPuzzleFolders(const std::string& game);

// Reports, in one line under name, the first way puzzle differs from drawn, a puzzle the base's skins
// draw: the number of circles or places, a circle's lattice point, or which places two circles share.
// The line ends with a base number that no installed skin has, for the puzzle to move to. Returns
// whether they agree.
bool CheckSameGeometry(const TPuzzle& puzzle, const std::string& name, const TPuzzle& drawn,
                       const std::string& game, TCheckReport& report);

// The smallest base number 1..255 that no skin folder in the game's or the player's "Skins/" ends in;
// 0 when every one is taken.
int UnusedBaseNumber(const std::string& game);
