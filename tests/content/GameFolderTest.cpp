// The game folder the build lays out: its layout, byte-for-byte reproducibility, and the check of
// every bundled puzzle with every skin of its base.

#include "content/GameFolder.h"

#include "support/TempDir.h"
#include "tools/RunTool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Paths are built by appending to this string, so it must end in a separator.
const std::string Game = KY_GAME_FOLDER;

// Relative paths, sorted, so two folders' listings compare name by name and binary_search can look
// in them.
std::vector<fs::path> Listing(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), folder));
  std::sort(files.begin(), files.end());
  return files;
}

// Binary mode keeps every byte, CR LF included, so comparisons are exact.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameFolder, HoldsPuzzlesSkinsSoundsAndTheButtonSkin) {
  EXPECT_TRUE(fs::exists(Game + "Images/Button.bmp"));
  for (const char* sound : {"bDown", "bUp", "Select", "Turn", "Applause", "Drum"})
    EXPECT_TRUE(fs::exists(Game + "Sound/" + sound + ".wav")) << sound;
  // Each .KYP entry adds one, since the comparison gives 0 or 1.
  int puzzles = 0;
  for (const auto& e : fs::directory_iterator(Game + "Puzzles"))
    puzzles += e.path().extension() == ".KYP";
  EXPECT_GE(puzzles, 10);
  // Each base 1 to 7 needs at least two skin folders whose extension is its number, as Glass.1 has
  // extension .1.
  for (int base = 1; base <= 7; ++base) {
    int skins = 0;
    for (const auto& e : fs::directory_iterator(Game + "Skins"))
      skins += e.path().extension() == "." + std::to_string(base);
    EXPECT_GE(skins, 2) << "base " << base;
  }
}

TEST(GameFolder, SameSourcesGiveTheSameBytes) {
  TTempDir dir;
  // Generated afresh from the sources, then compared with what the build laid out.
  GenerateGameFolder(dir.Folder());
  std::vector<fs::path> made = Listing(dir.Path()), built = Listing(Game);
  // The build's folder also holds the executable; everything generated must match it.
  for (const fs::path& file : made) {
    ASSERT_TRUE(std::binary_search(built.begin(), built.end(), file)) << file;
    ASSERT_EQ(Contents(dir.Path() / file), Contents(fs::path(Game) / file)) << file;
  }
  // Guards against a generation that writes nothing, which would pass the loop trivially.
  EXPECT_GT(made.size(), 100u);
}

TEST(ContentCheck, EveryBundledPuzzleAgreesWithEverySkinOfItsBase) {
  int checked = 0;
  for (const auto& e : fs::directory_iterator(Game + "Puzzles")) {
    // Each puzzle is checked alone, with no skin named, and must pass and agree with two skins.
    const TToolResult r = RunTool({"check", e.path().string()});
    EXPECT_EQ(r.Status, 0) << r.Both();
    EXPECT_NE(r.Both().find("agrees with 2 skins"), std::string::npos) << r.Both();
    ++checked;
  }
  EXPECT_GE(checked, 10);
}

// A broken copy of a skin or puzzle, made in a temporary folder.
class BrokenContent : public ::testing::Test {
protected:
  // Copies into the fixture's own folder, so the built game folder is never changed.
  void CopySkin(const std::string& name, const std::string& as) {
    fs::copy(Game + "Skins/" + name, Dir.Path() / as, fs::copy_options::recursive);
  }
  // The built puzzle is only read; the test that alters a puzzle writes a copy.
  std::string Puzzle() const { return Game + "Puzzles/01-Twins-Easy.KYP"; }
  TTempDir Dir;
};

TEST_F(BrokenContent, SwappedSlotTablesAreFound) {
  CopySkin("Glass.1", "Swapped.1");
  fs::path txt = Dir.Path() / "Swapped.1" / "Skin.txt";
  std::string text = Contents(txt);
  std::vector<std::string> lines;
  // Splits on CR LF; text after the last CR LF is dropped, so twelve lines means the file ends
  // with one.
  for (std::size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(text.substr(from, end - from));
  ASSERT_EQ(lines.size(), 12u);
  // Swapping the last two lines keeps the content but changes its order.
  std::swap(lines[10], lines[11]);
  std::string swapped;
  for (const std::string& l : lines)
    swapped += l + "\r\n";
  Dir.Write("Swapped.1/Skin.txt", swapped);
  const TToolResult r = RunTool({"check", Puzzle(), (Dir.Path() / "Swapped.1").string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Both().find("of the way"), std::string::npos) << r.Both();
}

TEST_F(BrokenContent, ReversedFramesAreFound) {
  CopySkin("Wood.1", "Reversed.1");
  fs::path folder = Dir.Path() / "Reversed.1";
  // With eight frames, k runs 1 to 3 and swaps 01 with 07, 02 with 06 and 03 with 05, leaving 04
  // in place.
  const int frames = 8;
  auto nn = [](int k) { return std::string(1, char('0' + k / 10)) + char('0' + k % 10); };
  for (int k = 1; k < frames / 2; ++k)
    for (std::string kind : {"Pict", "Alfa", "Beta"}) {
      std::string ext = kind == "Pict" ? ".jpg" : ".bmp";
      // Three renames through a temporary name exchange the two files, for each of Pict, Alfa and
      // Beta.
      fs::path a = folder / (kind + nn(k) + ext), b = folder / (kind + nn(frames - k) + ext),
               t = folder / "swap";
      fs::rename(a, t);
      fs::rename(b, a);
      fs::rename(t, b);
    }
  const TToolResult r = RunTool({"check", Puzzle(), folder.string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Both().find("of the way"), std::string::npos) << r.Both();
}

TEST_F(BrokenContent, TableThatIsNotAPermutationIsFound) {
  std::string bytes = Contents(Puzzle());
  const std::size_t clockwise = 8 + 259;       // circle 1's first turn table
  bytes[clockwise + 1] = bytes[clockwise + 2]; // both scrambled with the same mask: a repeated entry
  std::string file = Dir.Write("Bad.KYP", bytes);
  const TToolResult r = RunTool({"check", file, Game + "Skins/Glass.1"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Both().find("not a permutation"), std::string::npos) << r.Both();
}

TEST_F(BrokenContent, MissingPictureIsReported) {
  CopySkin("Glass.1", "Partial.1");
  // Removing one frame of one kind; the report must name that file.
  fs::remove(Dir.Path() / "Partial.1" / "Beta03.bmp");
  const TToolResult r = RunTool({"check", Puzzle(), (Dir.Path() / "Partial.1").string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Both().find("Beta03.bmp"), std::string::npos) << r.Both();
}

} // namespace
