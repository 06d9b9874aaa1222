/*
 * Checks kytool info, skin, skins and error reporting against files made in temporary folders.
 * PuzzleFileBytes writes SamplePuzzle, and WriteSkinFolder writes TSkinFixture. Since the expected
 * values come from those same raw structures, the tests show that info prints the tables as built,
 * not as stored. RunJson here also requires an empty standard error. One table of cases covers
 * each command's bad inputs, each expecting status 1, an exact message and no output.
 */
#include "puzzle/PuzzleFileWriter.h"
#include "skins/SkinFolderWriter.h"
#include "support/TempDir.h"
#include "tools/JsonReader.h"
#include "tools/RunTool.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Copies a raw table's entries to ints so they compare with the JSON arrays.
std::vector<int> Ints(const TRawTable& table) {
  return {table.begin(), table.end()};
}

// Runs kytool, expects success and returns its output as JSON.
TJsonValue RunJson(const std::vector<std::string>& arguments) {
  const TToolResult result = RunTool(arguments);
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  return ParseJson(result.Out);
}

TEST(KytoolInfo, PrintsThePuzzleWithItsTablesUnscrambled) {
  TTempDir dir;
  const TRawPuzzle raw = SamplePuzzle();
  const TJsonValue info = RunJson({"info", dir.Write("Sample.KYP", PuzzleFileBytes(raw))});

  EXPECT_EQ(info["edition"].Int(), 1);
  EXPECT_EQ(info["version"].Int(), 1);
  EXPECT_TRUE(info["playable"].Bool);
  EXPECT_EQ(info["base"]["number"].Int(), 3);
  EXPECT_EQ(info["base"]["turnsPerRevolution"].Int(), 6);
  EXPECT_EQ(info["base"]["spare"].Int(), 0);
  EXPECT_EQ(info["base"]["slotCount"].Int(), 3);
  EXPECT_EQ(info["positionCount"].Int(), 6);
  EXPECT_EQ(info["circleCount"].Int(), 2);
  // The mask printed is the one TableMask derives from the initial colours.
  EXPECT_EQ(info["mask"].Int(), TableMask(raw.InitialColors));
  ASSERT_EQ(info["circles"].Items.size(), 2u);
  EXPECT_EQ(info["circles"][0]["u"].Int(), -1);
  EXPECT_EQ(info["circles"][0]["v"].Int(), 2);
  EXPECT_EQ(info["circles"][0]["spare"].Int(), 7);
  EXPECT_EQ(info["circles"][1]["slots"].Ints(), Ints(raw.Circles[1].Slots));
  ASSERT_EQ(info["turnTables"].Items.size(), 2u);
  for (std::size_t c = 0; c < 2; ++c) {
    // Index 0 of each circle's turn tables is clockwise, and index 1 is anticlockwise.
    EXPECT_EQ(info["turnTables"][c][0].Ints(), Ints(raw.Circles[c].Clockwise)) << c;
    EXPECT_EQ(info["turnTables"][c][1].Ints(), Ints(raw.Circles[c].Anticlockwise)) << c;
  }
  EXPECT_EQ(info["initialColors"].Ints(), Ints(raw.InitialColors));
}

TEST(KytoolInfo, APuzzleWithoutCirclesIsStillValidJson) {
  TTempDir dir;
  TRawPuzzle raw = SamplePuzzle();
  // With no circles and version 0, the puzzle is reported unplayable, but the empty arrays are
  // still printed.
  raw.Circles.clear();
  raw.Version = 0;
  const TJsonValue info = RunJson({"info", dir.Write("Empty.KYP", PuzzleFileBytes(raw))});
  EXPECT_FALSE(info["playable"].Bool);
  EXPECT_TRUE(info["circles"].Items.empty());
  EXPECT_TRUE(info["turnTables"].Items.empty());
}

