// kytool design: a maker's design file becomes puzzles that check, render, solve and analyze with the
// other commands; a design that cannot work is refused and nothing is written.

#include "tools/JsonReader.h"
#include "tools/RunTool.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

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
  const TToolResult built = RunTool({"design", design, out});
  ASSERT_EQ(built.Status, 0) << built.Both();
  EXPECT_NE(built.Out.find("01-Pair-Halves.KYP: agrees with 2 skin(s)"), std::string::npos) << built.Out;
  EXPECT_NE(built.Out.find("02-Pair-Rainbow.KYP: agrees with 2 skin(s)"), std::string::npos) << built.Out;

  const std::string halves = out + "Puzzles/01-Pair-Halves.KYP",
                    rainbow = out + "Puzzles/02-Pair-Rainbow.KYP";
  const TToolResult checked = RunTool({"check", halves});
  EXPECT_EQ(checked.Status, 0) << checked.Both();

  const TToolResult rendered = RunTool({"render", rainbow, out + "Skins/Wood.90", dir.Folder() + "pair.bmp"});
  EXPECT_EQ(rendered.Status, 0) << rendered.Both();
  EXPECT_GT(fs::file_size(dir.Folder() + "pair.bmp"), 100'000u); // 278 x 178 pixels, 3 bytes each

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
  EXPECT_NE(refused.Err.find("pair.txt line 11: base Pair: circles 1 and 2 cross off their places"),
            std::string::npos)
      << refused.Err;
  EXPECT_FALSE(fs::exists(out));

  EXPECT_EQ(RunTool({"design", dir.Folder() + "missing.txt", out}).Status, 1);
  // A pipe is refused at once rather than waited on.
  const TToolResult pipe = RunTool({"design", dir.MakePipe("pipe.txt"), out});
  EXPECT_EQ(pipe.Status, 1);
  EXPECT_NE(pipe.Err.find("pipe.txt: File access denied"), std::string::npos) << pipe.Err;
  EXPECT_EQ(RunTool({"design", design}).Status, 1);
}

} // namespace
