/*
 * Checks how a skin list finds the skin folders for one base under "Skins/" of its folder. A
 * folder counts when its name ends in a dot and the base number in decimal and it holds a
 * description the skin accepts. Items come out in name order, each a full path ending in "/", and
 * every scan starts again at index 0. Next steps through them in a cycle, IsFor compares only the
 * base number of the last scan, and a read error in a description propagates out of Scan.
 */
#include "model/kyBase.h"
#include "platform/rtl/Exceptions.h"
#include "skins/kySkinList.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Version 1, 4 frames, cell size 64: enough for the skin to accept it.
const char* const Accepted = "1\r\n4\r\n64\r\n";

TBase BaseNumbered(uint8_t number) {
  TBase base;
  base.BaseNumber = number;
  base.SlotCount = 2;
  return base;
}

class SkinListTest : public testing::Test {
protected:
  void AddSkin(const std::string& folder, const std::string& description = Accepted,
               const std::string& fileName = "Skin.txt") {
    Dir.Write("Skins/" + folder + "/" + fileName, description);
  }
  std::string Item(const std::string& folder) const { return Dir.Folder() + "Skins/" + folder + "/"; }

  TTempDir Dir;
  TSkinList List{Dir.Folder()};
};

TEST_F(SkinListTest, ListsTheAcceptedFoldersWhoseNamesEndInTheBaseNumber) {
  // Wood.03 has a leading zero, Wood.31 another number, Wood none, .Hidden.3 a leading dot and
  // Oak.4 another base; only Marble.3 and Wood.3 of these are listed.
  for (const char* folder : {"Wood.3", "Marble.3", "Wood.03", "Wood.31", "Wood", ".Hidden.3", "Oak.4"})
    AddSkin(folder);
  AddSkin("Lower.3", Accepted, "skin.txt");
  // Version 2 is refused, and Empty.3 and File.3 hold no description, so none of them is listed.
  AddSkin("Newer.3", "2\r\n4\r\n64\r\n");
  std::filesystem::create_directories(Dir.Path() / "Skins" / "Empty.3");
  Dir.Write("Skins/File.3", "a plain file matches the pattern but holds no description");

  List.Scan(BaseNumbered(3));
  // Name order: Lower, Marble, Wood.
  EXPECT_EQ(List.Items(), (std::vector<std::string>{Item("Lower.3"), Item("Marble.3"), Item("Wood.3")}));
  EXPECT_EQ(List.Index(), 0);
  EXPECT_EQ(List.BaseNumber(), 3);
  EXPECT_EQ(List.CurrentFolder(), Item("Lower.3"));
}

// Entries an unpacked archive can leave: a description that is a pipe or a socket, a skin "folder"
// that is a pipe. None is a skin, and none holds the scan up.
TEST_F(SkinListTest, PipesAndSocketsAreNoSkins) {
  AddSkin("Wood.3");
  Dir.MakePipe("Skins/Piped.3/Skin.txt");
  Dir.MakeSocket("Skins/Socket.3/Skin.txt");
  Dir.MakePipe("Skins/Pipe.3");
  const TTimeLimit limit(30);
  List.Scan(BaseNumbered(3));
  EXPECT_EQ(List.Items(), (std::vector<std::string>{Item("Wood.3")}));
}

TEST_F(SkinListTest, TheBaseNumberIsWrittenInDecimalWithoutLeadingZeros) {
  // 12 must not match B.112, and 255 must not match D.0255.
  for (const char* folder : {"A.12", "B.112", "C.255", "D.0255", "E.1"})
    AddSkin(folder);
  List.Scan(BaseNumbered(12));
  EXPECT_EQ(List.Items(), std::vector<std::string>{Item("A.12")});
  List.Scan(BaseNumbered(255));
  EXPECT_EQ(List.Items(), std::vector<std::string>{Item("C.255")});
}

TEST_F(SkinListTest, NextCyclesAndAScanStartsAgainAtTheFirst) {
  for (const char* folder : {"A.3", "B.3", "C.3", "Only.5"})
    AddSkin(folder);
  List.Scan(BaseNumbered(3));
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    List.Next();
    seen.push_back(List.Index());
  }
  // With three skins each Next moves one on and wraps from 2 to 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  List.Scan(BaseNumbered(3));
  EXPECT_EQ(List.Index(), 0);

  List.Scan(BaseNumbered(5));
  List.Next();
  EXPECT_EQ(List.Index(), 0) << "one skin stays current";
}

TEST_F(SkinListTest, IsForComparesTheBaseNumberOnly) {
  EXPECT_TRUE(List.IsFor(BaseNumbered(0))) << "a new list is built for base 0";
  EXPECT_EQ(List.Count(), 0);
  List.Scan(BaseNumbered(7));
  EXPECT_EQ(List.Count(), 0) << "no skins folder at all is no error";
  EXPECT_TRUE(List.IsFor(BaseNumbered(7)));
  EXPECT_FALSE(List.IsFor(BaseNumbered(0)));
  EXPECT_THROW(List.CurrentFolder(), ERangeError);

  AddSkin("New.7");
  EXPECT_TRUE(List.IsFor(BaseNumbered(7))) << "a skin installed since the scan changes nothing";
}

TEST_F(SkinListTest, ADescriptionThatCannotBeReadEndsTheScan) {
  AddSkin("A.3");
  // "many" is not a number, so reading this description throws.
  AddSkin("B.3", "1\r\nmany\r\n");
  AddSkin("C.3");
  try {
    List.Scan(BaseNumbered(3));
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Invalid numeric input");
  }
  // Folders are scanned in name order: A.3 is kept, the error in B.3 ends the scan, and C.3 is
  // never reached.
  EXPECT_EQ(List.Items(), std::vector<std::string>{Item("A.3")});
  EXPECT_EQ(List.BaseNumber(), 3);
}

} // namespace
