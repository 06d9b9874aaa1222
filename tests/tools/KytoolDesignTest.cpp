// kytool design: a maker's design file becomes puzzles that check, render, solve and analyze with the
// other commands; a design that cannot work is refused and nothing is written.

#include "platform/rtl/SplitText.h"
#include "tools/JsonReader.h"
#include "tools/RunTool.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Halves has rank 1 and Rainbow rank 2, and the built files carry the prefixes 01- and 02-. The
// touching design below has no rank, and its file has no prefix.
const std::string PairDesign = R"(# Two rings of twelve places.
base = 90
name = Pair
places = 12
first place = 15
lattice = row
spacing = 100
radius = cross 45
piece size = 0.2
circle = 0 0
circle = 1 0

puzzle = Halves
rank = 1
colours = circles red blue
colours where shared = bands 2 red blue

puzzle = Rainbow
rank = 2
colours = arcs 3 red yellow green cyan blue magenta
colours where shared = all white
)";

TEST(KytoolDesign, BuildsPuzzlesThatCheckRenderSolveAndAnalyze) {
  TTempDir dir;
  const std::string design = dir.Write("pair.txt", PairDesign), out = dir.Folder() + "out/";
  // design takes the design file and an output folder, and writes puzzles under Puzzles/ and skins
  // under Skins/ in that folder.
  const TToolResult built = RunTool({"design", design, out});
  ASSERT_EQ(built.Status, 0) << built.Both();
  // Each built puzzle is reported as agreeing with the base's two skins.
  EXPECT_NE(built.Out.find("01-Pair-Halves.KYP: agrees with 2 skins"), std::string::npos) << built.Out;
  EXPECT_NE(built.Out.find("02-Pair-Rainbow.KYP: agrees with 2 skins"), std::string::npos) << built.Out;

  const std::string halves = out + "Puzzles/01-Pair-Halves.KYP",
                    rainbow = out + "Puzzles/02-Pair-Rainbow.KYP";
  const TToolResult checked = RunTool({"check", halves});
  EXPECT_EQ(checked.Status, 0) << checked.Both();

  // render takes a puzzle, a skin folder and the image file to write.
  const TToolResult rendered = RunTool({"render", rainbow, out + "Skins/Wood.90", dir.Folder() + "pair.bmp"});
  EXPECT_EQ(rendered.Status, 0) << rendered.Both();
  EXPECT_GT(fs::file_size(dir.Folder() + "pair.bmp"), 100'000u); // 278 x 178 pixels, 3 bytes each

  // Three given turns move the puzzle from solved, so an optimal plan needs at most three.
  const TToolResult solved = RunTool({"solve", halves, "--turns", "1:0,2:1,2:1"});
  ASSERT_EQ(solved.Status, 0) << solved.Both();
  const TJsonValue plan = ParseJson(solved.Out);
  EXPECT_TRUE(plan["optimal"].Bool);
  EXPECT_LE(plan["length"].Int(), 3);

  // The small puzzle's difficulty is its God's number; the other's is the mean of its plans.
  const TJsonValue small = ParseJson(RunTool({"analyze", halves, "--scrambles", "2"}).Out);
  EXPECT_EQ(small["difficulty"].Int(), small["godsNumber"].Int());
  const TJsonValue large = ParseJson(RunTool({"analyze", rainbow, "--scrambles", "2"}).Out);
  EXPECT_EQ(large["godsNumber"].Kind, TJsonValue::TKind::Null);
  EXPECT_GT(large["meanPlan"].Number, 10);
  EXPECT_EQ(large["difficulty"].Number, large["meanPlan"].Number);
}

TEST(KytoolDesign, RefusesADesignThatCannotWorkAndWritesNothing) {
  TTempDir dir;
  std::string broken = PairDesign;
  broken.replace(broken.find("radius = cross 45"), 17, "radius = 60");
  const std::string design = dir.Write("pair.txt", broken), out = dir.Folder() + "out/";
  const TToolResult refused = RunTool({"design", design, out});
  EXPECT_EQ(refused.Status, 1);
  // The refusal names the file and line, the base, the two circles and the radius setting that
  // works.
  EXPECT_NE(refused.Err.find("pair.txt line 8: base Pair: circles 1 and 2 cross off their places: "
                             "\"radius = cross 45\" puts every crossing on a place"),
            std::string::npos)
      << refused.Err;
  // Not even the output folder is made.
  EXPECT_FALSE(fs::exists(out));

  // A design file that does not exist is refused.
  EXPECT_EQ(RunTool({"design", dir.Folder() + "missing.txt", out}).Status, 1);
  // A pipe is refused at once rather than waited on.
  const TToolResult pipe = RunTool({"design", dir.MakePipe("pipe.txt"), out});
  EXPECT_EQ(pipe.Status, 1);
  EXPECT_NE(pipe.Err.find("pipe.txt: File access denied"), std::string::npos) << pipe.Err;
  // Without an output folder the command is refused.
  EXPECT_EQ(RunTool({"design", design}).Status, 1);
}

// The design with each line given (1-based) replaced by its text; line 0 appends. The lines of
// PairDesign: 5 first place, 6 lattice, 7 spacing, 8 radius, 9 piece size, 10 and 11 circles, 13 the
// first puzzle, 15 and 16 its colours, 18 the second puzzle.
std::string Changed(const std::vector<std::pair<int, std::string>>& changes) {
  // Each line is joined back with a break, so unchanged lines keep PairDesign's numbers. at()
  // throws for a line past the end.
  std::vector<std::string> lines = SplitText(PairDesign, "\n");
  for (const auto& [line, text] : changes)
    if (line == 0)
      lines.push_back(text);
    else
      lines.at(static_cast<std::size_t>(line - 1)) = text;
  std::string joined;
  for (const std::string& l : lines)
    joined += l + "\n";
  return joined;
}

// One refusal case: the changes that break the design, the line the message must name, and the
// text it must contain.
struct TMend {
  const char* Fault;
  std::vector<std::pair<int, std::string>> Changes;
  int Line; // the line the refusal names, 0 for none
  const char* Says;
};

// Every refusal names the line to change and says how: the value that works where there is one.
TEST(KytoolDesign, EveryRefusalSaysHowToMendTheDesign) {
  // A line cut to "#" becomes a comment, like the design's first line. It drops out without moving
  // the numbers of the lines after it.
  const std::string cut = "#";
  const std::vector<TMend> mends = {
      {"first place left out", {{5, ""}}, 11, "add \"first place = 15\" to the base's lines"},
      {"first place off the crossings",
       {{5, "first place = 10"}},
       5,
       "\"first place = 15\" puts every crossing"},
      {"a radius that crosses off places",
       {{8, "radius = 60"}},
       8,
       "\"radius = cross 45\" puts every crossing"},
      {"colour for colours", {{15, "colour = circles red blue"}}, 15, "did you mean \"colours\"?"},
      {"a misspelt selector key",
       {{16, "colour where shared = all white"}},
       16,
       "did you mean \"colours where shared\"?"},
      {"a misspelt base key", {{9, "peice size = 0.2"}}, 9, "did you mean \"piece size\"?"},
      {"a line without =", {{4, "places 12"}}, 4, "write \"places = 12\""},
      {"a number with a unit", {{5, "first place = 15deg"}}, 5, "not a number: write 15"},
      {"decimals in a whole number", {{4, "places = 11.9"}}, 4, "not a whole number: write 12"},
      {"a coordinate out of range", {{10, "circle = 200 0"}}, 10, "127 is the nearest that is"},
      {"a name with a path", {{3, "name = ../Pair"}}, 3, "(\"Pair\" would do)"},
      {"two puzzles of one name", {{18, "puzzle = Halves"}}, 18, "another name, such as Halves-2"},
      {"a circle of one coordinate", {{10, "circle = 0"}}, 10, "as in \"circle = 1 0\""},
      {"a misspelt lattice", {{6, "lattice = sqare"}}, 6, "did you mean \"square\"?"},
      {"a radius in words", {{8, "radius = big"}}, 8, "as in \"radius = cross 45\""},
      {"an odd hexagonal spacing",
       {{6, "lattice = hexagonal"}, {7, "spacing = 101"}},
       7,
       "100 or 102 would do"},
      {"no radius", {{8, cut}}, 0, "such as \"radius = cross 45\""},
      {"no piece size", {{9, cut}}, 0, "such as \"piece size = 0.2\""},
      {"a puzzle without colours", {{15, cut}, {16, cut}}, 13, "such as \"colours = circles red green\""},
      {"an unknown selector",
       {{16, "colours where crossing = all white"}},
       16,
       "as in \"colours where on circle"},
      {"a colour line without a rule", {{15, "colours ="}}, 15, "as in \"colours = all red\""},
      {"a misspelt rule", {{15, "colours = circle red blue"}}, 15, "did you mean \"circles\"?"},
      {"a misspelt colour", {{15, "colours = circles red bleu"}}, 15, "did you mean \"blue\"?"},
      {"sectors without how many",
       {{15, "colours = sectors red blue"}},
       15,
       "as in \"sectors 3 -90 red green blue\""},
      {"all with two colours", {{16, "colours where shared = all white red"}}, 16, "as in \"all white\""},
      {"sectors short of colours",
       {{15, "colours = sectors 3 0 red blue"}},
       15,
       "add 1, or make it sectors 2"},
      {"a rule for three circles", {{15, "colours = circles red blue green"}}, 15, "not 3: leave out 1"},
      {"a mix that keeps", {{15, "colours = mix red -"}}, 15, "name a colour in its place"},
      {"a circle the base lacks", {{0, "colours where on circle 3 = all red"}}, 23, "its circles are 1 to 2"},
      {"positions left without a colour", {{15, cut}}, 13, "\"colours = all white\" paints them all"},
      {"pieces too large", {{9, "piece size = 0.6"}}, 9, "such as \"piece size = 0.23\""},
      {"places that nearly meet", {{8, "radius = 49.2"}}, 11, "move the circle, or change the radius"},
      {"two circles at one centre", {{11, "circle = 0 0"}}, 11, "give this circle other coordinates"},
      {"a circle's picture too large", {{8, "radius = 3000"}, {11, cut}}, 8, "make the radius at most"},
  };
  // One folder serves every case. pair.txt is rewritten each time, and because no case may write
  // the output folder, each case starts without it.
  TTempDir dir;
  for (const TMend& mend : mends) {
    SCOPED_TRACE(mend.Fault);
    const std::string design = dir.Write("pair.txt", Changed(mend.Changes)), out = dir.Folder() + "out/";
    const TToolResult refused = RunTool({"design", design, out});
    EXPECT_EQ(refused.Status, 1);
    // A refusal tied to a line contains " line N: ", and one with no line contains the file name
    // followed by a colon.
    const std::string where = mend.Line ? " line " + std::to_string(mend.Line) + ": " : "pair.txt: ";
    EXPECT_NE(refused.Err.find(where), std::string::npos) << refused.Err;
    EXPECT_NE(refused.Err.find(mend.Says), std::string::npos) << refused.Err;
    // Exactly one line break means each refusal fits on a single line.
    EXPECT_EQ(std::count(refused.Err.begin(), refused.Err.end(), '\n'), 1) << refused.Err;
    EXPECT_FALSE(fs::exists(out));
  }
}

// Each of the game's designs, its first place left out, is refused with its own first place to add.
TEST(KytoolDesign, ADesignWithoutItsFirstPlaceGetsItBack) {
  TTempDir dir;
  // Each of the game's own designs is rebuilt without its first place lines.
  for (const fs::directory_entry& entry : fs::directory_iterator(KY_DESIGNS_FOLDER)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::string firstPlace, without;
    for (const std::string& line : SplitText(ReadText(entry.path().string()), "\n")) {
      // Every line starting "first place" is dropped. If there are several, the value of the last
      // one is kept.
      if (!line.starts_with("first place")) {
        without += line + "\n";
        continue;
      }
      std::istringstream value(line.substr(line.find('=') + 1));
      value >> firstPlace; // the number, without the comment after it
    }
    // Each design must have had a first place line to drop.
    ASSERT_FALSE(firstPlace.empty());
    const TToolResult refused = RunTool({"design", dir.Write("design.txt", without), dir.Folder() + "out/"});
    EXPECT_EQ(refused.Status, 1);
    // The tool must suggest exactly the value that was dropped.
    EXPECT_NE(refused.Err.find("add \"first place = " + firstPlace + "\""), std::string::npos) << refused.Err;
  }
}

// Four rings of four places in a square, each touching its two neighbours at one place: twelve pieces.
const std::string TouchingDesign = R"(base = 91
name = Touching
places = 4
lattice = square
spacing = 100
radius = cross 0
piece size = 0.4
circle = 0 0
circle = 1 0
circle = 1 1
circle = 0 1

puzzle = Opposites
colours = circles red blue red blue
colours where shared = all white
)";

