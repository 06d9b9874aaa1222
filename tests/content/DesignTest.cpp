// Designs: a maker's text file becomes puzzle files and skins; a design that cannot work is refused
// with the line to change, and nothing is written.

#include "content/BundledDesigns.h"
#include "content/DesignOutput.h"
#include "content/DesignReader.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Two rings of twelve places crossing at right angles; line numbers below count from its first line.
const std::vector<std::string> Pair = {
    "base = 90",                  // 1
    "name = Pair",                // 2
    "places = 12",                // 3
    "first place = 15",           // 4
    "lattice = row",              // 5
    "spacing = 100",              // 6
    "radius = cross 45",          // 7
    "piece size = 0.2",           // 8
    "circle = 0 0",               // 9
    "circle = 1 0",               // 10
    "",                           // 11
    "puzzle = Halves",            // 12
    "colours = circles red blue", // 13
};

using TChanges = std::vector<std::pair<int, std::string>>;

// The design with each line given (1-based) replaced by its text; line 0 appends.
std::string Changed(const TChanges& changes) {
  // Changes apply in order to a copy of Pair; at throws on a line past the end, so a wrong line
  // number fails the test instead of growing the design.
  std::vector<std::string> lines = Pair;
  for (const auto& [line, text] : changes)
    if (line == 0)
      lines.push_back(text);
    else
      lines.at(static_cast<std::size_t>(line - 1)) = text;
  // Every line, the last too, ends in a newline; a replacement text holding newlines becomes
  // several lines here, shifting those after it.
  std::string joined;
  for (const std::string& l : lines)
    joined += l + "\n";
  return joined;
}

// One refused design: What labels the case, Changes edit Pair, ReportedLine is the line the error
// must name (0 for the file alone) and Says is text the message must contain.
struct TRefusal {
  const char* What;
  TChanges Changes;
  int ReportedLine;
  const char* Says;
};

TEST(Design, RefusesWhatCannotWorkNamingTheLineAndWritingNothing) {
  const std::string nine = "circle = 1 0\ncircle = 2 0\ncircle = 3 0\ncircle = 4 0\ncircle = 5 0\n"
                           "circle = 6 0\ncircle = 7 0\ncircle = 8 0";
  const std::vector<TRefusal> refusals = {
      {"crossings between places", {{7, "radius = 60"}}, 7, "cross off their places"},
      {"places that nearly meet", {{7, "radius = 49.2"}}, 10, "nearly coincide"},
      {"pieces too large", {{8, "piece size = 0.6"}}, 8, "overlap"},
      {"more than eight circles", {{10, nine}}, 17, "more than eight circles"},
      {"a circle's picture too large", {{7, "radius = 3000"}, {10, ""}}, 7, "over the limit"},
      {"a puzzle picture too large",
       {{5, "lattice = square"}, {6, "spacing = 4000"}, {7, "radius = 70"}, {11, "circle = 0 4"}},
       6,
       "over the limit"},
      {"positions left without a colour", {{13, "colours where shared = all white"}}, 12, "without a colour"},
      {"a colour rule for another base", {{13, "colours = circles red blue green"}}, 13, "takes 2 colours"},
      {"a circle the base lacks", {{0, "colours where on circle 3 = all red"}}, 14, "no circle 3"},
      {"a base line below a puzzle", {{0, "spacing = 120"}}, 14, "belongs to the base"},
      {"an unknown key", {{0, "colour = all red"}}, 14, "unknown key"},
      {"an unknown colour", {{13, "colours = circles red purple"}}, 13, "not a colour"},
      {"a name that is no plain name", {{2, "name = ../Pair"}}, 2, "a name is"},
      {"a lattice coordinate out of range", {{10, "circle = 200 0"}}, 10, "between -128 and 127"},
      {"a missing radius", {{7, "# no radius"}}, 0, "no \"radius =\" line"},
  };
  for (const TRefusal& r : refusals) {
    SCOPED_TRACE(r.What);
    // A fresh folder per case, so the emptiness check sees only what this case wrote.
    TTempDir dir;
    try {
      // Reading and writing share the try, so a refusal raised by either one counts.
      WriteDesign(ReadDesign(Changed(r.Changes), "pair.txt"), dir.Folder());
      // Reached only when nothing threw; the failure is non-fatal, so the folder check and later
      // cases still run.
      ADD_FAILURE() << "built";
    } catch (const EDesign& e) {
      const std::string where =
          r.ReportedLine ? "pair.txt line " + std::to_string(r.ReportedLine) + ": " : "pair.txt: ";
      EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(r.Says), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(dir.Path()));
  }
}

TEST(Design, BuildsPuzzlesAndBothLooksWhateverTheLineEnds) {
  TTempDir plain, crlf;
  // Appending rank = 7 gives the 07 that starts the expected file name.
  std::string text = Changed({{0, "rank = 7"}}), withCr;
  for (char c : text)
    withCr += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::vector<TBuiltPuzzle> built = WriteDesign(ReadDesign(text, "pair.txt"), plain.Folder());
  WriteDesign(ReadDesign(withCr, "pair.txt"), crlf.Folder());
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].FileName, "07-Pair-Halves.KYP");
  for (const char* file :
       {"Puzzles/07-Pair-Halves.KYP", "Skins/Glass.90/Skin.txt", "Skins/Wood.90/Pict07.jpg"}) {
    EXPECT_TRUE(fs::exists(plain.Path() / file)) << file;
    // Equal sizes, not equal bytes, are what the two line-end forms must agree on.
    EXPECT_EQ(fs::file_size(plain.Path() / file), fs::file_size(crlf.Path() / file)) << file;
  }
}

// Every bundled puzzle has a rank, and the ranks number them 1, 2, 3, ... without a gap.
TEST(Design, BundledPuzzlesAreRankedWithoutGaps) {
  std::vector<int> ranks;
  for (const TDesign& design : BundledDesigns())
    for (const TPuzzleDesign& puzzle : design.Puzzles)
      ranks.push_back(puzzle.Rank);
  // Sorted, the ranks must read 1, 2, 3, ...; ranks 1, 2, 2 fail at index 2, and an empty set of
  // designs passes.
  std::sort(ranks.begin(), ranks.end());
  for (std::size_t i = 0; i < ranks.size(); ++i)
    EXPECT_EQ(ranks[i], static_cast<int>(i) + 1);
}

} // namespace
