// kytool install-skin FOLDER [--replace] [--game FOLDER]: checks a skin against every installed puzzle
// of its base (the game's and the player's) as `kytool check` does, and copies its plain files into
// the player's "Skins/" folder under the same name.
//
// The name is the skin's only tie to its base, so it must be one the game lists: a plain name that
// does not begin with a dot and ends in "." and a base number written as the game writes it ("Wood.3",
// not "Wood.03"). A skin needs a puzzle of its base to be checked against; install the puzzle first.

#include "model/GameFolders.h"
#include "platform/rtl/Files.h"
#include "puzzle/PlayerFolder.h"
#include "puzzle/kyPuzzle.h"
#include "tools/BaseAgreement.h"
#include "tools/Checks.h"
#include "tools/Command.h"
#include "tools/PlayerInstall.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

namespace fs = std::filesystem;

namespace {

int RunInstallSkin(const TArguments& arguments, std::ostream& out);

const TCommand InstallSkin{"install-skin", "FOLDER [--replace] [--game FOLDER]",
                           "checks a skin and copies it into the player's skins folder", RunInstallSkin};
const TCommandRegistrar Registrar{InstallSkin};

// The base number that a skin folder's name ends in, or a refusal.
int BaseNumberOfName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::string number = dot == std::string::npos ? "" : name.substr(dot + 1);
  const bool decimal = !number.empty() && number.size() <= 3 &&
                       number.find_first_not_of("0123456789") == std::string::npos &&
                       (number == "0" || number.front() != '0');
  const bool plain =
      !name.empty() && name.front() != '.' && dot > 0 &&
      std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 32 || c == 127; });
  if (!decimal || !plain || std::stoi(number) > 255)
    throw ERefused(name + ": a skin folder's name is a plain name that ends in a dot and the number of its "
                          "puzzle base, such as Wood.3");
  return std::stoi(number);
}

int RunInstallSkin(const TArguments& arguments, std::ostream& out) {
  const TInstallArguments parsed = ParseInstallArguments(InstallSkin, arguments);
  const std::string source = WithTrailingSlash(parsed.Source);
  const std::string& game = parsed.Game;
  const std::string name = fs::path(source).parent_path().filename().string();
  const int number = BaseNumberOfName(name);
  if (!fs::is_directory(source)) throw ERefused(source + " is not a folder");

  const std::vector<std::unique_ptr<TPuzzle>> puzzles = PuzzlesOfBase(number, InstalledPuzzleFolders(game));
  if (puzzles.empty())
    throw ERefused(name + ": no puzzle of base " + std::to_string(number) +
                   " is installed to check the skin with (install one first with kytool install-puzzle)");
  TCheckReport report(out);
  for (const std::unique_ptr<TPuzzle>& puzzle : puzzles)
    if (report.Problems() == 0) CheckSkin(*puzzle, source, report);
  if (report.Problems())
    throw ERefused(source + " disagrees with the puzzles of base " + std::to_string(number) + " in " +
                   Counted(static_cast<std::size_t>(report.Problems()), "place"));

  const std::string target = CreatePlayerSubfolder(SkinsFolder) + name;
  RefuseToOverwrite(target, parsed.Replace);
  const int files = InstallFolder(source, target);
  out << source << ": installed as " << target << "/ (" << files << " files), checked with "
      << Counted(puzzles.size(), "puzzle") << "\n";
  return 0;
}

} // namespace
