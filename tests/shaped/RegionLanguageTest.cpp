// Value expressions of region strings: arithmetic, numbers, window measures and the messages with
// their positions.

#include "shaped/RegionLanguage.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>

namespace {

class TMeasures : public TWindowMeasureSource {
public:
  int32_t WindowMeasure(char letter) const override { return Values.at(letter); }
  std::map<char, int32_t> Values{{'X', 4},   {'C', 30},  {'Y', 11}, {'R', 324},
                                 {'B', 230}, {'W', 328}, {'H', 234}};
};

int32_t Eval(const std::string& param) {
  return EvalParam(param, TMeasures(), {"FormRegion1", 2});
}

TEST(EvalParam, ReadsValueExpressions) {
  const struct {
    const char* param;
    int32_t value;
  } cases[] = {
      {"10", 10},
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"1-2-3", -4},  // left to right
      {"100/7/2", 7}, // left to right, each cut toward zero
      {"8/2*2", 8},
      {"-7/2", -3}, // toward zero, not down
      {"7/-2", -3}, // a minus may follow a division sign
      {"2*-3", -6},
      {"--5", 5}, // two minus signs cancel
      {"-(2+3)", -5},
      {"0X1F", 31},
      {"0x1f", 31}, // the text is read in upper case
      {"0X7FFFFFFF", INT_MAX},
      {"2147483647", INT_MAX},
      {"0XG", 0}, // "0X" without a hexadecimal digit is the number 0 and letters after it
      {"007", 7},
      {"10)", 10}, // whatever follows a complete value is ignored
      {"5ABC", 5},
      {"10 +3", 10}, // a blank after a complete value ends it
      {"10\n", 10},  // a lone line feed stays part of the line and is ignored here
      {"4+56+35", 95},
      {"4+80*4", 324},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Eval(c.param), c.value) << c.param;
}

TEST(EvalParam, NamesTheWindowMeasures) {
  const struct {
    const char* param;
    int32_t value;
  } cases[] = {
      {"X", 4},   {"C", 30},    {"Y", 11},        {"R", 324},     {"B", 230},   {"W", 328},
      {"H", 234}, {"r-x", 320}, {"(B-C)/2", 100}, {"W/2-1", 163}, {"-H", -234},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Eval(c.param), c.value) << c.param;
}

TEST(EvalParam, ReportsTheLineAndPosition) {
  const struct {
    const char* param;
    const char* message;
  } cases[] = {
      {" 10", "FormRegion1, line2: Syntax error in position 1"},
      {"", "FormRegion1, line2: Syntax error in position 1"}, // the appended blank
      {"10*", "FormRegion1, line2: Syntax error in position 4"},
      {"+5", "FormRegion1, line2: Syntax error in position 1"},
      {"5+)", "FormRegion1, line2: Syntax error in position 3"},
      {"Q", "FormRegion1, line2: Syntax error in position 1"}, // no window measure
      {"2*(3+", "FormRegion1, line2: Syntax error in position 6"},
      {"$10", "FormRegion1, line2: Syntax error in position 1"},
      {"(5+3", "FormRegion1, line2: ')' expected in position 5"},
      {"((1)", "FormRegion1, line2: ')' expected in position 5"},
      {"(1 )", "FormRegion1, line2: ')' expected in position 3"},
  };
  for (const auto& c : cases) {
    try {
      Eval(c.param);
      ADD_FAILURE() << c.param << " was read";
    } catch (const ECannotTranslate& e) {
      EXPECT_EQ(e.Message(), c.message) << c.param;
    }
  }
}

// A crafted string must fail like any other bad string, not run the reader out of stack.
TEST(EvalParam, BoundsTheNesting) {
  const std::string deepest = std::string(256, '(') + "7" + std::string(256, ')');
  EXPECT_EQ(Eval(deepest), 7);
  EXPECT_EQ(Eval(std::string(256, '-') + "7"), 7);
  const struct {
    std::string param;
    const char* message;
  } cases[] = {
      {std::string(257, '(') + "7" + std::string(257, ')'),
       "FormRegion1, line2: Too deeply nested in position 257"},
      {std::string(100000, '-') + "7", "FormRegion1, line2: Too deeply nested in position 257"},
      {std::string(60000, '(') + "7", "FormRegion1, line2: Too deeply nested in position 257"},
      {"-(" + std::string(300, '-'), "FormRegion1, line2: Too deeply nested in position 257"},
  };
  for (const auto& c : cases) {
    try {
      Eval(c.param);
      ADD_FAILURE() << c.param.size() << " characters were read";
    } catch (const ECannotTranslate& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(EvalParam, OverflowAndDivisionByZeroAreNoTranslationErrors) {
  EXPECT_THROW(Eval("2147483648"), EIntOverflow);
  EXPECT_THROW(Eval("99999999999999999999999"), EIntOverflow);
  EXPECT_THROW(Eval("0X80000000"), EIntOverflow);
  EXPECT_THROW(Eval("W*W*W*W"), EIntOverflow);
  EXPECT_THROW(Eval("0-2147483647-2"), EIntOverflow);
  EXPECT_THROW(Eval("1/0"), EDivByZero);
  EXPECT_THROW(Eval("1/(X-4)"), EDivByZero);
  EXPECT_EQ(Eval("-2147483647-1"), INT_MIN);
}

TEST(RegionLines, SplitOnlyAtCarriageReturnLineFeed) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitRegionLines("R0\r\nE1"), (Lines{"R0", "E1"}));
  EXPECT_EQ(SplitRegionLines("R0\r\n"), (Lines{"R0", ""}));
  EXPECT_EQ(SplitRegionLines("R0\nE1\rX"), (Lines{"R0\nE1\rX"}));
  EXPECT_EQ(SplitRegionLines("\r\n\r\n"), (Lines{"", "", ""}));
  EXPECT_EQ(UpperCaseAscii("tlt0,120,TextExtRgn1\xe9"), "TLT0,120,TEXTEXTRGN1\xe9");
}

} // namespace
