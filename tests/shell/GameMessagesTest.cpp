// What the player is told, and what the window does, when a puzzle cannot be played as it is: a
// puzzle for a newer program, a base without skins, a short file, missing sounds.

#include "GameFixture.h"

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string NoSkins = "box Info: Sorry, you have no installed skins for this puzzle.";

} // namespace

// A game folder of its own: the bundled folders that a test keeps, linked, and puzzles of its own.
class MessagesTest : public GameTest {
protected:
  void Keep(const std::string& folder) {
    fs::create_directory_symlink(fs::path(BundledGame()) / folder, Game.Path() / folder);
  }
  // A bundled puzzle, changed by the test, under another name.
  void AddPuzzle(const std::string& name, const std::string& bundled,
                 const std::function<void(std::vector<uint8_t>&)>& change = nullptr) {
    std::vector<uint8_t> bytes = ReadBytes(BundledGame() + "Puzzles/" + bundled);
    if (change) change(bytes);
    Game.Write("Puzzles/" + name, bytes);
  }
  // A bundled skin folder under another name, its files linked, one of them replaced by junk.
  void AddBrokenSkin(const std::string& name, const std::string& bundled, const std::string& brokenFile) {
    const fs::path folder = Game.Path() / "Skins" / name;
    fs::create_directories(folder);
    for (const fs::directory_entry& file :
         fs::directory_iterator(fs::path(BundledGame()) / "Skins" / bundled))
      if (file.path().filename() != brokenFile)
        fs::create_symlink(file.path(), folder / file.path().filename());
    Game.Write("Skins/" + name + "/" + brokenFile, "no picture");
  }
  int Boxes(const std::string& text) const {
    int boxes = 0;
    for (const std::string& entry : Journal)
      boxes += entry.rfind("box ", 0) == 0 && entry.find(text) != std::string::npos;
    return boxes;
  }
  // No puzzle and no skin; the idle animation shows unless the outline kept only its title strip.
  void ExpectIdle(bool animationShown = true) {
    EXPECT_EQ(Main->Puzzle(), nullptr);
    EXPECT_EQ(Main->Skin(), nullptr);
    EXPECT_FALSE(Main->TangleHSSkinBtn->Enabled());
    EXPECT_FALSE(Main->ShowHSSkinBtn->Enabled());
    EXPECT_FALSE(Main->SkinHSSkinBtn->Enabled());
    EXPECT_EQ(Main->SkinHSSkinBtn->Hint(), "Change skin");
    EXPECT_TRUE(Main->OpenHSSkinBtn->Enabled());
    EXPECT_FALSE(Main->Image1->Visible());
    EXPECT_FALSE(Main->Image2->Visible());
    EXPECT_EQ(Main->IdleAnimation->Visible(), animationShown);
  }

  TTempDir Game;
};

TEST_F(MessagesTest, APuzzleForANewerProgramIsShownButStartGivesTheVersionMessageThenTheAbout) {
  Keep("Skins");
  Keep("Sound");
  Keep("Images");
  AddPuzzle("Newer.KYP", "01-Twins-Easy.KYP", [](std::vector<uint8_t>& bytes) { bytes[1] = 2; });
  StartGame(Game.Folder());
  OpenPuzzle("Newer.KYP");
  ASSERT_NE(Main->Puzzle(), nullptr);
  EXPECT_FALSE(Puzzle().Playable());
  EXPECT_TRUE(Main->Image1->Visible() || Main->Image2->Visible());
  EXPECT_TRUE(Main->TangleHSSkinBtn->Enabled());

  for (int press = 1; press <= 2; ++press) {
    Click(*Main->TangleHSSkinBtn);
    const int message = IndexOf("box Info: Sorry, this puzzle requires KelYorvin version 2 or later.");
    ASSERT_GE(message, 0);
    EXPECT_EQ(Journal[message + 1], "about");
    EXPECT_EQ(Count("about"), 1) << press;
    Journal.clear();
  }
  EXPECT_FALSE(Puzzle().Tangled());
  EXPECT_EQ(Count("sound Drum.wav"), 0);
  EXPECT_TRUE(Main->TangleHSSkinBtn->Enabled());
}

TEST_F(MessagesTest, ABaseWithoutSkinsIsReportedEachTimeAndTheWindowGoesIdle) {
  Keep("Sound");
  Keep("Images");
  fs::create_directories(Game.Path() / "Skins" / "Glass.2"); // another base only
  AddPuzzle("Twins.KYP", "01-Twins-Easy.KYP");
  StartGame(Game.Folder());
  OpenPuzzle("Twins.KYP");
  EXPECT_EQ(Count(NoSkins), 1);
  ExpectIdle(false);
  // The empty list is scanned again rather than kept.
  OpenPuzzle("Twins.KYP");
  EXPECT_EQ(Count(NoSkins), 2);
  ExpectIdle(false);
}