TEST(KytoolDesign, RingsThatTouchShareOnePlaceAndPlay) {
  TTempDir dir;
  const std::string design = dir.Write("touching.txt", TouchingDesign), out = dir.Folder() + "out/";
  const TToolResult built = RunTool({"design", design, out});
  ASSERT_EQ(built.Status, 0) << built.Both();
  const std::string puzzle = out + "Puzzles/Touching-Opposites.KYP";
  const TJsonValue analysis = ParseJson(RunTool({"analyze", puzzle, "--scrambles", "2"}).Out);
  // Four rings of four places, each pair of neighbours sharing one place, give 16 - 4 = 12
  // positions, and 4 of them are shared.
  EXPECT_EQ(analysis["positions"].Int(), 12);
  EXPECT_EQ(analysis["sharedPositions"].Items.size(), 4u);

  // Four given turns, so a plan of at most four undoes them.
  const TToolResult solved = RunTool({"solve", puzzle, "--turns", "1:0, 2:1, 3:0, 4:1"});
  ASSERT_EQ(solved.Status, 0) << solved.Both();
  EXPECT_LE(ParseJson(solved.Out)["length"].Int(), 4);

  // Rings that touch where one of them has no place are refused, with the first place that mends it.
  std::string off = TouchingDesign;
  // Adds a first place of 30 before the lattice line. The tool refuses it because the rings then
  // touch off their places, and names 0 as the first place that works.
  off.insert(off.find("lattice"), "first place = 30\n");
  const TToolResult refused = RunTool({"design", dir.Write("off.txt", off), dir.Folder() + "off/"});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_NE(refused.Err.find("touch off their places: \"first place = 0\""), std::string::npos)
      << refused.Err;
}

} // namespace