TEST(Kytool, ErrorsGoToStandardErrorWithStatusOne) {
  TTempDir dir;
  // Three bytes are too short for a puzzle, so reading fails with "Read beyond end of file".
  const std::string shortFile = dir.Write("Short.KYP", std::vector<uint8_t>{1, 1, 3});
  const std::string skinFolder = dir.Folder() + "Skins/Old.3";
  // A skin description of version 2, which only --pictures reports as an error; without --slots,
  // or with 256, the usage line comes first.
  dir.Write("Skins/Old.3/Skin.txt", "2\r\n");
  WriteSkinFolder(dir.Folder() + "Skins/Broken.3/", TSkinFixture{});
  // The fixture folder minus one picture, so loading pictures fails on that file.
  std::filesystem::remove(dir.Folder() + "Skins/Broken.3/Beta02.bmp");

  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"info", dir.Folder() + "Missing.KYP"}, "File not found\n"},
      {{"info", shortFile}, "Read beyond end of file\n"},
      {{"info"}, "Usage: kytool info FILE.KYP\n"},
      {{"skin", skinFolder}, "Usage: kytool skin FOLDER --slots N [--pictures]\n"},
      {{"skin", skinFolder, "--slots", "256"}, "Usage: kytool skin FOLDER --slots N [--pictures]\n"},
      {{"skin", skinFolder, "--slots", "3", "--pictures"},
       "The skin description in " + skinFolder + "/ has version 2; only version 1 is accepted.\n"},
      {{"skin", dir.Folder() + "Skins/Broken.3", "--slots", "3", "--pictures"},
       "Cannot open file " + dir.Folder() + "Skins/Broken.3/Beta02.bmp\n"},
      {{"skin", dir.Folder() + "Nowhere", "--slots", "3"}, "File not found\n"},
      {{"skins", "x3"}, "Usage: kytool skins BASENUMBER [--game FOLDER]\n"},
      {{"skins", "3", "4"}, "Usage: kytool skins BASENUMBER [--game FOLDER]\n"},
  };
  for (const Case& c : cases) {
    const TToolResult result = RunTool(c.arguments);
    EXPECT_EQ(result.Status, 1) << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(result.Err, c.error);
    EXPECT_EQ(result.Out, "");
  }

  // An unknown command is only checked for its message, since more text may follow.
  const TToolResult unknown = RunTool({"frobnicate"});
  EXPECT_EQ(unknown.Status, 1);
  EXPECT_NE(unknown.Err.find("Unknown command frobnicate"), std::string::npos);
}

TEST(KytoolSkin, PrintsTheDescriptionAndWithPicturesTheirSizes) {
  TTempDir dir;
  TSkinFixture fixture;
  // Written as 5, the frame direction is reported as 1.
  fixture.FrameDirection = 5;
  WriteSkinFolder(dir.Folder() + "Wood.3/", fixture);

  const TJsonValue skin = RunJson({"skin", dir.Folder() + "Wood.3", "--slots", "3"});
  EXPECT_TRUE(skin["valid"].Bool);
  EXPECT_EQ(skin["version"].Int(), 1);
  EXPECT_EQ(skin["frameCount"].Int(), 3);
  EXPECT_EQ(skin["cellSize"].Int(), 8);
  EXPECT_EQ(skin["uStepX"].Int(), 8);
  EXPECT_EQ(skin["uStepY"].Int(), 0);
  EXPECT_EQ(skin["vStepX"].Int(), 4);
  EXPECT_EQ(skin["vStepY"].Int(), 7);
  EXPECT_EQ(skin["frameDirection"].Int(), 1);
  EXPECT_EQ(skin["ellipseInset"].Int(), 1);
  EXPECT_EQ(skin["ellipseOutset"].Int(), -1);
  // The two slot tables are keyed "true" and "false", with 256 entries each.
  const std::vector<int> onSide = skin["slotTables"]["true"].Ints();
  const std::vector<int> againstSide = skin["slotTables"]["false"].Ints();
  ASSERT_EQ(onSide.size(), 256u);
  EXPECT_EQ((std::vector<int>{onSide[5], onSide[6], onSide[7], onSide[8]}), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ((std::vector<int>{againstSide[5], againstSide[6], againstSide[7]}), (std::vector<int>{3, 2, 1}));
  // Without --pictures there is no "pictures" member at all.
  EXPECT_EQ(skin.Members.count("pictures"), 0u);

  // A trailing slash and a different option order give the same description.
  const TJsonValue withPictures = RunJson({"skin", dir.Folder() + "Wood.3/", "--pictures", "--slots", "3"});
  ASSERT_EQ(withPictures["pictures"].Items.size(), 3u);
  for (std::size_t frame = 0; frame < 3; ++frame) {
    const TJsonValue& pictures = withPictures["pictures"][frame];
    EXPECT_EQ(pictures["frame"].Int(), static_cast<int>(frame));
    for (const char* kind : {"pict", "alfa", "beta"})
      EXPECT_EQ(pictures[kind].Ints(), (std::vector<int>{8, 8})) << kind << frame;
  }
}

TEST(KytoolSkins, ListsTheSkinFoldersInTheOrderOfTheList) {
  TTempDir dir;
  // Oak.4 is of base 4 and is left out. Marble.3 is printed before Wood.3, though it was written
  // after it.
  for (const char* folder : {"Wood.3", "Marble.3", "Oak.4"})
    dir.Write(std::string("Skins/") + folder + "/Skin.txt", "1\r\n");
  const TToolResult result = RunTool({"skins", "3", "--game", dir.Folder()});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Out, dir.Folder() + "Skins/Marble.3/\n" + dir.Folder() + "Skins/Wood.3/\n");

  // --game may come before the base number, and the folder may lack its trailing slash. With no
  // skin of base 9 the result is status 0 and empty output.
  const TToolResult none = RunTool({"skins", "--game", dir.Path().string(), "9"});
  EXPECT_EQ(none.Status, 0);
  EXPECT_EQ(none.Out, "");
}

} // namespace