// Skin onto a skin whose pictures are broken: the error is shown once, the game goes on with the skin
// it had, and the broken skin stays out of the list, also for the next puzzles of the base.
TEST_F(MessagesTest, ABrokenSkinIsReportedOnceAndTheGameGoesOnWithTheSkinItHad) {
  Keep("Sound");
  Keep("Images");
  fs::create_directories(Game.Path() / "Skins");
  fs::create_directory_symlink(fs::path(BundledGame()) / "Skins" / "Glass.1",
                               Game.Path() / "Skins" / "Glass.1");
  AddBrokenSkin("Wood.1", "Wood.1", "Alfa03.bmp");
  AddPuzzle("Twins.KYP", "01-Twins-Easy.KYP");
  StartGame(Game.Folder());
  OpenPuzzle("Twins.KYP");
  ASSERT_NE(Main->Skin(), nullptr);
  EXPECT_EQ(Main->SkinList().Count(), 2);
  Click(*Main->TangleHSSkinBtn);
  ASSERT_TRUE(Puzzle().Tangled());
  PointTo(CircleCentre(2));
  ASSERT_EQ(Puzzle().Selected(), 2);
  const TByteTable<> tangled = Puzzle().Colors();
  const TSkin* skin = Main->Skin();

  Click(*Main->SkinHSSkinBtn);
  EXPECT_EQ(Boxes("Bitmap image is not valid"), 1);
  ASSERT_NE(Main->Puzzle(), nullptr);
  EXPECT_EQ(Main->Skin(), skin);
  EXPECT_EQ(Puzzle().Skin(), skin);
  EXPECT_TRUE(Puzzle().Tangled());
  EXPECT_EQ(Puzzle().Colors(), tangled);
  EXPECT_EQ(Puzzle().Selected(), 2);
  EXPECT_TRUE(Main->Image1->Visible() || Main->Image2->Visible());
  EXPECT_EQ(Main->SkinList().Items(), (std::vector<std::string>{Game.Folder() + "Skins/Glass.1/"}));
  EXPECT_FALSE(Main->SkinHSSkinBtn->Enabled());
  EXPECT_EQ(Main->SkinHSSkinBtn->Hint(), "Change skin. 1 skin(s) are installed for this puzzle");

  // The base still plays, and the broken skin is not tried again.
  OpenPuzzle("Twins.KYP");
  ASSERT_NE(Main->Skin(), nullptr);
  Click(*Main->TangleHSSkinBtn);
  EXPECT_TRUE(Puzzle().Tangled());
  EXPECT_EQ(Boxes("Bitmap image is not valid"), 1);
}

// When every skin of the base fails to load, each is reported once and the player hears that no
// skins are installed; the next puzzle of the base says only that.
TEST_F(MessagesTest, WhenNoSkinLoadsTheBaseHasNoInstalledSkins) {
  Keep("Sound");
  Keep("Images");
  AddBrokenSkin("Glass.1", "Glass.1", "Pict00.jpg");
  AddBrokenSkin("Wood.1", "Wood.1", "Beta00.bmp");
  AddPuzzle("Twins.KYP", "01-Twins-Easy.KYP");
  StartGame(Game.Folder());
  OpenPuzzle("Twins.KYP");
  EXPECT_EQ(Boxes("JPEG error #"), 1);
  EXPECT_EQ(Boxes("Bitmap image is not valid"), 1);
  EXPECT_EQ(Count(NoSkins), 1);
  ExpectIdle(false);
  OpenPuzzle("Twins.KYP");
  EXPECT_EQ(Boxes("JPEG error #"), 1);
  EXPECT_EQ(Boxes("Bitmap image is not valid"), 1);
  EXPECT_EQ(Count(NoSkins), 2);
  ExpectIdle(false);
}

TEST_F(MessagesTest, AShortFileGivesTheReadErrorAndTheWindowGoesIdle) {
  Keep("Skins");
  Keep("Sound");
  Keep("Images");
  AddPuzzle("Twins.KYP", "01-Twins-Easy.KYP");
  AddPuzzle("Short.KYP", "01-Twins-Easy.KYP", [](std::vector<uint8_t>& bytes) { bytes.pop_back(); });
  StartGame(Game.Folder());
  OpenPuzzle("Twins.KYP");
  ASSERT_NE(Main->Puzzle(), nullptr);
  OpenPuzzle("Short.KYP");
  int errors = 0;
  for (const std::string& entry : Journal)
    errors += entry.rfind("box ", 0) == 0 && entry.find("Read beyond end of file") != std::string::npos;
  EXPECT_EQ(errors, 1);
  ExpectIdle();
  // The same base loads again, with its skin read anew.
  OpenPuzzle("Twins.KYP");
  ASSERT_NE(Main->Puzzle(), nullptr);
  EXPECT_NE(Main->Skin(), nullptr);
  EXPECT_TRUE(Main->TangleHSSkinBtn->Enabled());
}

TEST_F(MessagesTest, WithoutSoundsTheGameRunsItsMinimumTimesAndSaysNothing) {
  Keep("Skins");
  Keep("Images");
  AddPuzzle("Twins.KYP", "01-Twins-Easy.KYP");
  StartGame(Game.Folder());
  OpenPuzzle("Twins.KYP");
  Main->Waits.clear();
  Click(*Main->TangleHSSkinBtn);
  ASSERT_TRUE(Puzzle().Tangled());
  const uint32_t scramble = Main->Waits.back().Deadline - (Main->Waits.front().Deadline - 30);
  EXPECT_GE(scramble, 1750u);
  EXPECT_LT(scramble, 1750u + 2 * 30);

  // Solve: all but the last turn silently, the last one by the player.
  const TTurn solving = TakeBackScrambleBut(1).back().Reversed();
  PointTo(CircleCentre(solving.Circle));
  Main->Waits.clear();
  PressOnPicture(solving.Direction == TTurnDirection::Clockwise ? TBackendButton::Right
                                                                : TBackendButton::Left);
  EXPECT_FALSE(Puzzle().Tangled());
  uint32_t first = 0, last = 0;
  for (const TWaitRecord& w : Main->Waits)
    if (w.MsgVisible) {
      first = first ? first : w.Now;
      last = w.Deadline;
    }
  EXPECT_GE(last - first, 3000u);
  EXPECT_LT(last - first, 3000u + 2 * 30);
  for (const std::string& entry : Journal)
    EXPECT_EQ(entry.rfind("box", 0), std::string::npos) << entry;
  EXPECT_EQ(Count("sound Drum.wav") + Count("sound Turn.wav") + Count("sound Applause.wav"), 0);
}
