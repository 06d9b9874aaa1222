// kytool check PUZZLE.KYP [SKINFOLDER] [--game FOLDER]: proves that a puzzle and its skins agree.
// Without a skin folder every installed skin of the puzzle's base is checked; they are looked up in
// FOLDER, else in the folder above the puzzle's when that is named "Puzzles", else beside kytool. A
// puzzle whose geometry differs from the installed puzzles of its base is refused in one line first:
// their skins cannot draw it.
//
// What is checked, loading everything through the game's own loaders:
//  - the puzzle is playable; every turn table holds a permutation of 1..N and the two directions of a
//    circle undo each other; every slot of a circle names a position 0..N;
//  - the skin reads and all its pictures load (at least CellSize square, opacity and labels 8-bit);
//  - every label that the skin shows maps to a slot 0..SlotCount;
//  - for every circle, direction and frame of a turn, the piece that starts in slot s is drawn, in
//    that frame, on its way from its start towards the slot the turn table sends it to, turning the
//    right way round, and coloured as slot s. A piece is found by the centroid of the pixels whose
//    label the frame's slot table maps to s; the way it must go is measured as the angle about the
//    cell's centre, clockwise on the screen for direction 0.
// Every disagreement is printed; the exit status is 1 when there is one, else 0.

#include "model/GameFolders.h"
#include "platform/rtl/Files.h"
#include "puzzle/PlayerFolder.h"
#include "puzzle/kyPuzzle.h"
#include "skins/kySkinList.h"
#include "tools/BaseAgreement.h"
#include "tools/Checks.h"
#include "tools/Command.h"

#include <filesystem>
#include <ostream>

namespace {

int RunCheck(const TArguments& arguments, std::ostream& out);

const TCommand Check{"check", "PUZZLE.KYP [SKINFOLDER] [--game FOLDER]",
                     "proves that a puzzle's turn tables and its skins' pictures agree", RunCheck};
const TCommandRegistrar Registrar{Check};

// The game folder of a puzzle in the player's own folder is kytool's: the player's skins are looked up
// anyway, and taking that folder for the game's as well would check each of its skins twice.
std::string GameFolderFor(const std::string& puzzleFile) {
  namespace fs = std::filesystem;
  fs::path folder = fs::absolute(puzzleFile).parent_path();
  if (folder.filename().string() + "/" != PuzzlesFolder) return ProgramFolder();
  const fs::path above = folder.parent_path();
  std::error_code error;
  const std::string player = PlayerFolder();
  if (!player.empty() && fs::equivalent(above, player, error)) return ProgramFolder();
  return WithTrailingSlash(above.string());
}

int RunCheck(const TArguments& arguments, std::ostream& out) {
  std::string puzzleFile, skinFolder, game;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--game" && i + 1 < arguments.size())
      game = WithTrailingSlash(arguments[++i]);
    else if (arguments[i].starts_with("--"))
      throw EUsage(Check);
    else if (puzzleFile.empty())
      puzzleFile = arguments[i];
    else if (skinFolder.empty())
      skinFolder = WithTrailingSlash(arguments[i]);
    else
      throw EUsage(Check);
  }
  if (puzzleFile.empty()) throw EUsage(Check);

  TPuzzle puzzle;
  puzzle.LoadFromFile(puzzleFile);
  TCheckReport report(out);
  CheckPuzzle(puzzle, puzzleFile, report);
  if (game.empty()) game = GameFolderFor(puzzleFile);
  if (report.Problems() == 0) CheckDrawnByItsBase(puzzle, puzzleFile, game, report);

  std::vector<std::string> folders;
  if (!skinFolder.empty())
    folders.push_back(skinFolder);
  else if (report.Problems() == 0) {
    TSkinList list(game, PlayerFolder());
    list.Scan(puzzle.Base());
    folders = list.Items();
    if (folders.empty())
      report.Problem(puzzleFile, "no skins are installed for base " +
                                     std::to_string(puzzle.Base().BaseNumber) + " in " + list.SkinsFolder());
  }
  if (report.Problems() == 0)
    for (const std::string& folder : folders)
      CheckSkin(puzzle, folder, report);

  if (report.Problems()) return 1;
  out << puzzleFile << ": agrees with " << Counted(folders.size(), "skin") << "\n";
  return 0;
}

} // namespace
