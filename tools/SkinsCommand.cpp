// kytool skins BASENUMBER [--game FOLDER]: the skins installed for a base, one folder a line, in the
// order the game cycles through them: the game's, then the player's. FOLDER is the game folder that
// holds "Skins/"; by default the folder of kytool itself.

#include "model/GameFolders.h"
#include "model/kyBase.h"
#include "platform/rtl/Files.h"
#include "puzzle/PlayerFolder.h"
#include "skins/kySkinList.h"
#include "tools/Command.h"

#include <iostream>
#include <ostream>

namespace {

int RunSkins(const TArguments& arguments, std::ostream& out);

const TCommand Skins{"skins", "BASENUMBER [--game FOLDER]",
                     "lists the skin folders installed for a puzzle base", RunSkins};
const TCommandRegistrar Registrar{Skins};

int RunSkins(const TArguments& arguments, std::ostream& out) {
  std::string game = ProgramFolder();
  int number = -1;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--game" && i + 1 < arguments.size())
      game = WithTrailingSlash(arguments[++i]);
    else if (number < 0 && !arguments[i].starts_with("--"))
      number = ParseNumberArgument(Skins, arguments[i], 0, 255);
    else
      throw EUsage(Skins);
  }
  if (number < 0) throw EUsage(Skins);

  TBase base;
  base.BaseNumber = static_cast<uint8_t>(number);
  TSkinList list(game, PlayerFolder());
  list.Scan(base);
  for (const std::string& folder : list.Items())
    out << folder << "\n";
  // Nothing on standard output still says where kytool looked, so an empty list is not a mystery.
  if (list.Count() == 0) {
    std::cerr << "No skins of base " << number << " in " << list.SkinsFolder();
    if (!PlayerFolder().empty()) std::cerr << " or " << PlayerFolder() << SkinsFolder;
    std::cerr << "\n";
  }
  return 0;
}

} // namespace
