#pragma once
// The skins installed for one puzzle base: the folders under the game's "Skins/" folder, then under
// the player's, whose names end in "." and the base number, each with a description that is
// accepted. Items are full folder paths ending in "/": the game's skins first, then the player's,
// each group in the order of its directory search; one of them is current.

#include "platform/rtl/Files.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class TBase;
class TSkin;

class TSkinList {
public:
  // gameFolder is the folder that holds "Skins/", ending in "/"; playerFolder, when not empty, is the
  // player's folder that may hold "Skins/" too.
  explicit TSkinList(std::string gameFolder = ProgramFolder(), const std::string& playerFolder = {});

  // Rebuilds the list for a base. Only descriptions are read; a folder without "Skin.txt" (or whose
  // "Skin.txt" is no regular file) or with a description of another version is passed over. A description
  // that cannot be read ends the scan with its error, the folders found before it staying listed.
  void Scan(const TBase& base);
  // True when the list was last built for a base of the same number, even when it is empty.
  bool IsFor(const TBase& base) const;
  // Makes the following skin current, the first one after the last.
  void Next();
  // Leaves the current skin out of the list, and out of every later scan for as long as the list
  // lives, because it failed to load. The skin before it becomes current (the last one for the
  // first), so that after Next had moved onto a skin that fails, the skin shown is current again.
  void DropCurrent();
  // The folder of the current skin; a range error when the list is empty.
  const std::string& CurrentFolder() const;

  int Count() const { return static_cast<int>(FItems.size()); }
  const std::vector<std::string>& Items() const { return FItems; }
  int32_t Index() const { return FIndex; }
  uint8_t BaseNumber() const { return FBaseNumber; }
  // The game's "Skins/" folder; SkinsFolders adds the player's after it.
  const std::string& SkinsFolder() const { return FSkinsFolders.front(); }
  const std::vector<std::string>& SkinsFolders() const { return FSkinsFolders; }

private:
  void ScanFolder(const std::string& skinsFolder, TSkin& skin);

  std::vector<std::string> FSkinsFolders;
  std::vector<std::string> FItems;
  std::set<std::string> FDropped; // folders that failed to load
  int32_t FIndex = 0;
  uint8_t FBaseNumber = 0;
};
