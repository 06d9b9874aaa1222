/*
 * Checks kytool analyze and solve on two bundled puzzles. Twins-Easy has 22 positions and 2
 * circles, small enough that every distance is found. Flower-Petals has 60 positions and 7
 * circles, where analyze leaves distances null and solve reports a lower bound beside its plan.
 * Turns are given as CIRCLE:DIRECTION lists, and colours as comma lists of one entry per position.
 */
#include "tools/JsonReader.h"
#include "tools/RunTool.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

const std::string TwinsEasy = KY_GAME_FOLDER "Puzzles/01-Twins-Easy.KYP";
const std::string FlowerPetals = KY_GAME_FOLDER "Puzzles/15-Flower-Petals.KYP";

TJsonValue RunJson(const std::vector<std::string>& arguments) {
  const TToolResult result = RunTool(arguments);
  EXPECT_EQ(result.Status, 0) << result.Err;
  return ParseJson(result.Out);
}

TEST(KytoolAnalyze, GivesTheFiguresOfASmallPuzzle) {
  const TJsonValue a = RunJson({"analyze", TwinsEasy});
  EXPECT_EQ(a["positions"].Int(), 22);
  EXPECT_EQ(a["circles"].Int(), 2);
  EXPECT_EQ(a["sharedPositions"].Items.size(), 2u);
  ASSERT_EQ(a["orbits"].Items.size(), 1u);
  EXPECT_EQ(a["orbits"][0].Items.size(), 22u);
  EXPECT_EQ(a["groupOrder"].String, "1124000727777607680000"); // 22!: every arrangement of the pieces
  EXPECT_FALSE(a["evenTurns"][0].Bool);                        // a turn is a cycle of twelve
  EXPECT_EQ(a["colorStates"].String, "705432");                // 22! / (11! 11!)
  EXPECT_EQ(a["reachableColorStates"].Int(), 705432);
  // The farthest state is 20 turns away, so distances hold the counts for 0 to 20 turns, 21
  // entries.
  EXPECT_EQ(a["godsNumber"].Int(), 20);
  const std::vector<int> distances = a["distances"].Ints();
  ASSERT_EQ(distances.size(), 21u);
  // Exactly one state, the solved one, is at distance 0. The counts add up to every reachable
  // colour state.
  EXPECT_EQ(distances.front(), 1);
  EXPECT_EQ(std::accumulate(distances.begin(), distances.end(), 0), 705432);
}

TEST(KytoolAnalyze, LeavesTheDistancesOfALargePuzzleOpen) {
  const TJsonValue a = RunJson({"analyze", FlowerPetals});
  EXPECT_EQ(a["positions"].Int(), 60);
  EXPECT_EQ(a["circles"].Int(), 7);
  // Figures too costly to compute come back as JSON null rather than being left out.
  EXPECT_EQ(a["reachableColorStates"].Kind, TJsonValue::TKind::Null);
  EXPECT_EQ(a["godsNumber"].Kind, TJsonValue::TKind::Null);
  EXPECT_EQ(a["distances"].Kind, TJsonValue::TKind::Null);
  // The count of colour states is a decimal string, here more than 20 digits long.
  EXPECT_GT(a["colorStates"].String.size(), 20u);
}

