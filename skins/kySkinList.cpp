#include "skins/kySkinList.h"

#include "model/GameFolders.h"
#include "model/kyBase.h"
#include "platform/rtl/CheckedArray.h"
#include "skins/kySkin.h"

#include <algorithm>

TSkinList::TSkinList(std::string gameFolder, const std::string& playerFolder)
    : FSkinsFolders{std::move(gameFolder) + ::SkinsFolder} {
  // The data folder's name, not this list's SkinsFolder().
  if (!playerFolder.empty()) FSkinsFolders.push_back(playerFolder + ::SkinsFolder);
}

void TSkinList::Scan(const TBase& base) {
  FBaseNumber = base.BaseNumber;
  FItems.clear();
  FIndex = 0;

  // One skin object serves every candidate: only its description is read, never its pictures.
  TSkin skin;
  skin.SetBase(base);
  for (const std::string& skinsFolder : FSkinsFolders)
    ScanFolder(skinsFolder, skin);
}

void TSkinList::ScanFolder(const std::string& skinsFolder, TSkin& skin) {
  for (const TSearchEntry& entry : FindEntries(skinsFolder, "*." + std::to_string(FBaseNumber))) {
    const std::string folder = skinsFolder + entry.Name + "/";
    if (FDropped.contains(folder)) continue;
    // A pipe or a device named like the description is no skin: reading it could only fail.
    const std::optional<std::string> description = FindFile(folder + "Skin.txt");
    if (!description || !IsRegularFile(*description)) continue;
    skin.LoadFromTextFile(*description);
    if (skin.Valid()) FItems.push_back(folder);
  }
}

bool TSkinList::IsFor(const TBase& base) const {
  return base.BaseNumber == FBaseNumber;
}

void TSkinList::Next() {
  ++FIndex;
  if (FIndex >= Count()) FIndex = 0;
}

void TSkinList::DropCurrent() {
  FDropped.insert(CurrentFolder());
  FItems.erase(FItems.begin() + FIndex);
  FIndex = FIndex > 0 ? FIndex - 1 : std::max(Count() - 1, 0);
}

const std::string& TSkinList::CurrentFolder() const {
  CheckRange(FIndex, 0, Count() - 1);
  return FItems[static_cast<std::size_t>(FIndex)];
}
