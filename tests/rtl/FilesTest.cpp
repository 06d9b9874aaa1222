/*
 * Tests the file helpers against real files in a temporary folder. They cover finding the
 * program's folder, finding a file whose name may differ in case, matching names against wildcard
 * patterns, listing a folder's entries and choosing the user data folder from the environment.
 * FindFile, ResolveFileName and FileExists are checked together on the same folder. The pattern
 * rules are checked on their own before FindEntries applies them to a listing.
 */
#include "platform/rtl/Files.h"

#include "support/Environment.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

TEST(Files, ProgramFolderIsTheFolderOfTheRunningExecutable) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // Appending a name and taking its parent drops the trailing slash, so the folder can be compared
  // with the directory of the executable that /proc/self/exe links to.
  EXPECT_EQ(std::filesystem::path(folder + "x").parent_path(),
            std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

TEST(Files, FindFilePrefersTheExactNameThenIgnoresCase) {
  TTempDir dir;
  dir.Write("Skin.txt", "exact");
  dir.Write("SKIN.TXT", "upper");
  dir.Write("pict00.JPG", "x");
  std::filesystem::create_directories(dir.Path() / "Folder");

  EXPECT_EQ(FindFile(dir.Folder() + "Skin.txt"), dir.Folder() + "Skin.txt");
  EXPECT_EQ(FindFile(dir.Folder() + "SKIN.TXT"), dir.Folder() + "SKIN.TXT");
  // With no exact match, the search that ignores case returns the name as it is stored on disk,
  // here pict00.JPG.
  EXPECT_EQ(FindFile(dir.Folder() + "Pict00.jpg"), dir.Folder() + "pict00.JPG");
  EXPECT_EQ(FindFile(dir.Folder() + "Pict01.jpg"), std::nullopt);
  EXPECT_EQ(FindFile(dir.Folder() + "folder"), std::nullopt) << "a folder is not a file";
  EXPECT_EQ(FindFile(dir.Folder() + "Nowhere/Skin.txt"), std::nullopt);
  // ResolveFileName hands back the asked name unchanged when no file matches it.
  EXPECT_EQ(ResolveFileName(dir.Folder() + "Missing.bmp"), dir.Folder() + "Missing.bmp");
  EXPECT_TRUE(FileExists(dir.Folder() + "PICT00.jpg"));
}

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

class PatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, MatchesLikeTheDirectorySearch) {
  EXPECT_EQ(MatchesPattern(GetParam().name, GetParam().pattern), GetParam().matches)
      << GetParam().name << " against " << GetParam().pattern;
}

// In these cases * matches any run of characters, including an empty run, and ? matches exactly
// one character. Letters compare without regard to case, and the empty pattern does not match x.
INSTANTIATE_TEST_SUITE_P(
    Names, PatternTest,
    testing::Values(PatternCase{"Wood.3", "*.3", true}, PatternCase{"Marble.3", "*.3", true},
                    PatternCase{"Wood.03", "*.3", false}, PatternCase{"Wood.31", "*.3", false},
                    PatternCase{"Wood", "*.3", false}, PatternCase{"My.Wood.3", "*.3", true},
                    PatternCase{".3", "*.3", true}, PatternCase{"Wood.3.3", "*.3", true},
                    PatternCase{"Wood.255", "*.255", true}, PatternCase{"Wood.12", "*.12", true},
                    PatternCase{"PICT00.JPG", "pict??.jpg", true},
                    PatternCase{"Pict0.jpg", "Pict??.jpg", false}, PatternCase{"abc", "a*b*c", true},
                    PatternCase{"abbbc", "a*b*c", true}, PatternCase{"acb", "a*b*c", false},
                    PatternCase{"", "*", true}, PatternCase{"x", "", false}));

TEST(Files, FindEntriesSkipsHiddenEntriesAndKeepsNameOrder) {
  TTempDir dir;
  for (const char* folder : {"Wood.3", "Marble.3", ".Hidden.3", "Wood.03", "Wood.31", "Wood"})
    std::filesystem::create_directories(dir.Path() / folder);
  dir.Write("Plain.3", "a file matches too");

  // The hidden folder and the near misses Wood.03, Wood.31 and Wood are dropped; the flag is true
  // for the folders and false for the plain file.
  const std::vector<TSearchEntry> expected{{"Marble.3", true}, {"Plain.3", false}, {"Wood.3", true}};
  EXPECT_EQ(FindEntries(dir.Folder(), "*.3"), expected);
  EXPECT_TRUE(FindEntries(dir.Folder() + "missing/", "*.3").empty());
}

} // namespace

TEST(Files, UserDataFolderFollowsTheXdgRuleAndIgnoresRelativeValues) {
  struct TCase {
    const char* DataHome;
    const char* Home;
    std::optional<std::string> Expected;
  };
  const TCase cases[] = {
      {"/data/mine", "/home/p", "/data/mine/"},
      {"/data/mine/", "/home/p", "/data/mine/"},
      {nullptr, "/home/p", "/home/p/.local/share/"},
      {"", "/home/p", "/home/p/.local/share/"},
      {"relative/data", "/home/p", "/home/p/.local/share/"},
      {"relative/data", "relative-home", std::nullopt},
      {nullptr, nullptr, std::nullopt},
  };
  for (const TCase& c : cases) {
    TEnvironment environment;
    // A null value leaves the variable unset, as the failure message spells out.
    environment.Set("XDG_DATA_HOME", c.DataHome);
    environment.Set("HOME", c.Home);
    EXPECT_EQ(UserDataFolder(), c.Expected)
        << (c.DataHome ? c.DataHome : "(unset)") << " " << (c.Home ? c.Home : "(unset)");
  }
}
