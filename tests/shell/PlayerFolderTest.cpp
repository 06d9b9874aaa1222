// The player's own puzzles and skins, planted in a user data folder: the open dialog offers them as a
// place beside the game's puzzles, and the player's skins follow the game's in the skin order.

#include "puzzle/PlayerFolder.h"

#include "GameFixture.h"
#include "support/Environment.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* BundledPuzzle = "05-Triangle-Primaries.KYP"; // base 2

class PlayerFolderTest : public GameTest {
protected:
  PlayerFolderTest() {
    Environment.Set("XDG_DATA_HOME", Data.Folder().c_str());
    const fs::path player = Data.Path() / "kelyorvin";
    fs::create_directories(player / "Puzzles");
    fs::copy_file(BundledGame() + "Puzzles/" + BundledPuzzle, player / "Puzzles" / "Mine.KYP");
    fs::create_directories(player / "Skins");
    fs::copy(BundledGame() + "Skins/Wood.2", player / "Skins" / "Mine.2");
  }

  std::vector<std::string> EntryNames(const TOpenDialogForm& dialog) {
    std::vector<std::string> names;
    for (const TOpenDialogForm::TEntry& entry : dialog.Entries())
      names.push_back(entry.Name);
    return names;
  }

  TTempDir Data;
  TEnvironment Environment;
};

TEST_F(PlayerFolderTest, TheDialogOffersThePlayersPuzzlesAndTheirSkinsFollowTheGames) {
  StartGame(BundledGame(), PlayerFolder());
  EXPECT_EQ(Main->PlayerFolder(), Data.Folder() + "kelyorvin/");
  std::vector<std::string> inGame, inPlayer;
  OnOpenDialog = [&](TOpenDialogForm& dialog) {
    inGame = EntryNames(dialog);
    // The player picks the place with the keys, as in any list: Home, Down to the place, Enter.
    Desktop->KeyDown(VK_HOME);
    Desktop->KeyDown(VK_DOWN);
    Desktop->KeyDown(VK_RETURN);
    Application->ProcessMessages(); // the keys reach the dialog
    inPlayer = EntryNames(dialog);
    Desktop->TypeText("Mine.KYP");
    Desktop->KeyDown(VK_RETURN);
  };
  Click(*Main->OpenHSSkinBtn);

  EXPECT_GE(IndexOf("open dialog in " + fs::path(BundledGame() + "Puzzles/").lexically_normal().string()), 0);
  ASSERT_GE(inGame.size(), 3u);
  EXPECT_EQ(inGame[0], "..");
  EXPECT_EQ(inGame[1], "My puzzles"); // the game's own folder is shown, so its place is not offered
  EXPECT_EQ(std::count(inGame.begin(), inGame.end(), "Game puzzles"), 0);
  EXPECT_EQ(inPlayer, (std::vector<std::string>{"..", "Game puzzles", "Mine.KYP"}));

  ASSERT_NE(Main->Puzzle(), nullptr);
  EXPECT_EQ(Main->Puzzle()->Base().BaseNumber, 2);
  const std::string gameSkins = BundledGame() + "Skins/";
  EXPECT_EQ(Main->SkinList().Items(), (std::vector<std::string>{gameSkins + "Glass.2/", gameSkins + "Wood.2/",
                                                                Data.Folder() + "kelyorvin/Skins/Mine.2/"}));
  EXPECT_EQ(Count("box Info: Sorry, you have no installed skins for this puzzle."), 0);
}

TEST_F(PlayerFolderTest, WithoutThePlayersFoldersTheDialogOffersNoPlaceAndNothingIsCreated) {
  fs::remove_all(Data.Path() / "kelyorvin");
  StartGame(BundledGame(), PlayerFolder());
  std::vector<std::string> names;
  OnOpenDialog = [&](TOpenDialogForm& dialog) {
    names = EntryNames(dialog);
    Desktop->TypeText(BundledPuzzle);
    Desktop->KeyDown(VK_RETURN);
  };
  Click(*Main->OpenHSSkinBtn);
  EXPECT_EQ(std::count(names.begin(), names.end(), "My puzzles"), 0);
  ASSERT_NE(Main->Puzzle(), nullptr);
  EXPECT_EQ(Main->SkinList().Count(), 2);
  EXPECT_FALSE(fs::exists(Data.Path() / "kelyorvin"));
}

} // namespace
