// kytool install-skin and install-puzzle with the bundled game: what passes the checks is copied into
// the player's folders (created on the way); what fails is refused with its reason and leaves nothing.

#include "support/Environment.h"
#include "support/TempDir.h"
#include "tools/RunTool.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const std::string Game = KY_GAME_FOLDER;

class KytoolInstallTest : public ::testing::Test {
protected:
  KytoolInstallTest() { Environment.Set("XDG_DATA_HOME", Data.Folder().c_str()); }

  TToolResult Install(const std::string& command, const std::string& what, bool replace = false) {
    std::vector<std::string> arguments{command, what, "--game", Game};
    if (replace) arguments.push_back("--replace");
    return RunTool(arguments);
  }
  // A copy of a bundled skin under another name, in the test's own folder.
  std::string SkinCopy(const std::string& bundled, const std::string& name) {
    const fs::path folder = Source.Path() / name;
    fs::copy(Game + "Skins/" + bundled, folder);
    return folder.string();
  }
  // The entries of a player's folder, hidden ones included.
  std::vector<std::string> Entries(const std::string& part) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(Player / part, error))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempDir Data, Source;
  TEnvironment Environment;
  fs::path Player = Data.Path() / "kelyorvin";
};

TEST_F(KytoolInstallTest, AGoodSkinIsCopiedAndJoinsTheGamesOrderLast) {
  const TToolResult result = Install("install-skin", SkinCopy("Wood.3", "Mine.3") + "/");
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  EXPECT_EQ(Entries("Skins"), std::vector<std::string>{"Mine.3"});
  EXPECT_EQ(fs::file_size(Player / "Skins" / "Mine.3" / "Skin.txt"),
            fs::file_size(Game + "Skins/Wood.3/Skin.txt"));

  const TToolResult listed = RunTool({"skins", "3", "--game", Game});
  EXPECT_EQ(listed.Out,
            Game + "Skins/Glass.3/\n" + Game + "Skins/Wood.3/\n" + Player.string() + "/Skins/Mine.3/\n");

  // Installed already: refused without --replace, replaced with it.
  const TToolResult again = Install("install-skin", Source.Folder() + "Mine.3");
  EXPECT_EQ(again.Status, 1);
  EXPECT_NE(again.Err.find("is already installed (--replace replaces it); nothing was copied"),
            std::string::npos)
      << again.Err;
  EXPECT_EQ(Install("install-skin", Source.Folder() + "Mine.3", true).Status, 0);
  EXPECT_EQ(Entries("Skins"), std::vector<std::string>{"Mine.3"});
}

TEST_F(KytoolInstallTest, ABadSkinIsRefusedWithItsReasonAndNothingIsCopied) {
  struct TCase {
    std::string Folder, Reason;
  };
  // Wood.3's pictures drawn for base 4's puzzles, a name that the game would not list, and a name that
  // leaves the skins folder.
  const TCase cases[] = {
      {SkinCopy("Wood.3", "Wrong.4"), "disagrees with the puzzles of base 4"},
      {SkinCopy("Wood.3", "Padded.03"), "ends in a dot and the number of its puzzle base"},
      {SkinCopy("Wood.3", ".Hidden.3"), "ends in a dot and the number of its puzzle base"},
      {Source.Folder() + "..", "ends in a dot and the number of its puzzle base"},
      {SkinCopy("Wood.3", "NoPuzzle.9"), "no puzzle of base 9 is installed"},
  };
  for (const TCase& c : cases) {
    const TToolResult result = Install("install-skin", c.Folder);
    EXPECT_EQ(result.Status, 1) << c.Folder;
    EXPECT_NE(result.Err.find(c.Reason), std::string::npos) << c.Folder << ": " << result.Err;
    EXPECT_NE(result.Err.find("nothing was copied"), std::string::npos) << result.Err;
  }
  EXPECT_TRUE(Entries("Skins").empty());
}

