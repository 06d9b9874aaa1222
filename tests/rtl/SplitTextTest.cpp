/*
 * Pins down how SplitText cuts a string. Each delimiter occurrence is a boundary, so empty fields
 * survive. A multi-character delimiter counts only when whole, a field limit leaves the rest in
 * the last field, and an empty delimiter gives the input back as one field.
 */
#include "platform/rtl/SplitText.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

TEST(SplitTextTest, KeepsEveryFieldEmptyOnesIncluded) {
  EXPECT_EQ(SplitText("a,b", ","), (Fields{"a", "b"}));
  EXPECT_EQ(SplitText("a,,b,", ","), (Fields{"a", "", "b", ""}));
  EXPECT_EQ(SplitText(",", ","), (Fields{"", ""}));
  EXPECT_EQ(SplitText("", ","), (Fields{""}));
  EXPECT_EQ(SplitText("abc", ","), (Fields{"abc"}));
}

TEST(SplitTextTest, SplitsAtAWholeMultiCharacterDelimiter) {
  // A lone line feed or carriage return is not the delimiter, so it stays inside a field.
  EXPECT_EQ(SplitText("R0\r\nE1\nX\rY\r\n", "\r\n"), (Fields{"R0", "E1\nX\rY", ""}));
  EXPECT_EQ(SplitText("a\r\n\r\nb", "\r\n"), (Fields{"a", "", "b"}));
}

TEST(SplitTextTest, LastOfAtMostMaxFieldsKeepsTheRest) {
  EXPECT_EQ(SplitText("1,2,name,with,commas", ",", 3), (Fields{"1", "2", "name,with,commas"}));
  EXPECT_EQ(SplitText("1,2", ",", 3), (Fields{"1", "2"}));
  EXPECT_EQ(SplitText("1,2", ",", 1), (Fields{"1,2"}));
}

TEST(SplitTextTest, EmptyDelimiterDoesNotSplit) {
  EXPECT_EQ(SplitText("a,b", ""), (Fields{"a,b"}));
}

} // namespace
