/*
 * Checks how a skin reads its text description: ten numbers one to a line, then one line of slot
 * labels per side, each label's position on its line being its slot. The Read helper turns a
 * thrown error into its message, so every test can compare outcomes as strings. A description
 * whose version is not 1 leaves the skin unusable without throwing, while a bad number or label
 * throws and discards everything read in that call. The later tests cover the signed-byte frame
 * index range and the overflow-checked circle position.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextFile.h"
#include "skins/kySkin.h"

#include <gtest/gtest.h>

namespace {

// BaseNumber is never checked here; SlotCount sets how many labels each slot line must give.
TBase BaseWithSlots(uint8_t slotCount) {
  TBase base;
  base.BaseNumber = 3;
  base.SlotCount = slotCount;
  return base;
}

// Reads text as the skin's description and returns the error text, empty when none.
std::string Read(TSkin& skin, const std::string& text) {
  TTextFile file = TTextFile::FromText(text);
  try {
    skin.ReadText(file);
    return "";
  } catch (const Exception& e) {
    return e.Message();
  }
}

const char* const FullDescription = "1 version\r\n"
                                    "12 frames\r\n"
                                    "100\r\n"
                                    "10\r\n"
                                    "-20\r\n"
                                    "30\r\n"
                                    "$28\r\n"
                                    "7 any non-zero number\r\n"
                                    "2\r\n"
                                    "-2\r\n"
                                    "5 6 7 comment\r\n"
                                    "8 9 10\r\n";

TEST(SkinDescription, ReadsEveryField) {
  TSkin skin;
  skin.SetBase(BaseWithSlots(3));
  ASSERT_EQ(Read(skin, FullDescription), "");
  EXPECT_TRUE(skin.Valid());
  EXPECT_EQ(skin.Version(), 1);
  EXPECT_EQ(skin.FrameCount(), 12);
  EXPECT_EQ(skin.CellSize(), 100);
  EXPECT_EQ(skin.UStepX(), 10);
  EXPECT_EQ(skin.UStepY(), -20);
  EXPECT_EQ(skin.VStepX(), 30);
  EXPECT_EQ(skin.VStepY(), 40);
  EXPECT_TRUE(skin.FrameDirection());
  EXPECT_EQ(skin.EllipseInset(), 2);
  EXPECT_EQ(skin.EllipseOutset(), -2);
  // The first side's line lists 5, 6 and 7, so label 5 is slot 1, 6 slot 2 and 7 slot 3; the
  // second side does the same with 8, 9 and 10.
  for (int label : {5, 6, 7})
    EXPECT_EQ(skin.SlotOf(true, static_cast<uint8_t>(label)), label - 4);
  for (int label : {8, 9, 10})
    EXPECT_EQ(skin.SlotOf(false, static_cast<uint8_t>(label)), label - 7);
  EXPECT_EQ(skin.SlotOf(true, 8), 0) << "a label the line does not list is slot 0";
  EXPECT_EQ(skin.SlotOf(false, 0), 0);
  // Reading the description loads no pictures.
  EXPECT_FALSE(skin.PicturesLoaded());
}

TEST(SkinDescription, AnotherVersionIsRefusedAndChangesNothingElse) {
  // Their low bytes are 0, 2, 0 and 255, none of them 1. Reading stops after the version, so the
  // frame count and slot tables of the earlier full read stay as they were.
  for (const char* first : {"0", "2", "256", "-1"}) {
    TSkin skin;
    skin.SetBase(BaseWithSlots(3));
    ASSERT_EQ(Read(skin, FullDescription), "");
    ASSERT_EQ(Read(skin, std::string(first) + "\r\n99\r\n99\r\n"), "") << first;
    EXPECT_FALSE(skin.Valid()) << first;
    EXPECT_EQ(skin.Version(), static_cast<uint8_t>(std::stoi(first))) << first;
    EXPECT_EQ(skin.FrameCount(), 12) << first;
    EXPECT_EQ(skin.SlotOf(true, 5), 1) << first;
  }
}

TEST(SkinDescription, TheVersionIsTheLowByteOfTheFirstNumber) {
  TSkin skin;
  // 257 is 0x101, whose low byte is 1.
  ASSERT_EQ(Read(skin, "257\r\n4\r\n"), "");
  EXPECT_TRUE(skin.Valid());
  EXPECT_EQ(skin.FrameCount(), 4);
}

TEST(SkinDescription, MissingNumbersReadAsZero) {
  TSkin empty;
  ASSERT_EQ(Read(empty, ""), "");
  EXPECT_FALSE(empty.Valid()) << "an empty description has version 0";

  TSkin onlyVersion;
  onlyVersion.SetBase(BaseWithSlots(3));
  // There is no CR LF after the 1, yet it still reads as the whole version line.
  ASSERT_EQ(Read(onlyVersion, "1"), "");
  EXPECT_TRUE(onlyVersion.Valid());
  EXPECT_EQ(onlyVersion.FrameCount(), 0);
  EXPECT_EQ(onlyVersion.CellSize(), 0);
  EXPECT_FALSE(onlyVersion.FrameDirection());
  for (bool side : {true, false}) {
    EXPECT_EQ(onlyVersion.SlotOf(side, 0), 3) << "every missing label is label 0, the last slot wins";
    EXPECT_EQ(onlyVersion.SlotOf(side, 1), 0);
  }
}

TEST(SkinDescription, ALineFeedAloneEndsNoLine) {
  TSkin skin;
  skin.SetBase(BaseWithSlots(2));
  // Without CR the whole text is one line; its first number is the version 1 and the rest is
  // ignored, so every later field reads as missing.
  ASSERT_EQ(Read(skin, "1\n12\n100\n10\n"), "");
  EXPECT_TRUE(skin.Valid());
  EXPECT_EQ(skin.FrameCount(), 0);
  EXPECT_EQ(skin.CellSize(), 0);
}

TEST(SkinDescription, SlotNumbersMaySpreadOverLinesAndTheLaterSlotWins) {
  TSkin skin;
  skin.SetBase(BaseWithSlots(4));
  // Four slots take four labels from the first side: 20 is slot 1, 21 slot 2, 20 again slot 3 and
  // 22 slot 4, so 20 ends as slot 3. The eighth number is 0, so the frame direction is false.
  ASSERT_EQ(Read(skin, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n0\r\n9\r\n10\r\n"
                       "20\r\n21 20\r\n  22 rest ignored\r\n"
                       "30 31 32 33\r\n"),
            "");
  EXPECT_EQ(skin.SlotOf(true, 20), 3);
  EXPECT_EQ(skin.SlotOf(true, 21), 2);
  EXPECT_EQ(skin.SlotOf(true, 22), 4);
  EXPECT_EQ(skin.SlotOf(false, 33), 4);
  EXPECT_FALSE(skin.FrameDirection());
}

TEST(SkinDescription, WithoutSlotsTheTableLinesAreSkippedWhole) {
  TSkin skin;
  skin.SetBase(BaseWithSlots(0));
  // Neither slot line is parsed, so even text that is not a number fails nothing.
  ASSERT_EQ(Read(skin, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n0\r\n9\r\n10\r\nnot numbers\r\n-5 999\r\n"), "");
  EXPECT_TRUE(skin.Valid());
  for (bool side : {true, false})
    EXPECT_EQ(skin.SlotTables(side), TByteTable<>{}) << side;
}

TEST(SkinDescription, ABadNumberOrLabelFailsAndKeepsTheSkinUnusable) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The first two are not numbers; a label must fit in a byte, so 256 and -1 are range errors.
  for (const Case& c :
       {Case{"1\r\n12frames\r\n", "Invalid numeric input"},
        Case{"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nyes\r\n", "Invalid numeric input"},
        Case{"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n0\r\n9\r\n10\r\n1 256\r\n", "Range check error"},
        Case{"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n0\r\n9\r\n10\r\n1 2\r\n-1\r\n", "Range check error"}}) {
    TSkin skin;
    skin.SetBase(BaseWithSlots(2));
    ASSERT_EQ(Read(skin, FullDescription), "");
    EXPECT_EQ(Read(skin, c.text), c.error) << c.text;
    EXPECT_FALSE(skin.Valid()) << c.text;
    EXPECT_EQ(skin.FrameCount(), 12) << "nothing of a failed read is kept: " << c.text;
  }
}

TEST(SkinDescription, CirclePositionIsCheckedArithmetic) {
  TSkin skin;
  // U is (10, -20) and V is (30, 40): position (-1, 2) is -1·U + 2·V = (-10 + 60, 20 + 80) = (50,
  // 100).
  ASSERT_EQ(Read(skin, "1\r\n1\r\n100\r\n10\r\n-20\r\n30\r\n40\r\n"), "");
  EXPECT_EQ(skin.CirclePosition(-1, 2), (TPoint{50, 100}));
  EXPECT_EQ(skin.CirclePosition(0, 0), (TPoint{0, 0}));

  TSkin huge;
  ASSERT_EQ(Read(huge, "1\r\n1\r\n100\r\n2147483647\r\n0\r\n1\r\n0\r\n"), "");
  EXPECT_EQ(huge.CirclePosition(1, 0), (TPoint{2147483647, 0}));
  try {
    // 2147483647 + 1 does not fit in an int.
    huge.CirclePosition(1, 1);
    FAIL() << "no error";
  } catch (const EIntOverflow& e) {
    EXPECT_EQ(e.Message(), "Integer overflow");
  }
  EXPECT_THROW(huge.CirclePosition(-128, 0), EIntOverflow);
}

TEST(SkinDescription, FrameIndicesOutsideASignedByteAreRangeErrors) {
  TSkin skin;
  // Indices -128 to 127 are accepted and give null while no pictures are loaded.
  EXPECT_EQ(skin.Pict(0), nullptr);
  EXPECT_EQ(skin.Beta(-128), nullptr);
  EXPECT_EQ(skin.Alfa(127), nullptr);
  EXPECT_THROW(skin.Pict(128), ERangeError);
  EXPECT_THROW(skin.Alfa(-129), ERangeError);
}

} // namespace
