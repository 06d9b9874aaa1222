#pragma once
// What kytool's install commands share: the player's folders, the refusals, and copying into place so
// that the game never sees a half-copied puzzle or skin. A copy is made under a hidden name beside its
// place (the game passes hidden entries over) and renamed into place once it is complete.

#include "platform/rtl/Exceptions.h"
#include "tools/Command.h"

#include <string>

// A puzzle or skin that is not installed; the text says why, and nothing was copied.
class ERefused : public Exception {
public:
  explicit ERefused(const std::string& what) : Exception(what + "; nothing was copied") {}
};

// "WHAT [--replace] [--game FOLDER]", the command line of both install commands.
struct TInstallArguments {
  std::string Source;
  std::string Game; // the game folder, ending in "/": by default kytool's own
  bool Replace = false;
};
TInstallArguments ParseInstallArguments(const TCommand& command, const TArguments& arguments);

// The player's folder (ending in "/") with its subfolder `part` ("Puzzles/" or "Skins/") created.
std::string CreatePlayerSubfolder(const std::string& part);

// Refuses when target exists and replace is false.
void RefuseToOverwrite(const std::string& target, bool replace);

// Copies a plain file to target, replacing what is there.
void InstallFile(const std::string& source, const std::string& target);
// Copies the plain files of a folder (not its subfolders or links) into the folder target, replacing
// a folder that is there. Returns the number of files copied.
int InstallFolder(const std::string& source, const std::string& target);