TEST_F(KytoolInstallTest, APuzzleIsCheckedWithTheSkinsOfItsBaseAndCopied) {
  const std::string puzzle = Source.Folder() + "Mine.KYP";
  fs::copy_file(Game + "Puzzles/05-Triangle-Primaries.KYP", puzzle);
  const TToolResult result = Install("install-puzzle", puzzle);
  ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
  EXPECT_EQ(Entries("Puzzles"), std::vector<std::string>{"Mine.KYP"});

  const std::string broken = Source.Folder() + "Broken.KYP";
  fs::copy_file(Game + "Puzzles/05-Triangle-Primaries.KYP", broken);
  fs::resize_file(broken, 100);
  const std::string named = Source.Folder() + "Mine.txt";
  fs::copy_file(Game + "Puzzles/05-Triangle-Primaries.KYP", named);
  for (const std::string& bad : {broken, named, puzzle}) {
    const TToolResult refused = Install("install-puzzle", bad);
    EXPECT_EQ(refused.Status, 1) << bad << ": " << refused.Err;
  }
  EXPECT_EQ(Entries("Puzzles"), std::vector<std::string>{"Mine.KYP"});
}

// A puzzle in the player's own folder is checked with the player's skins once, not once as the
// player's and again as if that folder were a game's.
TEST_F(KytoolInstallTest, APlayersPuzzleIsCheckedWithEachOfTheirSkinsOnce) {
  ASSERT_EQ(Install("install-puzzle", Game + "Puzzles/02-Square-Quarters.KYP").Status, 0);
  ASSERT_EQ(Install("install-skin", SkinCopy("Wood.3", "Mine.3") + "/").Status, 0);
  // Without --game the game is kytool's own folder, beside which the build lays out the game: its two
  // skins of base 3 and the player's one.
  const TToolResult checked = RunTool({"check", (Player / "Puzzles" / "02-Square-Quarters.KYP").string()});
  EXPECT_EQ(checked.Status, 0) << checked.Both();
  EXPECT_NE(checked.Out.find("agrees with 3 skins"), std::string::npos) << checked.Out;
}

// kytool sits beside the game it was built with and finds the game's skins there, as the game does.
TEST_F(KytoolInstallTest, KytoolFindsTheSkinsOfTheGameBesideIt) {
  const TToolResult listed = RunTool({"skins", "1"});
  EXPECT_EQ(listed.Out, Game + "Skins/Glass.1/\n" + Game + "Skins/Wood.1/\n");
  const TToolResult none = RunTool({"skins", "200"});
  EXPECT_EQ(none.Out, "");
  EXPECT_EQ(none.Err, "No skins of base 200 in " + Game + "Skins/ or " + Player.string() + "/Skins/\n");
}

// Four rings of four places: a geometry that the skins of the game's base 1 (two rings of twelve) do
// not draw. Its own build has skins of its own, so it checks with them.
const std::string FourRings = R"(base = 1
name = Four
places = 4
lattice = square
spacing = 100
radius = cross 0
piece size = 0.4
circle = 0 0
circle = 1 0
circle = 1 1
circle = 0 1
puzzle = Quarters
colours = circles red yellow green blue
)";

TEST_F(KytoolInstallTest, APuzzleTheSkinsOfItsBaseCannotDrawIsRefusedInOneLine) {
  const std::string built = Source.Folder() + "built/";
  ASSERT_EQ(RunTool({"design", Source.Write("four.txt", FourRings), built}).Status, 0);
  const std::string puzzle = built + "Puzzles/Four-Quarters.KYP";
  const std::string says = "the skins of base 1 draw 2 circles of 12 places; this puzzle has 4 circles of 4: "
                           "give it a base of its own, such as 8, which no skin has yet";

  const TToolResult refused = Install("install-puzzle", puzzle);
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Err, puzzle + ": " + says + "; nothing was copied\n");
  EXPECT_TRUE(Entries("Puzzles").empty());

  const TToolResult checked = RunTool({"check", puzzle, "--game", Game});
  EXPECT_EQ(checked.Status, 1);
  EXPECT_EQ(checked.Out, puzzle + ": " + says + "\n");
  EXPECT_EQ(RunTool({"check", puzzle}).Status, 0); // with its own skins, in the folder above its own
  // Given a skin of rings of twelve places, that skin says so in one line.
  const TToolResult withSkin = RunTool({"check", puzzle, Game + "Skins/Glass.1"});
  EXPECT_EQ(withSkin.Status, 1);
  EXPECT_EQ(withSkin.Out, Game + "Skins/Glass.1/: the skin draws rings of 12 places; this puzzle has 4\n");

  // Moved to a base of its own, it installs.
  std::string own = FourRings;
  own.replace(0, 8, "base = 8");
  ASSERT_EQ(RunTool({"design", Source.Write("four8.txt", own), Source.Folder() + "own/"}).Status, 0);
  EXPECT_EQ(Install("install-puzzle", Source.Folder() + "own/Puzzles/Four-Quarters.KYP").Status, 0);
}

} // namespace
