// kytool region: a region string built on a headless form, printed as its rectangles.

#include "tools/RunTool.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// Each case runs the tool with "region" before the case's arguments and compares the exit status,
// standard output and standard error exactly. Output is one "left,top,right,bottom" line per
// rectangle, or "none" for an empty region. The first case's two rectangles print as three rows
// banded by y: rows 0 to 5 hold both rectangles side by side, and rows 5 to 10 hold only the
// first. In the second case, 25,20,75,60 is a 50 x 40 box (half of 100 x 80) centred on (50, 40).
TEST(RegionTool, PrintsTheBuiltRegionOrTheError) {
  const struct {
    Args args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"R0,0,10,10\\nR20,0,30,5"}, 0, "0,0,10,5\n20,0,30,5\n0,5,10,10\n", ""},
      {{"--window", "100,80", "--macro", "Half:R0,0,W/2,H/2", "TCC50,40,half"}, 0, "25,20,75,60\n", ""},
      {{"--client", "4,30,100,50", "RX,C,R,B"}, 0, "4,30,104,80\n", ""},
      {{"RX,C,R,B"}, 0, "0,0,800,600\n", ""},
      {{"--tool-window", "R0,Y,1,C"}, 0, "0,-15,1,0\n", ""},
      {{"R0,0,0,0"}, 0, "none\n", ""},
      {{""}, 0, "none\n", ""},
      {{"R0,0,1/0,1"}, 0, "none\n", ""},
      {{"TLT0,0,Nope\\nR0,0,1,1"}, 0, "0,0,1,1\n", "FormRegion1, line 1: External region NOPE not found\n"},
      {{"R0,0,1,1\\nR0,0,10*,10"}, 1, "", "FormRegion1, line2: Syntax error in position 4\n"},
      {{"--macro", "A:TLT0,0,B", "--macro", "B:TLT0,0,A", "TLT0,0,A"},
       1,
       "",
       "B recursively links to itself in line 1\n"},
  };
  for (const auto& c : cases) {
    // The immediately called lambda builds the whole argument list, so the subcommand name always
    // comes first.
    const TToolResult result = RunTool([&] {
      Args all{"region"};
      all.insert(all.end(), c.args.begin(), c.args.end());
      return all;
    }());
    // Every case has at least one argument, so back() is valid; the last argument is the region
    // text, and it labels each failure.
    const std::string label = c.args.back();
    EXPECT_EQ(result.Status, c.status) << label;
    EXPECT_EQ(result.Out, c.out) << label;
    EXPECT_EQ(result.Err, c.err) << label;
  }
}

// Every command line here must end with status 1 and an error that begins with the usage text.
TEST(RegionTool, RefusesMalformedCommandLines) {
  const Args cases[] = {
      {},
      {"--window", "0,5", "R0,0,1,1"},
      {"--window", "5", "R0,0,1,1"},
      {"--client", "0,0,900,10", "R0,0,1,1"},
      {"--text", "T1:Times New Roman:-20:1:0", "R0,0,1,1"},
      {"--text", "T1:Times New Roman:big:1:0:Kel", "R0,0,1,1"},
      {"--frame", "R0,0,1,1"},
      {"R0,0,1,1", "R0,0,2,2"},
      {"--window"},
  };
  for (const Args& args : cases) {
    Args all{"region"};
    all.insert(all.end(), args.begin(), args.end());
    const TToolResult result = RunTool(all);
    EXPECT_EQ(result.Status, 1);
    // rfind from position 0 can only match at the start, so this checks for a prefix.
    EXPECT_EQ(result.Err.rfind("Usage: kytool region ", 0), 0u) << result.Err;
  }
}

// The text rectangles depend on the font, so only their bounds are checked.
TEST(RegionTool, BuildsTheCongratulationWindow) {
  const TToolResult result = RunTool(
      {"region", "--text", "TextExtRgn1:Times New Roman:-75:1:0:Congratulation!", "--text",
       "TextExtRgn2:Times New Roman:-85:1:0:Puzzle solved!", "TLT0,120,TextExtRgn1\\nTLT0,200,TextExtRgn2"});
  ASSERT_EQ(result.Status, 0) << result.Err;
  int left = INT_MAX, top = INT_MAX, linesBelow200 = 0;
  std::istringstream lines(result.Out);
  for (std::string line; std::getline(lines, line);) {
    int l = 0, t = 0, r = 0, b = 0;
    // Every output line must parse as four integers, so a "none" output fails here.
    ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%d,%d", &l, &t, &r, &b), 4) << line;
    left = std::min(left, l);
    top = std::min(top, t);
    // The comparison adds as 0 or 1, which counts the rectangles starting at or below y 200 from
    // the second line.
    linesBelow200 += t >= 200;
  }
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 120);
  EXPECT_GT(linesBelow200, 0);
}

} // namespace