TEST(KytoolSolve, SolvesFromTurnsAndFromColours) {
  // One turn of circle 1 in direction 0, so the plan is the single turn of circle 1 the other way.
  const TJsonValue oneTurn = RunJson({"solve", TwinsEasy, "--turns", "1:0"});
  EXPECT_EQ(oneTurn["positions"].Int(), 22);
  EXPECT_EQ(oneTurn["length"].Int(), 1);
  EXPECT_TRUE(oneTurn["optimal"].Bool);
  ASSERT_EQ(oneTurn["plan"].Items.size(), 1u);
  EXPECT_EQ(oneTurn["plan"][0]["circle"].Int(), 1);
  EXPECT_EQ(oneTurn["plan"][0]["direction"].Int(), 1);

  // Its start handed back as colours: the same plan.
  std::string colors;
  // Joins the reported start colours with commas, e.g. {0,1,1} gives "0,1,1", to feed them back
  // through --colors.
  for (int c : oneTurn["start"].Ints())
    colors += (colors.empty() ? "" : ",") + std::to_string(c);
  const TJsonValue fromColors = RunJson({"solve", TwinsEasy, "--colors", colors});
  EXPECT_EQ(fromColors["plan"][0]["direction"].Int(), 1);
  EXPECT_EQ(fromColors["length"].Int(), 1);

  const TJsonValue large = RunJson({"solve", FlowerPetals, "--turns", "1:0,2:1,3:0,4:0,5:1,6:0,7:1,1:1"});
  EXPECT_EQ(large["length"].Int(), static_cast<int>(large["plan"].Items.size()));
  // Never longer than the eight turns back; the bound proved beside it, the fewest only when they meet.
  EXPECT_LE(large["length"].Int(), 8);
  // The plan can be no longer than the eight turns that scrambled it, and the bound lies between 1
  // and the plan's length.
  EXPECT_GE(large["lowerBound"].Int(), 1);
  EXPECT_LE(large["lowerBound"].Int(), large["length"].Int());
  EXPECT_EQ(large["optimal"].Bool, large["lowerBound"].Int() == large["length"].Int());
  EXPECT_EQ(oneTurn["lowerBound"].Int(), 1);
}

TEST(KytoolSolve, TurnsThatUndoEachOtherLeaveNothingToDo) {
  // 2:1 and 2:0 cancel, and then 1:0 and 1:1 cancel, so the start is solved and the bound of 0
  // proves the empty plan optimal.
  const TJsonValue none = RunJson({"solve", FlowerPetals, "--turns", "1:0,2:1,2:0,1:1"});
  EXPECT_EQ(none["length"].Int(), 0);
  EXPECT_EQ(none["lowerBound"].Int(), 0);
  EXPECT_TRUE(none["optimal"].Bool);
}

// A solved start needs no turn, and no plan is shorter; blanks around the list's commas do not matter.
TEST(KytoolSolve, ASolvedStartHasTheEmptyPlanAndListsMayHaveBlanks) {
  // Too large to be solved exactly, so only the empty plan is known to be the shortest.
  const TJsonValue solved = RunJson({"solve", FlowerPetals, "--turns", " 2:1 ,2:0 "});
  EXPECT_EQ(solved["length"].Int(), 0);
  EXPECT_TRUE(solved["optimal"].Bool);
  // The blank after the comma is ignored, and on the small puzzle these two turns need two turns
  // back.
  const TJsonValue twoTurns = RunJson({"solve", TwinsEasy, "--turns", "1:0, 2:0"});
  EXPECT_EQ(twoTurns["length"].Int(), 2);
  std::string colors;
  // ", " puts blanks in the colour list too.
  for (int c : twoTurns["start"].Ints())
    colors += (colors.empty() ? "" : ", ") + std::to_string(c);
  EXPECT_EQ(RunJson({"solve", TwinsEasy, "--colors", colors})["length"].Int(), 2);
}

TEST(KytoolSolve, BadInputGetsOneLineAndStatusOne) {
  struct TRow {
    std::vector<std::string> Arguments;
    const char* Says;
  };
  for (const TRow& row : {
           TRow{{"solve", TwinsEasy, "--turns", "3:0"}, "The circle \"3\" is not a number from 1 to 2."},
           TRow{{"solve", TwinsEasy, "--turns", "1:2"}, "The direction \"2\" is not a number from 0 to 1."},
           TRow{{"solve", TwinsEasy, "--turns", "1-0"}, "The turn \"1-0\" is not CIRCLE:DIRECTION."},
           TRow{{"solve", TwinsEasy, "--colors", "1,2,3"},
                "The colour list has 3 colours; the puzzle has 22 positions."},
           TRow{{"solve", TwinsEasy, "--colors", std::string(21, ',')},
                "The colour \"\" is not a number from 0 to 255."},
           TRow{{"solve", TwinsEasy, "--colors", "7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7"},
                "which the solved puzzle does not have"},
           TRow{{"solve", KY_GAME_FOLDER "Puzzles/NoSuch.KYP"}, "File not found"},
       }) {
    const TToolResult result = RunTool(row.Arguments);
    EXPECT_EQ(result.Status, 1) << row.Says;
    EXPECT_EQ(result.Out, "") << row.Says;
    EXPECT_NE(result.Err.find(row.Says), std::string::npos) << result.Err;
    // Each error is exactly one line.
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
  }
}

} // namespace
