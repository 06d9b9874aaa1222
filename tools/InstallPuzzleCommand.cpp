// kytool install-puzzle FILE [--replace] [--game FOLDER]: checks a puzzle as `kytool check` does and
// copies it into the player's "Puzzles/" folder, where the game's open dialog offers it. The puzzle is
// checked with the skins of its base that are installed already (the game's and the player's); a
// puzzle of a base with no skin yet is installed with a note, so that its skins can follow. A puzzle
// whose circles, places or layout differ from the installed puzzles of its base is refused: the skins
// of the base are painted for theirs.

#include "model/GameFolders.h"
#include "platform/rtl/Files.h"
#include "puzzle/PlayerFolder.h"
#include "puzzle/kyPuzzle.h"
#include "skins/kySkinList.h"
#include "tools/Checks.h"
#include "tools/Command.h"
#include "tools/PlayerInstall.h"

#include <filesystem>
#include <ostream>
#include <sstream>

namespace {

int RunInstallPuzzle(const TArguments& arguments, std::ostream& out);

const TCommand InstallPuzzle{"install-puzzle", "FILE [--replace] [--game FOLDER]",
                             "checks a puzzle and copies it into the player's puzzles folder",
                             RunInstallPuzzle};
const TCommandRegistrar Registrar{InstallPuzzle};

// The name the file will have in the player's folder: a visible name the open dialog lists.
std::string PuzzleName(const std::string& file) {
  const std::string name = std::filesystem::path(file).filename().string();
  if (name.empty() || name.front() == '.' || !MatchesPattern(name, "*.KYP"))
    throw ERefused(file + ": a puzzle file's name ends in .KYP and does not begin with a dot");
  return name;
}

// A puzzle its base's skins cannot draw is refused in the one line that says why.
void RefuseAnotherGeometry(const TPuzzle& puzzle, const std::string& file, const std::string& game) {
  std::ostringstream line;
  TCheckReport report(line);
  CheckDrawnByItsBase(puzzle, file, game, report);
  std::string text = line.str();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (report.Problems()) throw ERefused(text);
}

int RunInstallPuzzle(const TArguments& arguments, std::ostream& out) {
  const TInstallArguments parsed = ParseInstallArguments(InstallPuzzle, arguments);
  const std::string& file = parsed.Source;
  const std::string& game = parsed.Game;
  const std::string name = PuzzleName(file);

  TPuzzle puzzle;
  try {
    puzzle.LoadFromFile(file);
  } catch (const Exception& e) {
    throw ERefused(file + ": " + e.Message());
  }
  TCheckReport report(out);
  CheckPuzzle(puzzle, file, report);
  if (report.Problems() == 0) RefuseAnotherGeometry(puzzle, file, game);
  TSkinList skins(game, PlayerFolder());
  if (report.Problems() == 0) {
    skins.Scan(puzzle.Base());
    for (const std::string& folder : skins.Items())
      CheckSkin(puzzle, folder, report);
  }
  if (report.Problems())
    throw ERefused(file + " disagrees with itself or its skins in " +
                   Counted(static_cast<std::size_t>(report.Problems()), "place"));

  const std::string target = CreatePlayerSubfolder(PuzzlesFolder) + name;
  RefuseToOverwrite(target, parsed.Replace);
  InstallFile(file, target);
  out << file << ": installed as " << target << "\n";
  if (skins.Count() == 0)
    out << "No skin is installed for base " << int(puzzle.Base().BaseNumber)
        << " yet: install one with kytool install-skin before playing this puzzle.\n";
  return 0;
}

} // namespace
