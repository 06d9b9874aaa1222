/*
 * Exercises TTextFile's integer reading. ParseInteger turns one word into an int32 or nothing. A
 * file made with FromText is read with ReadInteger, ReadLn and Eof, which share one read position.
 * The cases fix how blanks, line ends, character 26, glued text, over-long numbers and missing
 * files behave, and that errors surface as EInOutError.
 */
#include "platform/rtl/TextFile.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// One ParseInteger case: the word and the expected result, left empty when the word must be
// rejected.
struct WordCase {
  const char* word;
  std::optional<int32_t> value;
};

class ParseIntegerTest : public testing::TestWithParam<WordCase> {};

TEST_P(ParseIntegerTest, ReadsWordAsTheRunTimeDoes) {
  EXPECT_EQ(TTextFile::ParseInteger(GetParam().word), GetParam().value) << GetParam().word;
}

// Hexadecimal words wrap into int32 by bit pattern, so $FFFFFFFF reads as -1 and $80000000 as
// INT32_MIN. A decimal word past the int32 range is rejected, and so is a bare prefix or sign with
// no digits after it.
INSTANTIATE_TEST_SUITE_P(
    Words, ParseIntegerTest,
    testing::Values(WordCase{"257", 257}, WordCase{"+5", 5}, WordCase{"-0", 0}, WordCase{"-12", -12},
                    WordCase{"$1F", 31}, WordCase{"$1f", 31}, WordCase{"0x1f", 31}, WordCase{"0X1F", 31},
                    WordCase{"-$10", -16}, WordCase{"2147483647", 2147483647},
                    WordCase{"-2147483648", INT32_MIN}, WordCase{"$FFFFFFFF", -1},
                    WordCase{"$80000000", INT32_MIN}, WordCase{"2147483648", std::nullopt},
                    WordCase{"-2147483649", std::nullopt}, WordCase{"$100000000", std::nullopt},
                    WordCase{"99999999999999999999", std::nullopt}, WordCase{"12a", std::nullopt},
                    WordCase{"$", std::nullopt}, WordCase{"0x", std::nullopt}, WordCase{"-", std::nullopt},
                    WordCase{"$G", std::nullopt}, WordCase{"1.5", std::nullopt}, WordCase{"", std::nullopt}));

TEST(TextFile, SkipsBlanksAndLineEndsBeforeANumber) {
  TTextFile file = TTextFile::FromText(" \t\r\n  42\r\n\r\n  -7 8");
  EXPECT_EQ(file.ReadInteger(), 42);
  EXPECT_EQ(file.ReadInteger(), -7);
  EXPECT_EQ(file.ReadInteger(), 8);
  EXPECT_EQ(file.ReadInteger(), 0) << "at the end a number reads as 0";
  EXPECT_TRUE(file.Eof());
}

TEST(TextFile, IgnoresTextAfterTheNumberUpToTheLineEnd) {
  TTextFile file = TTextFile::FromText("1 version of the skin\r\n12 frames\r\n");
  EXPECT_EQ(file.ReadInteger(), 1);
  file.ReadLn();
  EXPECT_EQ(file.ReadInteger(), 12);
  file.ReadLn();
  EXPECT_EQ(file.ReadInteger(), 0);
}

// Digits followed directly by letters are an error, unlike digits followed by a blank as in the
// previous case.
TEST(TextFile, TextGluedToANumberIsInvalid) {
  TTextFile file = TTextFile::FromText("12frames\r\n");
  try {
    file.ReadInteger();
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Invalid numeric input");
    EXPECT_EQ(e.ErrorCode, 106);
  }
}

TEST(TextFile, TakesAtMost32CharactersAsANumber) {
  // 33 characters: the first 32 make one number, the last one the next.
  TTextFile file = TTextFile::FromText("000000000000000000000000000000012");
  EXPECT_EQ(file.ReadInteger(), 1);
  EXPECT_EQ(file.ReadInteger(), 2);
}

TEST(TextFile, LineFeedAloneEndsNoLine) {
  TTextFile file = TTextFile::FromText("1 first\n2 second\n3 third\n");
  EXPECT_EQ(file.ReadInteger(), 1);
  file.ReadLn();
  EXPECT_EQ(file.ReadInteger(), 0) << "ReadLn ran to the end looking for a carriage return";
}

TEST(TextFile, CarriageReturnAloneEndsALine) {
  TTextFile file = TTextFile::FromText("1 first\r2 second\r3");
  EXPECT_EQ(file.ReadInteger(), 1);
  file.ReadLn();
  EXPECT_EQ(file.ReadInteger(), 2);
  file.ReadLn();
  EXPECT_EQ(file.ReadInteger(), 3);
}

TEST(TextFile, ReadLnTakesOnlyTheLineFeedRightAfterTheCarriageReturn) {
  // The first ReadLn stops after the first carriage return, whose follower is another carriage
  // return, so it takes no line feed. The second ReadLn then consumes the \r\n, and the next
  // number is 5.
  TTextFile file = TTextFile::FromText("1\r\r\n5");
  EXPECT_EQ(file.ReadInteger(), 1);
  file.ReadLn();
  file.ReadLn();
  EXPECT_EQ(file.ReadInteger(), 5);
}

TEST(TextFile, Character26EndsTheFile) {
  // Character 26 right after the first line makes Eof true although text follows it, and every
  // later read gives 0.
  TTextFile file = TTextFile::FromText(std::string("7\r\n\x1a") + "9\r\n");
  EXPECT_EQ(file.ReadInteger(), 7);
  file.ReadLn();
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.ReadInteger(), 0);
  file.ReadLn();
  EXPECT_EQ(file.ReadInteger(), 0);
}

TEST(TextFile, NumberEndsAtCharacter26) {
  TTextFile file = TTextFile::FromText("15\x1a"
                                       "3");
  EXPECT_EQ(file.ReadInteger(), 15);
  // The 3 after character 26 is never reached.
  EXPECT_EQ(file.ReadInteger(), 0);
}

TEST(TextFile, EmptyFileReadsZeros) {
  TTextFile file = TTextFile::FromText("");
  EXPECT_EQ(file.ReadInteger(), 0);
  file.ReadLn();
  EXPECT_EQ(file.ReadInteger(), 0);
}

TEST(TextFile, MissingFileIsFileNotFound) {
  try {
    TTextFile file("/nonexistent/kel-yorvin/Skin.txt");
    FAIL() << "opened";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "File not found");
  }
}

} // namespace
